#pragma once
// Values of a structured mesh at points between its nodes, for the section and polyline
// reports: the cell that holds a point and the inverse-distance weights of its four
// corners. A point on a cell's edge or corner belongs to the cell (the first such cell in
// element order), so a section along a grid line is sampled rather than lost.
#include <vector>

class CWHStructuredMesh;

namespace probe {

// A point with the nodes its values come from: the four corners of its cell, or one node
// with weight 1 for a report along the mesh's own nodes.
struct NodeSample {
    double x = 0, y = 0;
    int nodes[4] = {0, 0, 0, 0};
    double weights[4] = {0, 0, 0, 0};
    int count = 0;

    // Sum of weight times the node's value, `value(node)` giving the latter.
    template <class NodeValue>
    double Interpolate(NodeValue&& value) const
    {
        double sum = 0;
        for (int k = 0; k < count; ++k)
            sum += weights[k] * value(nodes[k]);
        return sum;
    }
    static NodeSample AtNode(int node, double x, double y)
    {
        NodeSample s;
        s.x = x;
        s.y = y;
        s.nodes[0] = node;
        s.weights[0] = 1;
        s.count = 1;
        return s;
    }
};

class CCellSampler {
public:
    // The mesh's quadrilateral cells are indexed once here; the mesh must outlive the
    // sampler and keep its nodes and cells meanwhile.
    explicit CCellSampler(const CWHStructuredMesh& mesh);

    // The sample at (x, y), in mesh coordinates; false when no cell holds the point.
    bool Sample(double x, double y, NodeSample& sample) const;
    // The element holding (x, y), or -1.
    int Locate(double x, double y) const;

private:
    bool Holds(int element, double x, double y) const;

    const CWHStructuredMesh& m_mesh;
    // A grid of buckets over the cells' bounding box; each bucket lists, in element
    // order, the cells whose bounding boxes touch it.
    double m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0, m_bucketW = 1, m_bucketH = 1;
    int m_nx = 0, m_ny = 0;
    std::vector<int> m_start;  // m_nx * m_ny + 1 offsets into m_cells
    std::vector<int> m_cells;
};

}
