// The geometry family of the load hub: the case mesh is read into data set 0 and the whole
// scene rebuilt around it.
#include <wx/dialog.h>

#include "boundary/sandbag_set.h"
#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/path_functions.h"
#include "datastore/progress_bar.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/sub_region.h"
#include "datastore/warehouse.h"
#include "platform/seams.h"
#include "playback/case_load_check.h"
#include "playback/geometry_load.h"
#include "render/renderer.h"
#include "render/view/plane_sources.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/tree_view_bar.h"
#include "shell/view_services.h"
#include "tools/ui/pending_edit_guard.h"

namespace {

const wchar_t* const kInitialBed = L"Initial Bed Elevation";

CWHScalarField* FieldOf(CWHFieldSet* fields, const std::wstring& name)
{
    return fields && !name.empty() ? fields->GetScalarField(name) : nullptr;
}

void Run(const CViewServices::Step& step, CORVA_GUIView& view)
{
    if (step)
        step(view);
}

}

void CORVA_GUIView::LoadGeometry(const std::wstring& path)
{
    CGlobalData& g = Global();
    // The mesh read here takes the place of the edits in force, whatever leads here; a
    // command that changes the case before it loads settles them before it does.
    if (!SettleEditsBeforeLoad(*this, g.m_caseName))
        return;
    const std::wstring key = g.m_projectKey;
    CaseFiles files;
    files.folder = g.LoadedCaseFolder();
    files.projectName = m_projectName;
    // Nothing of the open case goes unless every file of the load will be taken.
    if (const CaseLoadCheck check = CheckCaseLoad(path, files, g); !check.passed) {
        orva::ShowMessage(check.message, check.caption, orva::MessageIcon::Warning);
        return;
    }
    // The case's mesh, the view fitted to it, the scene bound to it, then its boundary
    // strings: the bar steps between them.
    CProgressBar progress(L"Loading Mesh...", 4);
    // What the case before held goes before the new case's files are read.
    DropCaseState();
    g.SetGeoreference({0.0, 0.0, 1.0, 0.0});
    m_planeChangeGuard = 0;
    m_planeListGuard = 0;

    // Until the scene is rebuilt around the new case, nothing is drawn from the old one.
    UnbindPlanes();
    m_wareHouse->RemoveDataSetById(0);
    m_wareHouse->AddDataSet(key, 0);
    CFFOrva2d_eem* manager = CaseManager();
    if (manager && m_mainFrame && m_mainFrame->VariableViewBar())
        manager->SetDataTree(&m_mainFrame->VariableViewBar()->Tree().Control());

    ApplyModelKindFile(files, g);
    if (manager)
        manager->ReadGeoMesh(path, key);
    progress.StepIt();
    CWHDataSet* data = m_wareHouse->GetDataSet(0);
    // The case's kind is settled before any plane is made: a mesh read without its levels
    // is a 2D case's, and the 3D bar, the Model menu and Run Simulation follow the kind.
    if (g.m_modelKind == 6 && !(data && data->GetStructuredMesh(L"Mesh_IJ_0")))
        g.m_modelKind = 0;
    if (g.m_modelKind != 6 && m_mainFrame)
        m_mainFrame->ShowBar(CMainFrame::kPlotControl3DBar, false);
    m_currentMesh = data ? data->GetStructuredMesh(key) : nullptr;
    m_currentFieldSet = data ? data->GetFieldSet(key) : nullptr;

    MakeCurrent();
    m_renderer.reset();
    // The 3D plane slots pointed into the old renderer; a 2D case leaves them empty.
    m_planeIJ.clear();
    m_planeJK.clear();
    m_planeKI.clear();
    m_current3dPlane = m_slidingPlaneJK = m_slidingPlaneKI = m_current2dPlane = nullptr;
    m_renderer = std::make_unique<CGLRenderer>();
    UpdateViewportSize();
    m_renderer->Initialize(GlyphDevice());
    for (auto& set : m_sandbagSets)
        set = std::make_unique<CSandbagSet>();
    m_renderer->SetSandbags(m_sandbagSets[1].get());

    CGLPlaneSet* planes = m_renderer->AddPlaneSet(L"Plane_IJ", 0);
    CWHStructuredMesh* mesh = m_currentMesh;
    if (g.m_modelKind == 6) {
        CGLStructuredMeshPlane* whole = planes->AddPlane(key, kCaseBedPlaneId);
        whole->Initialize(key, 0, kCaseBedPlaneId);
        whole->m_visible = 1;
        whole->m_showMesh = 0;
        whole->m_showBoundary = 1;
        if (mesh)
            m_renderer->FitToMesh(mesh->GetNodes(), mesh->GetI(), mesh->GetJ(), mesh->GetK());
        whole->m_sources = plane_sources::CaseBedPlane(key);
        BindPlane(*whole, CasePlaneStore());
        whole->m_showShading = 0;
        whole->m_showMesh = 0;
        whole->m_showBoundary = 0;
        m_selectedPlaneSlot = 1;
    } else {
        planes->AddPlane(key, 0);
        planes->GetFirstPlane()->Initialize(L"Plane_IJ", 0, 0);
    }
    m_measuredSections.reset();

    CGLStructuredMeshPlane* first = m_renderer->GetFirstPlaneSet()->GetFirstPlane();
    if (mesh)
        m_renderer->FitToMesh(mesh->GetNodes(), mesh->GetI(), mesh->GetJ(), mesh->GetK());
    progress.StepIt();
    if (!FieldOf(m_currentFieldSet, g.m_scalarVariable))
        g.m_scalarVariable = kInitialBed;
    if (first->GetId() != kCaseBedPlaneId) {
        first->m_sources = plane_sources::CasePlane(key);
        first->m_sources.values = PlaneField::Scalar(g.m_scalarVariable);
    }
    // Every view pointer into the old data set 0 is taken again: the displayed field too.
    BindPlanes();
    progress.StepIt();
    m_planesBoundByLoad = true;
    // The legend shows a class per contour level of the plane, as a reopened project does.
    if (CGLPlotLegend* legend = m_renderer->Legend())
        legend->SetLevelCount(first->m_contourCount);

    if (CGLPlotXYZAxis* axes = m_renderer->Axes()) {
        // The on-screen span of the axis box from three of its corners.
        const auto& box = g.m_axisBox;  // x0, y0, x1, y1
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, z = 0;
        WorldToScreen(box[2], box[3], x1, y1, z);
        WorldToScreen(box[0], box[3], x2, y2, z);
        WorldToScreen(box[2], box[1], x3, y3, z);
        axes->SetViewSpan(x2 - x1, y3 - y1);
    }
    if (!g.m_viewExtentsSet) {
        m_viewExtent = {g.m_extentXMin - g.m_originX, g.m_extentXMax - g.m_originX,
                        g.m_extentYMin - g.m_originY, g.m_extentYMax - g.m_originY,
                        g.m_extentZMin - g.m_originZ, g.m_extentZMax - g.m_originZ};
        g.m_viewExtentsSet = 1;
    }
    g.m_geometryLoaded = 1;
    m_projectPath = key;
    m_meshFilePath = path;

    if (CGLTextSet* titles = m_renderer->FindTextSet(L"Title"))
        if (CGLText* time = titles->FindText(1)) {
            std::wstring text;
            m_renderer->SetTimeTitle(m_currentField ? m_currentField->m_time : 0.0, text);
            time->SetText(text);
        }
    if (manager)
        manager->RebuildDataTree();

    m_redoIndex = m_undoIndex = m_editRecordCount = 0;
    m_editsPending = 0;
    m_interactionMode = kPan;

    if (g.m_modelKind == 6) {
        if (m_mainFrame)
            m_mainFrame->ShowBar(CMainFrame::kPlotControl3DBar, true);
        m_renderer->AddPlaneSet(L"Plane_JK", 1);
        m_renderer->AddPlaneSet(L"Plane_KI", 2);
        for (auto& region : m_subRegions)
            region = std::make_unique<CWHSubRegion>();
        m_planeIJ.assign(static_cast<std::size_t>(std::max(g.m_levelCount, 0)), nullptr);
        m_planeJK.assign(static_cast<std::size_t>(std::max(g.m_meshImax, 0)), nullptr);
        m_planeKI.assign(static_cast<std::size_t>(std::max(g.m_meshJmax, 0)), nullptr);
        m_planePositionIJ = 1;
        m_planeOrientation = 0;
        Run(ViewServices().addPlane, *this);
        m_current3dPlane = m_planeIJ.empty() ? nullptr : m_planeIJ[0];
        Run(ViewServices().selchangePlane, *this);
        if (ViewServices().updatePlaneFields)
            ViewServices().updatePlaneFields(*this, kInitialBed);
        m_renderer->MovePlaneSetToFront(L"Plane_IJ");
        Run(ViewServices().planeIJ, *this);
        Run(ViewServices().fillPlanePlotTypes, *this);
        Run(ViewServices().changePlanePosition, *this);
        const double zScale = g.m_verticalScaleHint;
        m_renderer->SetZScale(&zScale);
        if (manager)
            manager->RefreshProjectTree();
    }

    if (ViewServices().loadBoundaryConditions) {
        std::wstring folder;
        SplitPath(path, folder, 0);
        int readStrings = 1;
        ViewServices().loadBoundaryConditions(*this, folder + L"/" + m_projectName + L".nsg", readStrings);
    }

    progress.StepIt();
    m_sandbagCounters = {-1, -1};
    ResetSandbagExchange(files, *m_sandbagSets[2]);
    m_nodeSandbag.assign(mesh ? static_cast<std::size_t>(mesh->GetNodeCount()) : 0, -1);
    m_sandbagPlacementCount = 200;
    Run(ViewServices().sandbagGeometryLoaded, *this);

    m_timer1.Stop();
    if (!m_timer1.Start(1000))
        orva::ShowMessage(L"SetTimer Failed!", L"Error", orva::MessageIcon::Error, orva::MessageButtons::Ok);
    m_currentTime = 0;
}
