// The background image's three dialogs opened from their templates, each once: the steps
// of "Transformation settings" with a refused scaling step, the reference point of
// "Transform Image Coordinates" with its corner, and "Mapping Background Image" with its
// geographic box switching the three values it governs.
#include <gtest/gtest.h>

#include "gis/ui/image_dialogs.h"
#include "tests/ui/dialog_template_test.h"
#include "tests/ui/shown_text.h"

namespace {

using orva::test::Items;
using orva::test::PressButton;
using orva::test::SendControlEvent;

wxTextCtrl* Edit(wxWindow* dialog, int id)
{
    return orva::test::ControlOf<wxTextCtrl>(dialog, id);
}

wxChoice* Choice(wxWindow* dialog, int id)
{
    return orva::test::ControlOf<wxChoice>(dialog, id);
}

using ImageDialogsTest = orva::test::DialogTemplateTest;

TEST_F(ImageDialogsTest, TransformationSettings)
{
    // The model must outlive the dialog, which works on it: the values read back after OK come
    // from this same object.
    CTrans2DModel model(0.1, 1.0, 10.0);
    auto* dialog = new CTrans2DDlg(nullptr, model);
    Open(dialog);
    EXPECT_EQ(dialog->GetTitle(), "Transformation settings");
    // Stops here if a field is not found, since the lines below dereference all three.
    ASSERT_TRUE(Edit(dialog, 1036) && Edit(dialog, 1037) && Edit(dialog, 1038));
    EXPECT_EQ(Edit(dialog, 1036)->GetValue(), "0.1");
    EXPECT_EQ(Edit(dialog, 1037)->GetValue(), "1");
    EXPECT_EQ(Edit(dialog, 1038)->GetValue(), "10");

    // 49.5 is refused on OK: one message appears and the dialog stays open. That lets the same
    // dialog be corrected to 49 and accepted next.
    Edit(dialog, 1036)->SetValue("49.5");
    PressButton(dialog, wxID_OK);
    EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_TRUE(dialog->IsShown());
    Edit(dialog, 1036)->SetValue("49");
    Edit(dialog, 1037)->SetValue("15");
    Edit(dialog, 1038)->SetValue("2.5");
    PressButton(dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    // Exact comparison is sound because 49, 15 and 2.5 all have exact binary forms.
    EXPECT_EQ(model.m_scalingStep, 49.0);
    EXPECT_EQ(model.m_rotateStep, 15.0);
    EXPECT_EQ(model.m_translationStep, 2.5);
    Close(dialog);
}

TEST_F(ImageDialogsTest, TransformImageCoordinates)
{
    // The number given here decides the label: 1 reads "Second Reference Point".
    CTransformImgModel model(1);
    auto* dialog = new CTransformImgDlg(nullptr, model);
    Open(dialog);
    EXPECT_EQ(dialog->GetTitle(), "Transform Image Coordinates");
    auto* label = dynamic_cast<wxStaticText*>(dialog->FindWindow(1041));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(orva::test::ShowsText(label->GetLabelText(), L"Second Reference Point"));
    // The order of the rows matters as well as their text, because the row index is what the model
    // stores as its corner.
    EXPECT_EQ(Items(Choice(dialog, 1577)),
              (std::vector<std::wstring>{L"Any place", L"Left Top", L"Right Bottom", L"Left Bottom", L"Right Top"}));
    EXPECT_EQ(Choice(dialog, 1577)->GetSelection(), 0);
    EXPECT_EQ(Edit(dialog, 1039)->GetValue(), "0");
    EXPECT_EQ(Edit(dialog, 1040)->GetValue(), "0");

    // The event carries row 4, "Right Top", and the model must end with m_corner 4. The dialog
    // opened on row 0, so a lost event would show.
    SendControlEvent(*dialog, wxEVT_CHOICE, 1577, 4);
    Edit(dialog, 1039)->SetValue("512345.5");
    Edit(dialog, 1040)->SetValue("4401234.25");
    PressButton(dialog, wxID_OK);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(model.m_corner, 4);
    EXPECT_EQ(model.m_worldX, 512345.5);
    EXPECT_EQ(model.m_worldY, 4401234.25);
    Close(dialog);
}

TEST_F(ImageDialogsTest, MappingBackgroundImage)
{
    CMappingModel model(3);
    auto* dialog = new CDLGMapping(nullptr, model);
    Open(dialog);
    EXPECT_EQ(dialog->GetTitle(), "Mapping Background Image");
    ASSERT_EQ(Items(Choice(dialog, 1545)).size(), 5u);
    EXPECT_EQ(Items(Choice(dialog, 1545))[1], L"X0--->J0 and Y0--->IMax");
    // The 3 given to the model is the row selected at opening.
    EXPECT_EQ(Choice(dialog, 1545)->GetSelection(), 3);
    auto* geographic = dynamic_cast<wxCheckBox*>(dialog->FindWindow(1549));
    ASSERT_NE(geographic, nullptr);
    EXPECT_FALSE(geographic->GetValue());
    for (int id : {1546, 1547, 1548})
        EXPECT_FALSE(dialog->FindWindow(id)->IsEnabled()) << id;
    // SetValue on a wxCheckBox sends no event, so the change is followed by one sent by hand.
    // Without it the dialog would not hear of the new state and the three fields would stay
    // disabled.
    geographic->SetValue(true);
    SendControlEvent(*dialog, wxEVT_CHECKBOX, 1549);
    for (int id : {1546, 1547, 1548})
        EXPECT_TRUE(dialog->FindWindow(id)->IsEnabled()) << id;
    geographic->SetValue(false);
    SendControlEvent(*dialog, wxEVT_CHECKBOX, 1549);
    EXPECT_FALSE(dialog->FindWindow(1548)->IsEnabled());

    // Row 1 differs from the starting row 3, so the stored mapping can only come from this choice.
    SendControlEvent(*dialog, wxEVT_CHOICE, 1545, 1);
    PressButton(dialog, wxID_OK);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(model.m_mapping, 1);
    Close(dialog);
}

}
