#pragma once
// The topography database ("*.mesh_xyz") written from the mesh: the number of written
// points on the first line, then one line per node that is not inactive, in node order,
// with x, y and the exported value separated by TABs, each in fixed notation with 8
// decimals. The topography reader of the case data manager reads it back.
#include <string>

class CGlobalData;
class CWareHouse;
class CWHScalarField;
class CWHStructuredMesh;

namespace gis {

// The 3D plot control's current plane: whether an entry of its plane list is selected,
// the orientation (0 IJ, 1 JK, 2 KI) and the 1-based position of the plane.
struct TopographyPlane {
    bool selected = false;
    int orientation = 0;
    int position = 1;
};

struct TopographySource {
    const CWHStructuredMesh* mesh = nullptr;
    const CWHScalarField* field = nullptr;
};

// What the export writes: the project's mesh and the field of the current scalar variable
// (or, failing that, that component of the current vector variable); in the 3D kind, with
// a plane selected, the plane's slice mesh and its field. A field with fewer values than
// the mesh has nodes is no field.
TopographySource ChooseTopographySource(const CGlobalData& global, CWareHouse& wareHouse, const TopographyPlane& plane);

// Writes the file; false after telling the user when it cannot be written (an old file
// then stays as it was). `field` holds at least one value per node.
bool WriteTopographyDatabase(const std::wstring& path, const CWHStructuredMesh& mesh, const CWHScalarField& field);

}
