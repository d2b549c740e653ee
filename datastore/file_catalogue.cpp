/*
 * Makes child sets, file entries and top-level sets, each labelled before its list takes
 * ownership.
 */
#include "datastore/file_catalogue.h"

CFMFileSet* CFMFileSet::AddSubSet(const std::wstring& label)
{
    auto set = std::make_unique<CFMFileSet>();
    // Set before Add, which refuses duplicates by GetName, and that returns this label.
    set->m_label = label;
    return m_subSets.Add(std::move(set));
}

CFMFileName* CFMFileSet::AddFile(const std::wstring& label, int kind)
{
    auto entry = std::make_unique<CFMFileName>();
    entry->AddFile(label, kind);
    return m_files.Add(std::move(entry));
}

CFMFileSet* CFMFileManager::AddSet(const std::wstring& label)
{
    auto set = std::make_unique<CFMFileSet>();
    set->m_label = label;
    return m_sets.Add(std::move(set));
}
