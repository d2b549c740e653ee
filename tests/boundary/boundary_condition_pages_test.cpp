// The page models of the boundary-condition sheet: what each takes from its string when
// first shown, its imports (file dialog, check, copy into the case folder, viewer) and the
// store into the string.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "boundary/coast_bc_model.h"
#include "boundary/inlet_bc_model.h"
#include "boundary/outlet_bc_model.h"
#include "boundary/series_file_checks.h"
#include "boundary/series_import.h"
#include "boundary/thermal_bc_model.h"
#include "datastore/spread_sheet_model.h"
#include "parameters/series_sheet_model.h"
#include "platform/data_exchange.h"
#include "platform/dialog_seam.h"
#include "tests/boundary/boundary_case.h"

namespace {

using orva::test::NodeStringSetCase;

// The "Spread Sheet" editor's user: notes the caption, rows and first column it is shown.
struct Viewer {
    // Copied out of the model while the dialog runs, so a test can check it after the handler has
    // returned.
    struct Shown {
        std::wstring caption;
        int rows;
        std::vector<double> time;
    };
    std::vector<Shown> shown;
    // Stands in for the user while the page waits. The controls are loaded and the grid filled
    // before any cell is read; entries start at row 1 and column 1 holds the time. The answer is
    // Cancel, so the viewer itself saves nothing. The lambda holds this, so a Viewer must stay
    // where it was built.
    orva::ScriptedDialog<CSpreadSheetModel> dialog{[this](CSpreadSheetModel& m) {
        orva::ScriptedControls controls;
        orva::LoadControls(m, controls);
        m.FillGrid();
        std::vector<double> time;
        for (int r = 1; r <= m.Ordinates(); ++r)
            time.push_back(std::stod(m.Cells().Text(r, 1)));
        shown.push_back({m.Caption(), m.Ordinates(), time});
        return orva::kDialogCancel;
    }};
};

// GoogleTest builds a new fixture for each test, so the folder, the queued answers and the list of
// shown sheets start afresh.
class BoundaryPageTest : public testing::Test {
protected:
    // Keeps the picked file outside the case folder, so a test can tell it from the copy the
    // import makes.
    std::string Picked(const std::string& name, const std::string& content)
    {
        c.folder.WriteFile("picked/" + name, content);
        return c.folder / ("picked/" + name);
    }
    // Answers one file dialog, so it has to be queued before the handler that opens the dialog is
    // called.
    void Choose(const std::string& path) { c.seams.fileChooser.QueueResult({orva::Widen(path)}); }
    std::string CaseCopy(const std::string& name) const { return c.folder.ReadFile("reach_Case-1/" + name); }
    bool CaseHas(const std::string& name) const { return std::filesystem::exists(c.folder / ("reach_Case-1/" + name)); }

    NodeStringSetCase c;
    Viewer viewer;
};

// ---- inlet ----

TEST_F(BoundaryPageTest, InletInitialisationPerFlowAndSedimentType)
{
    struct Case {
        int flowType, sedimentType;
        int checked;                 // the flow radio button left checked
        bool dischargeBox, hydrographBox, wsBox, deleteFlow;
        bool bedBox, suspendedBox, deleteSediment;
        // Differs from the string's flow type in the first row alone: a string with flow type 0 is
        // shown as type 2, total discharge.
        int pageFlowType;
    };
    // Flow types 2, 3 and 4 enable one box each and type 1 none; type 0 enables the discharge box
    // but not the delete button. For sediment, types 1, 3 and 4 enable the bed-load box and types
    // 2, 3 and 5 the suspended one. Type 8 enables neither, yet its delete button is enabled like
    // that of every other non-zero type here.
    const Case cases[] = {
        {0, 0, 1057, true, false, false, false, false, false, false, 2},
        {1, 1, 1057, false, false, false, true, true, false, true, 1},
        {2, 2, 1057, true, false, false, true, false, true, true, 2},
        {3, 3, 1058, false, true, false, true, true, true, true, 3},
        {4, 4, 1759, false, false, true, true, true, false, true, 4},
        {2, 5, 1057, true, false, false, true, false, true, true, 2},
        {2, 8, 1057, true, false, false, true, false, false, true, 2},
    };
    for (const Case& k : cases) {
        // The trace number names the failing row: flow type 2 with sediment type 5 prints 25.
        SCOPED_TRACE(k.flowType * 10 + k.sedimentType);
        // Added with kind 2, so finding kind 1 below proves that Initialise writes the kind into
        // the string without waiting for StoreValues.
        CWHBndNodeString* s = c.Add(L"reach", 0, 1, 0, 4, 2, k.flowType);
        s->m_sedimentType = k.sedimentType;
        s->m_value = 12.5;
        s->m_angle = 30;
        s->SetInletSeriesFile(L"in.dhg");
        CFlwSedBCModel m(&c.manager, s);
        m.Initialise();
        EXPECT_EQ(s->m_kind, 1);
        EXPECT_EQ(m.m_flowType, k.pageFlowType);
        EXPECT_EQ(m.m_discharge, 12.5);
        EXPECT_EQ(m.m_flowAngle, 30);
        // The string holds a single inlet file name; the flow type decides which of the page's two
        // name fields receives it.
        EXPECT_EQ(k.flowType == 4 ? m.m_dischargeWsFile : m.m_hydrographFile, L"in.dhg");
        const auto& st = m.States();
        for (int radio : {1057, 1058, 1759})
            EXPECT_EQ(st.IsChecked(radio), radio == k.checked) << radio;
        EXPECT_EQ(st.IsEnabled(1059), k.dischargeBox);
        EXPECT_EQ(st.IsEnabled(1060), k.hydrographBox);
        EXPECT_EQ(st.IsEnabled(1760), k.wsBox);
        EXPECT_EQ(st.IsEnabled(1066), k.deleteFlow);
        EXPECT_EQ(st.IsEnabled(1085), k.bedBox);
        EXPECT_EQ(st.IsEnabled(1084), k.suspendedBox);
        EXPECT_EQ(st.IsEnabled(1065), k.deleteSediment);
    }
    EXPECT_TRUE(viewer.shown.empty());  // no hydrograph file exists in the case folder
}

TEST_F(BoundaryPageTest, InletShowsItsHydrographAtInitialisationAndStoresInOrder)
{
    // The file has to exist under the name the string carries, otherwise Initialise opens no
    // viewer. The first column, 0 and 3600, is what the viewer records as time.
    c.folder.WriteFile("reach_Case-1/in.dsg", "2\n0 5 1\n3600 6 2\n");
    CWHBndNodeString* s = c.Add(L"reach", 0, 1, 0, 4, 1, 4);
    s->SetInletSeriesFile(L"in.dsg");
    CFlwSedBCModel m(&c.manager, s);
    m.Initialise();
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].caption, L"Discharge+WS Hydrograph");
    EXPECT_EQ(viewer.shown[0].time, (std::vector<double>{0, 3600}));

    m.m_flowAngle = 15;
    m.m_discharge = 7;
    // A decoy: the page is on flow type 4, whose name Initialise put into m_dischargeWsFile, so
    // StoreValues has to choose by flow type and pass this one over.
    m.m_hydrographFile = L"other.dhg";
    m.m_bedLoadFile = L"b.bbc";
    m.m_suspendedLoadFile = L"s.sbc";
    m.m_sedimentType = 3;
    EXPECT_EQ(m.StoreValues(), 1);
    EXPECT_EQ(s->m_angle, 15);
    EXPECT_EQ(s->m_value, 7);
    EXPECT_EQ(s->GetInletSeriesFile(), L"in.dsg");  // flow type 4 keeps the ".dsg" name
    EXPECT_EQ(s->GetBedLoadFile(), L"b.bbc");
    EXPECT_EQ(s->GetSuspendedLoadFile(), L"s.sbc");
    EXPECT_EQ(s->m_sedimentType, 3);
}

TEST_F(BoundaryPageTest, InletHydrographImportCopiesChecksAndAlwaysSetsTheFlowType)
{
    CWHBndNodeString* s = c.Add(L"reach", 2, 7, 6, 7, 1, 2);
    CFlwSedBCModel m(&c.manager, s);
    m.Initialise();
    m.m_hydrographFile = L"old.dhg";

    // Cancelled: type 3, the old name kept, the page modified.
    c.seams.fileChooser.QueueCancel();
    // Returns true although no file was taken, because the flow type has changed; the outlet page
    // returns false in the same situation.
    EXPECT_TRUE(m.OnDischargeHydrograph());
    EXPECT_EQ(m.m_flowType, 3);
    EXPECT_EQ(m.m_hydrographFile, L"old.dhg");
    EXPECT_FALSE(m.States().IsEnabled(1059));
    EXPECT_TRUE(m.States().IsChecked(1058));
    EXPECT_EQ(c.seams.fileChooser.Requests().back().caption, L"Open a Discharge Hydrograph File");

    // Rejected: its message with the kind's caption; still type 4 for the twin.
    Choose(Picked("bad.dsg", "2\n0 1 2 3\n"));
    EXPECT_TRUE(m.OnDischargeWaterSurface());
    EXPECT_EQ(m.m_flowType, 4);
    EXPECT_TRUE(m.m_dischargeWsFile.empty());
    ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(c.seams.messageBox.Calls()[0].text, L"Line No. 2 should contain two or three entries.");
    EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Discharge+WS Hydrograph File Error");

    // Taken: copied under the string's name and shown with the last entry's column count.
    Choose(Picked("good.dhg", "2\n0 1\n3600 2\n"));
    EXPECT_TRUE(m.OnDischargeHydrograph());
    EXPECT_EQ(m.m_hydrographFile, L"Inlet_I=3_7_At J=8.dhg");
    EXPECT_EQ(CaseCopy("Inlet_I=3_7_At J=8.dhg"), "2\n0 1\n3600 2\n");
    // One sheet in all: neither the cancelled nor the rejected import opened the viewer.
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].caption, L"Discharge Hydrograph");
    // The import changed the page's own fields; storing is what carries the new name and flow type
    // 3 over to the string.
    m.StoreValues();
    EXPECT_EQ(s->GetInletSeriesFile(), L"Inlet_I=3_7_At J=8.dhg");
    EXPECT_EQ(s->m_flowType, 3);
}

TEST_F(BoundaryPageTest, InletHydrographEditedInTheSheetIsSavedOnYesAndKeptOnNo)
{
    CWHBndNodeString* s = c.Add(L"reach", 2, 7, 6, 7, 1, 2);
    const std::string copy = "Inlet_I=3_7_At J=8.dhg";
    int runs = 0;
    bool answerYes = true;
    // Built after the fixture's viewer, this dialog is the one the page reaches, as the run count
    // shows. It plays both passes of the test, with answerYes choosing how the sheet is closed.
    orva::ScriptedDialog<CSpreadSheetModel> user([&](CSpreadSheetModel& m) {
        ++runs;
        orva::ScriptedControls controls;
        orva::LoadControls(m, controls);
        m.FillGrid();
        // The empty line after the count is skipped, so the two entries fill rows 1 and 2.
        EXPECT_EQ(m.Ordinates(), 2);
        EXPECT_EQ(m.Cells().Text(2, 2), "20.000000");
        m.Cells().SetText(2, 2, "abc");
        // Row 3 lies past the two loaded entries; filling it adds an entry, and the saved count
        // grows to 3.
        m.Cells().SetText(3, 1, "7200");
        m.Cells().SetText(3, 2, "15");
        if (!answerYes) {
            // OnOK asks its question while it runs, so the answer has to be queued first. With No
            // the sheet closes even though "abc" still stands in a cell, since nothing is to be
            // written.
            c.seams.messageBox.QueueAnswer(orva::kAnswerNo);
            EXPECT_TRUE(m.OnOK(controls));
            return orva::kDialogOk;
        }
        c.seams.messageBox.QueueAnswer(orva::kAnswerYes);
        // With Yes the cells are checked before saving: the sheet stays open and RefusedCell tells
        // where the bad text is.
        EXPECT_FALSE(m.OnOK(controls));
        EXPECT_EQ(m.RefusedCell().row, 2);
        EXPECT_EQ(m.RefusedCell().column, 2);
        EXPECT_EQ(c.seams.messageBox.Texts().back(), L"Please enter a number.\nRow 2, column \"Discharge (cms)\": \"abc\"");
        m.Cells().SetText(2, 2, "25.5");
        // The refused attempt used up its answer, and the next OnOK asks again.
        c.seams.messageBox.QueueAnswer(orva::kAnswerYes);
        EXPECT_TRUE(m.OnOK(controls));
        return orva::kDialogOk;
    });
    // A hydrograph with an empty line after its count, edited once the page took it.
    CFlwSedBCModel m(&c.manager, s);
    m.Initialise();
    Choose(Picked("q.dhg", "2\n\n0 10\n3600 20\n"));
    EXPECT_TRUE(m.OnDischargeHydrograph());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(m.m_hydrographFile, orva::Widen(copy));
    // The file is written anew from the grid rather than patched: the count is 3, the empty line
    // is gone and tabs separate the columns.
    const std::string saved = "3\n0\t10\n3600\t25.5\n7200\t15\n";
    EXPECT_EQ(CaseCopy(copy), saved);
    EXPECT_EQ(c.folder.ReadFile("picked/q.dhg"), "2\n\n0 10\n3600 20\n");  // the picked file stays
    // What the sheet writes has to pass the check for discharge hydrographs, so that the copy can
    // be imported again.
    EXPECT_TRUE(CheckSeriesFile(SeriesFileKind::DischargeHydrograph, orva::Widen(c.folder / ("reach_Case-1/" + copy))).ok);
    // Puts the copy's name and flow type 3 into the string, where the second page looks for them.
    m.StoreValues();

    // Opened again with the page, edited and answered No: the file stays as saved.
    answerYes = false;
    // Back to two entries, because the dialog again expects two ordinates and 20.000000 in row 2.
    c.folder.WriteFile("reach_Case-1/" + copy, "2\n0 10\n3600 20\n");
    CFlwSedBCModel again(&c.manager, s);
    again.Initialise();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(CaseCopy(copy), "2\n0 10\n3600 20\n");
}

TEST_F(BoundaryPageTest, AFailedCopyIsReportedAndTheOldNameKept)
{
    CWHBndNodeString* s = c.Add(L"reach", 2, 7, 6, 7, 1, 3);
    CFlwSedBCModel m(&c.manager, s);
    m.Initialise();
    m.m_hydrographFile = L"old.dhg";
    // A folder where the copy should go makes the copy fail.
    std::filesystem::create_directories(c.folder / "reach_Case-1/Inlet_I=3_7_At J=8.dhg");
    Choose(Picked("good.dhg", "1\n0 1\n"));
    m.OnDischargeHydrograph();
    EXPECT_EQ(m.m_hydrographFile, L"old.dhg");
    // The file itself is valid, so the copy is the step that fails and its message is the only
    // one.
    ASSERT_EQ(c.Messages(), (std::vector<std::wstring>{boundary::kCopyFailedMessage}));
    EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Discharge Hydrograph File Error");
    EXPECT_TRUE(viewer.shown.empty());
}

TEST_F(BoundaryPageTest, PickingTheCaseFolderCopyItselfLeavesItWhole)
{
    CWHBndNodeString* s = c.Add(L"reach", 2, 7, 6, 7, 1, 3);
    c.folder.WriteFile("reach_Case-1/Inlet_I=3_7_At J=8.dhg", "1\n0 9\n");
    CFlwSedBCModel m(&c.manager, s);
    m.Initialise();
    // Source and target are the same path here. A copy that opened its target for writing first
    // would empty the file before reading it.
    Choose(c.folder / "reach_Case-1/Inlet_I=3_7_At J=8.dhg");
    m.OnDischargeHydrograph();
    EXPECT_EQ(m.m_hydrographFile, L"Inlet_I=3_7_At J=8.dhg");
    EXPECT_EQ(CaseCopy("Inlet_I=3_7_At J=8.dhg"), "1\n0 9\n");
    EXPECT_TRUE(c.Messages().empty());
}

TEST_F(BoundaryPageTest, InletSedimentTypesAfterImports)
{
    const std::string sbc = Picked("s.sbc", "1 2\n0 1 1\n1 1 1\n");
    const std::string bbc = Picked("b.bbc", "1 1\n0 1 1\n");
    // Each row imports both files in one of the two orders and gives the sediment type expected
    // after the first and after the second.
    struct Case {
        int modelKind;
        bool bedFirst;
        int afterFirst, afterBoth;
        const char* suspendedCopy;
    };
    // With model kind 0 the order does not matter: 2 for suspended load, 1 for bed load, 3 for
    // both. With model kind 8 it does: suspended load gives 8 and the bed load after it 3, but bed
    // load gives 1 and the suspended load after it 8. Model kind 8 also changes the copy's
    // extension from .sbc to .cbc.
    for (const Case& k : {Case{0, false, 2, 3, "Inlet_J=2_5_At I=1.sbc"}, Case{0, true, 1, 3, "Inlet_J=2_5_At I=1.sbc"},
                          Case{8, false, 8, 3, "Inlet_J=2_5_At I=1.cbc"}, Case{8, true, 1, 8, "Inlet_J=2_5_At I=1.cbc"}}) {
        SCOPED_TRACE(k.modelKind * 10 + k.bedFirst);
        c.global->m_modelKind = k.modelKind;
        CWHBndNodeString* s = c.Add(L"reach", 0, 1, 0, 4, 1, 2);
        CFlwSedBCModel m(&c.manager, s);
        m.Initialise();
        Choose(k.bedFirst ? bbc : sbc);
        EXPECT_TRUE(k.bedFirst ? m.OnImportBbcFile() : m.OnImportSbcFile());
        EXPECT_EQ(m.m_sedimentType, k.afterFirst);
        EXPECT_TRUE(m.States().IsEnabled(1065));
        Choose(k.bedFirst ? sbc : bbc);
        EXPECT_TRUE(k.bedFirst ? m.OnImportSbcFile() : m.OnImportBbcFile());
        EXPECT_EQ(m.m_sedimentType, k.afterBoth);
        EXPECT_EQ(m.m_suspendedLoadFile, orva::Widen(k.suspendedCopy));
        EXPECT_EQ(m.m_bedLoadFile, L"Inlet_J=2_5_At I=1.bbc");
        // The imports publish the names in the global data at once, before any StoreValues.
        EXPECT_EQ(c.global->m_suspendedLoadBoundaryFile, m.m_suspendedLoadFile);
        EXPECT_EQ(c.global->m_bedLoadBoundaryFile, m.m_bedLoadFile);
        EXPECT_TRUE(CaseHas(k.suspendedCopy));
        // A rejected file changes nothing.
        Choose(Picked("bad.bbc", "2 1\n0 1\n"));
        EXPECT_FALSE(m.OnImportBbcFile());
        EXPECT_EQ(m.m_sedimentType, k.afterBoth);
        EXPECT_TRUE(m.OnDeleteSedimentBC());
        EXPECT_EQ(m.m_sedimentType, 0);
        EXPECT_TRUE(m.m_bedLoadFile.empty() && m.m_suspendedLoadFile.empty());
        EXPECT_FALSE(m.States().IsEnabled(1065));
        EXPECT_FALSE(c.global->m_bedLoadBoundaryFile.empty());  // the shared names stay
    }
}

TEST_F(BoundaryPageTest, InletDeleteFlowAndTotalDischarge)
{
    CWHBndNodeString* s = c.Add(L"reach", 0, 1, 0, 4, 1, 3);
    s->SetInletSeriesFile(L"x.dhg");
    s->m_value = 4;
    s->m_angle = 9;
    CFlwSedBCModel m(&c.manager, s);
    m.Initialise();
    // Returns false although it switches the page from type 3 to type 2 and swaps the enabled
    // boxes.
    EXPECT_FALSE(m.OnTotalDischarge());
    EXPECT_EQ(m.m_flowType, 2);
    EXPECT_TRUE(m.States().IsEnabled(1059));
    EXPECT_FALSE(m.States().IsEnabled(1060));
    EXPECT_TRUE(m.OnDeleteFlowBC());
    EXPECT_EQ(m.m_flowType, 0);
    EXPECT_EQ(m.m_discharge, 0);
    EXPECT_EQ(m.m_flowAngle, 0);
    EXPECT_TRUE(m.m_hydrographFile.empty());
    EXPECT_FALSE(m.States().IsEnabled(1066));
    // Flow type 0 has no radio button of its own; 1057 is checked for it, as it is at
    // initialisation.
    EXPECT_TRUE(m.States().IsChecked(1057));
}

TEST_F(BoundaryPageTest, InletBoxesExchangeAndRefuseText)
{
    CWHBndNodeString* s = c.Add(L"reach", 0, 1, 0, 4, 1, 2);
    CFlwSedBCModel m(&c.manager, s);
    m.Initialise();
    orva::ScriptedControls controls;
    // The controls have to be filled from the model first, so that the fetch below finds valid
    // text in the boxes this test leaves alone.
    orva::LoadControls(m, controls);
    controls.SetText(1059, L"abc");
    EXPECT_FALSE(orva::FetchControls(m, controls));
    EXPECT_EQ(c.Messages().size(), 1u);
    // The focus is left on the refused box, where the user has to correct the text.
    EXPECT_EQ(controls.FocusedControl(), 1059);
    controls.SetText(1059, L"25.5");
    ASSERT_TRUE(orva::FetchControls(m, controls));
    EXPECT_EQ(m.m_discharge, 25.5);
}

// ---- outlet ----

TEST_F(BoundaryPageTest, OutletInitialisationPerFlowType)
{
    struct Case {
        int flowType;
        int checked;
        bool level, rating, stage, tidal, deleteFlow;
        int pageFlowType;
    };
    // Type 0 is shown as type 1 but with the level, rating and stage boxes all enabled and no
    // delete button. Types 1, 3 and 4 enable their own box, type 2 none of the three, and the
    // tidal box goes with type 4 alone.
    for (const Case& k : {Case{0, 1070, true, true, true, false, false, 1}, Case{1, 1070, true, false, false, false, true, 1},
                          Case{2, 1069, false, false, false, false, true, 2},
                          Case{3, 1072, false, true, false, false, true, 3},
                          Case{4, 1074, false, false, true, true, true, 4}}) {
        SCOPED_TRACE(k.flowType);
        CWHBndNodeString* s = c.Add(L"reach", 9, 0, 9, 5, 0, k.flowType);
        s->m_value = CWHBndNodeString::kNotGiven;
        s->m_option = 1;
        s->SetOutletSeriesFile(L"o.rcv");
        COutletBCModel m(&c.manager, s, 0);
        m.Initialise();
        EXPECT_EQ(s->m_kind, 2);
        EXPECT_EQ(m.m_flowType, k.pageFlowType);
        // The marker for a value not given reaches the page unchanged; the thermal page shows 0
        // for it instead.
        EXPECT_EQ(m.m_waterLevel, CWHBndNodeString::kNotGiven);
        EXPECT_EQ(m.m_tidalEffects, 1);
        // The check mark follows the stored option for every flow type, also where the box is
        // disabled.
        EXPECT_TRUE(m.States().IsChecked(1209));
        for (int radio : {1069, 1070, 1072, 1074})
            EXPECT_EQ(m.States().IsChecked(radio), radio == k.checked) << radio;
        EXPECT_EQ(m.States().IsEnabled(1071), k.level);
        EXPECT_EQ(m.States().IsEnabled(1073), k.rating);
        EXPECT_EQ(m.States().IsEnabled(1075), k.stage);
        EXPECT_EQ(m.States().IsEnabled(1209), k.tidal);
        EXPECT_EQ(m.States().IsEnabled(1077), k.deleteFlow);
        EXPECT_EQ(m.States().IsEnabled(1078), false);  // sediment type 0
        // The string's single outlet file name goes to the rating curve for type 3 and to the
        // stage hydrograph for type 4; for the other types both stay empty.
        EXPECT_EQ(m.m_ratingCurveFile, k.flowType == 3 ? L"o.rcv" : L"");
        EXPECT_EQ(m.m_stageHydrographFile, k.flowType == 4 ? L"o.rcv" : L"");
    }
}

TEST_F(BoundaryPageTest, OutletImportsAndStore)
{
    // J runs past the 6 rows of this mesh, which does not matter here because the range is used
    // for the name: J 9 to 19 at I 4 gives "J=10_20_At I=5".
    CWHBndNodeString* s = c.Add(L"reach", 4, 9, 4, 19, 2, 1);
    COutletBCModel m(&c.manager, s, 0);
    m.Initialise();

    c.seams.fileChooser.QueueCancel();
    // A cancelled dialog returns false, yet the flow type has already become 3.
    EXPECT_FALSE(m.OnRatingCurve());
    EXPECT_EQ(m.m_flowType, 3);
    EXPECT_TRUE(m.m_ratingCurveFile.empty());

    Choose(Picked("r.rcv", "3\n1 10\n2 20\n3 30\n4 40\n"));
    // The count says 3 but four entries follow.
    EXPECT_FALSE(m.OnRatingCurve());
    EXPECT_EQ(c.Messages().back(),
              L"The number of hydrograph entries must be equal to the number given in the first column.");

    // The empty line is not counted as an entry, so the count of 2 is met.
    Choose(Picked("r.rcv", "2\n1 10\n\n2 20\n"));
    EXPECT_TRUE(m.OnRatingCurve());
    EXPECT_EQ(m.m_ratingCurveFile, L"Outlet_J=10_20_At I=5.rcv");
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].caption, L"Rating Curve");
    EXPECT_EQ(viewer.shown[0].time, (std::vector<double>{1, 2}));

    Choose(Picked("t.shg", "1\n0 2.5\n"));
    // Taking a stage hydrograph enables the tidal box, which the next step needs.
    EXPECT_TRUE(m.OnStageHydrograph());
    EXPECT_TRUE(m.States().IsEnabled(1209));
    EXPECT_TRUE(m.OnTidalEffects());
    EXPECT_EQ(m.m_tidalEffects, 1);
    // The tidal flag stays stored when the flow type changes away from 4.
    EXPECT_TRUE(m.OnOpenBoundary());
    m.m_waterLevel = 3.5;
    m.m_flowAngle = 45;
    m.StoreValues();
    EXPECT_EQ(s->m_flowType, 2);
    EXPECT_EQ(s->m_option, 1);
    // The page still holds a rating curve and a stage name, but with flow type 2 neither is
    // stored.
    EXPECT_EQ(s->GetWaterLevelFile(), L"");
    EXPECT_EQ(s->m_value, 3.5);
    EXPECT_EQ(s->m_angle, 45);
    EXPECT_FALSE(m.OnWaterSurfaceLevel());
    m.OnStageHydrograph();  // cancelled (nothing queued): 1209 disabled
    EXPECT_FALSE(m.States().IsEnabled(1209));
    m.StoreValues();
    // The cancelled dialog kept the name from the earlier import, and the stage handler made it
    // the one to store again.
    EXPECT_EQ(s->GetWaterLevelFile(), L"Outlet_J=10_20_At I=5.shg");
}

TEST_F(BoundaryPageTest, OutletSuspendedLoadChecksTheSizeClasses)
{
    // Two classes are defined, so a file whose first line starts with 1 does not fit, whatever its
    // layout.
    c.global->m_sizeClassCount = 2;
    CWHBndNodeString* s = c.Add(L"reach", 4, 9, 4, 19, 2, 1);
    COutletBCModel m(&c.manager, s, 0);
    m.Initialise();
    const wchar_t* classes = L"The size classes in sbc file are incompatiable with the defined size classes!";

    Choose(Picked("a.sbc", "1 1\n0 1 1\n"));  // valid layout, other classes
    EXPECT_FALSE(m.OnImportSBCFile());
    EXPECT_EQ(c.Messages(), (std::vector<std::wstring>{classes}));
    EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");

    c.seams.messageBox.Clear();
    // The first line announces one class and two entries, and a single entry follows.
    Choose(Picked("b.sbc", "1 2\n0 1 1\n"));  // wrong in both ways: both messages, layout first
    EXPECT_FALSE(m.OnImportSBCFile());
    ASSERT_EQ(c.Messages().size(), 2u);
    EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Suspended Sediment BC File Error");
    EXPECT_EQ(c.Messages()[1], classes);

    // Clearing restarts the message list, so the next check sees the messages of the next import
    // alone.
    c.seams.messageBox.Clear();
    Choose((c.folder / "missing.sbc"));
    EXPECT_FALSE(m.OnImportSBCFile());
    // A file that cannot be opened gives one message; the size-class message does not follow it.
    EXPECT_EQ(c.Messages(), (std::vector<std::wstring>{L"File could not be opened."}));

    // Two classes and one entry: after the first two numbers the entry has one number for each
    // class, .5 and .5.
    Choose(Picked("c.sbc", "2 1\n0 1 .5 .5\n"));
    EXPECT_TRUE(m.OnImportSBCFile());
    EXPECT_EQ(m.m_suspendedLoadFile, L"Outlet_J=10_20_At I=5.sbc");
    EXPECT_EQ(m.m_sedimentType, 2);
    EXPECT_TRUE(m.States().IsEnabled(1078));
    EXPECT_TRUE(m.States().IsEnabled(1560));
    EXPECT_TRUE(m.OnDeleteSedimentBC());
    EXPECT_EQ(m.m_sedimentType, 0);
    EXPECT_FALSE(m.States().IsEnabled(1078));
}

// ---- coast ----

TEST_F(BoundaryPageTest, CoastElevationOrSeries)
{
    CWHBndNodeString* s = c.Add(L"reach", 0, 4, 0, 30, 0, 0);
    s->m_value = CWHBndNodeString::kNotGiven;
    CCoastBCModel m(&c.manager, s);
    m.Initialise();
    EXPECT_EQ(s->m_kind, 3);
    EXPECT_TRUE(m.States().IsChecked(1713));
    EXPECT_EQ(m.m_waterLevel, CWHBndNodeString::kNotGiven);

    c.seams.fileChooser.QueueCancel();
    // Cancelling still switches to the series, flow type 1, but the level box 1715 stays enabled;
    // it is disabled once a file is taken.
    EXPECT_FALSE(m.OnTimeSeries());
    EXPECT_EQ(m.m_flowType, 1);
    EXPECT_TRUE(m.States().IsEnabled(1715));
    EXPECT_TRUE(m.States().IsChecked(1714));

    Choose(Picked("tide.shg", "2\n0 1\n3600 1.5\n"));
    EXPECT_TRUE(m.OnTimeSeries());
    EXPECT_EQ(m.m_seriesFile, L"Coast_J=5_31_At I=1.shg");
    EXPECT_FALSE(m.States().IsEnabled(1715));
    EXPECT_EQ(viewer.shown.size(), 1u);
    EXPECT_FALSE(m.OnWaterSurfaceElevation());
    EXPECT_FALSE(m.States().IsEnabled(1715));  // not enabled again
    m.m_waterLevel = 0.75;
    m.StoreValues();
    EXPECT_EQ(s->m_flowType, 0);
    // The series name is stored although the flow type is back to 0, unlike the outlet page, where
    // the flow type decides whether a name is stored.
    EXPECT_EQ(s->GetWaterLevelFile(), L"Coast_J=5_31_At I=1.shg");
    EXPECT_EQ(s->m_value, 0.75);

    // Opened again on the series: shown before the sheet.
    s->m_flowType = 1;
    // The flow type was set to 1 by hand because the store above left 0, and with 0 the page would
    // not start on the series.
    CCoastBCModel again(&c.manager, s);
    again.Initialise();
    EXPECT_TRUE(again.States().IsChecked(1714));
    EXPECT_EQ(again.m_seriesFile, L"Coast_J=5_31_At I=1.shg");
    EXPECT_EQ(viewer.shown.size(), 2u);
}

// ---- thermal ----

TEST_F(BoundaryPageTest, ThermalBindsToItsCompanionAndStoresThere)
{
    CWHBndNodeString* inlet = c.Add(L"reach", 0, 1, 0, 4, 1, 2);
    inlet->m_value = 50;
    // The thermal page uses the series sheet, so the fixture's viewer does not serve it and the
    // test brings its own dialog.
    orva::ScriptedDialog<CSeriesSheetModel> sheet([](CSeriesSheetModel&) { return orva::kDialogOk; });
    CThermalBCModel m(&c.manager, inlet);
    m.Initialise();
    ASSERT_TRUE(m.Bound());
    // The test added a string to the "reach" set alone, so this one with the same indices was made
    // by the page when it bound.
    CWHBndNodeString* thermal = c.Set(L"THBNDSTRING")->GetStringByIndices(0, 1, 0, 4);
    ASSERT_NE(thermal, nullptr);
    EXPECT_EQ(m.m_string, thermal);
    EXPECT_EQ(m.m_interpolationFactor, 0);  // -99999 shows as 0
    EXPECT_EQ(sheet.Runs(), 0);             // no series: nothing opens

    orva::ScriptedControls controls;
    orva::LoadControls(m, controls);
    controls.SetText(1934, L"1.5");
    // 1.5 is a valid number and still refused with a message, while 0.7 passes: the box checks the
    // range as well as the text.
    EXPECT_FALSE(orva::FetchControls(m, controls));
    EXPECT_EQ(c.Messages().size(), 1u);
    controls.SetText(1934, L"0.7");
    ASSERT_TRUE(orva::FetchControls(m, controls));
    m.StoreValues();
    EXPECT_EQ(thermal->m_value, 0.7);
    EXPECT_EQ(inlet->m_value, 50);  // the inlet's discharge is not touched
}

TEST_F(BoundaryPageTest, ThermalImportCopiesLoadsEditsAndRewritesTheCopy)
{
    CWHBndNodeString* inlet = c.Add(L"reach", 0, 1, 0, 4, 1, 2);
    int runs = 0;
    orva::ScriptedDialog<CSeriesSheetModel> sheet([&](CSeriesSheetModel& s) {
        ++runs;
        EXPECT_EQ(s.Kind(), 3);
        EXPECT_EQ(s.Caption(), L"Temperature Profile");
        // The file has an empty line between its entries, which is skipped, so the count of 3
        // holds.
        EXPECT_EQ(s.Ordinates(), 3);
        return orva::kDialogOk;
    });
    CThermalBCModel m(&c.manager, inlet);
    m.Initialise();
    const std::string picked = Picked("t.thg", "3\n0 20 5 10 0\n\n3600 21 5 11 0\n7200 22 5 12 0\n");
    Choose(Picked("bad.thg", "3 4\n"));
    EXPECT_FALSE(m.OnImportProfile());
    EXPECT_EQ(c.Messages(), (std::vector<std::wstring>{L"There should be one entry in the first line."}));
    Choose(picked);
    EXPECT_TRUE(m.OnImportProfile());
    EXPECT_EQ(runs, 1);
    // Here the copy keeps the picked file's own name and the page holds its full path; the other
    // pages hold a bare name built from the string's indices.
    EXPECT_EQ(m.m_profileFile, orva::Widen(c.folder / "reach_Case-1/t.thg"));
    EXPECT_EQ(c.manager.m_thSeriesLength, 3);
    // The second column of the file, 20, 21 and 22, becomes this series on the companion string,
    // not on the inlet.
    EXPECT_EQ(NodeStringSetCase::Values(*m.m_string, L"TEMP_T1"), (std::vector<double>{20, 21, 22}));
    // The case-folder copy is rewritten after OK; the picked file is not.
    EXPECT_EQ(CaseCopy("t.thg").substr(0, 2), "3\n");
    // Eight decimals and tabs show that the copy was written from the loaded series, since the
    // picked file has plain "3600 21".
    EXPECT_NE(CaseCopy("t.thg").find("3600.00000000\t21.00000000"), std::string::npos);
    EXPECT_EQ(c.folder.ReadFile("picked/t.thg"), "3\n0 20 5 10 0\n\n3600 21 5 11 0\n7200 22 5 12 0\n");

    // Shown again, the page loads the named file and opens the sheet at once.
    m.StoreValues();
    // The new page finds the file through the companion string, which StoreValues has just filled.
    CThermalBCModel again(&c.manager, inlet);
    again.Initialise();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(again.m_profileFile, m.m_profileFile);
}

TEST_F(BoundaryPageTest, ThermalWithoutTheSetEditsNothing)
{
    // Cleared before the page is built, so the page finds no set to look for a companion in.
    c.manager.m_thBoundaryStrings = nullptr;
    CWHBndNodeString* inlet = c.Add(L"reach", 0, 1, 0, 4, 1, 2);
    inlet->m_value = 50;
    CThermalBCModel m(&c.manager, inlet);
    m.Initialise();
    EXPECT_FALSE(m.Bound());
    m.m_interpolationFactor = 0.5;
    m.StoreValues();
    // An unbound page must not fall back to the inlet string: its value is the discharge, and 0.5
    // would overwrite the 50.
    EXPECT_EQ(inlet->m_value, 50);
}

}
