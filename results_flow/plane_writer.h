#pragma once
// The planes of one slicing written node by node. Every plane of the variables is looked up
// (or made) first, in the order CFFOrva2d_eem::BuildPlaneSlices gives; then the nodes'
// per-layer values are gathered a row of nodes at a time and each row goes into its
// horizontal planes and into the vertical planes that cross it; Finish stamps the planes.
// The planes end as fresh fields written with SetValue would: every value, the ranges from
// their own values (those of the nodes given: a node skipped holds a zero no range takes),
// the time.
//
// The rows can be split into parts that threads fill at once: a part writes only its own
// rows of the planes and keeps its own ranges, which Finish joins.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class CFFOrva2d_eem;
class CProgressBar;
class CWHScalarField;

namespace plane_slices {

class PlaneWriter {
public:
    // `variables` in the order of the planes; `refillElevation` also refills the vertical
    // "Initial Bed Elevation" planes from the horizontal ones at Finish. The rows are split
    // into `parts` (at most one a row). `found`: what Lookup gave for the same arguments,
    // with no field of the set added, removed or renamed since; else the planes are looked
    // up here.
    PlaneWriter(CFFOrva2d_eem& manager, const std::vector<std::wstring>& variables, int levels,
                bool refillElevation, int parts = 1, const std::vector<CWHScalarField*>* found = nullptr);
    // The planes a writer of these arguments takes, as the field set holds them now (null
    // where none of the name is), looked up and nothing changed: for a reader that looks
    // them up while its frame is read, and makes or resets them only once it has it.
    static std::vector<CWHScalarField*> Lookup(CFFOrva2d_eem& manager, const std::vector<std::wstring>& variables,
                                               int levels, bool refillElevation);
    PlaneWriter(const PlaneWriter&) = delete;
    PlaneWriter& operator=(const PlaneWriter&) = delete;

    // False when the manager has no mesh or field set to slice into; then nothing is written.
    bool Ready() const { return m_ready; }
    int Parts() const { return static_cast<int>(m_parts.size()); }
    // The nodes of part p: [first, end).
    std::pair<int, int> PartNodes(int p) const;

    // Node n's values, values[v L + k] for variable v at level k. Nodes come in rising
    // order; a node skipped holds zeros. A node out of order, or outside the part, is ignored.
    void Node(int n, const double* values) { Node(0, n, values); }
    void Node(int part, int n, const double* values);
    // Where node n's values go, for a reader that decodes straight into them: variable v at
    // level k at [v Stride() + k]. Every one of them must be written before the next call
    // (or Node, or the part's end). Null where Node would ignore the node.
    double* Slots(int n) { return Slots(0, n); }
    double* Slots(int part, int n);
    std::size_t Stride() const { return static_cast<std::size_t>(m_levels) * static_cast<std::size_t>(m_ni); }
    // Zeros for the part's nodes not given, its last rows written out. Only the thread that
    // fills the part calls it; Finish ends the parts not ended.
    void EndPart(int part);
    // Zeros for the nodes not given, the ranges of the given ones, `time` and the display ranges; one
    // progress step per plane group.
    void Finish(double time, CProgressBar* progress = nullptr);

private:
    struct Range {
        double lo, hi;
    };
    // One part's rows [firstRow, endRow): its block of rows as the nodes give their values,
    // [row of the block][v][i][k], and its ranges of the planes that cross other parts too.
    // A finished row is the vertical plane along I of each variable as it stands and a
    // strided read of each horizontal plane's row; a finished block gives every plane along
    // J a run of rows x L values. Every plane is so written in runs, not one value at a
    // time into 7 (L + I + J) planes.
    struct Part {
        int firstRow = 0, endRow = 0;
        int next = 0;  // the first node not yet written
        bool ended = false;
        std::vector<double> rows;
        std::vector<double> run;  // one plane's run, gathered
        std::vector<Range> horizontal, alongJ, bedAlongJ;
        // Per node of the block's rows, 1 where it was not given; per block row, how many.
        std::vector<unsigned char> skipped;
        std::vector<int> rowSkips;
    };
    std::size_t BlockRow(const Part& part, int j) const
    {
        return static_cast<std::size_t>((j - part.firstRow) % m_blockRows);
    }
    double* RowOf(Part& part, int j)
    {
        return part.rows.data() + static_cast<std::size_t>((j - part.firstRow) % m_blockRows) * RowValues();
    }
    std::size_t RowValues() const { return static_cast<std::size_t>(m_variables) * Stride(); }
    // The slots of node n in its row, the row before it written out when n starts a row.
    double* Begin(Part& part, int n, bool given);
    // Zeros for the part's nodes before n not given.
    void SkipTo(Part& part, int n);
    void FlushRow(Part& part, int j);
    void FlushAlongJ(Part& part, int first, int rows);
    bool RefillsInParts(const CWHScalarField* bed, int across) const;
    void RefillRows(Part& part);
    void RefillElevation();

    bool m_ready = false;
    bool m_refill = false;
    int m_ni = 0, m_nj = 0, m_levels = 0, m_variables = 0;
    int m_blockRows = 1;
    // Planes: horizontal [k V + v], along I [v J + j], along J [v I + i] for V variables;
    // the values of a plane the set would not give in its shape are null and not written.
    std::vector<CWHScalarField*> m_horizontal, m_alongI, m_alongJ;
    std::vector<double*> m_horizontalValues, m_alongIValues, m_alongJValues;
    std::vector<Range> m_alongIRange;  // each line is of one part
    std::vector<Part> m_parts;
    // The elevation planes of the refill: horizontal by level, vertical by line.
    std::vector<const CWHScalarField*> m_elevation;
    std::vector<CWHScalarField*> m_bedAlongI, m_bedAlongJ;
    std::vector<const double*> m_elevationValues;  // null where a level's plane is short
    bool m_elevationWhole = false;
};

}
