// The ".nsg" file: its exact text, the round trip that keeps set 0's order, the checks of a bad
// file, relocation, companions, the empty-set question and the search for series files.
#include <gtest/gtest.h>

#include <filesystem>

#include "boundary/boundary_files.h"
#include "parameters/parameter_record.h"
#include "platform/paths.h"
#include "tests/boundary/boundary_case_fixture.h"

namespace {

// The first line gives the row count, then each row holds a time and a value. Three rows are given
// here, and they come back as the leading 3 of the hydrograph inlet's block in the expected ".hyd"
// text.
const char* const kHydrograph = "3\n0 10\n3600 20\n7200 15\n";
const char* const kStage = "2\n0 100.5\n3600 101\n";
// A load series has two numbers in its first line, and the second one matches the rows that
// follow: two here, one in the "1 1" file of the long-name test.
const char* const kLoad = "1 2\n0 1.5 1\n3600 2.5 1\n";

// A case whose series files all exist, so the compile after each write succeeds.
void WriteSeriesFiles(const BoundaryCase& b)
{
    b.folder.WriteFile("proj_Case-1/q.dhg", kHydrograph);
    // The name on disk has single blanks, while AddMixedStrings holds it with two blanks and a
    // tab. The compile after the first write therefore misses this file, and the name fits only
    // after a read has collapsed the blanks.
    b.folder.WriteFile("proj_Case-1/my flow file.dhg", kHydrograph);
    b.folder.WriteFile("proj_Case-1/s.shg", kStage);
    b.folder.WriteFile("proj_Case-1/bed.bbc", kLoad);
    b.folder.WriteFile("proj_Case-1/sus.sbc", kLoad);
}

// The four strings take different branches of the writer: an inlet with a constant value and two
// load files, a hydrograph inlet, a stage outlet and a coast string. The outlet and the coast
// string also carry a suspended-load name, which must stay out of the file because the writer puts
// load names out for inlets alone here.
void AddMixedStrings(BoundaryCase& b)
{
    b.Strings({
        {.kind = 1, .flowType = 1, .sedimentType = 3, .i1 = 0, .j1 = 1, .i2 = 0, .j2 = 4, .angle = 12.5, .value = 2.25,
         .bed = L"bed.bbc", .suspended = L"sus.sbc"},
        {.kind = 1, .flowType = 3, .i1 = 1, .j1 = 0, .i2 = 4, .j2 = 0, .angle = -5, .inlet = L"my  flow\tfile.dhg"},
        {.kind = 2, .flowType = 4, .sedimentType = 8, .i1 = 9, .j1 = 2, .i2 = 9, .j2 = 6, .angle = 30, .option = 1,
         .suspended = L"ignored.sbc", .waterLevel = L"s.shg"},
        {.kind = 3, .flowType = 0, .sedimentType = 2, .i1 = 2, .j1 = 9, .i2 = 7, .j2 = 9, .angle = 0, .value = 1.5,
         .suspended = L"never.sbc"},
    });
}

}

TEST(BoundaryConditionFile, WritesTheLayoutExactlyAndCompiles)
{
    BoundaryCase b;
    WriteSeriesFiles(b);
    AddMixedStrings(b);
    b.manager.WriteBoundaryConditions(b.Nsg());
    // A head line holds I1, J1, I2, J2, kind, flow type, sediment type and three zeros. The next
    // line starts with the angle, followed by the value (12.5 and 2.25 for the first inlet) or the
    // series name. Sediment type 3 adds a bed-load and a suspended-load line, in that order. The
    // stage outlet adds its option, 1, on a line of its own.
    EXPECT_EQ(b.Read(".nsg"),
              "4\n"
              "0\t1\t0\t4\t1\t1\t3\t0.00000000\t0.00000000\t0.00000000\n"
              "12.50000000\t2.25000000\n"
              "bed.bbc\n"
              "sus.sbc\n"
              "1\t0\t4\t0\t1\t3\t0\t0.00000000\t0.00000000\t0.00000000\n"
              "-5.00000000\tmy  flow\tfile.dhg\n"
              "9\t2\t9\t6\t2\t4\t8\t0.00000000\t0.00000000\t0.00000000\n"
              "30.00000000\ts.shg\n"
              "1\n"
              "2\t9\t7\t9\t3\t0\t2\t0.00000000\t0.00000000\t0.00000000\n"
              "0.00000000\t1.50000000\n");
    // The compile ran after the write and refused the second inlet, whose name in memory
    // (with its inner blanks) names no file.
    ASSERT_EQ(b.seams.messageBox.Calls().size(), 1u);
    // Messages count from one while the strings count from zero: I1 = 1, I2 = 4 and J1 = 0 become
    // I=2 to 5, J=1.
    EXPECT_NE(b.seams.messageBox.Calls()[0].text.find(L"Inlet 2 (I=2 to 5, J=1)"), std::wstring::npos);
    EXPECT_NE(b.seams.messageBox.Calls()[0].text.find(L"my  flow\tfile.dhg"), std::wstring::npos);
    // One refused inlet is enough to leave the case without a ".bnd" file, although the other
    // strings are complete.
    EXPECT_FALSE(orva::PathExists(b.CaseFile(".bnd")));
}

TEST(BoundaryConditionFile, ReadingBackKeepsTheFileOrderWithCollapsedNames)
{
    BoundaryCase b;
    WriteSeriesFiles(b);
    AddMixedStrings(b);
    b.manager.WriteBoundaryConditions(b.Nsg());
    b.seams.messageBox.Clear();
    // Emptying the set first means that the strings checked below can only come from the file. The
    // message of the refused compile is cleared for the same reason, so that the read has to stay
    // silent by itself.
    b.Set0().Clear();
    ASSERT_EQ(b.manager.ReadBoundaryConditions(b.Nsg()), 1);
    EXPECT_TRUE(b.seams.messageBox.Calls().empty());
    ASSERT_EQ(b.Set0().GetStringCount(), 4);
    std::vector<const CWHBndNodeString*> s;
    for (const auto& p : b.Set0().GetStrings())
        s.push_back(p.get());
    // The file's order: the coast string, read last, is at the tail and current.
    EXPECT_EQ(b.manager.m_currentString, s[3]);
    EXPECT_EQ(s[3]->m_kind, 3);
    EXPECT_EQ(s[3]->m_value, 1.5);
    EXPECT_EQ(s[3]->m_suspendedLoadFile, L"");
    // The coordinates are not in the file; the read derives them from the indices. Nodes lie 10
    // apart, so I = 2 gives x = 20, I = 7 gives x = 70 and J = 9 gives y = 90.
    EXPECT_EQ(s[3]->m_x1, 20.0);
    EXPECT_EQ(s[3]->m_x2, 70.0);
    EXPECT_EQ(s[3]->m_y2, 90.0);
    EXPECT_EQ(s[2]->m_kind, 2);
    EXPECT_EQ(s[2]->m_flowType, 4);
    EXPECT_EQ(s[2]->m_option, 1);
    EXPECT_EQ(s[2]->m_angle, 30.0);
    // A stage outlet has no value in the file, so the field holds the marker for a value not
    // given, not zero.
    EXPECT_EQ(s[2]->m_value, -99999.0);
    EXPECT_EQ(s[2]->m_outletSeriesFile, L"s.shg");
    EXPECT_EQ(s[2]->m_suspendedLoadFile, L"");
    // Runs of blanks and tabs collapse to one blank on reading, so the name in memory differs from
    // the one written and now matches the series file on disk.
    EXPECT_EQ(s[1]->m_inletSeriesFile, L"my flow file.dhg");
    EXPECT_EQ(s[1]->m_angle, -5.0);
    EXPECT_EQ(s[0]->m_i1, 0);
    EXPECT_EQ(s[0]->m_j2, 4);
    EXPECT_EQ(s[0]->m_sedimentType, 3);
    EXPECT_EQ(s[0]->m_angle, 12.5);
    EXPECT_EQ(s[0]->m_value, 2.25);
    EXPECT_EQ(s[0]->m_bedLoadFile, L"bed.bbc");
    EXPECT_EQ(s[0]->m_suspendedLoadFile, L"sus.sbc");
    // The case-wide load file names are filled from the strings as well. Here the first inlet is
    // the one string that has load files in the ".nsg" file.
    EXPECT_EQ(b.global->m_bedLoadBoundaryFile, L"bed.bbc");
    EXPECT_EQ(b.global->m_suspendedLoadBoundaryFile, L"sus.sbc");

    // Companions: both inlets in the water-quality, chemical and cohesive sets, the
    // stage-hydrograph outlet in the water-quality set only.
    EXPECT_EQ(b.SetNamed(L"WQBNDSTRING").GetStringCount(), 3);
    EXPECT_EQ(b.SetNamed(L"CHBNDSTRING").GetStringCount(), 2);
    EXPECT_EQ(b.SetNamed(L"CSBNDSTRING").GetStringCount(), 2);
    EXPECT_EQ(b.SetNamed(L"THBNDSTRING").GetStringCount(), 0);
    EXPECT_EQ(b.SetNamed(L"WQBNDSTRING").FindStringByIndices(9, 2, 9, 6), 1);
    // The water-quality set holds three companions, but the counter covers the two inlets and
    // leaves out the outlet.
    EXPECT_EQ(b.manager.m_wqInletCounts[7], 2);
    EXPECT_EQ(b.manager.m_chemicalInletCount, 2);

    // Written and read again, the order stays; no companion is added twice.
    b.manager.WriteBoundaryConditions(b.Nsg());
    // Set 0 is not cleared before this read, so the read itself has to replace the strings. The
    // companion sets still hold their strings from the first read, and the count of 3 shows that
    // existing companions are recognised.
    ASSERT_EQ(b.manager.ReadBoundaryConditions(b.Nsg()), 1);
    EXPECT_EQ(b.Set0().GetHead()->m_kind, 1);
    EXPECT_EQ(b.SetNamed(L"WQBNDSTRING").GetStringCount(), 3);
}

TEST(BoundaryConditionFile, SaveAndLoadCyclesKeepInletsAndOutletsInTheirPlaces)
{
    BoundaryCase b;
    WriteSeriesFiles(b);
    // Inlets and outlets alternate on purpose. A writer or reader that grouped the kinds, or added
    // each string at the head, would change the order.
    b.Strings({
        {.kind = 1, .flowType = 2, .i1 = 0, .j1 = 1, .i2 = 0, .j2 = 2, .angle = 1, .value = 10},
        {.kind = 1, .flowType = 3, .i1 = 0, .j1 = 4, .i2 = 0, .j2 = 6, .angle = 2, .inlet = L"q.dhg"},
        {.kind = 2, .flowType = 2, .i1 = 9, .j1 = 1, .i2 = 9, .j2 = 3, .angle = 3},
        {.kind = 1, .flowType = 2, .i1 = 2, .j1 = 0, .i2 = 4, .j2 = 0, .angle = 4, .value = 30},
        {.kind = 2, .flowType = 4, .i1 = 9, .j1 = 5, .i2 = 9, .j2 = 8, .angle = 5, .waterLevel = L"s.shg"},
    });
    // The kind and first J index form a different pair for each of the five strings, (1,1), (1,4),
    // (2,1), (1,0) and (2,5), so two strings that change places cannot go unnoticed.
    auto order = [&] {
        std::vector<std::pair<int, int>> kindAndJ1;
        for (const auto& p : b.Set0().GetStrings())
            kindAndJ1.emplace_back(p->m_kind, p->m_j1);
        return kindAndJ1;
    };
    const auto first = order();
    b.manager.WriteBoundaryConditions(b.Nsg());
    ASSERT_TRUE(b.seams.messageBox.Calls().empty());
    const std::string nsg = b.Read(".nsg");
    const std::string bnd = b.Read(".bnd");
    const std::string hyd = b.Read(".hyd");
    // Inlet 1 is the flow-type 2 inlet at J = 2..3, inlet 2 the hydrograph.
    ASSERT_EQ(hyd.rfind("3\nINLET\n1\n1\t1.00000000\n0.00000000\t10.00000000\nINLET\n2\n3\t2.00000000\n", 0), 0u)
        << hyd;
    // Each cycle is compared with the first output, not with the cycle before, so a slow drift
    // would show. An order that is reversed on each load would look right again after two cycles,
    // hence the check inside the loop.
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_EQ(b.manager.ReadBoundaryConditions(b.Nsg()), 1);
        EXPECT_EQ(order(), first);
        b.manager.WriteBoundaryConditions(b.Nsg());
        EXPECT_TRUE(b.seams.messageBox.Calls().empty());
        EXPECT_EQ(b.Read(".nsg"), nsg);
        EXPECT_EQ(b.Read(".bnd"), bnd);
        EXPECT_EQ(b.Read(".hyd"), hyd);
    }
}

TEST(BoundaryConditionFile, ExplicitNodeListKeepsItsTrailingEntry)
{
    BoundaryCase b(7);
    // Negative indices mark a string given by a node list instead of grid lines. J1 = -1 and J2 =
    // -4 are the negated end nodes 1 and 4, which the coordinate checks at the end confirm.
    CWHBndNodeString& s = b.Add({.kind = 2, .flowType = 2, .i1 = -1, .j1 = -1, .i2 = -1, .j2 = -4, .angle = 3});
    s.AllocateNodeList(4);
    // Each entry is an element and the two nodes of its edge. Together they form the chain 1-2-3-4
    // between the two end nodes.
    const int edges[3][3] = {{0, 1, 2}, {1, 2, 3}, {2, 3, 4}};
    for (int k = 0; k < 3; ++k) {
        CWHNodeListEntry* e = s.GetNodeListEntry(k);
        e->m_element = edges[k][0];
        e->m_nodeA = edges[k][1];
        e->m_nodeB = edges[k][2];
    }
    // The list has one entry more than it has edges. Its nodes stay at -1, and the element number
    // 77 is there to prove that the entry is carried through the file and not rebuilt on reading.
    s.GetNodeListEntry(3)->m_element = 77;
    b.manager.WriteBoundaryConditions(b.Nsg());
    // The list stands between the head line and the angle line. Its count is 4, so the trailing
    // entry is included; a reader that expected three entries would take "77 -1 -1" for the angle
    // line.
    EXPECT_EQ(b.Read(".nsg"), "1\n-1\t-1\t-1\t-4\t2\t2\t0\t0.00000000\t0.00000000\t0.00000000\n"
                              "4\n0\t1\t2\n1\t2\t3\n2\t3\t4\n77\t-1\t-1\n3.00000000\n");
    b.Set0().Clear();
    ASSERT_EQ(b.manager.ReadBoundaryConditions(b.Nsg()), 1);
    const CWHBndNodeString& r = *b.Set0().GetHead();
    ASSERT_EQ(r.GetNodeListCount(), 4);
    EXPECT_EQ(r.m_nodeList[2].m_nodeB, 4);
    EXPECT_EQ(r.m_nodeList[3].m_nodeA, -1);
    EXPECT_EQ(r.m_nodeList[3].m_element, 77);
    EXPECT_EQ(r.m_x1, 10.0);  // node 1
    EXPECT_EQ(r.m_x2, 40.0);  // node 4
}

TEST(BoundaryConditionFile, BadFilesAreRefusedWithTheirLineAndLeaveSetZero)
{
    // A complete head line of an outlet with flow type 2, which needs just an angle line after it.
    // The cases below add or leave out that line.
    const std::string head = "0\t1\t0\t4\t2\t2\t0\t0\t0\t0\n";
    const struct {
        const char* what;
        std::string text;
        const wchar_t* line;
    } cases[] = {
        {"count is text", "two\n", L"Line 1:"},
        {"nine head values", "1\n0\t1\t0\t4\t2\t2\t0\t0\t0\n0\n", L"Line 2:"},
        {"text for an index", "1\n0\tx\t0\t4\t2\t2\t0\t0\t0\t0\n0\n", L"Line 2:"},
        {"huge count", "2000000000\n" + head + "0\n", L"Line 4:"},
        {"index beyond I", "1\n10\t1\t10\t4\t2\t2\t0\t0\t0\t0\n0\n", L"Line 2:"},
        {"negative J", "1\n0\t-3\t0\t4\t2\t2\t0\t0\t0\t0\n0\n", L"Line 2:"},
        {"missing angle line", "1\n" + head, L"Line 3:"},
        {"angle is text", "1\n" + head + "north\n", L"Line 3:"},
        {"missing tidal flag", "1\n0\t1\t0\t4\t2\t4\t0\t0\t0\t0\n0\tx.shg\n", L"Line 4:"},
        {"list end node outside", "1\n-1\t-1\t-1\t-100\t2\t0\t0\t0\t0\t0\n", L"Line 2:"},
        {"huge node list", "1\n-1\t-1\t-1\t-4\t2\t0\t0\t0\t0\t0\n999999999\n", L"Line 3:"},
        {"list node outside", "1\n-1\t-1\t-1\t-4\t2\t0\t0\t0\t0\t0\n2\n0\t1\t100\n0\t-1\t-1\n", L"Line 4:"},
        {"list element outside", "1\n-1\t-1\t-1\t-4\t2\t0\t0\t0\t0\t0\n2\n81\t1\t2\n0\t-1\t-1\n", L"Line 4:"},
    };
    for (const auto& c : cases) {
        BoundaryCase b;
        b.Add({.kind = 1, .i1 = 0, .j1 = 1, .i2 = 0, .j2 = 4});
        // The address of the set is kept as well as its content, because a refused file must
        // neither swap the set object nor change its string, and the manager's current string must
        // still point into it.
        CWHBndNodeStringSet* before = &b.Set0();
        b.manager.m_currentString = before->GetHead();
        b.Write(".nsg", c.text);
        EXPECT_EQ(b.manager.ReadBoundaryConditions(b.Nsg()), 0) << c.what;
        ASSERT_EQ(b.seams.messageBox.Calls().size(), 1u) << c.what;
        const std::wstring& text = b.seams.messageBox.Calls()[0].text;
        EXPECT_EQ(text.rfind(L"Invalid boundary condition file (.nsg) !", 0), 0u) << c.what;
        EXPECT_NE(text.find(c.line), std::wstring::npos) << c.what << ": " << orva::Narrow(text);
        EXPECT_EQ(&b.Set0(), before) << c.what;
        ASSERT_EQ(b.Set0().GetStringCount(), 1) << c.what;
        EXPECT_EQ(b.Set0().GetHead()->m_j2, 4) << c.what;
        EXPECT_EQ(b.manager.m_currentString, b.Set0().GetHead()) << c.what;
    }
}

TEST(BoundaryConditionFile, MissingFileAndEmptyFile)
{
    BoundaryCase b;
    b.Add({.kind = 1, .i1 = 0, .j1 = 1, .i2 = 0, .j2 = 4});
    // A missing file and a bad file both return 0. The difference is that a missing file brings no
    // message, while set 0 is left alone in both cases.
    EXPECT_EQ(b.manager.ReadBoundaryConditions(b.Nsg()), 0);
    EXPECT_TRUE(b.seams.messageBox.Calls().empty());
    EXPECT_EQ(b.Set0().GetStringCount(), 1);

    b.Write(".nsg", "0\n");
    // A count of zero is a valid file: the read returns 1 and replaces the one string with an
    // empty set. The user is told, as this is the first such read of the case.
    EXPECT_EQ(b.manager.ReadBoundaryConditions(b.Nsg()), 1);
    EXPECT_EQ(b.Set0().GetStringCount(), 0);
    ASSERT_EQ(b.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(b.seams.messageBox.Calls()[0].text, L"No boundary condition is found!");
    EXPECT_EQ(b.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Error");

    // With model kind 4 an empty set is accepted without a message.
    b.global->m_modelKind = 4;
    b.seams.messageBox.Clear();
    EXPECT_EQ(b.manager.ReadBoundaryConditions(b.Nsg()), 1);
    EXPECT_TRUE(b.seams.messageBox.Calls().empty());

    // An empty file, as a declined write of an empty set leaves it, holds no strings. The
    // case was told so in a message box: every later read (each open, reload or case
    // switch) says it in the status bar only, until the file has strings again.
    b.global->m_modelKind = 0;
    b.Add({.kind = 1, .i1 = 0, .j1 = 1, .i2 = 0, .j2 = 4});
    for (const char* empty : {"", " \n\n"}) {
        b.seams.messageBox.Clear();
        // The pane is given another text before each read, so the notice found afterwards was put
        // there by that read and is not left over from the previous round.
        b.seams.statusBar.SetPaneText(0, L"Ready");
        b.Write(".nsg", empty);
        EXPECT_EQ(b.manager.ReadBoundaryConditions(b.Nsg()), 1);
        EXPECT_EQ(b.Set0().GetStringCount(), 0);
        EXPECT_TRUE(b.seams.messageBox.Calls().empty());
        EXPECT_EQ(b.seams.statusBar.GetPaneText(0), L"No boundary condition is found!");
    }
    // Reading a file that has strings ends the silence, so the next empty file brings the message
    // box back. The box is cleared before that read because the write above leaves its own message
    // about the second inlet.
    WriteSeriesFiles(b);
    AddMixedStrings(b);
    b.manager.WriteBoundaryConditions(b.Nsg());
    ASSERT_EQ(b.manager.ReadBoundaryConditions(b.Nsg()), 1);
    ASSERT_GT(b.Set0().GetStringCount(), 0);
    b.Write(".nsg", "0\n");
    b.seams.messageBox.Clear();
    EXPECT_EQ(b.manager.ReadBoundaryConditions(b.Nsg()), 1);
    ASSERT_EQ(b.seams.messageBox.Calls().size(), 1u) << "emptied again, it is said again";
    EXPECT_EQ(b.seams.messageBox.Calls()[0].text, L"No boundary condition is found!");
}

TEST(BoundaryConditionFile, ReadingTakesTheRainSeriesFirstAndCutsLongNameLines)
{
    BoundaryCase b;
    b.Write(".rain", "2\r\n0\t1.5\r\n3600\t2.5\r\n");
    const std::string longName(230, 'a');
    // Name lines are cut to 200 characters. The load file exists under the cut name, so no search
    // question is asked for the 230-character one.
    b.folder.WriteFile("proj_Case-1/" + std::string(200, 'a'), "1 1\n0 1 1\n");
    // An inlet with flow type 0 has no angle line, so the bed-load name follows the head line
    // directly.
    b.Write(".nsg", "1\n0\t1\t0\t4\t1\t0\t1\t0\t0\t0\n" + longName + "\n");
    ASSERT_EQ(b.manager.ReadBoundaryConditions(b.Nsg()), 1);
    EXPECT_TRUE(b.seams.messageBox.Calls().empty());
    EXPECT_EQ(b.Set0().GetHead()->m_bedLoadFile, orva::Widen(std::string(200, 'a')));
    CWHScalarField* intensity = b.manager.m_parameters->m_rainSeries->GetScalarField(L"Rain_Intensity");
    ASSERT_NE(intensity, nullptr);
    ASSERT_EQ(intensity->GetValueCount(), 2);
    EXPECT_EQ(intensity->GetValue(1), 2.5);

    // The rain series is read even when the ".nsg" file is missing.
    b.Write(".rain", "1\r\n0\t7\r\n");
    std::filesystem::remove(b.CaseFile(".nsg"));
    // The 0 is for the missing ".nsg" file alone. The rain series has already been replaced by
    // then: its first value is 7, no longer 1.5.
    EXPECT_EQ(b.manager.ReadBoundaryConditions(b.Nsg()), 0);
    EXPECT_EQ(b.manager.m_parameters->m_rainSeries->GetScalarField(L"Rain_Intensity")->GetValue(0), 7.0);
}

TEST(BoundaryConditionFile, ARainFileShorterThanItsCountIsRefusedAndNoRowItLacksIsWritten)
{
    const struct {
        const char* what;
        const char* rain;
        const wchar_t* error;  // empty: taken
    } rows[] = {
        {"whole", "2\r\n0\t1.5\r\n3600\t2.5\r\n", L""},
        {"ends after two of five rows", "5\r\n0\t1.5\r\n3600\t2.5\r\n",
         L"Line 3: the file ends after 2 of the 5 rows its count gives."},
        {"ends inside a row", "3\r\n0\t1.5\r\n3600\t2.5\r\n7200\r\n",
         L"Line 4: the file ends after 2 of the 3 rows its count gives."},
        {"a word for a value", "2\r\n0\t1.5\r\n3600\theavy\r\n", L"Line 3: row 2 of 2: a value is not a number."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BoundaryCase b;
        WriteSeriesFiles(b);
        AddMixedStrings(b);
        b.manager.WriteBoundaryConditions(b.Nsg());
        b.Write(".rain", row.rain);
        b.seams.messageBox.Clear();
        // A refused rain file does not fail the read: the boundary strings are still taken and the
        // result is 1. The refusal shows in the message and in the missing rain fields.
        ASSERT_EQ(b.manager.ReadBoundaryConditions(b.Nsg()), 1);
        CWHScalarField* time = b.manager.m_parameters->m_rainSeries->GetScalarField(L"Rain_Time");
        if (*row.error == 0) {
            EXPECT_TRUE(b.seams.messageBox.Calls().empty());
            ASSERT_NE(time, nullptr);
            EXPECT_EQ(time->GetValueCount(), 2);
            continue;
        }
        ASSERT_EQ(b.seams.messageBox.Calls().size(), 1u);
        const std::wstring& text = b.seams.messageBox.Calls()[0].text;
        EXPECT_EQ(text, L"Invalid rain series file (.rain) !\n" + orva::Widen(b.CaseFile(".rain")) + L"\n" + row.error);
        // The series is not taken, and the compile before a run writes no row the file lacked.
        EXPECT_EQ(time, nullptr);
        b.manager.WriteBoundaryConditions(b.Nsg());
        EXPECT_EQ(b.Read(".rain"), "0\r\n");
    }
}

TEST(BoundaryConditionFile, StringsWhoseEndsLeftTheBoundaryMoveAndTheFileIsRewritten)
{
    BoundaryCase b;
    // An I line at I = 1 (searched towards I = 0) and a J line at J = 7 (searched
    // towards J = 9, the nearer edge); J = 8 is not boundary, J = 9 is.
    b.Write(".nsg", "2\n"
                    "1\t2\t1\t5\t2\t2\t0\t0\t0\t0\n0\n"
                    "3\t7\t6\t7\t2\t2\t0\t0\t0\t0\n0\n");
    ASSERT_EQ(b.manager.ReadBoundaryConditions(b.Nsg()), 1);
    const CWHBndNodeString* j = b.Set0().GetStringByIndices(3, 9, 6, 9);
    const CWHBndNodeString* i = b.Set0().GetStringByIndices(0, 2, 0, 5);
    ASSERT_NE(j, nullptr);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->m_x1, 0.0);
    EXPECT_EQ(j->m_y1, 90.0);
    // The read itself rewrites the file, as the eight decimals show; the text put there by the
    // test had plain zeros. The ".bnd" file shows that the compile ran too.
    EXPECT_EQ(b.Read(".nsg"), "2\n"
                              "0\t2\t0\t5\t2\t2\t0\t0.00000000\t0.00000000\t0.00000000\n0.00000000\n"
                              "3\t9\t6\t9\t2\t2\t0\t0.00000000\t0.00000000\t0.00000000\n0.00000000\n");
    EXPECT_TRUE(orva::IsRegularFile(b.CaseFile(".bnd")));
}

TEST(BoundaryConditionFile, InletsGetCompanionsOnlyInTheSetsThatExist)
{
    BoundaryCase b;
    // With one companion set removed, the read must pass over it and must not create it again,
    // while the other two sets still get their companion.
    b.DataSet().RemoveNodeStringSet(L"CSBNDSTRING");
    b.Write(".nsg", "1\n0\t1\t0\t4\t1\t0\t0\t0\t0\t0\n");
    ASSERT_EQ(b.manager.ReadBoundaryConditions(b.Nsg()), 1);
    EXPECT_EQ(b.SetNamed(L"WQBNDSTRING").GetStringCount(), 1);
    EXPECT_EQ(b.SetNamed(L"CHBNDSTRING").GetStringCount(), 1);
    EXPECT_EQ(b.DataSet().GetNodeStringSet(L"CSBNDSTRING"), nullptr);
}

TEST(BoundaryConditionFile, EmptySetEmptiesTheFileThenAsks)
{
    BoundaryCase b;
    WriteSeriesFiles(b);
    AddMixedStrings(b);
    b.manager.WriteBoundaryConditions(b.Nsg());
    b.seams.messageBox.Clear();
    // With the ".bnd" file out of the way, its absence after the write proves that nothing was
    // compiled.
    std::filesystem::remove(b.CaseFile(".bnd"));
    // Every string deleted, then No: the old strings are gone from the file and do not
    // come back on the next load; nothing is compiled.
    b.Set0().Clear();
    // The question is asked inside the write, so the answer has to be queued before the call. No
    // leaves a file of zero length; Yes, further down, writes a count of zero and compiles.
    b.seams.messageBox.QueueAnswer(orva::kAnswerNo);
    b.manager.WriteBoundaryConditions(b.Nsg());
    ASSERT_EQ(b.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(b.seams.messageBox.Calls()[0].text,
              L"No boundray condition is found! \nDo you want to write boundary condition files?");
    EXPECT_EQ(b.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Question");
    EXPECT_EQ(b.Read(".nsg"), "");
    EXPECT_FALSE(orva::PathExists(b.CaseFile(".bnd")));
    b.seams.messageBox.Clear();
    ASSERT_EQ(b.manager.ReadBoundaryConditions(b.Nsg()), 1);
    EXPECT_EQ(b.Set0().GetStringCount(), 0);

    b.seams.messageBox.QueueAnswer(orva::kAnswerYes);
    b.manager.WriteBoundaryConditions(b.Nsg());
    EXPECT_EQ(b.Read(".nsg"), "0\n");
    EXPECT_EQ(b.Read(".bnd"), "0\t0\n0\n");
}

TEST(BoundaryConditionFile, FailedWriteIsReportedAndNothingIsCompiled)
{
    BoundaryCase b;
    b.Add({.kind = 1, .flowType = 2, .i1 = 0, .j1 = 1, .i2 = 0, .j2 = 4, .value = 1});
    // A folder with the file's name makes opening it for writing fail, and the system's reason
    // ends up at the end of the message.
    std::filesystem::create_directories(b.CaseFile(".nsg"));
    b.manager.WriteBoundaryConditions(b.Nsg());
    ASSERT_EQ(b.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(b.seams.messageBox.Calls()[0].text,
              L"The \".nsg\" file may be write protected or used by other application.\n" + b.Nsg() +
                  L": Is a directory");
    EXPECT_EQ(b.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Save Error");
    EXPECT_FALSE(orva::PathExists(b.CaseFile(".bnd")));
}

TEST(SeriesFileResolve, NamesInsideAndOutsideTheProject)
{
    const struct {
        const char* what;
        std::string name;     // as read; "@out" stands for the folder outside the project
        const wchar_t* stored;  // null: the name as read
        bool asks;
    } cases[] = {
        {"bare name in the case folder", "q.dhg", L"q.dhg", false},
        {"relative path inside the project", "../shared/w.dhg", L"../shared/w.dhg", false},
        {"windows separators inside the project", "..\\shared\\w.dhg", L"..\\shared\\w.dhg", false},
        {"climbing out of the project", "../../outside/q.dhg", L"q.dhg", false},
        {"absolute path outside", "@out/q.dhg", L"q.dhg", false},
        {"absolute path outside, not in the case folder", "@out/x.dhg", nullptr, true},
        {"climbing out, not in the case folder", "../../outside/x.dhg", nullptr, true},
        {"wildcards are literal", "*.dhg", nullptr, true},
        {"a folder is no file", "sub", nullptr, true},
    };
    for (const auto& c : cases) {
        BoundaryCase b;
        // <tmp>/project/proj_Case-1 is the case folder; <tmp>/outside lies outside it.
        b.global->m_projectKey = orva::Widen(b.folder / "project/proj");
        b.folder.WriteFile("project/proj_Case-1/q.dhg", kHydrograph);
        b.folder.WriteFile("project/shared/w.dhg", kHydrograph);
        std::filesystem::create_directories(b.folder / "project/proj_Case-1/sub");
        b.folder.WriteFile("outside/q.dhg", kHydrograph);
        b.folder.WriteFile("outside/x.dhg", kHydrograph);
        std::string name = c.name;
        if (name.rfind("@out", 0) == 0)
            name = (b.folder / "outside") + name.substr(4);
        std::wstring stored;
        // The arguments are I1, I2, J1, J2, unlike the file's order I1, J1, I2, J2. The last one
        // is the kind, 1 for an inlet and 2 for an outlet.
        b.manager.ResolveSeriesFile(0, 0, 1, 4, orva::Widen(name), stored, 1);
        EXPECT_EQ(stored, c.stored ? std::wstring(c.stored) : orva::Widen(name)) << c.what;
        EXPECT_EQ(b.seams.messageBox.Calls().size(), c.asks ? 1u : 0u) << c.what;
        // No answer is queued in this test, and the chooser still stays closed, so an unanswered
        // question does not count as Yes.
        EXPECT_TRUE(b.seams.fileChooser.Requests().empty()) << c.what;
    }
}

TEST(SeriesFileResolve, SearchQuestionAndCopyIntoTheCaseFolder)
{
    // The copy is named after the string's place, counted from one: J from 1 to 4 at I = 0 gives
    // J=2_5 at I=1. The extension comes from the name that was read.
    const std::string copy = "proj_Case-1/Inlet_J=2_5_At I=1.dhg";
    {
        BoundaryCase b;
        const std::string found = b.folder.WriteFile("elsewhere/flow.dhg", kHydrograph);
        b.seams.messageBox.QueueAnswer(orva::kAnswerYes);
        b.seams.fileChooser.QueueResult({orva::Widen(found)});
        std::wstring stored;
        // Backslashes separate folders here as well, so the question shows just "flow.dhg" and not
        // the whole path.
        b.manager.ResolveSeriesFile(0, 0, 1, 4, L"C:\\old\\flow.dhg", stored, 1);
        ASSERT_EQ(b.seams.messageBox.Calls().size(), 1u);
        const auto& q = b.seams.messageBox.Calls()[0];
        EXPECT_EQ(q.text, L"The File: \nflow.dhg\n\nfor:  Inlet_J=2_5_At I=1.dhg\ncan't be found! \n\nDo you want to "
                          L"search for it? ");
        EXPECT_EQ(q.caption, L"ORVA_GUI-File Error");
        EXPECT_EQ(q.icon, orva::MessageIcon::Question);
        ASSERT_EQ(b.seams.fileChooser.Requests().size(), 1u);
        const auto& r = b.seams.fileChooser.Requests()[0];
        EXPECT_EQ(r.caption, L"Search for Boundary File");
        EXPECT_EQ(r.filter, L"Boundary File (*.dhg)|*.dhg||");
        EXPECT_EQ(r.defaultExtension, L"dhg");
        EXPECT_FALSE(r.save);
        EXPECT_EQ(stored, L"Inlet_J=2_5_At I=1.dhg");
        EXPECT_EQ(b.folder.ReadFile(copy), kHydrograph);
    }
    {
        // An outlet along a J line, a rating curve; No keeps the name as read.
        BoundaryCase b;
        b.seams.messageBox.QueueAnswer(orva::kAnswerNo);
        std::wstring stored;
        b.manager.ResolveSeriesFile(2, 6, 9, 9, L"curve.rcv", stored, 2);
        EXPECT_NE(b.seams.messageBox.Calls()[0].text.find(L"for:  Outlet_I=3_7_At J=10.rcv"), std::wstring::npos);
        EXPECT_EQ(stored, L"curve.rcv");
        EXPECT_TRUE(b.seams.fileChooser.Requests().empty());
    }
    {
        BoundaryCase b;
        b.seams.messageBox.QueueAnswer(orva::kAnswerYes);
        b.seams.fileChooser.QueueCancel();
        std::wstring stored;
        b.manager.ResolveSeriesFile(0, 0, 1, 4, L"flow.dhg", stored, 1);
        EXPECT_EQ(stored, L"flow.dhg");
    }
    {
        // The copy cannot be written (its name is taken by a folder): reported, the name kept.
        BoundaryCase b;
        const std::string found = b.folder.WriteFile("elsewhere/flow.dhg", kHydrograph);
        std::filesystem::create_directories(b.folder / copy);
        b.seams.messageBox.QueueAnswer(orva::kAnswerYes);
        b.seams.fileChooser.QueueResult({orva::Widen(found)});
        std::wstring stored;
        b.manager.ResolveSeriesFile(0, 0, 1, 4, L"flow.dhg", stored, 1);
        EXPECT_EQ(stored, L"flow.dhg");
        ASSERT_EQ(b.seams.messageBox.Calls().size(), 2u);
        EXPECT_EQ(b.seams.messageBox.Calls()[1].caption, L"ORVA_GUI-File Error");
        EXPECT_EQ(b.seams.messageBox.Calls()[1].icon, orva::MessageIcon::Warning);
    }
    {
        // The user picks the copy itself: it stays whole.
        BoundaryCase b;
        // Source and target are the same file here. A copy that opened its target for writing
        // first would empty the file before reading it, so the content is checked as well as the
        // name.
        const std::string self = b.folder.WriteFile(copy, kHydrograph);
        b.seams.messageBox.QueueAnswer(orva::kAnswerYes);
        b.seams.fileChooser.QueueResult({orva::Widen(self)});
        std::wstring stored;
        b.manager.ResolveSeriesFile(0, 0, 1, 4, L"gone/flow.dhg", stored, 1);
        EXPECT_EQ(stored, L"Inlet_J=2_5_At I=1.dhg");
        EXPECT_EQ(b.folder.ReadFile(copy), kHydrograph);
    }
}

TEST(SeriesFileResolve, ADeclinedSearchKeepsTheReferenceThroughTheNextWrite)
{
    // An inlet hydrograph and a bed-load series the case folder does not hold; the search
    // is declined for one and cancelled for the other, then the file is written again.
    const std::string nsg = "2\n"
                            "0\t1\t0\t4\t1\t3\t1\t0\t0\t0\n"
                            "0.00000000\tC:\\old\\flow.dhg\n"
                            "bed.bbc\n"
                            "9\t2\t9\t6\t2\t1\t0\t0\t0\t0\n"
                            "0.00000000\t100.00000000\n";
    BoundaryCase b;
    b.folder.WriteFile("proj_Case-1/proj.nsg", nsg);
    // The answers are used in the order of the questions: No goes to the hydrograph, Yes to the
    // bed-load file, whose chooser is then cancelled. The outlet has a constant level of 100 and
    // names no file, so it needs no answer.
    b.seams.messageBox.QueueAnswer(orva::kAnswerNo);
    b.seams.messageBox.QueueAnswer(orva::kAnswerYes);
    b.seams.fileChooser.QueueCancel();
    ASSERT_EQ(b.manager.ReadBoundaryConditions(b.Nsg()), 1);
    ASSERT_EQ(b.Set0().GetStringCount(), 2);
    b.seams.messageBox.Clear();
    b.manager.WriteBoundaryConditions(b.Nsg());
    const std::string written = b.Read(".nsg");
    // The stored names must be the ones that were read. A placeholder text written in their place
    // would lose the reference for good at this write.
    EXPECT_EQ(written.find("Not Found"), std::string::npos) << written;
    EXPECT_NE(written.find("0.00000000\tC:\\old\\flow.dhg\nbed.bbc\n"), std::string::npos) << written;
    // The series are still missing: the compile says so and leaves no inputs.
    EXPECT_FALSE(b.seams.messageBox.Calls().empty());
    EXPECT_FALSE(orva::PathExists(b.CaseFile(".bnd")));
}
