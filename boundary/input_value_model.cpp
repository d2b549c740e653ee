/*
 * Turns a typed number or a list choice into the single result m_value. The mode fixed at
 * construction steers everything: Initialise fills the lists and the starting value,
 * OnSelchangeValue translates a list position into the code for that mode, and OnOK copies the
 * typed number in the typed modes. Initialise should run before the lists are shown, since they
 * are empty until then.
 */
#include "boundary/input_value_model.h"

#include "datastore/global_data.h"
#include "platform/data_exchange.h"

namespace {

// Numbers from 1: a count of 3 with "Sample " gives "Sample 1" to "Sample 3". A count of zero or
// less gives an empty list.
std::vector<std::wstring> Numbered(const wchar_t* prefix, int count)
{
    std::vector<std::wstring> texts;
    for (int n = 1; n <= count; ++n)
        texts.push_back(prefix + std::to_wstring(n));
    return texts;
}

// Takes a pointer to member so that one null check serves every counter. Without global data the
// count is 0 and the list stays empty.
int Count(int CGlobalData::*member)
{
    return g_pGlobalData ? g_pGlobalData->*member : 0;
}

}

int CInputValueModel::ModeOfVariable(const std::wstring& displayName)
{
    static const struct {
        const wchar_t* name;
        int mode;
    } modes[] = {
        {L"Layer Sample", 1},          {L"Bed Erodibility", 2},         {L"Nodal Boundary ID", 3},
        {L"3D Bed Level", 4},          {L"Chemical Bed Sample", 5},     {L"Chemical Water Sample", 6},
        {L"Coastal Structure Index", 7}, {L"Internal Bank Line", 8},
    };
    // The whole name must match, including case and spaces; anything else falls through to mode 0,
    // a typed number with an operator.
    for (const auto& m : modes)
        if (displayName == m.name)
            return m.mode;
    return 0;
}

void CInputValueModel::Initialise()
{
    if (m_mode < -1 || m_mode > 8)
        return;
    // Modes -1 and 0 both take typed input, but only 0 offers the operator list.
    const bool typed = m_mode <= 0;
    m_inputEnabled = typed;
    m_valueListEnabled = !typed;
    m_operatorListEnabled = m_mode == 0;
    switch (m_mode) {
    case 0: m_operatorTexts = {L"Equal", L"Plus", L"Multiply"}; break;
    case 1: m_valueTexts = Numbered(L"Sample ", Count(&CGlobalData::m_bedSampleCount)); break;
    case 2:
        m_valueTexts = {L"Erodiable", L"Non-erodiable", L"Erodiable Rock", L"Unchangable", L"Local Scour Zone"};
        break;
    case 3: m_valueTexts = {L"Internal Node", L"Boundary Node", L"External Node"}; break;
    case 4: m_valueTexts = Numbered(L"", Count(&CGlobalData::m_levelCount)); break;
    case 5: m_valueTexts = Numbered(L"Sample ", Count(&CGlobalData::m_chemicalBedSampleCount)); break;
    case 6: m_valueTexts = Numbered(L"Sample ", Count(&CGlobalData::m_chemicalWaterSampleCount)); break;
    case 7:
        m_valueTexts = {L"Water",
                        L"Inital Dry Area",
                        L"Type-1 Wave-permeable Breakwater",
                        L"Type-2 Wave-permeable Breakwater",
                        L"Type-3 Wave-permeable Breakwater",
                        L"Type-4 Artifical Reef",
                        L"Type-5 Wave permeable",
                        L"Type-6 Wave permeable",
                        L"Type-7 Wave permeable",
                        L"Type-8 Wave permeable"};
        break;
    case 8: m_valueTexts = {L"Non-Bank Line", L"1st Internal Bank Line", L"2nd Internal Bank Line"}; break;
    default: break;
    }
    // The starting value equals the code of list position 0, so accepting without touching the
    // list gives the first entry. In mode 2 that is 1, in mode 3 it is 0.
    switch (m_mode) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6: m_value = 1; break;
    case 3:
    case 7:
    case 8: m_value = 0; break;
    default: break;
    }
}

void CInputValueModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kInputBox, m_inputValue);
}

void CInputValueModel::OnSelchangeValue(int position)
{
    // A negative position means no selection; the previous value stays.
    if (position < 0)
        return;
    switch (m_mode) {
    case 1:
    case 4:
    case 5:
    case 6: m_value = position + 1; break;
    case 2: {
        // These codes do not follow list order: position 1 gives 0, position 3 gives -2, and
        // position 4 or beyond gives 2.
        static const double codes[] = {1, 0, -1, -2};
        m_value = position < 4 ? codes[position] : 2;
        break;
    }
    case 3: {
        // Indexed by list position, so "External Node" at position 2 gives -10000. Later positions
        // leave the value alone.
        static const double types[] = {0, -20000, -10000};
        if (position < 3)
            m_value = types[position];
        break;
    }
    case 7:
    case 8: m_value = position; break;
    default: break;
    }
}

void CInputValueModel::OnSelchangeOperator(int position)
{
    m_operator = position;
}

bool CInputValueModel::OnOK(orva::IDialogControls& controls)
{
    if (!orva::FetchControls(*this, controls))
        return false;
    // The list modes skip this copy, because their m_value was already set by Initialise or by the
    // last selection.
    if (m_mode == -1 || m_mode == 0)
        m_value = m_inputValue;
    return true;
}
