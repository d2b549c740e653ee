#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/mapped_file.h"
#include "platform/paths.h"
#include "tests/support/temp_folder.h"

namespace {

// A reader that rewrites the file it maps (the chemical boundary file is rewritten while it
// is read) keeps reading the text it opened.
TEST(MappedFile, TheMappingOutlivesAReplacementOfTheFile)
{
    orva::test::TempFolder folder;
    const std::string path = folder.WriteFile("a.txt", "old content");
    orva::MappedFile file;
    ASSERT_TRUE(file.Open(path));
    const std::string replacement = folder.WriteFile("b.txt", "new");
    ASSERT_TRUE(orva::RenamePath(replacement, path));
    EXPECT_EQ(file.Text(), "old content");
}

// A file cut short by another program while it is mapped: the lost text reads as zeros
// instead of ending the program with a bus error, and the mapping says it was cut; a file
// left whole says nothing.
TEST(MappedFile, AFileCutShortUnderTheMappingReadsZerosAndSaysSo)
{
    orva::test::TempFolder folder;
    const std::string path = folder.WriteFile("a.txt", std::string(3 * 65536, 'x'));
    orva::MappedFile file;
    ASSERT_TRUE(file.Open(path, false));
    EXPECT_FALSE(file.WasCutShort());
    std::filesystem::resize_file(path, 100);
    const std::string_view text = file.Text();
    ASSERT_EQ(text.size(), 3u * 65536);
    EXPECT_EQ(text[50], 'x');
    EXPECT_EQ(text[text.size() - 1], '\0');
    EXPECT_EQ(text[70000], '\0');
    EXPECT_TRUE(file.WasCutShort());
    file.Close();
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.Text(), std::string(100, 'x'));
    EXPECT_FALSE(file.WasCutShort());
}

}
