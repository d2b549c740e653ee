// The GeoTIFF export of the case data manager (CFFOrva2d_eem::ExportGeoTiff): the shown
// variable sampled on the grid of the grid exports, each cell taking the value of the
// last triangle holding its sample point among the mesh cells of its search window, and
// written with its world file.
#include <algorithm>
#include <future>
#include <memory>
#include <new>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/progress_bar.h"
#include "datastore/structured_mesh.h"
#include "gis/exported_variable.h"
#include "gis/geotiff_export.h"
#include "gis/grid_candidates.h"
#include "gis/grid_export_refusals.h"
#include "gis/mesh_cell_index.h"
#include "gis/raster_grid.h"
#include "gis/world_file.h"
#include "platform/large_array.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/worker_pool.h"

namespace gis {

GeoTiffLayout GeoTiffLayoutOf(const RasterGrid& grid)
{
    GeoTiffLayout layout;
    layout.columns = static_cast<std::uint32_t>(grid.columns);
    layout.rows = static_cast<std::uint32_t>(grid.rows);
    layout.cellSize = grid.cellSize;
    // Cell (row 0, column 0) is sampled at (x0, y0 + (rows - 1) c) and spans half a cell
    // about it.
    layout.left = grid.x0 - grid.cellSize / 2;
    layout.top = grid.y0 + (static_cast<double>(grid.rows) - 0.5) * grid.cellSize;
    return layout;
}

}

namespace {

// Rows a batch of the helper threads makes before they are written.
constexpr std::int64_t kRowsPerPiece = 8;

// Raster row r: a cell without candidates, or whose sample point no triangle of its window
// holds, is no data; so is a cell of the water depth whose depth is at or below the dry
// depth (`depths` null: no such rule).
void SampleRow(const CWHStructuredMesh& mesh, const gis::RasterGrid& grid, const gis::CGridCandidates& candidates,
               const gis::CMeshCellIndex& index, const double* values, const double* depths, double dryDepth,
               std::int64_t r, float* out)
{
    const int I = mesh.GetI(), J = mesh.GetJ();
    const double y = grid.SampleY(r);
    gis::CellTriangles cell;
    for (std::int64_t c = 0; c < grid.columns; ++c) {
        const gis::CandidateRange& range = candidates.At(r, c);
        float v = gis::kGeoTiffNoData;
        if (!range.Empty()) {
            const int iFrom = std::max(range.iLow - gis::kCandidateSearchMargin, 0);
            const int iTo = static_cast<int>(std::min<long long>(static_cast<long long>(range.iHigh) + gis::kCandidateSearchMargin, I - 1));
            const int jFrom = std::max(range.jLow - gis::kCandidateSearchMargin, 0);
            const int jTo = static_cast<int>(std::min<long long>(static_cast<long long>(range.jHigh) + gis::kCandidateSearchMargin, J - 1));
            const double x = grid.SampleX(c);
            const gis::CMeshCellIndex::Hit hit = index.FindLast(x, y, iFrom, iTo, jFrom, jTo, &cell);
            if (hit.Found() && !(depths && cell.Interpolate(hit.triangle, depths, x, y) <= dryDepth))
                v = static_cast<float>(cell.Interpolate(hit.triangle, values, x, y));
        }
        out[c] = v;
    }
}

}

bool CFFOrva2d_eem::ExportGeoTiff(const std::wstring& tiffPath, const std::wstring& worldPath, double cellSize,
                                  const gis::CGeoTiffLibrary* library)
{
    if (!m_mesh)
        return false;
    const CWHStructuredMesh& mesh = *m_mesh;
    const int I = mesh.GetI(), J = mesh.GetJ();
    const long long nodeCount = static_cast<long long>(I) * J;
    if (I < 2 || J < 2 || nodeCount > mesh.GetNodeCount()) {
        gis::RefuseGridExport(L"The current mesh cannot be exported: it has no cells or fewer nodes than its dimensions.");
        return false;
    }
    gis::RasterGrid grid;
    if (!gis::PlaceExportGrid(mesh, cellSize, L"GeoTIFF", grid))
        return false;
    // A TIFF holds at most 2^32 - 1 rows and columns.
    if (grid.columns > 0xFFFFFFFFLL || grid.rows > 0xFFFFFFFFLL) {
        gis::RefuseGridExport(L"A GeoTIFF of cell size " + orva::Widen(orva::FormatDefault(cellSize)) +
               L" over the current mesh has too many cells to be written!");
        return false;
    }

    CGlobalData* global = g_pGlobalData;
    const gis::ExportedVariable variable = gis::FindExportedVariable(m_fieldSet, global, nodeCount);
    if (!variable.values) {
        gis::RefuseGridExport(gis::kNoFieldMessage);
        return false;
    }
    if (!gis::SearchTableFits(grid, L"GeoTIFF"))
        return false;
    // A depth grid takes no value at a dry cell; other variables keep theirs.
    const double* depths = variable.name == L"Water Depth" ? variable.values : nullptr;
    const double dryDepth = global ? global->m_minDepth : 0.04;

    const gis::GeoTiffLayout layout = gis::GeoTiffLayoutOf(grid);
    gis::CGeoTiffWriter writer(library);
    const auto refuseWriting = [&] {
        const gis::TiffStatus status = writer.Status();
        gis::RefuseGridExport(orva::WriteFailureText(L"The GeoTIFF file could not be written.", tiffPath,
                                      status.reason.empty() ? status.message : status.reason));
        return false;
    };
    // Told before the grid is sampled, not after.
    if (!writer.FindLibrary())
        return refuseWriting();
    try {
        const long long steps = static_cast<long long>(J - 1) + grid.rows;
        CProgressBar progress(L"Exporting GeoTIFF...", static_cast<int>(std::min<long long>(steps, 2147483647)));
        orva::WorkerPool pool(orva::WorkerPool::HelpersFor(7));
        // The cell index is made on threads of its own while the candidate table is made.
        std::unique_ptr<gis::CMeshCellIndex> index;
        std::future<void> indexing = std::async(std::launch::async, [&] {
            orva::WorkerPool helpers(orva::WorkerPool::HelpersFor(3));
            index = std::make_unique<gis::CMeshCellIndex>(mesh, &helpers);
        });
        gis::CGridCandidates candidates;
        try {
            candidates.Build(mesh, grid, &progress, &pool);
        } catch (...) {
            indexing.wait();
            throw;
        }
        indexing.get();

        if (writer.Open(orva::Narrow(tiffPath), layout)) {
            const std::int64_t batchRows = kRowsPerPiece * static_cast<std::int64_t>(pool.Threads()) * 4;
            std::vector<float> batch;
            orva::AssignLarge(batch, static_cast<std::size_t>(std::min(batchRows, grid.rows) * grid.columns), 0.0f);
            bool ok = true;
            for (std::int64_t first = 0; ok && first < grid.rows; first += batchRows) {
                const std::int64_t count = std::min(batchRows, grid.rows - first);
                const auto pieces = static_cast<std::size_t>((count + kRowsPerPiece - 1) / kRowsPerPiece);
                pool.Run(pieces, [&](std::size_t p) {
                    const std::int64_t from = static_cast<std::int64_t>(p) * kRowsPerPiece;
                    for (std::int64_t k = from; k < std::min(count, from + kRowsPerPiece); ++k)
                        SampleRow(mesh, grid, candidates, *index, variable.values, depths, dryDepth, first + k,
                                  batch.data() + static_cast<std::size_t>(k * grid.columns));
                });
                ok = writer.WriteRows(batch.data(), static_cast<std::uint32_t>(count), &pool);
                for (std::int64_t k = 0; k < count; ++k)
                    progress.StepIt();
            }
            if (ok)
                writer.Finish();
        }
    } catch (const std::bad_alloc&) {
        gis::RefuseGridExport(gis::NotEnoughMemoryText(grid, L"GeoTIFF"));
        return false;
    }
    if (!writer.Status())
        return refuseWriting();
    std::string error;
    if (!gis::WriteWorldFile(worldPath, gis::WorldFileLines(layout.cellSize, -layout.cellSize, layout.left, layout.top),
                             &error)) {
        gis::RefuseGridExport(orva::WriteFailureText(L"The world file could not be written.", worldPath, error));
        return false;
    }
    return true;
}
