/*
 * Turns rows of floats into LZW strips and hands them to libtiff in order, then adds the value
 * range and georeferencing keys. Calls go Open, WriteRow or WriteRows until all rows of the layout
 * are in, then Finish. The message collector is shared by every step: once it holds a failure, the
 * later writing steps return false without touching the file. The count of rows written links the
 * steps, being the next strip's number and Finish's test of completeness.
 */
#include "gis/geotiff_writer.h"

#include <geovalues.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>

#include "gis/geotiff_library.h"
#include "gis/tiff_lzw.h"
#include "platform/worker_pool.h"

namespace gis {
namespace {

constexpr ttag_t kGdalNoDataTag = 42113;

void RegisterNoDataTag(TIFF* tiff)
{
    // The two -1 counts allow a text of any length, and the 0 before the name means TIFFSetField
    // takes the string alone, with no count.
    static const TIFFFieldInfo info[] = {
        {kGdalNoDataTag, -1, -1, TIFF_ASCII, FIELD_CUSTOM, 1, 0, const_cast<char*>("GDALNoDataValue")}};
    TIFFMergeFieldInfo(tiff, info, 1);
}

}

CGeoTiffWriter::CGeoTiffWriter(const CGeoTiffLibrary* library) : m_library(library) {}
CGeoTiffWriter::~CGeoTiffWriter() = default;

bool CGeoTiffWriter::FindLibrary()
{
    if (!m_library)
        m_library = &CGeoTiffLibrary::Installed();
    // A caller may ask before Open and Open asks again, so the failure is reported only if none is
    // recorded yet. Before Open there is no path to name, hence the null.
    if (!m_library->Loaded() && !m_messages.Failed()) {
        m_messages.NoteReason(m_library->Error());
        m_messages.Error(m_path.empty() ? nullptr : m_path.c_str(), "%s", m_library->Error().c_str());
    }
    return m_library->Loaded();
}

bool CGeoTiffWriter::Open(const std::string& path, const GeoTiffLayout& layout)
{
    m_path = path;
    m_layout = layout;
    if (!FindLibrary())
        return false;
    if (layout.columns == 0 || layout.rows == 0) {
        m_messages.Error(path.c_str(), "The raster has no cells");
        return false;
    }
    m_target = std::make_unique<CTiffTarget>(m_messages, path.c_str(), path);
    TIFF* tiff = m_target->Get();
    if (!tiff)
        return false;
    // This has to come before the no-data tag is set below, since libtiff refuses a tag it does
    // not know.
    RegisterNoDataTag(tiff);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, layout.columns);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, layout.rows);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 32);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    // With one row a strip, the strip number equals the row number and each row can be compressed
    // without its neighbours.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
    // Raster point (0, 0) is tied to (left, top). The scale is positive although y falls as rows
    // go down: with left 100, top 50 and cell size 2, the corner of row 3, column 1 is at (102,
    // 44).
    double tiePoint[6] = {0, 0, 0, layout.left, layout.top, 0};
    double pixelScale[3] = {layout.cellSize, layout.cellSize, 0};
    TIFFSetField(tiff, TIFFTAG_GEOTIEPOINTS, 6, tiePoint);
    TIFFSetField(tiff, TIFFTAG_GEOPIXELSCALE, 3, pixelScale);
    TIFFSetField(tiff, kGdalNoDataTag, "-9999");
    return !m_messages.Failed();
}

bool CGeoTiffWriter::WriteRow(const float* values)
{
    return WriteRows(values, 1);
}

bool CGeoTiffWriter::WriteRows(const float* values, std::uint32_t count, orva::WorkerPool* pool)
{
    TIFF* tiff = m_target ? m_target->Get() : nullptr;
    if (!tiff || m_messages.Failed())
        return false;
    // The subtraction cannot wrap, as m_rowsWritten never passes the row count; adding count to it
    // instead could overflow 32 bits.
    if (count > m_layout.rows - m_rowsWritten) {
        m_messages.Error(m_path.c_str(), "scanline %lu: Write error", static_cast<unsigned long>(m_layout.rows));
        return false;
    }
    const std::size_t columns = m_layout.columns;
    // The range is gathered here on the calling thread, so the compressing threads share no
    // minimum or maximum. Infinities and NaN are left out as well as no-data.
    for (std::size_t k = 0; k < columns * count; ++k) {
        const double v = values[k];
        if (std::abs(v - kGeoTiffNoData) > 0.001 && std::isfinite(v)) {
            m_min = std::min(m_min, v);
            m_max = std::max(m_max, v);
        }
    }
    // Native byte order, as libtiff makes the file.
    m_strips.resize(count);
    // Ten rows in four pieces split as 0-1, 2-4, 5-6 and 7-9. Each piece has its own encoder and
    // fills only its own strips, so no lock is needed.
    const std::size_t pieces = pool ? std::min<std::size_t>(count, static_cast<std::size_t>(pool->Threads())) : 1;
    auto compress = [&](std::size_t p) {
        CTiffLzwEncoder encoder;
        for (std::size_t r = p * count / pieces; r < (p + 1) * count / pieces; ++r)
            encoder.Encode(reinterpret_cast<const unsigned char*>(values + r * columns), columns * sizeof(float),
                           m_strips[r]);
    };
    if (pool)
        pool->Run(pieces, compress);
    else
        compress(0);
    // Writing stays on one thread and in row order. After a failed strip m_rowsWritten still names
    // that row.
    for (std::uint32_t r = 0; r < count; ++r, ++m_rowsWritten) {
        std::vector<unsigned char>& strip = m_strips[r];
        if (TIFFWriteRawStrip(tiff, m_rowsWritten, strip.data(), static_cast<tmsize_t>(strip.size())) < 0) {
            m_messages.Error(m_path.c_str(), "scanline %lu: Write error", static_cast<unsigned long>(m_rowsWritten));
            return false;
        }
    }
    return true;
}

bool CGeoTiffWriter::Finish()
{
    TIFF* tiff = m_target ? m_target->Get() : nullptr;
    if (!tiff || m_messages.Failed())
        return false;
    if (m_rowsWritten != m_layout.rows) {
        m_messages.Error(m_path.c_str(), "scanline %lu: Write error", static_cast<unsigned long>(m_rowsWritten));
        return false;
    }
    // These are known only once the last row has been seen, so they are set here rather than in
    // Open.
    TIFFSetField(tiff, TIFFTAG_SMINSAMPLEVALUE, m_min);
    TIFFSetField(tiff, TIFFTAG_SMAXSAMPLEVALUE, m_max);
    const GeoTiffFunctions& geo = m_library->Functions();
    GTIF* keys = geo.newKeys(tiff);
    if (!keys) {
        m_messages.Error(m_path.c_str(), "Cannot write the GeoTIFF keys");
        return false;
    }
    geo.setKey(keys, GTModelTypeGeoKey, TYPE_SHORT, 1, ModelTypeProjected);
    geo.setKey(keys, GTRasterTypeGeoKey, TYPE_SHORT, 1, RasterPixelIsArea);
    geo.setKey(keys, GTCitationGeoKey, TYPE_ASCII, 0, kGeoTiffCitation);
    geo.setKey(keys, ProjectedCSTypeGeoKey, TYPE_SHORT, 1, KvUserDefined);
    geo.setKey(keys, ProjLinearUnitsGeoKey, TYPE_SHORT, 1, Linear_Meter);
    const bool written = geo.writeKeys(keys) != 0;
    // The keys are freed before the result is tested, so that both outcomes release them.
    geo.freeKeys(keys);
    if (!written) {
        m_messages.Error(m_path.c_str(), "Cannot write the GeoTIFF keys");
        return false;
    }
    return m_target->Commit(m_path.c_str());
}

}
