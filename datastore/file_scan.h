#pragma once
// Whole-token reads over orva::TokenScanner for the case-file readers: a number must end
// at a blank or at the end of the text, so "0.5" is never taken as the integer 0 followed
// by ".5", and a reader that stops can say on which line.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_reader.h"

namespace file_scan {

inline bool AtDelimiter(const orva::TokenScanner& scanner)
{
    const std::string_view text = scanner.Text();
    const std::size_t pos = scanner.Position();
    if (pos >= text.size())
        return true;
    const char c = text[pos];
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

inline bool Int(orva::TokenScanner& scanner, int& value)
{
    return scanner.ReadInt(value) && AtDelimiter(scanner);
}

inline bool Int64(orva::TokenScanner& scanner, long long& value)
{
    return scanner.ReadInt64(value) && AtDelimiter(scanner);
}

inline bool Double(orva::TokenScanner& scanner, double& value)
{
    return scanner.ReadDouble(value) && AtDelimiter(scanner);
}

// 1-based number of the line holding byte `position` (the end of the text counts as
// the last line).
int LineNumberAt(std::string_view text, std::size_t position);

// "Line N: " + what, N the line of the scanner's next unread value.
std::wstring AtLine(const orva::TokenScanner& scanner, std::wstring_view what);

// Number of blank- or TAB-separated values on a line.
int CountValues(std::string_view line);

// A text of one record per line, from `begin` (the start of a line), cut into `parts`
// pieces of about equal size for as many readers: piece k runs from `starts[k]` (a line
// start) to the next piece's start (the last to the text's end), with `linesBefore[k]`
// lines before it. The counts are only right when every line there holds one record; the
// reader of each piece but the last checks that it ended at the next start with that many
// (ReachedStart). False when the text has too few lines for that many pieces.
struct LineSplit {
    std::vector<std::size_t> starts;
    std::vector<std::size_t> linesBefore;
};
bool SplitAtLines(std::string_view text, std::size_t begin, int parts, LineSplit& split);
// Whether a reader that stopped at `position` left only blanks and line ends before `start`.
bool ReachedStart(std::string_view text, std::size_t position, std::size_t start);
// Runs read(k, first) for every piece k of `split`, the first on this thread (`first` true:
// the one that reports progress) and the others beside it, one thread each. True when every
// piece read whole: its reader returned true, and each but the last stopped where the next
// starts (`position`, which read sets to where it stopped).
bool ReadPiecesBeside(std::string_view text, const LineSplit& split,
                      const std::function<bool(std::size_t k, bool first, std::size_t& position)>& read);

}
