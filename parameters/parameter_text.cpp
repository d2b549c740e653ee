/*
 * Output grows in one string and input comes from one scanner, each with a single flag of state.
 * On the writing side the flag says whether the current row already holds an item, which decides
 * where TABs go; on the reading side it records the first failure, so a caller can chain reads and
 * test Ok once at the end.
 */
#include "parameters/parameter_text.h"

#include "platform/number_format.h"
#include "platform/seams.h"

namespace parameter_io {

// The TAB goes before an item, not after it, so Row(1, 2) gives "1", TAB, "2" with nothing
// trailing before the line end.
void TextBuilder::Separate()
{
    if (m_lineStarted)
        m_text += '\t';
    m_lineStarted = true;
}

void TextBuilder::AppendNumber(double value)
{
    if (m_decimals < 0)
        orva::AppendDefault(m_text, value);
    else
        orva::AppendFixed(m_text, value, m_decimals);
}

TextBuilder& TextBuilder::Word(std::string_view word)
{
    Separate();
    m_text += word;
    return *this;
}

TextBuilder& TextBuilder::Value(double value)
{
    Separate();
    AppendNumber(value);
    return *this;
}

TextBuilder& TextBuilder::Value(int value)
{
    Separate();
    orva::AppendInt(m_text, value);
    return *this;
}

// Puts no TAB in front, so it must not follow Word or Value in a row: Value(1) then
// ValueThenTab(2) would give "12". Clearing the flag keeps a following Value from adding a second
// TAB.
TextBuilder& TextBuilder::ValueThenTab(double value)
{
    AppendNumber(value);
    m_text += '\t';
    m_lineStarted = false;
    return *this;
}

TextBuilder& TextBuilder::ValueThenTab(int value)
{
    orva::AppendInt(m_text, value);
    m_text += '\t';
    m_lineStarted = false;
    return *this;
}

TextBuilder& TextBuilder::EndLine()
{
    m_text += m_lineEnd;
    m_lineStarted = false;
    return *this;
}

// The flag is tested first, so the scanner is not asked again after a failure. Reading into a
// local is what keeps the target unchanged.
bool ValueReader::Get(double& target)
{
    double v = 0;
    if (!m_ok || !m_scanner.ReadDouble(v))
        return m_ok = false;
    target = v;
    return true;
}

bool ValueReader::Get(int& target)
{
    int v = 0;
    if (!m_ok || !m_scanner.ReadInt(v))
        return m_ok = false;
    target = v;
    return true;
}

bool ValueReader::SkipDouble()
{
    double scratch = 0;
    return Get(scratch);
}

bool ValueReader::SkipInt()
{
    int scratch = 0;
    return Get(scratch);
}

void ValueReader::SkipLine()
{
    if (m_ok)
        m_scanner.SkipLine();
}

std::size_t ValueReader::Remaining() const
{
    return m_scanner.Text().size() - m_scanner.Position();
}

}

namespace parameter_io {

void ReportCountOutOfRange(const std::string& path, const wchar_t* what, long long value, long long minimum,
                           long long maximum)
{
    orva::ShowMessage(L"The number of " + std::wstring(what) + L" in the file " + orva::Widen(path) +
                          L" is out of range: " + std::to_wstring(value) + L" (" + std::to_wstring(minimum) +
                          L" to " + std::to_wstring(maximum) + L" allowed).",
                      L"ORVA_GUI-Error", orva::MessageIcon::Error);
}

}
