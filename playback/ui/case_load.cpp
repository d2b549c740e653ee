// The case "Load" command: the chosen case becomes the current one and its geometry and
// newest results are shown.
#include "datastore/case_data.h"
#include "datastore/case_layout.h"
#include "datastore/path_functions.h"
#include "datastore/progress_bar.h"
#include "gis/ui/dem_points.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "playback/case_load_check.h"
#include "shell/project_seams.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"
#include "tools/ui/pending_edit_guard.h"
#include "playback/ui/loaded_run_status.h"

namespace {

bool AskToSearch(const std::wstring& path)
{
    return orva::ShowMessage(L"The file " + path + L" can't be found! \nDo you want to search it?",
                             L"ORVA-GUI-Question", orva::MessageIcon::Question,
                             orva::MessageButtons::YesNo) == orva::kAnswerYes;
}

void Run(const std::function<void(CORVA_GUIView&)>& step, CORVA_GUIView& view)
{
    if (step)
        step(view);
}

}

void CORVA_GUIView::ReloadTerrainLayer()
{
    const CGlobalData& g = Global();
    if (m_scatterPointsPath.empty() || (g.m_demLoaded == 0 && g.m_scatterPointsLoaded == 0))
        return;
    // A grid read as a terrain layer also raises the scatter flag; the grid flag decides.
    const bool grid = g.m_demLoaded != 0;
    if (orva::IsRegularFile(orva::Narrow(m_scatterPointsPath))) {
        if (!grid) {
            if (ProjectSeams().loadScatterPoints)
                ProjectSeams().loadScatterPoints(*this, m_scatterPointsPath);
        } else if (CFFOrva2d_eem* manager = CaseManager(); manager && manager->ReadDemGrid(m_scatterPointsPath)) {
            // The grid read again is a new mesh: the renderer must not keep the old one's nodes.
            gis::ShowDemAsScatterPoints(*this);
        }
    } else if (AskToSearch(m_scatterPointsPath)) {
        Run(grid ? ProjectSeams().importDem : ProjectSeams().importScatterPoints, *this);
    }
}

void CORVA_GUIView::ReloadBackgroundImage()
{
    if (m_backgroundImagePath.empty())
        return;
    if (orva::IsRegularFile(orva::Narrow(m_backgroundImagePath))) {
        CProgressBar progress(L"Loading Image...", 100);
        if (ProjectSeams().loadBackgroundImage)
            ProjectSeams().loadBackgroundImage(*this, m_backgroundImagePath);
    } else if (AskToSearch(m_backgroundImagePath)) {
        CProgressBar progress(L"Loading Image...", 100);
        Run(ProjectSeams().importBitmapImage, *this);
    } else {
        m_backgroundImagePath.clear();
    }
}

void CORVA_GUIView::OnCaseLoad()
{
    const CGlobalData& g = Global();
    LoadCase(g.m_pickedCaseName, std::max(g.m_pickedCaseIndex, 1));
}

bool CORVA_GUIView::LoadCase(const std::wstring& caseName, int caseIndex)
{
    CGlobalData& g = Global();
    // Every command that loads a case (its "Load", a file of another case clicked in the File
    // View, the model kinds) reads its files in place of the edits in force: they are settled
    // first.
    CaseLoadEdits edits(*this);
    if (!edits.Settle(caseName)) {
        HighlightLoadedCase();
        return false;
    }
    const std::wstring folder = CaseFolderPath(g.m_projectKey, caseName);
    const std::wstring geometryPath = folder + L"/" + m_projectName + L".geo";
    // The open case stays, whole, unless the picked one will load whole.
    CaseFiles files;
    files.folder = folder;
    files.projectName = m_projectName;
    // The check (a large mesh's bytes compared with its parse), the mesh's load and the rest
    // each move the bar on: the load's steps then start where the check left the bar, not
    // behind it, so the bar keeps moving through the case's build.
    CProgressBar progress(std::wstring(), 3);
    if (const CaseLoadCheck check = CheckCaseLoad(geometryPath, files, g); !check.passed) {
        orva::ShowMessage(check.message, check.caption, orva::MessageIcon::Warning);
        HighlightLoadedCase();
        return false;
    }
    progress.StepIt();
    g.m_caseName = caseName;
    g.m_caseIndex = caseIndex;
    m_meshFilePath.clear();
    m_projectFolder = folder;
    m_toolStep = 0;

    LoadDataFile(1, geometryPath, 1);
    progress.StepIt();
    LoadLatestRun(geometryPath);
    ReloadTerrainLayer();
    ReloadBackgroundImage();

    ApplyDisplayVariable();
    ShowLoadedRunText(*this);
    m_flowSheetCaseName = m_sedimentSheetCaseName = g.m_caseName;
    m_flowParameterCase = m_sedimentParameterCase = g.m_caseName;
    return true;
}
