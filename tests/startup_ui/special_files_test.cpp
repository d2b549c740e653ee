// Files that are not regular files where the program expects one: every file of the
// example's project and case replaced by a folder, a FIFO or a device is taken as not there
// (the project file says it is no regular file),
// the start with the project's mesh on the command line going on as it does without that
// file (a reader waiting on the FIFO or the device would hold the start: the test program's
// own time limit catches that). And a file that cannot be opened at all, named on the
// command line or chosen in File > Open, is refused with its path and the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_app.h"
#include "shell/orva_gui_view.h"
#include "shell/tree_view_bar.h"
#include "tests/startup_ui/started_app.h"
#include "tests/support/example_run.h"
#include "tests/support/special_files.h"
#include "tests/ui/ui_test_support.h"

namespace fs = std::filesystem;

namespace {

// Every item's text, depth first: what the tree shows.
std::wstring TreeTexts(orva::ITreeControl& tree, orva::TreeItem parent = orva::kTreeRoot)
{
    std::wstring texts;
    for (orva::TreeItem item = tree.GetFirstChild(parent); item != orva::kTreeNone; item = tree.GetNextSibling(item))
        texts += tree.GetItemText(item) + L"\n" + TreeTexts(tree, item);
    return texts;
}

class SpecialFiles : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(orva::test::MakeExampleWithRun(pristine.Path(), error)) << error;
    }
    // What a start with the project's mesh shows: its boxes, what it loaded, its trees.
    struct Seen {
        bool started = false;
        std::vector<std::string> boxes;
        int geometry = -1, flowResult = -1;
        std::wstring shown, files, variables;
    };
    Seen Start(const std::string& file)
    {
        Seen seen;
        watcher.boxes.clear();
        seen.started = app->InitInstance({orva::Widen(file)});
        orva::test::PumpEvents();
        for (const SeenBox& box : watcher.boxes)
            seen.boxes.push_back(box.caption.utf8_string() + ": " + box.message.utf8_string());
        if (CMainFrame* frame = app->Frame()) {
            const CGlobalData& g = frame->View()->Global();
            seen.geometry = g.m_geometryLoaded;
            seen.flowResult = g.m_flowResultState;
            seen.shown = g.m_scalarVariable;
            seen.files = TreeTexts(frame->FileViewBar()->Tree().Control());
            seen.variables = TreeTexts(frame->VariableViewBar()->Tree().Control());
            watcher.answer = wxID_NO;
            frame->Close(true);
            orva::test::PumpEvents();
        }
        return seen;
    }
    // A fresh copy of the example with its run, where the start reads it.
    void FreshProject()
    {
        fs::remove_all(folder / "river_reach");
        fs::copy(pristine / "river_reach", folder / "river_reach", fs::copy_options::recursive);
    }
    std::string Mesh() const { return folder / "river_reach/river_reach.geo"; }

    orva::test::TempFolder pristine;
};

}

TEST_F(SpecialFiles, EveryFileOfTheProjectIsTakenAsNotThereWhenItIsNoRegularFile)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(pristine / "river_reach"))
        if (entry.is_regular_file())
            names.push_back(fs::relative(entry.path(), pristine / "river_reach").string());
    ASSERT_GT(names.size(), 10u);
    for (const std::string& name : names) {
        // The mesh named at the start is the document's own: its refusal is the next test's.
        if (name == "river_reach.geo")
            continue;
        SCOPED_TRACE(name);
        FreshProject();
        const std::string path = folder / ("river_reach/" + name);
        fs::remove(path);
        const Seen missing = Start(Mesh());
        for (const orva::test::SpecialFile& kind : orva::test::SpecialFileKinds()) {
            SCOPED_TRACE(kind.what);
            FreshProject();
            orva::test::MakeSpecialFile(path, kind);
            const Seen seen = Start(Mesh());
            EXPECT_EQ(seen.started, missing.started);
            if (name == "river_reach.orva") {
                // The project file alone says so, so that a save does not replace it unasked.
                EXPECT_EQ(seen.boxes, std::vector<std::string>{"ORVA_GUI-File Error: The project file " + path +
                                                               " could not be read; the project opens without the "
                                                               "view and settings it kept.\nit is not a regular file"});
            } else {
                EXPECT_EQ(seen.boxes, missing.boxes);
            }
            EXPECT_EQ(seen.geometry, missing.geometry);
            EXPECT_EQ(seen.flowResult, missing.flowResult);
            EXPECT_EQ(seen.shown, missing.shown);
            EXPECT_EQ(seen.files, missing.files);
            EXPECT_EQ(seen.variables, missing.variables);
        }
    }
}

TEST_F(SpecialFiles, AFileThatCannotBeOpenedIsRefusedWithItsReason)
{
    FreshProject();
    for (const char* name : {"river.geo", "river.orva"}) {
        for (const orva::test::SpecialFile& kind : orva::test::UnopenableFileKinds()) {
            SCOPED_TRACE(std::string(name) + ", " + kind.what);
            const std::string path = orva::test::MakeSpecialFile(folder / name, kind);
            const std::string refusal = "ORVA_GUI: Failed to open document.\n" + path + ": " + kind.reason;
            // Named on the command line: the start ends.
            const Seen started = Start(path);
            EXPECT_FALSE(started.started);
            EXPECT_EQ(started.boxes, std::vector<std::string>{refusal});
            // Chosen in File > Open over the open example: it stays open.
            ASSERT_TRUE(app->InitInstance({orva::Widen(Mesh())}));
            orva::test::PumpEvents();
            ASSERT_NE(app->Frame(), nullptr);
            watcher.boxes.clear();
            {
                orva::ScopedScriptedSeams chooser;
                chooser.fileChooser.QueueResult({orva::Widen(path)});
                wxCommandEvent open(wxEVT_MENU, CORVA_GUIApp::kCmdOpen);
                open.SetEventObject(app->Frame());
                app->Frame()->GetEventHandler()->ProcessEvent(open);
                orva::test::PumpEvents(2);
                ASSERT_EQ(chooser.messageBox.Calls().size(), 1u);
                EXPECT_EQ(orva::Narrow(chooser.messageBox.Calls()[0].caption + L": " + chooser.messageBox.Calls()[0].text), refusal);
                EXPECT_EQ(app->Frame()->View()->Global().m_geometryLoaded, 1);
            }
            watcher.answer = wxID_NO;
            app->Frame()->Close(true);
            orva::test::PumpEvents();
        }
    }
}
