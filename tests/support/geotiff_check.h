#pragma once
// A GeoTIFF read back the ways users check one: gdalinfo -json for its layout, type,
// compression, placement, no-data value and coordinate system, and listgeo for its tags
// and keys.
#include <array>
#include <string>

namespace orva::test {

struct GdalGeoTiff {
    bool read = false;
    std::string driver;
    long long columns = 0, rows = 0;
    std::array<double, 6> geoTransform{};
    std::string type;         // the band's, e.g. "Float32"
    std::string compression;  // e.g. "LZW"
    long long blockRows = 0;  // rows of the band's block: 1 for one strip a row
    bool hasNoData = false;
    double noData = 0;
    std::string crs;          // the coordinate system's WKT, its line breaks and indents removed
    std::string areaOrPoint;
};
// `georefSources` (e.g. "WORLDFILE") limits where gdalinfo takes the placement from, as its
// configuration option GDAL_GEOREF_SOURCES does; empty: its default order.
GdalGeoTiff ReadGeoTiffWithGdal(const std::string& path, const std::string& georefSources = {});
// listgeo's report of the file.
std::string ListGeo(const std::string& path);

}
