#pragma once
// Restoring a project from its project file: view window and rotation, runs, case and
// model kind, the geometry, the flow and sediment results or histories, scatter points,
// background picture and shapefile layers, then the display settings and the shown
// variable. Files that moved are looked for beside the project; files that cannot be
// found are asked for.
#include <array>
#include <string>

#include "project/project_file.h"
#include "project/project_view_members.h"

class CGlobalData;

// What the reader needs of the main view: its load hub, the loaders of the layers, the
// history player and the scene. History kinds: 0 flow, 1 sediment, 6 3D flow, 8 3D
// suspended load.
class IProjectReaderHost {
public:
    virtual ~IProjectReaderHost() = default;
    // Non-zero when stem + ".geo" passes the geometry check (a failure has been reported).
    virtual int CheckGeometryFile(const std::wstring& stem) = 0;
    virtual void LoadDataFile(int family, const std::wstring& path, int subKind) = 0;
    virtual int HistoryFrameCount(int historyKind) = 0;
    virtual void OpenHistoryPlayer(int historyKind, int frameCount) = 0;
    virtual void SetRotation(double x, double y, double z) = 0;
    virtual void LoadScatterPoints(const std::wstring& path) = 0;
    virtual void ImportScatterPoints() = 0;
    virtual void LoadBackgroundImage(const std::wstring& path) = 0;
    virtual void ImportBitmapImage() = 0;
    // projections: the three choices shared by the layers of one read (-1 before the first).
    virtual void AddShapeLayer(const std::wstring& shpPath, int firstLayerFlag, std::array<int, 3>& projections) = 0;
    virtual void RefreshProjectTree() = 0;
    // The restored settings into the renderer, its legend and texts and the plane.
    virtual void ApplyDisplaySettings(const ProjectFileContent& content) = 0;
    // The restored range of the shown variable, then the variable shown.
    virtual void ShowRestoredVariable(const ProjectFileContent& content) = 0;
};

// True when the file was read to the end (even when some listed files were not loaded);
// false when it is missing, does not load, belongs to a project whose name has blanks or
// names a geometry file that no longer exists (the geometry path is then the project
// key's ".geo").
bool ReadProjectFile(const std::wstring& path, ProjectViewMembers& view, CGlobalData& global,
                     IProjectReaderHost& host);

// What opening the project of `projectKey` loads, known before anything of the open
// project is given up: the case and mesh file its project file names, as the reader takes
// them, or without a project file that reads, the newest case's mesh. Empty when the
// project has no case folder yet (the open makes Case-1 from the project's own files).
struct OpenedCase {
    std::wstring caseName;
    std::wstring geometryPath;
    int modelKind = 0;
};
OpenedCase CaseOpenedWith(const std::wstring& projectKey);

// The case number of a case name: the digits after its last "-"; 0 without a "-".
int CaseIndexOfName(const std::wstring& caseName, bool& hasDash);

// A stored path that names an existing file (no wildcards: the text comes from a file).
bool StoredFileExists(const std::wstring& path);
