#pragma once
// A project "reach" in a temporary folder with its shared state, a case data manager and
// a recording project tree with its host, for the project-tree tests:
//   <tmp>/reach_Case-<n>/reach.<ext> and the run results beside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/file_catalogue.h"
#include "datastore/global_data.h"
#include "datastore/project_tree_host.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "tests/support/temp_folder.h"

class RecordingTreeHost : public IProjectTreeHost {
public:
    void SetFileManager(CFMFileManager* catalogue) override
    {
        m_catalogue = catalogue;
        m_calls.push_back(catalogue ? "catalogue" : "no catalogue");
    }
    void SetCaseCount(int count) override
    {
        m_caseCount = count;
        m_calls.push_back("count " + std::to_string(count));
    }
    void SetFilledFlag(int flag) override
    {
        m_filled = flag;
        m_calls.push_back("filled " + std::to_string(flag));
    }

    CFMFileManager* m_catalogue = nullptr;
    int m_caseCount = -1;
    int m_filled = -1;
    std::vector<std::string> m_calls;
};

class ProjectTreeTest : public ::testing::Test {
protected:
    ProjectTreeTest()
    {
        global->m_projectKey = orva::Widen(folder / "reach");
        manager.SetProjectTree(&tree);
        manager.SetProjectTreeHost(&host);
    }

    static std::string CaseFolder(int n) { return "reach_Case-" + std::to_string(n); }
    // Writes a file of case n; `name` is the whole file name ("reach.geo").
    void Put(int n, const std::string& name, const std::string& content = "x") const
    {
        folder.WriteFile(CaseFolder(n) + "/" + name, content);
    }
    void Drop(int n, const std::string& name) const { orva::RemoveFile(folder / (CaseFolder(n) + "/" + name)); }
    std::wstring PathOf(int n, const std::string& name) const
    {
        return orva::Widen(folder / (CaseFolder(n) + "/" + name));
    }
    std::wstring ProjectFolder() const { return orva::Widen(folder.Path() + "/"); }

    CFMFileSet* CaseSet(int n) const
    {
        if (!manager.m_fileCatalogue)
            return nullptr;
        CFMFileSet* simulation = manager.m_fileCatalogue->FindSet(L"Simulation");
        return simulation ? simulation->FindSubSet(L"Case-" + std::to_wstring(n)) : nullptr;
    }
    // The entry of a case file, or of a run when `group` is given.
    CFMFileName* Entry(int n, const std::wstring& label, const wchar_t* group = nullptr) const
    {
        CFMFileSet* set = CaseSet(n);
        if (set && group)
            set = set->FindSubSet(group);
        return set ? set->FindFile(label) : nullptr;
    }
    // The item of that text under the item of `parentText` under case n (or under the case item).
    orva::TreeItem CaseChild(int n, const std::wstring& text, const wchar_t* group = nullptr) const
    {
        orva::TreeItem parent = manager.m_caseItems.size() > static_cast<std::size_t>(n)
                                    ? manager.m_caseItems[static_cast<std::size_t>(n)]
                                    : orva::kTreeNone;
        if (parent == orva::kTreeNone)
            return orva::kTreeNone;
        if (group)
            parent = Child(parent, group);
        return Child(parent, text);
    }
    orva::TreeItem Child(orva::TreeItem parent, const std::wstring& text) const
    {
        for (orva::TreeItem child : tree.Children(parent)) {
            if (tree.GetItemText(child) == text)
                return child;
        }
        return orva::kTreeNone;
    }
    bool Expanded(orva::TreeItem item) const
    {
        const orva::RecordingTree::Item* found = tree.Find(item);
        return found && found->expanded;
    }

    orva::test::TempFolder folder;
    orva::ScopedScriptedSeams seams;
    CGlobalDataOwner global;
    CFFOrva2d_eem manager;
    orva::RecordingTree tree;
    RecordingTreeHost host;
};
