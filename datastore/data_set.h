#pragma once
// One data set of the warehouse: keyed lists of structured meshes, point clouds, field
// sets, node-string sets and edit records. Adds are refused when some item of the list
// already bears the name and some item the id; lookups move the first match to the head.
// The data set owns its items: a pointer returned by a get stays valid until the item is
// removed or the data set destroyed.

#include "datastore/edit_record.h"
#include "datastore/field_set.h"
#include "datastore/keyed_list.h"
#include "datastore/node_string.h"
#include "datastore/point_cloud.h"
#include "datastore/structured_mesh.h"

#include <string>

class CWHDataSet {
public:
    // These lists are short and their items carry public names and ids, so lookups read
    // the current keys.
    template <class T>
    using List = KeyedList<T, KeyedAddPolicy::NameAndId, KeyedLookup::Linear>;

    CWHDataSet() = default;
    CWHDataSet(const CWHDataSet&) = delete;
    CWHDataSet& operator=(const CWHDataSet&) = delete;
    virtual ~CWHDataSet();

    std::wstring GetName() const { return m_name; }
    int GetId() const { return m_id; }
    void SetName(const std::wstring& name) { m_name = name; }
    void SetId(int id) { m_id = id; }

    // Structured meshes.
    int AddStructuredMesh(const std::wstring& name, int id, int ni, int nj, int nk);
    int FindStructuredMesh(const std::wstring& name) { return m_meshes.Find(name) ? 1 : 0; }
    int FindStructuredMeshById(int id) { return m_meshes.FindById(id) ? 1 : 0; }
    void RemoveStructuredMesh(const std::wstring& name) { m_meshes.Remove(name); }
    void RemoveStructuredMeshById(int id) { m_meshes.RemoveById(id); }
    CWHStructuredMesh* GetStructuredMesh(const std::wstring& name) { return m_meshes.Find(name); }
    CWHStructuredMesh* GetStructuredMeshById(int id) { return m_meshes.FindById(id); }

    // Point clouds.
    void AddPointCloud(const std::wstring& name, int id, int nodeCount);
    int FindPointCloudById(int id) { return m_pointClouds.FindById(id) ? 1 : 0; }
    void RemovePointCloudById(int id) { m_pointClouds.RemoveById(id); }
    CWHUnStructuredMesh* GetPointCloudById(int id) { return m_pointClouds.FindById(id); }

    // Field sets.
    int AddFieldSet(const std::wstring& name, int id, int ni, int nj, int nk);
    int FindFieldSet(const std::wstring& name) { return m_fieldSets.Find(name) ? 1 : 0; }
    int FindFieldSetById(int id) { return m_fieldSets.FindById(id) ? 1 : 0; }
    void RemoveFieldSetById(int id) { m_fieldSets.RemoveById(id); }
    CWHFieldSet* GetFieldSet(const std::wstring& name) { return m_fieldSets.Find(name); }

    // Node-string sets.
    int AddNodeStringSet(const std::wstring& name, int id);
    int FindNodeStringSet(const std::wstring& name) { return m_nodeStringSets.Find(name) ? 1 : 0; }
    int FindNodeStringSetById(int id) { return m_nodeStringSets.FindById(id) ? 1 : 0; }
    void RemoveNodeStringSet(const std::wstring& name) { m_nodeStringSets.Remove(name); }
    void RemoveNodeStringSetById(int id) { m_nodeStringSets.RemoveById(id); }
    CWHBndNodeStringSet* GetNodeStringSet(const std::wstring& name) { return m_nodeStringSets.Find(name); }
    CWHBndNodeStringSet* GetNodeStringSetById(int id) { return m_nodeStringSets.FindById(id); }

    // Edit records; the caller fills the new record through the head of the list.
    void AddEditRecord(const std::wstring& name, int id, int kind);
    int FindEditRecord(const std::wstring& name) { return m_editRecords.Find(name) ? 1 : 0; }
    int FindEditRecordById(int id) { return m_editRecords.FindById(id) ? 1 : 0; }
    void RemoveEditRecordById(int id) { m_editRecords.RemoveById(id); }
    CWHEditRecorder* GetEditRecord(const std::wstring& name) { return m_editRecords.Find(name); }

    int GetStructuredMeshCount() const { return m_meshes.Count(); }
    int GetPointCloudCount() const { return m_pointClouds.Count(); }
    int GetFieldSetCount() const { return m_fieldSets.Count(); }
    int GetNodeStringSetCount() const { return m_nodeStringSets.Count(); }
    int GetEditRecordCount() const { return m_editRecords.Count(); }

    // The lists head first, for walking them without changing their order.
    List<CWHStructuredMesh>& StructuredMeshes() { return m_meshes; }
    List<CWHUnStructuredMesh>& PointClouds() { return m_pointClouds; }
    List<CWHFieldSet>& FieldSets() { return m_fieldSets; }
    List<CWHBndNodeStringSet>& NodeStringSets() { return m_nodeStringSets; }
    List<CWHEditRecorder>& EditRecords() { return m_editRecords; }

private:
    int m_id = -1;
    std::wstring m_name;
    List<CWHUnStructuredMesh> m_pointClouds;
    List<CWHStructuredMesh> m_meshes;
    List<CWHFieldSet> m_fieldSets;
    List<CWHBndNodeStringSet> m_nodeStringSets;
    List<CWHEditRecorder> m_editRecords;
};
