/*
 * Checks a recorder that keeps before and after copies of an edit's values, nodes and field sets.
 * A store with usable input replaces the earlier copy of that kind, and one with null input or a
 * count below one leaves everything as it was.
 */
#include "datastore/edit_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(EditRecord, Defaults)
{
    CWHEditRecorder r;
    EXPECT_EQ(r.GetId(), -1);
    EXPECT_EQ(r.GetKind(), -1);
    EXPECT_EQ(r.m_lineI, -1);
    EXPECT_EQ(r.m_nodeIndex, -1);
    EXPECT_EQ(r.m_ratio, 0.5);
    EXPECT_EQ(r.m_ratio2, 0.5);
    EXPECT_EQ(r.m_countAfter, 0);
    EXPECT_EQ(r.m_fieldSetBefore, nullptr);
}

TEST(EditRecord, ValueStoresIgnoreMissingInputAndShareTheCountAfter)
{
    CWHEditRecorder r;
    const double before[] = {1, 2, 3};
    const double after[] = {4, 5};
    r.StoreValuesBefore(before, 3);
    r.StoreValuesAfter(after, 2, L"Water Surface", L"Velocity");
    EXPECT_EQ(r.m_valuesBefore, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(r.m_valuesAfter, (std::vector<double>{4, 5}));
    EXPECT_EQ(r.m_countAfter, 2);
    EXPECT_EQ(r.m_scalarName, L"Water Surface");

    // A zero count, a null pointer and a negative count are each tried. The names must stay too,
    // so the whole call is dropped and not just its values.
    r.StoreValuesAfter(before, 0, L"Other", L"Other");
    r.StoreValuesAfter(nullptr, 3, L"Other", L"Other");
    r.StoreValuesBefore(after, -1);
    EXPECT_EQ(r.m_countAfter, 2);
    EXPECT_EQ(r.m_scalarName, L"Water Surface");
    EXPECT_EQ(r.m_vectorName, L"Velocity");
    EXPECT_EQ(r.m_valuesBefore.size(), 3u);

    CWHMeshNode nodes[4];
    nodes[3].Set(1, 2, 3, -10000);
    r.StoreNodesAfter(nodes, 4);
    // The node store overwrites the count set by the value store, 2 becoming 4, while
    // m_valuesAfter still holds 2. Use an array's own size, not m_countAfter, to walk it.
    EXPECT_EQ(r.m_countAfter, 4);
    EXPECT_EQ(r.m_valuesAfter.size(), 2u);  // each array keeps its own length
    ASSERT_EQ(r.m_nodesAfter.size(), 4u);
    EXPECT_EQ(r.m_nodesAfter[3].m_type, -10000);
    // Changing the source after the store shows that the recorder holds its own copy.
    nodes[3].m_z = 99;
    EXPECT_EQ(r.m_nodesAfter[3].m_z, 3.0);

    r.StoreNodesBefore(nodes, 3);
    r.StoreNodesBefore(nullptr, 9);
    r.StoreNodesBefore(nodes, 0);
    EXPECT_EQ(r.m_nodeCountBefore, 3);
    EXPECT_EQ(r.m_nodesBefore.size(), 3u);
}

TEST(EditRecord, FieldSetStoresKeepOnlyTheLastCopy)
{
    CWHFieldSet set;
    set.AddScalarField(L"Water Surface", 0, 2, 1, 1)->SetValue(0, 1.5);
    CWHEditRecorder r;
    r.StoreFieldSetBefore(&set);
    set.GetScalarField(L"Water Surface")->SetValue(0, 2.5);
    set.AddScalarField(L"Bed", 1, 2, 1, 1);
    // The second store must replace the first: two fields and 2.5, not one field and 1.5.
    r.StoreFieldSetBefore(&set);
    ASSERT_NE(r.m_fieldSetBefore, nullptr);
    EXPECT_EQ(r.m_fieldSetBefore->GetScalarCount(), 2);
    EXPECT_EQ(r.m_fieldSetBefore->GetScalarField(L"Water Surface")->GetValue(0), 2.5);
    set.GetScalarField(L"Water Surface")->SetValue(0, 9.0);
    EXPECT_EQ(r.m_fieldSetBefore->GetScalarField(L"Water Surface")->GetValue(0), 2.5);

    CWHFieldSet empty;
    // An empty set is valid input and is stored as a set without fields, whereas the null below is
    // ignored and leaves that copy in place.
    r.StoreFieldSetAfter(&empty);
    ASSERT_NE(r.m_fieldSetAfter, nullptr);
    EXPECT_EQ(r.m_fieldSetAfter->GetScalarCount(), 0);
    r.StoreFieldSetAfter(nullptr);
    ASSERT_NE(r.m_fieldSetAfter, nullptr);
    EXPECT_EQ(r.m_fieldSetAfter->GetScalarCount(), 0);
}

} // namespace
