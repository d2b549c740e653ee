#include "shell/my_tree.h"

CMyTree::CMyTree(wxWindow* parent, wxWindowID id)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN | wxTAB_TRAVERSAL),
      m_control(this)
{
    Bind(wxEVT_LEFT_DOWN, &CMyTree::OnLButtonDown, this);
    Bind(wxEVT_RIGHT_DOWN, &CMyTree::OnRButtonDown, this);
    // A name the bar is too narrow for shows whole in the item's tool tip.
    Bind(wxEVT_TREE_ITEM_GETTOOLTIP, [this](wxTreeEvent& event) {
        wxRect text;
        const wxTreeItemId item = event.GetItem();
        if (item.IsOk() && GetBoundingRect(item, text, true) && text.GetRight() >= GetClientSize().x)
            event.SetToolTip(GetItemText(item));
        else
            event.Veto();
    });
}
