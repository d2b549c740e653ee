// The road of a user who opens the history player, the Probe window and the XY plot beside
// the view under a window manager (this road runs on a display of its own with openbox, on
// a large screen and on a laptop's): each window opens against the view's right edge where
// it is clear of the view's work (the legend, the title, the time and the reach as drawn),
// else where it covers as little of it as the screen allows, mapped at once at the size of
// what it shows, and is placed again when the frame's size changes, unless the user moved
// it; a message box raised while the player is up stands clear of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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
#include "tests/ui/roads/road_frame_sizes.h"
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
    // On the screen's work area, over none of the view's work (the legend, the title and the
    // time as drawn, the reach as drawn) nor of the frame's menu bar, bars and status bar and
    // the other windows up, where the screen has such a place; where it has none, over none
    // of the view's texts and about as little of the reach as the screen allows.
    void ExpectClearOfTheWork(const wxWindow& window)
    {
        const wxRect w = window.GetScreenRect(), v = view->GetScreenRect();
        const wxRect work = wxDisplay(0u).GetClientArea();
        EXPECT_TRUE(work.Contains(w)) << "off the work area: " << Describe(w);
        const int H = view->Global().m_viewportHeight;
        const double scale = view->GetContentScaleFactor();
        auto onScreen = [&](double left, double bottom, double right, double top) {
            return wxRect(wxPoint(v.x + int(left / scale), v.y + int((H - top) / scale)),
                          wxPoint(v.x + int(right / scale), v.y + int((H - bottom) / scale)));
        };
        Items texts, rest;
        if (const CGLPlotLegend* legend = view->m_renderer->Legend(); legend && legend->m_visible)
            texts.emplace_back("the legend", onScreen(legend->m_x, legend->m_y - legend->m_height, legend->m_x + legend->m_width,
                                                      legend->m_y + legend->m_reachAbove));
        if (CGLTextSet* titles = view->m_renderer->FindTextSet(L"Title"))
            for (int k : {0, 1})
                if (const CGLText* text = titles->FindText(k); text && text->m_visible && !text->GetText().empty())
                    texts.emplace_back(k == 0 ? "the title" : "the time",
                                       onScreen(std::min(text->m_boxX[0], text->m_boxX[2]), std::min(text->m_boxY[0], text->m_boxY[2]),
                                                std::max(text->m_boxX[0], text->m_boxX[2]), std::max(text->m_boxY[0], text->m_boxY[2])));
        const wxAuiPaneInfoArray& panes = frame->Aui().GetAllPanes();
        for (size_t k = 0; k < panes.GetCount(); ++k)
            if (const wxAuiPaneInfo& pane = panes.Item(k); pane.IsShown() && pane.window != view && !pane.IsFloating())
                rest.emplace_back("the bar " + pane.name.ToStdString(), pane.window->GetScreenRect());
        rest.emplace_back("the status bar", frame->GetStatusBar()->GetScreenRect());
        rest.emplace_back("the menu bar", frame->GetMenuBar()->GetScreenRect());
        for (const wxWindow* top : wxTopLevelWindows)
            if (top != frame && top != &window && top->IsShown())
                rest.emplace_back("the window " + top->GetLabel().ToStdString(), top->GetScreenRect());
        const auto coversNone = [](const Items& items, const wxRect& place) {
            return std::none_of(items.begin(), items.end(), [&](const auto& item) { return place.Intersects(item.second); });
        };
        // The reach as drawn: the view's pixels that are not its white ground, outside the
        // legend, the title and the time.
        const Reach reach = ReachOnScreen(texts);
        ASSERT_GT(reach.total, 0) << "no reach drawn";
        // The places looked for pixel by pixel four apart: one clear of everything, and the
        // least of the reach a place clear of the texts covers.
        bool clearPlace = false;
        long least = -1;
        for (int y = work.GetTop(); y + w.height <= work.GetBottom() + 1; y += 4)
            for (int x = work.GetLeft(); x + w.width <= work.GetRight() + 1; x += 4)
                if (const wxRect place(wxPoint(x, y), w.GetSize()); coversNone(texts, place)) {
                    const long covered = reach.Covered(place);
                    least = least < 0 ? covered : std::min(least, covered);
                    clearPlace = clearPlace || (covered == 0 && coversNone(rest, place));
                }
        const long covered = reach.Covered(w);
        std::printf("%s %s covers %ld of the reach's %ld pixels, a place clear of the texts %ld at the least%s\n",
                    window.GetLabel().utf8_string().c_str(), Describe(w).c_str(), covered, reach.total, least,
                    clearPlace ? ", one clear of everything" : "");
        if (least >= 0) {
            for (const auto& [what, r] : texts)
                EXPECT_FALSE(w.Intersects(r)) << Describe(w) << " over " << what << " " << Describe(r);
            EXPECT_LE(covered, least + reach.total / 20) << Describe(w) << " over the reach";
        }
        if (clearPlace) {
            EXPECT_EQ(covered, 0) << Describe(w) << " over the reach";
            for (const auto& [what, r] : rest)
                EXPECT_FALSE(w.Intersects(r)) << Describe(w) << " over " << what << " " << Describe(r);
        }
    }
    using Items = std::vector<std::pair<std::string, wxRect>>;
    // The reach's pixels on the screen, with their sums over the rectangles from the top
    // left corner of the view to each pixel.
    struct Reach {
        wxRect view;
        std::vector<long> sums;  // (view.width + 1) x (view.height + 1)
        long total = 0;
        long At(int x, int y) const { return sums[static_cast<std::size_t>(y) * (view.width + 1) + x]; }
        long Covered(const wxRect& r) const
        {
            const wxRect c = wxRect(r).Intersect(view);
            if (c.IsEmpty())
                return 0;
            const int x0 = c.x - view.x, y0 = c.y - view.y, x1 = x0 + c.width, y1 = y0 + c.height;
            return At(x1, y1) - At(x0, y1) - At(x1, y0) + At(x0, y0);
        }
    };
    Reach ReachOnScreen(const Items& annotations)
    {
        Reach reach;
        reach.view = view->GetScreenRect();
        int width = 0, height = 0;
        const std::vector<unsigned char> pixels = orva::test::ViewPixels(*view, width, height);
        const double scale = view->GetContentScaleFactor();
        reach.sums.assign(static_cast<std::size_t>(reach.view.width + 1) * (reach.view.height + 1), 0);
        for (int y = 0; y < reach.view.height; ++y) {
            long row = 0;
            for (int x = 0; x < reach.view.width; ++x) {
                const int px = int(x * scale), py = height - 1 - int(y * scale);
                bool drawn = false;
                if (px < width && py >= 0 && !pixels.empty()) {
                    const unsigned char* p = &pixels[(static_cast<std::size_t>(py) * width + px) * 3];
                    const wxPoint at(reach.view.x + x, reach.view.y + y);
                    drawn = (p[0] < 235 || p[1] < 235 || p[2] < 235) &&
                            std::none_of(annotations.begin(), annotations.end(), [&](const auto& a) { return a.second.Contains(at); });
                }
                row += drawn;
                reach.sums[static_cast<std::size_t>(y + 1) * (reach.view.width + 1) + x + 1] =
                    reach.sums[static_cast<std::size_t>(y) * (reach.view.width + 1) + x + 1] + row;
            }
        }
        reach.total = reach.At(reach.view.width, reach.view.height);
        return reach;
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

// The frame resized with the player, then the Probe and the XY plot up: each window not moved
// by the user is placed again for the frame's new size, clear of the view's work as the
// screen allows; one the user moved stays where the user put it.
TEST_F(DesktopWindowsRoad, WindowsBesideTheViewArePlacedAgainWhenTheFrameIsResized)
{
    const wxSize smaller(wxDisplay(0u).GetClientArea().GetSize() * 4 / 5);
    const auto resize = [&](bool maximise) {
        if (maximise) {
            frame->Maximize(true);
            ASSERT_TRUE(orva::test::WaitForFrameSize(*view, [&] { return frame->IsMaximized(); }));
        } else {
            if (frame->IsMaximized()) {
                frame->Maximize(false);
                ASSERT_TRUE(orva::test::WaitForFrameSize(*view, [&] { return !frame->IsMaximized(); }));
            }
            frame->SetSize(smaller);
            ASSERT_TRUE(orva::test::WaitForFrameSize(*view, [&] { return frame->GetSize() == smaller; }));
        }
        Settle();
    };
    Step("the history player from the tree, the frame made smaller, then maximised again", [&] {
        OpenRunResultFromTheTree();
        OpenHistoryFromTheTree();
        Settle();
        for (bool maximise : {false, true}) {
            resize(maximise);
            SCOPED_TRACE(maximise ? "maximised" : "smaller");
            ExpectClearOfTheWork(*view->HistoryPlayer());
        }
    });
    Step("the Probe and the XY plot, the frame made smaller, then maximised again", [&] {
        Command(32966);
        Command(CMainFrame::kCmdXYPlotView);
        Settle();
        const wxWindow* probe = view->m_probeDialog;
        const wxWindow* plot = frame->Aui().GetPane("XYPlot").frame;
        ASSERT_TRUE(probe && plot);
        for (bool maximise : {false, true}) {
            resize(maximise);
            SCOPED_TRACE(maximise ? "maximised" : "smaller");
            ExpectClearOfTheWork(*probe);
            ExpectClearOfTheWork(*plot);
        }
    });
    Step("the Probe moved by the user, the frame made smaller: it stays", [&] {
        wxWindow* probe = view->m_probeDialog;
        ASSERT_NE(probe, nullptr);
        const wxPoint put = wxDisplay(0u).GetClientArea().GetTopLeft() + wxPoint(40, 40);
        probe->Move(put);
        Settle();
        const wxPoint moved = probe->GetPosition();
        resize(false);
        EXPECT_EQ(probe->GetPosition(), moved);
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
