// The one road every write of the program takes: each way the program replaces or makes a
// file asks the guard in force first and tells it afterwards, a refused write leaves the
// old file as it was, a start in a folder asks too, and every read is told to the read hook.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/file_guard.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/regular_file.h"
#include "platform/scripted_seams.h"
#include "platform/seams.h"
#include "platform/text_reader.h"
#include "tests/support/temp_folder.h"

namespace {

// A guard that refuses the paths it is given and records what it was asked and told.
class RecordingGuard : public orva::IFileGuard {
public:
    // Being alive is what puts the guard in force. The destructor sets none and does not bring
    // back an earlier guard, so two of these must not overlap.
    RecordingGuard() { orva::SetFileGuard(this); }
    ~RecordingGuard() override { orva::SetFileGuard(nullptr); }
    // An empty answer lets the write go on; any other text refuses it and reaches the writer's
    // caller as the reason.
    std::string MayReplace(const std::string& path, const std::string& temp) override
    {
        asked.push_back(path);
        EXPECT_TRUE(std::filesystem::is_regular_file(temp)) << "the new content is whole before it is asked about";
        return refuse ? orva::kDeclinedReason : std::string();
    }
    void Replaced(const std::string& path) override { replaced.push_back(path); }
    std::string MayStartIn(const std::string& folder) override
    {
        started.push_back(folder);
        return refuse ? orva::kDeclinedReason : std::string();
    }
    void ActionEnded(int depth) override { ended.push_back(depth); }

    // One switch for both questions, replacing a file and starting in a folder.
    bool refuse = false;
    std::vector<std::string> asked, replaced, started;
    std::vector<int> ended;
};

using Names = std::vector<std::string>;

}

// Every way of the program to replace or make a file under a chosen name, as a row: the
// guard is asked before and told after; refused, the old file stays and the reason is the
// guard's.
TEST(FileGuard, EveryWriteOfTheProgramAsksTheGuardFirst)
{
    // Each row puts the text "new" under the target's name, either as a literal or by copying
    // source, which holds the same text. That lets one set of checks serve them all; rows that
    // need no source ignore it.
    struct Row {
        const char* way;
        std::function<bool(const std::string& target, const std::string& source, std::string& reason)> write;
    };
    const std::vector<Row> rows = {
        {"WriteFileAtomically",
         [](const std::string& t, const std::string&, std::string& r) {
             return orva::WriteFileAtomically(t, "new", nullptr, &r);
         }},
        {"AtomicFileWriter",
         [](const std::string& t, const std::string&, std::string& r) {
             orva::AtomicFileWriter w(t);
             const bool ok = w.Write("new") && w.Commit();
             r = w.Reason();
             return ok;
         }},
        {"AtomicFileWriter finished first",
         [](const std::string& t, const std::string&, std::string& r) {
             orva::AtomicFileWriter w(t);
             // Finishing early must not bring a second question: the checks below expect the
             // target once in asked, however the writer was driven.
             const bool ok = w.Write("new") && w.Finish() && w.Commit();
             r = w.Reason();
             return ok;
         }},
        {"CopyFileTo", [](const std::string& t, const std::string& s, std::string& r) {
             return orva::CopyFileTo(s, t, true, &r);
         }},
        {"CopyFileAtomically", [](const std::string& t, const std::string& s, std::string& r) {
             return orva::CopyFileAtomically(s, t, &r);
         }},
        {"a library's temporary file, renamed", [](const std::string& t, const std::string&, std::string& r) {
             std::string temp, error;
             const int fd = orva::CreateTempFileBeside(t, temp, error);
             // The caller owns both the descriptor and the temporary name from here on.
             if (fd < 0)
                 return false;
             const bool written = ::write(fd, "new", 3) == 3;
             ::close(fd);
             // The guard is asked inside this rename, so the content has to be written and the
             // descriptor closed before it.
             if (written && orva::RenameDurably(temp, t, &r))
                 return true;
             // A refused rename leaves the temporary file to its maker. Without this removal the
             // folder would list three entries instead of two.
             std::filesystem::remove(temp);
             return false;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.way);
        orva::test::TempFolder folder;
        const std::string target = folder.WriteFile("river_reach.nsg", "old");
        const std::string source = folder.WriteFile("source", "new");
        // Made after the two files are written, so the lists start with the write under test.
        // Declared after the folder, it is also destroyed first, and no guard is in force when the
        // folder goes.
        RecordingGuard guard;
        guard.refuse = true;
        std::string reason;
        EXPECT_FALSE(row.write(target, source, reason));
        EXPECT_EQ(reason, orva::kDeclinedReason);
        EXPECT_EQ(folder.ReadFile("river_reach.nsg"), "old");
        EXPECT_EQ(guard.asked, Names{target});
        EXPECT_EQ(guard.replaced, Names{});
        // The two entries are the target and the source.
        EXPECT_EQ(orva::ListFolder(folder.Path()).size(), 2u) << "no temporary file is left";

        guard.refuse = false;
        // Only asked needs clearing, as the refused round has just shown replaced to be empty. The
        // second round uses the same target, so a refusal must not block a later write.
        guard.asked.clear();
        EXPECT_TRUE(row.write(target, source, reason)) << reason;
        EXPECT_EQ(folder.ReadFile("river_reach.nsg"), "new");
        EXPECT_EQ(guard.asked, Names{target});
        EXPECT_EQ(guard.replaced, Names{target});
    }
}

TEST(FileGuard, ARenameIsTheProgramsWriteAndAStartInAFolderAsksFirst)
{
    orva::test::TempFolder folder;
    RecordingGuard guard;
    const std::string from = folder.WriteFile("a", "x");
    ASSERT_TRUE(orva::RenamePath(from, folder / "b"));
    // The one entry also shows that the folder's own WriteFile, called while the guard was in
    // force, is not reported to it.
    EXPECT_EQ(guard.replaced, Names{folder / "b"});

    guard.refuse = true;
    // Run in this folder, the script would leave a file named "started", which is the trace looked
    // for below.
    const std::string program = folder.WriteFile("model.sh", "#!/bin/sh\ntouch started\n");
    ::chmod(program.c_str(), 0755);
    const orva::ProcessStartResult refused = orva::StartDetachedProcess({program}, folder.Path());
    EXPECT_FALSE(refused.started);
    EXPECT_EQ(refused.error, orva::kDeclinedReason);
    EXPECT_EQ(guard.started, Names{folder.Path()});
    EXPECT_FALSE(std::filesystem::exists(folder / "started"));
}

TEST(FileGuard, EveryReadIsToldToTheReadHook)
{
    // Static, so that the lambda can reach it without a capture. It would keep its entries if the
    // test were run again in the same process, hence the clear.
    static std::vector<std::pair<std::string, bool>> reads;
    reads.clear();
    // Only whether the descriptor is valid is kept, as its number may differ from run to run. A
    // file that cannot be opened is told as well, with a negative descriptor.
    orva::SetReadHook([](const std::string& path, int descriptor) { reads.push_back({path, descriptor >= 0}); });
    orva::test::TempFolder folder;
    const std::string path = folder.WriteFile("river_reach.flw_pmt", "3600 5\n");
    std::string text;
    EXPECT_TRUE(orva::ReadWholeFile(path, text));
    EXPECT_FALSE(orva::ReadWholeFile(folder / "river_reach.ldk", text));
    { orva::RegularFileInput in(path); }
    { orva::RegularFile inPlace(folder / "log", O_WRONLY | O_CREAT | O_TRUNC); }
    // Taken off before the comparison, so that no later read of this process is added to the list.
    orva::SetReadHook(nullptr);
    const std::vector<std::pair<std::string, bool>> expected = {
        {path, true}, {folder / "river_reach.ldk", false}, {path, true}};
    EXPECT_EQ(reads, expected) << "a file opened to be written in place is no read";
}

TEST(FileGuard, ActionsNestAndTheGuardHearsEachEnd)
{
    RecordingGuard guard;
    EXPECT_EQ(orva::UserAction::Depth(), 0);
    {
        const orva::UserAction command;
        {
            const orva::UserAction button;
            EXPECT_EQ(orva::UserAction::Depth(), 2);
        }
        EXPECT_EQ(orva::UserAction::Depth(), 1);
    }
    // The depth told at an end still counts the action that is ending: the inner one gives 2, then
    // the outer one gives 1.
    EXPECT_EQ(guard.ended, (std::vector<int>{2, 1}));
    EXPECT_FALSE(orva::MeshFreeWrites::Active());
    {
        // The mark holds only while this object lives, so a caller has to keep it in scope around
        // the writes it is meant for.
        const orva::MeshFreeWrites parameters;
        EXPECT_TRUE(orva::MeshFreeWrites::Active());
    }
    EXPECT_FALSE(orva::MeshFreeWrites::Active());
}

// The user said not to write: the box a writer shows of its failure says nothing new.
TEST(FileGuard, ABoxTellingOfADeclinedWriteIsNotShown)
{
    // Put into the seams by hand, so the pointer must be set back to null before this local box
    // goes out of scope.
    orva::ScriptedMessageBox box;
    orva::Seams().messageBox = &box;
    // The text has the form a writer's failure takes, the path and then the reason; here the
    // reason is the guard's.
    const std::wstring failure = L"Cannot write the file.\n/case/river_reach.flw_pmt: " + orva::Widen(orva::kDeclinedReason);
    EXPECT_EQ(orva::ShowMessage(failure, L"ORVA_GUI-Error"), orva::kAnswerOk);
    // With no box to click, the caller still gets an answer: OK for a plain message, and No for a
    // question, so that silence never counts as consent.
    EXPECT_EQ(orva::ShowMessage(failure, L"ORVA_GUI-Error", orva::MessageIcon::Question, orva::MessageButtons::YesNo),
              orva::kAnswerNo);
    EXPECT_TRUE(box.Calls().empty());
    // Same path and caption with another reason: this one is shown, so it is the declined reason
    // in the text that keeps a box away.
    orva::ShowMessage(L"Cannot write the file.\n/case/river_reach.flw_pmt: No space left on device", L"ORVA_GUI-Error");
    EXPECT_EQ(box.Calls().size(), 1u);
    orva::Seams().messageBox = nullptr;
}
