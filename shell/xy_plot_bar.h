#pragma once
// The "XY Plot" docking bar holding the graph control (id 123).
#include <wx/panel.h>

#include "shell/dgraph2dqor_64.h"

class CXYPlotBar : public wxPanel {
public:
    static constexpr int kGraphId = 123;
    CXYPlotBar(wxWindow* parent, wxWindowID id);

    CDGraph2DQOR_64& Graph() { return *m_graph; }

private:
    CDGraph2DQOR_64* m_graph;  // child window
};
