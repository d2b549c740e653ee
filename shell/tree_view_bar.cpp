/*
 * Builds a panel whose sizer stretches its one tree over the whole area; the panel owns both.
 */
#include "shell/tree_view_bar.h"

#include <wx/sizer.h>

CTreeViewBar::CTreeViewBar(wxWindow* parent, wxWindowID id, int treeId)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(220, 300)), m_treeId(treeId)
{
    m_tree = new CMyTree(this, treeId);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_tree, 1, wxEXPAND);
    SetSizer(sizer);
}
