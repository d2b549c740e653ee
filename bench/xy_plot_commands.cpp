// The XY plot's section commands on a 1000 x 1000 mesh: the set-up of sections of constant
// I (1000 series of 1000 points, then the redraw of section 1 that its position edit sets
// off) and the redraw of one section at a new slider position. Each on the recording graph
// of the tests and on the plot widget's own model, as the bar's wrapper drives it. Targets:
// set-up under 1 s, a slider redraw under 20 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "probe/xy_plot_commands.h"
#include "shell/xy_plot_model.h"
#include "tests/support/recording_xy_plot.h"

namespace {

// Nodes along each side, so the mesh holds 1,000,000 nodes. The slider benchmark also uses it as
// its highest section number.
constexpr int kSide = 1000;
// One key serves both as the project key in the global data and as the name the mesh is stored
// under.
const std::wstring kKey = L"/bench/reach";

// The widget's model behind the graph calls, mapped as the bar's wrapper maps them.
class ModelGraph : public IXYSectionPlot {
public:
    int GetSeriesCount() override { return m.SeriesCount(); }
    void SetBaseSeries(const std::wstring& name, short n) override { m.SetBaseSeries(name, n); }
    void SetTitle(const std::wstring& t) override { m.SetTitle(t); }
    void SetYAxisTitle(const std::wstring& t) override { m.SetYAxisTitle(t); }
    void SetY2AxisTitle(const std::wstring& t) override { m.SetY2AxisTitle(t); }
    void SetXAxisTitle(const std::wstring& t) override { m.SetXAxisTitle(t); }
    void SetAxisRanges(double a, double b, double c, double d) override { m.SetAxisRanges(a, b, c, d); }
    void SetSectionPointCount(short s, int n) override { m.SetSeriesPointCount(s, n); }
    void SetYRange(double a, double b) override { m.SetYRange(a, b); }
    void SetY2Range(double a, double b) override { m.SetY2Range(a, b); }
    // The graph interface passes the flag as a short, and any value other than 0 shows the axis.
    void ShowY2Axis(short show) override { m.ShowY2Axis(show != 0); }
    void SetSeriesData(const std::wstring& name, short s, int n, const double* x, const double* y) override
    {
        m.SetSeriesData(name, s, n, x, y);
    }
    void CreateSeries(const std::wstring& name, short s, int n) override { m.CreateSeries(name, s, n); }
    void SetPoint(short s, short p, double x, double y) override { m.SetPoint(s, p, x, y); }
    void SetSeriesName(short s, const std::wstring& name) override { m.SetSeriesName(s, name); }
    short SeriesExists(const std::wstring& name) override { return m.SeriesExists(name) ? 1 : 0; }
    void AddSectionEntry(const std::wstring& name, short n) override { m.AddSectionEntry(name, n); }
    void RenameSeries(const std::wstring& name, short n) override { m.RenameSeries(name, n); }
    void DeleteSeries(const std::wstring& name) override { m.DeleteSeries(name); }
    void SetSeriesColor(short s, unsigned c) override { m.SetSeriesColour(s, c); }
    void SetSeriesLineColor(short s, unsigned c) override { m.SetSeriesLineColour(s, c); }
    void SetSeriesStyle(short s, short style) override { m.SetSeriesStyle(s, style); }
    void SetSeriesOption(short s, short axis) override { m.SetSeriesAxis(s, axis); }
    void SetSeriesLabel(const std::wstring& name, short axis) override { m.SetSeriesAxisByName(name, axis); }
    // The interface only numbers its six switches. Which one each number means is fixed by these
    // six lines, so they must stay in step with the wrapper of the real bar.
    void SetPlotSwitch1(short v) override { m.SetSwitch(XYPlotModel::kLegend, v); }
    void SetPlotSwitch2(short v) override { m.SetSwitch(XYPlotModel::kHorizontalGrid, v); }
    void SetPlotSwitch3(short v) override { m.SetSwitch(XYPlotModel::kVerticalGrid, v); }
    void SetPlotSwitch4(short v) override { m.SetSwitch(XYPlotModel::kPointMarkers, v); }
    void SetPlotSwitch5(short v) override { m.SetSwitch(XYPlotModel::kMinorTicks, v); }
    void SetPlotSwitch6(short v) override { m.SetSwitch(XYPlotModel::kMarkerLabel, v); }
    double GetSeriesXMin(short s) override { return m.SeriesXMin(s); }
    double GetSeriesXMax(short s) override { return m.SeriesXMax(s); }
    double GetSeriesYMin(short s) override { return m.SeriesYMin(s); }
    double GetSeriesYMax(short s) override { return m.SeriesYMax(s); }
    void RemoveAllSeries() override { m.RemoveAllSeries(); }
    void SetTimeMarker(double t) override { m.SetTimeMarker(t); }
    // Left empty, so the timings with this graph cover the commands and the changes to the model,
    // without any drawing.
    void Redraw() override {}

    XYPlotModel m;
};

// The bar as the real one behaves: its position text runs the redraw.
class Bar : public IXYPlotBar {
public:
    // The fixed 0 means that a command reading the plot type back from the bar gets the same
    // answer on every run.
    int PlotTypeSelection() override { return 0; }
    void ClearPlotTypes() override {}
    void AddPlotType(const std::wstring&) override {}
    void SelectPlotType(int) override {}
    void CheckDirection(int) override {}
    void SetSliderRange(int, int) override {}
    void ClearSliderTicks() override {}
    void SetSliderTickFrequency(int) override {}
    // Only stores the number. The redraw is set off by the position text, not by moving the
    // slider.
    void SetSliderPosition(int p) override { position = p; }
    int SliderPosition() override { return position; }
    void EnableSlider(bool) override {}
    // Ignores the text and runs the callback before returning, so a command that sets the text has
    // a second command run inside it. That nested redraw is part of the set-up time. Without a
    // callback the call does nothing.
    void SetPositionText(const std::wstring&) override
    {
        if (onText)
            onText();
    }
    void StoreSliderPosition(int) override {}
    // Starts at 1 because sections are counted from 1 here, not from 0.
    int position = 1;
    std::function<void()> onText;
};

// Every call is a no-op, so no view work enters the timings.
class Host : public IXYPlotHost {
public:
    void RedrawView() override {}
    void SetSectionRange(int, int, int, int) override {}
    void ShowSectionMarkers(bool) override {}
    void SetPolyLine(const CWHPolyLine*) override {}
    void ShowPolyLine(bool) override {}
};

// The data every plot of this program works on: the project settings, the warehouse with its one
// mesh, and one scalar value per node. It is filled once in the constructor, and the plots only
// borrow it.
struct Mesh {
    Mesh()
    {
        global.Get().m_projectKey = kKey;
        global.Get().m_geometryLoaded = 1;
        global.Get().m_scalarVariable = L"Water Depth";
        CWHDataSet& data = *wareHouse.AddDataSet(L"data", 0);
        data.AddStructuredMesh(kKey, 0, kSide, kSide, 1);
        CWHStructuredMesh& mesh = *data.GetStructuredMesh(kKey);
        // Nodes are numbered with i running fastest. For i = 3 and j = 10 the node is 3 + 1000 *
        // 10 = 10003, at x = 6 + 1 = 7, y = 20 and elevation 0.01. The 0.1 * j term shears the
        // grid, so lines of constant i are not parallel to the y axis.
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i)
                mesh.SetNode(i + kSide * j, 2.0 * i + 0.1 * j, 2.0 * j, 0.001 * j, 0);
        // Comes after the loop, so that the elements are built over nodes that already have their
        // coordinates.
        mesh.BuildElements();
        // One value per node in node order, rising from 0 to 0.999999. That stays below the
        // maximum of 1 which Commands() states for these values.
        values.resize(static_cast<std::size_t>(kSide) * kSide);
        for (std::size_t k = 0; k < values.size(); ++k)
            values[k] = 1e-6 * static_cast<double>(k);
    }
    CGlobalDataOwner global;
    CWareHouse wareHouse;
    std::vector<double> values;
};

// The mesh is built at the first call and kept until the program ends. Both benchmarks call this
// ahead of their loops, so that building a million nodes is never counted in a measured iteration.
Mesh& TheMesh()
{
    static Mesh mesh;
    return mesh;
}

// The view's members of the plot.
struct Members {
    // These live beside the command object because Commands() makes a new one for each call. The
    // distance starts at 1, the other numbers at 0.
    int plotType = 0, section = 0, direction = 0, distance = 1, iCount = 0, jCount = 0, hydrographs = 0,
        ratingCurves = 0, changes = 0;
    // Stays null, as the benchmarks plot mesh sections and define no node strings.
    CWHBndNodeStringSet* strings = nullptr;
};

// One complete plot: a graph of the chosen type, a bar, a host and the view's members. The bar's
// callback captures the address of this object, so a Plot must stay where it was constructed; a
// copied or moved one would call back into the old object.
template <class Graph>
struct Plot {
    Plot()
    {
        bar.onText = [this] { Commands().OnChangeXYPlotSection(); };
    }
    // Builds a fresh command object over the same graph, bar, host and members. It is cheap enough
    // to make per call, since the node values are passed as a pointer into the shared mesh and not
    // copied. That mesh outlives every plot, which keeps the pointer valid.
    CXYPlotCommands Commands()
    {
        Mesh& mesh = TheMesh();
        // The initialisers are matched by position, so their order has to follow the fields of
        // XYPlotState; several are plain ints, and a swap would still compile.
        XYPlotState state{m.plotType, m.section,      m.direction,     m.distance,
                          m.iCount,   m.jCount,       m.strings,       m.hydrographs,
                          m.ratingCurves, m.changes};
        state.values = mesh.values.data();
        state.valueCount = static_cast<int>(mesh.values.size());
        state.valueMax = 1;
        return CXYPlotCommands(mesh.global.Get(), mesh.wareHouse, nullptr, std::move(state), graph, bar, host);
    }
    Graph graph;
    Bar bar;
    Host host;
    Members m;
};

// By default a graph needs no preparation; the specialisation below handles the recording one. It
// has to be declared ahead of the benchmarks that call Prepare.
template <class Graph>
void Prepare(Graph&)
{
}

template <>
void Prepare(orva::test::RecordingXYPlot& graph)
{
    graph.recordPoints = false;
}

// Each iteration gets a new plot, so the set-up starts from an empty graph every time.
// Construction happens while the timer is paused, leaving only the command and the redraw it
// triggers in the result.
template <class Graph>
void BM_ISetUp(benchmark::State& state)
{
    TheMesh();
    for (auto _ : state) {
        state.PauseTiming();
        auto plot = std::make_unique<Plot<Graph>>();
        Prepare(plot->graph);
        state.ResumeTiming();
        plot->Commands().OnSelectICrossSection();
        benchmark::DoNotOptimize(plot->m.iCount);
        // Freeing the plot can take noticeable time with a thousand series in it, so it is done
        // off the clock.
        state.PauseTiming();
        plot.reset();
        state.ResumeTiming();
    }
    state.counters["points"] = static_cast<double>(kSide) * kSide;
}

// Uses one plot throughout, with its sections set up before the loop, so an iteration measures a
// single redraw on a graph that is already filled.
template <class Graph>
void BM_SliderRedraw(benchmark::State& state)
{
    TheMesh();
    Plot<Graph> plot;
    Prepare(plot.graph);
    plot.Commands().OnSelectICrossSection();
    int p = 1;
    for (auto _ : state) {
        // Steps through 2, 3, up to 1000 and then back to 1, since 1000 % 1000 + 1 = 1. The
        // position stays in range and differs from the one before, so no iteration repeats the
        // section just drawn.
        p = p % kSide + 1;
        plot.bar.position = p;
        plot.Commands().OnChangeXYPlotSection();
        // Keeps the recorded calls from piling up over the iterations. The branch must be resolved
        // at compile time, because ModelGraph has no Clear().
        if constexpr (std::is_same_v<Graph, orva::test::RecordingXYPlot>)
            plot.graph.Clear();
    }
    benchmark::DoNotOptimize(plot.m.changes);
}

}

BENCHMARK(BM_ISetUp<orva::test::RecordingXYPlot>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ISetUp<ModelGraph>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliderRedraw<orva::test::RecordingXYPlot>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliderRedraw<ModelGraph>)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
