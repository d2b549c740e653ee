/*
 * Checks how the node strings of a data set are collected for drawing, and which node ids a string
 * with an explicit edge list yields. AddStrings and NodeList build the input.
 * CollectDrawableNodeStrings then flattens the sets into one list, and ExplicitListNodeIds works
 * on a single string.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "datastore/data_set.h"
#include "datastore/node_string.h"
#include "playback/boundary_condition_loading.h"

namespace {

// Adds strings so that the set holds them head first in the given order of kinds.
void AddStrings(CWHDataSet& data, const wchar_t* name, int id, std::initializer_list<int> kinds)
{
    data.AddNodeStringSet(name, id);
    CWHBndNodeStringSet* set = data.GetNodeStringSet(name);
    // Walks the kinds backwards because a string added later stands nearer the head: {1, 2, 3} is
    // added as 3, 2, 1 and read back as 1, 2, 3.
    for (auto it = std::rbegin(kinds); it != std::rend(kinds); ++it) {
        CWHBndNodeString* s = set->AddString();
        s->SetKind(*it);
        s->SetIndexRange(*it, 1, *it, 5);
        s->SetFlowType(*it + 100);
    }
}

CWHBndNodeString& NodeList(CWHDataSet& data, std::initializer_list<std::array<int, 2>> edges)
{
    if (!data.GetNodeStringSetById(0))
        data.AddNodeStringSet(L"proj", 0);
    CWHBndNodeString& s = *data.GetNodeStringSetById(0)->AddString();
    s.SetIndexRange(-1, -1, -1, -1);
    s.AllocateNodeList(static_cast<int>(edges.size()));
    int k = 0;
    for (const auto& e : edges) {
        s.GetNodeListEntry(k)->m_nodeA = e[0];
        s.GetNodeListEntry(k++)->m_nodeB = e[1];
    }
    return s;
}

}

TEST(BoundaryConditionLoading, DrawablesComeSetBySetInListOrder)
{
    // 3 boundaries, 2 dikes, no point discharges, 1 sub-domain window: 0-2, 3-4, 5.
    CWHDataSet data;
    AddStrings(data, L"proj", 0, {1, 2, 3});
    AddStrings(data, L"OneLineDike", 1, {11, 12});
    AddStrings(data, L"3D_MESH", 2, {21});
    const auto drawn = CollectDrawableNodeStrings(data);
    ASSERT_EQ(drawn.size(), 6u);
    const int kinds[] = {1, 2, 3, 11, 12, 21};
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(drawn[k].kind, kinds[k]);
        EXPECT_EQ(drawn[k].i1, kinds[k]);
        EXPECT_EQ(drawn[k].j2, 5);
        // The window is drawn without a flow type.
        EXPECT_EQ(drawn[k].hasFlowType, k < 5);
        // AddStrings gave the window's string the type 121, so the 0 expected here shows that the
        // stored type is left out.
        EXPECT_EQ(drawn[k].flowType, k < 5 ? kinds[k] + 100 : 0);
    }
    EXPECT_TRUE(CollectDrawableNodeStrings(*std::make_unique<CWHDataSet>()).empty());
}

TEST(BoundaryConditionLoading, ExplicitListNodeIds)
{
    CWHDataSet data;
    struct Case {
        std::initializer_list<std::array<int, 2>> edges;
        std::vector<int> ids;
    };
    // The first and the last edge give both their nodes, an edge between them just its second: 10,
    // 11, then 12, then 12, 13. With two edges nothing lies between, hence 4, 5, 5, 9.
    const Case cases[] = {
        {{{10, 11}, {11, 12}, {12, 13}}, {10, 11, 12, 12, 13}},
        {{{4, 5}, {5, 9}}, {4, 5, 5, 9}},
        // Fewer than two edges: nothing to draw an arrow from.
        {{{4, 5}}, {}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExplicitListNodeIds(NodeList(data, c.edges)), c.ids);

    // A string by index range keeps no ids, whatever list it holds.
    CWHBndNodeString& ranged = NodeList(data, {{1, 2}, {2, 3}});
    ranged.SetIndexRange(-1, 0, -1, 4);
    EXPECT_TRUE(ExplicitListNodeIds(ranged).empty());
    // The second index alone differs from the call above, -3 against 0: the negative one makes the
    // list count, and its two edges give four ids.
    ranged.SetIndexRange(-1, -3, -1, 4);
    EXPECT_EQ(ExplicitListNodeIds(ranged).size(), 4u);

    const auto drawn = CollectDrawableNodeStrings(data);
    ASSERT_FALSE(drawn.empty());
    // Strings added later stand in front, so the last one drawn is the first one added, the case
    // of three edges.
    EXPECT_EQ(drawn.back().nodeIds, (std::vector<int>{10, 11, 12, 12, 13}));
}
