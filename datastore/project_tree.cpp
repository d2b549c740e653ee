/*
 * Rebuilds the project tree, and the file catalogue that mirrors it, from the project key in the
 * global data. A change of view mode and a refresh take the same path: all items go, the root
 * builder scans the cases and adds the layer and case items, then the flow, constituent and
 * sediment items follow. The host is without a catalogue from before the old one is freed until
 * the new one has its case sets.
 */
#include <algorithm>

#include "datastore/case_data.h"
#include "datastore/case_layout.h"
#include "datastore/case_tree_files.h"
#include "datastore/file_catalogue.h"
#include "datastore/global_data.h"
#include "datastore/path_functions.h"
#include "datastore/project_tree_host.h"
#include "datastore/project_tree_labels.h"

using case_tree::AppendChild;
namespace labels = project_tree;

// Rebuilds the whole tree even when the mode is the one already set.
void CFFOrva2d_eem::SetModelView(int mode)
{
    m_projectTreeViewMode = mode;
    RefreshProjectTree();
}

void CFFOrva2d_eem::RefreshProjectTree()
{
    if (!m_projectTree)
        return;
    m_projectTree->DeleteAllItems();
    // The old items are already deleted here, so without a project key the tree is left empty.
    if (!g_pGlobalData || g_pGlobalData->m_projectKey.empty())
        return;
    BuildProjectTreeRoot(g_pGlobalData->m_projectKey);
    InsertFlowAndConstituentItems();
    InsertSedimentItems();
}

void CFFOrva2d_eem::BuildProjectTreeRoot(const std::wstring& projectKey)
{
    // The folder keeps its last separator: "D:\work\river" gives the folder "D:\work\" and the
    // stem "river". A key without a separator is all stem.
    const std::size_t cut = projectKey.find_last_of(L"/\\");
    m_projectFolder = cut == std::wstring::npos ? std::wstring() : projectKey.substr(0, cut + 1);
    m_caseFileStem = cut == std::wstring::npos ? projectKey : projectKey.substr(cut + 1);

    // The tree must not keep the old catalogue while it is freed: the scan below may show
    // a question, and the tree's clicks look entries up in it.
    if (m_projectTreeHost)
        m_projectTreeHost->SetFileManager(nullptr);
    m_fileCatalogue = std::make_unique<CFMFileManager>();

    // A null tree is no reason to stop: the catalogue and the host are served all the same.
    orva::ITreeControl* tree = m_projectTree;
    if (tree)
        tree->SetImageListKind(kProjectTreeImages);
    m_rootItem = tree ? tree->InsertItem(orva::kTreeRoot, labels::kRootPrefix + m_caseFileStem, labels::kImageProject,
                                         labels::kImageProject)
                      : orva::kTreeNone;

    // The count is read only after the scan; it bounds the case loop, sizes m_caseItems and goes
    // to the host.
    ScanCases();
    const int highest = m_runSetCount;

    m_simulationItem =
        AppendChild(tree, m_rootItem, labels::kSimulation, labels::kImageClosedFolder, labels::kImageOpenFolder);
    m_auxiliaryItem = AppendChild(tree, m_rootItem, labels::kAuxiliaryLayers, labels::kImageLayers, labels::kImageLayers);

    if (g_pGlobalData) {
        const CGlobalData& global = *g_pGlobalData;
        auto addLayer = [&](orva::TreeItem parent, const std::wstring& text, int image, bool checked) {
            const orva::TreeItem item = AppendChild(tree, parent, text, image, image);
            // The item stands in for a test of the tree, so this counts on AppendChild giving
            // kTreeNone when there is no tree.
            if (checked && item != orva::kTreeNone)
                tree->SetCheck(item, true);
            return item;
        };
        if (global.m_projectHasImage)
            addLayer(m_auxiliaryItem, labels::kBitmapImage, labels::kImageLayer, true);
        if (global.m_scatterPointsLoaded)
            addLayer(m_auxiliaryItem, labels::kScatterPoints, labels::kImageLayer, true);
        if (global.m_shapeLayersLoaded) {
            const orva::TreeItem shapes = addLayer(m_auxiliaryItem, labels::kShapeFiles, labels::kImageLayer, false);
            // The smaller of the two keeps the index inside the vector: a count of 5 with 3 paths
            // adds three items.
            const int count = std::min(global.m_shapeFileCount, static_cast<int>(global.m_shapeFilePaths.size()));
            for (int i = 0; i < count; ++i) {
                std::wstring name;
                SplitPath(global.m_shapeFilePaths[static_cast<std::size_t>(i)], name, 1);
                addLayer(shapes, name, labels::kImageDocument, true);
            }
            if (shapes != orva::kTreeNone)
                tree->Expand(shapes);
        }
    }

    CFMFileSet* simulation = m_fileCatalogue->AddSet(labels::kSimulation);
    m_fileCatalogue->AddSet(labels::kAuxiliaryLayers);

    // Indexed by case number, so slot 0 stays unused: a highest case of 3 gives slots 0 to 12.
    // Numbers without a case file keep kTreeNone.
    m_caseItems.assign(static_cast<std::size_t>(std::max(highest, 0)) + 10, orva::kTreeNone);
    for (int n = 1; n <= highest; ++n) {
        if (!FolderHoldsCaseFile(CaseFolderPath(projectKey, n), m_caseFileStem))
            continue;
        const orva::TreeItem caseItem =
            AppendChild(tree, m_simulationItem, CaseName(n), labels::kImageClosedFolder, labels::kImageOpenFolder);
        m_caseItems[static_cast<std::size_t>(n)] = caseItem;
        CFMFileSet* caseSet = simulation ? simulation->AddSubSet(CaseName(n)) : nullptr;
        for (const wchar_t* group : {labels::kFlowFinalResults, labels::kSedimentFinalResults}) {
            CFMFileSet* groupSet = caseSet ? caseSet->AddSubSet(group) : nullptr;
            const orva::TreeItem groupItem =
                AppendChild(tree, caseItem, group, labels::kImageClosedFolder, labels::kImageOpenFolder);
            // The catalogue finds its way back to the tree through this handle.
            if (groupSet)
                groupSet->m_treeItem = groupItem;
        }
    }

    if (tree) {
        for (orva::TreeItem item : {m_rootItem, m_simulationItem, m_auxiliaryItem}) {
            if (item != orva::kTreeNone)
                tree->Expand(item);
        }
    }
    // The host gets a plain pointer; m_fileCatalogue stays the owner.
    if (m_projectTreeHost) {
        m_projectTreeHost->SetFilledFlag(1);
        m_projectTreeHost->SetCaseCount(highest);
        m_projectTreeHost->SetFileManager(m_fileCatalogue.get());
    }
}
