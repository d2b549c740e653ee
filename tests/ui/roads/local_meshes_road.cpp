// The road of a user with several local meshes in one case, on a copy of the example through
// the real frame: the case's flow parameters set, window A picked, the model's sub-domain history of it written, A's flow
// parameters edited in A's own project (opened as the second instance opens it), window B
// picked, A refined with "Load Local Mesh", window C picked and A, the first of three,
// deleted. A window's number is its line of ".subdomain" and the number of the model's
// "subdomain_" results for it: after every step each window's folder, the parent case's
// files, the ".subdomain" lines and the project tree are checked, and no window holds
// anything of another.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "boundary/local_mesh_names.h"
#include "parameters/parameter_record.h"
#include "platform/paths.h"
#include "platform/text_reader.h"
#include "tests/support/build_paths.h"
#include "tests/support/folder_hashes.h"
#include "tests/support/result_files.h"
#include "tests/ui/roads/run_road.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using orva::test::FileHashes;

constexpr int kAddLocalMesh = 33139, kDeleteLocalMesh = 33140, kCaseLoad = 32975;

std::string ReadAll(const std::string& path)
{
    std::string text;
    orva::ReadWholeFile(path, text);
    return text;
}

// Every text of a tree, depth first.
void TreeTexts(orva::ITreeControl& tree, orva::TreeItem under, std::vector<std::wstring>& texts)
{
    for (orva::TreeItem item = tree.GetFirstChild(under); item != orva::kTreeNone; item = tree.GetNextSibling(item)) {
        texts.push_back(tree.GetItemText(item));
        TreeTexts(tree, item, texts);
    }
}

class LocalMeshesRoad : public RunRoadTest {
protected:
    void SetUp() override
    {
        RunRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        // The second instance is looked for beside the model programs.
        const std::string program = folder / "bin/ORVA_GUI_64";
        ASSERT_TRUE(orva::CopyFileTo(orva::test::ArgvRecorderProgram(), program, true));
        chmod(program.c_str(), 0755);
    }
    FileHashes Hashes() const { return orva::test::HashFilesUnder(CaseFolder()); }
    Names Changed(const FileHashes& before) const { return orva::test::ChangedFiles(before, Hashes()); }
    // The files of window k's local case, named without their number, with their hashes.
    static FileHashes WindowFiles(const FileHashes& all, int k)
    {
        const std::string folderName = local_mesh_names::WindowFolderName("river_reach", k) + "/";
        const std::string stem = local_mesh_names::WindowStem("river_reach", k);
        const std::string result = "river_reach.subdomain_" + std::to_string(k) + ".";
        FileHashes files;
        for (const auto& [path, hash] : all) {
            if (path.rfind(folderName, 0) != 0)
                continue;
            std::string name = path.substr(folderName.size());
            if (name.rfind(stem, 0) == 0)
                name = "<stem>" + name.substr(stem.size());
            else if (name.rfind(result, 0) == 0)
                name = "<result>" + name.substr(result.size() - 1);
            files[name] = hash;
        }
        return files;
    }
    // The files written when window k is added: the list, its unrefined mesh, its local
    // case made with that mesh and the parent's parameter files the case holds, and the
    // restart copy of window `restarted`, whose history the model wrote since.
    Names WindowAdded(int k, int restarted) const
    {
        const std::string folderName = local_mesh_names::WindowFolderName("river_reach", k) + "/";
        const std::string stem = local_mesh_names::WindowStem("river_reach", k);
        Names made{folderName + stem + ".geo", stem + ".geo", "river_reach.subdomain"};
        for (const char* suffix : local_mesh_names::kCopiedSuffixes)
            if (fs::exists(CaseFile(suffix)))
                made.push_back(folderName + stem + suffix);
        if (restarted > 0)
            made.push_back(local_mesh_names::WindowFolderName("river_reach", restarted) + "/" +
                           local_mesh_names::SubdomainResultName("river_reach", restarted, ".his_r"));
        std::sort(made.begin(), made.end());
        return made;
    }
    std::string Local(int k, const std::string& ending) const
    {
        const std::string stem = local_mesh_names::WindowStem("river_reach", k);
        return CaseFolder() + "/" + local_mesh_names::WindowFolderName("river_reach", k) + "/" + stem + ending;
    }
    // The model's sub-domain flow history of window k over its 1-based corners.
    void WriteSubdomainHistory(int k, int i1, int j1, int i2, int j2)
    {
        orva::test::results::FlowHistory history;
        history.nodes = orva::test::results::NodeTypes::Uniform(Mesh().GetI(), Mesh().GetJ());
        history.window = orva::test::results::Window::Region(k, i1, j1, i2, j2);
        history.values = [k](int frame, int i, int j) {
            orva::test::results::FlowValues v;
            v.surface = static_cast<float>(100 * k + frame);
            v.u = static_cast<float>(i + j);
            return v;
        };
        Write(CaseFile(".subdomain_" + std::to_string(k) + ".his"), history.Frame(1) + history.Frame(2));
    }
    // A window picked with "Add LOcal Mesh" from node (i1, j1) to (i2, j2), 0-based.
    void AddWindow(int i1, int j1, int i2, int j2)
    {
        Command(kAddLocalMesh);
        Click(i1, j1);
        Click(i2, j2);
        Command(kPan);
    }
    std::vector<std::wstring> FileViewTexts()
    {
        std::vector<std::wstring> texts;
        TreeTexts(frame->FileViewBar()->Tree().Control(), orva::kTreeRoot, texts);
        return texts;
    }
    // The project tree as it was before the first window: a local case is no case of the
    // project, and no window changes the parent case's items.
    void ExpectTreeAsAtTheStart()
    {
        EXPECT_EQ(FileViewTexts(), tree);
        EXPECT_EQ(view->Global().m_caseName, L"Case-1");
    }
    void ExpectNoMessage()
    {
        for (const auto& call : seams.messageBox.Calls())
            ADD_FAILURE() << orva::Narrow(call.text);
        seams.messageBox.Clear();
    }
    std::vector<std::wstring> tree;
};

}

TEST_F(LocalMeshesRoad, EveryWindowKeepsItsNumberFolderAndFiles)
{
    const std::string A = "4\t11\t9\t21", B = "13\t41\t18\t61", C = "3\t71\t8\t81";
    std::string parentParameters;
    Step("the case's flow parameters set", [&] {
        SetSimulationTime("1800", "2");
        parentParameters = Read(".flw_pmt");
        ASSERT_FALSE(parentParameters.empty());
        tree = FileViewTexts();
        EXPECT_NE(std::find(tree.begin(), tree.end(), L"Flow Parameters"), tree.end());
    });

    Step("window A picked: it is window 1 with its local case", [&] {
        const FileHashes before = Hashes();
        AddWindow(3, 10, 8, 20);
        ExpectNoMessage();
        EXPECT_EQ(Changed(before), WindowAdded(1, 0));
        EXPECT_EQ(Read(".subdomain"), "1\n" + A + "\n");
        EXPECT_EQ(ReadAll(Local(1, ".flw_pmt")), parentParameters);
        ExpectTreeAsAtTheStart();
    });

    CFFOrva2d_parameters edited;
    Step("the model's history of A, and A's flow parameters edited in A's own project", [&] {
        WriteSubdomainHistory(1, 4, 11, 9, 21);
        const FileHashes before = Hashes();
        ASSERT_TRUE(OpenThroughTheDocument(orva::Widen(CaseFolder() + "/river_reach.LocalMesh_1.geo")));
        ASSERT_EQ(view->Global().m_projectKey, orva::Widen(CaseFolder() + "/river_reach.LocalMesh_1"));
        SetSimulationTime("777", "3");
        ASSERT_TRUE(OpenThroughTheDocument(ExampleKey() + L".geo"));
        ExpectNoMessage();
        const Names changed = Changed(before);
        EXPECT_NE(std::find(changed.begin(), changed.end(),
                            local_mesh_names::WindowFolderName("river_reach", 1) + "/river_reach.LocalMesh_1.flw_pmt"),
                  changed.end());
        for (const std::string& path : changed)
            EXPECT_EQ(path.rfind(local_mesh_names::WindowFolderName("river_reach", 1) + "/", 0), 0u)
                << path << ": only A's own project is written";
        edited.m_caseFolder = orva::Widen(CaseFolder() + "/" + local_mesh_names::WindowFolderName("river_reach", 1));
        edited.m_fileStem = L"river_reach.LocalMesh_1";
        edited.ReadFlowParameters();
        EXPECT_DOUBLE_EQ(edited.m_simulationTime, 777);
        EXPECT_EQ(Read(".flw_pmt"), parentParameters);
        ASSERT_EQ(view->CaseManager()->m_subdomainStrings->GetStringCount(), 1) << "A read back from the file";
        ExpectTreeAsAtTheStart();
    });

    std::string editedParameters;
    Step("window B picked: window 2; A keeps its parameters and gets its restart", [&] {
        editedParameters = ReadAll(Local(1, ".flw_pmt"));
        const FileHashes before = Hashes();
        AddWindow(12, 40, 17, 60);
        ExpectNoMessage();
        EXPECT_EQ(Changed(before), WindowAdded(2, 1));
        EXPECT_EQ(Read(".subdomain"), "2\n" + A + "\n" + B + "\n");
        EXPECT_EQ(ReadAll(Local(1, ".flw_pmt")), editedParameters);
        EXPECT_EQ(ReadAll(Local(2, ".flw_pmt")), parentParameters);
        EXPECT_EQ(ReadAll(CaseFolder() + "/" + local_mesh_names::WindowFolderName("river_reach", 1) +
                          "/river_reach.subdomain_1.his_r"),
                  Read(".subdomain_1.his"));
        ExpectTreeAsAtTheStart();
    });

    Step("A refined with Load Local Mesh: its parameters stay, the second instance opens it", [&] {
        const FileHashes before = Hashes();
        LoadLocalMesh(1, 2, 2);
        const std::string recorded = folder / "bin/recorded_start.txt";
        for (int k = 0; k < 500 && orva::FileSize(recorded) <= 0; ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_NE(ReadAll(recorded).find(CaseFolder() + "/river_reach.LocalMesh_1.geo"), std::string::npos);
        ExpectNoMessage();
        const std::string one = local_mesh_names::WindowFolderName("river_reach", 1) + "/river_reach.LocalMesh_1";
        const std::string two = local_mesh_names::WindowFolderName("river_reach", 2) + "/river_reach.LocalMesh_2";
        Names expected{one + ".bed", one + ".geo", one + ".his_r", one + ".subdomain", two + ".subdomain"};
        EXPECT_EQ(Changed(before), expected);
        EXPECT_EQ(ReadAll(Local(1, ".subdomain")), "-1\n" + A + "\n2\t2\n");
        EXPECT_EQ(ReadAll(Local(2, ".subdomain")), "-1\n" + B + "\n1\t1\n");
        EXPECT_EQ(ReadAll(Local(1, ".his_r")), Read(".subdomain_1.his"));
        EXPECT_EQ(ReadAll(Local(1, ".flw_pmt")), editedParameters);
        EXPECT_EQ(Read(".subdomain"), "2\n" + A + "\n" + B + "\n");
        ExpectTreeAsAtTheStart();
    });

    FileHashes beforeDelete;
    Step("window C picked: window 3; A's refined mesh and parameters stay", [&] {
        WriteSubdomainHistory(2, 13, 41, 18, 61);
        const FileHashes before = Hashes();
        AddWindow(2, 70, 7, 80);
        ExpectNoMessage();
        EXPECT_EQ(Changed(before), WindowAdded(3, 2));
        EXPECT_EQ(Read(".subdomain"), "3\n" + A + "\n" + B + "\n" + C + "\n");
        const std::string refined = ReadAll(Local(1, ".geo"));
        EXPECT_EQ(refined.substr(0, refined.find('\n')), "11\t21") << "(9 - 4) 2 + 1 by (21 - 11) 2 + 1";
        ExpectTreeAsAtTheStart();
        beforeDelete = Hashes();
    });

    Step("A, the first of three, deleted: B and C move up with all their files", [&] {
        const FileHashes b = WindowFiles(beforeDelete, 2), c = WindowFiles(beforeDelete, 3);
        ASSERT_FALSE(b.empty());
        ASSERT_FALSE(c.empty());
        Command(kDeleteLocalMesh);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Click(5, 15);
        Command(kPan);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Do you want to delete this embeded 3D mesh?");
        seams.messageBox.Clear();
        const FileHashes after = Hashes();
        EXPECT_EQ(Read(".subdomain"), "2\n" + B + "\n" + C + "\n");
        EXPECT_EQ(WindowFiles(after, 1), b) << "B's folder and files, under number 1";
        EXPECT_EQ(WindowFiles(after, 2), c) << "C's folder and files, under number 2";
        EXPECT_TRUE(WindowFiles(after, 3).empty());
        EXPECT_FALSE(fs::exists(CaseFolder() + "/" + local_mesh_names::WindowFolderName("river_reach", 3)));
        // The model's results follow their windows; A's went with it.
        EXPECT_EQ(after.at("river_reach.subdomain_1.his"), beforeDelete.at("river_reach.subdomain_2.his"));
        EXPECT_EQ(after.count("river_reach.subdomain_2.his"), 0u);
        EXPECT_EQ(ReadAll(Local(1, ".flw_pmt")), parentParameters) << "B's own copy";
        // Nothing else of the parent case changed.
        FileHashes parentBefore, parentAfter;
        for (const auto& [path, hash] : beforeDelete)
            if (path.find(".LocalMesh_") == std::string::npos && path.find(".subdomain") == std::string::npos)
                parentBefore[path] = hash;
        for (const auto& [path, hash] : after)
            if (path.find(".LocalMesh_") == std::string::npos && path.find(".subdomain") == std::string::npos)
                parentAfter[path] = hash;
        EXPECT_EQ(orva::test::ChangedFiles(parentBefore, parentAfter), Names{});
        ExpectTreeAsAtTheStart();
    });

    Step("the case loaded again: B and C are windows 1 and 2", [&] {
        PickCase(1);
        Command(kCaseLoad);
        ASSERT_EQ(view->Global().m_geometryLoaded, 1);
        ExpectNoMessage();
        const CWHBndNodeStringSet& windows = *view->CaseManager()->m_subdomainStrings;
        ASSERT_EQ(windows.GetStringCount(), 2);
        EXPECT_EQ(windows.GetHead()->m_i1, 12);
        EXPECT_EQ(Read(".subdomain"), "2\n" + B + "\n" + C + "\n");
        ExpectTreeAsAtTheStart();
    });
}
