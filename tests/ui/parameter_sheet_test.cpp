// "Set Flow Parameters..." on a copy of the example case: the real sheet with its pages
// from the templates, every page visited, Apply and OK pressed as button events, and
// the files the sheet writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "parameters/parameter_record.h"
#include "parameters/parameter_sheet_request.h"
#include "parameters/ui/ps_set_parameters.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "platform/settings.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_doc.h"
#include "shell/orva_gui_view.h"
#include "shell/ui_resources.h"
#include "shell/view_services.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/example_view.h"
#include "tests/ui/ui_test_support.h"

namespace {

// Drives the real parameter sheet over the example case. Each test installs a scripted dialog
// whose lambda plays the user, sends the menu command that runs it, then judges the outcome from
// the case files and the view's state.
class ParameterSheetUiTest : public ExampleViewTest {
protected:
    void SetUp() override
    {
        ExampleViewTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the body would go on with a view that may not exist.
        if (HasFatalFailure())
            return;
        ASSERT_EQ(view->Global().m_geometryLoaded, 1);
    }
    // Sends the button event straight to the sheet instead of clicking. The handlers have run by
    // the time ProcessWindowEvent returns; the pump then lets the events they queued arrive. A
    // disabled button would not stop the event, so a test that cares about the enabled state
    // checks it first.
    static void Press(CPSSetParameters& sheet, int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(sheet.FindWindow(id));
        sheet.ProcessWindowEvent(event);
        orva::test::PumpEvents(2);
    }
    // Null when the id is missing or belongs to a control that is not a text box.
    static wxTextCtrl* Edit(CPSSetParameters& sheet, int id) { return dynamic_cast<wxTextCtrl*>(sheet.FindWindow(id)); }
};

}

TEST_F(ParameterSheetUiTest, FlowParametersThroughTheCommandWithApplyAndOk)
{
    int runs = 0;
    std::vector<int> idsMissing;
    orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
        // Expectations inside the lambda count for nothing if it is never called, so the runs are
        // counted and checked after the command.
        ++runs;
        EXPECT_EQ(request.mode, 0);
        EXPECT_EQ(request.caption, L"Set Flow Parameters (Case-1)");
        // The sheet takes pointers to these two, so it gets local copies and not the request's own
        // fields.
        int mode = request.mode, kind = request.modelKind;
        auto* sheet = new CPSSetParameters(request.caption, request.caseName, &mode, request.record, &kind);
        // Shown modeless, so the lambda keeps control and can act on the sheet while it is open.
        sheet->Show();
        orva::test::PumpEvents();
        EXPECT_EQ(sheet->PageCount(), 4);
        // Every page shown once, with every id of its template.
        const std::vector<std::vector<int>> ids = {{1122, 1123, 1607, 1342, 1344, 1280, 1943},
                                                   {1556, 1557, 1558, 1559, 1560, 1564, 1930},
                                                   {1330, 1331, 1337, 1338, 1339, 1340, 1976},
                                                   {1118, 1119, 1120, 1121}};
        for (int i = 0; i < sheet->PageCount(); ++i) {
            EXPECT_TRUE(sheet->SetActivePage(i));
            orva::test::PumpEvents(1);
            for (int id : ids[static_cast<std::size_t>(i)]) {
                // The search starts at the page, not the sheet, so an id that sits on another page
                // counts as missing.
                if (!sheet->Page(i)->FindWindow(id))
                    idsMissing.push_back(id);
            }
        }
        EXPECT_TRUE(sheet->SetActivePage(0));
        // SetValue raises the text event that typing would, which is how the page comes to be
        // modified and Apply enabled.
        Edit(*sheet, 1122)->SetValue("3600");
        Edit(*sheet, 1123)->SetValue("0.5");
        orva::test::PumpEvents(1);
        EXPECT_TRUE(sheet->Page(0)->IsModified());
        EXPECT_TRUE(sheet->FindWindow(CSheetBase::kApplyId)->IsEnabled());
        Press(*sheet, CSheetBase::kApplyId);
        EXPECT_FALSE(sheet->Page(0)->IsModified());
        EXPECT_NE(Read(".flw_pmt").find("0.5"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(CaseFile(".wind")));

        // OK with a refused time step: the message, nothing written, the sheet open.
        const std::string flowBefore = Read(".flw_pmt");
        Edit(*sheet, 1123)->SetValue("0");
        // The refused value is on page 0 while page 3 is in front, and the sheet must still be on
        // page 3 after OK.
        sheet->SetActivePage(3);
        Edit(*sheet, 1120)->SetValue("9.5");
        orva::test::PumpEvents(1);
        Press(*sheet, wxID_OK);
        EXPECT_EQ(sheet->ActivePageIndex(), 3);
        EXPECT_TRUE(sheet->IsShown());
        // The whole text is compared, so a partial write would show as well.
        EXPECT_EQ(Read(".flw_pmt"), flowBefore);
        bool timeStepMessage = false;
        for (const auto& call : seams.messageBox.Calls())
            timeStepMessage = timeStepMessage || call.caption == L"ORVA_GUI-Time Step";
        EXPECT_TRUE(timeStepMessage);

        sheet->SetActivePage(0);
        Edit(*sheet, 1123)->SetValue("0.25");
        Press(*sheet, wxID_OK);
        EXPECT_FALSE(sheet->IsShown());
        // The return code is read before Destroy, after which the sheet must not be used.
        const int result = sheet->GetReturnCode() == wxID_OK ? orva::kDialogOk : orva::kDialogCancel;
        sheet->Destroy();
        return result;
    });
    Command(32903);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(idsMissing.empty());
    // A new record filled from disk shows what the files hold, not what the open case has in
    // memory.
    CFFOrva2d_parameters fresh;
    fresh.m_caseFolder = orva::Widen(folder / "river_reach/river_reach_Case-1");
    fresh.m_fileStem = L"river_reach";
    fresh.ReadAllFiles();
    // The three values come from different steps: 0.25 from the last OK, 3600 from before Apply,
    // and 9.5 typed before the refused OK and kept in its box until the accepted one.
    EXPECT_DOUBLE_EQ(fresh.m_timeStep, 0.25);
    EXPECT_DOUBLE_EQ(fresh.m_simulationTime, 3600);
    EXPECT_DOUBLE_EQ(fresh.m_gravity, 9.5);
    EXPECT_EQ(view->Global().m_inputChanged[2], 1);
}

TEST_F(ParameterSheetUiTest, The3dKindOpensThe3dFlowPagesOnItsStoredFiles)
{
    CGlobalData& g = view->Global();
    g.m_modelKind = 6;
    g.m_levelCount = 11;
    {
        // Scoped so that this record is gone before the command runs: the 21 can reach the sheet
        // only through the files.
        CFFOrva2d_parameters stored;
        stored.m_caseFolder = orva::Widen(folder / "river_reach/river_reach_Case-1");
        stored.m_fileStem = L"river_reach";
        stored.m_turbulenceModel3d = 21;
        ASSERT_EQ(stored.Write3DParameters(), 1);
    }
    int runs = 0;
    orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
        ++runs;
        EXPECT_EQ(request.mode, 5);
        int mode = request.mode, kind = request.modelKind;
        auto* sheet = new CPSSetParameters(request.caption, request.caseName, &mode, request.record, &kind);
        sheet->Show();
        orva::test::PumpEvents();
        EXPECT_EQ(sheet->PageCount(), 6);
        for (int i = 0; i < sheet->PageCount(); ++i) {
            EXPECT_TRUE(sheet->SetActivePage(i));
            orva::test::PumpEvents(1);
        }
        CPageBase* threeD = sheet->PageOf(ParameterPage::ThreeDParameters);
        EXPECT_EQ(threeD->Controls().GetState(1419), 8);  // "Wind Driven Flow"
        // 11 levels bound 10 layers, and the box shows the layers.
        EXPECT_EQ(threeD->Controls().GetText(1427), L"10");
        // The page is looked up by its kind, so the test does not depend on its position among the
        // six.
        sheet->SetActivePage(sheet->Logic().IndexOf(ParameterPage::Thermal));
        Edit(*sheet, 1933)->SetValue("1010");
        Press(*sheet, wxID_OK);
        EXPECT_FALSE(sheet->IsShown());
        const int result = sheet->GetReturnCode() == wxID_OK ? orva::kDialogOk : orva::kDialogCancel;
        sheet->Destroy();
        return result;
    });
    Command(32903);
    EXPECT_EQ(runs, 1);
    CFFOrva2d_parameters fresh;
    fresh.m_caseFolder = orva::Widen(folder / "river_reach/river_reach_Case-1");
    fresh.m_fileStem = L"river_reach";
    fresh.ReadAllFiles();
    // The test never edits this value, so OK must carry the stored 21 through unchanged.
    EXPECT_EQ(fresh.m_turbulenceModel3d, 21);
    EXPECT_EQ(fresh.m_verticalDistributionOption, 1);
    EXPECT_DOUBLE_EQ(fresh.m_ambientDensity, 1010);
    EXPECT_TRUE(std::filesystem::exists(CaseFile(".thermal_pmt")));
}

// "2,5" typed into a number box of the "Simulation Parameters" page and OK pressed: every
// box that takes a number with decimals (the History File box, which stores the whole part,
// among them) tells the user the point it wants, keeps the sheet open on the page and
// writes nothing.
TEST_F(ParameterSheetUiTest, ADecimalCommaInAnyNumberBoxOfTheSimulationPageIsToldThePoint)
{
    const int boxes[] = {1122, 1123, 1791, 1125, 1124, 1229, 1230};
    const std::string before = Read(".flw_pmt");
    for (int box : boxes) {
        SCOPED_TRACE("box " + std::to_string(box));
        // Earlier boxes' messages are dropped, so the texts read below belong to this box alone.
        seams.messageBox.Clear();
        std::vector<std::wstring> told;
        bool stayed = false;
        orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
            int mode = request.mode, kind = request.modelKind;
            auto* sheet = new CPSSetParameters(request.caption, request.caseName, &mode, request.record, &kind);
            sheet->Show();
            orva::test::PumpEvents();
            wxTextCtrl* edit = Edit(*sheet, box);
            EXPECT_NE(edit, nullptr);
            // A missing box skips the steps but still reaches Destroy, so no sheet is left open
            // for the next round.
            if (edit) {
                EXPECT_TRUE(edit->IsEnabled());
                edit->SetValue("2,5");
                orva::test::PumpEvents(1);
                Press(*sheet, wxID_OK);
                told = seams.messageBox.Texts();
                // Read while the sheet still exists; the Destroy below would hide whether OK had
                // closed it.
                stayed = sheet->IsShown() && sheet->ActivePageIndex() == 0;
            }
            sheet->Destroy();
            return orva::kDialogCancel;
        });
        Command(32903);
        // Comparing the whole list demands exactly one message. If the lambda never ran, the list
        // would be empty and `stayed` false, so no run counter is needed.
        EXPECT_EQ(told, std::vector<std::wstring>{L"Please enter a number with a decimal point (.)"});
        EXPECT_TRUE(stayed) << "the sheet closed on the refused box";
    }
    // One comparison after the loop covers all seven refusals.
    EXPECT_EQ(Read(".flw_pmt"), before);
}
