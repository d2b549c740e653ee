#pragma once
// The value tools of the initial-condition variables: which variable each tool edits, and
// the steps run once the view has a finished rectangle, a closed polygon or a click point.
// Every change goes through one numbered edit record so that Undo can replay it.
#include <functional>
#include <string>

class CEditHistory;
class CFFOrva2d_eem;
class CGLStructuredMeshPlane;
class CWHScalarField;
class CGlobalData;

namespace value_regions {

// The variable lists of the rectangle, polygon and interpolation tools.
bool InRectangleList(const CGlobalData& g);
bool InPolygonList(const CGlobalData& g);
bool InInterpolationList(const CGlobalData& g);

// The value dialog's mode for the displayed variable (0 free value with an operator).
int DialogMode(const CGlobalData& g);
// The case-file change flag an edit of the displayed variable raises, -1 for none.
int ChangeFlag(const CGlobalData& g);

// The vertical-distribution files of a "3D Bed Level" rectangle: the case data manager
// that writes ".given.fu3", the ".given.fuz" read for the stretching parameters, and the
// view's stretching E, D and S (shared with "Vertical Distribution").
struct BedLevelFiles {
    CFFOrva2d_eem* manager = nullptr;
    std::wstring givenPath;         // ".given.fuz"
    std::wstring distributionPath;  // ".given.fu3"
    double* stretching[3] = {nullptr, nullptr, nullptr};
};

// What the steps work on; the plane's nodes and elements are bound to the case mesh.
struct Target {
    CEditHistory& history;
    CGLStructuredMeshPlane& plane;
    CGlobalData& global;
    std::wstring selectedPointsPath;  // the case's ".sel"
    BedLevelFiles bedLevels = {};
    // Draws the view once the range is shown, before the value dialog; may be empty.
    std::function<void()> redraw = nullptr;
};

// The edited field: the scalar field of the displayed name, else that component of the
// displayed vector field; null when there is neither.
CWHScalarField* EditedField(Target& t);
// The plane bound again to the case (a change of node types makes the cells anew);
// `showEdited`: it shows the edited field.
void BindEditedPlane(Target& t, bool showEdited);

enum class Outcome { Edited, Cancelled, Refused, Volumes, Nothing };

// A rectangle (1-based, I1 <= I2, J1 <= J2) finished in the rectangle mode.
Outcome ApplyToRectangle(Target& t, int i1, int i2, int j1, int j2);
// "For Whole Domain": its variable list, and the edit over every node (no selected points).
bool InWholeDomainList(const CGlobalData& g);
Outcome ApplyToWholeDomain(Target& t);
// The head polygon closed: values inside it, or its volumes while "Bed Change" is shown
// (`volumes` gets deposition, erosion and area then).
Outcome ApplyToClosedPolygon(Target& t, double volumes[3]);
// A click on a polygon in the selecting mode (x, y with the origin added).
Outcome ApplyToSelectedPolygon(Target& t, double x, double y, double volumes[3]);
// A range finished in an interpolation mode (direction 0 along I, 1 along J).
Outcome InterpolateRange(Target& t, int i1, int i2, int j1, int j2, int direction);

}
