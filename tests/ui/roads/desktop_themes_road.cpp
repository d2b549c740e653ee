// The road of a user with a light or a dark GTK theme (this road runs on a display of its own
// with openbox, the program started once per theme): a disabled tool-bar button is drawn
// closer to the bar's background than the same button enabled, so that it reads as disabled.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <wx/aui/auibar.h>

#include "tests/ui/roads/road_screen.h"
#include "tests/ui/roads/road_view.h"

namespace {

constexpr const char* kThemedRun = "ORVA_TEST_THEMED_RUN";
constexpr int kUndo = 32897;

class DesktopThemesRoad : public RoadViewTest {
protected:
    void SetUp() override
    {
        if (!std::getenv(kThemedRun))
            GTEST_SKIP() << "run by ThemesStartTheProgramOncePerTheme under a theme of its choosing";
        RoadViewTest::SetUp();
    }
    // How far the button's picture on the screen stands from the bar's background: the sum
    // over its pixels of the distance to the background of its row, which the button's
    // left edge (padding, no picture) shows, as the bar's shading runs from top to bottom.
    int DistanceFromTheBar(int id)
    {
        auto* bar = dynamic_cast<wxAuiToolBar*>(frame->Aui().GetPane("MeshEditing").window);
        EXPECT_NE(bar, nullptr);
        if (!bar)
            return -1;
        for (int k = 0; k < 10; ++k) {
            orva::test::PumpEvents(1);
            wxMilliSleep(20);
        }
        const wxRect tool = bar->GetToolRect(id);
        const wxImage shot = orva::test::ScreenPicture(wxRect(bar->ClientToScreen(tool.GetPosition()), tool.GetSize()));
        EXPECT_TRUE(shot.IsOk());
        if (!shot.IsOk())
            return -1;
        int distance = 0;
        for (int y = 0; y < shot.GetHeight(); ++y)
            for (int x = 1; x < shot.GetWidth(); ++x)
                distance += std::abs(shot.GetRed(x, y) - shot.GetRed(0, y)) +
                            std::abs(shot.GetGreen(x, y) - shot.GetGreen(0, y)) +
                            std::abs(shot.GetBlue(x, y) - shot.GetBlue(0, y));
        return distance;
    }
};

TEST_F(DesktopThemesRoad, ADisabledButtonStandsCloserToTheBarThanWhenEnabled)
{
    int disabled = 0, enabled = 0;
    Step("the project open: nothing to undo", [&] {
        ASSERT_FALSE(Enabled(kUndo));
        disabled = DistanceFromTheBar(kUndo);
    });
    Step("an edit: Undo enabled", [&] {
        MarkTheEndsAsBoundary();
        ASSERT_TRUE(Enabled(kUndo));
        enabled = DistanceFromTheBar(kUndo);
    });
    EXPECT_GT(enabled, 0) << std::getenv("GTK_THEME");
    EXPECT_LT(disabled, enabled) << std::getenv("GTK_THEME");
}

// Each theme in a program of its own: GTK reads GTK_THEME once, at its start.
TEST(DesktopThemes, ThemesStartTheProgramOncePerTheme)
{
    if (std::getenv(kThemedRun))
        GTEST_SKIP() << "the themed run itself";
    for (const char* theme : {"Adwaita", "Adwaita:dark"}) {
        SCOPED_TRACE(theme);
        // Made before the fork: the child of a program with threads only calls exec.
        std::vector<std::string> settings{std::string("GTK_THEME=") + theme, std::string(kThemedRun) + "=1"};
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("GTK_THEME=", 0) != 0)
                settings.emplace_back(*e);
        std::vector<char*> environment;
        for (std::string& setting : settings)
            environment.push_back(setting.data());
        environment.push_back(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            execle("/proc/self/exe", "desktop_themes_road", "--gtest_brief=1",
                   "--gtest_filter=DesktopThemesRoad.ADisabledButtonStandsCloserToTheBarThanWhenEnabled",
                   static_cast<char*>(nullptr), environment.data());
            _exit(127);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run under " << theme << " failed";
    }
}

}
