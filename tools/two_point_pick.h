#pragma once
// The two-point pick shared by the node-string, rectangle, interpolation, structure,
// point-discharge and sub-domain tools: the first release marks the node under it, the
// second gives the ordered 1-based index range of the two nodes to the tool.
#include <array>

class CWHStructuredMesh;

struct TwoPointPickStep {
    int step = 0;            // 1 first pick made, 2 range complete
    int i = 0, j = 0;        // 1-based node of the first pick (step 1)
    int i1 = 0, i2 = 0, j1 = 0, j2 = 0;  // ordered 1-based range (step 2)
};

// One release at world point (wx, wy) (origin not added). `counter` is the tool's progress
// (the rectangle step for the rectangle tool, the tool step otherwise) and is raised
// first; the picks are the view's first and second pick, which modes 41 and 56 snap to
// the stored coordinates of their node. `originX`, `originY` make stored points.
TwoPointPickStep TwoPointRelease(int mode, int& counter, double wx, double wy, double originX, double originY,
                                 CWHStructuredMesh& mesh, std::array<double, 2>& firstPick,
                                 std::array<double, 2>& secondPick);
