#pragma once
// "Load Local Mesh" after the user chose window k and its refinement factors: the local
// cases' sub-domain files and input copies, then window k refined into its local case
// with its mesh and bed files. Every check runs before the first file is written.
#include <string>

#include "tools/local_mesh_files.h"

class CFFOrva2d_parameters;
class CWHFieldSet;
class CWHStructuredMesh;

namespace local_mesh {

struct LoadInputs {
    const CWHStructuredMesh* mesh = nullptr;
    CWHFieldSet* fields = nullptr;
    const CFFOrva2d_parameters* record = nullptr;  // the bed samples
    std::string caseFolder;  // D
    std::string base;        // N
    int windowCount = 0;     // windows in "3D_MESH"
    int k = 1;               // the chosen window, 1-based
    Factors factors;         // entered for window k
    int sizeClassCount = 1;
    int bedLayerCount = 3;
    int sampleCount = 0;
    double layerParameter = 0.05;
};

struct LoadResult {
    bool written = false;
    std::wstring message;  // why nothing (or not everything) was written
    std::wstring caption;
    std::string projectGeometry;  // D/N.LocalMesh_k.geo, the second instance's argument
};

LoadResult WriteLocalCase(const LoadInputs& inputs);

}
