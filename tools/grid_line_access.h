#pragma once
// Reading and writing one grid line of a structured mesh or of a field: along I a line of
// constant I, along J one of constant J. A field's line runs over every level of the field
// (values i fastest, then j, then k), so its length is the other count times K.
#include <algorithm>
#include <string>

#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"

namespace grid_line {

inline int LineLength(const CWHStructuredMesh& mesh, bool alongI)
{
    return alongI ? mesh.GetJ() : mesh.GetI();
}
inline int LineCount(const CWHStructuredMesh& mesh, bool alongI)
{
    return alongI ? mesh.GetI() : mesh.GetJ();
}
inline int NodeOfLine(const CWHStructuredMesh& mesh, bool alongI, int line, int k)
{
    return alongI ? line + mesh.GetI() * k : k + mesh.GetI() * line;
}

inline int FieldLineLength(const CWHScalarField& f, bool alongI)
{
    return (alongI ? f.GetJ() : f.GetI()) * std::max(1, f.GetK());
}
inline int FieldIndex(const CWHScalarField& f, bool alongI, int line, int k)
{
    const int I = f.GetI(), J = f.GetJ();
    if (alongI)
        return line + I * (k % std::max(1, J)) + I * J * (k / std::max(1, J));
    return k % std::max(1, I) + I * line + I * J * (k / std::max(1, I));
}
// Whether the field holds the line within its values.
inline bool HoldsLine(const CWHScalarField& f, bool alongI, int line)
{
    const int count = alongI ? f.GetI() : f.GetJ();
    return line >= 0 && line < count &&
           static_cast<long long>(f.GetI()) * f.GetJ() * std::max(1, f.GetK()) <= f.GetValueCount();
}
// Copies line `fromLine` of one field to line `toLine` of another of the same layout,
// without touching the ranges.
inline void CopyFieldLine(const CWHScalarField& from, CWHScalarField& to, bool alongI, int fromLine, int toLine)
{
    if (!HoldsLine(to, alongI, toLine) || !HoldsLine(from, alongI, fromLine))
        return;
    double* values = to.GetValues();
    const int n = std::min(FieldLineLength(to, alongI), FieldLineLength(from, alongI));
    for (int k = 0; k < n; ++k)
        values[FieldIndex(to, alongI, toLine, k)] = from.GetValue(FieldIndex(from, alongI, fromLine, k));
}

// Every scalar field and every vector component of a set, each with the name that finds
// it again (ColumnKey): op(field or vector name, component position or -1, field).
template <class Op>
void ForEachFieldColumn(CWHFieldSet& fields, Op op)
{
    for (CWHScalarField* f : fields.ScalarIndex())
        if (f)
            op(f->GetName(), -1, *f);
    for (CWHVectorField* v : fields.VectorIndex())
        if (v)
            for (int c = 0; c < v->GetComponentCount(); ++c)
                if (CWHScalarField* component = v->GetComponentAt(c))
                    op(v->GetName(), c, *component);
}
// "scalar" or "vector/component position".
inline std::wstring ColumnKey(const std::wstring& name, int component)
{
    return component < 0 ? name : name + L"/" + std::to_wstring(component);
}

}
