// The eight compiled boundary inputs against texts derived by hand from their layouts, the
// sediment pairing as a table, and the compile's refusals, which leave the previous inputs.
#include <gtest/gtest.h>

#include <filesystem>

#include "boundary/series_file_checks.h"
#include "parameters/parameter_record.h"
#include "platform/paths.h"
#include "tests/boundary/boundary_case_fixture.h"

namespace {

// The first line gives the number of size classes, then the number of rows. A row is the time, the
// load and one fraction for each class, so "3600 0.25 0.4 0.6" is load 0.25 at time 3600, split
// 0.4 to 0.6.
const char* const kBed = "2 2\n0 0.5 0.3 0.7\n3600 0.25 0.4 0.6\n";
// One size class and three rows. The row count differs from that of the bed file, so the expected
// texts show which of the two series a block was made from.
const char* const kSus = "1 3\n0 1.5 1\n1800 2.5 1\n3600 3.5 1\n";

void WriteFiles(const BoundaryCase& b)
{
    b.folder.WriteFile("proj_Case-1/bed.bbc", kBed);
    b.folder.WriteFile("proj_Case-1/sus.sbc", kSus);
    b.folder.WriteFile("proj_Case-1/q.dhg", "3\n0 10\n3600 20\n7200 15\n");
    b.folder.WriteFile("proj_Case-1/qw.dsg", "2\n0 10 101.5\n3600 12 101.75\n");
    b.folder.WriteFile("proj_Case-1/r.rcv", "2\n0 100\n50 101\n");
    b.folder.WriteFile("proj_Case-1/s.shg", "3\n0 100.5\n3600 101\n7200 100.25\n");
    // Two size classes with diameters 0.001 and 0.002, which head the three sediment outputs. The
    // suspended file has one class only, and its blocks keep that single fraction.
    b.Write(".sgp", "2\n0.001\n0.002\n3 0.05\n2650\n2650\n");
}

// Inlets of flow types 1 to 4 and outlets of flow types 0 to 4, the stage hydrograph with
// tidal effects, with sediment conditions on both sides.
void AddInletsAndOutlets(BoundaryCase& b)
{
    // Kind 1 is an inlet, 2 an outlet and 3 a coast string. The indices count from 0 and the
    // compiled files count from 1, so i1 = 0, j1 = 1, i2 = 0, j2 = 3 is written as "1 2 1 4". The
    // order of this list decides the ordinals, which run separately for inlets and outlets.
    b.Strings({
        {.kind = 1, .flowType = 1, .sedimentType = 1, .i1 = 0, .j1 = 1, .i2 = 0, .j2 = 3, .angle = 10, .value = 2.5,
         .bed = L"bed.bbc"},
        {.kind = 1, .flowType = 2, .sedimentType = 2, .i1 = 1, .j1 = 0, .i2 = 4, .j2 = 0, .angle = 0, .value = 100,
         .suspended = L"sus.sbc"},
        {.kind = 1, .flowType = 3, .sedimentType = 3, .i1 = 0, .j1 = 5, .i2 = 0, .j2 = 8, .angle = 5,
         .inlet = L"q.dhg", .bed = L"bed.bbc", .suspended = L"sus.sbc"},
        {.kind = 1, .flowType = 4, .i1 = 5, .j1 = 0, .i2 = 8, .j2 = 0, .inlet = L"qw.dsg"},
        {.kind = 2, .flowType = 1, .sedimentType = 2, .i1 = 9, .j1 = 1, .i2 = 9, .j2 = 3, .value = 99.5,
         .suspended = L"sus.sbc"},
        {.kind = 2, .flowType = 2, .sedimentType = 3, .i1 = 1, .j1 = 9, .i2 = 4, .j2 = 9, .bed = L"bed.bbc",
         .suspended = L"sus.sbc"},
        {.kind = 2, .flowType = 3, .i1 = 9, .j1 = 5, .i2 = 9, .j2 = 8, .waterLevel = L"r.rcv"},
        {.kind = 2, .flowType = 4, .sedimentType = 5, .i1 = 5, .j1 = 9, .i2 = 8, .j2 = 9, .angle = 30, .option = 1,
         .suspended = L"sus.sbc", .waterLevel = L"s.shg"},
        {.kind = 2, .flowType = 0, .sedimentType = 6, .i1 = 9, .j1 = 9, .i2 = 9, .j2 = 9, .suspended = L"sus.sbc"},
    });
}

// The compiled rows turn the input order round: the load comes before the time, and the fractions
// follow on a line of their own. The input row "1800 2.5 1" becomes 2.5 and 1800, then 1.
const char* const kSusRows = "1.50000000\t0.00000000\t\n1.00000000\t\n"
                             "2.50000000\t1800.00000000\t\n1.00000000\t\n"
                             "3.50000000\t3600.00000000\t\n1.00000000\t\n";
const char* const kBedRows = "0.50000000\t0.00000000\t\n0.30000000\t0.70000000\t\n"
                             "0.25000000\t3600.00000000\t\n0.40000000\t0.60000000\t\n";

}

TEST(CompiledBoundaryInputs, InletsAndOutletsOfEveryFlowType)
{
    BoundaryCase b;
    WriteFiles(b);
    AddInletsAndOutlets(b);
    ASSERT_EQ(b.manager.CompileBoundaryInputs(b.WideCaseFile(".bnd")), 1);
    EXPECT_TRUE(b.seams.messageBox.Calls().empty());
    EXPECT_EQ(b.Read(".bnd"), "4\t5\n"
                              "INLET\n1\t2\t1\t4\n"
                              "INLET\n2\t1\t5\t1\n"
                              "INLET\n1\t6\t1\t9\n"
                              "INLET\n6\t1\t9\t1\n"
                              "OUTLET\n10\t2\t10\t4\n"
                              "OUTLET\n2\t10\t5\t10\n"
                              "OUTLET\n10\t6\t10\t9\n"
                              "OUTLET\n6\t10\t9\t10\n"
                              "OUTLET\n10\t10\t10\t10\n"
                              "0\n");
    EXPECT_EQ(b.Read(".hyd"), "3\n"
                              "INLET\n1\n0\t10.00000000\n2.50000000\n2.50000000\n2.50000000\n"
                              "INLET\n2\n1\t0.00000000\n0.00000000\t100.00000000\n"
                              "INLET\n3\n3\t5.00000000\n0.00000000\t10.00000000\n3600.00000000\t20.00000000\n"
                              "7200.00000000\t15.00000000\n"
                              "INLET\n4\n-2\t0.00000000\n0.00000000\t10.00000000\t101.50000000\n"
                              "3600.00000000\t12.00000000\t101.75000000\n");
    // The sign of the count tells the two outlet series apart: the rating curve has 2 and the
    // stage hydrograph -3. Its angle of 30 is written as 390, since option 1 adds 360. Type 2 has
    // no rows, and type 0 has nothing but its ordinal.
    EXPECT_EQ(b.Read(".rat"), "3\n"
                              "OUTLET\n1\t1\t0.00000000\n99.50000000\n"
                              "OUTLET\n2\t0\t0.00000000\n"
                              "OUTLET\n3\t2\t0.00000000\n0.00000000\t100.00000000\n50.00000000\t101.00000000\n"
                              "OUTLET\n4\t-3\t390.00000000\n0.00000000\t100.50000000\n3600.00000000\t101.00000000\n"
                              "7200.00000000\t100.25000000\n"
                              "OUTLET\n5\t\n");
    const std::string sizes = "0.00100000\n0.00200000\n";
    // Only inlets 1 and 3 (sediment types 1 and 3) carry a bed load. The 2 after the class count
    // is the length of the bed series, and each block opens with the inlet's ordinal and its own
    // row count.
    EXPECT_EQ(b.Read(".bdl"), "2\t2\n" + sizes + "1\t2\n" + kBedRows + "3\t2\n" + kBedRows);
    // Inlets 2 and 3 are listed, so the type 3 inlet stands in both files, each time with the
    // series that belongs there.
    EXPECT_EQ(b.Read(".ssl"), "2\t3\n" + sizes + "2\t3\n" + kSusRows + "3\t3\n" + kSusRows);
    // Line 1: the last stage hydrograph's tidal flag, as an outlet holds a suspended load
    // without a flow type; the total-load outlet is listed nowhere.
    EXPECT_EQ(b.Read(".sd_tdl"),
              "1\n2\t3\n" + sizes + "1\t3\n" + kSusRows + "4\t3\n" + kSusRows + "5\t3\n" + kSusRows);
    EXPECT_EQ(b.Read("_outlet_wl.dat"), "1\n");
    EXPECT_EQ(b.Read("_qsinlet.dat"), "3\n");
}

TEST(CompiledBoundaryInputs, CoastModelWithCoastStringAndCoastSedimentInflow)
{
    // The argument is the model kind; with 8 the first line of ".bnd" gets a third number, the
    // count of coast strings.
    BoundaryCase b(8);
    b.folder.WriteFile("proj_Case-1/tide.shg", "3\n0 1.25\n3600 1.5\n7200 1.0\n");
    b.folder.WriteFile("proj_Case-1/c.cbc", "1 2\n0 0.015 1\n3600 1234.5 1\n");
    b.Strings({
        {.kind = 1, .flowType = 2, .sedimentType = 8, .i1 = 1, .j1 = 0, .i2 = 4, .j2 = 0, .value = 5,
         .suspended = L"c.cbc"},
        {.kind = 3, .flowType = 1, .i1 = 9, .j1 = 1, .i2 = 9, .j2 = 8, .waterLevel = L"tide.shg"},
        {.kind = 3, .flowType = 0, .i1 = 2, .j1 = 9, .i2 = 7, .j2 = 9, .value = 0.5},
    });
    ASSERT_EQ(b.manager.CompileBoundaryInputs(b.WideCaseFile(".bnd")), 1);
    EXPECT_EQ(b.Read(".bnd"), "1\t0\t2\nINLET\n2\t1\t5\t1\nTIDEBC\n10\t2\t10\t9\nTIDEBC\n3\t10\t8\t10\n0\n");
    // The first 3 is the longest series and the second the row count of tide.shg. The other coast
    // string, of flow type 0 with the value 0.5, adds no block here.
    EXPECT_EQ(b.Read("_outlet_wl.dat"), "3\n3\n0.00000000\t1.25000000\n3600.00000000\t1.50000000\n"
                                        "7200.00000000\t1.00000000\n");
    // Here the time comes first, both numbers are in scientific notation with five decimals, and
    // the fraction column is left out: "3600 1234.5 1" gives 3.60000e+03 and 1.23450e+03.
    EXPECT_EQ(b.Read("_qsinlet.dat"), "2\n2\n0.00000e+00\t1.50000e-02\n3.60000e+03\t1.23450e+03\n");
    EXPECT_EQ(b.Read(".ssl").find("1\t2\n"), std::string::npos);  // no ".ssl" block for type 8

    // Other model kinds list coast strings too, without the coast count.
    b.global->m_modelKind = 0;
    ASSERT_EQ(b.manager.CompileBoundaryInputs(b.WideCaseFile(".bnd")), 1);
    EXPECT_EQ(b.Read(".bnd").substr(0, 20), "1\t0\nINLET\n2\t1\t5\t1\nTI");
}

TEST(CompiledBoundaryInputs, HybridListWritesItsEdgesElementFirst)
{
    BoundaryCase b(7);
    // The negative indices mark a string held as a list of nodes instead of a straight line
    // between two grid points. Its ".bnd" block then has an edge count and the edges in place of
    // the four end indices.
    CWHBndNodeString& s = b.Add({.kind = 2, .flowType = 2, .i1 = -1, .j1 = -1, .i2 = -1, .j2 = -5});
    // Five nodes make four edges, so the loop fills four entries, and the count written is 4.
    s.AllocateNodeList(5);
    for (int k = 0; k < 4; ++k) {
        // Nodes and elements count from 0 like the grid indices. For k = 1 the entry holds nodes 2
        // and 3 and element 10, and it is written as "11 3 4".
        s.GetNodeListEntry(k)->m_nodeA = 1 + k;
        s.GetNodeListEntry(k)->m_nodeB = 2 + k;
        s.GetNodeListEntry(k)->m_element = 10 * k;
    }
    ASSERT_EQ(b.manager.CompileBoundaryInputs(b.WideCaseFile(".bnd")), 1);
    EXPECT_EQ(b.Read(".bnd"), "0\t1\nOUTLET\n4\n1\t2\t3\n11\t3\t4\n21\t4\t5\n31\t5\t6\n0\n");
}

TEST(CompiledBoundaryInputs, EmptyCaseAndTheRecordsSizeClassesWithoutSgp)
{
    BoundaryCase b;
    // The record holds one class of 0.25. With ".sgp" removed below, the compile must take the
    // size classes from here, and the sediment files show them.
    b.manager.m_parameters->m_sizeClassCount = 1;
    b.manager.m_parameters->m_sizeClassDiameters = {0.25};
    std::filesystem::remove(b.CaseFile(".sgp"));
    ASSERT_EQ(b.manager.CompileBoundaryInputs(b.WideCaseFile(".bnd")), 1);
    EXPECT_EQ(b.Read(".bnd"), "0\t0\n0\n");
    EXPECT_EQ(b.Read(".hyd"), "1\n");
    EXPECT_EQ(b.Read(".rat"), "1\n");
    EXPECT_EQ(b.Read("_outlet_wl.dat"), "1\n");
    EXPECT_EQ(b.Read("_qsinlet.dat"), "1\n");
    EXPECT_EQ(b.Read(".bdl"), "1\t1\n0.25000000\n");
    EXPECT_EQ(b.Read(".ssl"), "1\t1\n0.25000000\n");
    // The leading 0 is the tidal flag, which is 1 in the case with a tidal stage hydrograph and a
    // suspended load at an outlet.
    EXPECT_EQ(b.Read(".sd_tdl"), "0\n1\t1\n0.25000000\n");
    // The rain series is written beside them.
    EXPECT_TRUE(orva::IsRegularFile(b.CaseFile(".rain")));
}

TEST(CompiledBoundaryInputs, SedimentTypesPairWithTheirFiles)
{
    // Which of ".bdl", ".ssl", "_qsinlet.dat" and ".sd_tdl" list an inlet (I) or an
    // outlet (O) of each sediment type.
    const struct {
        int kind, type;
        bool bdl, ssl, qs, sdtdl;
    } cases[] = {
        {1, 0, false, false, false, false}, {1, 1, true, false, false, false}, {1, 2, false, true, false, false},
        {1, 3, true, true, false, false},   {1, 4, true, false, false, false}, {1, 5, false, true, false, false},
        {1, 6, false, true, false, false},  {1, 7, false, false, false, false}, {1, 8, false, false, true, false},
        {2, 1, false, false, false, false}, {2, 2, false, false, false, true}, {2, 3, false, false, false, false},
        {2, 4, false, false, false, false}, {2, 5, false, false, false, true}, {2, 6, false, false, false, true},
        {2, 8, false, false, false, false},
    };
    for (const auto& c : cases) {
        // A new case for each row keeps the files and messages of one sediment type out of the
        // next.
        BoundaryCase b;
        WriteFiles(b);
        // A first inlet without sediment: the listed ordinal of an inlet is 2.
        b.Strings({{.kind = 1, .flowType = 2, .i1 = 0, .j1 = 5, .i2 = 0, .j2 = 8, .value = 1},
                   {.kind = c.kind, .flowType = 2, .sedimentType = c.type, .i1 = 0, .j1 = 1, .i2 = 0, .j2 = 3,
                    .value = 1, .bed = L"bed.bbc", .suspended = L"sus.sbc"}});
        ASSERT_EQ(b.manager.CompileBoundaryInputs(b.WideCaseFile(".bnd")), 1) << c.kind << " " << c.type;
        // Outlets are numbered apart from inlets, so the plain inlet added first does not move an
        // outlet's ordinal from 1.
        const std::string ordinal = c.kind == 1 ? "2\t" : "1\t";
        // The newline in front ties the match to the start of a line, so the ordinal "2" cannot be
        // found inside a longer number such as 12.
        auto listed = [&](const std::string& suffix, const std::string& block) {
            return b.Read(suffix).find("\n" + block) != std::string::npos;
        };
        // The string under test names both a bed and a suspended file whatever its type, so a
        // block that is absent is absent because of the type, not for want of a file.
        const std::string bedBlock = ordinal + "2\n0.50000000\t0.00000000\t\n";
        const std::string susBlock = ordinal + "3\n1.50000000\t0.00000000\t\n";
        EXPECT_EQ(listed(".bdl", bedBlock), c.bdl) << c.kind << " " << c.type;
        EXPECT_EQ(listed(".ssl", susBlock), c.ssl) << c.kind << " " << c.type;
        // Blocks in this file have no ordinal and start with the row count. The newline in front
        // also keeps the file's own first line from passing as a block.
        EXPECT_EQ(listed("_qsinlet.dat", "3\n0.00000e+00\t1.50000e+00\n"), c.qs) << c.kind << " " << c.type;
        EXPECT_EQ(listed(".sd_tdl", susBlock), c.sdtdl) << c.kind << " " << c.type;
    }
}

TEST(CompiledBoundaryInputs, ValuesNotGivenAreWrittenAndWarnedOncePerFile)
{
    BoundaryCase b;
    // None of the three strings is given a value. Two of them are inlets, which shows that the
    // warning comes once for the file and not once for each string.
    b.Strings({{.kind = 1, .flowType = 2, .i1 = 0, .j1 = 1, .i2 = 0, .j2 = 3},
               {.kind = 1, .flowType = 1, .i1 = 0, .j1 = 5, .i2 = 0, .j2 = 8},
               {.kind = 2, .flowType = 1, .i1 = 9, .j1 = 1, .i2 = 9, .j2 = 3}});
    // A value not given is a warning and no refusal: the compile returns 1 and writes -99999 in
    // its place.
    ASSERT_EQ(b.manager.CompileBoundaryInputs(b.WideCaseFile(".bnd")), 1);
    const auto& calls = b.seams.messageBox.Calls();
    // This must be an ASSERT, as the lines below index both messages.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, L"WARNING: Error detected! The Inlet B.C. may need to be re-specified !");
    EXPECT_EQ(calls[1].text, L"WARNING: Error detected! The Outlet B.C. may need to be re-specified !");
    EXPECT_EQ(calls[0].caption, L"ORVA_GUI-Boundary Condition Error");
    EXPECT_EQ(calls[0].icon, orva::MessageIcon::Error);
    EXPECT_NE(b.Read(".hyd").find("0.00000000\t-99999.00000000\n"), std::string::npos);
    EXPECT_NE(b.Read(".rat").find("-99999.00000000\n"), std::string::npos);
}

TEST(CompiledBoundaryInputs, AFaultySeriesFileFailsTheCompileAndLeavesThePreviousInputs)
{
    // The names and contents that start with "@" are markers for the loop below: "@folder" makes a
    // directory in place of the file, and "@abs" becomes the full path of the file outside.
    const struct {
        const char* what;
        std::wstring name;
        const char* content;  // written as the file "bad.dhg"; null: not written
        const wchar_t* reason;
    } cases[] = {
        {"missing", L"bad.dhg", nullptr, L"missing"},
        {"not found marker", L"**File Not Found**", nullptr, L"missing"},
        {"a folder", L"bad.dhg", "@folder", L"missing"},
        {"four columns", L"bad.dhg", "2\n0 1 2 3\n1 1 2 3\n", L"4 values where 2 or 3"},
        {"one column", L"bad.dhg", "2\n0\n1\n", L"1 value where 2 or 3"},
        {"fewer rows than its count", L"bad.dhg", "3\n0 1\n1 2\n", L"fewer rows than its count 3"},
        {"huge count", L"bad.dhg", "2000000000\n0 1\n", L"fewer rows than its count"},
        {"text for numbers", L"bad.dhg", "two\n0 1\n", L"row count"},
        {"text in a row", L"bad.dhg", "2\n0 1\n1 x\n", L"fewer rows"},
        {"rows of 2, then 3 values", L"bad.dhg", "3\n0 1\n1 2 5\n2 3\n", L"its line 3 holds 3 values where 2 are expected."},
        {"rows of 3, then 2 values after blank lines", L"bad.dhg", "2\n\n0 1 5\n\n1 2\n",
         L"its line 5 holds 2 values where 3 are expected."},
        {"negative count", L"bad.dhg", "-2\n0 1\n", L"negative"},
        {"climbing out of the project", L"../../x.dhg", nullptr, L"missing"},
        {"absolute path outside", L"@abs", nullptr, L"missing"},
        {"wildcard", L"*.dhg", nullptr, L"missing"},
    };
    for (const auto& c : cases) {
        BoundaryCase b;
        WriteFiles(b);
        // A file outside the project that a hostile name points at.
        const std::string outside = b.folder.WriteFile("../x.dhg", "1\n0 777\n");
        // The outside file holds a well-formed series of one row, so "missing" is the answer to
        // where it lies, not to what it holds.
        std::wstring name = c.name == L"@abs" ? orva::Widen(outside) : c.name;
        if (c.content && std::string(c.content) == "@folder")
            std::filesystem::create_directories(b.folder / "proj_Case-1/bad.dhg");
        else if (c.content)
            b.folder.WriteFile("proj_Case-1/bad.dhg", c.content);
        AddInletsAndOutlets(b);
        // This compile has to succeed first. It supplies the eight texts which the refused compile
        // must leave as they are.
        ASSERT_EQ(b.manager.CompileBoundaryInputs(b.WideCaseFile(".bnd")), 1) << c.what;
        std::string before[8];
        const char* suffixes[] = {".bnd", ".hyd", ".rat", ".bdl", ".ssl", ".sd_tdl", "_outlet_wl.dat", "_qsinlet.dat"};
        for (int k = 0; k < 8; ++k)
            before[k] = b.Read(suffixes[k]);

        // The faulty inlet joins strings that compile, so it alone can cause the refusal. Its
        // indices 2 to 4 and 9 return in the message as I=3 to 5, J=10.
        b.Add({.kind = 1, .flowType = 3, .i1 = 2, .j1 = 9, .i2 = 4, .j2 = 9, .inlet = name});
        EXPECT_EQ(b.manager.CompileBoundaryInputs(b.WideCaseFile(".bnd")), 0) << c.what;
        // Exactly one box also means that the first compile was silent and that the refusal is
        // told once.
        ASSERT_EQ(b.seams.messageBox.Calls().size(), 1u) << c.what;
        const auto& m = b.seams.messageBox.Calls()[0];
        EXPECT_EQ(m.caption, L"ORVA_GUI-Boundary Condition Error") << c.what;
        EXPECT_NE(m.text.find(L"Inlet 1 (I=3 to 5, J=10)"), std::wstring::npos) << c.what << orva::Narrow(m.text);
        EXPECT_NE(m.text.find(name), std::wstring::npos) << c.what;
        EXPECT_NE(m.text.find(c.reason), std::wstring::npos) << c.what << ": " << orva::Narrow(m.text);
        // All eight are compared, since the inputs belong together: a new ".bnd" beside an old
        // ".hyd" would describe different strings.
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(b.Read(suffixes[k]), before[k]) << c.what << " " << suffixes[k];
        // This file lies above the case's folder, so it is removed here before the next case
        // writes its own.
        std::filesystem::remove(outside);
    }
}

TEST(CompiledBoundaryInputs, AnOutputThatCannotBeWrittenReplacesNothing)
{
    BoundaryCase b;
    WriteFiles(b);
    AddInletsAndOutlets(b);
    ASSERT_EQ(b.manager.CompileBoundaryInputs(b.WideCaseFile(".bnd")), 1);
    const std::string bnd = b.Read(".bnd");
    // With the strings gone, a new ".bnd" would read "0 0" and "0". The comparison at the end can
    // therefore tell a kept file from one written again with the same text.
    b.Set0().Clear();
    std::filesystem::remove(b.CaseFile(".rat"));
    // A directory under the output's name cannot be replaced by a file, which makes the write of
    // ".rat" fail while the other outputs could still be written.
    std::filesystem::create_directories(b.CaseFile(".rat"));
    // -1: the failure has been said, with the file and the reason on a second line.
    EXPECT_EQ(b.manager.CompileBoundaryInputs(b.WideCaseFile(".bnd")), -1);
    ASSERT_EQ(b.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(b.seams.messageBox.Calls()[0].text, L"The \".rat\" file may be write protected or used by other application.\n" +
                                                      b.WideCaseFile(".rat") + L": Is a directory");
    EXPECT_EQ(b.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Save Error");
    // The old list of nine strings is still there, so a failure at one output must hold back the
    // others, including those named before it.
    EXPECT_EQ(b.Read(".bnd"), bnd);
}

// Empty and blank lines may stand anywhere after the count: the page takes such a file and
// the compile writes the same rows as from the file without them.
TEST(CompiledBoundaryInputs, EmptyLinesAfterTheCountAreNoRows)
{
    // Each content goes through both readers, the page's check and the compile, which have to
    // agree on what counts as a row.
    const struct {
        const char* what;
        SeriesFileKind pageKind;
        const char* content;
        // The block as it would come from the same file without its empty lines. The count is 2
        // for rows of two values and -2 for rows of three.
        const char* hydBlock;
    } cases[] = {
        {"empty line after the count", SeriesFileKind::DischargeHydrograph, "2\n\n0 10\n3600 20\n",
         "INLET\n1\n2\t0.00000000\n0.00000000\t10.00000000\n3600.00000000\t20.00000000\n"},
        {"blank and TAB lines, CR LF", SeriesFileKind::DischargeHydrograph, "2\r\n  \r\n\t\r\n0 10\r\n\r\n3600 20\r\n",
         "INLET\n1\n2\t0.00000000\n0.00000000\t10.00000000\n3600.00000000\t20.00000000\n"},
        {"three values after empty lines", SeriesFileKind::DischargeWaterSurface, "2\n\n\n0 10 101.5\n\n3600 12 101.75\n",
         "INLET\n1\n-2\t0.00000000\n0.00000000\t10.00000000\t101.50000000\n"
         "3600.00000000\t12.00000000\t101.75000000\n"},
    };
    for (const auto& c : cases) {
        BoundaryCase b;
        const std::string path = b.folder.WriteFile("proj_Case-1/q.dhg", c.content);
        // The page gets the full path, while the compile below finds the same file by its bare
        // name in the project folder.
        const SeriesFileCheck page = CheckSeriesFile(c.pageKind, orva::Widen(path));
        EXPECT_TRUE(page.ok) << c.what << ": " << orva::Narrow(page.message);
        b.Strings({{.kind = 1, .flowType = 3, .i1 = 0, .j1 = 5, .i2 = 0, .j2 = 8, .inlet = L"q.dhg"}});
        EXPECT_EQ(b.manager.CompileBoundaryInputs(b.WideCaseFile(".bnd")), 1) << c.what;
        EXPECT_TRUE(b.seams.messageBox.Calls().empty()) << c.what;
        EXPECT_EQ(b.Read(".hyd"), std::string("2\n") + c.hydBlock) << c.what;
    }
}

// What the compile cannot use is refused when the page imports it, in the compile's words.
TEST(CompiledBoundaryInputs, APageRefusesWhatTheCompileRefuses)
{
    const struct {
        SeriesFileKind kind;
        const char* content;
        const wchar_t* reason;
    } cases[] = {
        {SeriesFileKind::DischargeHydrograph, "2\n0 1\n1 x\n", L"it holds fewer rows than its count 2."},
        {SeriesFileKind::RatingCurve, "2\n0 abc\n1 2\n", L"it holds fewer rows than its count 2."},
        {SeriesFileKind::InletBedLoad, "1 2\n0 1 1\n1 1 one\n", L"it holds fewer rows than its count 2."},
        // Rows of 2 and 3 values pass the page's own rule, but one width holds for the whole
        // file: read as a stream, these would be other rows than the file shows.
        {SeriesFileKind::DischargeHydrograph, "3\n0 40\n3600 120 101.5\n7200 80\n",
         L"its line 3 holds 3 values where 2 are expected."},
        {SeriesFileKind::DischargeWaterSurface, "3\n\n0 40 101\n\n3600 120 101.5\n7200\t80\n",
         L"its line 6 holds 2 values where 3 are expected."},
    };
    for (const auto& c : cases) {
        BoundaryCase b;
        const std::string path = b.folder.WriteFile("proj_Case-1/bad.txt", c.content);
        const SeriesFileCheck page = CheckSeriesFile(c.kind, orva::Widen(path));
        EXPECT_FALSE(page.ok) << c.content;
        // The whole message is compared: a fixed first line, the file's name without its folder,
        // then the reason. The reason is word for word what the compile says for such a file.
        EXPECT_EQ(page.message, L"WARNING: Error detected! The series file cannot be used:\nbad.txt\n" + std::wstring(c.reason))
            << c.content;
        // The caption depends on the kind of series, unlike the compile's, which is the same for
        // all its boundary refusals here.
        EXPECT_EQ(page.caption, SeriesFileCaption(c.kind));
    }
}
