// The road of a user who goes through the boundary strings of a case one by one, on a copy of
// the example through the real frame: three inlets across the upstream end and two outlets
// across the downstream end, then each string picked with "Select Node string" and its
// sheet confirmed with OK, unchanged. A string keeps its place: the case's ".nsg" stays
// byte-identical. Before each step every file of the project is hashed and the files the
// step changed compared with the step's list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/folder_hashes.h"
#include "tests/ui/roads/run_road.h"

namespace {

using Names = std::vector<std::string>;

constexpr int kSelectNodeString = 32905;

class BoundaryOrderRoad : public RunRoadTest {
protected:
    void Changes(const Names& expected, const std::function<void()>& step)
    {
        const orva::test::FileHashes before = orva::test::HashFilesUnder(folder / "river_reach");
        step();
        EXPECT_EQ(orva::test::ChangedFiles(before, orva::test::HashFilesUnder(folder / "river_reach")), expected);
    }
    // An inlet drawn across the upstream end from I = i1 to i2 (0-based), with a total
    // discharge.
    void AddInlet(int i1, int i2, double discharge)
    {
        orva::ScriptedDialog<CSelectBoundaryKindModel> kind(
            [](CSelectBoundaryKindModel& m) { return ChooseKind(m, CSelectBoundaryKindModel::kInletRadio); });
        orva::ScriptedDialog<BoundarySheetRequest> sheet([&](BoundarySheetRequest& r) {
            r.string->SetKind(1);
            r.string->SetFlowType(2);
            r.string->SetValue(discharge);
            return orva::kDialogOk;
        });
        DrawString(i1, 0, i2, 0);
        EXPECT_EQ(kind.Runs(), 1);
        EXPECT_EQ(sheet.Runs(), 1);
    }
    // The string through node (i, j) picked with "Select Node string" and its sheet
    // confirmed as it opens.
    void SelectAndConfirm(int i, int j)
    {
        int runs = 0;
        orva::ScriptedDialog<BoundarySheetRequest> sheet([&](BoundarySheetRequest& r) {
            ++runs;
            return RunSheet(r, [](CPSInletBC& s) { Press(s, wxID_OK); });
        });
        Command(kSelectNodeString);
        Click(i, j);
        Command(kPan);
        EXPECT_EQ(runs, 1) << i << " " << j;
    }
};

}

TEST_F(BoundaryOrderRoad, EveryStringKeepsItsPlaceThroughItsPage)
{
    const int J = Mesh().GetJ();
    std::string strings;
    Step("three inlets upstream, two outlets downstream", [&] {
        MarkTheEndsAsBoundary();
        seams.messageBox.Clear();
        AddInlet(1, 5, 10);
        AddInlet(7, 11, 20);
        AddInlet(13, 18, 30);
        AddOutletWithLevel(1, J - 1, 8, J - 1, "99.5");
        AddOutletWithLevel(11, J - 1, 18, J - 1, "99.6");
        ASSERT_EQ(Strings().GetStringCount(), 5);
        strings = Read(".nsg");
        ASSERT_FALSE(strings.empty());
    });
    const struct {
        const char* name;
        int i, j;
    } picks[] = {{"the second inlet", 9, 0},         {"the first inlet", 3, 0},
                 {"the third inlet", 15, 0},         {"the second outlet", 14, J - 1},
                 {"the first outlet", 4, J - 1},     {"the second inlet again", 9, 0}};
    for (const auto& pick : picks)
        Step(std::string(pick.name) + " selected, its sheet confirmed: no file changes", [&] {
            seams.messageBox.Clear();
            Changes({}, [&] { SelectAndConfirm(pick.i, pick.j); });
            EXPECT_EQ(Read(".nsg"), strings);
        });
}
