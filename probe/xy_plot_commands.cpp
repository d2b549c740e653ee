/*
 * Carries out the commands of the XY-plot bar: choosing a direction, keeping or deleting sections,
 * changing the plot type and plotting again. Selecting a direction prepares graph and slider, then
 * writes the position text, whose notification leads to OnChangeXYPlotSection; that reads the
 * slider and hands over to the Draw method of the plot type. Series 0 is the section at the
 * slider, and a kept section uses its own number, counted from 1, as series number. Which sections
 * are kept is asked of the graph by series name. The slider counts from 1, m_state.section from 0.
 */
#include "probe/xy_plot_commands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/message_text.h"
#include "platform/seams.h"
#include "playback/display_variable_rules.h"
#include "probe/hydrograph_series.h"

namespace {

constexpr wchar_t kCaption[] = L"ORVA_GUI-Error";
constexpr double kEmptyMin = 1e20, kEmptyMax = -1e20;
// Series and point numbers travel to the control as 16-bit integers.
constexpr int kMaxIndex = std::numeric_limits<short>::max();
// Seconds; used as the length of constant hydrographs when no case parameters are at hand.
constexpr double kDefaultSimulationTime = 3600.0;

constexpr std::array<std::array<int, 3>, 15> kPalette{{{0, 0, 255},
                                                       {255, 0, 0},
                                                       {0, 255, 0},
                                                       {200, 100, 150},
                                                       {255, 255, 0},
                                                       {255, 0, 255},
                                                       {0, 255, 255},
                                                       {155, 0, 0},
                                                       {0, 155, 0},
                                                       {0, 0, 155},
                                                       {155, 155, 0},
                                                       {155, 0, 155},
                                                       {0, 155, 155},
                                                       {185, 185, 185},
                                                       {0, 0, 0}}};

// Red goes into the lowest byte: (200, 100, 150) becomes 0x9664C8.
constexpr std::uint32_t Rgb(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}

// The position in this list is the plot type, so its order must agree with PlotType. Entry 4 + c
// belongs to kConstituents[c]; entries 12 and 13 lie past those eight names.
const wchar_t* const kPlotTypes[] = {L"Cross Section",       L"Flow Hydrograph",  L"Flow Rating Curve",
                                     L"Chemical Hydrograph", L"NH3 Hydrograph",   L"NO3 Hydrograph",
                                     L"PO4 Hydrograph",      L"PHYTO Hydrograph", L"CBOD Hydrograph",
                                     L"DO Hydrograph",       L"ON Hydrograph",    L"OP Hydrograph",
                                     L"Measured Cross Section", L"Customized"};
const wchar_t* const kConstituents[] = {L"NH3", L"NO3", L"PO4", L"PHYTO", L"CBOD", L"DO", L"ON", L"OP"};

enum PlotType { kCrossSection = 0, kFlowHydrograph = 1, kRatingCurve = 2, kChemical = 3, kFirstWaterQuality = 4 };
enum StringKind { kInlet = 1, kOutlet = 2 };

// Out-of-range numbers are held at the ends: 40000 becomes 32767 and -1 becomes 0. Loops over
// sections and points stop at kMaxIndex beforehand, so that several of them do not fall on the
// last number.
short Index(int n)
{
    return static_cast<short>(std::clamp(n, 0, kMaxIndex));
}

// A running range that starts inverted, so the first value sets both ends: adding 5 to an empty
// span gives 5 to 5. A NaN fails both comparisons and changes nothing.
struct Span {
    double minimum = kEmptyMin, maximum = kEmptyMax;
    void Add(double v)
    {
        minimum = std::min(minimum, v);
        maximum = std::max(maximum, v);
    }
};

// Length in the plane; the elevation plays no part.
double Distance(const CWHMeshNode& a, const CWHMeshNode& b)
{
    return std::hypot(b.m_x - a.m_x, b.m_y - a.m_y);
}

}

// Numbers 0 to 14 take their own palette entry. Others wrap over the first 14, so 15 gives entry
// 1, 28 gives entry 0 and -1 gives entry 13; the black last entry is reached by 14 alone.
std::uint32_t XYSeriesColour(int k)
{
    const int entry = k >= 0 && k < 15 ? k : ((k % 14) + 14) % 14;
    const auto& c = kPalette[static_cast<std::size_t>(entry)];
    return Rgb(c[0], c[1], c[2]);
}

// The name is also the key by which a kept section is found, deleted and offered again, so every
// use must build it here. The number counts from 1.
std::wstring ISectionName(int n)
{
    return L"CS I = " + std::to_wstring(n);
}

std::wstring JSectionName(int n)
{
    return L"CS J = " + std::to_wstring(n);
}

// The global data, warehouse, graph, bar and host are used by reference and must outlive this
// object. The manager may be null; SimulationTime then falls back to its default.
CXYPlotCommands::CXYPlotCommands(CGlobalData& global, CWareHouse& wareHouse, CFFOrva2d_eem* manager,
                                 XYPlotState state, IXYSectionPlot& graph, IXYPlotBar& bar, IXYPlotHost& host)
    : m_global(global), m_wareHouse(wareHouse), m_manager(manager), m_state(std::move(state)), m_graph(graph),
      m_bar(bar), m_host(host)
{
}

bool CXYPlotCommands::Loaded() const
{
    // Something is loaded: a case geometry or a shapefile import.
    return m_global.m_geometryLoaded != 0 || m_global.m_shapeLayersLoaded != 0;
}

CWHStructuredMesh* CXYPlotCommands::ProjectMesh() const
{
    CWHDataSet* data = m_wareHouse.GetDataSet(0);
    return data ? data->GetStructuredMesh(m_global.m_projectKey) : nullptr;
}

double CXYPlotCommands::SimulationTime() const
{
    return m_manager && m_manager->m_parameters ? m_manager->m_parameters->m_simulationTime : kDefaultSimulationTime;
}

std::wstring CXYPlotCommands::CaseFolder() const
{
    return m_global.LoadedCaseFolder();
}

bool CXYPlotCommands::SectionCommandsEnabled() const
{
    return Loaded() && m_state.plotType == kCrossSection && m_global.m_modelKind != kHybridKind;
}

// False greys the control, true enables it. An empty answer, given when sections are allowed but
// no measured lines are loaded, tells the caller to leave the control as it is.
std::optional<bool> CXYPlotCommands::MeasuredSectionsEnabled() const
{
    if (!SectionCommandsEnabled())
        return false;
    CWHDataSet* data = m_wareHouse.GetDataSet(0);
    const CWHUnStructuredMesh* cloud = data ? data->GetPointCloudById(0) : nullptr;
    if (cloud && cloud->GetPolyLineCount() > 0)
        return true;
    return std::nullopt;
}

std::pair<bool, bool> CXYPlotCommands::DistanceAxisState() const
{
    return {Loaded() && m_state.plotType == kCrossSection, m_state.distanceAxis == 1};
}

void CXYPlotCommands::SetColours(int series, int paletteIndex)
{
    const std::uint32_t colour = XYSeriesColour(paletteIndex);
    m_graph.SetSeriesLineColor(Index(series), colour);
    m_graph.SetSeriesColor(Index(series), colour);
}

void CXYPlotCommands::PlotLine(const CWHStructuredMesh& mesh, int direction, int n, int series)
{
    const int I = mesh.GetI(), J = mesh.GetJ();
    const int count = std::min(direction == 0 ? J : I, kMaxIndex);
    if (n < 1 || n > (direction == 0 ? I : J))
        return;
    double x = 0;
    const CWHMeshNode* previous = nullptr;
    for (int k = 0; k < count; ++k) {
        const int node = direction == 0 ? (n - 1) + k * I : k + (n - 1) * I;
        const CWHMeshNode* at = mesh.GetNode(node);
        // The line ends at the first missing node; the points set before it stay.
        if (!at)
            break;
        if (m_state.distanceAxis == 1) {
            // The distance is summed from node to node along the line, so a bent line is longer
            // than the straight way between its ends. The first node stays at 0.
            if (previous)
                x += Distance(*previous, *at);
        } else {
            x = k;
        }
        previous = at;
        // A node past the end of the shown array, or any node when there is no array, gets NaN.
        // The point keeps its place on the X axis without a made-up value.
        const double y = m_state.values && node < m_state.valueCount ? m_state.values[node]
                                                                     : std::numeric_limits<double>::quiet_NaN();
        m_graph.SetPoint(Index(series), Index(k), x, y);
    }
}

// Starts the section plot afresh for one direction: clears the graph, sets titles and axes, puts
// the slider at 1 and offers the direction's sections for adding. It plots no points itself; the
// position text written at the end sets that off.
void CXYPlotCommands::SetUpSections(int direction)
{
    CWHStructuredMesh* mesh = ProjectMesh();
    if (!mesh)
        return;
    const bool alongI = direction == 0;
    const wchar_t* letter = alongI ? L"I" : L"J";
    const int lines = alongI ? mesh->GetI() : mesh->GetJ();
    const int across = alongI ? mesh->GetJ() : mesh->GetI();
    const bool distance = m_state.distanceAxis == 1;
    auto ownName = alongI ? ISectionName : JSectionName;

    // One section is drawn, the one at the slider: the sections of the other direction and
    // any fixed ones go, so a switch never piles one direction's lines on the other's.
    m_graph.RemoveAllSeries();
    // Series 0 went with the others just now and must exist again before its colour and points are
    // set.
    m_graph.SetBaseSeries(std::wstring(L"CS ") + letter, 0);
    m_graph.SetTitle(m_global.m_scalarVariable + L" in " + letter + L" Direction");
    m_graph.SetXAxisTitle(display_rules::SectionAxisTitle(direction, distance));
    if (!m_state.valueTitle.empty())
        m_graph.SetYAxisTitle(m_state.valueTitle);
    // The section at the slider in the palette's first colour, the kept ones in the next;
    // the legend tells them apart.
    SetColours(0, 0);
    m_graph.SetPlotSwitch1(1);
    // On the distance axis the range reaches the longest line of this direction, so that the other
    // lines fit as the slider moves. Otherwise it is the node count: 30 nodes give 0 to 30, with
    // points at 0 to 29.
    const double x1 = distance ? (alongI ? mesh->GetLongestILineLength() : mesh->GetLongestJLineLength()) : across;
    m_graph.SetAxisRanges(0, x1, m_state.valueMin, m_state.valueMax);
    m_graph.SetSectionPointCount(0, across);
    // Set before the position text is written, as the plotting that follows from it depends on the
    // direction.
    m_state.sectionDirection = direction;

    m_bar.SetSliderRange(1, lines);
    m_bar.ClearSliderTicks();
    m_bar.SetSliderTickFrequency(5);
    m_bar.SetSliderPosition(1);
    m_bar.CheckDirection(direction);
    m_state.section = 0;

    // Every section of this direction is on offer to "Add a Cross Section"; none is drawn
    // beside the slider's until the user adds it.
    for (int n = 1; n <= std::min(lines, kMaxIndex); ++n)
        m_graph.AddSectionEntry(ownName(n), Index(n));
    (alongI ? m_state.iSectionSeriesCount : m_state.jSectionSeriesCount) = 0;
    // Comes last on purpose: the edit's notification runs OnChangeXYPlotSection, which needs the
    // series, axes and slider position prepared above.
    m_bar.SetPositionText(L"1");
}

void CXYPlotCommands::OnSelectICrossSection()
{
    if (m_global.m_modelKind == kHybridKind)
        return;
    SetUpSections(0);
}

void CXYPlotCommands::OnSelectJCrossSection()
{
    SetUpSections(1);
}

// Switches the slider to the measured lines. The graph is left alone here; the position text at
// the end leads to DrawMeasuredSection, which clears and fills it. Without measured lines nothing
// changes.
void CXYPlotCommands::OnSelectMeasuredCrossSection()
{
    CWHDataSet* data = m_wareHouse.GetDataSet(0);
    const CWHUnStructuredMesh* cloud = data ? data->GetPointCloudById(0) : nullptr;
    if (!cloud || cloud->GetPolyLineCount() < 1)
        return;
    m_state.sectionDirection = 2;
    m_bar.SetSliderRange(1, cloud->GetPolyLineCount());
    m_bar.ClearSliderTicks();
    m_bar.SetSliderTickFrequency(2);
    m_bar.SetSliderPosition(1);
    m_bar.CheckDirection(2);
    m_bar.SetPositionText(L"1");
}

// Takes the section at the slider out of the kept ones and offers it for adding again. Series 0
// goes on following the slider. Measured sections cannot be kept, so for them this just redraws
// the graph.
void CXYPlotCommands::OnDeleteCrossSection()
{
    if (m_state.plotType != kCrossSection)
        return;
    const int n = m_state.section + 1;
    const int direction = m_state.sectionDirection;
    if (direction == 0 || direction == 1) {
        const std::wstring name = direction == 0 ? ISectionName(n) : JSectionName(n);
        if (m_graph.SeriesExists(name) != 0) {  // only a section the user added is deleted
            m_graph.DeleteSeries(name);
            m_graph.AddSectionEntry(name, Index(n));
            --(direction == 0 ? m_state.iSectionSeriesCount : m_state.jSectionSeriesCount);
            orva::ShowStatus(name + L" taken out of the plot");
        } else {
            orva::ShowStatus(name + L" is not kept in the plot: nothing to delete");
        }
        if (const CWHStructuredMesh* mesh = SectionMesh()) {
            // Colours go by place among the kept sections, so they are dealt out again after a
            // deletion: with 3, 7 and 9 kept, deleting 7 moves 9 from palette entry 3 to entry 2.
            ColourKeptSections(*mesh, direction);
            ShowSectionTitles(*mesh, direction);
        }
    }
    m_graph.Redraw();
}

// Keeps the section at the slider as a series of its own, which stays when the slider moves on.
// Its number is the section number, at least 1, so it does not collide with series 0.
void CXYPlotCommands::OnAddCrossSection()
{
    if (m_state.plotType != kCrossSection)
        return;
    const int n = m_state.section + 1;
    const int direction = m_state.sectionDirection;
    if (direction == 0 || direction == 1) {
        CWHStructuredMesh* mesh = ProjectMesh();
        if (!mesh)
            return;
        const std::wstring name = direction == 0 ? ISectionName(n) : JSectionName(n);
        int& counter = direction == 0 ? m_state.iSectionSeriesCount : m_state.jSectionSeriesCount;
        // Asked before the series is created; afterwards the name would exist in either case, and
        // adding a section twice could not be told from adding it once.
        const bool kept = m_graph.SeriesExists(name) != 0;
        m_graph.RenameSeries(name, Index(n));
        m_graph.CreateSeries(name, Index(n), direction == 0 ? mesh->GetJ() : mesh->GetI());
        PlotLine(*mesh, direction, n, n);
        if (!kept)
            ++counter;
        ColourKeptSections(*mesh, direction);
        ShowSectionTitles(*mesh, direction);
        orva::ShowStatus(name + L" kept in the plot");
    }
    m_graph.Redraw();
}

// Hydrographs and rating curves have no section to move through, so the slider is off for them and
// comes back with the cross sections. With nothing selected (-1) neither branch runs.
void CXYPlotCommands::OnSelchangeXYPlotType()
{
    if (!Loaded())
        return;
    m_state.plotType = m_bar.PlotTypeSelection();
    if (m_state.plotType > kCrossSection) {
        m_bar.EnableSlider(false);
        // The user chose the type: an empty plot says why (a refresh after a run does not).
        TellWhyNothingIsPlotted();
        OnChangeXYPlotSection();
    } else if (m_state.plotType == kCrossSection) {
        m_graph.RemoveAllSeries();
        OnSelectICrossSection();
        m_bar.EnableSlider(true);
    }
}

void CXYPlotCommands::OnToggleXYDistanceAxis()
{
    // Flips between 0 (node number) and 1 (distance).
    m_state.distanceAxis = 1 - m_state.distanceAxis;
    OnChangeXYPlotSection();
}

// Fills the type list and counts the boundary strings that can be plotted. Inlets and outlets of
// flow type 1 or 4 count as hydrographs, outlets of flow type 3 as rating curves. DrawHydrographs
// and DrawRatingCurves rely on these counts to decide whether there is anything to draw.
void CXYPlotCommands::FillXYPlotTypes()
{
    if (!Loaded() || m_global.m_modelKind == k3DKind)
        return;
    // Reset first, or filling the list a second time would add to the old counts.
    m_state.hydrographStringCount = 0;
    m_state.ratingCurveStringCount = 0;
    CWHDataSet* data = m_wareHouse.GetDataSet(0);
    m_state.boundaryStrings = data ? data->GetNodeStringSetById(0) : nullptr;
    if (m_state.boundaryStrings)
        for (const auto& s : m_state.boundaryStrings->GetStrings()) {
            if (s->m_kind == kInlet)
                ++m_state.hydrographStringCount;
            else if (s->m_kind == kOutlet && s->m_flowType == 3)
                ++m_state.ratingCurveStringCount;
            else if (s->m_kind == kOutlet && (s->m_flowType == 1 || s->m_flowType == 4))
                ++m_state.hydrographStringCount;
        }
    m_bar.ClearPlotTypes();
    for (const wchar_t* entry : kPlotTypes)
        m_bar.AddPlotType(entry);
    m_bar.SelectPlotType(0);
    // The list shows "Cross Section" now; the plot follows it, so a project opened after a
    // hydrograph was shown sets up sections with a live slider.
    m_state.plotType = kCrossSection;
    m_bar.EnableSlider(true);
}

// The mesh whose nodes the sections run over. For the 3D kind it is the mesh of the shown IJ
// layer, named from 0 while the plane position counts from 1: position 3 looks up "Mesh_IJ_2". Any
// other plane orientation has no section mesh and gives null.
CWHStructuredMesh* CXYPlotCommands::SectionMesh() const
{
    if (m_global.m_modelKind != k3DKind)
        return ProjectMesh();
    if (m_state.planeOrientation != 0)
        return nullptr;
    CWHDataSet* data = m_wareHouse.GetDataSet(0);
    return data ? data->GetStructuredMesh(L"Mesh_IJ_" + std::to_wstring(m_state.planePositionIJ - 1)) : nullptr;
}

// Asks the graph about each section name in turn, so the graph stays the one record of what is
// kept. The numbers come out in rising order, which fixes both the colours and the order in the
// title.
std::vector<int> CXYPlotCommands::KeptSections(const CWHStructuredMesh& mesh, int direction)
{
    std::vector<int> kept;
    const int lines = std::min(direction == 0 ? mesh.GetI() : mesh.GetJ(), kMaxIndex);
    for (int n = 1; n <= lines; ++n)
        if (m_graph.SeriesExists(direction == 0 ? ISectionName(n) : JSectionName(n)) != 0)
            kept.push_back(n);
    return kept;
}

void CXYPlotCommands::ColourKeptSections(const CWHStructuredMesh& mesh, int direction)
{
    // Starts at 1, as palette entry 0 belongs to the section at the slider. Kept sections 4 and 9
    // get entries 1 and 2.
    int place = 1;
    for (int n : KeptSections(mesh, direction))
        SetColours(n, place++);
}

// Names the slider's section and then the kept ones. For a variable called Depth, with the slider
// at 3 and sections 1 and 7 kept, the title reads "Depth in I Direction: CS I = 3; kept CS I = 1,
// CS I = 7".
void CXYPlotCommands::ShowSectionTitles(const CWHStructuredMesh& mesh, int direction)
{
    auto name = direction == 0 ? ISectionName : JSectionName;
    std::wstring title = m_global.m_scalarVariable + (direction == 0 ? L" in I Direction: " : L" in J Direction: ") +
                         name(m_state.section + 1);
    const std::vector<int> kept = KeptSections(mesh, direction);
    for (std::size_t k = 0; k < kept.size(); ++k)
        title += (k == 0 ? L"; kept " : L", ") + name(kept[k]);
    m_graph.SetTitle(title);
    m_graph.SetXAxisTitle(display_rules::SectionAxisTitle(direction, m_state.distanceAxis == 1));
    if (!m_state.valueTitle.empty())
        m_graph.SetYAxisTitle(m_state.valueTitle);
    m_graph.SetPlotSwitch1(1);
}

// Plots the slider's section and the kept ones again after the shown values have changed. It uses
// the stored section without reading the slider, and it makes no call to the host, so the view is
// not redrawn from here. Measured sections and other plot types are left as they are.
void CXYPlotCommands::OnShownValuesChanged()
{
    if (!Loaded() || m_state.plotType != kCrossSection)
        return;
    const int direction = m_state.sectionDirection;
    const CWHStructuredMesh* mesh = direction == 0 || direction == 1 ? SectionMesh() : nullptr;
    if (!mesh)
        return;
    const int n = m_state.section + 1;
    m_graph.SetSeriesName(0, direction == 0 ? ISectionName(n) : JSectionName(n));
    PlotLine(*mesh, direction, n, 0);
    SetColours(0, 0);
    PlotKeptSections(*mesh, direction);
    ShowSectionTitles(*mesh, direction);
    m_graph.Redraw();
}

void CXYPlotCommands::PlotKeptSections(const CWHStructuredMesh& mesh, int direction)
{
    for (int n : KeptSections(mesh, direction))
        PlotLine(mesh, direction, n, n);
}

// The common way to a new plot, whether the slider, the axis choice or the plot type changed. It
// updates the section from the slider, lets one Draw method fill the graph, and redraws the graph
// if that method reports true.
void CXYPlotCommands::OnChangeXYPlotSection()
{
    if (!Loaded())
        return;
    if (m_global.m_modelKind == k3DKind && m_state.planeOrientation != 0) {
        orva::ShowMessage(L"XY Plot is available only for IJ planes! ", kCaption);
        return;
    }
    CWHStructuredMesh* mesh = SectionMesh();
    if (m_state.plotType == kCrossSection) {
        // Position 1 is section 0. Other plot types leave the stored section untouched, as their
        // slider is disabled.
        const int p = m_bar.SliderPosition();
        m_bar.StoreSliderPosition(p);
        m_state.section = p - 1;
    }
    // The section plot addresses series 0 by number, so an emptied graph needs it back first.
    if (m_graph.GetSeriesCount() < 1)
        m_graph.SetBaseSeries(L"CS", 0);

    bool completed = true;
    const int type = m_state.plotType;
    if (type == kCrossSection)
        completed = DrawSection(mesh);
    else if (type == kFlowHydrograph)
        completed = DrawHydrographs();
    else if (type == kRatingCurve)
        completed = DrawRatingCurves();
    else if (type == kChemical)
        completed = DrawChemicalHydrographs();
    else if (type >= kFirstWaterQuality)
        completed = DrawWaterQualityHydrographs(type - kFirstWaterQuality);
    // False means that the Draw method found nothing to plot or stopped part way. The graph is
    // then not redrawn from here, and the change is not counted.
    if (!completed)
        return;
    m_graph.Redraw();
    ++m_state.changeCount;
}

// Plots the section at the slider together with the kept ones, and marks it in the view. Without a
// mesh the graph's points stay as they are, but the view is still redrawn.
bool CXYPlotCommands::DrawSection(const CWHStructuredMesh* mesh)
{
    m_graph.ShowY2Axis(0);
    const int direction = m_state.sectionDirection;
    if (direction == 2) {
        DrawMeasuredSection();
        return true;
    }
    if (direction != 0 && direction != 1)
        return true;
    const int n = m_state.section + 1;
    m_graph.SetSeriesName(0, direction == 0 ? ISectionName(n) : JSectionName(n));
    // The very first plot leaves the view unmarked; the markers come with the changes after it.
    if (m_state.changeCount > 0)
        m_host.ShowSectionMarkers(true);
    if (mesh) {
        if (direction == 0)
            m_host.SetSectionRange(n, n, 1, mesh->GetJ());
        else
            m_host.SetSectionRange(1, mesh->GetI(), n, n);
        PlotLine(*mesh, direction, n, 0);
        SetColours(0, 0);
        PlotKeptSections(*mesh, direction);
        ShowSectionTitles(*mesh, direction);
    }
    // The host draws the view during this call, so the markers appear in this one drawing and are
    // switched off straight after it. A redraw put off until later would find them already off.
    m_host.RedrawView();
    m_host.ShowSectionMarkers(false);
    return true;
}

// Plots the measured line at the slider, with the simulated one beside it when the axis is
// distance and a simulated line exists. The line is made visible in the view just for the redraw
// at the end. A missing line leaves graph and view unchanged.
void CXYPlotCommands::DrawMeasuredSection()
{
    const int s = m_state.section;
    CWHDataSet* data = m_wareHouse.GetDataSet(0);
    CWHUnStructuredMesh* cloud = data ? data->GetPointCloudById(0) : nullptr;
    const CWHPolyLine* line = cloud ? cloud->GetPolyLine(s) : nullptr;
    if (!line)
        return;
    const bool distance = m_state.distanceAxis == 1;
    const auto& points = line->Points();
    const int m = std::min(static_cast<int>(points.size()), kMaxIndex);
    std::vector<double> x(static_cast<std::size_t>(m)), y(static_cast<std::size_t>(m));
    for (int k = 0; k < m; ++k) {
        const auto& p = points[static_cast<std::size_t>(k)];
        // The straight distance from the first point, not a sum along the line as in PlotLine.
        x[static_cast<std::size_t>(k)] = distance ? Distance(points.front(), p) : k;
        y[static_cast<std::size_t>(k)] = p.m_z;
    }
    m_host.SetPolyLine(line);
    m_host.ShowPolyLine(true);

    const std::wstring number = std::to_wstring(s + 1);
    m_graph.RemoveAllSeries();
    m_graph.SetTitle(L"Measure Cross Section No. " + number);
    m_graph.SetXAxisTitle(distance ? L"Distance (m)" : L"No.");
    m_graph.SetYAxisTitle(L"Bed Elevation (m)");
    m_graph.SetY2AxisTitle(L"Bed Elevation (m)");
    m_graph.SetSeriesData(L"Measured", 0, m, x.data(), y.data());

    // Compared on the distance axis alone: point numbers of two separate lines need not stand for
    // the same places.
    const CWHPolyLine* simulated =
        distance && m_state.simulatedSection ? m_state.simulatedSection(s) : nullptr;
    const int k = simulated ? std::min(simulated->GetPointCount(), kMaxIndex) : 0;
    if (k > 0 && m > 0) {
        std::vector<double> sx(static_cast<std::size_t>(k)), sy(static_cast<std::size_t>(k));
        Span xs, ys;
        for (int i = 0; i < m; ++i) {
            xs.Add(x[static_cast<std::size_t>(i)]);
            ys.Add(y[static_cast<std::size_t>(i)]);
        }
        for (int i = 0; i < k; ++i) {
            const CWHMeshNodeE& p = *simulated->GetPoint(i);
            // Measured from the first point of the measured line, not of the simulated one, so
            // both curves share one origin.
            sx[static_cast<std::size_t>(i)] = Distance(points.front(), p);
            sy[static_cast<std::size_t>(i)] = p.m_z;
            xs.Add(sx[static_cast<std::size_t>(i)]);
            ys.Add(sy[static_cast<std::size_t>(i)]);
        }
        m_graph.SetTitle(L"Comparison of Cross Section No. " + number);
        m_graph.SetSeriesData(L"Simulated", 1, k, sx.data(), sy.data());
        // The measured curve in red, the simulated one in blue.
        for (auto [series, colour] : {std::pair{0, Rgb(255, 0, 0)}, std::pair{1, Rgb(0, 0, 255)}}) {
            m_graph.SetSeriesLineColor(Index(series), colour);
            m_graph.SetSeriesColor(Index(series), colour);
        }
        const double d = 0.05 * (ys.maximum - ys.minimum);
        m_graph.SetAxisRanges(xs.minimum, xs.maximum, std::trunc(ys.minimum - d), std::trunc(ys.maximum + d));
    }
    m_host.RedrawView();
    m_host.ShowPolyLine(false);
}

// Gives the graph one series, either read from a file in the case folder or made as a level line
// of two points, (0, value) and (endTime, value). The arguments of the way not taken are ignored.
// It also sets the titles of a discharge hydrograph, so a caller that plots something else must
// set its own titles afterwards.
void CXYPlotCommands::LoadHydrographSeries(const std::wstring& fileName, const std::wstring& seriesName, int series,
                                           bool fromFile, double value, double endTime)
{
    HydrographSeries data;
    if (fromFile)
        data = ReadHydrographSeries(HydrographSeriesPath(CaseFolder(), fileName));
    else
        data = {{0.0, endTime}, {value, value}};
    const short index = Index(series);
    m_graph.SetSeriesData(seriesName, index, static_cast<int>(data.x.size()), data.x.data(), data.y.data());
    m_graph.SetTitle(L"Hydrograph");
    m_graph.SetXAxisTitle(L"Time (sec)");
    m_graph.SetYAxisTitle(L"Discharge (m^3/s)");
    m_graph.SetY2AxisTitle(L"");
    m_graph.SetPlotSwitch1(1);
    m_graph.SetPlotSwitch2(1);
    m_graph.SetPlotSwitch3(1);
    m_graph.SetPlotSwitch4(1);
    m_graph.SetPlotSwitch5(1);
    m_graph.SetPlotSwitch6(1);
    m_graph.SetSeriesStyle(index, 0);
}

// Clears the graph and fetches the boundary strings again, so that the plot does not depend on the
// pointer stored when the type list was filled.
void CXYPlotCommands::BeginBoundaryPlot(short rightAxis)
{
    m_graph.RemoveAllSeries();
    m_graph.ShowY2Axis(rightAxis);
    CWHDataSet* data = m_wareHouse.GetDataSet(0);
    m_state.boundaryStrings = data ? data->GetNodeStringSetById(0) : nullptr;
}

// Shows an empty graph and returns false, which the Draw methods pass on; the redraw is done here
// because OnChangeXYPlotSection then leaves it out.
bool CXYPlotCommands::NothingToPlot()
{
    m_graph.RemoveAllSeries();
    m_graph.Redraw();
    return false;
}

// Covers just the two types that go by the string counts. The chemical and water quality plots
// give their own message while drawing.
void CXYPlotCommands::TellWhyNothingIsPlotted() const
{
    if (m_state.plotType == kFlowHydrograph && m_state.hydrographStringCount <= 0)
        orva::ShowMessage(L"No flow hydrograph is available!\nNo boundary string is an inlet, or an outlet with a "
                          L"water level or a stage hydrograph.",
                          kCaption);
    else if (m_state.plotType == kRatingCurve && m_state.ratingCurveStringCount <= 0)
        orva::ShowMessage(L"No rating curve is available!\nNo boundary string is an outlet with a rating curve.",
                          kCaption);
}

// Plots discharges against the left axis and water levels against the right. Inlets of flow type 3
// and outlets of type 4 come from files; inlets of type 2 and outlets of type 1 hold one value
// over the whole simulation time. k counts the plotted strings, so skipped ones leave no gap in
// series numbers or colours.
bool CXYPlotCommands::DrawHydrographs()
{
    if (m_state.hydrographStringCount <= 0)
        return NothingToPlot();
    BeginBoundaryPlot(1);
    Span xs, left, right;
    int k = 0, stages = 0;
    const double T = SimulationTime();
    auto hydrographTitles = [&] {
        m_graph.SetTitle(L"Hydrograph");
        m_graph.SetXAxisTitle(L"Time (sec)");
    };
    if (m_state.boundaryStrings)
        for (const auto& s : m_state.boundaryStrings->GetStrings()) {
            const short index = Index(k);
            if (s->m_kind == kInlet && (s->m_flowType == 3 || s->m_flowType == 2)) {
                if (s->m_flowType == 3) {
                    LoadHydrographSeries(s->m_inletSeriesFile, L"Discharge Hydrograph", k, true, 0, 0);
                    // The limits are read back from the graph, so this must come after the series
                    // has been loaded into it.
                    xs.Add(m_graph.GetSeriesXMin(index));
                    xs.Add(m_graph.GetSeriesXMax(index));
                    left.Add(m_graph.GetSeriesYMin(index));
                    left.Add(m_graph.GetSeriesYMax(index));
                } else {
                    LoadHydrographSeries(L"", L"Discharge Hydrograph", k, false, s->m_value, T);
                    xs.Add(0);
                    xs.Add(T);
                    left.Add(s->m_value);
                }
                hydrographTitles();
                m_graph.SetYAxisTitle(L"Discharge (m^3/s)");
                SetColours(k, k);
                ++k;
            } else if (s->m_kind == kOutlet && s->m_flowType == 4) {
                LoadHydrographSeries(s->m_outletSeriesFile, L"Stage Hydrograph", k, true, 0, 0);
                xs.Add(m_graph.GetSeriesXMin(index));
                xs.Add(m_graph.GetSeriesXMax(index));
                right.Add(m_graph.GetSeriesYMin(index));
                right.Add(m_graph.GetSeriesYMax(index));
                m_graph.SetSeriesOption(index, 1);
                hydrographTitles();
                m_graph.SetY2AxisTitle(L"Water Surface Level (m)");
                SetColours(k, k);
                ++k;
                ++stages;
            } else if (s->m_kind == kOutlet && s->m_flowType == 1) {
                LoadHydrographSeries(L"", L"Stage Hydrograph", k, false, s->m_value, T);
                hydrographTitles();
                m_graph.SetYAxisTitle(L"Discharge (m^3/s)");
                m_graph.SetY2AxisTitle(L"Water Level (m)");
                SetColours(k, k);
                ++k;
                ++stages;
                m_graph.SetSeriesLabel(L"Stage Hydrograph", 1);
                xs.Add(0);
                xs.Add(T);
                right.Add(s->m_value);
            }
        }
    // An axis without series keeps its empty (inverted) range: the plot fits it to the data.
    m_graph.SetAxisRanges(xs.minimum, xs.maximum, left.minimum, left.maximum);
    if (stages > 0) {
        // The margin gives a constant level some height: a single value of 5 is shown from 4 to 7,
        // and levels of 5 to 7 from 4 to 9.
        m_graph.SetY2Range(right.minimum - 1, right.maximum + 2);
        m_graph.SetY2AxisTitle(L"Water Level (m)");
    }
    m_graph.SetTimeMarker(m_state.resultTime);
    return true;
}

// Plots one curve per outlet of flow type 3, numbered in the order of the strings.
bool CXYPlotCommands::DrawRatingCurves()
{
    if (m_state.ratingCurveStringCount <= 0)
        return NothingToPlot();
    BeginBoundaryPlot(0);
    int k = 0;
    if (m_state.boundaryStrings)
        for (const auto& s : m_state.boundaryStrings->GetStrings())
            if (s->m_kind == kOutlet && s->m_flowType == 3)
                LoadHydrographSeries(s->m_outletSeriesFile, L"Rating Curve", k++, true, 0, 0);
    // Set after the loop, because each LoadHydrographSeries call writes the titles of a hydrograph
    // with time along the X axis.
    m_graph.SetTitle(L"Rating Curve");
    m_graph.SetYAxisTitle(L"Water Level (m)");
    m_graph.SetXAxisTitle(L"Discharge (m^3/s)");
    m_graph.SetY2AxisTitle(L"Discharge (m^3/s)");
    return true;
}

namespace {

// The times and values of a string's series fields, or nothing when either is missing.
struct SeriesFields {
    CWHScalarField* times = nullptr;
    CWHScalarField* values = nullptr;
};

std::optional<SeriesFields> FieldsOf(CWHFieldSet& set, int timesId, int valuesId)
{
    SeriesFields fields{set.GetScalarFieldById(timesId), set.GetScalarFieldById(valuesId)};
    if (!fields.times || !fields.values)
        return std::nullopt;
    return fields;
}

}

void CXYPlotCommands::ShowFieldSeries(const std::wstring& name, int k, const CWHScalarField& times,
                                      const CWHScalarField& values)
{
    // Only the points both fields hold.
    const int count = std::min(times.GetValueCount(), values.GetValueCount());
    // With 50 times and 48 values, 48 points are plotted.
    m_graph.SetSeriesData(name, Index(k), count, times.GetValues(), values.GetValues());
    SetColours(k, k);
    m_graph.SetSeriesStyle(Index(k), 0);
}

// Plots the chemical load of each boundary string that has a series, times in field 0 and values
// in field 1. A string without a series is passed over and takes no number; one with a field
// missing ends the plot with false.
bool CXYPlotCommands::DrawChemicalHydrographs()
{
    m_graph.RemoveAllSeries();
    m_graph.ShowY2Axis(1);
    CWHDataSet* data = m_wareHouse.GetDataSet(0);
    CWHBndNodeStringSet* set = data ? data->GetNodeStringSet(L"CHBNDSTRING") : nullptr;
    if (!set || set->GetStringCount() == 0) {
        orva::ShowMessage(L"No chemical hydrograph is available!", kCaption);
        return false;
    }
    int k = 0;
    for (const auto& s : set->GetStrings()) {
        if (!s->m_series)
            continue;
        const std::optional<SeriesFields> fields = FieldsOf(*s->m_series, 0, 1);
        if (!fields)
            return false;
        ShowFieldSeries(L"Chemical Hydrograph", k, *fields->times, *fields->values);
        ++k;
    }
    m_graph.SetTitle(L"Chemical Hydrograph");
    m_graph.SetYAxisTitle(L"Load (mg/l)");
    m_graph.SetXAxisTitle(L"Time (s)");
    m_graph.SetY2AxisTitle(L"Load (mg/l)");
    return true;
}

// Plots one constituent for the inlets. The inlets come from the general boundary strings, and
// their loads from the water quality string between the same end nodes. An inlet without such a
// string ends the plot; one whose string has no series is passed over.
bool CXYPlotCommands::DrawWaterQualityHydrographs(int constituent)
{
    m_graph.RemoveAllSeries();
    m_graph.ShowY2Axis(1);
    CWHDataSet* data = m_wareHouse.GetDataSet(0);
    CWHBndNodeStringSet* wq = data ? data->GetNodeStringSet(L"WQBNDSTRING") : nullptr;
    if (!wq || wq->GetStringCount() == 0) {
        orva::ShowMessage(L"No water quality hydrograph is available!", kCaption);
        return false;
    }
    Span range;
    int k = 0;
    std::wstring lastName;
    if (CWHBndNodeStringSet* strings = data->GetNodeStringSetById(0))
        for (const auto& inlet : strings->GetStrings()) {
            if (inlet->m_kind != kInlet)
                continue;
            CWHBndNodeString* s = wq->GetStringByIndices(inlet->m_i1, inlet->m_j1, inlet->m_i2, inlet->m_j2);
            if (!s)
                return false;
            if (!s->m_series)
                continue;
            // Each constituent has a pair of fields, times first: number 2, PO4, uses fields 4 and
            // 5.
            const std::optional<SeriesFields> fields = FieldsOf(*s->m_series, 2 * constituent, 2 * constituent + 1);
            if (!fields)
                return false;
            // Counts the inlets plotted so far, so a skipped inlet does not use up a number.
            lastName = L"Inlet-" + std::to_wstring(k + 1);
            ShowFieldSeries(lastName, k, *fields->times, *fields->values);
            // Uses the limits stored with the field and does not scan the plotted points.
            range.Add(fields->values->m_dataMin);
            range.Add(fields->values->m_dataMax);
            ++k;
        }
    // The two entries past the eight constituents have no name of their own.
    m_graph.SetTitle(constituent < 8 ? std::wstring(kConstituents[constituent]) : lastName);
    m_graph.SetYAxisTitle(L"Load (mg/l)");
    m_graph.SetXAxisTitle(L"Time (s)");
    m_graph.SetY2AxisTitle(L"Load (mg/l)");
    // Both axes get the same range, so a curve reads alike on the left and on the right.
    m_graph.SetYRange(range.minimum, range.maximum);
    m_graph.SetY2Range(range.minimum, range.maximum);
    return true;
}
