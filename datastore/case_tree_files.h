#pragma once
// The case file and run items of the project tree and their catalogue entries, shared
// by the full rebuild and the updates of one case.
#include <array>
#include <string>
#include <vector>

#include "platform/seams.h"

class CFFOrva2d_eem;

namespace case_tree {

// One row of the files looked for in a case folder: the file S + suffix, or for a run
// row every result S + "_Run" ... + suffix, each shown as "Run-" + k under the group.
struct CaseFileRow {
    const wchar_t* label = nullptr;  // item text; a run row's group ("Flow Final Results")
    const wchar_t* suffix = nullptr;
    bool runRow = false;
    // Run results whose names hold one of these (compared case-sensitively) are skipped.
    std::array<const wchar_t*, 2> skip{};
};

enum class Placement {
    RebuildSorted,  // every file gets its item; run items are kept in alphabetical order
    WhenNew,        // only files without an entry yet get an item; a run group is expanded
    Always,         // every file gets its item; a run group is expanded
};

// Appends a child; kTreeNone, and nothing inserted, without a tree or a parent item.
orva::TreeItem AppendChild(orva::ITreeControl* tree, orva::TreeItem parent, const std::wstring& text, int image,
                           int selectedImage);

// Inserts a child where an alphabetical sort of the (sorted) children would put it,
// after any child of the same text.
orva::TreeItem InsertSorted(orva::ITreeControl* tree, orva::TreeItem parent, const std::wstring& text, int image,
                            int selectedImage);

// Names of the files in `folder` that a row finds (a plain row finds at most one).
std::vector<std::wstring> FindRowFiles(const std::wstring& folder, const std::wstring& projectName,
                                       const CaseFileRow& row);

// Gives each file the row finds in case n an entry in the case's catalogue set (or its
// group set) and an item under the case item (or the group item).
void AddRowFiles(CFFOrva2d_eem& manager, int caseNumber, const CaseFileRow& row, Placement placement);

}
