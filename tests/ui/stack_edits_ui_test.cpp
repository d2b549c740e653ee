// The grid-line tools on a 3D case through the real window: the example made 3D, a click of
// "Delete I Line" deletes the line in the whole stack (case mesh, levels, KI sections and
// one JK section), Undo puts the deleted data back and Restore Previous Undo deletes it
// again; then the same for "Add J Line". The plot bar ends on the horizontal planes.
#include <gtest/gtest.h>

#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "shell/view_services.h"
#include "tests/ui/example_view.h"

namespace {

// Reads meshes and fields by name from data set 0 of the opened example, so that a test can copy
// the state before an edit and compare it afterwards. The case mesh and its field set are both
// found under the project key.
class StackEditsUiTest : public ExampleViewTest {
protected:
    static constexpr int kModel3D = 33087;

    // The example with two layers (three levels), as the 3D command makes it.
    void MakeThreeDimensional()
    {
        // Stands in for the prompt that asks for the count. Like the queued Yes below, it has to
        // be in place before the command runs, because the command needs the answers while it
        // works.
        ViewServices().inputVerticalLayerCount = [](CORVA_GUIView&, double& value) {
            value = 3;
            return true;
        };
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kModel3D);
        ASSERT_EQ(view->Global().m_modelKind, 6);
        // Drops the messages recorded during the conversion, so that they do not mix with those of
        // the edit under test.
        seams.messageBox.Clear();
    }
    CWHDataSet& Data() { return *view->m_wareHouse->GetDataSet(0); }
    CWHStructuredMesh* Mesh(const std::wstring& name) { return Data().GetStructuredMesh(name); }
    // Dereferences without a check, so the case mesh must exist; Mesh gives null for a name that
    // has no mesh.
    CWHStructuredMesh& Case() { return *Mesh(view->Global().m_projectKey); }
    // Returns a copy, not a view of the mesh's array, because the edit changes the mesh while the
    // test still needs the old nodes. A missing mesh gives an empty vector.
    std::vector<CWHMeshNode> Nodes(const std::wstring& name)
    {
        CWHStructuredMesh* m = Mesh(name);
        return m ? std::vector<CWHMeshNode>(m->GetNodes(), m->GetNodes() + m->GetNodeCount()) : std::vector<CWHMeshNode>();
    }
    // Compares position and type exactly, without a tolerance, so data that Undo recomputed with a
    // rounding error would not pass. The sizes are checked first because the loop indexes both
    // vectors by the length of the first.
    static bool Same(const std::vector<CWHMeshNode>& a, const std::vector<CWHMeshNode>& b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (a[k].m_x != b[k].m_x || a[k].m_y != b[k].m_y || a[k].m_z != b[k].m_z || a[k].m_type != b[k].m_type)
                return false;
        return true;
    }
    std::vector<double> Values(const std::wstring& name)
    {
        CWHScalarField* f = Data().GetFieldSet(view->Global().m_projectKey)->GetScalarField(name);
        // A missing field gives a single -1, which keeps it distinct from a field without values.
        return f ? f->Values() : std::vector<double>{-1};
    }
    // The case plane draws the case mesh.
    bool CasePlaneOnTheMesh()
    {
        CGLPlaneSet* base = view->m_renderer->FindPlaneSetByIndex(0);
        CGLStructuredMeshPlane* whole = base ? base->FindPlane(view->Global().m_projectKey) : nullptr;
        // Compares the address of the node array, not its contents: a plane still pointing at an
        // array the mesh no longer uses fails here even if the numbers agree.
        return whole && whole->m_nodes == Case().GetNodes() && whole->m_nodeCount == Case().GetNodeCount();
    }
};

}

TEST_F(StackEditsUiTest, DeleteILineOnTheStackThenUndoAndRestore)
{
    MakeThreeDimensional();
    CGlobalData& g = view->Global();
    // These are copies, while g refers to the view's live data, whose counts change with the
    // commands below.
    const int I = g.m_meshImax, J = g.m_meshJmax, L = g.m_levelCount;
    const int d = I / 2;
    const std::vector<CWHMeshNode> caseBefore = Nodes(g.m_projectKey), topBefore = Nodes(L"Mesh_IJ_2"),
                                   sectionBefore = Nodes(L"Mesh_JK_" + std::to_wstring(d)),
                                   lastBefore = Nodes(L"Mesh_JK_" + std::to_wstring(I - 1));
    const std::vector<double> bedBefore = Values(L"Initial Bed Elevation_JK_" + std::to_wstring(d));

    // The command only arms the tool; the click that follows picks the line and makes the edit.
    Command(32889);  // Delete I Line
    EXPECT_TRUE(Checked(32889));
    ClickCell(d, J / 2);
    ASSERT_EQ(g.m_meshImax, I - 1) << "the release deleted one I line of the stack";
    EXPECT_EQ(Case().GetI(), I - 1);
    EXPECT_EQ(Mesh(L"Mesh_IJ_0")->GetI(), I - 1);
    EXPECT_EQ(Mesh(L"Mesh_KI_0")->GetJ(), I - 1);
    EXPECT_EQ(Mesh(L"Mesh_JK_" + std::to_wstring(I - 1)), nullptr);
    // Sections beyond the deleted line move down by one: with I = 10, the former Mesh_JK_9 is now
    // Mesh_JK_8 with its nodes unchanged, and no Mesh_JK_9 remains.
    EXPECT_TRUE(Same(Nodes(L"Mesh_JK_" + std::to_wstring(I - 2)), lastBefore)) << "the last section renumbered";
    EXPECT_EQ(g.m_levelCount, L);
    // The edit of the whole stack counts as one record, which is why a single Undo below brings
    // back every mesh compared.
    EXPECT_EQ(view->m_editRecordCount, 1);
    EXPECT_EQ(view->m_editsPending, 1);
    EXPECT_EQ(view->m_planeOrientation, 0) << "the plot bar ends on the horizontal planes";
    EXPECT_TRUE(CasePlaneOnTheMesh());
    EXPECT_TRUE(Enabled(32897));
    EXPECT_FALSE(Pixels().empty());

    Command(32897);  // Undo
    EXPECT_EQ(g.m_meshImax, I);
    EXPECT_TRUE(Same(Nodes(g.m_projectKey), caseBefore)) << "the deleted line is back as it was";
    EXPECT_TRUE(Same(Nodes(L"Mesh_IJ_2"), topBefore));
    EXPECT_TRUE(Same(Nodes(L"Mesh_JK_" + std::to_wstring(d)), sectionBefore));
    EXPECT_EQ(Values(L"Initial Bed Elevation_JK_" + std::to_wstring(d)), bedBefore);
    EXPECT_EQ(view->m_interactionMode, 0);
    EXPECT_TRUE(Enabled(32925));
    EXPECT_TRUE(CasePlaneOnTheMesh());
    EXPECT_FALSE(Pixels().empty());

    // Repeats the deletion without another click, so the line to delete comes from the record and
    // not from the mouse.
    Command(32925);  // Restore Previous Undo
    EXPECT_EQ(g.m_meshImax, I - 1);
    EXPECT_EQ(Case().GetI(), I - 1);
    EXPECT_EQ(view->m_undoIndex, 1);
    EXPECT_TRUE(CasePlaneOnTheMesh());
    EXPECT_FALSE(Pixels().empty());
}

// Adding a J line adds a KI section at the end of the numbering. With J = 8 the sections run from
// 0 to 7, so Mesh_KI_8 exists after the click and must be gone after Undo.
TEST_F(StackEditsUiTest, AddJLineOnTheStackThenUndo)
{
    MakeThreeDimensional();
    CGlobalData& g = view->Global();
    const int I = g.m_meshImax, J = g.m_meshJmax;
    Command(32886);  // Add J Line
    ClickCell(I / 2, J / 2);
    ASSERT_EQ(g.m_meshJmax, J + 1);
    EXPECT_EQ(Mesh(L"Mesh_JK_0")->GetJ(), J + 1);
    EXPECT_NE(Mesh(L"Mesh_KI_" + std::to_wstring(J)), nullptr);
    Command(32897);
    EXPECT_EQ(g.m_meshJmax, J);
    EXPECT_EQ(Mesh(L"Mesh_KI_" + std::to_wstring(J)), nullptr);
    EXPECT_EQ(Case().GetJ(), J);
    EXPECT_TRUE(CasePlaneOnTheMesh());
}
