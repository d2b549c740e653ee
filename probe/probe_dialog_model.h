#pragma once
// The Probe dialog's logic without its window: the data source shown, the probed node and
// the value grid, with the view told of node changes through IProbeHost (the window only
// moves the texts between its controls and this model).
#include <array>
#include <string>
#include <vector>

#include "probe/probe_data_sources.h"
#include "probe/profile_chart.h"
#include "probe/section_reports.h"

class CGlobalData;
class CWHFieldSet;
class CWHStructuredMesh;

namespace probe {

// Control ids the host is told with.
enum ProbeControl : int { kSpinI = 1889, kSpinJ = 1890, kProbeButton = 1898, kExtractPolyline = 1894, kSavePolyline = 1895 };

// What the dialog asks of the view, synchronously.
class IProbeHost {
public:
    virtual ~IProbeHost() = default;
    // The probed node changed by spin I, spin J or "Probe" (the control's id).
    virtual void ProbeNodeChanged(int control) = 0;
    // "Save PolyLine..." finished, also after Cancel: the view returns to pan mode.
    virtual void PolylineSaved() = 0;
    // "Extract  PolyLine" pressed: the view enters polyline extraction.
    virtual void StartPolylineExtraction() = 0;
};

class CProbeDialogModel {
public:
    // `mesh` and `fields` null: no data set, nothing shown, the spins have no range.
    CProbeDialogModel(const CGlobalData& globals, IProbeHost& host, CWHStructuredMesh* mesh, CWHFieldSet* fields,
                      int dataSource, int planePosition);

    // The list entries with the initial source selected, its labels, node 1 and its values
    // (and its profile, for a result source of the 3D kind).
    void Initialize();
    // The values of the current node into the grid.
    void ShowNodeValues();
    // A new list position; false, with the refusal shown, when its results are not loaded
    // (the list then goes back to the current source).
    bool SelectSource(int position);
    // Spin steps from the spins' positions before the step.
    void StepSpinI(int positionI, int delta, int positionJ);
    void StepSpinJ(int positionJ, int delta, int positionI);
    // "Probe": the node nearest (m_probeX, m_probeY).
    void Probe();
    // The view's probe click (1-based I, J and node number); tells the host nothing.
    void SetProbeNode(int i, int j, int nodeNumber);

    // The reports, each after asking for its file (Cancel ends it).
    void ExtractILine();
    void ExtractJLine();
    void ExtractKLine();
    void ExtractFromFile();
    // The picked polyline's report; the host is told at the end, also after Cancel. False
    // when there was nothing to do (no data set or no point set), so the points stay.
    bool SavePolyLine(const std::vector<PolylinePoint>& points);
    void StartPolylineExtraction() { m_host.StartPolylineExtraction(); }

    // The profile chart of the 3D kind: the variable chosen in the list, read at the
    // probed node; the chart follows the node while a result source is selected.
    void SelectVariable(int entry);
    void RefreshProfile();
    bool ChartFollowsNode() const;
    // Flips the chart's state; true when the dialog is to be widened to show the chart.
    bool ToggleChart();

    int ListPosition() const;  // the entry of the current source
    int IMax() const;
    int JMax() const;

    std::vector<std::wstring> m_entries;
    std::array<std::wstring, kGridRows> m_labels, m_values;
    int m_dataSource = 0;
    int m_planePosition = 1;
    int m_nodeI = 1, m_nodeJ = 1, m_nodeNumber = 1;
    double m_probeX = 0, m_probeY = 0;
    bool m_kLineEnabled = false;
    int m_listSelection = 0;  // the entry selected in the "Data Sources" list
    bool m_hasExtractPoints = true;  // the view's plane has an "ExtractData" set
    int m_variable = kDefaultProfileVariable;
    int m_chartToggle = 0;  // 1: the next toggle shows the chart
    ProfileChart m_chart;

private:
    void WriteLabels(bool changed);
    void ExtractLine(MeshLine line);
    ReportContext Context() const;
    // The report path from a save dialog of that caption; false on Cancel.
    bool ChooseReport(const std::wstring& caption, const std::wstring& filter, std::wstring& path) const;

    const CGlobalData& m_globals;
    IProbeHost& m_host;
    CWHStructuredMesh* m_mesh;
    CWHFieldSet* m_fields;
};

}
