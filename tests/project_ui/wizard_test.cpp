// The simulation wizard in the real frame: "Wizard..." opens it from its template over the
// example case, "Execute" and a double click perform the chosen step through the view,
// Enter performs nothing, Cancel keeps it for the next "Wizard...", and opening a project
// or the probe destroys it.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "parameters/parameter_sheet_request.h"
#include "platform/dialog_seam.h"
#include "platform/paths.h"
#include "project/ui/wizard_dialog.h"
#include "tests/ui/example_view.h"
#include "tests/ui/shown_text.h"

namespace {

// Everything is driven from outside: menu commands go to the view, and control events go to the
// wizard's own controls, looked up by id. The wizard's handlers therefore run as they would for a
// user. Rows are counted from 0 but steps from 1, so row 4 is step 5.
class WizardUiTest : public ExampleViewTest {
protected:
    // Sends the menu command and reads back what the view holds, so it works both for a first
    // opening and for showing a hidden wizard again. A function that returns a value cannot use
    // ASSERT, so callers check for null themselves.
    CDLGORVA2DWizard* OpenWizard()
    {
        Command(32900);
        CDLGORVA2DWizard* wizard = view->Wizard();
        EXPECT_NE(wizard, nullptr);
        EXPECT_EQ(static_cast<wxDialog*>(wizard), view->m_wizard);
        return wizard;
    }
    static wxListCtrl* List(CDLGORVA2DWizard* wizard)
    {
        // The cast gives null when the id is absent or belongs to another kind of control.
        // ClickRow and Cell use the result unchecked.
        return dynamic_cast<wxListCtrl*>(wizard->FindWindow(1202));
    }
    // The row chosen as a click chooses it.
    static void ClickRow(CDLGORVA2DWizard* wizard, int row)
    {
        wxListCtrl* list = List(wizard);
        // Selecting a row from code does not deselect the others in a list that allows several, so
        // the old selection is cleared first. Starting at -1 makes the search include row 0.
        for (long item = -1; (item = list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1;)
            list->SetItemState(item, 0, wxLIST_STATE_SELECTED);
        list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        // Events queued by the selection are handled here, before the caller looks at the model or
        // the buttons.
        orva::test::PumpEvents(1);
    }
    // A key press down to the character event, unless a handler before it took the key.
    static void TypeKey(wxWindow* focused, int key)
    {
        // wxWidgets offers a key to the character hook first, and that event climbs from the
        // focused window to its parents, so a dialog can take a key before its controls see it. A
        // hook that handled the key without allowing the next event ends the key press here.
        wxKeyEvent hook(wxEVT_CHAR_HOOK);
        hook.m_keyCode = key;
        hook.SetEventObject(focused);
        if (focused->ProcessWindowEvent(hook) && !hook.IsNextEventAllowed())
            return;
        // A handled key-down suppresses the character event, so the loop stops at the first event
        // that is taken.
        for (wxEventType type : {wxEVT_KEY_DOWN, wxEVT_CHAR}) {
            wxKeyEvent event(type);
            event.m_keyCode = key;
            event.SetEventObject(focused);
            if (focused->GetEventHandler()->ProcessEvent(event))
                return;
        }
    }
    // The ASSERT below leaves only this helper; the calling test runs on.
    static void ChooseKind(CDLGORVA2DWizard* wizard, int kind)
    {
        auto* combo = dynamic_cast<wxComboBox*>(wizard->FindWindow(1354));
        ASSERT_NE(combo, nullptr);
        combo->SetSelection(kind);
        // SetSelection changes the combo box without sending an event, so the notification a
        // user's choice would cause is built by hand.
        wxCommandEvent event(wxEVT_COMBOBOX, 1354);
        event.SetInt(kind);
        event.SetEventObject(combo);
        combo->GetEventHandler()->ProcessEvent(event);
    }
    static std::wstring Cell(CDLGORVA2DWizard* wizard, int row, int column)
    {
        return List(wizard)->GetItemText(row, column).ToStdWstring();
    }
    static wxString Instruction(CDLGORVA2DWizard* wizard)
    {
        return dynamic_cast<wxTextCtrl*>(wizard->FindWindow(1204))->GetValue();
    }
    static bool IsEnabled(CDLGORVA2DWizard* wizard, int id) { return wizard->FindWindow(id)->IsEnabled(); }
    // Counts the command events `id` reaching the view, which then go no further.
    void CountCommand(int id, int& count)
    {
        // Handlers bound at run time are tried before the event table, and this one does not call
        // Skip, so the view's own handler for the command never runs. The counter is held by
        // reference and must outlive any further command with this id.
        view->Bind(wxEVT_MENU, [&count](wxCommandEvent&) { ++count; }, id);
    }
    std::wstring TreeSelection()
    {
        orva::ITreeControl* tree = view->CaseManager()->m_dataTree;
        return tree ? tree->GetItemText(tree->GetSelection()) : L"<no tree>";
    }
};

}

TEST_F(WizardUiTest, OpensFromItsTemplateOverTheCase)
{
    CDLGORVA2DWizard* wizard = OpenWizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->IsShown());
    EXPECT_EQ(wizard->GetId(), 226);
    EXPECT_EQ(wizard->GetTitle(), "Wizard");
    // 1354 is the kind combo box, 1202 the list of steps, 1205 the box whose label names the step,
    // and 1204 the instruction text.
    for (int id : {1354, 1202, 1205, 1204, 3, 4, int(wxID_OK), int(wxID_CANCEL)})
        EXPECT_NE(wizard->FindWindow(id), nullptr) << id;
    EXPECT_TRUE(orva::test::ShowsText(orva::test::LabelShown(wizard->FindWindow(wxID_OK)), L"Execute"));
    EXPECT_TRUE(orva::test::ShowsText(orva::test::LabelShown(wizard->FindWindow(3)), L"<< Back"));

    wxListCtrl* list = List(wizard);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetColumnCount(), 3);
    const char* headers[] = {"No.", "Steps", "File Status"};
    const int widths[] = {40, 200, 150};
    for (int c = 0; c < 3; ++c) {
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(c, column);
        EXPECT_EQ(column.GetText(), headers[c]);
        EXPECT_EQ(list->GetColumnWidth(c), widths[c]);
    }
    ASSERT_NE(list->GetImageList(wxIMAGE_LIST_SMALL), nullptr);
    EXPECT_EQ(list->GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount(), 9);

    auto* combo = dynamic_cast<wxComboBox*>(wizard->FindWindow(1354));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 4u);
    EXPECT_EQ(combo->GetString(1), "Sediment Simultation");
    EXPECT_EQ(combo->GetSelection(), 0);

    // The example case holds its geometry only.
    ASSERT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(Cell(wizard, 1, 0), L"2");
    EXPECT_EQ(Cell(wizard, 1, 1), L"Set Flow Parameters.");
    EXPECT_EQ(Cell(wizard, 0, 2), L"Available");
    EXPECT_EQ(Cell(wizard, 1, 2), L"Missing");
    // The last step shows neither status, unlike the steps above that depend on a file.
    EXPECT_EQ(Cell(wizard, 3, 2), L"");
    EXPECT_TRUE(orva::test::ShowsText(dynamic_cast<wxStaticBox*>(wizard->FindWindow(1205))->GetLabelText(), L"Instruction for Step-1"));
    EXPECT_EQ(Instruction(wizard).substr(0, 20), "1. Set initial condi");
    // The instruction for step 1 is shown from the start, but the buttons stay off until a row has
    // been chosen.
    for (int id : {3, 4, int(wxID_OK)})
        EXPECT_FALSE(IsEnabled(wizard, id)) << id;

    // A parameter sheet confirmed with OK reads the files again.
    orva::ScriptedDialog<ParameterSheetRequest> sheet([&](ParameterSheetRequest&) {
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the sheet answers OK and the wizard looks for it.
        std::ofstream(CaseFile(".flw_pmt")) << "x\n";
        return orva::kDialogOk;
    });
    Command(32903);
    EXPECT_EQ(sheet.Runs(), 1);
    // The row changes in the open wizard, without a click or a second opening.
    EXPECT_EQ(Cell(wizard, 1, 2), L"Available");
}

TEST_F(WizardUiTest, ExecutePerformsTheChosenStep)
{
    CDLGORVA2DWizard* wizard = OpenWizard();
    ASSERT_NE(wizard, nullptr);
    int flowParameters = 0, runs = 0;
    // Counting replaces performing: no parameter sheet opens and no simulation starts while the
    // steps are tried.
    CountCommand(32903, flowParameters);
    CountCommand(32901, runs);

    // A different variable is set first, so the change to the water surface can only come from
    // performing step 1.
    view->Global().m_scalarVariable = L"Initial Bed Elevation";
    ClickRow(wizard, 0);
    EXPECT_EQ(wizard->Model().m_step, 1);
    EXPECT_TRUE(IsEnabled(wizard, wxID_OK));
    orva::test::PressButton(wizard, wxID_OK);
    EXPECT_EQ(view->Global().m_scalarVariable, L"Initial Water Surface");
    EXPECT_EQ(TreeSelection(), L"Initial Water Surface");
    EXPECT_EQ(flowParameters, 0);
    EXPECT_TRUE(wizard->IsShown());

    ClickRow(wizard, 1);
    EXPECT_TRUE(orva::test::ShowsText(dynamic_cast<wxStaticBox*>(wizard->FindWindow(1205))->GetLabelText(), L"Instruction for Step-2"));
    EXPECT_TRUE(IsEnabled(wizard, 3));
    EXPECT_TRUE(IsEnabled(wizard, 4));
    orva::test::PressButton(wizard, wxID_OK);
    EXPECT_EQ(flowParameters, 1);
    EXPECT_EQ(view->m_wizard, static_cast<wxDialog*>(wizard));

    // A double click performs the row at once and leaves "Execute" off.
    ClickRow(wizard, 3);
    // The event carries no row index; the step performed is the one chosen by the click just
    // before it, as a real double click also selects first.
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, 1202);
    activated.SetEventObject(List(wizard));
    List(wizard)->GetEventHandler()->ProcessEvent(activated);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(wizard->Model().m_step, 4);
    EXPECT_FALSE(IsEnabled(wizard, wxID_OK));

    // "Execute" does not ask whether the command is enabled: with nothing loaded it is
    // still sent.
    view->Global().m_geometryLoaded = 0;
    // Without this precondition the next press would prove nothing about disabled commands.
    ASSERT_FALSE(Enabled(32901));
    orva::test::PressButton(wizard, wxID_OK);
    EXPECT_EQ(runs, 2);
    view->Global().m_geometryLoaded = 1;
}

TEST_F(WizardUiTest, EnterPerformsNothing)
{
    CDLGORVA2DWizard* wizard = OpenWizard();
    ASSERT_NE(wizard, nullptr);
    int flowParameters = 0;
    CountCommand(32903, flowParameters);
    // With step 2 chosen and "Execute" on, both ways of performing it would end in the counted
    // command.
    ClickRow(wizard, 1);
    // Enter in the list's rows would activate the row; on "Execute" it would press it.
    for (wxWindow* rows : List(wizard)->GetChildren())
        TypeKey(rows, WXK_RETURN);
    // A list drawn by wxWidgets takes keys in a child window, a native one takes them itself, so
    // both are tried, the latter with the keypad's Enter.
    TypeKey(List(wizard), WXK_NUMPAD_ENTER);
    TypeKey(wizard->FindWindow(wxID_OK), WXK_RETURN);
    // A command that was posted rather than sent would reach the counter only now.
    orva::test::PumpEvents(2);
    EXPECT_EQ(flowParameters, 0);
    EXPECT_TRUE(wizard->IsShown());
    // Still on, whereas a double click would have turned it off.
    EXPECT_TRUE(IsEnabled(wizard, wxID_OK));
}

TEST_F(WizardUiTest, CancelKeepsKindAndStepForTheNextOpening)
{
    CDLGORVA2DWizard* wizard = OpenWizard();
    ASSERT_NE(wizard, nullptr);
    ChooseKind(wizard, 1);
    ASSERT_EQ(List(wizard)->GetItemCount(), 7);
    // Row 4 is step 5, one more than the flow kind has; the end of the test depends on that.
    ClickRow(wizard, 4);
    EXPECT_EQ(Cell(wizard, 4, 1), L"Set Sediment Bed Samples.");
    orva::test::PressButton(wizard, wxID_CANCEL);
    EXPECT_FALSE(wizard->IsShown());
    // Cancel only hides the dialog: the view keeps its pointer, and the next opening must return
    // the same object.
    EXPECT_EQ(view->m_wizard, static_cast<wxDialog*>(wizard));

    EXPECT_EQ(OpenWizard(), wizard);
    EXPECT_TRUE(wizard->IsShown());
    EXPECT_EQ(wizard->Model().m_kind, 1);
    EXPECT_EQ(wizard->Model().m_step, 5);
    EXPECT_EQ(dynamic_cast<wxComboBox*>(wizard->FindWindow(1354))->GetSelection(), 1);
    EXPECT_EQ(List(wizard)->GetItemCount(), 7);
    EXPECT_TRUE(orva::test::ShowsText(dynamic_cast<wxStaticBox*>(wizard->FindWindow(1205))->GetLabelText(), L"Instruction for Step-5"));

    // Switching to the flow kind keeps step 5, for which flow has no instruction.
    const wxString text = Instruction(wizard);
    ChooseKind(wizard, 0);
    EXPECT_EQ(List(wizard)->GetItemCount(), 4);
    // The step may exceed the number of rows: here it is 5 with 4 rows, so row index 4 does not
    // exist. Code that turns the step into a row has to allow for this.
    EXPECT_EQ(wizard->Model().m_step, 5);
    EXPECT_EQ(Instruction(wizard), text);
}

// Hidden, then shown again after the File View's Load of another case: the kind and the
// step stay, the statuses are those of the case loaded then, each way.
TEST_F(WizardUiTest, ShownAgainAfterALoadItReadsTheLoadedCasesStatuses)
{
    CDLGORVA2DWizard* wizard = OpenWizard();
    ASSERT_NE(wizard, nullptr);
    orva::ScriptedDialog<ParameterSheetRequest> sheet([&](ParameterSheetRequest&) {
        std::ofstream(CaseFile(".flw_pmt")) << "x\n";
        return orva::kDialogOk;
    });
    Command(32903);
    ASSERT_EQ(Cell(wizard, 1, 2), L"Available");
    // Step 3 differs from the initial step 1, so a wizard that was reset would be noticed below.
    ClickRow(wizard, 2);
    CMyTree& tree = frame->FileViewBar()->Tree();
    auto pickCase = [&](const wchar_t* name) {
        const orva::TreeItem item = orva::test::FindTreeItem(tree.Control(), name);
        ASSERT_NE(item, orva::kTreeNone) << orva::Narrow(name);
        // The File View commands sent below act on the case whose label was right-clicked last.
        tree.RightClickLabel(orva::WxTreeControl::Id(item));
        orva::test::PumpEvents(1);
    };
    pickCase(L"Case-1");
    // The answer has to be queued before the command, which asks while it runs.
    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // "Are you sure you want to create a new Case (Case-2)?"
    Command(32973);
    // The new case must start without the flow file, or "Missing" could not be expected for it.
    ASSERT_FALSE(orva::PathExists(orva::Narrow(ExampleKey()) + "_Case-2/river_reach.flw_pmt"));
    struct Load {
        const wchar_t* caseName;
        const wchar_t* flowParameters;
    };
    // Both directions are needed: a list that merely fell back to "Missing" would pass with Case-2
    // but fail on the return to Case-1.
    for (const Load& load : {Load{L"Case-2", L"Missing"}, Load{L"Case-1", L"Available"}}) {
        SCOPED_TRACE(orva::Narrow(load.caseName));
        orva::test::PressButton(wizard, wxID_CANCEL);
        ASSERT_FALSE(wizard->IsShown());
        pickCase(load.caseName);
        Command(32975);
        ASSERT_EQ(view->Global().m_caseName, load.caseName);
        // Loading a case keeps the hidden wizard, so the same object comes back; opening a project
        // destroys it instead.
        ASSERT_EQ(OpenWizard(), wizard);
        EXPECT_EQ(wizard->Model().m_kind, 0);
        EXPECT_EQ(wizard->Model().m_step, 3);
        EXPECT_TRUE(orva::test::ShowsText(dynamic_cast<wxStaticBox*>(wizard->FindWindow(1205))->GetLabelText(), L"Instruction for Step-3"));
        ASSERT_EQ(List(wizard)->GetItemCount(), 4);
        EXPECT_EQ(Cell(wizard, 1, 2), load.flowParameters);
    }
}

TEST_F(WizardUiTest, OpeningAProjectDestroysItAndTheNextStartsOver)
{
    CDLGORVA2DWizard* wizard = OpenWizard();
    ASSERT_NE(wizard, nullptr);
    ChooseKind(wizard, 2);
    ClickRow(wizard, 2);
    // Even opening the same project again discards the wizard.
    seams.fileChooser.QueueResult({ExampleKey() + L".orva"});
    Command(33011);
    // From here the local pointer dangles until it is assigned again. The new wizard could get the
    // same address, so the checks below compare its state and not the pointers.
    EXPECT_EQ(view->m_wizard, nullptr);

    wizard = OpenWizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->Model().m_kind, 0);
    EXPECT_EQ(wizard->Model().m_step, 1);
    EXPECT_EQ(dynamic_cast<wxComboBox*>(wizard->FindWindow(1354))->GetSelection(), 0);
    EXPECT_EQ(List(wizard)->GetItemCount(), 4);
}

TEST_F(WizardUiTest, AtMostOneOfTheModelessDialogsIsOpen)
{
    // Plain dialogs in the view's two slots are enough, because only their removal is checked.
    view->m_historyPlayer = new wxDialog(frame, wxID_ANY, "Flow History File");
    view->m_probeDialog = new wxDialog(frame, wxID_ANY, "Probe");
    ASSERT_NE(OpenWizard(), nullptr);
    EXPECT_EQ(view->m_historyPlayer, nullptr);
    EXPECT_EQ(view->m_probeDialog, nullptr);

    // "Probe..." destroys the wizard; the next one starts at the flow kind.
    ChooseKind(view->Wizard(), 3);
    Command(32966);
    EXPECT_EQ(view->m_wizard, nullptr);
    CDLGORVA2DWizard* wizard = OpenWizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->Model().m_kind, 0);

    // Unlike Cancel, this call destroys the wizard and clears the view's pointer.
    EXPECT_EQ(view->OnWizardClose(), 0);
    EXPECT_EQ(view->m_wizard, nullptr);
    EXPECT_EQ(view->OnWizardStep(1), 0);  // nothing open: nothing done
}
