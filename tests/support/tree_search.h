#pragma once
// Looking up the items of a tree control (the project or variable tree) by their text.
#include <string>
#include <vector>

#include "platform/seams.h"

namespace orva::test {

// The first item of the tree (depth first) with this text, or none.
inline orva::TreeItem FindTreeItem(orva::ITreeControl& tree, const std::wstring& text,
                                   orva::TreeItem under = orva::kTreeRoot)
{
    for (orva::TreeItem item = tree.GetFirstChild(under); item != orva::kTreeNone; item = tree.GetNextSibling(item)) {
        if (tree.GetItemText(item) == text)
            return item;
        if (orva::TreeItem found = FindTreeItem(tree, text, item))
            return found;
    }
    return orva::kTreeNone;
}

// The texts of an item's children, in order.
inline std::vector<std::wstring> TreeChildren(orva::ITreeControl& tree, orva::TreeItem item)
{
    std::vector<std::wstring> texts;
    for (orva::TreeItem child = tree.GetFirstChild(item); child != orva::kTreeNone; child = tree.GetNextSibling(child))
        texts.push_back(tree.GetItemText(child));
    return texts;
}

}
