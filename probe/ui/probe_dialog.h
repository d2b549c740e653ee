#pragma once
// The modeless "Probe" dialog (template 416), owned by the view: the window moves texts
// between its controls and CProbeDialogModel, and tells the view of node changes.
// Escape and the close box only hide it, so its source and node stay for the next show.
#include <memory>
#include <string>

#include "probe/probe_dialog_model.h"
#include "shell/dialog_base.h"

#include <wx/event.h>
#include <wx/gdicmn.h>

class CGLHighPointSet;
class CORVA_GUIView;
class CWHDataSet;

class CDLGTest : public CDialogBase, public probe::IProbeHost {
public:
    // `dataSet` null: no values, no spin range, "Probe" does nothing.
    CDLGTest(CWHDataSet* dataSet, CORVA_GUIView* view, CGLHighPointSet* extractPoints, const int* dataSource,
             const int* planePosition);

    // Creates the window from template 416 with the view as parent; false when the
    // template is missing.
    bool Create(wxWindow* parent);
    // The first show also lays the chart out: the window's final size and place are known
    // only once it is shown.
    bool Show(bool show = true) override;

    // The view's probe click (1-based I, J and node number); tells the view nothing.
    void SetProbeNode(const int* i, const int* j, const int* nodeNumber);
    // A picked polyline point (the view's polyline mouse steps), in world coordinates.
    void UpdateExtractPoint(const std::wstring& name, const int* index, const int* sampleCount, const double* x,
                            const double* y, const double* z);
    void ShowNodeValues();
    // The case mesh changed in place, the dialog open or hidden: after a grid-line edit
    // (`operation` and `line` as the monitor points follow them) the probed node follows
    // the edit; on a mesh made anew it is node 1. The spins take the mesh's size, and the
    // boxes, the values and the view's marker name that node.
    void FollowGridLineEdit(int operation, int line);
    void StartOnNewMesh();

    // The profile chart of the 3D kind (list 1949, the width toggle, the painting).
    void OnSelchangeVariable();
    void ToggleChart();
    const wxRect& ExpandedRect() const { return m_expandedRect; }
    const wxRect& CollapsedRect() const { return m_collapsedRect; }

    probe::CProbeDialogModel& Model() { return *m_model; }
    int m_planePosition = 1;

    // The view's handlers of the model's requests.
    void ProbeNodeChanged(int control) override;
    void PolylineSaved() override;
    void StartPolylineExtraction() override;

private:
    void OnInitDialog();
    void OnCancel();
    void PushControls();
    void OnSpin(int control);
    void OnTypedNode(int spin);
    void OnSelchangeDataSource();
    void OnProbe();
    // The boxes I, J, X and Y into the model.
    void ReadControls();
    void OnExtractILine();
    void OnExtractJLine();
    void OnExtractKLine();
    void OnExtractFromFile();
    void OnSavePolyLine();
    void InitChart();
    bool Is3D() const;
    void FitSpinButtons();
    void OnPaint();
    void OnSize(wxSizeEvent& event);
    void ApplyWantedSize();
    // The probed node (0-based i, j, kept inside the mesh) after the mesh changed.
    void ProbeAfterMeshChange(int i, int j);

    CORVA_GUIView* m_view = nullptr;         // not owned
    CGLHighPointSet* m_extractPoints = nullptr;  // not owned
    std::unique_ptr<probe::CProbeDialogModel> m_model;
    wxRect m_initialRect, m_expandedRect, m_collapsedRect;
    bool m_chartLaidOut = false;
    wxSize m_wantedSize;
    int m_sizeReapplied = 0;
    // Size reports after the first show that place the window again: a window manager may
    // give it another size than the one asked for.
    int m_placements = 0;
    void PlaceBesideView();
};

// Installs the view's "Probe..." window and the layer hook of the 3D planes.
void InstallProbeDialog();
