#include "boundary/boundary_series_file.h"

#include <algorithm>

#include "platform/message_text.h"
#include "platform/text_reader.h"

namespace boundary {

namespace {

// Fractions per row beyond this are no sediment file of this system.
constexpr int kMaxGroups = 1000;

// The whitespace-separated values of a line.
int ValueCount(std::string_view line)
{
    orva::TokenScanner scan(line);
    int count = 0;
    std::string_view token;
    while (scan.ReadToken(token))
        ++count;
    return count;
}

// Values on the first data line, looking at its first 100 characters. Lines without values
// are no rows: the pages accept them anywhere after the count.
int ColumnsOfFirstRow(std::string_view rest)
{
    orva::LineReader lines(rest);
    std::string_view line;
    do {
        if (!lines.Next(line))
            return 0;
    } while (orva::Trim(line).empty());
    return ValueCount(line.substr(0, std::min<std::size_t>(line.size(), 100)));
}

}

bool ParseSeriesFile(std::string_view text, SeriesKind kind, SeriesTable& table, std::wstring& reason)
{
    // The table's storage is kept: a caller reading many files reuses it.
    table.rows = table.columns = table.groups = 0;
    table.values.clear();
    orva::TokenScanner scan(text);
    int rows = 0;
    if (kind == SeriesKind::Sediment) {
        if (!scan.ReadInt(table.groups) || !scan.ReadInt(rows)) {
            reason = L"its first line does not hold the size-group count and the row count.";
            return false;
        }
        if (table.groups < 0 || table.groups > kMaxGroups) {
            reason = L"its size-group count " + std::to_wstring(table.groups) + L" is out of range.";
            return false;
        }
        table.columns = 2 + table.groups;
    } else if (!scan.ReadInt(rows)) {
        reason = L"its first line does not hold the row count.";
        return false;
    }
    if (rows < 0) {
        reason = L"its row count " + std::to_wstring(rows) + L" is negative.";
        return false;
    }
    scan.SkipLine();
    if (kind != SeriesKind::Sediment) {
        table.columns = rows == 0 ? 2 : ColumnsOfFirstRow(text.substr(scan.Position()));
        const bool fits = table.columns == 2 || (kind == SeriesKind::Inflow && table.columns == 3);
        if (!fits) {
            reason = L"its rows hold " + orva::CountText(table.columns, L"value", L"values") + L" where " +
                     (kind == SeriesKind::Inflow ? L"2 or 3" : L"2") + L" are expected.";
            return false;
        }
    }
    auto fewerRows = [&] {
        reason = L"it holds fewer rows than its count " + std::to_wstring(rows) + L".";
        table.values.clear();
        return false;
    };
    const long long wanted = static_cast<long long>(rows) * table.columns;
    // Every value takes at least two characters.
    const long long room = static_cast<long long>(text.size() - scan.Position()) / 2 + 1;
    if (wanted > room)
        return fewerRows();
    table.values.reserve(static_cast<std::size_t>(wanted));
    // A row is one line of exactly `columns` values: a file whose rows mix widths would
    // otherwise be read as a stream of numbers and give other rows than it shows.
    orva::LineReader lines(text.substr(scan.Position()));
    const std::size_t headerLines = static_cast<std::size_t>(
        std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(scan.Position()), '\n'));
    std::string_view line;
    for (int row = 0; row < rows;) {
        if (!lines.Next(line))
            return fewerRows();
        const int found = ValueCount(line);
        if (found == 0)
            continue;
        if (found != table.columns) {
            reason = L"its line " + std::to_wstring(headerLines + lines.LineNumber()) + L" holds " +
                     orva::CountText(found, L"value", L"values") + L" where " + std::to_wstring(table.columns) +
                     L" are expected.";
            table.values.clear();
            return false;
        }
        orva::TokenScanner values(line);
        for (int k = 0; k < table.columns; ++k) {
            double v = 0;
            if (!values.ReadDouble(v))
                return fewerRows();
            table.values.push_back(v);
        }
        ++row;
    }
    table.rows = rows;
    return true;
}

std::wstring SeriesFileRefusal(const std::wstring& name, const std::wstring& reason)
{
    return L"cannot be used:\n" + (name.empty() ? std::wstring(L"(no file)") : name) + L"\n" + reason;
}

}
