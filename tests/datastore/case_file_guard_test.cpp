// The guard of a loaded case's files, through the manager's own writers: every kind of case
// file is replaced only when the user says so after another program changed it, asked once
// for the user's action, No keeps every file as the other program left it (what the action
// had written before is put back); files naming the mesh's nodes are written, and a model
// started, only while the mesh on disk is the one the window holds.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "datastore/node_string.h"
#include "platform/file_guard.h"
#include "platform/message_text.h"
#include "platform/process.h"
#include "tests/datastore/geo_case_fixture.h"
#include "tests/support/boundary_strings.h"
#include "tests/support/folder_hashes.h"

namespace {

class CaseFileGuardTest : public testing::Test, public GeoCase {
protected:
    using Names = std::vector<std::string>;

    void SetUp() override
    {
        Load(ThreeByTwoGeo());
        ASSERT_NE(manager.m_mesh, nullptr);
        manager.m_readCaseAgain = [this] {
            ++readAgain;
            manager.ReadGeoMesh(WideCaseFile(".geo"), global->m_projectKey);
        };
    }
    orva::test::FileHashes Hashes() const { return orva::test::HashFilesUnder(folder / "proj_Case-1"); }
    // Whatever `write` writes, as one action of the user's.
    void AsOneAction(const std::function<void()>& write)
    {
        const orva::UserAction action;
        write();
    }
    // Another program's rewrite of the case file `name`: other bytes, in place.
    void RewrittenElsewhere(const std::string& name)
    {
        orva::test::WriteFileAt(folder / ("proj_Case-1/" + name), folder.ReadFile("proj_Case-1/" + name) + "9\n");
    }
    std::vector<std::wstring> Questions() const { return seams.messageBox.Texts(); }
    std::wstring ReplaceQuestion(const std::string& name) const
    {
        return orva::ChangedOutsideQuestion(L"The file " + orva::Widen(folder / ("proj_Case-1/" + name)));
    }
    std::wstring MeshQuestion(const std::wstring& unsavedCase = {}) const
    {
        return orva::MeshChangedOutsideQuestion(WideCaseFile(".geo"), unsavedCase);
    }

    CWHBndNodeStringSet strings;
    int readAgain = 0;
};

// A writer of the program, by the kind of file it writes.
struct CaseFileWriter {
    const char* kind;
    std::function<void(CFFOrva2d_eem&, const std::wstring& stem)> write;
};

std::vector<CaseFileWriter> CaseFileWriters(CWHBndNodeStringSet& strings)
{
    int withModules = 1;
    return {
        {".nsg", [&strings](CFFOrva2d_eem& m, const std::wstring& s) { m.WriteBoundaryStrings(strings, s + L".nsg"); }},
        {".ldk", [](CFFOrva2d_eem& m, const std::wstring& s) { m.WriteOneLineDikeFile(s + L".ldk"); }},
        {".weir and .culvt", [](CFFOrva2d_eem& m, const std::wstring& s) { m.WriteWeirAndCulvertFiles(s + L".weir"); }},
        {".rain", [](CFFOrva2d_eem& m, const std::wstring& s) { m.WriteRainSeries(s + L".rain"); }},
        {".bnd and the other compiled inputs",
         [](CFFOrva2d_eem& m, const std::wstring& s) { m.CompileBoundaryInputs(s + L".bnd"); }},
        {".cif",
         [](CFFOrva2d_eem& m, const std::wstring& s) {
             if (!m.GetRunSet(1))
                 m.AddRunSet(1, L"Case-1");
             m.GetRunSet(1)->WriteCaseInfo(s + L".cif");
         }},
        {".geo", [](CFFOrva2d_eem& m, const std::wstring& s) { m.WriteGeoMesh(s + L".geo"); }},
        {".flw_pmt", [](CFFOrva2d_eem& m, const std::wstring&) { m.m_parameters->WriteFlowParameters(); }},
        {"every parameter file",
         [withModules](CFFOrva2d_eem& m, const std::wstring&) mutable { m.m_parameters->WriteAllFiles(&withModules); }},
    };
}

}

TEST_F(CaseFileGuardTest, EveryKindOfCaseFileIsReplacedOnlyOnYesAskedOnceForTheAction)
{
    strings.Setup(L"proj", 0);
    // An inlet and an outlet for the compile, read as the case's load reads them.
    Write(".nsg", orva::test::BoundaryStringsText(L"proj", {{0, 0, 1, 0, 1, 2, 5.0}, {0, 1, 2, 1, 2, 1, 99.5}}));
    ASSERT_EQ(manager.ReadBoundaryConditions(WideCaseFile(".nsg")), 1);
    for (const CaseFileWriter& writer : CaseFileWriters(strings)) {
        SCOPED_TRACE(writer.kind);
        const std::wstring stem = orva::Widen(CaseFile(""));
        const orva::test::FileHashes first = Hashes();
        AsOneAction([&] { writer.write(manager, stem); });
        const Names written = orva::test::ChangedFiles(first, Hashes());
        ASSERT_FALSE(written.empty()) << "the writer writes a file of the case";
        EXPECT_TRUE(Questions().empty()) << "the window's own files";

        for (const std::string& path : written)
            RewrittenElsewhere(path);
        const orva::test::FileHashes theirs = Hashes();
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerNo);
        AsOneAction([&] { writer.write(manager, stem); });
        ASSERT_EQ(Questions().size(), 1u) << "one question for the action, no box of a failed write";
        EXPECT_TRUE(std::any_of(written.begin(), written.end(),
                                [&](const std::string& name) { return Questions()[0] == ReplaceQuestion(name); }))
            << orva::Narrow(Questions()[0]);
        EXPECT_EQ(orva::test::ChangedFiles(theirs, Hashes()), Names{}) << "No keeps every file as it was left";

        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        AsOneAction([&] { writer.write(manager, stem); });
        EXPECT_EQ(Questions().size(), 1u);
        EXPECT_EQ(orva::test::ChangedFiles(theirs, Hashes()), written) << "Yes writes them all";

        seams.messageBox.Clear();
        AsOneAction([&] { writer.write(manager, stem); });
        EXPECT_TRUE(Questions().empty()) << "what the window wrote is what it knows";
    }
}

TEST_F(CaseFileGuardTest, ADeclinedActionPutsBackWhatItHadWrittenButNotWhatAnotherWroteSince)
{
    int withModules = 1;
    AsOneAction([&] { manager.m_parameters->WriteAllFiles(&withModules); });
    RewrittenElsewhere("proj.flw_pmt");
    const orva::test::FileHashes theirs = Hashes();
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    AsOneAction([&] {
        // Written before the question comes: the files of the batch ahead of ".flw_pmt".
        manager.m_parameters->WriteAllFiles(&withModules);
        EXPECT_EQ(Questions(), std::vector<std::wstring>{ReplaceQuestion("proj.flw_pmt")});
        EXPECT_NE(orva::test::ChangedFiles(theirs, Hashes()), Names{}) << "the files ahead were written";
        // Another program writes one of them again before the action ends.
        orva::test::WriteFileAt(CaseFile(".nm_pmt"), "theirs\n");
    });
    const Names changed = orva::test::ChangedFiles(theirs, Hashes());
    EXPECT_EQ(changed, Names{"proj.nm_pmt"}) << "only the file another program wrote since stays";
    EXPECT_EQ(seams.statusBar.m_messages.back(),
              L"Nothing written: " + WideCaseFile(".flw_pmt") + L" was changed by another program and stays as it left it.");
    for (const auto& entry : std::filesystem::directory_iterator(folder / "proj_Case-1"))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "no link kept past the action";
}

TEST_F(CaseFileGuardTest, AFileReadOrLookedForHereIsAnothersOnceChangedWhateverItsTime)
{
    // Read when a sheet opens; written by the other program; written at OK.
    manager.m_parameters->ReadFlowParameters();
    AsOneAction([&] { manager.m_parameters->WriteFlowParameters(); });
    ASSERT_TRUE(Questions().empty());
    manager.m_parameters->ReadFlowParameters();
    RewrittenElsewhere("proj.flw_pmt");
    AsOneAction([&] { manager.m_parameters->WriteFlowParameters(); });
    EXPECT_EQ(Questions(), std::vector<std::wstring>{ReplaceQuestion("proj.flw_pmt")});

    // Looked for and not there, then made by the other program.
    seams.messageBox.Clear();
    EXPECT_EQ(manager.ReadOneLineDikeFile(WideCaseFile(".ldk")), 0);
    Write(".ldk", "1\n");
    AsOneAction([&] { manager.WriteOneLineDikeFile(WideCaseFile(".ldk")); });
    EXPECT_EQ(Questions(), std::vector<std::wstring>{ReplaceQuestion("proj.ldk")});
    EXPECT_EQ(Read(".ldk"), "1\n");

    // The window's own file rewritten to the same size through a rename, its time set back.
    seams.messageBox.Clear();
    AsOneAction([&] { manager.WriteWeirAndCulvertFiles(WideCaseFile(".weir")); });
    const std::string weir = CaseFile(".weir");
    struct stat old {};
    ASSERT_EQ(::stat(weir.c_str(), &old), 0);
    const std::string temp = folder.WriteFile("proj_Case-1/.other", std::string(static_cast<std::size_t>(old.st_size), '7'));
    std::filesystem::rename(temp, weir);
    const struct timespec times[2] = {old.st_atim, old.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, weir.c_str(), times, 0), 0);
    AsOneAction([&] { manager.WriteWeirAndCulvertFiles(WideCaseFile(".weir")); });
    EXPECT_EQ(Questions(), std::vector<std::wstring>{ReplaceQuestion("proj.weir")});
}

TEST_F(CaseFileGuardTest, NothingNamingTheNodesIsWrittenNorAModelStartedForAnotherMeshOnDisk)
{
    AsOneAction([&] { manager.WriteOneLineDikeFile(WideCaseFile(".ldk")); });
    const std::string program = folder.WriteFile("model.sh", "#!/bin/sh\ntouch started\n");
    ::chmod(program.c_str(), 0755);
    Write(".geo", GridGeo(3, 3));  // the other window's mesh
    std::filesystem::remove(CaseFile(".ldk"));  // a write would make it again
    const orva::test::FileHashes theirs = Hashes();

    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    AsOneAction([&] {
        manager.WriteOneLineDikeFile(WideCaseFile(".ldk"));
        EXPECT_FALSE(orva::StartDetachedProcess({program}, folder / "proj_Case-1").started);
    });
    EXPECT_EQ(Questions(), std::vector<std::wstring>{MeshQuestion()}) << "asked once for the action";
    EXPECT_EQ(seams.messageBox.Calls()[0].buttons, orva::MessageButtons::YesNoDefaultNo);
    EXPECT_EQ(orva::test::ChangedFiles(theirs, Hashes()), Names{});
    EXPECT_EQ(seams.statusBar.m_messages.back(), L"Nothing written: " + WideCaseFile(".geo") +
                                                     L" was changed by another program; the window keeps the mesh it read.");
    EXPECT_EQ(manager.m_mesh->GetJ(), 2);
    EXPECT_EQ(readAgain, 0);

    // Parameters name no node: written as they are.
    seams.messageBox.Clear();
    AsOneAction([&] { manager.m_parameters->WriteFlowParameters(); });
    EXPECT_TRUE(Questions().empty());
    EXPECT_EQ(orva::test::ChangedFiles(theirs, Hashes()), Names{"proj.flw_pmt"});

    // A command's own check, with edits in memory: the question says they would go; Yes
    // reads the case again once the action is over, and nothing is written in it.
    seams.messageBox.Clear();
    manager.m_editsUnsaved = [] { return true; };
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    AsOneAction([&] {
        EXPECT_EQ(manager.CheckCaseFiles({WideCaseFile(".nsg")}), CaseFilesCheck::KeepTheirs);
        manager.WriteOneLineDikeFile(WideCaseFile(".ldk"));
        EXPECT_EQ(readAgain, 0) << "not while the command holds the case";
    });
    EXPECT_EQ(Questions(), std::vector<std::wstring>{MeshQuestion(L"Case-1")});
    EXPECT_EQ(readAgain, 1);
    EXPECT_EQ(manager.m_mesh->GetJ(), 3);
    EXPECT_EQ(seams.statusBar.m_messages.back(),
              L"Read again: " + WideCaseFile(".geo") + L" was changed by another program; nothing was written.");

    // The mesh on disk is the one held again.
    seams.messageBox.Clear();
    std::filesystem::remove(CaseFile(".ldk"));
    AsOneAction([&] { manager.WriteOneLineDikeFile(WideCaseFile(".ldk")); });
    EXPECT_TRUE(Questions().empty());
    EXPECT_TRUE(std::filesystem::exists(CaseFile(".ldk")));
    EXPECT_FALSE(std::filesystem::exists(folder / "proj_Case-1/started"));
}
