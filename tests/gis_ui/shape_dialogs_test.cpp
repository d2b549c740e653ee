// The three shapefile dialogs opened from their templates, each once: the loader's lists and
// buttons with OK, the layer settings with their swatches, colour chooser and a refused
// scale, and the exporter's lists with OK.
#include <gtest/gtest.h>

#include "datastore/global_data.h"
#include "gis/ui/shape_dialogs.h"
#include "platform/number_format.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/dialog_template_test.h"
#include "tests/ui/modal_user.h"
#include "tests/ui/shown_text.h"

#include <wx/uiaction.h>

namespace {

using orva::test::Items;
using orva::test::PressButton;

wxListBox* List(wxWindow* dialog, int id)
{
    return orva::test::ControlOf<wxListBox>(dialog, id);
}

using ShapeDialogsTest = orva::test::DialogTemplateTest;

TEST_F(ShapeDialogsTest, ShapeFileLoader)
{
    orva::test::TempFolder folder;
    // Both files are empty, so the lists can depend only on their names. The upper-case extension
    // shows that ".SHP" is found as well as ".shp".
    folder.WriteFile("roads.shp", "");
    folder.WriteFile("Lakes.SHP", "");
    CGlobalData global;
    CShapeFileLoaderModel model(orva::Widen(folder.Path()), global, L"roads.shp");
    auto* dialog = new CDLGShapeFileLoader(nullptr, model);
    Open(dialog);
    EXPECT_EQ(dialog->GetTitle(), "Shape File Loader");
    wxListBox* found = List(dialog, CShapeFileLoaderModel::kFound);
    wxListBox* toLoad = List(dialog, CShapeFileLoaderModel::kToLoad);
    ASSERT_TRUE(found && toLoad);
    EXPECT_EQ(Items(found), (std::vector<std::wstring>{L"Lakes.SHP", L"roads.shp"}));
    EXPECT_EQ(Items(toLoad), std::vector<std::wstring>{L"roads.shp"});  // the picked file alone
    // Row 0 is "Lakes.SHP", which the later Add relies on.
    EXPECT_EQ(found->GetSelection(), 0);
    for (int id : {1301, 1302, 1303, 1304})
        EXPECT_NE(dynamic_cast<wxButton*>(dialog->FindWindow(id)), nullptr) << id;

    // "roads.shp" is already listed and is not added twice. "Lakes.SHP" goes behind it, so the
    // list keeps the order of adding, not that of "Found".
    PressButton(dialog, CShapeFileLoaderModel::kAddAll);
    EXPECT_EQ(Items(toLoad), (std::vector<std::wstring>{L"roads.shp", L"Lakes.SHP"}));
    // Remove works on the row selected in "To Load", here "Lakes.SHP" at row 1.
    toLoad->SetSelection(1);
    PressButton(dialog, CShapeFileLoaderModel::kRemove);
    EXPECT_EQ(Items(toLoad), (std::vector<std::wstring>{L"roads.shp"}));
    PressButton(dialog, CShapeFileLoaderModel::kAdd);  // "Lakes.SHP" still selected in "Found"
    PressButton(dialog, CShapeFileLoaderModel::kAddAll);
    EXPECT_EQ(Items(toLoad), (std::vector<std::wstring>{L"roads.shp", L"Lakes.SHP"}));
    PressButton(dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    // The stored paths drop the extension in either case and follow the order of "To Load", so
    // "roads" comes before "Lakes".
    const std::wstring base = orva::Widen(folder.Path()) + L"/";
    EXPECT_EQ(global.m_shapeFilePaths, (std::vector<std::wstring>{base + L"roads", base + L"Lakes"}));
    Close(dialog);
}

TEST_F(ShapeDialogsTest, ShapeSettings)
{
    CSHPObject shape;
    // Colours are held with red in the lowest byte: 0x0000FF is pure red, 0x00FF00 green and
    // 0xFF0000 blue, as the swatch checks below show.
    shape.m_pointColour = 0x0000FF;
    shape.m_lineColour = 0x00FF00;
    shape.m_fillColour = 0xFF0000;
    shape.m_lineWidth = 5;
    CShapeSettingsModel model(shape, L"rivers");
    auto* dialog = new CDLGShapeSettings(nullptr, model);
    Open(dialog);
    EXPECT_EQ(dialog->GetTitle(), "Settings for rivers");
    // These template controls are hidden and the swatches stand in their places; the fill swatch
    // is checked to have the same rectangle as 1308.
    for (int id : {1304, 1306, 1308})
        EXPECT_FALSE(dialog->FindWindow(id)->IsShown()) << id;
    EXPECT_EQ(dialog->Swatch(CShapeSettingsModel::kPoint)->GetBackgroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(dialog->Swatch(CShapeSettingsModel::kLine)->GetBackgroundColour(), wxColour(0, 255, 0));
    EXPECT_EQ(dialog->Swatch(CShapeSettingsModel::kFill)->GetBackgroundColour(), wxColour(0, 0, 255));
    EXPECT_EQ(dialog->Swatch(CShapeSettingsModel::kFill)->GetRect(), dialog->FindWindow(1308)->GetRect());
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1376))->GetValue(), "5");
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1375))->GetValue(), "1");
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(dialog->FindWindow(1310))->GetValue());
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(dialog->FindWindow(1311))->GetValue());
    EXPECT_TRUE(orva::test::ShowsText(dynamic_cast<wxCheckBox*>(dialog->FindWindow(1311))->GetLabelText(), L"Pull to Top Layer"));

    // The answer is queued before the press, because the chooser takes it while the button's
    // handler runs.
    seams.colourChooser.QueueColour(0x336699);
    PressButton(dialog, CShapeSettingsModel::kFillColour);
    // One entry means one opening, and it started from the current fill colour.
    EXPECT_EQ(seams.colourChooser.Initials(), std::vector<int>{0xFF0000});
    // 0x336699 splits from the low byte up into red 0x99, green 0x66 and blue 0x33.
    EXPECT_EQ(dialog->Swatch(CShapeSettingsModel::kFill)->GetBackgroundColour(), wxColour(0x99, 0x66, 0x33));

    // A scale of 20 is refused with one message and the dialog stays open; 0.5 is then accepted.
    dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1375))->SetValue("20");
    PressButton(dialog, wxID_OK);
    EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_TRUE(dialog->IsShown());
    dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1375))->SetValue("0.5");
    dynamic_cast<wxCheckBox*>(dialog->FindWindow(1311))->SetValue(true);
    PressButton(dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(model.m_style.pointScale, 0.5);
    EXPECT_EQ(model.m_style.fillColour, 0x336699);
    EXPECT_EQ(model.m_pullToTop, 1);
    Close(dialog);
}

// The exporter run modal and worked with real keys: Enter presses OK as the dialog opens
// and with either list clicked (the list does not take the key for itself); the fields
// chosen then are written. Cancel focused, Enter cancels.
TEST_F(ShapeDialogsTest, EnterInTheShapeFileExporterPressesOK)
{
    struct Case {
        const char* what;
        // The id also chooses the action: a list is clicked, but Cancel is only given the focus,
        // since a click would press it before Enter is sent.
        int clicked;  // the control clicked first; 0: none
        int result;
    } cases[] = {
        {"as it opens", 0, wxID_OK},
        {"Available clicked", CShapeExporterModel::kAvailable, wxID_OK},
        {"To Export clicked", CShapeExporterModel::kToExport, wxID_OK},
        {"Cancel focused", wxID_CANCEL, wxID_CANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CShapeExporterModel model({1, 0, 0, 0, 0, 0});
        // Unlike the other dialogs here, this one can live on the stack, because ShowModal returns
        // before it goes out of scope.
        CDLGShapeExporter dialog(nullptr, model);
        ASSERT_TRUE(dialog.IsCreated());
        int shown = 0;
        std::vector<std::wstring> toExport;
        // ShowModal blocks until the dialog ends, so the work must be registered beforehand and is
        // done while the dialog is up. It captures by reference; the case, the list and the
        // counter all outlive the call.
        orva::test::WorkNextModal<CDLGShapeExporter>([&](CDLGShapeExporter& d) {
            // Simulated mouse and key input goes to whatever is on the screen, so the dialog has
            // to be visible there first.
            orva::test::WaitTillShownOnScreen(d);
            wxUIActionSimulator user;
            // Puts the pointer over the dialog, halfway across and 4 pixels down. A dialog 400
            // wide at (100, 100) gets it at (300, 104).
            user.MouseMove(d.GetScreenRect().GetPosition() + wxPoint(d.GetSize().x / 2, 4));
            if (c.clicked == wxID_CANCEL) {
                d.FindWindow(wxID_CANCEL)->SetFocus();
            } else if (c.clicked) {
                // The list's first row.
                const wxRect list = d.FindWindow(c.clicked)->GetScreenRect();
                user.MouseMove(list.GetPosition() + wxPoint(list.width / 2, 8));
                user.MouseClick();
            }
            // Several rounds of events let the click or the change of focus be handled before the
            // list is read and Enter is sent.
            for (int k = 0; k < 20; ++k)
                orva::test::PumpEvents(1);
            // Read while the dialog is still open, to be compared with what the model holds after
            // OK.
            toExport = Items(List(&d, CShapeExporterModel::kToExport));
            user.Char(WXK_RETURN);
            orva::test::WaitTillModalEnds(d);
        }, shown);
        EXPECT_EQ(dialog.ShowModal(), c.result);
        // Proves that the work above ran, so the result did not come from a dialog that ended by
        // itself.
        EXPECT_EQ(shown, 1);
        if (c.result == wxID_OK) {
            // Without this, two empty lists would compare equal and the check would prove nothing.
            ASSERT_FALSE(toExport.empty());
            EXPECT_EQ(model.m_chosen, toExport);
        }
    }
}

TEST_F(ShapeDialogsTest, ShapeFileExporter)
{
    CShapeExporterModel model({1, 0, 0, 1, 0, 0});
    auto* dialog = new CDLGShapeExporter(nullptr, model);
    Open(dialog);
    EXPECT_EQ(dialog->GetTitle(), "Shape File Exporter");
    wxListBox* available = List(dialog, CShapeExporterModel::kAvailable);
    wxListBox* toExport = List(dialog, CShapeExporterModel::kToExport);
    ASSERT_TRUE(available && toExport);
    ASSERT_EQ(available->GetCount(), 13u);
    // All the fields start out chosen, so a plain OK exports everything on offer.
    EXPECT_EQ(Items(toExport), Items(available));
    EXPECT_EQ(available->GetSelection(), 0);
    EXPECT_EQ(toExport->GetSelection(), 0);

    PressButton(dialog, CShapeExporterModel::kRemoveAll);
    EXPECT_EQ(toExport->GetCount(), 0u);
    // Row 12 is the last of the 13 fields. It is added before row 1, so the expected result shows
    // the order of adding and not that of "Available".
    available->SetSelection(12);
    PressButton(dialog, CShapeExporterModel::kAdd);
    available->SetSelection(1);
    PressButton(dialog, CShapeExporterModel::kAdd);
    // The second Add of the same row must leave a single "Water Depth".
    PressButton(dialog, CShapeExporterModel::kAdd);
    PressButton(dialog, wxID_OK);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(model.m_chosen, (std::vector<std::wstring>{L"Particulate Fraction (bed)", L"Water Depth"}));
    Close(dialog);
}

}
