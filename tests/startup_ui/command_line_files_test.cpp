// A file named on the command line (as a file manager names it): a project file opens as
// File > Open Project File opens it; a file the program cannot open ends the start with its
// message.
#include <gtest/gtest.h>

#include <string>

#include "examples/river_reach_run.h"
#include "platform/number_format.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_app.h"
#include "shell/orva_gui_view.h"
#include "tests/startup_ui/started_app.h"
#include "tests/support/example_run.h"
#include "tests/ui/ui_test_support.h"

namespace {

namespace rr = river_reach_run;

class CommandLineFiles : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(orva::test::MakeExampleWithRun(folder.Path(), error)) << error;
    }
    bool Start(const std::string& file)
    {
        const bool started = app->InitInstance({orva::Widen(file)});
        orva::test::PumpEvents();
        return started;
    }
    std::string Project() const { return folder / "river_reach/river_reach"; }
};

}

TEST_F(CommandLineFiles, AProjectFileOpensOnWhatItSaved)
{
    ASSERT_TRUE(Start(Project() + ".orva"));
    ASSERT_NE(app->Frame(), nullptr);
    for (const SeenBox& box : watcher.boxes)
        ADD_FAILURE() << box.caption.utf8_string() << ": " << box.message.utf8_string();
    CORVA_GUIView* view = app->Frame()->View();
    const CGlobalData& g = view->Global();
    EXPECT_EQ(g.m_projectKey, orva::Widen(Project()));
    EXPECT_EQ(g.m_geometryLoaded, 1);
    // The run's final result the project file names, its water depth shown.
    EXPECT_EQ(g.m_flowResultState, 3);
    EXPECT_EQ(g.m_flowRunName, L"Run-1");
    EXPECT_EQ(g.m_scalarVariable, rr::kShownVariable);
    EXPECT_TRUE(app->Frame()->GetTitle().Contains("river_reach"));
}

TEST_F(CommandLineFiles, AProjectFileThatDoesNotReadOpensTheProjectsGeometry)
{
    folder.WriteFile("river_reach/river_reach.orva", "not a project file");
    ASSERT_TRUE(Start(Project() + ".orva"));
    ASSERT_NE(app->Frame(), nullptr);
    const CGlobalData& g = app->Frame()->View()->Global();
    EXPECT_EQ(g.m_projectKey, orva::Widen(Project()));
    EXPECT_EQ(g.m_geometryLoaded, 1);
}

TEST_F(CommandLineFiles, AFileThatCannotOpenEndsTheStartWithItsMessage)
{
    struct Case {
        std::string file;
        const char* caption;
        std::string message;
    };
    const std::string missing = folder / "river_reach/elsewhere.orva";
    const Case cases[] = {
        {missing, "ORVA_GUI", "Failed to open document.\n" + missing},
        {folder.WriteFile("notes.txt", "x"), "ORVA_GUI-New Case Open Error",
         "Can only open file with .geo or .lof extension!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        watcher.boxes.clear();
        EXPECT_FALSE(Start(c.file));
        EXPECT_EQ(app->Frame(), nullptr);
        ASSERT_EQ(watcher.boxes.size(), 1u);
        EXPECT_EQ(watcher.boxes[0].caption, c.caption);
        EXPECT_EQ(watcher.boxes[0].message.utf8_string(), c.message);
    }
}
