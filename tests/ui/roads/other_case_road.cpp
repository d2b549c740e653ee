// The road of another case's results and histories, on a copy of the example through the
// real frame: Case-2 made by an I line inserted into Case-1 and saved to a new run (22 x 161
// against Case-1's 21 x 161), Case-1 loaded again, then each result and history the File
// View lists under Case-2 (a table that must hold every one of them, of a 2D and of a 3D
// case) clicked from Case-1 and Yes answered to the change of case. Each opens in Case-2, on
// Case-2's own mesh, as a Load of Case-2 and a click there show it: status pane, title,
// the File View's highlight, the player and the readout at the last I say so. With a value
// edit in force the edit question comes after the Yes, as at Load; a case that cannot be
// loaded is told and leaves Case-1 and its edit as they were. No file of Case-1 changes,
// and Case-2's only by what its first Load writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dialog_seam.h"
#include "platform/paths.h"
#include "platform/text_reader.h"
#include "tests/ui/mesh_edit_steps.h"
#include "tests/ui/roads/road_files.h"
#include "tests/ui/roads/road_run.h"
#include "tests/ui/roads/road_shown.h"
#include "tests/ui/shown_text.h"

namespace r = orva::test::results;

namespace {

constexpr int kSaveChanges = 32899, kLoad = 32975, kWholeDomain = 33036, kFrames = 3;

// A result or history the File View lists under a case: the item clicked (under its group,
// or under the case), the variable checked on the case's mesh and its value at node (i, j)
// in the file's first frame; a history opens the player on its frames.
struct Listed {
    const char* name;
    std::wstring group, item, variable;
    std::function<double(int i, int j)> value;
    int frames;
};

class OtherCaseRoad : public MeshEditSteps<ShownDataChecks<RoadRunTest>> {
protected:
    orva::test::FileHashes Hashes() const { return orva::test::CaseFilesOf(folder / "river_reach", "river_reach"); }
    std::string InCase2(const std::string& extension) const
    {
        return folder / ("river_reach/river_reach_Case-2/river_reach" + extension);
    }
    void LoadCase(int n)
    {
        seams.messageBox.Clear();
        PickCase(n);
        Command(kLoad);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_EQ(view->Global().m_caseName, L"Case-" + std::to_wstring(n));
    }
    // The item of Case-2 under `group` (none: the case itself) whose text starts with `item`,
    // clicked after the project root has rescanned the case folders.
    void ClickCase2Item(const std::wstring& group, const std::wstring& item)
    {
        orva::ITreeControl& tree = ProjectTree().Control();
        ClickTreeItem(tree.GetFirstChild(orva::kTreeRoot));
        orva::TreeItem under = orva::test::FindTreeItem(tree, L"Case-2");
        ASSERT_NE(under, orva::kTreeNone);
        if (!group.empty())
            under = orva::test::FindTreeItem(tree, group, under);
        ASSERT_NE(under, orva::kTreeNone) << orva::Narrow(group);
        const orva::TreeItem clicked = ItemStartingWith(tree, under, item);
        ASSERT_NE(clicked, orva::kTreeNone) << orva::Narrow(item) << " is not listed under Case-2";
        ClickTreeItem(clicked);
    }
    // The File View's highlighted item with the items above it from the case's down
    // ("Case-2/Flow Final Results/Run-1").
    std::wstring FileViewHighlight()
    {
        orva::ITreeControl& tree = ProjectTree().Control();
        std::wstring path;
        for (orva::TreeItem item = tree.GetSelection(); item != orva::kTreeNone && item != orva::kTreeRoot;
             item = tree.GetParent(item)) {
            const std::wstring text = tree.GetItemText(item);
            if (text == L"Simulation")
                return path;
            path = path.empty() ? text : text + L"/" + path;
        }
        return L"<none>: " + path;
    }
    // What the model leaves in Case-2 for its mesh besides the run the commit saved there:
    // a run's sediment results, and every history and module result the File View lists,
    // each a known function of the node.
    std::vector<Listed> WriteCase2Files()
    {
        const r::NodeTypes nodes = MeshNodeTypes();
        auto write = [&](const std::string& extension, const std::string& text) { Write(InCase2(extension), text); };
        write(".bed", r::BedFileText(nodes, 2, 3, {0.5, 0.5}));
        r::Sediment sediment;
        sediment.nodes = nodes;
        sediment.window = r::Window::Whole(nodes);
        sediment.values = [](int f, int i, int j) {
            r::SedimentValues v;
            v.composition = {0.5, 0.5};
            v.bedChange = 0.01 * f + 0.001 * i + 0.0001 * j;
            return v;
        };
        write("_Run-1(0).sdm", sediment.ResultText());
        r::WriteFrames(InCase2(".sed"), kFrames, [&](int f) { return sediment.Frame(f); });

        r::FlowHistory flow;
        flow.nodes = nodes;
        flow.window = r::Window::Whole(nodes);
        flow.values = [](int f, int i, int) { return r::FlowValues{0.5f, 0, 0, 101.0f + f + 0.01f * i, 100.0f, 0, 0, 0}; };
        r::WriteFrames(InCase2(".his"), kFrames, [&](int f) { return flow.Frame(f); });
        r::BankHistory bank;
        bank.nodes = nodes;
        bank.values = [](int f, int i, int) { return r::FlowValues{0.1f, 0, 0, 102.0f + f + 0.01f * i, 100.0f, 0, 0, 0}; };
        bank.moved = [this](int f, int i, int j) {
            return std::pair<float, float>{static_cast<float>(Node(i, j).m_x) + 0.1f * f, static_cast<float>(Node(i, j).m_y)};
        };
        r::WriteFrames(InCase2(".geo_his"), kFrames, [&](int f) { return bank.Frame(f); });

        // The water-quality options simulate all eight constituents.
        write(".wq_opt", "2\t1\t0\t0\t0\t7\t0\n1\n0\t0\t0\n");
        r::WaterQuality wq;
        wq.nodes = nodes;
        wq.values = [](int f, int i, int, int c) { return 2.0 + c + f + 0.01 * i; };
        write(".wq_mdw", wq.ResultText());
        r::WriteFrames(InCase2(".wq_his1"), kFrames, [&](int f) { return wq.Frame(f); });
        r::Chemical ch;
        ch.nodes = nodes;
        ch.values = [](int f, int i, int) {
            r::ChemicalNode n;
            n.number = i;
            n.concentration = 6.0 + f + 0.01 * i;
            n.layers = {{1, 0.5, 0.5, 3, 0}};
            return n;
        };
        write(".ch_mdw", ch.ResultText());
        r::WriteFrames(InCase2(".ch_his"), kFrames, [&](int f) { return ch.Frame(f); });
        // The cohesive bed of two layers, read with the case.
        write(".cs_sample", "2\n");
        r::Cohesive cs;
        cs.nodes = nodes;
        cs.values = [](int f, int i, int) {
            r::CohesiveNode n;
            n.total = 0.25 * f + 0.001 * i;
            n.classes = {0.125, 0.125};
            n.layers = {{0.1, 1000, 0.5, {0.5, 0.5}}, {0.2, 1100, 0.5, {0.5, 0.5}}};
            return n;
        };
        write(".cs_mdw", cs.ResultText());
        r::WriteFrames(InCase2(".cs_con"), kFrames, [&](int f) { return cs.Frame(f); });

        auto at = [](double base, double perI) { return [=](int i, int) { return base + perI * i; }; };
        return {
            {"sediment run", L"Sediment Final Results", L"Run-1", L"Bed Change",
             [](int i, int j) { return 0.01 + 0.001 * i + 0.0001 * j; }, 0},
            {"flow history", L"", L"Flow History Results", L"Water Depth", at(2.0, 0.01), kFrames},
            {"sediment history", L"", L"Sediment History Results", L"Bed Change",
             [](int i, int j) { return 0.01 + 0.001 * i + 0.0001 * j; }, kFrames},
            {"bank-erosion history", L"", L"Bank Erosion History Results", L"Water Surface", at(103.0, 0.01), kFrames},
            {"water-quality results", L"", L"Water Quality Results", L"Ammonia Nitrogen (NH3)", at(4.0, 0.01), 0},
            {"water-quality history", L"", L"Water Quality History Results", L"Ammonia Nitrogen (NH3)", at(4.0, 0.01),
             kFrames},
            {"chemical results", L"", L"Chemical Results", L"Concentration in mg/l (water)", at(7.0, 0.01), 0},
            {"chemical history", L"", L"Chemical History Results", L"Concentration in mg/l (water)", at(7.0, 0.01),
             kFrames},
            {"cohesive results", L"", L"Cohesive Sediment Results", L"Cohesive Total Concentration", at(0.25, 0.001), 0},
            {"cohesive history", L"", L"Cohesive Sediment History Results", L"Cohesive Total Concentration",
             at(0.25, 0.001), kFrames},
        };
    }
    // Every item the File View lists under Case-2 is a case input or a row of `listed`: a
    // result or history missing from the table fails.
    void ExpectEveryResultListed(const std::vector<Listed>& listed)
    {
        orva::ITreeControl& tree = ProjectTree().Control();
        ClickTreeItem(tree.GetFirstChild(orva::kTreeRoot));
        const orva::TreeItem caseItem = orva::test::FindTreeItem(tree, L"Case-2");
        ASSERT_NE(caseItem, orva::kTreeNone);
        const std::vector<std::wstring> inputs = {L"Mesh", L"Boundary Conditions", L"Flow Parameters",
                                                  L"Sediment Parameters", L"Water Quality Parameters",
                                                  L"Chemical Parameters"};
        auto inTable = [&](const std::wstring& group, const std::wstring& item) {
            return std::any_of(listed.begin(), listed.end(), [&](const Listed& l) {
                return l.group == group && item.rfind(l.item, 0) == 0;
            });
        };
        for (orva::TreeItem item = tree.GetFirstChild(caseItem); item != orva::kTreeNone; item = tree.GetNextSibling(item)) {
            const std::wstring text = tree.GetItemText(item);
            if (tree.GetFirstChild(item) != orva::kTreeNone) {
                for (const std::wstring& run : orva::test::TreeChildren(tree, item))
                    EXPECT_TRUE(inTable(text, run)) << orva::Narrow(text + L"/" + run) << " is not in the table";
            } else if (std::find(inputs.begin(), inputs.end(), text) == inputs.end()) {
                EXPECT_TRUE(inTable(L"", text)) << orva::Narrow(text) << " is not in the table";
            }
        }
    }
    // Case-2's `listed` clicked while Case-1 is loaded, Yes answered: only the case question
    // is asked, Case-2 is loaded on its own mesh (the readout at the last I names I = 22),
    // the clicked item highlighted and the file's values drawn at every I; the project's
    // files that change are `written` (what Case-2's own first load writes).
    void ExpectOpenedInCase2(const Listed& listed, const std::vector<std::string>& written)
    {
        const orva::test::FileHashes before = Hashes();
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        ClickCase2Item(listed.group, listed.item);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << orva::Narrow(seams.messageBox.Calls().back().text);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Now you are in Case-1! \nDo you want to go to Case-2?");
        EXPECT_EQ(orva::test::ChangedFiles(before, Hashes()), written);
        const Seen s = Now();
        EXPECT_EQ(s.status.rfind(L"Case-2_", 0), 0u) << s;
        EXPECT_EQ(s.title.rfind(s.highlighted, 0), 0u) << s;
        EXPECT_EQ(s.player, listed.frames > 0) << s;
        EXPECT_EQ(s.frames, listed.frames) << s;
        const std::wstring highlighted = L"Case-2/" + (listed.group.empty() ? L"" : listed.group + L"/") + listed.item;
        EXPECT_EQ(FileViewHighlight().rfind(highlighted, 0), 0u) << orva::Narrow(FileViewHighlight());
        ASSERT_EQ(view->Global().m_meshImax, 22);
        ASSERT_EQ(view->Global().m_meshJmax, 161);
        ShowVariable(listed.variable);
        EXPECT_EQ(Title(0).rfind(listed.variable, 0), 0u) << orva::Narrow(Title(0));
        // The readout at the last I, which Case-1's mesh does not have.
        const std::wstring readout = ReadoutAt(21, 80);
        EXPECT_TRUE(orva::test::ShowsText(readout, L"I = 22  J = 81", orva::test::TextMatch::Start));
        const std::size_t var = readout.find(L"Var = ");
        ASSERT_NE(var, std::wstring::npos) << orva::Narrow(readout);
        EXPECT_NEAR(std::stod(readout.substr(var + 6)), listed.value(21, 80), 1e-4) << orva::Narrow(readout);
        if (view->Global().m_modelKind == 6)
            return;
        const r::NodeTypes nodes = MeshNodeTypes();
        for (int j = 0; j < nodes.nj; j += 8)
            for (int i : {0, 5, 10, 11, 16, 21})
                if (nodes.IsRecord(i, j)) {
                    ASSERT_NEAR(Shown(i, j), listed.value(i, j), 1e-4) << listed.name << " at " << i << " " << j;
                }
        // The legend spans the file's values over Case-2's record nodes (a history's, all its
        // frames').
        double lo = 1e300, hi = -1e300;
        for (int j = 0; j < nodes.nj; ++j)
            for (int i = 0; i < nodes.ni; ++i)
                if (nodes.IsRecord(i, j)) {
                    lo = std::min(lo, listed.value(i, j));
                    hi = std::max(hi, listed.value(i, j));
                }
        const Seen drawn = Now();
        EXPECT_LE(drawn.legendMin, lo + 1e-4) << drawn;
        EXPECT_GE(drawn.legendMax, hi - 1e-4) << drawn;
        if (listed.frames == 0) {
            EXPECT_NEAR(drawn.legendMin, lo, 1e-4) << drawn;
            EXPECT_NEAR(drawn.legendMax, hi, 1e-4) << drawn;
        }
    }
    // The status bar's readout with the pointer over node (i, j).
    std::wstring ReadoutAt(int i, int j)
    {
        const wxPoint p = PixelOf(Node(i, j).m_x, Node(i, j).m_y);
        Mouse(wxEVT_MOTION, p.x, p.y, false);
        orva::test::PumpEvents(1);
        return frame->GetStatusBar()->GetStatusText(CMainFrame::kPointInfoPane).ToStdWstring();
    }
};

}

TEST_F(OtherCaseRoad, EveryResultAndHistoryOfAnotherCaseOpensInThatCaseOnItsOwnMesh)
{
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    ASSERT_EQ(I, 21);
    ASSERT_EQ(J, 161);
    Step("Case-1's run shown with an inlet, an I line inserted and saved to a new run: Case-2 at 22 x 161", [&] {
        AddInletAcross(0);
        seams.messageBox.Clear();
        OpenRunResultFromTheTree();
        LineTool(kAddILine, I / 2, J / 2);
        ASSERT_EQ(Mesh().GetI(), I + 1);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // a new case
        Command(kSaveChanges);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << orva::Narrow(seams.messageBox.Calls().back().text);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Do you want to save the changes to a new case, Case-2 ?");
        seams.messageBox.Clear();
        EXPECT_EQ(Mesh().GetI(), I) << "Case-1 keeps its saved mesh";
        EXPECT_TRUE(orva::IsRegularFile(InCase2("_Run-1(0).flw")));
    });
    Step("Case-1 loaded", [&] { LoadCase(1); });
    const orva::test::FileHashes case1 = Hashes();
    auto expectCase1Kept = [&] {
        for (const std::string& name : orva::test::ChangedFiles(case1, Hashes()))
            EXPECT_NE(name.rfind("river_reach_Case-1/", 0), 0u) << name << ": a file of Case-1 changed";
    };

    // The click: the run the commit saved, 3535 records for Case-2's 22 x 161 mesh.
    std::vector<Listed> listed = {{"flow run", L"Flow Final Results", L"Run-1", L"Water Depth",
                                   [this](int i, int j) { return DepthAt(kRunFrames, i, j); }, 0}};
    Step("Case-2 > Flow Final Results > Run-1 clicked from Case-1, Yes: the run on Case-2's mesh", [&] {
        const std::vector<std::string> firstLoad = {"river_reach_Case-2/river_reach.leveebed",
                                                    "river_reach_Case-2/river_reach.sandbg10",
                                                    "river_reach_Case-2/river_reach.un_sdg"};
        ExpectOpenedInCase2(listed[0], firstLoad);
        EXPECT_EQ(CaseRunText(), L"Case-2_Run-1");
        expectCase1Kept();
    });
    Step("the model's other results and histories written into Case-2, each of them a row", [&] {
        for (Listed& l : WriteCase2Files())
            listed.push_back(std::move(l));
        ExpectEveryResultListed(listed);
    });
    for (const Listed& l : std::vector<Listed>(listed.begin() + 1, listed.end()))
        Step(std::string("Case-1 loaded, Case-2's ") + l.name + " clicked, Yes: opened on Case-2's mesh", [&] {
            LoadCase(1);
            ExpectOpenedInCase2(l, {});
            expectCase1Kept();
        });

    // A value edit in force in Case-1: Yes to the change, then "No: drop the changes".
    // Case-1 loaded and its whole domain's bed roughness doubled; `roughness` the value at
    // node 100 before.
    auto doubleTheRoughness = [&](double& roughness) {
        LoadCase(1);
        ShowVariable(L"Bed Roughness");
        roughness = Value(L"Bed Roughness", 100);
        orva::ScriptedDialog<CInputValueModel> user([](CInputValueModel& m) {
            m.m_operator = 2;
            m.m_value = 2;
            return orva::kDialogOk;
        });
        Command(kWholeDomain);
        ASSERT_EQ(user.Runs(), 1);
        ASSERT_GT(view->m_undoIndex, 0);
        ASSERT_DOUBLE_EQ(Value(L"Bed Roughness", 100), 2 * roughness);
    };
    // Nothing of the project written, Case-1 shown as before the click with the run loaded
    // highlighted, and its edit in force.
    auto expectCase1AndItsEditKept = [&](const orva::test::FileHashes& before, const Seen& shown, double roughness) {
        EXPECT_EQ(orva::test::ChangedFiles(before, Hashes()), std::vector<std::string>{});
        EXPECT_EQ(Now(), shown);
        EXPECT_EQ(FileViewHighlight().rfind(L"Case-1/Flow Final Results/Run-1", 0), 0u)
            << "the run of Case-1 that is loaded: " << orva::Narrow(FileViewHighlight());
        EXPECT_EQ(view->Global().m_meshImax, 21);
        EXPECT_GT(view->m_undoIndex, 0) << "the edit stays in force";
        EXPECT_DOUBLE_EQ(Value(L"Bed Roughness", 100), 2 * roughness);
    };
    // Case-2's Run-1 clicked, Yes to the change, "No: drop the changes".
    auto clickCase2RunDroppingTheEdit = [&] {
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        seams.messageBox.QueueAnswer(orva::kAnswerNo);
        ClickCase2Item(L"Flow Final Results", L"Run-1");
    };
    // Box k of the click asks about the edit in force, as Load asks.
    auto expectEditQuestion = [&](std::size_t k) {
        ASSERT_GT(seams.messageBox.Calls().size(), k);
        const std::wstring& text = seams.messageBox.Calls()[k].text;
        EXPECT_EQ(text.rfind(L"The changes to Case-1 are not saved. Loading Case-2 reads its files in place of them.", 0), 0u)
            << orva::Narrow(text);
    };
    Step("a value edit in force in Case-1, Case-2's Run-1 clicked, Yes, No to the edit: the run in Case-2", [&] {
        double roughness = 0;
        doubleTheRoughness(roughness);
        ASSERT_FALSE(HasFatalFailure());
        const orva::test::FileHashes before = Hashes();
        clickCase2RunDroppingTheEdit();
        ASSERT_EQ(seams.messageBox.Calls().size(), 2u) << orva::Narrow(seams.messageBox.Calls().back().text);
        expectEditQuestion(1);
        EXPECT_EQ(orva::test::ChangedFiles(before, Hashes()), std::vector<std::string>{});
        EXPECT_EQ(CaseRunText(), L"Case-2_Run-1");
        EXPECT_EQ(FileViewHighlight().rfind(L"Case-2/Flow Final Results/Run-1", 0), 0u) << orva::Narrow(FileViewHighlight());
        EXPECT_TRUE(orva::test::ShowsText(ReadoutAt(21, 80), L"I = 22  J = 81", orva::test::TextMatch::Start));
        EXPECT_EQ(view->m_undoIndex, 0) << "the edit was dropped";
        expectCase1Kept();
    });
    Step("a value edit in force in Case-1, Case-2 > Mesh clicked, Cancel to the edit: Case-1 and its edit stay", [&] {
        double roughness = 0;
        doubleTheRoughness(roughness);
        ASSERT_FALSE(HasFatalFailure());
        const Seen shown = Now();
        const orva::test::FileHashes before = Hashes();
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerCancel);
        ClickCase2Item(L"", L"Mesh");
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << orva::Narrow(seams.messageBox.Calls().back().text);
        expectEditQuestion(0);
        expectCase1AndItsEditKept(before, shown, roughness);
        // Then No: Case-2 loaded, as Load loads it.
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerNo);
        ClickCase2Item(L"", L"Mesh");
        EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(orva::test::ChangedFiles(before, Hashes()), std::vector<std::string>{});
        EXPECT_EQ(CaseRunText(), L"Case-2_Run-1");
        EXPECT_EQ(FileViewHighlight(), L"Case-2/Mesh");
        EXPECT_TRUE(orva::test::ShowsText(ReadoutAt(21, 80), L"I = 22  J = 81", orva::test::TextMatch::Start));
        expectCase1Kept();
    });
    Step("Case-2's bed file made unfit, the edit in force, Yes, No to the edit: told why, Case-1 and its edit stay", [&] {
        std::string bed;
        ASSERT_TRUE(orva::ReadWholeFile(InCase2(".bed"), bed));
        Write(InCase2(".bed"), r::BedFileText(r::NodeTypes::Uniform(4, 5), 2, 3, {0.5, 0.5}));
        double roughness = 0;
        doubleTheRoughness(roughness);
        ASSERT_FALSE(HasFatalFailure());
        const Seen shown = Now();
        const orva::test::FileHashes before = Hashes();
        clickCase2RunDroppingTheEdit();
        ASSERT_EQ(seams.messageBox.Calls().size(), 3u) << orva::Narrow(seams.messageBox.Calls().back().text);
        EXPECT_EQ(seams.messageBox.Calls()[2].text.rfind(L"Fail to load .bed file !\n" + orva::Widen(InCase2(".bed")), 0), 0u)
            << orva::Narrow(seams.messageBox.Calls()[2].text);
        expectEditQuestion(1);
        expectCase1AndItsEditKept(before, shown, roughness);
        Command(kUndo);
        EXPECT_DOUBLE_EQ(Value(L"Bed Roughness", 100), roughness);
        Write(InCase2(".bed"), bed);
        expectCase1Kept();
    });
}

TEST_F(OtherCaseRoad, The3dResultsAndFlowHistoryOfAnotherCaseOpenInThatCaseOnItsOwnMesh)
{
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    Step("an inlet, an I line inserted and saved to a new run: Case-2 at 22 x 161", [&] {
        AddInletAcross(0);
        seams.messageBox.Clear();
        LineTool(kAddILine, I / 2, J / 2);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // a new case
        Command(kSaveChanges);
        seams.messageBox.Clear();
        EXPECT_EQ(Mesh().GetI(), I) << "Case-1 keeps its saved mesh";
    });
    Step("Case-2 loaded and made 3D; its model's 3D run, suspended load and 3D flow history written for its mesh", [&] {
        LoadCase(2);
        MakeThreeDimensional();
        ASSERT_EQ(view->Global().m_meshImax, 22);
        const r::NodeTypes nodes = MeshNodeTypes();
        const int levels = view->Global().m_levelCount;
        auto level = [](int, int i, int, int k) { return r::Level3D{0, 0.5f + 0.01f * float(i), 0.25f, 0.01f * float(k), 0.1f, 0}; };
        auto trailer = [](int, int i, int) { return r::Trailer3D{12.0f + 0.01f * float(i), 10, 0.5f, 0.5f, 0}; };
        Write(InCase2("_Run-1(0).flw3d"), r::Flow3DResultText(nodes, levels, {5400, 0, 0, 0, 0}, level, trailer));
        Write(InCase2(".bed"), r::BedFileText(nodes, 2, 3, {0.5, 0.5}));
        r::LayerHistory suspended;
        suspended.layout = r::LayerLayout::SuspendedLoad;
        suspended.nodes = nodes;
        suspended.levels = levels;
        suspended.classes = 2;
        suspended.value = [](int, int c, int i, int, int) { return 0.5f + float(c) + 0.01f * float(i); };
        Write(InCase2("_Run-1(0).sdm3d"), suspended.ResultText());
        r::Flow3DHistory history;
        history.nodes = nodes;
        history.levels = levels;
        history.level = [](int f, int i, int, int k) { return r::Level3D{0, 0.5f * float(f) + 0.01f * float(i), 0.25f, 0.01f * float(k), 0.1f, 0}; };
        history.trailer = trailer;
        r::WriteFrames(InCase2(".flw3d_his"), kFrames, [&](int f) { return history.Frame(f); });
    });
    Step("Case-1 loaded and made 3D", [&] {
        LoadCase(1);
        MakeThreeDimensional();
        ASSERT_EQ(view->Global().m_meshImax, 21);
    });
    auto speed = [](int i, int) { return std::hypot(0.5 + 0.01 * i, 0.25); };
    const Listed listed[] = {
        {"3D flow run", L"Flow Final Results", L"Run-1", L"Velocity Magnitude", speed, 0},
        {"3D sediment run", L"Sediment Final Results", L"Run-1", L"Class 2", [](int i, int) { return 1.5 + 0.01 * i; },
         0},
        {"3D flow history", L"", L"Flow History Results", L"Velocity Magnitude", speed, kFrames},
    };
    Step("each result and history of Case-2 a row", [&] {
        ExpectEveryResultListed(std::vector<Listed>(std::begin(listed), std::end(listed)));
    });
    const orva::test::FileHashes case1 = Hashes();
    for (const Listed& l : listed)
        Step(std::string("Case-1 loaded, Case-2's ") + l.name + " clicked, Yes: opened on Case-2's mesh", [&] {
            LoadCase(1);
            ExpectOpenedInCase2(l, {});
            for (const std::string& name : orva::test::ChangedFiles(case1, Hashes()))
                EXPECT_NE(name.rfind("river_reach_Case-1/", 0), 0u) << name << ": a file of Case-1 changed";
            // Each family's group once in the Variable View.
            std::vector<std::wstring> items;
            orva::test::Walk(VariableTree(), orva::kTreeRoot, items);
            for (const wchar_t* group : {L"Flow Final Results", L"Sediment Final Results", L"Flow History Results"})
                EXPECT_LE(std::count(items.begin(), items.end(), group), 1) << orva::Narrow(group);
        });
}
