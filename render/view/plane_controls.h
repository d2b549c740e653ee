#pragma once
// The view's bookkeeping of the 3D slice planes (model kind 6): per orientation IJ, JK and
// KI a 1-based position, a slot array of plane drawables (slot 0 is the sliding plane,
// listed as "Sliding"), a position list and a number list; and every handler of the
// "3D Plot Control" bar. The bar is reached through IPlaneBar, the rest of the view through
// IPlaneHost, so the rules run without a window.
#include <array>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "render/plane_binding.h"

class CGLRenderer;
class CGLStructuredMeshPlane;
class CGlobalData;
class CWareHouse;
class CWHScalarField;
class CWHSubRegion;
namespace grid_stack {
struct Change;
}

// The controls of the "3D Plot Control" bar.
class IPlaneBar {
public:
    virtual ~IPlaneBar() = default;
    // Plane list 33075.
    virtual int PlaneSelection() = 0;  // negative: none
    virtual int PlaneEntryCount() = 0;
    virtual void ClearPlaneList() = 0;
    virtual void AddPlaneEntry(const std::wstring& text) = 0;
    virtual void SelectPlaneEntry(int entry) = 0;
    // Slider 33080 and its position box 33079 (set without a change notification).
    virtual void SetSliderRange(int minimum, int maximum, int tickFrequency) = 0;
    virtual void SetSliderPosition(int position) = 0;
    virtual int SliderPosition() = 0;
    virtual void SetPositionText(const std::wstring& text) = 0;
    // Radio buttons 33076, 33078, 33077 by orientation 0 IJ, 1 JK, 2 KI.
    virtual void CheckOrientation(int orientation) = 0;
    virtual void SetVariableBox(const std::wstring& text) = 0;  // 33100
    virtual void SetMeshCheck(bool checked) = 0;                 // 33132
    virtual void SetVectorCheck(bool checked) = 0;               // 33133
    // Plot-type list 33136: "Color Shading", "Contour Flood", "Contour Flood + Lines",
    // "Contour Lines".
    virtual void FillPlotTypes() = 0;
    virtual void SelectPlotType(int entry) = 0;
    virtual int PlotTypeSelection() = 0;
};

class IPlaneHost {
public:
    virtual ~IPlaneHost() = default;
    virtual void ApplyDisplayVariable() = 0;
    virtual void Redraw() = 0;
    // The Probe dialog, when open, shows the layer of the horizontal planes.
    virtual void SetProbeLayer(int layer) = 0;
};

// The ten vector settings a new plane takes, copied from the template plane.
struct PlaneVectorDefaults {
    double headAngle = 30.0;
    double headLength = 0.25;
    float lineWidth = 2.0f;
    double scale = 1.0;
    int skipI = 1, skipJ = 1;
    int headType = 1;
    int scaleToVelocity = 1;
    int colorType = 0;
    unsigned long color = 0;
};

// The view's plane members the handlers work on (the view owns them, the renderer owns
// the drawables).
struct PlaneState {
    int& orientation;  // 0 IJ, 1 JK, 2 KI
    std::array<int*, 3> positions;
    std::array<std::vector<CGLStructuredMeshPlane*>*, 3> slots;
    // Position lists of IJ, JK and KI, then their number lists; null lists count as empty
    // and are made on first use.
    std::array<std::unique_ptr<CWHSubRegion>, 6>& subRegions;
    // Slot 0 of each orientation; the IJ one is the view's current 3D plane.
    std::array<CGLStructuredMeshPlane**, 3> sliding;
    CGLStructuredMeshPlane*& current2dPlane;
    int& planeSelecting;
    int& planeListRebuilt;
    int& planeMoved;
    int& vectorOverlay;
    PlaneVectorDefaults& defaults;
    const std::wstring& projectName;

    CWHSubRegion& PositionList(int o);
    CWHSubRegion& NumberList(int o);
    int& Position(int o) { return *positions[static_cast<std::size_t>(o)]; }
    std::vector<CGLStructuredMeshPlane*>& Slots(int o) { return *slots[static_cast<std::size_t>(o)]; }
};

// Storage of a whole plane state, for a holder without members of its own.
struct PlaneStateStorage {
    PlaneStateStorage();
    ~PlaneStateStorage();
    PlaneState State();

    int orientation = 0;
    std::array<int, 3> positions{1, 1, 1};
    std::array<std::vector<CGLStructuredMeshPlane*>, 3> slots;
    std::array<std::unique_ptr<CWHSubRegion>, 6> subRegions;
    std::array<CGLStructuredMeshPlane*, 3> sliding{};
    CGLStructuredMeshPlane* current2dPlane = nullptr;
    int planeSelecting = 0, planeListRebuilt = 0, planeMoved = 1, vectorOverlay = 0;
    PlaneVectorDefaults defaults;
    std::wstring projectName;
};

class C3DPlaneControls {
public:
    C3DPlaneControls(CGlobalData& global, CWareHouse& wareHouse, CGLRenderer& renderer, PlaneState state,
                     IPlaneBar& bar, IPlaneHost& host);

    void OnPlaneOrientation(int orientation);
    void FillPlaneList();
    void OnAddPlane();
    void OnDeletePlane();
    void OnChangePlanePosition();
    void OnSelchangePlane();
    // After "Add a Plane" or "Delete a Plane" from the bar or the menu: the plane the list
    // now selects is shown as if chosen there, so the list and the drawn planes agree.
    void ShowSelectedPlane();
    // After an orientation radio: the variable shown on the orientation's plane, with its legend
    // and title, and drawn.
    void ShowOrientationPlanes();
    void OnSelchangePlotType();
    void FillPlanePlotTypes();
    void OnProjectedVector();
    void UpdatePlaneFields(const std::wstring& variable);

    // Update rules: Add, Delete and the vertical editor; the orientation and check boxes;
    // "Projected Vector" (enabled, checked).
    bool PlaneCommandsEnabled() const;
    bool PlaneControlsEnabled() const;
    std::pair<bool, bool> ProjectedVectorState();

    // After an edit of the 3D stack (tools/grid_stack.h): the planes of the family it
    // renumbered take their new names and indices, on a deletion the family's slots show
    // the section before the deleted one (the second when the first was deleted), then
    // every slot and the case plane are bound again to the meshes and fields, whose
    // arrays the edit replaced. The slot lists follow the new counts.
    // A deletion discards a plane named by the discarded section unless it is shown, and
    // answers its index (grid_stack::kNoPlane for none); the undo's change names it again.
    int FollowStackEdit(const grid_stack::Change& change);
    // Whether a slot, a sliding plane or the 2D plane holds the plane.
    bool Displayed(const CGLStructuredMeshPlane* plane);
    // The plane of the case mesh (plane set 0, named by the project key) bound again to
    // the mesh, the bed as its values and height and the water surface as its height.
    void BindCasePlane();

    // The selected plane: slot k of the current orientation, k the plane-list selection.
    CGLStructuredMeshPlane* SelectedPlane();
    // The case's vertical-level file.
    std::wstring VerticalFilePath() const;

private:
    // Data set 0 and the case's field set; the storm track stays as the view bound it.
    PlaneStore Store() const;
    bool Loaded() const;
    void BarFollowsPlane(const CGLStructuredMeshPlane& plane);
    void BindSlice(CGLStructuredMeshPlane& plane, int orientation, int position);
    void BindVelocitySlices(CGLStructuredMeshPlane& plane, int orientation, int position);
    // The plane shows `field`: a field of the case's field set, or a component of `vector`.
    void ShowField(CGLStructuredMeshPlane& plane, const CWHScalarField& field, const std::wstring& vector);
    int ComponentIndex(const std::wstring& vector, const CWHScalarField& field);

    CGlobalData& m_global;
    CWareHouse& m_wareHouse;
    CGLRenderer& m_renderer;
    PlaneState m_state;
    IPlaneBar& m_bar;
    IPlaneHost& m_host;
};
