#pragma once
// A docking bar holding one CMyTree ("File View", "Variable View").
#include <wx/panel.h>

#include "shell/my_tree.h"

class CTreeViewBar : public wxPanel {
public:
    // The tree gets `treeId` (the frame sets 134 for "File View", 133 for "Variable View").
    CTreeViewBar(wxWindow* parent, wxWindowID id, int treeId = 100);

    CMyTree& Tree() { return *m_tree; }
    int TreeId() const { return m_treeId; }

private:
    int m_treeId;
    CMyTree* m_tree;  // child window
};
