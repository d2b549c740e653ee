// The 2D sediment families of the load hub: results files and the history (family 3) and
// the sub-domain history (family 16), with the history exports of the flow and sediment
// histories they show.
#include "playback/ui/sediment_family.h"

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "playback/history_frame_readers.h"
#include "playback/ui/result_family_display.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"

namespace {

// Loads a sediment file for family 3 or 16 and shows its variable. False means that the file was
// refused or there is no case manager; a sub-kind without a row, or a bank history without its
// reader, counts as done and gives true.
bool LoadSediment(CORVA_GUIView& view, const std::wstring& path, int family, int subKind)
{
    if (family == 3 && subKind == 4) {
        // The bank-erosion history has a reader of its own.
        const auto& bank = ViewServices().loadBankErosionHistory;
        return bank ? bank(view, path, subKind) : true;
    }
    const ResultFamilyRow* row = FindResultFamilyRow(family, subKind);
    if (!row)
        return true;
    CGlobalData& g = view.Global();
    CFFOrva2d_eem* manager = view.CaseManager();
    const bool history = subKind == 3;
    if (history) {
        // A history sets its state and kind before the file is opened, and both are put back if
        // that fails. They must be in place by ShowFamilyVariable, which may rebuild the variable
        // tree to see whether the shown variable is in the history's groups.
        const int state = g.m_sedimentResultState, kind = view.m_currentHistoryKind;
        g.m_sedimentResultState = subKind;
        view.m_currentHistoryKind = kSedimentHistory;
        // The sub-domain history is opened under the fixed key "subdomain" instead of the project
        // key.
        if (!manager || !manager->OpenSedimentHistory(path, family == 16 ? std::wstring(L"subdomain") : g.m_projectKey)) {
            g.m_sedimentResultState = state;
            view.m_currentHistoryKind = kind;
            return false;
        }
    } else if (!manager || !manager->LoadSedimentResults(path)) {
        return false;
    }
    ShowFamilyVariable(view, *row);
    if (!history) {
        // Plain results record their state and path only after a successful load, so a refused
        // file needs nothing undone here.
        g.m_sedimentResultState = subKind;
        view.m_sedimentFilePath = path;
    }
    // Comes last, so that the tree is built on the state set above. The manager is not null here,
    // as both branches have returned without one.
    manager->RebuildDataTree();
    return true;
}

// Makes a separate function from each manager method, fit for a service slot; without a manager it
// gives false.
template <bool (CFFOrva2d_eem::*Operation)(const std::wstring&)>
bool SedimentOnManager(CORVA_GUIView& view, const std::wstring& path)
{
    CFFOrva2d_eem* manager = view.CaseManager();
    return manager && (manager->*Operation)(path);
}

}

void InstallSedimentFamilies(CViewServices& services)
{
    services.loadSedimentResults = [](CORVA_GUIView& view, const std::wstring& path, int subKind) {
        return LoadSediment(view, path, 3, subKind);
    };
    services.loadSubdomainSedimentHistory = [](CORVA_GUIView& view, const std::wstring& path, int subKind) {
        return LoadSediment(view, path, 16, subKind);
    };
    // Run Simulation loads the chosen source results and then resets the time of that
    // same file.
    services.loadSedimentResultFile = [](CORVA_GUIView& view, const std::wstring& path) {
        if (CFFOrva2d_eem* manager = view.CaseManager())
            manager->LoadSedimentResults(path);
    };
    services.saveSedimentResultFile = [](CORVA_GUIView& view, const std::wstring& projectKey, int resetTime) {
        // Writes to the path the manager holds, not to one given by the caller; while that path is
        // empty, nothing is saved.
        if (CFFOrva2d_eem* manager = view.CaseManager(); manager && !manager->m_sedimentResultPath.empty())
            manager->SaveSedimentResults(manager->m_sedimentResultPath, projectKey, resetTime);
    };
    // Registered under the same kind that LoadSediment puts in m_currentHistoryKind, which is what
    // ties an opened history to its frame reader.
    HistoryFrameReaders().Install(kSedimentHistory, FrameReaderOf(&CFFOrva2d_eem::ReadSedimentHistoryFrame));
    services.exportFlowHistory = SedimentOnManager<&CFFOrva2d_eem::ExportFlowHistory>;
    services.extractMonitorPoints = SedimentOnManager<&CFFOrva2d_eem::ExtractMonitorPoints>;
    services.exportSedimentHistory = SedimentOnManager<&CFFOrva2d_eem::ExportSedimentHistory>;
    services.extractSedimentHistoryPoints = SedimentOnManager<&CFFOrva2d_eem::ExtractSedimentHistoryPoints>;
}
