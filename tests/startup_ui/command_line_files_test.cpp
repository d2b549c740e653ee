// A file named on the command line (as a file manager names it): a project file opens as
// File > Open Project File opens it; a file the program cannot open ends the start with its
// message.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "examples/river_reach_run.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "platform/seams.h"
#include "shell/main_frame.h"
#include "shell/main_status_bar.h"
#include "shell/orva_gui_app.h"
#include "shell/orva_gui_view.h"
#include "tests/startup_ui/started_app.h"
#include "tests/support/example_run.h"
#include "tests/ui/shown_text.h"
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
    // The status bar's message, whole: its pane shortens a long folder (the temporary
    // folder's) to fit.
    wxString StatusText() const
    {
        const wxStatusBar* status = app->Frame()->GetStatusBar();
        return status ? status->GetStatusText(CMainStatusBar::kMessagePane) : wxString("<no status bar>");
    }
    // And as the pane shows it.
    std::wstring StatusShown() const
    {
        auto* status = dynamic_cast<CMainStatusBar*>(app->Frame()->GetStatusBar());
        return status ? status->ShownText(CMainStatusBar::kMessagePane) : L"<no status bar>";
    }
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
    EXPECT_TRUE(orva::test::ShowsText(StatusText(), L"Opened " + orva::Widen(Project() + ".orva")));
}

// File > Open Project File... in the running program says what it opened, as an open of
// the geometry file does.
TEST_F(CommandLineFiles, OpenProjectFileSaysWhatItOpened)
{
    ASSERT_TRUE(Start(Project() + ".geo"));
    ASSERT_NE(app->Frame(), nullptr);
    EXPECT_TRUE(orva::test::ShowsText(StatusText(), L"Opened " + orva::Widen(Project() + ".geo")));
    orva::ScriptedFileChooser chooser;
    chooser.QueueResult({orva::Widen(Project() + ".orva")});
    orva::IFileChooser* saved = orva::Seams().fileChooser;
    orva::Seams().fileChooser = &chooser;
    watcher.answer = wxID_NO;  // the project left is not saved
    wxCommandEvent open(wxEVT_MENU, 33011);
    app->Frame()->GetEventHandler()->ProcessEvent(open);
    orva::test::PumpEvents();
    orva::Seams().fileChooser = saved;
    for (const SeenBox& box : watcher.boxes)
        ADD_FAILURE() << box.caption.utf8_string() << ": " << box.message.utf8_string();
    EXPECT_EQ(app->Frame()->View()->Global().m_geometryLoaded, 1);
    EXPECT_TRUE(orva::test::ShowsText(StatusText(), L"Opened " + orva::Widen(Project() + ".orva")));
    // The title as the project file's open gives it: the project key.
    EXPECT_TRUE(app->Frame()->GetTitle().Contains(wxString::FromUTF8(Project()))) << app->Frame()->GetTitle().utf8_string();
}

TEST_F(CommandLineFiles, AProjectFileThatDoesNotReadOpensTheProjectsGeometry)
{
    folder.WriteFile("river_reach/river_reach.orva", "not a project file");
    ASSERT_TRUE(Start(Project() + ".orva"));
    ASSERT_NE(app->Frame(), nullptr);
    const CGlobalData& g = app->Frame()->View()->Global();
    EXPECT_EQ(g.m_projectKey, orva::Widen(Project()));
    EXPECT_EQ(g.m_geometryLoaded, 1);
    EXPECT_TRUE(orva::test::ShowsText(StatusText(), L"Opened " + orva::Widen(Project() + ".orva")));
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
        {missing, "ORVA_GUI", "Failed to open document.\n" + missing + ": No such file or directory"},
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

// A mesh file named at the start is read while the frame is made; the open shows what the
// file holds, or the message a read of the open's own shows, and a file renamed by the
// open (blanks leave its name) loads from its new name.
TEST_F(CommandLineFiles, AMeshFileOpensOnWhatItHolds)
{
    auto mesh = [](int ni, int nj) {
        std::string s = std::to_string(ni) + "\t" + std::to_string(nj) + "\r\n";
        for (int j = 0; j < nj; ++j)
            for (int i = 0; i < ni; ++i)
                s += std::to_string(5 * i) + "\t" + std::to_string(5 * j) + "\t3.0\t1.0\t0\t0.03\r\n";
        return s;
    };
    struct Case {
        std::string file;   // in the test's folder
        std::string text;
        std::string loads;  // the mesh file the view holds; empty: none, the message says why
        int ni, nj;
        std::string message;
    };
    const Case cases[] = {
        {"m1/plain.geo", mesh(4, 3), "m1/plain.geo", 4, 3, ""},
        {"m2/with blank.geo", mesh(3, 5), "m2/with_blank.geo", 3, 5, ""},
        {"m3/broken.geo", "4\t3\r\n0\t0\t3.0\t1.0\t0\t0.03\r\n", "", 0, 0, "Invalid geometry file (.geo) !\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = folder.WriteFile(c.file, c.text);
        watcher.boxes.clear();
        ASSERT_TRUE(Start(path));
        ASSERT_NE(app->Frame(), nullptr);
        CORVA_GUIView* view = app->Frame()->View();
        const CGlobalData& g = view->Global();
        if (c.loads.empty()) {
            ASSERT_EQ(watcher.boxes.size(), 1u);
            EXPECT_EQ(watcher.boxes[0].message.utf8_string().rfind(c.message + path + "\n", 0), 0u)
                << watcher.boxes[0].message.utf8_string();
            EXPECT_EQ(g.m_geometryLoaded, 0);
        } else {
            for (const SeenBox& box : watcher.boxes)
                ADD_FAILURE() << box.caption.utf8_string() << ": " << box.message.utf8_string();
            const std::string key = folder / c.loads.substr(0, c.loads.size() - 4);
            EXPECT_EQ(g.m_projectKey, orva::Widen(key));
            EXPECT_EQ(g.m_geometryLoaded, 1);
            EXPECT_EQ(g.m_meshImax, c.ni);
            EXPECT_EQ(g.m_meshJmax, c.nj);
            EXPECT_TRUE(orva::test::ShowsText(StatusText(), L"Opened " + orva::Widen(folder / c.loads)));
        }
        watcher.answer = wxID_NO;
        app->Frame()->Close(true);
        orva::test::PumpEvents();
    }
}

// Names on the command line as their bytes, as the program's entry hands them over: a
// project under a folder whose name holds a newline opens, and the status bar shows its
// whole name on one line; a name that is not UTF-8 (the file there) ends the start with a
// box that names it, its stray byte shown, and the reason, also after "--".
TEST_F(CommandLineFiles, ANameWithANewlineOpensAndOneThatIsNoUtf8IsRefusedInABox)
{
    orva::test::TempFolder odd;
    const std::string where = odd / "flood\nstudy";
    std::string error;
    ASSERT_TRUE(orva::test::MakeExampleWithRun(odd.Path(), error)) << error;
    std::filesystem::create_directories(where);
    std::filesystem::rename(odd / "river_reach", where + "/river_reach");
    const std::string geometry = where + "/river_reach/river_reach.geo";
    ASSERT_TRUE(app->StartWith({geometry}));
    orva::test::PumpEvents();
    for (const SeenBox& box : watcher.boxes)
        ADD_FAILURE() << box.caption.utf8_string() << ": " << box.message.utf8_string();
    ASSERT_NE(app->Frame(), nullptr);
    EXPECT_EQ(app->Frame()->View()->Global().m_geometryLoaded, 1);
    EXPECT_EQ(orva::Narrow(app->Frame()->View()->Global().m_projectKey), where + "/river_reach/river_reach");
    EXPECT_TRUE(orva::test::ShowsText(StatusText(), L"Opened " + orva::Widen(geometry)));
    // On one line, the newline shown as "\n" (a long folder before it shortened in the middle).
    EXPECT_TRUE(orva::test::ShowsText(StatusShown(), L"Opened /", orva::test::TextMatch::Start));
    EXPECT_TRUE(orva::test::ShowsText(StatusShown(), L"/flood\\nstudy/river_reach/river_reach.geo", orva::test::TextMatch::Part));
    EXPECT_EQ(StatusShown().find(L'\n'), std::wstring::npos);
    watcher.answer = wxID_NO;
    app->Frame()->Close(true);
    orva::test::PumpEvents();

    const std::string latin1 = folder.WriteFile("caf\xE9.geo", "2\t2\n");
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{latin1}, {"--", latin1}}) {
        SCOPED_TRACE(arguments.size());
        // As at the program's first start: none of its seams there yet.
        app->OnExit();
        watcher.boxes.clear();
        EXPECT_FALSE(app->StartWith(arguments));
        EXPECT_EQ(app->Frame(), nullptr);
        ASSERT_EQ(watcher.boxes.size(), 1u);
        EXPECT_EQ(watcher.boxes[0].caption, "ORVA_GUI");
        EXPECT_EQ(watcher.boxes[0].message.utf8_string(),
                  "Failed to open document.\n" + (folder / "caf\\xE9.geo") + ": the name is not UTF-8 text");
    }
}
