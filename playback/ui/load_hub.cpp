// The load hub: every opener of files loads through CORVA_GUIView::LoadDataFile.
#include <wx/dialog.h>

#include "datastore/path_functions.h"
#include "playback/loaded_run_text.h"
#include "playback/ui/loaded_run_status.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "render/renderer.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/shown_data.h"
#include "shell/view_services.h"

namespace {

enum class LoadClass { None, Geometry, ResultsFile, History2D, Family3D };

bool OneOf(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

// What a family and sub-kind load; None for codes the hub does not act on.
LoadClass ClassOf(int family, int subKind)
{
    switch (family) {
    case 1:
        return LoadClass::Geometry;
    case 2:
        return OneOf(subKind, {2, 3}) ? LoadClass::ResultsFile : subKind == 4 ? LoadClass::History2D : LoadClass::None;
    case 3:
        return OneOf(subKind, {1, 2}) ? LoadClass::ResultsFile : OneOf(subKind, {3, 4}) ? LoadClass::History2D : LoadClass::None;
    case 4:
    case 5:
    case 6:
    case 10:
    case 18:
        return subKind == 1 ? LoadClass::ResultsFile : subKind == 3 ? LoadClass::History2D : LoadClass::None;
    case 19:
        return subKind == 1 ? LoadClass::ResultsFile : LoadClass::None;
    case 15:
        return subKind == 4 ? LoadClass::History2D : LoadClass::None;
    case 16:
        return subKind == 3 ? LoadClass::History2D : LoadClass::None;
    case 7:
    case 17:
        return OneOf(subKind, {1, 2, 3}) ? LoadClass::Family3D : LoadClass::None;
    case 8:
        return subKind == 4 ? LoadClass::Family3D : LoadClass::None;
    case 9:
    case 11:
        return LoadClass::Family3D;
    default:
        return LoadClass::None;
    }
}

const CViewServices::FamilyLoad* ReaderOf(int family)
{
    CViewServices& s = ViewServices();
    switch (family) {
    case 2: return &s.loadFlowResults;
    case 3: return &s.loadSedimentResults;
    case 4: return &s.loadWaterQualityResults;
    case 5: return &s.loadChemicalResults;
    case 6: return &s.loadCohesiveResults;
    case 7: return &s.loadFlow3DResults;
    case 8: return &s.loadConcentration3DHistory;
    case 9: return &s.loadSuspendedLoad3DResults;
    case 10: return &s.loadWaveResults;
    case 11: return &s.loadBedLoadFractions;
    case 15: return &s.loadSubdomainFlowHistory;
    case 16: return &s.loadSubdomainSedimentHistory;
    case 17: return &s.loadThermal3DResults;
    case 18: return &s.loadCoastSedimentResults;
    case 19: return &s.loadCoastMaximaResults;
    default: return nullptr;
    }
}

}

void CORVA_GUIView::TellNotLoadedForEdits(const std::wstring& path)
{
    std::wstring why;
    if (m_editsPending != 0)
        why = L"the mesh size (Imax * Jmax) was changed and the changes are not saved. Save or undo them, then load "
              L"it again.";
    else if (orva::IsRegularFile(orva::Narrow(path)))
        why = L"the changes of the mesh were saved first. Load it again to show it.";
    else
        why = L"it was deleted with the results of " + Global().m_caseName + L" when the changes were saved.";
    orva::ShowMessage(L"The file " + path + L" was not loaded: " + why, L"ORVA_GUI", orva::MessageIcon::Information);
}

void CORVA_GUIView::LoadDataFile(const int& family, const std::wstring& path, const int& subKind)
{
    orva::WaitCursorScope wait;
    const LoadClass kind = ClassOf(family, subKind);
    switch (kind) {
    case LoadClass::Geometry:
        LoadGeometry(path);
        break;
    case LoadClass::ResultsFile:
        // The player and the probe close once the file is taken: a refused one leaves them.
        break;
    case LoadClass::History2D:
        CloseProbeWindow();
        break;
    case LoadClass::Family3D:
        // The player and the probe close once the file is taken: a refused one leaves them.
        if (m_editsPending) {
            // The edits are offered for saving and nothing is loaded; the player and the
            // probe close as before the question.
            CloseModeless(m_historyPlayer);
            CloseProbeWindow();
            if (ViewServices().saveChangesToCurrentRun)
                ViewServices().saveChangesToCurrentRun(*this);
            TellNotLoadedForEdits(path);
            // Kept out, not refused: the file itself may be the open history's.
            NoteRefusedLoad({});
            return;
        }
        break;
    case LoadClass::None:
        break;
    }
    if (kind != LoadClass::Geometry && kind != LoadClass::None)
        if (const CViewServices::FamilyLoad* reader = ReaderOf(family); reader && *reader)
            if (!(*reader)(*this, path, subKind)) {
                NoteRefusedLoad(path);
                return;
            }
    if (kind == LoadClass::Family3D || kind == LoadClass::ResultsFile) {
        CloseModeless(m_historyPlayer);
        CloseProbeWindow();
    }
    if (kind == LoadClass::ResultsFile)
        SplitPath(path, m_projectFolder, 0);
    FinishLoad();
}

void CORVA_GUIView::FinishLoad()
{
    // A reader's dialog may have replaced the wait cursor.
    orva::WaitCursorScope wait;
    // Streamlines traced on the values shown before are not drawn over the new ones.
    DiscardStreamlines();
    m_current2dPlane = nullptr;
    if (m_renderer)
        if (CGLPlaneSet* set = m_renderer->GetFirstPlaneSet())
            m_current2dPlane = set->GetFirstPlane();
    ShowLoadedRunText(*this);
    ShowData(*this);
}

void ShowLoadedRunText(CORVA_GUIView& view, bool sedimentFirst)
{
    if (view.m_mainFrame)
        view.m_mainFrame->SetCaseRunText(LoadedRunText(view.Global(), sedimentFirst));
}
