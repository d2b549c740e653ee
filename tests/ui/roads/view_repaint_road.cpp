// The road of a user whose view is covered and uncovered, then emptied by a command, on a
// copy of the example in the real frame: a window that covered the view and went leaves no
// trace and the view shows the picture it showed before, to the pixel; after New Project
// closes the case the view shows the empty view, not the case it showed before.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/utils.h>

#include "tests/ui/example_view.h"
#include "tests/ui/roads/road_screen.h"

namespace {

class ViewRepaintRoad : public ExampleViewTest {
protected:
    // The view's whole client area as the screen shows it, once the paints are done.
    wxImage ViewOnScreen()
    {
        for (int k = 0; k < 10; ++k) {
            orva::test::PumpEvents(1);
            wxMilliSleep(10);
        }
        return orva::test::ScreenPicture(wxRect(view->GetScreenPosition(), view->GetClientSize()));
    }
    static int PixelsUnlike(const wxImage& a, const wxImage& b)
    {
        if (a.GetSize() != b.GetSize())
            return a.GetWidth() * a.GetHeight();
        int unlike = 0;
        const unsigned char* p = a.GetData();
        const unsigned char* q = b.GetData();
        for (int k = 0; k < a.GetWidth() * a.GetHeight() * 3; k += 3)
            unlike += p[k] != q[k] || p[k + 1] != q[k + 1] || p[k + 2] != q[k + 2];
        return unlike;
    }
    static int RedIn(const wxImage& picture)
    {
        int red = 0;
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x)
                red += picture.GetRed(x, y) > 200 && picture.GetGreen(x, y) < 60 && picture.GetBlue(x, y) < 60;
        return red;
    }
};

}

TEST_F(ViewRepaintRoad, AnUncoveredViewShowsItsPictureAndAnEmptiedOneTheEmptyView)
{
    view->DrawScene();
    const wxImage before = ViewOnScreen();
    ASSERT_TRUE(before.IsOk());

    // A window over the middle of the view, then gone.
    const wxRect onScreen(view->GetScreenPosition(), view->GetClientSize());
    const wxRect middle(onScreen.GetX() + onScreen.GetWidth() / 4, onScreen.GetY() + onScreen.GetHeight() / 4,
                        onScreen.GetWidth() / 2, onScreen.GetHeight() / 2);
    auto* cover = new wxFrame(nullptr, wxID_ANY, "cover", middle.GetPosition(), middle.GetSize(), wxBORDER_NONE);
    orva::test::DestroyAtExit coverGone(cover);
    cover->SetBackgroundColour(*wxRED);
    cover->Show();
    ASSERT_GT(RedIn(ViewOnScreen()), RedIn(before) + middle.GetWidth() * middle.GetHeight() / 2) << "the cover is up";
    cover->Hide();
    EXPECT_EQ(PixelsUnlike(ViewOnScreen(), before), 0) << "the view shows another picture than before it was covered";

    // New Project closes the case; its file dialog cancelled.
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    seams.fileChooser.QueueCancel();
    Command(57600);
    ASSERT_EQ(view->Global().m_geometryLoaded, 0);
    const wxImage emptied = ViewOnScreen();
    EXPECT_GT(PixelsUnlike(emptied, before), onScreen.GetWidth() * onScreen.GetHeight() / 20)
        << "the view still shows the closed case";
    // As the view draws itself now, with nothing loaded.
    view->DrawScene();
    EXPECT_EQ(PixelsUnlike(ViewOnScreen(), emptied), 0);
}
