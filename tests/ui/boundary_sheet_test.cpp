// The boundary-condition sheet, the "Boundary Conditions" list and the "Input Value" dialog
// in their real windows: the sheet's pages per side and kind, OK and Apply, and each dialog
// reached the way the program reaches it (the case-properties dialog's "View/Edit B.C.", the
// 3D command's layer count), with the runners showing the real windows modeless.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "boundary/boundary_list_model.h"
#include "boundary/boundary_sheet_request.h"
#include "boundary/input_value_model.h"
#include "boundary/node_string_sets.h"
#include "boundary/ui/boundary_condition_pages.h"
#include "boundary/ui/dlg_input_value.h"
#include "boundary/ui/dlg_list_bc.h"
#include "boundary/ui/ps_inlet_bc.h"
#include "datastore/spread_sheet_model.h"
#include "parameters/parameter_record.h"
#include "parameters/series_sheet_model.h"
#include "platform/dialog_seam.h"
#include "project/case_info_model.h"
#include "shell/dialog_base.h"
#include "shell/dlg_xy_plot_test.h"
#include "shell/shell_dialogs.h"
#include "tests/boundary/boundary_case.h"
#include "tests/support/build_paths.h"
#include "tests/ui/dialog_controls.h"
#include "tests/ui/example_view.h"
#include "tests/ui/ui_test_support.h"

namespace {

using orva::test::Type;

void PressAndPump(wxWindow* window, int id)
{
    orva::test::Press(window, id);
    orva::test::PumpEvents(2);
}

std::wstring EditText(wxWindow* window, int id)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(window->FindWindow(id));
    return edit ? edit->GetValue().ToStdWstring() : std::wstring();
}

// The sheet of a string, shown modeless over no parent.
CPSInletBC* OpenSheet(CWHBndNodeString* s, CFFOrva2d_eem* manager, int side, int kind)
{
    auto* sheet = new CPSInletBC(BoundarySheetRequest::CaptionOf(side, L"Case-1"), s, manager, &side, &kind, nullptr);
    sheet->Show();
    orva::test::PumpEvents();
    return sheet;
}

void Close(wxWindow* window)
{
    window->Destroy();
    orva::test::PumpEvents(1);
}

class BoundarySheetUiTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadUiResources(orva::test::SourceDir() + "/resources"));
        c.manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
    }
    orva::test::NodeStringSetCase c;
    // No viewer or editor opens in these tests unless one says so.
    orva::ScriptedDialog<CSpreadSheetModel> editor{nullptr};
    orva::ScriptedDialog<CSeriesSheetModel> series{nullptr};
};

}

TEST_F(BoundarySheetUiTest, PagesOfEachSideAndModelKind)
{
    struct Case {
        int side, kind;
        std::vector<std::string> captions;
        int stringKind;  // what the page on top made of the string
    };
    const Case cases[] = {
        {0, 0, {"Flow and Sediment", "Water Quality and Chemicals", "Thermal B.C."}, 1},
        {0, 7, {"Flow and Sediment"}, 1},
        {1, 0, {"Flow and Sediment", "Water Quality and Chemicals"}, 2},
        {1, 7, {"Flow and Sediment"}, 2},
        {2, 8, {"Coast Offshore B.C."}, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.side * 10 + k.kind);
        CWHBndNodeString* s = c.Add(L"reach", 0, 1, 0, 4, 0);
        CPSInletBC* sheet = OpenSheet(s, &c.manager, k.side, k.kind);
        std::vector<std::string> captions;
        for (int i = 0; i < sheet->PageCount(); ++i)
            captions.push_back(sheet->Page(i)->Caption().ToStdString());
        EXPECT_EQ(captions, k.captions);
        EXPECT_EQ(sheet->ActivePageIndex(), 0);
        EXPECT_TRUE(sheet->Page(0)->IsCreated());
        EXPECT_EQ(s->m_kind, k.stringKind);
        if (sheet->PageCount() > 1) {
            EXPECT_FALSE(sheet->Page(1)->IsCreated());
        }
        EXPECT_EQ(sheet->GetTitle().ToStdWstring().substr(0, 5), k.side == 0 ? L"Inlet" : k.side == 1 ? L"Outle" : L"Coast");
        Close(sheet);
    }
}

TEST_F(BoundarySheetUiTest, InletOkStoresEveryPageAndARefusedBoxKeepsTheSheetOpen)
{
    CWHBndNodeString* s = boundary::AddBoundaryString(*c.Set(L"reach"));
    s->SetIndexRange(0, 1, 0, 4);
    CPSInletBC* sheet = OpenSheet(s, &c.manager, 0, 0);
    CPageBase* flow = sheet->PageOf(BoundaryPage::FlowSediment);
    EXPECT_TRUE(flow->FindWindow(1057)->IsEnabled());
    EXPECT_TRUE(flow->FindWindow(1059)->IsEnabled());
    EXPECT_FALSE(flow->FindWindow(1060)->IsEnabled());
    EXPECT_FALSE(sheet->FindWindow(CSheetBase::kApplyId)->IsEnabled());
    // The new string's discharge is not given yet: the box is empty, not -99999.
    EXPECT_EQ(EditText(flow, 1059), L"");

    // Apply stores the flow page: the earlier store, the typed value in place of none.
    Type(flow, 1059, "40");
    EXPECT_TRUE(sheet->FindWindow(CSheetBase::kApplyId)->IsEnabled());
    PressAndPump(sheet, CSheetBase::kApplyId);
    EXPECT_EQ(s->m_value, 40);
    EXPECT_EQ(s->m_flowType, 2);
    EXPECT_FALSE(sheet->FindWindow(CSheetBase::kApplyId)->IsEnabled());

    // Text in the discharge box: one message, the sheet open, nothing stored.
    Type(flow, 1059, "forty");
    PressAndPump(sheet, wxID_OK);
    EXPECT_EQ(c.Messages(), (std::vector<std::wstring>{L"Please enter a number."}));
    EXPECT_TRUE(sheet->IsShown());
    EXPECT_EQ(s->m_value, 40);

    // A factor of 1.5 on the thermal page is refused the same way.
    Type(flow, 1059, "41");
    ASSERT_TRUE(sheet->SetActivePage(2));
    Type(sheet->PageOf(BoundaryPage::Thermal), 1934, "1.5");
    c.seams.messageBox.Clear();
    PressAndPump(sheet, wxID_OK);
    ASSERT_EQ(c.Messages().size(), 1u);
    EXPECT_TRUE(sheet->IsShown());
    EXPECT_EQ(sheet->ActivePageIndex(), 2);

    Type(sheet->PageOf(BoundaryPage::Thermal), 1934, "0.6");
    PressAndPump(sheet, wxID_OK);
    EXPECT_FALSE(sheet->IsShown());
    EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);
    EXPECT_EQ(s->m_value, 41);
    // OK visited the water-quality page (its chemical companion) and stored the thermal one.
    EXPECT_NE(c.Set(L"CHBNDSTRING")->GetStringByIndices(0, 1, 0, 4), nullptr);
    CWHBndNodeString* thermal = c.Set(L"THBNDSTRING")->GetStringByIndices(0, 1, 0, 4);
    ASSERT_NE(thermal, nullptr);
    EXPECT_EQ(thermal->m_value, 0.6);
    Close(sheet);
}

TEST_F(BoundarySheetUiTest, AnInletDischargeLeftEmptyStaysNotGiven)
{
    CWHBndNodeString* s = boundary::AddBoundaryString(*c.Set(L"reach"));
    s->SetIndexRange(0, 1, 0, 4);
    s->SetFlowType(2);
    CPSInletBC* sheet = OpenSheet(s, &c.manager, 0, 0);
    CPageBase* flow = sheet->PageOf(BoundaryPage::FlowSediment);
    EXPECT_EQ(EditText(flow, 1059), L"");
    Type(flow, 1059, "  ");
    PressAndPump(sheet, wxID_OK);
    EXPECT_TRUE(c.Messages().empty());
    EXPECT_FALSE(sheet->IsShown());
    EXPECT_EQ(s->m_value, CWHBndNodeString::kNotGiven);
    Close(sheet);

    // A value the string holds is shown as it is.
    s->SetValue(12.5);
    sheet = OpenSheet(s, &c.manager, 0, 0);
    EXPECT_EQ(EditText(sheet->PageOf(BoundaryPage::FlowSediment), 1059), L"12.5");
    Close(sheet);
}

TEST_F(BoundarySheetUiTest, OutletApplyThenCancelKeepsTheAppliedValues)
{
    CWHBndNodeString* s = boundary::AddBoundaryString(*c.Set(L"reach"));
    s->SetIndexRange(9, 0, 9, 5);
    CPSInletBC* sheet = OpenSheet(s, &c.manager, 1, 0);
    CPageBase* outlet = sheet->PageOf(BoundaryPage::Outlet);
    // The new string's water level is not set: the box is empty, as the inlet's discharge.
    EXPECT_EQ(EditText(outlet, 1071), L"");
    EXPECT_FALSE(outlet->FindWindow(1077)->IsEnabled());
    EXPECT_FALSE(outlet->FindWindow(1559)->IsShownOnScreen());  // the bed-load group stays hidden
    // A level no file can carry is refused at the page.
    for (const char* text : {"inf", "nan", "1e400"}) {
        c.seams.messageBox.Clear();
        Type(outlet, 1071, text);
        PressAndPump(sheet, CSheetBase::kApplyId);
        EXPECT_EQ(c.Messages(), (std::vector<std::wstring>{L"Please enter a number."})) << text;
        EXPECT_EQ(s->m_value, CWHBndNodeString::kNotGiven) << text;
    }
    Type(outlet, 1071, "2.5");
    PressAndPump(sheet, CSheetBase::kApplyId);
    EXPECT_EQ(s->m_value, 2.5);
    EXPECT_EQ(s->m_flowType, 1);
    // Emptied, the box stores "not given" again, so the files and the compile's warning see
    // what they saw before.
    Type(outlet, 1071, " ");
    PressAndPump(sheet, CSheetBase::kApplyId);
    EXPECT_EQ(s->m_value, CWHBndNodeString::kNotGiven);
    Type(outlet, 1071, "2.5");
    PressAndPump(sheet, CSheetBase::kApplyId);
    EXPECT_EQ(s->m_value, 2.5);

    // Open boundary through its radio button, then Cancel: only what Apply stored stays.
    auto* open = outlet->FindWindow(1069);
    wxCommandEvent click(wxEVT_RADIOBUTTON, 1069);
    click.SetEventObject(open);
    open->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(outlet->FindWindow(1071)->IsEnabled());
    Type(outlet, 1076, "30");
    PressAndPump(sheet, wxID_CANCEL);
    EXPECT_EQ(sheet->GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(s->m_flowType, 1);
    EXPECT_EQ(s->m_angle, 0);
    EXPECT_EQ(s->m_kind, 2);
    Close(sheet);
}

TEST_F(BoundarySheetUiTest, InletHydrographChoiceWithACancelledDialog)
{
    CWHBndNodeString* s = boundary::AddBoundaryString(*c.Set(L"reach"));
    s->SetIndexRange(0, 1, 0, 4);
    CPSInletBC* sheet = OpenSheet(s, &c.manager, 0, 0);
    CPageBase* flow = sheet->PageOf(BoundaryPage::FlowSediment);
    auto* hydrograph = dynamic_cast<wxRadioButton*>(flow->FindWindow(1058));
    ASSERT_NE(hydrograph, nullptr);
    c.seams.fileChooser.QueueCancel();
    wxCommandEvent click(wxEVT_RADIOBUTTON, 1058);
    click.SetEventObject(hydrograph);
    hydrograph->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(c.seams.fileChooser.Requests().size(), 1u);
    EXPECT_EQ(c.seams.fileChooser.Requests()[0].filter, L"Discharge Hydrograph Files (*.dhg)|*.dhg||");
    EXPECT_TRUE(hydrograph->GetValue());
    EXPECT_FALSE(dynamic_cast<wxRadioButton*>(flow->FindWindow(1057))->GetValue());
    EXPECT_TRUE(flow->FindWindow(1060)->IsEnabled());
    EXPECT_FALSE(flow->FindWindow(1059)->IsEnabled());
    EXPECT_TRUE(sheet->FindWindow(CSheetBase::kApplyId)->IsEnabled());
    PressAndPump(sheet, wxID_OK);
    EXPECT_EQ(s->m_flowType, 3);
    Close(sheet);
}

TEST_F(BoundarySheetUiTest, InletHydrographEditedInTheRealEditorIsWrittenOnYesOnly)
{
    InstallShellDialogs();  // the real "Spread Sheet" window
    CWHBndNodeString* s = boundary::AddBoundaryString(*c.Set(L"reach"));
    s->SetIndexRange(0, 1, 0, 4);
    const std::string picked = c.folder.WriteFile("q.dhg", "2\n\n0 10\n3600 20\n");
    // The user of the editor: "abc" in a discharge cell is refused with the focus on it,
    // then mended; a third row is added; OK and Yes.
    int shown = 0;
    bool refusedWithFocus = false;
    auto edit = [&](bool save) {
        wxTheApp->CallAfter([&, save] {
            for (wxWindow* top : wxTopLevelWindows) {
                auto* editor = dynamic_cast<CDLGXYPLOTTEST*>(top);
                if (!editor || !editor->IsModal())
                    continue;
                ++shown;
                wxGridTableBase* table = editor->Grid()->GetTable();
                table->SetValue(0, 1, "abc");
                table->SetValue(2, 0, "7200");
                table->SetValue(2, 1, "15");
                if (save) {
                    c.seams.messageBox.QueueAnswer(orva::kAnswerYes);
                    PressAndPump(editor, wxID_OK);
                    refusedWithFocus = editor->IsModal() && editor->Grid()->GetGridCursorRow() == 0 &&
                                       editor->Grid()->GetGridCursorCol() == 1 &&
                                       c.seams.messageBox.Texts().back().rfind(L"Please enter a number.\nRow 1, column ", 0) == 0;
                    table->SetValue(0, 1, "12");
                }
                c.seams.messageBox.QueueAnswer(save ? orva::kAnswerYes : orva::kAnswerNo);
                PressAndPump(editor, wxID_OK);
            }
        });
    };
    CPSInletBC* sheet = OpenSheet(s, &c.manager, 0, 0);
    CPageBase* flow = sheet->PageOf(BoundaryPage::FlowSediment);
    c.seams.fileChooser.QueueResult({orva::Widen(picked)});
    edit(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, 1058);
    click.SetEventObject(flow->FindWindow(1058));
    flow->FindWindow(1058)->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(refusedWithFocus);
    const std::wstring name = EditText(flow, 1060);
    ASSERT_FALSE(name.empty());
    const std::string copy = "reach_Case-1/" + orva::Narrow(name);
    const std::string saved = "3\n0\t12\n3600\t20\n7200\t15\n";
    EXPECT_EQ(c.folder.ReadFile(copy), saved);
    PressAndPump(sheet, wxID_OK);
    EXPECT_EQ(s->GetInletSeriesFile(), name);
    Close(sheet);

    // The sheet opened again shows the saved rows; No leaves the file's bytes.
    edit(false);
    CPSInletBC* again = OpenSheet(s, &c.manager, 0, 0);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(c.folder.ReadFile(copy), saved);
    Close(again);
}

TEST_F(BoundarySheetUiTest, DeleteEmptiesTheEditorsCellsAndTimesThatDoNotIncreaseAreRefused)
{
    InstallShellDialogs();  // the real "Spread Sheet" window
    CWHBndNodeString* s = boundary::AddBoundaryString(*c.Set(L"reach"));
    s->SetIndexRange(0, 1, 0, 4);
    const std::string picked = c.folder.WriteFile("q.dhg", "3\n0 10\n3600 20\n7200 15\n");
    // The user of the editor: the cell of 3600 picked and Delete pressed; OK and Yes are
    // refused with the row named; the whole row picked and Delete pressed; OK and Yes.
    std::wstring cleared, refusal;
    bool refusedWithFocus = false;
    CPSInletBC* sheet = OpenSheet(s, &c.manager, 0, 0);
    CPageBase* flow = sheet->PageOf(BoundaryPage::FlowSediment);
    wxTheApp->CallAfter([&] {
        for (wxWindow* top : wxTopLevelWindows) {
            auto* editor = dynamic_cast<CDLGXYPLOTTEST*>(top);
            if (!editor || !editor->IsModal())
                continue;
            wxGrid* grid = editor->Grid();
            grid->SetFocus();
            grid->SetGridCursor(1, 0);
            orva::test::PressKey(grid->GetGridWindow(), WXK_DELETE);
            orva::test::PumpEvents(1);
            cleared = grid->GetCellValue(1, 0).ToStdWstring();
            c.seams.messageBox.QueueAnswer(orva::kAnswerYes);
            PressAndPump(editor, wxID_OK);
            refusal = c.seams.messageBox.Texts().back();
            refusedWithFocus = editor->IsModal() && grid->GetGridCursorRow() == 1 && grid->GetGridCursorCol() == 0;
            grid->SelectBlock(1, 0, 1, 1);
            orva::test::PressKey(grid->GetGridWindow(), WXK_DELETE);
            orva::test::PumpEvents(1);
            c.seams.messageBox.QueueAnswer(orva::kAnswerYes);
            PressAndPump(editor, wxID_OK);
        }
    });
    c.seams.fileChooser.QueueResult({orva::Widen(picked)});
    wxCommandEvent click(wxEVT_RADIOBUTTON, 1058);
    click.SetEventObject(flow->FindWindow(1058));
    flow->FindWindow(1058)->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(cleared, L"");
    EXPECT_EQ(refusal, L"The times of a series must increase: row 2 (0) does not come after row 1 (0).");
    EXPECT_TRUE(refusedWithFocus);
    // The emptied row is left out, and the count is the rows written.
    const std::wstring name = EditText(flow, 1060);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(c.folder.ReadFile("reach_Case-1/" + orva::Narrow(name)), "2\n0\t10\n7200\t15\n");
    Close(sheet);
}

TEST_F(BoundarySheetUiTest, CoastPageImportsItsSeries)
{
    CWHBndNodeString* s = boundary::AddBoundaryString(*c.Set(L"reach"));
    s->SetIndexRange(0, 4, 0, 30);
    c.folder.WriteFile("tide.shg", "2\n0 1\n3600 1.5\n");
    c.seams.fileChooser.QueueResult({orva::Widen(c.folder / "tide.shg")});
    int shown = 0;
    orva::ScriptedDialog<CSpreadSheetModel> viewer([&](CSpreadSheetModel& m) {
        EXPECT_EQ(m.Caption(), L"Stage Hydrograph");
        ++shown;
        return orva::kDialogCancel;
    });
    CPSInletBC* sheet = OpenSheet(s, &c.manager, 2, 8);
    CPageBase* coast = sheet->PageOf(BoundaryPage::Coast);
    wxCommandEvent click(wxEVT_RADIOBUTTON, 1714);
    click.SetEventObject(coast->FindWindow(1714));
    coast->FindWindow(1714)->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(EditText(coast, 1716), L"Coast_J=5_31_At I=1.shg");
    EXPECT_FALSE(coast->FindWindow(1715)->IsEnabled());
    PressAndPump(sheet, wxID_OK);
    EXPECT_EQ(s->m_flowType, 1);
    EXPECT_EQ(s->GetWaterLevelFile(), L"Coast_J=5_31_At I=1.shg");
    Close(sheet);
}

TEST_F(BoundarySheetUiTest, AViewerOpenedAtInitialisationBelongsToTheShownSheet)
{
    c.folder.WriteFile("reach_Case-1/o.rcv", "2\n1 10\n2 20\n");
    CWHBndNodeString* s = c.Add(L"reach", 9, 0, 9, 5, 2, 3);
    s->SetOutletSeriesFile(L"o.rcv");
    wxWindow* parent = nullptr;
    bool sheetShown = false;
    orva::ScriptedDialog<CSpreadSheetModel> viewer([&](CSpreadSheetModel& m) {
        EXPECT_EQ(m.Caption(), L"Rating Curve");
        parent = ModalParent();
        sheetShown = parent && parent->IsShown();
        return orva::kDialogCancel;
    });
    int side = 1, kind = 0;
    CPSInletBC sheet(L"Outlet B.C.---Case-1", s, &c.manager, &side, &kind, nullptr);
    sheet.CallAfter([&sheet] { sheet.EndModal(wxID_CANCEL); });
    EXPECT_EQ(sheet.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(viewer.Runs(), 1);
    EXPECT_EQ(parent, &sheet);
    EXPECT_TRUE(sheetShown);
}

namespace {

class BoundaryProgramUiTest : public ExampleViewTest {};

}

TEST_F(BoundaryProgramUiTest, ViewEditBCListsEditsAndSavesTheStrings)
{
    CFFOrva2d_eem* manager = view->CaseManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->m_boundaryStrings, nullptr);
    // A run's boundary file with an inlet and an outlet.
    // Strings are added at the head: the outlet first, so that the set (and the file, and
    // the set read back in the file's order) holds the inlet first.
    CWHBndNodeString* outlet = boundary::AddBoundaryString(*manager->m_boundaryStrings);
    outlet->SetIndexRange(0, 160, 20, 160);
    outlet->m_kind = 2;
    outlet->m_flowType = 2;
    CWHBndNodeString* inlet = boundary::AddBoundaryString(*manager->m_boundaryStrings);
    inlet->SetIndexRange(0, 0, 20, 0);
    inlet->m_kind = 1;
    inlet->m_flowType = 2;
    inlet->m_value = 5;
    const std::string runCopy = CaseFile("_Run-2(Rest).nsg");
    manager->WriteBoundaryConditions(orva::Widen(runCopy));
    manager->m_boundaryStrings->Clear();

    // The user: "View/Edit B.C." on Run-2 in the case-properties dialog.
    orva::ScriptedDialog<CCaseInfoModel> caseInfo([](CCaseInfoModel& m) {
        m.OnInitDialog();
        m.OnSelchangeRun(L"Run-2");
        m.OnViewEditBC();
        return orva::kDialogCancel;
    });
    // The list's window: the outlet row edited, then "Save BC".
    std::vector<std::vector<std::wstring>> rows;
    std::wstring title;
    orva::ScriptedDialog<CBoundaryListModel> list([&](CBoundaryListModel& model) {
        auto* dialog = new CDLGListBC(nullptr, model);
        EXPECT_TRUE(dialog->IsCreated());
        dialog->Show();
        orva::test::PumpEvents();
        title = dialog->GetTitle().ToStdWstring();
        auto* table = dynamic_cast<wxListCtrl*>(dialog->FindWindow(1087));
        EXPECT_NE(table, nullptr);
        EXPECT_EQ(table->GetColumnCount(), 7);
        EXPECT_FALSE(dialog->FindWindow(wxID_OK)->IsEnabled());
        for (long r = 0; r < table->GetItemCount(); ++r) {
            std::vector<std::wstring> cells;
            for (int col = 0; col < 7; ++col)
                cells.push_back(table->GetItemText(r, col).ToStdWstring());
            rows.push_back(cells);
        }
        table->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        dialog->OnSelectionChanged();
        EXPECT_TRUE(dialog->FindWindow(3)->IsEnabled());
        PressAndPump(dialog, 3);
        EXPECT_EQ(table->GetItemText(1, 3), "Water Level");
        // "Delete BC" on the inlet row: one row left, "Save BC" still available.
        table->SetItemState(1, 0, wxLIST_STATE_SELECTED);
        table->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        dialog->OnSelectionChanged();
        PressAndPump(dialog, 5);
        EXPECT_EQ(table->GetItemCount(), 1);
        EXPECT_EQ(table->GetItemText(0, 0), "1. Outlet");
        EXPECT_FALSE(dialog->FindWindow(3)->IsEnabled());
        EXPECT_TRUE(dialog->FindWindow(wxID_OK)->IsEnabled());
        PressAndPump(dialog, wxID_OK);
        const int result = DialogResultFromWx(dialog->GetReturnCode());
        Close(dialog);
        return result;
    });
    // The sheet's window: the outlet page's water level typed and OK.
    std::wstring sheetTitle;
    orva::ScriptedDialog<BoundarySheetRequest> sheetUser([&](BoundarySheetRequest& r) {
        int side = r.side, kind = r.modelKind;
        auto* sheet = new CPSInletBC(r.caption, r.string, r.manager, &side, &kind, nullptr);
        sheet->Show();
        orva::test::PumpEvents();
        sheetTitle = sheet->GetTitle().ToStdWstring();
        auto click = wxCommandEvent(wxEVT_RADIOBUTTON, 1070);
        wxWindow* outletPage = sheet->PageOf(BoundaryPage::Outlet);
        EXPECT_NE(outletPage, nullptr);
        if (!outletPage) {
            Close(sheet);
            return static_cast<int>(orva::kDialogCancel);
        }
        wxWindow* level = outletPage->FindWindow(1070);
        click.SetEventObject(level);
        level->GetEventHandler()->ProcessEvent(click);
        Type(sheet->PageOf(BoundaryPage::Outlet), 1071, "99.5");
        PressAndPump(sheet, wxID_OK);
        const int result = DialogResultFromWx(sheet->GetReturnCode());
        Close(sheet);
        return result;
    });

    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the run's strings replace the case's
    Command(32967);  // run properties
    EXPECT_EQ(caseInfo.Runs(), 1);
    ASSERT_EQ(list.Runs(), 1);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Replace the boundary conditions of Case-1 with those of Run-2?");
    EXPECT_EQ(title, L"Boundary Conditions (Case-1)");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::wstring>{L"1. Inlet", L"(1,1)", L"(21,1)", L"Total Discharge", L"5", L"0", L""}));
    EXPECT_EQ(rows[1][0], L"2. Outlet");
    EXPECT_EQ(rows[1][3], L"Open Boundary");
    EXPECT_EQ(sheetUser.Runs(), 1);
    EXPECT_EQ(sheetTitle, L"Outlet B.C.---Case-1");
    // "Save BC" wrote the case's boundary file, the outlet alone.
    EXPECT_NE(Read(".nsg").find("99.5"), std::string::npos);
    EXPECT_EQ(manager->m_boundaryStrings->GetStringCount(), 1);
    ASSERT_EQ(manager->ReadBoundaryConditions(orva::Widen(CaseFile(".nsg"))), 1);
    EXPECT_EQ(manager->m_boundaryStrings->GetStringCount(), 1);
}

TEST_F(BoundaryProgramUiTest, TheThreeDCommandTakesTheLayerCountFromTheInputValueDialog)
{
    std::wstring caption;
    bool operatorEnabled = true;
    orva::ScriptedDialog<CInputValueModel> dialogUser([&](CInputValueModel& model) {
        auto* dialog = new CDLGInputValue(nullptr, model);
        EXPECT_TRUE(dialog->IsCreated());
        dialog->Show();
        orva::test::PumpEvents();
        caption = dialog->GetTitle().ToStdWstring();
        operatorEnabled = dialog->FindWindow(1097)->IsEnabled();
        EXPECT_FALSE(dialog->FindWindow(1095)->IsEnabled());
        EXPECT_EQ(EditText(dialog, 1094), L"0");
        Type(dialog, 1094, "x");
        PressAndPump(dialog, wxID_OK);
        EXPECT_TRUE(dialog->IsShown());  // refused: stays open
        Type(dialog, 1094, "6");
        PressAndPump(dialog, wxID_OK);
        const int result = DialogResultFromWx(dialog->GetReturnCode());
        Close(dialog);
        return result;
    });
    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // create the vertical distribution
    Command(33087);
    ASSERT_EQ(dialogUser.Runs(), 1);
    EXPECT_EQ(caption, L"Set Number of Vertical Layers ");
    EXPECT_FALSE(operatorEnabled);
    EXPECT_EQ(view->Global().m_levelCount, 7) << "6 layers on 7 levels";
}
