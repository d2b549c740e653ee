#include "shell/orva_gui_view.h"

#include <wx/dcbuffer.h>

CORVA_GUIView::CORVA_GUIView(wxWindow* parent, wxWindowID id)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS);
    Bind(wxEVT_PAINT, &CORVA_GUIView::OnPaint, this);
    m_global->m_mainViewWindow = reinterpret_cast<std::uintptr_t>(this);
}

CORVA_GUIView::~CORVA_GUIView() = default;

void CORVA_GUIView::OnPaint(wxPaintEvent&)
{
    // The scene is cleared to white before anything is drawn.
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
}
