/*
 * Checks whether a series file has the layout its kind requires and returns the verdict with the
 * message to show. CheckSeriesFile opens the file with a line limit and hands one
 * LimitedLineReader to the layout check of the kind, which takes the header line and then passes
 * the same reader to CountEntries, so the reading position carries over between them. The
 * SeriesFileCheck travels by value through these steps and gathers the counts as it goes. Only a
 * file that passed is read a second time, by the parser in CheckAsCompiled.
 * CheckSedimentSizeClasses stands apart and looks at nothing but the first integer.
 */
#include "boundary/series_file_checks.h"

#include <limits>
#include <locale>
#include <string_view>
#include <vector>

#include "boundary/boundary_series_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/text_reader.h"

namespace {

// Import in series_import.cpp compares the message with kCannotOpenMessage to tell an unopened
// file from a bad layout, so both texts must stay equal.
constexpr const wchar_t* kCannotOpen = L"File could not be opened.";
constexpr const wchar_t* kZeroOrdinates = L"The number of ordinates must be greater than zero.";
constexpr const wchar_t* kHydrographCount =
    L"The number of hydrograph entries must be equal to the number given in the first column.";

// Lines of at most `limit` characters; a longer line ends the reading as if the file ended
// there. Values are separated by blanks and TABs.
class LimitedLineReader {
public:
    LimitedLineReader(const std::wstring& path, std::size_t limit) : m_in(orva::Narrow(path)), m_limit(limit) {}
    bool IsOpen() const { return m_in.is_open(); }

    // The values of the next line; false at the end.
    bool Next(std::vector<std::string>& values)
    {
        // Cleared before the end test, so a caller that ignores the result sees no values at the
        // end of the file. The header checks rely on this.
        values.clear();
        if (m_ended)
            return false;
        std::string line;
        // Characters are taken one at a time from the buffer, so an overlong line is given up
        // early instead of being stored whole.
        std::streambuf* buf = m_in.rdbuf();
        // Tells an empty line, which returns true with no values, from the end of the file. A last
        // line without a line end still counts.
        bool any = false;
        for (;;) {
            const int c = buf->sbumpc();
            if (c == std::char_traits<char>::eof())
                break;
            any = true;
            if (c == '\n')
                break;
            line.push_back(static_cast<char>(c));
            // With a limit of 100, the 102nd character stops the reading here. 101 characters may
            // still be 100 and a CR, which is settled after the CR is dropped.
            if (line.size() > m_limit + 1) {  // room for a CR before the line end
                m_ended = true;
                return false;
            }
        }
        if (!any) {
            m_ended = true;
            return false;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Catches the one length the loop lets through: 101 characters with no CR among them, at a
        // limit of 100.
        if (line.size() > m_limit) {
            m_ended = true;
            return false;
        }
        std::size_t pos = 0;
        while (pos < line.size()) {
            while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
                ++pos;
            const std::size_t start = pos;
            while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t')
                ++pos;
            // Blanks at the end of the line leave pos equal to start, so they add no empty value.
            if (pos > start)
                values.emplace_back(line.substr(start, pos - start));
        }
        return true;
    }

private:
    orva::RegularFileInput m_in;
    std::size_t m_limit;
    bool m_ended = false;
};

// The leading integer of a value, as atoi takes it (0 without leading digits), held to int.
int LeadingInt(std::string_view text)
{
    // Blanks are not skipped here, because the reader has already split the values at them.
    // "12abc" gives 12 and "2.5" gives 2.
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    long long v = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        v = v * 10 + (text[pos++] - '0');
        // Holding v at one above the int maximum in each round keeps the next multiplication
        // within long long. It also leaves room for the int minimum: "-9999999999" ends as
        // -2147483648, while "9999999999" is cut to 2147483647 below.
        if (v > std::numeric_limits<int>::max())
            v = std::numeric_limits<int>::max() + 1LL;
    }
    v = negative ? -v : v;
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Works on a copy and changes only `ok` and `message`, so the caption and the counts found before
// the failure reach the caller.
SeriesFileCheck Fail(SeriesFileCheck check, const std::wstring& message)
{
    check.ok = false;
    check.message = message;
    return check;
}

std::wstring LineMessage(int line, const std::wstring& rest)
{
    return L"Line No. " + std::to_wstring(line) + rest;
}

// Counts the entry lines after line 1: a line without values is skipped, a line whose
// value count `fits` is an entry, any other gives the line message. With `stopAtCount` the
// reading ends once `count` entries are found; otherwise it goes to the end of the file.
template <class Fits>
bool CountEntries(LimitedLineReader& in, int count, bool stopAtCount, Fits fits, const std::wstring& lineRest,
                  SeriesFileCheck& check, int& entries)
{
    std::vector<std::string> values;
    int line = 1;
    entries = 0;
    // The count is tested before the next line is fetched, so with `stopAtCount` whatever follows
    // the last entry is never looked at. A negative count is never reached, and the reading then
    // runs to the end of the file. An overlong line also ends the loop, so it shows up as a wrong
    // count in the caller and not as a line message.
    while (!(stopAtCount && entries == count) && in.Next(values)) {
        ++line;
        if (values.empty())
            continue;
        if (!fits(values.size())) {
            check = Fail(check, LineMessage(line, lineRest));
            return false;
        }
        ++entries;
        check.lastEntryValueCount = static_cast<int>(values.size());
    }
    return true;
}

// ".dhg" and ".dsg": N on line 1, then N entries of two or three values.
SeriesFileCheck CheckFlowHydrograph(LimitedLineReader& in, SeriesFileCheck check)
{
    std::vector<std::string> values;
    // The result can be ignored: an empty file leaves no values, which the size test refuses.
    in.Next(values);
    if (values.size() != 1)
        return Fail(check, L"There should be only one entry in the first line.");
    const int n = LeadingInt(values[0]);
    check.declaredCount = n;
    // A header that does not start with a number also arrives here as 0. A negative count passes
    // this test and fails the comparison with the entries found.
    if (n == 0)
        return Fail(check, kZeroOrdinates);
    int entries = 0;
    // Entries of two and of three values may be mixed in one file; lastEntryValueCount then holds
    // the width of the last one.
    if (!CountEntries(in, n, true, [](std::size_t c) { return c == 2 || c == 3; }, L" should contain two or three entries.",
                      check, entries))
        return check;
    if (entries != n)
        return Fail(check, kHydrographCount);
    check.ok = true;
    return check;
}

// ".sbc", ".cbc", ".bbc": G and T on line 1, then T entries of G + 2 values.
SeriesFileCheck CheckSediment(LimitedLineReader& in, SeriesFileCheck check)
{
    std::vector<std::string> values;
    in.Next(values);
    if (values.size() != 2)
        return Fail(check, L"There should be two entries in the first line.");
    const int g = LeadingInt(values[0]);
    const int t = LeadingInt(values[1]);
    check.sizeGroups = g;
    check.declaredCount = t;
    if (g == 0)
        return Fail(check, L"The size groups should be greater than zero.");
    if (t == 0)
        return Fail(check, L"The time steps should be greater than zero.");
    // Widened before adding, because a group count held to the int maximum would overflow with 2
    // more. With G = 3, each entry line must hold 5 values.
    const long long width = static_cast<long long>(g) + 2;
    int entries = 0;
    if (!CountEntries(in, t, true, [&](std::size_t c) { return static_cast<long long>(c) == width; },
                      L" should contain " + std::to_wstring(width) + L"  entries.", check, entries))
        return check;
    if (entries != t)
        return Fail(check,
                    L"The number of sediment discharge and time entries must equal the number of ordinates specified.");
    check.ok = true;
    return check;
}

// ".rcv", ".shg" (entries of two values) and ".thg" (rows of five): one count on line 1,
// then exactly that many entries, read to the end.
SeriesFileCheck CheckCountedTable(LimitedLineReader& in, SeriesFileCheck check, std::size_t width,
                                  const wchar_t* lineRest, bool needsRows)
{
    std::vector<std::string> values;
    in.Next(values);
    if (values.size() != 1)
        return Fail(check, L"There should be one entry in the first line.");
    const int n = LeadingInt(values[0]);
    check.declaredCount = n;
    if (n == 0)
        return Fail(check, kZeroOrdinates);
    int entries = 0;
    // Reading on past the declared count is what catches surplus rows: a header of 3 followed by 4
    // rows fails the comparison below, whereas the flow and sediment checks would stop after the
    // third.
    if (!CountEntries(in, n, false, [&](std::size_t c) { return c == width; }, lineRest, check, entries))
        return check;
    if (entries != n)
        return Fail(check, kHydrographCount);
    if (needsRows && entries == 0)
        return Fail(check, L"There are no entries in the hydrograph file.");
    check.ok = true;
    return check;
}

// A file that passed the page's rules is read once more the way the compile of the model
// inputs reads it, so that a file the compile would refuse is refused here, with its words.
SeriesFileCheck CheckAsCompiled(SeriesFileKind kind, const std::wstring& path, SeriesFileCheck check)
{
    boundary::SeriesKind compiled = boundary::SeriesKind::Inflow;
    switch (kind) {
    case SeriesFileKind::DischargeHydrograph:
    case SeriesFileKind::DischargeWaterSurface: compiled = boundary::SeriesKind::Inflow; break;
    case SeriesFileKind::InletSuspendedLoad:
    case SeriesFileKind::InletBedLoad:
    case SeriesFileKind::OutletSuspendedLoad:
    case SeriesFileKind::OutletBedLoad: compiled = boundary::SeriesKind::Sediment; break;
    case SeriesFileKind::RatingCurve:
    case SeriesFileKind::StageHydrograph: compiled = boundary::SeriesKind::WaterLevel; break;
    case SeriesFileKind::TemperatureProfile: return check;  // not part of that compile
    }
    std::string text;
    std::wstring reason;
    boundary::SeriesTable table;
    // The file is read afresh from its path, since the line reader has already moved through it,
    // and this second opening can fail on its own.
    if (!orva::ReadWholeFile(orva::Narrow(path), text))
        return Fail(check, kCannotOpen);
    if (!boundary::ParseSeriesFile(text, compiled, table, reason))
        return Fail(check, L"WARNING: Error detected! The series file " + boundary::SeriesFileRefusal(orva::Widen(orva::FileNamePart(orva::Narrow(path))), reason));
    return check;
}

}

std::wstring SeriesFileCaption(SeriesFileKind kind)
{
    switch (kind) {
    case SeriesFileKind::DischargeHydrograph: return L"ORVA_GUI-Discharge Hydrograph File Error";
    case SeriesFileKind::DischargeWaterSurface: return L"ORVA_GUI-Discharge+WS Hydrograph File Error";
    case SeriesFileKind::InletSuspendedLoad: return L"ORVA_GUI-Sediment BC File Error";
    case SeriesFileKind::InletBedLoad: return L"ORVA_GUI-Bedload Sediment BC File Error";
    case SeriesFileKind::OutletSuspendedLoad: return L"ORVA_GUI-Suspended Sediment BC File Error";
    case SeriesFileKind::OutletBedLoad: return L"ORVA_GUI-Bedload Sediment BC File Error";
    case SeriesFileKind::RatingCurve: return L"ORVA_GUI-Rating Curve File Error";
    case SeriesFileKind::StageHydrograph: return L"ORVA_GUI-Stage Hydrograph File Error";
    case SeriesFileKind::TemperatureProfile: return L"ORVA_GUI-Temperature Hydrograph File Error";
    }
    // Reached only for a value outside the enumerators.
    return {};
}

SeriesFileCheck CheckSeriesFile(SeriesFileKind kind, const std::wstring& path)
{
    SeriesFileCheck check;
    // Set before the first test, so that a failure at any later step carries the caption.
    check.caption = SeriesFileCaption(kind);
    const bool shortLines =
        kind == SeriesFileKind::RatingCurve || kind == SeriesFileKind::StageHydrograph || kind == SeriesFileKind::TemperatureProfile;
    if (path.empty())
        return Fail(check, kCannotOpen);
    // The limit decides what can be read at all: a line of 101 characters in a ".rcv" file ends
    // the reading there, and the entries after it are not counted.
    LimitedLineReader in(path, shortLines ? 100 : 500);
    if (!in.IsOpen())
        return Fail(check, kCannotOpen);
    switch (kind) {
    case SeriesFileKind::DischargeHydrograph:
    case SeriesFileKind::DischargeWaterSurface: check = CheckFlowHydrograph(in, check); break;
    case SeriesFileKind::InletSuspendedLoad:
    case SeriesFileKind::InletBedLoad:
    case SeriesFileKind::OutletSuspendedLoad:
    case SeriesFileKind::OutletBedLoad: check = CheckSediment(in, check); break;
    case SeriesFileKind::RatingCurve:
    case SeriesFileKind::StageHydrograph: check = CheckCountedTable(in, check, 2, L" should contain two entries.", false); break;
    case SeriesFileKind::TemperatureProfile:
        check = CheckCountedTable(in, check, 5, L" should contain five entries.", true);
        break;
    }
    // The second reading can still turn a passed layout into a refusal. A layout that failed keeps
    // its own message.
    return check.ok ? CheckAsCompiled(kind, path, check) : check;
}

SeriesFileCheck CheckSedimentSizeClasses(const std::wstring& path, int sizeClassCount, bool bedLoad)
{
    SeriesFileCheck check;
    check.caption = L"ORVA_GUI-Error";
    orva::RegularFileInput in(orva::Narrow(path));
    // Keeps the digit grouping of the global locale out of the number.
    in.imbue(std::locale::classic());
    int groups = 0;
    // A failed extraction can leave a limit value behind, so it is set back to 0. A file without a
    // leading integer thus agrees only with a case of 0 size classes.
    if (!(in >> groups))
        groups = 0;
    check.sizeGroups = groups;
    if (groups != sizeClassCount)
        return Fail(check, bedLoad ? L"The size classes in bbc file are incompatiable with the defined size classes!"
                                   : L"The size classes in sbc file are incompatiable with the defined size classes!");
    check.ok = true;
    return check;
}
