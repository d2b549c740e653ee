// The 2D flow families of the load hub: results files and the history (family 2), and the
// sub-domain history (family 15).
#include "playback/ui/flow_family.h"

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "playback/ui/result_family_display.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"

namespace {

bool LoadFlow(CORVA_GUIView& view, const std::wstring& path, int family, int subKind)
{
    const ResultFamilyRow* row = FindResultFamilyRow(family, subKind);
    if (!row)
        return true;
    CGlobalData& g = view.Global();
    CFFOrva2d_eem* manager = view.CaseManager();
    const bool history = subKind == 4;
    if (history) {
        g.m_flowResultState = subKind;
        view.m_currentHistoryKind = kFlowHistory;
        if (manager)
            manager->OpenFlowHistory(path, family == 15 ? std::wstring(L"subdomain") : g.m_projectKey,
                                     view.m_historyRangeMode == 1);
    } else if (manager) {
        manager->LoadFlowResults(path, g.m_projectKey);
    }
    ShowFamilyVariable(view, *row);
    if (!history) {
        g.m_flowResultState = subKind;
        view.m_flowFilePath = path;
    }
    if (manager)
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
