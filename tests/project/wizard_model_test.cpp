// The simulation wizard's buttons and steps: clicks and double clicks on the list, Next
// and Back at the ends, and a kind change that keeps the step.
#include <gtest/gtest.h>

#include "datastore/global_data.h"
#include "platform/scripted_seams.h"
#include "project/wizard_model.h"

namespace {

using Buttons = CWizardModel::Buttons;

class WizardModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        model.OnInitDialog();
        model.UpdateStepList(global.Get());
    }
    CGlobalDataOwner global;
    CWizardModel model;
};

}

TEST_F(WizardModelTest, StartsAtStepOneWithTheButtonsOff)
{
    EXPECT_EQ(model.m_kind, 0);
    EXPECT_EQ(model.m_step, 1);
    EXPECT_EQ(model.m_buttons, (Buttons{false, false, false}));
    EXPECT_EQ(model.m_instructionCaption, L"Instruction for Step-1");
    EXPECT_EQ(model.m_instruction.substr(0, 30), L"1. Set initial conditons for b");

    // Opened again after steps were taken, it starts over.
    model.m_step = 3;
    model.m_buttons = {true, true, true};
    model.OnInitDialog();
    EXPECT_EQ(model.m_step, 1);
    EXPECT_EQ(model.m_buttons, (Buttons{false, false, false}));
}

TEST_F(WizardModelTest, ClickingAStepSetsTheStepAndTheButtons)
{
    const struct {
        std::vector<int> selected;
        int step;
        Buttons buttons;
    } cases[] = {
        {{1}, 2, {true, true, true}},
        {{0}, 1, {false, true, true}},
        {{3}, 4, {true, false, true}},
        {{0, 2}, 3, {true, true, true}},  // several rows: the last one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        model.OnStepClick(c.selected);
        EXPECT_EQ(model.m_step, c.step);
        EXPECT_EQ(model.m_buttons, c.buttons);
        EXPECT_EQ(model.m_instructionCaption, L"Instruction for Step-" + std::to_wstring(c.step));
    }
    EXPECT_EQ(model.m_instruction.substr(0, 29), L"1.Select 'Add Node String' in");
    // A click beside the rows: no selection, the buttons off, the step kept.
    model.OnStepClick({});
    EXPECT_EQ(model.m_step, 3);
    EXPECT_EQ(model.m_buttons, (Buttons{false, false, false}));
}

TEST_F(WizardModelTest, DoubleClickPerformsTheSelectedStepOnly)
{
    EXPECT_TRUE(model.OnStepDblClk({1}));
    EXPECT_EQ(model.m_step, 2);
    EXPECT_EQ(model.m_buttons, (Buttons{true, true, false}));

    model.OnStepClick({2});
    EXPECT_FALSE(model.OnStepDblClk({}));
    EXPECT_EQ(model.m_step, 3);
    EXPECT_EQ(model.m_buttons, (Buttons{false, false, false}));
}

TEST_F(WizardModelTest, NextAndBackStopAtTheEnds)
{
    model.OnStepClick({2});
    model.OnNext();  // to the last step
    EXPECT_EQ(model.m_step, 4);
    EXPECT_EQ(model.m_buttons, (Buttons{true, false, true}));
    EXPECT_EQ(model.m_instruction.substr(0, 29), L"1.Select 'Run Simulations...'");
    model.OnNext();  // stays
    EXPECT_EQ(model.m_step, 4);

    model.OnBack();  // Next stays off
    EXPECT_EQ(model.m_step, 3);
    EXPECT_EQ(model.m_buttons, (Buttons{true, false, true}));
    model.OnBack();
    model.OnBack();  // to the first step
    EXPECT_EQ(model.m_step, 1);
    EXPECT_EQ(model.m_buttons, (Buttons{false, true, true}));
    EXPECT_EQ(model.m_instructionCaption, L"Instruction for Step-1");
    model.OnBack();  // stays
    EXPECT_EQ(model.m_step, 1);
}

TEST_F(WizardModelTest, KindChangeKeepsTheStepAndTheButtons)
{
    model.OnKindChange(1);
    EXPECT_EQ(model.UpdateStepList(global.Get()).size(), 7u);
    model.OnStepClick({6});
    const std::wstring runText = model.m_instruction;
    EXPECT_EQ(model.m_buttons, (Buttons{true, false, true}));

    model.OnKindChange(0);
    EXPECT_EQ(model.UpdateStepList(global.Get()).size(), 4u);
    EXPECT_EQ(model.m_step, 7);
    EXPECT_EQ(model.m_instructionCaption, L"Instruction for Step-7");
    EXPECT_EQ(model.m_instruction, runText);
    EXPECT_EQ(model.m_buttons, (Buttons{true, false, true}));
    // Flow has no step 7, so "Execute" finds nothing to do; Next brings the step back.
    EXPECT_EQ(wizard::StepOf(model.m_kind, model.m_step), nullptr);
    model.OnNext();
    EXPECT_EQ(model.m_step, 4);

    // A kind without steps keeps the instruction shown before.
    model.OnKindChange(9);
    EXPECT_TRUE(model.UpdateStepList(global.Get()).empty());
    EXPECT_EQ(model.m_instruction, runText);
}

TEST_F(WizardModelTest, CountsAreUsedAsHandedOver)
{
    model.OnKindChange(3);
    EXPECT_EQ(model.UpdateStepList(global.Get())[3].status, L"Missing");
    model.SetCounts({0, 0, 2});
    EXPECT_EQ(model.m_pointDischargeCount, 2);
    EXPECT_EQ(model.UpdateStepList(global.Get())[3].status, L"Available");
}

TEST_F(WizardModelTest, InstructionBoxExchangesTheText)
{
    orva::ScriptedControls controls;
    orva::LoadControls(model, controls);
    EXPECT_EQ(controls.GetText(CWizardModel::kInstructionBox), model.m_instruction);
}
