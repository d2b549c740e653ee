#pragma once
// The planes of one slicing written node by node. Every plane of the variables is looked up
// (or made) first, in the order CFFOrva2d_eem::BuildPlaneSlices gives; then each node's
// per-layer values go at once into its horizontal planes and into the one vertical plane
// of each direction that holds it, while the reader still has them at hand; Finish stamps
// the planes. The planes end as fresh fields written with SetValue would: every value, the
// ranges from their own values, the time.
#include <string>
#include <vector>

class CFFOrva2d_eem;
class CProgressBar;
class CWHScalarField;

namespace plane_slices {

class PlaneWriter {
public:
    // `variables` in the order of the planes; `refillElevation` also refills the vertical
    // "Initial Bed Elevation" planes from the horizontal ones at Finish.
    PlaneWriter(CFFOrva2d_eem& manager, const std::vector<std::wstring>& variables, int levels,
                bool refillElevation);
    PlaneWriter(const PlaneWriter&) = delete;
    PlaneWriter& operator=(const PlaneWriter&) = delete;

    // False when the manager has no mesh or field set to slice into; then nothing is written.
    bool Ready() const { return m_ready; }
    // Node n's values, values[v L + k] for variable v at level k. Nodes come in rising
    // order; a node skipped holds zeros. A node out of order is ignored.
    void Node(int n, const double* values);
    // Zeros for the nodes not given, the ranges, `time` and the display ranges; one
    // progress step per plane group.
    void Finish(double time, CProgressBar* progress = nullptr);

private:
    struct Range {
        double lo, hi;
    };
    void Write(int n, const double* values);
    void FlushStage();
    void RefillElevation();

    bool m_ready = false;
    bool m_refill = false;
    int m_ni = 0, m_nj = 0, m_levels = 0, m_variables = 0;
    int m_next = 0;  // the first node not yet written
    // Planes and their running ranges: horizontal [k V + v], along I [v J + j], along J
    // [v I + i] for V variables. A plane the set would not give in its shape is written into m_sink.
    std::vector<CWHScalarField*> m_horizontal, m_alongI, m_alongJ;
    std::vector<double*> m_horizontalValues, m_alongIValues, m_alongJValues;
    std::vector<Range> m_horizontalRange, m_alongIRange, m_alongJRange;
    std::vector<double> m_sink;
    std::vector<double> m_zeros;
    // The elevation planes of the refill: horizontal by level, vertical by line.
    std::vector<const CWHScalarField*> m_elevation;
    std::vector<CWHScalarField*> m_bedAlongI, m_bedAlongJ;
    // Horizontal values gathered for a few nodes, written plane by plane: the planes tend
    // to start at one offset in their pages, and writing one node into all of them at once
    // keeps evicting them from the cache.
    static constexpr int kStageNodes = 32;
    std::vector<double> m_stage;  // [horizontal plane][node of the stage]
    int m_stageNodes[kStageNodes] = {};
    int m_staged = 0;
};

}
