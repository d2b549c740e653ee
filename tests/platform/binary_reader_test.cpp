/*
 * Round-trips one sample file through disk and checks both the values read back and what happens
 * when a read asks for too much. The sample is an int32 count, a double and three floats, 24 bytes
 * in all, and both tests rely on that order for their reads and offsets.
 */
#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "platform/binary_reader.h"
#include "tests/support/temp_folder.h"

using namespace orva;

namespace {

std::string WriteSample(const test::TempFolder& folder)
{
    BinaryBuffer b;
    b.WriteInt32(3);
    b.WriteDouble(12.5);
    float values[3] = {1.0f, -2.0f, 3.5f};
    b.WriteFloats(values, 3);
    std::string path = folder / "sample.bin";
    EXPECT_TRUE(WriteFileAtomically(path, b.Data()));
    return path;
}

}

TEST(BinaryReader, ReadsLittleEndianValues)
{
    test::TempFolder folder;
    BinaryReader r;
    ASSERT_TRUE(r.Open(WriteSample(folder)));
    EXPECT_EQ(r.Size(), 4u + 8u + 12u);
    std::int32_t n = 0;
    double t = 0;
    float v[3] = {};
    EXPECT_TRUE(r.ReadInt32(n));
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(r.ReadDouble(t));
    EXPECT_EQ(t, 12.5);
    // The count just read sizes the next read: 3 floats need 12 bytes and exactly 12 remain, so an
    // exact fit must pass.
    EXPECT_TRUE(r.CanRead(static_cast<std::uint64_t>(n), sizeof(float)));
    EXPECT_TRUE(r.ReadFloats(v, 3));
    EXPECT_EQ(v[1], -2.0f);
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_FALSE(r.Failed());
}

TEST(BinaryReader, ShortReadsFailAndLeaveTheDestination)
{
    test::TempFolder folder;
    BinaryReader r;
    ASSERT_TRUE(r.Open(WriteSample(folder)));
    // From offset 20, two floats need 8 bytes but 4 remain; the read must not deliver even the one
    // that fits.
    ASSERT_TRUE(r.Seek(4 + 8 + 8));  // one float left
    float v[2] = {7.0f, 7.0f};
    EXPECT_FALSE(r.ReadFloats(v, 2));
    EXPECT_EQ(v[0], 7.0f);
    EXPECT_TRUE(r.Failed());
    // A huge count from a corrupt header is refused before any allocation.
    EXPECT_FALSE(r.CanRead(0x7fffffffu, sizeof(double)));
    EXPECT_FALSE(r.Seek(1000));
    double d = 5;
    BinaryReader closed;
    EXPECT_FALSE(closed.ReadDouble(d));
    EXPECT_EQ(d, 5);
    EXPECT_FALSE(closed.Open(folder / "missing.bin"));
}
