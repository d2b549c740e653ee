#pragma once
// The arithmetic of looking around the scene: the full extent, stepwise zoom, the zoom box,
// panning, rotating, the vertical exaggeration, the arrow keys and the 2D/3D switch. The
// view's world box is six doubles x min, x max, y min, y max, z min, z max with the world
// origin subtracted; the shared state's visible box is in stored coordinates.
#include <array>

class CGlobalData;

using ViewBox = std::array<double, 6>;

// The 2D axes of the scene, where the scene has them (the renderer's axes object).
class IViewAxes {
public:
    virtual ~IViewAxes() = default;
    virtual void SetViewSpan(double width, double height) = 0;
    virtual void SetPanOffset(double dx, double dy) = 0;
    virtual void MoveOrigin(double dx, double dy, int relative) = 0;
    virtual void UpdateTickLabels() = 0;
};

namespace navigation {

// The full scene box less the origin; the visible box becomes the scene box.
void ZoomToFullSize(CGlobalData& g, ViewBox& extent);

// One step: each end moves by 10 % of the current width (height), inward to zoom in and
// outward to zoom out; the visible box follows, its set flag raised.
void StepZoom(CGlobalData& g, ViewBox& extent, bool zoomIn);
// The same step on one (minimum, maximum) pair, as for the picture's view box.
void StepZoomPair(double& lo, double& hi, bool zoomIn);

// The new vertical scale: +-1 for model kind 6, +-0.5 otherwise, never below 0.2 going down.
double VerticalScaleStep(double scale, int modelKind, bool up);

enum class ArrowKey { Left, Right, Up, Down };
// Rotation by one degree: Left/Right about Z, Up/Down about X.
void RotateByArrow(ArrowKey key, double& rotationX, double& rotationZ);

// What switching between the 2D and the 3D view sets.
struct ViewSwitch {
    int view2D = 1;
    int lightOn = 0;
    double rotationX = 0, rotationY = 0, rotationZ = 0;
    bool keepRotationY = false;  // into 3D the rotation about Y stays
    bool setupLighting = false;  // set the lighting up (into 3D)
    bool disableLighting = false;  // lighting, light 0, colour material, normalisation off
    int depthTest = 0;  // 1 enable, 0 disable
    int marginTop = 50, marginBottom = 10, marginLeft = 10, marginRight = 10;
    bool zoomFull = false;  // and the pan mode (back in 2D)
};
ViewSwitch SwitchView(bool currently2D, int modelKind, int showAxes, double rotationZ2D);

// The zoom box from two world points: false (nothing to change) when it is thinner than
// 1e-10 in x or y.
bool ZoomBox(double x1, double y1, double x2, double y2, double& xMin, double& xMax, double& yMin, double& yMax);

// The pan: the drag-start box moved back by the world displacement d.
ViewBox PanBox(const ViewBox& start, double dx, double dy, double dz);

// The rotation drag: 0.1 degree per logical pixel of the screen, down increases the angle
// about X, right the angle about Z.
void RotateByDrag(double startX, double startZ, double downX, double downY, double x, double y, double& rotationX,
                  double& rotationZ);

}
