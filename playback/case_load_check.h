#pragma once
// A case load is all or nothing: the files it reads and could refuse once it has begun (the
// mesh, the 3D level file, the bed file) are parsed first, without touching the case in
// memory, the view or the trees. Only when all of them pass does the load begin; the parsed
// mesh is kept for it, so the mesh file is parsed once.
#include <string>

#include "playback/geometry_load.h"

class CGlobalData;

struct CaseLoadCheck {
    bool passed = true;
    std::wstring message;  // names the file and the line at fault
    std::wstring caption;
};

// `geometryPath` is the mesh file the load reads, `files` the case whose level and bed files
// go with it; the model kind is the one the load will take (the case's ".model" file, else
// the current one).
CaseLoadCheck CheckCaseLoad(const std::wstring& geometryPath, const CaseFiles& files, const CGlobalData& global);
