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

// The calls the cross-section plot of the "XY Plot" bar receives.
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

// `plot` may be null (no XY plot bar). `shown` keeps what it held where nothing is found.
DisplayVariableResult ApplyDisplayVariable(CGlobalData& global, CWareHouse& wareHouse, CGLRenderer& renderer,
                                           const DisplayVariableView& view, IXYSectionPlot* plot,
                                           DisplayedField& shown);
