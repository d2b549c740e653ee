/*
 * Drives a wxTreeCtrl through opaque item handles. A handle is the wx item's own pointer, cast
 * both ways by Handle and Id with no table between, so it is good only while its item lives.
 * kTreeRoot stands for the hidden root, which Root creates on the first insertion and Resolve
 * merely looks up. Image lists are owned here by kind and lent to the tree, while check-state
 * images and item data belong to the tree.
 */
#include "platform/wx/wx_tree_control.h"

#include <memory>

#include <wx/dcmemory.h>

namespace orva {

namespace {

// Carries the caller's integer on an item. Its own type lets a dynamic_cast tell it from data that
// other code attached.
class ItemData : public wxTreeItemData {
public:
    explicit ItemData(std::intptr_t value) : m_value(value) {}
    std::intptr_t m_value;
};

// These are indices into the state image list, so they must follow the order in which
// MakeCheckStateImages adds its images.
constexpr int kUnchecked = 0;
constexpr int kChecked = 1;

}

// Draws a box inset by 2 pixels and, for the second image, a tick. At size 16 the box is 12 by 12
// and the tick runs from (4, 8) through (7, 11) to (12, 4).
std::unique_ptr<wxImageList> MakeCheckStateImages(int size)
{
    auto images = std::make_unique<wxImageList>(size, size, true, 2);
    for (int checked = 0; checked < 2; ++checked) {
        wxBitmap bitmap(size, size);
        {
            // The inner scope ends the DC before the bitmap is added, as a bitmap still selected
            // into a DC must not be used elsewhere.
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.SetPen(wxPen(wxColour(64, 64, 64)));
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(2, 2, size - 4, size - 4);
            if (checked) {
                dc.SetPen(wxPen(*wxBLACK, 2));
                dc.DrawLine(4, size / 2, size / 2 - 1, size - 5);
                dc.DrawLine(size / 2 - 1, size - 5, size - 4, 4);
            }
        }
        images->Add(bitmap);
    }
    return images;
}

WxTreeControl::WxTreeControl(wxTreeCtrl* tree) : m_tree(tree)
{
    // A state list the tree already has is kept. Assign makes the tree the owner, hence the
    // release.
    if (tree && !tree->GetStateImageList())
        tree->AssignStateImageList(MakeCheckStateImages().release());
}

WxTreeControl::~WxTreeControl()
{
    // The tree only points at the image lists kept here.
    if (m_tree && m_kind >= 0)
        m_tree->SetImageList(nullptr);
}

// An invalid id becomes kTreeNone, so wx's "no such item" answers need no test in the callers.
TreeItem WxTreeControl::Handle(const wxTreeItemId& id)
{
    return id.IsOk() ? reinterpret_cast<TreeItem>(id.GetID()) : kTreeNone;
}

// Does not translate kTreeRoot; where that may come in, Resolve or Root is used instead.
wxTreeItemId WxTreeControl::Id(TreeItem item)
{
    return wxTreeItemId(reinterpret_cast<void*>(item));
}

// Needs a live m_tree, which InsertItem has tested before calling.
wxTreeItemId WxTreeControl::Root()
{
    wxTreeItemId root = m_tree->GetRootItem();
    if (!root.IsOk())
        root = m_tree->AddRoot(wxString());
    return root;
}

// In an empty tree kTreeRoot gives an invalid id, so callers test IsOk before using it.
wxTreeItemId WxTreeControl::Resolve(TreeItem item) const
{
    if (!m_tree)
        return {};
    return item == kTreeRoot ? m_tree->GetRootItem() : Id(item);
}

TreeItem WxTreeControl::InsertItem(TreeItem parent, const std::wstring& text, int image, int selectedImage,
                                   TreeItem insertAfter)
{
    if (!m_tree)
        return kTreeNone;
    wxTreeItemId parentId = parent == kTreeRoot ? Root() : Id(parent);
    wxTreeItemId id;
    if (insertAfter == kTreeLast)
        id = m_tree->AppendItem(parentId, wxString(text), image, selectedImage);
    else if (insertAfter == kTreeFirst)
        id = m_tree->PrependItem(parentId, wxString(text), image, selectedImage);
    else
        id = m_tree->InsertItem(parentId, Id(insertAfter), wxString(text), image, selectedImage);
    return Handle(id);
}

void WxTreeControl::DeleteItem(TreeItem item)
{
    if (m_tree && item != kTreeNone)
        m_tree->Delete(Id(item));
}

void WxTreeControl::DeleteChildren(TreeItem item)
{
    wxTreeItemId id = Resolve(item);
    if (id.IsOk())
        m_tree->DeleteChildren(id);
}

void WxTreeControl::DeleteAllItems()
{
    // The hidden root goes too, and the next top-level insertion makes a new one. Handles obtained
    // before are dead after this.
    if (m_tree)
        m_tree->DeleteAllItems();
}

void WxTreeControl::SetItemText(TreeItem item, const std::wstring& text)
{
    if (m_tree && item != kTreeNone)
        m_tree->SetItemText(Id(item), wxString(text));
}

std::wstring WxTreeControl::GetItemText(TreeItem item) const
{
    if (!m_tree || item == kTreeNone)
        return {};
    return m_tree->GetItemText(Id(item)).ToStdWstring();
}

void WxTreeControl::SetItemImage(TreeItem item, int image, int selectedImage)
{
    if (!m_tree || item == kTreeNone)
        return;
    m_tree->SetItemImage(Id(item), image, wxTreeItemIcon_Normal);
    m_tree->SetItemImage(Id(item), selectedImage, wxTreeItemIcon_Selected);
}

TreeItem WxTreeControl::GetParent(TreeItem item) const
{
    if (!m_tree || item == kTreeNone)
        return kTreeNone;
    wxTreeItemId parent = m_tree->GetItemParent(Id(item));
    // Top-level items answer kTreeRoot, as the hidden root is no item of the seam.
    if (!parent.IsOk() || parent == m_tree->GetRootItem())
        return kTreeRoot;
    return Handle(parent);
}

TreeItem WxTreeControl::GetFirstChild(TreeItem item) const
{
    wxTreeItemId id = Resolve(item);
    if (!id.IsOk())
        return kTreeNone;
    // wx asks for a cookie to go on from, but it is dropped here: further children are reached
    // through GetNextSibling.
    wxTreeItemIdValue cookie;
    return Handle(m_tree->GetFirstChild(id, cookie));
}

TreeItem WxTreeControl::GetNextSibling(TreeItem item) const
{
    if (!m_tree || item == kTreeNone)
        return kTreeNone;
    return Handle(m_tree->GetNextSibling(Id(item)));
}

void WxTreeControl::SetItemData(TreeItem item, std::intptr_t data)
{
    if (!m_tree || item == kTreeNone)
        return;
    const wxTreeItemId id = Id(item);
    // The tree deletes an item's data with the item, but not the data a new one replaces.
    if (auto* held = dynamic_cast<ItemData*>(m_tree->GetItemData(id))) {
        held->m_value = data;
        return;
    }
    // Holds data of another type, or null, until the function ends, so it is freed only after the
    // tree has let go of it.
    std::unique_ptr<wxTreeItemData> replaced(m_tree->GetItemData(id));
    m_tree->SetItemData(id, new ItemData(data));  // the tree owns its item data
}

std::intptr_t WxTreeControl::GetItemData(TreeItem item) const
{
    if (!m_tree || item == kTreeNone)
        return 0;
    auto* data = dynamic_cast<ItemData*>(m_tree->GetItemData(Id(item)));
    // 0 also stands for an item without data, or with data of another type.
    return data ? data->m_value : 0;
}

void WxTreeControl::SetCheck(TreeItem item, bool checked)
{
    if (m_tree && item != kTreeNone)
        m_tree->SetItemState(Id(item), checked ? kChecked : kUnchecked);
}

bool WxTreeControl::GetCheck(TreeItem item) const
{
    // Any state but kChecked counts as unchecked, including that of an item SetCheck never
    // touched.
    return m_tree && item != kTreeNone && m_tree->GetItemState(Id(item)) == kChecked;
}

void WxTreeControl::Expand(TreeItem item)
{
    if (m_tree && item != kTreeNone)
        m_tree->Expand(Id(item));
}

void WxTreeControl::SelectItem(TreeItem item)
{
    if (!m_tree)
        return;
    if (item == kTreeNone)
        m_tree->UnselectAll();
    else
        m_tree->SelectItem(Id(item));
}

TreeItem WxTreeControl::GetSelection() const
{
    return m_tree ? Handle(m_tree->GetSelection()) : kTreeNone;
}

void WxTreeControl::RegisterImageList(int kind, std::unique_ptr<wxImageList> images)
{
    const bool shown = m_tree && kind == m_kind;
    // Replacing the map entry destroys the old list, so the tree must stop pointing at it first.
    if (shown)
        m_tree->SetImageList(nullptr);
    m_imageLists[kind] = std::move(images);
    if (shown)
        m_tree->SetImageList(m_imageLists[kind].get());
}

void WxTreeControl::SetImageListKind(int kind)
{
    // Kept even when no list of this kind is registered: the tree then shows no images until
    // RegisterImageList supplies one for it.
    m_kind = kind;
    if (!m_tree)
        return;
    auto found = m_imageLists.find(kind);
    m_tree->SetImageList(found != m_imageLists.end() ? found->second.get() : nullptr);
}

}
