// The cohesive sheet's Consolidation and Parameters pages over scripted controls and the
// real record: a new record's texts, untouched pages keeping ".cs_consld" and ".cs_pmt",
// the method list and which boxes mark the page modified.
#include <gtest/gtest.h>

#include "parameters/cohesive_scalar_pages.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

// Fixture for both cohesive page models. The base class supplies the record, the case folder and
// the message box seam that the tests inspect.
class CohesiveScalarPages : public ParameterCase {
protected:
    // Serves one page; a test that opens both pages makes a second set.
    orva::ScriptedControls controls;
};

}

TEST_F(CohesiveScalarPages, NewRecordShowsItsDefaults)
{
    CDLGCoheisveConsldModel consolidation(&record);
    consolidation.Init(controls);
    EXPECT_EQ(controls.GetText(1351), L"1e-05");
    EXPECT_EQ(controls.GetText(1347), L"10");
    EXPECT_EQ(controls.GetText(1349), L"1e-07");
    EXPECT_EQ(controls.GetText(1350), L"1e-07");
    // Both pages use ids 1347 and 1349 to 1351, so with one shared set the second Init would
    // overwrite the first page's boxes.
    orva::ScriptedControls other;
    CDLGCohesivePmtModel parameters(&record);
    parameters.Init(other);
    for (int id : {1346, 1347, 1348, 1349, 1350, 1351})
        EXPECT_EQ(other.GetText(id), L"1e-08") << id;
    EXPECT_EQ(other.GetState(1352), 0);  // "Value in Bed Sample"
}

TEST_F(CohesiveScalarPages, UntouchedPagesKeepTheFilesAndEditsReadBack)
{
    record.m_consolidatedDryDensity = 1650;
    record.m_consolidationTime = 48;
    record.m_flocErosionA0 = 0.002;
    record.m_flocErosionN = 2.5;
    ASSERT_EQ(record.WriteConsolidation(), 1);
    ASSERT_EQ(record.WriteFlocParameters(), 1);
    const std::string consolidationFile = Read(".cs_consld"), flocFile = Read(".cs_pmt");

    // Going through a second record makes the comparison cover reading, Init, Fetch, Store and
    // writing, so a digit lost in a box's text would alter the files.
    CFFOrva2d_parameters stored;
    PointAtCase(stored);
    stored.ReadConsolidation();
    stored.ReadFlocParameters();
    CDLGCoheisveConsldModel consolidation(&stored);
    consolidation.Init(controls);
    ASSERT_TRUE(consolidation.Fetch(controls));
    EXPECT_EQ(consolidation.Store(), 1);
    orva::ScriptedControls other;
    CDLGCohesivePmtModel parameters(&stored);
    parameters.Init(other);
    ASSERT_TRUE(parameters.Fetch(other));
    EXPECT_EQ(parameters.Store(), 1);
    ASSERT_EQ(stored.WriteConsolidation(), 1);
    ASSERT_EQ(stored.WriteFlocParameters(), 1);
    EXPECT_EQ(Read(".cs_consld"), consolidationFile);
    EXPECT_EQ(Read(".cs_pmt"), flocFile);

    // Edited, stored, written and read by a fresh record.
    controls.SetText(1349, L"0.25");
    other.SetText(1348, L"7.5e-06");
    // Position 2 is stored as method 3, one more than the position. Choosing from this list leaves
    // the page unmarked, while typing in either of the two boxes marks it.
    other.SetState(1352, 2);  // "Thorn and Parsons' Formula"
    EXPECT_FALSE(parameters.OnControl(1352, other));
    EXPECT_TRUE(parameters.OnControl(1348, other));
    EXPECT_TRUE(consolidation.OnControl(1349, controls));
    ASSERT_TRUE(consolidation.Fetch(controls));
    ASSERT_TRUE(parameters.Fetch(other));
    // Fetch has taken the edited texts into the models and Store moves them on to the record, so
    // both must run before the files are written.
    consolidation.Store();
    parameters.Store();
    EXPECT_EQ(stored.m_bedStrengthMethod, 3);
    ASSERT_EQ(stored.WriteConsolidation(), 1);
    ASSERT_EQ(stored.WriteFlocParameters(), 1);
    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadConsolidation();
    back.ReadFlocParameters();
    EXPECT_DOUBLE_EQ(back.m_bedStrengthCoefficient, 0.25);
    EXPECT_DOUBLE_EQ(back.m_flocSettlingB2, 7.5e-06);
    EXPECT_DOUBLE_EQ(back.m_consolidatedDryDensity, 1650);
    EXPECT_DOUBLE_EQ(back.m_flocErosionN, 2.5);
}

TEST_F(CohesiveScalarPages, ABoxThatHoldsNoNumberIsRefusedAndStoresNothing)
{
    CDLGCohesivePmtModel parameters(&record);
    parameters.Init(controls);
    // Fetch fails at this box, shows one message and leaves the focus there; the record keeps its
    // floc size of 1e-08.
    controls.SetText(1346, L"fine");
    EXPECT_FALSE(parameters.Fetch(controls));
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, orva::kNumberMessage);
    EXPECT_EQ(controls.FocusedControl(), 1346);
    EXPECT_DOUBLE_EQ(record.m_flocSize, 1e-8);
}
