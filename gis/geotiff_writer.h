#pragma once
// A single-band GeoTIFF of 32-bit floats written row by row from the top: LZW, one row a
// strip, no-data -9999 (GDAL's no-data tag), SMin/SMaxSampleValue of the values other
// than no-data, and the keys of a user-defined projected system in metres, since the mesh's
// coordinates are metres of no named system. The raster's tie point is the top-left
// corner of its top-left cell (PixelIsArea). The rows are compressed here, several at once
// when a pool is given, and handed to libtiff as raw strips. The keys are written by
// libgeotiff, loaded at the first file (gis/geotiff_library.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gis/tiff_messages.h"

namespace orva {
class WorkerPool;
}

namespace gis {

class CGeoTiffLibrary;

inline constexpr float kGeoTiffNoData = -9999.0f;
inline constexpr const char* kGeoTiffCitation = "ORVA-GUI Export";

struct GeoTiffLayout {
    std::uint32_t columns = 0, rows = 0;
    double left = 0, top = 0;  // the top-left corner in world coordinates
    double cellSize = 1;
};

class CGeoTiffWriter {
public:
    // Through `library`; without one, the one the program was built with, opened at the
    // first file.
    explicit CGeoTiffWriter(const CGeoTiffLibrary* library = nullptr);
    ~CGeoTiffWriter();
    CGeoTiffWriter(const CGeoTiffWriter&) = delete;
    CGeoTiffWriter& operator=(const CGeoTiffWriter&) = delete;

    // The library opened: false (reported, naming the library) when it cannot be. Open
    // does it first; a caller with work to do before it can ask sooner.
    bool FindLibrary();
    // Paths in UTF-8. The file replaces `path` only when Finish succeeds. Without the library
    // nothing is made.
    bool Open(const std::string& path, const GeoTiffLayout& layout);
    // The next row, `columns` values.
    bool WriteRow(const float* values);
    // The next `count` rows, one after the other; a pool compresses them at once.
    bool WriteRows(const float* values, std::uint32_t count, orva::WorkerPool* pool = nullptr);
    // The keys and sample range written and the file put in place; after all rows.
    bool Finish();

    // The first failure's text ("map.tif: ...").
    TiffStatus Status() const { return m_messages.Status(); }
    // The smallest and largest value written other than no-data (1e20 and -1e20 without one).
    double MinValue() const { return m_min; }
    double MaxValue() const { return m_max; }

private:
    const CGeoTiffLibrary* m_library;
    CTiffMessages m_messages;
    std::unique_ptr<CTiffTarget> m_target;
    std::string m_path;
    GeoTiffLayout m_layout;
    std::uint32_t m_rowsWritten = 0;
    double m_min = 1e20, m_max = -1e20;
    std::vector<std::vector<unsigned char>> m_strips;  // the rows of a call, compressed
};

}
