#pragma once
// Operations of the main view that other subsystems provide. Each subsystem installs its
// own function here when it is built (at start-up, before the main frame is made); the view
// leaves out a step whose operation is not installed, so nothing is pretended meanwhile.
#include <functional>
#include <memory>
#include <string>

class CORVA_GUIView;
class CSHPShapeLib;
class wxDC;

struct CViewServices {
    using Step = std::function<void(CORVA_GUIView&)>;
    // A result family of the load hub: (view, path, sub-kind). Each reads its files into
    // the project mesh's fields, chooses and binds the shown variable, writes the titles,
    // records its loaded-result state and rebuilds the variable tree. False stops the hub
    // at once, without its common ending.
    using FamilyLoad = std::function<bool(CORVA_GUIView&, const std::wstring&, int)>;

    // GIS: the shapefile store the view owns, and the measured cross sections brought to
    // the bed of the sediment result just loaded.
    std::function<std::shared_ptr<CSHPShapeLib>()> createShapeLib;
    Step interpolateMeasuredCrossSections;

    // Projects: the project-file reader (non-zero when the file was read and everything it
    // lists reloaded) and "Save Project File".
    std::function<int(CORVA_GUIView&, const std::wstring& path)> readProjectFile;
    Step saveProjectFile;
    // Editing tools: "Save Changes to Current Run", and the edits in force offered for saving
    // before the project is left (Exit, New, Open), each question with Cancel: false when
    // the user cancelled, and nothing was written.
    Step saveChangesToCurrentRun;
    std::function<bool(CORVA_GUIView&)> settleEditsBeforeLeaving;
    // Probes: the monitor points shown re-indexed after a grid-line edit (operation 0 I line
    // inserted, 1 I line deleted, 2 J line inserted, 3 J line deleted); their file waits for
    // the edits to be saved.
    std::function<void(CORVA_GUIView&, int operation, int line)> followMonitorPoints;
    // The case's monitor points read from their file again and shown.
    Step loadMonitorPoints;

    // Shell: the displayed variable (the view installs its own ApplyDisplayVariable) and
    // the 3D plane controls.
    Step applyDisplayVariable;
    Step addPlane;
    Step selchangePlane;
    Step planeIJ;
    Step fillPlanePlotTypes;
    Step changePlanePosition;
    std::function<void(CORVA_GUIView&, const std::wstring& variable)> updatePlaneFields;

    // Probe and XY plots: the plot-type list and "Select I cross section".
    Step fillXYPlotTypes;
    Step selectICrossSection;

    // Result browsing: the project tree's open requests (update hint 90) and the boundary
    // conditions of a case (".nsg" path, read flag).
    Step serveOpenRequest;
    std::function<void(CORVA_GUIView&, const std::wstring& path, int& readStrings)> loadBoundaryConditions;
    // What the tree's requests and the module commands call that other subsystems provide:
    // the background image given back its extent after a case switch (GIS) and the
    // bank-erosion history's fit test CFFOrva2d_eem::CheckBankHistoryNodes on the current
    // mesh (the bank-erosion family).
    Step restoreImageExtent;
    // "Flow History File" and "Sediment History File" of a 3D case (the 3D results family).
    Step flow3DHistoryFile;
    Step sediment3DHistoryFile;
    std::function<bool(CORVA_GUIView&, const std::wstring& path)> checkBankHistoryNodes;
    // Bank-erosion history: before a shown frame is drawn, the moved mesh of that frame
    // (which the bank-erosion opener stores) copied into the project mesh and the scene
    // refitted to it.
    std::function<void(CORVA_GUIView&, int frame)> showBankHistoryMesh;
    // 3D concentrations: CFFOrva2d_eem::LoadConcentration3DResults on the case's ".con3d",
    // which "Flow Intermediate File" reads beside the 3D flow.
    std::function<void(CORVA_GUIView&, const std::wstring& path)> loadConcentration3DResults;

    // Run Simulation: the structure and point-discharge files of the case (boundary
    // conditions; the reader answers whether ".pdis" was read), the time reset of a flow or
    // 3D flow result, the sediment result load and its save with the time reset (result
    // files) and the XY plot of the selected type (probe and XY plots).
    std::function<void(CORVA_GUIView&, const std::wstring& path)> writeOneLineDikeFile;
    std::function<bool(CORVA_GUIView&, const std::wstring& path)> readPointDischargeFile;
    std::function<void(CORVA_GUIView&, const std::wstring& path)> writePointDischargeFile;
    std::function<void(CORVA_GUIView&, const std::wstring& path)> writeWeirAndCulvertFiles;
    std::function<void(CORVA_GUIView&, const std::wstring& path)> resetFlowResultsTime;
    std::function<void(CORVA_GUIView&, const std::wstring& path)> resetFlow3DResultsTime;
    std::function<void(CORVA_GUIView&, const std::wstring& path)> loadSedimentResultFile;
    std::function<void(CORVA_GUIView&, const std::wstring& projectKey, int resetTime)> saveSedimentResultFile;
    Step changeXYPlotSection;

    // History exports and extractions (result files), by the path chosen in their save
    // dialog (the monitor-point extraction: the case's ".his"); false when nothing was
    // written, the failure told.
    std::function<bool(CORVA_GUIView&, const std::wstring& path)> exportFlowHistory;
    std::function<bool(CORVA_GUIView&, const std::wstring& historyPath)> extractMonitorPoints;
    std::function<bool(CORVA_GUIView&, const std::wstring& path)> exportSedimentHistory;
    std::function<bool(CORVA_GUIView&, const std::wstring& path)> extractSedimentHistoryPoints;
    // The bank-erosion history export.
    std::function<bool(CORVA_GUIView&, const std::wstring& path)> exportBankHistory;
    std::function<bool(CORVA_GUIView&, const std::wstring& path)> exportWaterQualityHistory;
    std::function<bool(CORVA_GUIView&, const std::wstring& path)> exportChemicalHistory;
    // Editing tools' "Save Changes": the water-quality, chemical and cohesive results that
    // are loaded written into the run whose files start with `runStem` (a path without
    // extension). False when one could not be written (told), so the edits stay pending.
    std::function<bool(CORVA_GUIView&, const std::wstring& runStem)> saveConstituentResults;

    // GIS: a saved view picture converted into a georeferenced TIFF picture with its world
    // file ("Create AVI" with its TIFF box, which stays disabled while this is missing); false
    // with the text of the failure, which names the file and the system's reason.
    std::function<bool(CORVA_GUIView&, const std::wstring& bmpPath, const std::wstring& tiffPath,
                       const std::wstring& worldPath, std::wstring* failure)>
        exportTiffWithWorldFile;

    // Printing: renders page `page` of the view onto the printer's device context; false
    // when it could not.
    std::function<bool(CORVA_GUIView&, wxDC& dc, int page)> printPage;

    // Boundary conditions: the one-second poll of the sandbag exchange (timer 1).
    Step pollSandbagExchange;
    // Boundary conditions: the sandbag state after a geometry load reset it.
    Step sandbagGeometryLoaded;
    // Simulation wizard: its step list read again after a parameter sheet's OK.
    Step updateWizardStepList;
    // "Set Number of Vertical Layers " (the value dialog): true after OK with the value.
    std::function<bool(CORVA_GUIView&, double& value)> inputVerticalLayerCount;

    // Result readers of the load hub, by family.
    FamilyLoad loadFlowResults;              // 2: 2D flow results and history
    FamilyLoad loadSedimentResults;          // 3: 2D sediment results, history, bank erosion
    FamilyLoad loadBankErosionHistory;       // 3, sub-kind 4 (called by family 3's reader)
    FamilyLoad loadWaterQualityResults;      // 4
    FamilyLoad loadChemicalResults;          // 5
    FamilyLoad loadCohesiveResults;          // 6
    FamilyLoad loadFlow3DResults;            // 7
    FamilyLoad loadConcentration3DHistory;   // 8
    FamilyLoad loadSuspendedLoad3DResults;   // 9
    FamilyLoad loadWaveResults;              // 10
    FamilyLoad loadBedLoadFractions;         // 11
    FamilyLoad loadSubdomainFlowHistory;     // 15
    FamilyLoad loadSubdomainSedimentHistory; // 16
    FamilyLoad loadThermal3DResults;         // 17
    FamilyLoad loadCoastSedimentResults;     // 18
    FamilyLoad loadCoastMaximaResults;       // 19
};

CViewServices& ViewServices();
