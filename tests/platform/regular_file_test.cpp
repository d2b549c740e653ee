// Every reader of a named file refuses at once what is not a regular file, as it refuses a
// missing one, and says why; a FIFO that no one writes or a device would otherwise hold the
// reader for good (the test program's own time limit catches that).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/atomic_file.h"
#include "platform/binary_reader.h"
#include "platform/mapped_file.h"
#include "platform/regular_file.h"
#include "platform/text_reader.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_folder.h"

namespace {

struct Reader {
    const char* name;
    std::function<bool(const std::string& path)> reads;
};

const Reader kReaders[] = {
    {"the whole-file read", [](const std::string& p) { std::string text; return orva::ReadWholeFile(p, text); }},
    {"the mapping", [](const std::string& p) { orva::MappedFile file; return file.Open(p); }},
    {"the binary reader", [](const std::string& p) { orva::BinaryReader file; return file.Open(p); }},
    {"the C stream", [](const std::string& p) { return orva::OpenRegularFileStream(p) != nullptr; }},
    {"the atomic copy", [](const std::string& p) { return orva::CopyFileAtomically(p, p + ".copy"); }},
    {"the input stream",
     [](const std::string& p) {
         orva::RegularFileInput in(p);
         char c = 0;
         return in.is_open() && static_cast<bool>(in.get(c));
     }},
};

TEST(RegularFile, EveryReaderRefusesWhatIsNoRegularFileAndSaysWhy)
{
    orva::test::TempFolder folder;
    for (const orva::test::SpecialFile& kind : orva::test::UnopenableFileKinds()) {
        SCOPED_TRACE(kind.what);
        const std::string path = orva::test::MakeSpecialFile(folder / "case.geo", kind);
        EXPECT_EQ(orva::RegularFileRefusal(path), kind.reason);
        for (const Reader& reader : kReaders)
            EXPECT_FALSE(reader.reads(path)) << reader.name;
    }
    const std::string plain = folder.WriteFile("plain.geo", "1\t1\r\n");
    EXPECT_EQ(orva::RegularFileRefusal(plain), "");
    for (const Reader& reader : kReaders)
        EXPECT_TRUE(reader.reads(plain)) << reader.name;
    orva::RegularFile file(plain);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Size(), 5u);
}

}
