// "Set Initial Conditions": the rectangle, interpolation and polygon tools, their update
// rules by the displayed variable, and the steps run on a finished rectangle, a closed
// polygon or a click. The values themselves change in render/view/value_regions.
#include <wx/event.h>

#include <vector>

#include "datastore/global_data.h"
#include "playback/geometry_load.h"
#include "platform/dialog_seam.h"
#include "platform/seams.h"
#include "render/mesh_plane.h"
#include "render/polygon_xy.h"
#include "render/renderer.h"
#include "render/view/value_regions.h"
#include "tools/calc_bed_change_model.h"
#include "shell/orva_gui_view.h"
#include "tools/edit_history.h"
#include "tools/interaction_modes.h"
#include "tools/ui/value_tool_dialogs.h"
#include "shell/view_mouse.h"

namespace {

// Menu command ids: they must equal the ids the menu items send. Those bound through modeCommand
// below are also passed to interaction::ModeOfCommand, which gives the mouse mode they switch to.
constexpr int kDefinePolygon = 32948, kSelectPolygon = 32949, kDeletePolygon = 32950, kUndoPolygonPoint = 32951;
constexpr int kInterpolateI = 32952, kInterpolateJ = 32953, kDefineRectangle = 32954, kShowHidePolygon = 32955,
              kSavePolygon = 32956, kWholeDomain = 33036;

}

// Null while there is no renderer, no plane set or no plane in the first set, so callers test the
// result before they use it.
CGLStructuredMeshPlane* CORVA_GUIView::RegionPlane()
{
    CGLPlaneSet* planes = m_renderer ? m_renderer->GetFirstPlaneSet() : nullptr;
    return planes ? planes->GetFirstPlane() : nullptr;
}

// The mode is set before the early return: choosing the command again while a polygon is open goes
// back to drawing that one and adds no second. m_polygonOpen stays 1 until RegionPolygonClosed
// clears it.
void CORVA_GUIView::OnDefinePolygon()
{
    m_interactionMode = 24;
    CGLStructuredMeshPlane* plane = RegionPlane();
    if (m_polygonOpen || !plane)
        return;
    plane->LoadPolygons(CaseFiles::Of(Global()).Path(L".poly"));
    plane->AddPolygon();
    m_polygonOpen = 1;
}

void CORVA_GUIView::OnUndoPolygonPoint()
{
    CGLStructuredMeshPlane* plane = RegionPlane();
    CGLPolygonXY* head = plane ? plane->FirstPolygon() : nullptr;
    if (!head || head->m_vertexCount < 1)
        return;
    // The last vertex goes: with 5 vertices, 4 is passed. A polygon without vertices has already
    // returned above, so the count passed is never negative and m_toolStep is left alone.
    head->TruncateVertices(head->m_vertexCount - 1);
    --m_toolStep;
    OnDraw();
}

// Writes up to two files: a text report where the user chooses, and the case's .poly file, which
// OnDefinePolygon loads again.
void CORVA_GUIView::OnSavePolygon()
{
    CGLStructuredMeshPlane* plane = RegionPlane();
    if (!plane)
        return;
    orva::FileChooserRequest request;
    request.save = true;
    request.caption = L"Save Polygon Information";
    request.defaultExtension = L"TXT";
    request.initialName = L"*.txt";
    request.filter = L"Text Files (*.txt)|*.txt||";
    std::wstring chosen;
    if (orva::ChooseOneFile(request, chosen))
        plane->SavePolygonReport(chosen);
    // The vertex file is rewritten whether or not a report was asked for.
    plane->SavePolygons(CaseFiles::Of(Global()).Path(L".poly"));
}

// Applies a finished I/J range: modes 27 and 28 interpolate over it, any other mode sets values in
// it. The returns inside the lambda leave only the lambda, so the range is cleared and the edited
// mesh shown on each of these paths.
void CORVA_GUIView::RegionRectangleFinished(int mode, int i1, int i2, int j1, int j2)
{
    CGLStructuredMeshPlane* plane = RegionPlane();
    if (!plane)
        return;
    WithEditHistory([&](CEditHistory& history) {
        const CaseFiles files = CaseFiles::Of(Global());
        // Built inside the callback because it needs the history handed to it. Only this target
        // gets bed levels and a redraw function; the other tools in this file leave both at their
        // defaults.
        value_regions::Target target{history, *plane, Global(), files.Path(L".sel")};
        target.bedLevels = {CaseManager(), files.Path(L".given.fuz"), files.Path(L".given.fu3"),
                            {&m_verticalExponent, &m_verticalDeviation, &m_verticalScale}};
        target.redraw = [this] { OnDraw(); };
        if (mode == 27 || mode == 28) {
            // The last argument tells the two directions apart: mode 27 passes 0, mode 28 passes
            // 1. This branch resets m_toolStep, while the rectangle branch resets m_rectangleStep.
            value_regions::InterpolateRange(target, i1, i2, j1, j2, mode == 27 ? 0 : 1);
            m_toolStep = 0;
            return;
        }
        // A refusal only shows the message; the step is still reset, so the next rectangle starts
        // afresh.
        if (value_regions::ApplyToRectangle(target, i1, i2, j1, j2) == value_regions::Outcome::Refused)
            orva::ShowMessage(L"Please define a single line!", L"ORVA_GUI-Error", orva::MessageIcon::Warning);
        m_rectangleStep = 0;
    });
    plane->SetIJRange(0, 0, 0, 0);
    ShowEditedMesh();
}

// Runs at once from the menu, with no mouse mode, and ends as a rectangle does: the plane's I/J
// range is cleared before the mesh is shown.
void CORVA_GUIView::OnSetValuesForWholeDomain()
{
    CGLStructuredMeshPlane* plane = RegionPlane();
    if (!plane)
        return;
    WithEditHistory([&](CEditHistory& history) {
        value_regions::Target target{history, *plane, Global(), std::wstring()};
        value_regions::ApplyToWholeDomain(target);
    });
    plane->SetIJRange(0, 0, 0, 0);
    ShowEditedMesh();
}

namespace {

// "Bed Change in Volume" with the volumes of a polygon.
void ShowBedChange(const double volumes[3])
{
    CCalcBedChangeModel dialog(volumes[0], volumes[1], volumes[2]);
    orva::RunDialog(dialog);
}

}

// The tool state is reset even without a plane. If m_polygonOpen stayed 1, OnDefinePolygon would
// return early and never add another polygon.
void CORVA_GUIView::RegionPolygonClosed()
{
    CGLStructuredMeshPlane* plane = RegionPlane();
    double volumes[3] = {};
    value_regions::Outcome outcome = value_regions::Outcome::Nothing;
    if (plane)
        WithEditHistory([&](CEditHistory& history) {
            value_regions::Target target{history, *plane, Global(), CaseFiles::Of(Global()).Path(L".sel")};
            outcome = value_regions::ApplyToClosedPolygon(target, volumes);
        });
    // Shown after WithEditHistory has returned, so the dialog does not run inside the history
    // callback.
    if (outcome == value_regions::Outcome::Volumes)
        ShowBedChange(volumes);
    m_toolStep = 0;
    m_polygonOpen = 0;
    m_interactionMode = 0;
    ShowEditedMesh();
}

// Mode 25 deletes the polygon at the point, outside WithEditHistory; any other mode applies the
// values to the polygon there. The interaction mode is not reset here, so the next click can pick
// again.
void CORVA_GUIView::RegionPolygonClick(int mode, double x, double y)
{
    CGLStructuredMeshPlane* plane = RegionPlane();
    if (!plane)
        return;
    if (mode == 25) {
        plane->DeletePolygonAt(x, y);
        OnDraw();
        return;
    }
    double volumes[3] = {};
    value_regions::Outcome outcome = value_regions::Outcome::Nothing;
    WithEditHistory([&](CEditHistory& history) {
        value_regions::Target target{history, *plane, Global(), std::wstring()};
        outcome = value_regions::ApplyToSelectedPolygon(target, x, y, volumes);
    });
    // When the outcome is volumes, the dialog is the whole result and ShowEditedMesh is skipped.
    if (outcome == value_regions::Outcome::Volumes) {
        ShowBedChange(volumes);
        return;
    }
    ShowEditedMesh();
}

void CORVA_GUIView::BindRegionCommands()
{
    InstallValueToolDialogs();
    // Assignment replaces a step already held for this mode. The lambda captures nothing and works
    // on the view it is called with, so the hooks may keep it after this function ends.
    MouseHooks().toolSteps[interaction::kPolylinePick] = [](CORVA_GUIView& view, MouseStep step, int, int x, int y) {
        if (step == MouseStep::Release)
            view.PolylinePointPicked(x, y);
    };
    auto meshLoaded = [this] { return Global().m_geometryLoaded != 0; };
    // Evaluated anew at each update event, so the commands follow the plane and its polygons as
    // they change. The plane is tested before FirstPolygon is called on it.
    auto withPolygons = [this, meshLoaded] {
        CGLStructuredMeshPlane* plane = RegionPlane();
        return meshLoaded() && plane && plane->FirstPolygon();
    };
    // Choosing such a command only switches the mode; the work waits for the mouse. The mode is
    // looked up once, and it and the test are captured by value because the handlers outlive this
    // function. The check mark follows m_interactionMode, so it goes off when a tool with another
    // mode is chosen.
    auto modeCommand = [this](int id, std::function<bool()> enabled) {
        const int mode = interaction::ModeOfCommand(id);
        Bind(wxEVT_MENU, [this, mode](wxCommandEvent&) { m_interactionMode = mode; }, id);
        Bind(wxEVT_UPDATE_UI, [this, mode, enabled](wxUpdateUIEvent& e) {
            e.Enable(enabled());
            e.Check(m_interactionMode == mode);
        }, id);
    };
    // The rectangle and both interpolations, which work on an I/J range, are disabled for the
    // hybrid kind. The whole-domain and polygon commands make no such test here.
    modeCommand(kDefineRectangle, [this, meshLoaded] {
        return meshLoaded() && Global().m_modelKind != kHybridModelKind && value_regions::InRectangleList(Global());
    });
    for (int id : {kInterpolateI, kInterpolateJ})
        modeCommand(id, [this, meshLoaded] {
            return meshLoaded() && Global().m_modelKind != kHybridModelKind && value_regions::InInterpolationList(Global());
        });
    modeCommand(kSelectPolygon, withPolygons);
    modeCommand(kDeletePolygon, withPolygons);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSetValuesForWholeDomain(); }, kWholeDomain);
    Bind(wxEVT_UPDATE_UI, [this, meshLoaded](wxUpdateUIEvent& e) {
        e.Enable(meshLoaded() && value_regions::InWholeDomainList(Global()));
    }, kWholeDomain);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDefinePolygon(); }, kDefinePolygon);
    Bind(wxEVT_UPDATE_UI, [this, meshLoaded](wxUpdateUIEvent& e) {
        e.Enable(meshLoaded() && value_regions::InPolygonList(Global()));
        // Both conditions are needed: after a switch to another tool the polygon may still be
        // open, but clicks no longer go to mode 24.
        e.Check(m_interactionMode == 24 && m_polygonOpen != 0);
    }, kDefinePolygon);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnUndoPolygonPoint(); }, kUndoPolygonPoint);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (CGLStructuredMeshPlane* plane = RegionPlane()) {
            plane->m_showPolygons = plane->m_showPolygons ? 0 : 1;
            OnDraw();
        }
    }, kShowHidePolygon);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSavePolygon(); }, kSavePolygon);
    for (int id : {kUndoPolygonPoint, kSavePolygon})
        Bind(wxEVT_UPDATE_UI, [withPolygons](wxUpdateUIEvent& e) { e.Enable(withPolygons()); }, id);
    Bind(wxEVT_UPDATE_UI, [this, withPolygons](wxUpdateUIEvent& e) {
        e.Enable(withPolygons());
        CGLStructuredMeshPlane* plane = RegionPlane();
        // Needs its own null test, since this line also runs when withPolygons has failed for want
        // of a plane.
        e.Check(plane && plane->m_showPolygons != 0);
    }, kShowHidePolygon);
}
