// A node string on the hybrid kind's unstructured mesh, picked node by node through the
// view's mouse: the picked nodes marked, the refusals, Cancel of the kind choice, and the
// node list of the shorter way round the boundary after the sheet's OK.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "boundary/boundary_sheet_request.h"
#include "datastore/node_string.h"
#include "platform/dialog_seam.h"
#include "playback/result_chooser_model.h"
#include "render/highlight_points.h"
#include "render/mesh_plane.h"
#include "tests/tools_ui/picking_view.h"

namespace {

// 4 x 4 nodes 10 m apart, node i + 4j at (10 i, 10 j), two triangles per cell: a rim of
// twelve boundary nodes around four active ones.
std::string RingGeo()
{
    // Sixteen nodes and 3 x 3 cells of two triangles, which must agree with the loops below.
    std::string s = "16\t18\t-1\n";
    for (int k = 0; k < 16; ++k) {
        const int i = k % 4, j = k / 4;
        const bool rim = i == 0 || j == 0 || i == 3 || j == 3;
        s += std::to_string(10 * i) + "\t" + std::to_string(10 * j) + "\t5.0\t1.0\t" + (rim ? "-20000" : "0") +
             "\t0.03\n";
    }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // The file counts nodes from 1 while the tests count from 0. The first cell gives the
            // triangles 1 2 6 and 1 6 5, which are nodes 0, 1, 5 and 0, 5, 4.
            const int a = i + 4 * j + 1;
            s += std::to_string(a) + "\t" + std::to_string(a + 1) + "\t" + std::to_string(a + 5) + "\n";
            s += std::to_string(a) + "\t" + std::to_string(a + 5) + "\t" + std::to_string(a + 4) + "\n";
        }
    return s;
}

class HybridNodeStringStepsTest : public PickingViewTest {
protected:
    // Writes the same mesh beside the project and into its case folder. The model file holds the 7
    // that SetUp expects as the model kind.
    void WriteProject() override
    {
        std::filesystem::create_directories(folder / "ring/ring_Case-1");
        for (const char* path : {"ring/ring.geo", "ring/ring_Case-1/ring.geo"})
            std::ofstream(folder / path, std::ios::binary) << RingGeo();
        std::ofstream(folder / "ring/ring_Case-1/ring.model", std::ios::binary) << "7\n";
    }
    std::wstring ProjectGeometry() const override { return orva::Widen(folder / "ring/ring.geo"); }
    void SetUp() override
    {
        PickingViewTest::SetUp();
        ASSERT_EQ(view->Global().m_modelKind, 7);
        ASSERT_NE(view->CaseManager(), nullptr);
        // Four nodes a side give three edges each, twelve in all, so the rim is one closed ring
        // and there are two ways between any two of its nodes.
        ASSERT_EQ(Mesh().GetBoundaryEdgeCount(), 12);
    }
    void ClickNode(int k) { ClickAt(NodePixel(k)); }
    // Looked up anew at each call and dereferenced at once, so the set must exist on the current
    // plane before a test uses this.
    CGLHighPointSet& Picked() { return *view->m_renderer->CurrentPlane()->FindHighlightSet(L"BndStringTri"); }
    CWHBndNodeStringSet& Strings() { return *view->CaseManager()->m_boundaryStrings; }
    std::filesystem::path RingFile(const char* extension) const
    {
        return folder / ("ring/ring_Case-1/ring" + std::string(extension));
    }
    // The inlet radio is chosen in both cases, so Cancel is tested with a choice already made. The
    // flag is captured by value because the handler runs after this function has returned.
    static std::unique_ptr<orva::ScriptedDialog<CSelectBoundaryKindModel>> ChooseInlet(bool ok)
    {
        return std::make_unique<orva::ScriptedDialog<CSelectBoundaryKindModel>>([ok](CSelectBoundaryKindModel& m) {
            m.OnRadio(CSelectBoundaryKindModel::kInletRadio);
            return ok ? orva::kDialogOk : orva::kDialogCancel;
        });
    }

};

}

TEST_F(HybridNodeStringStepsTest, TwoRimNodesMakeAnInletAlongTheShorterWay)
{
    auto kind = ChooseInlet(true);
    std::vector<std::wstring> captions;
    // Plays the user in the sheet: fills in the new string and accepts. The captions are captured
    // by reference and so are declared before the dialog.
    orva::ScriptedDialog<BoundarySheetRequest> sheet([&](BoundarySheetRequest& r) {
        captions.push_back(r.caption);
        r.string->SetKind(1);
        r.string->SetFlowType(2);
        r.string->SetValue(12.5);
        return orva::kDialogOk;
    });
    Command(32904);
    ASSERT_EQ(view->m_interactionMode, 7);
    ClickNode(2);
    EXPECT_EQ(view->m_toolStep, 1);
    ASSERT_EQ(Picked().m_count, 1);
    const CGlobalData& g = view->Global();
    const CGLHighlightPoint& first = *Picked().Head();
    EXPECT_EQ(first.m_name, L"Bnd_1");
    EXPECT_DOUBLE_EQ(first.m_x, 20.0 - g.m_originX);
    EXPECT_DOUBLE_EQ(first.m_y, 0.0 - g.m_originY);
    // The marker is put above the highest point of the scene, with x and y relative to the origin
    // like the rest of the drawing.
    EXPECT_DOUBLE_EQ(first.m_z, 1.2 * view->m_renderer->m_sceneZMax);
    EXPECT_EQ(view->m_renderer->CurrentPlane()->m_showHighlights, 1);

    // Node 12 is the corner at (0, 30); this second pick completes the string and brings up both
    // dialogs.
    ClickNode(12);
    EXPECT_EQ(kind->Runs(), 1);
    EXPECT_EQ(sheet.Runs(), 1);
    EXPECT_EQ(captions[0], L"Inlet B.C.---Case-1");
    ASSERT_EQ(Strings().GetStringCount(), 1);
    CWHBndNodeString& s = *Strings().GetHead();
    // 12 -> 8 -> 4 -> 0 -> 1 -> 2 (five edges) rather than the seven the other way, then
    // the middle node 4 with its nearest active neighbour 5 and the element count.
    ASSERT_EQ(s.GetNodeListCount(), 6);
    // The list starts at the second pick, 12, and ends at the first, 2; each entry's second node
    // is the first of the next.
    const int expected[5][2] = {{12, 8}, {8, 4}, {4, 0}, {0, 1}, {1, 2}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(s.GetNodeListEntry(k)->m_nodeA, expected[k][0]) << k;
        EXPECT_EQ(s.GetNodeListEntry(k)->m_nodeB, expected[k][1]) << k;
    }
    // The sixth entry is no edge of the path, so code that walks the boundary has to stop before
    // it.
    EXPECT_EQ(s.GetNodeListEntry(5)->m_nodeA, 4);
    EXPECT_EQ(s.GetNodeListEntry(5)->m_nodeB, 5);
    EXPECT_EQ(s.GetNodeListEntry(5)->m_element, 18);
    // After OK the tool is ready for another string: the step is back at 0 and the marks are gone.
    EXPECT_EQ(view->m_toolStep, 0);
    EXPECT_EQ(Picked().m_count, 0);
    EXPECT_EQ(g.m_caseFileChanged[5], 1);
    EXPECT_TRUE(std::filesystem::exists(RingFile(".nsg")));
    EXPECT_EQ(view->m_nodeStringFilePath, orva::Widen(RingFile(".nsg").string()));
}

TEST_F(HybridNodeStringStepsTest, AnActiveNodeIsRefusedAndCancelLeavesPanMode)
{
    auto kind = ChooseInlet(false);
    Command(32904);
    ClickNode(1);
    // Node 5 at (10, 10) lies inside the rim. The refusal comes before the kind dialog and also
    // drops the mark of the first pick, which was valid.
    ClickNode(5);
    ASSERT_FALSE(seams.messageBox.Texts().empty());
    EXPECT_EQ(seams.messageBox.Texts().back(), L"Node string must contain boundary nodes only.");
    EXPECT_EQ(kind->Runs(), 0);
    EXPECT_EQ(view->m_renderer->CurrentPlane()->m_showHighlights, 0);
    EXPECT_EQ(view->m_toolStep, 0);
    EXPECT_EQ(Picked().m_count, 0);

    // No new command is given, so the tool must have stayed active after the refusal. Nodes 1 and
    // 7 are both on the rim, and this time the kind dialog appears.
    ClickNode(1);
    ClickNode(7);
    EXPECT_EQ(kind->Runs(), 1);
    EXPECT_EQ(view->m_interactionMode, 2);
    EXPECT_EQ(Strings().GetStringCount(), 0);
    EXPECT_EQ(view->m_toolStep, 0);
    // Neither the refused pick nor the cancelled one may write the file.
    EXPECT_FALSE(std::filesystem::exists(RingFile(".nsg")));
}
