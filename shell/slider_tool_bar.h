#pragma once
// The two tool bars with controls: the XY-plot slider bar (kind 0) and the
// "3D Plot Control" bar (kind 1), which ends with the "Add a Plane" and "Delete a Plane"
// buttons. Their controls are the g_ objects of bar_controls.h.
#include <wx/aui/auibar.h>
#include <wx/font.h>

#include "shell/bar_controls.h"

class CSliderToolBarForXYPlot : public wxAuiToolBar {
public:
    enum Kind { kXYPlot = 0, kPlotControl3D = 1 };
    CSliderToolBarForXYPlot(wxWindow* parent, wxWindowID id, int barKind);
    ~CSliderToolBarForXYPlot() override;

    int m_barKind;
    int m_sliderPosition = 1;

    wxSlider* Slider() const;
    wxTextCtrl* PositionEdit() const;

    // Every control of the bar widened to show its text whole (a list its longest entry, a
    // box its value), the bar's place following; never narrowed, so the bar does not jump
    // back and forth as the shown variable changes.
    void FitToTexts();
    // The position box shows the slider's place (a number being typed does not yet).
    bool ShowsSliderPosition() const;
    // The slider's tick marks: the toolkit lays out one mark per tick, thousands on a large
    // mesh, so a bar off screen keeps the frequency and sets its marks when it is shown; a
    // bar on screen sets them once the command at hand is over.
    void SetSliderTickFrequency(int frequency);
    void ClearSliderTicks();

private:
    // Enter in the XY bar's position box: the slider goes to the typed section (kept in
    // its range; a text that is no number puts the slider's place back).
    void OnPositionTyped();
    void BuildXYPlotControls();
    void Build3DControls();
    void OnSlider(wxCommandEvent& event);
    void OnBarSize(wxSizeEvent& event);
    void OnShown(wxShowEvent& event);
    void QueuePendingTickFrequency();
    // Places a control in the bar's next slot, in the bar's font.
    template <class Control>
    Control* Add(Control* control)
    {
        control->SetFont(m_font);
        AddControl(control);
        return control;
    }

    wxFont m_font;
    // The tick frequency waiting for the bar to be shown; 0: none waits.
    int m_pendingTickFrequency = 0;
    bool m_tickFrequencyQueued = false;
};

// The tick marks of a bar's slider set as its bar sets them (a slider on no bar at once).
void SetSliderTicksOf(wxSlider* slider, int frequency);

// The bar holding `control` (one of the g_ controls) fitted to its texts; nothing when it
// is null or on no slider bar.
void FitSliderBarOf(wxWindow* control);
