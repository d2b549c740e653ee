// The view's survey-data commands: "Scatter Points (*.mesh_xyz)" (32930) and "Measured
// Cross Sections (*.mesh_mcs)" (33107) of Import, "Topography Database (*.mesh_xyz)"
// (33161) of Export As and "Compare with Measured Cross Sections..." (33108) with dialog
// 326; the survey loader of the project reader and the case load, and the resampling of
// the measured sections that the sediment load asks for.
#include <memory>

#include <wx/choice.h>
#include <wx/event.h>
#include <wx/textctrl.h>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/warehouse.h"
#include "gis/mcs_comparison_model.h"
#include "gis/measured_sections.h"
#include "gis/survey_file.h"
#include "gis/topography_database.h"
#include "gis/ui/dem_points.h"
#include "gis/ui/file_choice.h"
#include "platform/dialog_seam.h"
#include "platform/message_text.h"
#include "platform/seams.h"
#include "probe/ui/xy_plot_bar_controls.h"
#include "render/renderer.h"
#include "shell/bar_controls.h"
#include "shell/graph_section_plot.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/project_seams.h"
#include "shell/view_services.h"
#include "shell/written_files.h"
#include "shell/xy_plot_bar.h"

namespace {

constexpr int kImportScatterPoints = 32930;
constexpr int kImportMeasuredSections = 33107;
constexpr int kExportTopography = 33161;
constexpr int kCompareSections = 33108;
// Marks the measured-section direction both on the bar and in m_sectionDirection. The compare
// command relies on this value to tell whether a measured section is on display.
constexpr int kMeasuredDirection = 2;

CWHUnStructuredMesh* ScatterCloud(CORVA_GUIView& view)
{
    // Null when there is no warehouse, no data set 0 or no cloud 0, so callers have to test the
    // result.
    CWHDataSet* data = view.m_wareHouse ? view.m_wareHouse->GetDataSet(0) : nullptr;
    return data ? data->GetPointCloudById(0) : nullptr;
}

// The cloud's points handed to the renderer; the poly-line it drew with them may have
// belonged to a cloud just replaced. The cloud, or null.
CWHUnStructuredMesh* ShowScatterCloud(CORVA_GUIView& view)
{
    CWHUnStructuredMesh* cloud = ScatterCloud(view);
    if (cloud && view.m_renderer) {
        view.m_renderer->SetPolyLine(nullptr);
        view.m_renderer->SetScatterPoints(cloud->GetNodes(), cloud->GetNodeCount());
    }
    return cloud;
}

void RefreshProjectTree(CORVA_GUIView& view)
{
    if (CFFOrva2d_eem* manager = view.CaseManager())
        manager->RefreshProjectTree();
}

// After an import of `sections` measured sections: fresh twins resampled, and the bar on
// "Cross Section" in the measured-section direction at section 1, drawn.
void ShowImportedSections(CORVA_GUIView& view, int sections)
{
    // The plot bar is optional: without it the sections are still created and resampled, and only
    // the plotting part is left out.
    CXYPlotBar* plotBar = view.m_mainFrame ? view.m_mainFrame->XYPlotBar() : nullptr;
    std::unique_ptr<GraphSectionPlot> graph;
    if (plotBar)
        graph = std::make_unique<GraphSectionPlot>(plotBar->Graph());
    // The old curves are taken off the graph before the sections behind them are replaced.
    if (graph)
        graph->RemoveAllSeries();
    // Has to be in place before the resampling, which works on m_measuredSections and would
    // otherwise use the previous import's object.
    view.m_measuredSections = std::make_shared<CMeasuredSections>(sections);
    view.InterpolateMeasuredCrossSections();
    if (!graph)
        return;
    const CGlobalData& g = view.Global();
    graph->SetTitle(L"Measured Cross Section");
    graph->SetXAxisTitle(L"Cross Section Number");
    // The horizontal axis counts sections from 1, so 12 sections give 1 to 12, the same range the
    // slider gets below. The vertical axis spans the Z extent of the loaded data.
    graph->SetAxisRanges(1, sections, g.m_extentZMin, g.m_extentZMax);
    graph->SetSectionPointCount(0, sections);
    CXYPlotBarControls bar(view.m_mainFrame->XYPlotSliderBar());
    bar.CheckDirection(kMeasuredDirection);
    view.m_xySection = 0;
    view.FillXYPlotTypes();
    bar.SelectPlotType(0);
    view.m_xyPlotType = 0;
    view.m_sectionDirection = kMeasuredDirection;
    bar.SetSliderRange(1, sections);
    bar.ClearSliderTicks();
    bar.SetSliderTickFrequency(5);
    bar.SetSliderPosition(1);
    bar.EnableSlider(true);
    // The edit shows the slider's position without sending its change notification; the
    // plot is drawn once, here.
    if (g_xyPositionEdit && g_xyPositionEdit->GetValue() != "1")
        g_xyPositionEdit->ChangeValue("1");
    // Comes last, so that the plot is drawn with the direction, plot type and slider already set.
    view.OnChangeXYPlotSection();
}

}

void CORVA_GUIView::BindSurveyDataCommands()
{
    ProjectSeams().loadScatterPoints = [](CORVA_GUIView& view, const std::wstring& path) {
        view.LoadScatterPoints(path);
    };
    // The seam runs the same handler as the menu command, file dialog included.
    ProjectSeams().importScatterPoints = [](CORVA_GUIView& view) { view.OnImportScatterPoints(); };
    ViewServices().interpolateMeasuredCrossSections = [](CORVA_GUIView& view) {
        view.InterpolateMeasuredCrossSections();
    };

    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnImportScatterPoints(); }, kImportScatterPoints);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnImportMeasuredCrossSections(); }, kImportMeasuredSections);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnExportTopographyDatabase(); }, kExportTopography);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCompareMeasuredCrossSections(); }, kCompareSections);
    // Left as it is while something is loaded and no measured sections are.
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        if (!Global().DataLoaded()) {
            e.Enable(false);
        } else if (const CWHUnStructuredMesh* cloud = ScatterCloud(*this); cloud && cloud->GetPolyLineCount() > 0) {
            e.Enable(true);
        }
    }, kCompareSections);
}

// Loads a survey file whose path is already known, without a file dialog; the kind of file decides
// what is shown.
void CORVA_GUIView::LoadScatterPoints(const std::wstring& path)
{
    orva::WaitCursorScope wait;
    CFFOrva2d_eem* manager = CaseManager();
    // Without a case manager nothing is read here, and the kind is judged from the path alone.
    const gis::SurveyKind kind = manager ? gis::ReadSurveyFile(*manager, path) : gis::SurveyKindOf(path);
    // The display of a DEM is left to ShowDemAsScatterPoints. The early return means that the
    // loaded flag and the tree refresh below are not reached for this kind.
    if (kind == gis::SurveyKind::Dem) {
        gis::ShowDemAsScatterPoints(*this);
        m_scatterPointsPath = path;
        return;
    }
    // The initializer runs for each remaining kind, so plain scatter points reach the renderer
    // too; only the measured sections go on to be resampled. Each poly-line of the cloud is one
    // section, hence the count.
    if (const CWHUnStructuredMesh* cloud = ShowScatterCloud(*this); cloud && kind == gis::SurveyKind::MeasuredSections) {
        m_measuredSections = std::make_shared<CMeasuredSections>(cloud->GetPolyLineCount());
        InterpolateMeasuredCrossSections();
    }
    Global().m_scatterPointsLoaded = 1;
    m_scatterPointsPath = path;
    RefreshProjectTree(*this);
}

void CORVA_GUIView::OnImportScatterPoints()
{
    std::wstring path;
    if (!gis::ChooseFile({false, L"Open a Scatter Points File", L"mesh_xyz", L"",
                          L"Scatter Points Files (*.mesh_xyz)|*.mesh_xyz||"},
                         path))
        return;
    m_scatterPointsPath = path;
    {
        // The inner block ends the wait cursor before ApplyDisplayVariable runs.
        orva::WaitCursorScope wait;
        if (CFFOrva2d_eem* manager = CaseManager())
            manager->ReadScatterPoints(path);
        Global().m_scatterPointsLoaded = 1;
        RefreshProjectTree(*this);
        ShowScatterCloud(*this);
    }
    ApplyDisplayVariable();
}

void CORVA_GUIView::OnImportMeasuredCrossSections()
{
    std::wstring path;
    if (!gis::ChooseFile({false, L"Open a Measured Cross Section File", L"mesh_mcs", L"",
                          L"Measured Cross Section Files (*.mesh_mcs)|*.mesh_mcs||"},
                         path))
        return;
    m_scatterPointsPath = path;
    {
        orva::WaitCursorScope wait;
        if (CFFOrva2d_eem* manager = CaseManager())
            manager->ReadMeasuredCrossSections(path);
        Global().m_scatterPointsLoaded = 1;
        RefreshProjectTree(*this);
        // The poly-line count of the cloud just read becomes the number of sections. With no
        // cloud, the plot bar and the earlier sections stay as they are.
        if (const CWHUnStructuredMesh* cloud = ShowScatterCloud(*this))
            ShowImportedSections(*this, cloud->GetPolyLineCount());
    }
    ApplyDisplayVariable();
}

void CORVA_GUIView::InterpolateMeasuredCrossSections()
{
    if (!m_wareHouse)
        return;
    // Existing sections are resampled in place through a second shared pointer; if there are none,
    // an object with 0 sections is tried. It is stored only when Interpolate succeeds, so a failed
    // first attempt leaves m_measuredSections null.
    auto sections = m_measuredSections ? m_measuredSections : std::make_shared<CMeasuredSections>(0);
    if (sections->Interpolate(*m_wareHouse, Global().m_projectKey, m_sectionCompareField))
        m_measuredSections = std::move(sections);
}

void CORVA_GUIView::OnCompareMeasuredCrossSections()
{
    // The model starts from the field now in use, and only OK changes it. The resampling that
    // follows runs after Cancel as well, then with the unchanged field.
    CMcsComparisonModel model(m_sectionCompareField);
    if (orva::RunDialog(model) == orva::kDialogOk)
        m_sectionCompareField = model.m_compareField;
    InterpolateMeasuredCrossSections();
    // A measured section on the bar shows its new twin at once.
    if (m_xyPlotType == 0 && m_sectionDirection == kMeasuredDirection)
        OnChangeXYPlotSection();
}

void CORVA_GUIView::OnExportTopographyDatabase()
{
    std::wstring path;
    if (!gis::ChooseFile({true, L"Export as Topography Database", L"mesh_xyz", L"*.mesh_xyz",
                          L"Topography Database (*.mesh_xyz)|*.mesh_xyz||"},
                         path))
        return;
    bool written = false;
    {
        orva::WaitCursorScope wait;
        gis::TopographyPlane plane;
        // Counts as selected only when the plane list exists and has an entry chosen.
        plane.selected = g_planeCombo && g_planeCombo->GetSelection() != wxNOT_FOUND;
        plane.orientation = m_planeOrientation;
        // The view keeps one position per orientation, and the one that matches is passed on: 1
        // takes the JK position, 2 the KI position and any other value the IJ position.
        plane.position = m_planeOrientation == 1 ? m_planePositionJK
                         : m_planeOrientation == 2 ? m_planePositionKI
                                                   : m_planePositionIJ;
        const gis::TopographySource source = gis::ChooseTopographySource(Global(), *m_wareHouse, plane);
        // The write is attempted only when both a mesh and a field were found. If either is
        // missing or the write fails, written stays false and neither the status text nor the tree
        // is updated.
        written = source.mesh && source.field && gis::WriteTopographyDatabase(path, *source.mesh, *source.field);
    }
    // Said as every export says what it wrote where.
    if (written) {
        orva::ShowStatus(orva::WrittenFilesText({path}, L"topography database", L"topography databases"));
        ShowWrittenFilesInTree(*this, {path});
    }
}
