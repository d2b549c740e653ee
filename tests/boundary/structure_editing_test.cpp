// Checking, placing and deleting structures and point discharges in the case data manager:
// the line checks, the width checks of the add, the culvert guard, gate renumbering and
// unpairing on delete, and the overlap rule of point discharges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boundary/structure_files.h"
#include "datastore/scalar_field.h"
#include "tests/boundary/boundary_case_fixture.h"

namespace {

// Gives the tests direct access to the manager's structure list, so that they can set up a layout
// without passing the checks they are about to test.
class StructureEditing : public testing::Test, public BoundaryCase {
public:
    CWHBndNodeStringSet& Structures() { return *manager.m_structureStrings; }
    // Bypasses the manager's checks. The end points are set to 10 times the node indexes, matching
    // the mesh spacing, so that clicks in the tests meet the structure. The number is a gate
    // number or a culvert ID, depending on the kind.
    CWHBndNodeString& Place(int kind, int i1, int j1, int i2, int j2, int number = 0)
    {
        CWHBndNodeString& s = *Structures().AddString();
        s.SetIndexRange(i1, j1, i2, j2);
        s.SetKind(kind);
        s.m_option = number;
        s.SetStartPoint(10.0 * i1, 10.0 * j1);
        s.SetEndPoint(10.0 * i2, 10.0 * j2);
        return s;
    }
    // Returns an empty text if no box was shown, so passing cases can be compared in the same way
    // as refused ones.
    std::wstring LastMessage() const
    {
        return seams.messageBox.Calls().empty() ? std::wstring() : seams.messageBox.Calls().back().text;
    }
};

}

// Tries candidate lines against one existing dike. Each failing row breaks a different condition,
// and the passing rows show what does not count as overlap.
TEST_F(StructureEditing, LineChecksInOrder)
{
    Place(boundary::kOneLineDike, 4, 2, 4, 5);  // on I = 4, J 2 to 5
    struct Case {
        int i1, i2, j1, j2;
        const wchar_t* message;  // null: passes
    };
    // Overlap is a matter of lines along the same constant index: the last row runs through node
    // (4, 3) of the dike and still passes. On I = 4, a line from J 5 fails because it shares one
    // node, while one from J 6 passes.
    const Case cases[] = {
        {1, 3, 1, 3, L"One Line Dike must be along constant I or J line."},  // diagonal
        {2, 2, 2, 2, L"One Line Dike must be along constant I or J line."},  // one node
        {1, 2, 6, 6, L"One Line Dike must contain at least three nodes."},   // two nodes on constant J
        {4, 4, 5, 8, L"One Line Dike must not be overlapping."},             // shares the end node
        {4, 4, 0, 9, L"One Line Dike must not be overlapping."},             // covers it
        {5, 5, 2, 5, nullptr},                                               // parallel line
        {4, 4, 6, 8, nullptr},                                               // after its end
        {2, 6, 3, 3, nullptr},                                               // crossing on constant J
    };
    for (const Case& c : cases) {
        // Without this a passing case would see the message of the case before it.
        seams.messageBox.Clear();
        EXPECT_EQ(manager.ValidateLineStructure(c.i1, c.i2, c.j1, c.j2), c.message ? 0 : 1) << c.i1 << c.j1;
        EXPECT_EQ(LastMessage(), c.message ? c.message : L"") << c.i1 << c.j1;
        if (c.message) {
            EXPECT_EQ(seams.messageBox.Calls().back().caption, L"ORVA_GUI-File Error");
            EXPECT_EQ(seams.messageBox.Calls().back().icon, orva::MessageIcon::Warning);
        }
    }
}

// Adds structures by two picked points and checks the width rule of each check kind, then how the
// accepted ones are stored.
TEST_F(StructureEditing, AddChecksByKindSnapsAndSorts)
{
    struct Case {
        int checkKind, i1, j1, i2, j2;
        const wchar_t* message;
    };
    // Width is counted in mesh lines: I 2 to 3 is two lines, enough for a levee but not for a
    // bridge, which passes with I 2 to 4.
    const Case cases[] = {
        {1, 2, 2, 2, 6, L"For breaching simulation, levees must be at least two-lined wide."},
        {1, 2, 2, 3, 6, nullptr},
        {2, 2, 2, 3, 6, L"A bridge must be at least three-lined wide."},
        {2, 2, 2, 4, 4, nullptr},
        {0, 2, 2, 4, 4, L"One Line Dike must be along constant I or J line."},
        {3, 2, 2, 2, 2, nullptr},  // culvert ends: no check
    };
    for (const Case& c : cases) {
        seams.messageBox.Clear();
        // Starting from an empty list makes the count after the add 0 or 1 for each case.
        Structures().Clear();
        // Picked from the far corner, a little off the nodes.
        const int added = manager.AddHydraulicStructure(10.0 * c.i2 + 1, 10.0 * c.j2 - 2, 10.0 * c.i1 - 1, 10.0 * c.j1 + 2,
                                                        c.checkKind);
        EXPECT_EQ(added, c.message ? 0 : 1) << c.checkKind;
        EXPECT_EQ(LastMessage(), c.message ? c.message : L"");
        if (c.message) {
            // A refused structure must not remain in the list.
            EXPECT_EQ(Structures().GetStringCount(), 0);
            continue;
        }
        ASSERT_EQ(Structures().GetStringCount(), 1);
        const CWHBndNodeString& s = *Structures().GetHead();
        EXPECT_EQ(manager.m_currentStructure, &s);
        // The new structure has kind -1 whatever check kind was passed.
        EXPECT_EQ(s.m_kind, -1);
        // For the levee from (2, 2) to (3, 6) the picks are (31, 58) and then (19, 22). They snap
        // to nodes (3, 6) and (2, 2) and are stored with the smaller indexes first.
        EXPECT_EQ(std::vector<int>({s.m_i1, s.m_j1, s.m_i2, s.m_j2}), std::vector<int>({c.i1, c.j1, c.i2, c.j2}));
        // The end points take the node coordinates, not the picked ones: 20 rather than 19.
        EXPECT_DOUBLE_EQ(s.m_x1, 10.0 * c.i1);
        EXPECT_DOUBLE_EQ(s.m_y2, 10.0 * c.j2);
    }
}

// Gate numbers must stay without gaps, so deleting gate 1 of 0, 1 and 2 turns 2 into 1.
TEST_F(StructureEditing, DeletingAGateNumbersTheLaterOnesDown)
{
    Place(boundary::kWeir, 1, 1, 3, 3, 0);
    Place(boundary::kBridge, 5, 1, 7, 3, 1);
    CWHBndNodeString& last = Place(boundary::kTainterGate, 1, 5, 3, 8, 2);
    CWHBndNodeString& culvert = Place(boundary::kCulvertInlet, 6, 6, 7, 7, 1);
    // The first attempt is answered No and must leave the four structures in place.
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    manager.DeleteHydraulicStructure(60, 20, 1);
    EXPECT_EQ(Structures().GetStringCount(), 4);
    EXPECT_EQ(seams.messageBox.Calls().back().text, L"Are you sure you want to delete the selected hydraulic structure?");
    EXPECT_EQ(seams.messageBox.Calls().back().caption, L"ORVA-GUI-Question");

    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    // The point (60, 20) is node (6, 2), inside the bridge at I 5 to 7 and J 1 to 3.
    manager.DeleteHydraulicStructure(60, 20, 1);
    ASSERT_EQ(Structures().GetStringCount(), 3);
    std::vector<int> numbers;
    // Culverts keep an ID in the same field, so they are left out here; otherwise the culvert's 1
    // would appear beside the gate's.
    for (const auto& s : Structures().GetStrings())
        if (boundary::IsGateType(s->m_kind))
            numbers.push_back(s->m_option);
    // Makes the comparison independent of the order in which the list keeps its strings.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, std::vector<int>({0, 1}));
    EXPECT_EQ(last.m_option, 1);
    EXPECT_EQ(culvert.m_option, 1);  // culvert IDs are not gate numbers
}

// Follows one list through several deletions, where each result depends on the one before: a
// blocked one, the half-placed end, a paired outlet, and finally the inlet that has lost its
// partner.
TEST_F(StructureEditing, CulvertGuardAndUnpairing)
{
    CWHBndNodeString& inlet = Place(boundary::kCulvertInlet, 1, 1, 2, 2, 1);
    CWHBndNodeString& outlet = Place(boundary::kCulvertOutlet, 6, 6, 7, 7, 1);
    // The links are set by hand because Place() does not pair culvert ends.
    inlet.m_linkI1 = 6, inlet.m_linkJ1 = 6, inlet.m_linkI2 = 7, inlet.m_linkJ2 = 7;
    outlet.m_linkI1 = 1, outlet.m_linkJ1 = 1, outlet.m_linkI2 = 2, outlet.m_linkJ2 = 2;
    // No link is set, so this end counts as half placed and blocks the deletion of the paired
    // ones.
    CWHBndNodeString& half = Place(boundary::kCulvertInlet, 4, 4, 5, 5, 2);

    // While the second culvert is half placed, the paired ends stay.
    manager.DeleteHydraulicStructure(65, 65, 0);
    EXPECT_EQ(Structures().GetStringCount(), 3);
    EXPECT_EQ(LastMessage(), L"Please complete current culvert first!");
    EXPECT_EQ(seams.messageBox.Calls().back().caption, L"ORVA_GUI-Culvert Error");

    // The half-placed end goes; then the outlet, which leaves its inlet unpaired.
    manager.DeleteHydraulicStructure(45, 45, 0);
    EXPECT_EQ(Structures().GetStringCount(), 2);
    (void)half;
    // The same click that was blocked above now works, since no half-placed end is left.
    manager.DeleteHydraulicStructure(65, 65, 0);
    ASSERT_EQ(Structures().GetStringCount(), 1);
    // Links of -1 mark the inlet as unpaired, so it no longer points at a range where nothing
    // stands.
    EXPECT_EQ(std::vector<int>({inlet.m_linkI1, inlet.m_linkJ1, inlet.m_linkI2, inlet.m_linkJ2}),
              std::vector<int>({-1, -1, -1, -1}));

    // An unpaired inlet can be deleted while another culvert is half placed.
    Place(boundary::kCulvertOutlet, 4, 4, 5, 5, 3);
    manager.DeleteHydraulicStructure(15, 15, 0);
    // What remains is the outlet placed just before.
    EXPECT_EQ(Structures().GetStringCount(), 1);
}

// Two discharges that share even one node overlap, but picking exactly the same rectangle again is
// accepted.
TEST_F(StructureEditing, PointDischargesMustNotOverlap)
{
    CWHBndNodeStringSet& set = *manager.m_dischargeStrings;
    ASSERT_EQ(manager.AddPointDischarge(20, 20, 40, 30), 1);
    const CWHBndNodeString& first = *set.GetHead();
    // The picked coordinates become node indexes at a spacing of 10: (40, 30) is node (4, 3).
    EXPECT_EQ(std::vector<int>({first.m_i1, first.m_j1, first.m_i2, first.m_j2}), std::vector<int>({2, 2, 4, 3}));
    EXPECT_EQ(first.m_kind, 0);
    EXPECT_DOUBLE_EQ(first.m_x1, 20);
    EXPECT_DOUBLE_EQ(first.m_y2, 30);

    struct Case {
        double x1, y1, x2, y2;
        int added;
    };
    // The second row touches the first discharge at (4, 3) and is refused; the third starts one
    // node further, at (5, 4).
    const Case cases[] = {
        {40, 30, 20, 20, 1},  // the same rectangle, picked the other way
        {40, 30, 60, 50, 0},  // shares the corner node (4, 3)
        {50, 40, 60, 50, 1},  // beside it
    };
    for (const Case& c : cases) {
        seams.messageBox.Clear();
        EXPECT_EQ(manager.AddPointDischarge(c.x1, c.y1, c.x2, c.y2), c.added) << c.x1;
        EXPECT_EQ(LastMessage(), c.added ? L"" : L"Point discharge must not be overlapped!");
    }
    // The first discharge and the two accepted cases.
    EXPECT_EQ(set.GetStringCount(), 3);

    EXPECT_EQ(manager.HitTestPointDischarge(90, 90), 0);
    // The point (55, 45) lies between nodes, inside the rectangle from (50, 40) to (60, 50). A hit
    // also makes that discharge the current one.
    ASSERT_EQ(manager.HitTestPointDischarge(55, 45), 1);
    EXPECT_EQ(manager.m_currentPointDischarge, set.GetHead());
    EXPECT_EQ(manager.m_currentPointDischarge->m_i1, 5);

    manager.DeletePointDischarge(55, 45, 1);  // the question answered No
    EXPECT_EQ(set.GetStringCount(), 3);
    EXPECT_EQ(LastMessage(), L"Are you sure you want to delete the selected point discharge?");
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    manager.DeletePointDischarge(55, 45, 1);
    EXPECT_EQ(set.GetStringCount(), 2);
    // The current discharge was the deleted one, so the pointer must be cleared and not left
    // pointing at a removed string.
    EXPECT_EQ(manager.m_currentPointDischarge, nullptr);
}
