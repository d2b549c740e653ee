/*
 * Finds the per-node arrays that a grid export reads. Nothing is copied: the pointers handed out
 * still belong to the fields.
 */
#include "gis/exported_variable.h"

#include "datastore/field_set.h"
#include "datastore/global_data.h"

namespace gis {

namespace {

const double* ValuesOf(CWHScalarField* field, long long nodeCount)
{
    // A longer array passes. A shorter one counts as missing, because callers index it by node
    // number up to nodeCount.
    if (!field || field->GetValues() == nullptr || static_cast<long long>(field->GetValueCount()) < nodeCount)
        return nullptr;
    return field->GetValues();
}

}

const double* NodeValues(CWHFieldSet* fields, const std::wstring& name, long long nodeCount)
{
    return fields ? ValuesOf(fields->GetScalarField(name), nodeCount) : nullptr;
}

ExportedVariable FindExportedVariable(CWHFieldSet* fields, CGlobalData* global, long long nodeCount)
{
    ExportedVariable v;
    v.name = global ? global->m_scalarVariable : std::wstring();
    if (v.name.empty()) {
        v.name = L"Initial Bed Elevation";
        // The default goes back into the shared state, so later readers see the name that was
        // exported.
        if (global)
            global->m_scalarVariable = v.name;
    }
    if (!fields)
        return v;
    // A scalar field of this name ends the search even when it is too short: values then stays
    // null and the vector field is not tried.
    if (CWHScalarField* field = fields->GetScalarField(v.name)) {
        v.values = ValuesOf(field, nodeCount);
        return v;
    }
    if (global)
        if (CWHVectorField* vector = fields->GetVectorField(global->m_vectorVariable))
            v.values = ValuesOf(vector->GetComponent(v.name), nodeCount);
    return v;
}

}

namespace gis {

const double* DryingDepths(CWHFieldSet* fields, const ExportedVariable& variable, long long nodeCount)
{
    if (variable.name == L"Water Depth")
        return variable.values;
    return NodeValues(fields, L"Water Depth", nodeCount);
}

}
