#include <gtest/gtest.h>

#include "platform/paths.h"
#include "tests/support/temp_folder.h"

using namespace orva;

TEST(Paths, SplittingAcceptsBothSeparators)
{
    struct Case {
        const char* path;
        const char* parent;
        const char* name;
        const char* ext;
        const char* stem;
    };
    const Case cases[] = {
        {"C:\\a\\b.geo", "C:\\a", "b.geo", ".geo", "C:\\a\\b"},
        {"/data/river/reach.geo", "/data/river", "reach.geo", ".geo", "/data/river/reach"},
        {"mixed/dir\\case.flw_pmt", "mixed/dir", "case.flw_pmt", ".flw_pmt", "mixed/dir\\case"},
        {"b.geo", "", "b.geo", ".geo", "b"},
        {"dir.v2/noext", "dir.v2", "noext", "", "dir.v2/noext"},
        {"/top", "/", "top", "", "/top"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ParentFolder(c.path), c.parent);
        EXPECT_EQ(FileNamePart(c.path), c.name);
        EXPECT_EQ(Extension(c.path), c.ext);
        EXPECT_EQ(WithoutExtension(c.path), c.stem);
    }
    EXPECT_EQ(JoinPath("a/", "b"), "a/b");
    EXPECT_EQ(JoinPath("a", "/abs"), "/abs");
    EXPECT_EQ(NormalizeSeparators(std::string("a\\b\\c")), "a/b/c");
    EXPECT_EQ(ResolveAgainst("/p/case", "series.dhg"), "/p/case/series.dhg");
    EXPECT_EQ(ResolveAgainst("/p/case", "sub\\series.dhg"), "/p/case/sub/series.dhg");
    EXPECT_EQ(ResolveAgainst("/p/case", "D:\\old\\series.dhg"), "/p/case/series.dhg");
}

TEST(Paths, ListFolderMatchesLiteralTextCaseInsensitively)
{
    test::TempFolder folder;
    folder.WriteFile("river[1]*.geo", "");
    folder.WriteFile("river1x.geo", "");
    folder.WriteFile("RIVER[1]*_Run-2.FLW", "");
    folder.WriteFile("other.geo", "");
    MakeDirectories(folder / "river[1]*_Case-1");

    // The project name's glob characters are plain text: only its own files match.
    auto geo = ListFolder(folder.Path(), "river[1]*", ".geo", ListKind::Files);
    ASSERT_EQ(geo.size(), 1u);
    EXPECT_EQ(geo[0], "river[1]*.geo");
    auto flw = ListFolder(folder.Path(), "river[1]*_Run-", ".flw");
    ASSERT_EQ(flw.size(), 1u);
    auto dirs = ListFolder(folder.Path(), "river[1]*_Case-", "", ListKind::Folders);
    ASSERT_EQ(dirs.size(), 1u);
    EXPECT_TRUE(ListFolder(folder / "missing").empty());
}

TEST(Paths, WildcardMatch)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.flw", "a.FLW", true},     {"*.flw", "a.flw_pmt", false}, {"a?c", "abc", true},
        {"a?c", "ac", false},         {"*", "", true},               {"**x", "yyx", true},
        {"case*_Run-*.sdm", "case_Run-12.sdm", true}, {"", "a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(Paths, FileQueries)
{
    test::TempFolder folder;
    std::string f = folder.WriteFile("x.txt", "12345");
    EXPECT_TRUE(IsRegularFile(f));
    EXPECT_FALSE(IsDirectory(f));
    EXPECT_FALSE(IsExecutableFile(f));
    EXPECT_EQ(FileSize(f), 5);
    EXPECT_EQ(FileSize(folder / "none"), -1);
    EXPECT_TRUE(CopyFileTo(f, folder / "y.txt", false));
    EXPECT_FALSE(CopyFileTo(f, folder / "y.txt", false));  // never overwrites silently
    EXPECT_FALSE(RemoveFile(folder.Path()));              // only regular files
    EXPECT_TRUE(RemoveFile(folder / "y.txt"));
}
