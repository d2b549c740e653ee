#pragma once
// The GeoTIFF of the shown variable (CFFOrva2d_eem::ExportGeoTiff, datastore/case_data.h)
// is sampled on the grid of the grid exports; its cells are the squares about the samples.
#include "gis/geotiff_writer.h"
#include "gis/raster_grid.h"

namespace gis {

// The TIFF's size and its top-left corner: half a cell left of and above the sample of
// its top-left cell.
GeoTiffLayout GeoTiffLayoutOf(const RasterGrid& grid);

}
