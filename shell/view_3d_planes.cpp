/*
 * Connects the plane bar's controls and the view's plane members to C3DPlaneControls, which
 * carries out the commands. Nearly every handler goes through WithPlaneControls, which sets up a
 * controller for that one call, runs the work on it and then stores the vector defaults back in
 * the view. Bind3DPlaneControls routes the window events to these calls and enters the view's
 * plane functions in the shared view services. The bar adapter checks each control's pointer, so
 * the controller can also run while the bar does not exist.
 */
#include "shell/view_3d_planes.h"

#include <utility>

#include <wx/event.h>

#include "render/renderer.h"
#include "render/view/plane_controls.h"
#include "shell/bar_controls.h"
#include "shell/orva_gui_view.h"
#include "shell/slider_tool_bar.h"
#include "shell/view_services.h"

namespace {

ProbeLayerHook& ProbeHook()
{
    // Created at the first use, so it does not depend on the order in which source files are
    // initialised. It is empty until SetProbeLayerHook fills it.
    static ProbeLayerHook hook;
    return hook;
}

// The bar's process-wide controls; a control that does not exist answers as empty.
class BarControls : public IPlaneBar {
public:
    // -1 is also what the toolkit returns when nothing is chosen, so a missing list and a list
    // without a selection look the same to the controller.
    int PlaneSelection() override { return g_planeCombo ? g_planeCombo->GetSelection() : -1; }
    int PlaneEntryCount() override { return g_planeCombo ? int(g_planeCombo->GetCount()) : 0; }
    void ClearPlaneList() override
    {
        if (g_planeCombo)
            g_planeCombo->Clear();
    }
    void AddPlaneEntry(const std::wstring& text) override
    {
        if (g_planeCombo)
            g_planeCombo->Append(text);
        // Comes after the append, so that the fitting sees the new entry.
        FitSliderBarOf(g_planeCombo);
    }
    void SelectPlaneEntry(int entry) override
    {
        // An entry out of range leaves the selection as it was: with three planes 0 to 2 are
        // taken, while -1 and 3 do nothing.
        if (g_planeCombo && entry >= 0 && entry < int(g_planeCombo->GetCount()))
            g_planeCombo->SetSelection(entry);
    }
    void SetSliderRange(int minimum, int maximum, int tickFrequency) override
    {
        if (!g_planeSlider)
            return;
        // A maximum below the minimum is raised to it, so the range is never reversed: 1 to 0
        // becomes 1 to 1.
        g_planeSlider->SetRange(minimum, std::max(minimum, maximum));
        g_planeSlider->ClearSel();
        SetSliderTicksOf(g_planeSlider, tickFrequency);
    }
    void SetSliderPosition(int position) override
    {
        if (g_planeSlider)
            g_planeSlider->SetValue(position);
    }
    int SliderPosition() override { return g_planeSlider ? g_planeSlider->GetValue() : 1; }
    void SetPositionText(const std::wstring& text) override
    {
        // ChangeValue, unlike SetValue, sends no text event, so a position written by the program
        // is not handled as one the user typed.
        if (g_planePositionEdit)
            g_planePositionEdit->ChangeValue(text);
    }
    void CheckOrientation(int orientation) override
    {
        // The place in the array is the orientation number, 0 for IJ, 1 for JK and 2 for KI; the
        // same order holds in PlaneState below.
        wxRadioButton* radios[3] = {g_planeIJRadio, g_planeJKRadio, g_planeKIRadio};
        for (int o = 0; o < 3; ++o)
            if (radios[o])
                radios[o]->SetValue(o == orientation);
    }
    void SetVariableBox(const std::wstring& text) override
    {
        if (g_legendTitleEdit)
            g_legendTitleEdit->ChangeValue(text);
        FitSliderBarOf(g_legendTitleEdit);
    }
    void SetMeshCheck(bool checked) override
    {
        if (g_meshCheck)
            g_meshCheck->SetValue(checked);
    }
    void SetVectorCheck(bool checked) override
    {
        if (g_vectorCheck)
            g_vectorCheck->SetValue(checked);
    }
    void FillPlotTypes() override
    {
        if (!g_plotTypeCombo)
            return;
        // Emptied first, so that filling again does not double the entries. Their order gives the
        // numbers SelectPlotType and PlotTypeSelection work with: 2 is "Contour Flood + Lines".
        g_plotTypeCombo->Clear();
        for (const wchar_t* entry : {L"Color Shading", L"Contour Flood", L"Contour Flood + Lines", L"Contour Lines"})
            g_plotTypeCombo->Append(entry);
        FitSliderBarOf(g_plotTypeCombo);
    }
    void SelectPlotType(int entry) override
    {
        if (g_plotTypeCombo && entry >= 0 && entry < int(g_plotTypeCombo->GetCount()))
            g_plotTypeCombo->SetSelection(entry);
    }
    int PlotTypeSelection() override { return g_plotTypeCombo ? g_plotTypeCombo->GetSelection() : -1; }
};

// Passes the controller's requests on to the view. It keeps only a reference, so it must not
// outlive the view; WithPlaneControls makes one for each call.
class PlaneViewHost : public IPlaneHost {
public:
    explicit PlaneViewHost(CORVA_GUIView& view) : m_view(view) {}
    void ApplyDisplayVariable() override { m_view.ApplyDisplayVariable(); }
    void Redraw() override { m_view.OnDraw(); }
    void SetProbeLayer(int layer) override
    {
        // The hook is tested too, because calling an empty std::function throws.
        if (m_view.m_probeDialog && ProbeHook())
            ProbeHook()(m_view, layer);
    }

private:
    CORVA_GUIView& m_view;
};

}

PlaneVectorDefaults FromView(const CORVA_GUIView::PlaneDefaults& d)
{
    // Filled by position, so this order must match the fields of PlaneVectorDefaults. ToView shows
    // the pairing by name: flags[0] is skipI, flags[4] colorType and flags[5] the colour, which
    // the view holds as an int.
    return {d.a, d.b, d.c, d.d, d.flags[0], d.flags[1], d.flags[2], d.flags[3], d.flags[4],
            static_cast<unsigned long>(d.flags[5])};
}

// The reverse of FromView. A setting added to or moved in one of them has to change in the other,
// or values land in the wrong fields on the way back.
void ToView(const PlaneVectorDefaults& v, CORVA_GUIView::PlaneDefaults& d)
{
    d.a = v.headAngle;
    d.b = v.headLength;
    d.c = v.lineWidth;
    d.d = v.scale;
    d.flags = {v.skipI, v.skipJ, v.headType, v.scaleToVelocity, v.colorType, static_cast<int>(v.color)};
}

void SetProbeLayerHook(ProbeLayerHook hook)
{
    // Replaces the hook set before; an empty one switches the notification off.
    ProbeHook() = std::move(hook);
}

bool HasProbeLayerHook()
{
    return static_cast<bool>(ProbeHook());
}

// Runs `work` on a controller that lives for this call only, so `work` must not keep its
// reference. Without a renderer `work` is not called at all, and callers that fetch an answer must
// therefore preset it. The warehouse has to exist whenever the renderer does.
void CORVA_GUIView::WithPlaneControls(const std::function<void(C3DPlaneControls&)>& work)
{
    if (!m_renderer)
        return;
    BarControls bar;
    PlaneViewHost host(*this);
    PlaneVectorDefaults defaults = FromView(m_planeDefaults);
    // The state points at the view's own members, so what the controller changes there needs no
    // copying back. The vector defaults are the exception, being kept in another layout.
    PlaneState state{m_planeOrientation,
                     {&m_planePositionIJ, &m_planePositionJK, &m_planePositionKI},
                     {&m_planeIJ, &m_planeJK, &m_planeKI},
                     m_subRegions,
                     {&m_current3dPlane, &m_slidingPlaneJK, &m_slidingPlaneKI},
                     m_current2dPlane,
                     m_planeSelecting,
                     m_planeListRebuilt,
                     m_planeMoved,
                     m_vectorOverlay,
                     defaults,
                     m_projectName};
    C3DPlaneControls controls(Global(), *m_wareHouse, *m_renderer, state, bar, host);
    work(controls);
    // Has to follow the work, otherwise the settings changed during the call would be lost.
    ToView(defaults, m_planeDefaults);
}

void CORVA_GUIView::OnPlaneIJ()
{
    WithPlaneControls([](C3DPlaneControls& c) { c.OnPlaneOrientation(0); });
}

void CORVA_GUIView::OnPlaneJK()
{
    WithPlaneControls([](C3DPlaneControls& c) { c.OnPlaneOrientation(1); });
}

void CORVA_GUIView::OnPlaneKI()
{
    WithPlaneControls([](C3DPlaneControls& c) { c.OnPlaneOrientation(2); });
}

void CORVA_GUIView::FillPlaneList()
{
    WithPlaneControls([](C3DPlaneControls& c) { c.FillPlaneList(); });
}

void CORVA_GUIView::EmptyPlaneBar()
{
    // Works on the bar directly and not through WithPlaneControls, so the bar is emptied even when
    // there is no renderer.
    BarControls bar;
    bar.ClearPlaneList();
    bar.SetPositionText(L"");
    bar.SetVariableBox(L"");
}

void CORVA_GUIView::OnAddPlane()
{
    WithPlaneControls([](C3DPlaneControls& c) { c.OnAddPlane(); });
}

void CORVA_GUIView::OnDeletePlane()
{
    WithPlaneControls([](C3DPlaneControls& c) { c.OnDeletePlane(); });
}

void CORVA_GUIView::OnSelchangePlane()
{
    WithPlaneControls([](C3DPlaneControls& c) { c.OnSelchangePlane(); });
}

void CORVA_GUIView::OnChangePlanePosition()
{
    WithPlaneControls([](C3DPlaneControls& c) { c.OnChangePlanePosition(); });
}

void CORVA_GUIView::FillPlanePlotTypes()
{
    WithPlaneControls([](C3DPlaneControls& c) { c.FillPlanePlotTypes(); });
}

void CORVA_GUIView::UpdatePlaneFields(const std::wstring& variable)
{
    WithPlaneControls([&](C3DPlaneControls& c) { c.UpdatePlaneFields(variable); });
}

void CORVA_GUIView::Bind3DPlaneControls()
{
    // Turns a controller method into an event handler. The method pointer is captured by value,
    // since the handler lives on after this function has returned.
    auto on = [this](void (C3DPlaneControls::*handler)()) {
        return [this, handler](wxCommandEvent&) { WithPlaneControls([handler](C3DPlaneControls& c) { (c.*handler)(); }); };
    };
    // The user's Add and Delete end on the plane the list then selects, drawn as chosen.
    auto edit = [this](void (C3DPlaneControls::*change)()) {
        // Only the user's commands get the second step; OnAddPlane, which the view services call,
        // makes the change alone.
        return [this, change](wxCommandEvent&) {
            WithPlaneControls([change](C3DPlaneControls& c) {
                (c.*change)();
                c.ShowSelectedPlane();
            });
        };
    };
    // Each command is bound twice because a menu item or tool sends a menu event and a push button
    // a button event under the same id.
    Bind(wxEVT_MENU, edit(&C3DPlaneControls::OnAddPlane), 33081);
    Bind(wxEVT_BUTTON, edit(&C3DPlaneControls::OnAddPlane), 33081);
    Bind(wxEVT_MENU, edit(&C3DPlaneControls::OnDeletePlane), 33082);
    Bind(wxEVT_BUTTON, edit(&C3DPlaneControls::OnDeletePlane), 33082);
    for (int command : {33081, 33082, 33085})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
            // Stays false when there is no renderer to ask, which greys the command.
            bool enabled = false;
            WithPlaneControls([&](C3DPlaneControls& c) { enabled = c.PlaneCommandsEnabled(); });
            e.Enable(enabled);
        }, command);
    for (int control : {33076, 33077, 33078, 33132, 33133})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
            // The same preset as above, but these controls follow a condition of their own.
            bool enabled = false;
            WithPlaneControls([&](C3DPlaneControls& c) { enabled = c.PlaneControlsEnabled(); });
            e.Enable(enabled);
        }, control);
    // A radio shows its orientation's plane, position and legend at once.
    for (auto [radio, orientation] : {std::pair{33076, 0}, {33078, 1}, {33077, 2}})
        Bind(wxEVT_RADIOBUTTON, [this, orientation = orientation](wxCommandEvent&) {
            // The ids do not run in the order of the orientations: 33078 carries 1 and 33077
            // carries 2, so the number cannot be derived from the id. The capture copies it under
            // its own name, because a structured binding could not be captured plainly before
            // C++20.
            WithPlaneControls([orientation](C3DPlaneControls& c) {
                // The orientation has to be switched first, as the second call shows the planes of
                // the one now set.
                c.OnPlaneOrientation(orientation);
                c.ShowOrientationPlanes();
            });
        }, radio);
    Bind(wxEVT_TEXT, on(&C3DPlaneControls::OnChangePlanePosition), 33079);
    Bind(wxEVT_CHOICE, on(&C3DPlaneControls::OnSelchangePlane), 33075);
    Bind(wxEVT_CHOICE, on(&C3DPlaneControls::OnSelchangePlotType), 33136);
    // The check boxes run the mesh and velocity switches of the View menu.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        // Sent on as the menu command, so the box and the tool bar button with this id share one
        // handler and cannot drift apart.
        wxCommandEvent command(wxEVT_MENU, 32814);
        ProcessWindowEvent(command);
    }, 33132);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        wxCommandEvent command(wxEVT_MENU, 32831);
        ProcessWindowEvent(command);
    }, 33133);
    Bind(wxEVT_MENU, on(&C3DPlaneControls::OnProjectedVector), 33086);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        // First is enabled, second is checked; both stay false without a renderer.
        std::pair<bool, bool> state{false, false};
        WithPlaneControls([&](C3DPlaneControls& c) { state = c.ProjectedVectorState(); });
        e.Enable(state.first);
        e.Check(state.second);
    }, 33086);

    // These entries take the view as an argument and capture nothing, so binding another view
    // replaces them with equal ones.
    CViewServices& services = ViewServices();
    services.addPlane = [](CORVA_GUIView& view) { view.OnAddPlane(); };
    services.selchangePlane = [](CORVA_GUIView& view) { view.OnSelchangePlane(); };
    services.planeIJ = [](CORVA_GUIView& view) { view.OnPlaneIJ(); };
    services.fillPlanePlotTypes = [](CORVA_GUIView& view) { view.FillPlanePlotTypes(); };
    services.changePlanePosition = [](CORVA_GUIView& view) { view.OnChangePlanePosition(); };
    services.updatePlaneFields = [](CORVA_GUIView& view, const std::wstring& variable) {
        view.UpdatePlaneFields(variable);
    };
}
