#pragma once
// A run of the example case for the roads that start from results: the model's final
// result and its 20-frame flow history, whose water depth is a known linear function of
// time and place (so that any interpolation inside the mesh's triangles gives it back
// exactly); the user's clicks that open them from the project tree, and the history
// player's boxes and tool bar.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <wx/aui/auibar.h>
#include <wx/textctrl.h>

#include "playback/ui/history_player_dialog.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "tests/ui/history_player_steps.h"
#include "tests/ui/roads/road_view.h"

inline constexpr int kRunFrames = 20;
inline constexpr double kFrameSeconds = 60.0;

// The water depth of the run at time t (seconds) and world point (x, y).
inline double RunDepth(double t, double x, double y)
{
    return 1.0 + t / 2400.0 + 0.0005 * x + 0.001 * y;
}

// A 3D case's module histories that a project file keeps no entry for: the file, its
// layout, the command that opens it from the menu and the variable it shows.
struct ModuleHistory3D {
    const char* name;
    const char* extension;
    orva::test::results::LayerLayout layout;
    int command;
    const wchar_t* variable;
};
inline constexpr ModuleHistory3D kModuleHistories3D[] = {
    {"thermal", ".thermal_his", orva::test::results::LayerLayout::Thermal, 33157, L"Water Temperature"},
    {"concentration", ".con3d_his", orva::test::results::LayerLayout::Concentration, 33118, L"Concentration"},
};

class RoadRunTest : public RoadViewTest {
protected:
    void SetUp() override
    {
        RoadViewTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteRunFiles();
    }

    CFFOrva2d_eem& Manager() { return *view->CaseManager(); }
    const CWHMeshNode& Node(int i, int j) { return *Mesh().GetNode(i, j); }
    double DepthAt(int frame, int i, int j) { return RunDepth(kFrameSeconds * frame, Node(i, j).m_x, Node(i, j).m_y); }
    double SurfaceAt(int frame, int i, int j) { return Node(i, j).m_z + DepthAt(frame, i, j); }
    std::string RunResult() const { return CaseFile("_Run-1(0).flw"); }

    // What the model leaves in the case folder for run 1 (named as the test model names
    // its result): the history and the final result, the state of the last frame.
    void WriteRunFiles()
    {
        namespace r = orva::test::results;
        const r::NodeTypes nodes = MeshNodeTypes();
        auto values = [this](int frame, int i, int j) {
            r::FlowValues v;
            v.u = 0.5f;
            v.v = 0.1f;
            v.bed = static_cast<float>(Node(i, j).m_z);
            v.surface = static_cast<float>(SurfaceAt(frame, i, j));
            return v;
        };
        r::FlowHistory history;
        history.nodes = nodes;
        history.window = r::Window::Whole(nodes);
        history.header = [](int f) { return r::FrameHeader{kFrameSeconds * f, 0.5}; };
        history.values = values;
        r::WriteFrames(CaseFile(".his"), kRunFrames, [&](int f) { return history.Frame(f); });
        std::ofstream(RunResult(), std::ios::binary)
            << r::FlowResultText(nodes, {kFrameSeconds * kRunFrames, 0.5, 0},
                                 [&](int, int i, int j) { return values(kRunFrames, i, j); });
    }

    // The history of `h` as the model writes it (three frames on `levels` levels), opened
    // from the menu, its variable shown.
    void ShowModuleHistory(const ModuleHistory3D& h, int levels)
    {
        namespace r = orva::test::results;
        r::LayerHistory history;
        history.layout = h.layout;
        history.nodes = MeshNodeTypes();
        history.levels = levels;
        history.value = [](int f, int, int i, int, int k) { return float(10 + f + k) + 0.125f * float(i); };
        r::WriteFrames(CaseFile(h.extension), 3, [&](int f) { return history.Frame(f); });
        Command(h.command);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ShowVariable(h.variable);
    }

    CMyTree& ProjectTree() { return frame->FileViewBar()->Tree(); }
    // A left click on the label of a project-tree item, where the mouse finds it.
    void ClickTreeItem(orva::TreeItem item) { ClickTreeLabel(ProjectTree(), item); }
    // The first item under `under` whose text starts with `prefix`.
    static orva::TreeItem ItemStartingWith(orva::ITreeControl& tree, orva::TreeItem under, const std::wstring& prefix)
    {
        for (orva::TreeItem item = tree.GetFirstChild(under); item != orva::kTreeNone; item = tree.GetNextSibling(item))
            if (tree.GetItemText(item).rfind(prefix, 0) == 0)
                return item;
        return orva::kTreeNone;
    }

    // The run's final result from the tree; a click on the project's root item first
    // rescans the case folder, which the run has just written.
    void OpenRunResultFromTheTree()
    {
        ClickRun(1);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_EQ(view->Global().m_flowResultState, 3);
    }
    // The project tree rescanned (a click on its root) and run `run` of the case clicked.
    void ClickRun(int run)
    {
        orva::ITreeControl& tree = ProjectTree().Control();
        ClickTreeItem(tree.GetFirstChild(orva::kTreeRoot));
        const orva::TreeItem finals =
            orva::test::FindTreeItem(tree, L"Flow Final Results", orva::test::FindTreeItem(tree, L"Case-1"));
        ASSERT_NE(finals, orva::kTreeNone);
        const orva::TreeItem item = ItemStartingWith(tree, finals, L"Run-" + std::to_wstring(run));
        ASSERT_NE(item, orva::kTreeNone) << "run " << run << " is not in the tree";
        ClickTreeItem(item);
    }
    // The case's history from the tree, which opens the player.
    void OpenHistoryFromTheTree()
    {
        orva::ITreeControl& tree = ProjectTree().Control();
        ClickTreeItem(orva::test::FindTreeItem(tree, L"Flow History Results", orva::test::FindTreeItem(tree, L"Case-1")));
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_EQ(view->Global().m_flowResultState, 4);
        ASSERT_NE(view->HistoryPlayer(), nullptr);
    }

    void Type(int id, const std::string& text)
    {
        ASSERT_NE(view->HistoryPlayer(), nullptr);
        auto* box = dynamic_cast<wxTextCtrl*>(view->HistoryPlayer()->FindWindow(id));
        ASSERT_NE(box, nullptr) << id;
        box->ChangeValue(text);
    }
    std::string Box(int id)
    {
        auto* box = view->HistoryPlayer() ? dynamic_cast<wxTextCtrl*>(view->HistoryPlayer()->FindWindow(id)) : nullptr;
        return box ? box->GetValue().ToStdString() : "<none>";
    }
    // A button of the player's tool bar.
    void Tool(int id)
    {
        CDLGHistoryEditor* player = view->HistoryPlayer();
        ASSERT_NE(player, nullptr);
        orva::test::PressPlayerTool(*player, id);
    }
    // Frames `from` to `to` of the player, every one.
    void Play(int from, int to)
    {
        Type(kFromBox, std::to_string(from));
        Type(kToBox, std::to_string(to));
        Type(kSkipBox, "0");
        Tool(kPlay);
    }

    // The value the current plane shows at node (i, j).
    double Shown(int i, int j)
    {
        CGLStructuredMeshPlane* plane = view->m_renderer ? view->m_renderer->CurrentPlane() : nullptr;
        if (!plane || !plane->m_values)
            return -1e30;
        return plane->m_values[i + j * Mesh().GetI()];
    }

    static constexpr int kFromBox = 1047, kToBox = 1048, kSkipBox = 1049, kCurrentFrameBox = 1043, kSplitBox = 1598;
    static constexpr int kPlay = 32931, kNext = 32932, kFirst = 32935, kExportImage = 32937, kCreateAvi = 32938;
};
