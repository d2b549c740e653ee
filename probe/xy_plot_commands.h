#pragma once
// The main view's side of the "XY Plot" bar: the set-up of section plots of constant I or
// J and of measured cross sections, the redraw whenever the slider position changes, the
// fixed sections added and deleted, the plot-type list, the X-axis toggle and the time
// series of the boundary node strings (flow and stage hydrographs, rating curves,
// chemical and water-quality loads). The graph is reached through IXYSectionPlot, the bar's
// controls through IXYPlotBar and the rest of the view through IXYPlotHost, so the rules
// run without a window.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "render/view/displayed_variable.h"

class CFFOrva2d_eem;
class CGlobalData;
class CWareHouse;
class CWHBndNodeStringSet;
class CWHPolyLine;
class CWHScalarField;
class CWHStructuredMesh;

// The controls of the XY-plot slider bar.
class IXYPlotBar {
public:
    virtual ~IXYPlotBar() = default;
    // Plot-type combo 32854.
    virtual int PlotTypeSelection() = 0;
    virtual void ClearPlotTypes() = 0;
    virtual void AddPlotType(const std::wstring& entry) = 0;
    virtual void SelectPlotType(int entry) = 0;
    // Radio buttons 32856 "I", 32855 "J", 32857 "MCS": the one of the direction (0, 1, 2)
    // set, the other two cleared.
    virtual void CheckDirection(int direction) = 0;
    // Slider 32858.
    virtual void SetSliderRange(int minimum, int maximum) = 0;
    virtual void ClearSliderTicks() = 0;
    virtual void SetSliderTickFrequency(int frequency) = 0;
    virtual void SetSliderPosition(int position) = 0;
    virtual int SliderPosition() = 0;
    virtual void EnableSlider(bool enable) = 0;
    // The read-only edit 32859; setting its text sends its change notification, which
    // runs the redraw.
    virtual void SetPositionText(const std::wstring& text) = 0;
    // The main frame's copy of the slider position.
    virtual void StoreSliderPosition(int position) = 0;
};

class IXYPlotHost {
public:
    virtual ~IXYPlotHost() = default;
    // The 3D view redrawn at once.
    virtual void RedrawView() = 0;
    // The current plane's marked index range (1-based) and its markers.
    virtual void SetSectionRange(int i1, int i2, int j1, int j2) = 0;
    virtual void ShowSectionMarkers(bool show) = 0;
    // The poly-line the renderer draws, and its display.
    virtual void SetPolyLine(const CWHPolyLine* line) = 0;
    virtual void ShowPolyLine(bool show) = 0;
};

// The view's members the commands work on.
struct XYPlotState {
    int& plotType;            // entry of the plot-type combo
    int& section;             // 0-based section at the slider
    int& sectionDirection;    // 0 constant I, 1 constant J, 2 measured sections
    int& distanceAxis;        // 1: X is the distance along the line; 0: the node number
    int& iSectionSeriesCount;
    int& jSectionSeriesCount;
    CWHBndNodeStringSet*& boundaryStrings;
    int& hydrographStringCount;
    int& ratingCurveStringCount;
    int& changeCount;         // completed redraws since the project was opened
    // The displayed variable on the current mesh (or IJ slice) and its range.
    const double* values = nullptr;
    int valueCount = 0;
    double valueMin = 0, valueMax = 0;
    double resultTime = 0;    // time of the result shown
    std::wstring valueTitle{};  // the shown variable with its units, as the view's title has it
    int planeOrientation = 0; // 3D kind: 0 IJ, 1 JK, 2 KI
    int planePositionIJ = 1;
    // The resampled twin of measured section s, or null; empty until the measured
    // sections are resampled on the mesh.
    std::function<const CWHPolyLine*(int section)> simulatedSection{};
};

// The series palette: entry k of the 15 colours for k below 15, else entry k mod 14;
// as 0x00BBGGRR.
std::uint32_t XYSeriesColour(int k);
// "CS I = n", "CS J = n".
std::wstring ISectionName(int n);
std::wstring JSectionName(int n);

class CXYPlotCommands {
public:
    static constexpr int kHybridKind = 7;
    static constexpr int k3DKind = 6;

    // `manager` (the case data manager of the project, may be null) gives the simulation
    // time of constant series.
    CXYPlotCommands(CGlobalData& global, CWareHouse& wareHouse, CFFOrva2d_eem* manager, XYPlotState state,
                    IXYSectionPlot& graph, IXYPlotBar& bar, IXYPlotHost& host);

    void OnSelectICrossSection();
    void OnSelectJCrossSection();
    void OnSelectMeasuredCrossSection();
    void OnAddCrossSection();
    void OnDeleteCrossSection();
    void OnSelchangeXYPlotType();
    void OnToggleXYDistanceAxis();
    void OnChangeXYPlotSection();
    // The shown values changed (a frame, a variable, a load): the section at the slider, the
    // kept sections and the titles follow at once; the view is not drawn again.
    void OnShownValuesChanged();
    void FillXYPlotTypes();
    // One series from a file (its stored name) or, without one, the constant value from 0
    // to the end time.
    void LoadHydrographSeries(const std::wstring& fileName, const std::wstring& seriesName, int series,
                              bool fromFile, double value, double endTime);

    // Update rules: the I and J radios and Add/Delete; the "MCS" radio (none: left as it
    // is); the X-axis toggle (enabled, checked).
    bool SectionCommandsEnabled() const;
    std::optional<bool> MeasuredSectionsEnabled() const;
    std::pair<bool, bool> DistanceAxisState() const;

    // The end time of constant series: the parameter record's simulation time, 3600 s
    // without a case data manager or record.
    double SimulationTime() const;
    // The folder series file names are taken in.
    std::wstring CaseFolder() const;

private:
    bool Loaded() const;
    CWHStructuredMesh* ProjectMesh() const;
    void SetUpSections(int direction);
    void SetColours(int series, int paletteIndex);
    // The mesh the sections run on: the project mesh, in the 3D kind the IJ slice shown
    // (none for another orientation).
    CWHStructuredMesh* SectionMesh() const;
    // The kept sections of the direction, by number; each drawn in the palette entry of its
    // place (entry 0 is the section at the slider's).
    std::vector<int> KeptSections(const CWHStructuredMesh& mesh, int direction);
    void ColourKeptSections(const CWHStructuredMesh& mesh, int direction);
    // The kept sections drawn again from the values shown now, on the X axis in force: the
    // plot shows one frame of one variable, never a section kept from another.
    void PlotKeptSections(const CWHStructuredMesh& mesh, int direction);
    // The title names the sections drawn; the axes say what they count and the units.
    void ShowSectionTitles(const CWHStructuredMesh& mesh, int direction);
    // The points of line n (1-based) of the direction onto series `series`.
    void PlotLine(const CWHStructuredMesh& mesh, int direction, int n, int series);
    // Each false when the branch stopped (no redraw).
    bool DrawSection(const CWHStructuredMesh* mesh);
    void DrawMeasuredSection();
    // The plot emptied, the right axis shown or not, the boundary strings looked up again.
    void BeginBoundaryPlot(short rightAxis);
    // The plot emptied when a type has nothing to draw; false.
    bool NothingToPlot();
    // The message for a chosen hydrograph or rating-curve type that has no boundary string.
    void TellWhyNothingIsPlotted() const;
    bool DrawHydrographs();
    bool DrawRatingCurves();
    // A loaded series of a string's fields, coloured from the palette by its number k.
    void ShowFieldSeries(const std::wstring& name, int k, const CWHScalarField& times, const CWHScalarField& values);
    bool DrawChemicalHydrographs();
    bool DrawWaterQualityHydrographs(int constituent);

    CGlobalData& m_global;
    CWareHouse& m_wareHouse;
    CFFOrva2d_eem* m_manager;
    XYPlotState m_state;
    IXYSectionPlot& m_graph;
    IXYPlotBar& m_bar;
    IXYPlotHost& m_host;
};
