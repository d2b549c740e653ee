#include "gis/ascii_grid_export.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/progress_bar.h"
#include "datastore/structured_mesh.h"
#include "gis/exported_variable.h"
#include "gis/grid_candidates.h"
#include "gis/grid_export_refusals.h"
#include "gis/mesh_cell_index.h"
#include "platform/message_text.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "platform/worker_pool.h"

namespace gis {

void AppendAsciiGridHeader(std::string& out, const RasterGrid& grid)
{
    out += "ncols\t";
    orva::AppendInt(out, grid.columns);
    out += "\nnrows\t";
    orva::AppendInt(out, grid.rows);
    out += "\nxllcenter\t";
    orva::AppendFixed(out, grid.x0, 3);
    out += "\nyllcenter\t";
    orva::AppendFixed(out, grid.y0, 3);
    out += "\ncellsize\t";
    orva::AppendFixed(out, grid.cellSize, 3);
    out += "\nNODATA_value\t";
    out += kAsciiGridNoData;
    out += '\n';
}

}

namespace {

using gis::RasterGrid;

constexpr std::size_t kFlushBytes = std::size_t{4} << 20;
constexpr double kNoTriangle = -9999.0;

// The grid file: its text goes to the temporary file in large pieces; it replaces an
// existing file only once the whole grid is written.
class GridText {
public:
    explicit GridText(const std::wstring& path) : m_path(path)
    {
        m_text.reserve(kFlushBytes + 4096);
        m_file.Open(orva::Narrow(path));
    }
    bool IsOpen() const { return m_file.IsOpen(); }
    std::string& Text() { return m_text; }
    void Append(const std::string& text)
    {
        m_text += text;
        if (m_text.size() >= kFlushBytes)
            Flush();
    }
    // The row just made is handed on when the buffer is full.
    void EndRow(orva::NumberWriter& numbers)
    {
        numbers.Char('\n');
        if (m_text.size() + 4096 >= kFlushBytes) {
            numbers.Flush();
            Flush();
        }
    }
    bool Commit()
    {
        Flush();
        if (m_file.Commit())
            return true;
        ReportFailure();
        return false;
    }
    void ReportFailure() const
    {
        orva::ShowMessage(orva::WriteFailureText(L"The \".asc\" file may be write protected or used by other application.",
                                                 m_path, m_file.Reason()),
                          L"ORVA_GUI-File Save Error", orva::MessageIcon::Warning);
    }

private:
    void Flush()
    {
        if (!m_text.empty() && m_file.IsOpen())
            m_file.Write(m_text);
        m_text.clear();
    }
    std::wstring m_path;
    orva::AtomicFileWriter m_file;
    std::string m_text;
};

// The last k in 0 .. n - 1 with k s <= offset <= (k + 1) s, kept as offsets grow; an offset
// beyond every interval keeps the last one.
class RisingInterval {
public:
    RisingInterval(int n, double spacing) : m_n(n), m_spacing(spacing) {}
    int At(double offset)
    {
        while (m_k + 1 < m_n && static_cast<double>(m_k + 1) * m_spacing <= offset)
            ++m_k;
        return m_k;
    }

private:
    int m_n;
    double m_spacing;
    int m_k = 0;
};

// The rectangular-mesh method: J runs along x from x min, I along y from y max down; each
// grid cell takes the inverse-distance mean of the four nodes of the mesh cell of its row
// and column interval.
void WriteRegular(GridText& file, const CWHStructuredMesh& mesh, const RasterGrid& grid, const double* values,
                  bool waterDepth)
{
    const int I = mesh.GetI(), J = mesh.GetJ();
    const CWHMeshNode* nodes = mesh.GetNodes();
    const double sx = (grid.xMax - grid.xMin) / (J - 1);
    const double sy = (grid.yMax - grid.yMin) / (I - 1);
    // The row's offset falls as the rows go down: the interval t = I - 2 - u from the
    // bottom is the lowest with d <= (t + 1) sy, or the top one when d lies above the mesh.
    int t = I - 2;
    orva::NumberWriter numbers(file.Text());
    for (std::int64_t r = 0; r < grid.rows; ++r) {
        int u = 0;
        if (r == grid.rows - 1) {
            u = I - 2;
        } else if (r > 0) {
            const double d = static_cast<double>(grid.rows - 1 - r) * grid.cellSize;
            while (t > 0 && static_cast<double>(t) * sy >= d)
                --t;
            u = I - 2 - t;
        }
        const double y = grid.SampleY(r);
        RisingInterval columns(J - 1, sx);
        for (std::int64_t c = 0; c < grid.columns; ++c) {
            const int s = c == 0 ? 0 : c == grid.columns - 1 ? J - 2 : columns.At(static_cast<double>(c) * grid.cellSize);
            const double x = grid.SampleX(c);
            const long long m = u + static_cast<long long>(s) * I;
            const long long corners[4] = {m, m + 1, m + I + 1, m + I};
            double sum = 0, weights = 0;
            for (long long k : corners) {
                const double dx = x - nodes[k].m_x, dy = y - nodes[k].m_y;
                const double w = 1.0 / (std::sqrt(dx * dx + dy * dy) + 1e-10);
                sum += w * values[k];
                weights += w;
            }
            const double v = sum / weights;
            numbers.Fixed(waterDepth && v < 0 ? kNoTriangle : v, 3);
            numbers.Char('\t');
        }
        file.EndRow(numbers);
    }
}

// The general method: a grid cell near the mesh takes the value of the last triangle that
// holds its sample point, among the mesh cells of its search window. The cells are made
// in pieces on helper threads, a batch of pieces at a time, and written in order.
class GeneralCells {
public:
    GeneralCells(const CWHStructuredMesh& mesh, const RasterGrid& grid, const gis::CGridCandidates& candidates,
                 const gis::CMeshCellIndex& index, const double* values, const double* depths, double dryDepth)
        : m_I(mesh.GetI()), m_J(mesh.GetJ()), m_grid(grid), m_candidates(candidates), m_index(index),
          m_values(values), m_depths(depths), m_dryDepth(dryDepth)
    {
    }
    // Cells [from, to) in row order, each row ended by its line break.
    void Write(std::uint64_t from, std::uint64_t to, orva::NumberWriter& numbers) const
    {
        const auto columns = static_cast<std::uint64_t>(m_grid.columns);
        std::int64_t r = static_cast<std::int64_t>(from / columns);
        std::int64_t c = static_cast<std::int64_t>(from % columns);
        double y = m_grid.SampleY(r);
        for (std::uint64_t k = from; k < to; ++k) {
            Cell(r, c, y, numbers);
            if (++c == m_grid.columns) {
                numbers.Char('\n');
                c = 0;
                y = m_grid.SampleY(++r);
            }
        }
    }

private:
    void Cell(std::int64_t r, std::int64_t c, double y, orva::NumberWriter& numbers) const
    {
        const gis::CandidateRange& range = m_candidates.At(r, c);
        if (range.Empty()) {
            numbers.Int(-9999);
            numbers.Char('\t');
            return;
        }
        // Of the two windows the second holds the first and comes after it in the search:
        // its last triangle wins.
        const long long near0 = std::max(range.jLow - gis::kCandidateSearchMargin, 0);
        const long long near1 = std::min<long long>(static_cast<long long>(range.jHigh) + gis::kCandidateSearchMargin, m_J - 1);
        const int jFrom = static_cast<int>(std::max(near0 - m_I, 0LL));
        const int jTo = static_cast<int>(std::min(near1 + m_I, static_cast<long long>(m_J - 1)));
        const double x = m_grid.SampleX(c);
        gis::CellTriangles cell;
        const gis::CMeshCellIndex::Hit hit = m_index.FindLast(x, y, 0, m_I - 1, jFrom, jTo, &cell);
        if (!hit.Found())
            numbers.Fixed(kNoTriangle, 3);
        else if (m_depths && cell.Interpolate(hit.triangle, m_depths, x, y) <= m_dryDepth)
            numbers.Int(-9999);
        else
            numbers.Fixed(cell.Interpolate(hit.triangle, m_values, x, y), 3);
        numbers.Char('\t');
    }

    const int m_I, m_J;
    const RasterGrid& m_grid;
    const gis::CGridCandidates& m_candidates;
    const gis::CMeshCellIndex& m_index;
    const double* m_values;
    const double* m_depths;
    const double m_dryDepth;
};

constexpr std::uint64_t kCellsPerPiece = 32768;

void WriteGeneral(GridText& file, const CWHStructuredMesh& mesh, const RasterGrid& grid, const double* values,
                  const double* depths, double dryDepth)
{
    const int J = mesh.GetJ();
    const long long steps = static_cast<long long>(J - 1) + grid.rows;
    CProgressBar progress(L"Exporting DEM...", static_cast<int>(std::min<long long>(steps, 2147483647)));
    orva::WorkerPool pool(orva::WorkerPool::HelpersFor(7));
    gis::CGridCandidates candidates;
    candidates.Build(mesh, grid, &progress, &pool);
    const gis::CMeshCellIndex index(mesh, &pool);
    const GeneralCells cells(mesh, grid, candidates, index, values, depths, dryDepth);

    const std::size_t piecesPerBatch = static_cast<std::size_t>(pool.Threads()) * 4;
    std::vector<std::string> texts(piecesPerBatch);
    const std::uint64_t total = grid.CellCount();
    const auto columns = static_cast<std::uint64_t>(grid.columns);
    std::uint64_t rowsDone = 0;
    for (std::uint64_t first = 0; first < total; first += piecesPerBatch * kCellsPerPiece) {
        const std::uint64_t batchEnd = std::min(total, first + piecesPerBatch * kCellsPerPiece);
        const std::size_t pieces = static_cast<std::size_t>((batchEnd - first + kCellsPerPiece - 1) / kCellsPerPiece);
        pool.Run(pieces, [&](std::size_t p) {
            std::string& text = texts[p];
            text.clear();
            orva::NumberWriter numbers(text);
            const std::uint64_t from = first + p * kCellsPerPiece;
            cells.Write(from, std::min(batchEnd, from + kCellsPerPiece), numbers);
        });
        for (std::size_t p = 0; p < pieces; ++p)
            file.Append(texts[p]);
        for (; rowsDone < batchEnd / columns; ++rowsDone)
            progress.StepIt();
    }
}

}

bool CFFOrva2d_eem::ExportAsciiGrid(const std::wstring& path, double cellSize, int regular)
{
    if (!m_mesh)
        return false;
    const CWHStructuredMesh& mesh = *m_mesh;
    const int I = mesh.GetI(), J = mesh.GetJ();
    const long long nodeCount = static_cast<long long>(I) * J;
    if (I < 1 || J < 1 || nodeCount > mesh.GetNodeCount()) {
        gis::RefuseGridExport(L"The current mesh cannot be exported: it holds fewer nodes than its dimensions.");
        return false;
    }

    RasterGrid grid;
    if (!gis::PlaceExportGrid(mesh, cellSize, L"DEM", grid))
        return false;

    CGlobalData* global = g_pGlobalData;
    const gis::ExportedVariable variable = gis::FindExportedVariable(m_fieldSet, global, nodeCount);
    if (!variable.values) {
        gis::RefuseGridExport(gis::kNoFieldMessage);
        return false;
    }
    const bool waterDepth = variable.name == L"Water Depth";
    if (regular != 0 && (I < 2 || J < 2)) {
        gis::RefuseGridExport(L"The current mesh has no cells to take the DEM from!");
        return false;
    }
    if (regular == 0 && !gis::SearchTableFits(grid, L"DEM"))
        return false;

    GridText file(path);
    if (!file.IsOpen()) {
        file.ReportFailure();
        return false;
    }
    gis::AppendAsciiGridHeader(file.Text(), grid);
    try {
        if (regular != 0) {
            WriteRegular(file, mesh, grid, variable.values, waterDepth);
        } else {
            const double* depths = gis::DryingDepths(m_fieldSet, variable, nodeCount);
            WriteGeneral(file, mesh, grid, variable.values, depths, global ? global->m_minDepth : 0.04);
        }
    } catch (const std::bad_alloc&) {
        gis::RefuseGridExport(gis::NotEnoughMemoryText(grid, L"DEM"));
        return false;
    }
    return file.Commit();
}
