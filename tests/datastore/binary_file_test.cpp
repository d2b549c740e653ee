/*
 * Checks that CBinaryFile owns its C stream: it opens one by name or adopts an open one, passes it
 * on when moved, and closes it on destruction.
 */
#include "datastore/binary_file.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/number_format.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(BinaryFile, OpensReadsAndClosesWithItsOwner)
{
    orva::test::TempFolder dir;
    const std::wstring name = orva::Widen(dir.WriteFile("a.his", "abc"));
    {
        CBinaryFile file;
        ASSERT_TRUE(file.Open(name));
        EXPECT_EQ(file.Name(), name);
        // The fourth byte stays zero and ends the string for the comparison.
        char buffer[4] = {};
        EXPECT_EQ(std::fread(buffer, 1, 3, file.File()), 3u);
        EXPECT_STREQ(buffer, "abc");

        CBinaryFile moved(std::move(file));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_TRUE(moved.IsOpen());
        EXPECT_EQ(moved.Name(), name);
    }

    CBinaryFile missing;
    EXPECT_FALSE(missing.Open(orva::Widen(dir / "none.his")));
    EXPECT_FALSE(missing.IsOpen());
}

TEST(BinaryFile, WritesAreFlushedWhenTheObjectGoes)
{
    orva::test::TempFolder dir;
    const std::string path = dir / "b.bin";
    {
        // The block must end before the file is read back, because the bytes may sit in the
        // stream's buffer until it closes.
        CBinaryFile file(std::fopen(path.c_str(), "wb"), orva::Widen(path));
        ASSERT_TRUE(file.IsOpen());
        std::fwrite("xyz", 1, 3, file.File());
    }
    EXPECT_EQ(dir.ReadFile("b.bin"), "xyz");
}

}
