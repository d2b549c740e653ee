// The mouse steps of the mesh and value tools: the line and node moves with their edit
// records, the value rectangles and interpolation ranges handed to the value tools, the
// polygon drawn vertex by vertex and closed with a double click, the four corners of a DEM
// mesh area and the local-mesh window deleted at a click. Every step works on stored
// points: the world point of its pixel plus the world origin.
#include <array>
#include <string>

#include "datastore/data_set.h"
#include "datastore/edit_record.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "render/mesh_plane.h"
#include "render/polygon_xy.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "shell/view_mouse.h"
#include "tools/edit_history.h"
#include "tools/interaction_modes.h"
#include "tools/ui/picking_steps.h"

namespace {

constexpr int kMoveILineMode = 17, kMoveJLineMode = 18, kMoveNodeMode = 20;
constexpr int kDeletePolygonMode = 25, kSelectPolygonMode = 26;
constexpr int kMoveILine = 32894, kMoveJLine = 32893, kMoveNode = 32892;

std::array<double, 3> StoredPoint(CORVA_GUIView& view, int x, int y)
{
    const CGlobalData& g = view.Global();
    double wx = 0, wy = 0, wz = 0;
    view.ScreenToWorld(x, y, wx, wy, wz);
    return {wx + g.m_originX, wy + g.m_originY, wz + g.m_originZ};
}

CWHStructuredMesh* CaseMesh(CORVA_GUIView& view)
{
    CWHDataSet* data = view.m_wareHouse ? view.m_wareHouse->GetDataSet(0) : nullptr;
    return data ? data->GetStructuredMesh(view.Global().m_projectKey) : nullptr;
}

// A move runs only while its command would be offered: with the case mesh of a kind that
// has the tool.
bool MoveToolLoaded(CORVA_GUIView& view, int mode)
{
    const int command = mode == kMoveILineMode ? kMoveILine : mode == kMoveJLineMode ? kMoveJLine : kMoveNode;
    const CGlobalData& g = view.Global();
    return CaseMesh(view) &&
           interaction::MeshModeUpdate(command, mode, g.m_geometryLoaded != 0, g.m_modelKind).enabled;
}

// The node's record names it; the picture follows it in place.
void ShowMovedNode(CORVA_GUIView& view)
{
    CWHDataSet* data = view.m_wareHouse ? view.m_wareHouse->GetDataSet(0) : nullptr;
    if (const CWHEditRecorder* record =
            data ? data->GetEditRecord(L"Edit_" + std::to_wstring(view.m_editRecordCount)) : nullptr)
        view.FollowMovedNode(record->m_nodeIndex);
    view.OnDraw();
}

void MoveRelease(CORVA_GUIView& view, int mode, int x, int y)
{
    if (!MoveToolLoaded(view, mode))
        return;
    const std::array<double, 3> from = StoredPoint(view, view.m_buttonDownPoint[0], view.m_buttonDownPoint[1]);
    const std::array<double, 3> to = StoredPoint(view, x, y);
    const CWHStructuredMesh* mesh = CaseMesh(view);
    const CWHMeshNode* nodes = mesh->GetNodes();
    const CWHMeshElement* cells = mesh->GetElements();
    bool moved = false;
    view.WithEditHistory([&](CEditHistory& history) {
        switch (mode) {
        case kMoveILineMode: moved = history.MoveILine(from, to); break;
        case kMoveJLineMode: moved = history.MoveJLine(from, to); break;
        default: moved = history.MoveNode(from, to, view.Global().m_modelKind == kHybridModelKind); break;
        }
    });
    // A refused line move puts the nodes back, but into arrays made anew: the planes follow
    // them all the same.
    if (!moved && mesh->GetNodes() == nodes && mesh->GetElements() == cells)
        return;
    // The 3D kind draws the case mesh through its stack's planes, which bind it anew.
    if (mode == kMoveNodeMode && view.Global().m_modelKind != k3DModelKind)
        ShowMovedNode(view);
    else
        view.ShowEditedMesh();
}

void PolygonRelease(CORVA_GUIView& view, int x, int y)
{
    CGLStructuredMeshPlane* plane = view.RegionPlane();
    if (view.m_polygonOpen != 1 || !plane)
        return;
    if (!plane->FirstPolygon())
        plane->AddPolygon();
    CGLPolygonXY* head = plane->FirstPolygon();
    if (!head)
        return;
    const CGlobalData& g = view.Global();
    const std::array<double, 3> p = StoredPoint(view, x, y);
    head->m_originX = g.m_originX;
    head->m_originY = g.m_originY;
    // The step counts the head's vertices, whatever a tool used before left in it.
    view.m_toolStep = head->m_vertexCount;
    head->AddVertex(view.m_toolStep, p[0], p[1]);
    view.m_toolStep += 1;
    plane->m_showPolygons = 1;
    view.OnDraw();
}

void PolygonDoubleClick(CORVA_GUIView& view, int x, int y)
{
    CGLStructuredMeshPlane* plane = view.RegionPlane();
    CGLPolygonXY* head = plane ? plane->FirstPolygon() : nullptr;
    if (view.m_polygonOpen != 1 || !head)
        return;
    // The double click's first click has added this point already: it closes the ring.
    const std::array<double, 3> p = StoredPoint(view, x, y);
    head->AddVertex(head->m_vertexCount, p[0], p[1]);
    view.RegionPolygonClosed();
    view.m_toolStep = 0;
    view.m_polygonOpen = 0;
    view.m_interactionMode = interaction::kNone;
}

void AreaCornerRelease(CORVA_GUIView& view, int x, int y)
{
    CGLStructuredMeshPlane* plane = picking::CurrentPlane(view);
    CGLPolygonXY* head = plane ? plane->FirstPolygon() : nullptr;
    if (view.m_polygonOpen != 1 || !head)
        return;
    const CGlobalData& g = view.Global();
    const std::array<double, 3> p = StoredPoint(view, x, y);
    const int k = view.m_areaVertexCount++;
    head->AddVertex(k, p[0], p[1]);
    plane->m_showPolygons = 1;
    if (view.m_areaVertexCount < 4) {
        view.OnDraw();
        return;
    }
    head->MakeSquare();
    head->m_originX = g.m_originX;
    head->m_originY = g.m_originY;
    view.OnDraw();
    view.CompleteGenerationArea();
}

void WindowDeleteRelease(CORVA_GUIView& view, int x, int y)
{
    CWHStructuredMesh* mesh = CaseMesh(view);
    if (!mesh || mesh->GetNodeCount() == 0)
        return;
    const std::array<double, 3> p = StoredPoint(view, x, y);
    mesh->LocatePoint(p[0], p[1]);
    view.DeleteLocalMeshWindowAt(mesh->GetNearestI(), mesh->GetNearestJ());
}

}

void CORVA_GUIView::BindMeshMouseSteps()
{
    ViewMouseHooks& hooks = MouseHooks();
    for (int mode : {kMoveILineMode, kMoveJLineMode, kMoveNodeMode})
        hooks.toolSteps[mode] = [](CORVA_GUIView& view, MouseStep step, int m, int x, int y) {
            if (step == MouseStep::Release)
                MoveRelease(view, m, x, y);
        };
    for (int mode : {interaction::kRectangle, interaction::kInterpolateI, interaction::kInterpolateJ})
        hooks.rangePicks[mode] = [](CORVA_GUIView& view, int m, int i1, int i2, int j1, int j2) {
            view.RegionRectangleFinished(m, i1, i2, j1, j2);
        };
    hooks.toolSteps[interaction::kPolygon] = [](CORVA_GUIView& view, MouseStep step, int, int x, int y) {
        if (step == MouseStep::Release)
            PolygonRelease(view, x, y);
        else if (step == MouseStep::DoubleClick)
            PolygonDoubleClick(view, x, y);
    };
    for (int mode : {kDeletePolygonMode, kSelectPolygonMode})
        hooks.toolSteps[mode] = [](CORVA_GUIView& view, MouseStep step, int m, int x, int y) {
            if (step != MouseStep::Release)
                return;
            const std::array<double, 3> p = StoredPoint(view, x, y);
            view.RegionPolygonClick(m, p[0], p[1]);
        };
    hooks.toolSteps[interaction::kDemArea] = picking::On(MouseStep::Release, AreaCornerRelease);
    hooks.toolSteps[interaction::kDeleteLocalMesh] = picking::On(MouseStep::Release, WindowDeleteRelease);
}
