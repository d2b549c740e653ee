// The view's point tools: monitor points, the probe, polyline extraction, distance
// measuring and the table of node values. Each command sets its interaction mode and
// prepares the highlight sets of the current plane; the monitor-point clicks run here.
#include <cmath>

#include <wx/event.h>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "datastore/structured_mesh.h"
#include "platform/message_text.h"
#include "platform/seams.h"
#include "probe/monitor_points.h"
#include "probe/ui/probe_dialog.h"
#include "shell/probe_seams.h"
#include "probe/ui/table_launcher.h"
#include "render/highlight_points.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"
#include "tools/interaction_modes.h"
#include "shell/view_mouse.h"

namespace {

// These menu command ids key the handlers bound in BindProbeCommands; interaction::ModeOfCommand
// turns one into the mode it stands for, which decides the check mark of its menu item.
constexpr int kAddMonitor = 32913, kDeleteMonitor = 32963, kShowHideMonitor = 32964, kProbe = 32966,
              kExtractPolyline = 32970, kMeasure = 33016, kTable = 32845;
// Each number serves twice: as the value of m_interactionMode and as the key of the click handler
// in toolSteps. Both uses must agree, and ModeOfCommand must give the same number for the command,
// or its menu item is not checked.
constexpr int kAddMonitorMode = 31, kDeleteMonitorMode = 32;

// Null until the view has a renderer, and possibly after, so callers test the result.
CGLStructuredMeshPlane* Plane(CORVA_GUIView& view)
{
    return view.m_renderer ? view.m_renderer->CurrentPlane() : nullptr;
}

// The search covers the current plane only. A non-null result also proves that m_renderer exists,
// which PlaceAboveScene relies on when it reads the renderer without a test.
CGLHighPointSet* Set(CORVA_GUIView& view, const wchar_t* name)
{
    CGLStructuredMeshPlane* plane = Plane(view);
    return plane ? plane->FindHighlightSet(name) : nullptr;
}

void Empty(CORVA_GUIView& view, const wchar_t* name)
{
    if (CGLHighPointSet* set = Set(view, name))
        set->RemoveAll();
}

// The flag belongs to the plane, not to one set: it shows or hides "Monitor", "Probe" and
// "ExtractData" together. That is why the tools empty the sets they do not want seen before they
// turn it on.
void ShowHighlights(CORVA_GUIView& view, int flag)
{
    if (CGLStructuredMeshPlane* plane = Plane(view))
        plane->m_showHighlights = flag;
}

std::wstring MonitorFile(CORVA_GUIView& view)
{
    // Without a case the path is empty; the callers here test the case manager before they use it.
    CFFOrva2d_eem* manager = view.CaseManager();
    return manager ? CaseSideFilePath(*manager, L".mon") : std::wstring();
}

// Monitor points are drawn above the scene so the surface never hides them.
void PlaceAboveScene(CORVA_GUIView& view, CGLHighlightPoint& point, const CWHMeshNode& node)
{
    const CGlobalData& g = view.Global();
    // Scene coordinates are relative to the global origin, so it is subtracted from the node's x
    // and y. The height ignores the node's own z: with a scene maximum of 10 the point lies at 12.
    point.SetPosition(node.m_x - g.m_originX, node.m_y - g.m_originY, 1.2 * view.m_renderer->m_sceneZMax);
}

void PositionMonitorPoints(CORVA_GUIView& view, CGLHighPointSet& set, const CWHStructuredMesh& mesh)
{
    // Point ids count from 1 and mesh nodes from 0. A point whose id has no node in the mesh keeps
    // the position it had.
    for (const auto& point : set.Points())
        if (const CWHMeshNode* node = mesh.GetNode(point->m_nodeId - 1))
            PlaceAboveScene(view, *point, *node);
}

void LoadMonitorPoints(CORVA_GUIView& view)
{
    CFFOrva2d_eem* manager = view.CaseManager();
    CGLHighPointSet* set = Set(view, L"Monitor");
    if (!manager || !manager->m_mesh || !set)
        return;
    // Loading comes first, because positions are then worked out from the node ids of the loaded
    // points.
    set->Load(MonitorFile(view), manager->m_mesh->GetI(), manager->m_mesh->GetJ());
    PositionMonitorPoints(view, *set, *manager->m_mesh);
}

// The grid-line tools call this with the mesh already changed. Only the points shown follow
// the edit: the ".mon" file stays that of the mesh on disk until the edits are saved, which
// carries it over to the edited mesh.
void FollowMonitorPoints(CORVA_GUIView& view, int operation, int line)
{
    CFFOrva2d_eem* manager = view.CaseManager();
    CGLHighPointSet* set = Set(view, L"Monitor");
    if (!set || !manager || !manager->m_mesh)
        return;
    const CWHStructuredMesh& mesh = *manager->m_mesh;
    for (const auto& point : set->Points()) {
        // ReindexMonitorPoint works on 0-based i and j and changes them in place, while the point
        // stores them 1-based.
        int i = point->m_i - 1, j = point->m_j - 1;
        probe::ReindexMonitorPoint(operation, line, i, j);
        point->SetIJK(i + 1, j + 1, point->m_k);
        point->SetNodeId(i + mesh.GetI() * j + 1);
        if (const CWHMeshNode* node = mesh.GetNode(point->m_nodeId - 1))
            PlaceAboveScene(view, *point, *node);
    }
}

// A grid-line edit, its Undo or its redo: the monitor points and the Probe's node follow it.
void FollowGridLineEdit(CORVA_GUIView& view, int operation, int line)
{
    FollowMonitorPoints(view, operation, line);
    if (auto* dialog = dynamic_cast<CDLGTest*>(view.m_probeDialog))
        dialog->FollowGridLineEdit(operation, line);
}

// A click of the monitor-point tools: the nearest node of the case mesh is added to or
// removed from "Monitor", and the file is written again either way.
void MonitorClick(CORVA_GUIView& view, bool add, int x, int y)
{
    CFFOrva2d_eem* manager = view.CaseManager();
    CGLHighPointSet* set = Set(view, L"Monitor");
    if (!manager || !manager->m_mesh || !set)
        return;
    CWHStructuredMesh& mesh = *manager->m_mesh;
    const CGlobalData& g = view.Global();
    double wx = 0, wy = 0, wz = 0;
    // The result is relative to the global origin, so the origin is added back before the mesh is
    // searched.
    view.ScreenToWorld(x, y, wx, wy, wz);
    mesh.LocatePoint(wx + g.m_originX, wy + g.m_originY);
    // LocatePoint leaves its result in the mesh, so these getters must follow it. They count from
    // 0; the highlight set counts from 1.
    const int i = mesh.GetNearestI() + 1, j = mesh.GetNearestJ() + 1, id = mesh.GetNearestNode() + 1;
    const CWHMeshNode* node = mesh.GetNode(id - 1);
    // Permission to replace the file is asked before the set is touched, so a refusal leaves both
    // the points and the file as they were.
    if (!node || !manager->MayReplaceCaseFiles({MonitorFile(view)}))
        return;
    if (add) {
        set->AddPoint(i, j, 1, id);
        if (CGLHighlightPoint* point = set->FindPoint(i, j, 1, id))
            point->SetPosition(node->m_x - g.m_originX, node->m_y - g.m_originY, node->m_z - g.m_originZ);
    } else {
        set->RemovePoint(i, j, 1, id);
        // With no point left there is nothing more to delete, so the tool switches itself off.
        if (set->m_count == 0)
            view.m_interactionMode = interaction::kNone;
    }
    // A failed save is only reported: the set keeps its change and the view is still redrawn, so
    // the screen can then differ from the file.
    if (std::string reason; !set->Save(MonitorFile(view), &reason))
        orva::ShowMessage(orva::WriteFailureText(L"The monitor-point file could not be written.", MonitorFile(view), reason),
                          L"ORVA_GUI-Error");
    view.OnDraw();
}

ViewMouseHooks::ToolStep OnPress(bool add)
{
    // The flag is captured by value because the handler outlives this call. Only the press acts;
    // moves and releases do nothing.
    return [add](CORVA_GUIView& view, MouseStep step, int, int x, int y) {
        if (step == MouseStep::Down)
            MonitorClick(view, add, x, y);
    };
}

bool MeshLoaded(CORVA_GUIView& view)
{
    return view.Global().m_geometryLoaded != 0;
}

bool IJPlane(CORVA_GUIView& view)
{
    return view.m_planeOrientation == 0;
}

}

void CORVA_GUIView::OnAddMonitorPoint()
{
    m_interactionMode = kAddMonitorMode;
    Empty(*this, L"Probe");
    Empty(*this, L"ExtractData");
    // The points are read again from the file, replacing reliance on whatever the plane showed
    // before.
    LoadMonitorPoints(*this);
    ShowHighlights(*this, 1);
    OnDraw();
}

void CORVA_GUIView::OnDeleteMonitorPoint()
{
    m_interactionMode = kDeleteMonitorMode;
    ShowHighlights(*this, 1);
    OnDraw();
}

void CORVA_GUIView::OnShowHideMonitorPoints()
{
    CGLStructuredMeshPlane* plane = Plane(*this);
    // Hiding only clears the flag and leaves the sets filled; showing goes back to the file.
    if (plane && plane->m_showHighlights == 1) {
        plane->m_showHighlights = 0;
    } else {
        LoadMonitorPoints(*this);
        Empty(*this, L"Probe");
        Empty(*this, L"ExtractData");
        ShowHighlights(*this, 1);
    }
    OnDraw();
}

void CORVA_GUIView::OpenProbeTool(bool polyline)
{
    m_interactionMode = polyline ? interaction::kPolylinePick : interaction::ModeOfCommand(kProbe);
    Empty(*this, L"Monitor");
    Empty(*this, L"ExtractData");
    // Add Monitor Point and Show/Hide empty "Probe"; the probe marker needs its point back.
    if (CGLHighPointSet* probeSet = Set(*this, L"Probe"); probeSet && probeSet->m_count == 0)
        probeSet->AddPoint(1, 1, 1, 1);
    ShowHighlights(*this, 1);
    // The source matters only when the dialog is first created. A dialog that already exists is
    // shown again with the source it had.
    const int dataSource = probe::CommandDataSource(Global(), polyline);
    CloseModeless(m_wizard);
    CloseModeless(m_historyPlayer);
    // A pick left half done by another tool must not continue in this one.
    m_toolStep = 0;
    // The hook is filled by InstallProbeDialog; until then the command only changes the mode and
    // the highlights.
    if (ProbeSeams().showProbeDialog)
        ProbeSeams().showProbeDialog(*this, dataSource);
    OnDraw();
}

void CORVA_GUIView::OnMeasureDistance()
{
    Empty(*this, L"ExtractData");
    m_interactionMode = interaction::kMeasure;
}

void CORVA_GUIView::OnTable()
{
    const CGlobalData& g = Global();
    const int dataSource = probe::TableDataSource(g);
    // Only source 1 of the 3D kind is tied to IJ planes; another source passes on whatever the
    // plane.
    if (g.m_modelKind == k3DModelKind && dataSource == 1 && !IJPlane(*this)) {
        orva::ShowMessage(L"Tabular data is available only for IJ planes! ", L"ORVA_GUI-Error");
        return;
    }
    // The launcher lives only for this statement, so its work is done as it is built and
    // destroyed. It receives the address of the local dataSource, which must not be kept beyond
    // this call.
    if (CWHDataSet* set = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr)
        CDLGTestTable launcher(set, this, &dataSource, &m_planePositionIJ);
    if (CGLStructuredMeshPlane* plane = Plane(*this))
        plane->m_showPointMarkers = 0;
}

void CORVA_GUIView::OnTableRowClicked()
{
    CFFOrva2d_eem* manager = CaseManager();
    CGLStructuredMeshPlane* plane = Plane(*this);
    if (!manager || !manager->m_mesh || !plane)
        return;
    int i = 0, j = 0;
    probe::NodeToIJ(Global().m_probeNode, manager->m_mesh->GetI(), i, j);
    plane->SetIJRange(i, i, j, j);
    plane->m_showPointMarkers = 1;
    ApplyDisplayVariable();
}

void CORVA_GUIView::BindProbeCommands()
{
    struct Command {
        int id;
        void (CORVA_GUIView::*run)();
    };
    const Command commands[] = {{kAddMonitor, &CORVA_GUIView::OnAddMonitorPoint},
                                {kDeleteMonitor, &CORVA_GUIView::OnDeleteMonitorPoint},
                                {kShowHideMonitor, &CORVA_GUIView::OnShowHideMonitorPoints},
                                {kMeasure, &CORVA_GUIView::OnMeasureDistance},
                                {kTable, &CORVA_GUIView::OnTable}};
    // Each handler copies its entry, because the table is local and gone by the time a menu event
    // arrives.
    for (const Command& c : commands)
        Bind(wxEVT_MENU, [this, c](wxCommandEvent&) { (this->*c.run)(); }, c.id);
    // The probe and the polyline tool share one method that takes an argument, so they cannot go
    // through the table above.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OpenProbeTool(false); }, kProbe);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OpenProbeTool(true); }, kExtractPolyline);

    // Mode commands: a mesh is loaded, checked in their mode; "Probe..." in the 3D kind
    // only on an IJ plane.
    for (int id : {kAddMonitor, kDeleteMonitor, kProbe, kExtractPolyline, kMeasure})
        Bind(wxEVT_UPDATE_UI, [this, id](wxUpdateUIEvent& e) {
            const bool is3D = Global().m_modelKind == k3DModelKind;
            // The condition groups as (kProbe and 3D) first. In the 3D kind off an IJ plane,
            // kProbe is disabled while kMeasure still depends on the loaded mesh alone.
            e.Enable(id == kProbe && is3D ? IJPlane(*this) : MeshLoaded(*this));
            e.Check(m_interactionMode == interaction::ModeOfCommand(id));
        }, id);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        const CGlobalData& g = Global();
        // The 3D kind needs results as well as an IJ plane; other kinds need only a loaded mesh.
        e.Enable(g.m_modelKind == k3DModelKind ? g.m_flow3dResultState != 0 && IJPlane(*this) : MeshLoaded(*this));
    }, kTable);

    // Despite the service's name, this also moves the probe dialog's node, so callers need no
    // second call for it.
    ViewServices().followMonitorPoints = FollowGridLineEdit;
    ViewServices().loadMonitorPoints = LoadMonitorPoints;
    MouseHooks().toolSteps[kAddMonitorMode] = OnPress(true);
    MouseHooks().toolSteps[kDeleteMonitorMode] = OnPress(false);
    InstallProbeDialog();
}
