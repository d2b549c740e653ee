/*
 * Writes small text files into a temporary folder, runs the series file checker on them and
 * compares its result: the verdict, the message, the caption and the counts it read. One test
 * walks a table of layouts by file kind; the others cover line length limits, files that cannot be
 * opened and the match of size classes. The tests share the expected texts and the short alias for
 * the file kinds, while each test creates its own folder. Messages are compared in full, so a
 * change of wording in the checker has to be repeated here.
 */
#include <gtest/gtest.h>

#include <string>

#include "boundary/series_file_checks.h"
#include "platform/number_format.h"
#include "tests/support/temp_folder.h"

namespace {

struct CheckCase {
    SeriesFileKind kind;
    const char* content;
    const wchar_t* message;  // empty: the file passes
};

// Expected for too few entries, for surplus ones in kinds that are read to the end, and for a
// negative count: "-2" with two good rows ends here, not at the zero message.
const wchar_t* const kCount = L"The number of hydrograph entries must be equal to the number given in the first column.";
const wchar_t* const kZero = L"The number of ordinates must be greater than zero.";
// The inlet and outlet load kinds report a shortage with this text instead of kCount.
const wchar_t* const kSedimentCount =
    L"The number of sediment discharge and time entries must equal the number of ordinates specified.";

using K = SeriesFileKind;

const CheckCase kCases[] = {
    // ".dhg" / ".dsg": reading stops after N entries.
    {K::DischargeHydrograph, "3\n0 1\n3600 2\n7200\t3\n", L""},
    {K::DischargeWaterSurface, "3\n0 1 5\n3600 2 5.5\n7200\t3\t6\n", L""},
    {K::DischargeHydrograph, "3\n0 1\n\n3600 2\n   \n7200 3\n", L""},
    {K::DischargeHydrograph, "2\n0 1\n1 2\nnot an entry at all\n", L""},
    {K::DischargeHydrograph, "3\n0 1\n1 2 3 4\n2 3\n", L"Line No. 3 should contain two or three entries."},
    {K::DischargeHydrograph, "3\n0 1\n\n1\n", L"Line No. 4 should contain two or three entries."},
    {K::DischargeHydrograph, "3 1\n0 1\n", L"There should be only one entry in the first line."},
    {K::DischargeHydrograph, "", L"There should be only one entry in the first line."},
    {K::DischargeHydrograph, "0\n0 1\n", kZero},
    {K::DischargeHydrograph, "abc\n0 1\n", kZero},
    {K::DischargeHydrograph, "-2\n0 1\n1 2\n", kCount},
    {K::DischargeHydrograph, "4\n0 1\n1 2\n", kCount},
    {K::DischargeWaterSurface, "2\n0 1 3\n", kCount},
    // ".sbc" / ".cbc" / ".bbc": G + 2 values per entry.
    {K::InletBedLoad, "2 5\n0 1 .5 .5\n1 1 .5 .5\n2 1 .5 .5\n3 1 .5 .5\n4 1 .5 .5\n", L""},
    {K::InletBedLoad, "2 5\n0 1 .5 .5\n1 1 .5\n", L"Line No. 3 should contain 4  entries."},
    {K::InletSuspendedLoad, "1\n", L"There should be two entries in the first line."},
    {K::InletSuspendedLoad, "1 2 3\n", L"There should be two entries in the first line."},
    {K::InletSuspendedLoad, "0 2\n", L"The size groups should be greater than zero."},
    {K::InletSuspendedLoad, "1 0\n", L"The time steps should be greater than zero."},
    {K::OutletSuspendedLoad, "1 3\n0 1 1\n1 1 1\n", kSedimentCount},
    {K::OutletBedLoad, "1 1\n0 1 1\ngarbage after the last entry\n", L""},
    // ".rcv" / ".shg": read to the end, exactly n entries of two values.
    {K::RatingCurve, "3\n1 10\n\n2 20\n3 30\n", L""},
    {K::RatingCurve, "3\n1 10\n2 20\n3 30\n4 40\n", kCount},
    {K::RatingCurve, "3\n1 10\n2 20 7\n3 30\n", L"Line No. 3 should contain two entries."},
    {K::StageHydrograph, "5 2\n1 10\n", L"There should be one entry in the first line."},
    {K::StageHydrograph, "word\n1 10\n", kZero},
    {K::StageHydrograph, "-1\n", kCount},
    // ".thg": rows of five.
    {K::TemperatureProfile, "3\n0 20 10 12 2\n\n1 20 10 12 2\n2\t20\t10\t12\t2\n", L""},
    {K::TemperatureProfile, "-2\n0 20 10 12 2\n1 20 10 12 2\n", kCount},
    {K::TemperatureProfile, "3 4\n", L"There should be one entry in the first line."},
    {K::TemperatureProfile, "0\n", kZero},
    {K::TemperatureProfile, "2\n0 20 10 12\n", L"Line No. 2 should contain five entries."},
};

TEST(SeriesFileChecks, MessagesOfTheLayoutRules)
{
    orva::test::TempFolder folder;
    int n = 0;
    for (const CheckCase& c : kCases) {
        // A fresh name for each case (f0.txt, f1.txt and so on) keeps one case from reading the
        // file of another.
        const std::string name = std::string("f").append(std::to_string(n++)).append(".txt");
        const std::string path = folder.WriteFile(name, c.content);
        const SeriesFileCheck check = CheckSeriesFile(c.kind, orva::Widen(path));
        EXPECT_EQ(check.message, c.message) << c.content;
        // The verdict and the message must agree: ok is true exactly when the message is empty.
        EXPECT_EQ(check.ok, std::wstring(c.message).empty()) << c.content;
    }
}

TEST(SeriesFileChecks, LongLinesEndTheReading)
{
    orva::test::TempFolder folder;
    // 500 characters are read; 501 end the file, so the entries are short.
    auto check = [&](SeriesFileKind kind, const std::string& content) {
        // Each call reuses the same file name, so the lambda depends on WriteFile replacing the
        // earlier content.
        return CheckSeriesFile(kind, orva::Widen(folder.WriteFile("long.txt", content))).message;
    };
    // "0 1" is 3 characters, and 497 blanks bring the line to exactly 500.
    EXPECT_EQ(check(K::DischargeHydrograph, "1\n0 1" + std::string(497, ' ') + "\n"), L"");
    // One blank more makes 501. Reading ends before the single declared entry is taken, hence the
    // count message and not one about the line.
    EXPECT_EQ(check(K::DischargeHydrograph, "1\n0 1" + std::string(498, ' ') + "\n"), kCount);
    // The carriage return does not count towards the limit: 500 characters plus "\r" still pass.
    EXPECT_EQ(check(K::DischargeHydrograph, "1\r\n0 1" + std::string(497, ' ') + "\r\n"), L"");
    // Rating curves have a shorter limit: 3 + 97 = 100 characters pass, and 101 in the next check
    // do not.
    EXPECT_EQ(check(K::RatingCurve, "1\n0 1" + std::string(97, ' ') + "\n"), L"");
    EXPECT_EQ(check(K::RatingCurve, "1\n0 1" + std::string(98, ' ') + "\n"), kCount);
    // A hostile line is not read whole.
    EXPECT_EQ(check(K::TemperatureProfile, "1\n" + std::string(50'000'000, '7')), kCount);
}

TEST(SeriesFileChecks, CaptionsFilesThatCannotBeOpenedAndTheEntryWidth)
{
    const struct {
        SeriesFileKind kind;
        const wchar_t* caption;
    } captions[] = {
        {K::DischargeHydrograph, L"ORVA_GUI-Discharge Hydrograph File Error"},
        {K::DischargeWaterSurface, L"ORVA_GUI-Discharge+WS Hydrograph File Error"},
        {K::InletSuspendedLoad, L"ORVA_GUI-Sediment BC File Error"},
        {K::InletBedLoad, L"ORVA_GUI-Bedload Sediment BC File Error"},
        {K::OutletSuspendedLoad, L"ORVA_GUI-Suspended Sediment BC File Error"},
        {K::OutletBedLoad, L"ORVA_GUI-Bedload Sediment BC File Error"},
        {K::RatingCurve, L"ORVA_GUI-Rating Curve File Error"},
        {K::StageHydrograph, L"ORVA_GUI-Stage Hydrograph File Error"},
        {K::TemperatureProfile, L"ORVA_GUI-Temperature Hydrograph File Error"},
    };
    orva::test::TempFolder folder;
    for (const auto& c : captions) {
        // An empty path and a file that was never written must give the same message, while the
        // caption still follows the kind.
        for (const std::wstring& path : {std::wstring(), orva::Widen(folder / "missing.txt")}) {
            const SeriesFileCheck check = CheckSeriesFile(c.kind, path);
            EXPECT_FALSE(check.ok);
            EXPECT_EQ(check.message, L"File could not be opened.");
            EXPECT_EQ(check.caption, c.caption);
        }
    }
    // The hydrograph's viewer takes the width of the last entry read.
    const SeriesFileCheck dsg =
        CheckSeriesFile(K::DischargeWaterSurface, orva::Widen(folder.WriteFile("a.dsg", "2\n0 1\n1 2 3\n")));
    // The entries have 2 and then 3 values; the result keeps the width of the later one.
    EXPECT_EQ(dsg.lastEntryValueCount, 3);
    EXPECT_EQ(dsg.declaredCount, 2);
}

TEST(SeriesFileChecks, OutletSizeClasses)
{
    orva::test::TempFolder folder;
    // Three size groups and two time steps, so each row holds 2 + 3 = 5 values.
    const std::wstring sbc = orva::Widen(folder.WriteFile("a.sbc", "3 2\n0 1 .2 .3 .5\n1 1 .2 .3 .5\n"));
    EXPECT_TRUE(CheckSedimentSizeClasses(sbc, 3, false).ok);
    // The file itself is well formed; the refusal comes from comparing its 3 groups with the 2
    // classes passed in.
    const SeriesFileCheck other = CheckSedimentSizeClasses(sbc, 2, false);
    EXPECT_EQ(other.message, L"The size classes in sbc file are incompatiable with the defined size classes!");
    EXPECT_EQ(other.caption, L"ORVA_GUI-Error");
    // The flag selects the file type named in the message, not how the file is read: the same file
    // is passed again.
    EXPECT_EQ(CheckSedimentSizeClasses(sbc, 1, true).message,
              L"The size classes in bbc file are incompatiable with the defined size classes!");
    // A file whose first value is no number has 0 size groups.
    EXPECT_FALSE(CheckSedimentSizeClasses(orva::Widen(folder.WriteFile("b.sbc", "x 2\n")), 1, false).ok);
    // Valid in layout, refused for its size classes only.
    EXPECT_TRUE(CheckSeriesFile(K::OutletSuspendedLoad, sbc).ok);
}

}
