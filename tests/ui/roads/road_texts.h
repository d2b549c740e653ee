#pragma once
// A road's look at the windows a user opens: each shows its texts whole, no button over
// another, as the toolkit draws them at its default font.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>

#include "platform/dialog_seam.h"
#include "shell/ps_display_pmt.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/whole_texts.h"

template <class Base>
class WindowTextChecks : public Base {
protected:
    // `window` as the screen shows it: no text of it is cut.
    static void ExpectTextsWhole(wxWindow& window, const std::string& what)
    {
        orva::test::PumpEvents(2);
        std::vector<std::string> faults;
        orva::test::CutTextFaults(window, faults);
        orva::test::OverlappingButtonFaults(window, faults);
        for (const std::string& fault : faults)
            ADD_FAILURE() << what << ": " << fault;
    }
    // The window `make` makes of the dialog `command` asks for, shown as the user sees it and
    // looked at by `look` (by default, all of it).
    template <class Model>
    void ExpectDialogTextsWhole(int command, const std::string& what, const std::function<wxDialog*(Model&)>& make,
                                const std::function<void(wxDialog&)>& look = {})
    {
        orva::ScriptedDialog<Model> user([&](Model& model) {
            wxDialog* window = make(model);
            window->Show();
            orva::test::PumpEvents(2);
            if (look)
                look(*window);
            else
                ExpectTextsWhole(*window, what);
            window->Destroy();
            orva::test::PumpEvents(1);
            return orva::kDialogCancel;
        });
        this->Command(command);
        EXPECT_EQ(user.Runs(), 1) << what;
    }
    // Every page of the "Display Options" sheet (command 32960) made active in turn.
    void ExpectDisplayOptionsTextsWhole()
    {
        ExpectDialogTextsWhole<DisplayOptionsRequest>(
            32960, "Display Options",
            [&](DisplayOptionsRequest& request) { return new CPSDisplayPmt(this->frame, request); },
            [](wxDialog& window) {
                auto& sheet = dynamic_cast<CPSDisplayPmt&>(window);
                for (int i = 0; i < sheet.PageCount(); ++i) {
                    ASSERT_TRUE(sheet.SetActivePage(i));
                    ExpectTextsWhole(*sheet.Page(i), "the page " + sheet.Page(i)->Caption().utf8_string());
                }
            });
    }
    // The modal dialog `command` opens, looked at while it is shown and closed.
    void ExpectModalTextsWhole(int command, const std::string& what)
    {
        bool shown = false;
        wxTheApp->CallAfter([&] {
            for (wxWindow* top : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<wxDialog*>(top); dialog && dialog->IsModal()) {
                    shown = true;
                    ExpectTextsWhole(*dialog, what);
                    dialog->EndModal(wxID_CANCEL);
                    return;
                }
        });
        this->Command(command);
        EXPECT_TRUE(shown) << what << " was not shown";
    }
};
