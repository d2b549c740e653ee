/*
 * Gives the checker small geometry, flow and sediment files and compares return values, the stored
 * mesh layout kind and the exact warnings. A flow or sediment check first runs the geometry check
 * and stops if that fails, so tests that aim at a result file write a geometry first. Sediment
 * checks also need the bed file in the case folder. Results do not share one scale: a flow check
 * returns its kind on success, while a sediment check returns the transport mode. Warnings pile up
 * until cleared, so tests clear them between cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "playback/input_file_checker.h"
#include "tests/support/temp_folder.h"

namespace {

class InputFileCheckerTest : public ::testing::Test {
protected:
    // The key has no extension: the checker adds one for the geometry, and the case name leads to
    // the folder "proj_Case-1" where the bed file belongs.
    void SetUp() override
    {
        global->m_projectKey = Key();
        global->m_caseName = L"Case-1";
    }
    std::wstring Key() const { return orva::Widen(folder / "proj"); }
    std::wstring Path(const char* name) const { return orva::Widen(folder / name); }
    void WriteGeometry(const std::string& text, const char* name = "proj.geo") { folder.WriteFile(name, text); }
    void WriteBed() { folder.WriteFile("proj_Case-1/proj.bed", "1 2 3\n"); }
    // Insists on exactly one warning since the last Clear, so a second one, or one left from an
    // earlier step, fails the test.
    const orva::ScriptedMessageBox::Call& OnlyMessage() const
    {
        EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
        return seams.messageBox.Calls().back();
    }

    orva::test::TempFolder folder;
    CGlobalDataOwner global;
    orva::ScopedScriptedSeams seams;
    CInputFileChecker checker;
};

// The header and the first node line decide the layout together. Two header values with six node
// values give 2, and three give 3. A third header value of 0 gives 4 whatever follows, and eight
// node values after a header of two give 5. A blank or absent second line is accepted, and the
// header alone decides.
TEST_F(InputFileCheckerTest, GeometryLayoutFromTheFirstTwoLines)
{
    const struct {
        const char* text;
        int result;
        int layout;
    } cases[] = {
        {"120 45\n1 2 3 4 5 6\n", 1, 2},
        {"120\t45\t11\r\n1 2 3 4 5 6\r\n", 1, 3},
        {"3051 5840 0\nanything at all here\n", 1, 4},
        {"120 45\n1 2 3 4 5 6 7 8\n", 1, 5},
        {"120 45 11\n\n", 1, 3},
        {"120 45\n", 1, 2},
    };
    for (const auto& c : cases) {
        // Reset for each row, so that the kind found afterwards was set by this row's check.
        global->m_meshLayoutKind = 0;
        WriteGeometry(c.text);
        EXPECT_EQ(checker.CheckGeometryFile(Key()), c.result) << c.text;
        EXPECT_EQ(global->m_meshLayoutKind, c.layout) << c.text;
    }
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(InputFileCheckerTest, GeometryRefusalsAndTheirMessages)
{
    // An empty key gets a message of its own, different from the one for a file that cannot be
    // found.
    EXPECT_EQ(checker.CheckGeometryFile(L""), 0);
    EXPECT_EQ(OnlyMessage().text, L"First open a file using File->Open.");
    EXPECT_EQ(OnlyMessage().caption, L"ORVA_GUI-Geometry File Open Error");
    EXPECT_EQ(OnlyMessage().icon, orva::MessageIcon::Warning);
    seams.messageBox.Clear();

    // This form takes the project key from the global data, where SetUp put it; no geometry has
    // been written yet.
    EXPECT_EQ(checker.CheckCurrentGeometryFile(), 0);
    EXPECT_EQ(OnlyMessage().text, L"Geometry file is not present.");
    seams.messageBox.Clear();

    // The line's message names the checked file on a line of its own.
    const std::wstring named = L"\n" + Path("proj.geo");
    const struct {
        const char* what;
        std::string text;
        std::wstring message;
    } refused[] = {
        {"four header values", "1 2 3 4\n", L"Line No. 1 should contain two or three entries." + named},
        {"empty file", "", L"Line No. 1 should contain two or three entries." + named},
        {"seven node values", "120 45 11\n1 2 3 4 5 6 7\n", L"Line No. 2 should contain six entries." + named},
        {"random bytes", std::string("\x8f\x12 \x03\xfe\n\x7f\x00\x91 z\x05\n\xff\xfe", 15),
         L"Line No. 2 should contain six entries." + named},
    };
    // The first faulty line decides the message. The row of random bytes passes the first line
    // because a space splits it into two entries, and fails on the second. Its length of 15 is
    // given explicitly, since the text contains a zero byte that would otherwise end it early.
    for (const auto& c : refused) {
        seams.messageBox.Clear();
        WriteGeometry(c.text);
        EXPECT_EQ(checker.CheckGeometryFile(Key()), 0) << c.what;
        EXPECT_EQ(OnlyMessage().text, c.message) << c.what;
        EXPECT_EQ(OnlyMessage().caption, L"ORVA_GUI-Geometry File Reading Error") << c.what;
    }
    // A refused file can leave a layout kind behind, so callers have to go by the return value and
    // not by this field.
    EXPECT_EQ(global->m_meshLayoutKind, 2);
}

// The ".geo" file is absent here, and finding the second extension must not leave a warning about
// the first.
TEST_F(InputFileCheckerTest, GeometryFallsBackToTheSecondExtension)
{
    WriteGeometry("120 45\n1 2 3 4 5 6\n", "proj.ge_");
    EXPECT_EQ(checker.CheckGeometryFile(Key()), 1);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

// A header line alone is enough for the geometry check to pass. For flow results, 0 means that the
// file is missing and 1 that it holds too little, while success returns the kind asked for.
TEST_F(InputFileCheckerTest, FlowResultsByKind)
{
    WriteGeometry("3 2\n");
    folder.WriteFile("final.flw", "0.0 6 1\r\n1 2 3\n");
    folder.WriteFile("two.mdw", "0.0 6\n");
    // A history needs at least 16 bytes to count as filled; the copy of 15 bytes tests the other
    // side of that limit.
    std::string history(16, '\0');
    folder.WriteFile("proj.his", history);
    folder.WriteFile("short.his", history.substr(0, 15));

    EXPECT_EQ(checker.CheckFlowResultFile(3, Path("final.flw")), 3);
    EXPECT_EQ(checker.CheckFlowResultFile(2, Path("final.flw")), 2);
    EXPECT_EQ(checker.CheckFlowResultFile(4, Path("proj.his")), 4);
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    const struct {
        int kind;
        const char* file;
        int result;
        const wchar_t* message;
    } failures[] = {
        {2, "two.mdw", 1, L"Intermediate flow results file is empty."},
        {3, "two.mdw", 1, L"Final flow results file is empty."},
        {3, "missing.flw", 0, L"Final flow results file is not present."},
        {2, "missing.mdw", 0, L"Intermediate flow results file is not present."},
        {4, "short.his", 1, L"Flow history file is empty."},
        {4, "missing.his", 0, L"Flow history file is not present."},
    };
    // "two.mdw" does exist, but its single line of two values counts as empty. The same file is
    // checked as kind 2 and kind 3 to show that the wording follows the kind and not the
    // extension.
    for (const auto& f : failures) {
        seams.messageBox.Clear();
        EXPECT_EQ(checker.CheckFlowResultFile(f.kind, Path(f.file)), f.result) << f.file;
        // A file that is there but holds nothing is named, as the other refusals name theirs.
        const bool empty = std::wstring_view(f.message).ends_with(L"is empty.");
        EXPECT_EQ(OnlyMessage().text, f.message + (empty ? L"\n" + Path(f.file) : std::wstring()));
        EXPECT_EQ(OnlyMessage().caption, L"ORVA_GUI-Flow Results File Open Error");
    }
}

// The flow file is present and filled, so the only cause is the missing geometry. The result check
// must stop there and not add a warning of its own.
TEST_F(InputFileCheckerTest, AFailedGeometryCheckIsTheOnlyMessage)
{
    folder.WriteFile("final.flw", "0.0 6 1\n");
    EXPECT_EQ(checker.CheckFlowResultFile(3, Path("final.flw")), 0);
    EXPECT_EQ(OnlyMessage().text, L"Geometry file is not present.");
    seams.messageBox.Clear();
    EXPECT_EQ(checker.CheckSedimentResultFile(2, Path("final.flw")), 0);
    EXPECT_EQ(OnlyMessage().text, L"Geometry file is not present.");
}

// The mode is the first value of the second line in a text file, here 3, and the four bytes after
// the first eight in a history, here 5.
TEST_F(InputFileCheckerTest, SedimentResultsGiveTheTransportMode)
{
    WriteGeometry("3 2\n");
    folder.WriteFile("final.sdm", "0.0 6\n3 1 2\n");
    folder.WriteFile("noMode.sdm", "0.0 6\n");
    folder.WriteFile("empty.sdm", "\n");
    std::string history(8, '\0');
    folder.WriteFile("eight.sed", history);
    // The length is given because the bytes include zeros, which would cut the string short.
    history += std::string("\x05\x00\x00\x00", 4);
    folder.WriteFile("proj.sed", history);

    const int final = 2, intermediate = 1, hist = 3;
    // The results file is fine at this point; the bed file is what cannot be opened. The same call
    // returns 3 once the bed has been written.
    EXPECT_EQ(checker.CheckSedimentResultFile(final, Path("final.sdm")), 0);
    EXPECT_EQ(OnlyMessage().text, L"File could not be opened.");
    EXPECT_EQ(OnlyMessage().caption, L"ORVA_GUI-Sediment Results File Open Error");
    seams.messageBox.Clear();

    WriteBed();
    EXPECT_EQ(checker.CheckSedimentResultFile(final, Path("final.sdm")), 3);
    EXPECT_EQ(checker.CheckSedimentResultFile(intermediate, Path("final.sdm")), 3);
    // A file that has its first part but no mode returns 0 without a warning, as does the history
    // of eight bytes. A result of 0 therefore does not mean that the user has been told anything.
    EXPECT_EQ(checker.CheckSedimentResultFile(final, Path("noMode.sdm")), 0);
    EXPECT_EQ(checker.CheckSedimentResultFile(hist, Path("proj.sed")), 5);
    EXPECT_EQ(checker.CheckSedimentResultFile(hist, Path("eight.sed")), 0);
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    EXPECT_EQ(checker.CheckSedimentResultFile(final, Path("empty.sdm")), 0);
    EXPECT_EQ(OnlyMessage().text, L"Final sediment results file is empty.\n" + Path("empty.sdm"));
    seams.messageBox.Clear();
    EXPECT_EQ(checker.CheckSedimentResultFile(intermediate, Path("missing.mds")), 0);
    EXPECT_EQ(OnlyMessage().text, L"Intermediate sediment results file is not present.");
    seams.messageBox.Clear();
    // One byte less than the history accepted silently above, and it is now reported as empty.
    folder.WriteFile("seven.sed", std::string(7, '\0'));
    EXPECT_EQ(checker.CheckSedimentResultFile(hist, Path("seven.sed")), 0);
    EXPECT_EQ(OnlyMessage().text, L"Sediment history file is empty.");
}

}
