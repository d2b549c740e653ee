/*
 * Runs incremental updates of a project tree against real files on disk and checks the tree, the
 * catalogue entries and the calls the host records. A test writes files and, except in the last
 * one, builds the tree in full with RefreshProjectTree; then it changes files and calls
 * UpdateCaseInProjectTree with a case number and a code. As used here, code 0 picks up new files,
 * 1 adds a case, 2 deletes one, and 3 and 4 take out the picked flow or sediment run. The files
 * must be changed before the call, since the update works from what the folder holds at that
 * moment.
 */
#include <filesystem>
#include <string>

#include "datastore/case_data.h"
#include "tests/datastore/project_tree_fixture.h"

namespace {

class CaseTreeUpdates : public ProjectTreeTest {
protected:
    // Two cases and three runs, the tree built in full.
    void Build()
    {
        // Case 1 gets a .nsg file and case 2 does not, so only case 1 shows a Boundary Conditions
        // item. Tests that compare whole case lists depend on this difference.
        for (const char* name : {"reach.geo", "reach.nsg", "reach_Run-1(a).flw", "reach_Run-2(a).flw"})
            Put(1, name);
        for (const char* name : {"reach.geo", "reach_Run-1(b).flw"})
            Put(2, name);
        manager.RefreshProjectTree();
        // Drops the calls recorded during the full refresh, so a test sees only those its own
        // updates make.
        host.m_calls.clear();
    }
    orva::TreeItem FlowGroup(int n) const { return CaseChild(n, L"Flow Final Results"); }
    // Reads direct children only, in tree order. For a case item this gives its groups and single
    // files but not the runs below the groups.
    std::vector<std::wstring> Texts(orva::TreeItem parent) const
    {
        std::vector<std::wstring> texts;
        for (orva::TreeItem child : tree.Children(parent))
            texts.push_back(tree.GetItemText(child));
        return texts;
    }
};

TEST_F(CaseTreeUpdates, RescanAddsTheNewRunOnce)
{
    Build();
    // Run 4 follows runs 1 and 2 with a gap, so an id made by counting files would come out as 3
    // and fail the checks on Run-4.
    Put(1, "reach_Run-4(x).flw");
    Put(1, "reach.his");
    manager.UpdateCaseInProjectTree(1, 0);

    EXPECT_EQ(Texts(FlowGroup(1)), (std::vector<std::wstring>{L"Run-1", L"Run-2", L"Run-4"}));
    EXPECT_TRUE(Expanded(FlowGroup(1)));
    EXPECT_EQ(Texts(manager.m_caseItems[1]),
              (std::vector<std::wstring>{L"Flow Final Results", L"Sediment Final Results", L"Mesh",
                                         L"Boundary Conditions", L"Flow History Results"}));
    CFMFileName* run4 = Entry(1, L"Run-4", L"Flow Final Results");
    ASSERT_NE(run4, nullptr);
    EXPECT_EQ(run4->m_path, PathOf(1, "reach_Run-4(x).flw"));
    EXPECT_EQ(run4->m_kind, 1);
    EXPECT_EQ(run4->m_projectPath, ProjectFolder());
    EXPECT_EQ(run4->GetTreeItem(), CaseChild(1, L"Run-4", L"Flow Final Results"));
    // Two files were added, a run and a history file, yet the host is called just once for the
    // whole update.
    EXPECT_EQ(host.m_calls, (std::vector<std::string>{"count 2"}));
    // The scan ran: the new run is in the case's run table.
    ASSERT_NE(manager.GetRunSet(1), nullptr);
    EXPECT_NE(manager.GetRunSet(1)->FindRunById(4), nullptr);

    // Comparing the full dump catches a duplicate anywhere in the tree, not only in the flow
    // group. Code 5 is tried as well and must leave an up-to-date case alone.
    const std::wstring before = tree.Dump();
    manager.UpdateCaseInProjectTree(1, 0);
    manager.UpdateCaseInProjectTree(1, 5);
    EXPECT_EQ(tree.Dump(), before);
}

TEST_F(CaseTreeUpdates, AddCase)
{
    Build();
    // The new case has a sediment run but no flow run. Both result groups must still appear, the
    // flow one empty, while Mesh and Boundary Conditions appear because their files exist.
    Put(3, "reach.geo");
    Put(3, "reach.nsg");
    Put(3, "reach_Run-1(c).sdm");
    manager.UpdateCaseInProjectTree(3, 1);

    EXPECT_EQ(tree.Dump(),
              L"Project:: reach\n"
              L"  Simulation\n"
              L"    Case-1\n"
              L"      Flow Final Results\n"
              L"        Run-1\n"
              L"        Run-2\n"
              L"      Sediment Final Results\n"
              L"      Mesh\n"
              L"      Boundary Conditions\n"
              L"    Case-2\n"
              L"      Flow Final Results\n"
              L"        Run-1\n"
              L"      Sediment Final Results\n"
              L"      Mesh\n"
              L"    Case-3\n"
              L"      Flow Final Results\n"
              L"      Sediment Final Results\n"
              L"        Run-1\n"
              L"      Mesh\n"
              L"      Boundary Conditions\n"
              L"  Auxiliary Layers\n");
    EXPECT_EQ(manager.m_caseItems.size(), 12u);  // the count before the case was added, + 10
    // m_caseItems is indexed by case number, so slot 3 holds Case-3, and slot 2 must keep its item
    // when the array grows.
    EXPECT_EQ(tree.GetItemText(manager.m_caseItems[3]), L"Case-3");
    EXPECT_EQ(tree.GetItemText(manager.m_caseItems[2]), L"Case-2");
    EXPECT_EQ(manager.m_runSetCount, 3);
    EXPECT_EQ(host.m_caseCount, 3);
    ASSERT_NE(CaseSet(3), nullptr);
    EXPECT_EQ(CaseSet(3)->FindSubSet(L"Sediment Final Results")->m_treeItem, CaseChild(3, L"Sediment Final Results"));
    EXPECT_EQ(Entry(3, L"Mesh")->m_path, PathOf(3, "reach.geo"));
    // The catalogue entry and the tree point at each other's data: the entry must hold the very
    // item shown under the group, or a later removal could not match the two.
    EXPECT_EQ(Entry(3, L"Run-1", L"Sediment Final Results")->GetTreeItem(),
              CaseChild(3, L"Run-1", L"Sediment Final Results"));
    EXPECT_TRUE(Expanded(CaseChild(3, L"Sediment Final Results")));
}

TEST_F(CaseTreeUpdates, DeleteTheHighestCurrentCase)
{
    Build();
    global->m_caseIndex = 2;
    // Only the files go; the case folder itself stays on disk. The deletion must therefore not
    // depend on the folder being gone.
    orva::RemoveFile(folder / "reach_Case-2/reach.geo");
    orva::RemoveFile(folder / "reach_Case-2/reach_Run-1(b).flw");
    manager.UpdateCaseInProjectTree(2, 2);

    EXPECT_EQ(Texts(manager.m_simulationItem), (std::vector<std::wstring>{L"Case-1"}));
    EXPECT_EQ(manager.m_caseItems[2], orva::kTreeNone);
    // Case 2 was the highest number, so the count falls from 2 to 1, and the current case, which
    // was 2, moves down to 1.
    EXPECT_EQ(manager.m_runSetCount, 1);
    EXPECT_EQ(manager.GetRunSet(2), nullptr);
    EXPECT_EQ(global->m_caseIndex, 1);
    EXPECT_TRUE(host.m_calls.empty());  // no case count for a deletion
    // The catalogue set stays, without the entries of the gone items.
    ASSERT_NE(CaseSet(2), nullptr);
    EXPECT_EQ(CaseSet(2)->GetFileCount(), 0);
    EXPECT_EQ(CaseSet(2)->FindSubSet(L"Flow Final Results")->GetFileCount(), 0);

    // A case made again under that number shows its own files, and later runs too.
    Put(2, "reach.geo");
    // Code 1 has to come first because it makes the case item again. Only then does code 0 have an
    // item under which Run-1 can be placed.
    manager.UpdateCaseInProjectTree(2, 1);
    Put(2, "reach_Run-1(z).flw");
    manager.UpdateCaseInProjectTree(2, 0);
    EXPECT_EQ(Texts(manager.m_caseItems[2]),
              (std::vector<std::wstring>{L"Flow Final Results", L"Sediment Final Results", L"Mesh"}));
    EXPECT_EQ(Texts(FlowGroup(2)), (std::vector<std::wstring>{L"Run-1"}));
    EXPECT_EQ(Entry(2, L"Run-1", L"Flow Final Results")->m_path, PathOf(2, "reach_Run-1(z).flw"));
}

TEST_F(CaseTreeUpdates, DeleteAMiddleCaseKeepsTheCount)
{
    Build();
    Put(3, "reach.geo");
    manager.UpdateCaseInProjectTree(3, 1);
    // The current case is neither the deleted one nor above the new count, so it must still be 3
    // afterwards.
    global->m_caseIndex = 3;
    std::filesystem::remove_all(folder / "reach_Case-2");
    manager.UpdateCaseInProjectTree(2, 2);

    EXPECT_EQ(Texts(manager.m_simulationItem), (std::vector<std::wstring>{L"Case-1", L"Case-3"}));
    // The count follows the highest case number, not how many cases are left: cases 1 and 3 remain
    // and the value is 3.
    EXPECT_EQ(manager.m_runSetCount, 3);
    EXPECT_EQ(global->m_caseIndex, 3);
    // A file that shows up in the deleted case's folder has no item to hang on.
    Put(2, "reach.geo");
    Put(2, "reach_Run-9(x).flw");
    manager.UpdateCaseInProjectTree(2, 0);
    EXPECT_EQ(Texts(manager.m_simulationItem), (std::vector<std::wstring>{L"Case-1", L"Case-3"}));
    EXPECT_EQ(tree.FindByText(L"Run-9"), orva::kTreeNone);
}

TEST_F(CaseTreeUpdates, DeleteTheLastCaseConvertsTheFlatProjectAgain)
{
    Put(1, "reach.geo");
    manager.RefreshProjectTree();
    std::filesystem::remove_all(folder / "reach_Case-1");
    // This mesh lies directly in the project folder, not in a case folder. With the only case
    // gone, the update must turn it into reach_Case-1/reach.geo, so the count ends at 1 and not 0.
    folder.WriteFile("reach.geo", "3 2\n");
    manager.UpdateCaseInProjectTree(1, 2);

    EXPECT_EQ(manager.m_runSetCount, 1);
    EXPECT_TRUE(orva::IsRegularFile(folder / "reach_Case-1/reach.geo"));
    EXPECT_EQ(global->m_caseIndex, 1);
    // The case made again is shown as a new case is, with its mesh.
    EXPECT_EQ(Texts(manager.m_simulationItem), std::vector<std::wstring>{L"Case-1"});
    EXPECT_NE(CaseChild(1, L"Mesh"), orva::kTreeNone);
}

TEST_F(CaseTreeUpdates, RemoveThePickedRun)
{
    Build();
    // Build makes no sediment run, so one is added here for the code 4 removal further down.
    Put(1, "reach_Run-3(s).sdm");
    manager.UpdateCaseInProjectTree(1, 0);
    ASSERT_NE(CaseChild(1, L"Run-3", L"Sediment Final Results"), orva::kTreeNone);

    // Codes 3 and 4 take no run argument; the run comes from the picked names in global, which
    // must be set before the call.
    global->m_pickedCaseName = L"Case-1";
    global->m_pickedFlowRun = L"Run-2";
    Drop(1, "reach_Run-2(a).flw");
    manager.UpdateCaseInProjectTree(1, 3);
    EXPECT_EQ(Texts(FlowGroup(1)), (std::vector<std::wstring>{L"Run-1"}));
    EXPECT_EQ(Entry(1, L"Run-2", L"Flow Final Results"), nullptr);
    // m_calls is not cleared after the code 0 update above, so only the last entry is compared.
    EXPECT_EQ(host.m_calls.back(), "count 2");

    // Already removed: only the file search runs.
    const std::wstring before = tree.Dump();
    manager.UpdateCaseInProjectTree(1, 3);
    EXPECT_EQ(tree.Dump(), before);

    // The flow pick still says Run-2 at this point. Code 4 has to go by the sediment pick and look
    // in the sediment group.
    global->m_pickedSedimentRun = L"Run-3";
    Drop(1, "reach_Run-3(s).sdm");
    manager.UpdateCaseInProjectTree(1, 4);
    EXPECT_TRUE(tree.Children(CaseChild(1, L"Sediment Final Results")).empty());
    EXPECT_EQ(Entry(1, L"Run-3", L"Sediment Final Results"), nullptr);
    // Case 2's run 1 is another entry.
    EXPECT_NE(Entry(2, L"Run-1", L"Flow Final Results"), nullptr);
}

TEST_F(CaseTreeUpdates, FilesOfThe3DKind)
{
    // The model kind is set before the first refresh, so the tree and the later scan both work
    // with the same kind.
    global->m_modelKind = 6;
    Put(1, "reach.geo");
    manager.RefreshProjectTree();
    for (const char* name : {"reach.flw_pmt", "reach.pmt3d", "reach.sed", "reach.sdm3d_his", "reach_Run-1(x).flw3d",
                             "reach_Run-1(x).flw", "reach_Run-2(x).sdm3d", "reach.wq_opt"})
        Put(1, name);
    manager.UpdateCaseInProjectTree(1, 0);

    // Eight files were written, but reach.pmt3d, reach.sed and reach.wq_opt give no item of their
    // own in the case's list.
    EXPECT_EQ(Texts(manager.m_caseItems[1]),
              (std::vector<std::wstring>{L"Flow Final Results", L"Sediment Final Results", L"Mesh",
                                         L"Flow Parameters", L"Sediment History Results"}));
    EXPECT_EQ(Entry(1, L"Flow Parameters")->m_path, PathOf(1, "reach.flw_pmt"));
    EXPECT_EQ(Entry(1, L"Sediment History Results")->m_path, PathOf(1, "reach.sdm3d_his"));
    // Run 1 has both a .flw and a .flw3d file. For this model kind the entry must hold the .flw3d
    // path, whichever file the scan meets first.
    EXPECT_EQ(Entry(1, L"Run-1", L"Flow Final Results")->m_path, PathOf(1, "reach_Run-1(x).flw3d"));
    EXPECT_EQ(Texts(CaseChild(1, L"Sediment Final Results")), (std::vector<std::wstring>{L"Run-2"}));
}

TEST_F(CaseTreeUpdates, RunCopiesAreNotRuns)
{
    Build();
    // The first two names carry a parameter suffix before the result extension, and the third
    // lacks the bracketed part that accepted run names have. Each must be passed over although it
    // ends in .flw or .sdm.
    Put(1, "reach_Run-5(x).flw_pmt.flw");
    Put(1, "reach_Run-6(x).sdm_pmt.sdm");
    Put(1, "reach_Run-7.flw");
    manager.UpdateCaseInProjectTree(1, 0);
    EXPECT_EQ(Texts(FlowGroup(1)), (std::vector<std::wstring>{L"Run-1", L"Run-2"}));
    EXPECT_TRUE(tree.Children(CaseChild(1, L"Sediment Final Results")).empty());
}

TEST_F(CaseTreeUpdates, CaseNumbersBelowOneDoNothing)
{
    Build();
    const std::wstring before = tree.Dump();
    // The wait cursor's begin count serves as a trace of scanning. An unchanged tree alone would
    // not show whether the folder had been searched for nothing.
    const int scans = seams.waitCursor.m_begins;
    for (int n : {0, -1}) {
        for (int code : {0, 1, 2, 3}) {
            manager.UpdateCaseInProjectTree(n, code);
        }
    }
    EXPECT_EQ(tree.Dump(), before);
    EXPECT_TRUE(host.m_calls.empty());
    EXPECT_EQ(seams.waitCursor.m_begins, scans);
}

TEST_F(CaseTreeUpdates, WithoutAFullRebuildNothingIsInserted)
{
    Put(1, "reach.geo");
    // Folder and stem are set by hand so that the update knows where to look. The tree then stays
    // empty because there are no items to insert under, not because the path is missing.
    manager.m_projectFolder = ProjectFolder();
    manager.m_caseFileStem = L"reach";
    manager.UpdateCaseInProjectTree(1, 0);
    manager.UpdateCaseInProjectTree(2, 1);
    EXPECT_EQ(tree.Size(), 0u);
}

}
