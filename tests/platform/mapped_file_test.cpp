#include <gtest/gtest.h>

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

}
