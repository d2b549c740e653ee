#pragma once
// The project file catalogue that mirrors the project tree: labelled sets holding file
// entries and child sets, so the tree code finds the item and the path of any case, run or
// layer by its labels. Labels are compared exactly; an add is refused on the label alone.
#include <memory>
#include <string>

#include "datastore/keyed_list.h"
#include "platform/seams.h"

class CFMFileName;
class CFMFileSet;

using CFMFileList = KeyedList<CFMFileName, KeyedAddPolicy::NameOnly, KeyedLookup::Linear>;
using CFMSetList = KeyedList<CFMFileSet, KeyedAddPolicy::NameOnly, KeyedLookup::Linear>;

class CFMFileName {
public:
    CFMFileName() = default;
    virtual ~CFMFileName() = default;
    CFMFileName(const CFMFileName&) = delete;
    CFMFileName& operator=(const CFMFileName&) = delete;

    std::wstring GetName() const { return m_label; }
    int GetId() const { return -1; }

    std::wstring GetLabel() const { return m_label; }
    // Sets label and kind.
    void AddFile(const std::wstring& label, int kind)
    {
        m_label = label;
        m_kind = kind;
    }
    void SetPath(const std::wstring& path) { m_path = path; }
    void SetProjectPath(const std::wstring& path) { m_projectPath = path; }
    void SetTreeItem(orva::TreeItem item) { m_treeItem = item; }
    orva::TreeItem GetTreeItem() const { return m_treeItem; }

    std::wstring m_path;         // full path of the file
    std::wstring m_projectPath;  // project folder the entry belongs to
    int m_kind = 0;              // the tree's code for the file family (the case number)
    orva::TreeItem m_treeItem = orva::kTreeNone;

private:
    friend class CFMFileSet;
    std::wstring m_label;
};

class CFMFileSet {
public:
    CFMFileSet() = default;
    virtual ~CFMFileSet() = default;
    CFMFileSet(const CFMFileSet&) = delete;
    CFMFileSet& operator=(const CFMFileSet&) = delete;

    std::wstring GetName() const { return m_label; }
    int GetId() const { return -1; }

    std::wstring GetLabel() const { return m_label; }
    void SetLabel(const std::wstring& label) { m_label = label; }

    // Refused (nothing changes, the order neither) when a child of that label exists.
    // Returns the new set, or null when refused.
    CFMFileSet* AddSubSet(const std::wstring& label);
    // The child of that label moved to the head of the child list, or null.
    CFMFileSet* FindSubSet(const std::wstring& label) { return m_subSets.Find(label); }

    // Refused when an entry of that label exists. Returns the new entry, or null.
    CFMFileName* AddFile(const std::wstring& label, int kind);
    // The entry moved to the head, or null.
    CFMFileName* FindFile(const std::wstring& label) { return m_files.Find(label); }
    // 1 when an entry of that label exists; the order is left as it is.
    int HasFile(const std::wstring& label) const { return m_files.HasName(label) ? 1 : 0; }
    // Deletes the entry; nothing when it is absent.
    void RemoveFile(const std::wstring& label) { m_files.Remove(label); }

    int GetFileCount() const { return m_files.Count(); }
    int GetSubSetCount() const { return m_subSets.Count(); }
    const CFMFileList& Files() const { return m_files; }
    const CFMSetList& SubSets() const { return m_subSets; }

    orva::TreeItem m_treeItem = orva::kTreeNone;

private:
    friend class CFMFileManager;
    std::wstring m_label;
    CFMFileList m_files;
    CFMSetList m_subSets;
};

class CFMFileManager {
public:
    CFMFileManager() = default;
    virtual ~CFMFileManager() = default;
    CFMFileManager(const CFMFileManager&) = delete;
    CFMFileManager& operator=(const CFMFileManager&) = delete;

    // Refused (nothing changes, the order neither) when a set of that label exists.
    // Returns the new set, or null when refused.
    CFMFileSet* AddSet(const std::wstring& label);
    // The top-level set moved to the head, or null.
    CFMFileSet* FindSet(const std::wstring& label) { return m_sets.Find(label); }

    int GetCount() const { return m_sets.Count(); }
    const CFMSetList& Sets() const { return m_sets; }

private:
    CFMSetList m_sets;
};
