#pragma once
// The grid exports find, for a sample point, the triangle of the mesh that gives its
// value. Each cell of a structured mesh that has an active corner is cut into four
// triangles about its centre; the search order runs J-cell by J-cell, I-cell by I-cell
// within, and triangle by triangle within a cell, and the last triangle in that order that
// holds the point wins. The index buckets the cells by their extent, so that a point is
// tested only against the cells whose extent holds it: the answer is the one a scan over
// every cell of the window gives.
#include <cstddef>
#include <cstdint>
#include <vector>

class CWHMeshNode;
class CWHStructuredMesh;

namespace orva {
class WorkerPool;
}

namespace gis {

// Mesh cell (ic, jc) of an I x J mesh: corners 0 to 3 are the nodes m = ic + jc I, m + 1,
// m + I + 1 and m + I; point 4 is the centre, the mean of the four. Triangle k is made of
// corner k, corner k + 1 (corner 3 is followed by corner 0) and the centre.
struct CellTriangles {
    double x[5] = {}, y[5] = {};
    long long node[4] = {};

    void Make(const CWHMeshNode* nodes, int I, int ic, int jc);
    // Even-odd test of the point against triangle k.
    bool Holds(int k, double px, double py) const;
    // The value at the point in triangle k, from the node values (the centre takes their mean).
    double Interpolate(int k, const double* values, double px, double py) const;
};

// Whether cell (ic, jc) takes part in the search: at least one corner is active.
bool CellTakesPart(const CWHMeshNode* nodes, int I, int ic, int jc, int activeCode);

class CMeshCellIndex {
public:
    struct Hit {
        int ic = -1, jc = -1, triangle = -1;
        bool Found() const { return triangle >= 0; }
    };

    // The mesh holds I x J nodes (at least). A pool shares the work of placing the cells.
    explicit CMeshCellIndex(const CWHStructuredMesh& mesh, orva::WorkerPool* pool = nullptr);

    // Among the cells that take part with ic in [iFrom, iTo) and jc in [jFrom, jTo), the
    // last triangle in search order that holds the point; `cell` (when given) receives the
    // triangles of the hit's cell.
    Hit FindLast(double x, double y, int iFrom, int iTo, int jFrom, int jTo, CellTriangles* cell = nullptr) const;
    // The value at the point in the triangle of a hit.
    double Interpolate(const Hit& hit, const double* values, double x, double y) const;

private:
    // Tests the cells of the keys [first, last) from the last one down, for the first hit
    // above `floor`; false when none. `boxed`: bucket cells, whose boxes are tried first.
    bool SearchDown(const std::int32_t* first, const std::int32_t* last, std::int64_t floor, double x, double y,
                    int iFrom, int iTo, int jFrom, int jTo, bool boxed, Hit& hit, CellTriangles& cell) const;
    std::size_t Bucket(double x, double y) const;

    const CWHMeshNode* m_nodes = nullptr;
    int m_I = 0, m_J = 0;
    // The extent of each listed cell by key, rounded outwards to floats: a quick test before
    // the cell's triangles are made.
    struct FloatBox {
        float minX, maxX, minY, maxY;
        bool Holds(double x, double y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
    };
    std::vector<FloatBox> m_boxes;
    // Cell keys jc (I - 1) + ic, rising within each bucket and in the wide list.
    std::vector<std::size_t> m_bucketStart;
    std::vector<std::int32_t> m_bucketCells;
    // Cells over many buckets or with a corner off the finite plane, tried for every point.
    std::vector<std::int32_t> m_wideCells;
    double m_minX = 0, m_minY = 0, m_bucketSize = 1;
    std::size_t m_columns = 0, m_rows = 0;
};

}
