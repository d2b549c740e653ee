// "Comparisons with MCS" (326) opened from its template once: the combo filled with the
// three bed fields and the current one selected, a selection stored, OK ending the dialog.
#include <gtest/gtest.h>

#include "gis/ui/mcs_comparison_dialog.h"
#include "platform/scripted_seams.h"
#include "shell/ui_resources.h"
#include "tests/support/build_paths.h"
#include "tests/ui/dialog_controls.h"
#include "tests/ui/ui_test_support.h"

TEST(McsComparisonDialogTest, ChoosesTheBedFieldToCompare)
{
    // The resources come first, since the dialog is built from a template held in them.
    ASSERT_TRUE(LoadUiResources(orva::test::SourceDir() + "/resources"));
    orva::ScopedScriptedSeams seams;
    CMcsComparisonModel model(1);
    auto* dialog = new CDLGMCS(nullptr, model);
    ASSERT_TRUE(dialog->IsCreated());
    dialog->Show();
    orva::test::PumpEvents();
    EXPECT_EQ(dialog->GetTitle(), "Comparisons with MCS");
    EXPECT_NE(dialog->FindWindowByLabel("Select Variable to be Compared"), nullptr);
    auto* combo = dynamic_cast<wxChoice*>(dialog->FindWindow(CMcsComparisonModel::kVariable));
    // The cast gives null both for a missing control and for one of another type, so this stops
    // the test before the combo is used.
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 3u);
    EXPECT_EQ(combo->GetString(0), "Initial Bed Elevation");
    EXPECT_EQ(combo->GetString(1), "Bed Elevation from Sediment Results");
    EXPECT_EQ(combo->GetString(2), "Bed Elevation from Flow Results");
    EXPECT_EQ(combo->GetSelection(), 1);

    combo->SetSelection(2);
    // SetSelection moves the row but sends no event, so the choice event is built by hand with the
    // row number and its sender.
    wxCommandEvent change(wxEVT_CHOICE, CMcsComparisonModel::kVariable);
    change.SetEventObject(combo);
    change.SetInt(2);
    // ProcessEvent runs the handlers before it returns, so the field can be checked at once, ahead
    // of OK.
    combo->GetEventHandler()->ProcessEvent(change);
    EXPECT_EQ(model.m_compareField, 2);

    orva::test::PressButton(dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    dialog->Destroy();
    // Destroy only schedules the deletion of a top-level window; the pumped events let it happen.
    orva::test::PumpEvents(1);
}
