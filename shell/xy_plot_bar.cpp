/*
 * A panel whose sizer stretches one graph over its whole area.
 */
#include "shell/xy_plot_bar.h"

#include <wx/sizer.h>

CXYPlotBar::CXYPlotBar(wxWindow* parent, wxWindowID id) : wxPanel(parent, id, wxDefaultPosition, wxSize(600, 300))
{
    // Never deleted here: the parent panel destroys its child windows.
    m_graph = new CDGraph2DQOR_64;
    m_graph->Create(wxString(), "XY Plot", 0, wxRect(0, 0, 100, 200), this, kGraphId);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_graph, 1, wxEXPAND);
    SetSizer(sizer);
}
