// The view's handlers of the "XY Plot" bar: the plot commands run on the bar's graph, its
// slider bar and the view, and the services that other subsystems call.
#include <functional>

#include <wx/event.h>

#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "gis/measured_sections.h"
#include "probe/ui/xy_plot_bar_controls.h"
#include "probe/xy_plot_commands.h"
#include "render/gl_text.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "shell/graph_section_plot.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/slider_tool_bar.h"
#include "shell/view_services.h"
#include "shell/xy_plot_bar.h"

namespace {

// These ids tie the handlers below to the bar's controls and menu entries, so they must equal the
// ids those were created with.
constexpr int kIRadio = 32856, kJRadio = 32855, kMcsRadio = 32857, kAddSection = 32860, kDeleteSection = 32861,
              kDistanceAxis = 32879, kPlotTypeCombo = 32854, kPositionEdit = 32859;

// Gives the plot commands their few effects on the view. It holds the view by reference and lives
// for one run of WithXYPlotCommands.
class ViewHost : public IXYPlotHost {
public:
    explicit ViewHost(CORVA_GUIView& view) : m_view(view) {}
    void RedrawView() override { m_view.OnDraw(); }
    void SetSectionRange(int i1, int i2, int j1, int j2) override
    {
        if (CGLStructuredMeshPlane* plane = Plane())
            plane->SetIJRange(i1, i2, j1, j2);
    }
    void ShowSectionMarkers(bool show) override
    {
        if (CGLStructuredMeshPlane* plane = Plane())
            plane->m_showPointMarkers = show ? 1 : 0;
    }
    void SetPolyLine(const CWHPolyLine* line) override
    {
        if (m_view.m_renderer)
            m_view.m_renderer->SetPolyLine(line);
    }
    void ShowPolyLine(bool show) override
    {
        if (m_view.m_renderer)
            m_view.m_renderer->m_polyLineVisible = show ? 1 : 0;
    }

private:
    // Looked up at each use, so a plane replaced between two calls is not held on to. Without a
    // renderer the callers above do nothing.
    CGLStructuredMeshPlane* Plane() { return m_view.m_renderer ? m_view.m_renderer->CurrentPlane() : nullptr; }
    CORVA_GUIView& m_view;
};

// How many values the shown array holds: those of the field it belongs to, else one per
// node of the mesh it is shown on (the view binds no shorter array).
int ShownValueCount(CORVA_GUIView& view)
{
    // The owner is found by comparing array addresses: the field whose values are the very array
    // being shown gives the count.
    for (const CWHScalarField* field : {view.m_displayedField, view.m_currentField})
        if (field && field->GetValues() == view.m_currentValues)
            return field->GetValueCount();
    // No array counts as 0 values, so PlotLine reads none and gives its points no value.
    if (!view.m_currentValues)
        return 0;
    CWHDataSet* data = view.m_wareHouse->GetDataSet(0);
    const CWHStructuredMesh* mesh = data ? data->GetStructuredMesh(view.Global().m_projectKey) : nullptr;
    return mesh ? mesh->GetI() * mesh->GetJ() : 0;
}

// Builds a fresh graph adapter, bar, host and command object around the view, runs the work on
// them and drops them again. The work must therefore not keep the reference it is given. Without a
// main frame or plot bar the work is not run, and the caller's preset results stand.
void WithXYPlotCommands(CORVA_GUIView& view, const std::function<void(CXYPlotCommands&)>& work)
{
    if (!view.m_mainFrame || !view.m_mainFrame->XYPlotBar())
        return;
    GraphSectionPlot graph(view.m_mainFrame->XYPlotBar()->Graph());
    CXYPlotBarControls bar(view.m_mainFrame->XYPlotSliderBar());
    ViewHost host(view);
    // The members are filled by position, so this list must keep the order in which XYPlotState
    // declares them.
    XYPlotState state{view.m_xyPlotType,           view.m_xySection,
                      view.m_sectionDirection,     view.m_xAxisDistance,
                      view.m_iSectionSeriesCount,  view.m_jSectionSeriesCount,
                      view.m_boundaryStringSet,    view.m_hydrographStringCount,
                      view.m_ratingCurveStringCount, view.m_crossSectionCount};
    // Taken from the view anew on every run, so a command sees the array, range and time shown at
    // that moment.
    state.values = view.m_currentValues;
    state.valueCount = ShownValueCount(view);
    state.valueMin = view.m_displayedMin;
    state.valueMax = view.m_displayedMax;
    state.resultTime = view.m_currentTime;
    // The first text of the "Title" set names the shown values. If it is not found the title stays
    // empty, and the plot's Y title is then left as it is.
    if (CGLTextSet* titles = view.m_renderer ? view.m_renderer->FindTextSet(L"Title") : nullptr)
        if (CGLText* title = titles->FindText(0))
            state.valueTitle = title->GetText();
    state.planeOrientation = view.m_planeOrientation;
    state.planePositionIJ = view.m_planePositionIJ;
    // The section number counts from 0. Null tells DrawMeasuredSection that there is nothing to
    // compare with.
    state.simulatedSection = [&view](int section) -> const CWHPolyLine* {
        return view.m_measuredSections ? view.m_measuredSections->Section(section) : nullptr;
    };
    CXYPlotCommands commands(view.Global(), *view.m_wareHouse, view.CaseManager(), std::move(state), graph, bar,
                             host);
    work(commands);
}

}

void CORVA_GUIView::OnSelectICrossSection()
{
    WithXYPlotCommands(*this, [](CXYPlotCommands& c) { c.OnSelectICrossSection(); });
}

void CORVA_GUIView::OnSelectJCrossSection()
{
    WithXYPlotCommands(*this, [](CXYPlotCommands& c) { c.OnSelectJCrossSection(); });
}

void CORVA_GUIView::OnSelectMeasuredCrossSection()
{
    WithXYPlotCommands(*this, [](CXYPlotCommands& c) { c.OnSelectMeasuredCrossSection(); });
}

void CORVA_GUIView::OnAddCrossSection()
{
    WithXYPlotCommands(*this, [](CXYPlotCommands& c) { c.OnAddCrossSection(); });
}

void CORVA_GUIView::OnDeleteCrossSection()
{
    WithXYPlotCommands(*this, [](CXYPlotCommands& c) { c.OnDeleteCrossSection(); });
}

void CORVA_GUIView::OnSelchangeXYPlotType()
{
    WithXYPlotCommands(*this, [](CXYPlotCommands& c) { c.OnSelchangeXYPlotType(); });
}

void CORVA_GUIView::OnToggleXYDistanceAxis()
{
    WithXYPlotCommands(*this, [](CXYPlotCommands& c) { c.OnToggleXYDistanceAxis(); });
}

// Reached from the position edit's text event and from the view service; it reads the slider,
// plots again and redraws the view.
void CORVA_GUIView::OnChangeXYPlotSection()
{
    WithXYPlotCommands(*this, [](CXYPlotCommands& c) { c.OnChangeXYPlotSection(); });
}

// Plots the current section again with the values now shown. Unlike OnChangeXYPlotSection it does
// not ask the view to redraw.
void CORVA_GUIView::RefreshXYPlotSection()
{
    WithXYPlotCommands(*this, [](CXYPlotCommands& c) { c.OnShownValuesChanged(); });
}

void CORVA_GUIView::FillXYPlotTypes()
{
    WithXYPlotCommands(*this, [](CXYPlotCommands& c) { c.FillXYPlotTypes(); });
}

// Ties the bar's controls, the states of its entries and the services to this view. Meant to run
// once per view, as a second Bind would add a second handler for the same event.
void CORVA_GUIView::BindXYPlotCommands()
{
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnSelectICrossSection(); }, kIRadio);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnSelectJCrossSection(); }, kJRadio);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnSelectMeasuredCrossSection(); }, kMcsRadio);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAddCrossSection(); }, kAddSection);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDeleteCrossSection(); }, kDeleteSection);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnToggleXYDistanceAxis(); }, kDistanceAxis);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelchangeXYPlotType(); }, kPlotTypeCombo);
    // This event also comes when the commands write the position text themselves: setting up a
    // direction ends with the text "1", and that write brings the first section onto the plot.
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        // A number being typed is taken at Enter, when the slider has moved to it.
        const CSliderToolBarForXYPlot* bar = m_mainFrame ? m_mainFrame->XYPlotSliderBar() : nullptr;
        if (!bar || bar->ShowsSliderPosition())
            OnChangeXYPlotSection();
    }, kPositionEdit);

    for (int id : {kIRadio, kJRadio, kAddSection, kDeleteSection})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
            // Stays false when there is no plot bar, because the work is then not run, and the
            // control is greyed.
            bool enabled = false;
            WithXYPlotCommands(*this, [&](CXYPlotCommands& c) { enabled = c.SectionCommandsEnabled(); });
            e.Enable(enabled);
        }, id);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        // Three outcomes: true and false set the radio button, while an empty answer makes no
        // Enable call and leaves it as it was. It starts as false so that a missing bar disables
        // it.
        std::optional<bool> enabled = false;
        WithXYPlotCommands(*this, [&](CXYPlotCommands& c) { enabled = c.MeasuredSectionsEnabled(); });
        if (enabled)
            e.Enable(*enabled);
    }, kMcsRadio);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        // First whether the entry can be used, then whether it is ticked.
        std::pair<bool, bool> state{false, false};
        WithXYPlotCommands(*this, [&](CXYPlotCommands& c) { state = c.DistanceAxisState(); });
        e.Enable(state.first);
        e.Check(state.second);
    }, kDistanceAxis);

    // The functions capture no view but receive one as their argument, so binding another view
    // stores equal functions and does no harm to the first.
    CViewServices& services = ViewServices();
    services.fillXYPlotTypes = [](CORVA_GUIView& view) { view.FillXYPlotTypes(); };
    services.selectICrossSection = [](CORVA_GUIView& view) { view.OnSelectICrossSection(); };
    services.changeXYPlotSection = [](CORVA_GUIView& view) { view.OnChangeXYPlotSection(); };
}
