/*
 * Pins down the lookup rules of two catalogues: the labelled file sets with their entries and
 * subsets, and the case managers keyed by name. Both keep a most-recent-first order, and much of
 * the checking goes through Head(): an add or a successful find brings its element to the front,
 * while a refused add, a failed find and HasFile leave the order as it was. A label or key
 * identifies one element and is compared with its case. Each test builds its own containers, so
 * the tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "datastore/file_catalogue.h"

namespace {

// Reads through the head pointer directly, so the set must hold at least one file.
std::wstring HeadLabel(const CFMFileSet& set) { return set.Files().Head()->GetLabel(); }

TEST(FileCatalogue, AddFileOfAnExistingLabelKeepsTheFirstEntry)
{
    CFMFileSet set;
    CFMFileName* mesh = set.AddFile(L"Mesh", 1);
    ASSERT_NE(mesh, nullptr);
    mesh->SetPath(L"/p/reach_Case-1/reach.geo");
    mesh->SetProjectPath(L"/p/");

    // The second add passes kind 2 where the entry holds 1, so an overwrite in place would show in
    // m_kind below; the paths set by hand would show an entry made anew.
    EXPECT_EQ(set.AddFile(L"Mesh", 2), nullptr);
    EXPECT_EQ(set.GetFileCount(), 1);
    CFMFileName* found = set.FindFile(L"Mesh");
    ASSERT_EQ(found, mesh);
    EXPECT_EQ(found->m_kind, 1);
    EXPECT_EQ(found->m_path, L"/p/reach_Case-1/reach.geo");
    EXPECT_EQ(found->m_projectPath, L"/p/");
}

TEST(FileCatalogue, LabelsAreCaseSensitive)
{
    CFMFileSet set;
    ASSERT_NE(set.AddFile(L"Run-1", 1), nullptr);
    ASSERT_NE(set.AddFile(L"run-1", 1), nullptr);
    EXPECT_EQ(set.GetFileCount(), 2);
    EXPECT_EQ(set.HasFile(L"RUN-1"), 0);

    CFMFileManager catalogue;
    ASSERT_NE(catalogue.AddSet(L"Simulation"), nullptr);
    ASSERT_NE(catalogue.AddSet(L"simulation"), nullptr);
    EXPECT_EQ(catalogue.GetCount(), 2);
}

TEST(FileCatalogue, FindMovesToTheHeadHasFileDoesNot)
{
    CFMFileSet set;
    set.AddFile(L"Mesh", 1);
    set.AddFile(L"Node Strings", 1);
    set.AddFile(L"Flow Parameters", 1);
    EXPECT_EQ(HeadLabel(set), L"Flow Parameters");

    // HasFile has to be tried before FindFile: once FindFile has put Mesh in front, a reorder
    // caused by HasFile could no longer be seen.
    EXPECT_EQ(set.HasFile(L"Mesh"), 1);
    EXPECT_EQ(HeadLabel(set), L"Flow Parameters");
    EXPECT_EQ(set.HasFile(L"Absent"), 0);

    ASSERT_NE(set.FindFile(L"Mesh"), nullptr);
    EXPECT_EQ(HeadLabel(set), L"Mesh");
    EXPECT_EQ(set.FindFile(L"Absent"), nullptr);
    EXPECT_EQ(HeadLabel(set), L"Mesh");
}

TEST(FileCatalogue, RemoveFile)
{
    CFMFileSet set;
    set.AddFile(L"Run-1", 1);
    set.AddFile(L"Run-2", 1);
    set.RemoveFile(L"Run-9");
    EXPECT_EQ(set.GetFileCount(), 2);
    set.RemoveFile(L"Run-1");
    EXPECT_EQ(set.GetFileCount(), 1);
    EXPECT_EQ(set.FindFile(L"Run-1"), nullptr);
    // The label can be used again afterwards.
    EXPECT_NE(set.AddFile(L"Run-1", 3), nullptr);
}

TEST(FileCatalogue, RefusedSetAddLeavesTheOrder)
{
    CFMFileManager catalogue;
    CFMFileSet* simulation = catalogue.AddSet(L"Simulation");
    catalogue.AddSet(L"Auxiliary Layers");
    EXPECT_EQ(catalogue.Sets().Head()->GetLabel(), L"Auxiliary Layers");
    // The refused label is the one not at the head, so a duplicate check that went through FindSet
    // would bring Simulation forward and fail the head check below.
    EXPECT_EQ(catalogue.AddSet(L"Simulation"), nullptr);
    EXPECT_EQ(catalogue.GetCount(), 2);
    EXPECT_EQ(catalogue.Sets().Head()->GetLabel(), L"Auxiliary Layers");
    EXPECT_EQ(catalogue.FindSet(L"Simulation"), simulation);
    EXPECT_EQ(catalogue.Sets().Head(), simulation);
    EXPECT_EQ(catalogue.FindSet(L"Nothing"), nullptr);
}

TEST(FileCatalogue, NestedSetsAndRelabelling)
{
    CFMFileManager catalogue;
    CFMFileSet* simulation = catalogue.AddSet(L"Simulation");
    CFMFileSet* case1 = simulation->AddSubSet(L"Case-1");
    ASSERT_NE(case1, nullptr);
    EXPECT_EQ(simulation->AddSubSet(L"Case-1"), nullptr);
    CFMFileSet* flow = case1->AddSubSet(L"Flow Final Results");
    case1->AddSubSet(L"Sediment Final Results");
    // The ids mark a set and a file inside it, so the lookups by label below show that they reach
    // these same objects and not copies.
    flow->m_treeItem = 42;
    CFMFileName* run = flow->AddFile(L"Run-3", 1);
    run->SetTreeItem(43);

    EXPECT_EQ(catalogue.FindSet(L"Simulation")->FindSubSet(L"Case-1")->FindSubSet(L"Flow Final Results"), flow);
    EXPECT_EQ(flow->m_treeItem, 42u);
    EXPECT_EQ(flow->FindFile(L"Run-3")->GetTreeItem(), 43u);
    EXPECT_EQ(case1->GetSubSetCount(), 2);

    // A relabelled set is found under its new label only.
    case1->SetLabel(L"Case-2");
    EXPECT_EQ(simulation->FindSubSet(L"Case-1"), nullptr);
    EXPECT_EQ(simulation->FindSubSet(L"Case-2"), case1);
    // The old label is free again, so this makes a new set next to the renamed one.
    EXPECT_NE(simulation->AddSubSet(L"Case-1"), nullptr);

    // Called on an entry instead of a set, AddFile gives that entry the new label and kind; run
    // stays the same object.
    run->AddFile(L"Run-4", 2);
    EXPECT_EQ(flow->FindFile(L"Run-3"), nullptr);
    EXPECT_EQ(flow->FindFile(L"Run-4"), run);
    EXPECT_EQ(run->m_kind, 2);
}

}

#include "datastore/file_filters.h"

namespace {

TEST(CaseCatalogue, AddManagerTwiceKeepsOneManager)
{
    CFileFilters catalogue(nullptr);
    CFFOrva2d_eem* first = catalogue.AddManager(L"/data/reach", L"/data/reach");
    ASSERT_NE(first, nullptr);
    // A known key returns its manager and the description passed with it is ignored, hence the
    // differing text.
    EXPECT_EQ(catalogue.AddManager(L"/data/reach", L"other"), first);
    EXPECT_EQ(catalogue.GetCount(), 1);
    EXPECT_EQ(first->m_description, L"/data/reach");
    EXPECT_EQ(first->GetName(), L"/data/reach");
}

TEST(CaseCatalogue, ReAddingMovesTheManagerToTheHead)
{
    // The checks below compare the pointer's value alone, so the address of a local int serves and
    // no CWareHouse has to be built.
    int warehouseStandIn = 0;
    auto* warehouse = reinterpret_cast<CWareHouse*>(&warehouseStandIn);
    CFileFilters catalogue(warehouse);
    CFFOrva2d_eem* a = catalogue.AddManager(L"/p/A", L"/p/A");
    CFFOrva2d_eem* b = catalogue.AddManager(L"/p/B", L"/p/B");
    EXPECT_EQ(catalogue.Head(), b);
    EXPECT_EQ(catalogue.AddManager(L"/p/A", L"/p/A"), a);
    EXPECT_EQ(catalogue.Head(), a);
    EXPECT_EQ(catalogue.GetCount(), 2);
    EXPECT_EQ(a->m_wareHouse, warehouse);
    EXPECT_EQ(b->m_wareHouse, warehouse);

    // An unknown key (or one differing in case) finds nothing and leaves the order.
    EXPECT_EQ(catalogue.FindByName(L"/p/C"), nullptr);
    EXPECT_EQ(catalogue.FindByName(L"/p/b"), nullptr);
    EXPECT_EQ(catalogue.Head(), a);
    EXPECT_EQ(catalogue.FindByName(L"/p/B"), b);
    EXPECT_EQ(catalogue.Head(), b);
}

}
