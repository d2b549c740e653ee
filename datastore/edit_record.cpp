/*
 * Copies the state of an edit into the record, one side before and one side after, so that either
 * can be put back. The plain stores keep whole arrays, while the two stores of changes compare
 * both sides node by node and keep only the nodes that differ, with their indices alongside. Array
 * contents are copied, so the caller may reuse its buffers straight after a call.
 */
#include "datastore/edit_record.h"

#include <cstring>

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

void CWHEditRecorder::StoreChangedValues(const std::vector<double>& before, const double* after, int n,
                                         const std::wstring& scalarName, const std::wstring& vectorName)
{
    if (!after || n < 1 || before.size() < static_cast<std::size_t>(n))
        return;
    // Emptied first because the loop appends, which keeps the three lists equal in length. Before
    // {1, 2, 3} and after {1, 5, 3} give changed node 1 with values 2 and 5, and a count of 3.
    m_changedNodes.clear();
    m_valuesBefore.clear();
    m_valuesAfter.clear();
    // Comparing bytes makes 0.0 against -0.0 a change and a NaN with the same bits none; != would
    // decide both the other way.
    for (int k = 0; k < n; ++k)
        if (std::memcmp(&before[static_cast<std::size_t>(k)], &after[k], sizeof(double)) != 0) {
            m_changedNodes.push_back(k);
            m_valuesBefore.push_back(before[static_cast<std::size_t>(k)]);
            m_valuesAfter.push_back(after[k]);
        }
    m_countAfter = n;
    m_scalarName = scalarName;
    m_vectorName = vectorName;
}

void CWHEditRecorder::StoreChangedNodeTypes(const std::vector<int>& typesBefore, const CWHMeshNode* after, int n)
{
    if (!after || n < 1 || typesBefore.size() < static_cast<std::size_t>(n))
        return;
    m_changedNodes.clear();
    m_nodesBefore.clear();
    m_nodesAfter.clear();
    for (int k = 0; k < n; ++k)
        if (typesBefore[static_cast<std::size_t>(k)] != after[k].m_type) {
            m_changedNodes.push_back(k);
            // Only the type is known from before, so the other members are those of the node as it
            // is now.
            CWHMeshNode was = after[k];
            was.m_type = typesBefore[static_cast<std::size_t>(k)];
            m_nodesBefore.push_back(was);
            m_nodesAfter.push_back(after[k]);
        }
    // Both counts are the nodes compared, not the nodes changed.
    m_nodeCountBefore = m_countAfter = n;
}
