// The road of a user who opens the history player, the Probe window and the XY plot beside
// the view under a window manager (this road runs on a display of its own with openbox):
// each window opens against the view's right edge, clear of the mesh, mapped at once at the
// size of what it shows; a message box raised while the player is up stands clear of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include "platform/wx/wx_message_box.h"
#include "probe/ui/probe_dialog.h"
#include "render/gl_text.h"
#include "render/plot_legend.h"
#include "render/renderer.h"
#include "tests/startup_ui/box_watcher.h"
#include "tests/ui/roads/road_run.h"
#include "tests/ui/roads/road_screen.h"

namespace {

// The sizes a window had from the moment it was first shown: its size at the show and every
// size the window system gave it after.
class SizesSinceShown : public wxEventFilter {
public:
    explicit SizesSinceShown(bool (*watched)(const wxObject*)) : m_watched(watched) { wxEvtHandler::AddFilter(this); }
    ~SizesSinceShown() override { wxEvtHandler::RemoveFilter(this); }
    SizesSinceShown(const SizesSinceShown&) = delete;
    SizesSinceShown& operator=(const SizesSinceShown&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if ((type == wxEVT_SHOW || type == wxEVT_SIZE) && m_watched(event.GetEventObject())) {
            auto* window = static_cast<wxWindow*>(event.GetEventObject());
            if (type == wxEVT_SHOW && static_cast<wxShowEvent&>(event).IsShown())
                shown = true;
            if (shown)
                sizes.push_back(type == wxEVT_SIZE ? static_cast<wxSizeEvent&>(event).GetSize() : window->GetSize());
        }
        return Event_Skip;
    }

    bool shown = false;
    std::vector<wxSize> sizes;

private:
    bool (*m_watched)(const wxObject*);
};

class DesktopWindowsRoad : public RoadRunTest {
protected:
    // The window manager's answers and the paints after them, as a user waits for a window.
    static void Settle()
    {
        for (int k = 0; k < 25; ++k) {
            orva::test::PumpEvents(1);
            wxMilliSleep(20);
        }
    }
    // On the screen's work area over none of the work: the legend, the title and the time
    // as drawn, the frame's bars and status bar, the other windows up; clear of the view's
    // middle (the mesh) when the view has room beside it.
    void ExpectClearOfTheWork(const wxWindow& window)
    {
        const wxRect w = window.GetScreenRect(), v = view->GetScreenRect();
        const wxRect work = wxDisplay(0u).GetClientArea();
        EXPECT_TRUE(work.Contains(w)) << "off the work area: " << Describe(w);
        const int H = view->Global().m_viewportHeight;
        auto onScreen = [&](double left, double bottom, double right, double top) {
            return wxRect(wxPoint(v.x + int(left), v.y + H - int(top)), wxPoint(v.x + int(right), v.y + H - int(bottom)));
        };
        std::vector<std::pair<std::string, wxRect>> work_;
        if (const CGLPlotLegend* legend = view->m_renderer->Legend(); legend && legend->m_visible)
            work_.emplace_back("the legend", onScreen(legend->m_x, legend->m_y - legend->m_height, legend->m_x + legend->m_width,
                                                      legend->m_y + legend->m_reachAbove));
        if (CGLTextSet* titles = view->m_renderer->FindTextSet(L"Title"))
            for (int k : {0, 1})
                if (const CGLText* text = titles->FindText(k); text && text->m_visible && !text->GetText().empty())
                    work_.emplace_back(k == 0 ? "the title" : "the time",
                                       onScreen(std::min(text->m_boxX[0], text->m_boxX[2]), std::min(text->m_boxY[0], text->m_boxY[2]),
                                                std::max(text->m_boxX[0], text->m_boxX[2]), std::max(text->m_boxY[0], text->m_boxY[2])));
        const wxAuiPaneInfoArray& panes = frame->Aui().GetAllPanes();
        for (size_t k = 0; k < panes.GetCount(); ++k)
            if (const wxAuiPaneInfo& pane = panes.Item(k); pane.IsShown() && pane.window != view && !pane.IsFloating())
                work_.emplace_back("the bar " + pane.name.ToStdString(), pane.window->GetScreenRect());
        work_.emplace_back("the status bar", frame->GetStatusBar()->GetScreenRect());
        for (const wxWindow* top : wxTopLevelWindows)
            if (top != frame && top != &window && top->IsShown())
                work_.emplace_back("the window " + top->GetLabel().ToStdString(), top->GetScreenRect());
        // Where the screen has a place for it clear of all that (looked for pixel by pixel
        // four apart), it stands in such a place.
        bool placeExists = false;
        for (int y = work.GetTop(); !placeExists && y + w.height <= work.GetBottom() + 1; y += 4)
            for (int x = work.GetLeft(); !placeExists && x + w.width <= work.GetRight() + 1; x += 4)
                placeExists = std::none_of(work_.begin(), work_.end(), [&](const auto& item) {
                    return wxRect(wxPoint(x, y), w.GetSize()).Intersects(item.second);
                });
        if (placeExists) {
            for (const auto& [what, r] : work_)
                EXPECT_FALSE(w.Intersects(r)) << Describe(w) << " over " << what << " " << Describe(r);
        }
        const bool room = w.width <= v.width / 2 - 8 || w.height <= v.height / 2 - 8;
        if (room) {
            EXPECT_FALSE(w.Contains(v.GetLeft() + v.GetWidth() / 2, v.GetTop() + v.GetHeight() / 2))
                << "over the middle of the view";
        }
    }
    static std::string Describe(const wxRect& r)
    {
        return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" + std::to_string(r.height);
    }
    // Clear of the work, and as large as its shown controls: none of the client area beyond
    // their right and bottom edges is left empty but the layout's margin.
    void ExpectBesideTheViewSizedToContent(const wxWindow& window)
    {
        ExpectClearOfTheWork(window);
        int right = 0, bottom = 0;
        for (const wxWindow* child : window.GetChildren())
            if (child->IsShown()) {
                right = std::max(right, child->GetRect().GetRight() + 1);
                bottom = std::max(bottom, child->GetRect().GetBottom() + 1);
            }
        const wxSize client = window.GetClientSize();
        constexpr int kMargin = 24;
        EXPECT_LE(right, client.x) << "a control cut at the right";
        EXPECT_LE(bottom, client.y) << "a control cut at the bottom";
        EXPECT_LE(client.x - right, kMargin) << "empty to the right: " << client.x << " wide, controls up to " << right;
        EXPECT_LE(client.y - bottom, kMargin) << "empty at the bottom: " << client.y << " high, controls up to " << bottom;
    }
};

TEST_F(DesktopWindowsRoad, PlayerProbeAndPlotOpenBesideTheViewAndBoxesStayOffThePlayer)
{
    Step("the history player from the tree", [&] {
        OpenRunResultFromTheTree();
        OpenHistoryFromTheTree();
        Settle();
        ExpectBesideTheViewSizedToContent(*view->HistoryPlayer());
    });

    Step("a refused delay: its box stands clear of the player", [&] {
        orva::WxMessageBox real;
        real.SetOwner(view);
        orva::IMessageBox* scripted = orva::Seams().messageBox;
        orva::Seams().messageBox = &real;
        BoxWatcher watcher;
        watcher.stillTicks = 5;
        Type(1050, "0.5");
        Tool(kPlay);
        orva::Seams().messageBox = scripted;
        ASSERT_EQ(watcher.boxes.size(), 1u);
        EXPECT_EQ(watcher.boxes[0].message, "Delay (sec) takes a whole number of seconds from 0 to 10.");
        const wxRect box = watcher.boxes[0].rect, player = view->HistoryPlayer()->GetScreenRect();
        EXPECT_FALSE(box.Intersects(player)) << "box " << box.x << "," << box.y << " " << box.width << "x" << box.height
                                             << " over the player " << player.x << "," << player.y << " "
                                             << player.width << "x" << player.height;
        EXPECT_TRUE(wxRect(wxGetDisplaySize()).Contains(box)) << box.x << "," << box.y << " " << box.width << "x" << box.height;
        Type(1050, "0");
    });

    Step("Data > Probe...: mapped at the size of its controls", [&] {
        SizesSinceShown sizes([](const wxObject* object) { return dynamic_cast<const CDLGTest*>(object) != nullptr; });
        Command(32966);
        Settle();
        auto* probe = dynamic_cast<CDLGTest*>(view->m_probeDialog);
        ASSERT_NE(probe, nullptr);
        ASSERT_TRUE(probe->IsShown());
        ExpectBesideTheViewSizedToContent(*probe);
        ASSERT_FALSE(sizes.sizes.empty());
        for (const wxSize& size : sizes.sizes)
            EXPECT_NEAR(size.x, probe->GetSize().x, 8) << "shown " << size.x << " x " << size.y << " first";
    });

    Step("View > XY Plot View", [&] {
        Command(CMainFrame::kCmdXYPlotView);
        Settle();
        const wxWindow* plot = frame->Aui().GetPane("XYPlot").frame;
        ASSERT_NE(plot, nullptr);
        ExpectBesideTheViewSizedToContent(*plot);
    });
}

// The XY plot up when the program ended: the next start does not open it, and the first
// View > XY Plot View shows the plot window with its slider bar; the item's tick, the bar and
// the window come and go together.
TEST_F(DesktopWindowsRoad, TheXYPlotAfterARestartOpensWithItsSliderBar)
{
    auto expectPlot = [&](bool shown) {
        Settle();
        const std::vector<std::string> titles = orva::test::ShownWindowTitles();
        EXPECT_EQ(std::count(titles.begin(), titles.end(), "XY Plot"), shown ? 1 : 0) << "the plot window on the screen";
        EXPECT_EQ(Checked(CMainFrame::kCmdXYPlotView), shown) << "the menu's tick";
        const wxWindow* slider = frame->Aui().GetPane("XYPlotSlider").window;
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->IsShownOnScreen(), shown) << "the slider bar";
        if (shown) {
            EXPECT_GT(slider->GetSize().y, 10);
            EXPECT_FALSE(slider->GetScreenRect().Intersects(view->GetScreenRect())) << "the slider bar over the view";
            const wxWindow* plot = frame->Aui().GetPane("XYPlot").frame;
            ASSERT_NE(plot, nullptr);
            const wxRect work = wxDisplay(0u).GetClientArea(), r = plot->GetScreenRect();
            EXPECT_TRUE(work.Contains(r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
        }
    };
    Step("View > XY Plot View, then the program ends", [&] {
        Command(CMainFrame::kCmdXYPlotView);
        expectPlot(true);
    });
    Step("started again: the plot is not open", [&] {
        StartAgainOnTheExample(false);
        expectPlot(false);
    });
    for (bool shown : {true, false, true})
        Step(shown ? "View > XY Plot View: shown" : "View > XY Plot View: hidden", [&] {
            Command(CMainFrame::kCmdXYPlotView);
            expectPlot(shown);
        });
}

// A bar hidden or shown again: the view takes the room at once, drawn over the whole of it
// (no strip of black where the bar was), with the title where a fresh start puts it.
TEST_F(DesktopWindowsRoad, HidingOrShowingABarLaysTheViewOutAgain)
{
    auto expectLaidOut = [&] {
        Settle();
        const wxSize client = view->GetClientSize();
        EXPECT_EQ(view->Global().m_viewportWidth, client.x);
        EXPECT_EQ(view->Global().m_viewportHeight, client.y);
        const wxImage shown = orva::test::ClientOnScreen(*view);
        ASSERT_TRUE(shown.IsOk());
        // Rows of the view that are black from side to side.
        int blackRows = 0;
        for (int y = 0; y < shown.GetHeight(); ++y) {
            int black = 0;
            for (int x = 0; x < shown.GetWidth(); ++x)
                black += shown.GetRed(x, y) < 16 && shown.GetGreen(x, y) < 16 && shown.GetBlue(x, y) < 16;
            blackRows += black > shown.GetWidth() * 9 / 10;
        }
        EXPECT_EQ(blackRows, 0) << "a black strip over the view";
        // The title's ink in the top part of the view, where the layout puts it.
        const int top = std::max(1, client.y / 8);
        EXPECT_GT(orva::test::InkWidth(shown.GetSubImage(wxRect(0, 0, shown.GetWidth(), top)), 0), 20) << "no title";
    };
    Step("at the start", [&] { expectLaidOut(); });
    for (int toggle : {int(CMainFrame::kStandardBar), int(CMainFrame::kCmdMeshEditing), int(CMainFrame::kCmdView),
                       int(CMainFrame::kCmdViewTool), int(CMainFrame::kCmdVariableView), int(CMainFrame::kCmdSimulation),
                       int(CMainFrame::kCmdImageEditing), int(CMainFrame::kStatusBar), int(CMainFrame::kCmdXYPlotView)})
        for (const char* what : {"hidden", "shown again"})
            Step(std::to_string(toggle) + " " + what, [&] {
                Command(toggle);
                expectLaidOut();
            });
    Step("the 3D kind", [&] {
        OpenRunResultFromTheTree();
        MakeThreeDimensional();
        expectLaidOut();
    });
    for (const char* what : {"3D Plot Control hidden", "3D Plot Control shown again"})
        Step(what, [&] {
            Command(CMainFrame::kCmdPlotControl3D);
            expectLaidOut();
        });
}

}
