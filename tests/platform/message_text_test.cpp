#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"

using namespace orva;

TEST(MessageText, ACountTakesItsNounInTheRightNumber)
{
    struct Case {
        long long count;
        const wchar_t* text;
    } cases[] = {{0, L"0 frames"}, {1, L"1 frame"}, {2, L"2 frames"}, {-1, L"-1 frames"}, {11, L"11 frames"}};
    for (const Case& c : cases)
        EXPECT_EQ(CountText(c.count, L"frame", L"frames"), c.text) << c.count;
    EXPECT_EQ(CountText(1, L"whole frame is", L"whole frames are"), L"1 whole frame is");
}

TEST(MessageText, WrittenFilesNameTheFileOrTheFolderWithTheCountAndTheEnds)
{
    EXPECT_EQ(WrittenFilesText({}, L"picture", L"pictures"), L"No pictures written.");
    EXPECT_EQ(WrittenFilesText({L"/p/a.BMP"}, L"picture", L"pictures"), L"Picture written: /p/a.BMP");
    EXPECT_EQ(WrittenFilesText({L"/p/a.avi", L"/p/b.avi"}, L"movie", L"movies"),
              L"2 movies written in /p: a.avi, b.avi");
    EXPECT_EQ(WrittenFilesText({L"/p/a-1.BMP", L"/p/a-2.BMP", L"/p/a-3.BMP"}, L"picture", L"pictures"),
              L"3 pictures written in /p: a-1.BMP ... a-3.BMP");
    // A last file elsewhere keeps its folder.
    EXPECT_EQ(WrittenFilesText({L"/p/a.shp", L"/q/b.shp"}, L"shapefile", L"shapefiles"),
              L"2 shapefiles written in /p: a.shp, /q/b.shp");
}

TEST(MessageText, AWriteFailureKeepsItsTextAndAddsTheFileAndTheReasonOnASecondLine)
{
    EXPECT_EQ(WriteFailureText(L"Fail to write a.flw file !", L"/c/a.flw", "No space left on device"),
              L"Fail to write a.flw file !\n/c/a.flw: No space left on device");
    EXPECT_EQ(WriteFailureText(L"Cannot write.", L"/c/a.flw", ""), L"Cannot write.\n/c/a.flw");
}

TEST(MessageText, TheStatusGoesToTheMessagePaneWhenThereIsAStatusBar)
{
    ScopedScriptedSeams seams;
    ShowStatus(L"Picture written: /p/a.BMP");
    EXPECT_EQ(seams.statusBar.GetPaneText(0), L"Picture written: /p/a.BMP");
    EXPECT_EQ(seams.statusBar.GetPaneText(1), L"");
    seams.WithoutStatusBar();
    ShowStatus(L"nowhere");  // no status bar: nothing happens
}

// A status text wider than its pane: the folder part of its path shortened in the middle,
// the file name and the words around it whole (one pixel a character here); a text
// without a path, or one that does not fit even so, ends in "..." where the pane ends.
TEST(MessageText, AStatusTextThatDoesNotFitShortensItsFolderInTheMiddleElseItsEnd)
{
    const auto chars = [](const std::wstring& t) { return static_cast<int>(t.size()); };
    const std::wstring movie = L"Movie written: /home/user/projects/river/out/flood.avi (24 frames)";
    EXPECT_EQ(FitStatusText(movie, 200, chars), movie) << "a text that fits stays whole";
    struct Case {
        std::wstring text;
        int width;
        std::wstring shown;
    } cases[] = {
        {movie, 50, L"Movie written: /home/.../out/flood.avi (24 frames)"},
        {movie, 41, L"Movie written: /.../flood.avi (24 frames)"},
        {movie, 25, L"Movie written: /.../fl..."},
        {L"GeoTIFF written: /data/a/b/c/d/e/f/depth.tif", 34, L"GeoTIFF written: /da...f/depth.tif"},
        {L"3 pictures written in /home/user/pictures/run: a-1.bmp ... a-3.bmp", 56,
         L"3 pictures written in /hom...es/run: a-1.bmp ... a-3.bmp"},
        // Every folder keeps as many characters at the most.
        {L"2 shapefiles written in /p: a.shp, /q/r/s/t/u/v/w/b.shp", 47, L"2 shapefiles written in /p: a.shp, /q...w/b.shp"},
        {L"TIFF picture written: /a/bbbbbbbb/c.tif (with its world file /a/bbbbbbbb/c.tfw)", 73,
         L"TIFF picture written: /a/...bb/c.tif (with its world file /a/...bb/c.tfw)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitStatusText(c.text, c.width, chars), c.shown) << Narrow(c.text);
    }
    const std::wstring plain = L"No boundary condition is found!";
    const std::pair<int, std::wstring> plainCases[] = {
        {31, plain}, {30, L"No boundary condition is fo..."}, {15, L"No boundary..."}, {5, L"No..."}, {3, L"..."}, {2, L""}};
    for (const auto& [width, shown] : plainCases)
        EXPECT_EQ(FitStatusText(plain, width, chars), shown) << width;
}

// A text whose paths are named: only their folders are shortened, each path's last name
// and every word between them whole (a blank in a folder does not end a path); spans that
// are no path are left alone. One pixel a character.
TEST(MessageText, AStatusTextWithItsPathsNamedShortensOnlyTheirFolders)
{
    const auto chars = [](const std::wstring& t) { return static_cast<int>(t.size()); };
    const std::wstring launcher = L"/opt/orva models/bin/orva2d.sh", folder = L"/home/user/river reach/river_Case-1";
    const std::wstring started = L"Started " + launcher + L" in " + folder;
    const std::vector<TextSpan> paths = {{8, 8 + launcher.size()}, {started.size() - folder.size(), started.size()}};
    struct Case {
        std::vector<TextSpan> paths;
        int width;
        std::wstring shown;
    } cases[] = {
        {paths, 200, started},
        {paths, 66, L"Started /opt/or...s/bin/orva2d.sh in /home/u...reach/river_Case-1"},
        {paths, 50, L"Started /op...n/orva2d.sh in /ho...h/river_Case-1"},
        {paths, 45, L"Started /o.../orva2d.sh in /h.../river_Case-1"},
        {paths, 30, L"Started /.../orva2d.sh in /..."},
        // Only the case folder named: the launcher stays whole.
        {{paths[1]}, 60, L"Started /opt/orva models/bin/orva2d.sh in /h.../river_Case-1"},
        // Spans that are no path: the end cut alone.
        {{{0, 7}, {5, 20}, {30, 999}}, 30, L"Started /opt/orva models/bi..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitStatusText(started, c.paths, c.width, chars), c.shown) << c.width;

    ScopedScriptedSeams seams;
    ShowStatus(started, paths);
    EXPECT_EQ(seams.statusBar.GetPaneText(0), started);
}

// A status text on one line: line breaks, tabs and other control characters of a name show
// as their escapes; everything else stays.
TEST(MessageText, AStatusTextStaysOnOneLine)
{
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"Opened /p/river.geo", L"Opened /p/river.geo"},
        {L"Opened /p/flood\nstudy/r.geo", L"Opened /p/flood\\nstudy/r.geo"},
        {L"a\r\nb\tc\x1b" L"d", L"a\\r\\nb\\tc\\x1Bd"},
        {L"caf\u00e9 \U0001F30A", L"caf\u00e9 \U0001F30A"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(OneLineText(text), shown) << Narrow(text);
}
