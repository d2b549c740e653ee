#include <string>
#include <gtest/gtest.h>

#include "platform/number_format.h"
#include "platform/paths.h"
#include "results_flow/export_text_file.h"
#include "tests/support/temp_folder.h"

// Text formatted in pieces (on helper threads where there are several) comes out in item
// order between the text appended before and after it, as one thread would write it;
// small jobs, large ones and one past the write chunk alike.
TEST(ExportTextFile, PiecesAreWrittenInItemOrder)
{
    orva::test::TempFolder folder;
    const std::string path = folder / "export.txt";
    auto item = [](std::size_t k, std::string& text) {
        orva::AppendInt(text, static_cast<long long>(k));
        text.append(k % 7, 'x');
        text += '\t';
        orva::AppendScientific(text, 0.1 * static_cast<double>(k), 8);
        text += '\n';
    };
    CExportTextFile file;
    ASSERT_TRUE(file.Open(orva::Widen(path)));
    std::string expected;
    int job = 0;
    for (std::size_t count : {0u, 1u, 100u, 1023u, 1024u, 5000u, 100000u, 3u}) {
        const std::string head = "frame " + std::to_string(job++) + "\n";
        file.Text() += head;
        expected += head;
        file.FormatInOrder(count, [&](std::size_t begin, std::size_t end, std::string& text) {
            ASSERT_LE(begin, end);
            ASSERT_LE(end, count);
            for (std::size_t k = begin; k < end; ++k)
                item(k, text);
        });
        for (std::size_t k = 0; k < count; ++k)
            item(k, expected);
    }
    file.Text() += "end\n";
    expected += "end\n";
    EXPECT_FALSE(orva::PathExists(path));  // the target appears on commit only
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(folder.ReadFile("export.txt"), expected);
}

// An export given up before its commit (a frame that cannot be read) leaves neither the
// target nor its temporary file, whatever the writer still had to write; an old target
// stays as it was.
TEST(ExportTextFile, AnExportGivenUpLeavesNoFileAndTheOldOneWhole)
{
    orva::test::TempFolder folder;
    const std::string path = folder / "export.txt";
    for (bool old : {false, true}) {
        if (old)
            folder.WriteFile("export.txt", "old\n");
        {
            CExportTextFile file;
            ASSERT_TRUE(file.Open(orva::Widen(path)));
            for (int frame = 0; frame < 20; ++frame)
                file.FormatInOrder(50000, [&](std::size_t begin, std::size_t end, std::string& text) {
                    for (std::size_t k = begin; k < end; ++k)
                        orva::AppendScientific(text, static_cast<double>(k), 8);
                });
        }
        EXPECT_EQ(orva::ListFolder(folder.Path()).size(), old ? 1u : 0u);
        if (old) {
            EXPECT_EQ(folder.ReadFile("export.txt"), "old\n");
        }
    }
}
