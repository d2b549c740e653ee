// The point tools in the real frame: each command sets its mode with its check mark,
// clicks add and delete monitor points and write the case's ".mon", a grid-line edit
// re-indexes them, and the probe and table commands hand their data source on.
#include <gtest/gtest.h>

#include <wx/event.h>

#include "datastore/case_data.h"
#include "datastore/structured_mesh.h"
#include "platform/scripted_seams.h"
#include "render/highlight_points.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "shell/probe_seams.h"
#include "tests/ui/example_view.h"

namespace {

namespace r = orva::test::results;

class ProbeCommandsUiTest : public ExampleViewTest {
protected:
    void TearDown() override
    {
        ProbeSeams() = CProbeSeams();
        ExampleViewTest::TearDown();
    }
    CGLStructuredMeshPlane& Plane() { return *view->m_renderer->CurrentPlane(); }
    CGLHighPointSet& Set(const wchar_t* name) { return *Plane().FindHighlightSet(name); }
    // A button press and release on mesh node (i, j), 0-based, in client pixels.
    void Click(int i, int j) { ClickNode(i, j); }
    int NI() { return view->CaseManager()->m_mesh->GetI(); }
};

}

TEST_F(ProbeCommandsUiTest, CommandsSetTheirModes)
{
    const std::pair<int, int> modes[] = {{32913, 31}, {32963, 32}, {32966, 33}, {32970, 34}, {33016, 37}};
    for (auto [id, mode] : modes) {
        EXPECT_TRUE(Enabled(id)) << id;
        Command(id);
        EXPECT_EQ(view->m_interactionMode, mode) << id;
        EXPECT_TRUE(Checked(id)) << id;
    }
    EXPECT_TRUE(Enabled(32845));
    view->Global().m_modelKind = 6;
    view->m_planeOrientation = 1;
    EXPECT_FALSE(Enabled(32966));
    EXPECT_FALSE(Enabled(32845));
    view->Global().m_modelKind = 0;
    view->Global().m_geometryLoaded = 0;
    EXPECT_FALSE(Enabled(32913));
    EXPECT_FALSE(Enabled(32845));
}

TEST_F(ProbeCommandsUiTest, ClicksAddAndDeleteMonitorPointsAndWriteTheFile)
{
    Write(CaseFile(".mon"), r::MonitorPointsText({{3, 2}}));
    Command(32913);
    ASSERT_EQ(Set(L"Monitor").m_count, 1);
    EXPECT_EQ(Set(L"Probe").m_count, 0);
    EXPECT_EQ(Plane().m_showHighlights, 1);
    EXPECT_EQ(Set(L"Monitor").Head()->m_nodeId, 3 + NI());

    Click(4, 1);
    EXPECT_EQ(Set(L"Monitor").m_count, 2);
    EXPECT_EQ(Read(".mon"), "2\r\n5\t2\r\n3\t2\r\n");
    Click(4, 1);  // the same node again keeps one point
    EXPECT_EQ(Set(L"Monitor").m_count, 2);

    Command(32963);
    Click(2, 1);
    Click(4, 1);
    EXPECT_EQ(Read(".mon"), "0\r\n");
    EXPECT_EQ(view->m_interactionMode, 0);
}

TEST_F(ProbeCommandsUiTest, GridLineEditsReindexTheMonitorPointsShownAndLeaveTheFile)
{
    const std::string saved = r::MonitorPointsText({{5, 3}, {1, 2}});
    Write(CaseFile(".mon"), saved);
    Command(32913);
    ASSERT_TRUE(ViewServices().followMonitorPoints);
    ViewServices().followMonitorPoints(*view, 0, 2);  // an I line after line 2
    EXPECT_EQ(Set(L"Monitor").Points().back()->m_i, 6);
    ViewServices().followMonitorPoints(*view, 1, 0);  // I line 0 deleted; I = 1 stays
    EXPECT_EQ(Set(L"Monitor").Points().front()->m_i, 1);
    EXPECT_EQ(Set(L"Monitor").Points().back()->m_i, 5);
    EXPECT_EQ(Set(L"Monitor").Points().back()->m_nodeId, 5 + 2 * NI());
    // The file is that of the mesh on disk until the edits are saved.
    EXPECT_EQ(Read(".mon"), saved);
}

TEST_F(ProbeCommandsUiTest, ShowHideTogglesAndReloads)
{
    Write(CaseFile(".mon"), r::MonitorPointsText({{2, 2}}));
    Plane().m_showHighlights = 0;
    Command(32964);
    EXPECT_EQ(Plane().m_showHighlights, 1);
    EXPECT_EQ(Set(L"Monitor").m_count, 1);
    EXPECT_EQ(Set(L"Probe").m_count, 0);
    Command(32964);
    EXPECT_EQ(Plane().m_showHighlights, 0);
}

TEST_F(ProbeCommandsUiTest, ProbeAndTableHandTheirDataSourceOn)
{
    std::vector<int> probeSources;
    ProbeSeams().showProbeDialog = [&](CORVA_GUIView&, int source) { probeSources.push_back(source); };
    std::vector<int> tableSources;
    ProbeSeams().runTabularData = [&](CORVA_GUIView&, int source, int) { tableSources.push_back(source); };

    Command(32964);  // empties "Probe"
    view->Global().m_flowResultState = 1;
    Command(32966);
    EXPECT_EQ(Set(L"Probe").m_count, 1);
    EXPECT_EQ(Set(L"Monitor").m_count, 0);
    view->Global().m_sedimentResultState = 1;
    view->Global().m_waveResultState = 1;
    Command(32966);
    Command(32970);
    EXPECT_EQ(probeSources, (std::vector<int>{1, 5, 2}));
    Command(32845);
    EXPECT_EQ(tableSources, (std::vector<int>{3}));

    orva::ScopedScriptedSeams seams;
    view->Global().m_modelKind = 6;
    view->Global().m_flow3dResultState = 1;
    view->m_planeOrientation = 2;
    // Off an IJ plane the menu offers no table; reached all the same, the handler refuses.
    CommandEvenIfDisabled(32845);
    EXPECT_EQ(tableSources.size(), 1u);
    EXPECT_EQ(seams.messageBox.Texts(), std::vector<std::wstring>{L"Tabular data is available only for IJ planes! "});
}

TEST_F(ProbeCommandsUiTest, TableRowClickMarksItsNode)
{
    view->Global().m_probeNode = NI() + 1;
    view->OnTableRowClicked();
    EXPECT_EQ(Plane().m_showPointMarkers, 1);
}
