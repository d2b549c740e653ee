#pragma once
// The refusals the grid exports share, each told in a message box with the exports'
// caption; `what` names the file made ("DEM", "GeoTIFF").
#include <string>

#include "gis/raster_grid.h"

namespace gis {

void RefuseGridExport(const std::wstring& text);
// The grid of the mesh's used nodes at that cell size; false, told, when there is none.
bool PlaceExportGrid(const CWHStructuredMesh& mesh, double cellSize, const wchar_t* what, RasterGrid& grid);
// Whether the search table of the grid fits a quarter of the memory; false, told, otherwise.
bool SearchTableFits(const RasterGrid& grid, const wchar_t* what);
// The text when the memory ran out while the grid was made.
std::wstring NotEnoughMemoryText(const RasterGrid& grid, const wchar_t* what);

}
