#pragma once
// The case data manager of one project: it binds the warehouse to the project's files.
// The catalogue of managers (CFileFilters) creates one per project key and owns it;
// every subsystem finds it by that key. The operations of the other subsystems (mesh,
// terrain and result files, trees, boundary conditions, shapefiles) are members too and
// work on the members below; each is declared here beside its group and defined in the
// file of its subsystem.
#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datastore/binary_file.h"
#include "datastore/case_file_guard.h"
#include "datastore/case_file_stamps.h"
#include "datastore/file_catalogue.h"
#include "datastore/history_channel.h"
#include "datastore/keyed_list.h"
#include "datastore/run_table.h"
#include "datastore/shape_record.h"
#include "platform/seams.h"

class CFFOrva2d_parameters;
class CProgressBar;
class IProjectTreeHost;
class CWareHouse;
class CWHBndNodeString;
class CWHBndNodeStringSet;
class CWHFieldSet;
class CWHScalarField;
class CWHStructuredMesh;
class CWHVectorField;
namespace gis {
class CGeoTiffLibrary;
}

// The image lists of the two trees belong to the UI side, which builds them from the
// bitmap resources of these numbers (16 pixels wide, white transparent); the tree
// builders choose one with ITreeControl::SetImageListKind. A tree shown with the project
// images also gets the 13-pixel check-box state images of bitmap 273.
inline constexpr int kVariableTreeImages = 151;
inline constexpr int kProjectTreeImages = 150;
inline constexpr int kProjectTreeStateImages = 273;

// What the check before a write of case files found: none changed outside, changed and
// the user said to replace them, or changed and kept as the other program left them
// (write nothing).
enum class CaseFilesCheck { Unchanged, Replace, KeepTheirs };
// What a No to replacing them does beside writing nothing: the window reads the case's
// strings, structures and points again, or (a mesh with edits in memory, which reading
// would drop unasked) keeps its edits unsaved, and the next save asks again.
enum class AfterKeepingTheirs { ReadAgain, KeepEdits };

class CFFOrva2d_eem {
public:
    static constexpr int kResultFieldSlotCount = 69;
    static constexpr int kResultFileHandleCount = 11;

    CFFOrva2d_eem();
    virtual ~CFFOrva2d_eem();
    CFFOrva2d_eem(const CFFOrva2d_eem&) = delete;
    CFFOrva2d_eem& operator=(const CFFOrva2d_eem&) = delete;

    std::wstring GetName() const { return m_name; }
    int GetId() const { return -1; }
    // Used by CFileFilters::AddManager before the manager is listed.
    void SetName(const std::wstring& name) { m_name = name; }
    void SetDescription(const std::wstring& text) { m_description = text; }
    void SetWarehouse(CWareHouse* warehouse) { m_wareHouse = warehouse; }
    // The main frame's "Variable View" and "File View" trees.
    void SetDataTree(orva::ITreeControl* tree) { m_dataTree = tree; }
    void SetProjectTree(orva::ITreeControl* tree) { m_projectTree = tree; }

    // ---- Run tables, one per case ----
    // Refused only when a table of that name and a table of that index both exist.
    void AddRunSet(int caseIndex, const std::wstring& caseName);
    // The table moved to the head of the registry, or null.
    CRMRunSet* GetRunSet(int caseIndex) { return m_runSets.FindById(caseIndex); }
    CRMRunSet* GetRunSetByName(const std::wstring& caseName) { return m_runSets.Find(caseName); }
    // 1 when a table was removed, 0 when there was none of that index.
    int RemoveRunSet(int caseIndex);
    void ClearRunSets();

    // What the case loaded last holds here besides its files' records: the series lengths,
    // inlet counts and load factors of its constituent and thermal boundary files, and every
    // open history and result file. Dropped by the view's DropCaseState, so no count of one
    // case is written into another's files and no history of one case plays over another.
    void DropCaseHeldState();

    // ---- Files another window may have written (case_file_guard.cpp) ----
    // Every write of a file of the loaded case passes the guard (m_caseFileGuard): a file
    // another program changed since this window read or wrote it is replaced only on the
    // user's Yes, and files naming the mesh's nodes are written, and models run, only while
    // the mesh on disk is the one the window holds. A command checks itself too, before it
    // changes what the window holds: when one of `paths` was changed outside, the user is
    // asked whether to replace it; on No the command must write nothing, the status bar says
    // so, and the window reads the case's strings, structures, windows and monitor points
    // again (m_readCaseFilesAgain) unless `after` keeps its edits. Paths naming the mesh's
    // nodes are checked against the mesh on disk first.
    CaseFilesCheck CheckCaseFiles(const std::vector<std::wstring>& paths,
                                  AfterKeepingTheirs after = AfterKeepingTheirs::ReadAgain);
    bool MayReplaceCaseFiles(const std::vector<std::wstring>& paths)
    {
        return CheckCaseFiles(paths) != CaseFilesCheck::KeepTheirs;
    }
    // The stamps of the loaded case's files at this window's last read or write of each.
    CCaseFileStamps m_caseFileStamps;
    // Set by the view: the case's strings, structures, point discharges, local-mesh windows
    // and monitor points read into it again and drawn.
    std::function<void()> m_readCaseFilesAgain;
    // Set by the view: the whole case read again, as its Load reads it (edits in memory go).
    std::function<void()> m_readCaseAgain;
    // Set by the view: whether edits of the mesh or its values are not saved.
    std::function<bool()> m_editsUnsaved;
    CCaseFileGuard m_caseFileGuard{*this};

    // ---- Case folders ----
    // Finds the case folders of the project described by m_projectFolder and
    // m_caseFileStem, converts a project of the flat layout into a first case folder,
    // creates the parameter record when missing and rebuilds the run table of every case
    // number up to the highest found (m_runSetCount).
    void ScanCases();

    // ---- Case side files, on the current mesh (m_mesh, m_fieldSet, m_ni, m_nj) ----
    int WriteChemicalSamples(const std::wstring& bedPath, const std::wstring& waterPath);
    void ReadChemicalSamples(const std::wstring& bedPath, const std::wstring& waterPath);
    void ReadCoastalStructureIndex();
    // The writers of these side files name their file in the current case folder, or write
    // to the path given (a new case); false when the file could not be written (told).
    bool WriteCoastalStructureIndex();
    bool WriteCoastalStructureIndex(const std::wstring& path);
    void ReadBedTemperature();
    bool WriteBedTemperature();
    bool WriteBedTemperature(const std::wstring& path);

    // ---- Edits of the mesh and its values that the window holds unsaved ----
    // Set by the view: the user settles them (saves them into the case or into a new one, or
    // says to do nothing) before the case's mesh is written from the window. False when the
    // user said to do nothing: the caller then writes nothing. No edit pending, or no view:
    // true at once.
    std::function<bool()> m_settleUnsavedEdits;
    bool SettleUnsavedEdits() { return !m_settleUnsavedEdits || m_settleUnsavedEdits(); }
    // Whether `path` names the loaded case's mesh file.
    bool IsCaseMeshFile(const std::wstring& path) const;

    // ---- Mesh, level, terrain and bed files (geo_mesh_reader.cpp, geo_mesh_writer.cpp,
    // vertical_levels.cpp, terrain_inputs.cpp, bank_line_file.cpp, results_sediment/bed_file.cpp) ----
    // Loads the case geometry into data set 0 under meshName. The file is read and checked
    // whole first: a file that cannot be read is reported and leaves the case as it was.
    void ReadGeoMesh(const std::wstring& path, const std::wstring& meshName);
    // Who writes the mesh: a command of the window, which first has the edits it holds
    // unsaved settled when it writes the case's own mesh (SettleUnsavedEdits), or the commit
    // of those edits itself.
    enum class MeshWrite { FromWindow, EditCommit };
    // Writes the current mesh; a file that cannot be written is reported, and one another
    // program changed since this window read or wrote it is replaced only when the user says
    // so (CheckCaseFiles). Returns 1 when the file was written.
    int WriteGeoMesh(const std::wstring& path);
    // The same, with the level file of a 3D case left as it is when writeLevelFile is
    // false (the vertical distribution has just written its stretched levels there).
    int WriteGeoMesh(const std::wstring& path, bool writeLevelFile, MeshWrite write = MeshWrite::FromWindow);
    // The case's levels stretched by E, D, S into its level files and its mesh file; the
    // edits the window holds unsaved are settled first.
    void BuildVerticalDistribution(const std::wstring& levelPath, int E, double D, double S);
    void DistributeVerticalLayers(int E, double D, double S, double criticalAngle);
    // The ".given.fu3" of the current mesh from its "3D Bed Level", the strings of "3D_EDS"
    // and the stretching E, D, S: nothing without the two. A file that cannot be written
    // is reported; true when it was written.
    bool WriteBedLevelDistribution(const std::wstring& path, int E, double D, double S);
    void ReadInternalBankLine();
    bool WriteInternalBankLine();
    bool WriteInternalBankLine(const std::wstring& path);
    // 1 on success, 0 when the file is refused (the warehouse is then unchanged).
    int ReadMeasuredCrossSections(const std::wstring& path);
    void ReadScatterPoints(const std::wstring& path);
    // The DEM mesh (id 1000, "DEM") of data set 0 from an ESRI ASCII grid; false when the
    // file was refused (told) and the data set left as it was.
    bool ReadDemGrid(const std::wstring& path);
    // Returns 1 when the file was written.
    int SaveBedFile(const std::wstring& path, const std::wstring& meshName);
    void LoadBedFile(const std::wstring& path);
    // ---- end of the mesh, level, terrain and bed files ----

    // ---- ESRI ASCII grids (gis/ascii_grid_export.cpp, gis/dem_bounding_mesh.cpp) ----
    // The displayed variable of the current mesh sampled on a grid of that cell size and
    // written as an ESRI ASCII grid; `regular` 1 takes the rectangular-mesh method, 0 the
    // triangle search. False, after its message, when nothing was written (an existing
    // file then stays as it was).
    bool ExportAsciiGrid(const std::wstring& path, double cellSize, int regular);
    // The same variable as a float32 GeoTIFF of that cell size by the triangle search, with its
    // world file (gis/geotiff_export.cpp). False, after its message, when the TIFF or the
    // world file was not written; a TIFF not written leaves an existing one as it was. The
    // keys are written through `library`, by default the libgeotiff the program was built with.
    bool ExportGeoTiff(const std::wstring& tiffPath, const std::wstring& worldPath, double cellSize,
                       const gis::CGeoTiffLibrary* library = nullptr);
    // A 2 x 2 mesh file whose corners enclose the cells of the DEM that hold data; sets
    // m_demCellSize. False, after its message, when nothing was written: the DEM cannot
    // be read, its cell size is not positive or no cell holds data.
    bool WriteDemBoundingMesh(const std::wstring& meshPath, const std::wstring& demPath);

    // ---- Boundary strings, the ".nsg" file, the compiled model inputs and the 3D
    // sub-domains (boundary/) ----
    // Index ranges are 0-based and sorted. Refusals are told to the user; 1 when accepted.
    int ValidateNodeString(int i1, int i2, int j1, int j2);
    int AddNodeString(double x1, double y1, double x2, double y2);
    int HitTestNodeString(double x, double y);
    void ModifyNodeString(double x1, double y1, double x2, double y2);
    void DeleteNodeString(double x, double y, int ask);
    // Writes set 0 to the ".nsg" file, then compiles the model inputs. False only when the
    // file could not be written (told); declining to write an empty set is no failure.
    bool WriteBoundaryConditions(const std::wstring& path);
    // 1 when the file was read; 0 when it cannot be opened or is refused (set 0 stays).
    int ReadBoundaryConditions(const std::wstring& path);
    // A run's copy of ".nsg" read into `strings`, a set of its own: nothing of the case (set
    // 0 and its companions, the rain series, the files) changes, and a series file that is
    // not found keeps its name unasked. 1 when read; 0 as ReadBoundaryConditions.
    int ReadRunBoundaryConditions(const std::wstring& path, CWHBndNodeStringSet& strings);
    // `strings` written as the ".nsg" file at `path`, nothing compiled; false when the file
    // could not be written (told).
    bool WriteBoundaryStrings(const CWHBndNodeStringSet& strings, const std::wstring& path);
    // The name to keep for a series file read from ".nsg": the name, its bare file name in
    // the case folder, a copy the user found, or, when none is found, the name as read.
    void ResolveSeriesFile(int i1, int i2, int j1, int j2, const std::wstring& name, std::wstring& stored, int kind);
    // 1 when all eight inputs (and the rain series) were written; 0 leaves the previous ones
    // as they were; -1 after a file could not be written (said with the file and the
    // system's reason).
    int CompileBoundaryInputs(const std::wstring& path);
    int WriteRainSeries(const std::wstring& path);
    int ReadRainSeries(const std::wstring& path);
    void ReadSubdomainFile(const std::wstring& path);
    int CreateLocalMeshCases(const std::wstring& path);
    // After edits of the mesh's size saved into the case itself: the window list and every
    // window's unrefined mesh written again from "3D_MESH" (which followed the edits), and
    // the window line of each existing local case's sub-domain file with it, its refinement
    // factors kept. What else the local cases hold is theirs (their parameters and results)
    // and stays. 1 when all was written.
    int ShiftLocalMeshCases(const std::wstring& path);
    // Before window k (1-based) of "3D_MESH" is removed: deletes its case folder (only when
    // it holds nothing but regular files) and its sub-domain results and unrefined mesh,
    // and numbers the folders and files of the later windows down by one. 1 when done, 2
    // when some file could not be renamed (its target was taken), 0 when nothing was done
    // (no such window, a case folder outside the project, a folder that is not only files).
    int RemoveLocalMeshCase(const std::wstring& subdomainPath, int k);
    // Before a window is appended to "3D_MESH" as number n + 1 (every other window keeps
    // its number): removes the model's sub-domain results left under that number. False,
    // with nothing done, when a local case folder of that number is there already (of a
    // window no longer in the set, which the new one must not take over).
    bool PrepareAppendedLocalMeshCase(const std::wstring& subdomainPath);
    CWHBndNodeString* m_currentString = nullptr;  // in set 0, not owned
    std::array<int, 8> m_wqInletCounts{};
    int m_chemicalInletCount = 0;
    // Hydraulic structures (".ldk", ".levee", ".weir" with ".culvt") and point discharges
    // (".pdis"). Readers return 1 when read, 0 when a file cannot be opened or is refused
    // (the set then stays as it was); entries outside the mesh are left out and reported.
    int ReadOneLineDikeFile(const std::wstring& path);
    // The writers answer false when the file could not be written.
    bool WriteOneLineDikeFile(const std::wstring& path);
    int ReadLeveeBreachFile(const std::wstring& path);
    void WriteLeveeBreachFile(const std::wstring& path);
    int ReadWeirAndCulvertFiles(const std::wstring& weirPath);
    void WriteWeirAndCulvertFiles(const std::wstring& weirPath);
    int ReadPointDischargeFile(const std::wstring& path);
    bool WritePointDischargeFile(const std::wstring& path);
    // Structures: the line checks (sorted 0-based range), the add of a string snapped to
    // two world points (checkKind 0 line, 1 levee, 2 gate type, 3 culvert end; its kind is
    // -1 until the caller sets it), and the delete at a point with the culvert guard. The
    // removal unpairs a culvert partner and keeps the gate numbers contiguous.
    int ValidateLineStructure(int i1, int i2, int j1, int j2);
    int AddHydraulicStructure(double x1, double y1, double x2, double y2, int checkKind);
    void DeleteHydraulicStructure(double x, double y, int ask);
    void RemoveHydraulicStructure(CWHBndNodeString* structure);
    // Point discharges: the add over the node rectangle of two world points (refused when
    // it overlaps another), the hit test (the found one becomes current) and the delete.
    int AddPointDischarge(double x1, double y1, double x2, double y2);
    int HitTestPointDischarge(double x, double y);
    void DeletePointDischarge(double x, double y, int ask);
    CWHBndNodeString* m_currentStructure = nullptr;        // in "OneLineDike", not owned
    CWHBndNodeString* m_currentPointDischarge = nullptr;   // in "POINTDISCHARGE", not owned
    // ---- end of the boundary strings ----

    // ---- 2D flow results and history (results_flow/), on the current mesh ----
    // Reads a ".flw"/".mdw" file whole and checks it before any field changes; a damaged
    // file is reported and leaves the fields as they were.
    void LoadFlowResults(const std::wstring& path, const std::wstring& meshName);
    // True when the file was written; a file that cannot be written is reported and the old
    // one stays as it was. The time reset likewise.
    bool SaveFlowResults(const std::wstring& path, const std::wstring& meshName);
    bool ResetFlowResultsTime(const std::wstring& path);
    // A tag containing "subdomain" reads the history over its sub-domain window. The
    // history-wide ranges are scanned at once with `withRanges`, otherwise when first needed.
    // False when the history could not be opened or holds no whole frame: the flow history
    // open before, if any, stays open as it was.
    bool OpenFlowHistory(const std::wstring& path, const std::wstring& tag, bool withRanges = false);
    // The flow history closed with its frame times; for a history opened beside another
    // (sediment, water quality, chemical), which goes without flow when its own is refused.
    void CloseFlowHistory();
    // The same over a window already chosen (the sediment history's).
    bool OpenFlowHistoryOverWindow(const std::wstring& path, const std::array<int, 5>& window, bool withRanges);
    void ReadFlowHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                              const int& rangeMode, const double& rangeMin, const double& rangeMax);
    // True when every record of frame 1 carries its node's number; false for a file that
    // cannot be read.
    bool CheckFlowHistoryNodes(int ni, int nj, const std::wstring& path);
    // The history-wide ranges of the open flow history, from one pass over the file, made
    // once per opened history when a range mode first needs them.
    void ScanFlowHistoryRanges();
    static void SeekRelativeLarge(orva::BinaryReader& stream, std::int64_t offset, int backward);
    std::vector<double> m_flowFrameTimes;  // time of each whole frame of the flow history
    bool m_flowRangesScanned = false;
    // Writes one series file ".mnt_k" per point of the ".mon" file beside the history,
    // read from the history at `historyPath` in one pass. False when nothing could be
    // written (the failure told); a missing ".mon" file writes nothing and is no failure.
    bool ExtractMonitorPoints(const std::wstring& historyPath);
    // Writes every frame of the open flow history, over the nodes of the case's ".sel"
    // file or all record nodes, to `path`. False when no history is open or the file
    // could not be written (told).
    bool ExportFlowHistory(const std::wstring& path);
    // ---- end of the 2D flow files ----

    // ---- Waves, bank erosion and the coastal results (results_flow/), on the current mesh;
    // over the whole mesh, without a node window ----
    // The result texts are read whole and checked before any field changes: false for a
    // file that cannot be read or holds fewer values than the mesh needs (told).
    bool LoadWaveResults(const std::wstring& path);
    // The openers show frame 1 and set the history-wide ranges; false when the history
    // cannot be read or holds no whole frame (told).
    bool OpenWaveHistory(const std::wstring& path);
    // Kind 9; the export writes the frame as a ".wave_mdw" text.
    void ReadWaveHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                              const int& rangeMode, const double& rangeMin, const double& rangeMax);
    // True when every record of frame 1 carries its node's number.
    bool CheckBankHistoryNodes(int ni, int nj, const std::wstring& path);
    // Shows frame 1 and keeps one moved mesh per frame in data set 0 ("BankMesh_" n, id
    // -n). False when the history cannot be read, holds no whole frame or its meshes would
    // not fit in memory (told); no mesh is built then.
    bool OpenBankHistory(const std::wstring& path);
    // Kind 2; the export writes the frame as ExportBankHistory writes one.
    void ReadBankHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                              const int& rangeMode, const double& rangeMin, const double& rangeMax);
    // Every frame of the open bank-erosion history as text, written atomically. False when
    // none is open, and when a frame cannot be read or the file written (told).
    bool ExportBankHistory(const std::wstring& path);
    bool LoadCoastSedimentResults(const std::wstring& path);
    bool OpenCoastSedimentHistory(const std::wstring& path);
    // Kind 11; the export writes the frame as a ".sed_mdw" text and loads nothing.
    void ReadCoastSedimentHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                                       const int& rangeMode, const double& rangeMin, const double& rangeMax);
    // Reads "_MAXVars.dat" into fields 61 to 68 and sets the coast-maximum flags of the
    // shared state; false, with nothing changed, when the file holds fewer blocks than
    // its flags call for (told).
    bool LoadCoastMaxResults(const std::wstring& path);
    // ---- end of the waves, bank erosion and coastal results ----

    // ---- 2D sediment results, history and exports (results_sediment/), on the current
    // mesh ----
    // 1 when the file was read; 0 when the bed file is empty or missing, the class or layer
    // counts differ from the bed file's or the file is damaged (each told; the fields stay
    // as they were).
    int LoadSedimentResults(const std::wstring& path);
    // With resetTime 0 writes the sediment fields of the mesh; with 1 sets the time of the
    // existing file to zero, the rest of it byte for byte. False when nothing was written
    // (told); the old file then stays as it was.
    bool SaveSedimentResults(const std::wstring& path, const std::wstring& meshName, int resetTime);
    bool ResetSedimentResultsTime(const std::wstring& path);
    // Opens a ".sed"/".sed_r" history with its bed file and paired flow history and shows
    // frame 1. A tag containing "subdomain" reads it over its sub-domain window. 1 when
    // opened; 0 when the bed file is empty or missing or the history does not fit the
    // mesh and bed file (told).
    int OpenSedimentHistory(const std::wstring& path, const std::wstring& tag);
    // The frame reader of the sediment history, with the paired flow frame nearest in
    // time; the export writes the frame as a sediment result text.
    void ReadSedimentHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                                  const int& rangeMode, const double& rangeMin, const double& rangeMax);
    // 1 when every record node's first composition record of frame 1 carries its number.
    int CheckSedimentHistoryNodes(int ni, int nj, const std::wstring& path);
    // The text exports of the open sediment history with its flow history, in one pass.
    // False when a history has no frame or the file could not be written (told).
    bool ExportSedimentHistory(const std::wstring& path);
    bool ExtractSedimentHistoryPoints(const std::wstring& path);
    // The frame shape of the open sediment history: its nodes, layers, classes and the
    // mode whose transport pairs its frames hold.
    struct SedimentFrameShape {
        std::int64_t nodes = 0;
        int layers = 0;
        int classes = 0;
        int pairMode = 0;
    };
    SedimentFrameShape m_sedimentShape;
    std::vector<char> m_sedimentFrameBuffer;  // the flow frames share m_frameBuffer
    std::wstring m_sedimentResultPath;  // the sediment result file read last
    double m_sedimentResultTime = 0.0;  // its time, or the time of the frame read last
    // ---- end of the 2D sediment files ----
    // ---- 3D results (results_flow/): per-layer values of the 3D model kind sliced into
    // the plane fields "<variable>_IJ_k", "_KI_j" and "_JK_i" of the current mesh ----
    // Every reader checks its whole file before a field changes: a file shorter than the
    // mesh needs is reported and leaves the fields as they were.
    struct PlaneVariable {
        std::wstring name;
        // Level k's I x J values, levels in order; a level missing or null reads zeros.
        std::vector<const double*> levels;
    };
    // Re-creates the plane fields of each variable from its per-layer field, stamped with
    // `time`, one progress step per plane; `refillElevation` also refills the vertical
    // "Initial Bed Elevation" planes from the horizontal ones.
    void BuildPlaneSlices(const std::vector<PlaneVariable>& variables, int levels, double time,
                          CProgressBar* progress = nullptr, bool refillElevation = true);
    // The 3D readers: true when the file was taken; false when it was missing or refused
    // (told), the fields then as they were.
    bool LoadFlow3DResults(const std::wstring& path);
    // True when the file was written (atomically); false, told, without 3D flow planes.
    bool SaveFlow3DResults(const std::wstring& path, int resetTime);
    // True when the file was rewritten with time 0; a file that cannot be read whole is
    // told and stays as it was.
    bool ResetFlow3DResultsTime(const std::wstring& path);
    // True when the history is open on at least one whole frame.
    bool OpenFlow3DHistory(const std::wstring& path);
    void ReadFlow3DHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                                const int& rangeMode, const double& rangeMin, const double& rangeMax);
    // Whether the open 3D flow history's level records carry a pressure: the layout its
    // size fits, else the pressure flag of the last 3D flow result.
    int m_flow3dHistoryPressure = 0;
    bool LoadSuspendedLoad3DResults(const std::wstring& path);
    bool OpenSuspendedLoad3DHistory(const std::wstring& path);
    void ReadSuspendedLoad3DHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                                         const int& rangeMode, const double& rangeMin, const double& rangeMax);
    bool LoadConcentration3DResults(const std::wstring& path);
    bool OpenConcentration3DHistory(const std::wstring& path);
    void ReadConcentration3DHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                                         const int& rangeMode, const double& rangeMin, const double& rangeMax);
    bool LoadThermal3DResults(const std::wstring& path);
    bool OpenThermal3DHistory(const std::wstring& path);
    void ReadThermal3DHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                                   const int& rangeMode, const double& rangeMin, const double& rangeMax);
    // ---- end of the 3D results ----

    // ---- Water-quality, chemical and cohesive-sediment results and histories
    // (results_sediment/), on the current mesh ----
    // Reads a ".wq_mdw" text into the eight constituent fields. False when the file cannot
    // be read or ends before every record node's eight values (told; the fields stay).
    bool LoadWaterQualityResults(const std::wstring& path, const std::wstring& name);
    // False when the fields are missing or the file could not be written (told; the old
    // file then stays as it was).
    bool SaveWaterQualityResults(const std::wstring& path);
    // Opens a water-quality history (n = m_wqConstituentCount values per record node) and
    // the flow history beside it when none is open, and shows frame 1. False when n is not
    // 1 to 8 or the history holds no whole frame (told).
    bool OpenWaterQualityHistory(const std::wstring& path);
    // The frame reader of kind 3; the export writes the frame as a ".wq_mdw" text.
    void ReadWaterQualityHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                                      const int& rangeMode, const double& rangeMin, const double& rangeMax);
    // Every frame of the open water-quality history as text, with the flow history read in
    // step. False when no history is open, a frame cannot be read or the file could not be
    // written (told).
    bool ExportWaterQualityHistory(const std::wstring& path);
    double m_wqFrameInterval = 0.0;  // time between frames 2 and 3 of the open history
    // Reads a ".ch_mdw" text into the chemical fields of L = m_chemicalBedLayerCount bed
    // layers. False when its header is refused (a time below -1000 or beyond 1e40, a
    // negative option, a file that cannot be read) or its body is damaged (told; the
    // fields stay).
    bool LoadChemicalResults(const std::wstring& path, const std::wstring& name);
    bool SaveChemicalResults(const std::wstring& path);
    // Opens a ".ch_his" history and shows frame 1. Frame 1's bed-layer counts give the
    // frame size; a later frame with other counts ends the frames there (told). False when
    // the first frame is refused or cannot be read (told; the fields stay).
    bool OpenChemicalHistory(const std::wstring& path);
    void ReadChemicalHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                                  const int& rangeMode, const double& rangeMin, const double& rangeMax);
    // Every frame of the open chemical history as text; false, writing no file, when none
    // is open, and when a frame cannot be read or the file written (told).
    bool ExportChemicalHistory(const std::wstring& path);
    std::vector<std::int32_t> m_chemicalLayerCounts;  // b per record node of the open history
    // The ".id_bed" file of a result or history: its folder, the project's base name.
    static std::wstring CohesiveBedIdPath(const std::wstring& resultPath);
    // Reads the two id fields; false when the file cannot be read or is short (the
    // fields then stay as they were).
    bool LoadCohesiveBedIds(const std::wstring& path);
    // 0 when an id field is missing (nothing written) or the file could not be written
    // (told), 1 otherwise.
    int SaveCohesiveBedIds(const std::wstring& path);
    // Reads a ".cs_mdw" text of C classes (from the file) and Lc = m_cohesiveBedLayerCount
    // bed layers, then the ".id_bed" beside it. False when the file cannot be read or is
    // damaged (told; the fields stay).
    bool LoadCohesiveResults(const std::wstring& path);
    // Writes the ".cs_mdw" text and the ".id_bed" beside it; false when either could not
    // be written (told) or the fields are missing.
    bool SaveCohesiveResults(const std::wstring& path);
    // Opens a cohesive history with the ".id_bed" beside it and shows frame 1. False when
    // its first frame is refused or cannot be read (told; the fields stay).
    bool OpenCohesiveHistory(const std::wstring& path);
    // Kind 5. A frame whose C differs from the opened history's is not read (told once).
    void ReadCohesiveHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                                  const int& rangeMode, const double& rangeMin, const double& rangeMax);
    int m_cohesiveClassCount = 0;   // C of the file or frame read last
    int m_cohesiveHistoryLayers = 0;  // Lc the open cohesive history was opened with
    bool m_cohesiveClassChangeTold = false;
    std::vector<char> m_constituentFrameBuffer;
    // ---- end of the water-quality, chemical and cohesive files ----

    // ---- Project and variable trees (project_tree.cpp, case_tree_items.cpp,
    // case_tree_updates.cpp, variable_tree.cpp) ----
    // The project tree's host keeps the catalogue, the case count and the filled flag.
    void SetProjectTreeHost(IProjectTreeHost* host) { m_projectTreeHost = host; }
    // The "Model View" command: stores the tree's view mode and rebuilds the tree.
    void SetModelView(int mode);
    // Empties the project tree and, with a project key set, builds it again in full.
    void RefreshProjectTree();
    // Root, "Simulation" with the case items and their result groups, "Auxiliary Layers"
    // with the loaded layers, and a fresh catalogue; runs the case scan.
    void BuildProjectTreeRoot(const std::wstring& projectKey);
    // The file and run items of every case (after BuildProjectTreeRoot).
    void InsertFlowAndConstituentItems();
    void InsertSedimentItems();
    // Brings one case up to date after a command changed its folder. Operation 0 rescan,
    // 1 add case, 2 delete case, 3 and 4 remove the picked flow or sediment run, other
    // values look for new files only. Nothing happens for a case number below 1.
    void UpdateCaseInProjectTree(int caseNumber, int operation);
    // Empties the variable tree and fills it from the loaded-result state.
    void RebuildDataTree();
    void FillInitialConditions(const std::wstring& projectKey, int bedLayerCount);
    void FillFlowResults();
    void FillSedimentResults(int classCount);
    void FillWaveResults();
    // The coastal sediment and coastal maxima groups under `parent`: the wave group, or the
    // root when no wave results are loaded.
    void FillCoastResults(orva::TreeItem parent);
    void FillCohesiveResults();
    void FillWaterQualityResults();
    void FillChemicalResults();
    void FillThermalResults();

    IProjectTreeHost* m_projectTreeHost = nullptr;  // not owned
    int m_projectTreeViewMode = 0;  // 1 once the "Model View" command asked for it
    // The variable tree's root, and per group its item with the handles of the items
    // filled under it, by slot.
    struct DataTreeGroup {
        orva::TreeItem item = orva::kTreeNone;
        std::vector<orva::TreeItem> slots;
    };
    enum DataTreeGroupIndex {
        kInitialGroup, kFlowGroup, kSedimentGroup, kWaveGroup, kCoastSedimentGroup, kCoastMaxGroup,
        kWaterQualityGroup, kChemicalGroup, kThermalGroup, kCohesiveGroup, kDataTreeGroupCount
    };
    orva::TreeItem m_dataRootItem = orva::kTreeNone;
    std::array<DataTreeGroup, kDataTreeGroupCount> m_dataGroups{};
    // ---- end of the trees ----

    // Identity and binding.
    std::wstring m_name;         // the project key
    std::wstring m_description;  // given at registration (the project key again)
    std::wstring m_meshName;     // name of the current mesh and its field set in data set 0
    std::wstring m_projectFolder;  // the project key up to and including its last separator
    std::wstring m_caseFileStem;   // the project name: the case files are this plus their extension
    CWareHouse* m_wareHouse = nullptr;  // not owned

    // Mesh and sediment dimensions kept for the readers.
    double m_demCellSize = 30.0;
    int m_ni = 0;
    int m_nj = 0;
    std::vector<char> m_frameBuffer;  // scratch buffer of the history frame readers
    double m_flowHeaderValue = 0.0;  // second header value of the flow file or frame read last
    int m_flowHeaderCount = 0;       // header integer of the flow result file read last
    // The second header value and the two header integers of the 3D flow result read
    // last, written back unchanged.
    double m_flow3dHeaderValue = 0.0;
    long long m_flow3dHeaderInts[2] = {0, 0};
    int m_sedimentTransportMode = 0;
    int m_bedLayerCount = 3;
    int m_sizeClassCount = 1;
    double m_bedHeaderValue = 0.05;
    int m_bedHeaderCount = 0;

    // History channels, one per HistoryKind: the open file (kept open while the history
    // is shown), its path, the bytes of one frame, the whole frames and the frame read last.
    std::array<CHistoryChannel, kHistoryKindCount> m_histories;
    CHistoryChannel& History(HistoryKind kind) { return m_histories[kind]; }

    // Node window of the flow and sediment histories: first I, first J, end I, end J
    // (0-based, ends exclusive) and the sub-domain number.
    std::array<int, 5> m_historyWindow{};

    // Handles of the history readers that read with the C library's file functions;
    // null until one is opened.
    std::array<std::unique_ptr<CBinaryFile>, kResultFileHandleCount> m_resultFiles;

    // Trees. The tree controls are the main frame's; the manager only points at them.
    orva::ITreeControl* m_dataTree = nullptr;
    orva::ITreeControl* m_projectTree = nullptr;
    std::unique_ptr<CFMFileManager> m_fileCatalogue;  // made by the project-tree builder
    orva::TreeItem m_rootItem = orva::kTreeNone;
    orva::TreeItem m_simulationItem = orva::kTreeNone;
    orva::TreeItem m_auxiliaryItem = orva::kTreeNone;
    // Case items of the project tree by case number; entry 0 stays empty.
    std::vector<orva::TreeItem> m_caseItems;

    // Model data.
    // Cached result fields by result field slot (kResultFieldSlotCount entries once a
    // reader sized it; the fields belong to the field set).
    std::vector<CWHScalarField*> m_fieldSlots;
    std::vector<CWHScalarField*> m_sedimentFieldSlots;
    // Node-string sets of data set 0 (owned by the warehouse).
    CWHBndNodeStringSet* m_structureStrings = nullptr;  // "OneLineDike"
    CWHBndNodeStringSet* m_boundaryStrings = nullptr;
    CWHBndNodeStringSet* m_dischargeStrings = nullptr;  // "POINTDISCHARGE"
    CWHBndNodeStringSet* m_subdomainStrings = nullptr;
    std::unique_ptr<CFFOrva2d_parameters> m_parameters;  // the run-parameter record
    KeyedList<CRMRunSet, KeyedAddPolicy::NameAndId, KeyedLookup::Linear> m_runSets;  // one run table per case, head first
    int m_runSetCount = 0;           // after a scan: the highest case number found
    CWHStructuredMesh* m_mesh = nullptr;  // the current mesh (owned by the warehouse)
    CWHFieldSet* m_fieldSet = nullptr;    // its field set (owned by the warehouse)
    CWHBndNodeStringSet* m_wqStrings = nullptr;  // "WQBNDSTRING"
    CWHBndNodeStringSet* m_chStrings = nullptr;  // "CHBNDSTRING"
    // ---- Constituent and thermal boundary series (boundary/constituent_boundary_files.cpp,
    // boundary/thermal_boundary_file.cpp) ----
    // The water-quality and chemical entry points take any path in the case folder and use
    // its folder; the cohesive and the series functions take the file's full path. Readers
    // report through the message seam and keep the strings read before a failure; writers
    // replace the file atomically and return false when they wrote nothing.
    void ReadCohesiveBoundaryFile(const std::wstring& path);
    bool WriteCohesiveBoundaryFile(const std::wstring& path);
    void ReadChemicalBoundaryFile(const std::wstring& pathInCaseFolder);
    bool WriteChemicalBoundaryFile(const std::wstring& pathInCaseFolder);
    void ReadChemicalBoundarySeries(const std::wstring& path);
    bool WriteChemicalBoundarySeries(const std::wstring& path);
    void ReadWaterQualityBoundaryFiles(const std::wstring& pathInCaseFolder);
    bool WriteWaterQualityBoundaryFiles(const std::wstring& pathInCaseFolder);
    // k is the constituent, 1 to 8.
    void ReadWaterQualityBoundarySeries(int k, const std::wstring& path);
    bool WriteWaterQualityBoundarySeries(int k, const std::wstring& path);
    void ReadThermalBoundaryFile(const std::wstring& pathInCaseFolder);
    bool WriteThermalBoundaryFile(const std::wstring& pathInCaseFolder);

    std::array<int, 8> m_wqSeriesLength{};       // per constituent: longest load series
    std::array<double, 8> m_wqLoadFactor{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    // m_wqInletCounts and m_chemicalInletCount (line 1's count) are kept with the boundary strings.
    int m_chSeriesLength = 0;
    int m_csSeriesLength = 0;
    int m_csInletCount = 0;
    int m_thSeriesLength = 0;
    int m_thInletCount = 0;
    CWHBndNodeStringSet* m_csBoundaryStrings = nullptr;  // "CSBNDSTRING"
    CWHBndNodeStringSet* m_thBoundaryStrings = nullptr;  // "THBNDSTRING"
    // ---- end of the constituent and thermal boundary series ----
    // ---- Shapefile layers and the shapefile export (gis/) ----
    // Loads the ".shp" at `path` (full path with its extension): append 0 replaces every
    // loaded shape, 1 adds the file's shapes as the next layer; every layer is coloured
    // again. A missing ".shx" or ".dbf" or a file that cannot be opened is told and leaves
    // the shapes and the layer counter as they were (false); records that cannot be read
    // are skipped and their number told.
    bool ImportShapefile(const std::wstring& path, int append);
    // The project mesh as "_GEO", "_BND", chosen fields as "_FIELD" (after the exporter
    // dialog) and the velocity arrows as "_VEL", beside `path` and named by its stem. Each
    // set replaces an old one only when all three of its files were written; the first
    // set that cannot be written is told and ends the export (false).
    bool ExportShapefiles(const std::wstring& path, int scaleToVelocity, double cellLength, double meanSpeed,
                          double scaleFactor, int iStep, int jStep);
    // Imported shapes of all layers, layer after layer, m_shapeCount of them.
    int m_shapeCount = 0;
    std::vector<CSHPObject> m_shapes;
    int m_shapeLayerCounter = 0;  // layers loaded since the last replacing import
};
