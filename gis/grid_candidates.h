#pragma once
// Which mesh cells may cover each cell of an export grid: a range of mesh I-cells and
// J-cells per grid cell, widened by every mesh cell with a corner in or near it (the
// first pass of the grid exports). A grid cell whose range stayed empty lies away from
// the mesh.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "gis/raster_grid.h"

class CProgressBar;
class CWHStructuredMesh;

namespace orva {
class WorkerPool;
}

namespace gis {

// Mesh cell (ic, jc) has the corner nodes ic + jc I, + 1, + I + 1 and + I. An empty range
// has its lows above its highs, so that widening is a plain minimum and maximum.
struct CandidateRange {
    std::int32_t iLow = INT32_MAX, iHigh = -1, jLow = INT32_MAX, jHigh = -1;
    bool Empty() const { return iHigh < 0; }
    void Widen(std::int32_t i, std::int32_t j)
    {
        iLow = std::min(iLow, i);
        iHigh = std::max(iHigh, i);
        jLow = std::min(jLow, j);
        jHigh = std::max(jHigh, j);
    }
};

// Mesh cells searched beyond a grid cell's range on each side for the triangle that holds
// its sample point.
inline constexpr int kCandidateSearchMargin = 20;

class CGridCandidates {
public:
    static constexpr std::uint64_t kBytesPerCell = sizeof(CandidateRange);

    // Whether the table of the grid stays within a quarter of the machine's memory (true
    // when the system does not tell its memory); `bytes` is what it needs (0 when that
    // overflows) and `limit` the quarter.
    static bool Fits(const RasterGrid& grid, std::uint64_t& bytes, std::uint64_t& limit);

    // Every mesh cell, J-cell by J-cell (one progress step after each) and I-cell by
    // I-cell: each corner that is not inactive and lies in a grid cell widens that cell's
    // range, and the cells of the grid rows and columns from two before to one after those
    // of its placed corners are widened too. The mesh holds I x J nodes. With a pool, bands
    // of grid rows are made on its threads and the progress moves at the end. Throws
    // std::bad_alloc when the table cannot be made.
    void Build(const CWHStructuredMesh& mesh, const RasterGrid& grid, CProgressBar* progress,
               orva::WorkerPool* pool = nullptr);

    const CandidateRange& At(std::int64_t row, std::int64_t column) const
    {
        return m_ranges[static_cast<std::size_t>(row * m_columns + column)];
    }

private:
    std::vector<CandidateRange> m_ranges;
    std::int64_t m_columns = 0;
};

}
