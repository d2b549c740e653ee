// The grid-line tools, "Undo" and "Restore Previous Undo" in the real frame: a click of the
// "Add I Line" tool inserts a line through the view's mouse, Undo takes it out and Restore
// Previous Undo puts it back, with the commands enabled as the counters say.
#include <wx/event.h>

#include "datastore/data_set.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "tests/ui/example_view.h"

namespace {

class EditCommandsUiTest : public ExampleViewTest {
protected:
    // A click at the centre of cell (i, j) of the case mesh.
    void ClickCell(int i, int j)
    {
        const CGlobalData& g = view->Global();
        const CWHStructuredMesh& m = Mesh();
        double x = 0, y = 0;
        for (const CWHMeshNode* n : {m.GetNode(i, j), m.GetNode(i + 1, j), m.GetNode(i, j + 1), m.GetNode(i + 1, j + 1)}) {
            x += n->m_x / 4;
            y += n->m_y / 4;
        }
        double sx = 0, sy = 0, sz = 0;
        view->WorldToScreen(x - g.m_originX, y - g.m_originY, sx, sy, sz);
        const int px = static_cast<int>(sx + 0.5), py = static_cast<int>(g.m_viewportHeight - sy + 0.5);
        Mouse(wxEVT_LEFT_DOWN, px, py, true);
        Mouse(wxEVT_LEFT_UP, px, py, false);
    }
    CWHStructuredMesh& Mesh()
    {
        return *view->m_wareHouse->GetDataSet(0)->GetStructuredMesh(view->Global().m_projectKey);
    }
};

}

TEST_F(EditCommandsUiTest, AddILineThenUndoAndRestore)
{
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    const CWHMeshNode before = *Mesh().GetNode(I / 2 + 1, J / 2);
    EXPECT_FALSE(Enabled(32897));
    EXPECT_FALSE(Enabled(32925));

    Command(32888);
    EXPECT_TRUE(Checked(32888));
    EXPECT_EQ(view->m_interactionMode, 11);
    ClickCell(I / 2, J / 2);
    ASSERT_EQ(Mesh().GetI(), I + 1) << "the release inserted one I line";
    EXPECT_EQ(view->m_editRecordCount, 1);
    EXPECT_EQ(view->m_editsPending, 1);
    EXPECT_EQ(view->m_interactionMode, 11) << "the tool stays for the next click";
    EXPECT_EQ(view->m_renderer->GetFirstPlaneSet()->GetFirstPlane()->m_nodeCount, (I + 1) * J);
    EXPECT_TRUE(Enabled(32897));
    EXPECT_FALSE(Enabled(32925));
    EXPECT_FALSE(Pixels().empty());

    Command(32897);
    EXPECT_EQ(Mesh().GetI(), I);
    const CWHMeshNode& back = *Mesh().GetNode(I / 2 + 1, J / 2);
    EXPECT_EQ(back.m_x, before.m_x);
    EXPECT_EQ(back.m_y, before.m_y);
    EXPECT_EQ(view->m_interactionMode, 0);
    EXPECT_FALSE(Enabled(32897));
    EXPECT_TRUE(Enabled(32925));
    EXPECT_EQ(view->m_renderer->GetFirstPlaneSet()->GetFirstPlane()->m_nodeCount, I * J);

    Command(32925);
    EXPECT_EQ(Mesh().GetI(), I + 1);
    EXPECT_EQ(view->m_undoIndex, 1);
    EXPECT_FALSE(Enabled(32925));
    EXPECT_TRUE(Enabled(32897));
    EXPECT_FALSE(Pixels().empty());
}
