// "Add Text" through the real window: the add-text tool places a text on the example and
// opens the dialog on it; typing changes the text on the scene at once, Enter does not close
// the dialog, the box radios set the colour lists' enabling, and OK keeps the text. The
// select tool's double click opens the dialog again on the selected text, and Cancel keeps
// the colour chosen meanwhile.
#include <gtest/gtest.h>

#include <functional>

#include <wx/choice.h>
#include <wx/textctrl.h>

#include "platform/dialog_seam.h"
#include "render/view/text_dialog_model.h"
#include "shell/dlg_text.h"
#include "shell/shell_dialogs.h"
#include "shell/view_mouse.h"
#include "tests/ui/example_view.h"

namespace {

using TextModel = CTextDialogModel;

class AddTextDialogTest : public ExampleViewTest {
protected:
    void SetUp() override
    {
        ExampleViewTest::SetUp();
        InstallShellDialogs();
    }
    void TearDown() override
    {
        MouseHooks().editText = nullptr;
        orva::DialogSeam<TextModel>::Installed() = nullptr;
        ExampleViewTest::TearDown();
    }
    static CDLGText* OpenDialog()
    {
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CDLGText*>(top); dialog && dialog->IsModal())
                return dialog;
        return nullptr;
    }
    static void Send(wxWindow* dialog, wxEventType type, int id, int selection = 0)
    {
        ASSERT_NE(dialog->FindWindow(id), nullptr) << id;
        orva::test::SendControlEvent(*dialog, type, id, selection);
    }
    // The user of the next "Add Text" window; the window is closed afterwards whatever failed.
    void Answer(std::function<void(CDLGText&)> user, int tries = 100)
    {
        wxTheApp->CallAfter([this, user, tries] {
            CDLGText* dialog = OpenDialog();
            if (!dialog) {
                // Not open yet: look again after the events in between.
                if (tries > 0)
                    Answer(user, tries - 1);
                return;
            }
            ++shown;
            user(*dialog);
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
    }
    int shown = 0;
    CGLTextSet& Texts() { return *view->m_renderer->FindTextSet(L"Text"); }
    void Click(wxEventType type, int x, int y)
    {
        Mouse(type, x, y, type != wxEVT_LEFT_UP);
        orva::test::PumpEvents(1);
    }
};

}

TEST_F(AddTextDialogTest, TypingChangesTheTextOnTheSceneAndTheSelectToolOpensItAgain)
{
    const int x = view->Global().m_viewportWidth / 3, y = view->Global().m_viewportHeight / 3;
    Command(32842);  // Add Text
    Click(wxEVT_LEFT_DOWN, x, y);
    Answer([&](CDLGText& d) {
        CDLGText* dialog = &d;
        EXPECT_EQ(dialog->GetTitle(), "Add Text");
        ASSERT_EQ(Texts().Count(), 1);
        CGLText& text = *Texts().FindText(0);
        // A new text carries "HELVETICA": "Helvetica" is shown; its 2D font leaves the angle off.
        EXPECT_EQ(dynamic_cast<wxChoice*>(dialog->FindWindow(TextModel::kFontName))->GetStringSelection(), "Helvetica");
        EXPECT_FALSE(dialog->FindWindow(TextModel::kAngle)->IsEnabled());
        const std::vector<unsigned char> before = Pixels();

        // Each keystroke: the text written, its world box moved to the box of the last
        // picture and the scene drawn again.
        auto* input = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(TextModel::kInputText));
        input->SetValue("B");
        EXPECT_EQ(text.GetText(), L"B");
        input->SetValue("Bridge");
        EXPECT_EQ(text.GetText(), L"Bridge") << "written while typing";
        EXPECT_GT(text.m_worldBoxX[2], text.m_worldBoxX[0]) << "the view moved the world box";
        EXPECT_NE(Pixels(), before) << "the scene shows the text";

        orva::test::PressKey(dialog->FindWindow(TextModel::kInputText), WXK_RETURN);
        orva::test::PumpEvents(2);
        EXPECT_TRUE(dialog->IsShown()) << "Enter is swallowed";

        Send(dialog, wxEVT_CHOICE, TextModel::kTextColor, 1);
        EXPECT_EQ(text.m_textColor, 0x0000FFu);
        Send(dialog, wxEVT_RADIOBUTTON, TextModel::kNoBox);
        EXPECT_EQ(text.m_boxStyle, 0);
        EXPECT_FALSE(dialog->FindWindow(TextModel::kFrameColor)->IsEnabled());
        EXPECT_FALSE(dialog->FindWindow(TextModel::kFillColor)->IsEnabled());
        Send(dialog, wxEVT_RADIOBUTTON, TextModel::kPlain);
        EXPECT_TRUE(dialog->FindWindow(TextModel::kFrameColor)->IsEnabled());
        EXPECT_FALSE(dialog->FindWindow(TextModel::kFillColor)->IsEnabled());
        Send(dialog, wxEVT_RADIOBUTTON, TextModel::k3DFont);
        EXPECT_TRUE(dialog->FindWindow(TextModel::kScale)->IsEnabled());
        Send(dialog, wxEVT_BUTTON, wxID_OK);
    });
    Click(wxEVT_LEFT_UP, x, y);
    ASSERT_EQ(shown, 1);
    ASSERT_EQ(Texts().Count(), 1) << "kept after OK with a string";
    CGLText& text = *Texts().FindText(0);
    EXPECT_EQ(text.GetText(), L"Bridge");
    EXPECT_EQ(text.m_outline, 1);

    // Select the text, double-click it: the dialog opens on it; Cancel keeps the new colour.
    view->RenderScene();
    const double cx = (text.m_boxX[0] + text.m_boxX[2]) / 2, cy = (text.m_boxY[0] + text.m_boxY[2]) / 2;
    const int px = static_cast<int>(cx), py = view->Global().m_viewportHeight - static_cast<int>(cy);
    Command(32850);  // Select
    Click(wxEVT_LEFT_DOWN, px, py);
    Click(wxEVT_LEFT_UP, px, py);
    EXPECT_EQ(text.m_selected, 1);
    Answer([&](CDLGText& d) {
        CDLGText* dialog = &d;
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(TextModel::kInputText))->GetValue(), "Bridge");
        Send(dialog, wxEVT_CHOICE, TextModel::kTextColor, 3);
        Send(dialog, wxEVT_BUTTON, wxID_CANCEL);
    });
    Click(wxEVT_LEFT_DCLICK, px, py);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(text.m_textColor, 0xFF0000u) << "\"Blue\" stays after Cancel";
    EXPECT_EQ(Texts().Count(), 1);
}
