/*
 * Checks how the data store's containers take, find and drop their entries by name and by id. A
 * warehouse holds data sets, which in turn hold meshes, field sets, point clouds, node string sets
 * and edit records. Order matters where names or ids repeat, since a lookup or removal then picks
 * one of several matches. The last test removes a filled data set and adds another under the same
 * name and id.
 */
#include "datastore/warehouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WareHouse, AddDataSetNeverRefusesAndGetReturnsTheNewer)
{
    CWareHouse house;
    EXPECT_EQ(house.GetDataSet(0), nullptr);
    CWHDataSet* first = house.AddDataSet(L"/p/river", 0);
    CWHDataSet* second = house.AddDataSet(L"/p/river", 0);
    ASSERT_NE(first, second);
    EXPECT_EQ(house.GetDataSetCount(), 2);
    EXPECT_EQ(house.GetDataSet(0), second);
    EXPECT_EQ(house.GetDataSet(0), second);
    EXPECT_EQ(house.DataSets().Head(), second);
    EXPECT_EQ(house.FindDataSetById(1), 0);

    house.RemoveDataSet(L"/p/river");
    EXPECT_EQ(house.GetDataSetCount(), 1);
    // The name matched both data sets, and the newer one went first.
    EXPECT_EQ(house.GetDataSet(0), first);
    // Neither the name in other case nor the unused id 3 matches, so both calls leave the count at
    // 1.
    house.RemoveDataSet(L"/p/RIVER");
    house.RemoveDataSetById(3);
    EXPECT_EQ(house.GetDataSetCount(), 1);
    house.RemoveDataSetById(0);
    EXPECT_EQ(house.GetDataSetCount(), 0);
    EXPECT_EQ(house.GetDataSet(0), nullptr);
}

TEST(DataSet, MeshAddsRefusedOnlyWhenNameAndIdArePresent)
{
    CWHDataSet set;
    // An empty list takes anything, the default id too.
    EXPECT_EQ(set.AddStructuredMesh(L"A", 2, 3, 2, 1), 1);
    EXPECT_EQ(set.AddStructuredMesh(L"B", 1, 3, 2, 1), 1);
    // Refused although no single mesh has both: the name A is held by id 2, and id 1 belongs to B.
    // The name and the id are looked up separately.
    EXPECT_EQ(set.AddStructuredMesh(L"A", 1, 4, 4, 1), 0);
    EXPECT_EQ(set.GetStructuredMeshCount(), 2);
    EXPECT_EQ(set.AddStructuredMesh(L"A", 3, 5, 1, 1), 1);
    CWHStructuredMesh* a = set.GetStructuredMesh(L"A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetId(), 3);
    EXPECT_EQ(a->GetNodeCount(), 5);
    EXPECT_EQ(set.GetStructuredMeshById(2)->GetName(), L"A");
    EXPECT_EQ(set.FindStructuredMesh(L"a"), 0);

    set.RemoveStructuredMesh(L"A");
    EXPECT_EQ(set.GetStructuredMeshCount(), 2);
    // The lookup gave id 3 before the removal and still does, so removing by name dropped the
    // older A, id 2. The warehouse drops the newer data set instead.
    EXPECT_EQ(set.GetStructuredMesh(L"A")->GetId(), 3);
    set.RemoveStructuredMeshById(3);
    EXPECT_EQ(set.GetStructuredMesh(L"A"), nullptr);
    EXPECT_EQ(set.FindStructuredMeshById(1), 1);
}

TEST(DataSet, ARenamedMeshIsFoundByItsNewName)
{
    CWHDataSet set;
    set.AddStructuredMesh(L"InitialMesh", 0, 2, 2, 1);
    set.GetStructuredMeshById(0)->SetName(L"/p/river");
    EXPECT_NE(set.GetStructuredMesh(L"/p/river"), nullptr);
    EXPECT_EQ(set.GetStructuredMesh(L"InitialMesh"), nullptr);
}

TEST(DataSet, FieldSetsAreFoundByExactName)
{
    CWHDataSet set;
    EXPECT_EQ(set.AddFieldSet(L"/p/River", -1, 4, 3, 1), 1);
    EXPECT_EQ(set.AddFieldSet(L"/p/River", -1, 4, 3, 1), 0);
    // The id -1 is already taken, but the name is new, so this one is accepted.
    EXPECT_EQ(set.AddFieldSet(L"/p/Other", -1, 1, 1, 1), 1);
    EXPECT_EQ(set.GetFieldSet(L"/p/river"), nullptr);
    CWHFieldSet* fs = set.GetFieldSet(L"/p/River");
    ASSERT_NE(fs, nullptr);
    EXPECT_EQ(fs->GetValueCount(), 12);
    EXPECT_EQ(set.FindFieldSetById(-1), 1);
    CWHFieldSet* other = set.GetFieldSet(L"/p/Other");
    EXPECT_EQ(set.FieldSets().Head(), other);
    // Both field sets have the id -1; the one at the head, added last, is the one removed.
    set.RemoveFieldSetById(-1);
    EXPECT_EQ(set.GetFieldSetCount(), 1);
    EXPECT_EQ(set.GetFieldSet(L"/p/Other"), nullptr);
}

TEST(DataSet, PointCloudsNodeStringSetsAndEditRecords)
{
    CWHDataSet set;
    set.AddPointCloud(L"Scatter Points", 0, 10);
    set.AddPointCloud(L"Scatter Points", 0, 20);  // refused
    EXPECT_EQ(set.GetPointCloudCount(), 1);
    ASSERT_NE(set.GetPointCloudById(0), nullptr);
    EXPECT_EQ(set.GetPointCloudById(0)->GetNodeCount(), 10);
    set.RemovePointCloudById(0);
    EXPECT_EQ(set.FindPointCloudById(0), 0);

    const std::vector<std::pair<std::wstring, int>> sets = {
        {L"BNDSTRING", 0}, {L"WQBNDSTRING", 1}, {L"CHBNDSTRING", 2}, {L"OneLineDike", 4}};
    for (const auto& [name, id] : sets)
        EXPECT_EQ(set.AddNodeStringSet(name, id), 1);
    // Refused in the same way as the mesh: the name belongs to id 4, and id 0 to BNDSTRING.
    EXPECT_EQ(set.AddNodeStringSet(L"OneLineDike", 0), 0);
    EXPECT_EQ(set.GetNodeStringSetCount(), 4);
    EXPECT_EQ(set.GetNodeStringSetById(2)->GetName(), L"CHBNDSTRING");
    EXPECT_EQ(set.GetNodeStringSet(L"WQBNDSTRING")->GetId(), 1);
    set.GetNodeStringSetById(4)->AddString();
    set.RemoveNodeStringSet(L"OneLineDike");
    set.RemoveNodeStringSetById(0);
    EXPECT_EQ(set.FindNodeStringSet(L"OneLineDike"), 0);
    EXPECT_EQ(set.FindNodeStringSetById(0), 0);
    EXPECT_EQ(set.GetNodeStringSetCount(), 2);

    set.AddEditRecord(L"Edit_1", 1, 6);
    set.AddEditRecord(L"Edit_2", 2, 7);
    set.AddEditRecord(L"Edit_2", 2, 9);  // refused
    EXPECT_EQ(set.GetEditRecordCount(), 2);
    CWHEditRecorder* r = set.GetEditRecord(L"Edit_2");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetKind(), 7);
    EXPECT_EQ(set.FindEditRecordById(1), 1);
    // Edit records keep the first added at the head, unlike field sets and data sets.
    EXPECT_EQ(set.EditRecords().Head()->GetName(), L"Edit_1");
    set.RemoveEditRecordById(1);
    EXPECT_EQ(set.FindEditRecord(L"Edit_1"), 0);
}

TEST(WareHouse, RemovingDataSetZeroDropsEverythingItHeld)
{
    CWareHouse house;
    house.AddDataSet(L"/p/river", 0);
    CWHDataSet* set = house.GetDataSet(0);
    set->AddStructuredMesh(L"/p/river", 0, 3, 2, 1);
    set->AddFieldSet(L"/p/river", 0, 3, 2, 1);
    set->GetFieldSet(L"/p/river")->AddScalarField(L"Water Surface", 0, 3, 2, 1);
    set->AddNodeStringSet(L"BNDSTRING", 0);
    set->AddEditRecord(L"Edit_1", 1, 1);
    house.RemoveDataSetById(0);
    EXPECT_EQ(house.GetDataSet(0), nullptr);
    // A fresh data set 0 starts empty.
    CWHDataSet* fresh = house.AddDataSet(L"/p/river", 0);
    // The name and id are those of the removed data set, so anything left behind under either
    // would show up here.
    EXPECT_EQ(fresh->GetStructuredMeshCount(), 0);
    EXPECT_EQ(fresh->GetFieldSet(L"/p/river"), nullptr);
    EXPECT_EQ(fresh->GetEditRecordCount(), 0);
}

} // namespace
