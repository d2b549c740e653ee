#pragma once
// The view's tool, named by its interaction mode (0 to 57, 2 pan by default): which
// command sets which mode, the cursor that names the tool, and the update rules of the
// navigation modes.
namespace interaction {

enum Mode : int {
    kNone = 0,
    kZoomBox = 1,
    kPan = 2,
    kRotate = 4,
    kSelect = 5,
    kAddText = 6,
    kAddNodeString = 7,
    kSelectNodeString = 8,
    kDeleteNodeString = 9,
    kModifyNodeString = 10,
    kMoveKLine = 19,
    kPanImage = 21,
    kReferencePoint = 22,
    kRectangle = 23,
    kPolygon = 24,
    kInterpolateI = 27,
    kInterpolateJ = 28,
    kAddContourLabel = 29,
    kDeleteContourLabel = 30,
    kAddMonitorPoint = 31,
    kDeleteMonitorPoint = 32,
    kProbe = 33,
    kPolylinePick = 34,
    kAddStructure = 35,
    kDeleteStructure = 36,
    kMeasure = 37,
    kAddPointDischarge = 41,
    kDeletePointDischarge = 42,
    kSelectPointDischarge = 43,
    kPointSelector = 44,
    kLineSelector = 45,
    kPolygonSelector = 46,
    kShapeSelector = 47,
    kAddSimpleShape = 48,
    kDeleteShape = 49,
    kDemArea = 50,
    kAddSandbag = 51,
    kDeleteSandbag = 52,
    kSelectSandbag = 53,
    kSelectStructure = 55,
    kAddLocalMesh = 56,
    kDeleteLocalMesh = 57,
};

// The mode a command sets, -1 for a command that sets none.
int ModeOfCommand(int command);
// The mode after the command: the toggling commands (zoom box, pan, rotate, select) turn
// every mode off when their own mode is current.
int ModeAfterCommand(int command, int currentMode);
// The cursor resource of a mode.
int CursorFor(int mode, int toolStep, int rectangleStep);
// The two-point picks, with their counter: the rectangle step for mode 23. A node string
// on the hybrid kind's unstructured mesh is picked node by node instead.
bool IsTwoPointPick(int mode, int modelKind = 0);

// Update rules of the mode commands; `dataLoaded` for a case geometry or layers, `imageLoaded`
// for a background picture, `view3D` for the 3D view.
struct ModeUpdate {
    bool enabled = false;
    bool checked = false;
};
ModeUpdate NavigationModeUpdate(int command, int mode, bool dataLoaded, bool imageLoaded, bool view3D);
// The mesh-tool mode commands (32888, 32886, 32889, 32887, 32894, 32893, 32895, 32892) with
// a case geometry loaded or not: none is offered for the flood FVM kind (4), only Move
// Node for the hybrid kind (7), and Move K Line (32895) never; each is checked in its mode.
ModeUpdate MeshModeUpdate(int command, int mode, bool geometryLoaded, int modelKind);

}
