// The cohesive-sediment results and history from the File View of the real frame: their
// items under the case, a click that loads the results, one that opens the history in the
// player, the Variable View's cohesive group with the fields the readers make, and the
// values shown against the files the model wrote.
#include <gtest/gtest.h>

#include "datastore/case_data.h"
#include "datastore/scalar_field.h"
#include "playback/ui/history_player_dialog.h"
#include "shell/main_frame.h"
#include "shell/my_tree.h"
#include "shell/tree_view_bar.h"
#include "tests/support/tree_search.h"
#include "tests/ui/example_view.h"
#include "tests/ui/history_player_steps.h"

namespace r = orva::test::results;

namespace {

constexpr int kLayers = 2;  // the cohesive bed layers of the case's ".cs_sample"

class CohesiveFileViewTest : public ExampleViewTest {
protected:
    // A click on a label of one of the trees, as the user gives it.
    void Click(CMyTree& tree, orva::TreeItem item)
    {
        ASSERT_NE(item, orva::kTreeNone);
        tree.ClickLabel(orva::WxTreeControl::Id(item));
        orva::test::PumpEvents(2);
    }
    orva::TreeItem CaseFileItem(const wchar_t* label)
    {
        CMyTree& files = frame->FileViewBar()->Tree();
        const orva::TreeItem caseItem = orva::test::FindTreeItem(files.Control(), L"Case-1");
        return caseItem == orva::kTreeNone ? orva::kTreeNone : orva::test::FindTreeItem(files.Control(), label, caseItem);
    }
    // Whether the shown field holds `expected` at every record node.
    void ExpectShown(const r::NodeTypes& nodes, const std::function<double(int i, int j)>& expected)
    {
        ASSERT_NE(view->m_displayedField, nullptr);
        for (int j = 0; j < nodes.nj; ++j)
            for (int i = 0; i < nodes.ni; ++i)
                if (nodes.IsRecord(i, j)) {
                    ASSERT_NEAR(view->m_displayedField->GetValue(i + nodes.ni * j), expected(i, j), 1e-6) << i << "," << j;
                }
    }
};

double Total(int frame, int i, int j)
{
    return 1.0 + 0.01 * i + 0.001 * j + frame;
}

double Thickness(int layer, int i)
{
    return 0.1 * (layer + 1) + 0.01 * i;
}

}

TEST_F(CohesiveFileViewTest, ResultsAndHistoryOpenFromTheFileViewWithTheirGroups)
{
    CGlobalData& g = view->Global();
    // The case's cohesive bed of two layers, read with the case.
    Write(CaseFile(".cs_sample"), "2\n");
    g.m_pickedCaseName = g.m_caseName;
    g.m_pickedCaseIndex = g.m_caseIndex;
    Command(32975);  // Case > Load
    ASSERT_EQ(g.m_cohesiveBedLayerCount, kLayers);
    const r::NodeTypes nodes = MeshNodeTypes();
    r::Cohesive cs;
    cs.nodes = nodes;
    cs.values = [](int f, int i, int j) {
        r::CohesiveNode n;
        n.total = Total(f, i, j);
        n.classes = {0.25, 0.5};
        for (int l = 0; l < kLayers; ++l)
            n.layers.push_back({Thickness(l, i), 1000.0 + l, 0.5, {0.4, 0.6}});
        return n;
    };
    Write(CaseFile(".cs_mdw"), cs.ResultText());
    r::WriteFrames(CaseFile(".cs_con"), 3, [&](int f) { return cs.Frame(f); });
    // The File View as Case > Refresh lists the case's files.
    view->CaseManager()->RefreshProjectTree();
    ASSERT_NE(CaseFileItem(L"Cohesive Sediment Results"), orva::kTreeNone);
    ASSERT_NE(CaseFileItem(L"Cohesive Sediment History Results"), orva::kTreeNone);

    // The results: their total shown, their group in the Variable View.
    Click(frame->FileViewBar()->Tree(), CaseFileItem(L"Cohesive Sediment Results"));
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    EXPECT_EQ(g.m_cohesiveResultState, 1);
    EXPECT_EQ(g.m_scalarVariable, L"Cohesive Total Concentration");
    ExpectShown(nodes, [](int i, int j) { return Total(1, i, j); });
    CMyTree& variables = frame->VariableViewBar()->Tree();
    const orva::TreeItem group = orva::test::FindTreeItem(variables.Control(), L"Cohesive Sediment Intermediate Results");
    ASSERT_NE(group, orva::kTreeNone);
    const orva::TreeItem thickness = orva::test::FindTreeItem(variables.Control(), L"Cohesive Bed Layer Thickness", group);
    ASSERT_NE(thickness, orva::kTreeNone);
    EXPECT_EQ(orva::test::TreeChildren(variables.Control(), thickness).size(), static_cast<std::size_t>(kLayers));
    EXPECT_EQ(orva::test::TreeChildren(variables.Control(),
                                       orva::test::FindTreeItem(variables.Control(), L"Cohesive Fractional Concentration", group)),
              (std::vector<std::wstring>{L"Class 1", L"Class 2"}));
    // A layer of the thickness, clicked in the Variable View.
    Click(variables, orva::test::FindTreeItem(variables.Control(), L"Layer 2", thickness));
    EXPECT_EQ(view->m_displayedField->GetName(), L"Layer 2");
    ExpectShown(nodes, [](int i, int) { return Thickness(1, i); });

    // The history of three frames: the player opens on it; its last frame shows the last total.
    Click(frame->FileViewBar()->Tree(), CaseFileItem(L"Cohesive Sediment History Results"));
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    EXPECT_EQ(g.m_cohesiveResultState, 3);
    ASSERT_NE(view->HistoryPlayer(), nullptr);
    EXPECT_EQ(view->HistoryPlayer()->GetTitle(), "Cohesive Sediment History File");
    EXPECT_EQ(view->CaseManager()->History(kCohesiveHistory).m_frameCount, 3);
    EXPECT_NE(orva::test::FindTreeItem(variables.Control(), L"Cohesive Sediment History Results"), orva::kTreeNone);
    Click(variables, orva::test::FindTreeItem(variables.Control(), L"Cohesive Total Concentration"));
    orva::test::PressPlayerTool(*view->HistoryPlayer(), 32934);  // Last
    ExpectShown(nodes, [](int i, int j) { return Total(3, i, j); });
}
