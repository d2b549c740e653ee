// The water-quality and chemical page opened once in a bare sheet: its list of the
// simulated constituents, a selection, and the editor run from both buttons.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "boundary/ui/wq_ch_boundary_page.h"
#include "datastore/spread_sheet_model.h"
#include "parameters/parameter_record.h"
#include "platform/data_exchange.h"
#include "platform/dialog_seam.h"
#include "platform/scripted_seams.h"
#include "shell/sheet_base.h"
#include "shell/ui_resources.h"
#include "tests/boundary/boundary_case.h"
#include "tests/support/build_paths.h"
#include "tests/ui/ui_test_support.h"

namespace {

// The test drives the page by events, since setting a wxWidgets choice from code raises none, and
// a scripted user answers the spreadsheet editor in place of a person. A row count travels from
// the page's box into the editor, is changed there to 4, and has to return to both the box and the
// case manager. The first button works on the constituent selected in the list, the second on the
// chemical series.
void Send(wxWindow* control, wxEventType type, int selection = 0)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(selection);
    control->GetEventHandler()->ProcessEvent(event);
}

}

TEST(WqChBoundaryPage, OpensInABareSheetAndRunsTheEditorFromBothButtons)
{
    ASSERT_TRUE(LoadUiResources(orva::test::SourceDir() + "/resources"));
    orva::test::NodeStringSetCase c;
    c.manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
    // Positions 0 and 2 are switched on, which gives the list its two entries. Entry 1 is
    // therefore the third constituent, and its results appear below as WQ_3_TIME and
    // m_wqSeriesLength[2].
    c.manager.m_parameters->m_wqConstituentState = {1, 0, 1, 0, 0, 0, 0, 0};
    CWHBndNodeString* inlet = c.Add(L"reach", 0, 1, 0, 4, 1);

    // The user of the "Spread Sheet" editor: notes what it shows and answers OK with 4 rows.
    struct Shown {
        int rows;
        std::wstring caption;
    };
    std::vector<Shown> requests;
    orva::ScriptedDialog<CSpreadSheetModel> editor([&](CSpreadSheetModel& m) {
        // Noted before the answer is typed, so the record holds what the page passed in and not
        // the 4 that follows.
        requests.push_back({m.Ordinates(), m.Caption()});
        orva::ScriptedControls controls;
        // Loading first fills the controls from the model, so that fetching them back changes just
        // the ordinates.
        orva::LoadControls(m, controls);
        controls.SetText(CSpreadSheetModel::kOrdinates, L"4");
        orva::FetchControls(m, controls);
        return orva::kDialogOk;
    });
    auto* sheet = new CSheetBase(nullptr, "Boundary Condition");
    sheet->AddPage(new CDLGWQCHBC(&c.manager, inlet));
    sheet->Show();
    orva::test::PumpEvents();

    auto* combo = dynamic_cast<wxChoice*>(sheet->FindWindow(1290));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 2u);
    EXPECT_EQ(combo->GetString(1), "Phosphate (PO4)");
    EXPECT_EQ(combo->GetSelection(), 0);
    auto* wqCount = dynamic_cast<wxTextCtrl*>(sheet->FindWindow(1296));
    auto* chCount = dynamic_cast<wxTextCtrl*>(sheet->FindWindow(1297));
    ASSERT_TRUE(wqCount && chCount);
    EXPECT_EQ(wqCount->GetValue(), "10");
    EXPECT_EQ(c.Set(L"CHBNDSTRING")->GetStringCount(), 1);  // added when the page was shown

    combo->SetSelection(1);
    Send(combo, wxEVT_CHOICE, 1);
    // Differs from the 10 shown at first, so the 6 rows seen by the editor prove that the typed
    // text was read when the button was pressed.
    wqCount->SetValue("6");
    Send(sheet->FindWindow(1069), wxEVT_BUTTON);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rows, 6);
    EXPECT_EQ(requests[0].caption, L"Phosphate (PO4)");
    // The same four indices with which the inlet was added find its water-quality counterpart.
    CWHBndNodeString* wq = c.Set(L"WQBNDSTRING")->GetStringByIndices(0, 1, 0, 4);
    ASSERT_NE(wq, nullptr);
    EXPECT_EQ(wq->m_series->GetScalarFieldById(4)->GetName(), L"WQ_3_TIME");
    EXPECT_EQ(wqCount->GetValue(), "4");
    EXPECT_EQ(c.manager.m_wqSeriesLength[2], 4);

    Send(sheet->FindWindow(1070), wxEVT_BUTTON);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].caption, L"Chemical (mg/l)");
    EXPECT_EQ(chCount->GetValue(), "4");
    EXPECT_EQ(c.manager.m_chSeriesLength, 4);

    sheet->Destroy();
    // Destroying a top-level window is completed in the event loop, so events are pumped before
    // the test ends.
    orva::test::PumpEvents(1);
}
