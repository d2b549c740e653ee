/*
 * Shows the plot model in a window by handing a wxDC and the client size to XYPlotPainter.
 * Changing the model repaints nothing by itself: the caller follows up with Redraw. Painting in
 * the window and into another device context both go through Render, so they share one layout.
 */
#include "shell/xy_plot_ctrl.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "shell/xy_plot_canvas.h"
#include "shell/xy_plot_painter.h"

XYPlotCtrl::XYPlotCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style)
{
    // wxAutoBufferedPaintDC requires this style. The background is then not erased beforehand, so
    // the painter's Clear has to cover the whole window.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, position, size, style | wxFULL_REPAINT_ON_RESIZE);
    SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    Bind(wxEVT_PAINT, &XYPlotCtrl::OnPaint, this);
    Bind(wxEVT_SIZE, &XYPlotCtrl::OnSize, this);
}

void XYPlotCtrl::Redraw()
{
    Refresh(false);
    Update();
}

void XYPlotCtrl::Render(wxDC& dc, const wxSize& size) const
{
    // The painter derives its margins from text sizes, so the font must be in the DC before Paint.
    dc.SetFont(GetFont());
    WxDcPlotCanvas canvas(dc);
    XYPlotPainter::Paint(m_model, canvas, size.GetWidth(), size.GetHeight());
}

void XYPlotCtrl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Render(dc, GetClientSize());
}

void XYPlotCtrl::OnSize(wxSizeEvent& event)
{
    Refresh(false);
    event.Skip();
}
