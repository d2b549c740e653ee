/*
 * Writes short movies through OpenMovie, AddFrame and CloseMovie and lets ffprobe and ffmpeg,
 * which know nothing of the writer, judge the result. WriteMovie feeds generated frames whose
 * colours encode frame number, column and row, so a decoded pixel tells where it came from. Probe
 * and Fields turn the ffprobe report into a map the tests compare. The error test needs no tools
 * and looks only at return codes and the movie's state.
 */
#include "playback/my_avi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/number_format.h"
#include "playback/frame_export.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tool_output.h"

namespace {

// A 64 x 48 frame whose colours depend on the frame number, rows padded as a DIB holds them.
struct Frame {
    explicit Frame(int n, int width = 64, int height = 48)
    {
        // Rows are rounded up to four bytes: width 65 would need 195 bytes and take 196. Widths 64
        // and 80 give 192 and 240, which need no padding.
        const int row = (width * 3 + 3) / 4 * 4;
        bits.assign(static_cast<std::size_t>(row) * height, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                unsigned char* p = &bits[static_cast<std::size_t>(y) * row + x * 3];
                // DIB pixels are stored blue first. With 12 frames of 64 x 48 the largest values
                // are 220, 252 and 235, so none wraps round in a byte.
                p[0] = static_cast<unsigned char>(n * 20);  // blue
                p[1] = static_cast<unsigned char>(x * 4);   // green
                p[2] = static_cast<unsigned char>(y * 5);   // red
            }
        // The picture is given the address of this frame's own buffer, so the frame has to stay
        // alive, and bits unchanged in size, while the picture is used.
        picture = {width, height, 24, bits.data(), bits.size()};
    }
    std::vector<unsigned char> bits;
    DibPicture picture;
};

std::string Probe(const std::string& path)
{
    // With -count_frames ffprobe decodes the stream and counts what it read, so nb_read_frames
    // doesn't depend on the number in the header. Error text joins the output through 2>&1.
    return orva::test::ToolOutput("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                  "stream=codec_name,pix_fmt,width,height,nb_read_frames,r_frame_rate,avg_frame_rate "
                                  "-of default=noprint_wrappers=1 '" + path + "' 2>&1");
}

std::map<std::string, std::string> Fields(const std::string& probe)
{
    std::map<std::string, std::string> fields;
    std::size_t at = 0;
    while (at < probe.size()) {
        const std::size_t end = probe.find('\n', at);
        const std::string line = probe.substr(at, end - at);
        const std::size_t eq = line.find('=');
        // A line without "=" is skipped, so a stray message adds no field.
        if (eq != std::string::npos)
            fields[line.substr(0, eq)] = line.substr(eq + 1);
        // A last line without a newline still counts: find gives npos, substr takes the rest, and
        // the position moves to the end to stop the loop.
        at = end == std::string::npos ? probe.size() : end + 1;
    }
    return fields;
}

void WriteMovie(const std::string& path, int frames, int delay, std::uint64_t limit = CMyAVI::kRiffLimit)
{
    CMyAVI avi;
    auto movie = avi.OpenMovie(orva::Widen(path), limit);
    // A failed ASSERT leaves only this helper; the calling test goes on and fails later on the
    // missing or short file.
    ASSERT_TRUE(movie);
    for (int n = 0; n < frames; ++n) {
        Frame frame(n);
        ASSERT_EQ(avi.AddFrame(movie.get(), &frame.picture, delay), 0u);
    }
    EXPECT_EQ(avi.CloseMovie(std::move(movie)), 0u);
}

class AviTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running at all.
        if (!orva::test::HasTool("ffprobe"))
            GTEST_SKIP() << "ffprobe is not installed (scripts/setup.sh installs ffmpeg)";
    }
    orva::test::TempFolder folder;
};

TEST_F(AviTest, PlayersReadTheFramesTheirSizeFormatAndRate)
{
    const struct {
        int delay;
        // The rate is 10 / delay, held in hundredths: delay 3 gives 333/100. Delay 0 is treated as
        // 1.
        const char* rate;
    } cases[] = {{0, "10/1"}, {1, "10/1"}, {3, "333/100"}};
    for (const auto& c : cases) {
        const std::string path = folder / ("rate" + std::to_string(c.delay) + ".avi");
        WriteMovie(path, 12, c.delay);
        auto f = Fields(Probe(path));
        EXPECT_EQ(f["codec_name"], "rawvideo") << path;
        EXPECT_EQ(f["pix_fmt"], "bgr24");
        EXPECT_EQ(f["width"], "64");
        EXPECT_EQ(f["height"], "48");
        EXPECT_EQ(f["nb_read_frames"], "12");
        EXPECT_EQ(f["r_frame_rate"], c.rate) << "delay " << c.delay;
    }
}

TEST_F(AviTest, DecodedFrameHoldsThePicturesPixelsTheRightWayUp)
{
    const std::string path = folder / "movie.avi";
    WriteMovie(path, 12, 1);
    const std::string raw = folder / "frame5.rgb";
    // Starts as a failure, so a call that never sets the status can't pass.
    int status = 1;
    // The filter counts frames from 0, so the picture is the one built with n = 5 and its blue is
    // 100. The backslash keeps ffmpeg from reading the comma as a filter separator.
    orva::test::ToolOutput("ffmpeg -v error -y -i '" + path + "' -vf 'select=eq(n\\,5)' -frames:v 1 -f rawvideo "
                           "-pix_fmt rgb24 '" + raw + "' 2>&1", &status);
    ASSERT_EQ(status, 0);
    std::ifstream in(raw, std::ios::binary);
    std::string rgb((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(rgb.size(), 64u * 48 * 3);
    // The first DIB row is the bottom one: the top row of the decoded picture has y = 47.
    const auto at = [&](int x, int top) { return reinterpret_cast<const unsigned char*>(&rgb[(top * 64 + x) * 3]); };
    // The output is rgb24, so index 0 is now red and index 2 blue, the reverse of the order in the
    // DIB.
    EXPECT_EQ(at(10, 0)[0], 47 * 5);
    EXPECT_EQ(at(10, 0)[1], 10 * 4);
    EXPECT_EQ(at(10, 0)[2], 5 * 20);
    EXPECT_EQ(at(3, 47)[0], 0);
}

TEST_F(AviTest, MoviePastItsRiffLimitContinuesAsOpenDmlAndIsReadWhole)
{
    const std::string path = folder / "long.avi";
    // Each frame is 9 KiB: about three frames a RIFF chunk, so 12 frames need four.
    WriteMovie(path, 12, 2, 32 * 1024);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // "AVIX" names the RIFF chunks after the first, "indx" the index of indexes, and "ix00" the
    // index chunks of stream 0.
    EXPECT_NE(bytes.find("AVIX"), std::string::npos);
    EXPECT_NE(bytes.find("indx"), std::string::npos);
    EXPECT_NE(bytes.find("ix00"), std::string::npos);
    auto f = Fields(Probe(path));
    EXPECT_EQ(f["nb_read_frames"], "12");
    EXPECT_EQ(f["r_frame_rate"], "5/1");
    EXPECT_EQ(f["pix_fmt"], "bgr24");
    // At this log level ffmpeg prints errors only, so empty output means the whole file was
    // decoded without complaint.
    const std::string errors = orva::test::ToolOutput("ffmpeg -v error -i '" + path + "' -f null - 2>&1");
    EXPECT_EQ(errors, "");
}

TEST(MyAviErrors, BadHandleBadPictureSizeChangeAndErrorFlag)
{
    CMyAVI avi;
    int delay = 1;
    Frame frame(0);
    EXPECT_EQ(avi.AddFrame(nullptr, &frame.picture, delay), CMyAVI::kBadHandle);
    EXPECT_EQ(avi.CloseMovie(nullptr), CMyAVI::kBadHandle);
    EXPECT_EQ(avi.OpenMovie(L"/nonexistent-folder/movie.avi"), nullptr);

    orva::test::TempFolder folder;
    auto movie = avi.OpenMovie(orva::Widen(folder / "m.avi"));
    ASSERT_TRUE(movie);
    EXPECT_EQ(avi.AddFrame(movie.get(), nullptr, delay), CMyAVI::kBadParameter);
    DibPicture eightBit = frame.picture;
    eightBit.bitsPerPixel = 8;
    EXPECT_EQ(avi.AddFrame(movie.get(), &eightBit, delay), CMyAVI::kBadParameter);
    DibPicture shortBits = frame.picture;
    // A 64 x 48 picture needs 9216 bytes; an image size of 100 has to be refused before the pixels
    // are read.
    shortBits.imageSize = 100;
    EXPECT_EQ(avi.AddFrame(movie.get(), &shortBits, delay), CMyAVI::kBadParameter);
    // The earlier bad parameters left no mark on the movie: a good frame is still accepted. This
    // first accepted frame also fixes the size for the rest.
    EXPECT_EQ(avi.AddFrame(movie.get(), &frame.picture, delay), 0u);
    Frame resized(1, 80, 48);
    EXPECT_EQ(avi.AddFrame(movie.get(), &resized.picture, delay), CMyAVI::kBadSize);
    // Unlike a bad parameter, a size change sets a lasting error: even a frame of the right size
    // is now refused.
    EXPECT_EQ(avi.AddFrame(movie.get(), &frame.picture, delay), CMyAVI::kGeneralError);
    // Refused frames aren't counted, and the movie can still be closed without an error.
    EXPECT_EQ(movie->frameCounter, 1u);
    EXPECT_EQ(avi.CloseMovie(std::move(movie)), 0u);
}

}
