/*
 * Checks that the geometry, flow and sediment files of a case are present and begin as expected,
 * and warns the user when one does not. Only the first lines or leading binary values are looked
 * at, not the whole file. The flow and sediment checks first run the geometry check on the current
 * project key, which also stores the mesh layout kind in the global data, so g_pGlobalData must be
 * set before any of them. A result of 0 means the check failed or the kind is unknown; other
 * results depend on the method.
 */
#include "playback/input_file_checker.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "datastore/global_data.h"
#include "datastore/path_functions.h"
#include "platform/binary_reader.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/seams.h"
#include "platform/text_reader.h"

namespace {

const wchar_t* const kGeometryOpenCaption = L"ORVA_GUI-Geometry File Open Error";
const wchar_t* const kGeometryReadCaption = L"ORVA_GUI-Geometry File Reading Error";
const wchar_t* const kFlowCaption = L"ORVA_GUI-Flow Results File Open Error";
const wchar_t* const kSedimentCaption = L"ORVA_GUI-Sediment Results File Open Error";

void Report(const std::wstring& text, const wchar_t* caption)
{
    orva::ShowMessage(text, caption, orva::MessageIcon::Warning, orva::MessageButtons::Ok);
}

// The next line of the stream cut to the first `limit` - 1 characters, without its line
// end; false at the end of the file.
bool ReadLine(std::istream& in, std::size_t limit, std::string& line)
{
    if (!std::getline(in, line))
        return false;
    // getline leaves the carriage return of a Windows line end in place.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // A limit of 150 keeps at most 149 characters. The limit must be at least 1, or the
    // subtraction wraps around.
    if (line.size() > limit - 1)
        line.resize(limit - 1);
    return true;
}

std::vector<std::string_view> SplitBlanks(std::string_view line)
{
    // The entries are views into the caller's line, so they are valid only while that string is
    // unchanged. Runs of blanks count as one separator: "10  20" gives two entries.
    std::vector<std::string_view> entries;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r'))
            ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != '\r')
            ++pos;
        if (pos > start)
            entries.push_back(line.substr(start, pos - start));
    }
    return entries;
}

// The leading integer of the entry, as atoi reads it; 0 when there is none.
int LeadingEntryInt(std::string_view entry)
{
    std::size_t end = 0;
    if (end < entry.size() && (entry[end] == '-' || entry[end] == '+'))
        ++end;
    while (end < entry.size() && entry[end] >= '0' && entry[end] <= '9')
        ++end;
    int value = 0;
    // Only the sign and digits reach ParseInt, so "12.5" gives 12.
    return orva::ParseInt(entry.substr(0, end), value) ? value : 0;
}

std::wstring LineMessage(int line, const wchar_t* rest)
{
    return L"Line No. " + std::to_wstring(line) + rest;
}

}

int CInputFileChecker::CheckGeometryFile(const std::wstring& stem)
{
    if (stem.empty()) {
        Report(L"First open a file using File->Open.", kGeometryOpenCaption);
        return 0;
    }
    // The ".geo" file is preferred and ".ge_" is the fallback. The messages below name whichever
    // path was chosen.
    std::wstring path = stem + L".geo";
    if (!orva::IsRegularFile(orva::Narrow(path)))
        path = stem + L".ge_";
    orva::RegularFileInput in(orva::Narrow(path));
    if (!in) {
        Report(L"Geometry file is not present.", kGeometryOpenCaption);
        return 0;
    }
    std::string line;
    ReadLine(in, 150, line);
    const auto first = SplitBlanks(line);
    if (first.size() != 2 && first.size() != 3) {
        Report(LineMessage(1, L" should contain two or three entries.\n") + path, kGeometryReadCaption);
        return 0;
    }
    // Two entries give layout 2. With three, the third decides: 5 gives 3, while 0, a negative
    // number or text gives 4.
    int layout = 2;
    if (first.size() == 3)
        layout = LeadingEntryInt(first[2]) > 0 ? 3 : 4;
    g_pGlobalData->m_meshLayoutKind = layout;
    if (layout == 2 || layout == 3) {
        // If the first line ended the file without a line end, the next getline fails and leaves
        // the string untouched. Clearing it keeps the first line's entries from being counted
        // again.
        line.clear();
        ReadLine(in, 150, line);
        const std::size_t count = SplitBlanks(line).size();
        // Eight entries replace layout 2 or 3 with 5. Six entries, or a blank or absent line, keep
        // the layout; any other count is refused. Layout 4 skips this check.
        if (count == 8) {
            g_pGlobalData->m_meshLayoutKind = 5;
        } else if (count != 6 && count != 0) {
            Report(LineMessage(2, L" should contain six entries.\n") + path, kGeometryReadCaption);
            return 0;
        }
    }
    return 1;
}

int CInputFileChecker::CheckCurrentGeometryFile()
{
    return CheckGeometryFile(g_pGlobalData->m_projectKey);
}

// Returns the kind itself when the file passes, 1 when it opens but lacks the expected start, and
// 0 otherwise. Kinds begin at 2, so 1 cannot be mistaken for one.
int CInputFileChecker::CheckFlowResultFile(int kind, const std::wstring& path)
{
    if (!CheckCurrentGeometryFile())
        return 0;
    if (kind == 2 || kind == 3) {
        const bool final = kind == 3;
        orva::RegularFileInput in(orva::Narrow(path));
        if (!in) {
            Report(final ? L"Final flow results file is not present." : L"Intermediate flow results file is not present.",
                   kFlowCaption);
            return 0;
        }
        std::string line;
        ReadLine(in, 200, line);
        // Any count other than three is reported as empty, not just a blank line.
        if (SplitBlanks(line).size() != 3) {
            Report(std::wstring(final ? L"Final flow results file is empty." : L"Intermediate flow results file is empty.") +
                       L"\n" + path,
                   kFlowCaption);
            return 1;
        }
        return kind;
    }
    if (kind == 4) {
        orva::BinaryReader in;
        if (!in.Open(orva::Narrow(path))) {
            Report(L"Flow history file is not present.", kFlowCaption);
            return 0;
        }
        double first = 0, second = 0;
        // The two values are not examined; it is enough that 16 bytes can be read.
        if (!in.ReadDouble(first) || !in.ReadDouble(second)) {
            Report(L"Flow history file is empty.\n" + path, kFlowCaption);
            return 1;
        }
        return 4;
    }
    return 0;
}

int CInputFileChecker::CheckSedimentResultFile(const int& kind, const std::wstring& path)
{
    if (!CheckCurrentGeometryFile())
        return 0;
    const CGlobalData& g = *g_pGlobalData;
    std::wstring projectName;
    SplitPath(g.m_projectKey, projectName, 1);
    const std::wstring bedPath = g.LoadedCaseFolder() + L"/" + projectName + L".bed";
    // The ".bed" file is required for every kind. The stream is a temporary that only tests
    // whether the file opens.
    if (!orva::RegularFileInput(orva::Narrow(bedPath))) {
        Report(L"File could not be opened.", kSedimentCaption);
        return 0;
    }
    if (kind == 1 || kind == 2) {
        const bool final = kind == 2;
        orva::RegularFileInput in(orva::Narrow(path));
        if (!in) {
            Report(final ? L"Final sediment results file is not present."
                         : L"Intermediate sediment results file is not present.",
                   kSedimentCaption);
            return 0;
        }
        std::string line;
        ReadLine(in, 200, line);
        if (SplitBlanks(line).empty()) {
            Report(std::wstring(final ? L"Final sediment results file is empty."
                                      : L"Intermediate sediment results file is empty.") +
                       L"\n" + path,
                   kSedimentCaption);
            return 0;
        }
        std::string next;
        // The result is the leading integer of the first non-blank line after the first line: a
        // line "3 0.5" returns 3. Text there, or no such line, gives 0 without a message.
        while (std::getline(in, next)) {
            const auto entries = SplitBlanks(next);
            if (entries.empty())
                continue;
            return LeadingEntryInt(entries[0]);
        }
        return 0;
    }
    if (kind == 3) {
        orva::BinaryReader in;
        if (!in.Open(orva::Narrow(path))) {
            Report(L"Sediment history file is not present.", kSedimentCaption);
            return 0;
        }
        double time = 0;
        if (!in.ReadDouble(time)) {
            Report(L"Sediment history file is empty.", kSedimentCaption);
            return 0;
        }
        // The integer right after the leading time value is the result; a file that ends before it
        // gives 0 without a message.
        std::int32_t mode = 0;
        return in.ReadInt32(mode) ? mode : 0;
    }
    return 0;
}
