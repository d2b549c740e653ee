#pragma once
// The simulation wizard (template 226) without its window: the chosen kind and step, the
// counts the view hands over, the rows of the step list, the instruction of the step and
// the state of the "<< Back", "Next >>" and "Execute" buttons. The window shows what this
// holds and tells the view to perform the step.
#include <string>
#include <vector>

#include "project/wizard_steps.h"

class CGlobalData;
namespace orva {
class DataExchange;
}

class CWizardModel {
public:
    static constexpr int kTemplateId = 226;
    static constexpr int kKindCombo = 1354, kStepList = 1202, kInstructionFrame = 1205, kInstructionBox = 1204;
    static constexpr int kBack = 3, kNext = 4;  // "Execute" is OK, "Cancel" is Cancel
    // The step message's first parameter: from "Execute", or from a double click on the list.
    static constexpr int kFromExecute = 1, kFromStepList = kStepList;

    struct Column {
        const wchar_t* title;
        int width;  // pixels
        bool centred;
    };
    static const std::vector<Column>& Columns();

    struct Row {
        std::wstring number, text, status;
        int icon = 0;
        bool operator==(const Row&) const = default;
    };
    struct Buttons {
        bool back = false, next = false, execute = false;
        bool operator==(const Buttons&) const = default;
    };

    // The three buttons off, step 1, the instruction of step 1.
    void OnInitDialog();
    // The rows of m_kind in step order, each status by its rule at this moment with the
    // counts last handed over; then the instruction. Empty for a kind outside 0..3.
    std::vector<Row> UpdateStepList(const CGlobalData& g);
    // The frame caption for m_step and, where (m_kind, m_step) has one, its instruction.
    void ShowInstruction();
    // A click on the list with the rows selected then (list order); the last one counts.
    void OnStepClick(const std::vector<int>& selectedRows);
    // As a click, but "Execute" goes off; true when the step is to be performed.
    bool OnStepDblClk(const std::vector<int>& selectedRows);
    void OnNext();
    void OnBack();
    // The combo box's selection; the step and the buttons stay (the caller rebuilds the list).
    void OnKindChange(int kind);
    void SetCounts(const wizard::Counts& counts);
    wizard::Counts Counts() const { return {m_wqInletCount, m_chInletCount, m_pointDischargeCount, m_bedSampleCount}; }

    // The instruction box.
    void Exchange(orva::DataExchange& dx);

    int m_kind = wizard::kFlow;
    int m_step = 1;
    int m_wqInletCount = 0;
    int m_chInletCount = 0;
    int m_pointDischargeCount = 0;
    int m_bedSampleCount = 0;
    std::wstring m_instruction;
    std::wstring m_instructionCaption = L"Instruction";
    Buttons m_buttons;
};
