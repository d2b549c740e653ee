/*
 * Checks how CFFOrva2d_eem turns a project's case folders into the project tree and the file
 * catalogue beside it. Tests first write small files and set the shared global data, then call
 * RefreshProjectTree, and finally compare the recorded tree, the catalogue entries and the calls
 * made to the host. The files hold nothing but "x", so the expected trees follow from folder and
 * file names alone. Tree items and catalogue entries come from the same refresh and must point at
 * each other, which is why several tests look up both sides. Item handles are read again after a
 * rebuild, since a refresh replaces the tree.
 */
#include <string>

#include "datastore/case_data.h"
#include "tests/datastore/project_tree_fixture.h"

namespace {

// Adds one shared project layout to the fixture; tests that need something smaller write their own
// files with Put.
class ProjectTree : public ProjectTreeTest {
protected:
    // Two cases and three runs, with the files of every model kind side by side.
    void MakeProject() const
    {
        // Case 1 holds both the plain and the 3D twin of its results (.flw and .flw3d, .sdm and
        // .sdm3d), so a refresh that mixed the model kinds would show extra runs. Run 2 exists
        // only as .flw and must vanish from the 3D tree. The run copies reach_Run-1.flw_pmt and
        // reach_Run-1.nsg must add no item of their own.
        for (const char* name :
             {"reach.geo", "reach.nsg", "reach.flw_pmt", "reach.pmt3d", "reach_Run-1(a).flw", "reach_Run-2(b).flw",
              "reach_Run-1(a).flw3d", "reach_Run-1.flw_pmt", "reach_Run-1.nsg", "reach.his", "reach.flw3d_his",
              "reach.wq_opt", "reach.ch_his", "reach.sed_pmt", "reach_Run-1(s).sdm", "reach_Run-1(s).sdm3d",
              "reach.sed", "reach.sdm3d_his", "reach.geo_his"})
            Put(1, name);
        // Case 2 has no parameter or history files, so it shows which items appear without them.
        for (const char* name : {"reach.geo", "reach.nsg", "reach_Run-3(q).flw", "reach_Run-3(q).flw3d"})
            Put(2, name);
    }
};

// Refreshes one unchanged folder under four model kinds. Only m_modelKind differs between the
// passes, so a difference between the trees comes from the choice of file extensions.
TEST_F(ProjectTree, TwoCasesAndThreeRunsByModelKind)
{
    // The two result groups stand first under a case and stay even when empty, as Sediment Final
    // Results does in Case-2. The single-file items follow in a fixed order and appear only if
    // their file exists.
    const std::wstring plain =
        L"Project:: reach\n"
        L"  Simulation\n"
        L"    Case-1\n"
        L"      Flow Final Results\n"
        L"        Run-1\n"
        L"        Run-2\n"
        L"      Sediment Final Results\n"
        L"        Run-1\n"
        L"      Mesh\n"
        L"      Boundary Conditions\n"
        L"      Flow Parameters\n"
        L"      Flow History Results\n"
        L"      Water Quality Parameters\n"
        L"      Chemical History Results\n"
        L"      Sediment Parameters\n"
        L"      Sediment History Results\n"
        L"      Bank Erosion History Results\n"
        L"    Case-2\n"
        L"      Flow Final Results\n"
        L"        Run-3\n"
        L"      Sediment Final Results\n"
        L"      Mesh\n"
        L"      Boundary Conditions\n"
        L"  Auxiliary Layers\n";
    // Compared with the plain tree, Run-2, Water Quality Parameters and Chemical History Results
    // are gone, though their files are still in the folder.
    const std::wstring threeD =
        L"Project:: reach\n"
        L"  Simulation\n"
        L"    Case-1\n"
        L"      Flow Final Results\n"
        L"        Run-1\n"
        L"      Sediment Final Results\n"
        L"        Run-1\n"
        L"      Mesh\n"
        L"      Boundary Conditions\n"
        L"      Flow Parameters\n"
        L"      Flow History Results\n"
        L"      Sediment Parameters\n"
        L"      Sediment History Results\n"
        L"      Bank Erosion History Results\n"
        L"    Case-2\n"
        L"      Flow Final Results\n"
        L"        Run-3\n"
        L"      Sediment Final Results\n"
        L"      Mesh\n"
        L"      Boundary Conditions\n"
        L"  Auxiliary Layers\n";
    // One model kind with its expected tree and the case 1 files that the catalogue must pick for
    // it. The dump is a pointer because three kinds share the same text.
    struct Kind {
        int code;
        const char* name;
        const std::wstring* dump;
        const char* flowParameters, *flowRun1, *flowHistory, *sedimentRun1;
    };
    // Codes 0, 7 and 8 expect the same files and tree; only 6 switches to the 3D extensions.
    const Kind kinds[] = {
        {0, "2D", &plain, "reach.flw_pmt", "reach_Run-1(a).flw", "reach.his", "reach_Run-1(s).sdm"},
        {6, "3D", &threeD, "reach.pmt3d", "reach_Run-1(a).flw3d", "reach.flw3d_his", "reach_Run-1(s).sdm3d"},
        {7, "hybrid", &plain, "reach.flw_pmt", "reach_Run-1(a).flw", "reach.his", "reach_Run-1(s).sdm"},
        {8, "coast", &plain, "reach.flw_pmt", "reach_Run-1(a).flw", "reach.his", "reach_Run-1(s).sdm"},
    };
    MakeProject();
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        global->m_modelKind = kind.code;
        // The host outlives the passes, so the log is emptied here to let the exact call sequence
        // below describe one refresh only.
        host.m_calls.clear();
        manager.RefreshProjectTree();

        // Because the passes reuse one tree, an exact match also proves that nothing from the
        // previous kind is left over.
        EXPECT_EQ(tree.Dump(true), *kind.dump);
        EXPECT_EQ(tree.m_imageListKind, kProjectTreeImages);
        EXPECT_TRUE(Expanded(manager.m_rootItem));
        EXPECT_TRUE(Expanded(manager.m_simulationItem));
        EXPECT_TRUE(Expanded(manager.m_auxiliaryItem));
        EXPECT_EQ(tree.GetItemText(manager.m_simulationItem), L"Simulation");
        EXPECT_EQ(tree.GetItemText(manager.m_auxiliaryItem), L"Auxiliary Layers");
        // The vector is indexed by case number, so slot 0 stays empty, and it is longer than
        // needed: 12 slots for a highest case of 2, and 15 for a highest case of 5 in a later
        // test.
        ASSERT_EQ(manager.m_caseItems.size(), 12u);
        EXPECT_EQ(manager.m_caseItems[0], orva::kTreeNone);
        EXPECT_EQ(tree.GetItemText(manager.m_caseItems[2]), L"Case-2");

        // The tree's host gets the new catalogue only after everything is built, and
        // never keeps the old one while it is freed.
        EXPECT_EQ(host.m_calls,
                  (std::vector<std::string>{"no catalogue", "filled 1", "count 2", "catalogue"}));
        // The host keeps a plain pointer, so it must end up with the catalogue the manager holds
        // now, not the one from the pass before.
        EXPECT_EQ(host.m_catalogue, manager.m_fileCatalogue.get());

        ASSERT_NE(CaseSet(1), nullptr);
        // The two top sets are Simulation and Auxiliary Layers; the second exists even though this
        // project has no layers.
        EXPECT_EQ(manager.m_fileCatalogue->GetCount(), 2);
        ASSERT_NE(manager.m_fileCatalogue->FindSet(L"Auxiliary Layers"), nullptr);
        // Samples both shapes of entry: files directly under a case, with no group, and runs
        // inside a result group. The paths prove which of the twin files was chosen.
        const struct {
            int n;
            const wchar_t* label;
            const wchar_t* group;
            const char* file;
        } entries[] = {
            {1, L"Mesh", nullptr, "reach.geo"},
            {1, L"Flow Parameters", nullptr, kind.flowParameters},
            {1, L"Flow History Results", nullptr, kind.flowHistory},
            {1, L"Run-1", L"Flow Final Results", kind.flowRun1},
            {1, L"Run-1", L"Sediment Final Results", kind.sedimentRun1},
            {2, L"Boundary Conditions", nullptr, "reach.nsg"},
            {2, L"Run-3", L"Flow Final Results", kind.code == 6 ? "reach_Run-3(q).flw3d" : "reach_Run-3(q).flw"},
        };
        for (const auto& e : entries) {
            SCOPED_TRACE(orva::Narrow(e.label));
            CFMFileName* entry = Entry(e.n, e.label, e.group);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->m_path, PathOf(e.n, e.file));
            EXPECT_EQ(entry->m_projectPath, ProjectFolder());
            // For these entries m_kind carries the number of the case, 1 or 2, not the model kind.
            EXPECT_EQ(entry->m_kind, e.n);
            // Runs and their groups must lead back to their tree items. Both handles are compared
            // with a lookup by text, so a stale handle from an earlier pass would fail.
            if (e.group) {
                EXPECT_EQ(entry->GetTreeItem(), CaseChild(e.n, e.label, e.group));
                EXPECT_EQ(CaseSet(e.n)->FindSubSet(e.group)->m_treeItem, CaseChild(e.n, e.group));
            }
        }
        // These two entries depend on files without a 3D twin, so the catalogue must drop them for
        // code 6 just as the tree does.
        EXPECT_EQ(Entry(1, L"Water Quality Parameters") != nullptr, kind.code != 6);
        EXPECT_EQ(Entry(1, L"Run-2", L"Flow Final Results") != nullptr, kind.code != 6);
        EXPECT_EQ(Entry(2, L"Mesh")->m_path, PathOf(2, "reach.geo"));
        EXPECT_EQ(Entry(2, L"Flow Parameters"), nullptr);
        // Case 1 has both a .sdm and a .sdm3d for run 1, yet only the one that fits the model kind
        // may be entered.
        EXPECT_EQ(CaseSet(1)->FindSubSet(L"Sediment Final Results")->GetFileCount(), 1);
    }
}

// Pins the image numbers, which depend on the role of an item: the simulation, case and group
// items use 3 and change to 1 when selected, while file and run items keep 2 in both states.
TEST_F(ProjectTree, ItemImagesAndRootText)
{
    Put(1, "reach.geo");
    Put(1, "reach_Run-1(a).flw");
    manager.RefreshProjectTree();

    struct Expect {
        orva::TreeItem item;
        int image, selected;
    };
    const orva::TreeItem caseItem = manager.m_caseItems[1];
    // The handles are collected after the refresh, because they do not exist before it.
    const Expect expects[] = {
        {manager.m_rootItem, 0, 0},
        {manager.m_simulationItem, 3, 1},
        {manager.m_auxiliaryItem, 4, 4},
        {caseItem, 3, 1},
        {CaseChild(1, L"Flow Final Results"), 3, 1},
        {CaseChild(1, L"Sediment Final Results"), 3, 1},
        {CaseChild(1, L"Mesh"), 2, 2},
        {CaseChild(1, L"Run-1", L"Flow Final Results"), 2, 2},
    };
    for (const Expect& e : expects) {
        const orva::RecordingTree::Item* item = tree.Find(e.item);
        // Must stop the test on a missing item, since the trace on the next line already reads its
        // text.
        ASSERT_NE(item, nullptr);
        SCOPED_TRACE(orva::Narrow(item->text));
        EXPECT_EQ(item->image, e.image);
        EXPECT_EQ(item->selectedImage, e.selected);
        EXPECT_FALSE(item->checked);
        EXPECT_EQ(item->data, 0);
    }
    EXPECT_EQ(tree.GetItemText(manager.m_rootItem), L"Project:: reach");
    EXPECT_EQ(tree.GetSelection(), orva::kTreeNone);
    EXPECT_EQ(manager.m_projectFolder, ProjectFolder());
    EXPECT_EQ(manager.m_caseFileStem, L"reach");
}

TEST_F(ProjectTree, CasesWithoutACaseFileGetNoItemButCount)
{
    Put(1, "reach.geo");
    Put(2, "reach.nsg");
    Put(5, "reach_Run-1(x).flw");  // a case for the scan, not for the tree
    // A mesh file with another stem does not make case 5 a case of this project.
    Put(5, "other.geo");
    manager.RefreshProjectTree();

    EXPECT_EQ(tree.Dump(),
              L"Project:: reach\n"
              L"  Simulation\n"
              L"    Case-1\n"
              L"      Flow Final Results\n"
              L"      Sediment Final Results\n"
              L"      Mesh\n"
              L"    Case-2\n"
              L"      Flow Final Results\n"
              L"      Sediment Final Results\n"
              L"      Boundary Conditions\n"
              L"  Auxiliary Layers\n");
    // The count is the highest case number found, not the number of folders: cases 1, 2 and 5 give
    // 5.
    EXPECT_EQ(host.m_caseCount, 5);
    EXPECT_EQ(host.m_filled, 1);
    ASSERT_EQ(manager.m_caseItems.size(), 15u);
    // Slot 5 exists but stays empty, so code that indexes by case number has to expect kTreeNone
    // in the middle of the range.
    EXPECT_EQ(manager.m_caseItems[5], orva::kTreeNone);
    EXPECT_EQ(CaseSet(5), nullptr);
    EXPECT_EQ(manager.m_fileCatalogue->FindSet(L"Simulation")->GetSubSetCount(), 2);
}

// Auxiliary items depend on flags in the global data and not on files in the project folder; with
// the flags at their defaults the branch is empty.
TEST_F(ProjectTree, AuxiliaryLayers)
{
    Put(1, "reach.geo");
    manager.RefreshProjectTree();
    EXPECT_TRUE(tree.Children(manager.m_auxiliaryItem).empty());

    global->m_projectHasImage = 1;
    global->m_scatterPointsLoaded = 1;
    global->m_shapeLayersLoaded = 1;
    // One path uses backslashes and the other slashes; both must be cut down to the bare file name
    // shown in the tree.
    global->AddShapeFile(L"D:\\gis\\roads.shp");
    global->AddShapeFile(L"/gis/rivers.shp");
    manager.RefreshProjectTree();

    EXPECT_EQ(tree.Dump(true),
              L"Project:: reach\n"
              L"  Simulation\n"
              L"    Case-1\n"
              L"      Flow Final Results\n"
              L"      Sediment Final Results\n"
              L"      Mesh\n"
              L"  Auxiliary Layers\n"
              L"    [x] Bitmap Image\n"
              L"    [x] Scatter Points\n"
              L"    Shape Files\n"
              L"      [x] roads.shp\n"
              L"      [x] rivers.shp\n");
    // The Shape Files group itself has no check box in the dump; only the layers below it do.
    const orva::TreeItem shapes = Child(manager.m_auxiliaryItem, L"Shape Files");
    EXPECT_TRUE(Expanded(shapes));
    EXPECT_EQ(tree.Find(shapes)->image, 5);
    EXPECT_EQ(tree.Find(Child(manager.m_auxiliaryItem, L"Bitmap Image"))->selectedImage, 5);
    EXPECT_EQ(tree.Find(Child(shapes, L"roads.shp"))->image, 2);

    // Only the paths in use are shown.
    global->m_shapeFileCount = 1;
    manager.RefreshProjectTree();
    // Nothing here removes the second path, so the count alone limits the list: two paths were
    // added, the count is lowered to 1, and one item remains.
    EXPECT_EQ(tree.Children(Child(manager.m_auxiliaryItem, L"Shape Files")).size(), 1u);
}

// A rebuild must start from an empty tree and a new catalogue, otherwise items and run entries
// would pile up with each refresh.
TEST_F(ProjectTree, RebuildReplacesTreeAndCatalogue)
{
    Put(1, "reach.geo");
    Put(1, "reach_Run-1(a).flw");
    manager.RefreshProjectTree();
    const std::wstring first = tree.Dump();
    const std::size_t items = tree.Size();

    manager.SetModelView(1);
    EXPECT_EQ(manager.m_projectTreeViewMode, 1);
    EXPECT_EQ(tree.Dump(), first);
    // An appending rebuild would double this number even if lookups by text still succeeded.
    EXPECT_EQ(tree.Size(), items);
    EXPECT_EQ(host.m_catalogue, manager.m_fileCatalogue.get());
    EXPECT_EQ(CaseSet(1)->FindSubSet(L"Flow Final Results")->GetFileCount(), 1);
    // Compares against the current tree, so the entry must have received the handle of the rebuilt
    // item.
    EXPECT_EQ(Entry(1, L"Run-1", L"Flow Final Results")->GetTreeItem(), CaseChild(1, L"Run-1", L"Flow Final Results"));

    // Without a project key the tree is only emptied.
    global->m_projectKey.clear();
    manager.RefreshProjectTree();
    EXPECT_EQ(tree.Size(), 0u);
}

// Covers which file names count as runs, how runs are sorted and what happens when two files claim
// the same number.
TEST_F(ProjectTree, RunItemsOfOneRunAndTheirOrder)
{
    Put(1, "reach.geo");
    // The last three flow names must give no run: reach_Run.flw has no number, reach_Run-7.flw has
    // no parenthesis, and the Run-4 name has .flw_pmt before its final extension.
    for (const char* name : {"reach_Run-2(x).flw", "reach_Run-10(x).flw", "reach_Run-1(x).flw", "REACH_Run-3(x).flw",
                             "reach_Run-3(a).sdm",
                             "reach_Run-3(b).sdm", "reach_Run.flw", "reach_Run-7.flw", "reach_Run-4(x).flw_pmt.flw"})
        Put(1, name);
    manager.RefreshProjectTree();

    // Runs are sorted as text, so Run-10 comes before Run-2. REACH_Run-3(x).flw still comes last,
    // although a plain byte order would put its capital R first.
    EXPECT_EQ(tree.Dump(),
              L"Project:: reach\n"
              L"  Simulation\n"
              L"    Case-1\n"
              L"      Flow Final Results\n"
              L"        Run-1\n"
              L"        Run-10\n"
              L"        Run-2\n"
              L"        Run-3\n"
              L"      Sediment Final Results\n"
              L"        Run-3\n"
              L"        Run-3\n"
              L"      Mesh\n"
              L"  Auxiliary Layers\n");
    // One entry for run 3: the file found last, and its item.
    CFMFileSet* sediment = CaseSet(1)->FindSubSet(L"Sediment Final Results");
    EXPECT_EQ(sediment->GetFileCount(), 1);
    CFMFileName* run3 = sediment->FindFile(L"Run-3");
    EXPECT_EQ(run3->m_path, PathOf(1, "reach_Run-3(b).sdm"));
    // Both sediment items read Run-3 and a lookup by text would return the first, so the last
    // child is taken to reach the item of the (b) file.
    EXPECT_EQ(run3->GetTreeItem(), tree.Children(CaseChild(1, L"Sediment Final Results")).back());
    // Four entries for runs 1, 10, 2 and 3; the rejected names leave no trace in the catalogue
    // either.
    EXPECT_EQ(CaseSet(1)->FindSubSet(L"Flow Final Results")->GetFileCount(), 4);
}

// Stem and extension match in either letter case, but the "Run-" part must be spelled exactly.
TEST_F(ProjectTree, FilesAreMatchedWithoutRegardToCase)
{
    Put(1, "reach.nsg");
    Put(1, "REACH.Geo");
    Put(1, "reach.SED_PMT");
    Put(1, "Reach_run-1(x).FLW");  // "Run-" is case-sensitive: no run number
    Put(1, "reach_Run-2(x).FLW");
    // The extension has to end the name; a backup that merely contains .geo must not take the
    // place of the mesh.
    Put(1, "reach.geo.bak");
    manager.RefreshProjectTree();

    EXPECT_EQ(tree.Dump(),
              L"Project:: reach\n"
              L"  Simulation\n"
              L"    Case-1\n"
              L"      Flow Final Results\n"
              L"        Run-2\n"
              L"      Sediment Final Results\n"
              L"      Mesh\n"
              L"      Boundary Conditions\n"
              L"      Sediment Parameters\n"
              L"  Auxiliary Layers\n");
    // The entry keeps the spelling found on disk instead of one put together from the project
    // name.
    EXPECT_EQ(Entry(1, L"Mesh")->m_path, PathOf(1, "REACH.Geo"));
    EXPECT_EQ(Entry(1, L"Sediment Parameters")->m_path, PathOf(1, "reach.SED_PMT"));
}

// The project name is plain text even when it holds a wildcard. Read as a pattern, r* would also
// match reach.nsg and rx.nsg and add a Boundary Conditions item.
TEST_F(ProjectTree, ProjectNameWithPatternCharactersFindsOnlyItsOwnFiles)
{
    global->m_projectKey = orva::Widen(folder / "r*");
    // Written directly because Put builds folder names that start with "reach". The asterisk is
    // legal in POSIX file names but not in Windows ones.
    folder.WriteFile("r*_Case-1/r*.geo", "x");
    folder.WriteFile("r*_Case-1/reach.nsg", "x");
    folder.WriteFile("r*_Case-1/rx.nsg", "x");
    manager.RefreshProjectTree();

    EXPECT_EQ(tree.Dump(),
              L"Project:: r*\n"
              L"  Simulation\n"
              L"    Case-1\n"
              L"      Flow Final Results\n"
              L"      Sediment Final Results\n"
              L"      Mesh\n"
              L"  Auxiliary Layers\n");
}

// Tree and host are both optional. These managers are given no project key of their own; they find
// the project through the global data that the fixture has set.
TEST_F(ProjectTree, NoTreeNoHost)
{
    Put(1, "reach.geo");
    CFFOrva2d_eem bare;
    bare.RefreshProjectTree();  // no tree: nothing to fill
    EXPECT_EQ(bare.m_fileCatalogue, nullptr);

    CFFOrva2d_eem hostless;
    orva::RecordingTree own;
    hostless.SetProjectTree(&own);
    hostless.RefreshProjectTree();
    // Without a host the tree is still filled; only the notifications fall away.
    EXPECT_NE(own.FindByText(L"Mesh"), orva::kTreeNone);
}

}
