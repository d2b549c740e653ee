// The road of grid-line edits on a 3D case saved, through the real frame: the example made
// 3D (three levels, the bed on the second level over a block of nodes), an I line inserted
// and saved to a new run, a J line deleted and saved to a new run, an I line inserted and
// saved to the current run; and the same case made 2D, edited and saved, then made 3D
// again. Each saved case holds a level file of one block per node that is not inactive,
// read here from the file itself: a node the edit kept keeps its block, an inserted node
// has the bed-level count and the bed and surface the insertion gives it, its levels
// between its neighbours' at the fraction where the line was inserted; the bed-level
// distribution has a block per node; the case loads as 3D. A save to a new run leaves every
// file of the case it came from as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "boundary/input_value_model.h"
#include "platform/dialog_seam.h"
#include "tests/ui/mesh_edit_steps.h"
#include "tests/ui/roads/road_files.h"
#include "tests/ui/roads/road_view.h"

namespace {

constexpr int kInactive = -10000;

// A mesh file as the model programs read it: the header, then a line per node.
struct MeshFile {
    int ni = 0, nj = 0, layers = 0;
    struct Node {
        double x, y, ws, zb;
        int type;
    };
    std::vector<Node> nodes;
    const Node& At(int i, int j) const { return nodes[static_cast<std::size_t>(i + j * ni)]; }
    int Active() const
    {
        int n = 0;
        for (const Node& node : nodes)
            n += node.type != kInactive;
        return n;
    }
};

MeshFile ReadMeshFile(const std::string& path)
{
    MeshFile m;
    std::ifstream in(path);
    in >> m.ni >> m.nj >> m.layers;
    for (int k = 0; k < m.ni * m.nj && in; ++k) {
        MeshFile::Node n{};
        double roughness = 0;
        in >> n.x >> n.y >> n.ws >> n.zb >> n.type >> roughness;
        m.nodes.push_back(n);
    }
    EXPECT_TRUE(in) << path << ": " << m.nodes.size() << " node lines of " << m.ni * m.nj;
    return m;
}

// A level file read as its blocks: a line of five integers (the 1-based node number, the
// bed-level count and three constants), then one line per level.
struct LevelBlock {
    int node = 0, bedLevels = 0;
    std::vector<double> levels;
};

// `levelFile`: the three constants of a level file's header are 0, 1, 0.
std::vector<LevelBlock> ReadLevelBlocks(const std::string& path, int levels, bool levelFile = true)
{
    std::vector<LevelBlock> blocks;
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::string line;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        std::istringstream head(line);
        LevelBlock b;
        int c[3] = {-1, -1, -1};
        head >> b.node >> b.bedLevels >> c[0] >> c[1] >> c[2];
        EXPECT_TRUE(head && (!levelFile || (c[0] == 0 && c[1] == 1 && c[2] == 0)))
            << path << ": block " << blocks.size() + 1 << " starts with \"" << line << "\"";
        for (int k = 0; k < levels; ++k) {
            double z = 0;
            if (!std::getline(in, line) || !(std::istringstream(line) >> z)) {
                ADD_FAILURE() << path << ": block " << blocks.size() + 1 << " ends after " << k << " levels";
                return blocks;
            }
            b.levels.push_back(z);
        }
        blocks.push_back(std::move(b));
    }
    return blocks;
}

// A grid-line edit as the saved mesh sees it: where each node of the mesh after came from.
struct LineEdit {
    bool alongI;  // an I line (constant i) inserted or deleted; otherwise a J line
    bool inserted;
    int line;  // inserted: the new line's index in the mesh after; deleted: the line's index before
};

class Edit3DLevelFileRoad : public MeshEditSteps<RoadViewTest> {
protected:
    std::string InCase(int n, const std::string& extension) const
    {
        // Appended step by step: GCC 12 at -O3 warns falsely (-Warray-bounds) on a literal + string chain.
        std::string name = "river_reach/river_reach_Case-";
        name.append(std::to_string(n)).append("/river_reach").append(extension);
        return folder / name;
    }
    orva::test::FileHashes CaseFiles(int n) const
    {
        orva::test::FileHashes all = orva::test::CaseFilesOf(folder / "river_reach", "river_reach"), one;
        const std::string prefix = "river_reach_Case-" + std::to_string(n) + "/";
        for (const auto& [name, hash] : all)
            if (name.rfind(prefix, 0) == 0)
                one.emplace(name, hash);
        return one;
    }
    void LoadCase(int n)
    {
        seams.messageBox.Clear();
        PickCase(n);
        Command(kCaseLoad);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_EQ(view->Global().m_caseName, L"Case-" + std::to_wstring(n));
    }

    // The case's mesh and level file as they are on disk.
    void ReadCase(int n, MeshFile& mesh, std::vector<LevelBlock>& levels)
    {
        mesh = ReadMeshFile(InCase(n, ".geo"));
        levels = ReadLevelBlocks(InCase(n, ".fuz"), 3);
        ASSERT_EQ(static_cast<int>(levels.size()), mesh.Active()) << "case " << n;
    }
    // The edits made so far saved: to a new run (Case-`newCase`), or to the current run
    // (newCase 0), whose mesh size changed. One question, and a new run leaves every file of
    // the current case as it was.
    void Save(int newCase)
    {
        const std::wstring current = view->Global().m_caseName;
        const int n = std::stoi(orva::Narrow(current.substr(5)));
        const orva::test::FileHashes before = CaseFiles(n);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(newCase > 0 ? kSaveChangesToNewRun : kSaveChangesToCurrentRun);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << orva::Narrow(seams.messageBox.Calls().back().text);
        seams.messageBox.Clear();
        ASSERT_EQ(view->m_editRecordCount, 0);
        if (newCase > 0) {
            EXPECT_EQ(orva::test::ChangedFiles(before, CaseFiles(n)), std::vector<std::string>{});
            EXPECT_TRUE(std::filesystem::is_directory(folder / ("river_reach/river_reach_Case-" + std::to_string(newCase))));
        }
    }

    // Case `saved`'s mesh and level file, made by `edit` from the mesh and level file
    // `before`: a block for every node that is not inactive, in node order; a node the edit
    // kept has its block as before; an inserted node has the bed-level count its neighbours'
    // give at the fraction of its place between them, its bed levels at its bed and the
    // rest evenly up to its surface, which between neighbours of one count are their levels
    // at that fraction.
    void ExpectLevelFileFits(int saved, const MeshFile& before, const std::vector<LevelBlock>& levelsBefore,
                             const LineEdit& edit)
    {
        const int L = 3;
        const MeshFile after = ReadMeshFile(InCase(saved, ".geo"));
        ASSERT_EQ(after.layers, L - 1);
        const int grows = edit.inserted ? 1 : -1;
        ASSERT_EQ(after.ni, before.ni + (edit.alongI ? grows : 0));
        ASSERT_EQ(after.nj, before.nj + (edit.alongI ? 0 : grows));
        const std::vector<LevelBlock> blocks = ReadLevelBlocks(InCase(saved, ".fuz"), L);
        ASSERT_EQ(static_cast<int>(blocks.size()), after.Active()) << "a block per node that is not inactive";

        std::vector<const LevelBlock*> blockBefore(before.nodes.size(), nullptr);
        for (const LevelBlock& b : levelsBefore)
            blockBefore[static_cast<std::size_t>(b.node - 1)] = &b;
        std::size_t next = 0;
        int inserted = 0;
        for (int j = 0; j < after.nj; ++j)
            for (int i = 0; i < after.ni; ++i) {
                if (after.At(i, j).type == kInactive)
                    continue;
                ASSERT_LT(next, blocks.size());
                const LevelBlock& b = blocks[next++];
                SCOPED_TRACE(testing::Message() << "node " << i + 1 << ", " << j + 1 << " of case " << saved);
                ASSERT_EQ(b.node, i + j * after.ni + 1);
                const int at = edit.alongI ? i : j;
                if (edit.inserted && at == edit.line) {
                    // Between lines (line - 1) and (line) of the mesh before, at the fraction
                    // of its place between them.
                    ++inserted;
                    const int ia = edit.alongI ? i - 1 : i, ja = edit.alongI ? j : j - 1;
                    const MeshFile::Node &a = before.At(ia, ja), &c = before.At(i, j), &p = after.At(i, j);
                    const double dx = c.x - a.x, dy = c.y - a.y;
                    const double f = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
                    ASSERT_GT(f, 0.0);
                    ASSERT_LT(f, 1.0);
                    const LevelBlock* la = blockBefore[static_cast<std::size_t>(ia + ja * before.ni)];
                    const LevelBlock* lc = blockBefore[static_cast<std::size_t>(i + j * before.ni)];
                    ASSERT_TRUE(la && lc) << "both neighbours have levels";
                    // The bed-level count as the insertion makes a value, the levels from it
                    // as the mesh writer makes them: at the bed, then evenly to the surface.
                    EXPECT_EQ(b.bedLevels, static_cast<int>(la->bedLevels + f * (lc->bedLevels - la->bedLevels)));
                    for (int k = 0; k < L; ++k)
                        EXPECT_NEAR(b.levels[k], k < b.bedLevels ? p.zb : p.zb + (p.ws - p.zb) * k / (L - 1), 1e-6) << k;
                    // Between neighbours of one count, the neighbours' levels at the fraction.
                    if (la->bedLevels == lc->bedLevels) {
                        for (int k = 0; k < L; ++k)
                            EXPECT_NEAR(b.levels[k], la->levels[k] + f * (lc->levels[k] - la->levels[k]), 1e-6) << k;
                    }
                    continue;
                }
                // The node of the mesh before at this place.
                int bi = i, bj = j;
                if (edit.inserted ? at > edit.line : at >= edit.line)
                    (edit.alongI ? bi : bj) -= grows;
                const LevelBlock* old = blockBefore[static_cast<std::size_t>(bi + bj * before.ni)];
                ASSERT_NE(old, nullptr) << "a node the edit kept had a block";
                EXPECT_EQ(b.bedLevels, old->bedLevels);
                for (int k = 0; k < L; ++k)
                    EXPECT_NEAR(b.levels[k], old->levels[k], 1e-8) << k;
            }
        EXPECT_EQ(next, blocks.size());
        if (edit.inserted) {
            EXPECT_EQ(inserted, edit.alongI ? after.nj : after.ni) << "every node of the inserted line has levels";
        }
    }
};

}

TEST_F(Edit3DLevelFileRoad, EverySavedGridLineEditOfA3dCaseSavesLevelsThatFitItsMesh)
{
    constexpr int k3dKind = 6;
    MeshFile mesh1;
    std::vector<LevelBlock> levels1;
    Step("the example made 3D with an inlet, its bed at the second level over a block of nodes, saved", [&] {
        MakeThreeDimensional();
        AddInletAcross(0);
        seams.messageBox.Clear();
        ShowVariable(L"3D Bed Level");
        orva::ScriptedDialog<CInputValueModel> value([](CInputValueModel& m) {
            m.m_operator = 0;
            m.m_value = 2;
            return orva::kDialogOk;
        });
        Command(kDefineRectangle);
        PickRectangle(8, 77, 12, 83);
        ASSERT_EQ(value.Runs(), 1);
        Command(kPan);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kSaveChangesToCurrentRun);
        seams.messageBox.Clear();
        ReadCase(1, mesh1, levels1);
        ASSERT_EQ(mesh1.ni, 21);
        ASSERT_EQ(mesh1.nj, 161);
        ASSERT_EQ(levels1.size(), 3374u);
        const auto at = std::find_if(levels1.begin(), levels1.end(), [](const LevelBlock& b) { return b.node == 11 + 80 * 21; });
        ASSERT_NE(at, levels1.end());
        EXPECT_EQ(at->bedLevels, 2) << "node (11, 81) on the second level";
    });
    const int I = mesh1.ni, J = mesh1.nj;

    Step("an I line inserted, saved to a new run: Case-2 of 22 x 161 with 3535 level blocks", [&] {
        LineTool(kAddILine, I / 2, J / 2);
        ASSERT_EQ(Mesh().GetI(), I + 1);
        Save(2);
        ExpectLevelFileFits(2, mesh1, levels1, {true, true, I / 2 + 1});
        EXPECT_EQ(ReadLevelBlocks(InCase(2, ".fuz"), 3).size(), 3535u);
        // The bed-level distribution of the new mesh: a block for each of its nodes, the
        // block of nodes on the second level one wider.
        const std::vector<LevelBlock> distribution = ReadLevelBlocks(InCase(2, ".given.fu3"), 3, false);
        ASSERT_EQ(distribution.size(), 22u * 161u);
        for (int i = 0; i < 22; ++i)
            EXPECT_EQ(distribution[static_cast<std::size_t>(i + 80 * 22)].bedLevels, i >= 8 && i <= 13 ? 2 : 1) << i;
    });
    Step("Case-2 loaded: 3D on its 22 x 161 mesh", [&] {
        LoadCase(2);
        EXPECT_EQ(view->Global().m_meshImax, 22);
        EXPECT_EQ(view->Global().m_modelKind, k3dKind);
        EXPECT_EQ(view->Global().m_levelCount, 3);
    });

    Step("Case-1 loaded, a J line deleted, saved to a new run: Case-3 of 21 x 160", [&] {
        LoadCase(1);
        Command(kDeleteJLine);
        ClickAt(PixelIn(I / 2, J / 3, 0.2, 0.2));  // the J line of node (I / 2, J / 3)
        ASSERT_EQ(Mesh().GetJ(), J - 1);
        Save(3);
        ExpectLevelFileFits(3, mesh1, levels1, {false, false, J / 3});
        EXPECT_EQ(ReadLevelBlocks(InCase(3, ".given.fu3"), 3, false).size(), 21u * 160u);
    });
    Step("Case-3 loaded: 3D on its 21 x 160 mesh", [&] {
        LoadCase(3);
        EXPECT_EQ(view->Global().m_meshJmax, 160);
        EXPECT_EQ(view->Global().m_modelKind, k3dKind);
    });

    Step("Case-1 loaded, an I line inserted, saved to the current run: Case-1 of 22 x 161", [&] {
        LoadCase(1);
        LineTool(kAddILine, I / 3, J / 2);
        ASSERT_EQ(Mesh().GetI(), I + 1);
        Save(0);
        ExpectLevelFileFits(1, mesh1, levels1, {true, true, I / 3 + 1});
        EXPECT_EQ(ReadLevelBlocks(InCase(1, ".given.fu3"), 3, false).size(), 22u * 161u);
    });
    Step("Case-1 loaded again: 3D on its 22 x 161 mesh", [&] {
        LoadCase(1);
        EXPECT_EQ(view->Global().m_meshImax, 22);
        EXPECT_EQ(view->Global().m_modelKind, k3dKind);
    });
}

// A 3D case made 2D keeps its levels for when it is made 3D again: its grid-line edits
// saved keep the level file fitting the mesh, node by node.
TEST_F(Edit3DLevelFileRoad, A3dCaseMade2dKeepsLevelsThatFitItsEditedMesh)
{
    constexpr int k2dKind = 0, k3dKind = 6, kModel2D = 33068, kModel3D = 33087;
    MeshFile mesh1;
    std::vector<LevelBlock> levels1;
    Step("the example made 3D with an inlet, then 2D again", [&] {
        MakeThreeDimensional();
        AddInletAcross(0);
        Command(kModel2D);
        seams.messageBox.Clear();
        ASSERT_EQ(view->Global().m_modelKind, k2dKind);
        ReadCase(1, mesh1, levels1);
        ASSERT_EQ(mesh1.layers, 2);
    });
    const int I = mesh1.ni, J = mesh1.nj;
    Step("a J line deleted, saved to the current run: the levels follow their nodes", [&] {
        Command(kDeleteJLine);
        ClickAt(PixelIn(I / 2, J / 3, 0.2, 0.2));
        ASSERT_EQ(Mesh().GetJ(), J - 1);
        Save(0);
        ExpectLevelFileFits(1, mesh1, levels1, {false, false, J / 3});
    });
    Step("an I line inserted, saved to a new run: Case-2 of 22 x 160", [&] {
        ReadCase(1, mesh1, levels1);
        LineTool(kAddILine, I / 2, (J - 1) / 2);
        Save(2);
        ExpectLevelFileFits(2, mesh1, levels1, {true, true, I / 2 + 1});
    });
    Step("Case-2 loaded and made 3D: it opens on its levels", [&] {
        LoadCase(2);
        Command(kModel3D);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        EXPECT_EQ(view->Global().m_modelKind, k3dKind);
        EXPECT_EQ(view->Global().m_meshImax, 22);
        EXPECT_EQ(view->Global().m_meshJmax, 160);
    });
}
