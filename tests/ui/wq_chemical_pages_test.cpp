// "Set Chemical Parameters..." and "Set Water Quality Parameters..." on a copy of the
// example case, through the real window: every page of the sheet visited, values typed,
// lists chosen and buttons pressed in the real controls, Apply and OK, and the files
// read back by a fresh record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "datastore/bed_sample.h"
#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "parameters/chemical_option_pages.h"
#include "parameters/chemical_samples_page.h"
#include "parameters/parameter_record.h"
#include "parameters/parameter_sheet_request.h"
#include "parameters/ui/parameter_page.h"
#include "parameters/ui/ps_set_parameters.h"
#include "parameters/ui/wq_constant_list_page.h"
#include "parameters/wq_constant_page.h"
#include "parameters/wq_option_page.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "shell/sheet_grid.h"
#include "tests/ui/example_view.h"

namespace {

// Each test hands RunCommand a function that plays the user on the live sheet; the sheet is then
// applied, confirmed and destroyed. The results are judged from a separate parameter record that
// reads the case files again, so a value kept in memory but not written would fail. The fixture's
// small helpers find controls by id and send the events a user would cause. Inside that function
// the order of steps matters, because the closing Apply acts on the page left active.
constexpr int kSetWaterQualityParameters = 33017, kSetChemicalParameters = 33025;

class WqChemicalPagesTest : public ExampleViewTest {
protected:
    // A click, choice or typing in a page's real control, with the event the user's makes.
    static void Click(wxWindow& page, int id, wxEventType type = wxEVT_BUTTON)
    {
        wxWindow* control = page.FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        // Setting a radio button from code raises no event, so its state is set first and the
        // event sent after, when the handler can already see the new state.
        if (auto* radio = dynamic_cast<wxRadioButton*>(control))
            radio->SetValue(true);
        wxCommandEvent event(type, id);
        event.SetEventObject(control);
        control->ProcessWindowEvent(event);
        orva::test::PumpEvents(1);
    }
    static void Choose(wxWindow& page, int id, int position)
    {
        auto* choice = dynamic_cast<wxChoice*>(page.FindWindow(id));
        ASSERT_NE(choice, nullptr) << id;
        // Selecting from code raises no event either, so Click sends it. That event carries no
        // position, and a handler has to ask the control for its selection.
        choice->SetSelection(position);
        Click(page, id, wxEVT_CHOICE);
    }
    static void Type(wxWindow& page, int id, const char* text)
    {
        auto* edit = dynamic_cast<wxTextCtrl*>(page.FindWindow(id));
        ASSERT_NE(edit, nullptr) << id;
        // Unlike the setters above, SetValue on a text control sends the text event itself, so
        // nothing more is needed here.
        edit->SetValue(text);
    }
    // A missing control also counts as not enabled, so a check for a disabled control proves its
    // presence just when it is looked up separately.
    static bool IsEnabled(wxWindow& page, int id) { return page.FindWindow(id) && page.FindWindow(id)->IsEnabled(); }

    // Runs the command with the real sheet shown; `act` plays the user on it, then Apply
    // on the page it leaves active and OK end it.
    void RunCommand(int command, int mode, const std::function<void(CPSSetParameters&)>& act)
    {
        // Counts the openings of the sheet. Without it, a command that opened nothing would skip
        // all the checks inside the function unnoticed.
        int runs = 0;
        orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
            ++runs;
            EXPECT_EQ(request.mode, mode);
            // The sheet receives pointers to these two locals, so it has to be gone before the
            // function returns; the Destroy and the event pump at its end see to that.
            int m = request.mode, kind = request.modelKind;
            auto* sheet = new CPSSetParameters(request.caption, request.caseName, &m, request.record, &kind);
            sheet->Show();
            orva::test::PumpEvents();
            // Each page is shown once before the user's part starts, so the pages have been
            // through their activation when act reaches into them.
            for (int i = 0; i < sheet->PageCount(); ++i) {
                EXPECT_TRUE(sheet->SetActivePage(i));
                orva::test::PumpEvents(1);
            }
            // A failed assertion inside act returns from act alone; Apply, OK and the clean-up
            // still run.
            act(*sheet);
            Click(*sheet, CSheetBase::kApplyId);
            Click(*sheet, wxID_OK);
            // Read before Destroy, while the sheet still exists.
            const int result = sheet->GetReturnCode() == wxID_OK ? orva::kDialogOk : orva::kDialogCancel;
            sheet->Destroy();
            orva::test::PumpEvents(1);
            return result;
        });
        EXPECT_TRUE(Enabled(command));
        Command(command);
        EXPECT_EQ(runs, 1);
    }
    // A record of its own on the case's files.
    void PointAtCase(CFFOrva2d_parameters& fresh) const
    {
        // The folder is taken from the path of the case's .geo file, so the record reads the copy
        // that the test has edited.
        fresh.m_caseFolder = orva::Widen(std::filesystem::path(CaseFile(".geo")).parent_path().string());
        fresh.m_fileStem = L"river_reach";
    }
};

}

TEST_F(WqChemicalPagesTest, ChemicalSheetEditsOptionsDispersionAndSamples)
{
    RunCommand(kSetChemicalParameters, 3, [](CPSSetParameters& sheet) {
        ASSERT_EQ(sheet.PageCount(), 3);
        wxWindow& options = *sheet.PageOf(ParameterPage::ChemicalOptions);
        EXPECT_TRUE(IsEnabled(options, CDLGCHOptModel::kSuspendedConcentration));
        // No chemical file holds the history interval and start time: shown disabled, with the reason.
        for (int id : {CDLGCHOptModel::kHistoryInterval, CDLGCHOptModel::kStartTime}) {
            // Presence is asserted first, since IsEnabled would also answer false for a control
            // that is not there.
            ASSERT_NE(options.FindWindow(id), nullptr) << id;
            EXPECT_FALSE(IsEnabled(options, id)) << id;
            EXPECT_NE(options.FindWindow(id)->GetToolTipText().Find("chemical files have no place"), wxNOT_FOUND) << id;
        }
        // Switching the option disables the suspended concentration, and the files read back below
        // give option 3 with a concentration of 0.
        Click(options, CDLGCHOptModel::kUnsteadySediment, wxEVT_RADIOBUTTON);
        EXPECT_FALSE(IsEnabled(options, CDLGCHOptModel::kSuspendedConcentration));
        EXPECT_TRUE(IsEnabled(options, CDLGCHOptModel::kPartition));
        Type(options, CDLGCHOptModel::kMolecularWeight, "250");

        wxWindow& dispersion = *sheet.PageOf(ParameterPage::ChemicalDispersion);
        Choose(dispersion, CDLGCHDifModel::kMethod, 0);
        EXPECT_FALSE(IsEnabled(dispersion, CDLGCHDifModel::kRatio));

        auto& samples = dynamic_cast<CParameterPage&>(*sheet.PageOf(ParameterPage::ChemicalSamples));
        // Left active to the end, so the closing Apply falls on the samples page.
        ASSERT_TRUE(sheet.SetActivePage(2));
        ASSERT_NE(samples.Grid(), nullptr);
        EXPECT_EQ(samples.Grid()->GetColLabelValue(0), "Sample-1\nThickness(m)");
        // The layer count is read when a sample is added, so the two samples get 3 and 2 layers.
        // Row 2 of column 0, holding 0.05, is the third layer of the first sample.
        Type(samples, CDLGCHIniModel::kLayers, "3");
        Click(samples, CDLGCHIniModel::kAddSample);
        Type(samples, CDLGCHIniModel::kLayers, "2");
        Click(samples, CDLGCHIniModel::kAddSample);
        EXPECT_EQ(samples.Grid()->GetCellValue(2, 0), "0.05");
        EXPECT_EQ(samples.Grid()->GetCellValue(1, 5), "0");
        samples.Grid()->SetCellValue(0, 1, "2.5");  // a concentration typed into the grid
        // Changing the kind refills the grid with the water samples, so the 2.5 typed just before
        // must already have been kept for the bed sample.
        Choose(samples, CDLGCHIniModel::kKind, CDLGCHIniModel::kWaterKind);
        EXPECT_EQ(samples.Grid()->GetNumberRows(), 499);
        Click(samples, CDLGCHIniModel::kAddSample);
        EXPECT_EQ(samples.Grid()->GetCellValue(0, 0), "0");
    });
    // The view's own counts must follow the sheet too, apart from what the files hold.
    EXPECT_EQ(view->Global().m_chemicalBedSampleCount, 2);
    EXPECT_EQ(view->Global().m_chemicalWaterSampleCount, 1);

    CFFOrva2d_parameters fresh;
    PointAtCase(fresh);
    fresh.ReadChemicalFiles();
    EXPECT_EQ(fresh.m_chemicalSimulationOption, 3);
    EXPECT_DOUBLE_EQ(fresh.m_molecularWeight, 250);
    EXPECT_DOUBLE_EQ(fresh.m_chemicalSuspendedConcentration, 0);
    EXPECT_EQ(fresh.m_chemicalDispersionMethod, 0);
    ASSERT_EQ(fresh.m_chemicalBedSampleCount, 2);
    // The count of 3 belongs to the deeper sample, while the second keeps its own 2 layers.
    EXPECT_EQ(fresh.m_chemicalBedLayerCount, 3);
    EXPECT_EQ(fresh.m_chemicalBedLayerCounts[1], 2);
    // The 2.5 entered at row 0, column 1 of the grid returns as element 3 of the first sample.
    EXPECT_DOUBLE_EQ(fresh.m_chemicalBedSamples[0].m_values[3], 2.5);  // layer 1's concentration
    EXPECT_EQ(fresh.m_chemicalWaterSampleCount, 1);
    EXPECT_TRUE(std::filesystem::exists(CaseFile(".ch_dif")));
}

TEST_F(WqChemicalPagesTest, WaterQualitySheetEditsEveryPage)
{
    // The command opens the case's flow history first.
    std::ofstream(CaseFile(".his"), std::ios::binary) << "short";
    RunCommand(kSetWaterQualityParameters, 2, [](CPSSetParameters& sheet) {
        ASSERT_EQ(sheet.PageCount(), 6);
        wxWindow& options = *sheet.PageOf(ParameterPage::WqSimulationOptions);
        EXPECT_FALSE(IsEnabled(options, CWQDLGOptionModel::kOption));
        EXPECT_FALSE(IsEnabled(options, CWQDLGOptionModel::kStartTime));

        auto& constants = dynamic_cast<CWQDLGConstantPage&>(*sheet.PageOf(ParameterPage::WqConstants));
        ASSERT_NE(constants.List(), nullptr);
        EXPECT_EQ(constants.List()->GetItemCount(), 4);
        EXPECT_EQ(constants.List()->GetItemText(0, 0), "Nitrification Rate (/day)");
        Choose(constants, CWQDLGConstantModel::kGroup, 1);
        EXPECT_EQ(constants.List()->GetItemCount(), 3);
        // This group has three constants, so the fourth edit, at offset 3 from the first, has
        // nothing to show and is disabled.
        EXPECT_FALSE(IsEnabled(constants, CWQDLGConstantModel::kFirstEdit + 3));
        Type(constants, CWQDLGConstantModel::kFirstEdit, "0.09");
        // The value is taken over by this button before the group changes, as the same edits serve
        // the other groups. It returns from the files as the denitrification rate.
        Click(constants, CWQDLGConstantModel::kUseValue);
        Choose(constants, CWQDLGConstantModel::kGroup, 7);
        EXPECT_TRUE(IsEnabled(constants, CWQDLGConstantModel::kScale));
        Choose(constants, CWQDLGConstantModel::kScale, 2);  // "Large Scale"

        // Apply on the options page derives the states and the concentrations follow them.
        wxWindow& initial = *sheet.PageOf(ParameterPage::WqInitialConcentration);
        EXPECT_FALSE(IsEnabled(initial, 1279));
        ASSERT_TRUE(sheet.SetActivePage(0));
        // The selection itself is left as it is; just the choice event is sent, so that the page
        // handles a choice before Apply.
        Click(options, CWQDLGOptionModel::kFlow, wxEVT_CHOICE);
        Click(sheet, CSheetBase::kApplyId);
        // Counted from 1275, the ids 1279 and 1280 are positions 4 and 5, the two that are 1 in
        // the constituent states read back below. Position 0 stays 0, so 1275 stays disabled.
        EXPECT_TRUE(IsEnabled(initial, 1279));
        EXPECT_FALSE(IsEnabled(initial, 1275));
        // Typed after the Apply on the options page, because that Apply loads the concentrations
        // afresh and would replace the value.
        Type(initial, 1280, "8.5");

        wxWindow& climate = *sheet.PageOf(ParameterPage::WqClimateTemperature);
        Type(climate, 1288, "0.3");
        wxWindow& profiles = *sheet.PageOf(ParameterPage::WqProfiles);
        EXPECT_FALSE(IsEnabled(profiles, 1286));  // nothing prescribed in the DO cycle
        EXPECT_TRUE(IsEnabled(profiles, 1292));
        wxWindow& diffusivity = *sheet.PageOf(ParameterPage::WqDiffusivity);
        // Choosing method 1 opens the box beside it, and the same 1 is expected from the files as
        // the dispersion method.
        Choose(diffusivity, 1297, 1);
        EXPECT_TRUE(IsEnabled(diffusivity, 1298));
        // The closing Apply stores the concentrations (an Apply on the options page would
        // load them again from the record).
        ASSERT_TRUE(sheet.SetActivePage(2));
    });

    // Starts without anything the sheet's record holds, so the values checked below have passed
    // through the files.
    CFFOrva2d_parameters fresh;
    PointAtCase(fresh);
    fresh.ReadWaterQualityFiles();
    EXPECT_DOUBLE_EQ(fresh.m_wqDenitrificationRate, 0.09);
    EXPECT_DOUBLE_EQ(fresh.m_wqEquivalentRoughness, 0.35);
    EXPECT_DOUBLE_EQ(fresh.m_wqDimensionlessCoef, 5);
    EXPECT_DOUBLE_EQ(fresh.m_wqBackgroundLightAttenuation, 0.3);
    EXPECT_EQ(fresh.m_wqDispersionMethod, 1);
    EXPECT_EQ(fresh.m_wqConstituentCount, 2);
    EXPECT_EQ(fresh.m_wqConstituentState, (std::array<int, 8>{0, 0, 0, 0, 1, 1, 0, 0}));
    // Asserted before the field is used, since the next check reads through the pointer.
    ASSERT_NE(fresh.m_wqSeries->GetScalarField(L"WQINICON"), nullptr);
    // The 8.5 typed into box 1280 is found at index 1: it belongs to the second of the two
    // simulated constituents, and the field is indexed by those and not by all eight.
    EXPECT_DOUBLE_EQ(fresh.m_wqSeries->GetScalarField(L"WQINICON")->GetValue(1), 8.5);
}
