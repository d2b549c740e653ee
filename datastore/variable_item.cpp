/*
 * Finds the tree leaf for a scalar and its vector in one depth-first walk that carries two
 * results, an exact match and a fallback by text alone.
 */
#include "datastore/variable_item.h"

namespace {

// Depth first from `under`: the first leaf of that text under that parent, else the first
// of that text.
void Search(const orva::ITreeControl& tree, orva::TreeItem under, const std::wstring& text,
            const std::wstring& parent, orva::TreeItem& named, orva::TreeItem& exact)
{
    // A match found deeper down sets exact, which also ends the sibling loops of the callers
    // above.
    for (orva::TreeItem item = tree.GetFirstChild(under); item != orva::kTreeNone && exact == orva::kTreeNone;
         item = tree.GetNextSibling(item)) {
        const bool leaf = tree.GetFirstChild(item) == orva::kTreeNone;
        if (leaf && tree.GetItemText(item) == text) {
            if (named == orva::kTreeNone)
                named = item;
            if (tree.GetItemText(tree.GetParent(item)) == parent) {
                exact = item;
                return;
            }
        }
        Search(tree, item, text, parent, named, exact);
    }
}

}

orva::TreeItem FindVariableItem(const orva::ITreeControl& tree, const std::wstring& scalar,
                                const std::wstring& vector)
{
    if (scalar.empty())
        return orva::kTreeNone;
    // Both scalar names search for the same label, so with the same vector they reach the same
    // item.
    const std::wstring text = scalar == L"Flw Bed Elevation" ? std::wstring(L"Bed Elevation") : scalar;
    orva::TreeItem named = orva::kTreeNone, exact = orva::kTreeNone;
    Search(tree, orva::kTreeRoot, text, vector, named, exact);
    // The fallback may sit under another parent; kTreeNone means no leaf has the text.
    return exact != orva::kTreeNone ? exact : named;
}
