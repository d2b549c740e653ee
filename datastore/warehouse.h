#pragma once
// The in-memory store of all project data: a list of data sets, of which the program
// keeps everything in data set 0. Including this header gives every item class.

#include "datastore/data_set.h"
#include "datastore/edit_record.h"
#include "datastore/field_set.h"
#include "datastore/keyed_list.h"
#include "datastore/mesh_node.h"
#include "datastore/node_string.h"
#include "datastore/point_cloud.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/sub_region.h"
#include "datastore/vector_field.h"

#include <string>

class CWareHouse {
public:
    using List = KeyedList<CWHDataSet, KeyedAddPolicy::Always, KeyedLookup::Linear>;

    CWareHouse() = default;
    CWareHouse(const CWareHouse&) = delete;
    CWareHouse& operator=(const CWareHouse&) = delete;
    virtual ~CWareHouse() = default;

    // Always adds, even a second data set of the same name and id; returns it.
    CWHDataSet* AddDataSet(const std::wstring& name, int id);
    int FindDataSetById(int id) { return m_dataSets.FindById(id) ? 1 : 0; }
    // Deletes the first data set of that name (id) and everything it holds.
    void RemoveDataSet(const std::wstring& name) { m_dataSets.Remove(name); }
    void RemoveDataSetById(int id) { m_dataSets.RemoveById(id); }
    // The first data set of that id, moved to the head; null when there is none.
    CWHDataSet* GetDataSet(int id) { return m_dataSets.FindById(id); }

    int GetDataSetCount() const { return m_dataSets.Count(); }
    List& DataSets() { return m_dataSets; }

private:
    List m_dataSets;
};
