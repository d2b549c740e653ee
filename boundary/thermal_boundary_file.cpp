// ".thermal": line 1 "N TAB L", the index lines of the written strings, then per string
// "p TAB m" and m rows of the five series. N counts the inlet strings of the boundary set,
// which can be more than the index lines, so the reader takes the index section as the
// lines of four values that follow line 1.
#include "boundary/thermal_boundary_file.h"

#include <algorithm>
#include <array>
#include <vector>

#include "boundary/boundary_series_blocks.h"
#include "boundary/companion_strings.h"
#include "boundary/constituent_boundary_files.h"
#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "platform/atomic_file.h"
#include "platform/mapped_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/text_reader.h"

// The order is the column order of both file kinds: readers fill and writers emit the columns by
// this index, so reordering would swap the data of existing files.
const wchar_t* const kThermalSeriesNames[kThermalSeriesCount] = {L"TEMP_TIME", L"TEMP_T1", L"TEMP_H1", L"TEMP_T2",
                                                                   L"TEMP_H2"};

namespace {

constexpr const wchar_t* kFailToLoad = L"Fail to load thermal boundary file (.thermal) !";
constexpr const wchar_t* kInvalid = L"Invalid thermal boundary file (.thermal) !";

void Warn(const wchar_t* text)
{
    orva::ShowMessage(text, L"ORVA_GUI-File Error", orva::MessageIcon::Warning, orva::MessageButtons::Ok);
}

std::vector<std::wstring> SeriesNames()
{
    return {kThermalSeriesNames, kThermalSeriesNames + kThermalSeriesCount};
}

// Gate for the writer, which uses the T1 column without a null check once a string has passed
// here.
bool HoldsAllFive(CWHFieldSet& series)
{
    return std::all_of(kThermalSeriesNames, kThermalSeriesNames + kThermalSeriesCount,
                       [&](const wchar_t* name) { return series.GetScalarField(name) != nullptr; });
}

using ProfileColumns = std::array<const CWHScalarField*, kThermalSeriesCount>;

// Row r of the five series, TAB-separated: the stream's default form, or fixed with
// `decimals` when that is 0 or more; 0 for a missing series.
void AppendProfileRow(std::string& out, const ProfileColumns& columns, int r, int decimals)
{
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c)
            out += '\t';
        const double v = columns[c] ? columns[c]->GetValue(r) : 0.0;
        if (decimals < 0)
            orva::AppendDefault(out, v);
        else
            orva::AppendFixed(out, v, decimals);
    }
    out += '\n';
}

// Index lines: the lines after line 1 that hold exactly four values, at most `count` of
// them. A file without line structure (the first such line holds another number of values)
// is read as `count` groups of four numbers.
bool ReadIndexSection(orva::TokenScanner& scan, long long count, std::vector<std::array<int, 4>>& ranges)
{
    const std::size_t afterHeader = scan.Position();
    scan.SkipLine();
    const std::string_view text = scan.Text();
    orva::LineReader lines(text.substr(scan.Position()));
    std::string_view line;
    std::size_t consumed = 0;
    while (static_cast<long long>(ranges.size()) < count && lines.Next(line)) {
        orva::TokenScanner values(line);
        std::array<int, 4> r{};
        bool four = true;
        for (int& v : r)
            four = four && values.ReadInt(v);
        // A block header ends the section: with N = 3, two index lines and then "1 TAB 24", the
        // third ReadInt fails, the loop stops with two ranges and that line stays unread.
        if (!four || !values.AtEnd()) {
            // Blank lines are skipped only ahead of the first index line; after one has been
            // taken, a blank line ends the section.
            if (ranges.empty() && orva::Trim(line).empty()) {
                consumed = lines.Position();
                continue;
            }
            break;
        }
        ranges.push_back(r);
        // Advanced only past accepted lines, so the line that broke the loop is still there for
        // the block reader.
        consumed = lines.Position();
    }
    if (!ranges.empty()) {
        // The line reader counts from the start of its substring, so its offset is added to the
        // scanner's position.
        scan.SetPosition(scan.Position() + consumed);
        return true;
    }
    scan.SetPosition(afterHeader);
    for (long long b = 0; b < count; ++b) {
        // Text that ends before `count` groups is accepted with the groups found; a group broken
        // off or not numeric fails the whole read.
        if (scan.AtEnd())
            return true;
        std::array<int, 4> r{};
        for (int& v : r)
            if (!scan.ReadInt(v))
                return false;
        ranges.push_back(r);
    }
    return true;
}

}

// Reads the index section first, then one block per range in the same order, and stores each block
// as soon as it has parsed. A bad block stops the read with a message, but the strings filled
// before it keep their new series.
void CFFOrva2d_eem::ReadThermalBoundaryFile(const std::wstring& pathInCaseFolder)
{
    CWHBndNodeStringSet* set = CaseNodeStringSet(*this, kThermalStringSet);
    if (!set) {
        Warn(kFailToLoad);
        return;
    }
    FamilyFileRead file(CaseFamilyFilePath(pathInCaseFolder, L".thermal"), kInvalid,
                        [](const std::wstring& text) { Warn(text.c_str()); });
    if (!file.Open())
        return;
    orva::TokenScanner scan(file.Text());
    int n = 0, l = 0;
    // A missing or zero count means no thermal data: it returns without a message and leaves the
    // case's counts as they were.
    if (!scan.ReadInt(n) || n == 0)
        return;
    scan.ReadInt(l);
    m_thInletCount = n;
    m_thSeriesLength = l;
    std::vector<std::array<int, 4>> ranges;
    if (!ReadIndexSection(scan, n, ranges)) {
        file.Invalid();
        return;
    }
    std::vector<std::vector<double>> columns;
    for (const std::array<int, 4>& r : ranges) {
        // Fewer blocks than index lines is accepted; the remaining ranges are left alone.
        if (scan.AtEnd())
            return;
        double p = 0.0;
        int m = 0;
        // The range is checked while still one-based, and the rows go into `columns`, so nothing
        // of this block reaches a string unless all of it is good.
        if (!scan.ReadDouble(p) || !scan.ReadInt(m) || !BoundaryBlockRangeValid(r[0], r[1], r[2], r[3], m_ni, m_nj) ||
            !ReadSeriesRows(scan, m, kThermalSeriesCount, columns)) {
            file.Invalid();
            return;
        }
        // File indices start at 1 and string indices at 0: the line "1 5 1 20" becomes the range
        // 0, 4, 0, 19.
        CWHBndNodeString* string = FindOrAddCompanionString(*set, r[0] - 1, r[1] - 1, r[2] - 1, r[3] - 1);
        if (!string) {
            Warn(kFailToLoad);
            return;
        }
        string->SetIndexRange(r[0] - 1, r[1] - 1, r[2] - 1, r[3] - 1);
        string->SetValue(p);
        if (!string->m_series) {
            Warn(kFailToLoad);
            return;
        }
        ReplaceStringSeries(*string->m_series, SeriesNames(), columns);
    }
}

bool CFFOrva2d_eem::WriteThermalBoundaryFile(const std::wstring& pathInCaseFolder)
{
    CWHBndNodeStringSet* set = CaseNodeStringSet(*this, kThermalStringSet);
    CWHBndNodeStringSet* boundary = CaseBoundaryStringSet(*this);
    // These checks come before the file is opened, so a case without thermal data never gets as
    // far as the output file.
    if (!set || set->GetStringCount() == 0 || !boundary || m_thSeriesLength <= 0)
        return false;
    SeriesFileOut file(CaseFamilyFilePath(pathInCaseFolder, L".thermal"));
    if (!file.IsOpen())
        return false;
    m_thInletCount = boundary->CountInletStrings();
    int longest = 0;
    std::vector<CWHBndNodeString*> written;
    for (const auto& s : set->GetStrings()) {
        // A thermal string is skipped when no boundary string has its range, as when its inlet has
        // been removed.
        if (!s->m_series || !HoldsStringWithRange(*boundary, *s))
            continue;
        CWHFieldSet& series = *s->m_series;
        CWHScalarField* time = series.GetScalarField(kThermalSeriesNames[0]);
        if (time && series.GetScalarField(kThermalSeriesNames[1]))
            longest = std::max(longest, time->GetValueCount());
        if (HoldsAllFive(series))
            written.push_back(s.get());
    }
    // Replaces the length that the pages have only ever raised: with series of 24 and 10 rows it
    // becomes 24, even if it stood at 100 before.
    m_thSeriesLength = longest;

    std::string& out = file.Text();
    orva::AppendInt(out, m_thInletCount);
    out += '\t';
    orva::AppendInt(out, m_thSeriesLength);
    out += '\n';
    for (CWHBndNodeString* s : written) {
        AppendOneBasedRange(out, *s);
        out += '\n';
    }
    // Must keep the order of the index lines, since the reader pairs the first block with the
    // first range and so on.
    for (CWHBndNodeString* s : written) {
        ProfileColumns columns{};
        for (int c = 0; c < kThermalSeriesCount; ++c)
            columns[static_cast<std::size_t>(c)] = s->m_series->GetScalarField(kThermalSeriesNames[c]);
        // The row count is that of T1, not of the time series; the pointer is set because
        // `written` holds only strings with all five series.
        const int rows = columns[1]->GetValueCount();
        orva::AppendDefault(out, s->m_value);
        out += '\t';
        orva::AppendInt(out, rows);
        out += '\n';
        for (int r = 0; r < rows; ++r) {
            AppendProfileRow(out, columns, r, -1);
            file.Row();
        }
    }
    return file.Commit();
}

// Parses the whole file into local columns before touching `series`, so that a failed read costs
// no data. A caller must treat any result of 0 or less as nothing loaded.
int LoadTemperatureProfile(const std::wstring& path, CWHFieldSet& series)
{
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(path), text))
        return -1;
    orva::TokenScanner scan(text);
    int n = 0;
    // A file that does not begin with a number counts as an empty profile, not as a failure.
    if (!scan.ReadInt(n))
        return 0;
    if (n <= 0)
        return n;
    std::vector<std::vector<double>> columns;
    if (!ReadSeriesRows(scan, n, kThermalSeriesCount, columns))
        return -1;
    // Reached only once all n rows have been read; clearing earlier would lose the old series on a
    // short file.
    series.Clear();
    ReplaceStringSeries(series, SeriesNames(), columns);
    return n;
}

// Compares the file's parent folder with the case folder and, when they match, builds the full
// text from the series and writes it in one call.
bool RewriteTemperatureProfile(const std::wstring& path, const std::wstring& caseFolder, CWHFieldSet& series)
{
    const std::string folder = orva::NormalizeSeparators(orva::Narrow(caseFolder));
    const std::string target = orva::NormalizeSeparators(orva::Narrow(path));
    auto trimmed = [](std::string s) {
        // Trailing slashes must not decide the comparison: "run/case//" becomes "run/case". The
        // size check keeps a lone "/" as the root.
        while (s.size() > 1 && s.back() == '/')
            s.pop_back();
        return s;
    };
    // The parent itself must be the case folder, so a file in a subfolder is not rewritten either.
    if (folder.empty() || trimmed(orva::ParentFolder(target)) != trimmed(folder) || orva::FileNamePart(target).empty())
        return false;
    ProfileColumns columns{};
    for (int c = 0; c < kThermalSeriesCount; ++c)
        columns[static_cast<std::size_t>(c)] = series.GetScalarFieldById(c);
    // Time decides the row count; without a time series the file holds just the count 0.
    const int rows = columns[0] ? columns[0]->GetValueCount() : 0;
    std::string out;
    orva::AppendInt(out, rows);
    out += '\n';
    // Eight fixed decimals, so 12.5 is written as 12.50000000.
    for (int r = 0; r < rows; ++r)
        AppendProfileRow(out, columns, r, 8);
    return orva::WriteFileAtomically(target, out);
}
