// Shapefiles loaded into the store and imported as layers of the case data manager: what a
// shape keeps of its record, replacing and appending layers, the messages of a missing
// index or table and of a file that cannot be opened (the layers stay as they were), and
// damaged records skipped and counted.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "gis/shapefile_store.h"
#include "platform/paths.h"
#include "tests/gis/gis_case.h"

namespace {

using gis_test::Bytes;
using gis_test::Points;
using gis_test::WriteShapefile;

// A closed ring: the first corner comes back as the fifth point. The five points also fix the
// record length that the byte offsets in the damaged-records test are built on, so adding or
// removing a corner would shift them.
const Points kSquare = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};

// Replaces the whole content. The stream is a temporary, so it is flushed and closed when the
// statement ends and the file can be read as soon as the call returns. Binary mode keeps the bytes
// from being translated.
void Put(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Overwrites four bytes in place, highest first, so 0x7FFFFFF0 becomes 7F FF FF F0. The shapefile
// format stores file lengths and index offsets this way. The string must already hold at + 4
// bytes, as nothing is appended.
void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + static_cast<std::size_t>(k)] = static_cast<char>(value >> (24 - 8 * k));
}

// Lowest byte first, so 0x10000000 becomes 00 00 00 10; the part and point counts inside a record
// use this order.
void PutLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + static_cast<std::size_t>(k)] = static_cast<char>(value >> (8 * k));
}

class ShapefileImport : public gis_test::GisCase {
protected:
    // The import takes the path with its .shp extension, while the store's Load is given the bare
    // stem.
    std::wstring Shp(const std::string& stem) const { return orva::Widen(Path(stem + ".shp")); }
    // Gives the layer numbers in stored order, so one comparison checks both the numbering and
    // where appended shapes land.
    std::vector<int> Layers() const
    {
        std::vector<int> layers;
        for (const CSHPObject& s : manager.m_shapes)
            layers.push_back(s.m_layer);
        return layers;
    }
};

TEST_F(ShapefileImport, StoreKeepsTypePartsVerticesAndBounds)
{
    WriteShapefile(Path("parcels"), SHPT_POLYGON, {kSquare, {{20, 20}, {20, 25}, {30, 20}, {20, 20}}});
    CSHPShapeLib store;
    ASSERT_TRUE(store.Load(orva::Widen(Path("parcels"))));
    ASSERT_EQ(store.m_objectCount, 2);
    // The second shape is the one examined, because an id, bounds or vertices taken over from the
    // first would differ from those expected here.
    const CSHPObject& s = store.m_objects[1];
    EXPECT_EQ(s.m_shapeType, SHPT_POLYGON);
    EXPECT_EQ(s.m_shapeId, 1);
    EXPECT_EQ(s.m_partCount, 1);
    EXPECT_EQ(s.m_partStart, std::vector<int>{0});
    EXPECT_EQ(s.m_partType, std::vector<int>{SHPP_RING});
    ASSERT_EQ(s.m_vertexCount, 4);
    EXPECT_EQ(s.m_x, (std::vector<double>{20, 20, 30, 20}));
    EXPECT_EQ(s.m_y, (std::vector<double>{20, 25, 20, 20}));
    EXPECT_EQ(std::make_tuple(s.m_xMin, s.m_yMin, s.m_xMax, s.m_yMax), std::make_tuple(20.0, 20.0, 30.0, 25.0));
    // Loading alone assigns no layer; numbers from 0 upwards appear only once the manager has
    // imported the shape.
    EXPECT_EQ(s.m_layer, -1);
    EXPECT_EQ(s.m_fillColour, 0xC800FF);
    EXPECT_NE(store.m_shapeFile, nullptr);  // the handles stay open in the store
    EXPECT_NE(store.m_table, nullptr);

    // A stem with a dot of its own.
    WriteShapefile(Path("survey.2024"), SHPT_POINT, {{{5, 6}}});
    // The extension has to be added to the stem, not put in place of ".2024". Loading into the
    // same store also shows that the two parcels are dropped, as one object remains.
    ASSERT_TRUE(store.Load(orva::Widen(Path("survey.2024"))));
    ASSERT_EQ(store.m_objectCount, 1);
    EXPECT_EQ(store.m_objects[0].m_x, std::vector<double>{5});
}

TEST_F(ShapefileImport, ReplaceAppendAndReload)
{
    WriteShapefile(Path("wells"), SHPT_POINT, {{{1, 1}}, {{2, 2}}});
    WriteShapefile(Path("roads"), SHPT_ARC, {{{0, 0}, {5, 5}}});

    // The second argument chooses the mode: 0 replaces the layers present, 1 appends a new one.
    ASSERT_TRUE(manager.ImportShapefile(Shp("wells"), 0));
    EXPECT_EQ(manager.m_shapeCount, 2);
    EXPECT_EQ(manager.m_shapeLayerCounter, 1);
    EXPECT_EQ(manager.m_shapes[0].m_pointColour, 0xFF0000);

    ASSERT_TRUE(manager.ImportShapefile(Shp("roads"), 1));
    ASSERT_TRUE(manager.ImportShapefile(Shp("wells"), 1));  // the same file again: a third layer
    EXPECT_EQ(manager.m_shapeCount, 5);
    EXPECT_EQ(manager.m_shapeLayerCounter, 3);
    // Two wells, one road, two wells: appended shapes go behind those already there and share the
    // next free layer number.
    EXPECT_EQ(Layers(), (std::vector<int>{0, 0, 1, 2, 2}));
    EXPECT_EQ(manager.m_shapes[2].m_lineColour, 0x00FF00);
    EXPECT_EQ(manager.m_shapes[4].m_pointColour, 0x0000FF);

    // A reload: the first replaces, the others append.
    ASSERT_TRUE(manager.ImportShapefile(Shp("roads"), 0));
    ASSERT_TRUE(manager.ImportShapefile(Shp("wells"), 1));
    // Replacing restarts the numbering, so the road is layer 0 again and the appended wells become
    // layer 1.
    EXPECT_EQ(Layers(), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(manager.m_shapes[0].m_lineColour, 0xFF0000);
    // The colour does not follow from the layer number alone: layer 1 had the line colour 0x00FF00
    // as roads, and has the point colour 0x0000FF here as wells.
    EXPECT_EQ(manager.m_shapes[1].m_pointColour, 0x0000FF);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(ShapefileImport, MissingCompanionsAndUnreadableFilesLeaveTheLayers)
{
    WriteShapefile(Path("wells"), SHPT_POINT, {{{1, 1}}});
    // One shape in one layer is the state that each failed import below must leave behind.
    ASSERT_TRUE(manager.ImportShapefile(Shp("wells"), 0));

    WriteShapefile(Path("noindex"), SHPT_POINT, {{{1, 1}}});
    orva::RemoveFile(Path("noindex.shx"));
    WriteShapefile(Path("notable"), SHPT_POINT, {{{1, 1}}}, false);
    WriteShapefile(Path("garbage"), SHPT_POINT, {{{1, 1}}});
    // The index and table stay intact, so the failure comes from opening the file and not from a
    // missing companion.
    Put(Path("garbage.shp"), "not a shapefile at all");
    // The upper-case companion that shapelib also opens.
    WriteShapefile(Path("upper"), SHPT_POINT, {{{3, 3}}});
    ASSERT_TRUE(orva::RenamePath(Path("upper.dbf"), Path("upper.DBF")));

    struct Case {
        const char* stem;
        const wchar_t* message;
    };
    // The "missing" stem has no files at all, yet the message names the index: that check comes
    // before those of the table and of the shapefile itself.
    const Case cases[] = {{"noindex", L"ERROR: The file noindex.shx cannot be found!"},
                          {"notable", L"ERROR: The file notable.dbf cannot be found!"},
                          {"garbage", L"ERROR: Failed to load Shape File!"},
                          {"missing", L"ERROR: The file missing.shx cannot be found!"}};
    for (const Case& c : cases) {
        seams.messageBox.Clear();
        // Both modes are tried because a replacing import must not clear the old layers before the
        // new file has proved readable.
        for (int append : {0, 1}) {
            EXPECT_FALSE(manager.ImportShapefile(Shp(c.stem), append)) << c.stem;
            EXPECT_EQ(manager.m_shapeCount, 1);
            EXPECT_EQ(manager.m_shapeLayerCounter, 1);
        }
        // One message for each of the two attempts; stopping here on failure also protects the
        // indexing below.
        ASSERT_EQ(seams.messageBox.Calls().size(), 2u) << c.stem;
        EXPECT_EQ(seams.messageBox.Calls()[0].text, c.message);
        EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");
        EXPECT_EQ(seams.messageBox.Calls()[0].icon, orva::MessageIcon::Warning);
    }
    seams.messageBox.Clear();
    EXPECT_TRUE(manager.ImportShapefile(Shp("upper"), 1));
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(manager.m_shapeCount, 2);
}

TEST_F(ShapefileImport, DamagedRecordsAreSkippedAndCounted)
{
    // Three polygons of 5 points: records of 8 + 44 + 4 + 80 bytes at 100, 236 and 372.
    WriteShapefile(Path("base"), SHPT_POLYGON, {kSquare, kSquare, kSquare});
    // The intact bytes are kept in memory, and every case damages its own copy under its own name.
    const std::string shp = Bytes(Path("base.shp")), shx = Bytes(Path("base.shx")), dbf = Bytes(Path("base.dbf"));
    // Guards the offsets below: a header of 100 bytes and three records of 136 give 508.
    ASSERT_EQ(shp.size(), 508u);

    struct Case {
        const char* name;
        std::string shp, shx;
        int loaded;
    };
    std::string hugePoints = shp, hugeParts = shp, pastEnd = shx, hugeIndex = shx;
    // Past the 8-byte record header come the type (4 bytes), the box (32) and the part count (4),
    // so the point count lies at 40 and the part count at 36.
    PutLittleEndian(hugePoints, 100 + 8 + 40, 0x10000000);  // 268 million points
    PutLittleEndian(hugeParts, 236 + 8 + 36, 0x10000000);   // and parts
    // Index entries take 8 bytes each after the 100-byte header, offset first, so the third starts
    // at 116.
    PutBigEndian(pastEnd, 100 + 16, 0x7FFFFFF0);             // record 3 far past the end
    PutBigEndian(hugeIndex, 24, 0x7FFFFFF0);                // an index of 500 million records
    // Cutting at 450 falls inside the third record (372 to 508) and leaves two whole. A count of
    // -1 marks the case without one exact outcome.
    const Case cases[] = {{"short", shp.substr(0, 450), shx, 2},
                          {"points", hugePoints, shx, 2},
                          {"parts", hugeParts, shx, 2},
                          {"offset", shp, pastEnd, 2},
                          {"index", shp, hugeIndex, -1}};
    for (const Case& c : cases) {
        Put(Path(std::string(c.name) + ".shp"), c.shp);
        Put(Path(std::string(c.name) + ".shx"), c.shx);
        Put(Path(std::string(c.name) + ".dbf"), dbf);
        seams.messageBox.Clear();
        CSHPShapeLib store;
        const bool loaded = store.Load(orva::Widen(Path(c.name)));
        if (c.loaded < 0) {
            // Refused whole, or read as far as the file holds records.
            EXPECT_TRUE(!loaded || store.m_objectCount <= 3) << c.name;
            continue;
        }
        ASSERT_TRUE(loaded) << c.name;
        // The damage hits the first, second or third record depending on the case, so a bad record
        // must not end the reading of those after it.
        EXPECT_EQ(store.m_objectCount, c.loaded) << c.name;
        EXPECT_EQ(store.SkippedShapes(), 3 - c.loaded) << c.name;
    }

    // The import tells how many were skipped and keeps the others.
    seams.messageBox.Clear();
    // Uses the "points" files left by the loop, whose first record is damaged. The import still
    // succeeds, with a warning instead of an error.
    ASSERT_TRUE(manager.ImportShapefile(Shp("points"), 0));
    EXPECT_EQ(manager.m_shapeCount, 2);
    ASSERT_EQ(seams.messageBox.Texts().size(), 1u);
    EXPECT_EQ(seams.messageBox.Texts()[0], L"WARNING: 1 of the 3 shapes of points.shp cannot be read; it was left out!");
}

}
