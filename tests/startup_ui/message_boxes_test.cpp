// The program's own message boxes as a user sees them, from its real start-up with the
// toolkit's boxes in place (nothing scripted): each stands over the window it belongs to
// (the shown main frame, or the dialog that raised it) and is wide enough for a title bar to
// show its caption whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "platform/number_format.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_app.h"
#include "shell/orva_gui_view.h"
#include "tests/startup_ui/started_app.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/ui_test_support.h"

namespace {

// A box over `owner`: its parent, shown, the box's middle within it, the caption whole.
void ExpectOver(const SeenBox& box, wxWindow* owner)
{
    SCOPED_TRACE(box.caption.utf8_string());
    EXPECT_EQ(box.parent, owner);
    EXPECT_TRUE(box.parentShown);
    EXPECT_TRUE(box.parentRect.Contains(box.rect.GetPosition() + box.rect.GetSize() / 2))
        << box.rect.x << "," << box.rect.y << " over " << box.parentRect.x << "," << box.parentRect.y;
    EXPECT_GE(box.rect.width, box.captionNeeds);
}

class MessageBoxesTest : public StartedAppTest {
protected:
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(app->Frame());
        app->Frame()->GetEventHandler()->ProcessEvent(event);
        orva::test::PumpEvents(2);
    }
    // A copy of the bundled example, its geometry file's path.
    std::string Example()
    {
        std::filesystem::copy(orva::test::SourceDir() + "/examples/river_reach", folder / "river_reach",
                              std::filesystem::copy_options::recursive);
        return folder / "river_reach/river_reach.geo";
    }
};

}

TEST_F(MessageBoxesTest, AFileRefusedAtStartUpIsToldOverTheShownFrame)
{
    // The example's geometry cut after its first nodes: its layout passes, its reading fails.
    std::string text;
    {
        const std::string whole = Example();
        std::ifstream in(whole);
        std::string line;
        for (int k = 0; k < 4 && std::getline(in, line); ++k)
            text += line + "\n";
    }
    const std::string cut = folder.WriteFile("cut/river_reach.geo", text);

    ASSERT_TRUE(app->InitInstance({orva::Widen(cut)}));
    orva::test::PumpEvents();
    ASSERT_NE(app->Frame(), nullptr);
    ASSERT_EQ(watcher.boxes.size(), 1u);
    EXPECT_TRUE(watcher.boxes[0].message.Contains("river_reach.geo")) << watcher.boxes[0].message;
    ExpectOver(watcher.boxes[0], app->Frame());
    // The program goes on empty.
    EXPECT_EQ(app->Frame()->View()->Global().m_geometryLoaded, 0);
}

TEST_F(MessageBoxesTest, BoxesOfAnOpenStandOverTheWindowThatRaisedThem)
{
    ASSERT_TRUE(app->InitInstance({}));
    orva::test::PumpEvents();
    ASSERT_TRUE(watcher.boxes.empty());
    ASSERT_TRUE(app->OpenDocumentFile(orva::Widen(Example())));
    ASSERT_EQ(app->Frame()->View()->Global().m_geometryLoaded, 1);

    // Intermediate results of no frame: the box's text is narrower than its caption.
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach.mdw", "0.0 6\n");
    Command(32775);  // Flow Intermediate File
    ASSERT_EQ(watcher.boxes.size(), 1u);
    EXPECT_EQ(watcher.boxes[0].caption, "ORVA_GUI-Flow Results File Open Error");
    ExpectOver(watcher.boxes[0], app->Frame());

    // The 3D model kind asks for the number of layers; a word there is refused over the
    // dialog it was typed in, which then is left with Cancel.
    watcher.boxes.clear();
    watcher.answer = wxID_YES;
    wxDialog* valueDialog = nullptr;
    watcher.onDialog = [&](wxDialog& dialog) {
        valueDialog = &dialog;
        watcher.answer = wxID_OK;
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1094))->ChangeValue("three");
        orva::test::PressButton(&dialog, wxID_OK);
        dialog.EndModal(wxID_CANCEL);
    };
    Command(33087);  // ORVA3D Model
    ASSERT_NE(valueDialog, nullptr);
    ASSERT_EQ(watcher.boxes.size(), 2u);
    EXPECT_EQ(watcher.boxes[0].caption, "ORVA-GUI-Question");
    ExpectOver(watcher.boxes[0], app->Frame());
    EXPECT_EQ(watcher.boxes[1].caption, "ORVA_GUI");
    ExpectOver(watcher.boxes[1], valueDialog);
    EXPECT_NE(app->Frame()->View()->Global().m_modelKind, 6);
}
