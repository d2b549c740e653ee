#pragma once
// Building and scanning the plain-text parameter files: TAB-separated rows in one number
// format per file, and readers that take whitespace-separated values in a fixed order
// and stop at the first value that does not parse.
#include <string>
#include <string_view>

#include "platform/text_reader.h"

namespace parameter_io {

// Rows of TAB-separated items. Doubles use fixed notation with `fixedDecimals`
// decimals, or the stream default (6 significant digits) when it is negative.
class TextBuilder {
public:
    // `fixedDecimals` for the stream default.
    static constexpr int kDefaultNotation = -1;

    TextBuilder(int fixedDecimals, const char* lineEnd) : m_decimals(fixedDecimals), m_lineEnd(lineEnd) {}

    TextBuilder& Word(std::string_view word);
    TextBuilder& Value(double value);
    TextBuilder& Value(int value);
    // An item followed by a TAB, for the rows that end in a TAB.
    TextBuilder& ValueThenTab(double value);
    TextBuilder& ValueThenTab(int value);
    TextBuilder& EndLine();

    // A row of keywords, then the line end.
    template <class... Words>
    TextBuilder& Keywords(Words... words)
    {
        (Word(words), ...);
        return EndLine();
    }
    // A row of values, then the line end.
    template <class... Values>
    TextBuilder& Row(Values... values)
    {
        (Value(values), ...);
        return EndLine();
    }

    const std::string& Text() const { return m_text; }

private:
    void Separate();
    void AppendNumber(double value);

    std::string m_text;
    int m_decimals;
    const char* m_lineEnd;
    bool m_lineStarted = false;
};

// Whitespace-separated values in order. After the first failure every further read
// fails too and leaves its target unchanged.
class ValueReader {
public:
    explicit ValueReader(std::string_view text) : m_scanner(text) {}

    bool Get(double& target);
    bool Get(int& target);
    // A value that is read and dropped.
    bool SkipDouble();
    bool SkipInt();
    // Skips the rest of the current line including its end (a keyword line as a whole
    // when at the start of one).
    void SkipLine();
    bool Ok() const { return m_ok; }
    // Characters not yet read; a bound for counts of rows read from the file.
    std::size_t Remaining() const;

private:
    orva::TokenScanner m_scanner;
    bool m_ok = true;
};

}

namespace parameter_io {

// A size-class density outside 1000 to 3000 kg/m^3 is replaced by 2650 where the files
// say so.
inline bool DensityInRange(double density)
{
    return density >= 1000.0 && density <= 3000.0;
}

// The message for a count read from a parameter file outside what the record holds;
// the reader stops there.
void ReportCountOutOfRange(const std::string& path, const wchar_t* what, long long value, long long minimum,
                           long long maximum);

}
