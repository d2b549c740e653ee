/*
 * Builds the named objects of a data set and hands each one to the collection of its kind. The add
 * methods share one path: the collection may refuse the name and id, otherwise a new object is set
 * up and its ownership moved in.
 */
#include "datastore/data_set.h"

#include <memory>

CWHDataSet::~CWHDataSet()
{
    m_meshes.Clear();
    m_pointClouds.Clear();
    m_fieldSets.Clear();
    m_nodeStringSets.Clear();
    m_editRecords.Clear();
}

int CWHDataSet::AddStructuredMesh(const std::wstring& name, int id, int ni, int nj, int nk)
{
    if (m_meshes.Refuses(name, id))
        return 0;
    auto mesh = std::make_unique<CWHStructuredMesh>();
    // Setup runs while the unique_ptr still owns the mesh, so an exception frees it and the
    // collection holds no half-made one.
    mesh->Setup(name, id, ni, nj, nk);
    m_meshes.Add(std::move(mesh));
    return 1;
}

void CWHDataSet::AddPointCloud(const std::wstring& name, int id, int nodeCount)
{
    // A refusal is silent here, as the method returns nothing, unlike the mesh and field set
    // methods that return 0.
    if (m_pointClouds.Refuses(name, id))
        return;
    auto cloud = std::make_unique<CWHUnStructuredMesh>();
    cloud->Setup(name, id, nodeCount);
    m_pointClouds.Add(std::move(cloud));
}

int CWHDataSet::AddFieldSet(const std::wstring& name, int id, int ni, int nj, int nk)
{
    if (m_fieldSets.Refuses(name, id))
        return 0;
    auto set = std::make_unique<CWHFieldSet>();
    set->Setup(name, id, ni, nj, nk);
    m_fieldSets.Add(std::move(set));
    return 1;
}

int CWHDataSet::AddNodeStringSet(const std::wstring& name, int id)
{
    if (m_nodeStringSets.Refuses(name, id))
        return 0;
    auto set = std::make_unique<CWHBndNodeStringSet>();
    set->Setup(name, id);
    m_nodeStringSets.Add(std::move(set));
    return 1;
}

void CWHDataSet::AddEditRecord(const std::wstring& name, int id, int kind)
{
    if (m_editRecords.Refuses(name, id))
        return;
    auto record = std::make_unique<CWHEditRecorder>();
    record->m_name = name;
    record->m_id = id;
    record->m_kind = kind;
    m_editRecords.Add(std::move(record));
}
