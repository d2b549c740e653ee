#pragma once
// The "Input Value" dialog (template 202) without its window: one number, typed with an
// operator (mode 0) or alone (mode -1, the number of vertical layers), or picked from a list
// of named codes (modes 1 to 8). The caller reads m_value after OK, and m_operator in mode 0.
#include <string>
#include <vector>

namespace orva {
class DataExchange;
class IDialogControls;
}

class CInputValueModel {
public:
    static constexpr int kTemplateId = 202;
    static constexpr int kInputBox = 1094, kValueList = 1095, kOperatorList = 1097;
    static constexpr const wchar_t* kLayerCountCaption = L"Set Number of Vertical Layers ";

    CInputValueModel(std::wstring caption, int mode) : m_caption(std::move(caption)), m_mode(mode) {}

    // The mode a value tool gives the variable of this display name (0 for any other).
    static int ModeOfVariable(const std::wstring& displayName);

    // The lists, enabled controls and initial result of the mode; a mode outside -1 to 8
    // changes nothing.
    void Initialise();
    // 1094 as a number.
    void Exchange(orva::DataExchange& dx);

    void OnSelchangeValue(int position);
    void OnSelchangeOperator(int position);
    // False keeps the dialog open (the box holds no number; message shown).
    bool OnOK(orva::IDialogControls& controls);

    const std::wstring& Caption() const { return m_caption; }
    int Mode() const { return m_mode; }
    const std::vector<std::wstring>& ValueTexts() const { return m_valueTexts; }
    const std::vector<std::wstring>& OperatorTexts() const { return m_operatorTexts; }
    bool InputEnabled() const { return m_inputEnabled; }
    bool ValueListEnabled() const { return m_valueListEnabled; }
    bool OperatorListEnabled() const { return m_operatorListEnabled; }

    double m_value = 0;
    int m_operator = 0;  // 0 "Equal", 1 "Plus", 2 "Multiply"
    double m_inputValue = 0;

private:
    std::wstring m_caption;
    int m_mode;
    std::vector<std::wstring> m_valueTexts;
    std::vector<std::wstring> m_operatorTexts;
    bool m_inputEnabled = true;
    bool m_valueListEnabled = true;
    bool m_operatorListEnabled = true;
};
