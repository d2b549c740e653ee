// Bringing a project on screen without the user choosing files: the initial update after
// each new or opened document, and the newest run results of a case.
#include <wx/dialog.h>

#include <optional>

#include "datastore/case_data.h"
#include "datastore/file_filters.h"
#include "datastore/geo_mesh_reader.h"
#include "datastore/path_functions.h"
#include "datastore/progress_bar.h"
#include "parameters/parameter_record.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "playback/input_file_checker.h"
#include "playback/newest_run.h"
#include "render/renderer.h"
#include "shell/dgraph2dqor_64.h"
#include "shell/draw_hold.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/tree_view_bar.h"
#include "shell/view_services.h"
#include "shell/xy_plot_bar.h"

namespace {

// A service that has not been set is an empty function, and calling it would throw; it is skipped
// instead.
void Run(const CViewServices::Step& step, CORVA_GUIView& view)
{
    if (step)
        step(view);
}

}

void CORVA_GUIView::OnInitialUpdate()
{
    // The document's checked parse serves this update's case load at most.
    struct DropChecked {
        // Runs on the early return too. As the first local it is destroyed last, after the draw
        // hold and the bar.
        ~DropChecked() { DropCheckedGeoMesh(); }
    } dropChecked;
    // One bar from the project tree to the drawn view, stepped between the phases so the
    // window is painted meanwhile; inside an open it moves the open's bar on, with its text.
    std::optional<CProgressBar> progress;
    // The case load, its results and the section plot each redraw the whole scene: one
    // draw, at the end, shows them all (a million-node mesh draws in a good part of a
    // second on a software renderer).
    ViewDrawHold hold(*this);
    m_mainFrame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(this));
    CGlobalData& g = Global();
    DropCaseState();
    g.DropLoadedProject();
    // Without a project the update ends here, with the old case and project state already dropped.
    if (g.m_projectKey.empty())
        return;
    // Created only now, so an update without a project brings up no bar. It is declared before the
    // draw hold and therefore outlives it.
    progress.emplace(std::wstring(), 4);

    std::wstring geometryPath = g.m_projectKey + L".geo";
    // A new project without a project file takes over the geometry under its own name. With key
    // "src/grid" and project path "work/river", grid.geo is copied to river.geo and the key
    // becomes "work/river".
    if (g.m_projectCreated && !orva::PathExists(orva::Narrow(g.m_projectKey + L".orva"))) {
        orva::CopyFileOrTell(orva::Narrow(g.m_projectKey + L".geo"), orva::Narrow(m_projectPath + L".geo"));
        g.m_projectKey = m_projectPath;
        geometryPath = m_projectPath + L".geo";
    }
    // Copied after the key may have changed above; the title, the names, the manager and the
    // project file's path all build on this value.
    const std::wstring key = g.m_projectKey;

    m_documentTitle = key + L"  (64_bit)";
    if (m_mainFrame)
        m_mainFrame->SetTitle(m_documentTitle + L" - ORVA_GUI");
    SplitPath(key, m_projectName, 1);
    SplitPath(key, m_projectFolder, 0);

    CFFOrva2d_eem* manager = m_fileFilters->AddManager(key, key);
    AttachCaseManager(*manager);
    manager->RefreshProjectTree();
    // The count is taken after the tree refresh and names the fallback case further down.
    m_caseCount = g.m_caseCount = manager->m_runSetCount;
    progress->StepIt();

    m_meshFilePath.clear();
    m_flowFilePath.clear();
    m_sedimentFilePath.clear();
    g.m_imagePath.clear();
    m_scatterPointsPath.clear();
    m_showSectionOnMesh = 0;
    CloseModeless(m_wizard);

    if (m_renderer) {
        m_renderer->ClearScatterPoints();
        m_renderer->SetShapeObjects(nullptr, 0);
        const double unit = 1.0;
        m_renderer->SetZScale(&unit);
    }
    manager->RefreshProjectTree();

    m_meshFilePath = geometryPath;
    m_animatedStreamlines = 0;
    if (m_renderer)
        m_renderer->m_imageMapping = 0;

    // An unset reader counts the same as a failed read: both lead to the default case. With a
    // count of 3 that case is "Case-3", picked and loaded through OnCaseLoad.
    const bool read = ViewServices().readProjectFile && ViewServices().readProjectFile(*this, key + L".orva") != 0;
    if (!read) {
        g.m_caseName = L"Case-" + std::to_wstring(m_caseCount);
        g.m_pickedCaseName = g.m_caseName;
        g.m_pickedCaseIndex = m_caseCount;
        g.m_geometryLoaded = 1;
        OnCaseLoad();
    }
    // The image is no texture without a background picture.
    if (m_renderer && !(m_renderer->Image() && m_renderer->Image()->HasGrid()))
        m_renderer->m_imageMapping = 0;
    // Set after both branches, because the fallback may only just have named the case.
    m_flowParameterCase = m_sedimentParameterCase = m_boundaryCase = g.m_caseName;
    progress->StepIt();

    if (m_mainFrame && m_mainFrame->XYPlotBar()) {
        CDGraph2DQOR_64& graph = m_mainFrame->XYPlotBar()->Graph();
        // The plot is emptied before the two steps below fill its types and select a section, so
        // no series of the previous project remains.
        graph.RemoveAllSeries();
        graph.ResetAfterRemoveAll();
        graph.SetLabelNumber(L"Base", 0);
    }
    Run(ViewServices().fillXYPlotTypes, *this);
    Run(ViewServices().selectICrossSection, *this);
    g.m_requestPath = m_meshFilePath;
    progress->StepIt();
}

void CORVA_GUIView::OnUpdate(void*, long hint, void*)
{
    // Other hints are ignored; this update redraws nothing itself.
    if (hint == kHintOpenRequest)
        Run(ViewServices().serveOpenRequest, *this);
}

// Looks for the newest flow and sediment runs in the folder of `path`, lets ChooseLatestRuns
// decide which of them to load, and sends each file through LoadDataFile. Results in 2D are
// checked before loading; 3D ones go straight to the loader. Parameters and companion results
// follow in 2D only.
void CORVA_GUIView::LoadLatestRun(const std::wstring& path)
{
    CGlobalData& g = Global();
    CFFOrva2d_eem* manager = CaseManager();
    CRMRunSet* runs = manager ? manager->GetRunSet(g.m_caseIndex) : nullptr;
    std::wstring folder;
    SplitPath(path, folder, 0);
    const bool is3d = g.m_modelKind == 6;

    // Kept because the name is overwritten as soon as a newer run is found, before it is known
    // whether its file loads.
    const std::wstring shownRun = g.m_flowRunName;
    const NewestRunResult flow =
        FindNewestRun(folder, m_projectName, is3d ? L".flw3d" : L".flw", L".flw_pmt", runs, 2);
    if (!flow.lastRunName.empty())
        g.m_flowRunName = L"Run-" + std::to_wstring(flow.run);
    const NewestRunResult sediment = FindNewestRun(folder, m_projectName, is3d ? L".sdm3d" : L".sdm", L"", runs, 3);
    if (!sediment.lastRunName.empty())
        g.m_sedimentRunName = L"Run-" + std::to_wstring(sediment.run);
    const LatestRunChoice choice = ChooseLatestRuns(flow, sediment);

    CInputFileChecker checker;
    if (choice.flow) {
        g.m_flowRunName = L"Run-" + std::to_wstring(flow.run);
        if (is3d) {
            // A refused result names no run.
            LoadDataFile(7, flow.path, 2);
            // LoadDataFile returns nothing, so the result state is what tells whether the 3D flow
            // was taken; any value but 2 brings the earlier run name back.
            if (g.m_flow3dResultState != 2)
                g.m_flowRunName = shownRun;
        } else if (checker.CheckFlowResultFile(3, flow.path) == 3) {
            LoadDataFile(2, flow.path, 3);
        }
    }
    if (choice.sediment) {
        g.m_sedimentRunName = L"Run-" + std::to_wstring(sediment.run);
        if (is3d) {
            LoadDataFile(9, sediment.path, 2);
            g.m_sediment3dResultState = 2;
            // Drops the six characters of ".sdm3d": "river.sdm3d" has 11, the first 5 are kept,
            // and the fractions are looked for in "river.sdm".
            const std::wstring fractions = sediment.path.substr(0, sediment.path.size() - 6) + L".sdm";
            if (orva::IsRegularFile(orva::Narrow(fractions))) {
                LoadDataFile(11, fractions, 2);
                g.m_fractionResultState = 2;
            }
        } else if (checker.CheckSedimentResultFile(2, sediment.path) != 0) {
            // Set before the load, since LoadDataFile ends by redrawing the view from the global
            // state.
            g.m_sedimentResultState = 2;
            LoadDataFile(3, sediment.path, 2);
        }
    }
    if (is3d)
        return;
    if (manager && manager->m_parameters) {
        // The folder is set first, so that the parameter files are read for this case.
        manager->m_parameters->m_caseFolder = folder;
        manager->m_parameters->ReadAllFiles();
    }
    const struct {
        const wchar_t* extension;
        int family;
    } companions[] = {{L".ch_mdw", 5}, {L".wq_mdw", 4}, {L".wave_mdw", 10}};
    // Companions carry the project's name without a run number, for example "river.wq_mdw" for
    // family 4. A missing one is passed over without a message.
    for (const auto& c : companions) {
        const std::wstring companion = folder + L"/" + m_projectName + c.extension;
        if (orva::IsRegularFile(orva::Narrow(companion)))
            LoadDataFile(c.family, companion, 1);
    }
}
