/*
 * Keeps the project tree and the catalogue in step with a change to one case.
 * UpdateCaseInProjectTree takes an operation: 0 rescans, 1 shows a case that was made, 2 removes a
 * case, 3 and 4 remove the picked flow or sediment run. Except after a removed case, the same
 * closing steps follow: the host gets the case count, entries of vanished files are dropped, and
 * the files on disk are listed through AddRowFiles. The handles in m_caseItems and in the group
 * sets must match the live tree, since later insertions hang from them.
 */
#include <algorithm>

#include "datastore/case_data.h"
#include "datastore/case_layout.h"
#include "datastore/case_tree_files.h"
#include "datastore/file_catalogue.h"
#include "datastore/global_data.h"
#include "datastore/project_tree_host.h"
#include "datastore/project_tree_labels.h"
#include "platform/number_format.h"
#include "platform/paths.h"

using case_tree::AppendChild;
using case_tree::CaseFileRow;
namespace labels = project_tree;

namespace {

constexpr int kModelKind3D = 6;

CFMFileSet* CaseSet(CFFOrva2d_eem& manager, const std::wstring& caseName)
{
    if (!manager.m_fileCatalogue)
        return nullptr;
    CFMFileSet* simulation = manager.m_fileCatalogue->FindSet(labels::kSimulation);
    return simulation ? simulation->FindSubSet(caseName) : nullptr;
}

// A deleted case keeps its catalogue set, but neither entries nor tree handles of items
// that are gone: a case made again under the number must show its own files.
void ForgetCaseEntries(CFMFileSet& caseSet)
{
    auto removeAll = [](CFMFileSet& set) {
        // Labels are copied first, because removing entries while walking Files() could change the
        // list under the loop.
        std::vector<std::wstring> names;
        for (const CFMFileName& entry : set.Files())
            names.push_back(entry.GetLabel());
        for (const std::wstring& name : names)
            set.RemoveFile(name);
    };
    removeAll(caseSet);
    for (const wchar_t* group : {labels::kFlowFinalResults, labels::kSedimentFinalResults}) {
        if (CFMFileSet* set = caseSet.FindSubSet(group)) {
            removeAll(*set);
            // With the old handle left in place, run items of a new case could be inserted under a
            // group item that no longer exists.
            set->m_treeItem = orva::kTreeNone;
        }
    }
}

// The entries and items of case n whose files are gone (deleted by hand or by a commit
// of mesh-size edits): the tree lists a file only while it exists.
void DropVanishedFiles(CFFOrva2d_eem& manager, int caseNumber)
{
    CFMFileSet* caseSet = CaseSet(manager, CaseName(caseNumber));
    if (!caseSet)
        return;
    orva::ITreeControl* tree = manager.m_projectTree;
    const std::size_t index = static_cast<std::size_t>(caseNumber);
    const orva::TreeItem caseItem = index < manager.m_caseItems.size() ? manager.m_caseItems[index] : orva::kTreeNone;
    auto drop = [&](CFMFileSet& set, bool runGroup) {
        // Collected before anything is removed, for the same reason as above. An entry without a
        // path is kept, as there is no file to test for it.
        std::vector<std::wstring> gone;
        for (const CFMFileName& entry : set.Files())
            if (!entry.m_path.empty() && !orva::IsRegularFile(orva::Narrow(entry.m_path)))
                gone.push_back(entry.GetLabel());
        for (const std::wstring& label : gone) {
            orva::TreeItem item = set.FindFile(label)->GetTreeItem();
            // A file item of the case itself is known by its text under the case item.
            if (!runGroup && tree && caseItem != orva::kTreeNone)
                for (orva::TreeItem child = tree->GetFirstChild(caseItem); child != orva::kTreeNone;
                     child = tree->GetNextSibling(child))
                    if (tree->GetItemText(child) == label) {
                        item = child;
                        break;
                    }
            if (tree && item != orva::kTreeNone)
                tree->DeleteItem(item);
            set.RemoveFile(label);
        }
    };
    drop(*caseSet, false);
    for (const wchar_t* group : {labels::kFlowFinalResults, labels::kSedimentFinalResults})
        if (CFMFileSet* set = caseSet->FindSubSet(group))
            drop(*set, true);
}

void RemovePickedRun(CFFOrva2d_eem& manager, const wchar_t* group, const std::wstring& runName)
{
    if (!g_pGlobalData)
        return;
    // The case comes from m_pickedCaseName, not from the number given to the update.
    CFMFileSet* caseSet = CaseSet(manager, g_pGlobalData->m_pickedCaseName);
    CFMFileSet* set = caseSet ? caseSet->FindSubSet(group) : nullptr;
    CFMFileName* entry = set ? set->FindFile(runName) : nullptr;
    if (!entry)
        return;
    // The handle is read from the entry, so the tree item has to go before the entry does.
    if (manager.m_projectTree && entry->GetTreeItem() != orva::kTreeNone)
        manager.m_projectTree->DeleteItem(entry->GetTreeItem());
    set->RemoveFile(runName);
}

}

void CFFOrva2d_eem::UpdateCaseInProjectTree(int caseNumber, int operation)
{
    // Case numbers start at 1 and serve directly as the index into m_caseItems.
    if (caseNumber < 1)
        return;
    const std::size_t index = static_cast<std::size_t>(caseNumber);

    switch (operation) {
    case 0:
        ScanCases();
        break;
    case 1: {
        // No case of a higher number exists for the scan, and the item array stays small.
        if (caseNumber > kHighestCaseNumber) {
            ScanCases();
            break;
        }
        const std::size_t highest = static_cast<std::size_t>(std::max(m_runSetCount, 0));
        // Room for the known cases plus ten, or up to this case if that is more: with 3 cases,
        // case 4 gives 13 slots and case 20 gives 21, so the index is valid below. Slots outside
        // the copied handles start as kTreeNone.
        std::vector<orva::TreeItem> items(std::max(highest + 10, index + 1), orva::kTreeNone);
        for (std::size_t n = 1; n <= highest && n < m_caseItems.size(); ++n)
            items[n] = m_caseItems[n];
        m_caseItems = std::move(items);

        const orva::TreeItem caseItem = AppendChild(m_projectTree, m_simulationItem, CaseName(caseNumber),
                                                    labels::kImageClosedFolder, labels::kImageOpenFolder);
        m_caseItems[index] = caseItem;
        CFMFileSet* caseSet = nullptr;
        if (m_fileCatalogue) {
            if (CFMFileSet* simulation = m_fileCatalogue->FindSet(labels::kSimulation)) {
                simulation->AddSubSet(CaseName(caseNumber));
                caseSet = simulation->FindSubSet(CaseName(caseNumber));
            }
        }
        for (const wchar_t* group : {labels::kFlowFinalResults, labels::kSedimentFinalResults}) {
            const orva::TreeItem groupItem =
                AppendChild(m_projectTree, caseItem, group, labels::kImageClosedFolder, labels::kImageOpenFolder);
            if (caseSet) {
                caseSet->AddSubSet(group);
                // The closing AddRowFiles calls read this handle to place run items, so it has to
                // be set before the switch ends.
                if (CFMFileSet* groupSet = caseSet->FindSubSet(group))
                    groupSet->m_treeItem = groupItem;
            }
        }
        ScanCases();
        break;
    }
    case 2:
        if (index < m_caseItems.size()) {
            if (m_projectTree && m_caseItems[index] != orva::kTreeNone)
                m_projectTree->DeleteItem(m_caseItems[index]);
            // A stale handle here would be taken as the parent of later file items.
            m_caseItems[index] = orva::kTreeNone;
        }
        if (CFMFileSet* caseSet = CaseSet(*this, CaseName(caseNumber)))
            ForgetCaseEntries(*caseSet);
        RemoveRunSet(caseNumber);
        ScanCases();
        // The current index may now lie past the last case: with index 3 and 2 cases left it
        // becomes 2.
        if (g_pGlobalData && g_pGlobalData->m_caseIndex > m_runSetCount)
            g_pGlobalData->m_caseIndex = m_runSetCount;
        // With no case left, the scan makes the first case again from the project's own
        // files: the tree shows it as it shows a new case.
        if (caseNumber <= m_runSetCount &&
            FolderHoldsProjectFile(CaseFolderPath(m_projectFolder + m_caseFileStem, caseNumber), m_caseFileStem))
            UpdateCaseInProjectTree(caseNumber, 1);
        // The inner call uses operation 1, so it runs the closing steps itself and goes no deeper
        // than one level. Otherwise those steps are skipped for the removed case.
        return;
    // Only the entry and the item are removed here. If the run's file is still in the folder of
    // the given case, the closing steps list it again as new, so the file has to be deleted before
    // this call.
    case 3:
        if (g_pGlobalData)
            RemovePickedRun(*this, labels::kFlowFinalResults, g_pGlobalData->m_pickedFlowRun);
        break;
    case 4:
        if (g_pGlobalData)
            RemovePickedRun(*this, labels::kSedimentFinalResults, g_pGlobalData->m_pickedSedimentRun);
        break;
    default:
        break;
    }

    if (m_projectTreeHost)
        m_projectTreeHost->SetCaseCount(m_runSetCount);
    DropVanishedFiles(*this, caseNumber);

    const bool is3D = g_pGlobalData && g_pGlobalData->m_modelKind == kModelKind3D;
    // A case just made has an empty case item, so files already in the catalogue need items too.
    // In the other operations an existing entry stands for a file already shown, and WhenNew
    // avoids a second item.
    const case_tree::Placement placement = operation == 1 ? case_tree::Placement::Always : case_tree::Placement::WhenNew;
    const CaseFileRow rows[] = {
        {labels::kMesh, L".geo"},
        {labels::kBoundaryConditions, L".nsg"},
        {labels::kFlowParameters, L".flw_pmt"},
        {labels::kFlowFinalResults, is3D ? L".flw3d" : L".flw", true, {L".flw_pmt"}},
        {labels::kFlowHistoryResults, is3D ? L".flw3d_his" : L".his"},
        {labels::kSedimentParameters, L".Sed_pmt"},
        {labels::kSedimentFinalResults, is3D ? L".sdm3d" : L".sdm", true, {L".sdm_pmt"}},
        {labels::kSedimentHistoryResults, is3D ? L".sdm3d_his" : L".sed"},
        {labels::kBankErosionHistoryResults, L".geo_his"},
    };
    for (const CaseFileRow& row : rows)
        case_tree::AddRowFiles(*this, caseNumber, row, placement);
}
