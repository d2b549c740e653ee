// The node-string tools on the mouse: add (mode 7, a range on a structured mesh or two
// nodes on the hybrid kind's unstructured one), select and edit (8), delete (9) and move
// one end (10). The case data manager does the string work; these steps choose the
// boundary kind, run the side's sheet and write the boundary files afterwards.
#include <string>

#include <wx/dialog.h>

#include "boundary/boundary_sheet_request.h"
#include "boundary/node_string_sets.h"
#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/structured_mesh.h"
#include "platform/dialog_seam.h"
#include "platform/seams.h"
#include "playback/result_chooser_model.h"
#include "render/highlight_points.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"
#include "tools/hybrid_node_string.h"
#include "tools/interaction_modes.h"
#include "tools/node_string_paths.h"
#include "tools/two_point_pick.h"
#include "tools/ui/picking_steps.h"

namespace {

constexpr int kBoundaryFilesChanged = 5;
constexpr int kInletSide = BoundarySheetRequest::kInlet, kOutletSide = BoundarySheetRequest::kOutlet;
const wchar_t* const kFileErrorCaption = L"ORVA_GUI-File Error";

void MarkersOff(CORVA_GUIView& view)
{
    if (CGLStructuredMeshPlane* plane = picking::CurrentPlane(view))
        plane->m_showPointMarkers = 0;
}

void MarkRange(CORVA_GUIView& view, int i1, int i2, int j1, int j2)
{
    if (CGLStructuredMeshPlane* plane = picking::CurrentPlane(view)) {
        plane->SetIJRange(i1, i2, j1, j2);
        plane->m_showPointMarkers = 1;
    }
}

void ShowPickedNodes(CORVA_GUIView& view, int flag)
{
    if (CGLStructuredMeshPlane* plane = picking::CurrentPlane(view))
        plane->m_showHighlights = flag;
}

// The node-string drawables made again from the sets in memory.
void RebuildStrings(CORVA_GUIView& view)
{
    int readFlag = 0;
    view.LoadBoundaryConditions(std::wstring(), readFlag);
}

std::wstring CaseFile(CORVA_GUIView& view, const wchar_t* extension)
{
    return node_string_paths::CaseFile(view.Global(), view.m_projectName, extension);
}

// The current case's ".nsg", kept as the one the view's strings belong to. Every edit
// writes there, never to a file read earlier, which may belong to another case.
std::wstring StoreNodeStringPath(CORVA_GUIView& view)
{
    view.m_nodeStringFilePath = CaseFile(view, L".nsg");
    return view.m_nodeStringFilePath;
}

// The one check before the strings are written: false (write nothing) when the ".nsg", from
// which the model's inputs are compiled, was changed by another program and the user keeps
// that change; the window then shows the strings read again.
bool MayWriteStrings(CORVA_GUIView& view, CFFOrva2d_eem& manager)
{
    return manager.MayReplaceCaseFiles({CaseFile(view, L".nsg")});
}

// What an inlet brings beside its ".nsg": the water-quality, chemical, thermal and
// cohesive series, in that order.
void WriteInletFiles(CORVA_GUIView& view, CFFOrva2d_eem& manager, const std::wstring& nsg)
{
    manager.WriteWaterQualityBoundaryFiles(nsg);
    manager.WriteChemicalBoundaryFile(nsg);
    manager.WriteThermalBoundaryFile(nsg);
    manager.WriteCohesiveBoundaryFile(CaseFile(view, L".cs_hyd"));
}

// The ".nsg" with the compiled inputs, then the side files: every inlet's, and with
// `outletWaterQuality` the water-quality files of an outlet.
void WriteSideFiles(CORVA_GUIView& view, CFFOrva2d_eem& manager, int side, bool outletWaterQuality)
{
    if (!MayWriteStrings(view, manager))
        return;
    const std::wstring nsg = StoreNodeStringPath(view);
    manager.WriteBoundaryConditions(nsg);
    if (side == kInletSide)
        WriteInletFiles(view, manager, nsg);
    else if (side == kOutletSide && outletWaterQuality)
        manager.WriteWaterQualityBoundaryFiles(nsg);
}

// 1 inlet, 2 outlet, 3 coast, 4 thermal; 0 on Cancel.
int ChooseBoundaryKind(CORVA_GUIView& view)
{
    CSelectBoundaryKindModel choice(view.Global());
    return orva::RunDialog(choice) == orva::kDialogOk ? choice.m_boundaryKind : 0;
}

bool RunSheet(CORVA_GUIView& view, CFFOrva2d_eem& manager, CWHBndNodeString& string, int side)
{
    BoundarySheetRequest request;
    request.side = side;
    request.caption = BoundarySheetRequest::CaptionOf(side, view.Global().m_caseName);
    request.string = &string;
    request.manager = &manager;
    request.modelKind = view.Global().m_modelKind;
    const bool ok = orva::RunDialog(request) == orva::kDialogOk;
    // A series imported on a page that was then cancelled is not the case's.
    if (!ok)
        boundary::RecordSedimentBoundaryFiles(manager.m_boundaryStrings, view.Global());
    return ok;
}

void RefreshWizard(CORVA_GUIView& view)
{
    if (!view.m_wizard)
        return;
    view.m_wizard->SetFocus();
    if (ViewServices().updateWizardStepList)
        ViewServices().updateWizardStepList(view);
}

// A string just added whose sheet was cancelled: that string itself goes, not whatever a
// search at its end point would find first.
void RemoveAddedString(CFFOrva2d_eem& manager, CWHBndNodeString* string)
{
    if (manager.m_currentString == string)
        manager.m_currentString = nullptr;
    if (manager.m_boundaryStrings)
        manager.m_boundaryStrings->RemoveString(string);
}

void EndAdd(CORVA_GUIView& view, CFFOrva2d_eem& manager)
{
    manager.UpdateCaseInProjectTree(view.Global().m_caseIndex, 0);
    view.m_toolStep = 0;
}

// ---- mode 7, structured meshes: the second pick's range ----

void AddStructuredString(CORVA_GUIView& view, int i1, int i2, int j1, int j2)
{
    CGlobalData& g = view.Global();
    CFFOrva2d_eem* manager = view.CaseManager();
    MarkRange(view, i1, i2, j1, j2);
    view.OnDraw();
    if (!manager || !manager->ValidateNodeString(i1 - 1, i2 - 1, j1 - 1, j2 - 1)) {
        MarkersOff(view);
        view.OnDraw();
        view.m_toolStep = 0;
        return;
    }
    const int kind = ChooseBoundaryKind(view);
    if (kind == 0) {
        view.m_interactionMode = interaction::kPan;
        MarkersOff(view);
        view.OnDraw();
        EndAdd(view, *manager);
        return;
    }
    if (manager->AddNodeString(view.m_firstPick[0] + g.m_originX, view.m_firstPick[1] + g.m_originY,
                               view.m_secondPick[0] + g.m_originX, view.m_secondPick[1] + g.m_originY) &&
        manager->m_currentString && kind <= 3) {
        CWHBndNodeString* added = manager->m_currentString;
        if (RunSheet(view, *manager, *added, kind - 1)) {
            g.m_caseFileChanged[kBoundaryFilesChanged] = 1;
            WriteSideFiles(view, *manager, kind - 1, false);
            RefreshWizard(view);
        } else {
            RemoveAddedString(*manager, added);
        }
    }
    RebuildStrings(view);
    MarkersOff(view);
    view.FillXYPlotTypes();
    view.OnDraw();
    EndAdd(view, *manager);
}

// ---- mode 7, the hybrid kind: one node per release ----

void PlacePickedNode(CORVA_GUIView& view, int step, const CWHMeshNode& node)
{
    CGLStructuredMeshPlane* plane = picking::CurrentPlane(view);
    CGLHighPointSet* set = plane ? plane->FindHighlightSet(L"BndStringTri") : nullptr;
    if (!set)
        return;
    const std::wstring name = L"Bnd_" + std::to_wstring(step);
    set->AddNamedPoint(name, step);
    const CGlobalData& g = view.Global();
    if (CGLHighlightPoint* point = set->FindNamedPoint(name, step))
        point->SetPosition(node.m_x - g.m_originX, node.m_y - g.m_originY, 1.2 * view.m_renderer->m_sceneZMax);
    plane->m_showHighlights = 1;
}

int NearestNode(CWHStructuredMesh& mesh, double x, double y)
{
    mesh.FindNearestNode(x, y);
    return mesh.GetNearestNode();
}

bool RefuseEnds(hybrid_string::PickCheck check)
{
    const wchar_t* text = nullptr;
    switch (check) {
    case hybrid_string::PickCheck::DifferentBoundary: text = L"Node string must be along the same boundary."; break;
    case hybrid_string::PickCheck::NotBoundaryNodes: text = L"Node string must contain boundary nodes only."; break;
    case hybrid_string::PickCheck::SameNode: text = L"Node string must contain at least two nodes."; break;
    case hybrid_string::PickCheck::Accepted: return false;
    }
    orva::ShowMessage(text, kFileErrorCaption, orva::MessageIcon::Warning);
    return true;
}

void AddHybridString(CORVA_GUIView& view, CFFOrva2d_eem& manager, int nodeA, int nodeB)
{
    CGlobalData& g = view.Global();
    CWHStructuredMesh& mesh = *manager.m_mesh;
    if (RefuseEnds(hybrid_string::CheckEnds(mesh, nodeA, nodeB))) {
        ShowPickedNodes(view, 0);
        view.OnDraw();
        return;
    }
    const int kind = ChooseBoundaryKind(view);
    if (kind == 0) {
        view.m_interactionMode = interaction::kPan;
        MarkersOff(view);
        view.OnDraw();
        return;
    }
    if (manager.AddNodeString(view.m_firstPick[0] + g.m_originX, view.m_firstPick[1] + g.m_originY,
                              view.m_secondPick[0] + g.m_originX, view.m_secondPick[1] + g.m_originY) &&
        manager.m_currentString && kind <= 2) {
        CWHBndNodeString* added = manager.m_currentString;
        if (RunSheet(view, manager, *added, kind - 1)) {
            hybrid_string::SetNodeList(*added, hybrid_string::NodeList(mesh, nodeA, nodeB));
        } else {
            RemoveAddedString(manager, added);
            ShowPickedNodes(view, 0);
        }
    }
    g.m_caseFileChanged[kBoundaryFilesChanged] = 1;
    if (MayWriteStrings(view, manager)) {
        const std::wstring nsg = StoreNodeStringPath(view);
        manager.WriteBoundaryConditions(nsg);
        if (kind == 1)
            WriteInletFiles(view, manager, nsg);
    }
    RefreshWizard(view);
    RebuildStrings(view);
    manager.UpdateCaseInProjectTree(g.m_caseIndex, 0);
}

void HybridRelease(CORVA_GUIView& view, int x, int y)
{
    CFFOrva2d_eem* manager = view.CaseManager();
    if (!manager || !manager->m_mesh)
        return;
    CWHStructuredMesh& mesh = *manager->m_mesh;
    const CGlobalData& g = view.Global();
    ++view.m_toolStep;
    MarkersOff(view);
    const picking::WorldPoint p = picking::ToWorld(view, x, y);
    if (view.m_toolStep == 1) {
        view.m_firstPick = {p.x, p.y};
        if (const CWHMeshNode* a = mesh.GetNode(NearestNode(mesh, p.x + g.m_originX, p.y + g.m_originY)))
            PlacePickedNode(view, 1, *a);
        view.OnDraw();
        return;
    }
    if (view.m_toolStep == 2) {
        const int nodeA = NearestNode(mesh, view.m_firstPick[0] + g.m_originX, view.m_firstPick[1] + g.m_originY);
        view.m_secondPick = {p.x, p.y};
        const int nodeB = NearestNode(mesh, p.x + g.m_originX, p.y + g.m_originY);
        if (const CWHMeshNode* b = mesh.GetNode(nodeB))
            PlacePickedNode(view, 2, *b);
        view.OnDraw();
        AddHybridString(view, *manager, nodeA, nodeB);
    }
    view.m_toolStep = 0;
    if (CGLStructuredMeshPlane* plane = picking::CurrentPlane(view))
        if (CGLHighPointSet* set = plane->FindHighlightSet(L"BndStringTri"))
            set->RemoveAll();
    view.OnDraw();
}

// ---- modes 8, 9 and 10 ----

void SelectStringAt(CORVA_GUIView& view, int x, int y)
{
    CGlobalData& g = view.Global();
    CFFOrva2d_eem* manager = view.CaseManager();
    const picking::WorldPoint p = picking::ToWorld(view, x, y);
    if (!manager || !manager->HitTestNodeString(p.x + g.m_originX, p.y + g.m_originY) || !manager->m_currentString)
        return;
    CWHBndNodeString& string = *manager->m_currentString;
    if (string.m_kind >= 1 && string.m_kind <= 3) {
        const int side = string.m_kind - 1;
        if (RunSheet(view, *manager, string, side))
            WriteSideFiles(view, *manager, side, true);
    } else {
        const int kind = ChooseBoundaryKind(view);
        if (kind >= 1 && kind <= 3 && RunSheet(view, *manager, string, kind - 1)) {
            if (g.m_noCaseFolder)
                g.m_caseFileChanged[kBoundaryFilesChanged] = 1;
            WriteSideFiles(view, *manager, kind - 1, false);
            RebuildStrings(view);
        }
    }
    view.FillXYPlotTypes();
    view.OnDraw();
}

void DeleteStringAt(CORVA_GUIView& view, int x, int y)
{
    const CGlobalData& g = view.Global();
    CFFOrva2d_eem* manager = view.CaseManager();
    if (!manager)
        return;
    const picking::WorldPoint p = picking::ToWorld(view, x, y);
    manager->DeleteNodeString(p.x + g.m_originX, p.y + g.m_originY, 1);
    RebuildStrings(view);
    if (MayWriteStrings(view, *manager))
        manager->WriteBoundaryConditions(StoreNodeStringPath(view));
    MarkersOff(view);
    view.OnDraw();
    view.FillXYPlotTypes();
}

void ModifyStringRelease(CORVA_GUIView& view, int x, int y)
{
    const CGlobalData& g = view.Global();
    CFFOrva2d_eem* manager = view.CaseManager();
    if (!manager || !manager->m_mesh)
        return;
    const picking::WorldPoint p = picking::ToWorld(view, x, y);
    const TwoPointPickStep s = TwoPointRelease(interaction::kModifyNodeString, view.m_toolStep, p.x, p.y, g.m_originX,
                                               g.m_originY, *manager->m_mesh, view.m_firstPick, view.m_secondPick);
    if (s.step == 1) {
        MarkRange(view, s.i, s.i, s.j, s.j);
        view.OnDraw();
        return;
    }
    if (s.step == 2) {
        manager->ModifyNodeString(view.m_firstPick[0] + g.m_originX, view.m_firstPick[1] + g.m_originY,
                                  view.m_secondPick[0] + g.m_originX, view.m_secondPick[1] + g.m_originY);
        RebuildStrings(view);
        if (MayWriteStrings(view, *manager))
            manager->WriteBoundaryConditions(StoreNodeStringPath(view));
        view.OnDraw();
    }
    view.m_toolStep = 0;
}

}

void InstallNodeStringSteps(ViewMouseHooks& hooks)
{
    hooks.rangePicks[interaction::kAddNodeString] = [](CORVA_GUIView& view, int, int i1, int i2, int j1, int j2) {
        AddStructuredString(view, i1, i2, j1, j2);
    };
    // Reached only on the hybrid kind: every other kind picks a range.
    hooks.toolSteps[interaction::kAddNodeString] = [](CORVA_GUIView& view, MouseStep step, int, int x, int y) {
        if (step == MouseStep::Release && view.Global().m_modelKind == kHybridModelKind)
            HybridRelease(view, x, y);
    };
    hooks.toolSteps[interaction::kSelectNodeString] = picking::On(MouseStep::Release, SelectStringAt);
    hooks.toolSteps[interaction::kDeleteNodeString] = picking::On(MouseStep::Release, DeleteStringAt);
    hooks.toolSteps[interaction::kModifyNodeString] = picking::On(MouseStep::Release, ModifyStringRelease);
}
