// The click protocol of the project and variable trees. A click never loads anything: it
// leaves an open request in the shared state and asks the view to serve it (hint 90).
#include <string>

#include "datastore/file_catalogue.h"
#include "datastore/global_data.h"
#include "datastore/path_functions.h"
#include "datastore/project_tree_labels.h"
#include "shell/main_frame.h"
#include "shell/my_tree.h"
#include "shell/orva_gui_view.h"

namespace labels = project_tree;

namespace {

bool Has(const std::wstring& text, const wchar_t* part)
{
    return text.find(part) != std::wstring::npos;
}

std::wstring CaseText(int n)
{
    return L"Case-" + std::to_wstring(n);
}

// k of a text "Case-k" with k from 0 to 999, or -1.
int CaseNumberOf(const std::wstring& text)
{
    for (int k = 0; k <= 999; ++k)
        if (text == CaseText(k))
            return k;
    return -1;
}

// The decimal value after the first "-" of the text, as atoi reads it.
int NumberAfterDash(const std::wstring& text)
{
    const std::size_t dash = text.find(L'-');
    if (dash == std::wstring::npos)
        return 0;
    int value = 0;
    for (std::size_t k = dash + 1; k < text.size() && text[k] >= L'0' && text[k] <= L'9' && value < 100000000; ++k)
        value = value * 10 + (text[k] - L'0');
    return value;
}

// The last loaded shapefile whose file name is the text, or -1.
int ShapeLayerOf(const std::wstring& text)
{
    const CGlobalData& g = *g_pGlobalData;
    int index = -1;
    const int count = std::min<int>(g.m_shapeFileCount, static_cast<int>(g.m_shapeFilePaths.size()));
    for (int k = 0; k < count; ++k) {
        std::wstring name;
        SplitPath(g.m_shapeFilePaths[static_cast<std::size_t>(k)], name, 1);
        if (name == text)
            index = k;
    }
    return index;
}

// The path of a catalogue entry under "Simulation" and the case; with a group, the entry
// of the group ("Flow Final Results", "Sediment Final Results"). Null when not listed.
const CFMFileName* CatalogueEntry(CFMFileManager* catalogue, const std::wstring& caseText, const wchar_t* group,
                                  const std::wstring& item)
{
    if (!catalogue)
        return nullptr;
    CFMFileSet* simulation = catalogue->FindSet(labels::kSimulation);
    CFMFileSet* set = simulation ? simulation->FindSubSet(caseText) : nullptr;
    if (set && group)
        set = set->FindSubSet(group);
    return set ? set->FindFile(item) : nullptr;
}

// The texts of an item, its parent and its grandparent ("" where there is none).
struct ItemTexts {
    std::wstring item, parent, grandparent;

    ItemTexts(const wxTreeCtrl& tree, const wxTreeItemId& id)
    {
        item = tree.GetItemText(id).ToStdWstring();
        const wxTreeItemId up = tree.GetItemParent(id);
        if (!up.IsOk())
            return;
        parent = tree.GetItemText(up).ToStdWstring();
        const wxTreeItemId upper = tree.GetItemParent(up);
        if (upper.IsOk())
            grandparent = tree.GetItemText(upper).ToStdWstring();
    }
};

void RequestViewUpdate(wxWindow* tree)
{
    // The document has one view, the main frame's.
    if (auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(tree)))
        if (CORVA_GUIView* view = frame->View())
            view->OnUpdate(nullptr, CORVA_GUIView::kHintOpenRequest, nullptr);
}

}

int CaseFileSubKind(const std::wstring& path, int previous)
{
    // Each test: a text the path holds (either spelling), one it must not hold, the kind.
    const struct {
        const wchar_t *text, *upper, *unless;
        int kind;
    } tests[] = {
        {L".geo", nullptr, L".geo_his", 0},       {L".nsg", nullptr, nullptr, 1},
        {L".flw_pmt", nullptr, nullptr, 2},       {L".mdw", nullptr, nullptr, 3},
        {L".his", nullptr, L".his1", 5},          {L".sed_pmt", nullptr, nullptr, 6},
        {L".mds", nullptr, nullptr, 7},           {L".sed", nullptr, nullptr, 9},
        {L".geo_his", nullptr, nullptr, 12},      {L".wq_opt", L".WQ_OPT", nullptr, 13},
        {L".wq_mdw", L".WQ_MDW", nullptr, 14},    {L".wq_his1", L".WQ_HIS1", nullptr, 15},
        {L".ch_opt", L".CH_OPT", nullptr, 16},    {L".ch_mdw", L".CH_MDW", nullptr, 17},
        {L".ch_his", L".CH_HIS", nullptr, 18},    {L".cs_sgp", L".CS_SGP", nullptr, 19},
        {L".cs_mdw", L".CS_MDW", nullptr, 20},    {L".cs_con", L".CS_CON", nullptr, 21},
        {L".flw3d_his", nullptr, nullptr, 22},
        // A 3D case's "Flow Parameters": the flow sheet, which opens its 3D pages by the kind.
        {L".pmt3d", nullptr, nullptr, 2},
    };
    for (const auto& t : tests)
        if ((Has(path, t.text) || (t.upper && Has(path, t.upper))) && !(t.unless && Has(path, t.unless)))
            return t.kind;
    return previous;
}

void CMyTree::OnLButtonDown(wxMouseEvent& event)
{
    int flags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    m_hitFlags = flags;
    if (item.IsOk()) {
        if (flags & wxTREE_HITTEST_ONITEMLABEL) {
            ClickLabel(item);
            // The request leaves the highlight on what it shows. When it rebuilt or scrolled
            // the tree, the control's own press would select whatever now stands under the
            // pointer instead.
            int now = 0;
            if (const wxTreeItemId under = HitTest(event.GetPosition(), now); !under.IsOk() || under != GetSelection()) {
                SetFocus();
                return;
            }
        } else if (flags & wxTREE_HITTEST_ONITEMSTATEICON) {
            ClickCheckBox(item);
        }
    }
    event.Skip();
}

void CMyTree::OnRButtonDown(wxMouseEvent& event)
{
    int flags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    m_hitFlags = flags;
    if (item.IsOk() && (flags & wxTREE_HITTEST_ONITEMLABEL) && g_pGlobalData->m_geometryLoaded != 0)
        RightClickLabel(item);
    event.Skip();
}

void CMyTree::ClickLabel(const wxTreeItemId& item)
{
    CGlobalData& g = *g_pGlobalData;
    SelectItem(item);
    g.m_requestKind = 0;
    g.m_previousScalarVariable = g.m_scalarVariable;
    g.m_previousVectorVariable = g.m_vectorVariable;
    g.m_previousCaseName = g.m_caseName;
    m_previousFlowRunName = g.m_flowRunName;
    m_previousSedimentRunName = g.m_sedimentRunName;

    const ItemTexts texts(*this, item);
    const std::wstring& text = texts.item;
    const std::wstring& parentText = texts.parent;
    const std::wstring& grandparentText = texts.grandparent;

    if (parentText.empty())
        g.m_requestKind = 2;
    if (text == labels::kBitmapImage && parentText == labels::kAuxiliaryLayers) {
        g.m_requestKind = 1;
        g.m_requestSubKind = 10;
    } else if (text == labels::kScatterPoints && parentText == labels::kAuxiliaryLayers) {
        g.m_requestKind = 1;
        g.m_requestSubKind = 11;
    } else if (parentText == labels::kShapeFiles) {
        g.m_selectedShapeLayer = ShapeLayerOf(text);
        g.m_treeMenuPending = 1;
        g.m_requestKind = 11;
    }

    for (int n = 1; n <= m_caseCount; ++n) {
        const std::wstring caseText = CaseText(n);
        if (grandparentText == caseText &&
            (parentText == labels::kFlowFinalResults || parentText == labels::kSedimentFinalResults)) {
            const bool flow = parentText == labels::kFlowFinalResults;
            g.m_caseIndex = n;
            g.m_requestKind = 1;
            if (const CFMFileName* entry = CatalogueEntry(
                    m_fileManager, caseText, flow ? labels::kFlowFinalResults : labels::kSedimentFinalResults, text))
                g.m_requestPath = entry->m_path;
            (flow ? g.m_flowRunName : g.m_sedimentRunName) = text;
            g.m_requestSubKind = flow ? 4 : 8;
        } else if (text != labels::kFlowFinalResults && text != labels::kSedimentFinalResults &&
                   parentText == caseText) {
            g.m_caseIndex = n;
            g.m_requestKind = 1;
            if (const CFMFileName* entry = CatalogueEntry(m_fileManager, caseText, nullptr, text))
                g.m_requestPath = entry->m_path;
            g.m_requestSubKind = CaseFileSubKind(g.m_requestPath, g.m_requestSubKind);
            if (g.m_requestSubKind == 0)
                g.m_caseName = caseText;
        }
    }
    g.m_scalarVariable = text;
    g.m_vectorVariable = parentText;
    RequestViewUpdate(this);
}

void CMyTree::ClickCheckBox(const wxTreeItemId& item)
{
    CGlobalData& g = *g_pGlobalData;
    g.m_treeMenuPending = 0;
    const ItemTexts texts(*this, item);
    const std::wstring& text = texts.item;
    const std::wstring& parentText = texts.parent;
    const orva::TreeItem handle = orva::WxTreeControl::Handle(item);
    // A box that becomes ticked asks to show its layer (base + 1), one that is cleared to hide it
    // (base + 2), which is how the view serves the codes.
    auto toggle = [&](int base) {
        const bool checked = !m_control.GetCheck(handle);
        m_control.SetCheck(handle, checked);
        g.m_requestKind = base + (checked ? 1 : 2);
    };
    if (parentText == labels::kShapeFiles) {
        g.m_selectedShapeLayer = ShapeLayerOf(text);
        if (g.m_selectedShapeLayer >= 0)
            toggle(100);
        g.m_treeMenuPending = 1;
    } else if (text == labels::kBitmapImage) {
        toggle(110);
    } else if (text == labels::kScatterPoints) {
        toggle(120);
    } else if (text == L"Measured Cross Sections") {
        toggle(130);
    } else if (text == L"Digital Elevation Model") {
        toggle(140);
    }
    RequestViewUpdate(this);
}

void CMyTree::RightClickLabel(const wxTreeItemId& item)
{
    CGlobalData& g = *g_pGlobalData;
    SelectItem(item);
    g.m_treeMenuPending = 0;
    g.m_previousCaseName = g.m_caseName;
    const ItemTexts texts(*this, item);
    const std::wstring& text = texts.item;
    const std::wstring& parentText = texts.parent;
    const std::wstring& grandparentText = texts.grandparent;

    if (parentText == labels::kSimulation) {
        if (const int k = CaseNumberOf(text); k >= 0) {
            g.m_pickedCaseIndex = k;
            g.m_pickedCaseName = CaseText(k);
            g.m_treeMenuPending = 1;
            g.m_requestKind = 8;
        }
    } else if (parentText == labels::kFlowFinalResults || parentText == labels::kSedimentFinalResults) {
        const bool flow = parentText == labels::kFlowFinalResults;
        if (const int k = CaseNumberOf(grandparentText); k >= 0)
            g.m_pickedCaseIndex = k;
        if (text.find(L"Run-") != std::wstring::npos) {
            g.m_pickedCaseName = grandparentText;
            g.m_treeMenuPending = 1;
            if (const CFMFileName* entry = CatalogueEntry(
                    m_fileManager, grandparentText, flow ? labels::kFlowFinalResults : labels::kSedimentFinalResults,
                    text))
                (flow ? g.m_pickedRunA : g.m_pickedRunB) = entry->m_path;
            (flow ? g.m_pickedFlowRun : g.m_pickedSedimentRun) = L"Run-" + std::to_wstring(NumberAfterDash(text));
            g.m_requestKind = flow ? 9 : 10;
        }
    } else if (parentText == labels::kShapeFiles) {
        g.m_selectedShapeLayer = ShapeLayerOf(text);
        g.m_treeMenuPending = 1;
        g.m_requestKind = 11;
    }
}
