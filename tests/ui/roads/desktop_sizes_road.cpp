// The road of a user who maximises, restores and sizes the main window under a window
// manager (this road runs on a display of its own with openbox), on a copy of the example
// through the real frame: after the project opens and after a result is loaded, every size
// event in any order leaves legend, title and time where a fresh start puts them and drawn;
// un-maximising gives the frame its normal size, 4/5 of the screen and centred; the
// project saved after it all reopens the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <wx/display.h>
#include <wx/utils.h>

#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/wx/wx_status_bar.h"
#include "render/plot_legend.h"
#include "render/renderer.h"
#include "shell/main_status_bar.h"
#include "tests/ui/roads/road_frame_sizes.h"
#include "tests/ui/roads/road_run.h"
#include "tests/ui/roads/road_screen.h"
#include "tests/ui/roads/road_shown.h"
#include "tests/ui/shown_text.h"

namespace {

class DesktopSizesRoad : public ShownDataChecks<RoadRunTest> {
protected:
    wxRect normal = CMainFrame::RestoredRect(Screen());

    // Waits, as a user does, until the window manager has done what was asked and the frame
    // has laid itself out; false when it did not within 5 s.
    bool WaitFor(const std::function<bool()>& done) { return orva::test::WaitForFrameSize(*view, done); }
    static wxSize Screen() { return wxGetDisplaySize(); }
    // Maximised; right away the screen where the status and slider bars were shows the view
    // as it stays, not the old bars.
    void Maximise()
    {
        const bool wasNormal = !frame->IsMaximized();
        const wxRect bars = frame->GetStatusBar()->GetScreenRect();
        frame->Maximize(true);
        ASSERT_TRUE(WaitFor([&] { return frame->IsMaximized() && frame->GetSize().GetWidth() >= Screen().GetWidth() - 8; }))
            << "size " << frame->GetSize().GetWidth() << " x " << frame->GetSize().GetHeight();
        if (!wasNormal)
            return;
        const wxImage soon = orva::test::ScreenPicture(bars);
        for (int k = 0; k < 20; ++k) {
            orva::test::PumpEvents(1);
            wxMilliSleep(25);
        }
        const wxImage later = orva::test::ScreenPicture(bars);
        ASSERT_TRUE(soon.IsOk() && later.IsOk());
        int differ = 0;
        for (int y = 0; y < soon.GetHeight(); ++y)
            for (int x = 0; x < soon.GetWidth(); ++x)
                differ += soon.GetRed(x, y) != later.GetRed(x, y) || soon.GetGreen(x, y) != later.GetGreen(x, y);
        EXPECT_EQ(differ, 0) << "the old status bar's place was painted late";
    }
    // The frame's normal size back: at first 4/5 of the screen in each direction, centred;
    // after the user sized it, that size and place (the window manager's decorations aside).
    void Unmaximise()
    {
        frame->Maximize(false);
        ASSERT_TRUE(WaitFor([&] {
            return !frame->IsMaximized() && std::abs(frame->GetSize().GetWidth() - normal.GetWidth()) <= 12;
        })) << "size " << frame->GetSize().GetWidth() << " x " << frame->GetSize().GetHeight();
        const wxRect now = frame->GetRect();
        EXPECT_NEAR(now.GetWidth(), normal.GetWidth(), 12) << now.GetWidth() << " x " << now.GetHeight();
        EXPECT_NEAR(now.GetHeight(), normal.GetHeight(), 40) << now.GetWidth() << " x " << now.GetHeight();
        EXPECT_NEAR(now.GetX() + now.GetWidth() / 2, normal.GetX() + normal.GetWidth() / 2, 12);
        EXPECT_NEAR(now.GetY() + now.GetHeight() / 2, normal.GetY() + normal.GetHeight() / 2, 40);
    }
    void SizeTo(const wxSize& size)
    {
        if (frame->IsMaximized())
            Unmaximise();
        ASSERT_FALSE(HasFatalFailure());
        frame->SetSize(size);
        ASSERT_TRUE(WaitFor([&] { return frame->GetSize() == size; }))
            << "size " << frame->GetSize().GetWidth() << " x " << frame->GetSize().GetHeight();
        normal = frame->GetRect();
    }
    // What the status bar shows with `message` in its message pane, as the user reads it: the
    // point readout and the case and run pane whole, the message pane as wide as they and the
    // key panes leave it, and the message whole when it fits, else shortened with "..." (in
    // its folder when it names a file, else at its end); the tooltip holds the whole text.
    void ExpectStatusShown(const std::wstring& message, bool namesAFile)
    {
        auto* status = dynamic_cast<CMainStatusBar*>(frame->GetStatusBar());
        ASSERT_NE(status, nullptr);
        orva::test::PumpEvents(1);
        EXPECT_TRUE(orva::test::ShowsText(status->GetStatusText(0), message));
        EXPECT_TRUE(orva::test::ShowsText(status->GetToolTipText(), message));
        auto width = [&](const std::wstring& text) { return status->GetTextExtent(wxString(text)).GetWidth(); };
        wxRect panes[CMainStatusBar::kPaneCount];
        for (int k = 0; k < CMainStatusBar::kPaneCount; ++k)
            ASSERT_TRUE(status->GetFieldRect(k, panes[k])) << k;
        const int grip = status->GetClientSize().GetHeight();
        for (const int k : {CMainStatusBar::kPointInfoPane, CMainStatusBar::kCaseRunPane}) {
            const std::wstring text = status->GetStatusText(k).ToStdWstring();
            EXPECT_FALSE(text.empty()) << "pane " << k;
            // The toolkit draws a pane's text 2 pixels in, and keeps it off the size grip.
            EXPECT_LE(width(text) + 4 + (k == CMainStatusBar::kCaseRunPane ? grip : 0), panes[k].width)
                << "pane " << k << " cuts \"" << orva::Narrow(text) << "\"";
        }
        EXPECT_LE(panes[0].GetLeft(), 4);
        EXPECT_GE(panes[0].GetRight() + 8, panes[1].GetLeft()) << "room is left beside the message";
        const std::wstring shown = status->ShownText(0);
        SCOPED_TRACE("shown: " + orva::Narrow(shown) + " in " + std::to_string(panes[0].width) + " pixels");
        EXPECT_LE(width(shown), panes[0].width - 6);
        if (width(message) <= panes[0].width - 6) {
            EXPECT_TRUE(orva::test::ShowsText(shown, message));
            return;
        }
        const std::size_t mark = shown.find(L"...");
        ASSERT_NE(mark, std::wstring::npos);
        if (namesAFile) {
            // The folder shortened: the text before it and the file name after it whole.
            EXPECT_EQ(shown.substr(0, mark), message.substr(0, mark));
            EXPECT_EQ(shown.substr(shown.rfind(L'/')), message.substr(message.rfind(L'/')));
        } else {
            EXPECT_EQ(mark + 3, shown.size()) << "a sentence is cut at its end";
            EXPECT_EQ(message.rfind(shown.substr(0, mark), 0), 0u);
            EXPECT_GE(width(shown), panes[0].width - 6 - width(L"www")) << "as much as the pane holds";
        }
    }
    // Every size event of a walk, each followed by the check of legend, title and time.
    void Walk(const std::string& name, const std::vector<std::string>& events)
    {
        for (const std::string& event : events)
            Step(name + ": " + event, [&] {
                if (event == "maximise")
                    Maximise();
                else if (event == "un-maximise")
                    Unmaximise();
                else if (event == "1280 x 800")
                    SizeTo(wxSize(1280, 800));
                else if (event == "800 x 600")
                    SizeTo(wxSize(800, 600));
                else {
                    // The menu bar's size, a view of a few pixels: drawn there, nothing is
                    // moved for good.
                    frame->SetSize(wxSize(465, 60));
                    ASSERT_TRUE(WaitFor([&] { return frame->GetSize().GetHeight() < 200; }));
                    view->DrawScene();
                    return;
                }
                ASSERT_FALSE(HasFatalFailure());
                ExpectAnnotationsLaidOutAndDrawn();
            });
    }
};

TEST_F(DesktopSizesRoad, LegendTitleAndTimeFollowEverySize)
{
    Step("started maximised", [&] {
        ASSERT_TRUE(WaitFor([&] { return frame->IsMaximized(); }));
        ExpectAnnotationsLaidOutAndDrawn();
    });
    Walk("after the open", {"un-maximise", "menu bar only", "1280 x 800", "maximise", "800 x 600", "un-maximise",
                            "maximise"});
    Step("the final result loaded", [&] {
        OpenRunResultFromTheTree();
        ExpectAnnotationsLaidOutAndDrawn();
    });
    Walk("after the load", {"1280 x 800", "maximise", "un-maximise", "800 x 600", "maximise"});
    // The program starts maximised: the same size.
    Step("saved and reopened", [&] {
        CGLPlotLegend* legend = view->m_renderer->Legend();
        ASSERT_NE(legend, nullptr);
        const double x = legend->m_x, y = legend->m_y, height = legend->m_height;
        const std::wstring title = Title(0);
        RestartAndOpen(frame->GetSize(), false);
        normal = CMainFrame::RestoredRect(Screen());
        ASSERT_TRUE(WaitFor([&] { return true; }));
        legend = view->m_renderer->Legend();
        ASSERT_NE(legend, nullptr);
        EXPECT_EQ(Title(0), title);
        EXPECT_NEAR(legend->m_x, x, 0.5 * legend->m_width);
        EXPECT_DOUBLE_EQ(legend->m_y, y);
        EXPECT_DOUBLE_EQ(legend->m_height, height);
        ExpectAnnotationsLaidOutAndDrawn();
    });
    Walk("after the reopen", {"un-maximise", "1280 x 800"});
}

}

// The status bar at the screen's 1600 x 1200 (maximised) and at 1280 x 800, as the user reads
// it, with a result loaded and the pointer over the view: the point readout and the case and
// run stand whole, and the message pane takes the rest. A movie written into a deep folder
// keeps its file name, the variable tree's note on a node-type variable and the Import menu's
// help keep their starts, each shortened text marked with "...".
TEST_F(DesktopSizesRoad, TheMessagePaneTakesTheRoomTheOtherPanesLeave)
{
    auto* status = dynamic_cast<CMainStatusBar*>(frame->GetStatusBar());
    ASSERT_NE(status, nullptr);
    orva::WxStatusBar bar(status);
    orva::Seams().statusBar = &bar;
    constexpr int kImportDem = 33063;
    const std::wstring movie =
        orva::WrittenFilesText({orva::Widen(folder / "projects/river reach/flood of 2025/exports/movies/river_reach.avi")},
                               L"movie", L"movie parts") +
        L" (24 frames)";
    Step("the final result loaded, the pointer over the view", [&] {
        ASSERT_TRUE(WaitFor([&] { return frame->IsMaximized(); }));
        OpenRunResultFromTheTree();
        const wxSize client = view->GetClientSize();
        Mouse(wxEVT_MOTION, client.GetWidth() / 2, client.GetHeight() / 2, false);
        orva::test::PumpEvents(1);
        EXPECT_FALSE(status->GetStatusText(CMainStatusBar::kPointInfoPane).empty()) << "no point readout";
    });
    for (const char* size : {"maximised", "1280 x 800"}) {
        const bool small = std::string(size) != "maximised";
        Step(std::string(size) + ": a movie written", [&] {
            if (small)
                SizeTo(wxSize(1280, 800));
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(status->GetSize().GetWidth(), frame->GetClientSize().GetWidth());
            orva::ShowStatus(movie);
            ExpectStatusShown(movie, true);
        });
        Step(std::string(size) + ": a node-type variable clicked", [&] {
            CMyTree& tree = frame->VariableViewBar()->Tree();
            ClickTreeLabel(tree, orva::test::FindTreeItem(tree.Control(), L"Nodal Boundary ID"));
            const std::wstring note = status->GetStatusText(0).ToStdWstring();
            EXPECT_TRUE(orva::test::ShowsText(note, L"Nodal Boundary ID has no values to draw", orva::test::TextMatch::Start));
            ExpectStatusShown(note, false);
            ShowVariable(L"Water Depth");
        });
        Step(std::string(size) + ": the Import menu's help", [&] {
            wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, kImportDem);
            highlight.SetEventObject(frame);
            frame->GetEventHandler()->ProcessEvent(highlight);
            const std::wstring help = status->GetStatusText(0).ToStdWstring();
            EXPECT_TRUE(orva::test::ShowsText(help, L"with nothing open in the flood and coast model kinds",
                                              orva::test::TextMatch::Part));
            ExpectStatusShown(help, false);
        });
    }
    orva::Seams().statusBar = &seams.statusBar;
}
