/*
 * Checks the probe dialog's model through its public members: the tests call the same commands the
 * controls would, then read the labels, values and chart it holds. The fixture owns a 10 x 6 mesh,
 * an empty field set and the global data, and Make builds a model over them for a chosen source.
 * What the model sends outward is caught in two places: a recording host takes the node and
 * polyline notifications, and the scripted seams take message boxes and file choosers. Answers for
 * a chooser have to be queued before the command that opens it.
 */
#include "probe/probe_dialog_model.h"

#include <gtest/gtest.h>

#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "probe/probe_data_sources.h"
#include "tests/datastore/mesh_fixtures.h"
#include "tests/support/temp_folder.h"

#include <algorithm>

namespace {

// Notes the model's m_nodeNumber at the moment of the call, so a test that compares the recorded
// pair also proves that the model had taken the new node before it told the host.
class RecordingHost : public probe::IProbeHost {
public:
    explicit RecordingHost(const probe::CProbeDialogModel*& model) : m_model(model) {}
    void ProbeNodeChanged(int control) override { nodes.emplace_back(control, m_model->m_nodeNumber); }
    void PolylineSaved() override { ++saved; }
    void StartPolylineExtraction() override { ++started; }
    std::vector<std::pair<int, int>> nodes;
    int saved = 0, started = 0;

private:
    // A reference to the pointer, not a copy: the model's constructor needs the host, so the host
    // exists first and sees the model once the pointer is filled in. ProbeNodeChanged dereferences
    // it, so it must be set before the model can notify.
    const probe::CProbeDialogModel*& m_model;
};

class ProbeDialogModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Nodes are 2 m apart in x and 1 m in y, starting at (0, 0): node (I, J) lies at (2(I -
        // 1), J - 1) and has the 1-based number I + 10(J - 1).
        mesh_fixtures::MakeGrid(mesh, 10, 6, 2.0, 1.0);
        fields.Setup(L"key", 1, 10, 6, 1);
    }
    probe::CProbeDialogModel& Make(int source)
    {
        model = std::make_unique<probe::CProbeDialogModel>(g, host, &mesh, &fields, source, 1);
        // Set before Initialize, so that a notification sent from there would already find the
        // model.
        view = model.get();
        model->Initialize();
        return *model;
    }
    CGlobalData g;
    CWHStructuredMesh mesh;
    CWHFieldSet fields;
    // The order of these members matters: the host binds to the pointer above it, and the model,
    // declared last, is destroyed first, while the data and host it was given still exist.
    const probe::CProbeDialogModel* view = nullptr;
    RecordingHost host{view};
    std::unique_ptr<probe::CProbeDialogModel> model;
};

}

// Row positions belong to the contract, since the grid is addressed by index. In kind 6 the field
// names carry a level suffix counted from 0, so level 3 passed to RowsOf gives "_IJ_2".
TEST(ProbeDataSources, RowsPerSourceAndKind)
{
    struct Case {
        int source, kind;
        std::size_t row;
        const wchar_t* label;
        const wchar_t* field;
    };
    const Case cases[] = {
        {0, 0, 0, L"X(m)", L""},
        {0, 0, 2, L"Bed.Elevation(m)", L"Initial Bed Elevation"},
        {0, 6, 2, L"Bed.Elevation(m)", L"Initial Bed Elevation_IJ_2"},
        {0, 0, 5, L"", L""},
        {1, 0, 13, L"Fourde.No.", L"Froude Number"},
        {1, 0, 9, L"X.Shear(N/m^2)", L"X Shear Stress"},
        {1, 3, 9, L"Peak.Vel(m/s)", L"Peak Velocity"},
        {1, 6, 3, L"w(m/s)", L"W Velocity (z)_IJ_2"},
        {1, 6, 7, L"", L""},
        {3, 0, 8, L"Organic Phosphorus (OP)", L"Organic Phosphorus (OP)"},
        {6, 0, 3, L"Bed Changes (m)", L"Bed Changes"},
        {7, 0, 0, L"Max.Water.Surface (m)", L"Max Water Surface"},
        {7, 0, 5, L"", L""},  // no sediment maxima
    };
    for (const Case& c : cases) {
        CGlobalData g;
        g.m_modelKind = c.kind;
        probe::GridRows rows;
        ASSERT_TRUE(probe::RowsOf(c.source, g, false, 3, rows));
        EXPECT_EQ(rows[c.row].label, c.label) << c.source << " " << c.kind << " " << c.row;
        EXPECT_EQ(rows[c.row].field, c.field) << c.source << " " << c.kind << " " << c.row;
    }
    CGlobalData g;
    // With only the sediment flag set, row 6 is filled while row 2 stays blank: missing maxima
    // leave gaps and do not move later rows up. The label also shows that the third argument
    // chooses the spelling, "Max Water Surface" here against "Max.Water.Surface" in the table.
    g.m_coastMaxHasSediment = 1;
    probe::GridRows rows;
    ASSERT_TRUE(probe::RowsOf(7, g, true, 1, rows));
    EXPECT_EQ(rows[0].label, L"Max Water Surface (m)");
    EXPECT_EQ(rows[6].label, L"Max Erosion (m)");
    EXPECT_EQ(rows[2].label, L"");
    EXPECT_FALSE(probe::RowsOf(9, g, false, 1, rows));
}

TEST(ProbeDataSources, ListEntriesPerKind)
{
    EXPECT_EQ(probe::DataSourceEntries(0, 0).size(), 8u);
    EXPECT_EQ(probe::DataSourceEntries(7, 2).size(), 2u);
    EXPECT_EQ(probe::DataSourceEntries(6, 1).size(), 2u);
    const auto entries = probe::DataSourceEntries(6, 2);
    // An assertion that ends the test, because the next line indexes the third entry.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2], L"3D Sediment Results");
}

TEST_F(ProbeDialogModelTest, GridShowsValuesAndNeverANegativeDepth)
{
    fields.AddScalarField(L"Initial Bed Elevation", 1, 10, 6, 1, 2.5);
    fields.AddScalarField(L"Water Surface", 2, 10, 6, 1, 1.0);
    fields.AddScalarField(L"Velocity Magnitude", 3, 10, 6, 1, 0.25);
    probe::CProbeDialogModel& m = Make(0);
    EXPECT_EQ(m.m_labels[0], L"X(m)");
    EXPECT_EQ(m.m_values[0], L"0");
    EXPECT_EQ(m.m_values[2], L"2.5");
    EXPECT_EQ(m.m_values[3], L"");  // no initial water surface: an empty value

    // Set after the model was built: availability is read from the global data when a source is
    // selected, so no new model is needed.
    g.m_flowResultState = 1;
    m.SetProbeNode(2, 1, 2);
    ASSERT_TRUE(m.SelectSource(1));
    EXPECT_EQ(m.m_labels[1], L"Water.Depth(m)");
    EXPECT_EQ(m.m_values[0], L"2.5");
    // The surface at 1.0 lies under the bed at 2.5; the difference of -1.5 is shown as 0.
    EXPECT_EQ(m.m_values[1], L"0");
    EXPECT_EQ(m.m_values[3], L"0.25");
}

TEST_F(ProbeDialogModelTest, UnavailableSourceIsRefusedAndNothingChanges)
{
    probe::CProbeDialogModel& m = Make(0);
    // A copy, so that the comparison after each refusal is with the labels from before it.
    const auto labels = m.m_labels;
    orva::ScopedScriptedSeams seams;
    struct Case {
        int source;
        const wchar_t* text;
        const wchar_t* caption;
    };
    const Case cases[] = {{1, L"Flow results are not available !", L"ORVA_GUI-Probe Error"},
                          {4, L"Chemical results are not available !", L"ORVA_GUI-Probe Error"},
                          {6, L"Coast Sediment Results are not avaliable !", L"ORVA_GUI-Error"}};
    for (const Case& c : cases) {
        // Emptied for each case, so that the count of one below belongs to this refusal alone.
        // Texts and captions are compared exactly, and the caption for source 6 differs from the
        // other two.
        seams.messageBox.Clear();
        EXPECT_FALSE(m.SelectSource(c.source));
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, c.text);
        EXPECT_EQ(seams.messageBox.Calls()[0].caption, c.caption);
        EXPECT_EQ(m.m_dataSource, 0);
        EXPECT_EQ(m.m_labels, labels);
    }
}

TEST_F(ProbeDialogModelTest, SpinStepsTellTheHostTheNewNode)
{
    probe::CProbeDialogModel& m = Make(0);
    // From (2, 3) with Imax 10, spin J twice: node 42.
    m.SetProbeNode(2, 3, 22);
    m.StepSpinJ(3, 1, 2);
    m.StepSpinJ(4, 1, 2);
    // Two entries for two steps: SetProbeNode moves the node without telling the host.
    ASSERT_EQ(host.nodes.size(), 2u);
    EXPECT_EQ(host.nodes[1], std::make_pair(1890, 42));
    m.StepSpinI(2, 1, 5);
    EXPECT_EQ(host.nodes.back(), std::make_pair(1889, 43));
    // The last row and column stay inside the mesh.
    m.StepSpinI(10, 1, 6);
    EXPECT_EQ(host.nodes.back().second, 60);
    m.StepSpinJ(6, 1, 10);
    EXPECT_EQ(host.nodes.back().second, 60);
    m.StepSpinJ(1, -1, 1);
    EXPECT_EQ(host.nodes.back().second, 1);
}

TEST_F(ProbeDialogModelTest, ProbeButtonTakesTheNearestNode)
{
    probe::CProbeDialogModel& m = Make(0);
    // The nearest node to (6.2, 2.9) is at (6, 3), so I = 4, J = 4 and the number is 4 + 3 * 10 =
    // 34. The X row then shows the node's own 6, not the 6.2 entered.
    m.m_probeX = 6.2;
    m.m_probeY = 2.9;
    m.Probe();
    EXPECT_EQ(m.m_nodeI, 4);
    EXPECT_EQ(m.m_nodeJ, 4);
    EXPECT_EQ(m.m_nodeNumber, 34);
    EXPECT_EQ(host.nodes.back(), std::make_pair(1898, 34));
    EXPECT_EQ(m.m_values[0], L"6");
}

// Null mesh and field set: Initialize and Probe must return quietly, with the values left empty
// and no node reported.
TEST(ProbeDialogModel, WithoutADataSetNothingHappens)
{
    CGlobalData g;
    const probe::CProbeDialogModel* view = nullptr;
    RecordingHost host(view);
    probe::CProbeDialogModel m(g, host, nullptr, nullptr, 1, 1);
    view = &m;
    m.Initialize();
    m.Probe();
    EXPECT_TRUE(host.nodes.empty());
    EXPECT_EQ(m.m_values[0], L"");
}

TEST_F(ProbeDialogModelTest, ReportCommandsAskForTheirFilesAndEndThePolylineToolEvenOnCancel)
{
    // The station report samples inside mesh cells, so the elements have to be built first.
    mesh.BuildElements();
    orva::ScopedScriptedSeams seams;
    orva::test::TempFolder folder;
    probe::CProbeDialogModel& m = Make(0);
    m.m_nodeI = 3;
    seams.fileChooser.QueueResult({orva::Widen(folder / "i.txt")});
    m.ExtractILine();
    seams.fileChooser.QueueCancel();
    m.ExtractJLine();
    // Requests accumulate over the whole test, so the indices below follow the order of the
    // commands: 0 and 1 are the line reports, 2 and 3 the first station run.
    ASSERT_EQ(seams.fileChooser.Requests().size(), 2u);
    const orva::FileChooserRequest& r = seams.fileChooser.Requests()[0];
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.caption, L"Export Data from I Line to a File");
    EXPECT_EQ(r.filter, L"All Files (*.txt)|*.txt||");
    EXPECT_EQ(r.defaultExtension, L"txt");
    EXPECT_EQ(seams.fileChooser.Requests()[1].caption, L"Export Data from I Line to a File");
    // Rows of the J line through I = 3: 6 of them (Jmax), x = 4.
    const std::string text = folder.ReadFile("i.txt");
    // One heading line and six rows; the initial conditions add no flux line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
    EXPECT_NE(text.find("\n4.00000000e+000\t"), std::string::npos);

    // The station file first, then its report; Cancel of the second writes nothing.
    const std::string stations = folder.WriteFile("s.txt", "1\n1 0 0 18 5\n");
    seams.fileChooser.QueueResult({orva::Widen(stations)});
    seams.fileChooser.QueueCancel();
    m.ExtractFromFile();
    ASSERT_EQ(seams.fileChooser.Requests().size(), 4u);
    EXPECT_FALSE(seams.fileChooser.Requests()[2].save);
    EXPECT_EQ(seams.fileChooser.Requests()[2].caption, L"Open a Cross Section Station File");
    EXPECT_EQ(seams.fileChooser.Requests()[2].filter, L"Cross Section Station Files (*.txt)|*.txt||");
    EXPECT_EQ(seams.fileChooser.Requests()[3].filter, L"Text Files (*.txt)|*.txt||");
    seams.fileChooser.QueueResult({orva::Widen(stations)});
    seams.fileChooser.QueueResult({orva::Widen(folder / "r.txt")});
    m.ExtractFromFile();
    // The section is the diagonal of the 18 x 5 m mesh: every sample lies on it.
    EXPECT_EQ(folder.ReadFile("r.txt").find("-99999"), std::string::npos);
    // The section's own heading line, ending in the sample count of 40.
    EXPECT_NE(folder.ReadFile("r.txt").find("0\t40\r\n"), std::string::npos);

    // "Save PolyLine...": Cancel still ends the tool; without a point set nothing happens.
    seams.fileChooser.QueueCancel();
    EXPECT_TRUE(m.SavePolyLine({{0, 0, 0}, {4, 2, 1}}));
    EXPECT_EQ(host.saved, 1);
    EXPECT_EQ(seams.fileChooser.Requests().back().caption, L"Export Polyline Data to a File");
    seams.fileChooser.QueueResult({orva::Widen(folder / "p.txt")});
    EXPECT_TRUE(m.SavePolyLine({{0, 0, 0}, {4, 2, 1}}));
    EXPECT_EQ(host.saved, 2);
    const std::string polyline = folder.ReadFile("p.txt");
    // The second point asks for one sample between the ends, so the rows are (0, 0), (2, 1) and
    // (4, 2), with the heading above them.
    EXPECT_EQ(std::count(polyline.begin(), polyline.end(), '\n'), 4);
    m.m_hasExtractPoints = false;
    const std::size_t asked = seams.fileChooser.Requests().size();
    EXPECT_FALSE(m.SavePolyLine({}));
    // The cleared flag stops this command too, before it opens a chooser, which is why the number
    // of requests stays as it was.
    m.ExtractFromFile();
    EXPECT_EQ(host.saved, 2);
    EXPECT_EQ(seams.fileChooser.Requests().size(), asked);
    m.StartPolylineExtraction();
    EXPECT_EQ(host.started, 1);
}

TEST_F(ProbeDialogModelTest, TheChartFollowsTheNodeInThe3DKindWhileAResultSourceIsSelected)
{
    g.m_modelKind = 6;
    g.m_levelCount = 2;
    g.m_flow3dResultState = 1;
    for (int level = 0; level < 2; ++level) {
        CWHScalarField* f = fields.AddScalarField(L"U Velocity (x)_IJ_" + std::to_wstring(level), 40 + level, 10, 6, 1);
        // Each value encodes its 0-based node and its level, so a chart reading the wrong one
        // shows. Node 13 on level 1 must read 12 + 100 = 112, and node 4 on level 0 must read 3.
        for (int k = 0; k < 60; ++k)
            f->GetValues()[k] = k + 100 * level;
    }
    probe::CProbeDialogModel& m = Make(1);
    EXPECT_EQ(m.m_chart.m_profileValues.size(), 5u);
    // Opened on the flow results the rows show, the list names them and the chart follows
    // the node at once.
    EXPECT_EQ(m.m_listSelection, 1);
    EXPECT_EQ(m.m_chartToggle, 1);
    EXPECT_TRUE(m.ChartFollowsNode());
    m.m_variable = 0;
    m.StepSpinI(1, 1, 1);
    EXPECT_EQ(m.m_chart.m_axisTitles[2], L"Node = 2");
    ASSERT_TRUE(m.SelectSource(1));
    EXPECT_TRUE(m.m_kLineEnabled);
    EXPECT_EQ(m.m_chartToggle, 1);
    EXPECT_TRUE(m.ToggleChart());
    EXPECT_EQ(m.m_chart.m_axisTitles[0], L"U Velocity (x)(m/s)");
    m.StepSpinJ(1, 1, 3);
    EXPECT_EQ(m.m_chart.m_axisTitles[2], L"Node = 13");
    EXPECT_DOUBLE_EQ(m.m_chart.m_profileValues[1], 112);
    // SetProbeNode has to refresh the chart as the spins do, although it does not notify the host.
    m.SetProbeNode(4, 1, 4);
    EXPECT_DOUBLE_EQ(m.m_chart.m_profileValues[0], 3);
    // Initial conditions hide the chart at the next toggle.
    ASSERT_TRUE(m.SelectSource(0));
    EXPECT_FALSE(m.m_kLineEnabled);
    EXPECT_FALSE(m.ToggleChart());
}
