// The point tools through the view's mouse: the probe, distance measuring, a monitor
// click on a node that is no monitor point, and the picture's reference point.
#include <gtest/gtest.h>

#include <cmath>

#include "datastore/data_set.h"
#include "datastore/warehouse.h"
#include "platform/seams.h"
#include "probe/ui/probe_dialog.h"
#include "render/highlight_points.h"
#include "render/mesh_plane.h"
#include "shell/view_mouse.h"
#include "tests/tools_ui/picking_view.h"
#include "tools/distance_measure.h"

namespace {

namespace r = orva::test::results;

// Each test starts a tool by its command or mode, clicks mesh nodes through the view's mouse and
// then reads the named highlight sets on the current plane, where the tools keep their points. The
// fixture adds short access to that plane and its sets. A message box that samples a highlight set
// while it is showing makes the order of drawing, telling and removing visible. The mouse hook for
// reference points is shared state, so it is cleared after every test.
class PointStepsTest : public PickingViewTest {
protected:
    void TearDown() override
    {
        MouseHooks().addReferencePoint = nullptr;
        PickingViewTest::TearDown();
    }
    CGLStructuredMeshPlane& Plane() { return *view->m_renderer->CurrentPlane(); }
    CGLHighPointSet& Set(const wchar_t* name) { return *Plane().FindHighlightSet(name); }
};

// A message box that notes how many measuring points were drawn when it showed.
class CountingMessageBox : public orva::IMessageBox {
public:
    // Keeps a reference to the set, which therefore has to outlive the box.
    explicit CountingMessageBox(CGLHighPointSet& set) : m_set(set) {}
    int Show(const std::wstring& text, const std::wstring& caption, orva::MessageIcon icon,
             orva::MessageButtons) override
    {
        texts.push_back(text);
        captions.push_back(caption);
        icons.push_back(icon);
        // The count is taken while the message shows; after Show returns the points are removed
        // and it could no longer be seen.
        pointsShown.push_back(m_set.m_count);
        return orva::kAnswerOk;
    }
    std::vector<std::wstring> texts, captions;
    std::vector<orva::MessageIcon> icons;
    std::vector<int> pointsShown;

private:
    CGLHighPointSet& m_set;
};

}

TEST_F(PointStepsTest, TheProbeMovesItsPointAndTellsTheOpenDialog)
{
    Command(32966);
    auto* dialog = dynamic_cast<CDLGTest*>(view->m_probeDialog);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsShown());
    ASSERT_EQ(view->m_interactionMode, 33);
    Click(4, 7);
    const CGLHighlightPoint& p = *Set(L"Probe").Head();
    // Node ids and the shown indices count from 1, the mesh indices from 0: node (4, 7) is shown
    // as 5 and 8, and its id is 4 + GetI() * 7 + 1.
    const int id = 4 + Mesh().GetI() * 7 + 1;
    EXPECT_EQ(std::vector<int>({p.m_i, p.m_j, p.m_k, p.m_nodeId}), std::vector<int>({5, 8, 1, id}));
    const CGlobalData& g = view->Global();
    const CWHMeshNode& node = *Mesh().GetNode(4, 7);
    // Highlight points are stored relative to the scene origin, mesh nodes in full coordinates.
    EXPECT_DOUBLE_EQ(p.m_x, node.m_x - g.m_originX);
    EXPECT_DOUBLE_EQ(p.m_z, node.m_z - g.m_originZ);
    EXPECT_EQ(dialog->Model().m_nodeI, 5);
    EXPECT_EQ(dialog->Model().m_nodeJ, 8);
    EXPECT_EQ(dialog->Model().m_nodeNumber, id);

    // The dialog closed (hidden): the point still moves, the dialog keeps its node.
    dialog->Hide();
    Click(6, 9);
    EXPECT_EQ(Set(L"Probe").Head()->m_nodeId, 6 + Mesh().GetI() * 9 + 1);
    EXPECT_EQ(dialog->Model().m_nodeNumber, id);
}

TEST_F(PointStepsTest, InTheThreeDimensionalKindTheProbePicksOnTheCurrentLevel)
{
    MakeThreeDimensional();
    ASSERT_EQ(view->Global().m_modelKind, 6);
    CWHStructuredMesh* level = view->m_wareHouse->GetDataSet(0)->GetStructuredMesh(L"Mesh_IJ_1");
    ASSERT_NE(level, nullptr);
    Command(32966);
    // Position 2 goes with the level mesh named "Mesh_IJ_1" fetched above, and it is set after the
    // command and before the click.
    view->m_planePositionIJ = 2;
    Click(4, 7);
    const CGLHighlightPoint& p = *Set(L"Probe").Head();
    EXPECT_EQ(p.m_nodeId, 4 + Mesh().GetI() * 7 + 1);
    const CWHMeshNode& node = *level->GetNode(4, 7);
    EXPECT_DOUBLE_EQ(p.m_z, node.m_z - view->Global().m_originZ) << "the level's node, not the bed's";
    // Without a difference in height between level and bed, the check above would pass for either
    // node.
    EXPECT_NE(node.m_z, Mesh().GetNode(4, 7)->m_z);
}

TEST_F(PointStepsTest, MeasuringShowsTheDistanceAfterTheSecondMarkerAndRemovesBoth)
{
    CountingMessageBox box(Set(L"ExtractData"));
    orva::Seams().messageBox = &box;
    Command(33016);
    ASSERT_EQ(view->m_interactionMode, 37);
    Click(3, 10);
    ASSERT_EQ(Set(L"ExtractData").m_count, 1);
    const CGLHighlightPoint& first = *Set(L"ExtractData").Head();
    EXPECT_EQ(first.m_name, L"Dis_1");
    EXPECT_DOUBLE_EQ(first.m_x, view->m_firstPick[0]);
    // The marker stands a fifth above the scene's highest point: with a maximum of 10 it is drawn
    // at 12.
    EXPECT_DOUBLE_EQ(first.m_z, 1.2 * view->m_renderer->m_sceneZMax);
    EXPECT_EQ(Plane().m_showHighlights, 1);
    EXPECT_TRUE(box.texts.empty());

    Click(15, 30);
    ASSERT_EQ(box.texts.size(), 1u);
    const double d = std::hypot(view->m_firstPick[0] - view->m_secondPick[0], view->m_firstPick[1] - view->m_secondPick[1]);
    EXPECT_EQ(box.texts[0], measure::DistanceText(d));
    // The picks come from whole pixels, so they fall near the nodes and not on them; the tolerance
    // of 2.0 covers the rounding at both ends.
    EXPECT_NEAR(d, std::hypot(Mesh().GetNode(3, 10)->m_x - Mesh().GetNode(15, 30)->m_x,
                              Mesh().GetNode(3, 10)->m_y - Mesh().GetNode(15, 30)->m_y), 2.0);
    EXPECT_EQ(box.captions[0], L"Measure Distance");
    EXPECT_EQ(box.icons[0], orva::MessageIcon::Warning);
    // Both markers were there while the distance was shown, and the next check finds them gone.
    EXPECT_EQ(box.pointsShown[0], 2);
    EXPECT_EQ(Set(L"ExtractData").m_count, 0);
    EXPECT_EQ(Plane().m_showHighlights, 0);
    EXPECT_EQ(view->m_toolStep, 0);

    // A third release after a measurement starts the next one.
    view->m_toolStep = 3;
    // Step 3 counts as finished, so this click becomes a first pick again: step 1, and a marker
    // named "Dis_1".
    Click(5, 5);
    EXPECT_EQ(view->m_toolStep, 1);
    EXPECT_EQ(Set(L"ExtractData").Head()->m_name, L"Dis_1");
    orva::Seams().messageBox = &seams.messageBox;
}

TEST_F(PointStepsTest, DeletingANodeThatIsNoMonitorPointStillWritesTheFile)
{
    std::ofstream(CaseFile(".mon"), std::ios::binary) << r::MonitorPointsText({{3, 2}, {8, 8}});
    Command(32913);
    ASSERT_EQ(Set(L"Monitor").m_count, 2);
    Command(32963);
    // Removed once the points are loaded, so the text read below can only come from the click.
    std::filesystem::remove(CaseFile(".mon"));
    Click(12, 40);
    EXPECT_EQ(Set(L"Monitor").m_count, 2);
    // The points, given as (3, 2) and (8, 8), are written with (8, 8) first. The count line is
    // still 2, as nothing was deleted.
    EXPECT_EQ(Read(".mon"), "2\r\n8\t8\r\n3\t2\r\n");
    EXPECT_EQ(view->m_interactionMode, 32);
}

TEST_F(PointStepsTest, AReferencePointReleaseGoesToTheGeoreferencing)
{
    std::vector<wxPoint> picked;
    MouseHooks().addReferencePoint = [&](CORVA_GUIView&, int x, int y) { picked.emplace_back(x, y); };
    // The mode is set directly, with no command, so the release is all that is tested.
    view->m_interactionMode = 22;
    const wxPoint p = NodePixel(5, 5);
    ClickAt(p);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], p);
    MouseHooks().addReferencePoint = nullptr;
    // With no hook set the same click is ignored, and the list stays at one entry.
    ClickAt(p);
    EXPECT_EQ(picked.size(), 1u);
}
