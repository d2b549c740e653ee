/*
 * Runs the XY plot commands against recording versions of the graph, the slider bar and the plot
 * host, then checks the calls they received and the state left behind. A fixture fills a data set
 * in memory and a temporary case folder, and its Commands() builds a new command object per call
 * around the same fixture fields, so plot type, section, direction and counters carry over from
 * one command to the next. A set-up command writes the slider's position text, which re-enters
 * through the bar's callback and does the drawing. The order within a test therefore matters: mesh
 * and boundary strings first, then the list of plot types or a set-up, then slider moves and
 * redraws.
 */
#include "probe/xy_plot_commands.h"

#include "probe/hydrograph_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "tests/support/recording_xy_plot.h"
#include "tests/support/temp_folder.h"

namespace {

using orva::test::RecordingXYPlot;

// The slider bar's controls; setting the position text runs the change notification as
// the real edit does.
class RecordingBar : public IXYPlotBar {
public:
    int PlotTypeSelection() override { return selection; }
    void ClearPlotTypes() override { types.clear(); }
    void AddPlotType(const std::wstring& entry) override { types.push_back(entry); }
    void SelectPlotType(int entry) override { selection = entry; }
    void CheckDirection(int d) override { direction = d; }
    void SetSliderRange(int a, int b) override { minimum = a, maximum = b; }
    void ClearSliderTicks() override { ++ticksCleared; }
    void SetSliderTickFrequency(int f) override { tickFrequency = f; }
    // Stores the number and notifies nobody; in this class a redraw starts from SetPositionText
    // alone.
    void SetSliderPosition(int p) override { position = p; }
    int SliderPosition() override { return position; }
    void EnableSlider(bool e) override { enabled = e; }
    void SetPositionText(const std::wstring& t) override
    {
        // The text is stored before the callback runs, so a command re-entered from it already
        // finds the new text.
        text = t;
        // Calling an empty std::function throws std::bad_function_call, so a bar without a handler
        // has to be skipped here.
        if (onTextChange)
            onTextChange();
    }
    void StoreSliderPosition(int p) override { stored = p; }

    // The starting entry tells a list that was left alone from one that was cleared and filled
    // again.
    std::vector<std::wstring> types{L"unchanged"};
    // A direction of -1 means CheckDirection was not called yet, as the real choices seen here are
    // 0 for I, 1 for J and 2 for measured sections. Positions count from 1, so the slider starts
    // on the first section.
    int selection = 0, direction = -1, minimum = 0, maximum = 0, ticksCleared = 0, tickFrequency = 0, position = 1;
    int stored = 0;
    bool enabled = true;
    std::wstring text;
    std::function<void()> onTextChange;
};

// Markers, range, redraw and poly-line switches go into one list, because the tests check their
// order relative to each other and not just that they happened.
class RecordingPlotHost : public IXYPlotHost {
public:
    void RedrawView() override { events.push_back(L"redraw"); }
    void SetSectionRange(int i1, int i2, int j1, int j2) override
    {
        events.push_back(L"range " + std::to_wstring(i1) + L" " + std::to_wstring(i2) + L" " + std::to_wstring(j1) +
                         L" " + std::to_wstring(j2));
    }
    void ShowSectionMarkers(bool show) override { events.push_back(show ? L"markers on" : L"markers off"); }
    // Leaves no event and keeps the bare pointer, so a test can compare addresses and see that the
    // very poly-line of the data set was handed over, not a copy.
    void SetPolyLine(const CWHPolyLine* line) override { polyLine = line; }
    void ShowPolyLine(bool show) override { events.push_back(show ? L"polyline on" : L"polyline off"); }
    std::vector<std::wstring> events;
    const CWHPolyLine* polyLine = nullptr;
};

// Packs red into the low byte, green into the next and blue into the third, the layout of a
// Windows COLORREF: (255, 0, 0) gives 255 and (0, 0, 255) gives 255 << 16 = 16711680. The parts
// must lie in 0 to 255 or they spill into their neighbour.
unsigned Colour(int r, int g, int b)
{
    return static_cast<unsigned>(r | g << 8 | b << 16);
}

// Owns everything a command touches. The command objects are temporaries that refer to these
// fields, so a test changes a field and then issues the next command.
class XYPlotCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The project key doubles as the default mesh name in MakeMesh, and with the case name it
        // gives the folder river_Case-1 that CaseFile writes to.
        g.m_projectKey = orva::Widen(folder / "river");
        g.m_caseName = L"Case-1";
        g.m_geometryLoaded = 1;
        g.m_scalarVariable = L"Water Depth";
        data = wareHouse.AddDataSet(L"data", 0);
        // Set 0 holds the flow boundaries; AddBoundary fetches it by this number.
        data->AddNodeStringSet(L"boundary", 0);
        // The callback runs while a set-up command is still on the stack and builds a second
        // command object. That works because both refer to the same fixture fields, so the inner
        // one sees the direction and section the outer one has set.
        bar.onTextChange = [this] { Commands().OnChangeXYPlotSection(); };
    }

    // An I x J mesh with the project's name; node (i, j) at x = i * dx + j, y = 3 j, and
    // the value of node k is k. Every third node is inactive: the plot does not care.
    CWHStructuredMesh& MakeMesh(int I, int J, const std::wstring& name = L"", double dx = 4.0)
    {
        // The current mesh count goes in as the number, so a second mesh in the same test, such as
        // a slice, gets a different one from the first.
        data->AddStructuredMesh(name.empty() ? g.m_projectKey : name, data->GetStructuredMeshCount(), I, J, 1);
        CWHStructuredMesh& mesh = *data->GetStructuredMesh(name.empty() ? g.m_projectKey : name);
        CWHMeshNode* nodes = mesh.GetNodesForWrite();
        for (int j = 0; j < J; ++j)
            for (int i = 0; i < I; ++i)
                nodes[i + j * I].Set(i * dx + j, 3.0 * j, 0, (i + j * I) % 3 == 0 ? -10000 : 0);
        mesh.BuildElements();
        // Resizing can move the buffer. Commands() takes the pointer afresh each time, so a
        // command object must not be kept across a call of MakeMesh.
        values.resize(static_cast<std::size_t>(I * J));
        for (int k = 0; k < I * J; ++k)
            values[static_cast<std::size_t>(k)] = k;
        return mesh;
    }

    // The braces fill the state by position, so their order has to match the members of
    // XYPlotState. The tests read plot type, section, direction and counters back from the fixture
    // after a command, whereas the fields assigned below are taken at the time of the call and
    // must be set before it.
    CXYPlotCommands Commands()
    {
        XYPlotState state{plotType,   section, direction, distance, iCount, jCount, strings, hydrographs,
                          ratingCurves, changes};
        state.values = values.data();
        state.valueCount = static_cast<int>(values.size());
        // A fixed value range, unrelated to the node numbers used as values: the section plots are
        // expected to show 1 to 5 on the Y axis even when a line carries 0, 20, 40.
        state.valueMin = 1;
        state.valueMax = 5;
        state.resultTime = resultTime;
        state.planeOrientation = planeOrientation;
        state.planePositionIJ = planePositionIJ;
        state.simulatedSection = simulated;
        // The manager is null until a test creates one; the hydrograph test covers both states.
        return CXYPlotCommands(g, wareHouse, manager.get(), std::move(state), graph, bar, host);
    }

    // Kind 1 is an inlet, kind 2 an outlet. The flow types used here are 2 for a constant inlet
    // and 3 for an inlet file, and on outlets 1 for a constant level, 3 for a rating curve and 4
    // for a stage file. A new string becomes the first of its set, so the last one added is drawn
    // first.
    CWHBndNodeString& AddBoundary(int kind, int flowType, double value = 0, const std::wstring& file = L"",
                                  int i = 0)
    {
        CWHBndNodeString& s = *data->GetNodeStringSetById(0)->AddString();
        s.m_kind = kind;
        s.m_flowType = flowType;
        s.m_value = value;
        (kind == 1 ? s.m_inletSeriesFile : s.m_outletSeriesFile) = file;
        // The range covers j = 0 to 5 at one i. AddSeriesString writes the same form, so an inlet
        // and a water-quality string given the same i lie on the same nodes.
        s.SetIndexRange(i, 0, i, 5);
        return s;
    }
    // A string of a named set carrying series fields: id -> values.
    CWHBndNodeString& AddSeriesString(const std::wstring& set, int i, const std::vector<std::pair<int, std::vector<double>>>& fields)
    {
        // The set is made on first use. Its number is the count plus 10, so with the boundary set
        // alone present it becomes 11 and stays clear of set 0.
        if (!data->GetNodeStringSet(set))
            data->AddNodeStringSet(set, data->GetNodeStringSetCount() + 10);
        CWHBndNodeString& s = *data->GetNodeStringSet(set)->AddString();
        s.SetIndexRange(i, 0, i, 5);
        // The string owns its field set, and a string without one holds null, a state the chemical
        // test produces on purpose with reset().
        s.m_series = std::make_unique<CWHFieldSet>();
        for (const auto& [id, v] : fields) {
            // The number is what the plot looks the field up by, so it must match the pair a plot
            // type reads: times under an even number, values under the next odd one. The name
            // plays no part in the expectations.
            CWHScalarField* f = s.m_series->AddScalarSeries(L"f" + std::to_wstring(id), id, static_cast<int>(v.size()));
            for (std::size_t k = 0; k < v.size(); ++k)
                f->SetValue(static_cast<int>(k), v[k]);
        }
        return s;
    }
    // Returns the full path of the file written. A test that wants the path resolved against the
    // case folder ignores it and stores the bare name in the boundary string.
    std::wstring CaseFile(const std::string& name, const std::string& content)
    {
        return orva::Widen(folder.WriteFile("river_Case-1/" + name, content));
    }
    // A call that was not made yields an empty list instead of an index out of range, so a
    // comparison with the expected arguments simply fails and shows the difference.
    std::vector<double> Args(const std::string& method, int occurrence = 0)
    {
        auto calls = graph.CallsOf(method);
        return occurrence < static_cast<int>(calls.size()) ? calls[static_cast<std::size_t>(occurrence)].args
                                                           : std::vector<double>{};
    }

    orva::test::TempFolder folder;
    // Message boxes and status bar texts end up here, which keeps the tests from waiting on a
    // window and lets them read the wording back.
    orva::ScopedScriptedSeams seams;
    CGlobalData g;
    CWareHouse wareHouse;
    CWHDataSet* data = nullptr;
    std::unique_ptr<CFFOrva2d_eem> manager;
    std::vector<double> values;
    RecordingXYPlot graph;
    RecordingBar bar;
    RecordingPlotHost host;
    int plotType = 0, section = 0, direction = 0, distance = 0, iCount = 0, jCount = 0, hydrographs = 0,
        ratingCurves = 0, changes = 0;
    CWHBndNodeStringSet* strings = nullptr;
    double resultTime = 0;
    int planeOrientation = 0, planePositionIJ = 1;
    // Left empty, there is no resampled twin, and a measured section is drawn by itself.
    std::function<const CWHPolyLine*(int)> simulated;
};

TEST_F(XYPlotCommandsTest, ISetUpDrawsTheSectionAtTheSliderAlone)
{
    MakeMesh(20, 3);
    Commands().OnSelectICrossSection();

    const std::vector<std::string> methods = graph.Methods();
    // Twenty AddSectionEntry calls follow the fixed part, so the comparison stops after the second
    // of them; the full number is checked separately below.
    const std::vector<std::string> head(methods.begin(), methods.begin() + 11);
    EXPECT_EQ(head, (std::vector<std::string>{"RemoveAllSeries", "SetBaseSeries", "SetTitle", "SetXAxisTitle",
                                              "SetSeriesLineColor", "SetSeriesColor", "SetPlotSwitch1",
                                              "SetAxisRanges", "SetSectionPointCount", "AddSectionEntry",
                                              "AddSectionEntry"}));
    EXPECT_EQ(graph.CallsOf("SetBaseSeries")[0].text, L"CS I");
    EXPECT_EQ(graph.CallsOf("SetTitle")[0].text, L"Water Depth in I Direction");
    // A line of constant I runs along J: its nodes are counted in J.
    EXPECT_EQ(graph.CallsOf("SetXAxisTitle")[0].text, L"Node Number in J Direction");
    // The X axis ends at the number of J nodes, 3, although the last node number drawn is 2. The
    // outer parentheses are needed because the preprocessor would split the macro's arguments at
    // the commas inside the braces; a one-element list can do without.
    EXPECT_EQ(Args("SetAxisRanges"), (std::vector<double>{0, 3, 1, 5}));
    EXPECT_EQ(Args("SetSectionPointCount"), (std::vector<double>{0, 3}));
    // Every I section is on offer to "Add a Cross Section"; none is drawn beside the slider's.
    const auto offered = graph.CallsOf("AddSectionEntry");
    ASSERT_EQ(offered.size(), 20u);
    EXPECT_EQ(offered[6].text, L"CS I = 7");
    EXPECT_EQ(offered[6].args, std::vector<double>{7});
    EXPECT_EQ(graph.Count("CreateSeries"), 0);
    ASSERT_EQ(graph.series.size(), 1u);

    // The counter covers sections kept beside the slider's, so a plot showing the slider's section
    // alone counts 0.
    EXPECT_EQ(iCount, 0);
    EXPECT_EQ(direction, 0);
    EXPECT_EQ(bar.minimum, 1);
    EXPECT_EQ(bar.maximum, 20);
    EXPECT_EQ(bar.ticksCleared, 1);
    EXPECT_EQ(bar.tickFrequency, 5);
    EXPECT_EQ(bar.direction, 0);
    EXPECT_EQ(bar.text, L"1");
    // The edit's notification drew section 1 at once, without markers on the first redraw:
    // line I = 1 holds nodes 0, 20, 40 at node numbers 0, 1, 2.
    EXPECT_EQ(graph.CallsOf("SetSeriesName").back().text, L"CS I = 1");
    ASSERT_NE(graph.Find(0), nullptr);
    EXPECT_EQ(graph.Find(0)->x, (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(graph.Find(0)->y, (std::vector<double>{0, 20, 40}));
    // One redraw for set-up and notification together: the set-up leaves the drawing to the
    // callback its position text sets off.
    EXPECT_EQ(graph.Count("Redraw"), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(host.events, (std::vector<std::wstring>{L"range 1 1 1 3", L"redraw", L"markers off"}));

    // A fixed section added, then a second set-up: the plot starts again from the slider's.
    section = 6;
    Commands().OnAddCrossSection();
    ASSERT_EQ(graph.series.size(), 2u);
    graph.Clear();
    Commands().OnSelectICrossSection();
    EXPECT_EQ(graph.Methods()[0], "RemoveAllSeries");
    EXPECT_EQ(graph.Count("CreateSeries"), 0);
    EXPECT_EQ(graph.series.size(), 1u);
    EXPECT_EQ(iCount, 0);
}

TEST_F(XYPlotCommandsTest, DistanceModeRunsStraightDistancesAlongTheLine)
{
    CWHStructuredMesh& mesh = MakeMesh(4, 3);
    // Move one node of line I = 2 off the straight line.
    mesh.SetNodeXY(1 + 1 * 4, 10.0, 7.0);
    distance = 1;
    Commands().OnSelectICrossSection();
    EXPECT_EQ(graph.CallsOf("SetXAxisTitle")[0].text, L"Distance in J Direction (m)");
    EXPECT_DOUBLE_EQ(Args("SetAxisRanges")[1], mesh.GetLongestILineLength());
    // Line I = 2: (4, 0), (10, 7), (6, 6).
    const double d1 = std::hypot(6.0, 7.0), d2 = d1 + std::hypot(4.0, 1.0);
    bar.position = 2;
    Commands().OnChangeXYPlotSection();
    RecordingXYPlot::Series* line = graph.Find(0);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->x.size(), 3u);
    EXPECT_EQ(line->x[0], 0.0);
    EXPECT_DOUBLE_EQ(line->x[1], d1);
    EXPECT_DOUBLE_EQ(line->x[2], d2);

    // J sections replace the I one.
    graph.Clear();
    bar.position = 1;
    Commands().OnSelectJCrossSection();
    EXPECT_EQ(graph.Methods()[0], "RemoveAllSeries");
    EXPECT_EQ(graph.CallsOf("SetTitle")[0].text, L"Water Depth in J Direction");
    EXPECT_EQ(graph.Count("AddSectionEntry"), 3);
    EXPECT_EQ(graph.Count("CreateSeries"), 0);
    EXPECT_EQ(Args("SetSectionPointCount"), (std::vector<double>{0, 4}));
    EXPECT_EQ(bar.direction, 1);
    EXPECT_EQ(bar.maximum, 3);
    EXPECT_EQ(jCount, 0);
    // Line J = 3 runs through x = 2, 6, 10, 14 at y = 6.
    bar.position = 3;
    Commands().OnChangeXYPlotSection();
    ASSERT_EQ(graph.series.size(), 1u);
    EXPECT_EQ(graph.CallsOf("SetSeriesName").back().text, L"CS J = 3");
    line = graph.Find(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->x, (std::vector<double>{0, 4, 8, 12}));
    EXPECT_EQ(line->y, (std::vector<double>{8, 9, 10, 11}));
}

TEST_F(XYPlotCommandsTest, RedrawBySliderPosition)
{
    MakeMesh(10, 4);
    Commands().OnSelectICrossSection();
    for (int p : {7, 10}) {
        graph.Clear();
        host.events.clear();
        bar.position = p;
        Commands().OnChangeXYPlotSection();
        EXPECT_EQ(graph.CallsOf("SetSeriesName")[0].text, L"CS I = " + std::to_wstring(p));
        EXPECT_EQ(section, p - 1);
        EXPECT_EQ(bar.stored, p);
        // Markers after the first redraw only, around the view's own redraw.
        EXPECT_EQ(host.events, (std::vector<std::wstring>{L"markers on", L"range " + std::to_wstring(p) + L" " +
                                                                              std::to_wstring(p) + L" 1 4",
                                                          L"redraw", L"markers off"}));
        // On a mesh ten nodes wide, line I = p starts at node p - 1 and climbs by 10 per row: for
        // p = 7 the values are 6, 16, 26, 36.
        EXPECT_EQ(graph.Find(0)->y, (std::vector<double>{p - 1.0, p + 9.0, p + 19.0, p + 29.0}));
        EXPECT_EQ(graph.Methods().back(), "Redraw");
    }
    // One drawing from the set-up and one for each of the two slider positions.
    EXPECT_EQ(changes, 3);

    // J direction: the range runs along I.
    direction = 1;
    bar.position = 2;
    host.events.clear();
    Commands().OnChangeXYPlotSection();
    EXPECT_EQ(graph.CallsOf("SetSeriesName").back().text, L"CS J = 2");
    EXPECT_EQ(host.events[1], L"range 1 10 2 2");

    // The 3D kind draws the IJ slice at the plane position; other planes stop with the
    // message, drawing nothing and counting nothing.
    g.m_modelKind = 6;
    // The suffix of a slice mesh counts from 0 and the plane position from 1, so position 3 reads
    // Mesh_IJ_2.
    MakeMesh(10, 4, L"Mesh_IJ_2", 1.0);
    planePositionIJ = 3;
    direction = 0;
    distance = 1;
    bar.position = 1;
    Commands().OnChangeXYPlotSection();
    const std::vector<double>& x = graph.Find(0)->x;
    ASSERT_GE(x.size(), 4u);
    EXPECT_EQ(std::vector<double>(x.begin(), x.begin() + 4),
              (std::vector<double>{0, std::hypot(1.0, 3.0), 2 * std::hypot(1.0, 3.0), 3 * std::hypot(1.0, 3.0)}));
    EXPECT_EQ(changes, 5);
    graph.Clear();
    for (int o : {1, 2}) {
        planeOrientation = o;
        Commands().OnChangeXYPlotSection();
    }
    EXPECT_EQ(graph.calls.size(), 0u);
    EXPECT_EQ(changes, 5);
    ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"XY Plot is available only for IJ planes! ");
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");
    EXPECT_EQ(seams.messageBox.Calls()[0].icon, orva::MessageIcon::Warning);

    // Nothing at all before something is loaded.
    g.m_geometryLoaded = 0;
    // Back to the IJ plane, so that the missing geometry is the one thing left that can stop the
    // commands.
    planeOrientation = 0;
    Commands().OnChangeXYPlotSection();
    Commands().OnSelchangeXYPlotType();
    EXPECT_EQ(graph.calls.size(), 0u);
}

TEST_F(XYPlotCommandsTest, AddDeleteAndTheControlsOfTheBar)
{
    MakeMesh(20, 3);
    Commands().OnSelectICrossSection();
    // Sets the index without moving the slider: adding and deleting go by this field, and 2 means
    // CS I = 3 with nodes 2, 22 and 42.
    section = 2;
    graph.Clear();
    Commands().OnAddCrossSection();
    EXPECT_EQ(graph.CallsOf("RenameSeries")[0].text, L"CS I = 3");
    // A kept section takes its number counted from 1 as its series number, 3 here, which leaves
    // series 0 to the section at the slider.
    EXPECT_EQ(graph.CallsOf("CreateSeries")[0].args, (std::vector<double>{3, 3}));
    // The palette's first colour is the section at the slider's; the kept one takes the next.
    EXPECT_EQ(Args("SetSeriesColor"), (std::vector<double>{3, double(Colour(255, 0, 0))}));
    EXPECT_EQ(graph.CallsOf("SetTitle").back().text, L"Water Depth in I Direction: CS I = 3; kept CS I = 3");
    EXPECT_EQ(seams.statusBar.GetPaneText(0), L"CS I = 3 kept in the plot");
    EXPECT_EQ(graph.Find(3)->y, (std::vector<double>{2, 22, 42}));
    EXPECT_EQ(graph.Methods().back(), "Redraw");
    EXPECT_EQ(iCount, 1);
    graph.Clear();
    Commands().OnDeleteCrossSection();
    // Deleting puts the section's entry back on the list of those on offer, so it can be added
    // again.
    EXPECT_EQ(graph.Methods(), (std::vector<std::string>{"DeleteSeries", "AddSectionEntry", "SetTitle",
                                                         "SetXAxisTitle", "SetPlotSwitch1", "Redraw"}));
    EXPECT_EQ(graph.CallsOf("AddSectionEntry")[0].text, L"CS I = 3");
    EXPECT_EQ(graph.CallsOf("SetTitle")[0].text, L"Water Depth in I Direction: CS I = 3");
    EXPECT_EQ(seams.statusBar.GetPaneText(0), L"CS I = 3 taken out of the plot");
    EXPECT_EQ(iCount, 0);
    // A section not shown has nothing to delete, and the count of shown ones stays.
    graph.Clear();
    Commands().OnDeleteCrossSection();
    EXPECT_EQ(graph.Methods(), (std::vector<std::string>{"SetTitle", "SetXAxisTitle", "SetPlotSwitch1", "Redraw"}));
    EXPECT_EQ(seams.statusBar.GetPaneText(0), L"CS I = 3 is not kept in the plot: nothing to delete");
    EXPECT_EQ(iCount, 0);

    // Measured sections have nothing to add or delete; other plot types refuse both.
    direction = 2;
    graph.Clear();
    Commands().OnAddCrossSection();
    Commands().OnDeleteCrossSection();
    EXPECT_EQ(graph.Methods(), (std::vector<std::string>{"Redraw", "Redraw"}));
    plotType = 1;
    graph.Clear();
    Commands().OnAddCrossSection();
    Commands().OnDeleteCrossSection();
    EXPECT_TRUE(graph.calls.empty());

    // Another plot type disables the slider and draws; type 0 sets up I sections again.
    direction = 0;
    bar.selection = 2;
    Commands().OnSelchangeXYPlotType();
    EXPECT_EQ(plotType, 2);
    EXPECT_FALSE(bar.enabled);
    bar.selection = 0;
    graph.Clear();
    Commands().OnSelchangeXYPlotType();
    EXPECT_EQ(graph.Methods()[0], "RemoveAllSeries");
    EXPECT_EQ(graph.Count("CreateSeries"), 0);
    EXPECT_EQ(graph.series.size(), 1u);
    EXPECT_TRUE(bar.enabled);

    // The X-axis toggle redraws in the other mode.
    const int before = changes;
    Commands().OnToggleXYDistanceAxis();
    EXPECT_EQ(distance, 1);
    EXPECT_EQ(changes, before + 1);
    EXPECT_EQ((Commands().DistanceAxisState()), (std::pair<bool, bool>{true, true}));
}

TEST_F(XYPlotCommandsTest, UpdateRulesAndTheHybridAndThreeDKinds)
{
    MakeMesh(5, 4);
    EXPECT_TRUE(Commands().SectionCommandsEnabled());
    EXPECT_EQ(Commands().MeasuredSectionsEnabled(), std::nullopt);  // no measured sections: left as it is
    data->AddPointCloud(L"MCS", 0, 0);
    EXPECT_EQ(Commands().MeasuredSectionsEnabled(), std::nullopt);
    data->GetPointCloudById(0)->SetupPolyLines(1);
    EXPECT_EQ(Commands().MeasuredSectionsEnabled(), true);
    plotType = 3;
    EXPECT_FALSE(Commands().SectionCommandsEnabled());
    // The poly-line is still there; the plot type alone turns the answer from true to false.
    EXPECT_EQ(Commands().MeasuredSectionsEnabled(), false);
    EXPECT_EQ((Commands().DistanceAxisState()), (std::pair<bool, bool>{false, false}));
    plotType = 0;

    // Hybrid: the I set-up does nothing and the section commands are off.
    g.m_modelKind = 7;
    EXPECT_FALSE(Commands().SectionCommandsEnabled());
    EXPECT_EQ(Commands().MeasuredSectionsEnabled(), false);
    Commands().OnSelectICrossSection();
    EXPECT_TRUE(graph.calls.empty());
    // Still the starting value, so the set-up returned before it touched the bar.
    EXPECT_EQ(bar.direction, -1);

    // 3D: the plot-type list stays as it is.
    g.m_modelKind = 6;
    Commands().FillXYPlotTypes();
    EXPECT_EQ(bar.types, std::vector<std::wstring>{L"unchanged"});
    g.m_modelKind = 0;
    // A plot type other than 0 and a disabled slider show that filling the list resets both,
    // instead of finding them right already.
    plotType = 5;
    bar.enabled = false;
    Commands().FillXYPlotTypes();
    EXPECT_EQ(plotType, 0);  // as the list shows
    EXPECT_TRUE(bar.enabled);
    // The position in the list is the plot type: 0 is the cross section, 3 the chemical
    // hydrograph, and the water-quality entries begin at 4.
    ASSERT_EQ(bar.types.size(), 14u);
    EXPECT_EQ(bar.types[0], L"Cross Section");
    EXPECT_EQ(bar.types[3], L"Chemical Hydrograph");
    EXPECT_EQ(bar.types[7], L"PHYTO Hydrograph");
    EXPECT_EQ(bar.types[13], L"Customized");
    // Model kind and plot type are both back at 0, values for which the commands were enabled
    // above, so the answer comes from the missing geometry.
    g.m_geometryLoaded = 0;
    EXPECT_FALSE(Commands().SectionCommandsEnabled());
}

TEST_F(XYPlotCommandsTest, MeasuredSectionBesideItsResampledTwin)
{
    MakeMesh(5, 4);
    data->AddPointCloud(L"MCS", 0, 0);
    CWHUnStructuredMesh& cloud = *data->GetPointCloudById(0);
    cloud.SetupPolyLines(2);
    // Section 2: from (0, 0) to (30, 40), elevations 104.9 down to 101.3 and up again.
    CWHPolyLine& measured = *cloud.GetPolyLine(1);
    measured.AddPoint(0, 0, 104.9, 0);
    measured.AddPoint(15, 20, 101.3, 0);
    measured.AddPoint(30, 40, 103.0, 0);
    CWHPolyLine twin;
    twin.AddPoint(3, 4, 102.0, 0);
    twin.AddPoint(24, 32, 104.0, 0);

    Commands().OnSelectMeasuredCrossSection();
    EXPECT_EQ(direction, 2);
    EXPECT_EQ(bar.maximum, 2);
    EXPECT_EQ(bar.tickFrequency, 2);
    EXPECT_EQ(bar.direction, 2);
    // Without the twin, in node-number mode, section 1 was drawn (empty poly-line).
    bar.position = 2;
    graph.Clear();
    host.events.clear();
    Commands().OnChangeXYPlotSection();
    EXPECT_EQ(graph.CallsOf("SetTitle").back().text, L"Measure Cross Section No. 2");
    EXPECT_EQ(graph.CallsOf("SetXAxisTitle").back().text, L"No.");
    EXPECT_EQ(graph.CallsOf("SetYAxisTitle").back().text, L"Bed Elevation (m)");
    EXPECT_EQ(graph.Find(0)->x, (std::vector<double>{0, 1, 2}));
    // Against point numbers no axis range is set; the range comes in with the distance mode
    // further down.
    EXPECT_EQ(graph.Count("SetAxisRanges"), 0);
    EXPECT_EQ(host.polyLine, &measured);
    EXPECT_EQ(host.events, (std::vector<std::wstring>{L"polyline on", L"redraw", L"polyline off"}));

    distance = 1;
    // Gets the section index from 0, so position 2 asks for 1. The fixture keeps this function,
    // which refers to the local twin, so it may be called only while this test body runs.
    simulated = [&](int s) { return s == 1 ? &twin : nullptr; };
    graph.Clear();
    Commands().OnChangeXYPlotSection();
    EXPECT_EQ(graph.CallsOf("SetTitle").back().text, L"Comparison of Cross Section No. 2");
    EXPECT_EQ(graph.CallsOf("SetXAxisTitle").back().text, L"Distance (m)");
    EXPECT_EQ(graph.Find(0)->x, (std::vector<double>{0, 25, 50}));
    EXPECT_EQ(graph.Find(1)->name, L"Simulated");
    // The twin's distances start at the first point of the measured section, not at its own: (3,
    // 4) lies 5 from (0, 0) and (24, 32) lies 40. Counted from its own start they would be 0 and
    // 35, and the two lines would be shifted against each other.
    EXPECT_EQ(graph.Find(1)->x, (std::vector<double>{5, 40}));
    // The elevations 101.3 to 104.9 are widened to whole numbers, 101 and 105; the twin's 102 to
    // 104 fall inside.
    EXPECT_EQ(Args("SetAxisRanges"), (std::vector<double>{0, 50, 101, 105}));
    EXPECT_EQ(Args("SetSeriesLineColor", 0), (std::vector<double>{0, double(Colour(255, 0, 0))}));
    EXPECT_EQ(Args("SetSeriesColor", 1), (std::vector<double>{1, double(Colour(0, 0, 255))}));
    EXPECT_EQ(graph.Methods().back(), "Redraw");
}

TEST_F(XYPlotCommandsTest, HydrographsOfInletsAndOutlets)
{
    MakeMesh(5, 4);
    // One constant inlet; without a case data manager the end time is 3600 s.
    AddBoundary(1, 2, 12.5);
    // Filling the list also counts the strings that have a hydrograph, and the drawing depends on
    // that count.
    Commands().FillXYPlotTypes();
    EXPECT_EQ(hydrographs, 1);
    // Has to come after FillXYPlotTypes, which sets the plot type back to 0.
    plotType = 1;
    resultTime = 1800;
    Commands().OnChangeXYPlotSection();
    // A constant value becomes a flat line of two points, at time 0 and at the end time.
    EXPECT_EQ(graph.Find(0)->x, (std::vector<double>{0, 3600}));
    EXPECT_EQ(Args("SetAxisRanges"), (std::vector<double>{0, 3600, 12.5, 12.5}));
    EXPECT_EQ(Args("SetTimeMarker"), std::vector<double>{1800});
    EXPECT_EQ(graph.Count("SetY2Range"), 0);
    EXPECT_EQ(graph.CallsOf("SetYAxisTitle").back().text, L"Discharge (m^3/s)");
    EXPECT_EQ(Args("SetSeriesColor"), (std::vector<double>{0, double(Colour(0, 0, 255))}));
    // The series' own call sequence.
    const std::vector<std::string> methods = graph.Methods();
    const auto at = std::find(methods.begin(), methods.end(), "SetSeriesData");
    ASSERT_NE(at, methods.end());
    EXPECT_EQ(std::vector<std::string>(at, at + 12),
              (std::vector<std::string>{"SetSeriesData", "SetTitle", "SetXAxisTitle", "SetYAxisTitle",
                                        "SetY2AxisTitle", "SetPlotSwitch1", "SetPlotSwitch2", "SetPlotSwitch3",
                                        "SetPlotSwitch4", "SetPlotSwitch5", "SetPlotSwitch6", "SetSeriesStyle"}));
    EXPECT_EQ(graph.Methods().back(), "Redraw");

    // With the parameter record its simulation time; stage outlets go to the right axis.
    manager = std::make_unique<CFFOrva2d_eem>();
    manager->m_parameters = std::make_unique<CFFOrva2d_parameters>();
    manager->m_parameters->m_simulationTime = 7200;
    data->GetNodeStringSetById(0)->Clear();
    CaseFile("stage.shg", "3\n0 3.5\n3600 5\n9000 4\n");
    // Strings go in at the head: the list holds the stage file, the inlet file, the level.
    AddBoundary(2, 1, 2.0);
    AddBoundary(1, 3, 0, L"inflow.dhg");
    AddBoundary(2, 4, 0, L"stage.shg");
    CaseFile("inflow.dhg", "2\n0 10\n7200 30\n");
    Commands().FillXYPlotTypes();
    EXPECT_EQ(hydrographs, 3);
    plotType = 1;
    graph.Clear();
    Commands().OnChangeXYPlotSection();
    const auto data0 = graph.CallsOf("SetSeriesData");
    ASSERT_EQ(data0.size(), 3u);
    EXPECT_EQ(data0[0].text, L"Stage Hydrograph");
    EXPECT_EQ(data0[1].text, L"Discharge Hydrograph");
    EXPECT_EQ(Args("SetSeriesOption"), (std::vector<double>{0, 1}));
    EXPECT_EQ(graph.CallsOf("SetSeriesLabel")[0].text, L"Stage Hydrograph");
    EXPECT_EQ(graph.Find(2)->x, (std::vector<double>{0, 7200}));
    // The time axis reaches to the later of the simulation time, 7200, and the last time in a
    // file, 9000. The discharges 10 to 30 get no margin.
    EXPECT_EQ(Args("SetAxisRanges"), (std::vector<double>{0, 9000, 10, 30}));
    // The levels 2 (constant) and 3.5, 5, 4 (file) share one range, widened by 1 below and 2
    // above: 1 to 7.
    EXPECT_EQ(Args("SetY2Range"), (std::vector<double>{2 - 1, 5 + 2}));
    EXPECT_EQ(graph.CallsOf("SetY2AxisTitle").back().text, L"Water Level (m)");
    EXPECT_EQ(Args("SetSeriesColor", 2), (std::vector<double>{2, double(Colour(0, 255, 0))}));

    // Outlets alone leave the left range empty for the plot to fit.
    data->GetNodeStringSetById(0)->Clear();
    AddBoundary(2, 1, 2.0);
    graph.Clear();
    Commands().OnChangeXYPlotSection();
    // With no discharge series the left range keeps its inverted limits, lower above upper. The
    // time axis falls back to the simulation time now that the stage file is gone.
    EXPECT_EQ(Args("SetAxisRanges"), (std::vector<double>{0, 7200, 1e20, -1e20}));

    // No hydrograph string: the plot is emptied; when the user chose the type, a message
    // says why.
    hydrographs = 0;
    graph.Clear();
    seams.messageBox.Clear();
    Commands().OnChangeXYPlotSection();
    EXPECT_EQ(graph.Methods(), (std::vector<std::string>{"RemoveAllSeries", "Redraw"}));
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    // The same empty state reached through the plot-type list, which is what brings up the
    // message.
    bar.selection = 1;
    Commands().OnSelchangeXYPlotType();
    EXPECT_EQ(seams.messageBox.Texts(),
              std::vector<std::wstring>{L"No flow hydrograph is available!\nNo boundary string is an inlet, or an "
                                        L"outlet with a water level or a stage hydrograph."});
}

TEST_F(XYPlotCommandsTest, RatingCurvesTakeNoColoursOrRanges)
{
    MakeMesh(5, 4);
    CaseFile("a.rcv", "2\n0 1\n50 2\n");
    CaseFile("b.rcv", "1\n10 3\n");
    AddBoundary(2, 3, 0, L"b.rcv");
    AddBoundary(1, 2, 5);
    AddBoundary(2, 3, 0, L"a.rcv");
    Commands().FillXYPlotTypes();
    EXPECT_EQ(ratingCurves, 2);
    // The constant inlet counts as a hydrograph while the two rating-curve outlets do not, so each
    // string lands in one of the two counts.
    EXPECT_EQ(hydrographs, 1);
    plotType = 2;
    Commands().OnChangeXYPlotSection();
    const auto loaded = graph.CallsOf("SetSeriesData");
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].text, L"Rating Curve");
    // The string added first comes second: series 1 is b.rcv with its single point.
    EXPECT_EQ(loaded[1].args, (std::vector<double>{1, 1}));
    EXPECT_EQ(graph.CallsOf("SetTitle").back().text, L"Rating Curve");
    EXPECT_EQ(graph.CallsOf("SetXAxisTitle").back().text, L"Discharge (m^3/s)");
    EXPECT_EQ(graph.CallsOf("SetYAxisTitle").back().text, L"Water Level (m)");
    EXPECT_EQ(Args("ShowY2Axis"), std::vector<double>{0});
    for (const char* none : {"SetSeriesColor", "SetSeriesLineColor", "SetAxisRanges", "SetYRange", "SetY2Range"})
        EXPECT_EQ(graph.Count(none), 0) << none;
}

TEST_F(XYPlotCommandsTest, ChemicalHydrographsAndTheirStops)
{
    MakeMesh(5, 4);
    plotType = 3;
    // Unlike the flow hydrograph, a redraw without a choice from the list is enough to bring up
    // this message.
    Commands().OnChangeXYPlotSection();
    EXPECT_EQ(seams.messageBox.Texts(), std::vector<std::wstring>{L"No chemical hydrograph is available!"});
    EXPECT_EQ(graph.Count("Redraw"), 0);

    // Field 0 holds the times and field 1 the loads.
    AddSeriesString(L"CHBNDSTRING", 2, {{0, {0, 10, 20}}, {1, {1, 2, 3}}});
    data->GetNodeStringSet(L"CHBNDSTRING")->AddString()->m_series.reset();  // no field set: passed by
    AddSeriesString(L"CHBNDSTRING", 1, {{0, {0, 5}}, {1, {7, 8}}});
    graph.Clear();
    Commands().OnChangeXYPlotSection();
    const auto series = graph.CallsOf("SetSeriesData");
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].text, L"Chemical Hydrograph");
    EXPECT_EQ(graph.Find(0)->y, (std::vector<double>{7, 8}));
    // The string without a field set lies between the two drawn ones and takes no series number,
    // so the numbering has no gap.
    EXPECT_EQ(graph.Find(1)->x, (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(Args("SetSeriesStyle", 1), (std::vector<double>{1, 0}));
    EXPECT_EQ(graph.CallsOf("SetTitle").back().text, L"Chemical Hydrograph");
    EXPECT_EQ(graph.CallsOf("SetY2AxisTitle").back().text, L"Load (mg/l)");
    // The first attempt, which ended in the message, was not counted.
    EXPECT_EQ(changes, 1);

    // A string without its load field stops at once: what was loaded stays, no redraw.
    AddSeriesString(L"CHBNDSTRING", 3, {{0, {0, 1}}});
    // Added last and therefore drawn first: it is loaded as series 0, and the incomplete string
    // behind it then stops the rest.
    AddSeriesString(L"CHBNDSTRING", 4, {{0, {0, 1}}, {1, {4, 4}}});
    graph.Clear();
    Commands().OnChangeXYPlotSection();
    EXPECT_EQ(graph.Count("SetSeriesData"), 1);
    EXPECT_EQ(graph.series.size(), 1u);
    EXPECT_EQ(graph.Count("Redraw"), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(XYPlotCommandsTest, WaterQualityHydrographsOfTheInlets)
{
    MakeMesh(5, 4);
    // The slot is the plot type minus 4, and a slot reads field 2 * slot for times and the next
    // one for values. Type 6 is slot 2 and reads fields 4 and 5; type 12 is slot 8 and reads 16
    // and 17.
    plotType = 4 + 2;  // PO4
    Commands().OnChangeXYPlotSection();
    EXPECT_EQ(seams.messageBox.Texts(), std::vector<std::wstring>{L"No water quality hydrograph is available!"});

    AddBoundary(1, 2, 1.0, L"", 1);
    AddBoundary(2, 1, 1.0, L"", 3);  // outlets have no water-quality series
    AddBoundary(1, 2, 1.0, L"", 2);
    // Inlet order in set 0: i = 2, then i = 1.
    AddSeriesString(L"WQBNDSTRING", 1, {{4, {0, 100}}, {5, {0.5, 0.7}}, {16, {0, 1}}, {17, {9, 9}}});
    AddSeriesString(L"WQBNDSTRING", 2, {{4, {0, 50, 100}}, {5, {0.2, 0.4, 0.3}}, {16, {0}}, {17, {1}}});
    graph.Clear();
    Commands().OnChangeXYPlotSection();
    const auto series = graph.CallsOf("SetSeriesData");
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].text, L"Inlet-1");
    // The name counts in drawing order, not by index: Inlet-1 is the inlet at i = 2, whose series
    // has three points.
    EXPECT_EQ(series[0].args, (std::vector<double>{0, 3}));
    EXPECT_EQ(series[1].text, L"Inlet-2");
    EXPECT_EQ(graph.CallsOf("SetTitle").back().text, L"PO4");
    // One range over both inlets, 0.2 from the first and 0.7 from the second, and the right axis
    // gets the same so that the two scales agree.
    EXPECT_EQ(Args("SetYRange"), (std::vector<double>{0.2, 0.7}));
    EXPECT_EQ(Args("SetY2Range"), (std::vector<double>{0.2, 0.7}));
    EXPECT_EQ(graph.Methods().back(), "Redraw");

    // "Customized" reads slot 9 (fields 18 and 19), which these strings lack: stop.
    plotType = 13;
    graph.Clear();
    const int before = changes;
    Commands().OnChangeXYPlotSection();
    EXPECT_EQ(graph.Count("Redraw"), 0);
    EXPECT_EQ(changes, before);
    // "Measured Cross Section" reads slot 8 and takes the last series' name as its title.
    plotType = 12;
    graph.Clear();
    Commands().OnChangeXYPlotSection();
    EXPECT_EQ(graph.Find(1)->y, (std::vector<double>{9, 9}));
    EXPECT_EQ(graph.CallsOf("SetTitle").back().text, L"Inlet-2");

    // An inlet without its water-quality string stops at once.
    AddBoundary(1, 2, 1.0, L"", 4);
    plotType = 6;
    graph.Clear();
    Commands().OnChangeXYPlotSection();
    EXPECT_EQ(graph.Count("SetSeriesData"), 0);
    EXPECT_EQ(graph.Count("Redraw"), 0);
}

TEST_F(XYPlotCommandsTest, SeriesFiles)
{
    // Lies outside the case folder, so it is found only if an absolute path to an existing file is
    // used as it stands.
    const std::string elsewhere = folder.WriteFile("elsewhere/abs.dhg", "2\n1 2\n3 4\n");
    CaseFile("crlf.dhg", "2\r\n0 1.5\r\n60 2.5\r\n");
    CaseFile("sub/rel.dhg", "1\n5 6\n");
    CaseFile("name.dhg", "1\n7 8\n");
    // Each row has a third column, which is expected to be left out of the series.
    CaseFile("three.dsg", "2\n0 1 9\n10 2 9\n");
    CaseFile("short.dhg", "1000000\n0 1\n");
    CaseFile("junk.dhg", "2\n0 x\n");
    struct Case {
        std::wstring stored;
        std::vector<double> x, y;
    };
    // A file begins with its number of rows, followed by a time and a value per row. A file that
    // is missing, too short or not numeric gives an empty series, not the rows read up to that
    // point. Both kinds of slash separate folders, and an absolute path that does not exist falls
    // back to its bare file name in the case folder.
    const Case cases[] = {
        {L"missing.dhg", {}, {}},
        {L"short.dhg", {}, {}},  // the count promises more than the file holds
        {L"junk.dhg", {}, {}},
        {L"crlf.dhg", {0, 60}, {1.5, 2.5}},
        {L"sub\\rel.dhg", {5}, {6}},
        {L"sub/rel.dhg", {5}, {6}},
        {orva::Widen(elsewhere), {1, 3}, {2, 4}},
        {L"C:\\old\\project\\name.dhg", {7}, {8}},
        {L"three.dsg", {0, 10}, {1, 2}},
    };
    int k = 0;
    for (const Case& c : cases) {
        // Each file gets its own series number, so a failed load cannot pass on the points of the
        // file before it.
        Commands().LoadHydrographSeries(c.stored, L"Discharge Hydrograph", k, true, 0, 0);
        RecordingXYPlot::Series* s = graph.Find(k);
        // The series must exist even when the file could not be read: a failed load leaves an
        // empty series, and no message box, as checked after the loop.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->x, c.x) << orva::Narrow(c.stored);
        EXPECT_EQ(s->y, c.y) << orva::Narrow(c.stored);
        ++k;
    }
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    // No y.dhg is written in this test, so the fallback path is given back whether or not a file
    // is there.
    EXPECT_EQ(orva::Narrow(HydrographSeriesPath(Commands().CaseFolder(), L"C:\\x\\y.dhg")),
              folder / "river_Case-1/y.dhg");
}

}
