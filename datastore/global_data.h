#pragma once
// The process-wide shared state: one instance, owned by the main view and reached by
// every subsystem through g_pGlobalData (null before the view exists). Members are read
// and written directly; they need no accessors.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The model kinds many commands test (CGlobalData::m_modelKind).
inline constexpr int k3DModelKind = 6;
inline constexpr int kHybridModelKind = 7;

class CGlobalData {
public:
    CGlobalData() = default;
    virtual ~CGlobalData() = default;
    CGlobalData(const CGlobalData&) = delete;
    CGlobalData& operator=(const CGlobalData&) = delete;

    // Back to the defaults when a geometry document is opened. The view's window objects
    // (font lists, window, viewport, textures), the projection width, the image path, the
    // vector variable, the previous case name, the probed node and the run sources stay.
    void ResetToDefaults();
    // Every family's loaded-result state back to "nothing loaded", with the counts those
    // results brought: what a case holds of its results, dropped when another case, a
    // project or nothing takes its place (the view's DropCaseState).
    void DropLoadedResults();
    // The part of DropLoadedResults a new run's refresh takes: the flow, sediment, water
    // quality, chemical and cohesive results, 2D and 3D, which the run writes again; the
    // wave, thermal and coastal states stay.
    void DropResultsOfTheNewRun();
    // The strings' sediment boundary file names, which the run's and the wizard's checks
    // read, emptied when a case goes: the next case's ".nsg" gives them again as it is
    // read, and a case without one has none.
    void DropCaseSedimentInputs();
    // What a project brings beside its cases, back to "nothing loaded" when the project
    // goes or another comes: its geometry, bed-layer counts, picture, terrain points,
    // shape layers and view extents.
    void DropLoadedProject();

    // The loaded case's folder (m_caseName's) and the folder of the case picked in the
    // project tree (m_pickedCaseName's), as the case layout names them.
    std::wstring LoadedCaseFolder() const;
    std::wstring PickedCaseFolder() const;

    // Appends after the first m_shapeFileCount paths and counts the new one.
    void AddShapeFile(const std::wstring& path);
    // m_georef := georef, and m_georefRotated with it: 1 when neither rotation term is that
    // of no rotation. Every change of the georeference comes through here, so the flag
    // always describes the georeference in force.
    void SetGeoreference(const std::array<double, 4>& georef);
    // m_levels := 0, 1, ..., n-1 and 1; 0 without change when n <= 0. The caller sets
    // m_levelCount.
    int InitLayerLevels(int n);
    // A level between k and k+1 at `ratio` of the way; the caller raises m_levelCount.
    // Nothing happens unless 0 <= k <= m_levelCount - 2.
    void InsertLayerLevel(int k, double ratio);
    // Shifts the levels after k down by one in place (the array keeps its length); the
    // caller lowers m_levelCount. Nothing happens unless 0 <= k <= m_levelCount - 1.
    void RemoveLayerLevel(int k);
    // A mesh or shape layers are loaded: the view has something to show.
    bool DataLoaded() const { return m_geometryLoaded != 0 || m_shapeLayersLoaded != 0; }

    // Load and result state (0 = nothing loaded).
    int m_flowResultState = 0;
    int m_geometryLoaded = 0;
    int m_sedimentTransportMode = 0;
    int m_sedimentResultState = 0;

    // View and drawing.
    unsigned int m_fontListBase = 0;     // set by the view's window creation
    std::wstring m_projectKey;           // project path without extension
    // A project file that was there but could not be read at open: the first save asks
    // before it replaces the file (empty: none, or the user said Yes).
    std::wstring m_unreadProjectFile;
    std::uintptr_t m_mainViewWindow = 0;  // owner window of message boxes, set by the view
    // Dry depth (m): a node is dry below it. The flow parameters' critical depth is copied here.
    double m_minDepth = 0.04;
    int m_viewExtentsSet = 0;
    int m_viewportWidth = 0;             // set by the view's size handler, in the window's pixels
    int m_viewportHeight = 0;
    // The window's pixels per logical pixel of the screen (its content scale factor), set with
    // the viewport; the margins are in logical pixels, Pixels() gives them in the window's.
    double m_pixelScale = 1.0;
    int Pixels(int logical) const { return static_cast<int>(logical * m_pixelScale + (logical < 0 ? -0.5 : 0.5)); }
    int m_marginTop = 50;
    int m_marginBottom = 10;
    int m_marginLeft = 10;
    int m_marginRight = 10;
    double m_extentXMax = 100.0;         // mesh extent, widened by 5 % on each side
    double m_extentYMax = 100.0;
    double m_extentXMin = 0.0;
    double m_extentYMin = 0.0;
    double m_extentZMin = 0.0;           // bed-elevation range, not widened
    double m_extentZMax = 0.0;
    double m_windowXMax = 0.0;           // world window shown
    double m_windowYMax = 0.0;
    double m_windowXMin = 0.0;
    double m_windowYMin = 0.0;
    double m_windowZMin = 0.0;
    double m_windowZMax = 0.0;
    int m_backgroundImageShown = 0;
    double m_projectionWidth = 1.0;      // set by the renderer
    std::wstring m_fontFace = L"HELVETICA";
    int m_showAxes = 0;
    int m_inletOutletChoice = 1;         // 1 inlet, 2 outlet
    double m_imageRotation = 0.0;        // degrees
    std::wstring m_imagePath;
    // Per input family, 1 when edited since the parameters were last written: index 1
    // flow initial conditions, 7 bed properties, 2 and 3 the parameter sheet.
    std::array<int, 9> m_inputChanged{};

    // Counts of the sediment model.
    int m_bedSampleCount = 1;
    int m_sizeClassCount = 1;

    // Mesh.
    std::wstring m_bedLoadBoundaryFile;
    std::wstring m_suspendedLoadBoundaryFile;
    int m_meshLayoutKind = 2;            // 2 2D, 3 3D, 4 unstructured, 5 geo-referenced
    int m_levelCount = 0;                // vertical levels (layers + 1)
    int m_bedLayerCount = 3;

    // Case, runs and the open request of the project tree.
    std::wstring m_flowRunName = L"Run-1";
    std::wstring m_sedimentRunName = L"Run-1";
    std::wstring m_caseName = L"Case-1";
    std::wstring m_previousCaseName;
    std::wstring m_scalarVariable;       // also the item text of a tree request
    std::wstring m_vectorVariable;       // also the parent item text of a tree request
    std::wstring m_requestPath;
    int m_requestSubKind = -1;
    // 0 variable item, 1 case file, 2 root, 8 case, 9 and 10 flow and sediment run,
    // 11 shape layer.
    int m_requestKind = 0;
    std::wstring m_previousScalarVariable;
    std::wstring m_previousVectorVariable;
    std::array<unsigned int, 10> m_textureNames{};  // by texture slot, set by the view
    int m_probeNode = 0;                 // 1-based node of the Tabular Data dialog
    int m_treeMenuPending = 0;
    int m_firstCaseConverted = 0;
    // The project had no case folder when it was opened (its first case was made from its
    // own files); unlike the flag above, a run launch leaves it.
    int m_noCaseFolder = 0;
    int m_caseIndex = 1;
    int m_lastBoundaryKind = 1;          // the boundary kind chosen last (1 inlet, 2 outlet, 3 coast)
    // 0 2D, 1 conservative, 2 explicit, 3 flood FEM, 4 flood FVM, 6 3D (k3DModelKind), 7 hybrid
    // (kHybridModelKind), 8 coast; 11 during a run launch.
    int m_modelKind = 0;
    // Change flags of the case's files; value edits raise 1 (water surface, roughness, bed
    // elevation) and 7 (bed material).
    int m_caseFileChanged[9] = {};
    int m_meshImax = 0;
    int m_meshJmax = 0;
    int m_projectHasImage = 0;
    int m_scatterPointsLoaded = 0;
    int m_projectCreated = 0;
    int m_shapeLayersLoaded = 0;
    int m_demLoaded = 0;

    // Loaded-result state of the other modules: 1 intermediate, 2 final, 3 history.
    int m_flow3dResultState = 0;         // also 4: a concentration history
    int m_sediment3dResultState = 0;
    int m_fractionResultState = 0;
    int m_thermalResultState = 0;
    int m_coastSedimentResultState = 0;
    int m_coastMaximaResultState = 0;
    int m_coastMaxHasWaves = 0;
    int m_coastMaxHasSediment = 0;

    // Right-click selection in the project tree.
    std::wstring m_pickedFlowRun;
    std::wstring m_pickedSedimentRun;
    std::wstring m_pickedCaseName = L"Case-1";
    std::wstring m_pickedRunA;
    std::wstring m_pickedRunB;
    int m_pickedCaseIndex = 0;

    // Background image and georeference: origin x, origin y and two rotation terms.
    std::array<double, 4> m_georef{0.0, 0.0, 1.0, 0.0};
    int m_imageGeoreferenced = 0;
    int m_imageTwoPointGeoref = 0;

    // More loaded-result state and counts.
    int m_wqResultState = 0;
    int m_wqConstituentCount = 0;
    int m_chemicalResultState = 0;
    int m_chemicalBedLayerCount = 1;
    int m_waveResultState = 0;
    int m_cohesiveResultState = 0;
    int m_cohesiveClassCount = 0;
    int m_cohesiveBedLayerCount = 8;

    // Shapefile layers, vertical levels, font.
    int m_shapeFileCount = 0;
    std::vector<std::wstring> m_shapeFilePaths;  // the first m_shapeFileCount are in use
    int m_selectedShapeLayer = -1;
    int m_selectedShape = -1;
    int m_georefRotated = 0;  // set with m_georef by SetGeoreference
    int m_useVerticalLevels = 1;
    std::vector<double> m_levels;        // m_levelCount in use
    int m_flow3dLevelCount = 0;
    int m_fontHeight = 14;
    std::array<double, 15> m_range3dMin{};  // by 3D result slot
    std::array<double, 15> m_range3dMax{};

    // World origin and run sources.
    double m_verticalScaleHint = 1.0;
    double m_originX = 0.0;              // subtracted from every coordinate before drawing
    double m_originY = 0.0;
    double m_originZ = 0.0;
    std::wstring m_runSourceFlowRun;
    std::wstring m_runSourceFlowFile;
    std::wstring m_runSourceSedimentRun;
    std::wstring m_runSourceSedimentFile;
    std::wstring m_runSourceNumber = L"0";
    std::wstring m_runSourceExtra = L"1";
    int m_elementKind = -1;              // -1 triangles, -2 quadrilaterals, -3 mixed
    int m_chemicalBedSampleCount = 1;
    int m_chemicalWaterSampleCount = 1;
    // Index window of a large 2D mesh that the mesh plane draws, set by the view.
    int m_visibleIMin = 0;
    int m_visibleIMax = 0;
    int m_visibleJMin = 0;
    int m_visibleJMax = 0;

    // Kept by the view, the renderer and the result readers; the geometry reset leaves
    // them to their owners.
    int m_caseCount = 0;                 // run tables of the case data manager
    int m_flow3dHasPressure = 0;         // pressure flag of the last 3D flow result
    double m_rotationZ2D = 0.0;          // rotation of the 2D view
    std::array<double, 4> m_zoomWindow{};  // x max, y max, x min, y min (stored coordinates)
    int m_viewChanged = 0;               // 1 after every zoom or pan
    int m_panning = 0;                   // 1 while a pan drag moves the view
    std::array<double, 4> m_axisBox{};   // x0, y0, x1, y1: world box of the 2D axes
    // Boundary line colour of each 3D variable: red, green and blue tables.
    std::array<std::array<int, 15>, 3> m_variableColors{};

private:
    CGlobalData& operator=(CGlobalData&&) = default;
};

// The one instance, null until the main view creates it.
extern CGlobalData* g_pGlobalData;

// Creates the shared state and publishes it in g_pGlobalData for its lifetime; the main
// view holds one, and so can a test.
class CGlobalDataOwner {
public:
    CGlobalDataOwner();
    ~CGlobalDataOwner();
    CGlobalDataOwner(const CGlobalDataOwner&) = delete;
    CGlobalDataOwner& operator=(const CGlobalDataOwner&) = delete;

    CGlobalData& Get() { return *m_data; }
    CGlobalData* operator->() { return m_data.get(); }

private:
    std::unique_ptr<CGlobalData> m_data;
    CGlobalData* m_previous = nullptr;
};
