/*
 * Keeps the wizard's state apart from its window: clicks, Next and Back move the step, and its
 * instruction is then looked up in the wizard tables. Steps count from 1, list rows from 0. The
 * counts have to be handed over before the rows are built, because the statuses are worked out
 * from the stored copies. After a change of kind the texts match again once the list is rebuilt.
 */
#include "project/wizard_model.h"

#include <algorithm>

#include "platform/data_exchange.h"

const std::vector<CWizardModel::Column>& CWizardModel::Columns()
{
    static const std::vector<Column> columns = {{L"No.", 40, true}, {L"Steps", 200, false}, {L"File Status", 150, true}};
    return columns;
}

void CWizardModel::OnInitDialog()
{
    m_buttons = Buttons{};
    m_step = 1;
}

std::vector<CWizardModel::Row> CWizardModel::UpdateStepList(const CGlobalData& g)
{
    std::vector<Row> rows;
    const wizard::Counts counts = Counts();
    int number = 0;
    for (const wizard::Step& step : wizard::StepsOf(m_kind))
        rows.push_back({std::to_wstring(++number), step.text, wizard::StatusOf(step.rule, g, counts), step.icon});
    ShowInstruction();
    return rows;
}

void CWizardModel::ShowInstruction()
{
    m_instructionCaption = wizard::InstructionCaption(m_step);
    // A pair without an entry keeps the previous text, while the caption already names the new
    // step.
    if (const std::wstring* text = wizard::InstructionOf(m_kind, m_step))
        m_instruction = *text;
}

void CWizardModel::OnStepClick(const std::vector<int>& selectedRows)
{
    if (selectedRows.empty()) {
        m_buttons = Buttons{};
        return;
    }
    const int s = selectedRows.back() + 1;
    const int last = wizard::LastStep(m_kind);
    // With four steps, row 0 gives step 1 with Next on and Back off, and row 3 gives step 4 the
    // other way round.
    m_buttons.back = s >= 2 && s <= last;
    m_buttons.next = s < last;
    m_step = s;
    m_buttons.execute = true;
    ShowInstruction();
}

bool CWizardModel::OnStepDblClk(const std::vector<int>& selectedRows)
{
    // Runs first so that m_step already names the step the caller is about to perform.
    OnStepClick(selectedRows);
    if (selectedRows.empty())
        return false;
    m_buttons.execute = false;
    return true;
}

void CWizardModel::OnNext()
{
    const int last = wizard::LastStep(m_kind);
    m_step = std::min(m_step + 1, last);
    if (m_step == last) {
        m_buttons.next = false;
        m_buttons.back = true;
    }
    ShowInstruction();
}

void CWizardModel::OnBack()
{
    m_step = std::max(m_step - 1, 1);
    if (m_step == 1) {
        m_buttons.back = false;
        m_buttons.next = true;
    }
    ShowInstruction();
}

void CWizardModel::OnKindChange(int kind)
{
    m_kind = kind;
}

void CWizardModel::SetCounts(const wizard::Counts& counts)
{
    m_wqInletCount = counts.wqInlets;
    m_chInletCount = counts.chInlets;
    m_pointDischargeCount = counts.pointDischarges;
    m_bedSampleCount = counts.bedSamples;
}

void CWizardModel::Exchange(orva::DataExchange& dx)
{
    dx.Text(kInstructionBox, m_instruction);
}
