/*
 * Shows a vertical distribution model and feeds it the user's input. Buttons arrive in Press and
 * clicks in OnClick; the model changes first, then ShowState updates the controls and the canvas
 * repaints. The model keeps its preview box in client coordinates of the dialog, so painting and
 * canvas clicks are shifted by OffsetIn.
 */
#include "shell/dlg_3d_vertical.h"

#include <vector>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/tglbtn.h>

#include "shell/cursor_resources.h"

namespace {

using M = CVerticalDistributionModel;
constexpr int kActionButtons[] = {M::kAddSurface, M::kDeleteSurface, M::kAdjust};

// Where a window lies in the client area of the dialog that holds it.
wxPoint OffsetIn(const wxWindow* dialog, const wxWindow* window)
{
    // Adds up the positions on the way to the dialog: a canvas at (0, 0) in a holder at (20, 30)
    // gives (20, 30).
    wxPoint at;
    for (const wxWindow* w = window; w && w != dialog; w = w->GetParent())
        at += w->GetPosition();
    return at;
}

}

CDLG3DVertical::CDLG3DVertical(wxWindow* parent, CVerticalDistributionModel& model) : m_model(model)
{
    // Without the template m_canvas stays null and the model is not initialised, so a runner must
    // ask Loaded() first.
    if (!CreateFromResource(parent, M::kTemplateId))
        return;
    m_canvas = new wxWindow(this, wxID_ANY);
    // wxAutoBufferedPaintDC requires this style; the paint handler then has to fill the whole
    // background itself.
    m_canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
    AttachControl(M::kPreviewFrame, m_canvas);
    // The placeholder may be a panel around the canvas. Its layout must run before the canvas size
    // is read for SetPreviewBox.
    if (wxWindow* holder = m_canvas->GetParent(); holder && holder != this)
        holder->Layout();

    m_model.Initialise();
    std::vector<std::wstring> names;
    for (const wchar_t* name : M::DistributionNames())
        names.emplace_back(name);
    Controls().SetItems(M::kDistribution, names);
    Controls().SetState(M::kDistribution, m_model.DistributionSelection());
    orva::LoadControls(m_model, Controls());
    const wxPoint origin = OffsetIn(this, m_canvas);
    const wxSize size = m_canvas->GetSize();
    m_model.SetPreviewBox(origin.x, origin.y, size.x, size.y);
    ShowState();

    m_canvas->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(m_canvas);
        const wxPoint at = OffsetIn(this, m_canvas);
        // Moves the origin so that dialog coordinates land on the canvas: with the canvas at (20,
        // 30), the point (20, 30) is drawn at its corner.
        dc.SetDeviceOrigin(-at.x, -at.y);
        DrawPreview(dc);
    });
    // Mouse events don't travel up to the parent, so canvas and dialog each need a handler. A
    // click at y 12 in a canvas at y 30 reaches the model as 42.
    m_canvas->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        OnClick(e.GetY() + OffsetIn(this, m_canvas).y);
    });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { OnClick(e.GetY()); });
    Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_model.OnSelchangeDistribution(e.GetSelection()); },
         M::kDistribution);
    for (int id : {M::kPreview, M::kReset, M::kSetBedStartingLevel, M::kCreateNewProfile, int(wxID_OK),
                   int(wxID_CANCEL)})
        Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { Press(id); }, id);
    for (int id : kActionButtons)
        Bind(wxEVT_TOGGLEBUTTON, [this, id](wxCommandEvent&) { Press(id); }, id);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Press(wxID_CANCEL); });
}

// Cases that break go on to refresh the window. Those that return have either ended the dialog or
// leave it as it stands, as when the model refuses.
void CDLG3DVertical::Press(int id)
{
    orva::IDialogControls& c = Controls();
    switch (id) {
    case M::kPreview:
        if (!m_model.OnPreview(c))
            return;
        break;
    case M::kAdjust: m_model.OnAdjust(); break;
    case M::kAddSurface: m_model.OnAddSurface(); break;
    case M::kDeleteSurface: m_model.OnDeleteSurface(); break;
    case M::kReset: m_model.OnReset(); break;
    case M::kCreateNewProfile:
        if (m_model.OnCreateNewProfile(c))
            EndDialog(wxID_OK);
        return;
    // Ends with the Cancel result although the model accepted, and without calling OnCancel; a
    // caller can't tell this from Cancel by the result alone.
    case M::kSetBedStartingLevel:
        if (m_model.OnSetBedStartingLevel(c))
            EndDialog(wxID_CANCEL);
        return;
    case wxID_OK:
        if (m_model.OnOK(c))
            EndDialog(wxID_OK);
        return;
    case wxID_CANCEL:
        m_model.OnCancel();
        EndDialog(wxID_CANCEL);
        return;
    default: return;
    }
    ShowState();
    m_canvas->Refresh();
}

void CDLG3DVertical::OnClick(int y)
{
    if (!m_model.OnLButtonDown(y))
        return;
    ShowState();
    m_canvas->Refresh();
}

void CDLG3DVertical::ShowState()
{
    auto enable = [this](int id, bool on) {
        if (wxWindow* w = FindWindow(id))
            w->Enable(on);
    };
    for (int id : {M::kDistribution, M::kDeviation, M::kScale, M::kPreview})
        enable(id, m_model.StretchingEnabled());
    enable(M::kLayerCount, false);
    for (int id : kActionButtons) {
        enable(id, m_model.ButtonEnabled(id));
        // A click has already flipped the toggle, so the model's state is written back. SetValue
        // sends no event and cannot re-enter Press.
        if (auto* button = dynamic_cast<wxToggleButton*>(FindWindow(id)))
            button->SetValue(m_model.ButtonChecked(id));
    }
    const wxCursor cursor = CursorResource(m_model.CursorId());
    SetCursor(cursor);
    m_canvas->SetCursor(cursor);
}

void CDLG3DVertical::DrawPreview(wxDC& dc)
{
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    const std::vector<M::Line> lines = m_model.PreviewLines();
    // Without lines the frame is left out too, and only the background shows.
    if (lines.empty())
        return;
    const M::Box& b = m_model.PreviewBox();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(b.x0, b.y0, b.width, b.height);
    const wxPen black(*wxBLACK, 2), red(*wxRED, 2);
    for (const M::Line& line : lines) {
        dc.SetPen(line.red ? red : black);
        dc.DrawLine(line.x0, line.y0, line.x1, line.y1);
    }
}

wxBitmap CDLG3DVertical::PreviewPicture()
{
    const wxSize size = m_canvas->GetSize();
    wxBitmap picture(size.x, size.y, 24);
    wxMemoryDC dc(picture);
    const wxPoint at = OffsetIn(this, m_canvas);
    dc.SetDeviceOrigin(-at.x, -at.y);
    DrawPreview(dc);
    // The bitmap must leave the DC before it is handed out.
    dc.SelectObject(wxNullBitmap);
    return picture;
}
