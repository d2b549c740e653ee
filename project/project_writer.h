#pragma once
// Writing the project file of the open project. Before it writes, the shapefile layers,
// the background picture with its ".grm" file and the scatter-point file are gathered
// into the project folder and the view's paths are pointed at those copies, so that a
// project folder carries everything its project file names.
#include <string>
#include <vector>

#include "project/project_file.h"
#include "project/project_view_members.h"

class CGlobalData;

// What the writer takes from the scene: the rotation, and the settings of the chosen
// drawable plane with the renderer's, legend's and titles' flags (null when there is
// no plane: nothing is written).
struct ProjectScene {
    double rotationX = 0, rotationY = 0, rotationZ = 0;
    const ProjectDisplaySettings* display = nullptr;
};

// One file that could not be gathered into the project folder; the view kept its
// original path for it.
struct GatherFailure {
    std::wstring source;
    std::wstring target;
    std::wstring reason;
};

// Copies layers, picture and scatter points into the folder of view.projectPath and
// points the view's paths at the copies. A copy never replaces a different file that is
// there already and never copies a file onto itself; a file that cannot be copied keeps
// its original path and is listed in the result.
std::vector<GatherFailure> GatherProjectFiles(ProjectViewMembers& view);

// The whole write: blanks of the project name replaced, the geometry path moved to the
// first case folder when it is the project key's own ".geo", files gathered (failures
// reported in one message), then the file written through a temporary file. 1 when the
// file was written; 0 when there was no plane, 0 after a message when the file could not
// be written, and 0 when the user kept a project file that could not be read at open
// (global.m_unreadProjectFile: asked before it is replaced, once Yes is answered).
int WriteProjectFile(const std::wstring& path, ProjectViewMembers& view, CGlobalData& global,
                     const ProjectScene& scene);

// The message listing files that could not be gathered.
std::wstring GatherFailureText(const std::vector<GatherFailure>& failures);
