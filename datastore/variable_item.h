#pragma once
// The item of the variable tree that names a variable (a leaf; groups and vectors are
// not shown themselves): under its own parent (its vector or group), else the first of
// that name (a result group's text names its run, which changes
// from load to load). The flow results' bed is shown from its own field under the item's
// name. kTreeNone when the tree offers no such variable.
#include <string>

#include "platform/seams.h"

orva::TreeItem FindVariableItem(const orva::ITreeControl& tree, const std::wstring& scalar,
                                const std::wstring& vector);
