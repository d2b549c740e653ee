// The "Input Value" dialog's modes: lists, enabled controls, initial results and the result
// of each selection, and the typed value of modes -1 and 0.
#include <gtest/gtest.h>

#include <vector>

#include "boundary/input_value_model.h"
#include "datastore/global_data.h"
#include "platform/scripted_seams.h"

namespace {

// One row of the table. An empty perPosition means no selection is tried, and it may hold more
// results than list has texts, as mode 2 does with seven against five.
struct ModeCase {
    int mode;
    std::vector<std::wstring> list;   // list 1095
    bool input, valueList, operatorList;
    double initial;
    std::vector<double> perPosition;  // the result after choosing position 0, 1, ...
};

}

TEST(InputValueModel, ModeTable)
{
    CGlobalDataOwner global;
    // The four counts differ so that each list mode can be told by its length: 2 gives mode 1 two
    // samples, 3 gives mode 4 the entries 1 to 3, 1 gives mode 5 one sample, and 0 leaves mode 6
    // without entries although its initial result is still 1.
    global->m_bedSampleCount = 2;
    global->m_levelCount = 3;
    global->m_chemicalBedSampleCount = 1;
    global->m_chemicalWaterSampleCount = 0;
    const ModeCase cases[] = {
        {-1, {}, true, false, false, 0, {}},
        {0, {}, true, false, true, 0, {}},
        {1, {L"Sample 1", L"Sample 2"}, false, true, false, 1, {1, 2}},
        {2, {L"Erodiable", L"Non-erodiable", L"Erodiable Rock", L"Unchangable", L"Local Scour Zone"}, false, true, false,
         1, {1, 0, -1, -2, 2, 2, 2}},
        {3, {L"Internal Node", L"Boundary Node", L"External Node"}, false, true, false, 0, {0, -20000, -10000}},
        {4, {L"1", L"2", L"3"}, false, true, false, 1, {1, 2, 3}},
        {5, {L"Sample 1"}, false, true, false, 1, {1}},
        {6, {}, false, true, false, 1, {}},
        {8, {L"Non-Bank Line", L"1st Internal Bank Line", L"2nd Internal Bank Line"}, false, true, false, 0, {0, 1, 2}},
    };
    for (const ModeCase& k : cases) {
        SCOPED_TRACE(k.mode);
        CInputValueModel m(L"Set Values for X", k.mode);
        m.Initialise();
        EXPECT_EQ(m.ValueTexts(), k.list);
        EXPECT_EQ(m.InputEnabled(), k.input);
        EXPECT_EQ(m.ValueListEnabled(), k.valueList);
        EXPECT_EQ(m.OperatorListEnabled(), k.operatorList);
        // Checked before any selection, since OnSelchangeValue overwrites m_value.
        EXPECT_EQ(m.m_value, k.initial);
        // For mode 2 this runs past the five texts: positions 5 and 6 still give 2, the result of
        // position 4.
        for (std::size_t p = 0; p < k.perPosition.size(); ++p) {
            m.OnSelchangeValue(static_cast<int>(p));
            EXPECT_EQ(m.m_value, k.perPosition[p]) << p;
        }
    }
    // Mode 7 is checked outside the table: ten entries, with position 9 giving 9.
    CInputValueModel coastal(L"", 7);
    coastal.Initialise();
    ASSERT_EQ(coastal.ValueTexts().size(), 10u);
    EXPECT_EQ(coastal.ValueTexts()[5], L"Type-4 Artifical Reef");
    coastal.OnSelchangeValue(9);
    EXPECT_EQ(coastal.m_value, 9);
    EXPECT_EQ(CInputValueModel::ModeOfVariable(L"Coastal Structure Index"), 7);
    // A variable without a list of its own falls to mode 0, the typed value.
    EXPECT_EQ(CInputValueModel::ModeOfVariable(L"Bed Elevation"), 0);
}

TEST(InputValueModel, TypedValueAndOperator)
{
    orva::ScopedScriptedSeams seams;
    CInputValueModel m(L"Set Values for Bed Elevation", 0);
    m.Initialise();
    EXPECT_EQ(m.OperatorTexts(), (std::vector<std::wstring>{L"Equal", L"Plus", L"Multiply"}));
    orva::ScriptedControls controls;
    orva::LoadControls(m, controls);
    EXPECT_EQ(controls.GetText(1094), L"0");
    // Chosen before the refused OK, so the last check also shows that the refusal does not lose
    // the operator.
    m.OnSelchangeOperator(2);
    controls.SetText(1094, L"x");
    EXPECT_FALSE(m.OnOK(controls));
    EXPECT_EQ(seams.messageBox.Texts(), (std::vector<std::wstring>{L"Please enter a number."}));
    controls.SetText(1094, L"2.5");
    ASSERT_TRUE(m.OnOK(controls));
    EXPECT_EQ(m.m_value, 2.5);
    EXPECT_EQ(m.m_operator, 2);

    // A list mode keeps its result whatever the box holds.
    CInputValueModel list(L"", 3);
    list.Initialise();
    list.OnSelchangeValue(2);
    // The box is filled from the model and then accepted; reading it back must not replace the
    // -10000 that position 2 gave.
    orva::ScriptedControls none;
    orva::LoadControls(list, none);
    ASSERT_TRUE(list.OnOK(none));
    EXPECT_EQ(list.m_value, -10000);

    // Outside -1 to 8 nothing is set up.
    CInputValueModel outside(L"", 9);
    outside.Initialise();
    EXPECT_TRUE(outside.ValueTexts().empty());
    EXPECT_TRUE(outside.InputEnabled());
}
