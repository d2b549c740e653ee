// The "Boundary Conditions" list without its window: the texts of the rows per kind, the
// selection by row, "Edit BC" through the sheet and "Delete BC" by identity.
#include <gtest/gtest.h>

#include "boundary/boundary_list_model.h"
#include "boundary/boundary_sheet_request.h"
#include "platform/dialog_seam.h"
#include "tests/boundary/boundary_case.h"

namespace {

using orva::test::NodeStringSetCase;

}

TEST(BoundaryListModel, RowsPerKind)
{
    NodeStringSetCase c;
    // Added at the head, so the coast string is last in the set.
    CWHBndNodeString* coast = c.Add(L"reach", 0, 5, 9, 5, 3, 1);
    CWHBndNodeString* outlet = c.Add(L"reach", 9, 0, 9, 4, 2, 4);
    CWHBndNodeString* inlet = c.Add(L"reach", 0, 0, 0, 4, 1, 2);
    // Sediment type and value are set on strings of different kinds to show which columns depend
    // on the kind. The outlet's type 2 and the coast string's flow type 1 must leave their cells
    // empty.
    inlet->m_sedimentType = 3;
    inlet->m_value = 12.5;
    inlet->m_angle = 0;
    outlet->m_value = CWHBndNodeString::kNotGiven;
    outlet->m_sedimentType = 2;
    outlet->m_angle = 1e-7;
    coast->m_value = 1.25;
    coast->m_angle = 0;
    CBoundaryListModel m(c.Set(L"reach"), L"Case-12", L"Run-1", &c.manager, &c.warehouse);
    EXPECT_EQ(m.Title(), L"Boundary Conditions (Case-12)");
    m.FillList();
    ASSERT_EQ(m.Rows().size(), 3u);
    using R = CBoundaryListModel::Row;
    EXPECT_EQ(m.Rows()[0], (R{L"1. Inlet", L"(1,1)", L"(1,5)", L"Total Discharge", L"12.5", L"0", L"Total Load"}));
    // Indices are shown counted from one, so (9,0) reads (10,1). A value not given appears as the
    // number -99999, and a very small angle keeps its exponent form instead of being rounded to 0.
    EXPECT_EQ(m.Rows()[1], (R{L"2. Outlet", L"(10,1)", L"(10,5)", L"Stage Hydrograph", L"-99999", L"1e-07", L""}));
    EXPECT_EQ(m.Rows()[2], (R{L"", L"(1,6)", L"(10,6)", L"", L"1.25", L"0", L""}));

    struct TextCase {
        int kind, flowType, sedimentType;
        const wchar_t *flow, *sediment;
    };
    // The same flow type has a different text per side: 1 is a specific discharge at an inlet but
    // a water level at an outlet. Types without a text, such as flow type 4 and sediment type 8 at
    // an inlet, give an empty cell.
    for (const TextCase& k : {TextCase{1, 1, 1, L"Specific Discharge", L"Bed Load"},
                              TextCase{1, 3, 2, L"Hydrograph", L"Suspended Load"}, TextCase{1, 4, 8, L"", L""},
                              TextCase{2, 1, 1, L"Water Level", L""}, TextCase{2, 2, 0, L"Open Boundary", L""},
                              TextCase{2, 3, 0, L"Rating Curve", L""}}) {
        CWHBndNodeString s;
        s.m_kind = k.kind;
        s.m_flowType = k.flowType;
        s.m_sedimentType = k.sedimentType;
        // The row index counts from zero, so 4 gives the label "5.".
        const R row = CBoundaryListModel::RowOf(s, 4);
        EXPECT_EQ(row[3], k.flow);
        EXPECT_EQ(row[6], k.sediment);
        EXPECT_EQ(row[0], k.kind == 1 ? L"5. Inlet" : L"5. Outlet");
    }
}

TEST(BoundaryListModel, SelectionIsTheHighlightedRowsString)
{
    NodeStringSetCase c;
    CWHBndNodeString* coast2 = c.Add(L"reach", 0, 5, 9, 5, 3);
    CWHBndNodeString* coast1 = c.Add(L"reach", 0, 0, 9, 0, 3);
    CBoundaryListModel m(c.Set(L"reach"), L"Case-1", L"", &c.manager, &c.warehouse);
    m.FillList();
    EXPECT_FALSE(m.ButtonsEnabled());
    EXPECT_FALSE(m.SaveEnabled());
    m.SelectRows({0});
    EXPECT_EQ(m.Selected(), coast1);  // not the last string with an empty label
    EXPECT_TRUE(m.ButtonsEnabled());
    // With several rows highlighted, the last one counts: rows 0 and 1 give the string of row 1.
    m.SelectRows({0, 1});
    EXPECT_EQ(m.Selected(), coast2);
    EXPECT_EQ(m.SelectedRow(), 1);
    m.SelectRows({});
    EXPECT_EQ(m.Selected(), nullptr);
    EXPECT_FALSE(m.OnDeleteBC());
    // Edit does nothing for a coast string.
    orva::ScriptedDialog<BoundarySheetRequest> sheet([](BoundarySheetRequest&) { return orva::kDialogOk; });
    m.SelectRows({1});
    EXPECT_FALSE(m.OnEditBC());
    EXPECT_EQ(sheet.Runs(), 0);
}

TEST(BoundaryListModel, EditRunsTheSheetOfTheSideAndRefillsAfterOk)
{
    NodeStringSetCase c;
    c.global->m_modelKind = 6;
    CWHBndNodeString* outlet = c.Add(L"reach", 9, 0, 9, 4, 2, 1);
    outlet->m_value = CWHBndNodeString::kNotGiven;
    c.Add(L"reach", 0, 0, 0, 4, 1, 2);
    CBoundaryListModel m(c.Set(L"reach"), L"Case-3", L"", &c.manager, &c.warehouse);
    m.FillList();
    std::vector<BoundarySheetRequest> requests;
    int answer = orva::kDialogCancel;
    // The request is copied before the string is changed, but the copy holds the same string
    // pointer. The changes reach the string whatever the answer is, so the stale "-99999" after
    // Cancel shows that refilling depends on OK alone.
    orva::ScriptedDialog<BoundarySheetRequest> sheet([&](BoundarySheetRequest& r) {
        requests.push_back(r);
        r.string->m_value = 3.5;  // what the pages store (Apply, then Cancel keeps it too)
        r.string->m_flowType = 3;
        return answer;
    });
    m.SelectRows({1});
    EXPECT_FALSE(m.OnEditBC());
    EXPECT_EQ(m.Rows()[1][4], L"-99999");  // not refilled after Cancel
    answer = orva::kDialogOk;
    EXPECT_TRUE(m.OnEditBC());
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].caption, L"Outlet B.C.---Case-3");
    EXPECT_EQ(requests[0].side, BoundarySheetRequest::kOutlet);
    EXPECT_EQ(requests[0].modelKind, 6);
    EXPECT_EQ(requests[0].string, outlet);
    EXPECT_EQ(requests[0].manager, &c.manager);
    EXPECT_EQ(m.Rows()[1][3], L"Rating Curve");
    EXPECT_EQ(m.Rows()[1][4], L"3.5");
    // Refilling rebuilds the rows but must keep the selection, or a second edit would have no
    // string to work on.
    EXPECT_EQ(m.Selected(), outlet);
    m.SelectRows({0});
    m.OnEditBC();
    EXPECT_EQ(requests.back().caption, L"Inlet B.C.---Case-3");
    EXPECT_EQ(requests.back().side, BoundarySheetRequest::kInlet);
}

TEST(BoundaryListModel, DeleteRemovesTheSelectedStringAndAllItsCompanions)
{
    NodeStringSetCase c;
    // Two strings whose end-point boxes both hold the second one's start point.
    CWHBndNodeString* target = c.Add(L"reach", 0, 1, 0, 3, 1);
    target->SetStartPoint(0, 1);
    target->SetEndPoint(0, 3);
    CWHBndNodeString* covering = c.Add(L"reach", 0, 0, 0, 5, 2);
    covering->SetStartPoint(0, 0);
    covering->SetEndPoint(0, 5);
    for (const wchar_t* set : {L"WQBNDSTRING", L"CHBNDSTRING", L"CSBNDSTRING", L"THBNDSTRING"}) {
        c.Add(set, 0, 1, 0, 3);
        c.Add(set, 0, 0, 0, 5);
    }
    // The manager points at the string about to be deleted. The deletion has to reset this
    // pointer, which would otherwise refer to a string that is gone.
    c.manager.m_currentString = target;
    CBoundaryListModel m(c.Set(L"reach"), L"Case-1", L"", &c.manager, &c.warehouse);
    m.FillList();
    m.SelectRows({1});
    ASSERT_EQ(m.Selected(), target);
    EXPECT_TRUE(m.OnDeleteBC());
    ASSERT_EQ(c.Set(L"reach")->GetStringCount(), 1);
    EXPECT_EQ(c.Set(L"reach")->GetHead(), covering);
    EXPECT_EQ(c.manager.m_currentString, nullptr);
    for (const wchar_t* set : {L"WQBNDSTRING", L"CHBNDSTRING", L"CSBNDSTRING", L"THBNDSTRING"}) {
        SCOPED_TRACE(std::wstring(set));
        EXPECT_EQ(c.Set(set)->GetStringCount(), 1);
        EXPECT_NE(c.Set(set)->GetStringByIndices(0, 0, 0, 5), nullptr);
    }
    ASSERT_EQ(m.Rows().size(), 1u);
    // The remaining outlet moves up and is numbered again from 1. Nothing is selected afterwards,
    // so a second delete does nothing and returns false.
    EXPECT_EQ(m.Rows()[0][0], L"1. Outlet");
    EXPECT_EQ(m.Selected(), nullptr);
    EXPECT_FALSE(m.ButtonsEnabled());
    EXPECT_TRUE(m.SaveEnabled());  // the deletion can be saved
    EXPECT_FALSE(m.OnDeleteBC());
}
