// The two "Spread Sheet" dialogs opened from their templates: the grid and graph in
// their places, the plot preview, a scripted paste, Enter in a cell editor, OK and
// Create, and the runner the dialog seam starts.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "parameters/ui/dlg_sheet_b.h"
#include "parameters/ui/parameter_dialogs.h"
#include "platform/scripted_seams.h"
#include "shell/dlg_xy_plot_test.h"
#include "shell/shell_dialogs.h"
#include "shell/ui_resources.h"
#include "tests/support/build_paths.h"
#include "tests/ui/cell_edit.h"
#include "tests/ui/dialog_controls.h"
#include "tests/ui/modal_user.h"
#include "tests/ui/shown_text.h"
#include "tests/ui/ui_test_support.h"

namespace {

using orva::test::Press;

class SpreadSheetDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadUiResources(orva::test::SourceDir() + "/resources"));
        time.SetupSeries(L"Rain_Time", 0, 3);
        value.SetupSeries(L"Rain_Intensity", 1, 3);
        for (int i = 0; i < 3; ++i) {
            time.SetValue(i, 60.0 * i);
            value.SetValue(i, 0.5 + i);
        }
    }

    orva::ScopedScriptedSeams seams;
    CWHScalarField time, value;
};

}

TEST_F(SpreadSheetDialogsTest, SpreadSheetEditorPlotsPastesAndStores)
{
    CSpreadSheetModel model(3, 2, L"Intensity (m/s)", L"Time (sec)", L"Intensity (m/s)", &time, &value, nullptr);
    auto* dialog = new CDLGXYPLOTTEST(nullptr, model);
    const orva::test::DestroyAtExit closer(dialog);
    dialog->Show();
    orva::test::PumpEvents();
    EXPECT_EQ(dialog->GetId(), 387);
    EXPECT_EQ(dialog->GetTitle(), "Intensity (m/s)");
    EXPECT_EQ(dialog->FindWindow(1596), dialog->Grid());
    EXPECT_EQ(dialog->FindWindow(1589), dialog->Graph());
    EXPECT_EQ(dialog->Grid()->GetColLabelValue(0), "Time (sec)");
    EXPECT_EQ(dialog->Grid()->GetCellValue(2, 0), "120.000000");
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1594))->GetValue(), "3");

    // Opens narrow; "Plot >>" widens it and plots the rows.
    EXPECT_FALSE(dialog->PlotShown());
    EXPECT_TRUE(orva::test::ShowsText(orva::test::LabelShown(dialog->FindWindow(1592)), L"Plot >>"));
    const int narrow = dialog->GetSize().x;
    const wxRect group = dialog->FindWindow(1597)->GetRect();
    EXPECT_NEAR(dialog->GetClientSize().x, group.GetRight() + 1 + 12, 2);
    dialog->Grid()->GetTable()->SetValue(2, 0, "");  // x of row 3 empty: plotted at 20
    Press(dialog, 1592);
    orva::test::PumpEvents();
    EXPECT_TRUE(dialog->PlotShown());
    EXPECT_TRUE(orva::test::ShowsText(orva::test::LabelShown(dialog->FindWindow(1592)), L"Close Plot <<"));
    EXPECT_GT(dialog->GetSize().x, narrow);
    EXPECT_TRUE(dialog->Graph()->IsShownOnScreen());
    const XYPlotModel& plot = dialog->Graph()->Model();
    ASSERT_EQ(plot.SeriesCount(), 1);
    EXPECT_EQ(dialog->Graph()->SeriesExists(L"Value-1"), 1);
    EXPECT_EQ(plot.Title(), L"Intensity (m/s)");
    EXPECT_DOUBLE_EQ(dialog->Graph()->GetSeriesXMax(0), 60.0);
    EXPECT_DOUBLE_EQ(dialog->Graph()->GetSeriesYMax(0), 2.5);
    EXPECT_DOUBLE_EQ(dialog->Graph()->GetSeriesXMin(0), 0.0);

    // A scripted paste fills two rows from the cursor cell.
    seams.clipboard.text = "180,3.5\r\n240,4.5";
    dialog->Grid()->SetGridCursor(3, 0);
    Press(dialog, 1591);
    EXPECT_EQ(dialog->Grid()->GetCellValue(4, 1), "4.5");
    Press(dialog, 1592);  // closing re-plots too
    EXPECT_FALSE(dialog->PlotShown());
    EXPECT_EQ(dialog->GetSize().x, narrow);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1594))->GetValue(), "5");
    EXPECT_DOUBLE_EQ(dialog->Graph()->GetSeriesXMax(0), 240.0);

    // Enter in a cell editor ends the edit, not the dialog.
    wxWindow* editor = orva::test::StartCellEdit(*dialog->Grid(), 5, 1);
    ASSERT_NE(editor, nullptr);
    editor->SetFocus();
    dynamic_cast<wxTextEntry*>(editor)->SetValue("6");
    orva::test::PressKey(editor, WXK_RETURN);
    orva::test::PumpEvents();
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(model.Cells().Text(6, 2), "6");

    // The emptied time of row 3 and the missing one of row 6 read as 0: OK refuses times
    // that do not increase, naming the row, and the dialog stays open.
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Press(dialog, wxID_OK);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(seams.messageBox.Texts().back(),
              L"The times of a series must increase: row 3 (0) does not come after row 2 (60).");
    EXPECT_EQ(dialog->Grid()->GetGridCursorRow(), 2);
    dialog->Grid()->GetTable()->SetValue(2, 0, "120");
    dialog->Grid()->GetTable()->SetValue(5, 0, "300");
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Press(dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(model.Ordinates(), 6);
    ASSERT_EQ(time.GetValueCount(), 6);
    EXPECT_EQ(time.GetValue(2), 120.0);
    EXPECT_EQ(time.GetValue(4), 240.0);
    EXPECT_EQ(value.GetValue(5), 6.0);
    dialog->Destroy();
    orva::test::PumpEvents(1);
}

TEST_F(SpreadSheetDialogsTest, SeriesSheetOpensOnItsKindAndCreatesOnOk)
{
    CWHFieldSet set;
    CSeriesSheetModel model(2, 3, L"Unsteady Wind", &set);
    auto* dialog = new CDLGSheetB(nullptr, model);
    const orva::test::DestroyAtExit closer(dialog);
    dialog->Show();
    orva::test::PumpEvents();
    EXPECT_EQ(dialog->GetId(), 396);
    EXPECT_EQ(dialog->GetTitle(), "Unsteady Wind");
    EXPECT_EQ(dialog->FindWindow(1717), dialog->Grid());
    EXPECT_EQ(dialog->Grid()->GetNumberRows(), 1999);
    EXPECT_EQ(dialog->Grid()->GetNumberCols(), 3);
    EXPECT_EQ(dialog->Grid()->GetColLabelValue(2), " Angle (degree) ");
    EXPECT_EQ(dialog->Grid()->GetCellValue(2, 2), "0");  // no such series yet
    EXPECT_EQ(dialog->Grid()->GetDefaultCellBackgroundColour(), wxColour(255, 255, 224));

    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1718))->ChangeValue("2");
    Press(dialog, 1719);
    EXPECT_EQ(dialog->Grid()->GetCellValue(2, 0), "");
    EXPECT_EQ(set.GetScalarCount(), 0);
    seams.clipboard.text = "0\t5\t90\n3600\t7\t180";
    dialog->Grid()->SetGridCursor(0, 0);
    Press(dialog, 1721);
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Press(dialog, wxID_OK);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(model.Ordinates(), 2);
    ASSERT_NE(set.GetScalarField(L"WIND_ANG"), nullptr);
    EXPECT_EQ(set.GetScalarField(L"WIND_ANG")->GetValue(1), 180.0);
    EXPECT_EQ(set.GetScalarField(L"WIND_TIME")->GetId(), 0);
    dialog->Destroy();
    orva::test::PumpEvents(1);
}

TEST_F(SpreadSheetDialogsTest, TheInstalledRunnersShowTheRealWindows)
{
    InstallShellDialogs();
    InstallParameterDialogs();
    // The user closes each window with Cancel as soon as it is shown (looked for until it is
    // modal: an event handled while the window is made must not use the user up).
    int shown = 0;
    const auto cancel = [](CDialogBase&) {};
    CSpreadSheetModel spread(3, 2, L"Rain", L"Time (sec)", L"Intensity (m/s)", &time, &value, nullptr);
    orva::test::WorkNextModal<CDialogBase>(cancel, shown);
    EXPECT_EQ(orva::RunDialog(spread), orva::kDialogCancel);
    CWHFieldSet set;
    CSeriesSheetModel sheet(0, 1, L"Track Data", &set);
    orva::test::WorkNextModal<CDialogBase>(cancel, shown);
    EXPECT_EQ(orva::RunDialog(sheet), orva::kDialogCancel);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(time.GetValueCount(), 3);
    orva::DialogSeam<CSpreadSheetModel>::Installed() = nullptr;
    orva::DialogSeam<CSeriesSheetModel>::Installed() = nullptr;
}
