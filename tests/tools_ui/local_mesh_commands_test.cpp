// The local meshes in the real frame, on a project whose folder holds a blank and a
// quote: windows picked with the mouse in mode 56 (too small ones refused) and appended,
// the files of the later windows renumbered when one is deleted, and "Load Local Mesh" writing
// the refined local case and starting the second instance, here a recording stand-in in an
// install folder named by ORVA_INSTALL_DIR.
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "datastore/data_set.h"
#include "datastore/node_string.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/dialog_seam.h"
#include "platform/paths.h"
#include "tests/support/build_paths.h"
#include "tests/ui/example_view.h"
#include "tools/mesh_tool_dialogs.h"

namespace fs = std::filesystem;

namespace {

const std::string kProject = "my \"reach\" project";

class LocalMeshCommandsTest : public ExampleViewTest {
protected:
    // The example under a folder whose name needs quoting.
    void WriteProject() override
    {
        fs::copy(orva::test::SourceDir() + "/examples/river_reach", folder / kProject, fs::copy_options::recursive);
    }
    std::wstring ProjectGeometry() const override { return orva::Widen(folder / (kProject + "/river_reach.geo")); }
    void SetUp() override
    {
        ExampleViewTest::SetUp();
        if (HasFatalFailure())
            return;
        install = folder / "install dir";
        fs::create_directories(install);
        ASSERT_TRUE(orva::CopyFileTo(orva::test::ArgvRecorderProgram(), install + "/ORVA_GUI_64", true));
        chmod((install + "/ORVA_GUI_64").c_str(), 0755);
        // The install setting names the model programs' prefix; the program lives beside them.
        setenv(orva::SettingsStore::kInstallFolderEnvironment, (install + "/orva2d").c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv(orva::SettingsStore::kInstallFolderEnvironment);
        ExampleViewTest::TearDown();
    }
    std::string CaseFolder() const { return folder / (kProject + "/river_reach_Case-1"); }
    std::string InCase(const std::string& name) const { return CaseFolder() + "/" + name; }
    std::string ReadFile(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    CWHStructuredMesh& Mesh()
    {
        return *view->m_wareHouse->GetDataSet(0)->GetStructuredMesh(view->Global().m_projectKey);
    }
    CWHBndNodeStringSet* Windows() { return view->m_wareHouse->GetDataSet(0)->GetNodeStringSet(L"3D_MESH"); }
    // A click (button down and up) on node (i, j) of the case mesh.
    void ClickNode(int i, int j)
    {
        const CGlobalData& g = view->Global();
        const CWHMeshNode& n = *Mesh().GetNode(i, j);
        double sx = 0, sy = 0, sz = 0;
        view->WorldToScreen(n.m_x - g.m_originX, n.m_y - g.m_originY, sx, sy, sz);
        const int px = static_cast<int>(sx + 0.5), py = static_cast<int>(g.m_viewportHeight - sy + 0.5);
        Mouse(wxEVT_LEFT_DOWN, px, py, true);
        Mouse(wxEVT_LEFT_UP, px, py, false);
    }
    // The recorder's file: its working folder, then its arguments, one a line.
    std::vector<std::string> Recorded(int seconds = 10)
    {
        const std::string path = install + "/recorded_start.txt";
        for (int k = 0; k < seconds * 50 && orva::FileSize(path) <= 0; ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::vector<std::string> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    void Load(int window, int fi, int fj, int answer = orva::kDialogOk)
    {
        orva::ScriptedDialog<CSelLOcalMeshModel> select([window](CSelLOcalMeshModel& m) {
            EXPECT_EQ(m.Items().size(), 2u);
            m.m_selected = window - 1;
            return orva::kDialogOk;
        });
        orva::ScriptedDialog<CRefineLocalMeshModel> refine([&](CRefineLocalMeshModel& m) {
            stored = {m.m_refineI, m.m_refineJ};
            m.m_refineI = fi;
            m.m_refineJ = fj;
            return answer;
        });
        Command(33148);
    }

    // Exactly one message was shown, with this text and caption; the record is then cleared.
    void ExpectOneMessage(const std::wstring& text, const std::wstring& caption)
    {
        const auto calls = seams.messageBox.Calls();
        ASSERT_EQ(calls.size(), 1u) << std::string(text.begin(), text.end());
        EXPECT_EQ(calls[0].text, text);
        EXPECT_EQ(calls[0].caption, caption);
        seams.messageBox.Clear();
    }

    std::string install;
    std::pair<int, int> stored{0, 0};
};

}

TEST_F(LocalMeshCommandsTest, WindowsAreAddedLoadedAndDeleted)
{
    seams.messageBox.QueueAnswer(orva::kAnswerOk);
    Command(33148);
    ExpectOneMessage(L"No Local Mesh is available!", L"ORVA_GUI-Error");

    Command(33139);
    EXPECT_EQ(view->m_interactionMode, 56);
    EXPECT_TRUE(Checked(33139));
    // A window of 3 x 11 nodes (span 2 in I) is refused.
    ClickNode(3, 10);
    ClickNode(5, 20);
    ExpectOneMessage(L"The embeded 3D mesh must be at least 3x3!", L"ORVA_GUI-Error");
    EXPECT_EQ(view->m_toolStep, 0);
    ASSERT_NE(Windows(), nullptr);
    EXPECT_EQ(Windows()->GetStringCount(), 0);

    ClickNode(3, 10);
    ClickNode(8, 20);
    ASSERT_EQ(Windows()->GetStringCount(), 1);
    EXPECT_EQ(ReadFile(InCase("river_reach.subdomain")), "1\n4\t11\t9\t21\n");
    EXPECT_TRUE(orva::IsRegularFile(InCase("river_reach.LocalMesh_1_Case-1/river_reach.LocalMesh_1.geo")));
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    // The model's results for window 1, and a run of its local case.
    std::ofstream(InCase("river_reach.subdomain_1.his")) << "history of the first";
    std::ofstream(InCase("river_reach.LocalMesh_1_Case-1/river_reach.LocalMesh_1_Run-1.flw")) << "local run";

    // The new window is window 2: the first keeps its number and files.
    ClickNode(12, 40);
    ClickNode(17, 60);
    ASSERT_EQ(Windows()->GetStringCount(), 2);
    EXPECT_EQ(ReadFile(InCase("river_reach.subdomain")), "2\n4\t11\t9\t21\n13\t41\t18\t61\n");
    EXPECT_EQ(ReadFile(InCase("river_reach.LocalMesh_1_Case-1/river_reach.LocalMesh_1_Run-1.flw")), "local run");
    EXPECT_EQ(ReadFile(InCase("river_reach.subdomain_1.his")), "history of the first");
    EXPECT_EQ(ReadFile(InCase("river_reach.LocalMesh_1_Case-1/river_reach.subdomain_1.his_r")), "history of the first");
    EXPECT_TRUE(orva::IsRegularFile(InCase("river_reach.LocalMesh_2_Case-1/river_reach.LocalMesh_2.geo")));
    EXPECT_FALSE(orva::PathExists(InCase("river_reach.LocalMesh_2_Case-1/river_reach.subdomain_2.his_r")));

    // Cancel in the refinement writes nothing and starts nothing.
    Load(1, 2, 3, orva::kDialogCancel);
    EXPECT_EQ(stored, (std::pair{1, 1})) << "no factors stored yet";
    EXPECT_FALSE(orva::PathExists(InCase("river_reach.LocalMesh_1_Case-1/river_reach.LocalMesh_1.subdomain")));
    EXPECT_FALSE(orva::PathExists(install + "/recorded_start.txt"));

    Load(1, 2, 3);
    const std::vector<std::string> started = Recorded();
    const std::string geometry = InCase("river_reach.LocalMesh_1.geo");
    ASSERT_EQ(started.size(), 4u) << "the folder, then three arguments";
    EXPECT_EQ(started[0], install) << "started in the install folder";
    EXPECT_EQ(started[1], install + "/ORVA_GUI_64");
    EXPECT_EQ(started[2], "--");
    EXPECT_EQ(started[3], geometry) << "the path as it stands, blank and quote included";
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    const std::string local = InCase("river_reach.LocalMesh_1_Case-1/river_reach.LocalMesh_1");
    EXPECT_EQ(ReadFile(local + ".subdomain"), "-1\n4\t11\t9\t21\n2\t3\n");
    const std::string refined = ReadFile(local + ".geo");
    EXPECT_EQ(refined.substr(0, refined.find('\n')), "11\t31") << "(9 - 4) 2 + 1 by (21 - 11) 3 + 1";
    EXPECT_EQ(ReadFile(local + ".his_r"), "history of the first");
    EXPECT_TRUE(orva::IsRegularFile(local + ".bed"));
    EXPECT_EQ(ReadFile(local + ".bed").substr(0, 4), "1\t3\n");
    EXPECT_EQ(ReadFile(InCase("river_reach.LocalMesh_2_Case-1/river_reach.LocalMesh_2.subdomain")),
              "-1\n13\t41\t18\t61\n1\t1\n");

    // The stored factors seed the next refinement; without the program nothing starts.
    fs::remove(install + "/recorded_start.txt");
    fs::remove(install + "/ORVA_GUI_64");
    Load(1, 1, 1);
    EXPECT_EQ(stored, (std::pair{2, 3}));
    ExpectOneMessage(L"ORVA_GUI_64 can't be found!", L"ORVA_GUI-File Error");

    // Deleting window 1 deletes its own files only; the second becomes window 1 with its
    // own folder and files.
    Command(33140);
    EXPECT_EQ(view->m_interactionMode, 57);
    view->DeleteLocalMeshWindowAt(0, 0);
    EXPECT_TRUE(seams.messageBox.Calls().empty()) << "no window there";
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    view->DeleteLocalMeshWindowAt(5, 15);
    ExpectOneMessage(L"Do you want to delete this embeded 3D mesh?", L"ORVA-GUI-Question");
    ASSERT_EQ(Windows()->GetStringCount(), 1);
    EXPECT_EQ(ReadFile(InCase("river_reach.subdomain")), "1\n13\t41\t18\t61\n");
    EXPECT_FALSE(orva::PathExists(InCase("river_reach.LocalMesh_1_Case-1/river_reach.LocalMesh_1_Run-1.flw")));
    EXPECT_EQ(ReadFile(InCase("river_reach.LocalMesh_1_Case-1/river_reach.LocalMesh_1.subdomain")),
              "-1\n13\t41\t18\t61\n1\t1\n");
    EXPECT_FALSE(orva::PathExists(InCase("river_reach.subdomain_1.his")));
    EXPECT_FALSE(orva::PathExists(InCase("river_reach.LocalMesh_1_Case-1/river_reach.subdomain_1.his_r")));
    EXPECT_FALSE(orva::PathExists(InCase("river_reach.LocalMesh_2_Case-1")));
}

TEST_F(LocalMeshCommandsTest, EveryWindowKeepsItsOwnFilesThroughReloadsAndDeletions)
{
    const std::string geometry = folder / (kProject + "/river_reach.geo");
    auto run = [&](int k) {
        const std::string w = "river_reach.LocalMesh_" + std::to_string(k);
        return InCase(w + "_Case-1/" + w + "_Run-1.flw");
    };
    auto add = [&](int i1, int j1, int i2, int j2, const std::string& name) {
        Command(33139);
        ClickNode(i1, j1);
        ClickNode(i2, j2);
        // The new window is the last; its run tells whose folder is whose.
        std::ofstream(run(Windows()->GetStringCount())) << "run of " << name;
    };
    auto reload = [&] {
        ASSERT_TRUE(document.OnOpenDocument(orva::Widen(geometry)));
        view->OnInitialUpdate();
        orva::test::PumpEvents();
    };
    auto remove = [&](int i, int j) {
        Command(33140);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        view->DeleteLocalMeshWindowAt(i, j);
        ExpectOneMessage(L"Do you want to delete this embeded 3D mesh?", L"ORVA-GUI-Question");
    };
    auto windowSize = [&](int k) {
        const std::string geo = ReadFile(InCase("river_reach.LocalMesh_" + std::to_string(k) + ".geo"));
        return geo.substr(0, geo.find('\n'));
    };

    add(3, 10, 8, 20, "A");    // 6 x 11 nodes
    add(12, 40, 17, 60, "B");  // 6 x 21 nodes: A is 1, B is 2
    const std::string both = "2\n4\t11\t9\t21\n13\t41\t18\t61\n";
    ASSERT_EQ(ReadFile(InCase("river_reach.subdomain")), both);
    EXPECT_EQ(ReadFile(run(1)), "run of A");
    reload();
    ASSERT_EQ(Windows()->GetStringCount(), 2);
    EXPECT_EQ(Windows()->GetHead()->m_i1, 3) << "the file's first window is window 1 again";
    ASSERT_EQ(ReadFile(InCase("river_reach.subdomain")), both);

    // A (window 1) goes: B becomes 1 with its folder, its run and its mesh.
    remove(5, 15);
    EXPECT_EQ(ReadFile(InCase("river_reach.subdomain")), "1\n13\t41\t18\t61\n");
    EXPECT_EQ(ReadFile(run(1)), "run of B");
    EXPECT_EQ(windowSize(1), "6\t21");
    EXPECT_FALSE(orva::PathExists(InCase("river_reach.LocalMesh_2_Case-1")));

    // C is added (window 2) before a reload, and the older B (window 1) goes.
    add(2, 70, 7, 80, "C");  // 6 x 11 nodes
    reload();
    EXPECT_EQ(ReadFile(run(1)), "run of B");
    EXPECT_EQ(ReadFile(run(2)), "run of C");
    remove(14, 50);
    EXPECT_EQ(ReadFile(InCase("river_reach.subdomain")), "1\n3\t71\t8\t81\n");
    EXPECT_EQ(ReadFile(run(1)), "run of C");
    EXPECT_EQ(windowSize(1), "6\t11");
    EXPECT_FALSE(orva::PathExists(InCase("river_reach.LocalMesh_2_Case-1")));

    // Deleting the last after a reload: D (2) goes and C is still C.
    add(12, 90, 17, 100, "D");
    reload();
    remove(14, 95);
    EXPECT_EQ(ReadFile(InCase("river_reach.subdomain")), "1\n3\t71\t8\t81\n");
    EXPECT_EQ(ReadFile(run(1)), "run of C");
    reload();
    ASSERT_EQ(Windows()->GetStringCount(), 1);
    EXPECT_EQ(Windows()->GetHead()->m_i1, 2);
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    // A local case folder of the next number that belongs to no window: the pick is
    // refused and the folder stays as it is.
    fs::create_directories(InCase("river_reach.LocalMesh_2_Case-1"));
    std::ofstream(run(2)) << "run of a window gone";
    Command(33139);
    ClickNode(12, 90);
    ClickNode(17, 100);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Error");
    EXPECT_NE(seams.messageBox.Calls()[0].text.find(orva::Widen(InCase("river_reach.LocalMesh_2_Case-1"))),
              std::wstring::npos);
    seams.messageBox.Clear();
    EXPECT_EQ(Windows()->GetStringCount(), 1);
    EXPECT_EQ(ReadFile(InCase("river_reach.subdomain")), "1\n3\t71\t8\t81\n");
    EXPECT_EQ(ReadFile(run(2)), "run of a window gone");
}
