// Looking around the example case in the real frame: the mode commands, zoom and the
// full extent, a mouse pan and a zoom box from synthetic mouse events, the display
// toggles and the bitmap export.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/tooltip.h>

#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "platform/settings.h"
#include "render/renderer.h"
#include "shell/main_frame.h"
#include "shell/main_status_bar.h"
#include "shell/orva_gui_doc.h"
#include "shell/orva_gui_view.h"
#include "shell/ui_resources.h"
#include "shell/view_bitmap_export.h"
#include "shell/view_services.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/example_view.h"
#include "tests/ui/shown_text.h"
#include "tests/ui/ui_test_support.h"
#include "tools/interaction_modes.h"

namespace {

class NavigationUiTest : public ExampleViewTest {
protected:
    void SetUp() override
    {
        ExampleViewTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(view->Global().m_geometryLoaded, 1);
    }
};

TEST_F(NavigationUiTest, ModeCommandsToggleAndAddTextStays)
{
    EXPECT_EQ(view->m_interactionMode, 2);
    Command(32771);
    EXPECT_EQ(view->m_interactionMode, 1);
    EXPECT_TRUE(Update(32771).GetChecked());
    Command(32771);  // the active mode chosen again: none
    EXPECT_EQ(view->m_interactionMode, 0);
    Command(32842);
    Command(32842);
    EXPECT_EQ(view->m_interactionMode, 6);
    EXPECT_FALSE(Update(32803).GetEnabled());  // rotate needs the 3D view
    EXPECT_TRUE(Update(32851).GetEnabled());   // the shared rule: data loaded
}

// Every mode command of the menus, then Escape pressed in the view: the view pans again,
// the picks made so far are given up, and the menu's ticks follow.
TEST_F(NavigationUiTest, EscapeInTheViewReturnsToPanFromEveryMode)
{
    wxMenuBar* menus = frame->GetMenuBar();
    ASSERT_NE(menus, nullptr);
    auto menuTicked = [&](int id) {
        menus->UpdateMenus();
        wxMenuItem* item = menus->FindItem(id);
        return item && item->IsCheckable() && item->IsChecked();
    };
    EXPECT_TRUE(menuTicked(32772)) << "pan, the start mode, is ticked";
    const CWHStructuredMesh& mesh = *view->CaseManager()->m_mesh;
    KeepAPolygon(2, 2, 8, 8);
    MakeABagType();
    for (int command : {32771, 32850, 32842, 32904, 32905, 32907, 32908, 32888, 32886, 32889, 32887, 32894, 32893,
                        32892, 32954, 32948, 32950, 32949, 32952, 32953, 32958, 32957, 32913, 32963, 32966, 32970,
                        33007, 33008, 33016, 33043, 33044, 33045, 33094, 33095, 33119}) {
        SCOPED_TRACE(command);
        Command(command);
        const int mode = view->m_interactionMode;
        ASSERT_NE(mode, 2);
        if (menus->FindItem(command) && menus->FindItem(command)->IsCheckable()) {
            EXPECT_TRUE(menuTicked(command));
            EXPECT_FALSE(menuTicked(32772));
        }
        // A two-point pick or a polygon is left after its first click.
        if (interaction::IsTwoPointPick(mode) || mode == interaction::kPolygon) {
            ClickNode(2, 3);
            EXPECT_TRUE(view->m_toolStep + view->m_rectangleStep > 0);
        }
        orva::test::PressKey(view, WXK_ESCAPE);
        orva::test::PumpEvents(1);
        EXPECT_EQ(view->m_interactionMode, 2);
        EXPECT_EQ(view->m_toolStep, 0);
        EXPECT_EQ(view->m_rectangleStep, 0);
        EXPECT_EQ(view->m_polygonOpen, 0);
        EXPECT_FALSE(view->HasCapture());
        EXPECT_TRUE(menuTicked(32772));
        EXPECT_FALSE(menuTicked(command));
        ASSERT_EQ(mesh.GetNodeCount(), 21 * 161);
    }
    // A delete mode given up deletes nothing at the next click: it pans.
    const std::size_t strings = Read(".nsg").size();
    Command(32907);
    orva::test::PressKey(view, WXK_ESCAPE);
    ClickNode(10, 0);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(Read(".nsg").size(), strings);
    // A zoom box given up in the middle of its drag changes nothing.
    Command(32771);
    const auto extent = view->m_viewExtent;
    Mouse(wxEVT_LEFT_DOWN, 100, 100, true);
    Mouse(wxEVT_MOTION, 200, 180, true);
    orva::test::PressKey(view, WXK_ESCAPE);
    EXPECT_FALSE(view->HasCapture());
    Mouse(wxEVT_LEFT_UP, 200, 180, false);
    EXPECT_EQ(view->m_viewExtent, extent);
}

// A tool's tip shown over the tool bar is put away when a command runs (a key opening a
// dialog leaves no tip over it), and comes back at the next move over the bar.
TEST_F(NavigationUiTest, ToolTipsArePutAwayWhenACommandRuns)
{
    auto* bar = dynamic_cast<wxAuiToolBar*>(frame->FindWindow(CMainFrame::kViewToolBar));
    ASSERT_NE(bar, nullptr);
    auto hover = [&] {
        const wxRect tool = bar->GetToolRect(32772);
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(tool.GetPosition() + wxPoint(tool.width / 2, tool.height / 2));
        motion.SetEventObject(bar);
        bar->GetEventHandler()->ProcessEvent(motion);
    };
    hover();
    ASSERT_NE(bar->GetToolTip(), nullptr);
    EXPECT_EQ(bar->GetToolTip()->GetTip(), "Pan");
    Command(32773);
    EXPECT_EQ(bar->GetToolTip(), nullptr);
    hover();
    EXPECT_NE(bar->GetToolTip(), nullptr);
}

// The pointer moved over every part of the mesh, with one variable shown and then another: the
// readout changes its width from node to node, while its pane keeps one width, so the
// message pane's right edge stands still; the readout is shown whole.
TEST_F(NavigationUiTest, TheMessagePaneStandsStillWhileThePointerMoves)
{
    auto* status = dynamic_cast<CMainStatusBar*>(frame->GetStatusBar());
    ASSERT_NE(status, nullptr);
    const CWHStructuredMesh& mesh = *view->CaseManager()->m_mesh;
    for (const wchar_t* shown : {L"", L"Initial Water Surface"}) {
        SCOPED_TRACE(orva::Narrow(shown));
        if (*shown)
            ShowVariable(shown);
        std::set<int> readoutWidths, messageEdges;
        for (int j = 0; j < mesh.GetJ(); j += 7)
            for (int i = 0; i < mesh.GetI(); i += 4) {
                const CWHMeshNode* node = mesh.GetNode(i, j);
                const wxPoint p = PixelOf(node->m_x, node->m_y);
                Mouse(wxEVT_MOTION, p.x, p.y, false);
                const wxString readout = status->GetStatusText(CMainStatusBar::kPointInfoPane);
                ASSERT_FALSE(readout.empty()) << "no readout at node " << i + 1 << ", " << j + 1;
                wxRect message, pane;
                ASSERT_TRUE(status->GetFieldRect(CMainStatusBar::kMessagePane, message));
                ASSERT_TRUE(status->GetFieldRect(CMainStatusBar::kPointInfoPane, pane));
                readoutWidths.insert(status->GetTextExtent(readout).GetWidth());
                messageEdges.insert(message.GetRight());
                EXPECT_GE(pane.width, status->GetTextExtent(readout).GetWidth() + 4) << orva::Narrow(readout.ToStdWstring());
            }
        EXPECT_GT(readoutWidths.size(), 1u) << "every readout as wide: the walk shows nothing";
        EXPECT_EQ(messageEdges.size(), 1u) << "the message pane's right edge moved between " << *messageEdges.begin()
                                           << " and " << *messageEdges.rbegin();
    }
}

TEST_F(NavigationUiTest, StepZoomFullSizeAndTheWheel)
{
    Command(32773);
    const auto full = view->m_viewExtent;
    const CGlobalData& g = view->Global();
    EXPECT_DOUBLE_EQ(full[0], g.m_extentXMin - g.m_originX);
    EXPECT_DOUBLE_EQ(full[3], g.m_extentYMax - g.m_originY);
    Command(32939);
    EXPECT_NEAR(view->m_viewExtent[1] - view->m_viewExtent[0], 0.8 * (full[1] - full[0]), 1e-9);
    Command(32940);
    EXPECT_NEAR(view->m_viewExtent[1] - view->m_viewExtent[0], 0.96 * (full[1] - full[0]), 1e-9);

    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    view->ProcessWindowEvent(wheel);
    EXPECT_NEAR(view->m_viewExtent[1] - view->m_viewExtent[0], 0.768 * (full[1] - full[0]), 1e-9);
    Command(32773);
    EXPECT_EQ(view->m_viewExtent, full);
}

TEST_F(NavigationUiTest, MousePanAndZoomBox)
{
    Command(32773);
    const auto before = view->m_viewExtent;
    Mouse(wxEVT_LEFT_DOWN, 200, 150, true);
    EXPECT_TRUE(view->HasCapture());
    Mouse(wxEVT_MOTION, 230, 150, true);
    Mouse(wxEVT_MOTION, 260, 150, true);
    Mouse(wxEVT_LEFT_UP, 260, 150, false);
    EXPECT_FALSE(view->HasCapture());
    EXPECT_LT(view->m_viewExtent[0], before[0]);  // dragged right: the world moves left
    EXPECT_NEAR(view->m_viewExtent[1] - view->m_viewExtent[0], before[1] - before[0], 1e-6);
    EXPECT_EQ(view->m_renderer->m_fastDraw, 0);

    Command(32771);
    Mouse(wxEVT_LEFT_DOWN, 100, 100, true);
    Mouse(wxEVT_MOTION, 200, 180, true);
    Mouse(wxEVT_LEFT_UP, 200, 180, false);
    EXPECT_LT(view->m_viewExtent[1] - view->m_viewExtent[0], before[1] - before[0]);
    EXPECT_EQ(view->Global().m_viewChanged, 1);
}

TEST_F(NavigationUiTest, TogglesAndTheThreeDSwitch)
{
    CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
    ASSERT_NE(plane, nullptr);
    const int mesh = plane->m_showMesh;
    Command(32814);
    EXPECT_NE(plane->m_showMesh, mesh);
    EXPECT_EQ(Update(32814).GetChecked(), plane->m_showMesh != 0);

    Command(32786);
    EXPECT_EQ(view->m_renderer->m_view2D, 0);
    EXPECT_DOUBLE_EQ(view->m_renderer->m_rotationX, -45);
    EXPECT_TRUE(Update(32809).GetEnabled());
    const double scale = view->m_renderer->m_zScale;
    Command(32809);
    EXPECT_DOUBLE_EQ(view->m_renderer->m_zScale, scale + 0.5);
    Command(32786);
    EXPECT_EQ(view->m_renderer->m_view2D, 1);
    EXPECT_EQ(view->m_interactionMode, 2);
}

TEST_F(NavigationUiTest, BitmapOfTheViewHasTheViewportSize)
{
    const std::string path = folder / "view.bmp";
    std::wstring failure;
    ASSERT_TRUE(SaveScreenAsBMP(orva::Widen(path), &failure)) << orva::Narrow(failure);
    const int w = view->Global().m_viewportWidth, h = view->Global().m_viewportHeight;
    EXPECT_EQ(std::filesystem::file_size(path), 54u + std::size_t(h) * (3 * w + w % 4));

    // File > Export As > Bitmap tells the file it wrote, as the other exports do, and tells
    // nothing written when it could not write.
    TellThroughTheStatusBar();
    const std::wstring exported = orva::Widen(folder / "exported.BMP");
    seams.fileChooser.QueueResult({exported});
    Command(32851);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(std::filesystem::file_size(folder / "exported.BMP"), 54u + std::size_t(h) * (3 * w + w % 4));
    EXPECT_TRUE(orva::test::ShowsText(StatusText(), L"Picture written: " + exported));
    // The pane shortens a long folder, never the file's name.
    EXPECT_TRUE(orva::test::ShowsText(StatusShown(), L"exported.BMP", orva::test::TextMatch::Part));

    seams.fileChooser.QueueResult({orva::Widen(folder / "missing/x.bmp")});
    Command(32851);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text,
              L"Cannot open file to save bitmap!\n" + orva::Widen(folder / "missing/x.bmp") + L": No such file or directory");
    EXPECT_FALSE(orva::test::ShowsText(StatusText(), L"x.bmp", orva::test::TextMatch::Part));
}

}
