/*
 * Checks how frames are numbered, named, offered to a save dialog and packed into AVI movies with
 * optional TIFF pictures. Packing takes the place of the picture source: its hooks hand PackMovie
 * pictures made in memory and record what it exports and deletes. The later tests run PackMovie in
 * temporary folders, under a file size limit or with a special file at the movie's name, and
 * compare what the folder holds afterwards. Frame counts are read back with ffprobe where that
 * tool is installed.
 */
#include "playback/frame_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "platform/number_format.h"
#include "tests/support/bounded_step.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/folder_hashes.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tool_output.h"

namespace {

TEST(FrameExport, PictureAndTiffNamesHaveAtLeastFiveDigits)
{
    // The number is padded with zeros to five digits but not cut: 7 gives 00007, and 123456 keeps
    // its six.
    const struct {
        int number;
        const wchar_t* name;
    } cases[] = {{0, L"K-00000.BMP"}, {7, L"K-00007.BMP"}, {12, L"K-00012.BMP"}, {999, L"K-00999.BMP"},
                 {1234, L"K-01234.BMP"}, {12345, L"K-12345.BMP"}, {123456, L"K-123456.BMP"}};
    for (const auto& c : cases)
        EXPECT_EQ(FrameImageName(L"K", c.number), c.name);
    EXPECT_EQ(FrameNumberStem(L"/m/movie", 11), L"/m/movie-00011");
}

TEST(FrameExport, RangeSkipAndParts)
{
    // The third argument is the number of frames left out between two taken ones, so the step is
    // one more: a skip of 3 takes 1, 5, 9.
    EXPECT_EQ(ExportFrameNumbers(1, 9, 3), (std::vector<int>{1, 5, 9}));
    EXPECT_EQ(ExportFrameNumbers(1, 10, 0).size(), 10u);
    EXPECT_TRUE(ExportFrameNumbers(5, 4, 0).empty());
    // Parts are rounded up and there is at least one: 10 pictures in parts of 4 make 4 + 4 + 2. A
    // split of 0 works like 1, so 3 pictures make 3 parts.
    const struct {
        int pictures, split, parts;
    } cases[] = {{10, 10, 1}, {10, 4, 3}, {12, 4, 3}, {0, 4, 1}, {3, 0, 3}, {1, 3000, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(MoviePartCount(c.pictures, c.split), c.parts) << c.pictures << "/" << c.split;
    // With a single part the chosen name is kept; otherwise "_Part-" and a number counted from 0
    // go before the extension.
    EXPECT_EQ(MoviePartPath(L"/m/run.avi", 0, 1), L"/m/run.avi");
    EXPECT_EQ(MoviePartPath(L"/m/run.avi", 0, 3), L"/m/run_Part-0.avi");
    EXPECT_EQ(MoviePartPath(L"/m/run.avi", 2, 3), L"/m/run_Part-2.avi");
}

TEST(FrameExport, FrameDataDialogOfEachKind)
{
    // One request is reused across the kinds, so each dialog must overwrite what the one before
    // left in it. A kind without a dialog returns false.
    orva::FileChooserRequest request;
    EXPECT_FALSE(FrameDataChooser(2, request));
    EXPECT_FALSE(FrameDataChooser(-1, request));
    EXPECT_FALSE(FrameDataChooser(12, request));
    ASSERT_TRUE(FrameDataChooser(0, request));
    EXPECT_EQ(request.filter, L"Flow Result Files (*.flw)|*.flw||");
    EXPECT_EQ(request.caption, L"Save as Flow Result File");
    EXPECT_EQ(request.initialName, L"*.flw");
    EXPECT_TRUE(request.save && request.overwritePrompt);
    ASSERT_TRUE(FrameDataChooser(8, request));
    EXPECT_EQ(request.defaultExtension, L"sdm3d");
    EXPECT_EQ(request.filter, L"Sediment Concentration Result Files (*.sdm3d)|*.sdm3d||");
    ASSERT_TRUE(FrameDataChooser(11, request));
    EXPECT_EQ(request.caption, L"Save as Coast Sediment Intermediate File");
    EXPECT_EQ(MovieChooser().filter, L"AVI Files (*.avi)|*.avi||");
}

// Pictures are generated in memory by name; the hooks record what packing did.
struct Packing {
    explicit Packing(int count)
    {
        for (int n = 0; n < count; ++n)
            pictures.push_back(L"pic-" + std::to_wstring(n));
        // The hooks capture this, so a Packing must stay where it was built: the hooks of a copy
        // would still record into the first one.
        hooks.loadPicture = [this](const std::wstring& path, std::vector<unsigned char>& bits, DibPicture& picture,
                                   std::wstring& failure) {
            if (unreadable.count(path)) {
                failure = L"unreadable " + path;
                return false;
            }
            // Both widths give rows of a multiple of 4 bytes, 96 and 120, so the buffer needs no
            // padding. A normal picture takes 96 x 16 = 1536 bytes.
            const int width = wide.count(path) ? 40 : 32;
            bits.assign(static_cast<std::size_t>(width) * 3 * 16, 0x40);
            picture = {width, 16, 24, bits.data(), bits.size()};
            return true;
        };
        hooks.exportTiff = [this](const std::wstring& bmp, const std::wstring& tif, const std::wstring& tfw) {
            tiffs.push_back(tif);
            worlds.push_back(tfw);
        };
        hooks.deletePicture = [this](const std::wstring& path) { deleted.push_back(path); };
    }
    std::vector<std::wstring> pictures, tiffs, worlds, deleted;
    std::set<std::wstring> unreadable, wide;
    MoviePackingHooks hooks;
};

std::string FrameCount(const std::string& path)
{
    // Errors are merged into the output, so a broken movie fails the comparison with its reason
    // shown. The path stands in single quotes and must hold none itself.
    return orva::test::ToolOutput("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                  "stream=nb_read_frames -of csv=p=0 '" + path + "' 2>&1");
}

TEST(FrameExport, SplitMovieHasPartsOfTheSplitCountAndTiffsNumberedAcrossParts)
{
    orva::test::TempFolder folder;
    Packing packing(12);
    const std::wstring chosen = orva::Widen(folder / "run.avi");
    MoviePackingResult result = PackMovie(packing.pictures, chosen, 4, 1, true, packing.hooks);
    EXPECT_EQ(result.failure, L"");
    EXPECT_EQ(result.parts, 3);
    EXPECT_EQ(result.framesWritten, 12);
    ASSERT_EQ(packing.tiffs.size(), 12u);
    // TIFF numbers run on through the whole movie instead of starting again in each part, so 12
    // pictures in parts of 4 end at run-00011.
    EXPECT_EQ(packing.tiffs.front(), orva::Widen(folder / "run-00000.tif"));
    EXPECT_EQ(packing.tiffs.back(), orva::Widen(folder / "run-00011.tif"));
    EXPECT_EQ(packing.worlds[5], orva::Widen(folder / "run-00005.tfw"));
    EXPECT_EQ(packing.deleted, packing.pictures);
    EXPECT_FALSE(std::filesystem::exists(folder / "run.avi"));
    if (orva::test::HasTool("ffprobe")) {
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(FrameCount(folder / ("run_Part-" + std::to_string(j) + ".avi")), "4\n");
    }

    Packing whole(10);
    result = PackMovie(whole.pictures, chosen, 10, 1, false, whole.hooks);
    EXPECT_EQ(result.parts, 1);
    EXPECT_TRUE(whole.tiffs.empty());
    if (orva::test::HasTool("ffprobe")) {
        EXPECT_EQ(FrameCount(folder / "run.avi"), "10\n");
    }
}

TEST(FrameExport, FirstFailureStopsAndKeepsThePicturesOfItsPart)
{
    orva::test::TempFolder folder;
    {
        Packing packing(10);
        packing.wide.insert(L"pic-6");  // the view was resized before frame 6
        MoviePackingResult result = PackMovie(packing.pictures, orva::Widen(folder / "a.avi"), 4, 1, false, packing.hooks);
        EXPECT_EQ(result.parts, 2);
        EXPECT_NE(result.failure.find(L"differ in size"), std::wstring::npos);
        // With parts of 4, pic-6 falls in the second part, pictures 4 to 7. The four pictures of
        // the first part are deleted, while pic-4 and pic-5 stay because their part failed.
        EXPECT_EQ(packing.deleted, (std::vector<std::wstring>{L"pic-0", L"pic-1", L"pic-2", L"pic-3"}));
    }
    {
        Packing packing(3);
        packing.unreadable.insert(L"pic-1");
        MoviePackingResult result = PackMovie(packing.pictures, orva::Widen(folder / "b.avi"), 10, 1, false, packing.hooks);
        EXPECT_EQ(result.failure, L"unreadable pic-1");
        EXPECT_TRUE(packing.deleted.empty());
    }
    {
        Packing packing(3);
        const std::wstring movie = orva::Widen(folder / "missing/c.avi");
        MoviePackingResult result = PackMovie(packing.pictures, movie, 10, 1, false, packing.hooks);
        EXPECT_EQ(result.failure, L"The movie could not be written.\n" + movie + L": No such file or directory");
        EXPECT_TRUE(packing.deleted.empty());
    }
}

}

namespace {

// Every entry of a folder by name, special files and hidden temporaries included.
std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(FrameExport, AMovieThatCannotBeWrittenWholeKeepsTheOldOneAndSaysWhy)
{
    const struct {
        const char* what;
        int split;           // of the new movie of 40 pictures
        int oldPictures;     // the old movie, split 3 when the new one is split
        int fullAt;          // the picture at whose loading the disk is full; -1: full from the start
        const char* failed;  // the file the box names
        const char* kept;    // what the box says of the older parts
    } cases[] = {
        {"one movie", 100, 3, -1, "run.avi", ""},
        {"a movie in parts failing in its first part", 20, 6, -1, "run_Part-0.avi",
         "\nNo part of this movie was put in place; 2 older parts are kept as they were: @run_Part-0.avi ... "
         "run_Part-1.avi."},
        // The first part is whole in its temporary file when the second fails: it replaces
        // nothing either, so no new part stands beside the old ones.
        {"a movie in parts failing in its second part", 15, 9, 20, "run_Part-1.avi",
         "\nNo part of this movie was put in place; 3 older parts are kept as they were: @run_Part-0.avi ... "
         "run_Part-2.avi."},
        {"a movie in parts of which no older part is there", 20, 3, -1, "run_Part-0.avi",
         "\nNo part of this movie was put in place."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        orva::test::TempFolder folder;
        const std::wstring chosen = orva::Widen(folder / "run.avi");
        Packing old(c.oldPictures);
        // Parts of 3 turn 6 old pictures into two files and 9 into three. In the last case 3 old
        // pictures make a single part, which is named run.avi, so no numbered part exists.
        ASSERT_EQ(PackMovie(old.pictures, chosen, c.split == 100 ? 100 : 3, 1, false, old.hooks).failure, L"");
        const orva::test::FileHashes before = orva::test::HashFilesUnder(folder.Path());
        const std::set<std::string> names = Names(folder.Path());

        // 40 pictures of 1.5 KB are more than the file system takes now.
        Packing packing(40);
        std::unique_ptr<orva::test::FileSizeLimit> limit;
        if (c.fullAt < 0)
            limit = std::make_unique<orva::test::FileSizeLimit>(32 * 1024);
        // The hook is copied first because its replacement calls it; going through packing.hooks
        // there would make the replacement call itself without end.
        const auto load = packing.hooks.loadPicture;
        packing.hooks.loadPicture = [&](const std::wstring& path, std::vector<unsigned char>& bits,
                                        DibPicture& picture, std::wstring& failure) {
            // For -1 the limit is set already, and std::max just keeps the index valid. With 20
            // and a split of 15 the parts hold pictures 0-14 and 15-29, so the first is complete
            // when the limit hits the second.
            if (path == packing.pictures[static_cast<std::size_t>(std::max(c.fullAt, 0))] && !limit)
                limit = std::make_unique<orva::test::FileSizeLimit>(4096);
            return load(path, bits, picture, failure);
        };
        const MoviePackingResult result = PackMovie(packing.pictures, chosen, c.split, 1, false, packing.hooks);
        // The limit goes with its object, so it covers the packing and not the checks after it.
        limit.reset();
        std::wstring kept = orva::Widen(c.kept);
        // The @ marks where the temporary folder's path belongs, which is known only at run time.
        // It goes before the first old part; the last part is named without a folder.
        if (const auto at = kept.find(L'@'); at != std::wstring::npos)
            kept.replace(at, 1, orva::Widen(folder.Path()) + L"/");
        EXPECT_EQ(result.failure,
                  L"The movie could not be written.\n" + orva::Widen(folder / c.failed) + L": File too large" + kept);
        EXPECT_EQ(orva::test::HashFilesUnder(folder.Path()), before);
        EXPECT_EQ(Names(folder.Path()), names);
        if (c.fullAt < 0) {
            EXPECT_TRUE(packing.deleted.empty());
        }
        if (before.count(c.failed))
            std::printf("%s: the old %s hashes %016llx before and %016llx after the failed replace\n", c.what, c.failed,
                        static_cast<unsigned long long>(before.at(c.failed)),
                        static_cast<unsigned long long>(orva::test::HashFilesUnder(folder.Path()).at(c.failed)));
    }
}

TEST(FrameExport, WhatLiesAtTheMoviesNameIsReplacedUnopenedOrAFolderRefusedAtOnce)
{
    for (const orva::test::SpecialFile& kind : orva::test::SpecialFileKinds()) {
        SCOPED_TRACE(kind.what);
        orva::test::TempFolder folder;
        const std::string path = orva::test::MakeSpecialFile(folder / "run.avi", kind);
        Packing packing(3);
        MoviePackingResult result;
        // Opening a pipe for writing waits until a reader comes, so a writer that opened what lies
        // at the name could hang. The limit of five seconds turns that into a failed check.
        const orva::test::BoundedStep step = orva::test::RunBounded(
            [&] { result = PackMovie(packing.pictures, orva::Widen(path), 10, 1, false, packing.hooks); },
            std::chrono::seconds(5), path);
        EXPECT_TRUE(step.ended) << step.took.count() << " ms";
        // A folder is the one kind that must be refused: it stays a folder, and no temporary file
        // is left beside it.
        if (std::string(kind.what) == "a folder") {
            EXPECT_EQ(result.failure, L"The movie could not be written.\n" + orva::Widen(path) + L": Is a directory");
            EXPECT_TRUE(std::filesystem::is_directory(path));
            EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"run.avi"});
            continue;
        }
        EXPECT_EQ(result.failure, L"");
        // symlink_status looks at the entry itself, so a link left in place and written through
        // would fail here even if its target were a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
        EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"run.avi"});
        if (orva::test::HasTool("ffprobe")) {
            EXPECT_EQ(FrameCount(path), "3\n");
        }
    }
}

}
