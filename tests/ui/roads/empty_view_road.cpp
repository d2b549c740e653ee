// The view with no project open, as the window shows it: every paint clears it and says how
// to start, whatever other windows left on it, and the title names no project once the
// project is closed (File > New, its file dialog cancelled), nor does a later close write
// the closed project's file again.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <wx/utils.h>

#include "platform/paths.h"
#include "tests/ui/example_view.h"
#include "tests/ui/roads/road_screen.h"

namespace {

constexpr int kNew = 57600, kOpenProject = 33011;

// What the screen shows of the view, RGB rows from the top.
std::vector<unsigned char> Shown(CORVA_GUIView& view)
{
    for (int k = 0; k < 4; ++k) {  // GTK and the GL window reach the screen on their own clock
        orva::test::PumpEvents(1);
        wxMilliSleep(15);
    }
    const wxImage shot = orva::test::ScreenPicture(view.GetScreenRect());
    if (!shot.IsOk())
        return {};
    return std::vector<unsigned char>(shot.GetData(), shot.GetData() + std::size_t(shot.GetWidth()) * shot.GetHeight() * 3);
}

struct Counts {
    int white = 0, dark = 0, other = 0;
    int darkNearCentre = 0;
};

Counts Count(const std::vector<unsigned char>& rgb, int width, int height)
{
    Counts c;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = rgb.data() + 3 * (static_cast<std::size_t>(y) * width + x);
            if (p[0] > 245 && p[1] > 245 && p[2] > 245) {
                ++c.white;
            } else if (p[0] < 110 && p[1] < 110 && p[2] < 110) {
                ++c.dark;
                c.darkNearCentre += std::abs(2 * x - width) < width / 2 && std::abs(2 * y - height) < height / 5;
            } else {
                ++c.other;
            }
        }
    return c;
}

// Something else's picture left in the window (a menu or a message box closed over it).
void LeaveStalePicture(CORVA_GUIView& view)
{
    ASSERT_TRUE(view.MakeCurrent());
    glClearColor(0.8f, 0.1f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    view.SwapBuffers();
    glClearColor(1, 1, 1, 1);
}

void Repaint(CORVA_GUIView& view)
{
    view.Refresh();
    view.Update();
    orva::test::PumpEvents(3);
}

// The empty view: cleared white, the hint's dark letters across its middle, nothing else.
void ExpectEmptyView(CORVA_GUIView& view, const char* when)
{
    const int width = view.GetScreenRect().GetWidth(), height = view.GetScreenRect().GetHeight();
    ASSERT_GT(width, 100) << when;
    const std::vector<unsigned char> shown = Shown(view);
    ASSERT_EQ(shown.size(), std::size_t(width) * height * 3) << when << ": the screen cannot be read";
    const Counts c = Count(shown, width, height);
    const int pixels = width * height;
    EXPECT_GT(c.white, pixels * 95 / 100) << when;
    EXPECT_LT(c.other, pixels / 100) << when << ": the stale picture is still shown";
    EXPECT_GT(c.darkNearCentre, 50) << when << ": no hint drawn";
    EXPECT_EQ(c.darkNearCentre, c.dark) << when << ": dark pixels away from the hint";
}

using EmptyViewTest = MainFrameTest;

}

TEST_F(EmptyViewTest, EveryPaintClearsTheEmptyViewAndDrawsTheHint)
{
    Repaint(*view);
    ExpectEmptyView(*view, "at start");
    for (int round = 0; round < 2; ++round) {
        LeaveStalePicture(*view);
        Repaint(*view);
        ExpectEmptyView(*view, "after another window's picture");
    }
    EXPECT_EQ(frame->GetTitle(), "ORVA_GUI");
}

using ClosedProjectTest = ExampleViewTest;

TEST_F(ClosedProjectTest, NewCancelledLeavesAnEmptyUntitledViewAndTheClosedProjectsFileAlone)
{
    ASSERT_NE(frame->GetTitle().Find("river_reach"), wxNOT_FOUND);
    // The example has no project file yet: New saves it as it closes it.
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    seams.fileChooser.QueueCancel();
    Command(kNew);
    EXPECT_EQ(view->Global().m_geometryLoaded, 0);
    EXPECT_EQ(frame->GetTitle(), "ORVA_GUI");
    LeaveStalePicture(*view);
    Repaint(*view);
    ExpectEmptyView(*view, "after New cancelled");

    const std::string projectFile = folder / "river_reach/river_reach.orva";
    ASSERT_TRUE(orva::IsRegularFile(projectFile));
    const std::string saved = [&] {
        std::ifstream in(projectFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // Closing nothing again (Open cancelled, Open of another project, New) leaves it as saved.
    seams.fileChooser.QueueCancel();
    Command(kOpenProject);
    seams.fileChooser.QueueCancel();
    Command(kNew);
    std::ifstream in(projectFile, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), saved);
    EXPECT_EQ(frame->GetTitle(), "ORVA_GUI");
    ExpectEmptyView(*view, "after the second New");
}
