// The history channel: frames found by absolute offset and read whole with one read, only
// whole frames counted, and the long relative moves.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "datastore/case_data.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "tests/support/result_files.h"
#include "tests/support/temp_folder.h"

namespace r = orva::test::results;

namespace {

constexpr std::int64_t kFrame = 3856;  // 10 x 10 with 80 record nodes

std::string Frame(int f)
{
    std::string bytes;
    r::AppendDouble(bytes, 100.0 * f);
    bytes.resize(kFrame, char('a' + f));
    return bytes;
}

}

TEST(HistoryChannel, FramesAreReachedByOneSeekAndOneRead)
{
    orva::test::TempFolder folder;
    const std::string path = folder / "r.his";
    r::WriteFrames(path, 5, Frame);
    CHistoryChannel channel;
    ASSERT_TRUE(channel.Open(orva::Widen(path), kFrame));
    EXPECT_EQ(channel.m_frameCount, 5);
    std::vector<char> buffer;
    // Frames 3, 2, 2, 3: each is a seek and one read of the frame, except the frame that
    // follows the one read last, which needs no seek.
    const struct {
        int frame;
        std::uint64_t seeks;
    } steps[] = {{3, 1}, {2, 1}, {2, 1}, {3, 0}, {1, 1}, {4, 1}};
    for (const auto& step : steps) {
        const auto seeks = channel.m_stream.SeekCount(), reads = channel.m_stream.ReadCount();
        const auto bytes = channel.m_stream.BytesRead();
        ASSERT_TRUE(channel.ReadFrame(step.frame, buffer)) << step.frame;
        EXPECT_EQ(channel.m_stream.SeekCount() - seeks, step.seeks) << step.frame;
        EXPECT_EQ(channel.m_stream.ReadCount() - reads, 1u);
        EXPECT_EQ(channel.m_stream.BytesRead() - bytes, std::uint64_t(kFrame));
        EXPECT_EQ(channel.m_stream.Tell(), std::uint64_t(step.frame * kFrame));
        EXPECT_EQ(channel.m_currentFrame, step.frame);
        EXPECT_EQ(buffer[100], char('a' + step.frame));
    }
    const void* reused = buffer.data();
    ASSERT_TRUE(channel.ReadFrame(5, buffer));
    EXPECT_EQ(buffer.data(), reused);
    // Frames outside the file leave everything as it was.
    EXPECT_FALSE(channel.ReadFrame(6, buffer));
    EXPECT_FALSE(channel.ReadFrame(0, buffer));
    EXPECT_EQ(channel.m_currentFrame, 5);
    EXPECT_EQ(buffer[100], char('a' + 5));
    // The file shrank while it was open.
    ASSERT_EQ(truncate(path.c_str(), 3 * kFrame + 10), 0);
    EXPECT_FALSE(channel.ReadFrame(4, buffer));
    EXPECT_EQ(buffer[100], char('a' + 5));
    EXPECT_TRUE(channel.ReadFrame(3, buffer));
}

TEST(HistoryChannel, OnlyWholeFramesCountAndACutTailIsToldOncePerFile)
{
    orva::ScopedScriptedSeams seams;
    orva::test::TempFolder folder;
    struct Case {
        const char* what;
        int frames;
        std::string tail;
        int counted;
        const wchar_t* message;  // null: none
    };
    const Case cases[] = {
        {"cut at a frame boundary", 5, "", 5, nullptr},
        {"cut inside a header", 5, std::string(9, 'x'), 5, L"ends inside frame 6; only the 5 whole frames are shown."},
        {"cut inside a record", 4, std::string(100, 'x'), 4, L"ends inside frame 5; only the 4 whole frames are shown."},
        {"shorter than frame 1", 0, std::string(kFrame - 1, 'x'), 0, L"holds no whole frame for the current mesh."},
        {"empty", 0, "", 0, L"holds no whole frame for the current mesh."},
    };
    for (const Case& k : cases) {
        const std::string path = folder / (std::string(k.what) + ".his");
        r::WriteFrames(path, k.frames, Frame, k.tail);
        seams.messageBox.Clear();
        CHistoryChannel channel;
        EXPECT_EQ(channel.Open(orva::Widen(path), kFrame), k.counted > 0) << k.what;
        EXPECT_EQ(channel.m_frameCount, k.counted) << k.what;
        if (!k.message) {
            EXPECT_TRUE(seams.messageBox.Calls().empty()) << k.what;
            continue;
        }
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << k.what;
        const auto& call = seams.messageBox.Calls()[0];
        EXPECT_EQ(call.text, L"The history file " + orva::Widen(path) + L" " + k.message) << k.what;
        EXPECT_EQ(call.caption, L"ORVA_GUI-File Error");
        EXPECT_EQ(call.icon, orva::MessageIcon::Warning);
    }
    // A model still writing: the next open finds more whole frames and says nothing more.
    const std::string growing = folder / "cut inside a record.his";
    r::WriteFrames(growing, 5, Frame, "xx");
    seams.messageBox.Clear();
    CHistoryChannel channel;
    ASSERT_TRUE(channel.Open(orva::Widen(growing), kFrame));
    EXPECT_EQ(channel.m_frameCount, 5);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST(HistoryChannel, LongRelativeMovesAreSplitAtTheLargest32BitMove)
{
    orva::test::TempFolder folder;
    const std::string path = folder / "big.his";
    r::WriteSparseFrames(path, 1000, 6000000, {1}, [](int) { return std::string(1000, 'x'); });
    orva::BinaryReader reader;
    ASSERT_TRUE(reader.Open(path));
    // 5,000,000,000 = 2 x 2147483647 + 705032706: three moves each way.
    CFFOrva2d_eem::SeekRelativeLarge(reader, 5000000000LL, 0);
    EXPECT_EQ(reader.SeekCount(), 3u);
    EXPECT_EQ(reader.Tell(), 5000000000ULL);
    EXPECT_FALSE(reader.Failed());
    CFFOrva2d_eem::SeekRelativeLarge(reader, -4999999000LL, 1);
    EXPECT_EQ(reader.SeekCount(), 6u);
    EXPECT_EQ(reader.Tell(), 1000u);
    CFFOrva2d_eem::SeekRelativeLarge(reader, 705032706, 0);
    EXPECT_EQ(reader.SeekCount(), 7u);
    EXPECT_EQ(reader.Tell(), 705033706u);
    // A move out of the file fails and stays where it was.
    EXPECT_FALSE(reader.SeekRelative(-705033707));
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.Tell(), 705033706u);
}
