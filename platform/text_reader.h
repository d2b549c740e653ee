#pragma once
// Reading text files fast and safely: a whole file into one buffer, lines that end in
// LF or CR LF, and whitespace-separated numbers parsed with std::from_chars in the
// classic locale.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orva {

// Reads the whole file; false (and out left empty) when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& out);

// Walks lines of a buffer; the line returned excludes the LF and a CR before it.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}
    bool Next(std::string_view& line);
    bool AtEnd() const { return m_pos >= m_text.size(); }
    std::size_t LineNumber() const { return m_line; }
    std::size_t Position() const { return m_pos; }
    // The unread rest of the buffer, from the start of the next line.
    std::string_view Rest() const { return m_text.substr(m_pos); }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_line = 0;
};

// Whitespace-separated tokens and numbers, the way a C++ stream reads them with >>,
// but without locale work. Every read reports failure instead of leaving a stale value;
// after a failure Failed() stays true.
class TokenScanner {
public:
    explicit TokenScanner(std::string_view text) : m_text(text) {}

    bool ReadDouble(double& value);
    bool ReadFloat(float& value);
    bool ReadInt(int& value);
    bool ReadInt64(long long& value);
    // Next whitespace-delimited token.
    bool ReadToken(std::string_view& token);
    // Rest of the current line (without its end), then moves past the end of the line.
    bool ReadLine(std::string_view& line);
    // Skips the rest of the current line including its end.
    void SkipLine();
    void SkipWhitespace();

    bool AtEnd();
    bool Failed() const { return m_failed; }
    void ClearFailure() { m_failed = false; }
    std::size_t Position() const { return m_pos; }
    void SetPosition(std::size_t pos) { m_pos = pos < m_text.size() ? pos : m_text.size(); }
    std::string_view Text() const { return m_text; }

private:
    template <class Number>
    bool ReadNumber(Number& value);

    std::string_view m_text;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

// Parses a whole token as a number; false when the token is not entirely a number.
// Accepts the forms C's strtod accepts in the "C" locale: a leading '+', "1.", ".5",
// exponents, and Fortran's "D" exponent is not accepted.
bool ParseDouble(std::string_view token, double& value);
bool ParseInt(std::string_view token, int& value);

// The number a text starts with (after blanks), as C's atof reads it: 0 when it starts
// with none.
double LeadingDouble(std::string_view text);

// Trims blanks, TABs, CR and LF from both ends.
std::string_view Trim(std::string_view text);

}
