// The case "Load" command: the chosen case becomes the current one and its geometry and
// newest results are shown.
#include "datastore/path_functions.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"

void CORVA_GUIView::OnCaseLoad()
{
    CGlobalData& g = Global();
    const std::wstring geometryPath = g.m_projectKey + L"_" + g.m_pickedCaseName + L"/" + m_projectName + L".geo";
    g.m_caseName = g.m_pickedCaseName;
    g.m_caseIndex = std::max(g.m_pickedCaseIndex, 1);
    g.m_flow3dResultState = 0;
    g.m_sediment3dResultState = 0;
    g.m_fractionResultState = 0;
    m_meshFilePath.clear();
    m_flowFilePath.clear();
    m_sedimentFilePath.clear();
    SplitPath(geometryPath, m_projectFolder, 0);
    m_toolStep = 0;

    LoadDataFile(1, geometryPath, 1);
    LoadLatestRun(geometryPath);

    ApplyDisplayVariable();
    if (m_mainFrame)
        m_mainFrame->SetCaseRunText(g.m_caseName + L"_" + g.m_flowRunName);
    m_flowSheetCaseName = m_sedimentSheetCaseName = g.m_caseName;
}
