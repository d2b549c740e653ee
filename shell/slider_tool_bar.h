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

private:
    void BuildXYPlotControls();
    void Build3DControls();
    void OnSlider(wxCommandEvent& event);
    // Places a control in the bar's next slot, in the bar's font.
    template <class Control>
    Control* Add(Control* control)
    {
        control->SetFont(m_font);
        AddControl(control);
        return control;
    }

    wxFont m_font;
};
