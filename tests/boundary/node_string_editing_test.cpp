/*
 * Checks how the boundary manager validates, adds, picks, modifies and deletes node strings. Every
 * test calls the manager with node indices or picked positions, then reads set 0, m_currentString
 * and the message box calls recorded by the seam. Grid nodes lie 10 apart, node (i, j) at (10 i,
 * 10 j), so a pick near (0, 70) means J = 7. An answer has to be queued before the call that asks
 * the question.
 */
#include <gtest/gtest.h>

#include "tests/boundary/boundary_case_fixture.h"

namespace {

struct ValidationCase {
    const char* what;
    int i1, i2, j1, j2;
    const wchar_t* message;  // null: accepted
    const wchar_t* caption;
};

}

TEST(NodeStringEditing, ValidationRulesInOrderWithTheirMessages)
{
    // The two captions differ in one character after ORVA. The shape rules (three nodes, constant
    // line) use the dash, the boundary and overlap rules the underscore.
    const wchar_t* dash = L"ORVA-GUI-Node String Error";
    const wchar_t* underscore = L"ORVA_GUI-Node String Error";
    // All rows are judged against one string on I = 0 from J = 1 to 5. So 5 to 7 is refused for
    // sharing node 5, while 6 to 8 starts one node further on and passes.
    const ValidationCase cases[] = {
        {"same node twice", 0, 0, 4, 4, L"Node string must contain at least three nodes.", dash},
        {"diagonal", 0, 2, 1, 3, L"Node string must be along constant I or J line.", dash},
        {"two neighbouring nodes", 0, 0, 4, 5, L"Node string must contain at least three nodes.", dash},
        {"interior nodes", 4, 4, 2, 6, L"Node string must contain boundary nodes only.", underscore},
        {"runs past the mesh", 0, 0, 7, 11, L"Node string must contain boundary nodes only.", underscore},
        {"shares its end node with a string", 0, 0, 5, 7, L"Node string must not be overlapping.", underscore},
        {"inside a string", 0, 0, 2, 4, L"Node string must not be overlapping.", underscore},
        {"next to a string", 0, 0, 6, 8, nullptr, nullptr},
        {"same range on another line", 9, 9, 1, 5, nullptr, nullptr},
        {"along J", 2, 6, 0, 0, nullptr, nullptr},
    };
    for (const ValidationCase& c : cases) {
        BoundaryCase b;
        b.Add({.kind = 1, .i1 = 0, .j1 = 1, .i2 = 0, .j2 = 5});
        const int result = b.manager.ValidateNodeString(c.i1, c.i2, c.j1, c.j2);
        const auto& calls = b.seams.messageBox.Calls();
        if (!c.message) {
            EXPECT_EQ(result, 1) << c.what;
            EXPECT_TRUE(calls.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(result, 0) << c.what;
        ASSERT_EQ(calls.size(), 1u) << c.what;
        EXPECT_EQ(calls[0].text, c.message) << c.what;
        EXPECT_EQ(calls[0].caption, c.caption) << c.what;
        EXPECT_EQ(calls[0].icon, orva::MessageIcon::Warning) << c.what;
        EXPECT_EQ(b.Set0().GetStringCount(), 1) << c.what;
    }
}

TEST(NodeStringEditing, AddSortsThePicksAndMakesTheNewStringCurrentWithBoundaryDefaults)
{
    BoundaryCase b;
    // Picks near (0, 70) and (0, 20), given top end first.
    ASSERT_EQ(b.manager.AddNodeString(1.0, 71.0, -2.0, 19.0), 1);
    ASSERT_EQ(b.Set0().GetStringCount(), 1);
    CWHBndNodeString* s = b.Set0().GetHead();
    EXPECT_EQ(b.manager.m_currentString, s);
    // The pick (-2, 19) goes to node (0, 2) and (1, 71) to (0, 7); the lower J becomes the first
    // end although it was picked second. The coordinates are those of the nodes, not of the
    // clicks.
    EXPECT_EQ(s->m_i1, 0);
    EXPECT_EQ(s->m_j1, 2);
    EXPECT_EQ(s->m_i2, 0);
    EXPECT_EQ(s->m_j2, 7);
    EXPECT_EQ(s->m_y1, 20.0);
    EXPECT_EQ(s->m_y2, 70.0);
    EXPECT_EQ(s->m_value, -99999.0);
    EXPECT_EQ(s->m_angle, 0.0);
    EXPECT_EQ(s->m_kind, 0);

    // A refused pick adds nothing and keeps the current string.
    EXPECT_EQ(b.manager.AddNodeString(50.0, 50.0, 50.0, 70.0), 0);
    EXPECT_EQ(b.Set0().GetStringCount(), 1);
    EXPECT_EQ(b.manager.m_currentString, s);
    // The refused pick spans (5, 5) to (5, 7): three nodes on a constant I, so the first two rules
    // hold and the boundary rule stops it.
    ASSERT_EQ(b.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(b.seams.messageBox.Calls()[0].text, L"Node string must contain boundary nodes only.");
}

TEST(NodeStringEditing, HybridKindAddsTheEndNodesOfAnExplicitList)
{
    BoundaryCase b(7);
    ASSERT_EQ(b.manager.AddNodeString(30.0, 0.0, 10.0, 0.0), 1);
    const CWHBndNodeString* s = b.Set0().GetHead();
    // For this model kind the index members hold negative values instead of grid indices, so the
    // ends are told by their coordinates. These are still sorted: picked as 30 then 10, stored as
    // 10 then 30.
    EXPECT_EQ(s->m_i1, -1);
    EXPECT_EQ(s->m_i2, -1);
    EXPECT_EQ(s->m_j1, -1);
    EXPECT_EQ(s->m_j2, -3);
    EXPECT_EQ(s->m_x1, 10.0);
    EXPECT_EQ(s->m_x2, 30.0);
}

TEST(NodeStringEditing, HitTestMakesTheStringCurrentAndKeepsItsPlace)
{
    BoundaryCase b;
    b.Strings({{.kind = 1, .i1 = 0, .j1 = 1, .i2 = 0, .j2 = 4}, {.kind = 2, .i1 = 9, .j1 = 2, .i2 = 9, .j2 = 6}});
    CWHBndNodeString* outlet = &*b.Set0().GetStrings().back();
    b.manager.m_currentString = b.Set0().GetHead();
    EXPECT_EQ(b.manager.HitTestNodeString(90.0, 40.0), 1);
    EXPECT_EQ(b.manager.m_currentString, outlet);
    // A hit changes the current pointer alone; moving the string to the head would alter the order
    // of the set.
    EXPECT_EQ(b.Set0().GetStrings().back().get(), outlet);
    EXPECT_NE(b.Set0().GetHead(), outlet);
    EXPECT_EQ(b.manager.HitTestNodeString(50.0, 50.0), 0);
    EXPECT_EQ(b.manager.m_currentString, outlet);
}

TEST(NodeStringEditing, ModifyMovesTheNearerEndAlongItsLine)
{
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        int j1, j2;
        const wchar_t* message;
    };
    // The string starts at y = 20 to 50. A first click at 48 takes the upper end, one at 21 the
    // lower. Moving the lower end to 90 passes the fixed end at J = 5, so the range is reordered
    // to 5 to 9. Moving it to 42 leaves J = 4 to 5, two nodes, and is refused.
    const Case cases[] = {
        {"upper end up", 0, 48, 0, 81, 2, 8, nullptr},
        {"lower end down", 0, 22, 3, 9, 1, 5, nullptr},
        {"lower end past the top end", 0, 21, 0, 90, 5, 9, nullptr},
        {"before the first boundary node snaps onto the line", 0, 21, 0, -40, 0, 5, nullptr},
        {"too short", 0, 21, 0, 42, 2, 5, L"Node string must contain at least three nodes."},
        {"onto another string", 0, 48, 0, 80, 2, 5, L"Some of the nodes in the string belong to other strings."},
        {"first click hits nothing", 50, 50, 0, 90, 2, 5, nullptr},
    };
    for (const Case& c : cases) {
        BoundaryCase b;
        b.Strings({{.kind = 1, .i1 = 0, .j1 = 2, .i2 = 0, .j2 = 5}});
        // Only the overlap row gets a second string, since the first row also ends at J = 8 and
        // would be refused with it there. The null check comes first because std::wstring cannot
        // be built from a null pointer.
        if (c.message && std::wstring(c.message).find(L"other") != std::wstring::npos)
            b.Add({.kind = 2, .i1 = 0, .j1 = 8, .i2 = 0, .j2 = 9});
        b.manager.ModifyNodeString(c.x1, c.y1, c.x2, c.y2);
        // The lookup uses the expected range, so it checks the indices itself; kind 1 tells the
        // edited string from the added one of kind 2.
        const CWHBndNodeString& s = *b.Set0().GetStringByIndices(0, c.j1, 0, c.j2);
        EXPECT_EQ(s.m_kind, 1) << c.what;
        EXPECT_EQ(s.m_y1, 10.0 * c.j1) << c.what;
        EXPECT_EQ(s.m_y2, 10.0 * c.j2) << c.what;
        const auto& calls = b.seams.messageBox.Calls();
        if (c.message) {
            ASSERT_EQ(calls.size(), 1u) << c.what;
            EXPECT_EQ(calls[0].text, c.message) << c.what;
            EXPECT_EQ(calls[0].caption, L"ORVA-GUI-Node String Error") << c.what;
        } else {
            EXPECT_TRUE(calls.empty()) << c.what;
        }
    }
}

TEST(NodeStringEditing, ModifyOnAnILineStartsAtItsFirstBoundaryNode)
{
    BoundaryCase b;
    // Line J = 3 loses its first three nodes: its first boundary node is now I = 3.
    for (int i = 0; i < 3; ++i)
        b.manager.m_mesh->SetNodeType(i + 10 * 3, -10000);
    b.manager.m_mesh->SetNodeType(3 + 10 * 3, -20000);
    for (int i = 4; i < 9; ++i)
        b.manager.m_mesh->SetNodeType(i + 10 * 3, -20000);
    b.Add({.kind = 2, .i1 = 5, .j1 = 3, .i2 = 8, .j2 = 3});
    // The click at x = 51 takes the end at I = 5. The target x = -100 lies left of the grid and is
    // held at the line's first boundary node, I = 3, not at I = 0.
    b.manager.ModifyNodeString(51.0, 30.0, -100.0, 30.0);
    EXPECT_TRUE(b.seams.messageBox.Calls().empty());
    EXPECT_EQ(b.Set0().GetHead()->m_i1, 3);
    EXPECT_EQ(b.Set0().GetHead()->m_i2, 8);
}

TEST(NodeStringEditing, DeleteAsksAndRemovesTheCompanionsOfAllFourSets)
{
    const wchar_t* sets[] = {L"WQBNDSTRING", L"CHBNDSTRING", L"CSBNDSTRING", L"THBNDSTRING"};
    auto prepare = [&](BoundaryCase& b) {
        // Set 0 and the four named sets get the same two ranges, as the indices are what ties a
        // companion to its string here. The range on I = 9 shows whether a delete on I = 0 takes
        // too much.
        b.Strings({{.kind = 1, .i1 = 0, .j1 = 1, .i2 = 0, .j2 = 4}, {.kind = 1, .i1 = 9, .j1 = 1, .i2 = 9, .j2 = 4}});
        for (const wchar_t* name : sets) {
            b.SetNamed(name).AddString()->SetIndexRange(0, 1, 0, 4);
            b.SetNamed(name).AddString()->SetIndexRange(9, 1, 9, 4);
        }
        b.manager.m_currentString = &*b.Set0().GetStrings().front();
    };
    {
        BoundaryCase b;
        prepare(b);
        b.seams.messageBox.QueueAnswer(orva::kAnswerNo);
        b.manager.DeleteNodeString(0.0, 20.0, 1);
        ASSERT_EQ(b.seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(b.seams.messageBox.Calls()[0].text, L"Are you sure you want to delete the selected node string?");
        EXPECT_EQ(b.seams.messageBox.Calls()[0].caption, L"ORVA-GUI-Question");
        EXPECT_EQ(b.seams.messageBox.Calls()[0].icon, orva::MessageIcon::Question);
        EXPECT_EQ(b.seams.messageBox.Calls()[0].buttons, orva::MessageButtons::YesNoDefaultNo);
        EXPECT_EQ(b.Set0().GetStringCount(), 2);
        for (const wchar_t* name : sets)
            EXPECT_EQ(b.SetNamed(name).GetStringCount(), 2);
    }
    {
        BoundaryCase b;
        prepare(b);
        b.seams.messageBox.QueueAnswer(orva::kAnswerYes);
        b.manager.DeleteNodeString(0.0, 20.0, 1);
        ASSERT_EQ(b.Set0().GetStringCount(), 1);
        EXPECT_EQ(b.Set0().GetHead()->m_i1, 9);
        // The deleted string was the current one, so the pointer has to be cleared rather than
        // left on a removed object.
        EXPECT_EQ(b.manager.m_currentString, nullptr);
        for (const wchar_t* name : sets) {
            EXPECT_EQ(b.SetNamed(name).GetStringCount(), 1) << name;
            EXPECT_EQ(b.SetNamed(name).FindStringByIndices(0, 1, 0, 4), 0) << name;
        }
    }
    {
        // The sheet's cancel path: no question, the companions stay.
        BoundaryCase b;
        prepare(b);
        b.manager.DeleteNodeString(90.0, 30.0, 0);
        EXPECT_TRUE(b.seams.messageBox.Calls().empty());
        EXPECT_EQ(b.Set0().GetStringCount(), 1);
        for (const wchar_t* name : sets)
            EXPECT_EQ(b.SetNamed(name).GetStringCount(), 2);
        b.manager.DeleteNodeString(50.0, 50.0, 1);  // nothing there: no question
        EXPECT_TRUE(b.seams.messageBox.Calls().empty());
    }
}
