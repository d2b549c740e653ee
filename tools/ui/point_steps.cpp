// The point tools on the mouse: the probe (mode 33), the Probe dialog's polyline (34),
// measuring a distance (37) and the picture's reference point (22).
#include <string>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/seams.h"
#include "probe/ui/probe_dialog.h"
#include "render/highlight_points.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "tools/distance_measure.h"
#include "tools/interaction_modes.h"
#include "tools/ui/picking_steps.h"

namespace {

CGLHighPointSet* HighlightSet(CORVA_GUIView& view, const wchar_t* name)
{
    CGLStructuredMeshPlane* plane = picking::CurrentPlane(view);
    return plane ? plane->FindHighlightSet(name) : nullptr;
}

// The Probe dialog while it is shown (closing it only hides it).
CDLGTest* OpenProbeDialog(CORVA_GUIView& view)
{
    auto* dialog = dynamic_cast<CDLGTest*>(view.m_probeDialog);
    return dialog && dialog->IsShown() ? dialog : nullptr;
}

// The mesh the probe picks on: the level mesh of the current IJ plane in the 3D kind,
// the case mesh otherwise.
CWHStructuredMesh* ProbeMesh(CORVA_GUIView& view)
{
    const CGlobalData& g = view.Global();
    CWHDataSet* data = view.m_wareHouse ? view.m_wareHouse->GetDataSet(0) : nullptr;
    if (!data)
        return nullptr;
    if (g.m_modelKind == k3DModelKind)
        return data->GetStructuredMesh(L"Mesh_IJ_" + std::to_wstring(view.m_planePositionIJ - 1));
    return data->GetStructuredMesh(g.m_projectKey);
}

void ProbeDown(CORVA_GUIView& view, int x, int y)
{
    const CGlobalData& g = view.Global();
    CWHStructuredMesh* mesh = ProbeMesh(view);
    if (!mesh)
        return;
    const picking::WorldPoint p = picking::ToWorld(view, x, y);
    int i = 1, j = 1;
    if (g.m_modelKind == kHybridModelKind) {
        mesh->FindNearestNode(p.x + g.m_originX, p.y + g.m_originY);
        j = mesh->GetNearestNode() + 1;
    } else {
        mesh->LocatePoint(p.x + g.m_originX, p.y + g.m_originY);
        i = mesh->GetNearestI() + 1;
        j = mesh->GetNearestJ() + 1;
    }
    int id = mesh->GetNearestNode() + 1;
    const CWHMeshNode* node = mesh->GetNode(id - 1);
    // Add Monitor Point and Show/Hide Monitor Points empty the set: no point to move then.
    CGLHighPointSet* set = HighlightSet(view, L"Probe");
    if (CGLHighlightPoint* point = set ? set->Head() : nullptr; point && node) {
        point->SetIJK(i, j, 1);
        point->SetNodeId(id);
        point->SetPosition(node->m_x - g.m_originX, node->m_y - g.m_originY, node->m_z - g.m_originZ);
    }
    if (CDLGTest* dialog = OpenProbeDialog(view))
        dialog->SetProbeNode(&i, &j, &id);
    view.OnDraw();
}

void ShowMarkers(CORVA_GUIView& view, int flag)
{
    if (CGLStructuredMeshPlane* plane = picking::CurrentPlane(view))
        plane->m_showHighlights = flag;
}

// One measuring point at the release, drawn above the scene.
void AddDistancePoint(CORVA_GUIView& view, CGLHighPointSet& set, double x, double y)
{
    const std::wstring name = L"Dis_" + std::to_wstring(view.m_toolStep);
    set.AddNamedPoint(name, view.m_toolStep);
    if (CGLHighlightPoint* point = set.FindNamedPoint(name, view.m_toolStep))
        point->SetPosition(x, y, 1.2 * view.m_renderer->m_sceneZMax);
    ShowMarkers(view, 1);
    view.OnDraw();
}

void MeasureRelease(CORVA_GUIView& view, int x, int y)
{
    CGLHighPointSet* set = HighlightSet(view, L"ExtractData");
    if (!set)
        return;
    if (view.m_toolStep > 2)
        view.m_toolStep = 0;
    ++view.m_toolStep;
    const picking::WorldPoint p = picking::ToWorld(view, x, y);
    if (view.m_toolStep == 1) {
        view.m_firstPick = {p.x, p.y};
        AddDistancePoint(view, *set, p.x, p.y);
        return;
    }
    view.m_secondPick = {p.x, p.y};
    AddDistancePoint(view, *set, p.x, p.y);
    const double d =
        measure::HorizontalDistance(view.m_firstPick[0], view.m_firstPick[1], view.m_secondPick[0], view.m_secondPick[1]);
    orva::ShowMessage(measure::DistanceText(d), L"Measure Distance", orva::MessageIcon::Warning);
    ShowMarkers(view, 0);
    view.m_toolStep = 0;
    set->RemoveAll();
    view.OnDraw();
}

void ReferencePointRelease(CORVA_GUIView& view, int x, int y)
{
    if (MouseHooks().addReferencePoint)
        MouseHooks().addReferencePoint(view, x, y);
}

}

void InstallPointSteps(ViewMouseHooks& hooks)
{
    hooks.toolSteps[interaction::kProbe] = picking::On(MouseStep::Down, ProbeDown);
    hooks.toolSteps[interaction::kMeasure] = picking::On(MouseStep::Release, MeasureRelease);
    // A reference-point step the georeferencing installed with its own commands is kept:
    // one step per mode.
    hooks.toolSteps.try_emplace(interaction::kReferencePoint, picking::On(MouseStep::Release, ReferencePointRelease));
}
