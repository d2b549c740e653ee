// The view's shapefile commands: "Shape File (*.shp)" (33022) with the loader dialog, the
// layer settings (33024 of the layer's context menu, 33050 of the shape tool bar), the
// shape tool bar (33049-33057) with the simple-shape click of mode 48, the highlight of a
// picked shape and "Shape Files (*.shp)" of Export As (33098). The view's store and the
// project reader's layer loader are installed here.
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <wx/event.h>

#include "datastore/case_data.h"
#include "datastore/file_filters.h"
#include "datastore/path_functions.h"
#include "datastore/progress_bar.h"
#include "gis/shape_file_loader_model.h"
#include "gis/shape_layers.h"
#include "gis/shape_settings_model.h"
#include "gis/shapefile_export.h"
#include "gis/shapefile_store.h"
#include "gis/ui/file_choice.h"
#include "gis/ui/shape_dialogs.h"
#include "platform/dialog_seam.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "shell/project_seams.h"
#include "shell/view_mouse.h"
#include "shell/view_services.h"
#include "shell/written_files.h"
#include "tools/interaction_modes.h"

namespace {

constexpr int kImportShapeFile = 33022;
constexpr int kExportShapeFiles = 33098;
constexpr int kShapeAttributesMenu = 33023;
constexpr int kShapeSettingsMenu = 33024;
constexpr int kAttributesTable = 33049;
constexpr int kShapeSettingsButton = 33050;
constexpr int kModeButtons[] = {33051, 33052, 33053, 33054, 33055, 33057};
constexpr int kAddSimpleShapeMode = 48;

bool ShapeBarEnabled(const CGlobalData& g)
{
    return g.m_geometryLoaded != 0 && g.m_shapeFileCount >= 1;
}

// The manager's shapes handed to the renderer again after a change.
void ShowShapes(CORVA_GUIView& view, CFFOrva2d_eem& manager)
{
    if (view.m_renderer)
        view.m_renderer->SetShapeObjects(manager.m_shapes.empty() ? nullptr : manager.m_shapes.data(),
                                         manager.m_shapeCount);
}

std::wstring LessLastFour(const std::wstring& path)
{
    // Cuts by length and does not look for a dot: "lake.shp" gives "lake", while a string of fewer
    // than four characters gives an empty one.
    return path.substr(0, path.size() >= 4 ? path.size() - 4 : 0);
}

}

// The hooks set on ViewServices, ProjectSeams and MouseHooks capture nothing and, where they need
// a view, take it as an argument, so they are not tied to the view that installs them. The Bind
// handlers do capture this view.
void CORVA_GUIView::BindShapefileCommands()
{
    ViewServices().createShapeLib = [] { return std::make_shared<CSHPShapeLib>(); };
    // The project file's layers: the first replaces, the others append; the reader keeps
    // both layer lists itself. Coordinates are taken as stored, so the projection
    // choices stay untouched.
    ProjectSeams().addShapeLayer = [](CORVA_GUIView& view, const std::wstring& path, int firstLayerFlag, int one,
                                      std::array<int, 3>&) { view.AddShapeLayer(path, firstLayerFlag, one); };

    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnImportShapeFile(); }, kImportShapeFile);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnExportShapeFiles(); }, kExportShapeFiles);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(gis::ShapefileExportEnabled(Global())); },
         kExportShapeFiles);
    for (int id : {kShapeSettingsMenu, kShapeSettingsButton})
        Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnShapeSettings(); }, id);
    // "Attributes..." of the layer's menu has no handler and shows disabled; the bar's
    // "Attributes table" does nothing.
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, kShapeAttributesMenu);
    Bind(wxEVT_MENU, [](wxCommandEvent&) {}, kAttributesTable);
    // One handler serves all the mode buttons, because the mode is looked up from the command id
    // of the event.
    for (int id : kModeButtons)
        Bind(wxEVT_MENU, [this](wxCommandEvent& e) { m_interactionMode = interaction::ModeOfCommand(e.GetId()); }, id);
    for (int id : {kAttributesTable, kShapeSettingsButton})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(ShapeBarEnabled(Global())); }, id);
    for (int id : kModeButtons)
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
            e.Enable(ShapeBarEnabled(Global()));
            // The check follows m_interactionMode and not the last click, so a button is also
            // released when the mode is changed from elsewhere.
            e.Check(m_interactionMode == interaction::ModeOfCommand(e.GetId()));
        }, id);

    MouseHooks().toolSteps[kAddSimpleShapeMode] = [](CORVA_GUIView& view, MouseStep step, int, int, int) {
        CFFOrva2d_eem* manager = view.CaseManager();
        // Acts on Down alone, so the other steps of the same click do not open the file dialog
        // again. With no shapes held the click does nothing.
        if (step != MouseStep::Down || !manager || manager->m_shapes.empty())
            return;
        // The file dialog takes the mouse.
        if (view.HasCapture())
            view.ReleaseMouse();
        view.SaveShapeFile();
    };
}

// Imports one shapefile through the head of the filter chain and hands the resulting shapes to the
// renderer. An append of 0 replaces the present shapes and 1 adds to them; a keepLists of 1 leaves
// both layer lists to the caller, and other values reset them to this one file. On false, neither
// the flags nor the lists have been touched here.
bool CORVA_GUIView::AddShapeLayer(const std::wstring& path, int append, int keepLists)
{
    CFFOrva2d_eem* head = m_fileFilters ? m_fileFilters->Head() : nullptr;
    if (!head || !head->ImportShapefile(path, append))
        return false;
    CGlobalData& g = Global();
    g.m_geometryLoaded = 2;
    if (keepLists != 1) {
        // Layer paths are kept without their extension, "river.shp" as "river", because the
        // loading loop and the settings title append ".shp" again.
        const std::wstring stem = LessLastFour(path);
        m_shapeLayerNames.assign(1, stem);
        m_shapeLayerCount = 1;
        g.m_shapeFilePaths.assign(1, stem);
        g.m_shapeFileCount = 1;
    }
    g.m_shapeLayersLoaded = 1;
    // The import has changed the manager's shapes, so the pointer and count given to the renderer
    // earlier no longer describe them.
    if (CFFOrva2d_eem* manager = CaseManager(); manager && !manager->m_shapes.empty())
        ShowShapes(*this, *manager);
    return true;
}

// Lets the user pick a file and then, in the loader dialog, the list of layers. OK with at least
// one path loads the whole list; Cancel, or OK with an empty list, falls through to loading the
// picked file alone as the only layer.
void CORVA_GUIView::OnImportShapeFile()
{
    std::wstring path;
    if (!gis::ChooseFile({false, L"Open a Shape File", L"SHP", L"", L"Shape Files (*.shp)|*.shp||"}, path))
        return;
    CGlobalData& g = Global();
    // Held by pointer so that the wait cursor can be ended early, before ApplyDisplayVariable,
    // once the listed layers are loaded.
    auto wait = std::make_unique<orva::WaitCursorScope>();
    std::wstring folder, name;
    SplitPath(LessLastFour(path), folder, 0);
    SplitPath(path, name, 1);
    CShapeFileLoaderModel loader(folder, g, name);
    if (orva::RunDialog(loader) == orva::kDialogOk) {
        if (g.m_shapeFileCount >= 1) {
            // The smaller of the two bounds the loop: a count of 3 with 2 stored paths loads 2
            // layers and does not read past the vector.
            const int count = std::min<int>(g.m_shapeFileCount, static_cast<int>(g.m_shapeFilePaths.size()));
            m_shapeLayerCount = count;
            m_shapeLayerNames.assign(g.m_shapeFilePaths.begin(), g.m_shapeFilePaths.begin() + count);
            auto progress = std::make_unique<CProgressBar>(L"Loading Shapes...", count);
            for (int i = 0; i < count; ++i) {
                // For three paths the append argument runs 0, 1, 1, so the first layer clears the
                // old shapes and the rest join it. The lists were filled just above, and keepLists
                // 1 stops each call from cutting them back to a single entry.
                AddShapeLayer(g.m_shapeFilePaths[static_cast<std::size_t>(i)] + L".shp", i > 0 ? 1 : 0, 1);
                progress->StepIt();
            }
            if (CFFOrva2d_eem* manager = CaseManager())
                manager->RefreshProjectTree();
            wait.reset();
            ApplyDisplayVariable();
            return;
        }
    }
    // Here keepLists is 0, so AddShapeLayer reduces both layer lists to this file.
    if (AddShapeLayer(path, 0, 0)) {
        if (CFFOrva2d_eem* manager = CaseManager())
            manager->RefreshProjectTree();
        ApplyDisplayVariable();
    }
}

void CORVA_GUIView::OnShapeSettings()
{
    CGlobalData& g = Global();
    CFFOrva2d_eem* manager = CaseManager();
    const int layer = g.m_selectedShapeLayer;
    if (layer < 0 || !manager || manager->m_shapes.empty())
        return;
    // The layer's first shape supplies the style the dialog opens with; on OK the chosen style
    // goes to the layer as a whole. A negative index means that the layer has no shape, and no
    // dialog is shown.
    const int first = gis::FirstShapeOfLayer(manager->m_shapes, layer);
    if (first < 0)
        return;
    std::wstring title;
    // The title stays empty unless the layer has a stored path and its .shp file is still on disk.
    // For a stored path ending in "river" the dialog receives "river".
    if (layer < std::min<int>(g.m_shapeFileCount, static_cast<int>(g.m_shapeFilePaths.size()))) {
        const std::wstring file = g.m_shapeFilePaths[static_cast<std::size_t>(layer)] + L".shp";
        if (orva::IsRegularFile(orva::Narrow(file))) {
            SplitPath(file, title, 1);
            title = LessLastFour(title);
        }
    }
    CShapeSettingsModel model(manager->m_shapes[static_cast<std::size_t>(first)], title);
    if (orva::RunDialog(model) == orva::kDialogOk) {
        gis::ApplyLayerStyle(manager->m_shapes, layer, model.m_style);
        if (model.m_pullToTop)
            gis::PullLayerToTop(manager->m_shapes, layer);
    }
    // Runs after Cancel too, so the view is redrawn whichever way the dialog ends.
    ShowShapes(*this, *manager);
    OnDraw();
}

// Returns 0 on every path, so a caller cannot tell from the result whether a shape was
// highlighted. The renderer is updated only when SelectShapeInLayer reports success.
long CORVA_GUIView::OnSelectShape()
{
    const CGlobalData& g = Global();
    CFFOrva2d_eem* manager = CaseManager();
    if (g.m_selectedShapeLayer < 0 || !manager)
        return 0;
    if (!gis::SelectShapeInLayer(manager->m_shapes, g.m_selectedShapeLayer, g.m_selectedShape))
        return 0;
    ShowShapes(*this, *manager);
    OnDraw();
    return 0;
}

void CORVA_GUIView::SaveShapeFile()
{
    std::wstring path;
    if (!gis::ChooseFile({true, L"Save Shape File", L"SHAPE", L"*.shp", L"Shape Files (*.shp)|*.shp||"}, path))
        return;
    // The store is made on first use and kept in the view, so later saves use the same one.
    if (!m_shapeLib)
        m_shapeLib = std::make_shared<CSHPShapeLib>();
    gis::WriteEmptyPointShapefile(*m_shapeLib, path);
}

void CORVA_GUIView::OnExportShapeFiles()
{
    std::wstring path;
    if (!gis::ChooseFile({true, L"Export As Shape File", L"SHP", L"*.SHP", L"Shape Files (*.SHP)|*.SHP||"}, path))
        return;
    // Starts after the file dialog has closed, so the user does not choose a path under a wait
    // cursor.
    orva::WaitCursorScope wait;
    gis::ArrowScaling scaling;
    int skipI = 1, skipJ = 1;
    // Without a renderer or a current plane, the scaling keeps its default values and both skips
    // stay 1.
    if (CGLStructuredMeshPlane* plane = m_renderer ? m_renderer->CurrentPlane() : nullptr) {
        scaling = {plane->m_vectorType, plane->m_vectorReference, plane->m_speedMean, plane->m_vectorScale};
        skipI = plane->m_vectorSkipI;
        skipJ = plane->m_vectorSkipJ;
    }
    // Some file systems store write times coarsely, FAT to two seconds, so a new file may carry a
    // stamp slightly before the export began. With a start at 12:00:05 the limit is 12:00:03, and
    // a file stamped 12:00:04 still counts.
    const auto started = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(2);
    CFFOrva2d_eem* manager = CaseManager();
    if (!manager || !manager->ExportShapefiles(path, scaling.scaleToVelocity, scaling.cellLength, scaling.meanSpeed,
                                               scaling.scaleFactor, skipI, skipJ))
        return;
    // The sets this export made: mesh cells, boundary, chosen fields, velocity arrows.
    const std::string stem = orva::WithoutExtension(orva::Narrow(path));
    std::vector<std::wstring> written;
    // The names are formed from the chosen path less its extension: "run.shp" leads to
    // "run_GEO.shp", "run_BND.shp" and so on. The chosen name itself is not looked for.
    for (const char* set : {"_GEO", "_BND", "_FIELD", "_VEL"}) {
        const std::string shp = stem + set + ".shp";
        std::error_code ec;
        const auto time = std::filesystem::last_write_time(shp, ec);
        // A set that was not written shows up as an error when no such file exists, or as an old
        // time when an earlier export left one. Both are kept out of the report.
        if (!ec && time >= started)
            written.push_back(orva::Widen(shp));
    }
    orva::ShowStatus(orva::WrittenFilesText(written, L"shapefile", L"shapefiles") + L" (each with its .shx and .dbf)");
    ShowWrittenFilesInTree(*this, written);
}
