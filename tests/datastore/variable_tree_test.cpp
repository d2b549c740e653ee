/*
 * Checks the tree of variables that RebuildDataTree fills from the result states, model kind and
 * counts in the global data. Each test sets those fields, rebuilds, and reads the recorded tree
 * back: text dumps pin the items, their order and nesting, while item handles give access to
 * pictures, expansion and selection. The states are plain numbers whose meaning differs from group
 * to group. Within a test they stay set from one rebuild to the next, so later steps depend on
 * earlier ones. The last test needs no tree and checks the names alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "datastore/case_data.h"
#include "datastore/display_names.h"
#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"

namespace {

// Gives each test a fresh set of global data, manager and recording tree, already connected, with
// no results present. The helpers read the tree through the handles that the manager keeps, so
// they are of use only after a rebuild.
class VariableTree : public ::testing::Test {
protected:
    VariableTree()
    {
        // The case and the two runs have different names, so a group title that uses the wrong one
        // is noticed. The root shows just the last part of the project key: /data/reach gives
        // "Project:: reach".
        global->m_projectKey = L"/data/reach";
        global->m_caseName = L"Case-2";
        global->m_flowRunName = L"Run-4";
        global->m_sedimentRunName = L"Run-5";
        manager.SetDataTree(&tree);
    }

    // The group items under the root, by text.
    std::vector<std::wstring> Groups() const
    {
        std::vector<std::wstring> texts;
        for (orva::TreeItem item : tree.Children(manager.m_dataRootItem))
            texts.push_back(tree.GetItemText(item));
        return texts;
    }
    // A group and everything under it, one line per item, indented as RecordingTree::Dump.
    std::wstring DumpGroup(CFFOrva2d_eem::DataTreeGroupIndex group) const
    {
        // The group starts at depth 0 wherever it stands in the tree, so a group nested in another
        // one dumps the same way as one under the root.
        std::wstring out;
        Dump(manager.m_dataGroups[group].item, 0, out);
        return out;
    }
    void Dump(orva::TreeItem item, int depth, std::wstring& out) const
    {
        // Children follow their parent directly, two blanks deeper per level, so an item at depth
        // 2 starts with four blanks.
        out.append(static_cast<std::size_t>(depth) * 2, L' ');
        out += tree.GetItemText(item) + L"\n";
        for (orva::TreeItem child : tree.Children(item))
            Dump(child, depth + 1, out);
    }
    std::wstring Selected() const { return tree.GetItemText(tree.GetSelection()); }
    // The result of Find is dereferenced unchecked, so the item must be one that the tree holds.
    const orva::RecordingTree::Item& ItemOf(orva::TreeItem item) const { return *tree.Find(item); }

    // Members are built in this order and destroyed in reverse: the scripted seams are in place
    // before the manager exists and outlast it.
    orva::ScopedScriptedSeams seams;
    CGlobalDataOwner global;
    CFFOrva2d_eem manager;
    orva::RecordingTree tree;
};

TEST_F(VariableTree, WithoutResultsOnlyTheInitialConditions)
{
    // The two layer counts differ to show which list uses which: Layer Thickness and Layer Sample
    // have three layers, Chemical Bed Sample two.
    global->m_bedLayerCount = 3;
    global->m_chemicalBedLayerCount = 2;
    manager.RebuildDataTree();

    EXPECT_EQ(tree.Dump(),
              L"Project:: reach\n"
              L"  Initial Conditions (Case-2)\n"
              L"    Initial Bed Elevation\n"
              L"    Initial Water Surface\n"
              L"    Bed Roughness\n"
              L"    Bed Erodibility\n"
              L"    Maximum Deposition Thickness\n"
              L"    Maximum Erosion Thickness\n"
              L"    Bed Rock Erodibility\n"
              L"    Layer Thickness\n"
              L"      Layer 1\n"
              L"      Layer 2\n"
              L"      Layer 3\n"
              L"    Layer Sample\n"
              L"      Layer 1\n"
              L"      Layer 2\n"
              L"      Layer 3\n"
              L"    Nodal Boundary ID\n"
              L"    Coastal Structure Index\n"
              L"    Chemical Bed Sample\n"
              L"      Layer 1\n"
              L"      Layer 2\n"
              L"    Chemical Water Sample\n");
    EXPECT_EQ(tree.m_imageListKind, kVariableTreeImages);
    const orva::TreeItem group = manager.m_dataGroups[CFFOrva2d_eem::kInitialGroup].item;
    EXPECT_TRUE(ItemOf(manager.m_dataRootItem).expanded);
    EXPECT_TRUE(ItemOf(group).expanded);
    // With no results present, the first initial condition is selected.
    EXPECT_EQ(Selected(), L"Initial Bed Elevation");
    // Pictures tell the levels apart: 0 for the root, 6 for this group, 4 for a heading with items
    // below it and 7 for a variable or layer.
    EXPECT_EQ(ItemOf(manager.m_dataRootItem).image, 0);
    EXPECT_EQ(ItemOf(group).image, 6);
    EXPECT_EQ(ItemOf(group).selectedImage, 6);
    EXPECT_EQ(ItemOf(tree.FindByText(L"Bed Roughness")).image, 7);
    EXPECT_EQ(ItemOf(tree.FindByText(L"Layer Sample")).image, 4);
    EXPECT_EQ(ItemOf(tree.FindByText(L"Layer 1")).image, 7);
}

TEST_F(VariableTree, InitialConditionsOfThe3DKind)
{
    // Kind 6 leaves out the nodal boundary, coastal structure and chemical items of the default
    // list and ends with three items of its own.
    global->m_modelKind = 6;
    global->m_bedLayerCount = 1;
    manager.RebuildDataTree();

    EXPECT_EQ(DumpGroup(CFFOrva2d_eem::kInitialGroup),
              L"Initial Conditions (Case-2)\n"
              L"  Initial Bed Elevation\n"
              L"  Initial Water Surface\n"
              L"  Bed Roughness\n"
              L"  Bed Erodibility\n"
              L"  Maximum Deposition Thickness\n"
              L"  Maximum Erosion Thickness\n"
              L"  Bed Rock Erodibility\n"
              L"  Layer Thickness\n"
              L"    Layer 1\n"
              L"  Layer Sample\n"
              L"    Layer 1\n"
              L"  3D Bed Level\n"
              L"  Bed Temperature\n"
              L"  Internal Bank Line\n");
}

TEST_F(VariableTree, FlowGroupTexts)
{
    // The 2D and 3D states are numbered differently: 2, 3 and 4 mean intermediate, final and
    // history for 2D flow, while 1, 2 and 3 mean the same for 3D. The 2D final title carries the
    // run name and the history title the case name; the 3D titles carry neither. In the third row
    // the 3D state 1 wins over a 2D state of 3.
    const struct {
        int flow, flow3d, sediment;
        const wchar_t* text;
    } cases[] = {
        {2, 0, 0, L"Flow Intermediate Results"},
        {0, 1, 0, L"Flow Intermediate Results"},
        {3, 1, 0, L"Flow Intermediate Results"},
        {3, 0, 0, L"Flow Final Results (Run-4)"},
        {4, 0, 0, L"Flow History Results (Case-2)"},
        {0, 0, 4, L"Flow History Results (Case-2)"},
        {0, 2, 0, L"Flow Final Results"},
        {0, 3, 0, L"Flow History Results"},
        {0, 4, 0, L"Concentration History Results"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(orva::Narrow(c.text));
        // All three states are written in each round, so nothing carries over from the row before.
        global->m_flowResultState = c.flow;
        global->m_flow3dResultState = c.flow3d;
        global->m_sedimentResultState = c.sediment;
        manager.RebuildDataTree();
        // An ASSERT, because the next line reads the second entry. Two groups means the initial
        // conditions and flow, also for the row that sets just the sediment state.
        ASSERT_EQ(Groups().size(), 2u);
        EXPECT_EQ(Groups()[1], c.text);
        EXPECT_TRUE(ItemOf(manager.m_dataGroups[CFFOrva2d_eem::kFlowGroup].item).expanded);
    }
    // A bank-erosion history shows the flow group and no sediment group.
    global->m_flowResultState = 0;
    global->m_flow3dResultState = 0;
    global->m_sedimentResultState = 4;
    manager.RebuildDataTree();
    EXPECT_EQ(Groups(), (std::vector<std::wstring>{L"Initial Conditions (Case-2)", L"Flow History Results (Case-2)"}));
}

TEST_F(VariableTree, FlowItemsByModelKind)
{
    global->m_flowResultState = 3;
    manager.RebuildDataTree();
    EXPECT_EQ(DumpGroup(CFFOrva2d_eem::kFlowGroup),
              L"Flow Final Results (Run-4)\n"
              L"  Water Surface\n"
              L"  Water Depth\n"
              L"  U Velocity (x)\n"
              L"  V Velocity (y)\n"
              L"  Velocity Magnitude\n"
              L"  U Specific Discharge\n"
              L"  V Specific Discharge\n"
              L"  Total Specific Discharge\n"
              L"  X Shear Stress\n"
              L"  Y Shear Stress\n"
              L"  Total Shear Stress\n"
              L"  Eddy Viscosity\n"
              L"  Froude Number\n"
              L"  Bed Elevation\n");
    // The selection has moved from the initial conditions to the first item of the flow group,
    // which is filled later.
    EXPECT_EQ(Selected(), L"Water Surface");
    EXPECT_EQ(ItemOf(tree.FindByText(L"Froude Number")).image, 8);
    EXPECT_EQ(ItemOf(manager.m_dataGroups[CFFOrva2d_eem::kFlowGroup].item).image, 2);

    global->m_modelKind = 4;  // flood FVM: no shear stresses, the flood items
    manager.RebuildDataTree();
    EXPECT_EQ(DumpGroup(CFFOrva2d_eem::kFlowGroup),
              L"Flow Final Results (Run-4)\n"
              L"  Water Surface\n"
              L"  Water Depth\n"
              L"  U Velocity (x)\n"
              L"  V Velocity (y)\n"
              L"  Velocity Magnitude\n"
              L"  U Specific Discharge\n"
              L"  V Specific Discharge\n"
              L"  Total Specific Discharge\n"
              L"  Peak Water Depth\n"
              L"  Peak Velocity\n"
              L"  Peak Point Discharge\n"
              L"  Arrival Time\n"
              L"  Froude Number\n"
              L"  Bed Elevation\n");

    global->m_modelKind = 3;  // flood FEM: both
    manager.RebuildDataTree();
    // One item stands for each set: kind 4 lacks Eddy Viscosity and the default kind lacks Arrival
    // Time, so finding both shows that kind 3 combines them.
    EXPECT_NE(tree.FindByText(L"Eddy Viscosity"), orva::kTreeNone);
    EXPECT_NE(tree.FindByText(L"Arrival Time"), orva::kTreeNone);

    global->m_modelKind = 6;
    // The 2D state is cleared so that the group comes from the 3D state alone, where 2 means
    // final.
    global->m_flowResultState = 0;
    global->m_flow3dResultState = 2;
    manager.RebuildDataTree();
    EXPECT_EQ(DumpGroup(CFFOrva2d_eem::kFlowGroup),
              L"Flow Final Results\n"
              L"  2D\n"
              L"    Bed Elevation\n"
              L"    Water Surface\n"
              L"    Water Depth\n"
              L"    X Shear Stress\n"
              L"    Y Shear Stress\n"
              L"    Z Shear Stress\n"
              L"    Total Shear Stress\n"
              L"  3D\n"
              L"    U Velocity (x)\n"
              L"    V Velocity (y)\n"
              L"    W Velocity (z)\n"
              L"    Velocity Magnitude\n"
              L"    Eddy Viscosity\n"
              L"    Pressure\n"
              L"    Concentration\n");
    // Not the first item here: Bed Elevation stands before it under the 2D heading.
    EXPECT_EQ(Selected(), L"Water Surface");
    EXPECT_EQ(ItemOf(tree.FindByText(L"3D")).image, 4);
}

TEST_F(VariableTree, SedimentItemsByTransportMode)
{
    // For sediment 2 means final and 3 history, one lower than the 2D flow states. The final title
    // takes the sediment run's name, Run-5.
    global->m_sedimentResultState = 2;
    // The two class counts differ on purpose: two classes under each heading show that the
    // manager's count is used, not the seven of the global data.
    manager.m_sizeClassCount = 2;
    global->m_sizeClassCount = 7;  // the 2D results list the manager's classes
    // Mode 2 lists the suspended load with its classes and has no bed load items.
    global->m_sedimentTransportMode = 2;
    manager.RebuildDataTree();
    EXPECT_EQ(DumpGroup(CFFOrva2d_eem::kSedimentGroup),
              L"Sediment Final Results (Run-5)\n"
              L"  Bed Change\n"
              L"  Fractional Bed Changes\n"
              L"    Class 1\n"
              L"    Class 2\n"
              L"  D50 Distribution\n"
              L"  Suspended Load Concentration\n"
              L"  Suspended Load Fractional Concentration\n"
              L"    Class 1\n"
              L"    Class 2\n"
              L"  Initial Bed Composition\n"
              L"    Class 1\n"
              L"    Class 2\n"
              L"  Final Bed Composition\n"
              L"    Class 1\n"
              L"    Class 2\n");
    EXPECT_EQ(Selected(), L"Bed Change");
    EXPECT_EQ(Groups().size(), 2u);  // no flow group

    manager.m_sizeClassCount = 1;
    // Mode 1 lists the bed load rate with its classes. The total suspended concentration stays,
    // but its list by class is gone.
    global->m_sedimentTransportMode = 1;
    global->m_sedimentResultState = 3;
    manager.RebuildDataTree();
    EXPECT_EQ(DumpGroup(CFFOrva2d_eem::kSedimentGroup),
              L"Sediment History Results (Case-2)\n"
              L"  Bed Change\n"
              L"  Fractional Bed Changes\n"
              L"    Class 1\n"
              L"  D50 Distribution\n"
              L"  Suspended Load Concentration\n"
              L"  Bed Load Transport Rate\n"
              L"  Bed Load Fractional Transport Rate\n"
              L"    Class 1\n"
              L"  Initial Bed Composition\n"
              L"    Class 1\n"
              L"  Final Bed Composition\n"
              L"    Class 1\n");

    // Mode 3 offers both, so one item that mode 2 lacks and one that mode 1 lacks must be present.
    // State 1 gives the intermediate title, with no name in brackets.
    global->m_sedimentTransportMode = 3;
    global->m_sedimentResultState = 1;
    manager.RebuildDataTree();
    EXPECT_EQ(Groups()[1], L"Sediment Intermediate Results");
    EXPECT_NE(tree.FindByText(L"Bed Load Transport Rate"), orva::kTreeNone);
    EXPECT_NE(tree.FindByText(L"Suspended Load Fractional Concentration"), orva::kTreeNone);
}

TEST_F(VariableTree, ThreeDSedimentSelectsTheFirstClassOfTheLastFractionalGroup)
{
    global->m_modelKind = 6;
    global->m_flow3dResultState = 2;
    global->m_sediment3dResultState = 3;
    // The reverse of the 2D case: the 3D lists follow the global count of 2 and not the manager's
    // 5.
    global->m_sizeClassCount = 2;
    manager.m_sizeClassCount = 5;
    manager.RebuildDataTree();
    EXPECT_EQ(Groups(), (std::vector<std::wstring>{L"Initial Conditions (Case-2)", L"Flow Final Results",
                                                   L"Sediment History Results"}));
    EXPECT_EQ(DumpGroup(CFFOrva2d_eem::kSedimentGroup),
              L"Sediment History Results\n"
              L"  Suspended Load Concentration\n"
              L"  Suspended Load Fractional Concentration\n"
              L"    Class 1\n"
              L"    Class 2\n");
    // Class 1 can stand under several headings, so the parent's text is needed to tell which one
    // is selected.
    const orva::TreeItem selection = tree.GetSelection();
    EXPECT_EQ(tree.GetItemText(selection), L"Class 1");
    EXPECT_EQ(tree.GetItemText(tree.GetParent(selection)), L"Suspended Load Fractional Concentration");

    // This state adds the bed items after the suspended ones. The last heading with classes is now
    // the bed load rate, and the selection moves there with it.
    global->m_fractionResultState = 3;
    manager.RebuildDataTree();
    EXPECT_EQ(DumpGroup(CFFOrva2d_eem::kSedimentGroup),
              L"Sediment History Results\n"
              L"  Suspended Load Concentration\n"
              L"  Suspended Load Fractional Concentration\n"
              L"    Class 1\n"
              L"    Class 2\n"
              L"  Bed Change\n"
              L"  Fractional Bed Changes\n"
              L"    Class 1\n"
              L"    Class 2\n"
              L"  D50 Distribution\n"
              L"  Bed Load Transport Rate\n"
              L"  Bed Load Fractional Transport Rate\n"
              L"    Class 1\n"
              L"    Class 2\n");
    EXPECT_EQ(tree.GetItemText(tree.GetParent(tree.GetSelection())), L"Bed Load Fractional Transport Rate");
}

TEST_F(VariableTree, SelectionFollowsTheCurrentVariableAndTheLastGroup)
{
    global->m_flowResultState = 3;
    // The current variable is matched with the item texts. This one is fifth in the flow group, so
    // the default choice of the first item, Water Surface, cannot pass for a match.
    global->m_scalarVariable = L"Velocity Magnitude";
    manager.RebuildDataTree();
    EXPECT_EQ(Selected(), L"Velocity Magnitude");
    EXPECT_EQ(tree.GetParent(tree.GetSelection()), manager.m_dataGroups[CFFOrva2d_eem::kFlowGroup].item);

    // Water quality is filled after flow: the shown variable stays highlighted.
    global->m_wqResultState = 1;
    global->m_thermalResultState = 1;
    manager.RebuildDataTree();
    EXPECT_EQ(Selected(), L"Velocity Magnitude");
    // The parent is checked too, so that the match is known to lie in the flow group and not in
    // one filled after it.
    EXPECT_EQ(tree.GetParent(tree.GetSelection()), manager.m_dataGroups[CFFOrva2d_eem::kFlowGroup].item);

    // A variable no group offers: the last group filled picks its first item; thermal
    // selects nothing.
    global->m_scalarVariable = L"Run-1";
    manager.RebuildDataTree();
    EXPECT_EQ(Selected(), L"Ammonia Nitrogen (NH3)");

    // This variable belongs to the initial conditions, which are filled first. The thermal state
    // is still 1, but as that group selects nothing, the highlight stays where the match was
    // found.
    global->m_scalarVariable = L"Bed Roughness";
    global->m_flowResultState = 0;
    global->m_wqResultState = 0;
    manager.RebuildDataTree();
    EXPECT_EQ(Selected(), L"Bed Roughness");
}

TEST_F(VariableTree, WavesWithCoastalGroups)
{
    // For waves 2 means final and 3 history, and the final title uses the flow run's name. The
    // flag for sediment adds Max Deposition and Max Erosion to the maxima.
    global->m_waveResultState = 2;
    global->m_coastSedimentResultState = 3;
    global->m_coastMaximaResultState = 1;
    global->m_coastMaxHasSediment = 1;
    manager.RebuildDataTree();
    // With waves the coastal groups go inside the wave group.
    EXPECT_EQ(DumpGroup(CFFOrva2d_eem::kWaveGroup),
              L"Wave Final Results (Run-4)\n"
              L"  Significant Wave Height\n"
              L"  Significant Wave Period\n"
              L"  Coast Sediment History Results\n"
              L"    X Sediment Transport Rate\n"
              L"    Y Sediment Transport Rate\n"
              L"    Total Sediment Transport Rate\n"
              L"    Bed Changes\n"
              L"  Coast Max Results\n"
              L"    Max Water Surface\n"
              L"    Max Water Depth\n"
              L"    Max Deposition\n"
              L"    Max Erosion\n");
    // The maxima group is filled last and sets the selection, although it is nested inside the
    // wave group.
    EXPECT_EQ(Selected(), L"Max Water Surface");
    // A nested group still has its own entry in m_dataGroups, so its handle can be used just as at
    // the top level.
    EXPECT_EQ(ItemOf(manager.m_dataGroups[CFFOrva2d_eem::kCoastMaxGroup].item).image, 30);
    EXPECT_EQ(ItemOf(tree.FindByText(L"Max Erosion")).image, 19);

    // The flags are swapped: the wave maxima must appear and the sediment maxima go, which shows
    // that each flag governs its own items.
    global->m_coastMaxHasWaves = 1;
    global->m_coastMaxHasSediment = 0;
    global->m_coastSedimentResultState = 1;
    global->m_waveResultState = 3;
    manager.RebuildDataTree();
    // The coastal groups do not show up here because Groups lists just the direct children of the
    // root, and they are inside the wave group.
    EXPECT_EQ(Groups(), (std::vector<std::wstring>{L"Initial Conditions (Case-2)", L"Wave History Results"}));
    EXPECT_NE(tree.FindByText(L"Coast Sediment Intermediate Results"), orva::kTreeNone);
    EXPECT_NE(tree.FindByText(L"Max Significant Wave Period"), orva::kTreeNone);
    EXPECT_EQ(tree.FindByText(L"Max Deposition"), orva::kTreeNone);

    // Without wave results the coastal groups stand at the top, each with its items.
    global->m_waveResultState = 0;
    // The coastal states are unchanged from the step before; clearing the wave state alone moves
    // both groups up to the root.
    manager.RebuildDataTree();
    EXPECT_EQ(Groups(), (std::vector<std::wstring>{L"Initial Conditions (Case-2)",
                                                   L"Coast Sediment Intermediate Results", L"Coast Max Results"}));
    EXPECT_EQ(DumpGroup(CFFOrva2d_eem::kCoastSedimentGroup),
              L"Coast Sediment Intermediate Results\n"
              L"  X Sediment Transport Rate\n"
              L"  Y Sediment Transport Rate\n"
              L"  Total Sediment Transport Rate\n"
              L"  Bed Changes\n");
    EXPECT_EQ(tree.FindByText(L"Significant Wave Height"), orva::kTreeNone);
    // With the coastal sediment gone too, the maxima group stands alone after the initial
    // conditions and still selects its first item.
    global->m_coastSedimentResultState = 0;
    manager.RebuildDataTree();
    EXPECT_EQ(Groups(), (std::vector<std::wstring>{L"Initial Conditions (Case-2)", L"Coast Max Results"}));
    EXPECT_EQ(Selected(), L"Max Water Surface");
}

TEST_F(VariableTree, CohesiveGroupsHoldTheFieldsOfTheirReaders)
{
    global->m_cohesiveResultState = 1;
    global->m_cohesiveClassCount = 2;
    // Cohesive Fractions has one item for each pair of layer and class, 2 x 2 = 4, with the layer
    // changing slowest: Layer 1_Class 1, Layer 1_Class 2, then the same for layer 2.
    global->m_cohesiveBedLayerCount = 2;
    manager.RebuildDataTree();
    EXPECT_EQ(Groups(),
              (std::vector<std::wstring>{L"Initial Conditions (Case-2)", L"Cohesive Sediment Intermediate Results"}));
    EXPECT_EQ(DumpGroup(CFFOrva2d_eem::kCohesiveGroup),
              L"Cohesive Sediment Intermediate Results\n"
              L"  Cohesive Total Concentration\n"
              L"  Cohesive Fractional Concentration\n"
              L"    Class 1\n"
              L"    Class 2\n"
              L"  Cohesive Bed Layer Thickness\n"
              L"    Layer 1\n"
              L"    Layer 2\n"
              L"  Cohesive Dry Density\n"
              L"    Layer 1\n"
              L"    Layer 2\n"
              L"  Cohesive Bed Shear Strength\n"
              L"    Layer 1\n"
              L"    Layer 2\n"
              L"  Cohesive Fractions\n"
              L"    Layer 1_Class 1\n"
              L"    Layer 1_Class 2\n"
              L"    Layer 2_Class 1\n"
              L"    Layer 2_Class 2\n");
    EXPECT_EQ(Selected(), L"Cohesive Total Concentration");
    // State 3 gives the history title, here without the case name that the sediment and water
    // quality histories show.
    global->m_cohesiveResultState = 3;
    manager.RebuildDataTree();
    EXPECT_EQ(Groups(), (std::vector<std::wstring>{L"Initial Conditions (Case-2)", L"Cohesive Sediment History Results"}));
}

TEST_F(VariableTree, WaterQualityChemicalAndThermal)
{
    // Three result groups are filled in one rebuild, in the order water quality, chemical,
    // thermal, which decides whose selection remains at the end.
    global->m_wqResultState = 3;
    global->m_chemicalResultState = 1;
    global->m_thermalResultState = 3;
    // Two layers appear under the bed concentrations and source terms; the dissolved and
    // particulate fractions are single items without layers.
    global->m_chemicalBedLayerCount = 2;
    manager.RebuildDataTree();
    EXPECT_EQ(DumpGroup(CFFOrva2d_eem::kWaterQualityGroup),
              L"Water Quality History Results (Case-2)\n"
              L"  Ammonia Nitrogen (NH3)\n"
              L"  Nitrate Nitrogen (NO3)\n"
              L"  Inorganic Phosphorus (PO4)\n"
              L"  Phytoplankton (PHYTO)\n"
              L"  Carbonaceous BOD (CBOD)\n"
              L"  Dissolved Oxygen (DO)\n"
              L"  Organic Nitrogen (ON)\n"
              L"  Organic Phosphorus (OP)\n");
    EXPECT_EQ(DumpGroup(CFFOrva2d_eem::kChemicalGroup),
              L"Chemical Intermediate Results\n"
              L"  In Water\n"
              L"    Concentration in mg/l (water)\n"
              L"    Dissolved Fraction (water)\n"
              L"    Particulate Fraction (water)\n"
              L"    Source Terms in mg/l/s (water)\n"
              L"  In Bed\n"
              L"    Dissolved Fraction (bed)\n"
              L"    Particulate Fraction (bed)\n"
              L"    Concentration in mg/l (bed)\n"
              L"      Layer 1\n"
              L"      Layer 2\n"
              L"    Concentration in mg/kg (bed)\n"
              L"      Layer 1\n"
              L"      Layer 2\n"
              L"    Source Terms in mg/l/s (bed)\n"
              L"      Layer 1\n"
              L"      Layer 2\n");
    EXPECT_EQ(DumpGroup(CFFOrva2d_eem::kThermalGroup),
              L"Thermal History Results (Case-2)\n"
              L"  Water Temperature\n");
    // The thermal group selects nothing: the chemical selection remains.
    EXPECT_EQ(Selected(), L"Concentration in mg/l (water)");
    // The chemical group and its inner heading are opened, while the water quality group filled
    // before it stays closed.
    EXPECT_TRUE(ItemOf(tree.FindByText(L"In Bed")).expanded);
    EXPECT_TRUE(ItemOf(manager.m_dataGroups[CFFOrva2d_eem::kChemicalGroup].item).expanded);
    EXPECT_FALSE(ItemOf(manager.m_dataGroups[CFFOrva2d_eem::kWaterQualityGroup].item).expanded);
    EXPECT_EQ(Groups().back(), L"Thermal History Results (Case-2)");

    // State 2 is final for the thermal group, and its title takes the name of the flow run.
    global->m_thermalResultState = 2;
    manager.RebuildDataTree();
    EXPECT_EQ(Groups().back(), L"Thermal Final Results (Run-4)");
}

TEST_F(VariableTree, RebuildingTwiceGivesTheSameTree)
{
    // Several groups are filled at once, so that handles of more than one group could be left over
    // from the first rebuild.
    global->m_flowResultState = 3;
    global->m_sedimentResultState = 2;
    global->m_sedimentTransportMode = 3;
    global->m_waveResultState = 1;
    global->m_chemicalResultState = 3;
    manager.RebuildDataTree();
    const std::wstring first = tree.Dump();
    const std::size_t items = tree.Size();
    const std::size_t flowSlots = manager.m_dataGroups[CFFOrva2d_eem::kFlowGroup].slots.size();

    manager.RebuildDataTree();
    EXPECT_EQ(tree.Dump(), first);
    EXPECT_EQ(tree.Size(), items);
    // Slots are the manager's own list of item handles. If a rebuild appended to the old list, the
    // tree's text would look the same, but this count would grow.
    EXPECT_EQ(manager.m_dataGroups[CFFOrva2d_eem::kFlowGroup].slots.size(), flowSlots);
    // Equal counts alone would not reveal old handles, so each slot must also name an item that
    // the present tree contains.
    for (orva::TreeItem slot : manager.m_dataGroups[CFFOrva2d_eem::kSedimentGroup].slots)
        EXPECT_TRUE(tree.Contains(slot));

    // Groups not filled again keep no handles.
    global->m_chemicalResultState = 0;
    manager.RebuildDataTree();
    // An unfilled group must give up its heading and its slots, or they would still name items
    // that the rebuild took out of the tree.
    EXPECT_EQ(manager.m_dataGroups[CFFOrva2d_eem::kChemicalGroup].item, orva::kTreeNone);
    EXPECT_TRUE(manager.m_dataGroups[CFFOrva2d_eem::kChemicalGroup].slots.empty());
}

// The texts double as keys, since the current variable is matched with them, so changing one also
// changes what is found in the tree. LayerItem and ClassItem print the number as given, with no
// shift: the first layer is asked for as 1, not 0.
TEST(VariableTreeNames, FieldKeysAreTheTreeTexts)
{
    EXPECT_EQ(std::wstring(display_name::kUVelocity), L"U Velocity (x)");
    EXPECT_EQ(display_name::LayerItem(3), L"Layer 3");
    EXPECT_EQ(display_name::ClassItem(12), L"Class 12");
}

}
