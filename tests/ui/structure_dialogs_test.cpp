// The structure and point-discharge dialogs opened from their templates, each once: the
// controls by kind, a refused value told once with the dialog kept open, and Cancel
// leaving the series as they were.
#include <gtest/gtest.h>

#include <vector>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "boundary/point_discharge_file.h"
#include "boundary/structure_files.h"
#include "boundary/ui/point_discharge_dialog.h"
#include "boundary/ui/structure_dialogs.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "datastore/scalar_field.h"
#include "platform/scripted_seams.h"
#include "shell/ui_resources.h"
#include "tests/ui/dialog_controls.h"
#include "tests/ui/dialog_template_test.h"
#include "tests/ui/shown_text.h"

namespace {

using orva::test::Choose;
using orva::test::Press;
using orva::test::Type;

// Copies the values into a vector so that a whole series can be compared in one exact check.
std::vector<double> Values(const CWHScalarField& f)
{
    return std::vector<double>(f.GetValues(), f.GetValues() + f.GetValueCount());
}

// The two helpers have a fixed order: ExpectRefused needs the dialog open and leaves it open, and
// ExpectCancelled then hides it. The dialog object must outlive the hiding, since its return code
// is read afterwards; the tests call Close last.
class StructureDialogsTest : public orva::test::DialogTemplateTest {
protected:
    // OK with a refused value: one message, the dialog still open.
    void ExpectRefused(wxDialog* dialog)
    {
        // Clears earlier messages first, so that the count of one covers this press of OK alone
        // and catches a value refused twice.
        seams.messageBox.Clear();
        Press(dialog, wxID_OK);
        EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_TRUE(dialog->IsShown());
    }
    void ExpectCancelled(wxDialog* dialog)
    {
        Press(dialog, wxID_CANCEL);
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
    }
};

}

// Walks one dialog through several structure types, so a control's state must follow the current
// choice and not what an earlier choice left behind. The model's type counts from 1 and the list
// from 0: the model made with 1 opens on entry 0, and entry 7 is stored as 8.
TEST_F(StructureDialogsTest, DefineAStructure)
{
    CDefineStructureModel model(1);
    auto* dialog = new CDLGOneLineDikeOption(nullptr, model);
    Open(dialog);
    EXPECT_EQ(dialog->GetTitle(), "Define a structure");
    auto* types = dynamic_cast<wxComboBox*>(dialog->FindWindow(1764));
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->GetCount(), 10u);
    EXPECT_EQ(types->GetString(9), "Small Culvert Outlet");
    EXPECT_EQ(types->GetSelection(), 0);
    EXPECT_FALSE(dialog->FindWindow(1556)->IsEnabled());
    // A one-line dike has no breach: no breaching model, WinDam included, is offered.
    for (int id : {1558, 1559, 1561})
        EXPECT_FALSE(dialog->FindWindow(id)->IsEnabled()) << id;
    for (int id : {1970, 1972, 1973, 1974})
        EXPECT_FALSE(dialog->FindWindow(id)->IsShown()) << id;

    Choose(dialog, 1764, 2);  // "Levee Breaching" over a region: its models
    for (int id : {1556, 1558, 1559, 1561})
        EXPECT_TRUE(dialog->FindWindow(id)->IsEnabled()) << id;
    Choose(dialog, 1764, 4);  // "Weir": oriented, never breached
    // The three breaching controls were enabled by the entry chosen before, so this also shows
    // that a new choice switches them off again.
    EXPECT_TRUE(dialog->FindWindow(1556)->IsEnabled());
    for (int id : {1558, 1559, 1561})
        EXPECT_FALSE(dialog->FindWindow(id)->IsEnabled()) << id;

    Choose(dialog, 1764, 7);  // "Tainter Gate"
    EXPECT_TRUE(dialog->FindWindow(1974)->IsShown());
    EXPECT_FALSE(dialog->FindWindow(1972)->IsShown());
    EXPECT_TRUE(dialog->FindWindow(1557)->IsEnabled());
    // Sending the event does not itself change a radio button, as a user's click would. The states
    // checked next therefore come from the dialog's own handling, which has to select 1557 and
    // clear 1556.
    wxCommandEvent radio(wxEVT_RADIOBUTTON, 1557);
    dialog->FindWindow(1557)->GetEventHandler()->ProcessEvent(radio);
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(dialog->FindWindow(1557))->GetValue());
    EXPECT_FALSE(dynamic_cast<wxRadioButton*>(dialog->FindWindow(1556))->GetValue());
    Press(dialog, wxID_OK);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(model.m_type, 8);
    // The orientation follows the radio button selected above, 1557, and reaches the model through
    // OK.
    EXPECT_EQ(model.m_orientation, 2);
    Close(dialog);
}

// Types one acceptable value and one above its limit, then presses OK and Cancel. The acceptable
// 12.5 is there to show that a refused OK does not store part of the input: the eleven zeros of
// the series must all still be there at the end.
TEST_F(StructureDialogsTest, BridgeWeirOfATainterGate)
{
    CWHBndNodeString s;
    s.SetIndexRange(1, 2, 3, 4);
    s.SetKind(boundary::kTainterGate);
    CWHScalarField series;
    // The eleven values start as zeros, which is what the comparison after Cancel relies on.
    series.SetupSeries(boundary::kBridgeInfo, 0, 11);
    CBridgeInfoModel model(&series, 1, 2, s.m_kind, 0, &s, nullptr, nullptr);
    auto* dialog = new CDLGBridgeInfo(nullptr, model);
    Open(dialog);
    EXPECT_EQ(dialog->GetTitle(), "Tainer Gate Info");
    EXPECT_TRUE(orva::test::ShowsText(orva::test::LabelShown(dialog->FindWindow(1973)), L"Tainter Gate Sill Length in flow Direction"));
    EXPECT_TRUE(orva::test::ShowsText(orva::test::LabelShown(dialog->FindWindow(1969)), L""));
    EXPECT_TRUE(dialog->FindWindow(1775)->IsEnabled());
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(dialog->FindWindow(1771))->GetValue());
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1977))->GetValue(), "5");

    Type(dialog, 1762, "12.5");
    Type(dialog, 1766, "250");  // above 100
    ExpectRefused(dialog);
    ExpectCancelled(dialog);
    EXPECT_EQ(Values(series), std::vector<double>(11, 0.0));
    // The node string is handed to the model by pointer, so the dialog could change it as well as
    // the series; its index range must also survive Cancel.
    EXPECT_EQ(s.m_i2, 3);
    Close(dialog);
}

// Enters 60, which may stand, before the refused -1, so that a dialog storing its fields one after
// another would leave the 60 behind in the series and fail the last comparison.
TEST_F(StructureDialogsTest, LeveeBreachingParameters)
{
    CWHScalarField series;
    series.SetupSeries(L"BreachingType_1", 0, 6);
    CLeveeBreachModel model(&series, 1);
    auto* dialog = new CDLGLeveeBreachPmt(nullptr, model);
    Open(dialog);
    EXPECT_EQ(dialog->GetTitle(), "Levee Breaching Parameters");
    EXPECT_FALSE(dialog->FindWindow(1563)->IsEnabled());
    EXPECT_TRUE(dialog->FindWindow(1562)->IsEnabled());
    Type(dialog, 1559, "60");
    Type(dialog, 1560, "-1");  // below 0
    ExpectRefused(dialog);
    ExpectCancelled(dialog);
    EXPECT_EQ(Values(series), std::vector<double>(6, 0.0));
    Close(dialog);
}

// Starts from values other than zero, unlike the levee test, so that a dialog which reset the
// series on Cancel would be noticed as well as one which stored its input.
TEST_F(StructureDialogsTest, WinDamParameters)
{
    CWHScalarField series;
    series.SetupSeries(L"BreachingType_3", 0, 9);
    // The array must hold as many values as the series was set up with, nine, because SetValues is
    // given that count.
    const double start[] = {1, 1, 1, 1, 0.1, 0.0001, 1.5, 0.005, 1};
    series.SetValues(start, 9);
    CWinDamModel model(&series);
    auto* dialog = new CDLGWinDam(nullptr, model);
    Open(dialog);
    EXPECT_EQ(dialog->GetTitle(), "WinDam Parameters");
    // A small value has to appear in full: rounded to fewer decimals it would read as 0, and in
    // exponent form the text would differ.
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1925))->GetValue(), "0.0001");
    Type(dialog, 1922, "0");  // below 1
    ExpectRefused(dialog);
    ExpectCancelled(dialog);
    // An exact comparison: values such as 0.0001 must not have been changed by a trip through the
    // text fields.
    EXPECT_EQ(Values(series), std::vector<double>(std::begin(start), std::end(start)));
    Close(dialog);
}

// Here the dialog changes the node string while it is open, so Cancel has to put the old kind back
// rather than merely store nothing. The kind is the negative of the chosen entry: -1 opens on
// entry 1, and choosing entry 3 makes it -3.
TEST_F(StructureDialogsTest, ViewEditPointDischarge)
{
    CWHBndNodeString d;
    d.SetKind(-1);
    // Both series get four values, and the dialog shows that count in 1370.
    d.m_series->AddScalarSeries(boundary::kDischargeTime, 0, 4);
    d.m_series->AddScalarSeries(boundary::kDischargeFlow, 1, 4);
    CPointDischargeModel model(d, 10, 6);
    auto* dialog = new CDLGProfile(nullptr, model);
    Open(dialog);
    EXPECT_EQ(dialog->GetTitle(), "View/Edit Point Discharge");
    EXPECT_EQ(dynamic_cast<wxComboBox*>(dialog->FindWindow(1392))->GetSelection(), 1);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1370))->GetValue(), "4");
    EXPECT_TRUE(dialog->FindWindow(wxID_OK)->IsEnabled());
    EXPECT_FALSE(dialog->FindWindow(3)->IsEnabled());
    EXPECT_TRUE(dialog->FindWindow(1939)->IsEnabled());

    Choose(dialog, 1392, 3);  // "Chemical Spill only": the kind changes at once
    EXPECT_EQ(d.m_kind, -3);
    EXPECT_TRUE(dialog->FindWindow(3)->IsEnabled());
    EXPECT_FALSE(dialog->FindWindow(1761)->IsEnabled());
    Type(dialog, 1938, "20000");
    // The refusal leaves the changed kind in place with the dialog still open; it is the Cancel
    // after it that has to restore -1.
    ExpectRefused(dialog);
    ExpectCancelled(dialog);
    EXPECT_EQ(d.m_kind, -1);
    EXPECT_EQ(d.m_layerHigh, 0);
    Close(dialog);
}
