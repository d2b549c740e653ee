#pragma once
// The "Display Options" sheet without its windows: its pages in sheet order with the start
// page table, the request its runner shows the sheet on, the page models, the field whose
// range the options set, and the view's steps around the sheet: the plane "Options..."
// edits, what OK leaves in the fields, the legend and the 3D planes, and what Apply's
// message takes over.
#include <array>
#include <memory>
#include <vector>

#include "parameters/parameter_page_model.h"

class CGLRenderer;
class CGLStructuredMeshPlane;
class CGlobalData;
class CWareHouse;
class CWHScalarField;
struct PlaneVectorDefaults;

// The view as the sheet's pages reach it.
class IDisplayOptionsHost {
public:
    virtual ~IDisplayOptionsHost() = default;
    // Apply stored the active page: the plane's range goes to the field and the legend, and
    // the view redraws.
    virtual void OnDisplayOptionsApplied() = 0;
    // A slider of the 3D Rotation page moved (1160, 1161 or 1162): the view redraws at once.
    virtual void OnRotationChanged(int sliderId) = 0;
    // The view's OpenGL context made current, for the texture and light set-ups.
    virtual bool MakeCurrent() = 0;
};

enum class DisplayPage : int { General, MeshAndBoundary, Contour, Vector, Legend, Rotation3D, Textures, Light };

struct DisplayPageInfo {
    DisplayPage page;
    int templateId;
    const wchar_t* caption;
};

// The pages in sheet order: the order of the tabs and of storing on OK.
const std::array<DisplayPageInfo, 8>& DisplayPages();
// The sheet index of a start page value (0 General, 1 Contour, 2 Mesh and Boundary, 3 Vector,
// 4 Legend, 5 3D Rotation, 6 Light; any other value General). Textures is never the start.
int DisplayStartPageIndex(int startPage);

struct DisplayOptionsRequest {
    int startPage = 0;
    CGLRenderer* renderer = nullptr;
    CGLStructuredMeshPlane* plane = nullptr;
    CGlobalData* global = nullptr;
    IDisplayOptionsHost* host = nullptr;
};

std::unique_ptr<IParameterPageModel> MakeDisplayPageModel(DisplayPage page, const DisplayOptionsRequest& request);

// The field of the current variable: the scalar field named by CGlobalData::m_scalarVariable
// in the case's field set; failing that, when the vector variable has another name, that
// vector field's component of the scalar's name.
struct DisplayTarget {
    CWHScalarField* field = nullptr;
    bool scalar = false;  // a scalar field, not a component
};
DisplayTarget FindDisplayTarget(CWareHouse& wareHouse, const CGlobalData& global);

// The view's members around the sheet.
struct DisplayOptionsView {
    CGLStructuredMeshPlane* current2dPlane = nullptr;
    int planeOrientation = 0;     // 0 IJ, 1 JK, 2 KI
    int planeListSelection = -1;  // the "3D Plot Control" bar's plane list; negative: none
    std::array<const std::vector<CGLStructuredMeshPlane*>*, 3> planeSlots{};
    CWHScalarField* displayedField = nullptr;
    PlaneVectorDefaults* vectorDefaults = nullptr;
};

// The plane "Options..." edits and, for the 3D kind, the head plane of the plane set of the
// current orientation ("Plane_IJ", "Plane_JK" or "Plane_KI").
struct DisplayOptionsPlanes {
    CGLStructuredMeshPlane* edited = nullptr;
    CGLStructuredMeshPlane* setHead = nullptr;
};
// Before the sheet: the planes, and the edited plane's keep flag from the shown field.
DisplayOptionsPlanes PrepareDisplayOptions(CGlobalData& global, CGLRenderer& renderer, const DisplayOptionsView& view);
// After OK: the kept variable, the target field's ranges and fixed flag, the legend's range
// and levels, the plane's colour scheme, and for the 3D kind the settings copied onto the
// set's head plane and every slice plane. The caller redraws.
void FinishDisplayOptions(CGlobalData& global, CWareHouse& wareHouse, CGLRenderer& renderer,
                          const DisplayOptionsView& view, const DisplayOptionsPlanes& planes);
// Apply's message: the range of the head plane of the renderer's first plane set into the
// target field's display range and the legend, with the legend's levels. The caller redraws.
void TakeAppliedDisplayOptions(CGlobalData& global, CWareHouse& wareHouse, CGLRenderer& renderer);
