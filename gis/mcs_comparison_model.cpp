#include "gis/mcs_comparison_model.h"

const std::vector<std::wstring>& CMcsComparisonModel::Entries()
{
    static const std::vector<std::wstring> entries = {L"Initial Bed Elevation", L"Bed Elevation from Sediment Results",
                                                      L"Bed Elevation from Flow Results"};
    return entries;
}

void CMcsComparisonModel::OnInitDialog(orva::IDialogControls& controls)
{
    controls.SetItems(kVariable, Entries());
    const int count = static_cast<int>(Entries().size());
    controls.SetState(kVariable, m_compareField >= 0 && m_compareField < count ? m_compareField : -1);
}

void CMcsComparisonModel::OnSelchangeVariable(orva::IDialogControls& controls)
{
    const int selection = controls.GetState(kVariable);
    if (selection >= 0 && selection < static_cast<int>(Entries().size()))
        m_compareField = selection;
}
