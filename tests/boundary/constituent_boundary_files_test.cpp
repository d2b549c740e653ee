#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "boundary/boundary_series_blocks.h"
#include "boundary/constituent_boundary_files.h"
#include "platform/mapped_file.h"
#include "platform/number_format.h"
#include "tests/boundary/boundary_case.h"
#include "tests/support/temp_folder.h"

namespace {

using orva::test::NodeStringSetCase;

// Two inlets (A along I = 1 with series, B along I = 10 without), an outlet C of flow type 4
// (stage hydrograph), their companions, and strings the writers must pass over.
class ConstituentFiles : public ::testing::Test {
protected:
    ConstituentFiles()
    {
        c.Add(L"reach", 2, 5, 6, 5, 2, 4);
        c.Add(L"reach", 9, 0, 9, 5, 1);
        c.Add(L"reach", 0, 1, 0, 4, 1);

        c.Add(L"CSBNDSTRING", 9, 0, 9, 5);
        CWHBndNodeString* cs = c.Add(L"CSBNDSTRING", 0, 1, 0, 4);
        NodeStringSetCase::Series(*cs, kCohesiveTimeSeries, 0, {0, 3600, 7200});
        NodeStringSetCase::Series(*cs, kCohesiveLoadSeries, 1, {1.5, 2.25, 1e-7});
        c.manager.m_csSeriesLength = 3;

        // A chemical string whose boundary string was deleted.
        CWHBndNodeString* orphan = c.Add(L"CHBNDSTRING", 5, 0, 5, 3);
        NodeStringSetCase::Series(*orphan, kChemicalTimeSeries, 0, {0, 1, 2, 3, 4});
        NodeStringSetCase::Series(*orphan, kChemicalLoadSeries, 1, {9, 9, 9, 9, 9});
        CWHBndNodeString* ch = c.Add(L"CHBNDSTRING", 0, 1, 0, 4);
        NodeStringSetCase::Series(*ch, kChemicalTimeSeries, 0, {0, 1800});
        NodeStringSetCase::Series(*ch, kChemicalLoadSeries, 1, {0.125, 10});
        c.manager.m_chSeriesLength = 1;

        c.Add(L"WQBNDSTRING", 2, 5, 6, 5);
        CWHBndNodeString* wq = c.Add(L"WQBNDSTRING", 0, 1, 0, 4);
        NodeStringSetCase::Series(*wq, L"WQ_1_TIME", 0, {0, 3600, 7200});
        NodeStringSetCase::Series(*wq, L"WQ_1_LOAD", 1, {0.5, 0.25, 0.125});
        NodeStringSetCase::Series(*wq, L"WQ_3_TIME", 4, {0, 86400});
        NodeStringSetCase::Series(*wq, L"WQ_3_LOAD", 5, {3.14159265, 2});
        c.manager.m_wqSeriesLength = {3, 1, 2, 1, 1, 1, 1, 1};
        c.manager.m_wqLoadFactor[2] = 0.5;
    }

    NodeStringSetCase c;
};

const char* const kCohesiveGolden = "2\t3\n1\t2\t1\t5\t3\n0\t1.5\n3600\t2.25\n7200\t1e-07\n";
const char* const kChemicalGolden = "2\t2\n1\n1\t2\t1\t5\t2\n0\t0.125\n1800\t10\n";

TEST_F(ConstituentFiles, GoldenFilesOfAllTenFamilies)
{
    ASSERT_TRUE(c.manager.WriteCohesiveBoundaryFile(c.CaseFileW(".cs_hyd")));
    ASSERT_TRUE(c.manager.WriteChemicalBoundaryFile(c.NsgPath()));
    ASSERT_TRUE(c.manager.WriteWaterQualityBoundaryFiles(c.NsgPath()));
    EXPECT_EQ(c.Read(".cs_hyd"), kCohesiveGolden);
    EXPECT_EQ(c.Read(".ch_hyd"), kChemicalGolden);
    EXPECT_EQ(c.manager.m_chSeriesLength, 2);  // recomputed from the written strings
    EXPECT_EQ(c.manager.m_csInletCount, 2);
    EXPECT_EQ(c.manager.m_chemicalInletCount, 2);

    // Line 1 and 3 count the load strings (two inlets and the stage-hydrograph outlet);
    // the outlet's companion carries no series and is written with n = 0.
    const std::string noSeries = "1\n3\n1\t2\t1\t5\t0\n3\t6\t7\t6\t0\n";
    const struct {
        const char* extension;
        std::string golden;
    } wq[] = {
        {".wq_hyd1NH3", "3\t3\n1\n3\n1\t2\t1\t5\t3\n0\t0.5\n3600\t0.25\n7200\t0.125\n3\t6\t7\t6\t0\n"},
        {".wq_hyd2NO3", "3\t1\n" + noSeries},
        {".wq_hyd3PO4", "3\t2\n0.5\n3\n1\t2\t1\t5\t2\n0\t3.14159\n86400\t2\n3\t6\t7\t6\t0\n"},
        {".wq_hyd4PHYT", "3\t1\n" + noSeries},
        {".wq_hyd5CBOD", "3\t1\n" + noSeries},
        {".wq_hyd6DO", "3\t1\n" + noSeries},
        {".wq_hyd7ON", "3\t1\n" + noSeries},
        {".wq_hyd8OP", "3\t1\n" + noSeries},
    };
    for (const auto& f : wq)
        EXPECT_EQ(c.Read(f.extension), f.golden) << f.extension;
    EXPECT_EQ(c.manager.m_wqInletCounts[0], 3);
    EXPECT_TRUE(c.Messages().empty());
}

TEST_F(ConstituentFiles, RoundTripRestoresSeriesAndMembers)
{
    WriteConstituentBoundaryFiles(c.manager, c.NsgPath());
    for (const wchar_t* set : {L"CSBNDSTRING", L"CHBNDSTRING", L"WQBNDSTRING"})
        c.Set(set)->Clear();
    c.manager.m_wqSeriesLength = {};
    c.manager.m_wqLoadFactor.fill(1.0);
    c.manager.m_chSeriesLength = c.manager.m_csSeriesLength = 0;

    ReadConstituentBoundaryFiles(c.manager, c.NsgPath());
    EXPECT_TRUE(c.Messages().empty());

    ASSERT_EQ(c.Set(L"CSBNDSTRING")->GetStringCount(), 1);
    CWHBndNodeString& cs = *c.Set(L"CSBNDSTRING")->GetStringByIndices(0, 1, 0, 4);
    EXPECT_EQ(NodeStringSetCase::Values(cs, kCohesiveTimeSeries), (std::vector<double>{0, 3600, 7200}));
    EXPECT_EQ(NodeStringSetCase::Values(cs, kCohesiveLoadSeries), (std::vector<double>{1.5, 2.25, 1e-7}));
    EXPECT_EQ(cs.m_series->GetScalarField(kCohesiveTimeSeries)->GetId(), 0);
    EXPECT_EQ(cs.m_series->GetScalarField(kCohesiveLoadSeries)->GetId(), 1);
    EXPECT_EQ(c.manager.m_csSeriesLength, 3);
    EXPECT_EQ(c.manager.m_csInletCount, 2);

    ASSERT_EQ(c.Set(L"CHBNDSTRING")->GetStringCount(), 1);  // the orphan was not written
    CWHBndNodeString& ch = *c.Set(L"CHBNDSTRING")->GetStringByIndices(0, 1, 0, 4);
    EXPECT_EQ(NodeStringSetCase::Values(ch, kChemicalLoadSeries), (std::vector<double>{0.125, 10}));
    EXPECT_EQ(c.manager.m_chSeriesLength, 2);

    ASSERT_EQ(c.Set(L"WQBNDSTRING")->GetStringCount(), 2);
    CWHBndNodeString& wq = *c.Set(L"WQBNDSTRING")->GetStringByIndices(0, 1, 0, 4);
    EXPECT_EQ(NodeStringSetCase::Values(wq, L"WQ_1_LOAD"), (std::vector<double>{0.5, 0.25, 0.125}));
    // Six significant digits, as written.
    EXPECT_EQ(NodeStringSetCase::Values(wq, L"WQ_3_LOAD"), (std::vector<double>{3.14159, 2}));
    EXPECT_EQ(wq.m_series->GetScalarField(L"WQ_3_TIME")->GetId(), 4);
    EXPECT_EQ(wq.m_series->GetScalarField(L"WQ_3_LOAD")->GetId(), 5);
    CWHBndNodeString& outlet = *c.Set(L"WQBNDSTRING")->GetStringByIndices(2, 5, 6, 5);
    EXPECT_EQ(outlet.m_series->GetScalarField(L"WQ_1_TIME")->GetValueCount(), 0);
    EXPECT_EQ(c.manager.m_wqSeriesLength, (std::array<int, 8>{3, 1, 2, 1, 1, 1, 1, 1}));
    EXPECT_EQ(c.manager.m_wqLoadFactor[2], 0.5);
    EXPECT_EQ(c.manager.m_wqInletCounts[7], 3);
}

TEST_F(ConstituentFiles, ReadingReplacesOnlyTheConstituentsOwnSeries)
{
    c.Put(".wq_hyd3PO4", "3\t2\n2.5\n3\n1\t2\t1\t5\t1\n60\t7\n");
    c.manager.ReadWaterQualityBoundarySeries(3, c.CaseFileW(".wq_hyd3PO4"));
    CWHBndNodeString& wq = *c.Set(L"WQBNDSTRING")->GetStringByIndices(0, 1, 0, 4);
    EXPECT_EQ(NodeStringSetCase::Values(wq, L"WQ_3_TIME"), (std::vector<double>{60}));
    EXPECT_EQ(NodeStringSetCase::Values(wq, L"WQ_1_TIME"), (std::vector<double>{0, 3600, 7200}));
    EXPECT_EQ(c.manager.m_wqLoadFactor[2], 2.5);

    // A cohesive block replaces every series of its string.
    CWHBndNodeString& cs = *c.Set(L"CSBNDSTRING")->GetStringByIndices(0, 1, 0, 4);
    NodeStringSetCase::Series(cs, L"EXTRA", 2, {1});
    c.Put(".cs_hyd", "1\t1\n1\t2\t1\t5\t1\n5\t6\n");
    c.manager.ReadCohesiveBoundaryFile(c.CaseFileW(".cs_hyd"));
    EXPECT_EQ(cs.m_series->GetScalarCount(), 2);
    EXPECT_EQ(NodeStringSetCase::Values(cs, kCohesiveLoadSeries), (std::vector<double>{6}));
}

TEST_F(ConstituentFiles, WritersRefuseAndLeaveTheOldFile)
{
    c.Put(".ch_hyd", "old");
    c.Put(".wq_hyd2NO3", "old");
    c.Put(".cs_hyd", "old");
    c.manager.m_chSeriesLength = 0;
    c.manager.m_wqSeriesLength[1] = 0;
    c.manager.m_csSeriesLength = 0;
    EXPECT_FALSE(c.manager.WriteChemicalBoundaryFile(c.NsgPath()));
    EXPECT_FALSE(c.manager.WriteWaterQualityBoundaryFiles(c.NsgPath()));  // NO3 refused, the others written
    EXPECT_FALSE(c.manager.WriteCohesiveBoundaryFile(c.CaseFileW(".cs_hyd")));
    EXPECT_EQ(c.Read(".ch_hyd"), "old");
    EXPECT_EQ(c.Read(".wq_hyd2NO3"), "old");
    EXPECT_EQ(c.Read(".cs_hyd"), "old");
    EXPECT_NE(c.Read(".wq_hyd1NH3"), "");

    // A folder that does not exist: nothing can be written.
    c.manager.m_chSeriesLength = 2;
    EXPECT_FALSE(c.manager.WriteChemicalBoundaryFile(orva::Widen(c.folder / "missing/reach.nsg")));
    // An empty set writes nothing.
    c.Set(L"CHBNDSTRING")->Clear();
    EXPECT_FALSE(c.manager.WriteChemicalBoundaryFile(c.NsgPath()));
}

TEST_F(ConstituentFiles, ChemicalFileWithoutStringsIsRewrittenOnLoading)
{
    for (const char* content : {"0\t7\n3\n", "", "no numbers here\n"}) {
        c.Put(".ch_hyd", content);
        c.manager.ReadChemicalBoundaryFile(c.NsgPath());
        EXPECT_EQ(c.Read(".ch_hyd"), "0\t0\n0\n") << content;
    }
    // A written file says "1" on line 2 whatever it said before.
    c.Put(".ch_hyd", "2\t2\n7.5\n1\t2\t1\t5\t2\n0\t1\n1\t2\n");
    c.manager.ReadChemicalBoundaryFile(c.NsgPath());
    ASSERT_TRUE(c.manager.WriteChemicalBoundaryFile(c.NsgPath()));
    EXPECT_EQ(c.Read(".ch_hyd"), "2\t2\n1\n1\t2\t1\t5\t2\n0\t1\n1\t2\n");
}

TEST(ConstituentFilesLoad, NoFilesNoMessageAndMissingSetsAreReported)
{
    NodeStringSetCase c;
    c.Add(L"reach", 0, 1, 0, 4, 1);
    CWHBndNodeString* wq = c.Add(L"WQBNDSTRING", 0, 1, 0, 4);
    ReadConstituentBoundaryFiles(c.manager, c.NsgPath());
    EXPECT_TRUE(c.Messages().empty());
    EXPECT_EQ(wq->m_series->GetScalarCount(), 0);
    EXPECT_EQ(c.manager.m_wqLoadFactor[0], 1.0);
    // Nothing is written while the lengths are 0.
    WriteConstituentBoundaryFiles(c.manager, c.NsgPath());
    EXPECT_EQ(orva::FileSize(c.CaseFile(".wq_hyd1NH3")), -1);
    EXPECT_EQ(orva::FileSize(c.CaseFile(".thermal")), -1);

    // The sets are checked before the file.
    for (const wchar_t* set : {L"WQBNDSTRING", L"CHBNDSTRING", L"CSBNDSTRING", L"THBNDSTRING"})
        c.dataSet->RemoveNodeStringSet(set);
    ReadConstituentBoundaryFiles(c.manager, c.NsgPath());
    const std::vector<std::wstring> messages = c.Messages();
    ASSERT_EQ(messages.size(), 11u);
    EXPECT_EQ(messages[0], L"Fail to load NH3 boundary file (.wq_hyd1NH3) !");
    EXPECT_EQ(messages[6], L"Fail to load Organic Nitrate boundary file (.wq_hyd7ON) !");
    EXPECT_EQ(messages[7], L"Fail to load Organic Phosphorous boundary file (.wq_hyd8OP) !");
    EXPECT_EQ(messages[8], L"Fail to load chemical boundary file (.ch_hyd) !");
    EXPECT_EQ(messages[9], L"Fail to load thermal boundary file (.thermal) !");
    EXPECT_EQ(messages[10], L"Fail to load cohesive sediment boundary file (.cs_hyd) !");
    EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Error");
    EXPECT_EQ(c.seams.messageBox.Calls()[0].icon, orva::MessageIcon::Warning);
}

TEST(ConstituentFilesLoad, WaterQualityHeaderRules)
{
    NodeStringSetCase c;
    // Without a boundary string the reader stops silently.
    c.Put(".wq_hyd1NH3", "1\t4\n2\n1\n1\t1\t1\t1\t0\n");
    c.manager.ReadWaterQualityBoundarySeries(1, c.CaseFileW(".wq_hyd1NH3"));
    EXPECT_EQ(c.manager.m_wqSeriesLength[0], 0);
    EXPECT_TRUE(c.Messages().empty());

    c.Add(L"reach", 0, 1, 0, 4, 1);
    c.manager.m_wqSeriesLength = {5, 5, 5, 5, 5, 5, 5, 5};
    // Constituent 1 stores a header of zeros; the others keep theirs.
    c.Put(".wq_hyd1NH3", "0\t0\n3\n0\n");
    c.Put(".wq_hyd2NO3", "0\t0\n3\n0\n");
    c.Put(".wq_hyd3PO4", "4\t0\n3\n4\n");
    c.manager.ReadWaterQualityBoundaryFiles(c.NsgPath());
    EXPECT_EQ(c.manager.m_wqSeriesLength, (std::array<int, 8>{0, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(c.manager.m_wqLoadFactor, (std::array<double, 8>{3, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(c.Set(L"WQBNDSTRING")->GetStringCount(), 0);
}

// Hostile and broken files: the reader's invalid-file message (or none), no crash, no
// giant allocation, the strings of the blocks before kept.
struct BadFile {
    const char* extension;
    const char* content;
    const wchar_t* message;  // null: no message
    int strings;             // strings of the family's set afterwards
};

class ConstituentBadFiles : public ::testing::TestWithParam<BadFile> {};

const char* const kGoodCsBlock = "1\t2\t1\t5\t1\n0\t1\n";

TEST_P(ConstituentBadFiles, ReadStopsWithTheMessage)
{
    const BadFile& f = GetParam();
    NodeStringSetCase c;
    c.Add(L"reach", 0, 1, 0, 4, 1);
    c.Put(f.extension, f.content);
    ReadConstituentBoundaryFiles(c.manager, c.NsgPath());
    const std::vector<std::wstring> messages = c.Messages();
    if (f.message) {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], f.message);
    } else {
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : orva::Narrow(messages[0]));
    }
    const std::string ext = f.extension;
    const wchar_t* set = ext == ".cs_hyd" ? L"CSBNDSTRING" : ext == ".ch_hyd" ? L"CHBNDSTRING" : L"WQBNDSTRING";
    EXPECT_EQ(c.Set(set)->GetStringCount(), f.strings);
}

const wchar_t* const kCsInvalid = L"Invalid cohesive sediment boundary file (.cs_hyd) !";
const wchar_t* const kChInvalid = L"Invalid chemical boundary file (.ch_hyd) !";
const wchar_t* const kWqInvalid = L"Invalid NH3 boundary file (.wq_hyd1NH3) !";

INSTANTIATE_TEST_SUITE_P(
    Table, ConstituentBadFiles,
    ::testing::Values(
        // The header counts more strings than blocks follow: the blocks there are read.
        BadFile{".cs_hyd", "5\t1\n1\t2\t1\t5\t1\n0\t1\n", nullptr, 1},
        BadFile{".cs_hyd", "2147483647\t1\n1\t2\t1\t5\t1\n0\t1\n", nullptr, 1},
        BadFile{".cs_hyd", "-3\t1\n1\t2\t1\t5\t1\n0\t1\n", nullptr, 0},
        // Counts that do not fit an int, or that the file cannot hold.
        BadFile{".cs_hyd", "2\t1\n1\t2\t1\t5\t2147483648\n0\t1\n", kCsInvalid, 0},
        BadFile{".cs_hyd", "2\t1\n1\t2\t1\t5\t2147483647\n0\t1\n", kCsInvalid, 0},
        BadFile{".cs_hyd", "2\t1\n1\t2\t1\t5\t-1\n", kCsInvalid, 0},
        // Indices 0 outside the node-list form, past the mesh (I = 10, J = 6), and I x J.
        BadFile{".cs_hyd", "2\t1\n0\t2\t1\t5\t1\n0\t1\n", kCsInvalid, 0},
        BadFile{".cs_hyd", "2\t1\n11\t2\t11\t5\t1\n0\t1\n", kCsInvalid, 0},
        BadFile{".cs_hyd", "2\t1\n1\t2\t1\t7\t1\n0\t1\n", kCsInvalid, 0},
        BadFile{".cs_hyd", "2\t1\n1\t2\t1\t5\t1\n0\t1\n1\t60\t1\t60\t1\n0\t1\n", kCsInvalid, 1},
        // Text for numbers and a block cut short keep the blocks before.
        BadFile{".cs_hyd", "2\t1\n1\t2\t1\t5\t1\n0\t1\n10\t1\t10\t6\t2\n0\tx\n1\t1\n", kCsInvalid, 1},
        BadFile{".cs_hyd", "2\t1\n1\t2\t1\t5\t1\n0\t1\n10\t1\t10", kCsInvalid, 1},
        BadFile{".cs_hyd", "2\t1\n1\t2\t1\t5\t3\n0\t1\n1\t2\n", kCsInvalid, 0},
        // The explicit node-list form: i = 0 and j one less the node number.
        BadFile{".cs_hyd", "1\t1\n0\t-3\t0\t-9\t1\n0\t1\n", nullptr, 1},
        BadFile{".cs_hyd", "1\t1\n0\t-59\t0\t1\t1\n0\t1\n", kCsInvalid, 0},
        BadFile{".ch_hyd", "3\t1\n1\n1\t2\t1\t5\t1\n0\t1\n", nullptr, 1},
        BadFile{".ch_hyd", "3\t1\n1\n1\t2\t1\t5\t1\n0\t1\n10\t1\t10\t99\t1\n0\t1\n", kChInvalid, 1},
        BadFile{".ch_hyd", "3\t1\n1\n1\t2\t1\t5\t99999999\n", kChInvalid, 0},
        BadFile{".wq_hyd1NH3", "4\t1\n1\n4\n1\t2\t1\t5\t1\n0\t1\n", nullptr, 1},
        BadFile{".wq_hyd1NH3", "4\t1\n1\n4\n1\t2\t1\t5\t1\n0\t1\n-1\t2\t1\t5\t1\n0\t1\n", kWqInvalid, 1},
        BadFile{".wq_hyd1NH3", "4\t1\n1\n4\n1\t2\t1\t5\tfive\n", kWqInvalid, 0}));

}

namespace {

// The read every constituent and thermal reader makes of its file: a text cut short by
// another program under the read is refused once, with the family's message, the file and
// the reason the mesh reader gives, whether the parse stopped at the zeros or went on; a text
// left whole is refused only as the parse refuses it, with the family's message alone.
TEST(FamilyFileRead, ATextCutUnderTheReadIsRefusedOnceWithTheFileAndWhy)
{
    const struct {
        const char* what;
        bool cut, parseRefuses;
        std::vector<std::wstring> warned;  // after the path: the texts shown
    } rows[] = {
        {"cut, the parse going on", true, false, {L"Invalid x !\n{path}\n" + std::wstring(orva::kFileCutShort)}},
        {"cut, the parse refusing", true, true, {L"Invalid x !\n{path}\n" + std::wstring(orva::kFileCutShort)}},
        {"whole, the parse refusing", false, true, {L"Invalid x !"}},
        {"whole, read", false, false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        orva::test::TempFolder folder;
        const std::string path = folder.WriteFile("a.cs_hyd", std::string(3 * 65536, '1'));
        std::vector<std::wstring> warned;
        {
            FamilyFileRead read(orva::Widen(path), L"Invalid x !", [&](const std::wstring& t) { warned.push_back(t); });
            ASSERT_TRUE(read.Open());
            if (row.cut)
                std::filesystem::resize_file(path, 100);
            EXPECT_EQ(read.Text()[70000], row.cut ? '\0' : '1');
            if (row.parseRefuses)
                read.Invalid();
        }
        std::vector<std::wstring> expected;
        for (std::wstring text : row.warned) {
            if (const std::size_t at = text.find(L"{path}"); at != std::wstring::npos)
                text.replace(at, 6, orva::Widen(path));
            expected.push_back(text);
        }
        EXPECT_EQ(warned, expected);
    }
}

}
