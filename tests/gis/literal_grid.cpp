/*
 * Builds the ASCII grid export by exhaustive scans, as a reference text for the indexed export.
 * Both functions lay a raster over the mesh, write its header and then the rows from top to
 * bottom. The general one first records for each raster point which mesh cells lie near it, then
 * searches around them for a triangle holding the point; the regular one derives the cell from the
 * position and averages its corners. Scan order and number format are part of the result, since
 * the output is compared byte for byte.
 */
#include "tests/gis/literal_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "datastore/structured_mesh.h"
#include "gis/ascii_grid_export.h"
#include "gis/mesh_cell_index.h"
#include "gis/raster_grid.h"
#include "platform/number_format.h"

namespace {

void Value(std::string& out, double v)
{
    orva::AppendFixed(out, v, 3);
    out += '\t';
}

}

// Nodes are stored with i running fastest, so cell (ic, jc) has its corners at m, m + 1, m + I + 1
// and m + I.
std::string LiteralGeneralGrid(const CWHStructuredMesh& mesh, double cellSize, const double* values,
                               const double* depths, double dryDepth)
{
    gis::RasterGrid grid;
    gis::MakeRasterGrid(mesh, cellSize, grid);
    std::string out;
    gis::AppendAsciiGridHeader(out, grid);
    const long long cols = grid.columns, rows = grid.rows;
    const double x0 = grid.x0, y0 = grid.y0, cs = grid.cellSize;
    const int I = mesh.GetI(), J = mesh.GetJ();
    const CWHMeshNode* nodes = mesh.GetNodes();

    // One entry per raster point: lowest and highest ic, then lowest and highest jc, of the cells
    // near it. A first element of -1 means that no cell came near.
    std::vector<std::array<int, 4>> table(static_cast<std::size_t>(cols * rows), {-1, -1, -1, -1});
    auto widen = [&](long long r, long long c, int ic, int jc) {
        std::array<int, 4>& t = table[static_cast<std::size_t>(r * cols + c)];
        if (t[0] == -1) {
            t = {ic, ic, jc, jc};
            return;
        }
        t[0] = std::min(t[0], ic);
        t[1] = std::max(t[1], ic);
        t[2] = std::min(t[2], jc);
        t[3] = std::max(t[3], jc);
    };
    for (int jc = 0; jc <= J - 2; ++jc)
        for (int ic = 0; ic <= I - 2; ++ic) {
            const int m = ic + jc * I;
            // Start values beyond any real index, so the first placed corner replaces both ends of
            // each range.
            long long r1 = 1LL << 60, r2 = -1, c1 = 1LL << 60, c2 = -1;
            bool placed = false;
            for (int node : {m, m + 1, m + I + 1, m + I}) {
                if (nodes[node].m_type == -10000)
                    continue;
                const double x = nodes[node].m_x, y = nodes[node].m_y;
                long long column = -1, row = -1;
                // Both interval ends are closed and the scan runs on, so a corner on a shared line
                // takes the later interval: x = x0 + 2 * cs fits c = 1 and c = 2 and gets 2. Rows
                // count from the top, so there the later interval is the lower one.
                for (long long c = 0; c <= cols - 2; ++c)
                    if (x0 + c * cs <= x && x <= x0 + (c + 1) * cs)
                        column = c;
                for (long long r = 0; r <= rows - 2; ++r)
                    if (y0 + (rows - 2 - r) * cs <= y && y <= y0 + (rows - 1 - r) * cs)
                        row = r;
                if (column < 0 || row < 0)
                    continue;
                widen(row, column, ic, jc);
                placed = true;
                r1 = std::min(r1, row);
                r2 = std::max(r2, row);
                c1 = std::min(c1, column);
                c2 = std::max(c2, column);
            }
            if (!placed)
                continue;
            // The cell is also entered around its corners' intervals, two before and one after,
            // clamped to the raster: corner rows 5 to 6 reach raster rows 3 to 7. This covers
            // points inside a cell that hold none of its corners.
            for (long long r = std::max(r1 - 2, 0LL); r <= std::min(r2 + 1, rows - 1); ++r)
                for (long long c = std::max(c1 - 2, 0LL); c <= std::min(c2 + 1, cols - 1); ++c)
                    widen(r, c, ic, jc);
        }

    for (long long r = 0; r < rows; ++r) {
        for (long long c = 0; c < cols; ++c) {
            const std::array<int, 4>& t = table[static_cast<std::size_t>(r * cols + c)];
            if (t[0] == -1) {
                out += "-9999\t";
                continue;
            }
            const double x = x0 + c * cs, y = y0 + (rows - 1 - r) * cs;
            double value = -9999.0;
            bool dry = false;
            // The upper limits are exclusive in the loops below, so clamping to J - 1 and I - 1
            // makes J - 2 and I - 2 the last cells visited.
            const int j1 = std::max(t[2] - 20, 0), j2 = std::min(t[3] + 20, J - 1);
            const int i1 = std::max(t[0] - 20, 0), i2 = std::min(t[1] + 20, I - 1);
            const int windows[2][4] = {{j1, j2, i1, i2}, {std::max(j1 - I, 0), std::min(j2 + I, J - 1), 0, I - 1}};
            // Nothing stops at a hit: the last holding triangle in scan order decides. The second
            // window contains the first, so its order has the final say for a point on a shared
            // edge.
            for (const auto& w : windows)
                for (int jc = w[0]; jc < w[1]; ++jc)
                    for (int ic = w[2]; ic < w[3]; ++ic) {
                        const int m = ic + jc * I;
                        bool active = false;
                        // One corner of type 0 is enough for the cell to be searched.
                        for (int node : {m, m + 1, m + I + 1, m + I})
                            active = active || nodes[node].m_type == 0;
                        if (!active)
                            continue;
                        gis::CellTriangles cell;
                        cell.Make(nodes, I, ic, jc);
                        for (int k = 0; k < 4; ++k)
                            if (cell.Holds(k, x, y)) {
                                value = cell.Interpolate(k, values, x, y);
                                // Set together with the value, so the dry mark belongs to the same
                                // triangle; null depths keep it false.
                                dry = depths && cell.Interpolate(k, depths, x, y) <= dryDepth;
                            }
                    }
            // Dry points get the bare text "-9999", as do points with no cell nearby, whereas a
            // search without a hit sends -9999.0 through Value and gets three decimals.
            if (dry)
                out += "-9999\t";
            else
                Value(out, value);
        }
        out += '\n';
    }
    return out;
}

std::string LiteralRegularGrid(const CWHStructuredMesh& mesh, double cellSize, const double* values, bool waterDepth)
{
    gis::RasterGrid grid;
    gis::MakeRasterGrid(mesh, cellSize, grid);
    std::string out;
    gis::AppendAsciiGridHeader(out, grid);
    const long long cols = grid.columns, rows = grid.rows;
    const double cs = grid.cellSize;
    const int I = mesh.GetI(), J = mesh.GetJ();
    const CWHMeshNode* nodes = mesh.GetNodes();
    // Mean node spacing: x runs along j and y along i, so both counts must be above 1.
    const double sx = (grid.xMax - grid.xMin) / (J - 1), sy = (grid.yMax - grid.yMin) / (I - 1);
    for (long long r = 0; r < rows; ++r) {
        int u = -1;
        // The outer rows are assigned without a scan, so rounding at the mesh edge cannot move
        // them.
        if (r == rows - 1) {
            u = I - 2;
        } else if (r == 0) {
            u = 0;
        } else {
            // Index i counts down from the top. With I = 5 and sy = 10, a height of 25 lies
            // between 20 and 30 and gives u = 1; a height of exactly 20 fits 1 and 2, and the
            // later one stays.
            for (int j = 0; j <= I - 2; ++j)
                if ((I - 2 - j) * sy <= (rows - 1 - r) * cs && (rows - 1 - r) * cs <= (I - 1 - j) * sy)
                    u = j;
            if (u < 0)
                u = 0;  // above the mesh
        }
        for (long long c = 0; c < cols; ++c) {
            int s = -1;
            if (c == cols - 1) {
                s = J - 2;
            } else if (c == 0) {
                s = 0;
            } else {
                for (int k = 0; k <= J - 2; ++k)
                    if (k * sx <= c * cs && c * cs <= (k + 1) * sx)
                        s = k;
                if (s < 0)
                    s = J - 2;  // beyond the mesh
            }
            const double x = grid.x0 + c * cs, y = grid.y0 + (rows - 1 - r) * cs;
            const int m = u + s * I;
            double sum = 0, weights = 0;
            for (int node : {m, m + 1, m + I + 1, m + I}) {
                // The small term avoids a division by zero on a node. The weight there is 1e10
                // against 0.1 for a corner 10 away, so the node's own value prevails.
                const double w = 1.0 / (std::sqrt((x - nodes[node].m_x) * (x - nodes[node].m_x) +
                                                  (y - nodes[node].m_y) * (y - nodes[node].m_y)) +
                                        1e-10);
                sum += w * values[node];
                weights += w;
            }
            const double v = sum / weights;
            // Negative depths become no-data here, written with three decimals unlike the general
            // grid's dry points.
            Value(out, waterDepth && v < 0 ? -9999.0 : v);
        }
        out += '\n';
    }
    return out;
}
