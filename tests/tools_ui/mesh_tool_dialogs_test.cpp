// The mesh tools' dialogs opened from their templates, each once: the controls and their
// initial values, what the choices enable, a refused value told with the dialog kept open,
// then OK or Cancel.
#include <gtest/gtest.h>

#include "tests/ui/dialog_template_test.h"
#include "tools/ui/mesh_tool_dialogs.h"

namespace {

using orva::test::Checked;
using orva::test::Choose;
using orva::test::Press;
using orva::test::Radio;
using orva::test::Text;
using orva::test::Type;

// Each test builds a model, hands it to a dialog by reference, opens the dialog and works its
// controls by number through the helpers that type, press and choose. The model is read after the
// dialog ends, which shows what OK carried over and what Cancel left alone. ExpectRefused covers
// the step between: it presses OK on a bad value, and the same dialog must then take a corrected
// one. Checks on control state follow directly after the choice that causes it, since later input
// changes it again.
class MeshToolDialogsUiTest : public orva::test::DialogTemplateTest {
protected:
    // OK with a refused value: the message once, the dialog still shown.
    void ExpectRefused(wxDialog* dialog, const std::wstring& message)
    {
        // Cleared first, so that the count below is of this press alone and not of an earlier
        // refusal in the same test.
        seams.messageBox.Clear();
        Press(dialog, wxID_OK);
        // A fatal check, because the next line reads the first call and there would be none to
        // read if OK had been accepted.
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, message);
        EXPECT_TRUE(dialog->IsShown());
    }
};

}

TEST_F(MeshToolDialogsUiTest, ExtendMesh)
{
    CExtendMeshModel model;
    auto* dialog = new CDLGExtendMesh(nullptr, model);
    Open(dialog);
    EXPECT_EQ(dialog->GetTitle(), "Extend Mesh");
    EXPECT_EQ(Text(dialog, 1372), "0");
    EXPECT_EQ(Text(dialog, 1373), "0");
    // A fraction in the line count is refused, while the bed slope below takes 0.002.
    Type(dialog, 1373, "2.5");
    ExpectRefused(dialog, L"Please enter an integer.");
    Type(dialog, 1373, "4");
    Type(dialog, 1372, "0.002");
    Press(dialog, wxID_OK);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(model.m_lineCount, 4);
    EXPECT_EQ(model.m_bedSlope, 0.002);
    Close(dialog);
}

TEST_F(MeshToolDialogsUiTest, MeshGeneration)
{
    const double cell = 25.0;
    // The model is given the address of the cell length, so the variable is declared before it and
    // outlives it; 25.0 shows as "25" in all three fields.
    CGenOptModel model(&cell);
    auto* dialog = new CDLGGenOpt(nullptr, model);
    Open(dialog);
    EXPECT_EQ(dialog->GetTitle(), "Mesh Generation");
    EXPECT_EQ(dialog->FindWindow(wxID_CANCEL), nullptr) << "OK only";
    for (int id : {1745, 1746, 1747})
        EXPECT_EQ(Text(dialog, id), "25") << id;
    EXPECT_TRUE(Checked(dialog, 1743));
    EXPECT_FALSE(Checked(dialog, 1744));
    EXPECT_TRUE(dialog->FindWindow(1745)->IsEnabled());
    // The command takes the cell lengths alone: "Cell Size" is shown disabled, with the reason.
    EXPECT_FALSE(dialog->FindWindow(1747)->IsEnabled());
    EXPECT_NE(dialog->FindWindow(1747)->GetToolTipText().Find("not used"), wxNOT_FOUND);
    Radio(dialog, 1744);
    // The model follows the radio button at once, before OK is pressed.
    EXPECT_EQ(model.m_option, 1);
    EXPECT_FALSE(Checked(dialog, 1743));
    EXPECT_FALSE(dialog->FindWindow(1745)->IsEnabled());
    EXPECT_FALSE(dialog->FindWindow(1746)->IsEnabled());
    // Going back to the first choice enables the length fields again, which typing the new X
    // length and the final option 0 rely on.
    Radio(dialog, 1743);
    EXPECT_TRUE(dialog->FindWindow(1746)->IsEnabled());
    Type(dialog, 1745, "10");
    Press(dialog, wxID_OK);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(model.m_option, 0);
    EXPECT_EQ(model.m_cellLengthX, 10.0);
    Close(dialog);
}

TEST_F(MeshToolDialogsUiTest, MeshSize)
{
    const double cell = 30.0;
    CGenMeshFromDemModel model(&cell);
    auto* dialog = new CDLGGenMeshFromDem(nullptr, model);
    Open(dialog);
    EXPECT_EQ(dialog->GetTitle(), "Mesh Size");
    EXPECT_EQ(Text(dialog, 1406), "30");
    EXPECT_EQ(Text(dialog, 1409), "3");
    EXPECT_TRUE(Checked(dialog, 1410));
    EXPECT_TRUE(dialog->FindWindow(1406)->IsEnabled());
    EXPECT_FALSE(dialog->FindWindow(1408)->IsEnabled());
    Radio(dialog, 1411);
    EXPECT_FALSE(Checked(dialog, 1410));
    EXPECT_FALSE(dialog->FindWindow(1407)->IsEnabled());
    EXPECT_TRUE(dialog->FindWindow(1409)->IsEnabled());
    // The option in force is now the second one, yet a negative cell length is still refused.
    Type(dialog, 1406, "-5");
    ExpectRefused(dialog, L"Please enter a number between 0 and 1e+20.");
    // The good length is put back first, so that the next refusal can come only from the count.
    Type(dialog, 1406, "30");
    // One below the lowest count allowed, 3.
    Type(dialog, 1408, "2");
    ExpectRefused(dialog, L"Please enter an integer between 3 and 1000000.");
    Type(dialog, 1408, "12");
    Press(dialog, wxID_OK);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(model.m_option, 1);
    EXPECT_EQ(model.m_imax, 12);
    Close(dialog);
}

TEST_F(MeshToolDialogsUiTest, SelectLocalMesh)
{
    const int windows = 2;
    CSelLOcalMeshModel model(&windows);
    auto* dialog = new CDLGSelLOcalMesh(nullptr, model);
    Open(dialog);
    EXPECT_EQ(dialog->GetTitle(), "Select Local Mesh");
    auto* combo = dynamic_cast<wxComboBox*>(dialog->FindWindow(1908));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 2u);
    EXPECT_EQ(combo->GetString(0), "Subdomain_1");
    EXPECT_EQ(combo->GetString(1), "Subdomain_2");
    EXPECT_EQ(combo->GetSelection(), 0);
    // Selections count from 0, so entry 1 is "Subdomain_2".
    Choose(dialog, 1908, 1);
    Press(dialog, wxID_OK);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(model.m_selected, 1);
    Close(dialog);
}

TEST_F(MeshToolDialogsUiTest, RefineLocalMesh)
{
    const int fi = 1, fj = 4;
    CRefineLocalMeshModel model(&fi, &fj);
    auto* dialog = new CDLGRefineLocalMesh(nullptr, model);
    Open(dialog);
    EXPECT_EQ(dialog->GetTitle(), "Refine Local Mesh");
    EXPECT_EQ(Text(dialog, 1931), "1");
    EXPECT_EQ(Text(dialog, 1932), "4");
    // One above the upper limit of 100.
    Type(dialog, 1931, "101");
    ExpectRefused(dialog, L"Please enter an integer between 1 and 100.");
    // A valid factor that differs from the initial 1, so a Cancel that stored it would show in the
    // model.
    Type(dialog, 1931, "3");
    Press(dialog, wxID_CANCEL);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(model.m_refineI, 1) << "Cancel keeps the factors";
    Close(dialog);
}
