// A second window of the program on the same case, played by writing the case's files as
// the program writes them between this window's read and its edit: the edit asks before it
// replaces what the other window wrote; No writes nothing and shows the other window's
// files, Yes writes as the edit does.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "boundary/boundary_condition_file.h"
#include "boundary/structure_dialog_models.h"
#include "datastore/case_data.h"
#include "datastore/node_string.h"
#include "platform/atomic_file.h"
#include "platform/dialog_seam.h"
#include "platform/file_guard.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "tests/support/boundary_strings.h"
#include "tests/support/folder_hashes.h"
#include "tests/ui/example_view.h"
#include "tests/ui/mesh_edit_steps.h"
#include "tests/ui/shown_text.h"
#include "tests/ui/structure_steps.h"

namespace {

class SecondWindowUiTest : public StructureSteps<ExampleViewTest> {
protected:
    static constexpr int kDeleteNodeString = 32907;

    // The example with an inlet across its first row and an outlet across its last, as
    // the program writes them.
    void WriteProject() override
    {
        CopyExample();
        ASSERT_TRUE(orva::WriteFileAtomically(
            CaseFile(".nsg"), orva::test::BoundaryStringsText(L"river_reach", {{0, 160, 20, 160, 2, 2}, {0, 0, 20, 0, 1, 2, 10.0}})));
    }
    void SetUp() override
    {
        ExampleViewTest::SetUp();
        TellThroughTheStatusBar();
    }

    // The other window's write of the case file `ending`: the text whole through a
    // temporary file, as the program writes, a little later than anything before it.
    void WrittenByTheOtherWindow(const std::string& ending, const std::string& text)
    {
        const std::string path = CaseFile(ending);
        ASSERT_TRUE(orva::WriteFileAtomically(path, text));
        std::filesystem::last_write_time(
            path, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++m_later));
    }
    orva::test::FileHashes Hashes() const { return orva::test::HashFilesUnder(folder / "river_reach"); }
    // The one question of the edit about `ending`, in the project file's words.
    void ExpectAskedAbout(const std::string& ending, std::size_t questionsBefore)
    {
        const auto& calls = seams.messageBox.Calls();
        ASSERT_EQ(calls.size(), questionsBefore + 1);
        EXPECT_EQ(calls.back().text, L"The file " + orva::Widen(CaseFile(ending)) +
                                         L" was changed since this program last read or wrote it (another "
                                         L"instance of the program may have saved it).\nDo you want to replace it ?");
        EXPECT_EQ(calls.back().buttons, orva::MessageButtons::YesNoDefaultNo);
    }
    void ExpectToldNothingWritten(const std::string& ending)
    {
        EXPECT_TRUE(orva::test::ShowsText(StatusText(), L"Nothing written: " + orva::Widen(CaseFile(ending)) +
                                                        L" was changed by another program and is shown as it left it."));
    }
    void DeleteStringAt(int i, int j)
    {
        Command(kDeleteNodeString);
        ClickNode(i, j);
    }
    CWHStructuredMesh& Mesh() { return *view->CaseManager()->m_mesh; }
    int StringCount() { return view->CaseManager()->m_boundaryStrings->GetStringCount(); }
    int StructureCount() { return view->CaseManager()->m_structureStrings->GetStringCount(); }
    // The strings, structures and point discharges the view draws.
    int DrawnStrings()
    {
        int k = 0;
        while (view->m_renderer->CurrentPlane()->NodeString(k))
            ++k;
        return k;
    }
    int HeldStrings()
    {
        const CFFOrva2d_eem& m = *view->CaseManager();
        return m.m_boundaryStrings->GetStringCount() + m.m_structureStrings->GetStringCount() +
               (m.m_dischargeStrings ? m.m_dischargeStrings->GetStringCount() : 0);
    }

    int m_later = 0;
};

class SecondWindowMeshUiTest : public MeshEditSteps<SecondWindowUiTest> {};

}

TEST_F(SecondWindowUiTest, NodeStringsAnotherWindowWroteAreReplacedOnlyOnYes)
{
    const int last = view->CaseManager()->m_mesh->GetJ() - 1;
    const std::string both = Read(".nsg");
    ASSERT_EQ(StringCount(), 2) << both;
    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // delete the outlet
    DeleteStringAt(10, last);
    ASSERT_EQ(StringCount(), 1);
    const std::string inletOnly = Read(".nsg");
    ASSERT_NE(inletOnly, both);

    // The other window still has the outlet and writes its strings.
    WrittenByTheOtherWindow(".nsg", both);
    const orva::test::FileHashes before = Hashes();
    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // delete the inlet
    seams.messageBox.QueueAnswer(orva::kAnswerNo);   // keep the other window's file
    DeleteStringAt(10, 0);
    ExpectAskedAbout(".nsg", 1);
    EXPECT_EQ(orva::test::ChangedFiles(before, Hashes()), std::vector<std::string>{});
    EXPECT_EQ(StringCount(), 2) << "the window holds the other window's strings";
    EXPECT_EQ(DrawnStrings(), HeldStrings()) << "and draws them";
    ExpectToldNothingWritten(".nsg");

    // Written again by the other window; this window's delete of the outlet, Yes, replaces it.
    WrittenByTheOtherWindow(".nsg", both);
    const orva::test::FileHashes again = Hashes();
    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // delete the outlet
    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // replace the other window's file
    DeleteStringAt(10, last);
    ExpectAskedAbout(".nsg", 1);
    EXPECT_EQ(Read(".nsg"), inletOnly);
    const std::vector<std::string> changed = orva::test::ChangedFiles(again, Hashes());
    EXPECT_NE(std::find(changed.begin(), changed.end(), "river_reach_Case-1/river_reach.nsg"), changed.end());

    // What this window wrote is what it knows: the next edit asks nothing.
    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // delete the inlet
    seams.messageBox.QueueAnswer(orva::kAnswerNo);   // write no boundary files for no string
    DeleteStringAt(10, 0);
    for (const auto& call : seams.messageBox.Calls())
        EXPECT_EQ(call.text.find(L"was changed since"), std::wstring::npos) << orva::Narrow(call.text);
}

TEST_F(SecondWindowUiTest, AStructureFileAnotherWindowWroteIsReplacedOnlyOnYes)
{
    PlaceBridge(5, 20, 8, 24);
    const std::string one = Read(".weir");
    PlaceBridge(12, 40, 15, 44);
    const std::string two = Read(".weir");
    ASSERT_EQ(StructureCount(), 2);
    ASSERT_NE(one, two);

    // The other window has the first bridge only and writes its structures.
    WrittenByTheOtherWindow(".weir", one);
    const orva::test::FileHashes before = Hashes();
    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    PlaceBridge(5, 80, 8, 84);
    ExpectAskedAbout(".weir", 0);
    EXPECT_EQ(orva::test::ChangedFiles(before, Hashes()), std::vector<std::string>{});
    ASSERT_EQ(StructureCount(), 1) << "the window holds the other window's bridge";
    EXPECT_EQ(view->CaseManager()->m_structureStrings->GetHead()->m_i1, 5);
    ExpectToldNothingWritten(".weir");

    // The other window writes two bridges; this window's third, Yes, replaces them with its own.
    WrittenByTheOtherWindow(".weir", two);
    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    PlaceBridge(5, 80, 8, 84);
    ExpectAskedAbout(".weir", 0);
    EXPECT_EQ(StructureCount(), 2);
    EXPECT_EQ(Read(".weir").substr(0, 2), "2\n");
    EXPECT_NE(Read(".weir"), two);
}

// The mesh with an I line inserted in memory, its ".geo" written by the other window: No
// writes nothing and keeps the edit unsaved (reading the other mesh would drop it), and the
// next save asks again; Yes saves it.
TEST_F(SecondWindowMeshUiTest, AMeshAnotherWindowWroteIsReplacedOnlyOnYesAndTheEditsStay)
{
    const std::string mesh = Read(".geo");
    LineTool(kAddILine, 9, 80);
    ASSERT_EQ(Mesh().GetI(), 22);
    WrittenByTheOtherWindow(".geo", mesh);
    const orva::test::FileHashes before = Hashes();
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the mesh size changes: the results go
        seams.messageBox.QueueAnswer(orva::kAnswerNo);   // keep the other window's files
        Command(kSaveChangesToCurrentRun);
        ExpectAskedAbout(".geo", 1);
        EXPECT_EQ(orva::test::ChangedFiles(before, Hashes()), std::vector<std::string>{});
        EXPECT_GT(view->m_editRecordCount, 0) << "the edit stays, unsaved";
        EXPECT_EQ(Mesh().GetI(), 22);
        EXPECT_TRUE(orva::test::ShowsText(StatusText(), L"Nothing written: " + orva::Widen(CaseFile(".geo")) +
                                                        L" was changed by another program; the edits stay unsaved."));
    }
    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(kSaveChangesToCurrentRun);
    ExpectAskedAbout(".geo", 1);
    EXPECT_EQ(view->m_editRecordCount, 0);
    EXPECT_NE(Read(".geo"), mesh);
}

// What the guard of the case's files asked holds for the user's action: every handler the
// window runs is one action, a handler run inside another (a dialog's button) one within it.
TEST_F(SecondWindowUiTest, EveryHandlerTheWindowRunsIsOneActionOfTheUser)
{
    constexpr int kOuter = wxID_HIGHEST + 901, kInner = wxID_HIGHEST + 902;
    std::vector<int> depths;
    view->Bind(wxEVT_MENU, [&](wxCommandEvent&) {
        depths.push_back(orva::UserAction::Depth());
        wxCommandEvent inner(wxEVT_MENU, kInner);
        inner.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(inner);
    }, kOuter);
    view->Bind(wxEVT_MENU, [&](wxCommandEvent&) { depths.push_back(orva::UserAction::Depth()); }, kInner);
    Command(kOuter);
    EXPECT_EQ(depths, (std::vector<int>{1, 2}));
    EXPECT_EQ(orva::UserAction::Depth(), 0);
}
