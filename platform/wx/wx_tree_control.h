#pragma once
// The tree-control seam over a wxTreeCtrl. Check boxes are state images (0 unchecked,
// 1 checked), as the tree has no check-box style of its own. Top-level items hang
// under a hidden root, so the tree needs wxTR_HIDE_ROOT.
#include <map>
#include <memory>

#include <wx/imaglist.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include "platform/seams.h"

namespace orva {

// The two state images of the check boxes.
std::unique_ptr<wxImageList> MakeCheckStateImages(int size = 16);

class WxTreeControl : public ITreeControl {
public:
    explicit WxTreeControl(wxTreeCtrl* tree);
    ~WxTreeControl() override;
    WxTreeControl(const WxTreeControl&) = delete;
    WxTreeControl& operator=(const WxTreeControl&) = delete;

    TreeItem InsertItem(TreeItem parent, const std::wstring& text, int image, int selectedImage,
                        TreeItem insertAfter = kTreeLast) override;
    void DeleteItem(TreeItem item) override;
    void DeleteChildren(TreeItem item) override;
    void DeleteAllItems() override;
    void SetItemText(TreeItem item, const std::wstring& text) override;
    std::wstring GetItemText(TreeItem item) const override;
    void SetItemImage(TreeItem item, int image, int selectedImage) override;
    TreeItem GetParent(TreeItem item) const override;
    TreeItem GetFirstChild(TreeItem item) const override;
    TreeItem GetNextSibling(TreeItem item) const override;
    void SetItemData(TreeItem item, std::intptr_t data) override;
    std::intptr_t GetItemData(TreeItem item) const override;
    void SetCheck(TreeItem item, bool checked) override;
    bool GetCheck(TreeItem item) const override;
    void Expand(TreeItem item) override;
    void SelectItem(TreeItem item) override;
    TreeItem GetSelection() const override;
    void SetImageListKind(int kind) override;

    // Image lists the tree may show, by kind; the tree keeps them.
    void RegisterImageList(int kind, std::unique_ptr<wxImageList> images);
    int ImageListKind() const { return m_kind; }

    static TreeItem Handle(const wxTreeItemId& id);
    static wxTreeItemId Id(TreeItem item);
    wxTreeCtrl* Tree() const { return m_tree.get(); }

private:
    wxTreeItemId Root();
    wxTreeItemId Resolve(TreeItem item) const;  // kTreeRoot: the hidden root

    wxWeakRef<wxTreeCtrl> m_tree;
    std::map<int, std::unique_ptr<wxImageList>> m_imageLists;
    int m_kind = -1;
};

}
