// The File menu's project commands of the main view (New, Open Project File, Save Project
// File), the project file's writer and reader on the view, and the save at shutdown.

#include <algorithm>

#include <wx/app.h>
#include <wx/dialog.h>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/file_filters.h"
#include "datastore/path_functions.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/variable_item.h"
#include "datastore/vector_field.h"
#include "datastore/warehouse.h"
#include "gis/ui/dem_points.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "playback/input_file_checker.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "project/ui/project_scene_settings.h"
#include "render/renderer.h"
#include "render/view/plane_controls.h"
#include "shell/bar_controls.h"
#include "shell/dgraph2dqor_64.h"
#include "shell/main_frame.h"
#include "shell/my_tree.h"
#include "shell/orva_gui_doc.h"
#include "shell/orva_gui_view.h"
#include "shell/project_seams.h"
#include "shell/shown_data.h"
#include "shell/tree_view_bar.h"
#include "shell/view_services.h"
#include "shell/xy_plot_bar.h"
#include "tools/edit_history.h"

namespace {

constexpr int kCmdNew = 57600;
constexpr int kCmdOpenProject = 33011;
constexpr int kCmdSaveProject = 57603;

const wchar_t* const kInitialBed = L"Initial Bed Elevation";

void Run(const CViewServices::Step& step, CORVA_GUIView& view)
{
    if (step)
        step(view);
}

// `flowFile` stands for the view's flow file: the writer writes a 2D flow history on show
// in its place (FlowFileToSave).
ProjectViewMembers MembersOf(CORVA_GUIView& v, std::wstring& flowFile)
{
    return {v.m_projectName,        v.m_projectPath,         v.m_meshFilePath,      flowFile,
            v.m_sedimentFilePath,   v.m_backgroundImagePath, v.m_backgroundImageStem, v.m_scatterPointsPath,
            v.m_shapeLayerCount,    v.m_shapeLayerNames,     v.m_viewExtent,        v.m_caseCount,
            v.m_historyKind};
}

// The flow file the project reopens: a 2D flow history on show (the reader loads it and
// opens the player, as for a 3D one), else the loaded results. The view's own path stays
// the results file, which edits are committed against.
std::wstring FlowFileToSave(CORVA_GUIView& v)
{
    if (v.Global().m_modelKind != 6 && v.Global().m_flowResultState == 4)
        if (CFFOrva2d_eem* manager = v.CaseManager(); manager && manager->History(kFlowHistory).IsOpen())
            return manager->History(kFlowHistory).m_path;
    return v.m_flowFilePath;
}

// Whether a restored flow file is one the view keeps as its results file: a 2D history is
// not (a commit of edits would write text results under the history's name).
bool KeepAsFlowResults(const CGlobalData& g, const std::wstring& flowFile)
{
    return g.m_modelKind == 6 || flowFile.find(L".mdw") != std::wstring::npos ||
           flowFile.find(L".his") == std::wstring::npos;
}

// The chosen project file without its ".orva"; a name with another extension loses that.
std::wstring KeyOfChosenPath(const std::wstring& path)
{
    const std::string narrow = orva::Narrow(path);
    if (orva::EndsWithNoCase(narrow, ".orva"))
        return path.substr(0, path.size() - 5);
    return orva::Widen(orva::WithoutExtension(narrow));
}

// The plane whose settings the project file keeps: the current plane of the 2D view, or in
// the 3D kind the plane on screen, the one the plane list selects (its sliding plane when
// the slider stands on a layer without a plane of its own). Without any the first plane,
// so the project file is still written.
CGLStructuredMeshPlane* PlaneToSave(CORVA_GUIView& v)
{
    CGLPlaneSet* set = v.m_renderer ? v.m_renderer->GetFirstPlaneSet() : nullptr;
    if (!set)
        return nullptr;
    if (v.Global().m_modelKind == 6) {
        CGLStructuredMeshPlane* shown = nullptr;
        v.WithPlaneControls([&](C3DPlaneControls& controls) { shown = controls.SelectedPlane(); });
        if (!shown) {
            switch (v.m_planeOrientation) {
            case 0: shown = v.m_current3dPlane; break;
            case 1: shown = v.m_slidingPlaneJK; break;
            case 2: shown = v.m_slidingPlaneKI; break;
            default: break;
            }
        }
        if (shown)
            return shown;
    }
    return set->GetFirstPlane();
}

// The plane the reader restores: the first plane of the first set, or in the 3D kind the
// first IJ plane.
CGLStructuredMeshPlane* PlaneToRestore(CORVA_GUIView& v)
{
    if (v.Global().m_modelKind == 6)
        return v.m_planeIJ.empty() ? nullptr : v.m_planeIJ.front();
    CGLPlaneSet* set = v.m_renderer ? v.m_renderer->GetFirstPlaneSet() : nullptr;
    return set ? set->GetFirstPlane() : nullptr;
}

int HistoryFrames(CFFOrva2d_eem* manager, int kind)
{
    if (!manager)
        return 0;
    return kind >= 0 && kind < kHistoryKindCount ? manager->m_histories[kind].m_frameCount : 0;
}

// Whether the files a reopen loads hold values of the saved variable. The project file keeps
// no entry for the thermal and concentration files of the 3D kind: a thermal variable is
// then in no group of the variable tree, and the flow results' concentration holds values
// only the concentration files write.
bool ReopenLoadedValuesOf(const CGlobalData& g, const orva::ITreeControl* tree)
{
    if (g.m_modelKind != 6 || !tree)
        return true;
    return g.m_scalarVariable != display_name::kConcentration &&
           FindVariableItem(*tree, g.m_scalarVariable, g.m_vectorVariable) != orva::kTreeNone;
}

class ViewReaderHost : public IProjectReaderHost {
public:
    explicit ViewReaderHost(CORVA_GUIView& view) : m_view(view) {}

    int CheckGeometryFile(const std::wstring& stem) override { return CInputFileChecker().CheckGeometryFile(stem); }
    void LoadDataFile(int family, const std::wstring& path, int subKind) override
    {
        m_view.LoadDataFile(family, path, subKind);
    }
    int HistoryFrameCount(int kind) override { return HistoryFrames(m_view.CaseManager(), kind); }
    void OpenHistoryPlayer(int kind, int frames) override
    {
        CORVA_GUIView::CloseModeless(m_view.m_wizard);
        CORVA_GUIView::CloseModeless(m_view.m_probeDialog);
        if (ProjectSeams().openHistoryPlayer)
            ProjectSeams().openHistoryPlayer(m_view, kind, frames);
    }
    void SetRotation(double x, double y, double z) override
    {
        if (CGLRenderer* r = m_view.m_renderer.get()) {
            r->SetRotationX(&x);
            r->SetRotationY(&y);
            r->SetRotationZ(&z);
        }
    }
    void LoadScatterPoints(const std::wstring& path) override
    {
        if (ProjectSeams().loadScatterPoints)
            ProjectSeams().loadScatterPoints(m_view, path);
    }
    void ImportScatterPoints() override
    {
        if (ProjectSeams().importScatterPoints)
            ProjectSeams().importScatterPoints(m_view);
    }
    void LoadBackgroundImage(const std::wstring& path) override
    {
        if (ProjectSeams().loadBackgroundImage)
            ProjectSeams().loadBackgroundImage(m_view, path);
    }
    void ImportBitmapImage() override
    {
        if (ProjectSeams().importBitmapImage)
            ProjectSeams().importBitmapImage(m_view);
    }
    void AddShapeLayer(const std::wstring& path, int first, std::array<int, 3>& projections) override
    {
        if (ProjectSeams().addShapeLayer)
            ProjectSeams().addShapeLayer(m_view, path, first, 1, projections);
    }
    void RefreshProjectTree() override
    {
        if (CFFOrva2d_eem* manager = m_view.CaseManager())
            manager->RefreshProjectTree();
    }
    void ApplyDisplaySettings(const ProjectFileContent& c) override;
    void ShowRestoredVariable(const ProjectFileContent& c) override;

private:
    CORVA_GUIView& m_view;
};

void ViewReaderHost::ApplyDisplaySettings(const ProjectFileContent& c)
{
    CGLRenderer* renderer = m_view.m_renderer.get();
    if (!renderer)
        return;
    // The geometry load made a new renderer after the rotation was first restored.
    SetRotation(c.rotationX, c.rotationY, c.rotationZ);
    ApplyRendererSettings(c.display, *renderer, m_view.Global().m_pixelScale);
    if (CGLStructuredMeshPlane* plane = PlaneToRestore(m_view))
        ApplyPlaneSettings(c.display.plane, *plane);

    const ProjectPlaneSettings& p = c.display.plane;
    auto& defaults = m_view.m_planeDefaults;
    defaults.a = p.headAngle;
    defaults.b = p.headLength;
    defaults.c = static_cast<float>(p.vectorLineWidth);
    defaults.d = p.vectorScale;
    defaults.flags = {p.skipI, p.skipJ, p.headType, p.vectorType, p.vectorColorType, static_cast<int>(p.vectorColor)};

    if (CGLPlotLegend* legend = renderer->Legend())
        if (CGLPlaneSet* set = renderer->GetFirstPlaneSet())
            if (CGLStructuredMeshPlane* first = set->GetFirstPlane())
                legend->SetLevelCount(first->m_contourCount);
}

void ViewReaderHost::ShowRestoredVariable(const ProjectFileContent& c)
{
    CGlobalData& g = m_view.Global();
    CGLRenderer* renderer = m_view.m_renderer.get();
    const ProjectPlaneSettings& p = c.display.plane;
    CWHDataSet* data = m_view.m_wareHouse->GetDataSet(0);
    CWHFieldSet* fields = data ? data->GetFieldSet(g.m_projectKey) : nullptr;
    CWHScalarField* field = fields ? fields->GetScalarField(g.m_scalarVariable) : nullptr;
    CFFOrva2d_eem* manager = m_view.CaseManager();
    orva::ITreeControl* tree = manager ? manager->m_dataTree : nullptr;
    const bool savedLoaded = ReopenLoadedValuesOf(g, tree);

    if (g.m_modelKind == 6 && renderer) {
        if (CGLPlotLegend* legend = renderer->Legend(); legend && savedLoaded)
            legend->SetValueRange(p.contourMin, p.contourMax);
        if (m_view.MakeCurrent()) {
            renderer->SetupLighting();
            const int off = 0;
            renderer->SetLighting(&off);
            glDisable(GL_LIGHTING);
        }
        if (g.m_vectorVariable == L"Suspended Load Concentration" && fields)
            if (CWHVectorField* vector = fields->GetVectorField(L"Suspended Load Concentration_IJ_0"))
                field = vector->GetComponent(g.m_scalarVariable);
        const std::vector<CGLStructuredMeshPlane*>* slots[] = {&m_view.m_planeIJ, &m_view.m_planeJK,
                                                              &m_view.m_planeKI};
        const int orientation = m_view.m_planeOrientation;
        const int selection = g_planeCombo ? g_planeCombo->GetSelection() : -1;
        if (orientation >= 0 && orientation <= 2 && selection >= 0 &&
            selection < static_cast<int>(slots[orientation]->size()))
            if (CGLStructuredMeshPlane* plane = (*slots[orientation])[static_cast<std::size_t>(selection)]) {
                ApplyPlaneSettings(p, *plane);
                if (g_vectorCheck)
                    g_vectorCheck->SetValue(plane->m_showVectors && m_view.m_vectorOverlay == 0);
                if (g_meshCheck)
                    g_meshCheck->SetValue(plane->m_showMesh != 0);
                if (g_plotTypeCombo) {
                    if (plane->m_showShading)
                        g_plotTypeCombo->SetStringSelection("Color Shading");
                    if (plane->m_showContours)
                        g_plotTypeCombo->SetStringSelection(plane->m_contourPlotType == 1   ? "Contour Flood"
                                                            : plane->m_contourPlotType == 2 ? "Contour Flood + Lines"
                                                                                            : "Contour Lines");
                }
            }
    }
    if (savedLoaded && field && p.contourMin < 1e20 && p.contourMax > -1e20) {
        field->SetDisplayRange(p.contourMin, p.contourMax);
        if (renderer && renderer->Legend())
            renderer->Legend()->SetValueRange(p.contourMin, p.contourMax);
        if (g.m_scalarVariable == kInitialBed)
            if (CGLStructuredMeshPlane* plane = PlaneToRestore(m_view)) {
                plane->m_zRangeCopyMin = p.contourMin;
                plane->m_zRangeCopyMax = p.contourMax;
            }
    }
    if (g.m_modelKind == 6) {
        if (!savedLoaded) {
            // What the reopen loaded is shown instead, as the tree highlights it. Said once
            // the open is over, so that the open's own closing words do not cover it.
            const std::wstring note = g.m_scalarVariable + L" is not shown again: the project file keeps no entry for "
                                                           L"the file its values came from.";
            if (const orva::TreeItem shown = tree->GetSelection(); shown != orva::kTreeNone) {
                g.m_scalarVariable = tree->GetItemText(shown);
                g.m_vectorVariable = tree->GetItemText(tree->GetParent(shown));
            }
            if (wxTheApp)
                wxTheApp->CallAfter([note] { orva::ShowStatus(note); });
        }
        // The variable drawn with the range of its own values, its title and the tree's
        // highlight, whatever the loads before left.
        ShowData(m_view);
        return;
    }
    Run(ViewServices().applyDisplayVariable, m_view);
    // A variable saved that has no values to draw (the node types, edited on the mesh) left
    // the plane on the field drawn before, under the saved variable's range: the field drawn
    // is the one shown, with its own range, legend and title.
    CWHVectorField* vector = fields ? fields->GetVectorField(g.m_vectorVariable) : nullptr;
    if (!field && !(vector && vector->GetComponent(g.m_scalarVariable)) &&
        m_view.m_displayedField) {
        g.m_scalarVariable = m_view.m_displayedField->GetName();
        g.m_vectorVariable.clear();
        ShowData(m_view);
    }
}

}

void CORVA_GUIView::ReplaceBlanks(const std::wstring& source, std::wstring& target)
{
    ::ReplaceBlanks(source, target);
}

void CORVA_GUIView::BindProjectCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileNew(); }, kCmdNew);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileOpenProject(); }, kCmdOpenProject);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileSaveProject(); }, kCmdSaveProject);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(Global().m_geometryLoaded != 0); },
         kCmdSaveProject);
    CViewServices& services = ViewServices();
    services.readProjectFile = [](CORVA_GUIView& view, const std::wstring& path) {
        return view.ReadProjectFile(path) ? 1 : 0;
    };
    services.saveProjectFile = [](CORVA_GUIView& view) { view.OnFileSaveProject(); };
}

int CORVA_GUIView::WriteProjectFile(const std::wstring& path)
{
    ProjectScene scene;
    ProjectDisplaySettings display;
    if (m_renderer) {
        scene.rotationX = m_renderer->m_rotationX;
        scene.rotationY = m_renderer->m_rotationY;
        scene.rotationZ = m_renderer->m_rotationZ;
        if (CGLStructuredMeshPlane* plane = PlaneToSave(*this)) {
            display = CaptureDisplaySettings(*m_renderer, *plane, Global().m_pixelScale);
            scene.display = &display;
        }
    }
    std::wstring flowFile = FlowFileToSave(*this);
    ProjectViewMembers members = MembersOf(*this, flowFile);
    const int written = ::WriteProjectFile(path, members, Global(), scene);
    if (written) {
        m_projectFileStampPath = path;
        m_projectFileStamp = orva::StampOfFile(orva::Narrow(path));
    }
    return written;
}

bool CORVA_GUIView::ReadProjectFile(const std::wstring& path)
{
    // What this instance saw of the file, read or not: a later save compares with it.
    m_projectFileStampPath = path;
    m_projectFileStamp = orva::StampOfFile(orva::Narrow(path));
    ViewReaderHost host(*this);
    ProjectViewMembers members = MembersOf(*this, m_flowFilePath);
    const bool read = ::ReadProjectFile(path, members, Global(), host);
    if (!KeepAsFlowResults(Global(), m_flowFilePath))
        m_flowFilePath.clear();
    return read;
}

namespace {

// Whether the project file may be written: Yes when it is as this instance last read or
// wrote it (or is not there), else the user's answer. A second instance on the same
// project must not silently replace what the first one saved.
int MayReplaceProjectFile(const CORVA_GUIView& v, const std::wstring& path, orva::MessageButtons buttons)
{
    const orva::FileStamp now = orva::StampOfFile(orva::Narrow(path));
    if (now.size < 0 || (v.m_projectFileStampPath == path && v.m_projectFileStamp == now))
        return orva::kAnswerYes;
    return orva::ShowMessage(orva::ChangedOutsideQuestion(L"The project file " + path), L"ORVA-GUI-Question",
                             orva::MessageIcon::Question, buttons);
}

// The picture's ".grm", the project file and the document's path, as Save writes them.
void WriteProjectFiles(CORVA_GUIView& v)
{
    CGlobalData& g = v.Global();
    if (g.m_backgroundImageShown != 0 && g.m_imageTwoPointGeoref == 1 && ProjectSeams().writeImageSettingsFile &&
        !ProjectSeams().writeImageSettingsFile(v))
        return;
    const std::wstring path = g.m_projectKey + L".orva";
    // The writer reports its own failures; without any plane it writes nothing and says nothing.
    if (v.WriteProjectFile(path)) {
        // The saved project is the document, whichever way it was made (opened or
        // imported): its geometry file is what Recent Files opens again.
        const std::wstring geometry = g.m_projectKey + L".geo";
        if (CORVA_GUIDoc* document = v.GetDocument(); document && orva::IsRegularFile(orva::Narrow(geometry)))
            document->SetPathName(geometry);
        orva::ShowStatus(orva::WrittenFilesText({path}, L"project file", L"project files"));
    } else if (!PlaneToSave(v)) {
        orva::ShowMessage(L"The project file " + path + L" was not written: nothing is drawn whose settings it keeps.",
                          L"ORVA_GUI-File Save Error", orva::MessageIcon::Warning);
    }
}

}

void CORVA_GUIView::OnFileSaveProject()
{
    CGlobalData& g = Global();
    if (g.m_geometryLoaded == 0)
        return;
    // No: nothing is written.
    if (MayReplaceProjectFile(*this, g.m_projectKey + L".orva", orva::MessageButtons::YesNoDefaultNo) !=
        orva::kAnswerYes)
        return;
    WriteProjectFiles(*this);
    if (m_undoIndex > 0)
        Run(ViewServices().saveChangesToCurrentRun, *this);
}

bool CORVA_GUIView::SaveBeforeLeavingProject(bool exiting)
{
    CGlobalData& g = Global();
    // Exit saves a loaded project as Save does; New and Open also save a project that was
    // only created.
    if (g.m_geometryLoaded == 0 && (exiting || m_projectPath.empty()))
        return true;
    const std::wstring path = (g.m_geometryLoaded != 0 ? g.m_projectKey : m_projectPath) + L".orva";
    const int replace = MayReplaceProjectFile(*this, path, orva::MessageButtons::YesNoCancelDefaultNo);
    if (replace == orva::kAnswerCancel)
        return false;
    if (ViewServices().settleEditsBeforeLeaving && !ViewServices().settleEditsBeforeLeaving(*this))
        return false;
    // The edits not saved stay until the project goes (a refused open keeps it).
    if (replace != orva::kAnswerYes)
        return true;
    if (g.m_geometryLoaded != 0)
        WriteProjectFiles(*this);
    else
        WriteProjectFile(path);
    return true;
}

namespace {

// The manager keeps pointers into the data set just removed; its next mesh read sets them.
void ForgetRemovedData(CFFOrva2d_eem& manager)
{
    manager.m_mesh = nullptr;
    manager.m_fieldSet = nullptr;
    manager.m_structureStrings = manager.m_boundaryStrings = manager.m_dischargeStrings = nullptr;
    manager.m_subdomainStrings = manager.m_wqStrings = manager.m_chStrings = nullptr;
    manager.m_currentString = nullptr;
    manager.m_csBoundaryStrings = manager.m_thBoundaryStrings = nullptr;
    std::fill(manager.m_fieldSlots.begin(), manager.m_fieldSlots.end(), nullptr);
    std::fill(manager.m_sedimentFieldSlots.begin(), manager.m_sedimentFieldSlots.end(), nullptr);
}

void CloseProject(CORVA_GUIView& v)
{
    CGlobalData& g = v.Global();
    // The questions and the project file's save came before (SaveBeforeLeavingProject):
    // the edit history goes with the project, nothing of it may be taken for a pending
    // edit of the next project.
    v.WithEditHistory([](CEditHistory& history) { history.DropAll(); });
    v.m_editRecordCount = v.m_undoIndex = v.m_redoIndex = 0;
    v.m_editsPending = 0;
    CORVA_GUIView::CloseModeless(v.m_wizard);
    // The player and the Probe go with the case, before the data they show.
    v.DropCaseState();
    v.m_wareHouse->RemoveDataSet(v.m_projectPath);
    v.m_wareHouse->RemoveDataSet(g.m_projectKey);
    if (CFFOrva2d_eem* manager = v.CaseManager())
        ForgetRemovedData(*manager);

    // What pointed into the removed data and the old renderer goes with them.
    v.m_planeIJ.clear();
    v.m_planeJK.clear();
    v.m_planeKI.clear();
    v.m_current3dPlane = v.m_slidingPlaneJK = v.m_slidingPlaneKI = v.m_current2dPlane = nullptr;
    v.m_displayedField = nullptr;
    v.m_boundaryStringSet = nullptr;
    v.m_currentMesh = nullptr;
    v.m_currentFieldSet = nullptr;
    v.m_currentField = nullptr;
    v.m_currentValues = nullptr;
    v.m_renderer.reset();
    if (v.MakeCurrent()) {
        v.m_renderer = std::make_unique<CGLRenderer>();
        v.m_renderer->Initialize(v.GlyphDevice());
    }

    if (CMainFrame* frame = v.m_mainFrame) {
        if (frame->FileViewBar())
            frame->FileViewBar()->Tree().Control().DeleteAllItems();
        if (frame->VariableViewBar())
            frame->VariableViewBar()->Tree().Control().DeleteAllItems();
        frame->SetCaseRunText(L"");
    }
    v.ForgetPointInfo();
    g.DropLoadedProject();
    // No project is open any more: the title names none, and no later close writes the
    // closed project's file again from the emptied state.
    g.m_projectKey.clear();
    v.m_projectPath.clear();
    v.m_documentTitle.clear();
    if (v.m_mainFrame)
        v.m_mainFrame->SetTitle(L"ORVA_GUI");
    v.Refresh();
}

void SetProjectKey(CORVA_GUIView& v, const std::wstring& key)
{
    v.Global().m_projectKey = key;
    v.m_projectPath = key;
    v.m_documentTitle = key;
    if (v.m_mainFrame)
        v.m_mainFrame->SetTitle(key + L" - ORVA_GUI");
    SplitPath(key, v.m_projectName, 1);
    SplitPath(key, v.m_projectFolder, 0);
}

// The project's case data manager registered, bound to the project tree and the tree
// rebuilt; the case counts follow its run tables.
void RegisterProject(CORVA_GUIView& v)
{
    const std::wstring& key = v.Global().m_projectKey;
    CFFOrva2d_eem* manager = v.m_fileFilters->AddManager(key, key);
    if (!manager)
        return;
    v.AttachCaseManager(*manager);
    manager->RefreshProjectTree();
    v.m_caseCount = v.Global().m_caseCount = manager->m_runSetCount;
}

void ResetXYPlot(CORVA_GUIView& v)
{
    if (v.m_mainFrame && v.m_mainFrame->XYPlotBar()) {
        CDGraph2DQOR_64& graph = v.m_mainFrame->XYPlotBar()->Graph();
        graph.RemoveAllSeries();
        graph.ResetAfterRemoveAll();
        graph.SetLabelNumber(L"Base", 0);
    }
    Run(ViewServices().fillXYPlotTypes, v);
    Run(ViewServices().selectICrossSection, v);
}

void LoadDemAsScatterPoints(CORVA_GUIView& v)
{
    v.m_scatterPointsPath = v.Global().m_projectKey + L".asc";
    CFFOrva2d_eem* manager = v.CaseManager();
    if (!manager)
        return;
    manager->ReadDemGrid(v.m_scatterPointsPath);
    gis::ShowDemAsScatterPoints(v);
}

}

void CORVA_GUIView::OnFileNew()
{
    CGlobalData& g = Global();
    if (g.m_projectCreated != 0 || g.m_geometryLoaded != 0) {
        if (orva::ShowMessage(L"Do you want to create a new project ?\n The current project will be closed.",
                              L"ORVA-GUI-Question", orva::MessageIcon::Question,
                              orva::MessageButtons::YesNo) != orva::kAnswerYes)
            return;
    }
    if (!SaveBeforeLeavingProject(false))
        return;
    // The dialog starts in the folder of the project being left, else in the home folder
    // (not in whatever folder the program was started from).
    std::wstring leftFolder;
    if (!g.m_projectKey.empty())
        SplitPath(g.m_projectKey, leftFolder, 0);
    CloseProject(*this);

    orva::FileChooserRequest request;
    request.initialFolder = !leftFolder.empty() ? leftFolder : orva::Widen(orva::HomeFolder());
    request.save = true;
    request.caption = L"Create New Project";
    request.defaultExtension = L"orva";
    request.initialName = L"*.orva";
    request.filter = L"ORVA Project Files (*.orva)|*.orva||";
    request.overwritePrompt = true;
    std::vector<std::wstring> chosen;
    if (!orva::FileChooserSeam().Choose(request, chosen) || chosen.empty())
        return;
    SetProjectKey(*this, KeyOfChosenPath(chosen[0]));
    // The layers the view still names from the project left are copied into the new
    // project's folder by the writer: the user is told which.
    const std::wstring terrain = m_scatterPointsPath, picture = m_backgroundImagePath;
    const std::vector<std::wstring> shapes = m_shapeLayerNames;
    WriteProjectFile(g.m_projectKey + L".orva");
    g.m_projectCreated = 1;
    std::wstring copied;
    auto note = [&copied](const wchar_t* what, const std::wstring& before, const std::wstring& now) {
        if (!now.empty() && now != before)
            copied += (copied.empty() ? L"" : L", ") + std::wstring(what) + L" " + now;
    };
    note(L"the terrain layer", terrain, m_scatterPointsPath);
    note(L"the background picture", picture, m_backgroundImagePath);
    for (std::size_t k = 0; k < shapes.size() && k < m_shapeLayerNames.size(); ++k)
        note(L"the shape layer", shapes[k] + L".shp", m_shapeLayerNames[k] + L".shp");
    orva::ShowStatus(L"New project " + g.m_projectKey +
                     (copied.empty() ? std::wstring() : L"; copied into its folder: " + copied));
}

void CORVA_GUIView::OnFileOpenProject()
{
    orva::FileChooserRequest request;
    request.caption = L"Open a ORVA Project";
    request.defaultExtension = L"orva";
    request.filter = L"ORVA Project File (*.orva)|*.orva||";
    std::vector<std::wstring> chosen;
    if (!orva::FileChooserSeam().Choose(request, chosen) || chosen.empty())
        return;
    OpenProjectFile(chosen[0]);
}

void CORVA_GUIView::OpenProjectFile(const std::wstring& path)
{
    CGlobalData& g = Global();
    if (!SaveBeforeLeavingProject(false))
        return;
    CloseProject(*this);
    // As after an open of the geometry file, the status bar names the file opened.
    const auto sayOpened = [&g, &path] {
        if (g.m_geometryLoaded != 0)
            orva::ShowStatus(L"Opened " + path);
    };

    SetProjectKey(*this, KeyOfChosenPath(path));
    if (m_renderer)
        m_renderer->ClearScatterPoints();
    RegisterProject(*this);

    if (ReadProjectFile(path)) {
        Run(ViewServices().applyDisplayVariable, *this);
        m_flowSheetCaseName = m_sedimentSheetCaseName = g.m_caseName;
        ResetXYPlot(*this);
        g.m_requestPath = m_meshFilePath;
        if (g.m_modelKind == 3 || g.m_modelKind == 4)
            LoadDemAsScatterPoints(*this);
        sayOpened();
        return;
    }

    // No readable project file: the project opens from its geometry and newest run.
    g.DropLoadedProject();
    const std::wstring key = g.m_projectKey;
    if (!key.empty()) {
        SetProjectKey(*this, key);
        RegisterProject(*this);
    }
    m_meshFilePath.clear();
    m_flowFilePath.clear();
    m_sedimentFilePath.clear();
    m_backgroundImagePath.clear();
    m_scatterPointsPath.clear();
    m_crossSectionCount = 0;
    CloseModeless(m_wizard);
    if (m_renderer)
        m_renderer->ClearScatterPoints();
    LoadDataFile(1, key + L".geo", 1);
    LoadLatestRun(g.LoadedCaseFolder() + L"/" + m_projectName + L".geo");
    m_flowSheetCaseName = m_sedimentSheetCaseName = g.m_caseName;
    ResetXYPlot(*this);
    g.m_requestPath = m_meshFilePath;
    Run(ViewServices().applyDisplayVariable, *this);
    sayOpened();
}
