// What a case holds, dropped in one place when another case, a project or nothing takes
// its place.
#include <cwctype>

#include <wx/dialog.h>

#include "datastore/case_data.h"
#include "datastore/node_string.h"
#include "datastore/project_tree_labels.h"
#include "shell/main_frame.h"
#include "shell/my_tree.h"
#include "shell/orva_gui_view.h"
#include "shell/tree_view_bar.h"
#include "shell/view_services.h"
#include "tools/ui/pending_edit_guard.h"

namespace {

namespace labels = project_tree;

orva::TreeItem ChildStartingWith(orva::ITreeControl& tree, orva::TreeItem under, const std::wstring& prefix)
{
    for (orva::TreeItem item = tree.GetFirstChild(under); item != orva::kTreeNone; item = tree.GetNextSibling(item)) {
        const std::wstring text = tree.GetItemText(item);
        // "Run-1" must not take "Run-10".
        if (text.rfind(prefix, 0) == 0 && (text.size() == prefix.size() || !std::iswdigit(text[prefix.size()])))
            return item;
    }
    return orva::kTreeNone;
}

// The current case's item of the File View, when the tree lists it.
orva::TreeItem LoadedCaseItem(CORVA_GUIView& view)
{
    CFFOrva2d_eem* manager = view.CaseManager();
    if (!manager || !manager->m_projectTree || !view.m_mainFrame || !view.m_mainFrame->FileViewBar())
        return orva::kTreeNone;
    orva::ITreeControl& tree = *manager->m_projectTree;
    orva::TreeItem simulation = orva::kTreeNone;
    for (orva::TreeItem root = tree.GetFirstChild(orva::kTreeRoot); root != orva::kTreeNone && simulation == orva::kTreeNone;
         root = tree.GetNextSibling(root))
        simulation = ChildStartingWith(tree, root, labels::kSimulation);
    return simulation == orva::kTreeNone ? orva::kTreeNone : ChildStartingWith(tree, simulation, view.Global().m_caseName);
}

}

void CORVA_GUIView::DropCaseState()
{
    CGlobalData& g = Global();
    g.DropLoadedResults();
    g.DropCaseSedimentInputs();
    CloseModeless(m_historyPlayer);
    CloseModeless(m_probeDialog);
    m_flowFilePath.clear();
    m_sedimentFilePath.clear();
    m_wqFilePath.clear();
    m_chemicalFilePath.clear();
    EmptyPlaneBar();
    if (CFFOrva2d_eem* manager = CaseManager()) {
        manager->DropCaseHeldState();
        // The groups of the variable tree are those of the states just dropped.
        manager->RebuildDataTree();
    }
}

void CORVA_GUIView::AttachCaseManager(CFFOrva2d_eem& manager)
{
    if (m_mainFrame && m_mainFrame->FileViewBar()) {
        CMyTree& tree = m_mainFrame->FileViewBar()->Tree();
        manager.SetProjectTree(&tree.Control());
        manager.SetProjectTreeHost(&tree);
    }
    // Every write of the case's mesh from the window, whatever command leads to it, asks
    // about the edits in force first.
    manager.m_settleUnsavedEdits = [this] { return SettlePendingMeshEdits(*this); };
    manager.m_readCaseFilesAgain = [this, &manager] {
        // The structures and windows come back from their files alone, as at the case's load.
        for (CWHBndNodeStringSet* set : {manager.m_structureStrings, manager.m_subdomainStrings})
            if (set)
                set->Clear();
        manager.m_currentStructure = nullptr;
        int read = 1;
        LoadBoundaryConditions(Global().LoadedCaseFolder() + L"/" + m_projectName + L".nsg", read);
        if (ViewServices().loadMonitorPoints)
            ViewServices().loadMonitorPoints(*this);
        FillXYPlotTypes();
        OnDraw();
    };
    // The case read again as its Refresh and its Load read it (its runs, then its mesh and
    // files), the edits in memory given up (the question before said so).
    manager.m_readCaseAgain = [this] {
        // Given up here, so that the load does not ask about them a second time.
        if (MeshEditsUnsaved(*this))
            GiveUpEdits();
        CGlobalData& g = Global();
        g.m_pickedCaseName = g.m_caseName;
        g.m_pickedCaseIndex = g.m_caseIndex;
        OnCaseRefresh();
        OnCaseLoad();
    };
    manager.m_editsUnsaved = [this] { return MeshEditsUnsaved(*this); };
}

void CORVA_GUIView::HighlightCaseItem(const std::wstring& parent, const std::wstring& item)
{
    const orva::TreeItem caseItem = LoadedCaseItem(*this);
    if (caseItem == orva::kTreeNone)
        return;
    orva::ITreeControl& tree = *CaseManager()->m_projectTree;
    const orva::TreeItem under = parent == Global().m_caseName ? caseItem : ChildStartingWith(tree, caseItem, parent);
    if (const orva::TreeItem found = under == orva::kTreeNone ? orva::kTreeNone : ChildStartingWith(tree, under, item);
        found != orva::kTreeNone)
        tree.SelectItem(found);
}

void CORVA_GUIView::HighlightLoadedCase()
{
    const orva::TreeItem caseItem = LoadedCaseItem(*this);
    if (caseItem == orva::kTreeNone)
        return;
    const CGlobalData& g = Global();
    orva::ITreeControl& tree = *CaseManager()->m_projectTree;
    orva::TreeItem item = caseItem;
    if (g.m_flowResultState == 3 || g.m_flow3dResultState == 2)
        if (const orva::TreeItem finals = ChildStartingWith(tree, caseItem, labels::kFlowFinalResults);
            finals != orva::kTreeNone)
            if (const orva::TreeItem run = ChildStartingWith(tree, finals, g.m_flowRunName); run != orva::kTreeNone)
                item = run;
    tree.SelectItem(item);
}
