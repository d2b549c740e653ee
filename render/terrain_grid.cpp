/*
 * Keeps a grid of terrain points in three parallel row-major arrays and fills, saves or draws it.
 * One path lays the points out between four corners and then takes elevations from the mesh, which
 * also writes the grid file. The two loaders replace the grid from a file and parse before they
 * touch it, so a failed load keeps the old one. Index multiplies by the current column count, so
 * that count and the arrays have to change together. Drawing reads the arrays only, skips cells
 * with a NaN corner and shifts the points by the shared origin.
 */
#include "render/terrain_grid.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "datastore/global_data.h"
#include "datastore/mesh_node.h"
#include "datastore/polygon_tests.h"
#include "datastore/terrain_inputs.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/text_reader.h"

// Lays the points out bilinearly: each row runs straight between a point on the edge from corner 0
// to 1 and the matching point on the edge from corner 3 to 2. With 3 rows, row 1 has u = 0.5 and
// joins the midpoints of those two edges.
void CGLTerrainGrid::SetGridGeometry(const double* xc, const double* yc, int columns, int rows)
{
    // A refusal leaves the previous grid in place without telling the caller. The limit also keeps
    // the divisors rows - 1 and columns - 1 above zero.
    if (!xc || !yc || columns <= 2 || rows <= 2)
        return;
    const std::size_t n = static_cast<std::size_t>(columns) * rows;
    m_gridX.assign(n, 0.0);
    m_gridY.assign(n, 0.0);
    m_gridZ.assign(n, 0.0);
    // Index uses m_gridColumns, so it must hold the new width before the loop stores the first
    // point.
    m_gridColumns = columns;
    m_gridRows = rows;
    for (int r = 0; r < rows; ++r) {
        const double u = static_cast<double>(r) / (rows - 1);
        const double x0 = xc[0] + (xc[1] - xc[0]) * u, y0 = yc[0] + (yc[1] - yc[0]) * u;
        // The corners go round the outline, so the far edge starts at corner 3 and ends at corner
        // 2; swapping them would cross the rows over.
        const double x1 = xc[3] + (xc[2] - xc[3]) * u, y1 = yc[3] + (yc[2] - yc[3]) * u;
        for (int c = 0; c < columns; ++c) {
            const double f = static_cast<double>(c) / (columns - 1);
            m_gridX[Index(r, c)] = x0 + (x1 - x0) * f;
            m_gridY[Index(r, c)] = y0 + (y1 - y0) * f;
        }
    }
}

bool CGLTerrainGrid::InterpolateGridFromMesh(const CWHMeshNode* nodes, int I, int J, const std::wstring& path)
{
    if (!nodes || I < 1 || J < 1 || !HasGrid())
        return false;
    // The lowering stays 0 unless the model kind is 6; it is subtracted from the mesh elevations
    // in both the cell and the nearest-node case.
    double a = 0;
    if (g_pGlobalData && g_pGlobalData->m_modelKind == 6)
        a = 0.1 * (g_pGlobalData->m_extentZMax - g_pGlobalData->m_extentZMin);
    const std::size_t nodeCount = static_cast<std::size_t>(I) * J;
    for (std::size_t p = 0; p < m_gridX.size(); ++p) {
        const double px = m_gridX[p], py = m_gridY[p];
        bool found = false;
        for (int f = 0; f + 1 < J && !found; ++f)
            for (int j = 0; j + 1 < I && !found; ++j) {
                // The four nodes follow the cell's outline, as the polygon test needs, and not
                // index order. With I = 5, j = 1 and f = 2 they are 11, 12, 17 and 16.
                const int k[4] = {j + f * I, j + f * I + 1, j + 1 + (f + 1) * I, j + (f + 1) * I};
                double xs[4], ys[4];
                double xLow = nodes[k[0]].m_x, xHigh = xLow, yLow = nodes[k[0]].m_y, yHigh = yLow;
                for (int q = 0; q < 4; ++q) {
                    xs[q] = nodes[k[q]].m_x;
                    ys[q] = nodes[k[q]].m_y;
                    xLow = std::min(xLow, xs[q]);
                    xHigh = std::max(xHigh, xs[q]);
                    yLow = std::min(yLow, ys[q]);
                    yHigh = std::max(yHigh, ys[q]);
                }
                // The box test only skips cells the polygon test would refuse anyway.
                if (px < xLow || px > xHigh || py < yLow || py > yHigh || PointInPolygon(4, px, py, xs, ys) != 1)
                    continue;
                double sumW = 0, sumZ = 0;
                for (int q = 0; q < 4; ++q) {
                    // The tiny term keeps the weight finite when the point lies on a node; that
                    // node then outweighs the others and gives its own elevation. Distances 1, 1,
                    // 3, 3 to elevations 10, 10, 20, 20 give weights 1, 1, 1/3, 1/3 and a mean of
                    // 12.5.
                    const double w = 1.0 / (std::hypot(xs[q] - px, ys[q] - py) + 1e-20);
                    sumW += w;
                    sumZ += w * (nodes[k[q]].m_z - a);
                }
                m_gridZ[p] = sumZ / sumW;
                found = true;
            }
        if (found)
            continue;
        std::size_t nearest = 0;
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t n = 0; n < nodeCount; ++n) {
            const double dx = nodes[n].m_x - px, dy = nodes[n].m_y - py;
            const double d = dx * dx + dy * dy;
            if (d < best) {
                best = d;
                nearest = n;
            }
        }
        m_gridZ[p] = nodes[nearest].m_z - a;
    }
    // The new elevations are already in the arrays, so a failed write returns false but does not
    // bring the old ones back.
    return WriteGridFile(path);
}

// Writes the layout that LoadXyzGrid reads: the column count before the row count, then x, y and z
// of each point in index order.
bool CGLTerrainGrid::WriteGridFile(const std::wstring& path) const
{
    std::string out;
    // The 40 bytes per point are only an estimate to save reallocations; longer numbers still fit,
    // as the string grows.
    out.reserve(m_gridX.size() * 40 + 16);
    orva::AppendInt(out, m_gridColumns);
    out += '\t';
    orva::AppendInt(out, m_gridRows);
    out += "\r\n";
    for (std::size_t p = 0; p < m_gridX.size(); ++p) {
        orva::AppendFixed(out, m_gridX[p], 8);
        out += '\t';
        orva::AppendFixed(out, m_gridY[p], 8);
        out += '\t';
        orva::AppendFixed(out, m_gridZ[p], 8);
        out += "\r\n";
    }
    return orva::WriteFileAtomically(orva::Narrow(path), out);
}

bool CGLTerrainGrid::LoadXyzGrid(const std::wstring& path)
{
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(path), text))
        return false;
    orva::TokenScanner scan(text);
    long long columns = 0, rows = 0;
    if (!scan.ReadInt64(columns) || !scan.ReadInt64(rows) || columns < 1 || rows < 1)
        return false;
    // Every value takes at least one character and a separator.
    if (columns > static_cast<long long>(text.size()) || rows > static_cast<long long>(text.size()) ||
        columns * rows * 6 > static_cast<long long>(text.size()))
        return false;
    // A header of 100 x 100 needs a text of at least 60000 bytes to get this far, so a damaged
    // count is refused before memory is taken for it.
    const std::size_t n = static_cast<std::size_t>(columns * rows);
    std::vector<double> xs(n), ys(n), zs(n);
    for (std::size_t p = 0; p < n; ++p) {
        if (!scan.ReadDouble(xs[p]) || !scan.ReadDouble(ys[p]) || !scan.ReadDouble(zs[p]))
            return false;
        // An elevation of 25 in the file becomes 15 here. Loading does not write the file, so
        // loading it again gives 15 once more.
        zs[p] -= 10;
    }
    // The members change only after the last value has been read, which is what keeps the old grid
    // through a truncated file.
    m_gridColumns = static_cast<int>(columns);
    m_gridRows = static_cast<int>(rows);
    m_gridX = std::move(xs);
    m_gridY = std::move(ys);
    m_gridZ = std::move(zs);
    return true;
}

bool CGLTerrainGrid::LoadAsciiGrid(const std::wstring& path, double sx, double sy, double sz,
                                   const double imageExtent[4])
{
    std::string text;
    AsciiGrid grid;
    std::wstring error;
    if (!orva::ReadWholeFile(orva::Narrow(path), text) || !ParseAsciiGrid(text, grid, error))
        return false;
    // SetGridGeometry refuses the same sizes but returns nothing, so they are caught here;
    // otherwise the loop below would index the old arrays with the new sizes.
    if (grid.columns <= 2 || grid.rows <= 2)
        return false;
    const double xc[4] = {imageExtent[0], imageExtent[0], imageExtent[1], imageExtent[1]};
    const double yc[4] = {imageExtent[2], imageExtent[3], imageExtent[3], imageExtent[2]};
    // This call is needed for the array sizes and the column count used by Index; the loop then
    // overwrites the coordinates and elevations of every point.
    SetGridGeometry(xc, yc, grid.columns, grid.rows);
    const double missing = std::numeric_limits<double>::quiet_NaN();
    for (int q = 0; q < grid.rows; ++q) {
        // The file lists its top row first, while row 0 of the grid lies at the lower edge. Of 4
        // rows, q = 0 goes to r = 3, whose y is the lower-left y plus 3 cells.
        const int r = grid.rows - 1 - q;
        for (int c = 0; c < grid.columns; ++c) {
            const double value = grid.values[static_cast<std::size_t>(q) * grid.columns + c];
            m_gridX[Index(r, c)] = (grid.xLowerLeft + c * grid.cellSize) * sx;
            m_gridY[Index(r, c)] = (grid.yLowerLeft + r * grid.cellSize) * sy;
            // The marker is compared before scaling: with sz = 2, a marker of -9999 would become
            // -19998 and be drawn as terrain.
            m_gridZ[Index(r, c)] = value == grid.noData ? missing : value * sz;
        }
    }
    return true;
}

void CGLTerrainGrid::DrawGrid(int mapping) const
{
    glEnable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT, GL_FILL);
    const bool has = HasGrid();
    if (has) {
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LINE_SMOOTH);
        glEnable(GL_POINT_SMOOTH);
        glEnable(GL_POLYGON_OFFSET_FILL);
        if (g_pGlobalData)
            glBindTexture(GL_TEXTURE_2D, g_pGlobalData->m_textureNames[2]);
    }
    // The range check also protects the kOrder lookup, which is indexed by mapping - 1.
    if (has && mapping >= 1 && mapping <= 4) {
        double ox = 0, oy = 0, oz = 0;
        if (g_pGlobalData) {
            ox = g_pGlobalData->m_originX;
            oy = g_pGlobalData->m_originY;
            oz = g_pGlobalData->m_originZ;
        }
        const int R = m_gridRows, C = m_gridColumns;
        auto coordinates = [&](int r, int c, double& s, double& t) {
            // LoadXyzGrid admits a single row or column, but such a grid never enters the cell
            // loops, so these divisors are not zero when used.
            const double fr = static_cast<double>(r) / (R - 1), fc = static_cast<double>(c) / (C - 1);
            // The modes turn or mirror the image on the grid. Point (0, 0) gets the texture
            // coordinates (0, 1), (0, 0), (1, 0) and (1, 1) in modes 1 to 4.
            switch (mapping) {
            case 1: s = fr, t = 1 - fc; break;
            case 2: s = fc, t = fr; break;
            case 3: s = 1 - fr, t = fc; break;
            default: s = 1 - fc, t = 1 - fr; break;
            }
        };
        auto vertex = [&](int r, int c) {
            double s = 0, t = 0;
            coordinates(r, c, s, t);
            glTexCoord2f(static_cast<float>(s), static_cast<float>(t));
            glVertex3d(X(r, c) - ox, Y(r, c) - oy, Z(r, c) - oz);
        };
        glShadeModel(GL_SMOOTH);
        glColor4f(1, 1, 1, 1);
        for (int r = 0; r + 1 < R; ++r)
            for (int c = 0; c + 1 < C; ++c) {
                const int corners[4][2] = {{r, c}, {r, c + 1}, {r + 1, c + 1}, {r + 1, c}};  // A, B, C', D
                double mx = 0, my = 0, mz = 0;
                bool missing = false;
                for (const auto& k : corners) {
                    mx += X(k[0], k[1]) / 4;
                    my += Y(k[0], k[1]) / 4;
                    mz += Z(k[0], k[1]) / 4;
                    missing = missing || std::isnan(Z(k[0], k[1]));
                }
                if (missing)
                    continue;
                // The cell has one normal, the cross product of the edge from B to A and the line
                // from the centre to B. A flat unit cell with columns along x and rows along y
                // gives (-1, 0, 0) x (0.5, -0.5, 0) = (0, 0, 0.5), which points up.
                const double ax = X(r, c) - X(r, c + 1), ay = Y(r, c) - Y(r, c + 1), az = Z(r, c) - Z(r, c + 1);
                const double bx = X(r, c + 1) - mx, by = Y(r, c + 1) - my, bz = Z(r, c + 1) - mz;
                glBegin(GL_QUADS);
                glNormal3d(ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx);
                // Corner order by mode: B A D C', A D C' B, D C' B A, C' B A D.
                static constexpr int kOrder[4][4] = {{1, 0, 3, 2}, {0, 3, 2, 1}, {3, 2, 1, 0}, {2, 1, 0, 3}};
                // The four orders go round the cell in the same direction and differ only in the
                // starting corner, so the mode does not change which side is the front face.
                for (int k : kOrder[mapping - 1])
                    vertex(corners[k][0], corners[k][1]);
                glEnd();
            }
    }
    if (has)
        glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
}
