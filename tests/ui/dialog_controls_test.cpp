// Data exchange with real controls: texts, states, the focus after a refused value, and a
// label that shows a path or a name.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/scripted_seams.h"
#include "platform/wx/wx_dialog_controls.h"
#include "tests/ui/shown_text.h"
#include "tests/ui/ui_test_support.h"

namespace {

struct Model {
    int count = 12;
    double factor = 0.5;
    int flag = 1;
    int list = 2;
    void Exchange(orva::DataExchange& dx)
    {
        dx.Int(1594, count, 0, 100);
        dx.Double(1601, factor);
        dx.Check(1602, flag);
        dx.Choice(1603, list);
    }
};

// Whether the window is the focus widget of its top-level window, which holds whether or
// not that window has the display's keyboard (wxWindow::FindFocus needs both). The toolkit
// is already in the process; its function is looked up there, as the build has no headers
// of its own for it.
bool IsFocusWithinItsWindow(wxWindow* window)
{
    using IsFocus = int (*)(void*);
    const auto isFocus = reinterpret_cast<IsFocus>(dlsym(RTLD_DEFAULT, "gtk_widget_is_focus"));
    return isFocus ? isFocus(window->GetHandle()) != 0 : wxWindow::FindFocus() == window;
}

}

TEST(WxDialogControls, LoadsFetchesAndFocusesTheRefusedControl)
{
    orva::ScopedScriptedSeams seams;
    wxDialog dialog(nullptr, 387, "Exchange");
    auto* count = new wxTextCtrl(&dialog, 1594);
    auto* factor = new wxTextCtrl(&dialog, 1601);
    auto* flag = new wxCheckBox(&dialog, 1602, "Flag");
    wxString items[] = {"a", "b", "c"};
    auto* list = new wxChoice(&dialog, 1603, wxDefaultPosition, wxDefaultSize, 3, items);
    dialog.Show();
    orva::test::PumpEvents();

    Model model;
    orva::WxDialogControls controls(&dialog);
    orva::LoadControls(model, controls);
    EXPECT_EQ(count->GetValue(), "12");
    EXPECT_EQ(factor->GetValue(), "0.5");
    EXPECT_TRUE(flag->GetValue());
    EXPECT_EQ(list->GetSelection(), 2);
    EXPECT_FALSE(count->IsModified());  // loading is no edit

    count->ChangeValue("250");
    factor->ChangeValue("7");
    flag->SetValue(false);
    EXPECT_FALSE(orva::FetchControls(model, controls));
    orva::test::PumpEvents();
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Please enter an integer between 0 and 100.");
    // The focus within the dialog: which window of the shared test display holds the
    // keyboard is not the dialog's to say.
    EXPECT_TRUE(IsFocusWithinItsWindow(count));
    EXPECT_FALSE(IsFocusWithinItsWindow(factor));
    EXPECT_EQ(model.factor, 0.5);

    count->ChangeValue(" 25 ");
    list->SetSelection(0);
    EXPECT_TRUE(orva::FetchControls(model, controls));
    EXPECT_EQ(model.count, 25);
    EXPECT_EQ(model.factor, 7.0);
    EXPECT_EQ(model.flag, 0);
    EXPECT_EQ(model.list, 0);
    dialog.Destroy();
}

TEST(WxDialogControls, ALabelShowsAPathOrANameAsGiven)
{
    wxDialog dialog(nullptr, 400, "Labels");
    auto* label = new wxStaticText(&dialog, 1608, "");
    dialog.Show();
    orva::test::PumpEvents();
    orva::WxDialogControls controls(&dialog);
    for (const std::wstring text : {L"/home/user/R&D Flood/reach.geo", L"Flood & Coast", L"a&&b_Case-1"}) {
        controls.SetText(1608, text);
        // What the label draws, and what the dialog reads back of it.
        EXPECT_TRUE(orva::test::ShowsText(label->GetLabelText(), text));
        EXPECT_EQ(controls.GetText(1608), text);
    }
    dialog.Destroy();
}
