/*
 * Finds the files of a case on disk and lists them in both the catalogue and the project tree.
 * AddRowFiles drives the work: FindRowFiles gives the names for one row, each name becomes a label
 * and then an entry in the case's set or its group set, and a tree item follows depending on the
 * placement. The catalogue sets must exist beforehand, since a file without a set is passed over.
 * Run items hang from the tree handle kept in their group set, plain files from the manager's case
 * item.
 */
#include "datastore/case_tree_files.h"

#include <algorithm>
#include <cwctype>
#include <optional>

#include "datastore/case_data.h"
#include "datastore/case_layout.h"
#include "datastore/file_catalogue.h"
#include "datastore/project_tree_labels.h"
#include "platform/number_format.h"
#include "platform/paths.h"

namespace case_tree {

namespace {

// The tree control's sort: alphabetical, letters compared without regard to case.
bool SortsAfter(const std::wstring& a, const std::wstring& b)
{
    // The first differing letter decides, and after an equal start the longer text sorts after. So
    // "Run-10" comes after "Run-1" but before "Run-2", because digits are compared as characters
    // and not as numbers.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const wint_t x = std::towlower(static_cast<wint_t>(a[i]));
        const wint_t y = std::towlower(static_cast<wint_t>(b[i]));
        if (x != y)
            return x > y;
    }
    return a.size() > b.size();
}

bool Skipped(const std::wstring& name, const CaseFileRow& row)
{
    for (const wchar_t* marker : row.skip) {
        // Slots a row leaves unset are null and must be passed over before the search.
        if (marker && name.find(marker) != std::wstring::npos)
            return true;
    }
    return false;
}

}

orva::TreeItem AppendChild(orva::ITreeControl* tree, orva::TreeItem parent, const std::wstring& text, int image,
                           int selectedImage)
{
    if (!tree || parent == orva::kTreeNone)
        return orva::kTreeNone;
    return tree->InsertItem(parent, text, image, selectedImage);
}

orva::TreeItem InsertSorted(orva::ITreeControl* tree, orva::TreeItem parent, const std::wstring& text, int image,
                            int selectedImage)
{
    if (!tree || parent == orva::kTreeNone)
        return orva::kTreeNone;
    // Ends up as the last child that does not sort after the text: with "Run-1" and "Run-3"
    // present, "Run-2" goes in behind "Run-1". It stays kTreeFirst when the very first child
    // already sorts after the text.
    orva::TreeItem after = orva::kTreeFirst;
    for (orva::TreeItem child = tree->GetFirstChild(parent); child != orva::kTreeNone;
         child = tree->GetNextSibling(child)) {
        if (SortsAfter(tree->GetItemText(child), text))
            break;
        after = child;
    }
    return tree->InsertItem(parent, text, image, selectedImage, after);
}

std::vector<std::wstring> FindRowFiles(const std::wstring& folder, const std::wstring& projectName,
                                       const CaseFileRow& row)
{
    if (projectName.empty())
        return {};
    if (row.runRow)
        return ListRunResults(folder, projectName, row.suffix);

    // The original platform's file names differ in more than case, so one name is found
    // at most; of names differing in case only, the exact spelling wins.
    const std::string wanted = orva::Narrow(projectName + row.suffix);
    std::string found;
    for (const std::string& name : orva::ListFolder(orva::Narrow(folder), wanted, {}, orva::ListKind::Files)) {
        if (!orva::EqualsNoCase(name, wanted))
            continue;
        if (found.empty() || name == wanted)
            found = name;
    }
    if (found.empty())
        return {};
    return {orva::Widen(found)};
}

void AddRowFiles(CFFOrva2d_eem& manager, int caseNumber, const CaseFileRow& row, Placement placement)
{
    if (!manager.m_fileCatalogue)
        return;
    const std::wstring caseFolder = CaseFolderPath(manager.m_projectFolder + manager.m_caseFileStem, caseNumber);
    for (const std::wstring& name : FindRowFiles(caseFolder, manager.m_caseFileStem, row)) {
        std::wstring label = row.label;
        if (row.runRow) {
            if (Skipped(name, row))
                continue;
            const std::optional<int> run = RunNumberFromResultName(name, manager.m_caseFileStem);
            if (!run)
                continue;
            label = RunName(*run);
        }

        CFMFileSet* simulation = manager.m_fileCatalogue->FindSet(project_tree::kSimulation);
        CFMFileSet* set = simulation ? simulation->FindSubSet(CaseName(caseNumber)) : nullptr;
        if (set && row.runRow)
            set = set->FindSubSet(row.label);
        if (!set)
            continue;

        // Must be read before AddFile, after which the label is in the set and a new file could
        // not be told from a known one.
        const bool existed = set->HasFile(label) != 0;
        set->AddFile(label, caseNumber);
        CFMFileName* entry = set->FindFile(label);
        if (!entry)
            continue;
        entry->SetProjectPath(manager.m_projectFolder);
        entry->SetPath(CasePath(caseFolder, name));

        // The path above has been refreshed even for a known file; only a second tree item is
        // avoided.
        if (placement == Placement::WhenNew && existed)
            continue;
        orva::ITreeControl* tree = manager.m_projectTree;
        // A plain file's item handle is not stored in its entry, so code that removes such an item
        // has to find it by its text under the case item.
        if (!row.runRow) {
            const orva::TreeItem caseItem = caseNumber < static_cast<int>(manager.m_caseItems.size())
                                                ? manager.m_caseItems[static_cast<std::size_t>(caseNumber)]
                                                : orva::kTreeNone;
            AppendChild(tree, caseItem, label, project_tree::kImageDocument, project_tree::kImageDocument);
            continue;
        }
        const orva::TreeItem group = set->m_treeItem;
        const orva::TreeItem item =
            placement == Placement::RebuildSorted
                ? InsertSorted(tree, group, label, project_tree::kImageDocument, project_tree::kImageDocument)
                : AppendChild(tree, group, label, project_tree::kImageDocument, project_tree::kImageDocument);
        if (item == orva::kTreeNone)
            continue;
        entry->SetTreeItem(item);
        // A returned item proves that the tree exists, so it is used here without another test.
        if (placement != Placement::RebuildSorted)
            tree->Expand(group);
    }
}

}
