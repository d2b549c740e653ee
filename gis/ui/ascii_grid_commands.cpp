// The view's ESRI ASCII grid commands: "Digital Elevation Model (ASCII ) (*.asc)" of
// Export As (33122) and of Import (33063); the incidents-database command (33067), which
// no menu carries; and the update handler that keeps 33067, 33111 and 33121 disabled.
#include <wx/event.h>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/path_functions.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "gis/cell_size_model.h"
#include "gis/incidents_database.h"
#include "gis/shapefile_export.h"
#include "gis/ui/dem_points.h"
#include "platform/dialog_seam.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "shell/project_geometry_written.h"
#include "shell/project_seams.h"
#include "shell/written_files.h"

namespace {

constexpr int kExportDem = 33122, kImportDem = 33063, kLaunchIncidentsDatabase = 33067;
// The commands never offered: the incidents database, the animated vector field and the
// hybrid model kind.
constexpr int kAlwaysDisabled[] = {kLaunchIncidentsDatabase, 33111, 33121};

// The model kinds for which the DEM import may found a project of its own. The import's update
// handler and OnImportDEM both ask here, so the command is offered without a geometry exactly for
// the kinds that can make one.
bool OwnProjectKind(int kind)
{
    return kind == 3 || kind == 4 || kind == 8;
}

}

void CORVA_GUIView::BindAsciiGridCommands()
{
    // The seam gets the view as an argument and captures nothing, so other code can start the
    // import without going through the menu event.
    ProjectSeams().importDem = [](CORVA_GUIView& view) { view.OnImportDEM(); };
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnExportDEM(); }, kExportDem);
    // The shapefile export's rule.
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(gis::ShapefileExportEnabled(Global())); },
         kExportDem);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnImportDEM(); }, kImportDem);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        e.Enable(Global().m_geometryLoaded != 0 || OwnProjectKind(Global().m_modelKind));
    }, kImportDem);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnLaunchIncidentsDatabase(); }, kLaunchIncidentsDatabase);
    // 33067 has a menu handler as well; this update handler is what keeps it from being offered.
    for (int id : kAlwaysDisabled)
        Bind(wxEVT_UPDATE_UI, &CORVA_GUIView::OnUpdateAlwaysDisabled, this, id);
}

void CORVA_GUIView::OnUpdateAlwaysDisabled(wxUpdateUIEvent& event)
{
    event.Enable(false);
}

// Runs in three steps, each of which can end the command: the file choice, the cell size dialog,
// the writing. The status text and the tree entry follow only when the case manager reports
// success.
void CORVA_GUIView::OnExportDEM()
{
    orva::FileChooserRequest request;
    request.save = true;
    request.caption = L"Export As DEM File";
    request.defaultExtension = L"ASC";
    request.initialName = L"*.ASC";
    request.filter = L"ASCII coded DEM Files (*.ASC)|*.ASC||";
    request.overwritePrompt = true;
    std::wstring path;
    if (!orva::ChooseOneFile(request, path))
        return;
    CCellSizeModel model(0, 0);
    if (!AskExportCellSize(model))
        return;
    // Stays false when there is no case manager, so nothing is then announced as written.
    bool exported = false;
    {
        orva::WaitCursorScope wait;
        if (CFFOrva2d_eem* manager = CaseManager())
            exported = manager->ExportAsciiGrid(path, model.m_cellSize, model.m_regularMesh);
    }
    if (exported) {
        orva::ShowStatus(orva::WrittenFilesText({path}, L"ASCII grid", L"ASCII grids"));
        ShowWrittenFilesInTree(*this, {path});
    }
}

// Fills the model with the shortest and longest cell edge of the project's mesh before the dialog
// runs, so that the user chooses a size knowing the range. False without a mesh or when the dialog
// is left without OK; the caller then writes nothing.
bool CORVA_GUIView::AskExportCellSize(CCellSizeModel& model)
{
    CWHDataSet* data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    CWHStructuredMesh* mesh = data ? data->GetStructuredMesh(Global().m_projectKey) : nullptr;
    if (!mesh)
        return false;
    {
        // The inner block ends the wait cursor before the dialog opens.
        orva::WaitCursorScope wait;
        MeshCellEdgeRange(*mesh, model.m_minCellLength, model.m_maxCellLength);
    }
    return orva::RunDialog(model) == orva::kDialogOk;
}

// Reads a DEM either into the open project or, for an own-project kind with no geometry loaded,
// into a new project whose mesh is written around the grid. The project's names are set before the
// grid is read, because OnInitialUpdate runs on them in between.
void CORVA_GUIView::OnImportDEM()
{
    orva::FileChooserRequest request;
    request.caption = L"Open a DEM File";
    request.defaultExtension = L"asc";
    request.filter = L"DEM (Ascii) Files (*.asc)|*.asc||";
    request.overwritePrompt = true;
    std::wstring path;
    if (!orva::ChooseOneFile(request, path))
        return;
    CGlobalData& g = Global();
    const int kind = g.m_modelKind;
    const bool ownProject = OwnProjectKind(kind) && g.m_geometryLoaded == 0;
    // The last four characters are taken off as the extension: "hill.asc" gives the key "hill" and
    // the geometry "hill.geo". A path of four characters or fewer is kept whole.
    const std::wstring key = path.size() > 4 ? path.substr(0, path.size() - 4) : path;
    const std::wstring geometry = key + L".geo";
    // The bounding mesh would replace a geometry of that name.
    if (ownProject && orva::PathExists(orva::Narrow(geometry)) &&
        orva::ShowMessage(L"The file\n" + geometry + L"\nalready exists. Do you want to replace it?",
                          L"ORVA-GUI-Question", orva::MessageIcon::Question,
                          orva::MessageButtons::YesNoDefaultNo) != orva::kAnswerYes)
        return;
    {
        orva::WaitCursorScope wait;
        if (ownProject) {
            // A grid that gives no bounding mesh (told) makes no project.
            CFFOrva2d_eem bounding;
            // The bounding mesh is written before the project key, title and names change, so a
            // failure here leaves the open state as it was.
            if (!bounding.WriteDemBoundingMesh(geometry, path))
                return;
            g.m_projectKey = key;
            m_documentTitle = key;
            SplitPath(key, m_projectName, 1);
            SplitPath(key, m_projectFolder, 0);
            OnInitialUpdate();
            // The plane is looked up only after OnInitialUpdate; a view without a renderer or a
            // current plane skips this.
            if (CGLStructuredMeshPlane* plane = m_renderer ? m_renderer->CurrentPlane() : nullptr)
                plane->m_textured = 0;
        }
        m_scatterPointsPath = path;
        CFFOrva2d_eem* manager = CaseManager();
        if (manager && manager->ReadDemGrid(path))
            gis::ShowDemAsScatterPoints(*this);
    }
    ApplyDisplayVariable();
    // The kind read at the start is put back last, so whatever the steps above did to it, the
    // model kind ends as it began.
    g.m_modelKind = kind;
    // The new project is announced only if its key is still the current one after the update and
    // the reading.
    if (ownProject && g.m_projectKey == key) {
        orva::ShowStatus(L"New project " + key + L": its mesh " + geometry + L" written around the DEM " + path);
        NoteProjectGeometryWritten(*this, geometry);
    }
}

// Only the two failing outcomes show a message; the text in error is used for a failed start
// alone.
void CORVA_GUIView::OnLaunchIncidentsDatabase()
{
    std::string error;
    switch (gis::StartIncidentsDatabase(orva::Settings(), error)) {
    case gis::IncidentsStart::kStarted: break;
    case gis::IncidentsStart::kNotInstalled:
        orva::ShowMessage(gis::kIncidentsNotInstalled, gis::kIncidentsCaption, orva::MessageIcon::Warning);
        break;
    case gis::IncidentsStart::kFailed:
        orva::ShowMessage(L"The incidents database cannot be started!\n" + orva::Widen(error), gis::kIncidentsCaption,
                          orva::MessageIcon::Warning);
        break;
    }
}
