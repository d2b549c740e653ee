// The mesh tools' dialog models without a window: initial values, the choices and what
// they enable, the range checks with the framework's messages.
#include <gtest/gtest.h>

#include "platform/data_exchange.h"
#include "platform/scripted_seams.h"
#include "tools/mesh_tool_dialogs.h"

namespace {

// Runs each dialog model against scripted controls instead of a window. A test loads the model's
// values into the controls, types text or calls a choice handler, then presses OK through Ok(). It
// reads the outcome from the model's members when accepted, or from Message() and the focused
// control when refused. The seams record the message boxes, so a refusal can be checked by its
// text.
class MeshToolDialogsTest : public testing::Test {
protected:
    // OK on the controls as typed: true when accepted; a refusal's message is kept.
    template <class Model>
    bool Ok(Model& model)
    {
        // Without this, Message() could return the text of an earlier refusal when the present OK
        // shows no box.
        seams.messageBox.Clear();
        return model.OnOK(controls);
    }
    std::wstring Message() const
    {
        return seams.messageBox.Calls().empty() ? L"" : seams.messageBox.Calls().back().text;
    }

    orva::ScopedScriptedSeams seams;
    orva::ScriptedControls controls;
};

}

TEST_F(MeshToolDialogsTest, ExtendMeshTakesPlainNumbers)
{
    CExtendMeshModel m;
    orva::LoadControls(m, controls);
    EXPECT_EQ(controls.GetText(1372), L"0");
    EXPECT_EQ(controls.GetText(1373), L"0");
    controls.SetText(1372, L"0.001");
    controls.SetText(1373, L"-4");
    ASSERT_TRUE(Ok(m)) << "no range check in the dialog";
    EXPECT_EQ(m.m_bedSlope, 0.001);
    EXPECT_EQ(m.m_lineCount, -4);
    // The text does not parse as an integer, so OK is refused and the member keeps the -4 accepted
    // before.
    controls.SetText(1373, L"three");
    EXPECT_FALSE(Ok(m));
    EXPECT_EQ(Message(), L"Please enter an integer.");
    EXPECT_EQ(controls.FocusedControl(), 1373);
    EXPECT_EQ(m.m_lineCount, -4);
}

TEST_F(MeshToolDialogsTest, MeshGenerationChoosesBetweenTheDemAndAnArea)
{
    const double cell = 12.5;
    // The one cell size seeds both the X and the Y length.
    CGenOptModel m(&cell);
    EXPECT_EQ(m.m_cellSize, 12.5);
    EXPECT_EQ(m.m_cellLengthX, 12.5);
    EXPECT_EQ(m.m_cellLengthY, 12.5);
    m.Initialise(controls);
    orva::LoadControls(m, controls);
    EXPECT_EQ(controls.GetState(1743), 1);
    EXPECT_EQ(controls.GetState(1744), 0);
    EXPECT_TRUE(m.CellLengthsEnabled());
    m.OnUserArea(controls);
    EXPECT_EQ(m.m_option, 1);
    EXPECT_EQ(controls.GetState(1743), 0);
    EXPECT_FALSE(m.CellLengthsEnabled());
    m.OnDirectFromDem(controls);
    EXPECT_EQ(m.m_option, 0);
    EXPECT_EQ(controls.GetState(1744), 0);
    controls.SetText(1745, L"4");
    // A negative length passes this dialog. It is mesh_generation::Check that answers
    // LengthNotPositive for such a value.
    controls.SetText(1746, L"-1e30");
    ASSERT_TRUE(Ok(m));
    EXPECT_EQ(m.m_cellLengthX, 4.0);
    EXPECT_EQ(m.m_cellLengthY, -1e30);
}

TEST_F(MeshToolDialogsTest, MeshSizeChecksItsRanges)
{
    const double cell = 30.0;
    CGenMeshFromDemModel m(&cell);
    m.Initialise(controls);
    orva::LoadControls(m, controls);
    EXPECT_EQ(controls.GetText(1406), L"30");
    EXPECT_EQ(controls.GetText(1408), L"3");
    EXPECT_EQ(controls.GetState(1410), 1);
    EXPECT_TRUE(m.LengthsEnabled());
    EXPECT_FALSE(m.CountsEnabled());
    m.OnBasedOnLineCount(controls);
    EXPECT_EQ(controls.GetState(1410), 0);
    EXPECT_EQ(controls.GetState(1411), 1);
    EXPECT_TRUE(m.CountsEnabled());

    // The integer cases lie one step outside the inclusive range 3 to 1000000. The length cases
    // are refused even though the line counts are the chosen option.
    const struct {
        int id;
        const wchar_t* text;
        const wchar_t* message;
    } refused[] = {
        {1406, L"-1", L"Please enter a number between 0 and 1e+20."},
        {1407, L"2e20", L"Please enter a number between 0 and 1e+20."},
        {1408, L"2", L"Please enter an integer between 3 and 1000000."},
        {1409, L"1000001", L"Please enter an integer between 3 and 1000000."},
    };
    for (const auto& r : refused) {
        // Reloading from the model replaces the refused text of the case before, so that the
        // message and the focus belong to this case's control alone.
        orva::LoadControls(m, controls);
        controls.SetText(r.id, r.text);
        EXPECT_FALSE(Ok(m)) << r.id;
        EXPECT_EQ(Message(), r.message) << r.id;
        EXPECT_EQ(controls.FocusedControl(), r.id);
    }
    orva::LoadControls(m, controls);
    controls.SetText(1408, L"40");
    // The upper limit itself is accepted.
    controls.SetText(1409, L"1000000");
    ASSERT_TRUE(Ok(m));
    EXPECT_EQ(m.m_imax, 40);
    EXPECT_EQ(m.m_jmax, 1000000);
}

TEST_F(MeshToolDialogsTest, SelectLocalMeshListsTheWindows)
{
    const int count = 3;
    CSelLOcalMeshModel m(&count);
    m.Initialise(controls);
    // The names count from 1 but the selection from 0, so index 2 below is Subdomain_3.
    EXPECT_EQ(controls.Items(1908), (std::vector<std::wstring>{L"Subdomain_1", L"Subdomain_2", L"Subdomain_3"}));
    EXPECT_EQ(controls.GetState(1908), 0);
    m.OnSelchange(2);
    controls.SetState(1908, 2);
    ASSERT_TRUE(Ok(m));
    EXPECT_EQ(m.m_selected, 2);
}

TEST_F(MeshToolDialogsTest, RefineLocalMeshTakesOneToAHundred)
{
    const int fi = 2, fj = 3;
    CRefineLocalMeshModel m(&fi, &fj);
    orva::LoadControls(m, controls);
    EXPECT_EQ(controls.GetText(1931), L"2");
    EXPECT_EQ(controls.GetText(1932), L"3");
    // Just below and just above the inclusive range. Control 1931 keeps its valid 2, so only 1932
    // can cause the refusal.
    for (const wchar_t* bad : {L"0", L"101"}) {
        controls.SetText(1932, bad);
        EXPECT_FALSE(Ok(m));
        EXPECT_EQ(Message(), L"Please enter an integer between 1 and 100.");
    }
    controls.SetText(1932, L"100");
    ASSERT_TRUE(Ok(m));
    EXPECT_EQ(m.m_refineJ, 100);
}
