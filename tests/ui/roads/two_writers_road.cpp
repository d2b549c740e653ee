// The roads of two windows on one case, through the real frame: the other window's save is
// made by this window's own commands, its files kept, the case put back as this window read
// it, and the kept files then written into the case as the other program writes them. A
// mesh the other window saved is never run, nor are strings written for the mesh this window
// holds: No writes and starts nothing, Yes reads the case again, and the run made then fits
// the mesh on disk. A parameter sheet left open across the other window's save asks before
// OK replaces the other's file: No keeps it byte for byte, Yes writes this sheet's values.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/message_text.h"
#include "project/run_simulation_model.h"
#include "tests/support/boundary_strings.h"
#include "tests/support/folder_hashes.h"
#include "tests/ui/mesh_edit_steps.h"
#include "tests/ui/roads/run_road.h"
#include "tests/ui/shown_text.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class TwoWritersRoad : public MeshEditSteps<RunRoadTest> {
protected:
    // The example with an inlet across its first row and an outlet across its last.
    void WriteProject() override
    {
        CopyExample();
        ASSERT_TRUE(orva::WriteFileAtomically(
            CaseFile(".nsg"), orva::test::BoundaryStringsText(L"river_reach", {{0, 0, 20, 0, 1, 2, 10.0}, {0, 160, 20, 160, 2, 2}})));
    }
    void SetUp() override
    {
        MeshEditSteps<RunRoadTest>::SetUp();
        if (HasFatalFailure())
            return;
        TellThroughTheStatusBar();
    }
    orva::test::FileHashes Hashes() const { return orva::test::HashFilesUnder(folder / "river_reach"); }
    // Every file of the case folder as it is now, kept in `copy` (made anew).
    void KeepCase(const std::string& copy) const
    {
        fs::remove_all(folder / copy);
        fs::copy(CaseFolder(), folder / copy, fs::copy_options::recursive);
    }
    // The case folder made what `copy` holds by another program: each file whole through a
    // temporary file and a rename, as a program saves, and a little later than anything before.
    void CaseWrittenElsewhereFrom(const std::string& copy)
    {
        for (const auto& entry : fs::directory_iterator(CaseFolder()))
            if (entry.is_regular_file() && !fs::exists(folder / copy / entry.path().filename()))
                fs::remove(entry.path());
        for (const auto& entry : fs::directory_iterator(folder / copy)) {
            const fs::path target = fs::path(CaseFolder()) / entry.path().filename();
            std::ifstream in(entry.path(), std::ios::binary);
            WrittenElsewhere(target, std::string(std::istreambuf_iterator<char>(in), {}));
        }
    }
    void WrittenElsewhere(const fs::path& target, const std::string& text)
    {
        const fs::path temp = target.parent_path() / ".elsewhere";
        std::ofstream(temp, std::ios::binary) << text;
        fs::rename(temp, target);
        fs::last_write_time(target, fs::file_time_type::clock::now() + std::chrono::seconds(++m_later));
    }
    std::wstring CaseFileText(const std::string& ending) const { return orva::Widen(CaseFile(ending)); }
    // The range of the outlet the window holds (0-based J of its two ends).
    std::vector<int> OutletRows()
    {
        for (const auto& s : Strings().GetStrings())
            if (s->m_kind == 2)
                return {s->m_j1, s->m_j2};
        return {};
    }

    int m_later = 0;
};

}

TEST_F(TwoWritersRoad, AMeshTheOtherWindowSavedIsReadAgainBeforeAnythingIsWrittenOrRunForIt)
{
    ASSERT_EQ(Mesh().GetJ(), 161);
    ASSERT_EQ(OutletRows(), (std::vector<int>{160, 160}));
    Step("the other window deletes a J line and saves; this window holds the case as it read it", [&] {
        KeepCase("as_read");
        LineTool(kDeleteJLine, 10, 80);
        Command(kPan);
        ASSERT_EQ(Mesh().GetJ(), 160);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the mesh size changes: the results go
        Command(kSaveChangesToCurrentRun);
        ASSERT_EQ(view->m_editRecordCount, 0);
        KeepCase("saved_by_the_other");
        CaseWrittenElsewhereFrom("as_read");
        LoadTheCaseAgain();
        ASSERT_EQ(Mesh().GetJ(), 161);
        CaseWrittenElsewhereFrom("saved_by_the_other");
        ASSERT_EQ(Read(".geo").substr(0, 6), "21\t160") << "the other window's mesh";
        seams.messageBox.Clear();
    });
    const std::wstring question = orva::MeshChangedOutsideQuestion(CaseFileText(".geo"), {});
    // Run Simulation with the mesh question answered `answer`: nothing is written or run.
    auto runAnswered = [&](int answer) {
        const orva::test::FileHashes theirs = Hashes();
        orva::ScriptedDialog<CRunSimulationModel> dialog([](CRunSimulationModel&) { return orva::kDialogOk; });
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(answer);
        Command(kRunSimulation);
        ASSERT_EQ(seams.messageBox.Texts(), std::vector<std::wstring>{question});
        EXPECT_EQ(seams.messageBox.Calls()[0].buttons, orva::MessageButtons::YesNoDefaultNo);
        EXPECT_EQ(dialog.Runs(), 0);
        EXPECT_EQ(orva::test::ChangedFiles(theirs, Hashes()), Names{}) << "every file as the other window left it";
        EXPECT_FALSE(fs::exists(CaseFolder() + "/test_model.log")) << "nothing was started";
    };
    Step("Run Simulation, No: nothing is written or run, the window keeps the mesh it read", [&] {
        runAnswered(orva::kAnswerNo);
        EXPECT_EQ(Mesh().GetJ(), 161);
        EXPECT_TRUE(orva::test::ShowsText(StatusText(), L"Nothing written: " + CaseFileText(".geo") +
                                                        L" was changed by another program; the window keeps the mesh it read."));
    });
    Step("Run Simulation, Yes: the case is read again, and nothing is written or run", [&] {
        runAnswered(orva::kAnswerYes);
        EXPECT_EQ(Mesh().GetJ(), 160) << "the mesh on disk";
        EXPECT_EQ(OutletRows(), (std::vector<int>{159, 159})) << "the other window's strings";
        EXPECT_TRUE(orva::test::ShowsText(StatusText(), L"Read again: " + CaseFileText(".geo") +
                                                        L" was changed by another program; nothing was written."));
        seams.messageBox.Clear();
    });
    Step("Run Simulation once more: the run's inputs fit the mesh on disk", [&] {
        StartTheModel(0, L"Run-1");
        const std::vector<std::string> bnd = orva::test::Words(Read(".bnd"));
        const auto outlet = std::find(bnd.begin(), bnd.end(), "OUTLET");
        ASSERT_LT(outlet + 4, bnd.end()) << Read(".bnd");
        EXPECT_EQ(std::vector<std::string>(outlet + 1, outlet + 5), Names({"1", "160", "21", "160"}))
            << "the outlet on the last row of the 21 x 160 mesh";
        LetTheModelFinish("_Run-1(0).flw");
    });
}

TEST_F(TwoWritersRoad, AParameterSheetOpenAcrossTheOtherWindowsSaveAsksBeforeOkReplacesIt)
{
    std::string theirs;
    Step("the other window's time step of 5, kept; this window's own flow parameters in the case", [&] {
        SetSimulationTime("3600", "5");
        theirs = Read(".flw_pmt");
        SetSimulationTime("7200", "10");
        ASSERT_TRUE(seams.messageBox.Calls().empty());
    });
    Step("the sheet open, the other window saves; OK asks: No keeps its file, Yes writes this sheet's", [&] {
        int oks = 0;
        orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
            return RunParameters(request, [&](CPSSetParameters& s) {
                CPageBase* page = s.PageOf(ParameterPage::SimulationParameters);
                ASSERT_NE(page, nullptr);
                WrittenElsewhere(CaseFile(".flw_pmt"), theirs);
                const orva::test::FileHashes saved = Hashes();
                orva::test::Type(page, 1122, "5400");
                seams.messageBox.QueueAnswer(orva::kAnswerNo);
                Press(s, wxID_OK);
                ++oks;
                ASSERT_EQ(seams.messageBox.Texts(),
                          std::vector<std::wstring>{orva::ChangedOutsideQuestion(L"The file " + CaseFileText(".flw_pmt"))})
                    << "one question, and no box of a file not written";
                EXPECT_EQ(seams.messageBox.Calls()[0].buttons, orva::MessageButtons::YesNoDefaultNo);
                EXPECT_EQ(orva::test::ChangedFiles(saved, Hashes()), Names{}) << "every file as the other left it";
                EXPECT_EQ(Read(".flw_pmt"), theirs);
                EXPECT_TRUE(orva::test::ShowsText(StatusText(), L"Nothing written: " + CaseFileText(".flw_pmt") +
                                                                L" was changed by another program and stays as it left it."));
                ASSERT_TRUE(s.IsShown()) << "the sheet stays open with this window's values";

                seams.messageBox.Clear();
                seams.messageBox.QueueAnswer(orva::kAnswerYes);
                Press(s, wxID_OK);
                ++oks;
                EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
            });
        });
        Command(kSetFlowParameters);
        EXPECT_EQ(user.Runs(), 1);
        EXPECT_EQ(oks, 2);
        const std::vector<std::string> words = orva::test::Words(Read(".flw_pmt"));
        const auto row = std::find(words.begin(), words.end(), "CriticalDepth");
        ASSERT_LT(row + 2, words.end());
        EXPECT_EQ(std::stod(*(row + 1)), 5400) << "this sheet's simulation time";
        EXPECT_EQ(std::stod(*(row + 2)), 10) << "and its time step";
    });
}
