// The structure and sandbag tools through the view's mouse: a structure picked along one
// grid line writes only the one-line dike file; sandbag groups placed and deleted with
// clicks, with the running model's intermediate results looked at every second placement.
#include <gtest/gtest.h>

#include "boundary/sandbag_set.h"
#include "boundary/structure_dialog_models.h"
#include "datastore/node_string.h"
#include "platform/dialog_seam.h"
#include "tests/tools_ui/picking_view.h"

namespace {

namespace r = orva::test::results;

class StructureSandbagStepsTest : public PickingViewTest {
protected:
    CSandbagSet& Placed() { return *view->m_sandbagSets[1]; }
    void WriteIntermediate(double time)
    {
        folder.WriteFile("river_reach/river_reach_Case-1/river_reach.mdw",
                         r::FlowResultText(MeshNodeTypes(), {time, 0.5, 3}, [](int, int i, int) {
                             return r::FlowValues{0.1f * float(i), 0.1f, 0.01f, 3.0f, 1.0f, 0.2f, 0.3f, 0};
                         }));
    }
};

}

TEST_F(StructureSandbagStepsTest, AStructureAlongOneGridLineWritesOnlyTheDikeFile)
{
    for (const char* e : {".ldk", ".levee", ".weir", ".culvt"})
        ASSERT_FALSE(CaseFileExists(e)) << e;
    orva::ScriptedDialog<CDefineStructureModel> define([](CDefineStructureModel& m) {
        EXPECT_EQ(m.m_regionFlag, 0);
        m.OnInitDialog();
        m.OnSelchangeType(0);  // "One Line Dike"
        return orva::kDialogOk;
    });
    Command(33007);
    Click(6, 40);
    EXPECT_EQ(view->m_toolStep, 1);
    Click(6, 52);
    EXPECT_EQ(view->m_toolStep, 0);
    EXPECT_EQ(define.Runs(), 1);
    CWHBndNodeStringSet& structures = *view->CaseManager()->m_structureStrings;
    ASSERT_EQ(structures.GetStringCount(), 1);
    const CWHBndNodeString& dike = *structures.GetHead();
    EXPECT_EQ(dike.m_kind, -1);
    EXPECT_EQ(std::vector<int>({dike.m_i1, dike.m_j1, dike.m_i2, dike.m_j2}), std::vector<int>({6, 40, 6, 52}));
    EXPECT_TRUE(CaseFileExists(".ldk"));
    for (const char* e : {".levee", ".weir", ".culvt"})
        EXPECT_FALSE(CaseFileExists(e)) << e;
    EXPECT_EQ(view->m_renderer->CurrentPlane()->m_showPointMarkers, 0);
}

TEST_F(StructureSandbagStepsTest, SandbagGroupsPlacedAndDeletedWithClicks)
{
    CSandbagSet& inventory = *view->SandbagInventory();
    inventory.AddBag();
    SandbagRecord& type = *inventory.At(0);
    type.m_countI = 2;
    type.m_countJ = 3;
    type.m_layers = 2;
    type.m_length = type.m_width = 1.0;
    type.m_height = 0.3;
    type.m_density = 1500;
    view->m_selectedBagType = 0;
    // A levee-closure run was launched: the placements are counted from 0.
    view->m_sandbagPlacementCount = 0;
    WriteIntermediate(1800);
    ASSERT_EQ(view->m_currentTime, 0.0);
    view->Global().m_scalarVariable.clear();  // the results' own variable, timed by the file

    Command(33094);
    ASSERT_EQ(view->m_interactionMode, 51);
    Click(10, 100);
    ASSERT_EQ(Placed().Count(), 12);
    EXPECT_EQ(view->m_sandbagPlacementCount, 1);
    EXPECT_EQ(view->m_currentTime, 0.0) << "the results are looked at every second placement";
    CSandbagSet written;
    ASSERT_TRUE(written.ReadFile(orva::Widen(CaseFile(".sdg"))));
    EXPECT_EQ(written.Count(), 12);
    ASSERT_TRUE(written.ReadFile(orva::Widen(CaseFile(".sbag_inv"))));
    EXPECT_EQ(written.Count(), 1);

    Click(10, 80);  // the second: newer intermediate results are loaded
    EXPECT_EQ(Placed().Count(), 24);
    EXPECT_EQ(view->m_sandbagPlacementCount, 0);
    EXPECT_EQ(view->m_currentTime, 1800.0);
    EXPECT_EQ(view->Global().m_flowResultState, 2);

    WriteIntermediate(3600);
    Click(10, 60);
    EXPECT_EQ(view->m_currentTime, 1800.0);
    Click(10, 40);
    EXPECT_EQ(Placed().Count(), 48);
    EXPECT_EQ(view->m_currentTime, 3600.0);

    // A click beside every bag deletes nothing; one on the last group takes all its bags.
    Command(33095);
    ASSERT_EQ(view->m_interactionMode, 52);
    Click(10, 20);
    EXPECT_EQ(Placed().Count(), 48);
    Click(10, 40);
    EXPECT_EQ(Placed().Count(), 36);
    ASSERT_TRUE(written.ReadFile(orva::Widen(CaseFile(".sdg"))));
    EXPECT_EQ(written.Count(), 36);
}
