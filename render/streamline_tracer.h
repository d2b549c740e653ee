#pragma once
// Streamline seeds and tracing over a mesh plane's velocity field, free of OpenGL.
#include <vector>

#include "datastore/mesh_node.h"
#include "datastore/point_cloud.h"

struct StreamlineField {
    const CWHMeshNode* nodes = nullptr;
    int nodeCount = 0;
    int nI = 0, nJ = 0;
    const CWHMeshElement* elements = nullptr;
    int elementCount = 0;
    const double* u = nullptr;
    const double* v = nullptr;
    const double* w = nullptr;
    const double* zValues = nullptr;
    const double* depths = nullptr;
    double minDepth = 0.04;
    int activeCode = 0, inactiveCode = -10000, boundaryCode = -20000;
    double originX = 0, originY = 0, originZ = 0;
    double g1 = 1, g2 = 0;  // georeference rotation terms
    double meanCellSize = 1;
    double speedMean = 1;
    int pointSpacing = 4;
};

struct SpeedStatistics {
    double min = 1e20, max = -1e20, mean = 1.0;
};

// Speeds over the non-inactive nodes and the seed marks (the boundary code marks a seed):
// inflow nodes of boundary edges and about 300 nodes spread over the speed distribution.
SpeedStatistics ComputeStreamlineSeeds(const StreamlineField& field, std::vector<int>& seedMarks);

// Sorts node indices by ascending speed with the Shell sort of gaps 2^K - 1, ..., 1.
void SortBySpeed(std::vector<int>& nodes, const std::vector<float>& speed);

// Finds the element holding a drawing-frame point quickly and in the order of a linear
// scan over the first `scanCount` elements: the first element in order that holds the
// point and has fewer than four dry corners.
class ElementLocator {
public:
    explicit ElementLocator(const StreamlineField& field);
    int Find(double x, double y) const;

private:
    const StreamlineField& m_field;
    int m_scanCount = 0;
    double m_x0 = 0, m_y0 = 0, m_cell = 1;
    int m_cols = 0, m_rows = 0;
    std::vector<int> m_start;     // per bucket, into m_elements
    std::vector<int> m_elements;  // element indices, ascending within each bucket
    std::vector<double> m_boxes;  // per element: x min, x max, y min, y max (drawing frame)
};

// Traces one seed into `line` (points relative to the world origin).
void TraceStreamline(const StreamlineField& field, const ElementLocator& locator, int seed, CWHPolyLine& line);

// Longest and mean length in points (the mean over non-empty lines, 0 without one), then
// every line of more than one and fewer than the mean points resampled to the mean.
void EqualiseStreamlines(std::vector<CWHPolyLine>& lines, int& maxPoints, int& meanPoints);
