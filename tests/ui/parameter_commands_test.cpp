// The Simulation menu's module sheets, "Set Rain..." and the chemical-properties import on
// a copy of the example case, through the real window. Pages that later work builds are
// stood in for by an empty page, so each mode's command, title and after-steps are driven.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <wx/choice.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "datastore/bed_sample.h"
#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/scalar_field.h"
#include "parameters/parameter_record.h"
#include "project/case_info_model.h"
#include "parameters/parameter_sheet_request.h"
#include "parameters/series_columns.h"
#include "parameters/series_container.h"
#include "parameters/series_sheet_model.h"
#include "parameters/ui/parameter_dialogs.h"
#include "parameters/ui/ps_set_parameters.h"
#include "platform/dialog_seam.h"
#include "render/mesh_plane.h"
#include "render/plane_set.h"
#include "render/renderer.h"
#include "shell/dialog_base.h"
#include "shell/dlg_xy_plot_test.h"
#include "shell/sheet_grid.h"
#include "shell/shell_dialogs.h"
#include "tests/ui/cell_edit.h"
#include "tests/ui/example_view.h"

namespace {

constexpr int kStandInTemplate = 9990;

// Each test that opens a sheet installs a script for the request type, fires the menu command, and
// afterwards checks what the script saw. Results are then looked up in the view's own record, in a
// second record read back from disk, or in the case files themselves.
class ParameterCommandsTest : public ExampleViewTest {
protected:
    void SetUp() override
    {
        ExampleViewTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // here before the view is used.
        if (HasFatalFailure())
            return;
        ASSERT_EQ(view->Global().m_geometryLoaded, 1);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before the resource loader reads it below.
        std::ofstream(standInXrc) << "<?xml version=\"1.0\"?><resource xmlns=\"http://www.wxwidgets.org/wxxrc\" version=\"2.5.3.0\">"
                                     "<object class=\"wxPanel\" name=\"9990\"><size>50,20d</size></object></resource>";
        ASSERT_TRUE(wxXmlResource::Get()->Load(wxString::FromUTF8(standInXrc)));
    }
    // Page makers, the loaded resource and the dialog seams all live outside the fixture object,
    // so they are put back here or the next test would start with them.
    void TearDown() override
    {
        for (ParameterPage page : standIns)
            RegisterParameterPage(page, {});
        wxXmlResource::Get()->Unload(wxString::FromUTF8(standInXrc));
        // Installed() hands out a reference to one shared slot per model type. Emptying it stops a
        // dialog installed by one test from answering in the next.
        orva::DialogSeam<CSpreadSheetModel>::Installed() = nullptr;
        orva::DialogSeam<CSeriesSheetModel>::Installed() = nullptr;
        orva::DialogSeam<CDLGContainer>::Installed() = nullptr;
        ExampleViewTest::TearDown();
    }
    // An empty page for each page of the mode that has no maker yet.
    void StandInMissingPages(int mode)
    {
        // The page set depends on the model kind as well as the mode, so a test that needs another
        // kind sets it before calling this.
        for (ParameterPage page : CParameterSheetLogic::PageSet(mode, view->Global().m_modelKind)) {
            ParameterPageMaker previous = RegisterParameterPage(page, [page](CFFOrva2d_parameters*) -> CPageBase* {
                return new CPageBase(kStandInTemplate, PageInfo(page).caption);
            });
            if (previous)
                RegisterParameterPage(page, std::move(previous));
            else
                standIns.push_back(page);
        }
    }
    // Whether the view's own update handler enables the command.
    bool Enabled(int id) { return Update(id).GetEnabled(); }
    // The real sheet of the request, shown (`opened` sees it as it opens), every page
    // visited; `act` plays the user and says whether OK (else Cancel) ends it.
    static int RunSheet(ParameterSheetRequest& request, const std::function<bool(CPSSetParameters&)>& act,
                        const std::function<void(CPSSetParameters&)>& opened = {})
    {
        // The sheet is given the addresses of these copies, so whatever it does to the mode or
        // model kind does not reach the request. The record is passed on as it is, so edits do
        // reach it.
        int mode = request.mode, kind = request.modelKind;
        auto* sheet = new CPSSetParameters(request.caption, request.caseName, &mode, request.record, &kind);
        // The sheet is shown without a modal loop, so this function keeps control and can play the
        // user step by step.
        sheet->Show();
        orva::test::PumpEvents();
        // This has to run before the loop below, which activates every page in turn and so loses
        // the one the sheet opened on.
        if (opened)
            opened(*sheet);
        // Visiting each page makes it build and show its controls. The last page is active
        // afterwards, which is why scripts activate the page they want before they work on it.
        for (int i = 0; i < sheet->PageCount(); ++i) {
            EXPECT_TRUE(sheet->SetActivePage(i));
            orva::test::PumpEvents(1);
        }
        const bool ok = act(*sheet);
        // When the script returns false no button is pressed at all; the Cancel is given to the
        // caller through the return value alone.
        if (ok)
            Press(*sheet, wxID_OK);
        // OK needs both the script's wish and the sheet's own return code. A page may refuse the
        // press and keep the sheet open, and that must not be reported as OK.
        const int result = ok && sheet->GetReturnCode() == wxID_OK ? orva::kDialogOk : orva::kDialogCancel;
        // Destroying a top-level window only queues it for deletion. The pump that follows gives
        // it the chance to go while the local mode and kind, whose addresses it holds, still
        // exist.
        sheet->Destroy();
        orva::test::PumpEvents(1);
        return result;
    }
    // The click is delivered as an event straight to the given window, so the handler has run by
    // the time this returns. It does not look at whether the button is enabled; a test that cares
    // checks that first. Pass the page for a page's button and the sheet for OK or Apply.
    static void Press(wxWindow& window, int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(window.FindWindow(id));
        window.ProcessWindowEvent(event);
        orva::test::PumpEvents(2);
    }
    // A choice made by the user: the selection and its event.
    static void Choose(wxWindow& page, int id, int position)
    {
        auto* choice = dynamic_cast<wxChoice*>(page.FindWindow(id));
        // An ASSERT returns only from this helper, and the test goes on after it. It also compiles
        // only in functions that return void, so the helper has to stay void.
        ASSERT_NE(choice, nullptr) << id;
        // Setting the selection in code sends no event in wxWidgets, so the handler would not
        // notice the change without the event built below.
        choice->SetSelection(position);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetEventObject(choice);
        event.SetInt(position);
        choice->ProcessWindowEvent(event);
    }
    // The whole text is replaced. Unlike a selection set on a choice, SetValue raises the change
    // event itself, so none is built here.
    static void Type(wxWindow& page, int id, const char* text)
    {
        auto* edit = dynamic_cast<wxTextCtrl*>(page.FindWindow(id));
        ASSERT_NE(edit, nullptr) << id;
        edit->SetValue(text);  // sends the text event
    }
    // This is the live record the commands work on. Checks made against it prove what is in
    // memory, while those against a freshly read record prove what reached the files.
    CFFOrva2d_parameters& Record() { return *view->CaseManager()->m_parameters; }
    // The whole text has to match, and every message since the last Clear() is searched. A test
    // that runs a command twice clears the list in between.
    bool Messaged(const std::wstring& text) const
    {
        for (const auto& call : seams.messageBox.Calls())
            if (call.text == text)
                return true;
        return false;
    }

    // The initializer uses the base class's folder, which is ready because base classes are
    // constructed before members.
    std::string standInXrc = folder / "stand_in.xrc";
    // Pages whose maker was empty before StandInMissingPages ran, kept so that TearDown can empty
    // them again.
    std::vector<ParameterPage> standIns;
};

}

// Checks the labels, the place of the import in its menu, and how the model kind switches the two
// chemical commands.
TEST_F(ParameterCommandsTest, TheMenuOffersEveryCommand)
{
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    const std::pair<int, const char*> items[] = {
        {32903, "Set Flow Parameters..."},     {32910, "Set Sediment Parameters..."},
        {33176, "Set Cohesive Sediment Parameters..."}, {33017, "Set Water Quality Parameters..."},
        {33025, "Set Chemical Parameters..."}, {33066, "Import Chemical Properties..."},
        {33125, "Set Coastal Parameters..."},  {33175, "Set Rain..."}};
    // GetItemLabelText drops mnemonics and shortcut keys, so the table holds the plain wording.
    for (const auto& [id, label] : items) {
        wxMenuItem* item = bar->FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->GetItemLabelText(), label);
    }
    // The import sits right after "Set Chemical Parameters...".
    wxMenu* menu = bar->FindItem(33025)->GetMenu();
    // Both start at -1 so that a double miss fails as well: the check below would then compare -1
    // with 0.
    int chemical = -1, import = -1;
    for (std::size_t i = 0; i < menu->GetMenuItemCount(); ++i) {
        const int id = menu->FindItemByPosition(i)->GetId();
        if (id == 33025)
            chemical = static_cast<int>(i);
        if (id == 33066)
            import = static_cast<int>(i);
    }
    EXPECT_EQ(import, chemical + 1);
    EXPECT_TRUE(Enabled(33066));
    // Model kind 7 alone is enough to switch the import off; nothing else has changed since it was
    // enabled just above.
    view->Global().m_modelKind = 7;
    EXPECT_FALSE(Enabled(33066));
    // Pages are stood in first so that a page without a maker cannot be the reason the chemical
    // command is disabled; what remains is the model kind. Setting the kind back to 0 then enables
    // it.
    StandInMissingPages(3);
    EXPECT_FALSE(Enabled(33025));
    view->Global().m_modelKind = 0;
    EXPECT_TRUE(Enabled(33025));
}

// Drives the bank erosion page, including one choice that the page must turn down, and reads the
// result back from the case files.
TEST_F(ParameterCommandsTest, SedimentSheetStoresTheBankErosionPageAndWritesTheBedFile)
{
    EXPECT_TRUE(Enabled(32910));
    int runs = 0;
    // Missing controls are collected and checked after the command. The script returns a value, so
    // ASSERT macros cannot be used inside it, and one list reports better than a stop at the first
    // gap.
    std::vector<int> idsMissing;
    orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
        ++runs;
        EXPECT_EQ(request.mode, 1);
        EXPECT_EQ(request.caption, L"Set Sediment Parameters (Case-1)");
        return RunSheet(request, [&](CPSSetParameters& sheet) {
            EXPECT_EQ(sheet.PageCount(), 8);
            CPageBase* bank = sheet.PageOf(ParameterPage::BankErosion);
            EXPECT_TRUE(sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::BankErosion)));
            for (int id : {1230, 1232, 1233, 1234, 1235, 1236, 1237, 1238, 1239, 1240, 1241, 1242, 1244, 1245})
                if (!bank->FindWindow(id))
                    idsMissing.push_back(id);
            Choose(*bank, 1230, 3);  // "I = IMAX"
            Type(*bank, 1232, "2.5");
            Type(*bank, 1233, "30");
            // This makes the bank chosen above erodible and is accepted, since no other bank is
            // erodible yet.
            Choose(*bank, 1244, 1);
            Choose(*bank, 1230, 1);  // "J = 1" cannot face "I = IMAX"
            // The same choice for the second bank is refused: a message is shown and the list
            // falls back to position 0.
            Choose(*bank, 1244, 1);
            EXPECT_EQ(dynamic_cast<wxChoice*>(bank->FindWindow(1244))->GetSelection(), 0);
            Choose(*bank, 1245, 1);
            // Typed into the page only; it comes back as a bank time step of 5 once OK has stored
            // the page and the file is read again.
            Type(*bank, 1239, "5");
            orva::test::PumpEvents(1);
            EXPECT_TRUE(bank->IsModified());
            return true;
        });
    });
    // The command returns after the scripted sheet has closed, so the results can be checked right
    // away.
    Command(32910);
    // Without this check the test could pass although the sheet never opened, because the
    // expectations inside the script would never have run.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(idsMissing.empty());
    EXPECT_TRUE(Messaged(L"You cannot set this bank as erodiable!"));
    // A second record with the same folder and stem knows nothing but the files, so these values
    // must have been written to disk.
    CFFOrva2d_parameters fresh;
    fresh.m_caseFolder = orva::Widen(folder / "river_reach/river_reach_Case-1");
    fresh.m_fileStem = L"river_reach";
    fresh.ReadBankErosionParameters();
    // One bank and not two: the refused choice left nothing behind.
    EXPECT_EQ(fresh.m_bankCount, 1);
    // The record keeps a code for the side and not the list position; position 3 was chosen and 8
    // is stored.
    EXPECT_EQ(fresh.m_bankSide[0], 8);
    EXPECT_DOUBLE_EQ(fresh.m_bankHeight[0], 2.5);
    EXPECT_DOUBLE_EQ(fresh.m_bankSlope[0], 30);
    EXPECT_EQ(fresh.m_bankMethod, 1);
    EXPECT_DOUBLE_EQ(fresh.m_bankTimeStep, 5);
    // The bed file is expected as well, although the script never touched a bed page. Writing it
    // belongs to the steps the command takes after OK.
    EXPECT_TRUE(std::filesystem::exists(CaseFile(".bed")));
    EXPECT_TRUE(std::filesystem::exists(CaseFile(".sed_pmt")));
}

// Adds one sample, edits its two shares and checks how the grid's columns are laid out in the
// stored record.
TEST_F(ParameterCommandsTest, BedSamplesPageAddsASampleInItsGrid)
{
    // Two classes are put straight into the record before the sheet opens, so the grid gets one
    // porosity column and two class columns. With no samples yet, the first one added lands in row
    // 0.
    int classes = 2;
    Record().SetSizeClassCount(&classes);
    Record().m_sizeClassDiameters = {0.001, 0.01};
    Record().m_bedSampleCount = 0;
    orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
        return RunSheet(request, [&](CPSSetParameters& sheet) {
            CPageBase* samples = sheet.PageOf(ParameterPage::BedSamples);
            EXPECT_TRUE(sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::BedSamples)));
            auto* grid = dynamic_cast<CSheetGrid*>(samples->FindWindow(1164));
            EXPECT_NE(grid, nullptr);
            // Going on with a null grid would crash the whole run, so the script leaves early and
            // the sheet ends with Cancel.
            if (!grid)
                return false;
            // Column 0 holds the porosity, so the first class is in column 1, with its diameter on
            // the label's second line.
            EXPECT_EQ(grid->GetColLabelValue(1), "Size Class-1\n(0.001)");
            Press(*samples, 4);  // "Add Sample"
            // A new sample starts with porosity 0.4 and equal shares. With two classes that is
            // 1/2, hence the 0.5 in column 2.
            EXPECT_EQ(grid->GetCellValue(0, 0), "0.4");
            EXPECT_EQ(grid->GetCellValue(0, 2), "0.5");
            // Enter in a cell editor ends the edit; the sheet stays open.
            const bool entered = orva::test::EnterInCell(*grid, 0, 1, "0.75");
            EXPECT_TRUE(entered) << "no cell editor showed";
            if (!entered)
                return false;
            EXPECT_TRUE(sheet.IsShown());
            // Together with the 0.75 entered before, the shares of the row still add up to 1.
            grid->SetCellValue(0, 2, "0.25");
            return true;
        });
    });
    Command(32910);
    CFFOrva2d_parameters fresh;
    fresh.m_caseFolder = orva::Widen(folder / "river_reach/river_reach_Case-1");
    fresh.m_fileStem = L"river_reach";
    fresh.ReadSedimentParameters();
    // Fatal on purpose, as the lines below index the first sample.
    ASSERT_EQ(fresh.m_bedSampleCount, 1);
    ASSERT_EQ(fresh.m_bedSamples[0].m_values.size(), 3u);
    // The grid shows porosity first but the record keeps it last: the row 0.4, 0.75, 0.25 is
    // stored as 0.75, 0.25, 0.4.
    EXPECT_DOUBLE_EQ(fresh.m_bedSamples[0].m_values[0], 0.75);
    EXPECT_DOUBLE_EQ(fresh.m_bedSamples[0].m_values[1], 0.25);
    EXPECT_DOUBLE_EQ(fresh.m_bedSamples[0].m_values[2], 0.4);
}

// Makes a three-row table on the page, edits one row and compares the saved file byte for byte.
TEST_F(ParameterCommandsTest, BoundaryConditionFilePageMakesAndSavesATable)
{
    int classes = 2;
    Record().SetSizeClassCount(&classes);
    Record().m_sizeClassDiameters = {0.001, 0.01};
    const std::string saved = folder / "inlet.sbc";
    orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
        return RunSheet(request, [&](CPSSetParameters& sheet) {
            CPageBase* page = sheet.PageOf(ParameterPage::BoundaryConditionFile);
            EXPECT_TRUE(sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::BoundaryConditionFile)));
            auto* grid = dynamic_cast<CSheetGrid*>(page->FindWindow(1339));
            EXPECT_NE(grid, nullptr);
            if (!grid)
                return false;
            // Two other columns come before the classes in this table, so the first class is in
            // column 2 and not in column 1 as in the bed samples grid.
            EXPECT_EQ(grid->GetColLabelValue(2), "Size Class-1\n(0.001)");
            EXPECT_FALSE(page->FindWindow(1099)->IsEnabled());
            EXPECT_TRUE(page->FindWindow(1100)->IsEnabled());
            auto* kinds = dynamic_cast<wxChoice*>(page->FindWindow(1098));
            EXPECT_EQ(kinds->GetCount(), 2u);
            // This is the number of rows "New" makes, so it has to be typed before the button is
            // pressed.
            Type(*page, 1100, "3");
            Press(*page, 4);  // "New"
            // The first column of a new table rises in steps of 10, so the third row starts at 20.
            // The class shares are again equal, 1/2 each.
            EXPECT_EQ(grid->GetCellValue(2, 0), "20");
            EXPECT_EQ(grid->GetCellValue(2, 3), "0.5");
            // Only the middle row is changed, so the saved text shows both an edited row and two
            // that kept their starting values.
            grid->SetCellValue(1, 2, "0.25");
            grid->SetCellValue(1, 3, "0.75");
            // The answer is queued before the press, because the page asks for the file name while
            // the click is being handled.
            seams.fileChooser.QueueResult({orva::Widen(saved)});
            Press(*page, 6);  // "Save..."
            return true;
        });
    });
    Command(32910);
    std::ifstream in(saved);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first line holds the class count and the row count. Values are separated by tabs, and
    // each data row ends with one more tab before the line break.
    EXPECT_EQ(text, "2\t3\n0\t1\t0.5\t0.5\t\n10\t1\t0.25\t0.75\t\n20\t1\t0.5\t0.5\t\n");
}

// Classes added on one page must reach the bed samples grid of another page through Apply, while
// the sheet stays open.
TEST_F(ParameterCommandsTest, SizeClassesAppliedRebuildTheBedSamplesGrid)
{
    Record().m_bedSampleCount = 0;
    orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
        return RunSheet(request, [&](CPSSetParameters& sheet) {
            CPageBase* classes = sheet.PageOf(ParameterPage::SedimentSizeClasses);
            const int classIndex = sheet.Logic().IndexOf(ParameterPage::SedimentSizeClasses);
            EXPECT_TRUE(sheet.SetActivePage(classIndex));
            // The larger diameter is typed first on purpose, so that the list check below shows
            // the page sorts them.
            for (const char* diameter : {"0.01", "0.001"}) {
                Type(*classes, 1213, diameter);
                // Adds the typed diameter to the list, so it has to follow the typing each time
                // round.
                Press(*classes, 1214);
            }
            auto* list = dynamic_cast<wxListBox*>(classes->FindWindow(1219));
            EXPECT_NE(list, nullptr);
            if (!list)
                return false;
            EXPECT_EQ(list->GetCount(), 2u);
            // The smaller diameter comes first although it was entered last, and it is shown with
            // eight decimals.
            EXPECT_EQ(list->GetString(0), "0.00100000");
            auto* densities = dynamic_cast<CSheetGrid*>(classes->FindWindow(1945));
            EXPECT_NE(densities, nullptr);
            if (!densities)
                return false;
            // Row 1 belongs to the second class, which got its density of 2650 without anyone
            // typing one.
            EXPECT_EQ(densities->GetCellValue(1, 0), "2650");
            // Enter in a density cell ends the edit; the sheet stays open.
            const bool entered = orva::test::EnterInCell(*densities, 0, 0, "2600");
            EXPECT_TRUE(entered) << "no cell editor showed";
            if (!entered)
                return false;
            EXPECT_TRUE(sheet.IsShown());
            EXPECT_TRUE(classes->IsModified());
            // Apply stores the pages and refreshes the others without closing the sheet. The grid
            // below is looked at before its page is activated again, so the new columns must come
            // from this press.
            Press(sheet, CSheetBase::kApplyId);
            // The refresh must not move the user to another page.
            EXPECT_EQ(sheet.ActivePageIndex(), classIndex);
            CPageBase* samples = sheet.PageOf(ParameterPage::BedSamples);
            auto* grid = dynamic_cast<CSheetGrid*>(samples->FindWindow(1164));
            EXPECT_NE(grid, nullptr);
            if (!grid)
                return false;
            EXPECT_EQ(grid->GetNumberCols(), 3);  // porosity and two classes
            // The last column belongs to 0.01, the larger diameter, because the columns follow the
            // sorted order and not the order of typing.
            EXPECT_EQ(grid->GetColLabelValue(2), "Size Class-2\n(0.01)");
            sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::BedSamples));
            // Adds a sample after the rebuild, so it is made with two classes and both shares get
            // 1/2.
            Press(*samples, 4);
            return true;
        });
    });
    Command(32910);
    CFFOrva2d_parameters fresh;
    fresh.m_caseFolder = orva::Widen(folder / "river_reach/river_reach_Case-1");
    fresh.m_fileStem = L"river_reach";
    fresh.ReadSedimentParameters();
    EXPECT_EQ(fresh.m_sizeClassCount, 2);
    EXPECT_EQ(fresh.m_sizeClassDiameters, (std::vector<double>{0.001, 0.01}));
    // The density follows its class into the file: 2600 was entered in row 0, the row of the
    // smallest diameter.
    EXPECT_DOUBLE_EQ(fresh.m_sizeClassDensities[0], 2600);
    ASSERT_EQ(fresh.m_bedSampleCount, 1);
    // Value 1 is the share of the second class, 1/2, which proves that the sample was made from
    // the newly applied classes.
    EXPECT_DOUBLE_EQ(fresh.m_bedSamples[0].m_values[1], 0.5);
}

// The size class page also serves the cohesive sheet. One class is added there, applied, and then
// used by two cohesive samples.
TEST_F(ParameterCommandsTest, CohesiveSizeClassesThroughTheCohesiveSheet)
{
    StandInMissingPages(4);
    orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
        return RunSheet(request, [&](CPSSetParameters& sheet) {
            CPageBase* classes = sheet.PageOf(ParameterPage::SedimentSizeClasses);
            EXPECT_TRUE(sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::SedimentSizeClasses)));
            EXPECT_FALSE(classes->FindWindow(1626)->IsEnabled());
            Type(*classes, 1213, "0.00002");
            Press(*classes, 1214);
            // The samples page takes over the new class at Apply, so this comes before any sample
            // is added.
            Press(sheet, CSheetBase::kApplyId);
            Press(sheet, CSheetBase::kApplyId);  // a second refresh names each sample once
            CPageBase* samples = sheet.PageOf(ParameterPage::CohesiveBedSamples);
            for (int id : {1340, 1341, 1342, 1344, 1345, 1346})
                EXPECT_NE(samples->FindWindow(id), nullptr) << id;
            sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::CohesiveBedSamples));
            EXPECT_TRUE(samples->FindWindow(1345)->IsEnabled());
            Press(*samples, 1345);
            Press(*samples, 1345);
            auto* list = dynamic_cast<wxChoice*>(samples->FindWindow(1342));
            // Two presses have added two samples, and the selection has stayed on the first.
            EXPECT_EQ(list->GetCount(), 2u);
            EXPECT_EQ(list->GetSelection(), 0);
            auto* grid = dynamic_cast<CSheetGrid*>(samples->FindWindow(1340));
            EXPECT_EQ(grid->GetCellValue(1, 3), "1");  // one class: its whole share
            grid->SetCellValue(1, 1, "0.2");
            // The selection moves to the second sample after the edit, so the value just entered
            // has to survive the switch.
            Choose(*samples, 1342, 1);
            return true;
        });
    });
    Command(33176);
    // These checks read the series in the view's own record. The first two are fatal, since the
    // lines after them go through the pointers.
    ASSERT_TRUE(Record().m_cohesiveSeries);
    CWHScalarField* series = parameter_io::FindSeries(*Record().m_cohesiveSeries, L"CS_SGP");
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(parameter_io::SeriesLength(*series), 1);
    EXPECT_DOUBLE_EQ(parameter_io::SeriesValue(*series, 0), 0.00002);
    EXPECT_TRUE(std::filesystem::exists(CaseFile(".cs_sgp")));
    EXPECT_EQ(Record().m_cohesiveSampleCount, 2);
    CWHScalarField* deposition = parameter_io::FindSeries(*Record().m_cohesiveSeries, L"CRITIC_DEP");
    ASSERT_NE(deposition, nullptr);
    // The 0.2 typed in row 1, column 1 is found at index 1 of this series, next to the untouched
    // value of the first sample.
    EXPECT_DOUBLE_EQ(parameter_io::SeriesValue(*deposition, 1), 0.2);
    EXPECT_TRUE(std::filesystem::exists(CaseFile(".cs_sample")));
}

// Fires the command twice: without the flow history it must stop with a warning, and with the file
// in place it must open the sheet.
TEST_F(ParameterCommandsTest, WaterQualityNeedsTheFlowHistory)
{
    StandInMissingPages(2);
    CGlobalData& g = view->Global();
    // Emptied so that the name found after the second run must have been put there by the command.
    g.m_pickedCaseName.clear();
    int runs = 0;
    orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
        ++runs;
        EXPECT_EQ(request.mode, 2);
        EXPECT_EQ(request.caption, L"Set Water Quality Parameters (Case-1)");
        return RunSheet(request, [](CPSSetParameters& sheet) {
            EXPECT_EQ(sheet.PageCount(), 6);
            return false;
        });
    });
    Command(33017);
    // The sheet is not opened at all when the history is missing.
    EXPECT_EQ(runs, 0);
    // Taking back() of an empty list is undefined, so the test stops here if there was no message.
    ASSERT_FALSE(seams.messageBox.Calls().empty());
    EXPECT_EQ(seams.messageBox.Calls().back().text, L"The Flow history file cannot be found!");
    EXPECT_EQ(seams.messageBox.Calls().back().caption, L"ORVA_GUI-Error");
    EXPECT_EQ(seams.messageBox.Calls().back().icon, orva::MessageIcon::Warning);

    // Five bytes of text are enough here: the command opens the sheet without the file being a
    // real history.
    std::ofstream(CaseFile(".his"), std::ios::binary) << "short";
    // Without this, the warning of the first run would still be in the list and the last check
    // would fail.
    seams.messageBox.Clear();
    Command(33017);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(g.m_pickedCaseName, L"Case-1");
    EXPECT_FALSE(Messaged(L"The Flow history file cannot be found!"));
}

// The steps after a chemical sheet depend on how it was closed, so it is closed once with OK and
// once with Cancel.
TEST_F(ParameterCommandsTest, ChemicalSheetRefreshesTheWizardAndWritesTheSamples)
{
    StandInMissingPages(3);
    // The dialog is a child of the frame, which destroys it, so the test does not delete it.
    auto* wizard = new wxDialog(frame, wxID_ANY, "Wizard");
    view->m_wizard = wizard;
    int stepListUpdates = 0;
    // Counting replaces the real refresh, so the test sees whether the command asks for it without
    // needing a working wizard.
    ViewServices().updateWizardStepList = [&](CORVA_GUIView&) { ++stepListUpdates; };
    int runs = 0;
    orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
        ++runs;
        EXPECT_EQ(request.mode, 3);
        EXPECT_EQ(request.caption, L"Set Chemical Parameters (Case-1)");
        return RunSheet(request, [](CPSSetParameters& sheet) {
            EXPECT_EQ(sheet.PageCount(), 3);
            return true;
        });
    });
    Command(33025);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(stepListUpdates, 1);
    EXPECT_TRUE(std::filesystem::exists(CaseFile(".ch_pmt")));
    // The samples are written, or their writer tells why not.
    EXPECT_TRUE(std::filesystem::exists(CaseFile(".ch_bed")) || Messaged(L"Fail to write chemical.sample file !"));

    // Cancel: no wizard refresh.
    orva::ScriptedDialog<ParameterSheetRequest> cancel([](ParameterSheetRequest&) { return orva::kDialogCancel; });
    // The counter is not reset between the two runs, so it must still read 1 after this one.
    Command(33025);
    EXPECT_EQ(stepListUpdates, 1);
}

// Edits one value on the consolidation page and two on the floc page, then reads each page's file
// back.
TEST_F(ParameterCommandsTest, CohesiveSheetStoresTheConsolidationAndFlocPages)
{
    StandInMissingPages(4);
    EXPECT_TRUE(Enabled(33176));
    int runs = 0;
    std::vector<int> idsMissing;
    orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
        ++runs;
        EXPECT_EQ(request.mode, 4);
        EXPECT_EQ(request.caption, L"Set Cohesive Sediment Parameters (Case-1)");
        return RunSheet(request, [&](CPSSetParameters& sheet) {
            EXPECT_EQ(sheet.PageCount(), 4);
            CPageBase* consolidation = sheet.PageOf(ParameterPage::Consolidation);
            CPageBase* floc = sheet.PageOf(ParameterPage::CohesiveParameters);
            // Ids 1347 and 1349 to 1351 exist on both pages, so a control has to be looked up from
            // its page; a search from the sheet could find the wrong one.
            for (int id : {1347, 1349, 1350, 1351})
                if (!consolidation->FindWindow(id))
                    idsMissing.push_back(id);
            for (int id : {1346, 1347, 1348, 1349, 1350, 1351, 1352})
                if (!floc->FindWindow(id))
                    idsMissing.push_back(id);
            // Untouched pages show their starting values, with small numbers in short exponent
            // form.
            EXPECT_EQ(consolidation->Controls().GetText(1351), L"1e-05");
            EXPECT_EQ(floc->Controls().GetText(1346), L"1e-08");
            // The page is activated before each edit, as RunSheet has left the last one active.
            sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::Consolidation));
            Type(*consolidation, 1347, "24");
            sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::CohesiveParameters));
            Choose(*floc, 1352, 2);  // "Thorn and Parsons' Formula"
            Type(*floc, 1350, "0.5");
            orva::test::PumpEvents(1);
            EXPECT_TRUE(floc->IsModified());
            return true;
        });
    });
    Command(33176);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(idsMissing.empty());
    CFFOrva2d_parameters fresh;
    fresh.m_caseFolder = orva::Widen(folder / "river_reach/river_reach_Case-1");
    fresh.m_fileStem = L"river_reach";
    // The two pages are read by separate functions, so both have to be called before the values
    // are compared.
    fresh.ReadConsolidation();
    fresh.ReadFlocParameters();
    EXPECT_DOUBLE_EQ(fresh.m_consolidationTime, 24);
    EXPECT_DOUBLE_EQ(fresh.m_flocErosionM, 0.5);
    // The stored method counts from 1, so list position 2 becomes 3.
    EXPECT_EQ(Record().m_bedStrengthMethod, 3);
}

// Three pages of the same sheet are edited in one go, to show that each one enables the right
// controls and stores its own values.
TEST_F(ParameterCommandsTest, SedimentTransportSedimentAndSoftRockPagesThroughTheSedimentSheet)
{
    std::vector<int> idsMissing;
    orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
        return RunSheet(request, [&](CPSSetParameters& sheet) {
            CPageBase* sediment = sheet.PageOf(ParameterPage::Sediment);
            CPageBase* rock = sheet.PageOf(ParameterPage::SoftRock);
            for (int id : {1161, 1162, 1163, 1164, 1165, 1166, 1491, 1492, 1772, 1775, 1776, 1788, 1789, 1908})
                if (!sediment->FindWindow(id))
                    idsMissing.push_back(id);
            for (int id : {1900, 1901, 1902, 1903, 1904, 1905, 1906, 1907, 1908, 1944, 1945})
                if (!rock->FindWindow(id))
                    idsMissing.push_back(id);
            sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::Sediment));
            EXPECT_FALSE(sediment->FindWindow(1161)->IsEnabled());
            Type(*sediment, 1163, "2.7");
            auto* steady = dynamic_cast<wxRadioButton*>(sediment->FindWindow(1491));
            // Like a choice, a radio button changed in code sends no event, so the click is built
            // by hand. Without it, control 1161 would stay disabled.
            steady->SetValue(true);
            wxCommandEvent click(wxEVT_RADIOBUTTON, 1491);
            click.SetEventObject(steady);
            steady->ProcessWindowEvent(click);
            EXPECT_TRUE(sediment->FindWindow(1161)->IsEnabled());
            sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::SoftRock));
            EXPECT_FALSE(rock->FindWindow(1904)->IsEnabled());
            // The parameter fields of this method become usable only once it is chosen, so the
            // typing below has to come after it.
            Choose(*rock, 1901, 1);  // "Shear Stress Method (Liao et al., 2013)"
            EXPECT_TRUE(rock->FindWindow(1904)->IsEnabled());
            Type(*rock, 1904, "0.5");
            CPageBase* transport = sheet.PageOf(ParameterPage::SedimentTransport);
            for (int id : {1281, 1283, 1284, 1285, 1286, 1287, 1288, 1289, 1404, 1584, 1613, 1614, 1808, 1809})
                if (!transport->FindWindow(id))
                    idsMissing.push_back(id);
            sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::SedimentTransport));
            // After OK, this choice shows up in the record as transport option 3 and equation 3.
            Choose(*transport, 1281, 0);  // bed plus suspended load: "Wu et al. formula"
            EXPECT_FALSE(transport->FindWindow(1613)->IsEnabled());
            Type(*transport, 1404, "0.75");
            return true;
        });
    });
    Command(32910);
    EXPECT_TRUE(idsMissing.empty());
    CFFOrva2d_parameters fresh;
    fresh.m_caseFolder = orva::Widen(folder / "river_reach/river_reach_Case-1");
    fresh.m_fileStem = L"river_reach";
    fresh.ReadSedimentParameters();
    EXPECT_DOUBLE_EQ(fresh.m_specificGravity, 2.7);
    EXPECT_EQ(fresh.m_bedRockSimulation, 1);
    EXPECT_DOUBLE_EQ(fresh.m_shearStressA, 0.5);
    // These three are checked in the live record, whereas the values above went through the file.
    EXPECT_EQ(Record().m_sedimentTransportOption, 3);
    EXPECT_EQ(Record().m_transportEquation, 3);
    EXPECT_DOUBLE_EQ(Record().m_schmidtNumber, 0.75);
}

// The plane must get the track whether the sheet ends with OK or Cancel, and must lose it when a
// needed series is gone.
TEST_F(ParameterCommandsTest, CoastalSheetHandsTheStormTrackToThePlane)
{
    CWHFieldSet& track = *Record().m_trackSeries;
    // One row per series, in the order of the names below, and one column per track point. The
    // point (20, 6) at 3600, for example, is column 1.
    const double values[][3] = {{0, 3600, 7200}, {10, 20, 30}, {5, 6, 7}, {1000, 990, 980}, {50, 60, 70}};
    const wchar_t* names[] = {L"TRACKTIME", L"TRACK_X", L"TRACK_Y", L"TRACK_P", L"TRACK_R"};
    for (int c = 0; c < 5; ++c) {
        // Each series is made anew with room for three values before they are filled in.
        CWHScalarField* series = parameter_io::RecreateSeries(track, names[c], 3);
        for (int i = 0; i < 3; ++i)
            parameter_io::SetSeriesValue(*series, i, values[c][i]);
    }
    int runs = 0;
    orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
        ++runs;
        EXPECT_EQ(request.mode, 6);
        EXPECT_EQ(request.caption, L"Set Coastal Parameters (Case-1)");
        return RunSheet(request, [](CPSSetParameters& sheet) {
            EXPECT_EQ(sheet.PageCount(), 5);
            return false;  // the track is handed over after Cancel too
        });
    });
    Command(33125);
    EXPECT_EQ(runs, 1);
    CGLPlaneSet* set = view->m_renderer->GetFirstPlaneSet();
    ASSERT_NE(set, nullptr);
    CGLStructuredMeshPlane* plane = set->GetFirstPlane();
    ASSERT_NE(plane, nullptr);
    // Fatal, because the lines below index the plane's arrays up to 2.
    ASSERT_EQ(plane->m_stormTrackCount, 3);
    // A different index is read from each series, so swapped series or points would show.
    EXPECT_DOUBLE_EQ(plane->m_stormTimes[2], 7200);
    EXPECT_DOUBLE_EQ(plane->m_stormX[1], 20);
    EXPECT_DOUBLE_EQ(plane->m_stormY[0], 5);
    EXPECT_DOUBLE_EQ(plane->m_stormRadius[2], 70);

    // Without a radius series no track is drawn.
    parameter_io::RemoveSeries(track, L"TRACK_R");
    // The script is still installed and cancels the sheet again, so only the missing series
    // differs from the first run.
    Command(33125);
    // The count drops from 3 to 0: the old track is taken off the plane and not left standing.
    EXPECT_EQ(plane->m_stormTrackCount, 0);
}

// Checks the starting state of the page, a refused value and the values stored once it has been
// corrected.
TEST_F(ParameterCommandsTest, CoastalSedimentPageStoresThroughTheCoastalSheet)
{
    orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
        return RunSheet(request, [&](CPSSetParameters& sheet) {
            CPageBase* page = sheet.PageOf(ParameterPage::CoastSediment);
            EXPECT_TRUE(sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::CoastSediment)));
            EXPECT_FALSE(page->FindWindow(1625)->IsEnabled());
            EXPECT_FALSE(page->FindWindow(1627)->IsEnabled());
            EXPECT_EQ(dynamic_cast<wxChoice*>(page->FindWindow(1610))->GetSelection(), 0);
            Choose(*page, 1610, 1);  // "Van Rijn"
            Choose(*page, 1632, 0);  // North: "No Sediment"
            // The value 5 lies above the upper limit of 0, so the OK that follows must be refused
            // with the range message.
            Type(*page, 1954, "5");
            // A Max Erosion above 0 keeps the sheet on the page.
            Press(sheet, wxID_OK);
            EXPECT_TRUE(sheet.IsShown());
            EXPECT_TRUE(Messaged(orva::NumberRangeMessage(-10000, 0)));
            // A value inside the range lets the OK that RunSheet presses at the end go through.
            Type(*page, 1954, "-3");
            return true;
        });
    });
    Command(33125);
    CFFOrva2d_parameters fresh;
    fresh.m_caseFolder = Record().m_caseFolder;
    fresh.m_fileStem = Record().m_fileStem;
    fresh.ReadCoastalFiles();
    // The two lists are stored differently: position 1 of the model list becomes 2, while position
    // 0 of the north list stays 0.
    EXPECT_EQ(fresh.m_coastSedimentModel, 2);
    EXPECT_EQ(fresh.m_northBoundarySediment, 0);
    EXPECT_DOUBLE_EQ(fresh.m_maxErosion, -3);
}

// The track button follows the chosen method, and pressing it opens the track table from within
// the sheet.
TEST_F(ParameterCommandsTest, StormPageEditsTheTrackThroughTheCoastalSheet)
{
    int tables = 0;
    // The table is accepted as it opened, so the number of track points is not expected to change.
    orva::ScriptedDialog<CSeriesSheetModel> track([&](CSeriesSheetModel& sheet) {
        ++tables;
        EXPECT_EQ(sheet.Caption(), L"Track Data");
        return orva::kDialogOk;
    });
    orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
        return RunSheet(request, [&](CPSSetParameters& sheet) {
            CPageBase* page = sheet.PageOf(ParameterPage::CoastStorm);
            EXPECT_TRUE(sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::CoastStorm)));
            Choose(*page, 1633, 2);  // "Linear Storm Track"
            EXPECT_FALSE(page->FindWindow(1634)->IsEnabled());
            // Going back to the curved track makes the button usable again, which the press below
            // needs.
            Choose(*page, 1633, 0);  // "Best Track (Curved Track)"
            EXPECT_TRUE(page->FindWindow(1634)->IsEnabled());
            Press(*page, 1634);
            Type(*page, 1635, "50.5");
            return true;
        });
    });
    Command(33125);
    EXPECT_EQ(tables, 1);
    CFFOrva2d_parameters fresh;
    fresh.m_caseFolder = Record().m_caseFolder;
    fresh.m_fileStem = Record().m_fileStem;
    fresh.ReadCoastalFiles();
    EXPECT_DOUBLE_EQ(fresh.m_hurricaneRadius, 50.5);
    // The method is stored counting from 1, so position 0 reads back as 1.
    EXPECT_EQ(fresh.m_trackMethod, 1);
    EXPECT_EQ(fresh.m_trackPointCount, Record().m_trackPointCount);
}

// Goes through the whole coastal sheet: edits on four pages, three tables opened from their
// buttons, one refused OK, then seven files and the plane's track checked.
TEST_F(ParameterCommandsTest, CoastalSheetOpensOnTidalAndOkWritesTheSevenCoastalFiles)
{
    // Every page of the coastal mode is built: the command is offered as it stands.
    EXPECT_TRUE(Enabled(33125));
    const std::string stem = orva::Narrow(Record().m_caseFolder + L"/" + Record().m_fileStem);
    const char* const files[] = {"_tidalcnt.dat", "_storm.dat", "_besttrack.dat", "_n_karl.dat",
                                 "_wave.dat",     "_wvsed.dat", "_wind_his.dat"};
    // The user fills the first rows of each table, empties the others and saves.
    std::vector<std::wstring> tables;
    // One script answers for all three tables; the captions it collects tell later which ones
    // opened and in what order.
    orva::ScriptedDialog<CSeriesSheetModel> table([&](CSeriesSheetModel& sheet) {
        tables.push_back(sheet.Caption());
        // The track gets three rows and the other tables two, so a count stored for the wrong
        // table would show.
        const int rows = sheet.Caption() == L"Track Data" ? 3 : 2;
        sheet.FillGrid();
        // Every filled cell holds row times 10 plus column, so each later value tells where it
        // came from: 31 is row 3, column 1. Rows beyond the filled ones are emptied, so they must
        // not be counted.
        for (int row = 1; row <= sheet.Ordinates(); ++row)
            for (int column = 1; column <= sheet.DataColumns(); ++column)
                sheet.Cells().SetText(row, column, row <= rows ? std::to_string(row * 10 + column) : "");
        orva::ScriptedControls controls;
        // OnOK asks a question before it stores the table, so the Yes has to be waiting before the
        // call below.
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        return sheet.OnOK(controls) ? orva::kDialogOk : orva::kDialogCancel;
    });
    std::wstring openedOn;
    orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
        return RunSheet(
            request,
            [&](CPSSetParameters& sheet) {
                EXPECT_EQ(sheet.PageCount(), 5);
                CPageBase* tidal = sheet.PageOf(ParameterPage::CoastTidal);
                EXPECT_TRUE(sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::CoastTidal)));
                EXPECT_FALSE(tidal->FindWindow(1664)->IsEnabled());
                EXPECT_FALSE(tidal->FindWindow(1678)->IsEnabled());
                Choose(*tidal, 1646, 0);  // "Progressive Wave Only"
                EXPECT_TRUE(tidal->FindWindow(1664)->IsEnabled());
                // The number of constituents decides the length of the list below, which now has
                // two entries and none selected.
                Type(*tidal, 1664, "2");
                auto* constituents = dynamic_cast<wxChoice*>(tidal->FindWindow(1668));
                EXPECT_EQ(constituents->GetCount(), 2u);
                EXPECT_EQ(constituents->GetSelection(), wxNOT_FOUND);
                // The second constituent is picked before its period is typed, and "Set" then
                // stores the period at index 1.
                Choose(*tidal, 1668, 1);
                Type(*tidal, 1665, "43200");
                Press(*tidal, 1669);  // "Set"
                Choose(*tidal, 1644, 1);  // "Tidal Flow Only"
                EXPECT_FALSE(tidal->FindWindow(1658)->IsEnabled());
                // The table opens while the click is handled, so its script has finished before
                // the next line runs.
                Press(*tidal, 1805);  // "View/Edit Wind Vel..."

                CPageBase* storm = sheet.PageOf(ParameterPage::CoastStorm);
                EXPECT_TRUE(sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::CoastStorm)));
                Press(*storm, 1634);  // "View/Edit Track Data..."

                CPageBase* wave = sheet.PageOf(ParameterPage::CoastWave);
                EXPECT_TRUE(sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::CoastWave)));
                EXPECT_EQ(dynamic_cast<wxTextCtrl*>(wave->FindWindow(1680))->GetValue(), "-90");
                Choose(*wave, 1685, 0);  // "B-M"
                EXPECT_FALSE(wave->FindWindow(1688)->IsEnabled());
                // The offshore wave button works with this spectrum but not with the first one, so
                // it has to be chosen before the press.
                Choose(*wave, 1685, 2);  // "TMA"
                EXPECT_TRUE(wave->FindWindow(1688)->IsEnabled());
                Press(*wave, 1688);  // "View/Edit Offshore Wave Parameters..."
                auto* full = dynamic_cast<wxRadioButton*>(wave->FindWindow(1922));
                full->SetValue(true);
                wxCommandEvent click(wxEVT_RADIOBUTTON, 1922);
                click.SetEventObject(full);
                // The event is needed as SetValue alone tells the page nothing; after it the full
                // plane is stored as 1.
                full->ProcessWindowEvent(click);
                Type(*wave, 1680, "-170");
                // Nine structure types are more than the record holds: OK stays on the page.
                Type(*wave, 1702, "9");
                Press(sheet, wxID_OK);
                EXPECT_TRUE(sheet.IsShown());
                EXPECT_TRUE(Messaged(orva::IntegerRangeMessage(1, 8)));
                // A refused page writes nothing (the track was written when its table was saved).
                for (const char* file : {"_tidalcnt.dat", "_n_karl.dat", "_wave.dat", "_wvsed.dat", "_wind_his.dat"})
                    EXPECT_FALSE(std::filesystem::exists(stem + file)) << file;
                EXPECT_TRUE(std::filesystem::exists(stem + "_besttrack.dat"));
                // Five is within 1 to 8, so the page can be left and the OK at the end is
                // accepted.
                Type(*wave, 1702, "5");

                CPageBase* sediment = sheet.PageOf(ParameterPage::CoastSediment);
                EXPECT_TRUE(sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::CoastSediment)));
                Choose(*sediment, 1610, 1);  // "Van Rijn"
                // The boundary condition page belongs to the coastal mode too. Moving to it also
                // shows that the sediment page lets the user leave.
                EXPECT_TRUE(sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::BoundaryConditionFile)));
                return true;
            },
            [&](CPSSetParameters& sheet) { openedOn = sheet.ActivePage()->Caption().ToStdWstring(); });
    });
    // The script above has not run yet. Old files are removed first, so any file found afterwards
    // was written by this command; removing one that does not exist is no error.
    for (const char* file : files)
        std::filesystem::remove(stem + file);
    Command(33125);
    EXPECT_EQ(openedOn, L"Tidal");
    // The order is that of the button presses: tidal page, storm page, wave page.
    EXPECT_EQ(tables, (std::vector<std::wstring>{L"Unsteady Wind", L"Track Data", L"Offshore Wave"}));
    for (const char* file : files)
        EXPECT_TRUE(std::filesystem::exists(stem + file)) << file;

    CFFOrva2d_parameters fresh;
    fresh.m_caseFolder = Record().m_caseFolder;
    fresh.m_fileStem = Record().m_fileStem;
    fresh.ReadCoastalFiles();
    // Position 1 of the flow list reads back as 2, and position 0 of the boundary list as 1, as
    // both are stored counting from 1.
    EXPECT_EQ(fresh.m_coastFlowType, 2);
    EXPECT_EQ(fresh.m_openBoundaryType, 1);
    EXPECT_EQ(fresh.m_tideConstituentCount, 2);
    EXPECT_DOUBLE_EQ(fresh.m_tidePeriod[1], 43200);
    // Only the filled rows count: two for the wind and three for the track on the next line.
    EXPECT_EQ(fresh.m_windHistoryCount, 2);
    EXPECT_EQ(fresh.m_trackPointCount, 3);
    EXPECT_EQ(fresh.m_waveSpectrum, 3);
    EXPECT_EQ(fresh.m_fullPlane, 1);
    EXPECT_DOUBLE_EQ(fresh.m_waveMinAngle, -170);
    EXPECT_EQ(fresh.m_structureTypeCount, 5);
    EXPECT_EQ(fresh.m_coastSedimentModel, 2);
    // The offshore table: two records of six values after the settings.
    CWHScalarField* smax = parameter_io::FindSeries(*Record().m_waveSeries, L"WAVE_SMAX");
    ASSERT_NE(smax, nullptr);
    // Index 1 is the second record, and 26 is row 2, column 6 of the table.
    EXPECT_DOUBLE_EQ(parameter_io::SeriesValue(*smax, 1), 26);
    EXPECT_EQ(Record().m_waveRecordCount, 2);

    // The confirmed track is the one the plane draws.
    CGLStructuredMeshPlane* plane = view->m_renderer->GetFirstPlaneSet()->GetFirstPlane();
    ASSERT_NE(plane, nullptr);
    ASSERT_EQ(plane->m_stormTrackCount, 3);
    // The cells name their source again: 31 is row 3, column 1, the 12 below is row 1, column 2,
    // and 25 is row 2, column 5.
    EXPECT_DOUBLE_EQ(plane->m_stormTimes[2], 31);
    EXPECT_DOUBLE_EQ(plane->m_stormX[0], 12);
    EXPECT_DOUBLE_EQ(plane->m_stormRadius[1], 25);
}

// Uses the real editor in place of a script, types a short rain table into it and checks the
// series it leaves in the record.
TEST_F(ParameterCommandsTest, SetRainEditsTheRecordsRainSeriesInTheSpreadSheetEditor)
{
    InstallShellDialogs();
    InstallParameterDialogs();
    CWHFieldSet& rain = *Record().m_rainSeries;
    // Both series are removed so that the command has to start from an empty table and make them
    // itself.
    parameter_io::RemoveSeries(rain, L"Rain_Time");
    parameter_io::RemoveSeries(rain, L"Rain_Intensity");
    const std::string rainFile = CaseFile(".rain");
    // The example may or may not have a rain file, so its state is noted now and compared at the
    // end.
    const bool rainFileBefore = std::filesystem::exists(rainFile);
    int shown = 0;
    // The command blocks in the editor's modal loop, so the user's part is queued beforehand and
    // runs from inside that loop.
    wxTheApp->CallAfter([&] {
        for (wxWindow* top : wxTopLevelWindows) {
            // Other top-level windows, such as the frame, are in the list too; only an editor that
            // is shown modally is driven.
            auto* editor = dynamic_cast<CDLGXYPLOTTEST*>(top);
            if (!editor || !editor->IsModal())
                continue;
            ++shown;
            EXPECT_EQ(editor->GetTitle(), "Rain Intensity");
            EXPECT_EQ(editor->Grid()->GetColLabelValue(0), "Time (sec)");
            EXPECT_EQ(editor->Grid()->GetColLabelValue(1), "Intensity (m/s)");
            EXPECT_EQ(editor->Grid()->GetCellValue(1, 0), "0.000000");
            EXPECT_EQ(dynamic_cast<wxTextCtrl*>(editor->FindWindow(1594))->GetValue(), "2");
            // Values go straight into the grid's table, so no cell editor has to be opened and
            // closed.
            editor->Grid()->GetTable()->SetValue(1, 0, "600");
            editor->Grid()->GetTable()->SetValue(2, 0, "1200");
            editor->Grid()->GetTable()->SetValue(2, 1, "0.0001");
            // The editor asks before it stores, so the Yes is queued ahead of the OK.
            seams.messageBox.QueueAnswer(orva::kAnswerYes);
            Press(*editor, wxID_OK);
        }
    });
    Command(33175);
    // If the editor had not been found, none of the checks in the queued function would have run,
    // and this line makes that a failure.
    EXPECT_EQ(shown, 1);
    CWHScalarField* time = parameter_io::FindSeries(rain, L"Rain_Time");
    CWHScalarField* intensity = parameter_io::FindSeries(rain, L"Rain_Intensity");
    ASSERT_NE(time, nullptr);
    ASSERT_NE(intensity, nullptr);
    // Three points: row 0, which was left alone, and the rows set to 600 and 1200.
    ASSERT_EQ(time->GetValueCount(), 3);
    EXPECT_DOUBLE_EQ(time->GetValue(1), 600);
    EXPECT_DOUBLE_EQ(time->GetValue(2), 1200);
    EXPECT_DOUBLE_EQ(intensity->GetValue(2), 0.0001);
    EXPECT_EQ(std::filesystem::exists(rainFile), rainFileBefore);  // the command writes no file
}

// Imports a table with one chemical and checks the record and the rewritten file, then tries a
// table that does not exist.
TEST_F(ParameterCommandsTest, ChemicalPropertiesImportRewritesTheChemicalProperties)
{
    CFFOrva2d_parameters& record = Record();
    record.m_caseFolder = orva::Widen(folder / "river_reach/river_reach_Case-1");
    record.m_fileStem = L"river_reach";
    const std::string table = folder / "benzene.txt";
    // The values follow the header: water decay 0.5, sediment decay 0, Koc 100, weight 78.1 and
    // Henry 0.0055.
    std::ofstream(table) << "Name Water Sediment Koc Weight Henry\nBenzene 0.5 0 100 78.1 0.0055\n";
    seams.fileChooser.QueueResult({orva::Widen(table)});
    Command(33066);
    ASSERT_EQ(seams.fileChooser.Requests().size(), 1u);
    const orva::FileChooserRequest& request = seams.fileChooser.Requests()[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.caption, L"Import Chemical properties");
    EXPECT_EQ(request.filter, L"Chemical Properties Files (*.txt)|*.txt||");
    EXPECT_EQ(request.defaultExtension, L"txt");
    // The table gives the decay per day and the record keeps it per second, so 0.5 is divided by
    // 86400, about 5.8e-6.
    EXPECT_DOUBLE_EQ(record.m_decayRateWater, 0.5 / 86400);
    EXPECT_DOUBLE_EQ(record.m_decayRateSediment, 0);
    // This value is not taken over as it stands: a Koc of 100 in the table gives a partition
    // coefficient of 15.
    EXPECT_DOUBLE_EQ(record.m_partitionCoefficient, 15);
    EXPECT_DOUBLE_EQ(record.m_molecularWeight, 78.1);
    EXPECT_DOUBLE_EQ(record.m_henryConstant, 0.0055);
    // The file must be there first, or its absence after the failed import below would prove
    // nothing.
    ASSERT_TRUE(std::filesystem::exists(CaseFile(".ch_pmt")));

    // A table that cannot be opened changes and rewrites nothing.
    std::filesystem::remove(CaseFile(".ch_pmt"));
    seams.fileChooser.QueueResult({orva::Widen(folder / "missing.txt")});
    Command(33066);
    EXPECT_FALSE(std::filesystem::exists(CaseFile(".ch_pmt")));
    EXPECT_DOUBLE_EQ(record.m_molecularWeight, 78.1);
}

// Apply turns the roughness conversion on and Cancel closes the sheet; the geometry file must
// still be rewritten, and just once.
TEST_F(ParameterCommandsTest, GeometryIsRewrittenAfterApplyThenCancelOnlyOnce)
{
    const std::string geometry = CaseFile(".geo");
    // Taken before the file is overwritten, to judge the size of the rewritten one later.
    const auto size = std::filesystem::file_size(geometry);
    // The marker is written here behind the window's back: the rewrite asks first, and Yes
    // replaces it.
    std::ofstream(geometry, std::ios::trunc) << "marker";
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    int runs = 0;
    orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
        ++runs;
        return RunSheet(request, [](CPSSetParameters& sheet) {
            CPageBase* roughness = sheet.PageOf(ParameterPage::BedRoughness);
            EXPECT_TRUE(sheet.SetActivePage(sheet.Logic().IndexOf(ParameterPage::BedRoughness)));
            auto* convert = dynamic_cast<wxCheckBox*>(roughness->FindWindow(1930));
            EXPECT_NE(convert, nullptr);
            if (!convert)
                return false;
            // A check box changed in code sends no event, so the page would not learn of it
            // without the one built below.
            convert->SetValue(true);
            wxCommandEvent event(wxEVT_CHECKBOX, 1930);
            event.SetEventObject(convert);
            event.SetInt(1);
            convert->ProcessWindowEvent(event);
            // Apply has to store the setting before the sheet ends with Cancel, or there would be
            // nothing to rewrite for.
            Press(sheet, CSheetBase::kApplyId);
            return false;  // then Cancel
        });
    });
    Command(32903);
    EXPECT_EQ(runs, 1);
    // A single question means a single rewrite, although both Apply and the closing of the sheet
    // had a chance to trigger one.
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_NE(seams.messageBox.Calls()[0].text.find(L"was changed since this program last read or wrote it"),
              std::wstring::npos);
    seams.messageBox.Clear();
    EXPECT_NE(Read(".geo"), "marker");
    // Only a lower bound is checked, as the rewritten text need not match the original byte for
    // byte; the six-byte marker would fall far below it.
    EXPECT_GE(std::filesystem::file_size(geometry), size / 2);
    EXPECT_EQ(Record().m_convertRoughnessInGeo, 0);

    // The flag was cleared: the next Cancel leaves the file.
    std::ofstream(geometry, std::ios::trunc) << "marker";
    orva::ScriptedDialog<ParameterSheetRequest> cancel([](ParameterSheetRequest&) { return orva::kDialogCancel; });
    // No answer is queued this time, because the command is not expected to ask or to write.
    Command(32903);
    EXPECT_EQ(Read(".geo"), "marker");
}

// A run keeps its own copy of the flow parameters. Opening it from the run properties must show
// that copy and leave the case's record as it was.
TEST_F(ParameterCommandsTest, CasePropertiesShowARunsFlowParametersInTheSheet)
{
    CFFOrva2d_parameters& record = *view->CaseManager()->m_parameters;
    // The record is pointed at the run's file name for one write, so its own folder and stem are
    // kept here and put back right after.
    const std::wstring caseFolder = record.m_caseFolder, stem = record.m_fileStem;
    record.m_caseFolder = orva::Widen(folder / "river_reach/river_reach_Case-1");
    record.m_fileStem = L"river_reach_Run-2(Rest)";
    record.m_timeStep = 0.25;
    ASSERT_EQ(record.WriteFlowParameters(), 1);
    record.m_caseFolder = caseFolder;
    record.m_fileStem = stem;
    // A different value in the live record, so the 0.25 seen later can come only from the run's
    // file.
    record.m_timeStep = 0.5;

    orva::ScriptedDialog<CCaseInfoModel> caseInfo([](CCaseInfoModel& m) {
        // The order matters: the model is filled first, then the run is picked, and only then can
        // its parameters be opened. That last call brings up the sheet script below while this one
        // is still running.
        m.OnInitDialog();
        m.OnSelchangeRun(L"Run-2");
        m.OnViewEditFlowParameters();
        return orva::kDialogCancel;
    });
    std::vector<std::wstring> shown;
    double timeStep = 0;
    orva::ScriptedDialog<ParameterSheetRequest> sheet([&](ParameterSheetRequest& request) {
        shown.push_back(request.caption + L"|" + request.caseName + L"|" + std::to_wstring(request.mode));
        EXPECT_NE(request.record, &record) << "the run's copies are read into a record of their own";
        // The only file this record may write is the run's own flow file, so the case's files are
        // out of its reach.
        EXPECT_EQ(request.record->m_writableFiles,
                  std::vector<std::string>{folder / "river_reach/river_reach_Case-1/river_reach_Run-2(Rest).flw_pmt"});
        EXPECT_EQ(request.modelKind, view->Global().m_modelKind);
        // Copied while the sheet is open, since the request's record need not outlive the command.
        timeStep = request.record->m_timeStep;
        return orva::kDialogCancel;
    });
    Command(32967);  // run properties
    EXPECT_EQ(caseInfo.Runs(), 1);
    // The caption names the case and the run, while the case name passed along is the plain one;
    // the mode is 0, the flow sheet.
    EXPECT_EQ(shown, std::vector<std::wstring>{L"Set Flow Parameters (Case-1_Run-2)|Case-1|0"});
    EXPECT_DOUBLE_EQ(timeStep, 0.25);
    // The live record must still carry the case's own folder and stem after the run's file has
    // been read.
    EXPECT_EQ(record.m_fileStem, stem);
    EXPECT_EQ(record.m_caseFolder, caseFolder);
}
