/*
 * Takes a copy of what the view shows before a load and puts it back when a file is refused.
 * Refusals are kept in two counters that only grow; a snapshot remembers both values, and a
 * difference later means a refusal in between. NoteRefusedLoad raises the hub's counter, LoadTaken
 * turns such a rise into a refusal of the command, and Refused reports it. Restore writes the copy
 * back, rebuilds the variable tree and calls ShowData, which brings the variable names, the tree
 * and the view into agreement.
 */
#include "shell/shown_data.h"

#include <wx/statusbr.h>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/vector_field.h"
#include "datastore/warehouse.h"
#include "datastore/variable_item.h"
#include "shell/main_frame.h"
#include "shell/my_tree.h"
#include "shell/orva_gui_view.h"
#include "shell/tree_view_bar.h"

namespace {

// Not reset between commands, so snapshots may overlap: one taken at 4 reports a refusal once the
// count is 5, whatever others do.
long long g_refusals = 0;     // refused files of commands, as Refused compares them
long long g_hubRefusals = 0;  // files the load hub's readers (or the checks before them) refused
std::wstring g_lastRefusedFile;

// Whether the case holds a field of that name (a scalar, or a component of the vector).
bool HoldsField(CORVA_GUIView& view, const std::wstring& scalar, const std::wstring& vector)
{
    // A missing warehouse, data set or field set counts as not holding the field, as does an empty
    // scalar name.
    CWHDataSet* data = view.m_wareHouse ? view.m_wareHouse->GetDataSet(0) : nullptr;
    CWHFieldSet* fields = data ? data->GetFieldSet(view.Global().m_projectKey) : nullptr;
    if (!fields || scalar.empty())
        return false;
    if (fields->GetScalarField(scalar))
        return true;
    CWHVectorField* components = fields->GetVectorField(vector);
    return components && components->GetComponent(scalar);
}

// The status bar's case and run pane.
wxStatusBar* CaseRunPane(CORVA_GUIView& view)
{
    wxStatusBar* bar = view.m_mainFrame ? view.m_mainFrame->GetStatusBar() : nullptr;
    // The pane index counts from zero, so the bar needs more fields than the index; otherwise
    // callers get null and leave the pane alone.
    return bar && bar->GetFieldsCount() > CMainFrame::kCaseRunPane ? bar : nullptr;
}

}

CShownData::CShownData(CORVA_GUIView& view)
    : m_view(&view), m_refusalsAtStart(g_refusals), m_hubRefusalsAtStart(g_hubRefusals)
{
    const CGlobalData& g = view.Global();
    m_flow = g.m_flowResultState;
    m_sediment = g.m_sedimentResultState;
    m_sedimentTransportMode = g.m_sedimentTransportMode;
    m_flow3d = g.m_flow3dResultState;
    m_sediment3d = g.m_sediment3dResultState;
    m_fraction = g.m_fractionResultState;
    m_thermal = g.m_thermalResultState;
    m_coastSediment = g.m_coastSedimentResultState;
    m_coastMaxima = g.m_coastMaximaResultState;
    m_waterQuality = g.m_wqResultState;
    m_chemical = g.m_chemicalResultState;
    m_wave = g.m_waveResultState;
    m_cohesive = g.m_cohesiveResultState;
    m_flowRunName = g.m_flowRunName;
    m_sedimentRunName = g.m_sedimentRunName;
    m_caseName = g.m_caseName;
    m_scalarVariable = g.m_scalarVariable;
    m_vectorVariable = g.m_vectorVariable;
    m_historyKind = view.m_currentHistoryKind;
    m_flowFilePath = view.m_flowFilePath;
    m_sedimentFilePath = view.m_sedimentFilePath;
    m_wqFilePath = view.m_wqFilePath;
    m_chemicalFilePath = view.m_chemicalFilePath;
    m_projectFolder = view.m_projectFolder;
    if (wxStatusBar* bar = CaseRunPane(view))
        m_caseRunText = bar->GetStatusText(CMainFrame::kCaseRunPane).ToStdWstring();
}

// Takes the present state first, then replaces only the names the click has overwritten with those
// kept from before it. Without a main frame or its file bar the run names stay as they are now.
CShownData::CShownData(CORVA_GUIView& view, BeforeTreeClick) : CShownData(view)
{
    const CGlobalData& g = view.Global();
    if (view.m_mainFrame && view.m_mainFrame->FileViewBar()) {
        const CMyTree& tree = view.m_mainFrame->FileViewBar()->Tree();
        m_flowRunName = tree.PreviousFlowRunName();
        m_sedimentRunName = tree.PreviousSedimentRunName();
    }
    m_caseName = g.m_previousCaseName;
    m_scalarVariable = g.m_previousScalarVariable;
    m_vectorVariable = g.m_previousVectorVariable;
}

void CShownData::Refuse()
{
    ++g_refusals;
}

bool CShownData::Refused() const
{
    return g_refusals != m_refusalsAtStart;
}

void CShownData::Restore() const
{
    CORVA_GUIView& view = *m_view;
    CGlobalData& g = view.Global();
    g.m_flowResultState = m_flow;
    g.m_sedimentResultState = m_sediment;
    g.m_sedimentTransportMode = m_sedimentTransportMode;
    g.m_flow3dResultState = m_flow3d;
    g.m_sediment3dResultState = m_sediment3d;
    g.m_fractionResultState = m_fraction;
    g.m_thermalResultState = m_thermal;
    g.m_coastSedimentResultState = m_coastSediment;
    g.m_coastMaximaResultState = m_coastMaxima;
    g.m_wqResultState = m_waterQuality;
    g.m_chemicalResultState = m_chemical;
    g.m_waveResultState = m_wave;
    g.m_cohesiveResultState = m_cohesive;
    g.m_flowRunName = m_flowRunName;
    g.m_sedimentRunName = m_sedimentRunName;
    g.m_caseName = m_caseName;
    g.m_scalarVariable = m_scalarVariable;
    g.m_vectorVariable = m_vectorVariable;
    view.m_currentHistoryKind = m_historyKind;
    view.m_flowFilePath = m_flowFilePath;
    view.m_sedimentFilePath = m_sedimentFilePath;
    view.m_wqFilePath = m_wqFilePath;
    view.m_chemicalFilePath = m_chemicalFilePath;
    view.m_projectFolder = m_projectFolder;
    if (view.m_mainFrame)
        view.m_mainFrame->SetCaseRunText(m_caseRunText);
    // The states above must be back before the tree is rebuilt from them, and ShowData must follow
    // because it looks the variable up in the rebuilt tree.
    if (CFFOrva2d_eem* manager = view.CaseManager())
        manager->RebuildDataTree();
    ShowData(view);
    // Asks the hub's counter, not the command's: only NoteRefusedLoad records a file name, so
    // after a bare Refuse the name could belong to an earlier command.
    if (g_hubRefusals != m_hubRefusalsAtStart)
        view.CloseHistoryOfRefusedFile(g_lastRefusedFile);
}

// The outcome is read from the hub's counter, as the load call's own result is not used. However
// many refusals one load notes, the command's count rises by one: from 2 to 4 at the hub still
// means a single Refuse.
bool LoadTaken(CORVA_GUIView& view, int family, const std::wstring& path, int subKind)
{
    const long long before = g_hubRefusals;
    view.LoadDataFile(family, path, subKind);
    if (g_hubRefusals == before)
        return true;
    CShownData::Refuse();
    return false;
}

// Leaves the command's own count alone. A check that calls this outside LoadTaken must also call
// Refuse, or Refused will not notice.
void NoteRefusedLoad(const std::wstring& path)
{
    ++g_hubRefusals;
    g_lastRefusedFile = path;
}

void ShowData(CORVA_GUIView& view)
{
    CGlobalData& g = view.Global();
    view.BindPlanesToShow();
    CFFOrva2d_eem* manager = view.CaseManager();
    if (orva::ITreeControl* tree = manager ? manager->m_dataTree : nullptr) {
        // A click in the project tree leaves its item's texts in the variable's place: the
        // variable shown before it stays. A variable the tree does not list stays shown,
        // with nothing highlighted.
        // Else the tree's highlighted item (after a load, its last group's default) is
        // what is shown.
        orva::TreeItem item = FindVariableItem(*tree, g.m_scalarVariable, g.m_vectorVariable);
        // The current names stay if either the tree lists them or the data holds them. In the
        // second case the item stays kTreeNone and is passed to SelectItem as such.
        if (item == orva::kTreeNone && !HoldsField(view, g.m_scalarVariable, g.m_vectorVariable)) {
            // Reached, for example, when a click has put a run's name in the scalar's place: no
            // item and no field has that name, so the previous pair is tried by the same two
            // tests.
            item = FindVariableItem(*tree, g.m_previousScalarVariable, g.m_previousVectorVariable);
            if (item != orva::kTreeNone || HoldsField(view, g.m_previousScalarVariable, g.m_previousVectorVariable)) {
                g.m_scalarVariable = g.m_previousScalarVariable;
                g.m_vectorVariable = g.m_previousVectorVariable;
            } else if ((item = tree->GetSelection()) != orva::kTreeNone) {
                // Last resort: the selected item's text becomes the scalar and its parent's text
                // the vector. With nothing selected either, the names stay unchanged.
                g.m_scalarVariable = tree->GetItemText(item);
                g.m_vectorVariable = tree->GetItemText(tree->GetParent(item));
            }
        }
        // A variable the tree does not list leaves no other item highlighted.
        tree->SelectItem(item);
    }
    // Runs without a case manager or tree too; the names are then applied as they stand.
    view.ApplyDisplayVariable();
}
