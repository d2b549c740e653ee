/*
 * Exercises boundary strings and the set that holds them: lookups by index range and by point,
 * removals, index shifts as mesh lines are deleted, inserted or added at either end, and copying
 * between sets. Most set tests fill a set through AddRange, make a few calls and compare the whole
 * list through Ranges. A new string goes in at the head, so expected lists read in the reverse of
 * the order of adding. Each test builds its own strings, so none depends on another having run.
 */
#include "datastore/node_string.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Range = std::array<int, 4>;

// The string belongs to the set. The pointer is returned so that a test can set further members,
// and it must not be used once the string has been removed.
CWHBndNodeString* AddRange(CWHBndNodeStringSet& set, Range r, int kind = 0, int flowType = 0)
{
    CWHBndNodeString* s = set.AddString();
    s->SetIndexRange(r[0], r[1], r[2], r[3]);
    s->SetKind(kind);
    s->SetFlowType(flowType);
    return s;
}

// Ranges head first.
std::vector<Range> Ranges(const CWHBndNodeStringSet& set)
{
    std::vector<Range> out;
    for (const auto& s : set.GetStrings())
        out.push_back({s->m_i1, s->m_j1, s->m_i2, s->m_j2});
    return out;
}

TEST(NodeString, DefaultsAndPlainMembers)
{
    CWHBndNodeString s;
    EXPECT_EQ(s.m_kind, 0);
    EXPECT_EQ(s.m_linkI1, -1);
    EXPECT_EQ(s.m_linkJ2, -1);
    EXPECT_EQ(s.m_angle, -99999.0);
    EXPECT_EQ(s.m_value, 0.0);
    // Fatal on failure, because the next line goes through the pointer.
    ASSERT_NE(s.m_series, nullptr);
    EXPECT_EQ(s.m_series->GetScalarCount(), 0);
    EXPECT_EQ(s.GetNodeListCount(), 0);

    s.SetOutletSeriesFile(L"out.shg");
    s.SetBedLoadFile(L"bed.bbc");
    EXPECT_EQ(s.GetWaterLevelFile(), L"out.shg");
    EXPECT_EQ(s.GetBedLoadFile(), L"bed.bbc");
    s.SetTidalEffects(1);
    EXPECT_EQ(s.m_option, 1);

    s.m_series->AddScalarSeries(L"POINT_DIS_TIME", 0, 3);
    CWHFieldSet* before = s.m_series.get();
    // A reset leaves an empty field set in place, never a null pointer, so code that goes through
    // m_series needs no check afterwards; the field added above is gone.
    s.ResetValueFieldSet();
    EXPECT_NE(s.m_series.get(), nullptr);
    EXPECT_EQ(s.m_series->GetScalarCount(), 0);
    (void)before;

    // A count of 0 is accepted and leaves the list empty. A count of 3 gives entries 0 to 2, whose
    // nodes are -1 until set, and an index on either side of that range answers null.
    s.AllocateNodeList(0);
    EXPECT_EQ(s.GetNodeListCount(), 0);
    s.AllocateNodeList(3);
    ASSERT_EQ(s.GetNodeListCount(), 3);
    EXPECT_EQ(s.GetNodeListEntry(2)->m_nodeA, -1);
    EXPECT_EQ(s.GetNodeListEntry(2)->m_nodeB, -1);
    EXPECT_EQ(s.GetNodeListEntry(3), nullptr);
    EXPECT_EQ(s.GetNodeListEntry(-1), nullptr);
}

struct PointCase {
    double x1, y1, x2, y2;
    double x, y;
    bool inside;
};

class NodeStringPoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(NodeStringPoint, BoxTest)
{
    const PointCase& c = GetParam();
    CWHBndNodeStringSet set;
    CWHBndNodeString* s = set.AddString();
    s->SetStartPoint(c.x1, c.y1);
    s->SetEndPoint(c.x2, c.y2);
    set.AddString();  // a string at the origin point, matched only at (0, 0)
    // Only identity with s is tested, so a miss may answer null or the other string. A hit also
    // shows that the string at the origin does not catch points elsewhere.
    EXPECT_EQ(set.GetStringAtPoint(c.x, c.y) == s, c.inside);
}

// The numbers bracket the widening. For the vertical string of length 100, x -40 is 45 away and
// inside while x 60 is 55 away and outside, so it reaches about half the length to each side. For
// the horizontal one of length 40, 17 away is inside and 21 is outside. Nothing is added along the
// string itself: y 101 misses an end at 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeStringPoint,
    ::testing::Values(
        // A vertical string is widened to about its length.
        PointCase{5, 0, 5, 100, 20, 50, true},
        PointCase{5, 0, 5, 100, -40, 50, true},
        PointCase{5, 0, 5, 100, 60, 50, false},
        PointCase{5, 0, 5, 100, 5, 101, false},
        // A horizontal one likewise in y.
        PointCase{0, 3, 40, 3, 10, 20, true},
        PointCase{0, 3, 40, 3, 10, 24, false},
        // A plain box, either corner first.
        PointCase{0, 0, 10, 5, 9, 4, true},
        PointCase{10, 5, 0, 0, 9, 4, true},
        PointCase{0, 0, 10, 5, 11, 4, false},
        // Coinciding ends match only that point.
        PointCase{7, 8, 7, 8, 7, 8, true},
        PointCase{7, 8, 7, 8, 7 + 1e-9, 8, false}));

TEST(NodeStringSet, FindsKeepEveryStringInItsPlaceAndRemovalsDelete)
{
    CWHBndNodeStringSet set;
    set.Setup(L"WQBNDSTRING", 1);
    EXPECT_EQ(set.GetName(), L"WQBNDSTRING");
    EXPECT_EQ(set.GetId(), 1);
    AddRange(set, {0, 0, 0, 10});
    AddRange(set, {5, 3, 9, 3});
    AddRange(set, {2, 2, 2, 8});
    EXPECT_EQ(set.GetStringCount(), 3);
    EXPECT_EQ(set.FindStringByIndices(0, 0, 0, 10), 1);
    // A find keeps every string in its place.
    EXPECT_EQ(Ranges(set), (std::vector<Range>{{2, 2, 2, 8}, {5, 3, 9, 3}, {0, 0, 0, 10}}));
    // All four indices have to match: a single difference, 9 for 10, is enough for a miss.
    EXPECT_EQ(set.FindStringByIndices(0, 0, 0, 9), 0);
    EXPECT_EQ(set.GetStringByIndices(5, 3, 9, 4), nullptr);

    set.RemoveStringByIndices(2, 2, 2, 8);
    // No string has this range, so the call changes nothing and only the removal before it
    // shortens the list.
    set.RemoveStringByIndices(1, 1, 1, 1);
    EXPECT_EQ(Ranges(set), (std::vector<Range>{{5, 3, 9, 3}, {0, 0, 0, 10}}));
    CWHBndNodeString* s = set.GetStringByIndices(5, 3, 9, 3);
    // The ends span a box from (0, 0) to (10, 10), which holds (5, 5). The other string never had
    // its ends set and must survive the removal by point.
    s->SetStartPoint(0, 0);
    s->SetEndPoint(10, 10);
    set.RemoveStringAtPoint(5, 5);
    EXPECT_EQ(set.GetStringCount(), 1);
    set.RemoveString(set.GetHead());
    EXPECT_EQ(set.GetStringCount(), 0);
    EXPECT_EQ(set.GetHead(), nullptr);
    // The set is empty by now, and a removal by point has to cope with that.
    set.RemoveStringAtPoint(5, 5);
}

TEST(NodeStringSet, CountsInletAndLoadStrings)
{
    CWHBndNodeStringSet set;
    AddRange(set, {0, 0, 0, 5}, 1);
    AddRange(set, {0, 9, 5, 9}, 2, 4);
    AddRange(set, {0, 9, 5, 9}, 2, 1);
    AddRange(set, {9, 0, 9, 5}, 3);
    EXPECT_EQ(set.CountLoadStrings(), 2);
    EXPECT_EQ(set.CountInletStrings(), 1);
    EXPECT_EQ(set.GetInletCount(), 1);
}

TEST(NodeStringSet, DeletedILineShiftsAndDropsShortStringsAlongAJLine)
{
    CWHBndNodeStringSet set;
    AddRange(set, {2, 7, 4, 7});   // along a J line, I 2..4: becomes 2..3 and goes
    AddRange(set, {2, 1, 6, 1});   // becomes 2..5
    AddRange(set, {5, 0, 5, 9});   // along an I line at I 5: moves to I 4
    AddRange(set, {3, 4, 3, 4});   // a single node (point discharge): goes
    // It lies below the deleted line and keeps its indices, yet it goes too: the length rule also
    // applies to strings that the shift itself leaves alone.
    AddRange(set, {0, 0, 1, 0});
    set.ShiftForDeletedILine(3);
    EXPECT_EQ(Ranges(set), (std::vector<Range>{{4, 0, 4, 9}, {2, 1, 5, 1}}));
}

TEST(NodeStringSet, DeletedJLineIsTheSameAcross)
{
    CWHBndNodeStringSet set;
    AddRange(set, {1, 2, 1, 4});
    AddRange(set, {1, 2, 1, 9});
    AddRange(set, {0, 5, 8, 5});
    set.ShiftForDeletedJLine(3);
    EXPECT_EQ(Ranges(set), (std::vector<Range>{{0, 4, 8, 4}, {1, 2, 1, 8}}));
}

TEST(NodeStringSet, InsertedLinesRaiseIndicesAboveTheLine)
{
    CWHBndNodeStringSet set;
    AddRange(set, {2, 2, 5, 2});
    AddRange(set, {3, 0, 3, 6});
    // An index equal to the line number stays and only greater ones rise by 1: I 2..5 becomes 2..6
    // and I 3 becomes 4. The J insertion then turns 0..6 into 0..7 and leaves J 2 as it is.
    set.ShiftForInsertedILine(2);
    set.ShiftForInsertedJLine(2);
    EXPECT_EQ(Ranges(set), (std::vector<Range>{{4, 0, 4, 7}, {2, 2, 6, 2}}));
}

TEST(NodeStringSet, ExtensionsMoveOnlyTheStringsTheMeshMoves)
{
    CWHBndNodeStringSet set;
    AddRange(set, {0, 0, 10, 0}, 1);    // inlet on J line 0
    AddRange(set, {0, 99, 10, 99}, 2);  // outlet on the last J line
    AddRange(set, {4, 50, 4, 50});      // a point discharge inside
    AddRange(set, {0, 10, 0, 60});      // along an I line
    set.ShiftForUpstreamExtension(4);
    EXPECT_EQ(Ranges(set),
              (std::vector<Range>{{0, 14, 0, 64}, {4, 54, 4, 54}, {0, 103, 10, 103}, {0, 0, 10, 0}}));
    // 103 is the last J line as the first extension left it, 99 + 4. Only the string lying on that
    // line moves, to 106.
    set.ShiftForDownstreamExtension(3, 103);
    EXPECT_EQ(Ranges(set),
              (std::vector<Range>{{0, 14, 0, 64}, {4, 54, 4, 54}, {0, 106, 10, 106}, {0, 0, 10, 0}}));
}

TEST(NodeStringSet, CopyFromReversesAndCopiesTheListedMembers)
{
    CWHBndNodeStringSet source;
    CWHBndNodeString* a = AddRange(source, {0, 0, 0, 5}, 1, 2);
    a->SetSedimentType(3);
    a->SetStartPoint(1, 2);
    a->SetEndPoint(3, 4);
    a->SetInletSeriesFile(L"in.dhg");
    a->SetSuspendedLoadFile(L"in.sbc");
    // From here on the members get settings other than their defaults, so that the checks below
    // can tell a member that is not copied from one that is.
    a->SetValue(12.0);
    a->SetAngle(30.0);
    a->SetSecondIndexRange(1, 2, 3, 4);
    a->m_option = 5;
    a->AllocateNodeList(2);
    a->m_series->AddScalarSeries(L"POINT_DIS_TIME", 0, 4)->SetValue(3, 60.0);
    AddRange(source, {9, 0, 9, 5}, 3);

    CWHBndNodeStringSet copy;
    AddRange(copy, {7, 7, 7, 7});
    copy.CopyFrom(source);
    // The copied strings again go in at the head, which turns the source's order round. The string
    // that the target held before is gone.
    EXPECT_EQ(Ranges(copy), (std::vector<Range>{{0, 0, 0, 5}, {9, 0, 9, 5}}));
    const CWHBndNodeString* c = copy.GetHead();
    EXPECT_EQ(c->m_kind, 1);
    EXPECT_EQ(c->m_flowType, 2);
    EXPECT_EQ(c->m_sedimentType, 3);
    EXPECT_EQ(c->m_x2, 3.0);
    EXPECT_EQ(c->m_y1, 2.0);
    EXPECT_EQ(c->GetInletSeriesFile(), L"in.dhg");
    EXPECT_EQ(c->GetSuspendedLoadFile(), L"in.sbc");
    EXPECT_EQ(c->m_value, 0.0);
    EXPECT_EQ(c->m_angle, -99999.0);
    EXPECT_EQ(c->m_linkI1, -1);
    EXPECT_EQ(c->m_option, 0);
    EXPECT_EQ(c->GetNodeListCount(), 0);
    ASSERT_NE(c->m_series->GetScalarField(L"POINT_DIS_TIME"), nullptr);
    EXPECT_EQ(c->m_series->GetScalarField(L"POINT_DIS_TIME")->GetValue(3), 60.0);
    // The contents are equal but the field set is the copy's own, so the two strings do not share
    // one pointer.
    EXPECT_NE(c->m_series.get(), a->m_series.get());

    // An empty source does not clear the target, which keeps its two strings.
    CWHBndNodeStringSet empty;
    copy.CopyFrom(empty);
    EXPECT_EQ(copy.GetStringCount(), 2);
}

} // namespace
