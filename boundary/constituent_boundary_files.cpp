// Readers and writers of the constituent boundary series files. Line 1's count is the
// number of inlet (or load) strings of the boundary set, which the model programs read;
// the blocks that follow are only those of strings that carry series, so the readers take
// blocks as far as the file holds them.
#include "boundary/constituent_boundary_files.h"

#include <algorithm>
#include <vector>

#include "boundary/boundary_series_blocks.h"
#include "boundary/companion_strings.h"
#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "platform/atomic_file.h"
#include "platform/mapped_file.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "platform/text_reader.h"

namespace {

// Moves time and load series between the cohesive, chemical and eight water-quality boundary files
// and the companion string sets of a case. Reading goes from a manager member to a header parse,
// then to one shared block loop, which finds or adds the string of each block and hands the two
// columns to a family callback. Writing picks the strings whose range the boundary set also has,
// then puts out a header and one block for each. Both directions share the inlet counts and series
// lengths held by the manager: a writer returns false while its stored length is 0 or less, so a
// read or other code must set it first.
constexpr const wchar_t* kFileErrorCaption = L"ORVA_GUI-File Error";

const WaterQualityBoundaryFileName kConstituents[kWaterQualityConstituentCount] = {
    {L".wq_hyd1NH3", L"NH3"},           {L".wq_hyd2NO3", L"NO3"},
    {L".wq_hyd3PO4", L"PO4"},           {L".wq_hyd4PHYT", L"Phytoplankton"},
    {L".wq_hyd5CBOD", L"CBOD"},         {L".wq_hyd6DO", L"DO"},
    {L".wq_hyd7ON", L"Organic Nitrate"}, {L".wq_hyd8OP", L"Organic Phosphorous"},
};

void Warn(const std::wstring& text)
{
    orva::ShowMessage(text, kFileErrorCaption, orva::MessageIcon::Warning, orva::MessageButtons::Ok);
}

// The messages of one family's reader.
struct FamilyMessages {
    // Shown when the string set is missing or a block's string cannot be found or added.
    std::wstring failToLoad;
    // Shown when the string exists but has no field set to hold the series.
    std::wstring noFieldSet;
    // Shown for malformed content: a range outside the grid, or numbers that cannot be read.
    std::wstring invalid;
};

// Builds the texts from the constituent's table entry. Water quality uses one wording for both
// load failures, where the cohesive family has two.
FamilyMessages WaterQualityMessages(int k)
{
    const WaterQualityBoundaryFileName& c = WaterQualityBoundaryFile(k);
    const std::wstring file = std::wstring(c.messageName) + L" boundary file (" + c.extension + L") !";
    return {L"Fail to load " + file, L"Fail to load " + file, L"Invalid " + file};
}

const FamilyMessages kCohesiveMessages = {L"Fail to load cohesive sediment boundary file (.cs_hyd) !",
                                          L"Fail to load cohesive boundary file (.cs_hyd) !",
                                          L"Invalid cohesive sediment boundary file (.cs_hyd) !"};
const FamilyMessages kChemicalMessages = {L"Fail to load chemical boundary file (.ch_hyd) !",
                                          L"Fail to load chemical boundary file (.ch_hyd) !",
                                          L"Invalid chemical boundary file (.ch_hyd) !"};

// An integer of the header; a value that cannot be read counts as 0, as a stream gives it.
int HeaderInt(orva::TokenScanner& scan)
{
    // A failed read looks the same as a written 0, so callers that stop on a zero count also stop
    // on an unreadable one.
    int v = 0;
    return scan.ReadInt(v) ? v : 0;
}

enum class BlockResult { Read, End, Failed };

// Reads the blocks "i1 j1 i2 j2 n" + n rows of time, load of a two-column family into the
// strings of `set`, at most `count` of them. `replace` puts a block's columns into the
// string's series.
template <class Replace>
void ReadTwoColumnBlocks(orva::TokenScanner& scan, long long count, CWHBndNodeStringSet& set, int ni, int nj,
                         const FamilyMessages& messages, FamilyFileRead& read, Replace replace)
{
    std::vector<std::vector<double>> columns;
    for (long long b = 0; b < count; ++b) {
        // Running out of text here is a normal end, without a message. With a count of 5 and two
        // blocks in the file, the third pass returns.
        if (scan.AtEnd())
            return;
        // Holds i1, j1, i2, j2 and the row count, in file order. Once a block has begun, all five
        // must be readable.
        int r[5] = {};
        for (int& v : r)
            if (!scan.ReadInt(v)) {
                read.Invalid();
                return;
            }
        // The range is tested while still one-based, and before the rows are read. Blocks already
        // applied stay in their strings if a later one fails; nothing is rolled back.
        if (!BoundaryBlockRangeValid(r[0], r[1], r[2], r[3], ni, nj) || !ReadSeriesRows(scan, r[4], 2, columns)) {
            read.Invalid();
            return;
        }
        // The file counts cells from 1 and the strings from 0, so "3 1 3 7" becomes 2, 0, 2, 6.
        CWHBndNodeString* string = FindOrAddCompanionString(set, r[0] - 1, r[1] - 1, r[2] - 1, r[3] - 1);
        if (!string) {
            Warn(messages.failToLoad);
            return;
        }
        string->SetIndexRange(r[0] - 1, r[1] - 1, r[2] - 1, r[3] - 1);
        if (!string->m_series) {
            Warn(messages.noFieldSet);
            return;
        }
        // Column 0 holds the times and column 1 the loads. The callback may move the vectors out.
        replace(*string->m_series, columns);
    }
}

// The strings whose blocks a writer writes: those of `set` that pass `carries` and whose
// range some string of the boundary set has, in the set's current order.
template <class Carries>
std::vector<CWHBndNodeString*> WrittenStrings(const CWHBndNodeStringSet& set, const CWHBndNodeStringSet& boundary,
                                              Carries carries)
{
    // The pointers are borrowed from `set`, which keeps ownership, so they must not outlive it or
    // a removal of its strings. The series is tested before `carries` runs, so that test may
    // dereference it.
    std::vector<CWHBndNodeString*> out;
    for (const auto& s : set.GetStrings())
        if (s->m_series && carries(*s) && HoldsStringWithRange(boundary, *s))
            out.push_back(s.get());
    return out;
}

bool HoldsBoth(CWHBndNodeString& s, const wchar_t* time, const wchar_t* load)
{
    // Dereferences the series unchecked; the caller must have tested it, as WrittenStrings does.
    return s.m_series->GetScalarField(time) && s.m_series->GetScalarField(load);
}

// One block: the range, the row count, then rows of time TAB load (0 where a series is
// missing or shorter).
void AppendTwoColumnBlock(SeriesFileOut& file, const CWHBndNodeString& string, int rows, const CWHScalarField* time,
                          const CWHScalarField* load)
{
    std::string& out = file.Text();
    AppendOneBasedRange(out, string);
    out += '\t';
    orva::AppendInt(out, rows);
    out += '\n';
    // One missing series zeroes both columns: with times but no loads, each row is "0 TAB 0",
    // while the row count stays as given.
    const bool both = time && load;
    for (int r = 0; r < rows; ++r) {
        orva::AppendDefault(out, both ? time->GetValue(r) : 0.0);
        out += '\t';
        orva::AppendDefault(out, both ? load->GetValue(r) : 0.0);
        out += '\n';
        file.Row();
    }
}

void AppendCountLine(std::string& out, long long n, long long l)
{
    orva::AppendInt(out, n);
    out += '\t';
    orva::AppendInt(out, l);
    out += '\n';
}

bool WriteWhole(const std::wstring& path, const std::string& content)
{
    return orva::WriteFileAtomically(orva::Narrow(path), content);
}

int LongestTime(const std::vector<CWHBndNodeString*>& strings, const wchar_t* time)
{
    // Gives 0 for an empty list. The time field is not tested for null, so the strings must have
    // passed HoldsBoth.
    int longest = 0;
    for (CWHBndNodeString* s : strings)
        longest = std::max(longest, s->m_series->GetScalarField(time)->GetValueCount());
    return longest;
}

}

const WaterQualityBoundaryFileName& WaterQualityBoundaryFile(int k)
{
    // Constituent 8 uses index 7; 0 or 9 falls back to index 0.
    return kConstituents[k >= 1 && k <= kWaterQualityConstituentCount ? k - 1 : 0];
}

std::wstring WaterQualityTimeSeriesName(int k)
{
    // All eight constituents keep their series in the same string's field set, so the number in
    // the name keeps the pairs apart.
    return L"WQ_" + std::to_wstring(k) + L"_TIME";
}

std::wstring WaterQualityLoadSeriesName(int k)
{
    return L"WQ_" + std::to_wstring(k) + L"_LOAD";
}

// ---- cohesive and chemical: one layout, the chemical file with a factor line ----

namespace {

// What sets the cohesive and chemical files apart, so that one reader and one writer serve both.
struct TwoColumnFamily {
    const wchar_t* set;
    const wchar_t* time;
    const wchar_t* load;
    const FamilyMessages& messages;
    bool chemical;  // line 2 holds the factor, an empty file is rewritten, L is recomputed
};

const TwoColumnFamily kCohesive = {kCohesiveStringSet, kCohesiveTimeSeries, kCohesiveLoadSeries, kCohesiveMessages,
                                   false};
const TwoColumnFamily kChemical = {kChemicalStringSet, kChemicalTimeSeries, kChemicalLoadSeries, kChemicalMessages,
                                   true};

void ReadTwoColumnFamily(CFFOrva2d_eem& manager, const TwoColumnFamily& family, const std::wstring& path,
                         int& inletCount, int& seriesLength)
{
    CWHBndNodeStringSet* set = CaseNodeStringSet(manager, family.set);
    if (!set) {
        Warn(family.messages.failToLoad);
        return;
    }
    FamilyFileRead file(path, family.messages.invalid, Warn);
    if (!file.Open())
        return;
    orva::TokenScanner scan(file.Text());
    const int n = HeaderInt(scan);
    const int l = HeaderInt(scan);
    double factor = 0.0;
    // The factor must still be consumed, or the block loop would take it for i1 of the first
    // block.
    if (family.chemical)
        scan.ReadDouble(factor);  // read and not used
    // Returns before the manager's count and length are touched, so their earlier values remain,
    // as do the series already in the strings.
    if (n == 0) {
        if (family.chemical)
            WriteWhole(path, "0\t0\n0\n");
        return;
    }
    inletCount = n;
    seriesLength = l;
    ReadTwoColumnBlocks(scan, n, *set, manager.m_ni, manager.m_nj, family.messages, file,
                        [&](CWHFieldSet& series, auto& columns) {
                            // The names are listed in column order, time before load.
                            ReplaceStringSeries(series, {family.time, family.load}, columns);
                        });
}

bool WriteTwoColumnFamily(CFFOrva2d_eem& manager, const TwoColumnFamily& family, const std::wstring& path,
                          int& inletCount, int& seriesLength)
{
    CWHBndNodeStringSet* set = CaseNodeStringSet(manager, family.set);
    CWHBndNodeStringSet* boundary = CaseBoundaryStringSet(manager);
    // Tested before the output is opened, so a case with nothing to write returns false without
    // starting a file.
    if (!set || set->GetStringCount() == 0 || !boundary || seriesLength <= 0)
        return false;
    // Requiring both series here is what lets the code below use the time field without a null
    // test.
    const auto strings =
        WrittenStrings(*set, *boundary, [&](CWHBndNodeString& s) { return HoldsBoth(s, family.time, family.load); });
    SeriesFileOut file(path);
    if (!file.IsOpen())
        return false;
    inletCount = boundary->CountInletStrings();
    // The length comes from the strings about to be written: with 4 and 9 times it becomes 9. The
    // cohesive file writes the stored length instead.
    if (family.chemical)
        seriesLength = LongestTime(strings, family.time);
    std::string& out = file.Text();
    AppendCountLine(out, inletCount, seriesLength);
    // The reader drops the factor, so there is no stored value to write and the line is a fixed 1.
    if (family.chemical)
        out += "1\n";
    for (CWHBndNodeString* s : strings) {
        const CWHScalarField* time = s->m_series->GetScalarField(family.time);
        AppendTwoColumnBlock(file, *s, time->GetValueCount(), time, s->m_series->GetScalarField(family.load));
    }
    return file.Commit();
}

}

void CFFOrva2d_eem::ReadCohesiveBoundaryFile(const std::wstring& path)
{
    ReadTwoColumnFamily(*this, kCohesive, path, m_csInletCount, m_csSeriesLength);
}

bool CFFOrva2d_eem::WriteCohesiveBoundaryFile(const std::wstring& path)
{
    return WriteTwoColumnFamily(*this, kCohesive, path, m_csInletCount, m_csSeriesLength);
}

void CFFOrva2d_eem::ReadChemicalBoundaryFile(const std::wstring& pathInCaseFolder)
{
    // Takes a path in the case folder and derives the file's own path, unlike the cohesive pair,
    // which expects the final path.
    ReadChemicalBoundarySeries(CaseFamilyFilePath(pathInCaseFolder, L".ch_hyd"));
}

bool CFFOrva2d_eem::WriteChemicalBoundaryFile(const std::wstring& pathInCaseFolder)
{
    return WriteChemicalBoundarySeries(CaseFamilyFilePath(pathInCaseFolder, L".ch_hyd"));
}

void CFFOrva2d_eem::ReadChemicalBoundarySeries(const std::wstring& path)
{
    ReadTwoColumnFamily(*this, kChemical, path, m_chemicalInletCount, m_chSeriesLength);
}

bool CFFOrva2d_eem::WriteChemicalBoundarySeries(const std::wstring& path)
{
    return WriteTwoColumnFamily(*this, kChemical, path, m_chemicalInletCount, m_chSeriesLength);
}

// ---- water quality ----

void CFFOrva2d_eem::ReadWaterQualityBoundaryFiles(const std::wstring& pathInCaseFolder)
{
    for (int k = 1; k <= kWaterQualityConstituentCount; ++k)
        ReadWaterQualityBoundarySeries(k, CaseFamilyFilePath(pathInCaseFolder, WaterQualityBoundaryFile(k).extension));
}

bool CFFOrva2d_eem::WriteWaterQualityBoundaryFiles(const std::wstring& pathInCaseFolder)
{
    bool all = true;
    // The write stands left of `&&`, so it runs even after an earlier failure. If constituent 3
    // fails, 4 to 8 are still written and the result is false.
    for (int k = 1; k <= kWaterQualityConstituentCount; ++k)
        all = WriteWaterQualityBoundarySeries(k, CaseFamilyFilePath(pathInCaseFolder, WaterQualityBoundaryFile(k).extension)) && all;
    return all;
}

void CFFOrva2d_eem::ReadWaterQualityBoundarySeries(int k, const std::wstring& path)
{
    // Needed because the table lookup would turn a bad number into constituent 1, and the arrays
    // below are indexed by k - 1.
    if (k < 1 || k > kWaterQualityConstituentCount)
        return;
    const FamilyMessages messages = WaterQualityMessages(k);
    CWHBndNodeStringSet* set = CaseNodeStringSet(*this, kWaterQualityStringSet);
    CWHBndNodeStringSet* boundary = CaseBoundaryStringSet(*this);
    if (!set || !boundary) {
        Warn(messages.failToLoad);
        return;
    }
    // Without boundary strings the file is not opened, and no message is shown.
    if (boundary->GetStringCount() == 0)
        return;
    FamilyFileRead file(path, messages.invalid, Warn);
    if (!file.Open())
        return;
    orva::TokenScanner scan(file.Text());
    const int n = HeaderInt(scan);
    const int l = HeaderInt(scan);
    double factor = 0.0;
    const bool factorRead = scan.ReadDouble(factor);
    // Read only to move the scanner past it; left in place, it would be taken for i1 of the first
    // block.
    HeaderInt(scan);  // line 3 repeats the count
    const std::size_t c = static_cast<std::size_t>(k - 1);
    // Constituent 1 stores its header even when it is zero. The others store theirs only when
    // count and length are both non-zero, so a "0 0" header for constituent 4 leaves entry 3 of
    // the arrays as it was.
    if (k == 1 || (n != 0 && l != 0)) {
        m_wqInletCounts[c] = n;
        m_wqSeriesLength[c] = l;
        // An unreadable factor leaves the stored one in place.
        if (factorRead)
            m_wqLoadFactor[c] = factor;
    }
    if (n <= 0 || l == 0)
        return;
    const std::wstring time = WaterQualityTimeSeriesName(k);
    const std::wstring load = WaterQualityLoadSeriesName(k);
    ReadTwoColumnBlocks(scan, n, *set, m_ni, m_nj, messages, file, [&](CWHFieldSet& series, auto& columns) {
        // Only this constituent's pair is replaced; the others of the string stay.
        series.RemoveScalarField(time);
        series.RemoveScalarField(load);
        // Each constituent gets its own two numbers: 0 and 1 for k = 1, 4 and 5 for k = 3, 14 and
        // 15 for k = 8.
        if (CWHScalarField* t = series.AddScalarSeries(time, 2 * k - 2, 0))
            t->TakeValues(std::move(columns[0]));
        if (CWHScalarField* v = series.AddScalarSeries(load, 2 * k - 1, 0))
            v->TakeValues(std::move(columns[1]));
    });
}

bool CFFOrva2d_eem::WriteWaterQualityBoundarySeries(int k, const std::wstring& path)
{
    if (k < 1 || k > kWaterQualityConstituentCount)
        return false;
    const std::size_t c = static_cast<std::size_t>(k - 1);
    CWHBndNodeStringSet* set = CaseNodeStringSet(*this, kWaterQualityStringSet);
    CWHBndNodeStringSet* boundary = CaseBoundaryStringSet(*this);
    if (!set || !boundary || boundary->GetStringCount() == 0 || m_wqSeriesLength[c] <= 0)
        return false;
    // Accepts strings that lack this constituent, because the set is shared by all eight; the loop
    // below must therefore allow for null fields.
    const auto strings = WrittenStrings(*set, *boundary, [](CWHBndNodeString&) { return true; });
    const std::wstring timeName = WaterQualityTimeSeriesName(k);
    const std::wstring loadName = WaterQualityLoadSeriesName(k);
    SeriesFileOut file(path);
    if (!file.IsOpen())
        return false;
    // Counts load strings, where the cohesive and chemical writers count inlet strings.
    m_wqInletCounts[c] = boundary->CountLoadStrings();
    std::string& out = file.Text();
    AppendCountLine(out, m_wqInletCounts[c], m_wqSeriesLength[c]);
    orva::AppendDefault(out, m_wqLoadFactor[c]);
    out += '\n';
    orva::AppendInt(out, m_wqInletCounts[c]);
    out += '\n';
    for (CWHBndNodeString* s : strings) {
        const CWHScalarField* time = s->m_series->GetScalarField(timeName);
        // A string without this constituent's times still gets a block, with a row count of 0 and
        // no rows.
        AppendTwoColumnBlock(file, *s, time ? time->GetValueCount() : 0, time, s->m_series->GetScalarField(loadName));
    }
    return file.Commit();
}

// ---- the whole family ----

void ReadConstituentBoundaryFiles(CFFOrva2d_eem& manager, const std::wstring& nsgPath)
{
    manager.ReadWaterQualityBoundaryFiles(nsgPath);
    manager.ReadChemicalBoundaryFile(nsgPath);
    manager.ReadThermalBoundaryFile(nsgPath);
    // The cohesive member uses its path as given, so the extension is applied here.
    manager.ReadCohesiveBoundaryFile(CaseFamilyFilePath(nsgPath, L".cs_hyd"));
}

void WriteConstituentBoundaryFiles(CFFOrva2d_eem& manager, const std::wstring& nsgPath)
{
    // Each writer's result is dropped, so a family that fails does not keep the following ones
    // from being written.
    manager.WriteWaterQualityBoundaryFiles(nsgPath);
    manager.WriteChemicalBoundaryFile(nsgPath);
    manager.WriteCohesiveBoundaryFile(CaseFamilyFilePath(nsgPath, L".cs_hyd"));
    manager.WriteThermalBoundaryFile(nsgPath);
}
