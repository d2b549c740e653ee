/*
 * Checks how inlet temperature series travel between node strings and the .thermal text, and
 * between a field set and a .thg profile. The fixture puts the inlets in "reach" and their series
 * in "THBNDSTRING"; a test writes through the case manager, clears the set, reads back and
 * compares. A .thermal file holds a header with inlet count and series length, then the index
 * lines, then a data section for each written string. The parameterised cases feed damaged or odd
 * text to the reader and check the message and how many strings remain.
 */
#include <gtest/gtest.h>

#include "boundary/constituent_boundary_files.h"
#include "boundary/thermal_boundary_file.h"
#include "tests/boundary/boundary_case.h"

namespace {

using orva::test::NodeStringSetCase;

// The position in `columns` becomes the field id and picks the name, so the vectors must follow
// the order of kThermalSeriesNames. There must be at least kThermalSeriesCount of them, because
// the index is unchecked. For inlet A the fourth vector, {12.25, 12}, becomes TEMP_T2.
void FiveSeries(CWHBndNodeString& s, std::vector<std::vector<double>> columns)
{
    for (int c = 0; c < kThermalSeriesCount; ++c)
        NodeStringSetCase::Series(s, kThermalSeriesNames[c], c, columns[static_cast<std::size_t>(c)]);
}

// Two inlets: A with all five series, B with only the time and surface temperature.
class ThermalFile : public ::testing::Test {
protected:
    ThermalFile()
    {
        // Only the two strings ending in 1 count as inlets: the golden header says 2 although
        // "reach" holds three strings.
        c.Add(L"reach", 2, 5, 6, 5, 2, 4);
        c.Add(L"reach", 9, 0, 9, 5, 1);
        c.Add(L"reach", 0, 1, 0, 4, 1);
        CWHBndNodeString* b = c.Add(L"THBNDSTRING", 9, 0, 9, 5);
        NodeStringSetCase::Series(*b, L"TEMP_TIME", 0, {0, 1, 2});
        NodeStringSetCase::Series(*b, L"TEMP_T1", 1, {5, 5, 5});
        CWHBndNodeString* a = c.Add(L"THBNDSTRING", 0, 1, 0, 4);
        a->SetValue(0.75);
        FiveSeries(*a, {{0, 3600}, {20.5, 21}, {10, 10}, {12.25, 12}, {2, 2.5}});
        // The writer needs a length above zero to run; ZeroCountAndRefusals sets it to 0 and gets
        // a refusal.
        c.manager.m_thSeriesLength = 1;
    }

    NodeStringSetCase c;
};

// Indices gain 1 on the way out: A's (0, 1) to (0, 4) becomes 1 2 1 5. A data section opens with
// the string's value and its own row count, so A has 0.75 and 2 rows although the header length is
// 3.
TEST_F(ThermalFile, GoldenFileIndexSectionFirst)
{
    ASSERT_TRUE(c.manager.WriteThermalBoundaryFile(c.NsgPath()));
    // Line 1 counts both inlets; L is the longest "TEMP_TIME" (B's); B lacks series and is
    // left out of both sections.
    EXPECT_EQ(c.Read(".thermal"), "2\t3\n1\t2\t1\t5\n0.75\t2\n0\t20.5\t10\t12.25\t2\n3600\t21\t10\t12\t2.5\n");
    // The write also updates the manager: the 1 set by the fixture gives way to the number of B's
    // time values.
    EXPECT_EQ(c.manager.m_thSeriesLength, 3);
    EXPECT_EQ(c.manager.m_thInletCount, 2);
}

TEST_F(ThermalFile, TwoStringsRoundTrip)
{
    CWHBndNodeString& b = *c.Set(L"THBNDSTRING")->GetStringByIndices(9, 0, 9, 5);
    // The reset drops B's three time values, so the longest series is now A's and the header
    // length falls from 3 to 2.
    b.ResetValueFieldSet();
    FiveSeries(b, {{0}, {1}, {2}, {3}, {4}});
    c.Set(L"THBNDSTRING")->GetStringByIndices(9, 0, 9, 5)->SetValue(0.5);
    ASSERT_TRUE(c.manager.WriteThermalBoundaryFile(c.NsgPath()));
    // Both index lines, then the two data sections in the same order: the strings' own,
    // which the finds above leave as it was.
    EXPECT_EQ(c.Read(".thermal"),
              "2\t2\n1\t2\t1\t5\n10\t1\t10\t6\n0.75\t2\n0\t20.5\t10\t12.25\t2\n3600\t21\t10\t12\t2.5\n"
              "0.5\t1\n0\t1\t2\t3\t4\n");
    // Emptying the set and zeroing the length makes sure that what is checked below came from the
    // file.
    c.Set(L"THBNDSTRING")->Clear();
    c.manager.m_thSeriesLength = 0;
    c.manager.ReadThermalBoundaryFile(c.NsgPath());
    EXPECT_TRUE(c.Messages().empty());
    ASSERT_EQ(c.Set(L"THBNDSTRING")->GetStringCount(), 2);
    CWHBndNodeString& a = *c.Set(L"THBNDSTRING")->GetStringByIndices(0, 1, 0, 4);
    EXPECT_EQ(a.m_value, 0.75);
    EXPECT_EQ(NodeStringSetCase::Values(a, L"TEMP_T2"), (std::vector<double>{12.25, 12}));
    // The file carries no names; the reader gives them by column, which is also the field id.
    for (int id = 0; id < kThermalSeriesCount; ++id)
        EXPECT_EQ(a.m_series->GetScalarFieldById(id)->GetName(), kThermalSeriesNames[id]);
    EXPECT_EQ(c.Set(L"THBNDSTRING")->GetStringByIndices(9, 0, 9, 5)->m_value, 0.5);
    EXPECT_EQ(c.manager.m_thSeriesLength, 2);
}

TEST_F(ThermalFile, HeaderCountAboveTheIndexLinesReadsTheWrittenStrings)
{
    // Three inlets counted, one string written: the reader must not take the data section
    // for index lines.
    c.Add(L"reach", 5, 0, 5, 3, 1);
    // B still lacks three series, so just A is written under a header count of 3. The line after
    // A's indices is 0.75 and 2, two numbers instead of four, and must be taken as the start of
    // the data.
    ASSERT_TRUE(c.manager.WriteThermalBoundaryFile(c.NsgPath()));
    c.Set(L"THBNDSTRING")->Clear();
    c.manager.ReadThermalBoundaryFile(c.NsgPath());
    EXPECT_TRUE(c.Messages().empty());
    ASSERT_EQ(c.Set(L"THBNDSTRING")->GetStringCount(), 1);
    EXPECT_EQ(NodeStringSetCase::Values(*c.Set(L"THBNDSTRING")->GetHead(), L"TEMP_H2"), (std::vector<double>{2, 2.5}));
    EXPECT_EQ(c.manager.m_thInletCount, 3);

    // The same file without line structure is read number by number.
    c.Set(L"THBNDSTRING")->Clear();
    // Split up: count 1, length 2, indices 1 2 1 5, value 0.25, one row 7 8 9 10 11. The section's
    // own row count decides, not the header length of 2, so TEMP_H2 gets the single value 11.
    c.Put(".thermal", "1 2 1 2 1 5 0.25 1 7 8 9 10 11");
    c.manager.ReadThermalBoundaryFile(c.NsgPath());
    ASSERT_EQ(c.Set(L"THBNDSTRING")->GetStringCount(), 1);
    EXPECT_EQ(NodeStringSetCase::Values(*c.Set(L"THBNDSTRING")->GetHead(), L"TEMP_H2"), (std::vector<double>{11}));
    EXPECT_EQ(c.Set(L"THBNDSTRING")->GetHead()->m_value, 0.25);
}

TEST_F(ThermalFile, ZeroCountAndRefusals)
{
    // With a count of zero the read leaves things as they are: both strings stay and the length
    // remains 1, not the 5 in the header.
    c.Put(".thermal", "0\t5\n1\t2\t1\t5\n");
    c.manager.ReadThermalBoundaryFile(c.NsgPath());
    EXPECT_EQ(c.Set(L"THBNDSTRING")->GetStringCount(), 2);
    EXPECT_EQ(c.manager.m_thSeriesLength, 1);
    EXPECT_TRUE(c.Messages().empty());

    c.Put(".thermal", "kept");
    c.manager.m_thSeriesLength = 0;
    EXPECT_FALSE(c.manager.WriteThermalBoundaryFile(c.NsgPath()));
    EXPECT_EQ(c.Read(".thermal"), "kept");
}

// One table row: the file text, the expected message (null when the read should stay silent) and
// the number of strings the set should hold afterwards.
struct BadThermal {
    const char* content;
    const wchar_t* message;
    int strings;
};

class ThermalBadFiles : public ::testing::TestWithParam<BadThermal> {};

TEST_P(ThermalBadFiles, ReadStops)
{
    NodeStringSetCase c;
    c.Add(L"reach", 0, 1, 0, 4, 1);
    c.Put(".thermal", GetParam().content);
    c.manager.ReadThermalBoundaryFile(c.NsgPath());
    const auto messages = c.Messages();
    if (GetParam().message) {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], GetParam().message);
    } else {
        EXPECT_TRUE(messages.empty());
    }
    EXPECT_EQ(c.Set(L"THBNDSTRING")->GetStringCount(), GetParam().strings);
}

const wchar_t* const kInvalid = L"Invalid thermal boundary file (.thermal) !";

// A header count that is too large or negative, or a second index line without a data section,
// brings no message. Row counts of 2147483647 or -2, an index of 50, an index of 0 (they start at
// 1) and a row cut to three numbers do. When the second section starts with x, the first string is
// kept, hence 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ThermalBadFiles,
    ::testing::Values(BadThermal{"2147483647\t1\n1\t2\t1\t5\n0.5\t1\n0\t1\t2\t3\t4\n", nullptr, 1},
                      BadThermal{"-4\t1\n1\t2\t1\t5\n0.5\t1\n0\t1\t2\t3\t4\n", nullptr, 0},
                      BadThermal{"2\t1\n1\t2\t1\t5\n10\t1\t10\t6\n0.5\t1\n0\t1\t2\t3\t4\n", nullptr, 1},
                      BadThermal{"1\t1\n1\t2\t1\t5\n0.5\t2147483647\n0\t1\t2\t3\t4\n", kInvalid, 0},
                      BadThermal{"1\t1\n1\t2\t1\t5\n0.5\t-2\n", kInvalid, 0},
                      BadThermal{"1\t1\n1\t2\t1\t50\n0.5\t1\n0\t1\t2\t3\t4\n", kInvalid, 0},
                      BadThermal{"1\t1\n0\t2\t1\t5\n0.5\t1\n0\t1\t2\t3\t4\n", kInvalid, 0},
                      BadThermal{"2\t1\n1\t2\t1\t5\n10\t1\t10\t6\n0.5\t1\n0\t1\t2\t3\t4\nx\t1\n0\t1\t2\t3\t4\n",
                                 kInvalid, 1},
                      BadThermal{"1\t1\n1\t2\t1\t5\n0.5\t1\n0\t1\t2\n", kInvalid, 0}));

// The loader takes spaces, tabs and blank lines alike, returns the row count and drops the fields
// that were there, so OLD does not add a sixth.
TEST(TemperatureProfile, LoadReplacesTheSeriesAndRewriteStaysInTheCaseFolder)
{
    orva::test::TempFolder folder;
    const std::string path = folder.WriteFile("case/profile.thg", "2\n0 20 10 12 2\n\n3600\t21\t10\t12\t2.5\n");
    CWHFieldSet series;
    series.AddScalarSeries(L"OLD", 7, 3);
    ASSERT_EQ(LoadTemperatureProfile(orva::Widen(path), series), 2);
    EXPECT_EQ(series.GetScalarCount(), 5);
    EXPECT_EQ(series.GetScalarFieldById(4)->Values(), (std::vector<double>{2, 2.5}));
    EXPECT_EQ(series.GetScalarFieldById(1)->GetName(), L"TEMP_T1");

    // The editor changed the row count: the rewrite follows the series.
    series.GetScalarFieldById(0)->SetupSeries(L"TEMP_TIME", 0, 1);
    series.GetScalarFieldById(0)->SetValue(0, 1.5);
    const std::wstring caseFolder = orva::Widen(folder / "case");
    ASSERT_TRUE(RewriteTemperatureProfile(orva::Widen(path), caseFolder, series));
    EXPECT_EQ(folder.ReadFile("case/profile.thg"),
              "1\n1.50000000\t20.00000000\t10.00000000\t12.00000000\t2.00000000\n");

    // A typed path outside the case folder is never rewritten.
    const std::string outside = folder.WriteFile("elsewhere/profile.thg", "1\n0 0 0 0 0\n");
    EXPECT_FALSE(RewriteTemperatureProfile(orva::Widen(outside), caseFolder, series));
    // This path begins with the case folder but climbs out of it through "..", so comparing the
    // path texts alone would let it pass.
    EXPECT_FALSE(RewriteTemperatureProfile(orva::Widen(folder / "case/../elsewhere/profile.thg"), caseFolder, series));
    EXPECT_EQ(folder.ReadFile("elsewhere/profile.thg"), "1\n0 0 0 0 0\n");

    // Counts the file cannot hold, or none, leave the set as it is.
    const std::string hostile = folder.WriteFile("case/big.thg", "2147483647\n0 0 0 0 0\n");
    EXPECT_EQ(LoadTemperatureProfile(orva::Widen(hostile), series), -1);
    EXPECT_EQ(LoadTemperatureProfile(orva::Widen(folder.WriteFile("case/zero.thg", "0\n")), series), 0);
    EXPECT_EQ(LoadTemperatureProfile(orva::Widen(folder / "case/none.thg"), series), -1);
    EXPECT_EQ(series.GetScalarFieldById(0)->GetValueCount(), 1);
}

}
