#pragma once
// "Comparisons with MCS" (dialog 326) without its window: the bed field that the measured
// cross sections are compared with, chosen in the combo "Select Variable to be Compared".
#include <string>
#include <vector>

#include "platform/data_exchange.h"

class CMcsComparisonModel {
public:
    static constexpr int kTemplateId = 326;
    static constexpr int kVariable = 1532;

    // Opened on the current compare field (0 initial bed, 1 sediment results' bed, 2 flow
    // results' bed).
    explicit CMcsComparisonModel(int compareField) : m_compareField(compareField) {}

    // The combo's entries, in the order of the compare-field codes.
    static const std::vector<std::wstring>& Entries();
    // The combo filled and the current field selected.
    void OnInitDialog(orva::IDialogControls& controls);
    // The selection stored; OK hands it back.
    void OnSelchangeVariable(orva::IDialogControls& controls);

    int m_compareField;
};
