#pragma once
// The even-odd test of many points against one polygon of many vertices, answering what
// the crossing count over every edge with SegmentCrossesRay answers (closing edge
// included); a polygon of fewer than three vertices holds no point.
//
// The edges are sorted once into horizontal bands. Within a band, an edge that crosses it
// from bottom to top (away from its ends) crosses the ray of every point of the band far
// enough to its left and of none far enough to its right; those edges are kept sorted by
// where they lie, so a point counts them by a binary search and tests exactly only the few
// that pass close to it, and the edges ending inside the band. Where the margins of
// SegmentCrossesRay's tolerances cannot be bounded an edge is always tested.
#include <vector>

class CPolygonScan {
public:
    CPolygonScan(const double* xs, const double* ys, int n);

    bool Inside(double x, double y) const;

private:
    struct Edge {
        double x1, y1, x2, y2;
        double right;  // no ray from beyond this x crosses the edge
    };
    // An edge crossing a band whole: rays from left of `from` cross it, from right of `to`
    // they do not, in between it is tested.
    struct Crossing {
        double from, to;
        int edge;
    };
    struct Band {
        std::vector<Crossing> crossings;  // by `from`
        double widest = 0;                // the largest to - from
        std::vector<int> tested;          // every other edge reaching the band
    };
    bool Test(int edge, double x, double y) const;
    void Classify(int edge, int band, double low, double high);

    std::vector<Edge> m_edges;
    std::vector<Band> m_bands;
    double m_yLow = 0, m_yHigh = 0, m_xHigh = 0, m_bandHeight = 0;
    bool m_finite = true;
};
