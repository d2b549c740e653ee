#pragma once
// The number formats the program's files use, written in the classic "C" locale
// whatever the user's locale. Every writer formats through these; the text is printf's,
// byte for byte, at a fraction of its cost.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace orva {

// Fixed notation with the given number of decimals ("%.8f"); 8 and 10 are the usual ones.
std::string FormatFixed(double value, int decimals);
// What an output stream writes for a double by default: 6 significant digits, "%g".
std::string FormatDefault(double value);
// Like FormatDefault with another number of significant digits ("%.<digits>g").
std::string FormatGeneral(double value, int significantDigits);
// Scientific notation with the given digits after the point ("%.<digits>e", e.g. 1.500000e+01).
std::string FormatScientific(double value, int decimals);
// Scientific notation whose exponent has at least three digits, as the probe reports
// quote it ("%.8e" of 125 is 1.25000000e+002).
std::string FormatScientificExp3(double value, int decimals);
std::string FormatInt(long long value);
// A number for a person to read, as the legend writes its labels: fixed notation with
// `decimals` digits after the point (the legend's 3), more while that text is more than a
// thousandth of the value off (a small value does not read 0.000); at most 15.
std::string FormatShown(double value, int decimals = 3);

// Appending forms, for writers that build a whole file in one buffer.
void AppendFixed(std::string& out, double value, int decimals);
void AppendDefault(std::string& out, double value);
void AppendGeneral(std::string& out, double value, int significantDigits);
void AppendScientific(std::string& out, double value, int decimals);
void AppendScientificExp3(std::string& out, double value, int decimals);
// The values in scientific notation, separated by one TAB, and a line end.
void AppendScientificLine(std::string& out, std::initializer_list<double> values, int decimals);
void AppendInt(std::string& out, long long value);

// The same forms for loops that write millions of numbers: each goes into a small block
// here, and the block onto the text when full (and at the end), instead of one append per
// number. The text must not be changed otherwise while the writer lives.
class NumberWriter {
public:
    explicit NumberWriter(std::string& out) : m_out(out) {}
    ~NumberWriter() { Flush(); }
    NumberWriter(const NumberWriter&) = delete;
    NumberWriter& operator=(const NumberWriter&) = delete;
    void Scientific(double value, int decimals);  // AppendScientific
    void Fixed(double value, int decimals);       // AppendFixed
    void Int(long long value);                    // AppendInt
    // `count` little-endian 4-byte reals (floats) or integers read from `bytes`, each in
    // the form above and followed by `after`: one call for a run of a record's values.
    void ScientificReals(const char* bytes, std::size_t count, int decimals, char after);
    void Ints(const char* bytes, std::size_t count, char after);
    void Char(char c)
    {
        Room(1);
        *m_at++ = c;
    }
    void Flush();

private:
    static constexpr std::size_t kBlock = 4096;
    void Room(std::size_t n)
    {
        if (static_cast<std::size_t>(m_block + kBlock - m_at) < n)
            Flush();
    }
    std::string& m_out;
    char m_block[kBlock];
    char* m_at = m_block;
};

// UTF-8 <-> wide strings; paths and files are UTF-8, user-interface text is wide.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

}
