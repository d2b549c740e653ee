/*
 * Holds the state behind the probe dialog and keeps the labels, values and profile chart in step
 * with the chosen source and node. Initialize must run first, because it fills the list and sizes
 * the chart; after that, source changes, spin steps and probes each update the state and then
 * refresh what depends on it. Node numbers are 1-based here and are reduced by one when grid
 * values are read. The report methods ask for a file path and hand a context built from the
 * current state to the writers.
 */
#include "probe/probe_dialog_model.h"

#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/text_reader.h"

namespace probe {

namespace {
}

// Keeps references and plain pointers without taking ownership, so the globals, host, mesh and
// fields must outlive the model. Nothing is read from them until Initialize.
CProbeDialogModel::CProbeDialogModel(const CGlobalData& globals, IProbeHost& host, CWHStructuredMesh* mesh,
                                     CWHFieldSet* fields, int dataSource, int planePosition)
    : m_dataSource(dataSource), m_planePosition(planePosition), m_globals(globals), m_host(host), m_mesh(mesh),
      m_fields(fields)
{
}

int CProbeDialogModel::IMax() const
{
    return m_mesh ? m_mesh->GetI() : 0;
}

int CProbeDialogModel::JMax() const
{
    return m_mesh ? m_mesh->GetJ() : 0;
}

// Uses m_dataSource, so that must be set beforehand. If the source has no rows, the labels already
// shown stay.
void CProbeDialogModel::WriteLabels(bool changed)
{
    GridRows rows;
    if (!RowsOf(m_dataSource, m_globals, changed, m_planePosition, rows))
        return;
    for (std::size_t k = 0; k < rows.size(); ++k)
        m_labels[k] = rows[k].label;
}

// Order matters: the list selection is set before ChartFollowsNode reads it, the chart gets its
// level count before a profile is loaded, and the node is set to 1 before values are read. Without
// a mesh nothing is changed.
void CProbeDialogModel::Initialize()
{
    if (!m_mesh)
        return;
    m_entries = DataSourceEntries(m_globals.m_modelKind, m_dataSource);
    // The list names the source whose rows the grid shows; in the 3D kind a result source
    // opens with its K line and its profile chart, as choosing it would.
    m_listSelection = ListPosition();
    const bool is3D = m_globals.m_modelKind == k3DModelKind;
    m_kLineEnabled = is3D && (m_dataSource == 1 || (m_dataSource == 2 && m_globals.m_flow3dResultState));
    if (is3D)
        m_chart.SetLevelCount(m_globals.m_levelCount);
    m_chartToggle = ChartFollowsNode() ? 1 : 0;
    WriteLabels(false);
    m_nodeI = m_nodeJ = m_nodeNumber = 1;
    ShowNodeValues();
    if (ChartFollowsNode())
        RefreshProfile();
}

// The rows are rebuilt on each call instead of being stored, so values follow the current source
// and plane. Passing false for `changed` is harmless because only labels depend on it.
void CProbeDialogModel::ShowNodeValues()
{
    if (!m_mesh)
        return;
    GridRows rows;
    if (RowsOf(m_dataSource, m_globals, false, m_planePosition, rows))
        m_values = RowValues(rows, m_fields, *m_mesh, m_nodeNumber - 1);
}

int CProbeDialogModel::ListPosition() const
{
    return m_dataSource;
}

bool CProbeDialogModel::SelectSource(int position)
{
    const bool is3D = m_globals.m_modelKind == k3DModelKind;
    if (position == 0)
        m_kLineEnabled = false;
    // A refused position leaves m_dataSource, the labels and the values as they were; only the
    // list selection is put back.
    if (!SourceAvailable(position, m_globals)) {
        std::wstring text, caption;
        RefusalOf(position, text, caption);
        orva::ShowMessage(text, caption, orva::MessageIcon::Warning);
        m_listSelection = ListPosition();
        return false;
    }
    if (is3D && position == 1)
        m_kLineEnabled = true;
    // The fraction results alone do not enable the K line for position 2; the 3D flow results must
    // be loaded as well.
    if (is3D && position == 2 && m_globals.m_flow3dResultState)
        m_kLineEnabled = true;
    // Both members are set before the calls below, since WriteLabels and ShowNodeValues read the
    // new source from m_dataSource.
    m_dataSource = position;
    m_listSelection = position;
    WriteLabels(true);
    // The chart shows for result sources and hides for initial conditions.
    if (is3D) {
        m_chartToggle = position == 0 ? 0 : 1;
        if (position > 0)
            RefreshProfile();
    }
    ShowNodeValues();
    return true;
}

// Takes the positions from before the step and applies the delta itself. It writes m_nodeNumber
// and leaves m_nodeI and m_nodeJ alone. The host is told last, once values and profile match the
// new node, and is told even without a mesh.
void CProbeDialogModel::StepSpinI(int positionI, int delta, int positionJ)
{
    if (m_mesh)
        m_nodeNumber = SpinINodeNumber(positionI, delta, positionJ, IMax());
    if (m_mesh && ChartFollowsNode())
        RefreshProfile();
    ShowNodeValues();
    m_host.ProbeNodeChanged(kSpinI);
}

void CProbeDialogModel::StepSpinJ(int positionJ, int delta, int positionI)
{
    if (m_mesh)
        m_nodeNumber = SpinJNodeNumber(positionJ, delta, positionI, IMax(), JMax());
    if (m_mesh && ChartFollowsNode())
        RefreshProfile();
    ShowNodeValues();
    m_host.ProbeNodeChanged(kSpinJ);
}

void CProbeDialogModel::Probe()
{
    if (!m_mesh)
        return;
    // The point must be located before the nearest I, J and node are asked for. Those come back
    // 0-based, hence the + 1 on each.
    m_mesh->LocatePoint(m_probeX, m_probeY);
    m_nodeI = m_mesh->GetNearestI() + 1;
    m_nodeJ = m_mesh->GetNearestJ() + 1;
    m_nodeNumber = m_mesh->GetNearestNode() + 1;
    ShowNodeValues();
    if (ChartFollowsNode())
        RefreshProfile();
    m_host.ProbeNodeChanged(kProbeButton);
}

// Trusts the caller that the three numbers describe the same node; nothing is checked or
// recomputed.
void CProbeDialogModel::SetProbeNode(int i, int j, int nodeNumber)
{
    m_nodeI = i;
    m_nodeJ = j;
    m_nodeNumber = nodeNumber;
    ShowNodeValues();
    if (ChartFollowsNode())
        RefreshProfile();
}

bool CProbeDialogModel::ChartFollowsNode() const
{
    return m_globals.m_modelKind == k3DModelKind && m_listSelection > 0;
}

// An entry outside the list keeps the current variable, so m_variable remains a valid index for
// RefreshProfile, which does not check it.
void CProbeDialogModel::SelectVariable(int entry)
{
    if (entry >= 0 && entry < static_cast<int>(std::size(kProfileVariables)))
        m_variable = entry;
    RefreshProfile();
}

void CProbeDialogModel::RefreshProfile()
{
    m_chart.LoadProfile(kProfileVariables[m_variable][0], m_nodeNumber, m_fields);
}

// Returns the state before the flip: with m_chartToggle at 1 the call gives true and leaves 0, so
// the next call gives false.
bool CProbeDialogModel::ToggleChart()
{
    const bool expand = m_chartToggle != 0;
    m_chartToggle = 1 - m_chartToggle;
    return expand;
}

// Dereferences m_mesh, so each caller first returns when it is null.
ReportContext CProbeDialogModel::Context() const
{
    return ReportContext{m_globals, *m_mesh, m_fields, m_dataSource, m_planePosition};
}

// `path` is written only on success; after Cancel it keeps what the caller had in it.
bool CProbeDialogModel::ChooseReport(const std::wstring& caption, const std::wstring& filter, std::wstring& path) const
{
    orva::FileChooserRequest request;
    request.save = true;
    request.caption = caption;
    request.filter = filter;
    request.defaultExtension = L"txt";
    std::vector<std::wstring> paths;
    if (!orva::FileChooserSeam().Choose(request, paths) || paths.empty())
        return false;
    path = paths.front();
    return true;
}

void CProbeDialogModel::ExtractLine(MeshLine line)
{
    if (!m_mesh)
        return;
    std::wstring path;
    if (!ChooseReport(L"Export Data from I Line to a File", L"All Files (*.txt)|*.txt||", path))
        return;
    WriteLineReport(path, line, line == MeshLine::I ? m_nodeI : m_nodeJ, Context());
}

void CProbeDialogModel::ExtractILine()
{
    ExtractLine(MeshLine::I);
}

void CProbeDialogModel::ExtractJLine()
{
    ExtractLine(MeshLine::J);
}

void CProbeDialogModel::ExtractKLine()
{
    if (!m_mesh)
        return;
    std::wstring path;
    if (!ChooseReport(L"Export Data from K Line to a File", L"All Files (*.txt)|*.txt||", path))
        return;
    WriteKLineReport(path, m_nodeI, m_nodeJ, m_nodeNumber, m_globals.LoadedCaseFolder(),
                     Context());
}

// Asks twice: first for the station file, then for the report. The station file is read in
// between, so an unreadable one ends the command silently before the second dialog appears.
void CProbeDialogModel::ExtractFromFile()
{
    if (!m_mesh || !m_hasExtractPoints)
        return;
    orva::FileChooserRequest request;
    request.caption = L"Open a Cross Section Station File";
    request.filter = L"Cross Section Station Files (*.txt)|*.txt||";
    request.defaultExtension = L"txt";
    std::vector<std::wstring> paths;
    if (!orva::FileChooserSeam().Choose(request, paths) || paths.empty())
        return;
    const std::wstring stationPath = paths.front();
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(stationPath), text))
        return;
    std::wstring reportPath;
    if (!ChooseReport(L"", L"Text Files (*.txt)|*.txt||", reportPath))
        return;
    WriteStationReport(reportPath, ParseStationFile(text), stationPath, Context());
}

bool CProbeDialogModel::SavePolyLine(const std::vector<PolylinePoint>& points)
{
    if (!m_mesh || !m_hasExtractPoints)
        return false;
    std::wstring path;
    if (ChooseReport(L"Export Polyline Data to a File", L"All Files (*.txt)|*.txt||", path))
        WritePolylineReport(path, points, m_globals.m_originX, m_globals.m_originY, Context());
    // Reached after Cancel too, so the view leaves extraction mode either way. The early return
    // above skips it.
    m_host.PolylineSaved();
    return true;
}

}
