// The 2D flow result text: loading with the derived values, the flood naming, saving, the
// time reset, and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

#include "platform/paths.h"
#include "platform/text_reader.h"
#include "tests/results_flow/flow_case_fixture.h"

namespace r = orva::test::results;

namespace {

// 3 x 2, node (2, 0) inactive, node (1, 1) dry (surface below the bed).
struct ThreeByTwo : FlowCase {
    // Nodes are indexed row by row as i + 3 * j, so the raw indices in the tests below read as 1
    // for node (1, 0), 2 for the inactive node (2, 0) and 4 for the dry node (1, 1).
    ThreeByTwo() : FlowCase(3, 2) { SetType(2, 0, r::kInactive); }
    // Gives the eight values of a node's record in file order; the first argument is ignored. The
    // bed is i + j and the surface lies 2 + i above it, so the depth is 2, 3 or 4 by column,
    // except at node (1, 1), where it is -0.5. The last three values are two shear stresses, whose
    // total is 2.5, and one whose use depends on the model kind.
    static r::FlowValues Values(int, int i, int j)
    {
        const float bed = float(i + j);
        const float surface = (i == 1 && j == 1) ? bed - 0.5f : bed + 2.0f + float(i);
        return {0.5f + float(i), -0.25f * float(j + 1), 0.01f * float(i + 1), surface, bed, 1.5f, -2.0f, 7.0f + float(i)};
    }
    // Writes a result with the header time 3600, value 0.125 and count 42, and returns its path.
    // The tests that read the header back rely on these three numbers.
    std::string WriteResult(const std::string& lineEnd = "\n")
    {
        return Write("proj.flw", r::FlowResultText(Nodes(), {3600, 0.125, 42}, Values, lineEnd));
    }
};

}

TEST(FlowResultFile, LoadStoresValuesAndDerivedQuantitiesOfRecordNodes)
{
    ThreeByTwo c;
    const std::string path = c.WriteResult();
    c.manager.LoadFlowResults(c.Wide(path), c.global->m_projectKey);
    ASSERT_TRUE(c.Messages().empty());
    EXPECT_EQ(c.manager.m_flowHeaderValue, 0.125);
    EXPECT_EQ(c.manager.m_flowHeaderCount, 42);
    // Node (1, 0): u 1.5, v -0.25, bed 1, surface 4: depth 3.
    EXPECT_DOUBLE_EQ(c.Value(L"Water Depth", 1, 0), 3.0);
    EXPECT_DOUBLE_EQ(c.Value(L"Velocity Magnitude", 1, 0), std::sqrt(1.5 * 1.5 + 0.25 * 0.25));
    // Velocity times depth: 1.5 * 3 = 4.5. The Froude number below divides the speed by the root
    // of 9.8 times the same depth.
    EXPECT_DOUBLE_EQ(c.Value(L"U Specific Discharge", 1, 0), 4.5);
    EXPECT_DOUBLE_EQ(c.Value(L"Froude Number", 1, 0), std::sqrt(1.5 * 1.5 + 0.25 * 0.25) / std::sqrt(9.8 * 3.0));
    EXPECT_DOUBLE_EQ(c.Value(L"Total Shear Stress", 1, 0), 2.5);
    // Compared as a float because 0.02 has no exact binary form and has been through decimal text;
    // the quantities checked as doubles come from inputs that are exact in binary.
    EXPECT_FLOAT_EQ(c.Value(L"Eddy Viscosity", 1, 0), 0.02f);
    EXPECT_DOUBLE_EQ(c.Value(L"IniBed", 1, 0), 1.0);
    EXPECT_DOUBLE_EQ(c.Value(L"Flw Bed Elevation", 1, 0), 1.0);
    EXPECT_EQ(c.Field(L"Arrival Time"), nullptr);
    // The inactive node shows no flow.
    EXPECT_EQ(c.Value(L"U Velocity (x)", 2, 0), 0.0);
    EXPECT_EQ(c.Value(L"Velocity Magnitude", 2, 0), 0.0);
    // The dry node: Froude 0, negative depth, outside the ranges.
    EXPECT_EQ(c.Value(L"Froude Number", 1, 1), 0.0);
    EXPECT_DOUBLE_EQ(c.Value(L"Water Depth", 1, 1), -0.5);
    CWHScalarField* depth = c.Field(L"Water Depth");
    EXPECT_DOUBLE_EQ(depth->m_dataMin, 2.0);
    EXPECT_DOUBLE_EQ(depth->m_displayMin, 2.0);
    EXPECT_DOUBLE_EQ(depth->m_dataMax, 4.0);
    CWHScalarField* u = c.Field(L"U Velocity (x)");
    // The inactive node holds u = 0, yet the minimum is 0.5 from column 0, so its zero stays out
    // of the range.
    EXPECT_DOUBLE_EQ(u->m_dataMin, 0.5);
    EXPECT_DOUBLE_EQ(u->m_dataMax, 2.5);  // node (1, 1) is dry, node (2, 1) wet
    EXPECT_EQ(c.Field(L"Water Surface")->m_time, 3600.0);
    for (int slot : {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 25, 26, 27}) {
        ASSERT_NE(c.manager.m_fieldSlots[slot], nullptr) << slot;
        EXPECT_EQ(c.manager.m_fieldSlots[slot]->GetId(), slot);
    }
    EXPECT_EQ(c.manager.m_fieldSlots[14]->GetName(), L"X Shear Stress");
}

TEST(FlowResultFile, FloodKindsNameTheirFieldsAndKindsSwitchTheWholeSet)
{
    ThreeByTwo c;
    const std::string path = c.WriteResult();
    struct Case {
        int kind;
        std::wstring slot14, slot15, slot17;
        bool arrival;
    };
    const Case cases[] = {
        {3, L"Peak Velocity", L"Peak Point Discharge", L"Peak Water Depth", true},
        {0, L"X Shear Stress", L"Y Shear Stress", L"Eddy Viscosity", false},
        {4, L"Peak Velocity", L"Peak Point Discharge", L"Peak Water Depth", true},
    };
    // One manager loads the same file three times, flood kind to other kind and back again, so
    // both directions of the switch must remove the fields of the previous naming.
    for (const Case& k : cases) {
        c.global->m_modelKind = k.kind;
        c.manager.LoadFlowResults(c.Wide(path), c.global->m_projectKey);
        EXPECT_EQ(c.manager.m_fieldSlots[14]->GetName(), k.slot14) << k.kind;
        EXPECT_EQ(c.manager.m_fieldSlots[15]->GetName(), k.slot15);
        EXPECT_EQ(c.manager.m_fieldSlots[17]->GetName(), k.slot17);
        EXPECT_EQ(c.manager.m_fieldSlots[56] != nullptr, k.arrival);
        // No field of the other naming is left behind.
        EXPECT_EQ(c.Field(k.arrival ? L"Eddy Viscosity" : L"Peak Water Depth"), nullptr);
        // The names change with the kind but the places in the record do not: slot 14 still takes
        // the sixth value, 1.5, and slot 17 the third, 0.02.
        EXPECT_DOUBLE_EQ(c.manager.m_fieldSlots[14]->GetValue(1), 1.5);
        EXPECT_FLOAT_EQ(c.manager.m_fieldSlots[17]->GetValue(1), 0.02f);
        if (k.arrival) {
            // The record's eighth value, 7 + i, which is 8 at i = 1.
            EXPECT_DOUBLE_EQ(c.Value(L"Arrival Time", 1, 0), 8.0);
        }
    }
}

TEST(FlowResultFile, SavedFieldsLoadBackWithTheHeaderKept)
{
    ThreeByTwo c;
    c.manager.LoadFlowResults(c.Wide(c.WriteResult()), c.global->m_projectKey);
    // Index 4 is node (1, 1). Changing the loaded field before the save shows that the saved text
    // comes from the fields in memory and not from the file they were read from.
    c.Field(L"Water Surface")->SetValue(4, 123.25);
    const std::string saved = c.CaseFile("(1).flw");
    ASSERT_TRUE(c.manager.SaveFlowResults(c.Wide(saved), c.global->m_projectKey));
    std::string text;
    ASSERT_TRUE(orva::ReadWholeFile(saved, text));
    EXPECT_EQ(text.substr(0, text.find('\n')), "3600.00000000\t0.12500000\t42");
    // An index line holds the node's index plus 1 twice, then j + 1, then i + 1. Node (1, 1) with
    // index 4 gives 5, 5, 2, 2.
    EXPECT_NE(text.find("\n5\t5\t2\t2\n"), std::string::npos);
    // With this model kind no Arrival Time field exists to hold the eighth value, so it must have
    // been kept apart from the fields since the load.
    EXPECT_NE(text.find("\t7.00000000\n"), std::string::npos) << "the first node's eighth value as read";

    ThreeByTwo back;
    back.manager.LoadFlowResults(back.Wide(saved), back.global->m_projectKey);
    ASSERT_TRUE(back.Messages().empty());
    EXPECT_EQ(back.manager.m_flowHeaderCount, 42);
    EXPECT_DOUBLE_EQ(back.Value(L"Water Surface", 1, 1), 123.25);
    // The text has eight decimals, hence the tolerance. Node 2 is inactive and node 4 is left out
    // on purpose: its surface of 123.25 over a bed of 2 makes it wet on reloading, so its Froude
    // number is worked out anew and no longer matches the 0 held here.
    for (const wchar_t* name : {L"U Velocity (x)", L"V Velocity (y)", L"Eddy Viscosity", L"Flw Bed Elevation",
                                L"X Shear Stress", L"Y Shear Stress", L"Froude Number"})
        for (int k : {0, 1, 3, 5})
            EXPECT_NEAR(back.Field(name)->GetValue(k), c.Field(name)->GetValue(k), 1e-7) << orva::Narrow(name) << k;
}

// The fifth value of value line 2 saved back as it was read: the flood kinds' arrival
// time, and the value the other kinds ignore. The saved file loads back with the arrival
// times it was read with.
TEST(FlowResultFile, SavingKeepsTheFifthValueOfValueLine2InEveryKind)
{
    const struct {
        int kind;
        bool arrival;
    } cases[] = {{0, false}, {1, false}, {3, true}, {4, true}, {5, false}};
    for (const auto& k : cases) {
        ThreeByTwo c;
        c.global->m_modelKind = k.kind;
        c.manager.LoadFlowResults(c.Wide(c.WriteResult()), c.global->m_projectKey);
        const std::string saved = c.CaseFile("(1).flw");
        ASSERT_TRUE(c.manager.SaveFlowResults(c.Wide(saved), c.global->m_projectKey)) << k.kind;
        std::string text;
        ASSERT_TRUE(orva::ReadWholeFile(saved, text));
        // Node (1, 0): value line 2 after its index line and value line 1; its arrival is 8.
        const std::size_t index = text.find("\n2\t2\t1\t2\n");
        ASSERT_NE(index, std::string::npos);
        const std::size_t line2 = text.find('\n', text.find('\n', index + 1) + 1) + 1;
        const std::string values = text.substr(line2, text.find('\n', line2) - line2);
        EXPECT_EQ(values.substr(values.rfind('\t') + 1), "8.00000000") << k.kind << ": " << values;

        ThreeByTwo back;
        back.global->m_modelKind = k.kind;
        back.manager.LoadFlowResults(back.Wide(saved), back.global->m_projectKey);
        ASSERT_TRUE(back.Messages().empty());
        if (k.arrival) {
            // Row j = 1 is checked, so the dry node (1, 1) must keep its arrival time of 8 as
            // well.
            for (int i : {0, 1})
                EXPECT_DOUBLE_EQ(back.Value(L"Arrival Time", i, 1), 7.0 + i) << k.kind << " node " << i;
        }
    }
}

TEST(FlowResultFile, AFailedSaveIsReportedAndReturnsFalse)
{
    ThreeByTwo c;
    c.manager.LoadFlowResults(c.Wide(c.WriteResult()), c.global->m_projectKey);
    // A folder that does not exist, and a target that is a folder.
    ASSERT_EQ(mkdir(c.CaseFile("(2).flw").c_str(), 0755), 0);
    for (const std::string& path : {c.folder / "missing/r.flw", c.CaseFile("(2).flw")}) {
        // Cleared for each path, so that the count of one below belongs to this save alone.
        c.seams.messageBox.Clear();
        EXPECT_FALSE(c.manager.SaveFlowResults(c.Wide(path), c.global->m_projectKey)) << path;
        ASSERT_EQ(c.Messages().size(), 1u) << path;
        EXPECT_NE(c.Messages()[0].find(orva::Widen(orva::FileNamePart(path))), std::wstring::npos);
    }
    struct stat info {};
    ASSERT_EQ(stat(c.CaseFile("(2).flw").c_str(), &info), 0);
    // The target must still be a folder: a failed save may not remove or replace what was there.
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST(FlowResultFile, SavingWithoutALoadedResultIsRefusedAndWritesNothing)
{
    // Nothing loaded yet, and a load refused because the file ends early.
    for (bool refusedLoad : {false, true}) {
        ThreeByTwo c;
        if (refusedLoad) {
            std::string text = r::FlowResultText(c.Nodes(), {3600, 0.125, 42}, ThreeByTwo::Values, "\n");
            // Half of the text still has a valid header and some whole records, so a load that
            // stops partway must not count as a loaded result when the save asks for one.
            text.resize(text.size() / 2);
            c.manager.LoadFlowResults(c.Wide(c.Write("cut.flw", text)), c.global->m_projectKey);
            ASSERT_EQ(c.Messages().size(), 1u);
            c.seams.messageBox.Clear();
        }
        const std::string saved = c.CaseFile("(1).flw");
        EXPECT_FALSE(c.manager.SaveFlowResults(c.Wide(saved), c.global->m_projectKey)) << refusedLoad;
        ASSERT_EQ(c.Messages().size(), 1u) << refusedLoad;
        EXPECT_EQ(c.Messages()[0], L"There are no flow results to save in " + c.Wide(saved) + L".");
        EXPECT_FALSE(orva::PathExists(saved)) << refusedLoad;
    }
}

TEST(FlowResultFile, TimeResetZeroesOnlyTheTime)
{
    ThreeByTwo c;
    const std::string path = c.WriteResult();
    ASSERT_TRUE(c.manager.ResetFlowResultsTime(c.Wide(path)));
    std::string text;
    ASSERT_TRUE(orva::ReadWholeFile(path, text));
    // The reset writes its header in exponent form with eight decimals, unlike the fixed form of a
    // save; the value and the count pass through unchanged.
    EXPECT_EQ(text.substr(0, text.find('\n')), "0.00000000e+00\t1.25000000e-01\t42");
    EXPECT_NE(text.find("\n4\t4\t2\t1\n"), std::string::npos);

    // The file of the first fixture has already been reset, so a second fixture writes an
    // untouched copy to compare against.
    ThreeByTwo before, after;
    before.manager.LoadFlowResults(before.Wide(before.WriteResult()), before.global->m_projectKey);
    after.manager.LoadFlowResults(after.Wide(path), after.global->m_projectKey);
    EXPECT_EQ(after.Field(L"Water Surface")->m_time, 0.0);
    EXPECT_EQ(after.manager.m_flowHeaderValue, 0.125);
    // The tolerance grows with the size of the value, which allows for rounding in the text but
    // not for a changed number.
    for (int slot : {6, 8, 9, 14, 15, 17, 25})
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(after.manager.m_fieldSlots[slot]->GetValue(k), before.manager.m_fieldSlots[slot]->GetValue(k),
                        1e-7 * (1 + std::fabs(before.manager.m_fieldSlots[slot]->GetValue(k))));
}

TEST(FlowResultFile, DamagedFilesAreReportedAndChangeNothing)
{
    ThreeByTwo good;
    const std::string text = r::FlowResultText(good.Nodes(), {3600, 0.125, 42}, ThreeByTwo::Values);
    const std::size_t secondRecord = text.find("\n2\t2\t1\t2\n");
    ASSERT_NE(secondRecord, std::string::npos);
    std::string wordy = text;
    // Overwrites the first four characters of the record's first value line, where a number is
    // due.
    wordy.replace(wordy.find("\n", secondRecord + 1) + 1, 4, "1.5x");
    std::string longIndex = text;
    // Offset 8 is the line break that ends the index line, so the 300 blanks and the 99 come after
    // its four integers. The loader is expected to pass over them.
    longIndex.insert(secondRecord + 8, std::string(300, ' ') + "99");
    std::string crlf = r::FlowResultText(good.Nodes(), {3600, 0.125, 42}, ThreeByTwo::Values, "\r\n");
    struct Case {
        const char* what;
        std::string content;
        int line;  // 0: the file loads
    };
    const Case cases[] = {
        {"empty", "", 1},
        {"header only", "3600 0.125 42\n", 1},
        {"cut inside a record", text.substr(0, secondRecord + 20), 6},
        {"text in place of a number", wordy, 6},
        {"header integer is a real", "3600 0.125 4.5\n", 1},
        {"300-character index line", longIndex, 0},
        {"CR LF lines", crlf, 0},
    };
    for (const Case& k : cases) {
        ThreeByTwo c;
        c.manager.LoadFlowResults(c.Wide(c.Write("seed.flw", text)), c.global->m_projectKey);
        // Marks the loaded field with a value the file never holds. A refused load must leave -77
        // in place, while an accepted one must overwrite it with 2 at node (0, 0) and 7 at node
        // (2, 1).
        c.Field(L"Water Surface")->SetValue(0, -77.0);
        c.seams.messageBox.Clear();
        c.manager.LoadFlowResults(c.Wide(c.Write("r.flw", k.content)), c.global->m_projectKey);
        if (k.line == 0) {
            EXPECT_TRUE(c.Messages().empty()) << k.what;
            EXPECT_FLOAT_EQ(c.Value(L"Water Surface", 0, 0), 2.0f) << k.what;
            EXPECT_FLOAT_EQ(c.Value(L"Water Surface", 2, 1), 7.0f) << k.what;
            continue;
        }
        ASSERT_EQ(c.Messages().size(), 1u) << k.what;
        const std::wstring message = c.Messages()[0];
        // Searching backwards from position 0 can match only at the start, so this checks how the
        // message begins.
        EXPECT_EQ(message.rfind(L"Invalid flow result file " + c.Wide(c.folder / "proj_Case-1/r.flw"), 0), 0u) << k.what;
        EXPECT_NE(message.find(L"Line " + std::to_wstring(k.line) + L":"), std::wstring::npos)
            << k.what << ": " << orva::Narrow(message);
        EXPECT_EQ(c.Value(L"Water Surface", 0, 0), -77.0) << k.what;
        // The time reset refuses the file and leaves it as it was.
        c.seams.messageBox.Clear();
        EXPECT_FALSE(c.manager.ResetFlowResultsTime(c.Wide(c.folder / "proj_Case-1/r.flw"))) << k.what;
        // Compared with the exact bytes written above, so even a rewrite with equal numbers would
        // fail.
        EXPECT_EQ(c.folder.ReadFile("proj_Case-1/r.flw"), k.content) << k.what;
    }
}
