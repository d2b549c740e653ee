// The 2D flow families of the load hub: results files and the history (family 2), and the
// sub-domain history (family 15).
#include "playback/ui/flow_family.h"

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "playback/ui/result_family_display.h"
#include "results_flow/flow_result_file.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"

namespace {

// Reads one 2D flow result into the case and puts its variable on display; both load services come
// here and differ only in the family number. Sub-kind 4 opens a history, the others read a results
// file. A pair with no table row counts as success with nothing read, while a view with no case
// manager fails. The data tree is rebuilt last, after the new result is in force.
bool LoadFlow(CORVA_GUIView& view, const std::wstring& path, int family, int subKind)
{
    const ResultFamilyRow* row = FindResultFamilyRow(family, subKind);
    if (!row)
        return true;
    CGlobalData& g = view.Global();
    CFFOrva2d_eem* manager = view.CaseManager();
    const bool history = subKind == 4;
    if (!manager)
        return false;
    if (history) {
        // The state and kind are switched before the history is opened, so both old values are
        // kept for the refusal path.
        const int state = g.m_flowResultState, kind = view.m_currentHistoryKind;
        g.m_flowResultState = subKind;
        view.m_currentHistoryKind = kFlowHistory;
        // A refused history (told) leaves the one open before playing.
        if (!manager->OpenFlowHistory(path, family == 15 ? std::wstring(L"subdomain") : g.m_projectKey,
                                      view.m_historyRangeMode == 1)) {
            g.m_flowResultState = state;
            view.m_currentHistoryKind = kind;
            return false;
        }
    } else if (!LoadFlowResultFile(*manager, path, g.m_projectKey)) {
        return false;
    }
    ShowFamilyVariable(view, *row);
    // A history set its state above, and m_flowFilePath keeps naming the last results file.
    if (!history) {
        g.m_flowResultState = subKind;
        view.m_flowFilePath = path;
    }
    manager->RebuildDataTree();
    return true;
}

}

void InstallFlowFamilies(CViewServices& services)
{
    services.loadFlowResults = [](CORVA_GUIView& view, const std::wstring& path, int subKind) {
        return LoadFlow(view, path, 2, subKind);
    };
    services.loadSubdomainFlowHistory = [](CORVA_GUIView& view, const std::wstring& path, int subKind) {
        return LoadFlow(view, path, 15, subKind);
    };
    services.resetFlowResultsTime = [](CORVA_GUIView& view, const std::wstring& path) {
        if (CFFOrva2d_eem* manager = view.CaseManager())
            manager->ResetFlowResultsTime(path);
    };
}
