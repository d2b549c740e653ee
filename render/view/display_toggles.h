#pragma once
// The show/hide switches of the "View" tool bar and menus: the plane switches of the
// current plane (for model kind 6 of the selected slice and its orientation's base plane,
// keeping the "3D Plot Control" bar in step) and the scene switches. Commands are the
// menu ids.
#include <string>

class CGLRenderer;
class CGLStructuredMeshPlane;
class CGlobalData;
class CWHFieldSet;
class IViewAxes;
struct PlaneStore;

namespace toggles {

enum Command : int {
    kBoundary = 32830,
    kMesh = 32814,
    kMeshColors = 32815,
    kVectors = 32831,
    kUniformVectors = 32832,
    kVectorColors = 32833,
    kShading = 32834,
    kContourLines = 32835,
    kFloodedContour = 32837,
    kFloodAndLines = 32838,
    kContourColors = 32836,
    kDryArea = 32976,
    kPoints = 32839,
    kLegend = 32840,
    kTitle = 32841,
    kTime = 32849,
    kAxes = 32843,
    kModelView = 32844,
};

// The planes a switch acts on. Outside kind 6 `current` (the head plane of the head
// plane set); for kind 6 `selected` (none without a plane-list selection) and `base`, the
// head plane of the orientation's plane set.
struct Targets {
    bool kind6 = false;
    CGLStructuredMeshPlane* current = nullptr;
    CGLStructuredMeshPlane* selected = nullptr;
    CGLStructuredMeshPlane* base = nullptr;
};

// What the bar of kind 6 is to show afterwards (-1: unchanged).
struct BarFollow {
    int meshCheck = -1;
    int vectorCheck = -1;
    int plotType = -1;
};

// One plane switch (every command above down to kContourColors). `store` holds the
// project's mesh and fields (the velocity components are bound from it); `axes` may be null.
BarFollow ApplyPlaneSwitch(int command, const Targets& t, const PlaneStore& store, IViewAxes* axes,
                           int& vectorOverlay);

// The plane switches' update: enabled and checked.
struct UpdateState {
    bool enabled = false;
    bool checked = false;
};
UpdateState PlaneSwitchState(int command, const Targets& t, bool loaded, const CGLStructuredMeshPlane* project2D);

// Dry area: the new flag is the opposite of `current`'s, written to the project's 2D plane,
// the current plane and, for kind 6, to the IJ planes below the top level.
void ApplyDryArea(CGLStructuredMeshPlane* current, CGLStructuredMeshPlane* project2D,
                  CGLStructuredMeshPlane* const* ijPlanes, int ijCount);

// Scene switches: points, legend, title, time and axes (margins in the shared state).
void ApplySceneSwitch(int command, CGLRenderer& renderer, CGlobalData& g);
bool SceneSwitchChecked(int command, CGLRenderer& renderer, const CGlobalData& g);

}
