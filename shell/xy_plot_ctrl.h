#pragma once
// The XY-plot window: keeps an XYPlotModel and paints it with wxDC.
#include <wx/window.h>

#include "shell/xy_plot_model.h"

class XYPlotCtrl : public wxWindow {
public:
    XYPlotCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0);

    XYPlotModel& Model() { return m_model; }
    const XYPlotModel& Model() const { return m_model; }
    // Repaints at once.
    void Redraw();
    // Paints the plot into any device context of that size (the window's, a bitmap's).
    void Render(wxDC& dc, const wxSize& size) const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    XYPlotModel m_model;
};
