// The GeoTIFF writer on a small raster, read back by gdalinfo (size, type, compression,
// strips, placement, no-data, coordinate system), listgeo (tags and keys) and libtiff
// (values and sample range); rows of every length and content through libtiff's LZW
// decoder; and its failures, which leave an old file whole, as does a libgeotiff that
// cannot be loaded.
#include <gtest/gtest.h>

#include <tiffio.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "gis/geotiff_library.h"
#include "gis/geotiff_writer.h"
#include "platform/paths.h"
#include "platform/worker_pool.h"
#include "tests/support/fsync_watch.h"
#include "tests/support/geotiff_check.h"
#include "tests/support/temp_folder.h"

namespace {

// The corner and the cell size are exact in binary, so the tests can compare the placement read
// back with plain equality. The no-data value is not set here, which leaves the layout's default,
// and the tests count on that being -9999.
gis::GeoTiffLayout Layout(std::uint32_t columns, std::uint32_t rows)
{
    gis::GeoTiffLayout layout;
    layout.columns = columns;
    layout.rows = rows;
    layout.left = 500000.25;
    layout.top = 4400100.5;
    layout.cellSize = 2.5;
    return layout;
}

struct FloatTiff {
    std::vector<float> values;
    double min = 0, max = 0;
};

// An unreadable file gives an empty result. A row that libtiff fails to decode is left out, so
// damage shows as too few values; a caller that goes on to compare memory must check the count
// first. The range stays 0 to 0 if the file carries no such tags.
FloatTiff ReadFloats(const std::string& path)
{
    FloatTiff out;
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (!tif)
        return out;
    std::uint32_t width = 0, length = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &length);
    // libtiff stores a double through this pointer even when the samples are floats, so the two
    // range members must stay double.
    TIFFGetField(tif, TIFFTAG_SMINSAMPLEVALUE, &out.min);
    TIFFGetField(tif, TIFFTAG_SMAXSAMPLEVALUE, &out.max);
    std::vector<float> row(width);
    // The row buffer holds one float per column, which fits only files with a single 32-bit sample
    // per pixel.
    for (std::uint32_t y = 0; y < length; ++y)
        if (TIFFReadScanline(tif, row.data(), y, 0) == 1)
            out.values.insert(out.values.end(), row.begin(), row.end());
    TIFFClose(tif);
    return out;
}

TEST(GeoTiffWriter, AFloatRasterThatGisProgramsPlaceInMetres)
{
    orva::test::TempFolder folder;
    const std::string path = folder / "depth.tif";
    // Three of the six values are no-data and must stay out of the range. -9998.5 lies 0.5 away
    // from -9999, so it counts as a real value and becomes the minimum.
    const std::vector<std::vector<float>> rows = {{1.5f, -9999.0f, 3.25f}, {-9999.0f, -9999.0f, -9998.5f}};
    gis::CGeoTiffWriter writer;
    ASSERT_TRUE(writer.Open(path, Layout(3, 2)));
    for (const auto& row : rows)
        ASSERT_TRUE(writer.WriteRow(row.data()));
    ASSERT_TRUE(writer.Finish()) << writer.Status().message;
    EXPECT_EQ(writer.MinValue(), -9998.5);  // more than 0.001 from no-data
    EXPECT_EQ(writer.MaxValue(), 3.25);
    // The writer still exists here, so Finish itself must have given the file its final name and
    // left no temporary one beside it.
    EXPECT_EQ(orva::ListFolder(folder.Path()), std::vector<std::string>{"depth.tif"});

    const orva::test::GdalGeoTiff g = orva::test::ReadGeoTiffWithGdal(path);
    ASSERT_TRUE(g.read);
    EXPECT_EQ(g.driver, "GTiff");
    EXPECT_EQ(g.columns, 3);
    EXPECT_EQ(g.rows, 2);
    EXPECT_EQ(g.type, "Float32");
    EXPECT_EQ(g.compression, "LZW");
    EXPECT_EQ(g.blockRows, 1);
    // GDAL's order is left, column step, rotation, top, rotation, row step. The row step is
    // negative because rows run downwards from the top: the far corner of this 3 x 2 raster is at
    // x = 500000.25 + 7.5 = 500007.75 and y = 4400100.5 - 5 = 4400095.5.
    EXPECT_EQ(g.geoTransform, (std::array<double, 6>{500000.25, 2.5, 0, 4400100.5, 0, -2.5}));
    EXPECT_EQ(g.areaOrPoint, "Area");
    EXPECT_TRUE(g.hasNoData);
    EXPECT_EQ(g.noData, -9999.0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(g.crs.rfind("ENGCRS[\"ORVA-GUI Export\"", 0), 0u) << g.crs;
    EXPECT_NE(g.crs.find("LENGTHUNIT[\"metre\",1"), std::string::npos) << g.crs;

    const std::string keys = orva::test::ListGeo(path);
    // The count of 16 for the citation is its 15 characters and a terminator.
    for (const char* line : {"GTModelTypeGeoKey (Short,1): ModelTypeProjected",
                             "GTRasterTypeGeoKey (Short,1): RasterPixelIsArea",
                             "GTCitationGeoKey (Ascii,16): \"ORVA-GUI Export\"",
                             "ProjectedCSTypeGeoKey (Short,1): User-Defined",
                             "ProjLinearUnitsGeoKey (Short,1): Linear_Meter", "ModelTiepointTag (2,3)",
                             "ModelPixelScaleTag (1,3)"})
        EXPECT_NE(keys.find(line), std::string::npos) << line << "\n" << keys;
    EXPECT_EQ(keys.find("Geographic"), std::string::npos) << keys;

    const FloatTiff back = ReadFloats(path);
    // No-data cells are stored as the plain value -9999; only the range leaves them out.
    EXPECT_EQ(back.values, (std::vector<float>{1.5f, -9999.0f, 3.25f, -9999.0f, -9999.0f, -9998.5f}));
    EXPECT_EQ(back.min, -9998.5);
    EXPECT_EQ(back.max, 3.25);
}

TEST(GeoTiffWriter, OnlyNoDataGivesTheEmptyRangeAndFailuresLeaveTheOldFile)
{
    orva::test::TempFolder folder;
    const std::string path = folder / "empty.tif";
    {
        gis::CGeoTiffWriter writer;
        ASSERT_TRUE(writer.Open(path, Layout(2, 1)));
        // Floats near 9999 are 1/1024 apart, so the second value is really about -9999.00098. That
        // is still within 0.001 of no-data, so neither value may enter the range.
        const float row[2] = {-9999.0f, -9999.0005f};
        ASSERT_TRUE(writer.WriteRow(row));
        ASSERT_TRUE(writer.Finish());
        const FloatTiff back = ReadFloats(path);
        // libtiff keeps the range in the samples' own type.
        EXPECT_FLOAT_EQ(static_cast<float>(back.min), 1e20f);
        // A minimum above the maximum says that no value counted.
        EXPECT_FLOAT_EQ(static_cast<float>(back.max), -1e20f);
    }

    const std::string old = folder.WriteFile("old.tif", "the old raster");
    {
        // Rows missing at the end: refused, the old file kept, no temporary file left.
        gis::CGeoTiffWriter writer;
        ASSERT_TRUE(writer.Open(old, Layout(2, 3)));
        const float row[2] = {1, 2};
        ASSERT_TRUE(writer.WriteRow(row));
        EXPECT_FALSE(writer.Finish());
        // Scanlines are numbered from 0, so with one of three rows written the first one lacking
        // is scanline 1.
        EXPECT_EQ(writer.Status().message, old + ": scanline 1: Write error.");
    }
    // Read after the writer's block has ended, so the check covers what its destructor does as
    // well.
    EXPECT_EQ(folder.ReadFile("old.tif"), "the old raster");
    {
        gis::CGeoTiffWriter writer;
        EXPECT_FALSE(writer.Open(folder / "no/such/folder/x.tif", Layout(2, 2)));
        EXPECT_NE(writer.Status().message.find("for output."), std::string::npos);
        gis::CGeoTiffWriter none;
        // A raster without columns is refused at Open. The folder listing below has no none.tif,
        // so the refusal must not create the file either.
        EXPECT_FALSE(none.Open(folder / "none.tif", Layout(0, 2)));
    }
    EXPECT_EQ(orva::ListFolder(folder.Path()), (std::vector<std::string>{"empty.tif", "old.tif"}));
}

TEST(GeoTiffWriter, WithoutLibgeotiffNothingIsWrittenAndTheLibraryIsNamed)
{
    // A library that is not installed, and one that is but has none of libgeotiff's functions.
    const struct {
        const char* library;
        const char* told;  // in the loader's words
    } cases[] = {
        {"libgeotiff-not-installed.so.5", "libgeotiff-not-installed.so.5"},
        {"libc.so.6", "XTIFFInitialize"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        // The writers below keep using this object through a pointer, so it is declared outside
        // their loop and outlives them.
        const gis::CGeoTiffLibrary library(c.library);
        EXPECT_FALSE(library.Loaded());
        EXPECT_EQ(library.Error().rfind(std::string("The GeoTIFF library ") + c.library + " could not be loaded", 0),
                  0u)
            << library.Error();
        EXPECT_NE(library.Error().find(c.told), std::string::npos) << library.Error();

        orva::test::TempFolder folder;
        const std::string old = folder.WriteFile("old.tif", "the old raster");
        // One path has an older file, which must survive, and the other has none, so nothing may
        // appear there.
        for (const std::string& path : {old, folder / "new.tif"}) {
            gis::CGeoTiffWriter writer(&library);
            EXPECT_FALSE(writer.Open(path, Layout(2, 1)));
            const float row[2] = {1, 2};
            // After a refused Open the later calls must fail too, and must leave the first error
            // in the status, which is checked next.
            EXPECT_FALSE(writer.WriteRow(row));
            EXPECT_FALSE(writer.Finish());
            EXPECT_EQ(writer.Status().message, path + ": " + library.Error() + ".");
            // What the export shows after the file's name.
            EXPECT_EQ(writer.Status().reason, library.Error());
        }
        EXPECT_EQ(folder.ReadFile("old.tif"), "the old raster");
        EXPECT_EQ(orva::ListFolder(folder.Path()), (std::vector<std::string>{"old.tif"}));
    }
}

TEST(GeoTiffWriter, TheImageReachesTheDiskBeforeItReplacesAnOlderOne)
{
    orva::test::TempFolder folder;
    const std::string path = folder.WriteFile("depth.tif", "the old raster");
    const float row[2] = {1.5f, 2.5f};
    {
        // A disk that cannot take the image: refused, the old file kept.
        orva::test::WatchedSyncs watch({path}, true);
        gis::CGeoTiffWriter writer;
        ASSERT_TRUE(writer.Open(path, Layout(2, 1)));
        ASSERT_TRUE(writer.WriteRow(row));
        // Open and WriteRow still succeed on such a disk; the failure comes out in Finish, which
        // must then not replace the old file.
        EXPECT_FALSE(writer.Finish());
        EXPECT_NE(writer.Status().message.find("Cannot write file " + path), std::string::npos)
            << writer.Status().message;
    }
    EXPECT_EQ(folder.ReadFile("depth.tif"), "the old raster");
    EXPECT_EQ(orva::ListFolder(folder.Path()), (std::vector<std::string>{"depth.tif"}));
    {
        orva::test::WatchedSyncs watch({path});
        gis::CGeoTiffWriter writer;
        ASSERT_TRUE(writer.Open(path, Layout(2, 1)));
        ASSERT_TRUE(writer.WriteRow(row));
        ASSERT_TRUE(writer.Finish());
        // Syncing first matters because a crash just after the rename could otherwise leave the
        // new name on incomplete data, with the old raster gone.
        EXPECT_TRUE(watch.ReachedTheDiskBeforeItsPlace(path));
    }
    EXPECT_EQ(ReadFloats(path).values, (std::vector<float>{1.5f, 2.5f}));
}

TEST(GeoTiffWriter, RowsOfEveryLengthAndContentComeBackThroughLibtiffsDecoder)
{
    // Widths from one value to rows whose codes grow to 12 bits and fill the table several
    // times over: noise, runs, a slow ramp and a pattern repeating itself.
    std::uint32_t seed = 12345;
    // The fixed seed makes each run repeat the same values, and it is captured by reference, so
    // the sequence goes on from row to row and case to case. Unsigned overflow wraps by
    // definition. Copying the bits gives floats of every size and sign; infinities and NaNs, about
    // one pattern in 256, become 1.
    auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        float v;
        const std::uint32_t bits = seed;
        std::memcpy(&v, &bits, sizeof v);
        return std::isfinite(v) ? v : 1.0f;
    };
    const struct {
        const char* name;
        std::uint32_t columns;
        std::function<float(std::uint32_t)> value;
    } rows[] = {
        {"one value", 1, [](std::uint32_t) { return 7.25f; }},
        {"noise", 6000, [&](std::uint32_t) { return noise(); }},
        {"runs", 9000, [](std::uint32_t k) { return static_cast<float>(k / 700); }},
        {"ramp", 5000, [](std::uint32_t k) { return 100.0f + 0.001f * static_cast<float>(k); }},
        {"pattern", 20000, [](std::uint32_t k) { return static_cast<float>(k % 13) * 0.5f; }},
        {"noise again", 1021, [&](std::uint32_t) { return noise(); }},
    };
    orva::test::TempFolder folder;
    orva::WorkerPool pool(3);
    for (const auto& r : rows) {
        const std::string path = folder / "rows.tif";
        std::vector<float> values;
        // Each row starts 17 values further on, so the rows of a changing content differ and a
        // swapped row would show: "pattern" starts at 0 in row 0 and at 17 % 13 = 4, that is 2.0,
        // in row 1.
        for (int row = 0; row < 3; ++row)
            for (std::uint32_t k = 0; k < r.columns; ++k)
                values.push_back(r.value(k + static_cast<std::uint32_t>(row) * 17));
        gis::CGeoTiffWriter writer;
        ASSERT_TRUE(writer.Open(path, Layout(r.columns, 3))) << r.name;
        ASSERT_TRUE(writer.WriteRow(values.data())) << r.name;
        // The first row goes in alone and the other two together on the pool, so both ways of
        // writing must join up in the right order within one file.
        ASSERT_TRUE(writer.WriteRows(values.data() + r.columns, 2, &pool)) << r.name;
        ASSERT_TRUE(writer.Finish()) << r.name;
        const FloatTiff back = ReadFloats(path);
        ASSERT_EQ(back.values.size(), values.size()) << r.name;
        // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 are equal as numbers but
        // not here.
        EXPECT_TRUE(std::memcmp(back.values.data(), values.data(), values.size() * sizeof(float)) == 0) << r.name;
    }
}

}
