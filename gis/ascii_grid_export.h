#pragma once
// The ESRI ASCII grid export of the case data manager (CFFOrva2d_eem::ExportAsciiGrid):
// the file's text, TAB-separated, three decimals, written in pieces as it is made.
//
//     ncols<TAB>n            the grid's columns and rows
//     nrows<TAB>n
//     xllcenter<TAB>x0       the sample point of the lower-left cell
//     yllcenter<TAB>y0
//     cellsize<TAB>c
//     NODATA_value<TAB>-9999
//     v<TAB>v<TAB>...v<TAB>  one line per row, the top row first
//
// -9999 and -9999.000 both mean no data: the first for a cell away from the mesh (or dry),
// the second where the mesh was searched and no triangle held the sample point.
#include <string>

#include "gis/raster_grid.h"

namespace gis {

// The six header lines.
void AppendAsciiGridHeader(std::string& out, const RasterGrid& grid);

inline constexpr const char* kAsciiGridNoData = "-9999";

}
