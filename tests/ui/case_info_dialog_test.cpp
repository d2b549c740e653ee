// The real Case Properties window over a case with runs, one without runs and a case
// number without a run table.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "datastore/case_data.h"
#include "datastore/run_table.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "project/ui/case_info_dialog.h"
#include "shell/ui_resources.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/ui_test_support.h"

namespace {

// Reads the list row by row, each row from left to right, so a two-column list comes back as
// label, value, label, value. An empty list gives an empty vector.
std::vector<std::wstring> ListTexts(wxListCtrl& list)
{
    std::vector<std::wstring> texts;
    for (long row = 0; row < list.GetItemCount(); ++row)
        for (int column = 0; column < list.GetColumnCount(); ++column)
            texts.push_back(list.GetItemText(row, column).ToStdWstring());
    return texts;
}

// Sends the button event straight to the dialog's handler. ProcessEvent returns only after the
// handlers have run, so checks can follow at once without pumping events.
void Click(wxWindow& dialog, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog.FindWindow(id));
    dialog.GetEventHandler()->ProcessEvent(event);
}

}

TEST(CaseInfoDialog, ShowsRunsAndStoresTheNotesOnCancelOrNothingWithoutATable)
{
    ASSERT_TRUE(LoadUiResources(orva::test::SourceDir() + "/resources"));
    orva::test::TempFolder folder;
    // Message boxes raised during the test are recorded here, and the first block reads them back.
    orva::ScopedScriptedSeams seams;
    orva::MakeDirectories(folder / "reach_Case-1");
    orva::MakeDirectories(folder / "reach_Case-2");
    CFFOrva2d_eem manager;
    manager.AddRunSet(1, L"Case-1");
    manager.AddRunSet(2, L"Case-2");
    CRMRunSet* table = manager.GetRunSet(1);
    table->m_imax = 31;
    table->m_notes = L"first";
    // Run 1 gets option 1 and flow source 0, run 2 gets option 15 and flow source 1. The list is
    // later expected to show these as "Run flow simulation from rest" and "Rest" for Run-1, and
    // "NA" and "Run-1" for Run-2.
    for (int id : {1, 2}) {
        table->AddRun(id, L"Run-" + std::to_wstring(id));
        table->FindRunById(id)->m_option = id == 1 ? 1 : 15;
        table->FindRunById(id)->m_status = 2;
        table->FindRunById(id)->m_fromFlow = id - 1;
    }
    // A path prefix, not a folder: with "_Case-1" added it names the first case's folder made
    // above.
    const std::wstring key = orva::Widen(folder / "reach");

    {
        CCaseInfoModel model(&manager, key, L"reach", nullptr, 1);
        CDLGCaseInfo dialog(model);
        ASSERT_TRUE(dialog.Create());
        dialog.Show();
        orva::test::PumpEvents(2);
        EXPECT_EQ(dialog.GetTitle(), "Case-1");
        EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
        auto* runs = dynamic_cast<wxChoice*>(dialog.FindWindow(1245));
        auto* list = dynamic_cast<wxListCtrl*>(dialog.FindWindow(1198));
        auto* notes = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1195));
        ASSERT_TRUE(runs && list && notes);
        ASSERT_EQ(runs->GetCount(), 2u);
        // Run-2 was added last but is expected first in the choice, and selected on opening.
        EXPECT_EQ(runs->GetString(0), "Run-2");
        EXPECT_EQ(runs->GetSelection(), 0);
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1246))->GetValue(), "31");
        ASSERT_EQ(list->GetColumnCount(), 2);
        wxListItem header;
        header.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(1, header);
        EXPECT_EQ(header.GetText(), "Infomation");
        EXPECT_EQ(ListTexts(*list), (std::vector<std::wstring>{L"Run Status", L"Succeeded", L"Run Option", L"NA",
                                                               L"From Flow", L"Run-1", L"From Sediment", L"Rest"}));
        // SetSelection sends no event, so each change is sent by hand. Going to Run-1, back to
        // Run-2 and to Run-1 again refills the list repeatedly; columns or rows left over from an
        // earlier pick would fail the exact comparisons below.
        for (int pick : {1, 0, 1}) {
            runs->SetSelection(pick);
            wxCommandEvent change(wxEVT_CHOICE, 1245);
            change.SetString(runs->GetString(pick));
            change.SetEventObject(runs);
            dialog.GetEventHandler()->ProcessEvent(change);
        }
        EXPECT_EQ(list->GetColumnCount(), 2);
        EXPECT_EQ(ListTexts(*list),
                  (std::vector<std::wstring>{L"Run Status", L"Succeeded", L"Run Option", L"Run flow simulation from rest",
                                             L"From Flow", L"Rest", L"From Sediment", L"Rest"}));

        // A run without a stored copy is reported.
        Click(dialog, 1193);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        // The text names Run-1 because the loop above ended on index 1.
        EXPECT_EQ(seams.messageBox.Calls()[0].text, L"The Flow Parameters File for Run-1 is not found !");

        notes->SetValue("after the flood");
        Click(dialog, wxID_CANCEL);
        EXPECT_FALSE(dialog.IsShown());
        // Cancel keeps the typed notes too, in the run set in memory and in the case's file.
        EXPECT_EQ(table->m_notes, L"after the flood");
        // A fresh run set has only what it reads from the file, so this check cannot pass on the
        // notes held in memory.
        CRMRunSet reread;
        ASSERT_EQ(reread.ReadCaseInfo(orva::Widen(folder / "reach_Case-1/reach.cif")), 1);
        EXPECT_EQ(reread.m_notes, L"after the flood");
    }
    {
        CCaseInfoModel model(&manager, key, L"reach", nullptr, 2);
        CDLGCaseInfo dialog(model);
        ASSERT_TRUE(dialog.Create());
        dialog.Show();
        EXPECT_EQ(dynamic_cast<wxChoice*>(dialog.FindWindow(1245))->GetCount(), 0u);
        EXPECT_EQ(dynamic_cast<wxListCtrl*>(dialog.FindWindow(1198))->GetItemCount(), 0);
        // With no runs to choose from, the model's run name is still "Run-1".
        EXPECT_EQ(model.m_runName, L"Run-1");
        Click(dialog, wxID_OK);
        // The test made only the folder, so the file comes from the dialog, even for a case
        // without runs.
        EXPECT_TRUE(orva::PathExists(folder / "reach_Case-2/reach.cif"));
    }
    {
        // No run set was added for number 5, so the notes start empty and have no table to go to.
        CCaseInfoModel model(&manager, key, L"reach", nullptr, 5);
        CDLGCaseInfo dialog(model);
        ASSERT_TRUE(dialog.Create());
        dialog.Show();
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1195))->GetValue(), "");
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1195))->SetValue("nowhere");
        Click(dialog, wxID_OK);
        EXPECT_FALSE(dialog.IsShown());
        // OK closes the window but must not create a folder for the unknown case.
        EXPECT_FALSE(orva::PathExists(folder / "reach_Case-5"));
    }
}
