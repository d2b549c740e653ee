// Data exchange with real controls: texts, states, the focus after a refused value.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "platform/scripted_seams.h"
#include "platform/wx/wx_dialog_controls.h"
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
    EXPECT_EQ(wxWindow::FindFocus(), count);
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
