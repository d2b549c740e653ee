// The roads of a user who leaves a project or saves it, on a copy of the example through the
// real frame: the questions about edits come once, only while an edit is in force, and each
// question of Exit, New and Open has Cancel, which keeps the program as it was; a second
// instance's save of the project file is not replaced without a question. Before each step
// every file of the project (its case folders and run copies) is hashed, and after it the
// files the step changed are compared with the list the step gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <wx/menu.h>

#include "parameters/parameter_sheet_request.h"
#include "platform/dialog_seam.h"
#include "shell/main_frame.h"
#include "tests/support/folder_hashes.h"
#include "tests/ui/roads/road_view.h"

namespace {

namespace fs = std::filesystem;
using orva::test::ChangedFiles;
using orva::test::HashFilesUnder;
using Names = std::vector<std::string>;

constexpr int kAddILine = 32888, kUndo = 32897, kSaveProject = 57603, kNewProject = 57600, kOpenProject = 33011,
              kSedimentParameters = 32910;
const std::wstring kSaveCaption = L"ORVA-GUI-Save Changes";
const std::string kProjectFileWritten = "river_reach.orva";
// The files the save of mesh-size edits writes into the case, for the edited mesh (the
// case-info file with the mesh's new size).
const Names kResizedCaseFiles = {
    "river_reach_Case-1/river_reach.bank_line", "river_reach_Case-1/river_reach.ch_bed",
    "river_reach_Case-1/river_reach.ch_ini",    "river_reach_Case-1/river_reach.cif",
    "river_reach_Case-1/river_reach.geo",
    "river_reach_Case-1/river_reach.ldk",       "river_reach_Case-1/river_reach.nsg",
    "river_reach_Case-1/river_reach.pdis",      "river_reach_Case-1/river_reach.thermal_bed",
    "river_reach_Case-1/river_reach_IBW.DAT"};

class LeavingProjectRoad : public RoadViewTest {
protected:
    fs::path Project() const { return folder / "river_reach"; }
    std::string ProjectFile() const { return (Project() / "river_reach.orva").string(); }

    // `step` run between two readings of every file of the project; the files it changed
    // are `expected`. The project file counts as changed when it was written (its time
    // moved): the legend's width it keeps follows the last drawing of the legend's texts.
    void Changes(const Names& expected, const std::function<void()>& step)
    {
        orva::test::FileHashes before = HashFilesUnder(Project());
        before.erase("river_reach.orva");
        const orva::FileStamp project = orva::StampOfFile(ProjectFile());
        step();
        orva::test::FileHashes after = HashFilesUnder(Project());
        after.erase("river_reach.orva");
        Names changed = ChangedFiles(before, after);
        if (!(orva::StampOfFile(ProjectFile()) == project))
            changed.insert(changed.begin(), kProjectFileWritten);
        EXPECT_EQ(changed, expected);
    }
    void AddILine()
    {
        Command(kAddILine);
        Click(Mesh().GetI() / 2, Mesh().GetJ() / 2);
        Command(kPan);
    }
    // The questions asked with `caption`, their texts.
    std::vector<orva::ScriptedMessageBox::Call> Asked(const std::wstring& caption) const
    {
        std::vector<orva::ScriptedMessageBox::Call> calls;
        for (const auto& call : seams.messageBox.Calls())
            if (call.caption == caption)
                calls.push_back(call);
        return calls;
    }
    // Another instance of the program saves the project: other bytes, a later time.
    void SavedByAnotherInstance()
    {
        std::string text;
        {
            std::ifstream in(ProjectFile(), std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        ASSERT_FALSE(text.empty());
        std::ofstream(ProjectFile(), std::ios::binary) << text << "\n<!-- the other instance -->\n";
        fs::last_write_time(ProjectFile(), fs::last_write_time(ProjectFile()) + std::chrono::seconds(2));
    }
    // The window stays with its menus and the project as it was.
    void ExpectStillOpen(int meshI)
    {
        ASSERT_TRUE(frame->IsShown());
        EXPECT_NE(frame->GetMenuBar(), nullptr);
        EXPECT_NE(frame->FileViewBar(), nullptr);
        EXPECT_EQ(view->Global().m_geometryLoaded, 1);
        EXPECT_EQ(view->Global().m_caseName, L"Case-1");
        EXPECT_EQ(Mesh().GetI(), meshI);
    }
    // File > Exit (the frame's close as the command asks for it); false when it was cancelled.
    bool Exit()
    {
        const bool closed = frame->Close();
        orva::test::PumpEvents();
        return closed;
    }
    // After an exit, the program started again on the project's geometry.
    void StartAgain()
    {
        StartAgainOnTheExample(true);
        seams.messageBox.Clear();
    }
};

}

TEST_F(LeavingProjectRoad, EditsAreAskedAboutOnceOnlyWhileInForceAndEveryQuestionHasCancel)
{
    const int I = Mesh().GetI();
    Step("an I line added and undone: Save writes the project file and asks nothing", [&] {
        AddILine();
        ASSERT_EQ(Mesh().GetI(), I + 1);
        Command(kUndo);
        ASSERT_EQ(Mesh().GetI(), I);
        ASSERT_TRUE(Enabled(32925)) << "Restore Previous Undo is offered";
        seams.messageBox.Clear();
        Changes({kProjectFileWritten}, [&] { Command(kSaveProject); });
        EXPECT_TRUE(seams.messageBox.Calls().empty());
    });
    Step("Exit with every edit undone asks nothing", [&] {
        Changes({kProjectFileWritten}, [&] { ASSERT_TRUE(Exit()); });
        EXPECT_TRUE(seams.messageBox.Calls().empty());
        StartAgain();
    });
    Step("an I line in force, Exit cancelled at its question: the window stays, nothing is written", [&] {
        AddILine();
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerCancel);
        Changes({}, [&] { EXPECT_FALSE(Exit()); });
        const auto asked = Asked(kSaveCaption);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].buttons, orva::MessageButtons::YesNoCancelDefaultNo);
        ExpectStillOpen(I + 1);
    });
    Step("New: Cancel at the mesh-size warning keeps the project and writes nothing", [&] {
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // create a new project
        seams.messageBox.QueueAnswer(orva::kAnswerCancel);
        Changes({}, [&] { Command(kNewProject); });
        const auto asked = Asked(kSaveCaption);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text.rfind(L"WARNING: The mesh size (Imax * Jmax) is changed.", 0), 0u);
        EXPECT_EQ(asked[0].buttons, orva::MessageButtons::YesNoCancelDefaultNo);
        EXPECT_TRUE(seams.fileChooser.Requests().empty()) << "no project is chosen after a Cancel";
        ExpectStillOpen(I + 1);
        EXPECT_TRUE(Enabled(kUndo));
    });
    Step("New: No to the warning, Cancel at the new case keeps the project", [&] {
        seams.messageBox.Clear();
        for (int answer : {orva::kAnswerYes, orva::kAnswerNo, orva::kAnswerCancel})
            seams.messageBox.QueueAnswer(answer);
        Changes({}, [&] { Command(kNewProject); });
        const auto asked = Asked(kSaveCaption);
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[1].text, L"Do you want to save the changes to a new case, Case-2 ?");
        EXPECT_EQ(asked[1].buttons, orva::MessageButtons::YesNoCancelDefaultNo);
        ExpectStillOpen(I + 1);
    });
    Step("Open of the same project, Cancel at the warning: nothing closes, nothing is written", [&] {
        seams.messageBox.Clear();
        seams.fileChooser.QueueResult({orva::Widen(ProjectFile())});
        seams.messageBox.QueueAnswer(orva::kAnswerCancel);
        Changes({}, [&] { Command(kOpenProject); });
        EXPECT_EQ(Asked(kSaveCaption).size(), 1u);
        ExpectStillOpen(I + 1);
        EXPECT_TRUE(Enabled(kUndo));
    });
    Step("Set Sediment Parameters asks once whether to save to the current run, naming the deletion", [&] {
        seams.messageBox.Clear();
        orva::ScriptedDialog<ParameterSheetRequest> sheet([](ParameterSheetRequest&) { return orva::kDialogCancel; });
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Changes(kResizedCaseFiles, [&] { Command(kSedimentParameters); });
        const auto asked = Asked(kSaveCaption);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].text.find(L"Yes: save the changes to the current run; this DELETES all the results of "
                                     L"Case-1."),
                  std::wstring::npos)
            << orva::Narrow(asked[0].text);
        EXPECT_EQ(sheet.Runs(), 1);
        EXPECT_EQ(view->m_editRecordCount, 0);
        EXPECT_FALSE(Enabled(kUndo));
    });
    Step("an I line in force: Save asks, No twice writes only the project file", [&] {
        AddILine();
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerNo);  // to the warning
        seams.messageBox.QueueAnswer(orva::kAnswerNo);  // to the new case
        Changes({kProjectFileWritten}, [&] { Command(kSaveProject); });
        EXPECT_EQ(Asked(kSaveCaption).size(), 2u);
        EXPECT_TRUE(Enabled(kUndo)) << "the edit stays in force";
    });
    Step("Exit with the edit in force, No twice: the project file is saved, the case is not", [&] {
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerNo);
        seams.messageBox.QueueAnswer(orva::kAnswerNo);
        Changes({kProjectFileWritten}, [&] { ASSERT_TRUE(Exit()); });
        EXPECT_EQ(Asked(kSaveCaption).size(), 2u);
        StartAgain();
        EXPECT_EQ(Mesh().GetI(), I + 1) << "the mesh saved by the parameters' question";
    });
}

TEST_F(LeavingProjectRoad, ASecondInstancesSaveIsNotReplacedWithoutAQuestion)
{
    Step("Save writes the project file without a question", [&] {
        Changes({kProjectFileWritten}, [&] { Command(kSaveProject); });
        EXPECT_TRUE(seams.messageBox.Calls().empty());
    });
    Step("another instance saves it; Save asks, No writes nothing", [&] {
        SavedByAnotherInstance();
        seams.messageBox.QueueAnswer(orva::kAnswerNo);
        Changes({}, [&] { Command(kSaveProject); });
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text,
                  L"The project file " + orva::Widen(ProjectFile()) +
                      L" was changed since this program last read or wrote it (another instance of the program may "
                      L"have saved it).\nDo you want to replace it ?");
        EXPECT_EQ(seams.messageBox.Calls()[0].buttons, orva::MessageButtons::YesNoDefaultNo);
    });
    Step("Save again, Yes replaces it; the next Save asks nothing", [&] {
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Changes({kProjectFileWritten}, [&] { Command(kSaveProject); });
        EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
        seams.messageBox.Clear();
        Command(kSaveProject);
        EXPECT_TRUE(seams.messageBox.Calls().empty());
    });
    Step("another instance saves again; Exit asks, Cancel keeps the window and the file", [&] {
        SavedByAnotherInstance();
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerCancel);
        Changes({}, [&] { EXPECT_FALSE(Exit()); });
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].buttons, orva::MessageButtons::YesNoCancelDefaultNo);
        ExpectStillOpen(Mesh().GetI());
    });
    Step("Exit, No: the program ends and the other instance's file stays", [&] {
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerNo);
        Changes({}, [&] { ASSERT_TRUE(Exit()); });
        EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
        StartAgain();
    });
    Step("the file as opened is the file this instance knows: Save asks nothing", [&] {
        Changes({kProjectFileWritten}, [&] { Command(kSaveProject); });
        EXPECT_TRUE(seams.messageBox.Calls().empty());
    });
}
