// The survey-data commands on the real frame with the example case: "Topography Database
// (*.mesh_xyz)" of Export As written and imported again through "Scatter Points
// (*.mesh_xyz)"; "Measured Cross Sections (*.mesh_mcs)" leaving the "XY Plot" bar on
// "Cross Section" in the measured-section direction, the comparison drawing each section
// beside its resampled twin, "Compare with Measured Cross Sections..." resampling from
// the chosen bed field; and the survey loader of the project reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "datastore/warehouse.h"
#include "gis/mcs_comparison_model.h"
#include "gis/measured_sections.h"
#include "platform/dialog_seam.h"
#include "shell/bar_controls.h"
#include "shell/project_seams.h"
#include "shell/xy_plot_bar.h"
#include "tests/support/tree_search.h"
#include "tests/ui/dialog_controls.h"
#include "tests/ui/example_view.h"
#include "tests/ui/shown_text.h"

namespace {

class SurveyDataCommandsTest : public ExampleViewTest {
protected:
    void SetUp() override
    {
        ExampleViewTest::SetUp();
        CWHDataSet* data = view->m_wareHouse->GetDataSet(0);
        mesh = data->GetStructuredMesh(view->Global().m_projectKey);
        fields = data->GetFieldSet(view->Global().m_projectKey);
        ASSERT_TRUE(mesh && fields);
    }
    const XYPlotModel& Plot() { return frame->XYPlotBar()->Graph().Model(); }
    const XYPlotSeries* Series(const std::wstring& name)
    {
        for (const XYPlotSeries& s : Plot().Series())
            if (s.name == name)
                return &s;
        return nullptr;
    }
    CWHUnStructuredMesh* Cloud() { return view->m_wareHouse->GetDataSet(0)->GetPointCloudById(0); }
    // Sections across the reach at J = 20, 80 and 140, each from the node I = 0 through
    // I = 10 to I = 20, half a metre below the mesh.
    std::string WriteSections(const std::string& name)
    {
        std::ofstream out(folder / name);
        out.precision(12);
        out << "3\n";
        for (int s = 0, j = 20; s < 3; ++s, j += 60) {
            out << s + 1 << " 3\n";
            for (int i : {0, 10, 20}) {
                const CWHMeshNode& n = *mesh->GetNode(i, j);
                out << n.m_x << ' ' << n.m_y << ' ' << n.m_z - 0.5 << '\n';
            }
        }
        return folder / name;
    }

    CWHStructuredMesh* mesh = nullptr;
    CWHFieldSet* fields = nullptr;
};

TEST_F(SurveyDataCommandsTest, TopographyExportReadBackAsScatterPoints)
{
    CGlobalData& g = view->Global();
    const CWHScalarField* shown = fields->GetScalarField(g.m_scalarVariable);
    ASSERT_NE(shown, nullptr) << orva::Narrow(g.m_scalarVariable);
    int active = 0, first = -1;
    for (int k = 0; k < mesh->GetNodeCount(); ++k)
        if (mesh->GetNode(k)->m_type != mesh->GetInactiveCode()) {
            ++active;
            if (first < 0)
                first = k;
        }
    EXPECT_TRUE(Enabled(33161));
    EXPECT_TRUE(Enabled(32930));
    EXPECT_TRUE(Enabled(33107));

    // Cancel writes nothing.
    TellThroughTheStatusBar();
    seams.fileChooser.QueueCancel();
    Command(33161);
    const std::string path = folder / "bed.mesh_xyz";
    seams.fileChooser.QueueResult({orva::Widen(path)});
    Command(33161);
    // The status bar says what was written where, as after every export.
    EXPECT_TRUE(orva::test::ShowsText(StatusText(), L"Topography database written: " + orva::Widen(path)));
    ASSERT_EQ(seams.fileChooser.Requests().size(), 2u);
    const orva::FileChooserRequest& save = seams.fileChooser.Requests()[1];
    EXPECT_TRUE(save.save);
    EXPECT_TRUE(save.overwritePrompt);
    EXPECT_EQ(save.caption, L"Export as Topography Database");
    EXPECT_EQ(save.defaultExtension, L"mesh_xyz");
    EXPECT_EQ(save.initialName, L"*.mesh_xyz");
    EXPECT_EQ(save.filter, L"Topography Database (*.mesh_xyz)|*.mesh_xyz||");
    std::ifstream in(path);
    std::string count, line;
    std::getline(in, count);
    std::getline(in, line);
    EXPECT_EQ(count, std::to_string(active));
    const CWHMeshNode& node = *mesh->GetNode(first);
    EXPECT_EQ(line, orva::FormatFixed(node.m_x, 8) + "\t" + orva::FormatFixed(node.m_y, 8) + "\t" +
                        orva::FormatFixed(shown->GetValues()[first], 8));

    // Imported again as the scatter points, shown and listed.
    seams.fileChooser.QueueResult({orva::Widen(path)});
    Command(32930);
    const orva::FileChooserRequest& open = seams.fileChooser.Requests().back();
    EXPECT_FALSE(open.save);
    EXPECT_EQ(open.caption, L"Open a Scatter Points File");
    EXPECT_EQ(open.defaultExtension, L"mesh_xyz");
    EXPECT_EQ(open.filter, L"Scatter Points Files (*.mesh_xyz)|*.mesh_xyz||");
    ASSERT_NE(Cloud(), nullptr);
    EXPECT_EQ(Cloud()->GetNodeCount(), active);
    EXPECT_EQ(Cloud()->GetPolyLineCount(), 0);
    EXPECT_EQ(view->m_renderer->m_scatterPoints, Cloud()->GetNodes());
    EXPECT_EQ(view->m_renderer->m_scatterCount, active);
    EXPECT_EQ(view->m_renderer->m_scatterVisible, 1);
    EXPECT_EQ(g.m_scatterPointsLoaded, 1);
    EXPECT_EQ(view->m_scatterPointsPath, orva::Widen(path));
    CFFOrva2d_eem* manager = view->CaseManager();
    ASSERT_TRUE(manager && manager->m_projectTree);
    EXPECT_NE(orva::test::FindTreeItem(*manager->m_projectTree, L"Scatter Points"), orva::kTreeNone);
    EXPECT_EQ(view->m_measuredSections, nullptr);
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    // A file that cannot be written is told.
    std::filesystem::create_directories(folder / "blocked.mesh_xyz");
    seams.fileChooser.QueueResult({orva::Widen(folder / "blocked.mesh_xyz")});
    Command(33161);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text,
              L"Fail to write blocked.mesh_xyz file !\n" + orva::Widen(folder / "blocked.mesh_xyz") + L": Is a directory");
}

TEST_F(SurveyDataCommandsTest, MeasuredSectionsOnTheBarBesideTheirTwins)
{
    const int I = mesh->GetI();
    // The bar shows flow hydrographs before the import.
    g_xyDataTypeCombo->SetSelection(1);
    wxCommandEvent choose(wxEVT_CHOICE, g_xyDataTypeCombo->GetId());
    choose.SetEventObject(g_xyDataTypeCombo);
    choose.SetInt(1);
    g_xyDataTypeCombo->GetEventHandler()->ProcessEvent(choose);
    orva::test::PumpEvents(2);
    ASSERT_EQ(view->m_xyPlotType, 1);
    ASSERT_FALSE(g_xySlider->IsEnabled());
    // The example has no boundary string with a hydrograph: the chosen plot says so.
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text.rfind(L"No flow hydrograph is available!\n", 0), 0u);
    seams.messageBox.Clear();
    const int redraws = view->m_crossSectionCount;
    const std::string path = WriteSections("survey.mesh_mcs");
    seams.fileChooser.QueueResult({orva::Widen(path)});
    Command(33107);
    const orva::FileChooserRequest& open = seams.fileChooser.Requests().back();
    EXPECT_EQ(open.caption, L"Open a Measured Cross Section File");
    EXPECT_EQ(open.defaultExtension, L"mesh_mcs");
    EXPECT_EQ(open.filter, L"Measured Cross Section Files (*.mesh_mcs)|*.mesh_mcs||");
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    ASSERT_NE(Cloud(), nullptr);
    ASSERT_EQ(Cloud()->GetPolyLineCount(), 3);
    EXPECT_EQ(view->m_renderer->m_scatterCount, 9);
    EXPECT_EQ(view->Global().m_scatterPointsLoaded, 1);
    EXPECT_EQ(view->m_scatterPointsPath, orva::Widen(path));

    // Each section resampled from the initial bed: 2 I samples along its chord.
    ASSERT_NE(view->m_measuredSections, nullptr);
    ASSERT_EQ(view->m_measuredSections->Count(), 3);
    const CWHPolyLine& twin = *view->m_measuredSections->Section(1);
    ASSERT_EQ(twin.GetPointCount(), 2 * I);
    const CWHMeshNode& start = *mesh->GetNode(0, 80);
    EXPECT_EQ(twin.GetPoint(0)->m_x, start.m_x);
    EXPECT_DOUBLE_EQ(twin.GetPoint(0)->m_z, fields->GetScalarField(L"Initial Bed Elevation")->GetValues()[80 * I]);

    // The bar: "Cross Section" in the measured-section direction at section 1, drawn once.
    EXPECT_EQ(view->m_xyPlotType, 0);
    EXPECT_EQ(g_xyDataTypeCombo->GetSelection(), 0);
    EXPECT_EQ(g_xyDataTypeCombo->GetCount(), 14u);
    EXPECT_EQ(view->m_sectionDirection, 2);
    EXPECT_TRUE(g_xyMcsRadio->GetValue());
    EXPECT_FALSE(g_xyIRadio->GetValue());
    EXPECT_EQ(g_xySlider->GetMin(), 1);
    EXPECT_EQ(g_xySlider->GetMax(), 3);
    EXPECT_EQ(g_xySlider->GetValue(), 1);
    EXPECT_TRUE(g_xySlider->IsEnabled());
    EXPECT_EQ(g_xyPositionEdit->GetValue(), "1");
    EXPECT_EQ(view->m_xySection, 0);
    EXPECT_EQ(view->m_crossSectionCount, redraws + 1);
    EXPECT_EQ(Plot().Title(), L"Measure Cross Section No. 1");
    ASSERT_NE(Series(L"Measured"), nullptr);
    EXPECT_EQ(Series(L"Measured")->y.size(), 3u);
    EXPECT_EQ(Series(L"Simulated"), nullptr);  // the twin is drawn along distances only

    // In distance mode section 2 is drawn beside its twin.
    Command(32879);
    g_xySlider->SetValue(2);
    wxCommandEvent slide(wxEVT_SLIDER, g_xySlider->GetId());
    slide.SetEventObject(g_xySlider);
    slide.SetInt(2);
    g_xySlider->GetEventHandler()->ProcessEvent(slide);
    orva::test::PumpEvents(2);
    EXPECT_EQ(Plot().Title(), L"Comparison of Cross Section No. 2");
    const XYPlotSeries* measured = Series(L"Measured");
    const XYPlotSeries* simulated = Series(L"Simulated");
    ASSERT_TRUE(measured && simulated);
    EXPECT_EQ(measured->y.size(), 3u);
    ASSERT_EQ(simulated->y.size(), static_cast<std::size_t>(2 * I));
    EXPECT_EQ(simulated->x.front(), 0.0);
    EXPECT_NEAR(simulated->x.back(), measured->x.back(), 1e-9);
    EXPECT_DOUBLE_EQ(simulated->y.front(), twin.GetPoint(0)->m_z);
    EXPECT_EQ(measured->lineColour, 0x0000FFu);
    EXPECT_EQ(simulated->lineColour, 0xFF0000u);

    // The comparison: Cancel keeps the field and still resamples it (here raised by one
    // metre), and the section on the bar shows the new twin; OK takes the chosen field.
    ASSERT_TRUE(Enabled(33108));
    CWHScalarField* initial = fields->GetScalarField(L"Initial Bed Elevation");
    for (int k = 0; k < initial->GetValueCount(); ++k)
        initial->GetValues()[k] += 1.0;
    const double before = simulated->y.front();
    {
        orva::ScriptedDialog<CMcsComparisonModel> dialog([](CMcsComparisonModel& m) {
            EXPECT_EQ(m.m_compareField, 0);
            m.m_compareField = 2;
            return orva::kDialogCancel;
        });
        Command(33108);
        EXPECT_EQ(dialog.Runs(), 1);
    }
    EXPECT_EQ(view->m_sectionCompareField, 0);
    EXPECT_DOUBLE_EQ(view->m_measuredSections->Section(1)->GetPoint(0)->m_z, before + 1.0);
    ASSERT_NE(Series(L"Simulated"), nullptr);
    EXPECT_DOUBLE_EQ(Series(L"Simulated")->y.front(), before + 1.0);

    fields->AddScalarField(L"Bed Elevation", 9001, mesh->GetI(), mesh->GetJ(), 1, 42.0);
    {
        orva::ScriptedDialog<CMcsComparisonModel> dialog([](CMcsComparisonModel& m) {
            m.m_compareField = 1;
            return orva::kDialogOk;
        });
        Command(33108);
    }
    EXPECT_EQ(view->m_sectionCompareField, 1);
    EXPECT_DOUBLE_EQ(view->m_measuredSections->Section(2)->GetPoint(5)->m_z, 42.0);
    // A field the case lacks leaves the twins as they were.
    {
        orva::ScriptedDialog<CMcsComparisonModel> dialog([](CMcsComparisonModel& m) {
            m.m_compareField = 2;
            return orva::kDialogOk;
        });
        Command(33108);
    }
    EXPECT_EQ(view->m_sectionCompareField, 2);
    EXPECT_DOUBLE_EQ(view->m_measuredSections->Section(2)->GetPoint(5)->m_z, 42.0);
}

TEST_F(SurveyDataCommandsTest, ProjectReaderLoadsSurveyFilesByName)
{
    ASSERT_TRUE(ProjectSeams().loadScatterPoints);
    ASSERT_TRUE(ProjectSeams().importScatterPoints);
    ASSERT_TRUE(ViewServices().interpolateMeasuredCrossSections);
    const std::wstring sections = orva::Widen(WriteSections("survey_mcs_2020.txt"));
    ProjectSeams().loadScatterPoints(*view, sections);
    ASSERT_NE(Cloud(), nullptr);
    EXPECT_EQ(Cloud()->GetPolyLineCount(), 3);
    ASSERT_NE(view->m_measuredSections, nullptr);
    EXPECT_EQ(view->m_measuredSections->Section(0)->GetPointCount(), 2 * mesh->GetI());
    EXPECT_EQ(view->m_scatterPointsPath, sections);
    EXPECT_EQ(view->Global().m_scatterPointsLoaded, 1);
    EXPECT_EQ(view->m_renderer->m_scatterCount, 9);

    // The same text under another name is a topography database: nine numbers, three
    // points; the twins stay.
    const auto* twins = view->m_measuredSections.get();
    std::filesystem::copy_file(orva::Narrow(sections), folder / "survey_2020.txt");
    ProjectSeams().loadScatterPoints(*view, orva::Widen(folder / "survey_2020.txt"));
    EXPECT_EQ(Cloud()->GetPolyLineCount(), 0);
    EXPECT_EQ(Cloud()->GetNodeCount(), 3);
    EXPECT_EQ(view->m_measuredSections.get(), twins);
    EXPECT_EQ(view->m_renderer->m_scatterCount, 3);
}

}
