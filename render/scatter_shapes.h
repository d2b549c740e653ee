#pragma once
// Scatter points and the shapes of shapefile layers as the renderer draws and picks them.
// The drawing operations are CGLRenderer members (scatter_shapes.cpp); what needs no
// OpenGL is here.
#include <GL/glu.h>

#include "datastore/shape_record.h"

class CGlobalData;

// Vertex storage of the shape tessellator: components pass through single precision.
class CGLNormalVector {
public:
    virtual ~CGLNormalVector() = default;
    void SetComponent(int index, float value)
    {
        if (index >= 0 && index < 3)
            m_xyz[index] = value;
    }
    double X() const { return m_xyz[0]; }
    double Y() const { return m_xyz[1]; }
    double Z() const { return m_xyz[2]; }
    double* Data() { return m_xyz; }

private:
    double m_xyz[3] = {0, 0, 0};
};

struct CGLTessellatorDeleter {
    void operator()(GLUtesselator* tessellator) const { gluDeleteTess(tessellator); }
};

// The rainbow of the scatter points: blue, cyan, green, yellow and red at the minimum, the
// quarters and the maximum, linear between; blue at or below the minimum, red above the
// maximum.
void ShapeValueColor(double value, double min, double max, float& red, float& green, float& blue);

// Index of the first visible shape hit at (x, y) in drawing coordinates, or -1: mode 0 tests
// every kind, 1 points only, 2 lines only, 3 polygons only. Points are hit within the
// tolerance of the shared mesh extent's spans / 5000 times the shape's point scale, lines
// when the point is in the bounding box of a segment of one part grown by that tolerance,
// polygons by the crossings of a ray. On a hit the shape's layer becomes the selected layer
// of `global`.
int PickShapeAt(const CSHPObject* shapes, int count, double x, double y, int mode, CGlobalData& global);
