#include "probe/ui/probe_dialog.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/statbox.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "datastore/data_set.h"
#include "datastore/case_data.h"
#include "datastore/warehouse.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "platform/wx/wx_plain_label.h"
#include "probe/monitor_points.h"
#include "shell/probe_seams.h"
#include "probe/ui/profile_chart_painter.h"
#include "render/highlight_points.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/view_3d_planes.h"
#include "tools/interaction_modes.h"

namespace {

constexpr int kTemplateId = 416;
constexpr int kDataSources = 1858, kBoxI = 1856, kBoxJ = 1857, kBoxX = 1896, kBoxY = 1897, kExtractI = 1891,
              kExtractJ = 1892, kExtractPolyline = 1893, kExtractFromFile = 1894, kSavePolyline = 1895,
              kExtractK = 1899, kVariables = 1949, kChartGroup = 1951, kChartArea = 1952;
constexpr int kLabelIds[probe::kGridRows] = {1859, 1860, 1863, 1865, 1867, 1869, 1871, 1873,
                                             1875, 1877, 1879, 1881, 1883, 1885, 1887};
constexpr int kValueIds[probe::kGridRows] = {1861, 1862, 1864, 1866, 1868, 1870, 1872, 1874,
                                             1876, 1878, 1880, 1882, 1884, 1886, 1888};
// The dialog is slightly see-through so the probed node stays visible behind it.
constexpr int kAlpha = 229;
// How often a resize the window system undid is asked for again.
constexpr int kSizeRetries = 3;

CWHStructuredMesh* ProjectMesh(CWHDataSet* set)
{
    return set && g_pGlobalData ? set->GetStructuredMesh(g_pGlobalData->m_projectKey) : nullptr;
}

CWHFieldSet* ProjectFields(CWHDataSet* set)
{
    return set && g_pGlobalData ? set->GetFieldSet(g_pGlobalData->m_projectKey) : nullptr;
}

void SetText(wxWindow* w, const std::wstring& text)
{
    if (auto* s = dynamic_cast<wxStaticText*>(w))
        orva::SetPlainLabel(*s, text);
    else if (auto* t = dynamic_cast<wxTextCtrl*>(w))
        t->ChangeValue(text);
}

}

CDLGTest::CDLGTest(CWHDataSet* dataSet, CORVA_GUIView* view, CGLHighPointSet* extractPoints, const int* dataSource,
                   const int* planePosition)
    : m_planePosition(planePosition ? *planePosition : 1), m_view(view), m_extractPoints(extractPoints)
{
    m_model = std::make_unique<probe::CProbeDialogModel>(view->Global(), *this, ProjectMesh(dataSet),
                                                         ProjectFields(dataSet), dataSource ? *dataSource : 0,
                                                         m_planePosition);
    m_model->m_hasExtractPoints = extractPoints != nullptr;
}

bool CDLGTest::Create(wxWindow* parent)
{
    if (!CreateFromResource(parent, kTemplateId))
        return false;
    Bind(wxEVT_SPIN, [this](wxSpinEvent&) { OnSpin(probe::kSpinI); }, probe::kSpinI);
    Bind(wxEVT_SPIN, [this](wxSpinEvent&) { OnSpin(probe::kSpinJ); }, probe::kSpinJ);
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnSelchangeDataSource(); }, kDataSources);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnProbe(); }, probe::kProbeButton);
    // Enter in a box does what the box's neighbour does: X and Y probe as the button does,
    // I and J show the node typed as a step of their spin shows it.
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnProbe(); }, kBoxX);
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnProbe(); }, kBoxY);
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnTypedNode(probe::kSpinI); }, kBoxI);
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnTypedNode(probe::kSpinJ); }, kBoxJ);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model->StartPolylineExtraction(); }, kExtractPolyline);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnExtractILine(); }, kExtractI);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnExtractJLine(); }, kExtractJ);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnExtractKLine(); }, kExtractK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnExtractFromFile(); }, kExtractFromFile);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSavePolyLine(); }, kSavePolyline);
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnSelchangeVariable(); }, kVariables);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) { OnSize(e); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    OnInitDialog();
    return true;
}

void CDLGTest::OnInitDialog()
{
    SetTransparent(kAlpha);
    probe::CProbeDialogModel& m = *m_model;
    m.Initialize();
    if (m.IMax() > 0) {
        if (auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(probe::kSpinI)))
            spin->SetRange(1, m.IMax());
        if (auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(probe::kSpinJ)))
            spin->SetRange(1, m.JMax());
    }
    if (auto* combo = dynamic_cast<wxComboBox*>(FindWindow(kDataSources))) {
        for (const std::wstring& e : m.m_entries)
            combo->Append(e);
        if (m.m_listSelection >= 0 && m.m_listSelection < static_cast<int>(m.m_entries.size()))
            combo->SetSelection(m.m_listSelection);
    }
    if (auto* combo = dynamic_cast<wxComboBox*>(FindWindow(kVariables))) {
        for (const wchar_t* v : {L"U Velocity (x)", L"V Velocity (y)", L"W Velocity (z)", L"Velocity Magnitude",
                                 L"Eddy Viscosity", L"Pressure", L"Concentration", L"Suspended Load Concentration"})
            combo->Append(v);
        combo->SetSelection(probe::kDefaultProfileVariable);
    }
    if (wxWindow* k = FindWindow(kExtractK))
        k->Enable(m.m_kLineEnabled);
    // Only the 3D kind has the profile chart and its variable list.
    if (!Is3D())
        if (wxWindow* variables = FindWindow(kVariables))
            variables->Hide();
    FitSpinButtons();
    PushControls();
}

bool CDLGTest::Is3D() const
{
    return m_view && m_view->Global().m_modelKind == k3DModelKind;
}

// The I and J row ("I =", box, spin, "J =", box, spin) laid out again inside its group: each
// spin button takes the width its two arrows need (GTK draws them side by side) and the
// boxes share what is left, so both directions of both spins stay visible and usable.
void CDLGTest::FitSpinButtons()
{
    wxWindow* spinI = FindWindow(probe::kSpinI);
    wxWindow* spinJ = FindWindow(probe::kSpinJ);
    wxWindow* group = FindWindow(kChartGroup);
    if (!spinI || !spinJ || !group)
        return;
    const wxRect row = spinI->GetRect(), box = group->GetRect();
    std::vector<wxWindow*> items;
    for (wxWindow* child : GetChildren()) {
        const wxRect c = child->GetRect();
        const int middle = c.y + c.height / 2;
        if (child != group && middle >= row.y && middle <= row.GetBottom() && c.x >= box.x && c.GetRight() <= box.GetRight())
            items.push_back(child);
    }
    std::sort(items.begin(), items.end(), [](wxWindow* a, wxWindow* b) { return a->GetRect().x < b->GetRect().x; });
    if (items.size() != 6 || items[2] != spinI || items[5] != spinJ)
        return;
    const int margin = items[0]->GetRect().x - box.x, gap = FromDIP(4);
    const int inside = box.width - 2 * margin;
    const int spinWidth = std::max({spinI->GetBestSize().x, spinJ->GetBestSize().x, row.width});
    const int labels = items[0]->GetRect().width + items[3]->GetRect().width;
    const int boxWidth = std::max((inside - labels - 2 * spinWidth - 3 * gap) / 2, FromDIP(24));
    int x = box.x + margin;
    for (std::size_t k = 0; k < items.size(); ++k) {
        wxWindow* item = items[k];
        const wxRect r = item->GetRect();
        const bool spin = k == 2 || k == 5, entry = k == 1 || k == 4;
        const int width = spin ? spinWidth : entry ? boxWidth : r.width;
        const int height = spin ? std::max(r.height, item->GetBestSize().y) : r.height;
        item->SetSize(x, r.y, width, height);
        x += width + (k == 2 ? 2 * gap : entry ? 0 : gap);
    }
}

bool CDLGTest::Show(bool show)
{
    // Sized to what it shows and placed before it is first mapped: a window manager maps a
    // window at the size and place it has then, and may ignore a later narrowing.
    if (show && !m_chartLaidOut) {
        m_chartLaidOut = true;
        InitChart();
        PlaceBesideView();
        m_placements = kSizeRetries;
    }
    return CDialogBase::Show(show);
}

// The chart lies in the area of static 1952, to the right of the controls; the dialog
// starts narrowed to the controls and widens when the chart is shown.
void CDLGTest::InitChart()
{
    // The chart opens shown for a result source of the 3D kind, hidden otherwise.
    m_model->m_chartToggle = m_model->ChartFollowsNode() ? 1 : 0;
    m_initialRect = GetScreenRect();
    if (wxWindow* area = FindWindow(kChartArea)) {
        const wxRect r = area->GetRect();
        m_model->m_chart.SetGeometry(r.x - 5, r.width, r.height);
    }
    m_expandedRect = GetScreenRect();
    m_collapsedRect = m_expandedRect;
    // Measured in the window's own coordinates: the frame around the client area plus
    // the client area up to 6 pixels right of the group box.
    if (wxWindow* group = FindWindow(kChartGroup))
        m_collapsedRect.width = GetSize().x - GetClientSize().x + group->GetRect().GetRight() + 1 + 6;
    ToggleChart();
}

void CDLGTest::ToggleChart()
{
    const bool expand = m_model->ToggleChart();
    const wxRect& target = expand ? m_expandedRect : m_collapsedRect;
    // GTK keeps a window as wide as its shown controls: the variable list, right of the
    // controls, goes with the chart.
    if (wxWindow* variables = FindWindow(kVariables))
        variables->Show(expand && Is3D());
    m_wantedSize = target.GetSize();
    m_sizeReapplied = 0;
    ApplyWantedSize();
    Refresh();
}

// The toolkit keeps a window that cannot be resized at least as large as its client area
// was last asked to be (at first the template's, chart included): the size is given as a
// client size, which replaces that request.
void CDLGTest::ApplyWantedSize()
{
    SetClientSize(m_wantedSize - (GetSize() - GetClientSize()));
}

// A resize can be undone by the window system's late report of an earlier size; the
// chart's size is then asked for again, a few times at most.
void CDLGTest::PlaceBesideView()
{
    // Its size known, beside the view's right edge, clear of the mesh, on the screen.
    if (m_view && m_view->m_mainFrame)
        m_view->m_mainFrame->PlaceBesideView(*this, false);
}

void CDLGTest::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (m_placements > 0) {
        --m_placements;
        CallAfter([this] { PlaceBesideView(); });
    }
    if (m_wantedSize.x > 0 && event.GetSize() != m_wantedSize && m_sizeReapplied < kSizeRetries) {
        ++m_sizeReapplied;
        CallAfter([this] { ApplyWantedSize(); });
    }
}

void CDLGTest::OnSelchangeVariable()
{
    if (auto* combo = dynamic_cast<wxComboBox*>(FindWindow(kVariables)))
        m_model->SelectVariable(combo->GetSelection());
    Refresh();
}

void CDLGTest::OnPaint()
{
    wxPaintDC dc(this);
    if (!Is3D() || !m_model->ChartFollowsNode())
        return;
    WxDcPlotCanvas canvas(dc);
    probe::DrawProfileChart(canvas, m_model->m_chart);
}

void CDLGTest::ReadControls()
{
    probe::CProbeDialogModel& m = *m_model;
    long value = 0;
    double number = 0;
    // Typed node numbers stay inside the mesh, as the spins do.
    auto node = [](long v, int count) { return static_cast<int>(std::clamp<long>(v, 1, std::max(count, 1))); };
    if (auto* t = dynamic_cast<wxTextCtrl*>(FindWindow(kBoxI)); t && t->GetValue().ToLong(&value))
        m.m_nodeI = node(value, m.IMax());
    if (auto* t = dynamic_cast<wxTextCtrl*>(FindWindow(kBoxJ)); t && t->GetValue().ToLong(&value))
        m.m_nodeJ = node(value, m.JMax());
    if (auto* t = dynamic_cast<wxTextCtrl*>(FindWindow(kBoxX)); t && t->GetValue().ToCDouble(&number))
        m.m_probeX = number;
    if (auto* t = dynamic_cast<wxTextCtrl*>(FindWindow(kBoxY)); t && t->GetValue().ToCDouble(&number))
        m.m_probeY = number;
}

void CDLGTest::OnExtractILine()
{
    ReadControls();
    m_model->ExtractILine();
}

void CDLGTest::OnExtractJLine()
{
    ReadControls();
    m_model->ExtractJLine();
}

void CDLGTest::OnExtractKLine()
{
    ReadControls();
    m_model->ExtractKLine();
}

void CDLGTest::OnExtractFromFile()
{
    m_model->ExtractFromFile();
}

// The "ExtractData" points ("Poly_" n with index n) in order, with their sample counts.
void CDLGTest::OnSavePolyLine()
{
    std::vector<probe::PolylinePoint> points;
    if (m_extractPoints)
        for (int n = 0;; ++n) {
            const CGLHighlightPoint* p = m_extractPoints->FindNamedPoint(L"Poly_" + std::to_wstring(n), n);
            if (!p)
                break;
            points.push_back({p->m_x, p->m_y, p->m_subdivisions});
        }
    if (m_model->SavePolyLine(points) && m_extractPoints)
        m_extractPoints->RemoveAll();
}

void CDLGTest::PushControls()
{
    const probe::CProbeDialogModel& m = *m_model;
    SetText(FindWindow(kBoxI), std::to_wstring(m.m_nodeI));
    SetText(FindWindow(kBoxJ), std::to_wstring(m.m_nodeJ));
    SetText(FindWindow(kBoxX), orva::Widen(orva::FormatDefault(m.m_probeX)));
    SetText(FindWindow(kBoxY), orva::Widen(orva::FormatDefault(m.m_probeY)));
    if (auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(probe::kSpinI)))
        spin->SetValue(m.m_nodeI);
    if (auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(probe::kSpinJ)))
        spin->SetValue(m.m_nodeJ);
    for (int k = 0; k < probe::kGridRows; ++k) {
        SetText(FindWindow(kLabelIds[k]), m.m_labels[static_cast<std::size_t>(k)]);
        SetText(FindWindow(kValueIds[k]), m.m_values[static_cast<std::size_t>(k)]);
    }
    // The chart may have followed the node.
    if (m.ChartFollowsNode()) {
        const orva::PixelRect& f = m.m_chart.m_chartFrame;
        RefreshRect(wxRect(f.left, f.top, f.Width() + 1, f.Height() + 1), false);
    }
}

void CDLGTest::ShowNodeValues()
{
    m_model->ShowNodeValues();
    PushControls();
}

void CDLGTest::FollowGridLineEdit(int operation, int line)
{
    int i = m_model->m_nodeI - 1, j = m_model->m_nodeJ - 1;
    probe::ReindexMonitorPoint(operation, line, i, j);
    ProbeAfterMeshChange(i, j);
}

void CDLGTest::StartOnNewMesh()
{
    ProbeAfterMeshChange(0, 0);
}

void CDLGTest::ProbeAfterMeshChange(int i, int j)
{
    probe::CProbeDialogModel& m = *m_model;
    if (m.IMax() <= 0 || m.JMax() <= 0)
        return;
    i = std::clamp(i, 0, m.IMax() - 1);
    j = std::clamp(j, 0, m.JMax() - 1);
    if (auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(probe::kSpinI)))
        spin->SetRange(1, m.IMax());
    if (auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(probe::kSpinJ)))
        spin->SetRange(1, m.JMax());
    m.SetProbeNode(i + 1, j + 1, i + 1 + j * m.IMax());
    PushControls();
    if (m_view)
        m_view->OnProbeNodeChanged();
}

void CDLGTest::OnCancel()
{
    Hide();
    // The probe tools work with the window: closed, the view pans again.
    if (m_view)
        m_view->ReturnToPan();
}

void CDLGTest::SetProbeNode(const int* i, const int* j, const int* nodeNumber)
{
    m_model->SetProbeNode(*i, *j, *nodeNumber);
    PushControls();
}

void CDLGTest::UpdateExtractPoint(const std::wstring& name, const int* index, const int* sampleCount, const double* x,
                                  const double* y, const double* z)
{
    if (!m_extractPoints)
        return;
    m_extractPoints->AddNamedPoint(name, *index);
    if (CGLHighlightPoint* p = m_extractPoints->FindNamedPoint(name, *index)) {
        const CGlobalData& g = m_view->Global();
        p->SetPosition(*x - g.m_originX, *y - g.m_originY, *z - g.m_originZ);
        p->SetSubdivisions(*sampleCount);
    }
}

// The spin has already moved: the step is its new position against the node's.
void CDLGTest::OnSpin(int control)
{
    probe::CProbeDialogModel& m = *m_model;
    auto* spinI = dynamic_cast<wxSpinButton*>(FindWindow(probe::kSpinI));
    auto* spinJ = dynamic_cast<wxSpinButton*>(FindWindow(probe::kSpinJ));
    if (!spinI || !spinJ)
        return;
    if (control == probe::kSpinI)
        m.StepSpinI(m.m_nodeI, spinI->GetValue() - m.m_nodeI, m.m_nodeJ);
    else
        m.StepSpinJ(m.m_nodeJ, spinJ->GetValue() - m.m_nodeJ, m.m_nodeI);
    if (m.IMax() > 0)
        probe::NodeToIJ(m.m_nodeNumber, m.IMax(), m.m_nodeI, m.m_nodeJ);
    PushControls();
}

// A node number typed in box I or J: the step from the node's I or J to it, as the spin
// takes it (kept inside the mesh); a text that is no number shows the node again.
void CDLGTest::OnTypedNode(int spin)
{
    probe::CProbeDialogModel& m = *m_model;
    auto* box = dynamic_cast<wxTextCtrl*>(FindWindow(spin == probe::kSpinI ? kBoxI : kBoxJ));
    long typed = 0;
    if (!box || !box->GetValue().Trim().Trim(false).ToLong(&typed)) {
        PushControls();
        return;
    }
    const long least = std::numeric_limits<int>::min() / 2, greatest = std::numeric_limits<int>::max() / 2;
    const int value = static_cast<int>(std::clamp(typed, least, greatest));
    if (spin == probe::kSpinI)
        m.StepSpinI(m.m_nodeI, value - m.m_nodeI, m.m_nodeJ);
    else
        m.StepSpinJ(m.m_nodeJ, value - m.m_nodeJ, m.m_nodeI);
    if (m.IMax() > 0)
        probe::NodeToIJ(m.m_nodeNumber, m.IMax(), m.m_nodeI, m.m_nodeJ);
    PushControls();
}

void CDLGTest::OnSelchangeDataSource()
{
    auto* combo = dynamic_cast<wxComboBox*>(FindWindow(kDataSources));
    if (!combo)
        return;
    const bool ok = m_model->SelectSource(combo->GetSelection());
    if (!ok)
        combo->SetSelection(m_model->ListPosition());
    if (wxWindow* k = FindWindow(kExtractK))
        k->Enable(m_model->m_kLineEnabled);
    if (ok && m_view && m_view->Global().m_modelKind == k3DModelKind)
        ToggleChart();
    PushControls();
}

void CDLGTest::OnProbe()
{
    probe::CProbeDialogModel& m = *m_model;
    double x = 0, y = 0;
    if (auto* t = dynamic_cast<wxTextCtrl*>(FindWindow(kBoxX)); t && t->GetValue().ToCDouble(&x))
        m.m_probeX = x;
    if (auto* t = dynamic_cast<wxTextCtrl*>(FindWindow(kBoxY)); t && t->GetValue().ToCDouble(&y))
        m.m_probeY = y;
    m.Probe();
    PushControls();
}

void CDLGTest::ProbeNodeChanged(int)
{
    if (m_view)
        m_view->OnProbeNodeChanged();
}

void CDLGTest::PolylineSaved()
{
    if (m_view)
        m_view->OnPolylineSaved();
}

void CDLGTest::StartPolylineExtraction()
{
    if (m_view)
        m_view->OnStartPolylineExtraction();
}

void CORVA_GUIView::OnPolylineSaved()
{
    m_interactionMode = interaction::kPan;
    m_toolStep = 0;
}

void CORVA_GUIView::OnStartPolylineExtraction()
{
    m_interactionMode = interaction::kPolylinePick;
}

void CORVA_GUIView::OnProbeNodeChanged()
{
    auto* dialog = dynamic_cast<CDLGTest*>(m_probeDialog);
    CFFOrva2d_eem* manager = CaseManager();
    if (!dialog || !manager || !manager->m_mesh)
        return;
    dialog->m_planePosition = m_planePositionIJ;
    dialog->Model().m_planePosition = m_planePositionIJ;
    const int n = dialog->Model().m_nodeNumber;
    CGLStructuredMeshPlane* plane = m_renderer ? m_renderer->CurrentPlane() : nullptr;
    if (!plane)
        return;
    CGLHighPointSet* probeSet = plane->FindHighlightSet(L"Probe");
    if (probeSet && !probeSet->Head())
        probeSet->AddPoint(1, 1, 1, 1);
    if (CGLHighlightPoint* p = probeSet ? probeSet->Head() : nullptr) {
        int i = 0, j = 0;
        probe::NodeToIJ(n, manager->m_mesh->GetI(), i, j);
        p->SetNodeId(n);
        p->SetIJK(i, j, 0);
        if (const CWHMeshNode* node = manager->m_mesh->GetNode(n - 1)) {
            const CGlobalData& g = Global();
            p->SetPosition(node->m_x - g.m_originX, node->m_y - g.m_originY, node->m_z);
        }
    }
    plane->m_showHighlights = 1;
    OnDraw();
}

void InstallProbeDialog()
{
    ProbeSeams().showProbeDialog = [](CORVA_GUIView& view, int dataSource) {
        if (!view.m_probeDialog) {
            CGLStructuredMeshPlane* plane = view.m_renderer ? view.m_renderer->CurrentPlane() : nullptr;
            CGLHighPointSet* extract = plane ? plane->FindHighlightSet(L"ExtractData") : nullptr;
            CWHDataSet* set = view.m_wareHouse ? view.m_wareHouse->GetDataSet(0) : nullptr;
            auto* dialog = new CDLGTest(set, &view, extract, &dataSource, &view.m_planePositionIJ);
            if (!dialog->Create(&view)) {
                dialog->Destroy();
                return;
            }
            view.m_probeDialog = dialog;
        }
        view.m_probeDialog->Show();
    };
    SetProbeLayerHook([](CORVA_GUIView& view, int layer) {
        if (auto* dialog = dynamic_cast<CDLGTest*>(view.m_probeDialog)) {
            dialog->m_planePosition = layer;
            dialog->Model().m_planePosition = layer;
        }
    });
}
