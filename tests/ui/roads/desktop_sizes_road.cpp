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

#include "render/plot_legend.h"
#include "render/renderer.h"
#include "tests/ui/roads/road_frame_sizes.h"
#include "tests/ui/roads/road_run.h"
#include "tests/ui/roads/road_screen.h"
#include "tests/ui/roads/road_shown.h"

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
