#pragma once
// The tree control of the "File View" and "Variable View" bars. Check boxes are its
// state images; the case data manager fills it through Control().
#include <wx/treectrl.h>

#include "platform/wx/wx_tree_control.h"

class CFMFileManager;

class CMyTree : public wxTreeCtrl {
public:
    CMyTree(wxWindow* parent, wxWindowID id);

    void SetFileManager(CFMFileManager* manager) { m_fileManager = manager; }
    CFMFileManager* GetFileManager() const { return m_fileManager; }
    void SetFilledFlag(int filled) { m_filled = filled; }
    int GetFilledFlag() const { return m_filled; }
    void SetCaseCount(int count) { m_caseCount = count; }
    int GetCaseCount() const { return m_caseCount; }
    int GetHitFlags() const { return m_hitFlags; }
    void SetHitFlags(int flags) { m_hitFlags = flags; }

    orva::ITreeControl& Control() { return m_control; }

private:
    CFMFileManager* m_fileManager = nullptr;
    int m_filled = 1;
    int m_caseCount = 0;
    int m_hitFlags = 0;
    orva::WxTreeControl m_control;
};
