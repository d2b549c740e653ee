/*
 * Builds the table that tells, for each grid cell, which mesh cells are worth searching. Build
 * works in three passes: nodes are placed in the grid, each mesh cell gets a rectangle of grid
 * cells from its corners, and bands of grid rows collect the rectangles that cross them. Each pass
 * reads what the whole pass before it wrote, so they must not overlap. Widening is a minimum and
 * maximum, so the result does not depend on the number of threads.
 */
#include "gis/grid_candidates.h"

#include <algorithm>
#include <vector>

#include "datastore/progress_bar.h"
#include "datastore/structured_mesh.h"
#include "platform/large_array.h"
#include "platform/worker_pool.h"

namespace gis {

bool CGridCandidates::Fits(const RasterGrid& grid, std::uint64_t& bytes, std::uint64_t& limit)
{
    // A range takes 16 bytes, so a machine with 16 GiB has a limit of 4 GiB, enough for
    // 268,435,456 grid cells.
    limit = orva::PhysicalMemoryBytes() / 4;
    if (__builtin_mul_overflow(grid.CellCount(), kBytesPerCell, &bytes)) {
        bytes = 0;
        return false;
    }
    return limit == 0 || bytes <= limit;
}

void CGridCandidates::Build(const CWHStructuredMesh& mesh, const RasterGrid& grid, CProgressBar* progress,
                            orva::WorkerPool* pool)
{
    m_columns = grid.columns;
    // Every range is reset to empty, so a second Build keeps nothing of the first.
    orva::AssignLarge(m_ranges, static_cast<std::size_t>(grid.CellCount()), CandidateRange{});
    const int I = mesh.GetI(), J = mesh.GetJ();
    const CWHMeshNode* nodes = mesh.GetNodes();
    const int inactive = mesh.GetInactiveCode();
    // The grid row and column of each node, once; -1 for an inactive node or one outside.
    struct Place {
        std::int64_t row = -1, column = -1;
    };
    const std::size_t nodeCount = static_cast<std::size_t>(I) * static_cast<std::size_t>(J);
    std::vector<Place> places(nodeCount);
    const std::size_t pieces = pool ? static_cast<std::size_t>(pool->Threads()) : 1;
    auto place = [&](std::size_t p) {
        for (std::size_t k = nodeCount * p / pieces; k < nodeCount * (p + 1) / pieces; ++k) {
            if (nodes[k].m_type == inactive)
                continue;
            const std::int64_t c = grid.ColumnOf(nodes[k].m_x);
            const std::int64_t r = grid.RowOf(nodes[k].m_y);
            // Row and column are set together or not at all, which lets the next pass test the row
            // alone.
            if (c >= 0 && r >= 0)
                places[k] = {r, c};
        }
    };
    // The grid rows and columns each mesh cell widens: from two before to one after those of
    // its placed corners (a corner's own grid cell lies within them).
    struct Rect {
        // As it stands, the last row lies before the first, so a mesh cell with no placed corner
        // adds nothing to a band.
        std::int64_t r1 = 0, r2 = -1, c1 = 0, c2 = -1;
    };
    const int cellsI = std::max(I - 1, 0), cellsJ = std::max(J - 1, 0);
    std::vector<Rect> rects(static_cast<std::size_t>(cellsI) * static_cast<std::size_t>(cellsJ));
    auto measure = [&](std::size_t p) {
        const int jFrom = static_cast<int>(cellsJ * static_cast<long long>(p) / static_cast<long long>(pieces));
        const int jTo = static_cast<int>(cellsJ * static_cast<long long>(p + 1) / static_cast<long long>(pieces));
        for (int jc = jFrom; jc < jTo; ++jc)
            for (int ic = 0; ic < cellsI; ++ic) {
                const std::size_t m = static_cast<std::size_t>(ic) + static_cast<std::size_t>(jc) * I;
                std::int64_t r1 = INT64_MAX, r2 = -1, c1 = INT64_MAX, c2 = -1;
                for (std::size_t k : {m, m + 1, m + I + 1, m + I}) {
                    const Place& at = places[k];
                    if (at.row < 0)
                        continue;
                    r1 = std::min(r1, at.row);
                    r2 = std::max(r2, at.row);
                    c1 = std::min(c1, at.column);
                    c2 = std::max(c2, at.column);
                }
                if (r2 < 0)
                    continue;
                // Clamped to the grid: placed corners in rows 5 to 7 of a 9-row grid give rows 3
                // to 8, and columns 0 to 1 give 0 to 2 if the grid is that wide.
                rects[static_cast<std::size_t>(jc) * cellsI + ic] = {std::max<std::int64_t>(r1 - 2, 0),
                                                                     std::min(r2 + 1, grid.rows - 1),
                                                                     std::max<std::int64_t>(c1 - 2, 0),
                                                                     std::min(c2 + 1, grid.columns - 1)};
            }
    };
    // Each band of grid rows takes what every mesh cell widens within it.
    auto band = [&](std::size_t p, bool stepping) {
        // Bands share no grid row, so each range is written by one thread only. The price is that
        // each band walks all the rectangles.
        const std::int64_t rowFrom = grid.rows * static_cast<std::int64_t>(p) / static_cast<std::int64_t>(pieces);
        const std::int64_t rowTo = grid.rows * static_cast<std::int64_t>(p + 1) / static_cast<std::int64_t>(pieces);
        const Rect* rect = rects.data();
        for (int jc = 0; jc < cellsJ; ++jc) {
            for (int ic = 0; ic < cellsI; ++ic, ++rect) {
                const std::int64_t rowEnd = std::min(rect->r2, rowTo - 1);
                for (std::int64_t r = std::max(rect->r1, rowFrom); r <= rowEnd; ++r) {
                    CandidateRange* row = &m_ranges[static_cast<std::size_t>(r * m_columns)];
                    for (std::int64_t c = rect->c1; c <= rect->c2; ++c)
                        row[c].Widen(ic, jc);
                }
            }
            // Only the run without a pool steps here; the progress bar is not touched from pool
            // threads.
            if (stepping && progress)
                progress->StepIt();
        }
    };
    if (!pool) {
        place(0);
        measure(0);
        band(0, true);
        return;
    }
    pool->Run(pieces, place);
    pool->Run(pieces, measure);
    pool->Run(pieces, [&](std::size_t p) { band(p, false); });
    // Makes the same number of steps as the run without a pool, so the caller's total holds either
    // way.
    for (int jc = 0; progress && jc < cellsJ; ++jc)
        progress->StepIt();
}

}
