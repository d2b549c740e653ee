#pragma once
// The catalogue of case data managers: one per project opened since the program
// started, keyed by the project key (the project path without extension). Every
// subsystem reaches the data of the open project by asking it for the manager of that
// key. An add is refused on the name alone.
#include <string>

#include "datastore/case_data.h"
#include "datastore/keyed_list.h"

class CWareHouse;

class CFileFilters {
public:
    explicit CFileFilters(CWareHouse* warehouse) : m_warehouse(warehouse) {}
    virtual ~CFileFilters() = default;
    CFileFilters(const CFileFilters&) = delete;
    CFileFilters& operator=(const CFileFilters&) = delete;

    // A new manager of that name at the head, bound to the warehouse; when the name is
    // registered already, its manager is moved to the head instead and nothing else
    // changes. Returns the manager of the name.
    CFFOrva2d_eem* AddManager(const std::wstring& name, const std::wstring& description);
    // The manager of that name moved to the head, or null.
    CFFOrva2d_eem* FindByName(const std::wstring& name) { return m_managers.Find(name); }

    int GetCount() const { return m_managers.Count(); }
    CFFOrva2d_eem* Head() { return m_managers.Head(); }
    CWareHouse* GetWarehouse() const { return m_warehouse; }

private:
    KeyedList<CFFOrva2d_eem, KeyedAddPolicy::NameOnly, KeyedLookup::Linear> m_managers;
    CWareHouse* m_warehouse = nullptr;  // not owned
};
