// The generator of result and history files writes the byte layout the model programs
// write; the readers' tests rest on it.
#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

#include "platform/binary_reader.h"
#include "tests/support/result_files.h"
#include "tests/support/temp_folder.h"

namespace r = orva::test::results;

namespace {

// Rows j = 0 and j = 9 are inactive, which takes 20 of the 100 nodes and leaves 80 records. The
// boundary node (0, 1) still counts, since boundary nodes keep their records.
r::NodeTypes TenByTenWithEightyRecords()
{
    r::NodeTypes nodes = r::NodeTypes::Uniform(10, 10);
    for (int i = 0; i < 10; ++i) {
        nodes.At(i, 0) = r::kInactive;
        nodes.At(i, 9) = r::kInactive;
    }
    nodes.At(0, 1) = r::kBoundary;
    return nodes;
}

}

TEST(ResultFileGenerator, FlowHistoryFramesFollowTheRecordLayout)
{
    r::FlowHistory history;
    history.nodes = TenByTenWithEightyRecords();
    history.window = r::Window::Whole(history.nodes);
    history.values = [](int frame, int i, int j) {
        return r::FlowValues{float(i), float(j), 3, 4, 5, 6, 7, float(frame)};
    };
    ASSERT_EQ(history.nodes.RecordCount(), 80);
    // 16 header bytes and 80 records of 48 bytes give 3856; a window over the whole mesh adds no
    // block.
    ASSERT_EQ(history.FrameSize(), 3856);
    orva::test::TempFolder folder;
    const std::string path = folder / "r.his";
    r::WriteFrames(path, 5, [&](int f) { return history.Frame(f); });

    orva::BinaryReader reader;
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(reader.Size(), 5u * 3856u);
    // Frames are numbered from 1, so three whole frames lie before this one: 3 x 3856 = 11568.
    ASSERT_TRUE(reader.Seek(11568));  // frame 4
    double time = 0, second = 0;
    ASSERT_TRUE(reader.ReadDouble(time) && reader.ReadDouble(second));
    EXPECT_EQ(time, 400.0);
    EXPECT_EQ(second, 2.0);
    // The first record is node (0, 1), number 11, a boundary node.
    std::int32_t ints[4];
    float values[8];
    ASSERT_TRUE(reader.ReadInt32s(ints, 4) && reader.ReadFloats(values, 8));
    EXPECT_EQ(ints[0], 11);
    EXPECT_EQ(ints[1], 11);
    // The last two integers are the node's one-based j and i, in that order: (0, 1) gives 2 and 1.
    EXPECT_EQ(ints[2], 2);
    EXPECT_EQ(ints[3], 1);
    EXPECT_EQ(values[1], 1.0f);
    EXPECT_EQ(values[7], 4.0f);
}

TEST(ResultFileGenerator, SubdomainFramesEndWithTheWindowBlock)
{
    r::FlowHistory history;
    history.nodes = r::NodeTypes::Uniform(8, 7);
    history.window = r::Window::Region(2, 3, 2, 6, 5);
    EXPECT_EQ(history.window.RecordCount(history.nodes), 16);
    EXPECT_EQ(history.window.BlockValues(), 25);
    // The block adds 8 bytes for each of its values: 16 + 768 + 200 = 984.
    EXPECT_EQ(history.FrameSize(), 16 + 48 * 16 + 8 * 25);
    const std::string frame = history.Frame(1);
    ASSERT_EQ(static_cast<std::int64_t>(frame.size()), history.FrameSize());
    std::int32_t node = 0;
    // The offset skips the header and the record's first integer. The number read counts in the
    // whole mesh, not in the window: row 1 of 8 nodes, column 2, plus 1 gives 11.
    std::memcpy(&node, frame.data() + 16 + 4, 4);
    EXPECT_EQ(node, 2 + 1 * 8 + 1);
}

TEST(ResultFileGenerator, SparseHistoriesReachPastFourGibibytesWithoutFillingTheDisk)
{
    r::FlowHistory history;
    history.nodes = r::NodeTypes::Uniform(100, 100);
    history.window = r::Window::Whole(history.nodes);
    const std::int64_t size = history.FrameSize();
    // A frame takes 16 + 48 x 10000 = 480016 bytes, so 11184 whole frames fit into 5 GiB.
    const int count = int((std::int64_t(5) << 30) / size);
    orva::test::TempFolder folder;
    const std::string path = folder / "big.his";
    r::WriteSparseFrames(path, size, count, {1, count}, [&](int f) { return history.Frame(f); }, "cut");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, count * size + 3);
    // st_blocks counts units of 512 bytes and holes take none, so this holds only where the
    // temporary folder's file system supports sparse files.
    EXPECT_LT(info.st_blocks * 512, std::int64_t(64) << 20);
    orva::BinaryReader reader;
    ASSERT_TRUE(reader.Open(path));
    ASSERT_TRUE(reader.Seek(std::uint64_t(count - 1) * std::uint64_t(size)));
    double time = 0;
    ASSERT_TRUE(reader.ReadDouble(time));
    EXPECT_EQ(time, 100.0 * count);
}

TEST(ResultFileGenerator, FlowResultTextHasThreeLinesPerRecordNode)
{
    r::NodeTypes nodes = r::NodeTypes::Uniform(3, 2);
    nodes.At(2, 0) = r::kInactive;
    const std::string text = r::FlowResultText(nodes, {12.5, 0.25, 7}, [](int, int i, int j) {
        return r::FlowValues{0.5f, -0.25f, 1, 10, 9, 2, 3, 0};
    }, "\r\n");
    std::size_t lines = 0;
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2))
        ++lines;
    EXPECT_EQ(lines, 1u + 5u * 3u);
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "12.5\t0.25\t7");
    // Node (0, 1) of the mesh three nodes wide has number 4; its eight values are split three and
    // five over two lines.
    EXPECT_NE(text.find("\r\n4\t4\t2\t1\r\n0.5\t-0.25\t1\r\n10\t9\t2\t3\t0\r\n"), std::string::npos);
}
