// Opening a project whose case does not load, over the open example, through the document
// as the framework opens it: refused before anything of the open project goes (key, title,
// trees, the case in the view), with one message naming the file and its line; a good open
// after it goes on as usual.
#include <gtest/gtest.h>

#include <filesystem>

#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "shell/my_tree.h"
#include "shell/tree_view_bar.h"
#include "tests/ui/example_view.h"

namespace fs = std::filesystem;

namespace {

class FailedOpenUiTest : public ExampleViewTest {};

// Every item's text, depth first: what the tree shows.
std::wstring TreeTexts(orva::ITreeControl& tree, orva::TreeItem parent = orva::kTreeRoot)
{
    std::wstring texts;
    for (orva::TreeItem item = tree.GetFirstChild(parent); item != orva::kTreeNone; item = tree.GetNextSibling(item))
        texts += tree.GetItemText(item) + L"\n" + TreeTexts(tree, item);
    return texts;
}

}

TEST_F(FailedOpenUiTest, ACaseThatDoesNotLoadLeavesTheOpenProjectAsItWas)
{
    // Another project: the example with its case's bed file cut short.
    fs::copy(orva::test::SourceDir() + "/examples/river_reach", folder / "other",
             fs::copy_options::recursive);
    const std::string bed = folder.WriteFile("other/river_reach_Case-1/river_reach.bed",
                                          "1\t3\n0.05\n1\n1\t0.4\t1.0\n1\t1\t1\t0.5\t0.5\n");
    const std::wstring other = orva::Widen(folder / "other/river_reach.geo");

    CGlobalData& g = view->Global();
    const std::wstring key = g.m_projectKey;
    const wxString title = frame->GetTitle();
    CMyTree& files = frame->FileViewBar()->Tree();
    const std::wstring shown = TreeTexts(files.Control());
    const CWHStructuredMesh* mesh = view->CaseManager()->m_mesh;
    ASSERT_NE(mesh, nullptr);
    const int nodes = mesh->GetNodeCount();
    ASSERT_NE(shown.find(L"Case-1"), std::wstring::npos);

    seams.messageBox.Clear();
    EXPECT_FALSE(document.OnOpenDocument(other));
    EXPECT_EQ(document.LastFailure(), CORVA_GUIDoc::OpenFailure::Unreadable);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    const std::wstring& message = seams.messageBox.Calls()[0].text;
    EXPECT_EQ(message.rfind(L"Fail to load .bed file !\n" + orva::Widen(bed) + L"\nLine ", 0), 0u)
        << orva::Narrow(message);
    EXPECT_EQ(g.m_projectKey, key);
    EXPECT_EQ(frame->GetTitle(), title);
    EXPECT_EQ(TreeTexts(files.Control()), shown);
    EXPECT_EQ(view->CaseManager()->m_mesh, mesh);
    EXPECT_EQ(mesh->GetNodeCount(), nodes);
    EXPECT_EQ(g.m_geometryLoaded, 1);

    // Mended, the same project opens.
    fs::remove(bed);
    seams.messageBox.Clear();
    ASSERT_TRUE(document.OnOpenDocument(other));
    view->OnInitialUpdate();
    orva::test::PumpEvents();
    EXPECT_EQ(g.m_projectKey, orva::Widen(folder / "other/river_reach"));
    EXPECT_NE(frame->GetTitle(), title);
    EXPECT_EQ(g.m_geometryLoaded, 1);
}
