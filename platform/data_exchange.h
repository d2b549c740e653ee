#pragma once
// Dialog data exchange without a window: a dialog's model lists its controls once, in an
// Exchange(DataExchange&) member, and the same list loads the controls from the members
// and fetches them back. Numbers are read and written in the classic "C" locale. A fetch
// that meets a bad value shows the framework's message ("Please enter an integer.", ...,
// caption "ORVA_GUI", warning icon) through the message-box seam, puts the focus on that
// control and stores nothing: members change only when every control was read.
//
//     void CMyDialogModel::Exchange(orva::DataExchange& dx)
//     {
//         dx.Int(1594, m_count, 0, 1000000);   // edit 1594, range-checked
//         dx.Double(1601, m_factor);
//         dx.Check(1602, m_enabled);
//     }
//     ...
//     if (!orva::FetchControls(model, controls)) return;   // message shown, focus set
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace orva {

// The controls of one dialog or page, by control id. The program's implementation reads
// wx windows (platform/wx/wx_dialog_controls.h); tests use ScriptedControls.
class IDialogControls {
public:
    virtual ~IDialogControls() = default;
    virtual std::wstring GetText(int id) const = 0;
    virtual void SetText(int id, const std::wstring& text) = 0;
    // Check boxes and radio buttons: 0 or 1; list and combo boxes: the selected position,
    // -1 for none; sliders: the position.
    virtual int GetState(int id) const = 0;
    virtual void SetState(int id, int state) = 0;
    virtual void Focus(int id) = 0;
    // The entries of a list or combo box whose entries the dialog makes; the selection is
    // cleared.
    virtual void SetItems(int id, const std::vector<std::wstring>& items)
    {
        (void)id;
        (void)items;
    }
};

inline constexpr const wchar_t* kExchangeCaption = L"ORVA_GUI";

// The framework's texts. Range bounds are written as the framework writes them: integers
// with "%d", numbers with 15 significant digits.
std::wstring IntegerRangeMessage(int minimum, int maximum);
std::wstring NumberRangeMessage(double minimum, double maximum);
inline constexpr const wchar_t* kIntegerMessage = L"Please enter an integer.";
inline constexpr const wchar_t* kNumberMessage = L"Please enter a number.";
// A number box given a number with a decimal comma ("2,5").
inline constexpr const wchar_t* kDecimalPointMessage = L"Please enter a number with a decimal point (.)";

// The text of a control as the framework reads it: blanks around the number are allowed,
// anything else is not; an empty text is no number. Numbers must be finite.
bool ParseExchangeInt(std::wstring_view text, int& value);
bool ParseExchangeDouble(std::wstring_view text, double& value);
// What the framework writes into a control: "%d", "%.15g" for doubles and "%.6g" for
// floats (their own precision, so a stored 0.35f shows as 0.35).
std::wstring ExchangeText(int value);
std::wstring ExchangeText(double value);
std::wstring ExchangeText(float value);

class DataExchange {
public:
    enum class Direction { Load, Fetch };
    DataExchange(IDialogControls& controls, Direction direction) : m_controls(controls), m_direction(direction) {}

    bool Fetching() const { return m_direction == Direction::Fetch; }

    void Text(int id, std::wstring& member);
    // An integer the box holds that an int cannot is refused in the range words (of the
    // box's range, else of an int's), never stored as another number.
    void Int(int id, int& member);
    void Int(int id, int& member, int minimum, int maximum);
    // The same with the dialog's own message for a text that is no number or out of range.
    void Int(int id, int& member, int minimum, int maximum, const std::wstring& refusal);
    // A box that takes any number and stores its whole part (2.5 as 2): a number whose whole
    // part an int cannot hold is refused with the range of an int.
    void TruncatedInt(int id, int& member);
    void Double(int id, double& member);
    void Double(int id, double& member, double minimum, double maximum);
    // A number that may be left out: `notGiven` shows as an empty control, and an empty
    // control (blanks only) gives `notGiven` back.
    void OptionalDouble(int id, double& member, double notGiven);
    // A number a person reads (FormatShown: the legend's digits, not float noise); a control
    // left as it was shown gives back the member's exact value, an edited one its number.
    void ShownDouble(int id, double& member);
    // A float member: numbers beyond the float range are refused as no number.
    void Float(int id, float& member);
    void Float(int id, float& member, float minimum, float maximum);
    // A check box (0 or 1).
    void Check(int id, int& member);
    // A list or combo box position.
    void Choice(int id, int& member);
    // A group of radio buttons: the member is the position of the checked one in `ids`
    // (-1 when none is).
    void Radio(std::initializer_list<int> ids, int& member);

    // Fetch: writes the values read into the members when no control failed. Returns
    // false after a failure (message shown, focus on the control).
    bool Finish();
    bool Failed() const { return m_failedControl != 0; }
    int FailedControl() const { return m_failedControl; }

private:
    void Fail(int id, const std::wstring& message);
    // Without bounds no range is checked.
    template <class T>
    void Number(int id, T& member, const T* minimum, const T* maximum, const std::wstring* refusal = nullptr);
    template <class T>
    void Defer(T& member, T value) { m_pending.push_back([&member, value] { member = value; }); }

    IDialogControls& m_controls;
    Direction m_direction;
    int m_failedControl = 0;
    std::vector<std::function<void()>> m_pending;
};

// Runs a model's Exchange in one direction. Fetch returns false, with the members as they
// were, when a value was refused.
template <class Model>
void LoadControls(Model& model, IDialogControls& controls)
{
    DataExchange dx(controls, DataExchange::Direction::Load);
    model.Exchange(dx);
}

template <class Model>
bool FetchControls(Model& model, IDialogControls& controls)
{
    DataExchange dx(controls, DataExchange::Direction::Fetch);
    model.Exchange(dx);
    return dx.Finish();
}

}
