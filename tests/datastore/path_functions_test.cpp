/*
 * Checks how SplitPath cuts a path into folder (mode 0) and name (mode 1), and how FileExists
 * answers 1 or 0 for plain paths and for patterns with * and ?. The SplitPath tests need no files.
 * The FileExists tests run against a temporary folder that the fixture fills afresh for each test.
 */
#include "datastore/path_functions.h"

#include <gtest/gtest.h>

#include "platform/number_format.h"
#include "platform/paths.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(SplitPath, SplitsAtTheLastSeparatorOfEitherKind)
{
    struct Case {
        const wchar_t* path;
        const wchar_t* folder;
        const wchar_t* name;
    };
    // Without a separator both modes give the whole path, so the folder of b.geo is b.geo and not
    // empty. A separator at the end gives an empty name.
    const Case cases[] = {
        {L"C:\\a\\b.geo", L"C:\\a", L"b.geo"},
        {L"/home/p/b.geo", L"/home/p", L"b.geo"},
        {L"/home/p\\sub/b.geo", L"/home/p\\sub", L"b.geo"},
        {L"a/b\\c.flw", L"a/b", L"c.flw"},
        {L"b.geo", L"b.geo", L"b.geo"},
        {L"folder/", L"folder", L""},
        {L"", L"", L""},
    };
    for (const Case& c : cases) {
        // Starting from other text shows that an empty result is really written: the name of
        // "folder/" must replace "old".
        std::wstring folder = L"old", name = L"old";
        SplitPath(c.path, folder, 0);
        SplitPath(c.path, name, 1);
        EXPECT_EQ(folder, c.folder) << orva::Narrow(c.path);
        EXPECT_EQ(name, c.name) << orva::Narrow(c.path);
    }
}

TEST(SplitPath, OtherModesLeaveTheOutputAsItWas)
{
    for (int mode : {2, -1, 7}) {
        std::wstring out = L"unchanged";
        SplitPath(L"C:\\a\\b.geo", out, mode);
        EXPECT_EQ(out, L"unchanged");
    }
}

class FileExistsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The wildcard cases rely on these names: one in mixed case, one without an extension, and
        // a folder whose name ends in a single digit.
        m_dir.WriteFile("run/Result.FLW", "x");
        m_dir.WriteFile("run/other.txt", "x");
        m_dir.WriteFile("run/README", "x");
        orva::MakeDirectories(m_dir / "run/Case-1");
    }
    std::wstring Path(const char* relative) const { return orva::Widen(m_dir / relative); }

    orva::test::TempFolder m_dir;
};

TEST_F(FileExistsTest, PlainPathsOfFilesAndFolders)
{
    EXPECT_EQ(FileExists(Path("run")), 1);
    EXPECT_EQ(FileExists(Path("run/other.txt")), 1);
    EXPECT_EQ(FileExists(Path("run/Case-1")), 1);
    EXPECT_EQ(FileExists(Path("run/missing.txt")), 0);
    EXPECT_EQ(FileExists(Path("missing")), 0);
    EXPECT_EQ(FileExists(L""), 0);
}

TEST_F(FileExistsTest, WildcardsMatchTheNamePartCaseInsensitively)
{
    struct Case {
        const char* pattern;
        int expected;
    };
    const Case cases[] = {
        {"run/*.flw", 1},      // the file is Result.FLW
        {"run\\*.flw", 1},     // a separator written on Windows
        {"run/R?sult.*", 1},
        {"run/*.geo", 0},
        {"run/Case-*", 1},     // folders match too
        {"run/Case-?", 1},
        {"run/Case-??", 0},
        {"run/*.*", 1},
        {"run/READ*.*", 1},    // a trailing ".*" also matches a name without extension
        {"run/other.*", 1},
        {"run/oth?r.tx", 0},
        {"missing/*.flw", 0},
        {"ru*/other.txt", 0},  // no wildcards in the folder part
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileExists(Path(c.pattern)), c.expected) << c.pattern;
}

TEST_F(FileExistsTest, PatternCharactersAreNeverHandedToAShell)
{
    // Text that a shell glob or command line would interpret is a literal name here.
    m_dir.WriteFile("run/a$(x)[1].dat", "x");
    m_dir.WriteFile("run/b1.dat", "x");
    // The dollar sign, parentheses and brackets match themselves; only the star at the end stands
    // for other text.
    EXPECT_EQ(FileExists(Path("run/a$(x)[1].*")), 1);
    EXPECT_EQ(FileExists(Path("run/b[1]*")), 0);  // a glob's character class would match b1.dat
    EXPECT_EQ(FileExists(Path("run/*;rm -rf x")), 0);
}

}
