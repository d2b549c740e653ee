#pragma once
// Showing the current variable (CGlobalData::m_scalarVariable within
// CGlobalData::m_vectorVariable): the field is found by its display name, bound to the plane
// the renderer draws, and the plane's and the legend's value ranges, the titles, the
// variable box of the 3D bar and the cross-section plot are set. The main view runs this
// after every change of what is shown and then redraws when told to.
#include <array>
#include <string>
#include <vector>

class CGLRenderer;
class CGLStructuredMeshPlane;
class CGlobalData;
class CWareHouse;
class CWHScalarField;

// The calls the graph control of the "XY Plot" bar receives, named as its wrapper names
// them (integer widths as the control's dispatch table gives them). SetBaseSeries is the
// wrapper's SetLabelNumber.
class IXYSectionPlot {
public:
    virtual ~IXYSectionPlot() = default;
    virtual int GetSeriesCount() = 0;
    virtual void SetBaseSeries(const std::wstring& name, short number) = 0;
    virtual void SetTitle(const std::wstring& title) = 0;
    virtual void SetYAxisTitle(const std::wstring& title) = 0;
    virtual void SetY2AxisTitle(const std::wstring& title) = 0;
    virtual void SetXAxisTitle(const std::wstring& title) = 0;
    virtual void SetAxisRanges(double x0, double x1, double y0, double y1) = 0;
    virtual void SetSectionPointCount(short series, int count) = 0;

    virtual void SetYRange(double minimum, double maximum) = 0;
    virtual void SetY2Range(double minimum, double maximum) = 0;
    virtual void ShowY2Axis(short show) = 0;
    // The arrays are read during the call only.
    virtual void SetSeriesData(const std::wstring& name, short series, int count, const double* x,
                               const double* y) = 0;
    virtual void CreateSeries(const std::wstring& name, short series, int count) = 0;
    virtual void SetPoint(short series, short point, double x, double y) = 0;
    virtual void SetSeriesName(short series, const std::wstring& name) = 0;
    virtual short SeriesExists(const std::wstring& name) = 0;
    virtual void AddSectionEntry(const std::wstring& name, short number) = 0;
    virtual void RenameSeries(const std::wstring& name, short number) = 0;
    virtual void DeleteSeries(const std::wstring& name) = 0;
    // Colours as 0x00BBGGRR.
    virtual void SetSeriesColor(short series, unsigned colour) = 0;
    virtual void SetSeriesLineColor(short series, unsigned colour) = 0;
    virtual void SetSeriesStyle(short series, short style) = 0;
    // Value axis of a series (by number, by name): 0 left, 1 right.
    virtual void SetSeriesOption(short series, short axis) = 0;
    virtual void SetSeriesLabel(const std::wstring& name, short axis) = 0;
    virtual void SetPlotSwitch1(short value) = 0;
    virtual void SetPlotSwitch2(short value) = 0;
    virtual void SetPlotSwitch3(short value) = 0;
    virtual void SetPlotSwitch4(short value) = 0;
    virtual void SetPlotSwitch5(short value) = 0;
    virtual void SetPlotSwitch6(short value) = 0;
    virtual double GetSeriesXMin(short series) = 0;
    virtual double GetSeriesXMax(short series) = 0;
    virtual double GetSeriesYMin(short series) = 0;
    virtual double GetSeriesYMax(short series) = 0;
    virtual void RemoveAllSeries() = 0;
    virtual void SetTimeMarker(double time) = 0;
    virtual void Redraw() = 0;
};

// What the operation reads of the view besides the shared state, the warehouse and the
// renderer.
struct DisplayVariableView {
    int historyRangeMode = 1;  // 0 Local, 1 Global, 2 Customized
    int xyPlotType = 0;        // 0 "Cross Section"
    int sectionDirection = 0;  // 0 I, 1 J, 2 measured sections
    int xAxisDistance = 0;
    // The 3D slices: orientation 0 IJ, 1 JK, 2 KI, the 1-based positions and the slot
    // arrays of the three orientations; the selection of the plane list (negative: none).
    int planeOrientation = 0;
    std::array<int, 3> planePositions{1, 1, 1};
    std::array<const std::vector<CGLStructuredMeshPlane*>*, 3> planeSlots{};
    int planeSelection = -1;
};

// What describes the shown field afterwards.
struct DisplayedField {
    CGLStructuredMeshPlane* current2dPlane = nullptr;
    CWHScalarField* field = nullptr;
    double* values = nullptr;
    double min = 0, max = 0;
};

struct DisplayVariableResult {
    bool redraw = false;
    bool variableBoxSet = false;  // the 3D bar's variable box takes variableBox
    std::wstring variableBox;
};

// Whether the case's flow fields (depth, velocity, shear, also of the 3D slices) are those of
// results that are loaded: flow results or a history, the sediment, water-quality and
// chemical results and histories read with the flow history beside them, or the 3D results
// that carry the flow. Run Simulation's refresh drops the states, not the
// fields: what the fields still hold is then no dry area and no arrows to draw.
bool FlowFieldsLoaded(const CGlobalData& global);

// `plot` may be null (no XY plot bar). `shown` keeps what it held where nothing is found.
DisplayVariableResult ApplyDisplayVariable(CGlobalData& global, CWareHouse& wareHouse, CGLRenderer& renderer,
                                           const DisplayVariableView& view, IXYSectionPlot* plot,
                                           DisplayedField& shown);
