#pragma once
// The tree control of the "File View" and "Variable View" bars. Check boxes are its
// state images; the case data manager fills it through Control().
#include <wx/treectrl.h>

#include "datastore/project_tree_host.h"
#include "platform/wx/wx_tree_control.h"

class CFMFileManager;

// The kind of a clicked case file from its full path, by the first of the name tests that
// passes; `previous` when none passes.
int CaseFileSubKind(const std::wstring& path, int previous);

class CMyTree : public wxTreeCtrl, public IProjectTreeHost {
public:
    CMyTree(wxWindow* parent, wxWindowID id);

    void SetFileManager(CFMFileManager* manager) override { m_fileManager = manager; }
    CFMFileManager* GetFileManager() const { return m_fileManager; }
    void SetFilledFlag(int filled) override { m_filled = filled; }
    int GetFilledFlag() const { return m_filled; }
    void SetCaseCount(int count) override { m_caseCount = count; }
    int GetCaseCount() const { return m_caseCount; }
    int GetHitFlags() const { return m_hitFlags; }
    void SetHitFlags(int flags) { m_hitFlags = flags; }

    orva::ITreeControl& Control() { return m_control; }
    // The run names before the last label click, which puts the clicked run's name into
    // the shared state before its file is read (a refused file gives them back).
    const std::wstring& PreviousFlowRunName() const { return m_previousFlowRunName; }
    const std::wstring& PreviousSedimentRunName() const { return m_previousSedimentRunName; }

    // The click protocol (my_tree_clicks.cpp): a click leaves an open request in the shared
    // state and asks the view to serve it; a right click chooses the context menu.
    void OnLButtonDown(wxMouseEvent& event);
    void OnRButtonDown(wxMouseEvent& event);
    void ClickLabel(const wxTreeItemId& item);
    void ClickCheckBox(const wxTreeItemId& item);
    void RightClickLabel(const wxTreeItemId& item);

private:
    CFMFileManager* m_fileManager = nullptr;
    int m_filled = 1;
    int m_caseCount = 0;
    int m_hitFlags = 0;
    orva::WxTreeControl m_control;
    std::wstring m_previousFlowRunName, m_previousSedimentRunName;
};
