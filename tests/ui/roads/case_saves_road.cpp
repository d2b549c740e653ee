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
#include "platform/dialog_seam.h"
#include "tests/support/folder_hashes.h"
#include "tests/ui/mesh_edit_steps.h"
#include "tests/ui/roads/road_view.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

constexpr int kDeleteJLine = 32887, kSaveAsGeometryFile = 33010, kCaseLoad = 32975;

class CaseSavesRoad : public MeshEditSteps<RoadViewTest> {
protected:
    fs::path Project() const { return folder / "river_reach"; }
    fs::path CaseFolder(int n) const { return Project() / ("river_reach_Case-" + std::to_string(n)); }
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
