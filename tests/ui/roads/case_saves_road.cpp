// The roads of a user who saves what a case holds, on a copy of the example through the real
// frame: a mesh saved as a geometry file of its own in the 3D kind, Run Simulation after the
// edits went to a new case, and the 3D project file with the plane slider on a layer. Before
// each step every file of the project (its case folders and run copies) is hashed, and after
// it the files the step changed are compared with the list the step gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datastore/geo_mesh_reader.h"
#include "project/project_file.h"
#include "render/mesh_plane.h"
#include "platform/dialog_seam.h"
#include "project/run_simulation_model.h"
#include "tests/support/folder_hashes.h"
#include "tests/ui/mesh_edit_steps.h"
#include "tests/ui/roads/road_view.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

constexpr int kDeleteJLine = 32887, kSaveAsGeometryFile = 33010, kCaseLoad = 32975, kRunSimulation = 32901,
              kSaveProject = 57603;

class CaseSavesRoad : public MeshEditSteps<RoadViewTest> {
protected:
    fs::path Project() const { return folder / "river_reach"; }
    fs::path CaseFolder(int n) const
    {
        const std::string number = std::to_string(n);  // not a temporary: GCC bug 105329 at -O3
        return Project() / ("river_reach_Case-" + number);
    }
    // `step` between two readings of every file of the project; the files it changed are
    // `expected`.
    void Changes(const Names& expected, const std::function<void()>& step)
    {
        const orva::test::FileHashes before = orva::test::HashFilesUnder(Project());
        step();
        EXPECT_EQ(orva::test::ChangedFiles(before, orva::test::HashFilesUnder(Project())), expected);
    }
    static std::string ReadAll(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}

TEST_F(CaseSavesRoad, SaveAsGeometryFileIn3DKeepsTheLevelsBesideTheChosenFile)
{
    MakeThreeDimensional();
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    const std::string caseLevels = ReadAll(CaseFolder(1) / "river_reach.fuz");
    ASSERT_FALSE(caseLevels.empty()) << "the 3D case has its level file";
    Step("a J line deleted in the 3D kind", [&] {
        Changes({}, [&] { LineTool(kDeleteJLine, I / 2, J / 2); });
        ASSERT_EQ(Mesh().GetJ(), J - 1);
    });
    Step("File > Save as Geometry File into the case folder: the mesh and its levels under the chosen name", [&] {
        seams.fileChooser.QueueResult({orva::Widen((CaseFolder(1) / "edited.geo").string())});
        Changes({"river_reach_Case-1/edited.fuz", "river_reach_Case-1/edited.geo"},
                [&] { Command(kSaveAsGeometryFile); });
        EXPECT_TRUE(seams.messageBox.Calls().empty());
        GeoMeshFile saved;
        std::wstring error;
        ASSERT_TRUE(ReadGeoMeshFile((CaseFolder(1) / "edited.geo").string(), saved, error)) << orva::Narrow(error);
        EXPECT_EQ(saved.nj, J - 1);
        EXPECT_EQ(ReadAll(CaseFolder(1) / "river_reach.fuz"), caseLevels);
    });
    Step("Case-1 loaded again: its own mesh and levels pass the load check", [&] {
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerNo);  // the pending edits are not saved
        seams.messageBox.QueueAnswer(orva::kAnswerNo);
        PickCase(1);
        Command(kCaseLoad);
        for (const auto& call : seams.messageBox.Calls())
            EXPECT_EQ(call.text.find(L"ends early"), std::wstring::npos) << orva::Narrow(call.text);
        EXPECT_EQ(view->Global().m_caseName, L"Case-1");
        EXPECT_EQ(Mesh().GetJ(), J);
        EXPECT_EQ(ReadAll(CaseFolder(1) / "river_reach.fuz"), caseLevels);
    });
}

TEST_F(CaseSavesRoad, RunSimulationAfterTheEditsWentToANewCaseSaysWhichCaseItRuns)
{
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    // The model's inputs Run Simulation compiles into Case-1 before its dialog.
    const Names kCompiledInputs = {
        "river_reach_Case-1/river_reach.bdl",          "river_reach_Case-1/river_reach.bnd",
        "river_reach_Case-1/river_reach.hyd",          "river_reach_Case-1/river_reach.rain",
        "river_reach_Case-1/river_reach.rat",          "river_reach_Case-1/river_reach.sd_tdl",
        "river_reach_Case-1/river_reach.ssl",          "river_reach_Case-1/river_reach_outlet_wl.dat",
        "river_reach_Case-1/river_reach_qsinlet.dat"};
    // What the commit of the edits into case n writes there: the mesh and every file that
    // depends on it, and the compiled inputs, so the new case runs as it stands (Case-1 has
    // no model-kind file for it to take: opening the case writes none).
    auto kNewCaseFiles = [](int n) {
        const std::string c = "river_reach_Case-" + std::to_string(n) + "/river_reach";
        Names names;
        for (const char* e : {".bank_line", ".bdl", ".bed", ".bnd", ".ch_bed", ".ch_ini", ".geo", ".hyd", ".ldk",
                              ".nsg", ".pdis", ".rain", ".rat", ".sd_tdl", ".ssl", ".thermal_bed",
                              "_IBW.DAT", "_outlet_wl.dat", "_qsinlet.dat"})
            names.push_back(c + e);
        return names;
    };
    int dialogs = 0;
    orva::ScriptedDialog<CRunSimulationModel> run([&](CRunSimulationModel&) {
        ++dialogs;
        return orva::kDialogCancel;
    });
    const std::wstring told = L"The edits were saved as Case-2. Run Simulation runs Case-1 without them; load Case-2 "
                              L"to run the edited mesh.";
    auto toldAt = [&]() -> const orva::ScriptedMessageBox::Call* {
        for (const auto& call : seams.messageBox.Calls())
            if (call.text == told)
                return &call;
        return nullptr;
    };
    Step("a J line deleted, Run Simulation: No (a new run), Yes to Case-2, Cancel at the message: no run", [&] {
        LineTool(kDeleteJLine, I / 2, J / 2);
        seams.messageBox.Clear();
        // No: to a new run; Yes: Case-2; Yes: the new case's boundary files with no string.
        for (int answer : {orva::kAnswerNo, orva::kAnswerYes, orva::kAnswerYes, orva::kAnswerCancel})
            seams.messageBox.QueueAnswer(answer);
        Changes(kNewCaseFiles(2), [&] { Command(kRunSimulation); });
        const orva::ScriptedMessageBox::Call* call = toldAt();
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->buttons, orva::MessageButtons::OkCancel);
        EXPECT_EQ(dialogs, 0) << "Cancel: no Run dialog";
        EXPECT_TRUE(fs::exists(CaseFolder(2) / "river_reach.geo"));
        EXPECT_EQ(view->Global().m_caseName, L"Case-1");
        EXPECT_EQ(Mesh().GetJ(), J) << "Case-1 is back on its saved mesh";
    });
    Step("Run Simulation again: nothing pending, nothing told, the Run dialog opens", [&] {
        seams.messageBox.Clear();
        Changes(kCompiledInputs, [&] { Command(kRunSimulation); });
        EXPECT_EQ(toldAt(), nullptr);
        EXPECT_EQ(dialogs, 1);
    });
    Step("another J line deleted, the same answers with OK: the Run dialog opens on Case-1", [&] {
        LineTool(kDeleteJLine, I / 2, J / 3);
        seams.messageBox.Clear();
        for (int answer : {orva::kAnswerNo, orva::kAnswerYes, orva::kAnswerYes, orva::kAnswerOk})
            seams.messageBox.QueueAnswer(answer);
        // Case-1's inputs are compiled again as they were.
        Changes(kNewCaseFiles(3), [&] { Command(kRunSimulation); });
        const orva::ScriptedMessageBox::Call* call = toldAt();
        EXPECT_EQ(call, nullptr) << "the second new case is Case-3";
        bool toldOfCase3 = false;
        for (const auto& c : seams.messageBox.Calls())
            toldOfCase3 |= c.text.rfind(L"The edits were saved as Case-3. Run Simulation runs Case-1", 0) == 0;
        EXPECT_TRUE(toldOfCase3);
        EXPECT_EQ(dialogs, 2);

    });
}

TEST_F(CaseSavesRoad, TheThreeDimensionalProjectFileKeepsThePlaneOnScreen)
{
    MakeThreeDimensional();
    const fs::path projectFile = Project() / "river_reach.orva";
    CGLStructuredMeshPlane* onScreen = nullptr;
    Step("the IJ slider on layer 2, which has no plane of its own: the sliding plane is drawn", [&] {
        MovePlaneSlider(2);
        ASSERT_EQ(view->m_planePositionIJ, 2);
        onScreen = view->m_current3dPlane;
        ASSERT_NE(onScreen, nullptr);
        ASSERT_EQ(onScreen->m_visible, 1);
        ASSERT_EQ(onScreen->m_showShading, 1);
    });
    Step("Save: the project file keeps the settings of the plane on screen", [&] {
        seams.messageBox.Clear();
        Changes({"river_reach.orva"}, [&] { Command(kSaveProject); });
        EXPECT_TRUE(seams.messageBox.Calls().empty());
        CMyXML xml;
        ASSERT_TRUE(xml.Open(orva::Widen(projectFile.string())));
        const ProjectFileContent saved = ReadProjectContent(xml, L"Project_river_reach");
        EXPECT_EQ(saved.display.plane.showShading, onScreen->m_showShading);
        EXPECT_EQ(saved.display.plane.showMesh, onScreen->m_showMesh);
        EXPECT_EQ(saved.display.plane.showVectors, onScreen->m_showVectors);
    });
    Step("the program started again on the project: layer 1 drawn with those settings", [&] {
        const int shading = onScreen->m_showShading, mesh = onScreen->m_showMesh;
        StartAgainOnTheExample(false);
        ASSERT_EQ(view->Global().m_modelKind, 6);
        EXPECT_EQ(view->m_planePositionIJ, 1);
        ASSERT_FALSE(view->m_planeIJ.empty());
        CGLStructuredMeshPlane* layer1 = view->m_planeIJ.front();
        ASSERT_NE(layer1, nullptr);
        EXPECT_EQ(layer1->m_showShading, shading);
        EXPECT_EQ(layer1->m_showMesh, mesh);
    });
}
