// The Visualization menu's intermediate and final flow and sediment results: the files of
// the case found by their extensions (or the run chosen from a list), checked, handed to
// the load hub with their family and sub-kind, then the variable tree, the XY plot's time
// marker, the contour labels and the shown variable brought up to date.
#include <wx/event.h>

#include "datastore/case_data.h"
#include "datastore/path_functions.h"
#include "platform/dialog_seam.h"
#include "platform/seams.h"
#include "playback/input_file_checker.h"
#include "playback/result_chooser_model.h"
#include "render/gl_text.h"
#include "render/mesh_plane.h"
#include "render/plane_set.h"
#include "render/renderer.h"
#include "shell/dgraph2dqor_64.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/shown_data.h"
#include "shell/view_services.h"
#include "shell/xy_plot_bar.h"
#include "playback/ui/result_command_steps.h"
#include "playback/ui/loaded_run_status.h"

namespace {

constexpr int kFlowIntermediate = 32775, kFlowFinal = 32776, kSedimentIntermediate = 32779, kSedimentFinal = 32780;
constexpr const wchar_t* kFileErrorCaption = L"ORVA_GUI-File Error";
// The model kind that sends a command down its 3D branch; any other value takes the 2D one.
constexpr int k3DModel = 6;

bool Exists(const std::wstring& path)
{
    return FileExists(path) != 0;
}

}

// Loads the case's intermediate flow results, then the sediment files lying beside them. Only the
// flow file decides whether the command goes on: if it is refused, the view returns to the
// snapshot, while the results of the later LoadDataFile calls are not looked at.
void CORVA_GUIView::OnFlowIntermediateFile()
{
    CGlobalData& g = Global();
    const std::wstring stem = CaseStem(*this);
    if (g.m_modelKind != k3DModel) {
        // The checker answers with the kind it was asked about when the file will do, here 2. Any
        // other answer ends the command before anything shown has changed.
        if (CInputFileChecker().CheckFlowResultFile(2, stem + L".mdw") != 2)
            return;
        // Must be taken before LoadTaken, since Restore() goes back to what the view held at this
        // point.
        const CShownData before(*this);
        if (!LoadTaken(*this, 2, stem + L".mdw", 2)) {
            before.Restore();
            return;
        }
        // Without a sediment file the state goes to 0, so the menu no longer ticks sediment
        // results that do not belong to this flow.
        if (Exists(stem + L".mds"))
            LoadDataFile(3, stem + L".mds", 1);
        else
            g.m_sedimentResultState = 0;
        RebuildVariableTree(*this);
        TimeMarker(*this);
        RemoveContourLabels(*this);
        ApplyDisplayVariable();
        return;
    }
    // The 3D branch tests only that the file exists and reports its absence itself;
    // CInputFileChecker is not asked here.
    if (!Exists(stem + L".mdw3d")) {
        orva::ShowMessage(L"The 3D Flow Intermediate Results File cannot be found!", kFileErrorCaption);
        return;
    }
    const CShownData before(*this);
    if (!LoadTaken(*this, 7, stem + L".mdw3d", 1)) {
        before.Restore();
        return;
    }
    RebuildVariableTree(*this);
    TimeMarker(*this);
    RemoveContourLabels(*this);
    // The service may not be installed. The ".con3d" path is passed on without a test for the
    // file, unlike the two files below.
    if (ViewServices().loadConcentration3DResults)
        ViewServices().loadConcentration3DResults(*this, stem + L".con3d");
    if (Exists(stem + L".sdm_mdw3d"))
        LoadDataFile(9, stem + L".sdm_mdw3d", 1);
    if (Exists(stem + L".mds")) {
        g.m_fractionResultState = 1;
        LoadDataFile(11, stem + L".mds", 1);
    }
    ApplyDisplayVariable();
}

// Loads the run picked in the flow chooser. Nothing changes unless the user confirms and the
// chooser found at least one file.
void CORVA_GUIView::OnFlowFinalFile()
{
    CResultChooserModel chooser(CResultChooserModel::Kind::Flow, CResultChooserModel::kResults, Global());
    if (orva::RunDialog(chooser) != orva::kDialogOk || chooser.m_fileCount <= 0)
        return;
    CGlobalData& g = Global();
    const std::wstring path = chooser.m_selectedPath;
    if (g.m_modelKind != k3DModel) {
        // A run whose file the check refuses is not named anywhere: the tree's label, the
        // status pane and the project file keep the run that is loaded.
        if (CInputFileChecker().CheckFlowResultFile(3, path) != 3)
            return;
        // Comes before the run name is set; a snapshot taken after it could only know the new
        // name.
        const CShownData before(*this);
        g.m_flowRunName = L"Run-" + chooser.m_runText;
        if (!LoadTaken(*this, 2, path, 3)) {
            before.Restore();
            return;
        }
        OnDraw();
        TimeMarker(*this);
        return;
    }
    const CShownData before(*this);
    // A run text of "2" gives the name "Run-2". It is set before the load, so a refused file has
    // to go through Restore().
    g.m_flowRunName = L"Run-" + chooser.m_runText;
    if (!LoadTaken(*this, 7, path, 2)) {
        before.Restore();
        return;
    }
    RebuildVariableTree(*this);
    TimeMarker(*this);
    ShowLoadedRunText(*this);
    RemoveContourLabels(*this);
    ApplyDisplayVariable();
}

// Loads the case's intermediate sediment results together with the flow beside them. In 2D the
// sediment file must pass the check first; in 3D each of the files may be absent, and one snapshot
// covers them all.
void CORVA_GUIView::OnSedimentIntermediateFile()
{
    CGlobalData& g = Global();
    const std::wstring stem = CaseStem(*this);
    if (g.m_modelKind != k3DModel) {
        // Here 0 is the refusal, whereas the flow check is compared with the kind asked for.
        if (CInputFileChecker().CheckSedimentResultFile(1, stem + L".mds") == 0)
            return;
        g.m_sedimentResultState = 1;
        // The flow goes first and the sediment last: each load may set the shown variable and the
        // current time, and TimeMarker below should mark the time of the sediment.
        if (Exists(stem + L".mdw"))
            LoadDataFile(2, stem + L".mdw", 2);
        else
            g.m_flowResultState = 0;
        LoadDataFile(3, stem + L".mds", 1);
        RebuildVariableTree(*this);
        RemoveContourLabels(*this);
        ApplyDisplayVariable();
        TimeMarker(*this);
        return;
    }
    // A file of the command refused: everything as it was.
    const CShownData before(*this);
    // The three loads run one after the other without a look at their results; Refused() is asked
    // once at the end, so a refusal does not stop the files after it from being tried.
    if (Exists(stem + L".mdw3d"))
        LoadDataFile(7, stem + L".mdw3d", 1);
    const bool suspended = Exists(stem + L".sdm_mdw3d");
    if (suspended) {
        g.m_sediment3dResultState = 1;
        LoadTaken(*this, 9, stem + L".sdm_mdw3d", 1);
    }
    const bool fractions = Exists(stem + L".mds");
    if (fractions) {
        g.m_fractionResultState = 1;
        LoadTaken(*this, 11, stem + L".mds", 1);
    }
    // Either file alone is enough; the message appears only when both are absent. A missing flow
    // file is not reported.
    if (!suspended && !fractions)
        orva::ShowMessage(L"The 3D Sediment Results File cannot be found!", kFileErrorCaption);
    if (before.Refused())
        before.Restore();
}

// Loads the run picked in the sediment chooser, under the same conditions as the flow one. The 2D
// branch reads one file; the 3D branch adds the fractions file whose name is derived from the
// chosen path.
void CORVA_GUIView::OnSedimentFinalFile()
{
    CResultChooserModel chooser(CResultChooserModel::Kind::Sediment, CResultChooserModel::kResults, Global());
    if (orva::RunDialog(chooser) != orva::kDialogOk || chooser.m_fileCount <= 0)
        return;
    CGlobalData& g = Global();
    const std::wstring path = chooser.m_selectedPath;
    if (g.m_modelKind != k3DModel) {
        if (CInputFileChecker().CheckSedimentResultFile(2, path) == 0)
            return;
        const CShownData before(*this);
        g.m_sedimentRunName = L"Run-" + chooser.m_runText;
        ShowLoadedRunText(*this, true);
        g.m_sedimentResultState = 2;
        if (!LoadTaken(*this, 3, path, 2)) {
            before.Restore();
            return;
        }
        OnDraw();
        TimeMarker(*this);
        return;
    }
    const CShownData before(*this);
    // A chosen file that is not on disk is passed over without a message, and the fractions beside
    // it are still tried.
    if (Exists(path)) {
        g.m_sediment3dResultState = 2;
        if (!LoadTaken(*this, 9, path, 2)) {
            before.Restore();
            return;
        }
    }
    // The bed-load fractions beside the chosen ".sdm3d".
    if (path.size() >= 6) {
        // Six is the length of ".sdm3d": "run.sdm3d" has nine characters, three are kept and the
        // result is "run.sdm". The size test above matters because the unsigned subtraction would
        // wrap on a shorter path and substr would then keep all of it.
        const std::wstring fractions = path.substr(0, path.size() - 6) + L".sdm";
        if (Exists(fractions)) {
            LoadDataFile(11, fractions, 2);
            g.m_fractionResultState = 2;
        }
    }
}

void CORVA_GUIView::BindResultCommands()
{
    // Each item is ticked while its results are loaded, the 2D ones or the 3D ones (whose
    // states count 1 intermediate, 2 final).
    using State = int CGlobalData::*;
    const struct {
        int id;
        void (CORVA_GUIView::*handler)();
        State state;
        int ticked;
        State state3d;
        int ticked3d;
    } commands[] = {{kFlowIntermediate, &CORVA_GUIView::OnFlowIntermediateFile, &CGlobalData::m_flowResultState, 2,
                     &CGlobalData::m_flow3dResultState, 1},
                    {kFlowFinal, &CORVA_GUIView::OnFlowFinalFile, &CGlobalData::m_flowResultState, 3,
                     &CGlobalData::m_flow3dResultState, 2},
                    {kSedimentIntermediate, &CORVA_GUIView::OnSedimentIntermediateFile,
                     &CGlobalData::m_sedimentResultState, 1, &CGlobalData::m_sediment3dResultState, 1},
                    {kSedimentFinal, &CORVA_GUIView::OnSedimentFinalFile, &CGlobalData::m_sedimentResultState, 2,
                     &CGlobalData::m_sediment3dResultState, 2}};
    for (const auto& c : commands) {
        Bind(wxEVT_MENU, [this, handler = c.handler](wxCommandEvent&) { (this->*handler)(); }, c.id);
        // The row is captured by value, since the table is local and gone by the time wx asks for
        // the item's state. The pointers to members are applied to Global() at each update, so the
        // tick follows the current states.
        Bind(wxEVT_UPDATE_UI, [this, c](wxUpdateUIEvent& event) {
            const CGlobalData& g = Global();
            const bool enabled = g.DataLoaded();
            event.Enable(enabled);
            // Disabled items keep the check mark they had.
            if (enabled)
                event.Check(g.*c.state == c.ticked || g.*c.state3d == c.ticked3d);
        }, c.id);
    }
}
