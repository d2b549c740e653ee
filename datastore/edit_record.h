#pragma once
// The undo record of one interactive edit: "Edit_" and its number, the number as id, and
// what the edit changed (points, line indices and ratios, values, nodes, field sets)
// before and after. The editing tools fill it; the kinds and the replay are theirs.

#include "datastore/field_set.h"
#include "datastore/mesh_node.h"

#include <memory>
#include <string>
#include <vector>

class CWHEditRecorder {
public:
    CWHEditRecorder() = default;
    CWHEditRecorder(const CWHEditRecorder&) = delete;
    CWHEditRecorder& operator=(const CWHEditRecorder&) = delete;
    virtual ~CWHEditRecorder();

    std::wstring GetName() const { return m_name; }
    int GetId() const { return m_id; }
    int GetKind() const { return m_kind; }

    // Each store ignores a missing array or n below 1, leaving what was held.
    void StoreValuesBefore(const double* values, int n);
    // Also sets the count after and keeps the two variable names.
    void StoreValuesAfter(const double* values, int n, const std::wstring& scalarName,
                          const std::wstring& vectorName);
    void StoreNodesBefore(const CWHMeshNode* nodes, int n);
    // Also sets the count after (shared with the values after).
    void StoreNodesAfter(const CWHMeshNode* nodes, int n);
    // Replace the stored set of that side by a new copy of the given one (an empty set
    // for null).
    void StoreFieldSetBefore(const CWHFieldSet* fieldSet);
    void StoreFieldSetAfter(const CWHFieldSet* fieldSet);

    // The changed nodes of an edit only: `before` holds the n values as they were,
    // `after` as they are; the nodes whose value differs (bit for bit) go into
    // m_changedNodes and their values into the values before and after, in that order.
    // Also keeps the count and the two variable names.
    void StoreChangedValues(const std::vector<double>& before, const double* after, int n,
                            const std::wstring& scalarName, const std::wstring& vectorName);
    // The same for node types: the nodes whose type differs, as they were and as they are.
    void StoreChangedNodeTypes(const std::vector<int>& typesBefore, const CWHMeshNode* after, int n);

    std::wstring m_name;
    int m_id = -1;
    int m_kind = -1;
    int m_lineI = -1;
    int m_lineJ = -1;
    int m_lineK = -1;
    int m_nodeIndex = -1;
    double m_ratio = 0.5;
    double m_ratio2 = 0.5;
    int m_IBefore = 0;
    int m_JBefore = 0;
    int m_IAfter = 0;
    int m_JAfter = 0;
    // The arrays carry their own lengths: replay reads each one within its size, since the
    // count after is shared by the values after and the nodes after.
    std::vector<double> m_valuesAfter;
    std::vector<double> m_valuesBefore;
    int m_countAfter = 0;
    int m_nodeCountBefore = 0;
    std::wstring m_scalarName;
    std::wstring m_vectorName;
    double m_xBefore = 0.0;
    double m_yBefore = 0.0;
    double m_zBefore = 0.0;
    double m_xAfter = 0.0;
    double m_yAfter = 0.0;
    double m_zAfter = 0.0;
    // Set by the two stores of changed nodes: the values or nodes before and after then
    // belong to these node indices, one each.
    std::vector<int> m_changedNodes;
    // An edit of values that widened its field's display range to the values it wrote keeps
    // the range as it was and as it left it: replay gives each back with its values.
    struct DisplayRange {
        double minimum = 0, maximum = 0;
    };
    bool m_keepsDisplayRange = false;
    DisplayRange m_displayBefore, m_displayAfter;
    std::vector<CWHMeshNode> m_nodesAfter;
    std::vector<CWHMeshNode> m_nodesBefore;
    std::unique_ptr<CWHFieldSet> m_fieldSetAfter;
    std::unique_ptr<CWHFieldSet> m_fieldSetBefore;
};
