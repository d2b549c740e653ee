#pragma once
// The values a grid export samples: the displayed variable of the shared state, which
// becomes "Initial Bed Elevation" when none is displayed. It is the scalar field of that
// name, or else that component of the displayed vector field.
#include <string>

class CGlobalData;
class CWHFieldSet;

namespace gis {

struct ExportedVariable {
    std::wstring name;
    const double* values = nullptr;  // null: no field of the variable with a value per node
};

// `nodeCount` values at least; without `global` the default name is taken and kept here only.
ExportedVariable FindExportedVariable(CWHFieldSet* fields, CGlobalData* global, long long nodeCount);

// The values of the scalar field of that name with a value per node, or null.
const double* NodeValues(CWHFieldSet* fields, const std::wstring& name, long long nodeCount);

// The depths a grid export takes a cell's dryness from: the water depth of the mesh, the
// exported values themselves when they are the depth (a cell at or below the dry depth is
// no data there too: its interpolated depth may be negative, no depth at all); null
// without a depth field.
const double* DryingDepths(CWHFieldSet* fields, const ExportedVariable& variable, long long nodeCount);

inline constexpr const wchar_t* kNoFieldMessage = L"Current field cannot be loaded!";
inline constexpr const wchar_t* kExportErrorCaption = L"ORVA_GUI-Error";

}
