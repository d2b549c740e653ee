#pragma once
// A polygon digitised over a mesh plane, in world coordinates, with the volume sums of the
// last volume operation on it.
#include <vector>

class CGLPolygonXY {
public:
    CGLPolygonXY() = default;
    virtual ~CGLPolygonXY() = default;

    // Appends a vertex; index must be the vertex count before the call.
    void AddVertex(int index, double x, double y);
    // Drops the vertices from n on (undo of the last points).
    void TruncateVertices(int n);
    // Squares a four-vertex polygon into a rectangle along the axis of its mid-sides.
    void MakeSquare();
    void SetVolumes(double erosion, double deposition, double area);
    // 1 when (x, y) lies inside by the even-odd count of edge crossings.
    int Contains(double x, double y) const;
    void Draw(const unsigned char rgb[3], double z) const;

    int m_vertexCount = 0;
    std::vector<double> m_x = std::vector<double>(1, 0.0), m_y = std::vector<double>(1, 0.0);
    double m_erosion = 0;
    double m_deposition = 0;
    double m_area = 0;
    double m_meanDepth = 0;
    double m_netVolume = 0;
    double m_originX = 0, m_originY = 0;
};
