#pragma once
// The terrain grid: a regular grid of points with elevations on which the background image
// is draped in the 3D view. It is filled from an ESRI ASCII grid beside the image, from a
// saved grid file (".img_geo") or by interpolating the current mesh, which also saves the
// grid file. Point (row r, column c) is at index r x columns + c; x and y are world
// coordinates. A missing elevation (a NODATA cell of an ASCII grid) is NaN, and the cells
// around it are not drawn.
#include <string>
#include <vector>

class CWHMeshNode;

class CGLTerrainGrid {
public:
    // A columns x rows grid between four corners given in the order (row 0, column 0),
    // (row R - 1, column 0), (row R - 1, column C - 1), (row 0, column C - 1); elevations 0.
    // Grids of 2 or fewer columns or rows, or missing corners, are refused.
    void SetGridGeometry(const double* xCorners, const double* yCorners, int columns, int rows);
    // Elevations from the nodes of an I x J mesh (inverse-distance mean in the cell holding
    // the point, else the nearest node), lowered by a tenth of the shared bed range for the
    // 3D model; then the grid file at `path`. False when nothing could be interpolated or
    // the file could not be written.
    bool InterpolateGridFromMesh(const CWHMeshNode* nodes, int meshI, int meshJ, const std::wstring& path);
    // Replaces the grid by a grid file; its elevations are read 10 lower than written, which
    // draws the draped picture just under the mesh. A file that cannot be opened or is not
    // a whole grid leaves the grid as it was.
    bool LoadXyzGrid(const std::wstring& path);
    // Replaces the grid by an ESRI ASCII grid whose points are scaled by the three factors,
    // laid out first between the corners of `imageExtent` (x min, x max, y min, y max).
    // Unreadable files and grids of fewer than 3 columns or rows leave the grid as it was.
    bool LoadAsciiGrid(const std::wstring& path, double xScale, double yScale, double zScale,
                       const double imageExtent[4]);
    // The grid draped with the background-image texture (slot 2) by mapping mode 1 to 4;
    // mode 0 draws no cell. The depth test is off afterwards.
    void DrawGrid(int mapping) const;

    bool HasGrid() const { return !m_gridX.empty(); }
    double X(int r, int c) const { return m_gridX[Index(r, c)]; }
    double Y(int r, int c) const { return m_gridY[Index(r, c)]; }
    double Z(int r, int c) const { return m_gridZ[Index(r, c)]; }

    int m_gridColumns = 2;
    int m_gridRows = 2;
    std::vector<double> m_gridX, m_gridY, m_gridZ;

private:
    std::size_t Index(int r, int c) const { return static_cast<std::size_t>(r) * m_gridColumns + c; }
    bool WriteGridFile(const std::wstring& path) const;
};
