#include "datastore/edit_record.h"

CWHEditRecorder::~CWHEditRecorder() = default;

void CWHEditRecorder::StoreValuesBefore(const double* values, int n)
{
    if (!values || n < 1)
        return;
    m_valuesBefore.assign(values, values + n);
}

void CWHEditRecorder::StoreValuesAfter(const double* values, int n, const std::wstring& scalarName,
                                       const std::wstring& vectorName)
{
    if (!values || n < 1)
        return;
    m_countAfter = n;
    m_scalarName = scalarName;
    m_vectorName = vectorName;
    m_valuesAfter.assign(values, values + n);
}

void CWHEditRecorder::StoreNodesBefore(const CWHMeshNode* nodes, int n)
{
    if (!nodes || n < 1)
        return;
    m_nodeCountBefore = n;
    m_nodesBefore.assign(nodes, nodes + n);
}

void CWHEditRecorder::StoreNodesAfter(const CWHMeshNode* nodes, int n)
{
    if (!nodes || n < 1)
        return;
    m_countAfter = n;
    m_nodesAfter.assign(nodes, nodes + n);
}

namespace {

std::unique_ptr<CWHFieldSet> CopyOf(const CWHFieldSet* fieldSet)
{
    auto copy = std::make_unique<CWHFieldSet>();
    if (fieldSet)
        copy->CopyFrom(*fieldSet);
    return copy;
}

} // namespace

void CWHEditRecorder::StoreFieldSetBefore(const CWHFieldSet* fieldSet)
{
    m_fieldSetBefore = CopyOf(fieldSet);
}

void CWHEditRecorder::StoreFieldSetAfter(const CWHFieldSet* fieldSet)
{
    m_fieldSetAfter = CopyOf(fieldSet);
}
