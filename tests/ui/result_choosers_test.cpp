// The four choosers opened from their templates: the flow chooser's list with its entries,
// its selection and OK, the sediment chooser of an empty case, the 3D sediment-history
// radios and the boundary-kind radios with their preset.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "playback/ui/result_choosers.h"
#include "shell/ui_resources.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/dialog_controls.h"
#include "tests/ui/shown_text.h"
#include "tests/ui/ui_test_support.h"

namespace {

using orva::test::Press;

// Sets the radio and then sends wxEVT_RADIOBUTTON by hand, because SetValue changes the control
// without sending an event and the dialog's handler would never run. The radio is set first, so a
// handler that reads the controls already finds the new state.
void Click(wxWindow* dialog, int id)
{
    auto* radio = dynamic_cast<wxRadioButton*>(dialog->FindWindow(id));
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(radio);
    radio->GetEventHandler()->ProcessEvent(event);
}

// Reads the state from the control itself, so a test can compare what is shown with what the model
// holds.
bool Radio(wxWindow* dialog, int id)
{
    return dynamic_cast<wxRadioButton*>(dialog->FindWindow(id))->GetValue();
}

// Each test gets its own temporary folder and global data. The seams are declared first and so
// destroyed last, after the folder and the data.
class ResultChoosersTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadUiResources(orva::test::SourceDir() + "/resources"));
        // The key is a path without extension. Case files lie beside it in a folder named after
        // it, as in "reach_Case-1/reach_Run-1(0).flw".
        global.m_projectKey = orva::Widen(folder / "reach");
    }
    orva::ScopedScriptedSeams seams;
    orva::test::TempFolder folder;
    CGlobalData global;
};

}

TEST_F(ResultChoosersTest, TheFlowChooserListsTheRunsAndOkKeepsTheSelection)
{
    // The first number in each file is the time listed for it. There is no Run-2, so index 1 is
    // Run-3 and a run number taken from the list position would be noticed.
    folder.WriteFile("reach_Case-1/reach_Run-1(0).flw", "3600 0 1\n");
    folder.WriteFile("reach_Case-1/reach_Run-3(0).flw", "86400 0 1\n");
    CResultChooserModel model(CResultChooserModel::Kind::Flow, CResultChooserModel::kResults, global);
    auto* dialog = new CSelectFlowResults(nullptr, model);
    ASSERT_TRUE(dialog->Loaded());
    dialog->Show();
    orva::test::PumpEvents();
    EXPECT_EQ(dialog->GetId(), 132);
    EXPECT_EQ(dialog->GetTitle(), "Select Flow Final Results");
    EXPECT_TRUE(orva::test::ShowsText(dynamic_cast<wxStaticText*>(dialog->FindWindow(1002))->GetLabelText(),
                                      L"Display Flow Filed at Time"));
    wxComboBox* list = dialog->FileList();
    ASSERT_EQ(list, dialog->FindWindow(1000));
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->GetString(0), "3600s (Run-1)");
    EXPECT_EQ(list->GetString(1), "86400s (Run-3)");
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_TRUE(list->IsEnabled());
    // SetSelection sends no event either, so the change is sent by hand with the new index as its
    // int.
    list->SetSelection(1);
    wxCommandEvent change(wxEVT_COMBOBOX, 1000);
    change.SetEventObject(list);
    change.SetInt(1);
    list->GetEventHandler()->ProcessEvent(change);
    Press(dialog, wxID_OK);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    // The dialog was opened with Show and not ShowModal, so OK hides it and leaves the return code
    // to be read until Destroy.
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(model.m_runText, L"3");
    EXPECT_EQ(model.m_selectedPath, orva::Widen(folder / "reach_Case-1/reach_Run-3(0).flw"));
    dialog->Destroy();

    // The case holds only ".flw" files, so the sediment list stays empty and disabled, and the
    // label says so.
    CResultChooserModel empty(CResultChooserModel::Kind::Sediment, CResultChooserModel::kHistories, global);
    auto* sediment = new CSelectSedimentResults(nullptr, empty);
    sediment->Show();
    orva::test::PumpEvents();
    EXPECT_EQ(sediment->GetId(), 133);
    EXPECT_TRUE(orva::test::ShowsText(dynamic_cast<wxStaticText*>(sediment->FindWindow(1002))->GetLabelText(),
                                      L"No Sediment History Results are Available"));
    EXPECT_EQ(sediment->FileList()->GetCount(), 0u);
    EXPECT_FALSE(sediment->FileList()->IsEnabled());
    Press(sediment, wxID_CANCEL);
    EXPECT_EQ(sediment->GetReturnCode(), wxID_CANCEL);
    sediment->Destroy();
}

TEST_F(ResultChoosersTest, TheHistoryAndBoundaryChoicesFollowTheirRadios)
{
    CSelect3DSedHisModel history;
    // Set to the other choice beforehand, so the 0 expected below can only come from the dialog's
    // opening.
    history.m_historyChoice = 1;
    auto* choice = new CDLGSelect3DSedHis(nullptr, history);
    choice->Show();
    orva::test::PumpEvents();
    EXPECT_EQ(choice->GetId(), 432);
    EXPECT_TRUE(Radio(choice, 1942));  // always opens on the suspended-load history
    EXPECT_EQ(history.m_historyChoice, 0);
    Click(choice, 1943);
    EXPECT_EQ(history.m_historyChoice, 1);
    EXPECT_FALSE(Radio(choice, 1942));
    Press(choice, wxID_OK);
    EXPECT_EQ(choice->GetReturnCode(), wxID_OK);
    choice->Destroy();

    // The last kind used presets the radios: 2 opens on radio 1460.
    global.m_lastBoundaryKind = 2;
    CSelectBoundaryKindModel kind(global);
    auto* boundary = new CSelecetInletOutletBC(nullptr, kind);
    boundary->Show();
    orva::test::PumpEvents();
    EXPECT_EQ(boundary->GetId(), 106);
    EXPECT_TRUE(Radio(boundary, 1460));
    EXPECT_FALSE(boundary->FindWindow(1724)->IsShown());
    EXPECT_FALSE(boundary->FindWindow(1724)->IsEnabled());
    Click(boundary, 1723);
    // The click alone writes 3 to both the model and the global data, before a button closes the
    // dialog.
    EXPECT_EQ(kind.m_boundaryKind, 3);
    EXPECT_EQ(global.m_lastBoundaryKind, 3);
    Press(boundary, wxID_CANCEL);
    EXPECT_EQ(boundary->GetReturnCode(), wxID_CANCEL);
    boundary->Destroy();
}
