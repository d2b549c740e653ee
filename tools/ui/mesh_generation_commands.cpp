// "Generate Rectangular Mesh": a new structured mesh over the current mesh's corners or an
// area of four clicked corners, its bed from the loaded DEM, its fields at their defaults,
// written to the case's mesh file and shown as "Initial Bed Elevation". A generation
// replaces the mesh that pending edit records refer to, so it drops them; it makes no
// record of its own and cannot be undone.
#include <wx/event.h>

#include <algorithm>
#include <optional>

#include "datastore/progress_bar.h"
#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/dialog_seam.h"
#include "platform/seams.h"
#include "render/mesh_plane.h"
#include "render/polygon_xy.h"
#include "render/renderer.h"
#include "probe/ui/probe_dialog.h"
#include "render/view/plane_sources.h"
#include "shell/orva_gui_view.h"
#include "shell/project_geometry_written.h"
#include "shell/view_services.h"
#include "tools/edit_history.h"
#include "tools/mesh_generation.h"
#include "tools/mesh_tool_dialogs.h"
#include "tools/ui/pending_edit_guard.h"

namespace {

constexpr int kGenerateRectangularMesh = 33074;
constexpr int kAreaMode = 50;

// Gives the starting cell size of both mesh dialogs; without a case manager it is 30.0.
double DemCellSize(CORVA_GUIView& view)
{
    CFFOrva2d_eem* manager = view.CaseManager();
    return manager ? manager->m_demCellSize : 30.0;
}

// The mean of the first four vertices of a polygon (of those it has), where the plane's
// delete finds it.
bool PolygonCentre(const CGLPolygonXY& polygon, double& x, double& y)
{
    // Takes the smallest of the stated vertex count, 4 and the two array lengths, so a polygon
    // still being clicked is never read past its end.
    const int n = std::min({polygon.m_vertexCount, 4, static_cast<int>(polygon.m_x.size()),
                            static_cast<int>(polygon.m_y.size())});
    if (n < 1)
        return false;
    // Reached only with at least one vertex, so the division by n is valid and x and y stay
    // unchanged on failure. Corners (0,0), (10,0), (10,10) and (0,10) add up in quarters to (5,5).
    x = y = 0;
    for (int k = 0; k < n; ++k) {
        x += polygon.m_x[static_cast<std::size_t>(k)] / n;
        y += polygon.m_y[static_cast<std::size_t>(k)] / n;
    }
    return true;
}

// The plane deletes by position, not by pointer, so the head polygon's centre is passed. With no
// polygon, or one without vertices, nothing happens.
void OfferToDeleteHeadPolygon(CGLStructuredMeshPlane& plane)
{
    double x = 0, y = 0;
    if (CGLPolygonXY* head = plane.FirstPolygon(); head && PolygonCentre(*head, x, y))
        plane.DeletePolygonAt(x, y);
}

}

// xs and ys hold four corners, and ni and nj the line counts, which both callers have checked
// beforehand. The corners may be the arrays of a polygon on the plane, so that polygon must not
// change before Generate has read them. coastalIndex is passed on to the default fields: true for
// the mesh's own corners, false for a clicked area.
void CORVA_GUIView::GenerateCaseMesh(const double* xs, const double* ys, int ni, int nj, bool coastalIndex)
{
    // The new mesh takes the place of the edited one in the window and in the case's file.
    if (!SettleEditsBeforeReplacing(*this, L"The generated mesh replaces the mesh they were made on."))
        return;
    CGlobalData& g = Global();
    CWHDataSet* data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    CWHStructuredMesh* mesh = data ? data->GetStructuredMesh(g.m_projectKey) : nullptr;
    CWHStructuredMesh* dem = data ? data->GetStructuredMeshById(mesh_generation::kDemMeshId) : nullptr;
    CWHFieldSet* fields = data ? data->GetFieldSet(g.m_projectKey) : nullptr;
    if (!mesh || !dem || !fields)
        return;
    orva::WaitCursorScope wait;
    // Ended before the warning below: the work is done when the user is asked to read it.
    std::optional<CProgressBar> progress(std::in_place, L"Generating the mesh...", 4);
    // Dropped only once mesh, DEM and fields are known to exist, so an early return above keeps
    // the records. It comes before Generate because the records describe the mesh about to be
    // overwritten.
    WithEditHistory([](CEditHistory& history) { history.DropAll(); });
    const int noData = mesh_generation::Generate(*mesh, *dem, xs, ys, ni, nj);
    progress->StepIt();
    // Follows Generate because the fields are made for the new mesh, which is passed in with the
    // layer and size-class counts.
    mesh_generation::SetDefaultFields(*fields, *mesh, g.m_bedLayerCount, g.m_sizeClassCount, coastalIndex);
    progress->StepIt();
    // The sizes kept outside the mesh are copied from the mesh itself rather than from ni and nj,
    // so they agree with what was really built.
    g.m_meshImax = mesh->GetI();
    g.m_meshJmax = mesh->GetJ();
    if (CFFOrva2d_eem* manager = CaseManager()) {
        // The manager gets the new size before it writes the mesh file, and the written file is
        // noted right after.
        manager->m_ni = mesh->GetI();
        manager->m_nj = mesh->GetJ();
        manager->WriteGeoMesh(m_meshFilePath);
        NoteProjectGeometryWritten(*this, m_meshFilePath);
    }
    progress->StepIt();

    CGLStructuredMeshPlane* plane = m_renderer ? m_renderer->CurrentPlane() : nullptr;
    // Without a current plane only the display is skipped; the mesh, the fields and the file are
    // already done.
    if (plane) {
        MakeCurrent();
        m_renderer->FitToMesh(mesh->GetNodes(), mesh->GetI(), mesh->GetJ(), mesh->GetK());
        g.m_scalarVariable = display_name::kInitialBedElevation;
        // The case's mesh and fields were made anew.
        plane->m_sources = plane_sources::CasePlane(g.m_projectKey);
        plane->m_sources.values = PlaneField::Scalar(display_name::kInitialBedElevation);
        BindPlanes();
        if (ViewServices().loadBoundaryConditions) {
            int readStrings = 0;
            ViewServices().loadBoundaryConditions(*this, std::wstring(), readStrings);
        }
        ApplyDisplayVariable();
        // The Probe names a node of the new mesh.
        if (auto* probe = dynamic_cast<CDLGTest*>(m_probeDialog))
            probe->StartOnNewMesh();
        OnDraw();
    }
    progress.reset();
    if (noData > 0)
        orva::ShowMessage(mesh_generation::NoDataMessage(noData), L"ORVA_GUI-Warning", orva::MessageIcon::Warning);
}

// Derives a rectangle from the current mesh's corners and a cell length, then generates at once.
// When that way is not chosen, or there is no DEM, it turns to the clicked area instead.
void CORVA_GUIView::OnGenerateRectangularMesh()
{
    CGlobalData& g = Global();
    CWHDataSet* data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    CWHStructuredMesh* mesh = data ? data->GetStructuredMesh(g.m_projectKey) : nullptr;
    CGLStructuredMeshPlane* plane = m_renderer ? m_renderer->CurrentPlane() : nullptr;
    if (!mesh || !plane)
        return;
    // Asks only when the mesh has more than 3 lines in both directions; a 3 by 50 mesh is replaced
    // without this question.
    if (mesh->GetI() > 3 && mesh->GetJ() > 3 &&
        !orva::AskBeforeDeleting(L"Do you want to create a new mesh?", L"ORVA-GUI-Question"))
        return;
    const double cell = DemCellSize(*this);
    CGenOptModel options(&cell);
    // Only OK with option 0 uses the mesh's corners. Every other outcome, Cancel included, goes on
    // to the clicked area.
    if (orva::RunDialog(options) != orva::kDialogOk || options.m_option != 0) {
        EnterGenerationArea();
        return;
    }
    // The corners made rectangular first: a refused count adds no rectangle.
    CGLPolygonXY rectangle;
    double xs[4], ys[4];
    // Fills the four corners from the mesh; if it cannot, the command ends with nothing changed.
    if (!mesh_generation::CornerLoop(*mesh, xs, ys))
        return;
    for (int k = 0; k < 4; ++k)
        rectangle.AddVertex(k, xs[k], ys[k]);
    rectangle.MakeSquare();
    // Counts are taken after MakeSquare, since squaring moves the corners and with them the side
    // lengths that the cell lengths divide.
    const mesh_generation::LineCounts counts = mesh_generation::CountLines(
        rectangle.m_x.data(), rectangle.m_y.data(), options.m_cellLengthX, options.m_cellLengthY);
    // AddPolygon puts the new polygon at the head, which is why FirstPolygon returns it on the
    // next line. The coordinates are copied, so `rectangle` stays independent of the plane.
    auto addRectangle = [&] {
        plane->AddPolygon();
        CGLPolygonXY* head = plane->FirstPolygon();
        for (int k = 0; k < 4; ++k)
            head->AddVertex(k, rectangle.m_x[static_cast<std::size_t>(k)], rectangle.m_y[static_cast<std::size_t>(k)]);
        head->m_originX = g.m_originX;
        head->m_originY = g.m_originY;
    };
    // With no DEM there is no bed to take, so the rectangle is only drawn and the area tool
    // entered.
    if (!data->GetStructuredMeshById(mesh_generation::kDemMeshId)) {
        addRectangle();
        EnterGenerationArea();
        return;
    }
    // Checked before the counts are narrowed to int further down, so only accepted values are
    // converted.
    if (const mesh_generation::Refusal refusal =
            mesh_generation::Check(counts, options.m_cellLengthX, options.m_cellLengthY);
        refusal != mesh_generation::Refusal::None) {
        orva::ShowMessage(
            mesh_generation::RefusalMessage(refusal, counts, options.m_cellLengthX, options.m_cellLengthY),
            L"ORVA_GUI-Error");
        return;
    }
    addRectangle();
    // Passes the local rectangle, not the plane's copy, so the corners stay valid whatever happens
    // to the plane's polygons during generation.
    GenerateCaseMesh(rectangle.m_x.data(), rectangle.m_y.data(), static_cast<int>(counts.ni),
                     static_cast<int>(counts.nj), true);
}

// Starts the picking of four corners. The mode is set even if a polygon is already open, and the
// early return then keeps that polygon and its vertices, so choosing the command again continues
// the same area.
void CORVA_GUIView::EnterGenerationArea()
{
    m_interactionMode = kAreaMode;
    CGLStructuredMeshPlane* plane = m_renderer ? m_renderer->CurrentPlane() : nullptr;
    if (m_polygonOpen || !plane)
        return;
    OfferToDeleteHeadPolygon(*plane);
    // The old head polygon is dealt with first, because the new one takes its place at the head,
    // where CompleteGenerationArea looks for it.
    plane->AddPolygon();
    m_polygonOpen = 1;
    m_areaVertexCount = 0;
}

// Ends the area tool: asks for the mesh size, generates from the head polygon's corners and
// returns to panning whatever the outcome.
void CORVA_GUIView::CompleteGenerationArea()
{
    CGLStructuredMeshPlane* plane = m_renderer ? m_renderer->CurrentPlane() : nullptr;
    CGLPolygonXY* head = plane ? plane->FirstPolygon() : nullptr;
    const double cell = DemCellSize(*this);
    CGenMeshFromDemModel size(&cell);
    if (orva::RunDialog(size) == orva::kDialogOk) {
        CWHDataSet* data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
        const bool dem = data && data->GetStructuredMeshById(mesh_generation::kDemMeshId);
        // Fewer than four corners or a missing DEM skips the generation without a message; the
        // tool is still reset below.
        if (head && head->m_vertexCount >= 4 && dem) {
            mesh_generation::LineCounts counts{size.m_imax, size.m_jmax};
            if (size.m_option == 0)
                counts = mesh_generation::CountLines(head->m_x.data(), head->m_y.data(), size.m_lengthI,
                                                     size.m_lengthJ);
            const mesh_generation::Refusal refusal = size.m_option == 0
                                                         ? mesh_generation::Check(counts, size.m_lengthI, size.m_lengthJ)
                                                         : mesh_generation::Check(counts);
            if (refusal == mesh_generation::Refusal::None)
                GenerateCaseMesh(head->m_x.data(), head->m_y.data(), static_cast<int>(counts.ni),
                                 static_cast<int>(counts.nj), false);
            else
                orva::ShowMessage(mesh_generation::RefusalMessage(refusal, counts, size.m_lengthI, size.m_lengthJ),
                                  L"ORVA_GUI-Error");
        }
    } else if (plane) {
        // Reached on Cancel only. After a refused size the polygon stays on the plane.
        OfferToDeleteHeadPolygon(*plane);
    }
    m_interactionMode = kPan;
    m_areaVertexCount = 0;
    // Clearing this flag lets the next EnterGenerationArea add a fresh polygon; left set, it would
    // return early and go on with the finished one.
    m_polygonOpen = 0;
    OnDraw();
}

void CORVA_GUIView::BindGenerationCommand()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnGenerateRectangularMesh(); }, kGenerateRectangularMesh);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        const int kind = Global().m_modelKind;
        // Offered for model kinds 3, 4 and 8 only, and only with a geometry loaded. The check mark
        // follows the area mode, so it shows while corners are being picked.
        e.Enable(Global().m_geometryLoaded != 0 && (kind == 3 || kind == 4 || kind == 8));
        e.Check(m_interactionMode == kAreaMode);
    }, kGenerateRectangularMesh);
}
