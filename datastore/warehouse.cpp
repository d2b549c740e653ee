/*
 * Fills in a new data set, then moves it into the owning list; callers borrow the pointer.
 */
#include "datastore/warehouse.h"

#include <memory>

CWHDataSet* CWareHouse::AddDataSet(const std::wstring& name, int id)
{
    auto set = std::make_unique<CWHDataSet>();
    set->SetName(name);
    set->SetId(id);
    return m_dataSets.Add(std::move(set));
}
