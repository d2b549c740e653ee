#include "probe/probe_dialog_model.h"

#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "platform/seams.h"

namespace probe {

namespace {
constexpr int k3DKind = 6;
}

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

void CProbeDialogModel::WriteLabels(bool changed)
{
    GridRows rows;
    if (!RowsOf(m_dataSource, m_globals, changed, m_planePosition, rows))
        return;
    for (std::size_t k = 0; k < rows.size(); ++k)
        m_labels[k] = rows[k].label;
}

void CProbeDialogModel::Initialize()
{
    if (!m_mesh)
        return;
    m_entries = DataSourceEntries(m_globals.m_modelKind, m_dataSource);
    m_kLineEnabled = false;
    WriteLabels(false);
    m_nodeI = m_nodeJ = m_nodeNumber = 1;
    ShowNodeValues();
}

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
    const bool is3D = m_globals.m_modelKind == k3DKind;
    if (position == 0)
        m_kLineEnabled = false;
    if (!SourceAvailable(position, m_globals)) {
        std::wstring text, caption;
        RefusalOf(position, text, caption);
        orva::ShowMessage(text, caption, orva::MessageIcon::Warning);
        return false;
    }
    if (is3D && position == 1)
        m_kLineEnabled = true;
    if (is3D && position == 2 && m_globals.m_flow3dResultState)
        m_kLineEnabled = true;
    m_dataSource = position;
    WriteLabels(true);
    ShowNodeValues();
    return true;
}

void CProbeDialogModel::StepSpinI(int positionI, int delta, int positionJ)
{
    if (m_mesh)
        m_nodeNumber = SpinINodeNumber(positionI, delta, positionJ, IMax());
    ShowNodeValues();
    m_host.ProbeNodeChanged(kSpinI);
}

void CProbeDialogModel::StepSpinJ(int positionJ, int delta, int positionI)
{
    if (m_mesh)
        m_nodeNumber = SpinJNodeNumber(positionJ, delta, positionI, IMax(), JMax());
    ShowNodeValues();
    m_host.ProbeNodeChanged(kSpinJ);
}

void CProbeDialogModel::Probe()
{
    if (!m_mesh)
        return;
    m_mesh->LocatePoint(m_probeX, m_probeY);
    m_nodeI = m_mesh->GetNearestI() + 1;
    m_nodeJ = m_mesh->GetNearestJ() + 1;
    m_nodeNumber = m_mesh->GetNearestNode() + 1;
    ShowNodeValues();
    m_host.ProbeNodeChanged(kProbeButton);
}

void CProbeDialogModel::SetProbeNode(int i, int j, int nodeNumber)
{
    m_nodeI = i;
    m_nodeJ = j;
    m_nodeNumber = nodeNumber;
    ShowNodeValues();
}

}
