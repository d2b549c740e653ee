// The node-string commands in the real frame: disabled until a geometry is loaded, then
// each sets its mode with its check mark and turns the boundary vectors on; 32968
// switches them; "Modify Node String" is off for the hybrid kind.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "platform/settings.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_doc.h"
#include "shell/orva_gui_view.h"
#include "shell/ui_resources.h"
#include "shell/view_services.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/example_view.h"
#include "tests/ui/ui_test_support.h"

namespace {

// The base fixture gets the example's files through WriteProject, while loading them is left to
// Open, so a test can look at the commands both before and after a geometry is there.
class NodeStringCommandsUiTest : public MainFrameTest {
protected:
    void WriteProject() override { CopyExample(); }
    void Open()
    {
        ASSERT_TRUE(OpenThroughTheDocument(orva::Widen(folder / "river_reach/river_reach.geo")));
        ASSERT_EQ(view->Global().m_geometryLoaded, 1);
    }
};

}

TEST_F(NodeStringCommandsUiTest, ModesChecksAndBoundaryVectors)
{
    for (int id : {32904, 32905, 32907, 32908, 32968}) {
        const wxUpdateUIEvent u = Update(id);
        // An update event nobody answered also reads as not enabled, so this first checks that a
        // handler really set the state.
        EXPECT_TRUE(u.GetSetEnabled()) << id;
        EXPECT_FALSE(u.GetEnabled()) << id;
    }
    Open();
    CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
    ASSERT_NE(plane, nullptr);

    const struct {
        int id, mode;
    } commands[] = {{32904, 7}, {32905, 8}, {32907, 9}, {32908, 10}};
    for (const auto& c : commands) {
        // Cleared on each pass, since the 1 left by the previous command would otherwise hide one
        // that does not turn the vectors on.
        plane->m_showNodeStrings = 0;
        Command(c.id);
        EXPECT_EQ(view->m_interactionMode, c.mode) << c.id;
        EXPECT_EQ(plane->m_showNodeStrings, 1) << c.id;
        // The modes exclude each other: after 32905 (mode 8) its own item is ticked and the other
        // three are not, though all four stay enabled.
        for (const auto& other : commands) {
            const wxUpdateUIEvent u = Update(other.id);
            EXPECT_TRUE(u.GetEnabled()) << other.id;
            EXPECT_EQ(u.GetChecked(), other.id == c.id) << c.id << " " << other.id;
        }
    }

    // The last pass left the vectors on, so the first switch gives 0 and the second 1.
    Command(32968);
    EXPECT_EQ(plane->m_showNodeStrings, 0);
    EXPECT_FALSE(Update(32968).GetChecked());
    Command(32968);
    EXPECT_EQ(plane->m_showNodeStrings, 1);
    EXPECT_TRUE(Update(32968).GetChecked());

    // Set directly, without loading again; 32904 staying enabled shows that the kind does not turn
    // off the whole group.
    view->Global().m_modelKind = 7;
    EXPECT_FALSE(Update(32908).GetEnabled());
    EXPECT_TRUE(Update(32904).GetEnabled());
}
