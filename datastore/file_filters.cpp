/*
 * Creates the data manager of a name once and returns it again afterwards.
 */
#include "datastore/file_filters.h"

#include <memory>

CFFOrva2d_eem* CFileFilters::AddManager(const std::wstring& name, const std::wstring& description)
{
    // Add refuses a known name, so without this lookup callers would get null.
    if (CFFOrva2d_eem* existing = m_managers.Find(name))
        return existing;
    auto manager = std::make_unique<CFFOrva2d_eem>();
    manager->SetName(name);
    manager->SetWarehouse(m_warehouse);
    manager->SetDescription(description);
    return m_managers.Add(std::move(manager));
}
