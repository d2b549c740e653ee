// The Visualization menu's history commands of a 3D case: the 3D flow history (with the
// suspended-load history beside it) and the 3D sediment histories (bed load or suspended
// load, asked when both exist).
#include "datastore/case_data.h"
#include "datastore/path_functions.h"
#include "platform/dialog_seam.h"
#include "platform/seams.h"
#include "playback/input_file_checker.h"
#include "playback/module_history_files.h"
#include "playback/open_request.h"
#include "playback/result_chooser_model.h"
#include "playback/ui/module_history_3d_commands.h"
#include "playback/ui/result_command_steps.h"
#include "shell/orva_gui_view.h"
#include "shell/shown_data.h"
#include "shell/view_services.h"

namespace {

enum History3DFamily : int { kSediment = 3, kFlow3D = 7, kSuspendedLoad3D = 9 };

// The steps after a 3D history load: the variable tree, the XY plot's time marker, the old
// contour labels gone, then the player on `kind`.
void ShowHistory(CORVA_GUIView& view, int kind)
{
    RebuildVariableTree(view);
    TimeMarker(view);
    RemoveContourLabels(view);
    view.m_currentHistoryKind = kind;
    view.OpenHistoryPlayer(HistoryFrameCount(view, kind));
    view.ApplyDisplayVariable();
}

void Flow3DHistoryFile(CORVA_GUIView& view)
{
    const std::wstring stem = CaseStem(view);
    const std::wstring flow = stem + L".flw3d_his";
    if (!CaseFileExists(flow)) {
        ShowFileError(kFlow3DHistoryMissing);
        return;
    }
    // A refused history opens no player and leaves what was shown.
    const CShownData before(view);
    // The suspended load first: the flow history's planes are the ones shown. While a
    // mesh-size edit is unsaved neither loads, and the flow history's own load alone asks
    // about the edits and says that the file the user asked for was not loaded.
    if (const std::wstring suspended = stem + L".sdm3d_his"; view.m_editsPending == 0 && CaseFileExists(suspended))
        view.LoadDataFile(kSuspendedLoad3D, suspended, 3);
    if (!LoadTaken(view, kFlow3D, flow, 3)) {
        before.Restore();
        return;
    }
    ShowHistory(view, kFlow3DHistory);
}

void Sediment3DHistoryFile(CORVA_GUIView& view)
{
    CGlobalData& g = view.Global();
    const std::wstring stem = CaseStem(view);
    const std::wstring bedLoad = stem + L".sed", suspended = stem + L".sdm3d_his";
    const bool haveBedLoad = CaseFileExists(bedLoad), haveSuspended = CaseFileExists(suspended);
    // A refused history opens no player and leaves what was shown, the history on show
    // playing on.
    const CShownData before(view);
    bool refused = false;
    std::wstring refusedFile;
    int frames = 0;
    auto openBedLoad = [&] {
        if (view.m_editRecordCount != 0)
            return;
        view.m_currentHistoryKind = kSedimentHistory;
        g.m_sedimentTransportMode = CInputFileChecker().CheckSedimentResultFile(3, bedLoad);
        g.m_fractionResultState = 3;
        g.m_sediment3dResultState = 0;
        if (g.m_sedimentTransportMode == 0 || !LoadTaken(view, kSediment, bedLoad, 3)) {
            refused = true;
            refusedFile = bedLoad;
            return;
        }
        SplitPath(bedLoad, view.m_projectFolder, 0);
        frames = HistoryFrameCount(view, kSedimentHistory);
    };
    // Unsaved edit records keep the suspended-load history out, without a message. The
    // flow history beside is opened once the suspended load is taken, so that a refused
    // file leaves the flow frame on show; the suspended load stays the variable shown.
    auto openSuspended = [&] {
        if (view.m_editRecordCount != 0)
            return;
        g.m_sediment3dResultState = 3;
        if (!LoadTaken(view, kSuspendedLoad3D, suspended, 3)) {
            refused = true;
            return;
        }
        if (const std::wstring flow = stem + L".flw3d_his"; CaseFileExists(flow))
            view.LoadDataFile(kFlow3D, flow, 3);
        view.m_currentHistoryKind = kSuspendedLoad3DHistory;
        SplitPath(suspended, view.m_projectFolder, 0);
        frames = HistoryFrameCount(view, kSuspendedLoad3DHistory);
    };
    if (haveBedLoad && haveSuspended) {
        CSelect3DSedHisModel choice;
        // Cancelled (Escape, the close box): nothing is loaded and no player opens.
        if (orva::RunDialog(choice) != orva::kDialogOk)
            return;
        if (choice.m_historyChoice == 1)
            openBedLoad();
        else
            openSuspended();
    } else if (haveBedLoad) {
        openBedLoad();
    } else if (haveSuspended) {
        openSuspended();
    } else {
        ShowFileError(kSediment3DHistoryUnfit);
    }
    if (refused) {
        before.Restore();
        if (!refusedFile.empty())
            view.CloseHistoryOfRefusedFile(refusedFile);
        return;
    }
    // The player opens in every other case, on no frames when nothing was loaded (an edit
    // record in the way).
    view.OpenHistoryPlayer(frames);
}

}

void InstallModule3DHistoryCommands(CViewServices& services)
{
    services.flow3DHistoryFile = Flow3DHistoryFile;
    services.sediment3DHistoryFile = Sediment3DHistoryFile;
}
