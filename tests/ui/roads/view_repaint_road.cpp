// The road of a user whose view is covered and uncovered, then emptied by a command, on a
// copy of the example in the real frame: a window that covered the view and went leaves no
// trace and the view shows the picture it showed before, to the pixel; after New Project
// closes the case the view shows the empty view, not the case it showed before.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include "tests/ui/example_view.h"
#include "tests/ui/roads/road_screen.h"

namespace {

class ViewRepaintRoad : public ExampleViewTest {
protected:
    wxImage ViewOnScreen() { return orva::test::ClientOnScreen(*view); }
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
    EXPECT_EQ(orva::test::PixelsUnlike(ViewOnScreen(), before), 0) << "the view shows another picture than before it was covered";

    // New Project closes the case; its file dialog cancelled.
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    seams.fileChooser.QueueCancel();
    Command(57600);
    ASSERT_EQ(view->Global().m_geometryLoaded, 0);
    const wxImage emptied = ViewOnScreen();
    EXPECT_GT(orva::test::PixelsUnlike(emptied, before), onScreen.GetWidth() * onScreen.GetHeight() / 20)
        << "the view still shows the closed case";
    // As the view draws itself now, with nothing loaded.
    view->DrawScene();
    EXPECT_EQ(orva::test::PixelsUnlike(ViewOnScreen(), emptied), 0);
}
