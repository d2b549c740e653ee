#pragma once
// The main view: the hub of the program. Its constructor makes the objects every subsystem
// reaches (the shared state, the warehouse, the catalogue of case data managers, the
// shapefile store); its window owns the one OpenGL context, current before every draw,
// and its draw routine is the only place where the scene reaches the screen. Each
// subsystem defines its own handlers of the view in its own ui/ files.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <functional>
#include <cstdint>
#include <vector>

#include <wx/glcanvas.h>
#include <wx/timer.h>

#include "boundary/sandbag_exchange.h"
#include "datastore/global_data.h"
#include "platform/paths.h"
#include "render/plane_binding.h"
#include "render/render_context.h"

class CCellSizeModel;
class CDLGHistoryEditor;
class CDLGORVA2DWizard;
class CFileFilters;
class CFFOrva2d_eem;
class CFFOrva2d_parameters;
class CGLRenderer;
class CGLStructuredMeshPlane;
class CMainFrame;
class CMeasuredSections;
class CORVA_GUIDoc;
class CEditHistory;
class CWHEditRecorder;
namespace grid_stack {
struct Change;
}
class CSandbagSet;
class CSHPShapeLib;
class CWareHouse;
class CWHBndNodeStringSet;
struct HistoryRequest;
class CShownData;
struct ModuleHistoryCommand;
class CWHFieldSet;
class CWHScalarField;
class CWHStructuredMesh;
class CWHSubRegion;
class C3DPlaneControls;
class CViewMouse;
class IViewAxes;
namespace toggles {
struct Targets;
}
class wxDialog;
class wxPrintData;
class wxPrintout;

class CORVA_GUIView : public wxGLCanvas {
public:
    enum InteractionMode : int { kPan = 2 };
    static constexpr int kTimer1 = 1;
    static constexpr long kHintOpenRequest = 90;
    static constexpr int kCmdPrint = 57607;
    static constexpr int kCmdPrintPreview = 57609;
    static constexpr int kCmdPrintDirect = 57608;

    CORVA_GUIView(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~CORVA_GUIView() override;

    CORVA_GUIDoc* GetDocument() const { return m_document; }
    void SetDocument(CORVA_GUIDoc* document) { m_document = document; }
    CGlobalData& Global() { return m_global.Get(); }

    // Window creation: the rendering context made current, the 256 font lists and the ten
    // texture names reserved, the default textures loaded. Runs once, when the window
    // first exists on screen (it shows its frame for that); false when no context could
    // be made current.
    bool CreateGLResources();
    // Makes the view's context current (creating it the first time); false when it cannot.
    bool MakeCurrent();
    IGLViewContext& GLContext() { return m_contextAdapter; }
    CGLGlyphDevice* GlyphDevice();

    // Redraws at once; the device context argument is not used (the view draws through its
    // own rendering context).
    void OnDraw(wxDC* dc = nullptr);
    void DrawScene();
    // A paint owed to a change of the scene: the next paint draws it anew.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    // The draw routine up to the buffer swap: true when a scene was drawn into the back
    // buffer (which can then be read back), false when nothing is loaded.
    // `wholePicture` (the printed page): every node, however large the mesh, and the
    // background image whatever the 2D flag.
    bool RenderScene(bool wholePicture = false);
    // White, with the depth and stencil buffers cleared for a new picture.
    static void ClearPicture();
    void ComputeVisibleWindow();
    // Once the events waiting now are handled, makes the visible-window finder's index of a
    // large mesh, so the first zoom or pan does not wait for it.
    void PrepareVisibleWindowSoon();
    void ScreenToWorld(double x, double y, double& wx, double& wy, double& wz);
    void WorldToScreen(double wx, double wy, double& sx, double& sy, double& sz);
    // Where the screen shows the mesh, as rectangles of the screen within the view: the
    // mesh cut into blocks of its index range, each block the box of its edge nodes as the
    // view projects them (so the work follows the mesh's edges, never its every node).
    std::vector<wxRect> DrawnMeshOnScreen();
    // Viewport size in the shared state from the client size.
    void UpdateViewportSize();

    // Framework entries: after each new or opened document, and the document's update of
    // its views (hint 90 serves the project tree's open request).
    void OnInitialUpdate();
    void OnUpdate(void* sender, long hint, void* info);

    // The load hub: one file of a family (1 case mesh, 2 2D flow, 3 2D sediment, 4 water
    // quality, 5 chemical, 6 cohesive sediment, 7 3D flow, 8 3D concentration, 9 3D
    // suspended load, 10 waves, 11 bed-load fractions, 15 and 16 sub-domain histories, 17
    // 3D thermal, 18 coastal sediment, 19 coastal maxima) loaded and made the thing shown.
    // The message of a 3D load the pending mesh-size edits kept from loading: why, and
    // what to do.
    void TellNotLoadedForEdits(const std::wstring& path);
    void LoadDataFile(const int& family, const std::wstring& path, const int& subKind);
    // The newest run results of the current case, next to the case's ".geo" file.
    void LoadLatestRun(const std::wstring& path);
    // The case's boundary conditions and structures (read from the ".nsg" path and its side
    // files when the flag is set) made the node-string drawables of the target plane.
    void LoadBoundaryConditions(const std::wstring& path, int& readFlag);
    // The Visualization menu's history exports into a chosen text file, and the monitor
    // points extracted from the case's flow history.
    void OnExportFlowHistory();
    void OnExtractMonitorPoints();
    void OnExportSedimentHistory();
    void OnExportBankHistory();
    void OnExportWaterQualityHistory();
    void OnExportChemicalHistory();
    void BindHistoryExportCommands();
    // The modules' history, editor and intermediate commands of the Visualization menu
    // (playback/ui/module_history_commands.cpp).
    void BindModuleHistoryCommands();
    // The wave, coastal, maxima, thermal and 3D concentration commands and the tool bar's
    // direction and bank-history toggles (playback/ui/wave_coast_commands.cpp).
    void BindWaveAndCoastCommands();
    void OnFlowHistoryFile();
    void OnSedimentHistoryFile();
    void OnModuleHistoryFile(const ModuleHistoryCommand& command);
    void OnModuleHistoryEditor(const ModuleHistoryCommand& command);
    void OnWaterQualityIntermediateFile();
    void OnChemicalIntermediateFile();
    void LoadIntermediateFile(const wchar_t* extension, int family);
    void OnExtractSelectedPointsFromSedimentHistory();
    void OnConcentration3DHistoryFile();
    void OnSedimentHistoryFileEditor();
    void OnWaveIntermediateFile();
    void OnCoastSedimentIntermediateFile();
    void OnMaxVariables();
    void OnThermalIntermediateFile();
    // The tool bar's direction toggles: the current plane's vectors on the component pair
    // of vector field kind 2 (waves), 3 (coastal sediment transport) or 4 (maximum waves).
    void OnShowWaveDirection();
    void OnShowSedimentTransportDirection();
    void OnShowMaxWaveDirection();
    void ToggleDirectionVectors(const wchar_t* xField, const wchar_t* yField, int kind);
    bool DirectionVectorsShown(int kind);
    void OnShowBankErosionHistory();
    // The project tree's open request left in the shared state (update hint 90).
    void ServeOpenRequest();
    // Its parts (playback/ui/open_requests.cpp); false ends the request without showing the
    // variable.
    // A file of another case is served in that case, after the switch: `shown` is then
    // taken again, so that a refused file gives back the switched case.
    bool ServeCaseFileRequest(std::optional<CShownData>& shown);
    bool ServeFlowRunRequest(const std::wstring& path);
    bool ServeSedimentRunRequest(const std::wstring& path);
    bool ServeHistoryRequest(const HistoryRequest& request, const std::wstring& path);
    // Shows the variable named by m_scalarVariable (within m_vectorVariable) on the plane
    // drawables and the legend, and redraws.
    void ApplyDisplayVariable();
    // The status bar's point readout of the node under the view's client pixel (x, y)
    // (shell/view_mouse.cpp). The pixel is kept, where the pointer last moved over the
    // view, so every new picture (a frame, a load, another variable) reads the node there
    // again; closing the project forgets it.
    void ShowPointInfoAt(int x, int y);
    void RefreshPointInfo();
    void ForgetPointInfo();
    // The history player's Min and Max boxes show the legend's range.
    void ShowLegendRangeInPlayer();
    // A colour range the user typed for the view (display options) while the player is
    // open: the player keeps it as its Customized range, so frames, legend and Min and Max
    // go on showing it and Global keeps the history's own.
    void TakeTypedRangeIntoPlayer(double minimum, double maximum);
    // Every plane of the scene bound again to the arrays its sources name, and the view's
    // mesh, field set, boundary strings and shown field taken from the case as it now is
    // (shell/view_plane_binding.cpp). Every change of the case's storage ends here: an
    // edit, Undo, Restore, an extension, a load, a frame read, a parameter re-read.
    void BindPlanes();
    // BindPlanes for showing the loaded data: right after a geometry load bound the planes,
    // with no binding since, the cells' shapes computed then are kept (a second pass over
    // every cell of a large mesh for nothing).
    void BindPlanesToShow();
    // Every plane drawn from nothing until BindPlanes: for the time the case's storage is
    // being replaced (a paint meanwhile draws no freed array).
    void UnbindPlanes();
    // Where the planes' sources are found: data set 0, the case's field set and, while no
    // sheet is editing it, the storm track of the case's parameter record.
    PlaneStore CasePlaneStore();
    // The plane that draws the node strings and the storm track: the current plane, or the
    // first IJ plane of a 3D case (none before there is one).
    CGLStructuredMeshPlane* NodeStringPlane();
    // True while the coastal sheet re-reads and edits the track series: no plane draws them.
    bool m_trackSeriesEdited = false;
    // Set by a geometry load's binding, taken by the next binding (BindPlanesToShow keeps
    // the cells' shapes when it is still set).
    bool m_planesBoundByLoad = false;
    // The case "Load" command: the case of m_pickedCaseName with its geometry and newest
    // results.
    void OnCaseLoad();
    // The case switch that Load and the project tree's requests for another case's files
    // make: the case's mesh, newest run, layers and sheets' case, read as Load reads them.
    // False, with the box saying why, when the case's files cannot be loaded; the open case
    // (and any edit in force) then stays as it was.
    bool LoadCase(const std::wstring& caseName, int caseIndex);
    // The one owner of what a case holds (playback/ui/case_state.cpp): every family's
    // loaded-result state, the module series lengths, the histories and the player, the
    // probe, the result paths and the variable tree's groups built on them are dropped.
    // Every case switch, project open, New and close calls it (the geometry load of a
    // case does, before the new case's files are read), so nothing of the case before
    // reaches the tree, the menus, a commit or a file of the next one.
    void DropCaseState();
    // The File View's highlight on what is loaded: the loaded flow run of the current
    // case, else the case itself (after a refused run or a case that did not load).
    void HighlightLoadedCase();
    // The File View's highlight on the current case's item `item` under `parent` (the case
    // itself or one of its groups, "Flow Final Results"), as a click left it before a case
    // switch rebuilt the tree; nothing changes when the tree lists no such item.
    void HighlightCaseItem(const std::wstring& parent, const std::wstring& item);
    // The other case commands of the project tree (project/ui/case_commands.cpp), each
    // doing nothing while nothing is loaded or the picked name is not a case's.
    void BindCaseCommands();
    void OnCaseNew();
    void OnCaseClone();
    void OnCaseDelete();
    void OnCaseRefresh();
    // The Case Properties dialog of the picked case, and ("Run Properties...") of the
    // current one.
    void OnCaseProperties();
    void OnRunProperties();
    void ShowCaseInfo(int caseNumber);
    CFFOrva2d_eem* CaseCommandManager();
    void UpdateCaseCount(CFFOrva2d_eem& manager);
    void DeletePickedCase(CFFOrva2d_eem& manager);
    void DeletePickedRun(CFFOrva2d_eem& manager, bool flow);
    // Steps of the case load: the remembered terrain layer and background image again, or
    // the question whether to search a file that is gone.
    void ReloadTerrainLayer();
    void ReloadBackgroundImage();
    // Project commands (project/ui/project_commands.cpp): binds New (57600), "Open Project
    // File..." (33011) and "Save Project File" (57603) and installs the project file's reader
    // and the save at shutdown in the view services.
    void BindProjectCommands();
    void OnFileNew();
    void OnFileOpenProject();
    // Open Project File's work on the chosen file, also for a project file given to the
    // program (the command line, a drop).
    void OpenProjectFile(const std::wstring& path);
    // Nothing while nothing is loaded; else the picture's ".grm", the project file, then
    // "Save Changes to Current Run" while an edit is in force.
    void OnFileSaveProject();
    // Before the project is left by Exit, New or Open, while nothing is torn down yet: every
    // question first (the project file replaced when another program wrote it, the edits
    // in force), each with Cancel, then the project file written. False when the user
    // cancelled: the program stays as it was and nothing was written.
    bool SaveBeforeLeavingProject(bool exiting);
    // 1 when the file was written, 0 when there was no plane to take the settings from.
    int WriteProjectFile(const std::wstring& path);
    bool ReadProjectFile(const std::wstring& path);
    // The project file's size and time as this instance last read or wrote it.
    orva::FileStamp m_projectFileStamp;
    std::wstring m_projectFileStampPath;
    // The save at Exit was done by the frame's close (the destructor does not save again).
    bool m_savedForExit = false;
    static void ReplaceBlanks(const std::wstring& source, std::wstring& target);
    // The case data manager of the project key, or null.
    CFFOrva2d_eem* CaseManager();
    // A project's case data manager made for this view: bound to the File View tree, and
    // given the view's reading of the case's strings, structures, windows and monitor
    // points again (after a No to replacing a file another program changed).
    void AttachCaseManager(CFFOrva2d_eem& manager);
    // "Print..." and "Print Preview" of the view's one page (view_printing.cpp).
    void BindPrintCommands();
    // `askPrinter` false: the direct print, without the print dialog.
    void OnFilePrint(bool askPrinter = true);
    // The one-page printout of the view, as print and preview use it.
    std::unique_ptr<wxPrintout> CreatePrintout();
    // The printer and paper chosen last (in "Print Setup..." or a print's dialog), kept
    // while the program runs; print and preview start from them.
    static wxPrintData& PrintSettings();
    void OnFilePrintPreview();
    // The node-string commands of "Set Boundary Conditions" (32904, 32905, 32907, 32908)
    // and the boundary-vector switch 32968 (boundary/ui/node_string_commands.cpp).
    void BindNodeStringCommands();
    // The structure and point-discharge tools 33007, 33008, 33119, 33043, 33044 and 33045
    // with their mouse steps (boundary/ui/structure_commands.cpp).
    void BindStructureCommands();
    // The point tools 32913, 32963, 32964, 32966, 32970, 33016 and 32845 with the
    // monitor-point clicks (probe/ui/probe_commands.cpp).
    void BindProbeCommands();
    void OnAddMonitorPoint();
    void OnDeleteMonitorPoint();
    void OnShowHideMonitorPoints();
    // "Probe..." (polyline false) and "Extract from Polyline..." (true).
    void OpenProbeTool(bool polyline);
    void OnMeasureDistance();
    void OnTable();
    // The Tabular Data dialog's row click, the row's node in CGlobalData::m_probeNode.
    void OnTableRowClicked();
    // The Probe dialog's node changed: the "Probe" point of the current plane follows it.
    void OnProbeNodeChanged();
    // "Save PolyLine..." ended (also on Cancel): back to pan mode.
    void OnPolylineSaved();
    // "Extract  PolyLine" pressed: the polyline-picking mode.
    void OnStartPolylineExtraction();
    // The "XY Plot" bar's commands and notifications (probe/ui/xy_plot_view_commands.cpp):
    // the I, J and "MCS" radios, Add and Delete a Cross Section (32860, 32861), the X-axis
    // toggle (32879), the plot-type combo and the slider-position edit.
    void BindXYPlotCommands();
    void OnSelectICrossSection();
    void OnSelectJCrossSection();
    void OnSelectMeasuredCrossSection();
    void OnAddCrossSection();
    void OnDeleteCrossSection();
    void OnSelchangeXYPlotType();
    void OnToggleXYDistanceAxis();
    void OnChangeXYPlotSection();
    // The section plot follows what the view shows (every frame, variable and load).
    void RefreshXYPlotSection();
    void FillXYPlotTypes();
    // The simulation wizard (project/ui/wizard_commands.cpp): "Wizard..." (32900), the step
    // the wizard asks for (wParam 1 from "Execute", 1202 from a double click; both ignored)
    // and its close; the step-list refresh in the view services.
    void BindWizardCommands();
    void OnWizard();
    long OnWizardStep(int wParam);
    long OnWizardClose();
    // The wizard, or null.
    CDLGORVA2DWizard* Wizard();
    // "Run Simulation..." (32901, project/ui/run_simulation_command.cpp).
    void BindRunSimulationCommand();
    void OnRunSimulation();
    // The parameter sheets of the Simulation menu, "Set Rain..." and the chemical-properties
    // import (parameters/ui/parameter_commands.cpp).
    void BindParameterCommands();
    void OnSetFlowParameters();
    void OnSetSedimentParameters();
    void OnSetWaterQualityParameters();
    void OnSetChemicalParameters();
    void OnSetCohesiveParameters();
    void OnSetCoastalParameters();
    void OnSetRain();
    void OnImportChemicalProperties();
    // The record pointed at the case folder, or null when the mode's sheet is not offered;
    // an empty sheet case name takes the current case.
    CFFOrva2d_parameters* PrepareParameterSheet(int mode, std::wstring& sheetCaseName);
    // Runs the sheet; after OK refreshes the case in the tree and the wizard's steps.
    bool RunParameterSheet(int mode, const std::wstring& title, const std::wstring& sheetCaseName,
                           CFFOrva2d_parameters& record);
    void RewriteGeometryIfConverted(CFFOrva2d_parameters& record);
    // The Model menu's kinds and the case's ".model" (parameters/ui/model_kind_commands.cpp).
    void BindModelKindCommands();
    void OnModelKind(int kind);
    void OnModel3D();
    // Levee closure (boundary/ui/sandbag_commands.cpp): the sandbag tools 33094-33096, the
    // display switch 33104, the inventory dialog 33106 and the exchange on timer 1.
    void BindSandbagCommands();
    void OnSandbagInventory();
    // The inventory dialog's "Check Out": the bag type the add tool places from now on.
    long OnSandbagTypeCheckedOut(int bagType);
    // The add and delete tools at a point in drawing coordinates (the world origin is
    // added here). The mouse steps of the sandbag modes call these.
    // The add step answers whether a group was placed.
    bool SandbagAddToolStep(double x, double y);
    void SandbagDeleteToolStep(double x, double y);
    void WriteSandbagPlacementFile();
    void WriteSandbagPropertiesFile();
    // One tick of the exchange with a running model (timer 1).
    void PollSandbagExchange();
    // After a geometry load: no request in flight, and the dialog reads the new inventory.
    void OnSandbagGeometryLoaded();
    CSandbagSet* SandbagInventory();
    std::wstring SandbagFilePath(const std::wstring& extension);
    void ShowSandbagStatus(const std::wstring& text);
    // Runs `work` on the exchange of the current case; false while the sets do not exist.
    bool WithSandbagExchange(const std::function<void(CSandbagExchange&)>& work);
    // The grid-line tools 32888, 32886, 32889, 32887 with their releases, "Undo" 32897 and
    // "Restore Previous Undo" 32925 (tools/ui/edit_commands.cpp).
    void BindEditCommands();
    // The value-region tools 32948 to 32956 and 33036 (tools/ui/region_commands.cpp) and the steps the
    // mouse hands them: a finished rectangle of modes 23, 27, 28 (1-based, ordered), the
    // closed head polygon, a click of modes 25, 26 (world point with the origin added).
    void BindRegionCommands();
    void OnDefinePolygon();
    void OnUndoPolygonPoint();
    void OnSavePolygon();
    void OnSetValuesForWholeDomain();
    void RegionRectangleFinished(int mode, int i1, int i2, int j1, int j2);
    void RegionPolygonClosed();
    void RegionPolygonClick(int mode, double x, double y);
    CGLStructuredMeshPlane* RegionPlane();
    // The mouse steps of the mesh and value tools (tools/ui/mesh_mouse_steps.cpp): the line
    // and node moves, the value rectangles, ranges and polygons, the DEM area's corners and
    // the local-mesh window delete.
    void BindMeshMouseSteps();
    // A case-mesh node moved in place: the case plane follows it rather than deriving its
    // cells again (the mesh's search index follows it by itself).
    void FollowMovedNode(int node);
    // A release of the Probe dialog's polyline pick (mode 34) at client pixels
    // (tools/ui/polyline_points.cpp).
    void PolylinePointPicked(int x, int y);
    void OnUndo();
    void OnRestorePreviousUndo();
    // "Save Changes to Current Run" 32898 and "Save Changes to a New Run" 32899: the edits
    // written into the case files (or a new case), then the records dropped.
    void OnSaveChangesToCurrentRun();
    // The number of the case the edits were saved as, 0 when none was made.
    int OnSaveChangesToNewRun();
    // The edits written into the current case without a question (the caller asked it):
    // with the mesh's size changed, the case's results are deleted.
    void SaveEditsToCurrentCase();
    // Before the project is left (Exit, New, Open): the edits in force (undo position above
    // 0) offered for saving, each question with Cancel; false when the user cancelled.
    bool SettleEditsBeforeLeaving();
    // The commit into a new case after its question; false when it failed (nothing dropped).
    bool CommitEditsToNewCase(int caseNumber);
    // The number the next new case takes (the first free one after the cases made).
    int NewCaseNumber();
    // The edits given up: the window back on the case as its files hold it, nothing left to
    // undo.
    void GiveUpEdits();
    // After a commit: records and snapshots removed, counters 0, the run table's header. The
    // edit count goes into the current case's table only when the edits went into that case.
    void DropCommittedEdits(int interactionMode, bool intoCurrentCase);
    // The release of modes 11, 12, 14 and 15 at a point in client pixels.
    void GridLineRelease(int mode, int x, int y);
    // Runs `work` on the edit records of data set 0 with the view's counters.
    bool WithEditHistory(const std::function<void(CEditHistory&)>& work);
    // After an edit or a replay: the current plane on the changed mesh, the node-string
    // drawables rebuilt and the displayed variable applied again.
    void ShowEditedMesh();
    // The grid-line edits of the 3D stack at a point in stored mesh coordinates
    // (tools/ui/stack_edits.cpp). Replay 0 is the user's edit: it records itself, shifts
    // the node strings and redraws; a nonzero replay changes meshes, fields and planes
    // only (the plot bar is still rebuilt).
    void InsertILine3D(double x, double y, double z, int replay);
    void DeleteILine3D(double x, double y, double z, int replay);
    void InsertJLine3D(double x, double y, double z, int replay);
    void DeleteJLine3D(double x, double y, double z, int replay);
    // A vertical level inserted after level k at `ratio` of the way to level k + 1, or
    // level k deleted (the ratio only recorded); nothing for k < 0 or a ratio above 1.
    void InsertKLine(int k, double ratio, int replay);
    void DeleteKLine(int k, double ratio, int replay);
    // Undo (forward false) or Restore Previous Undo of a 3D grid-line or level record.
    bool ReplayStackRecord(CWHEditRecorder& record, bool forward);
    // The planes, slot lists and counts after a stack edit; the index of a plane the
    // edit discarded with its section (grid_stack::kNoPlane for none).
    int FollowStackChange(const grid_stack::Change& change);
    // The mesh tools (tools/ui/mesh_tool_commands.cpp, mesh_generation_commands.cpp and
    // local_mesh_commands.cpp): the mode commands of the mesh-editing bar, "Save as Geometry
    // File" (33010), the extensions 33047 and 33048, "Generate Rectangular Mesh" (33074) and
    // the local-mesh commands 33139, 33140 and 33148.
    void BindMeshToolCommands();
    void BindGenerationCommand();
    void BindLocalMeshCommands();
    // A mesh-editing mode command: choosing it enters its mode; enabled and checked by
    // interaction::MeshModeUpdate.
    void BindMeshModeCommand(int id);
    void OnSaveAsGeometryFile();
    void OnExtendMeshUpstream();
    void OnExtendMeshDownstream();
    void ExtendMesh(bool upstream);
    void OnGenerateRectangularMesh();
    // Mode 50: the head polygon of the current plane collects the four clicked corners; the
    // mouse step calls CompleteGenerationArea after the fourth.
    void EnterGenerationArea();
    void CompleteGenerationArea();
    // Replaces the case mesh over the rectangle, gives its fields their defaults, writes the
    // mesh file and shows "Initial Bed Elevation".
    void GenerateCaseMesh(const double* xs, const double* ys, int ni, int nj, bool coastalIndex);
    void OnAddLocalMesh();
    void OnDeleteLocalMesh();
    void OnLoadLocalMesh();
    // The window picked in mode 56 (1-based, ordered), and the node clicked in mode 57
    // (0-based).
    void AddLocalMeshWindow(int i1, int i2, int j1, int j2);
    void DeleteLocalMeshWindowAt(int i, int j);
    // Destroys a modeless dialog and clears the pointer.
    static void CloseModeless(wxDialog*& dialog);

    // The history player (playback/ui/history_player_commands.cpp): "History File Editor"
    // (32846), "Flow History File Editor ..." (32778), the player's frame commands
    // 32931-32935 and its frame and close messages.
    void BindHistoryPlayerCommands();
    // Opens the player on m_currentHistoryKind with `frameCount` frames, or re-targets and
    // shows the one that exists; the probe dialog and, unless kept, the wizard are closed
    // first.
    void OpenHistoryPlayer(int frameCount, bool keepWizard = false);
    // The player, or null.
    CDLGHistoryEditor* HistoryPlayer();
    // After each frame the player shows (wParam 32931) or a range radio (1056-1058): the
    // range mode taken over, the shown variable re-applied and the view redrawn.
    long OnHistoryFrameMessage(int wParam);
    void OnCloseHistoryPlayer();
    // After a refused history file: when it is the file the player's history was read
    // from (replaced on disk since), that history is closed, its player with it, and the
    // view shows what the variable tree still offers; said with the file's name. Any other
    // refused file leaves the player playing.
    void CloseHistoryOfRefusedFile(const std::wstring& path);
    void OnHistoryFileEditor();
    void OnFlowHistoryFileEditor();
    void OnPlayFrame();
    void OnNextFrame();
    void OnPreviousFrame();
    void OnLastFrame();
    void OnFirstFrame();
    // The player's file-making commands 32936-32938 (playback/ui/frame_export_commands.cpp).
    void BindFrameExportCommands();
    void OnExtractFrameData();
    void OnExportImage();
    void OnCreateAvi();
    // Reads `frame` of the current history (bank-erosion meshes moved when asked), applies
    // the shown variable and saves the view as `picturePath`; false, the failure shown, when
    // the picture could not be saved.
    bool RenderHistoryFrame(int frame, const std::wstring& picturePath, bool moveBankMesh, double rangeMin,
                            double rangeMax);
    // The flow overlays of the display tool bar (playback/ui/flow_overlay_commands.cpp):
    // shear-stress vectors 33110, streamlines 33112, animated streamlines 33113, and the
    // animated vector field 33111 (kept disabled by OnUpdateAlwaysDisabled).
    void BindFlowOverlayCommands();
    void OnShowShearVectors();
    void OnShowStreamlines();
    // Streamlines traced on other values are not drawn over new ones: after a history
    // frame or a result load every plane drops its traced points and shows none until
    // "Show/Hide StreamLines" traces them on what is shown then.
    void DiscardStreamlines();
    // 1000 frames of the current plane with a growing streamline trail; Escape ends it early.
    void OnShowAnimatedStreamlines();
    // The intermediate and final flow and sediment results of the Visualization menu
    // (32775, 32776, 32779, 32780; playback/ui/result_commands.cpp).
    void BindResultCommands();
    void OnFlowIntermediateFile();
    void OnFlowFinalFile();
    void OnSedimentIntermediateFile();
    void OnSedimentFinalFile();

    // Shapefile layers and the shapefile export (gis/ui/shapefile_commands.cpp): the import
    // 33022, the layer settings 33024 and 33050, the shape tool bar 33049-33057 with the
    // simple-shape click of mode 48, the export 33098; the view's store and the project
    // reader's layer loader.
    void BindShapefileCommands();
    void OnImportShapeFile();
    // One ".shp" (full path) loaded as the only layer (append 0) or as a further one (1).
    // keepLists 1 leaves both layer lists to the caller; 0 makes the file their one entry.
    bool AddShapeLayer(const std::wstring& path, int append, int keepLists);
    void OnShapeSettings();
    // The shape numbered CGlobalData::m_selectedShape (from 1) within the selected layer
    // highlighted, the layer's others not.
    long OnSelectShape();
    // An empty point shapefile at a chosen path.
    void SaveShapeFile();
    void OnExportShapeFiles();

    // Survey data (gis/ui/survey_data_commands.cpp): "Scatter Points (*.mesh_xyz)" (32930)
    // and "Measured Cross Sections (*.mesh_mcs)" (33107) of Import, "Topography Database
    // (*.mesh_xyz)" (33161) of Export As and "Compare with Measured Cross Sections..."
    // (33108); the project reader's survey loader and the sediment load's resampling.
    void BindSurveyDataCommands();
    // A survey file loaded by its name: measured cross sections when the path holds "_mcs",
    // else a topography database.
    void LoadScatterPoints(const std::wstring& path);
    void OnImportScatterPoints();
    void OnImportMeasuredCrossSections();
    void OnExportTopographyDatabase();
    void OnCompareMeasuredCrossSections();
    // The simulated twins of the measured sections resampled from m_sectionCompareField.
    void InterpolateMeasuredCrossSections();

    // The ESRI ASCII grid commands (gis/ui/ascii_grid_commands.cpp): the export 33122 and
    // the DEM import 33063 (also the project reader's seam), the incidents-database command
    // 33067 and OnUpdateAlwaysDisabled, the update handler of 33067, 33111 and 33121.
    void BindAsciiGridCommands();
    void OnExportDEM();
    // The cell-size dialog of the grid exports on the project's mesh, its shortest and
    // longest cell edge shown; false without a mesh or on Cancel.
    bool AskExportCellSize(CCellSizeModel& model);
    void OnImportDEM();
    void OnLaunchIncidentsDatabase();
    void OnUpdateAlwaysDisabled(wxUpdateUIEvent& event);

    // The background image (gis/ui/background_image_commands.cpp): "Bitmap Image (*.bmp)"
    // of Import (32927), the image tool bar 161, "Show/Hide Bitmap Image" (32929) and the
    // image zoom and rotate commands 32914-32917; the project's picture loader and ".grm"
    // writer, and the picture's extent given back after a case switch.
    void BindBackgroundImageCommands();
    // Loads, places (by the ".grm", then a world file) and drapes a picture.
    void LoadBackgroundImage(const std::wstring& path);
    void OnImportBitmapImage();
    // The transform solved from the two reference points; coincident points are refused.
    void GeoreferenceImageByTwoPoints();
    // The reference-point step at a point in client pixels (mode 22, on release).
    void AddReferencePoint(int x, int y);
    // The picture's ".grm"; false after its message when it cannot be written.
    bool WriteImageSettingsFile();
    // The picture laid on a terrain grid: the ".asc" or ".img_geo" beside it, else a grid of
    // at most `cap` points a side interpolated from the project's mesh.
    void DrapeBackgroundImage(int cap);
    // Move step along x (axis 0) or y (1), by `sign` steps.
    void MoveImage(int axis, int sign);
    void ZoomImage(bool zoomIn);
    void RotateImage(double degrees);
    void OnTransformCoordinates();
    void OnImageEditingProperties();
    void OnDeleteImage();
    void OnShowHideImage();
    void RestoreImageExtent();
    // "TIFF Image (*.tif)" (33099) and "GeoTIFF (*.tif)" (33162) of Export As
    // (gis/ui/tiff_export_commands.cpp).
    void BindTiffExportCommands();
    void OnExportTiff();
    void OnExportGeoTiff();
    // The saved view picture converted into a TIFF with the view's world file; false, with
    // the reason in `failure` (when given), when either could not be written.
    bool ExportTiffWithWorldFile(const std::wstring& bmpPath, const std::wstring& tiffPath,
                                 const std::wstring& worldPath, std::wstring* failure = nullptr);

    // Core members.
    CGlobalDataOwner m_global;
    std::unique_ptr<CWareHouse> m_wareHouse;
    std::unique_ptr<CFileFilters> m_fileFilters;
    std::unique_ptr<CGLRenderer> m_renderer;
    std::shared_ptr<CSHPShapeLib> m_shapeLib;  // the view's shapefile store
    int m_interactionMode = kPan;
    std::wstring m_projectPath;
    std::array<double, 6> m_viewExtent{0, 100, 0, 100, 0, 100};  // origin subtracted
    std::array<int, 2> m_buttonDownPoint{};
    std::array<int, 2> m_lastMousePoint{};
    std::optional<std::array<int, 2>> m_readoutPoint;  // where the readout was last read
    std::array<double, 3> m_buttonDownWorld{};
    std::array<double, 4> m_dragBox{};
    CMainFrame* m_mainFrame = nullptr;
    // Modeless dialogs, owned as wx windows: closing one destroys it.
    wxDialog* m_historyPlayer = nullptr;
    wxDialog* m_probeDialog = nullptr;
    wxDialog* m_wizard = nullptr;
    wxDialog* m_leveeClosureDialog = nullptr;

    // 3D planes: one slot per level, I line and J line; the renderer owns the drawables.
    std::vector<CGLStructuredMeshPlane*> m_planeIJ, m_planeJK, m_planeKI;
    CGLStructuredMeshPlane* m_current3dPlane = nullptr;
    CGLStructuredMeshPlane* m_slidingPlaneJK = nullptr;
    CGLStructuredMeshPlane* m_slidingPlaneKI = nullptr;
    CGLStructuredMeshPlane* m_current2dPlane = nullptr;
    int m_planePositionIJ = 1, m_planePositionJK = 1, m_planePositionKI = 1;
    int m_planeOrientation = 0;  // 0 IJ, 1 JK, 2 KI
    int m_planeListRebuilt = 0;
    int m_planeMoved = 1;
    int m_planeChangeGuard = 0;
    int m_planeListGuard = 0;
    int m_selectedPlaneSlot = 0;
    double m_verticalExponent = 0, m_verticalDeviation = 0, m_verticalScale = 0;
    struct PlaneDefaults {
        double a = 30.0, b = 0.25;
        float c = 2.0f;
        double d = 1.0;
        std::array<int, 6> flags{1, 1, 1, 1, 0, 0};
    } m_planeDefaults;
    // Position lists of the IJ, JK and KI planes, then their number lists.
    std::array<std::unique_ptr<CWHSubRegion>, 6> m_subRegions;

    int m_redoIndex = 0, m_undoIndex = 0, m_editRecordCount = 0;
    // A case's load under way that the user let drop the edits in force (CaseLoadEdits).
    bool m_editsDroppedByLoad = false;
    int m_editsPending = 0;
    int m_toolStep = 0;
    std::wstring m_projectName, m_projectFolder;
    std::wstring m_documentTitle;
    int m_caseCount = 0;
    // The case whose parameter files the sheets edit and name in their titles.
    std::wstring m_flowSheetCaseName, m_sedimentSheetCaseName;
    // The case of the parameter or node-string file last clicked in the project tree; it
    // stays when the user keeps the current case, so it may name another case than the
    // sheets edit.
    std::wstring m_flowParameterCase, m_sedimentParameterCase, m_boundaryCase;
    std::wstring m_scatterPointsPath;
    std::wstring m_backgroundImagePath, m_backgroundImageStem;
    std::array<double, 8> m_imageBox{0, 100, 0, 100, 0, 100, 0, 100};
    std::array<double, 8> m_imageViewBox{0, 100, 0, 100, 0, 100, 0, 100};
    // The background image: its extent (m_imageBox) and the window shown while it is in
    // image space (m_imageViewBox), each x min, x max, y min, y max in the first four
    // slots; the transform from image to world coordinates (origin x, origin y, a, b); for
    // the picture drags, the image window and extent at button down (the window's second
    // and fourth slots hold the transform's origin while a georeferenced picture is
    // panned); the two reference points (x1, x2, y1, y2) in image and world coordinates,
    // and whether the picture was drawn in world space when their picking began.
    std::array<double, 4> m_imageTransform{0, 0, 1, 0};
    std::array<double, 4> m_dragStartImageWindow{}, m_dragStartImageExtent{};
    std::array<double, 4> m_refImagePoints{}, m_refWorldPoints{};
    int m_georeferencedBeforePicking = 0;
    double m_imageRotationStep = 1.0, m_imageZoomStep = 0.1, m_imageMoveStep = 10.0;
    int m_shapeLayerCount = 0;
    std::vector<std::wstring> m_shapeLayerNames;
    int m_historyKind = 0;
    int m_currentHistoryKind = 0;
    int m_historyRangeMode = 1;
    double m_displayedMin = 0, m_displayedMax = 0;
    double m_displayRangeMin = 0, m_displayRangeMax = 0;
    CWHScalarField* m_displayedField = nullptr;
    int m_xyPlotType = 0, m_sectionDirection = 0, m_crossSectionCount = 0, m_xAxisDistance = 0, m_xyPlotTypesFilled = 0;
    // The XY plot: the section at the slider (0-based), the fixed sections of each
    // direction, the boundary strings that give hydrographs and rating curves.
    int m_xySection = 0, m_iSectionSeriesCount = 0, m_jSectionSeriesCount = 0;
    int m_hydrographStringCount = 0, m_ratingCurveStringCount = 0;
    CWHBndNodeStringSet* m_boundaryStringSet = nullptr;
    std::wstring m_nodeStringFilePath;
    int m_polygonCount = 0;
    // The pair the current plane's vectors show: 0 velocity, 1 shear stress, 2 wave height,
    // 3 sediment transport rate, 4 maximum wave height; the toggles switch between them.
    int m_vectorOverlay = 0;
    int m_animatedStreamlines = 0;

    // Sandbags: the three sets (the renderer draws the second), the bag of each mesh node,
    // the exchange counters and the placements since the last check for newer results.
    std::array<std::unique_ptr<CSandbagSet>, 3> m_sandbagSets;
    std::vector<int> m_nodeSandbag;
    std::array<int, 2> m_sandbagCounters{-1, -1};
    SandbagRequestState m_sandbagRequest;
    int m_selectedBagType = 0;
    int m_sandbagPlacementCount = 200;
    // The measured sections' simulated twins (none until sections are loaded) and the bed
    // field they are sampled from (0 initial, 1 sediment results, 2 flow results).
    std::shared_ptr<CMeasuredSections> m_measuredSections;
    int m_sectionCompareField = 0;
    int m_showSectionOnMesh = 1;

    // What the load hub loaded and shows.
    std::wstring m_meshFilePath, m_flowFilePath, m_sedimentFilePath, m_wqFilePath, m_chemicalFilePath;
    double m_currentTime = 0;
    CWHStructuredMesh* m_currentMesh = nullptr;
    CWHFieldSet* m_currentFieldSet = nullptr;
    CWHScalarField* m_currentField = nullptr;
    double* m_currentValues = nullptr;

    // Looking around: navigation, display toggles, the bitmap export, the 3D plane
    // controls and the mouse, each in its own file.
    void BindNavigationCommands();
    void BindDisplayToggles();
    void BindBitmapExport();
    void Bind3DPlaneControls();
    // "Vertical Distribution" (33085) of a 3D case (shell/view_vertical_distribution.cpp).
    void BindVerticalDistribution();
    void OnVerticalDistribution();
    void BindMouseHandlers();
    void OnUpdateNeedsData(wxUpdateUIEvent& event);
    void OnZoomToFullSize();
    void StepZoom(bool zoomIn);
    void OnView3D();
    void OnMouseWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnDeleteKey(wxKeyEvent& event);
    // Escape in the view, the Probe window closed: the tool in hand is given up (a drag
    // without its commit, the picks made so far, a polygon not closed) and the view pans.
    void ReturnToPan(bool redraw = true);
    // The Probe window closed by the program (a load, the player opening): its tools end
    // with it; the work that closed it draws the picture.
    void CloseProbeWindow();
    void OnExportBitmap();
    // The "Add Text" dialog's change notification.
    void OnTextChanged();
    // "Options..." (32960), the contour-label tools 32958 and 32957 and the legend's
    // double click (shell/view_display_options.cpp).
    void BindDisplayOptionsCommands();
    void OnDisplayOptions();
    // Runs the "Display Options" sheet on `plane` from `startPage` (4 the Legend page);
    // true after OK.
    bool RunDisplayOptions(int startPage, CGLStructuredMeshPlane* plane);
    // Apply pressed in the sheet: the plane's range into the field and the legend, redrawn.
    long OnDisplayOptionsApplied();
    // A rotation slider of the sheet moved (1160, 1161 or 1162): redrawn at once.
    long OnRotationChanged(int sliderId);
    void OnAddContourLabel();
    void OnDeleteContourLabel();
    toggles::Targets ToggleTargets();
    CGLStructuredMeshPlane* ProjectPlane();
    void WithPlaneControls(const std::function<void(C3DPlaneControls&)>& work);
    // The 3D plane handlers that other subsystems call (the grid-line tools rebuild the bar
    // after a count changed; the history player and the mesh tools re-bind the slices).
    void OnPlaneIJ();
    void OnPlaneJK();
    void OnPlaneKI();
    void FillPlaneList();
    // The bar's plane list, position and variable boxes emptied: they name the planes of a
    // 3D case, and the case they named is gone.
    void EmptyPlaneBar();
    void OnAddPlane();
    void OnDeletePlane();
    void OnSelchangePlane();
    void OnChangePlanePosition();
    void FillPlanePlotTypes();
    void UpdatePlaneFields(const std::wstring& variable);
    // The renderer's 2D axes, or null when the scene has none.
    IViewAxes* ViewAxes();
    std::shared_ptr<IViewAxes> m_axesAdapter;
    int m_rectangleStep = 0;
    int m_polygonOpen = 0;  // 1 while clicks add vertices to the head polygon
    int m_areaVertexCount = 0;  // corners clicked of a generation area (mode 50)
    // World points of the two releases of a two-point pick.
    std::array<double, 2> m_firstPick{}, m_secondPick{};
    int m_planeSelecting = 0;
    std::shared_ptr<CViewMouse> m_mouse;

    wxTimer m_timer1;

private:
    void BindCasePlanes(bool nodesMoved);
    class ContextAdapter : public IGLViewContext {
    public:
        explicit ContextAdapter(CORVA_GUIView& view) : m_view(view) {}
        bool MakeCurrent() override { return m_view.MakeCurrent(); }
        void SwapBuffers() override { m_view.wxGLCanvas::SwapBuffers(); }

    private:
        CORVA_GUIView& m_view;
    };

    void OnPaint(wxPaintEvent& event);
    // The picture just drawn kept (in a texture), and painted again during long work, when
    // the data the scene draws may be half made, and for a paint the window system asks for
    // while nothing asked for a new picture since (a window shown or uncovered again, the
    // bars restyled after long work): a million-node scene is not drawn again for it.
    void KeepLastPicture();
    void PaintLastPicture();
    void OnSize(wxSizeEvent& event);
    void OnTimer1(wxTimerEvent& event);
    // The geometry family of the load hub: the case mesh read and the scene rebuilt.
    void LoadGeometry(const std::wstring& path);
    // The load hub's common ending.
    void FinishLoad();
    // Applies the view's world box as the projection (viewport from the shared state).
    void ApplyProjection();
    // The current model-view and projection matrices and viewport, with the view's
    // projection applied first when something is loaded; false without a context.
    bool CurrentTransform(std::array<double, 16>& model, std::array<double, 16>& projection,
                          std::array<int, 4>& viewport);

    CORVA_GUIDoc* m_document = nullptr;
    std::unique_ptr<wxGLContext> m_glContext;
    std::unique_ptr<CGLViewResources> m_resources;
    ContextAdapter m_contextAdapter{*this};
    bool m_creatingGL = false;
    // The helper making the heap's pages for a large mesh's first picture.
    std::jthread m_heapPreparation;
    unsigned m_lastPicture = 0;  // texture name, 0 before the first picture
    int m_lastPictureWidth = 0, m_lastPictureHeight = 0;
    std::vector<std::uint8_t> m_lastPicturePixels;  // its pixels on their way to the texture
    // The kept picture is the one on screen, and nothing asked for another since it was drawn.
    bool m_lastPictureShown = false;
    // The view's size changed since its last picture: the first picture at a new size is
    // drawn into the window's buffer as the window system last gave it, so it is drawn again.
    bool m_drawAgainOnceSized = false;
    bool m_visibleWindowPending = false;
    // The mesh whose visible-window index was made after a draw.
    struct PreparedMesh {
        const void* mesh = nullptr;
        const void* nodes = nullptr;
        int I = 0, J = 0;
        bool operator==(const PreparedMesh&) const = default;
    };
    PreparedMesh m_visibleWindowPrepared;
};
