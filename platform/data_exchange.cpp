/*
 * Moves values between a dialog's controls and its model's members. Loading writes each control at
 * once; fetching parses a control's text or state and queues the assignment in m_pending, which
 * Finish runs only if nothing failed. The first failure records its control id, and each exchange
 * call after it returns at its start, so one fetch shows at most one message. Plain numbers go
 * through Number, which picks parser and messages by overloads on the member's type; the special
 * boxes add their own rules before or instead of it.
 */
#include "platform/data_exchange.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "platform/number_format.h"
#include "platform/seams.h"
#include "platform/text_reader.h"

namespace orva {

namespace {

std::string NarrowTrimmed(std::wstring_view text)
{
    std::string narrow;
    narrow.reserve(text.size());
    // wchar_t is signed on some platforms, so without the c >= 0 test a negative value would pass
    // c < 128 and be cast to some unrelated char.
    for (wchar_t c : text) {
        // Anything outside ASCII cannot be part of a number; keep it so the parse fails.
        narrow.push_back(c >= 0 && c < 128 ? static_cast<char>(c) : '\x7f');
    }
    return std::string(Trim(narrow));
}

// In the classic locale, as every number the program writes: a user's locale with a
// decimal comma gets the point its boxes read.
std::wstring FormatBound(double value, int digits = DBL_DIG)
{
    return Widen(FormatGeneral(value, digits));
}

// A text that would be a number with its one comma a point: a decimal comma.
bool HasDecimalComma(std::wstring_view text)
{
    const std::size_t comma = text.find(L',');
    // "2,5" goes on and is tried as "2.5"; "1,234,567" has a second comma, so it is no decimal
    // comma and gets the box's ordinary refusal.
    if (comma == std::wstring_view::npos || text.find(L',', comma + 1) != std::wstring_view::npos)
        return false;
    std::wstring pointed(text);
    pointed[comma] = L'.';
    double value = 0;
    return ParseExchangeDouble(pointed, value);
}

// What a box that takes numbers with decimals says of a text that is no number: a number
// typed with a decimal comma is told what to type instead, whatever the box's own refusal
// (the boxes read numbers in the classic locale only).
std::wstring NoNumberRefusal(std::wstring_view text, const std::wstring& refusal)
{
    return HasDecimalComma(text) ? std::wstring(kDecimalPointMessage) : refusal;
}

}

std::wstring IntegerRangeMessage(int minimum, int maximum)
{
    return L"Please enter an integer between " + std::to_wstring(minimum) + L" and " + std::to_wstring(maximum) + L".";
}

std::wstring NumberRangeMessage(double minimum, double maximum)
{
    return L"Please enter a number between " + FormatBound(minimum) + L" and " + FormatBound(maximum) + L".";
}

bool ParseExchangeInt(std::wstring_view text, int& value)
{
    // ParseInt refuses a value beyond int and anything after the digits.
    return ParseInt(NarrowTrimmed(text), value);
}

bool ParseExchangeDouble(std::wstring_view text, double& value)
{
    const std::string token = NarrowTrimmed(text);
    double parsed = 0;
    // NaN has to be stopped here: it compares false with both bounds, so the range test in Number
    // would let it through. value is left alone on failure.
    if (token.empty() || !ParseDouble(token, parsed) || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

std::wstring ExchangeText(int value)
{
    return std::to_wstring(value);
}

std::wstring ExchangeText(double value)
{
    return FormatBound(value);
}

std::wstring ExchangeText(float value)
{
    return FormatBound(value, FLT_DIG);
}

// The id doubles as the failure flag, with 0 for none, so controls that can fail need ids other
// than 0. The focus is set after the message call has returned.
void DataExchange::Fail(int id, const std::wstring& message)
{
    m_failedControl = id;
    ShowMessage(message, kExchangeCaption, MessageIcon::Warning, MessageButtons::Ok);
    m_controls.Focus(id);
}

void DataExchange::Text(int id, std::wstring& member)
{
    if (Failed())
        return;
    if (!Fetching())
        m_controls.SetText(id, member);
    else
        Defer(member, m_controls.GetText(id));
}

namespace {

// These overloads give the three types one name each for parsing and messages, so that Number is
// written once. ParseMessage uses its argument only for its type.
bool ParseExchange(std::wstring_view text, int& value) { return ParseExchangeInt(text, value); }
bool ParseExchange(std::wstring_view text, double& value) { return ParseExchangeDouble(text, value); }
bool ParseExchange(std::wstring_view text, float& value)
{
    double parsed = 0;
    // 1e39 is a finite double but above FLT_MAX (about 3.4e38); it must be refused before the
    // cast, which is undefined for a value out of range.
    if (!ParseExchangeDouble(text, parsed) || std::fabs(parsed) > FLT_MAX)
        return false;
    value = static_cast<float>(parsed);
    return true;
}
std::wstring ParseMessage(int) { return kIntegerMessage; }
std::wstring ParseMessage(double) { return kNumberMessage; }
std::wstring ParseMessage(float) { return kNumberMessage; }
std::wstring RangeMessage(int minimum, int maximum) { return IntegerRangeMessage(minimum, maximum); }
std::wstring RangeMessage(double minimum, double maximum) { return NumberRangeMessage(minimum, maximum); }
// Without this overload float bounds would be promoted to the double one and shown with 15 digits.
std::wstring RangeMessage(float minimum, float maximum)
{
    return L"Please enter a number between " + FormatBound(minimum, FLT_DIG) + L" and " +
           FormatBound(maximum, FLT_DIG) + L".";
}

// A number whose whole part lies outside an int's range: what no whole-number box may
// store, since a conversion would make it another number.
bool BeyondInt(double whole)
{
    return whole < static_cast<double>(INT_MIN) || whole > static_cast<double>(INT_MAX);
}

// The text of an integer box that is a whole number an int cannot hold.
bool IsIntegerBeyondInt(std::wstring_view text)
{
    double value = 0;
    return ParseExchangeDouble(text, value) && value == std::trunc(value) && BeyondInt(value);
}

}

// minimum and maximum are given together or both null, as only minimum is tested before both are
// read. Loading checks no range: a member outside it is shown as it is and refused when fetched.
template <class T>
void DataExchange::Number(int id, T& member, const T* minimum, const T* maximum, const std::wstring* refusal)
{
    if (Failed())
        return;
    if (!Fetching()) {
        m_controls.SetText(id, ExchangeText(member));
        return;
    }
    T value{};
    const std::wstring text = m_controls.GetText(id);
    if (!ParseExchange(text, value)) {
        if constexpr (std::is_same_v<T, int>) {
            // In a box for 0 to 100, "3000000000" gets the range message, while "2.5" is not whole
            // and falls through to the integer message. The dialog's own refusal goes before both.
            if (!refusal && IsIntegerBeyondInt(text)) {
                Fail(id, minimum ? RangeMessage(*minimum, *maximum) : IntegerRangeMessage(INT_MIN, INT_MAX));
                return;
            }
        }
        const std::wstring message = refusal ? *refusal : ParseMessage(value);
        // An integer box gives no advice on decimal commas: "2,5" typed as "2.5" would be refused
        // just the same.
        Fail(id, std::is_same_v<T, int> ? message : NoNumberRefusal(text, message));
        return;
    }
    if (minimum && (value < *minimum || value > *maximum)) {
        Fail(id, refusal ? *refusal : RangeMessage(*minimum, *maximum));
        return;
    }
    Defer(member, value);
}

void DataExchange::Int(int id, int& member)
{
    // The type is spelled out because T cannot be deduced from nullptr.
    Number<int>(id, member, nullptr, nullptr);
}

void DataExchange::Int(int id, int& member, int minimum, int maximum)
{
    Number(id, member, &minimum, &maximum);
}

void DataExchange::Int(int id, int& member, int minimum, int maximum, const std::wstring& refusal)
{
    Number(id, member, &minimum, &maximum, &refusal);
}

void DataExchange::TruncatedInt(int id, int& member)
{
    if (Failed())
        return;
    if (!Fetching()) {
        m_controls.SetText(id, ExchangeText(member));
        return;
    }
    double value = 0;
    if (const std::wstring text = m_controls.GetText(id); !ParseExchangeDouble(text, value)) {
        Fail(id, NoNumberRefusal(text, kNumberMessage));
        return;
    }
    // Truncation goes toward zero: -2.7 gives -2, and 2147483647.9 gives 2147483647, which still
    // fits. The range test must come before the cast to int, which is undefined beyond its limits.
    const double whole = std::trunc(value);
    if (BeyondInt(whole)) {
        Fail(id, NumberRangeMessage(INT_MIN, INT_MAX));
        return;
    }
    Defer(member, static_cast<int>(whole));
}

void DataExchange::Double(int id, double& member)
{
    Number<double>(id, member, nullptr, nullptr);
}

void DataExchange::Double(int id, double& member, double minimum, double maximum)
{
    Number(id, member, &minimum, &maximum);
}

void DataExchange::OptionalDouble(int id, double& member, double notGiven)
{
    if (Failed())
        return;
    // The comparison is exact, so NaN cannot serve as notGiven. A typed number equal to notGiven
    // is stored as such and shows as an empty box at the next load.
    if (!Fetching() && member == notGiven) {
        m_controls.SetText(id, {});
        return;
    }
    // Blanks must be caught before Double, which would refuse them as no number.
    if (Fetching() && NarrowTrimmed(m_controls.GetText(id)).empty()) {
        Defer(member, notGiven);
        return;
    }
    Double(id, member);
}

void DataExchange::ShownDouble(int id, double& member)
{
    if (Failed())
        return;
    // On a fetch this formats the member again, so it matches an untouched box only if the member
    // has not changed since the load; otherwise the box's text is parsed like an edited one.
    const std::string shown = FormatShown(member);
    if (!Fetching()) {
        m_controls.SetText(id, Widen(shown));
        return;
    }
    if (NarrowTrimmed(m_controls.GetText(id)) == shown) {
        Defer(member, member);
        return;
    }
    Double(id, member);
}

void DataExchange::Float(int id, float& member)
{
    Number<float>(id, member, nullptr, nullptr);
}

void DataExchange::Float(int id, float& member, float minimum, float maximum)
{
    Number(id, member, &minimum, &maximum);
}

// Any nonzero member loads as checked and comes back as 1, so a 5 does not survive a load and
// fetch.
void DataExchange::Check(int id, int& member)
{
    if (Failed())
        return;
    if (!Fetching())
        m_controls.SetState(id, member != 0 ? 1 : 0);
    else
        Defer(member, m_controls.GetState(id) != 0 ? 1 : 0);
}

void DataExchange::Choice(int id, int& member)
{
    if (Failed())
        return;
    if (!Fetching())
        m_controls.SetState(id, member);
    else
        Defer(member, m_controls.GetState(id));
}

void DataExchange::Radio(std::initializer_list<int> ids, int& member)
{
    if (Failed())
        return;
    if (!Fetching()) {
        int position = 0;
        // A member of -1, or one past the last button, matches no position and leaves the whole
        // group unchecked.
        for (int id : ids)
            m_controls.SetState(id, position++ == member ? 1 : 0);
        return;
    }
    int checked = -1, position = 0;
    for (int id : ids) {
        // If several buttons report checked, the first in ids wins.
        if (m_controls.GetState(id) != 0 && checked < 0)
            checked = position;
        ++position;
    }
    Defer(member, checked);
}

// The queued writes hold references to the members, so the model must still be alive here. They
// run in the order of the exchange calls; for a member listed twice, the last one stays.
bool DataExchange::Finish()
{
    if (Failed()) {
        m_pending.clear();
        return false;
    }
    for (auto& write : m_pending)
        write();
    m_pending.clear();
    return true;
}

}
