/*
 * Runs the sandbag dialog: it picks or creates a bag type, edits its size, shape and angle, and
 * sketches it. Data moves between controls and model through ReadMembers and ShowMembers, and the
 * view supplies the inventory and its file path. Handlers that need typed values call ReadMembers
 * first and change the inventory only if it succeeds. The sketch is drawn from the model in
 * OnPaint, so a handler changes the model and then asks for a repaint.
 */
#include "boundary/ui/dlg_levee_closure.h"

#include <cmath>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/font.h>
#include <wx/slider.h>

#include "boundary/sandbag_set.h"
#include "shell/orva_gui_view.h"

using Model = CLeveeClosureModel;

CDLGLeveeClosure::CDLGLeveeClosure(CORVA_GUIView& view) : m_view(view), m_model(view.m_selectedBagType) {}

bool CDLGLeveeClosure::Create()
{
    if (!CreateFromResource(&m_view, Model::kTemplate))
        return false;
    Bind(wxEVT_SLIDER, &CDLGLeveeClosure::OnSlider, this, Model::kAngleSlider);
    Bind(wxEVT_COMBOBOX, &CDLGLeveeClosure::OnBagType, this, Model::kBagTypes);
    Bind(wxEVT_COMBOBOX, &CDLGLeveeClosure::OnShape, this, Model::kShape);
    Bind(wxEVT_BUTTON, &CDLGLeveeClosure::OnCreateNew, this, Model::kCreateNew);
    Bind(wxEVT_BUTTON, &CDLGLeveeClosure::OnCheckOut, this, wxID_OK);
    // Cancel only hides: the command shows the dialog again as it was.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
    Bind(wxEVT_PAINT, &CDLGLeveeClosure::OnPaint, this);

    if (auto* shapes = dynamic_cast<wxComboBox*>(FindWindow(Model::kShape)))
        for (const wchar_t* name : Model::kShapeNames)
            shapes->Append(name);
    // The template's marker control only reserves the place of the sketch; its rectangle becomes
    // the drawing area.
    if (wxWindow* marker = FindWindow(Model::kPreviewMarker)) {
        const wxRect r = marker->GetRect();
        m_previewRect = PreviewRectFromMarker(r.x, r.y, r.width, r.height);
    }
    if (auto* slider = dynamic_cast<wxSlider*>(FindWindow(Model::kAngleSlider))) {
        slider->SetRange(0, 180);
        slider->SetTickFreq(1);
    }
    // Comes last because it selects a shape and sets the slider, which need the shape names and
    // the 0 to 180 range in place.
    ReadInventory();
    return true;
}

void CDLGLeveeClosure::ReadInventory()
{
    // Without an inventory the model keeps its present values and the type list stays empty.
    if (CSandbagSet* inventory = m_view.SandbagInventory())
        m_model.Open(*inventory, m_view.SandbagFilePath(L".sbag_inv"));
    FillBagTypes();
    ShowMembers();
    Repaint();
}

void CDLGLeveeClosure::FillBagTypes()
{
    auto* types = dynamic_cast<wxComboBox*>(FindWindow(Model::kBagTypes));
    if (!types)
        return;
    types->Clear();
    if (const CSandbagSet* inventory = m_view.SandbagInventory())
        for (const std::wstring& name : Model::EntryNames(*inventory))
            types->Append(name);
    // An index outside the list, such as -1 for no selection, leaves the box without a selected
    // entry.
    if (m_model.m_selected >= 0 && m_model.m_selected < static_cast<int>(types->GetCount()))
        types->SetSelection(m_model.m_selected);
}

void CDLGLeveeClosure::ShowMembers()
{
    orva::LoadControls(m_model, Controls());
    // The shape is set by its index, which works only while the list follows the order of
    // kShapeNames.
    Controls().SetState(Model::kShape, m_model.m_shape);
    if (auto* slider = dynamic_cast<wxSlider*>(FindWindow(Model::kAngleSlider)))
        slider->SetValue(m_model.SliderPosition());
}

bool CDLGLeveeClosure::ReadMembers()
{
    return orva::FetchControls(m_model, Controls());
}

void CDLGLeveeClosure::Repaint()
{
    // This is the wx window's own Refresh: it only marks the window for painting, and OnPaint runs
    // later.
    Refresh();
}

void CDLGLeveeClosure::OnSlider(wxCommandEvent& event)
{
    // Typed values are fetched before the slider's angle is applied; the other way round, the old
    // text in the angle box would overwrite the new angle.
    const bool read = ReadMembers();
    m_model.SetSliderPosition(event.GetInt());
    // When a box holds invalid text, only the angle box is updated, so that the rest of the user's
    // typing stays there to be corrected.
    if (read)
        ShowMembers();
    else
        Controls().SetText(Model::kAngle, orva::ExchangeText(m_model.m_angle));
    Repaint();
}

void CDLGLeveeClosure::OnBagType(wxCommandEvent& event)
{
    if (const CSandbagSet* inventory = m_view.SandbagInventory())
        m_model.SelectEntry(*inventory, event.GetSelection());
    ShowMembers();
    Repaint();
}

void CDLGLeveeClosure::OnShape(wxCommandEvent& event)
{
    m_model.m_shape = event.GetSelection();
}

void CDLGLeveeClosure::OnCreateNew(wxCommandEvent&)
{
    CSandbagSet* inventory = m_view.SandbagInventory();
    if (!inventory || !ReadMembers())
        return;
    m_model.CreateNew(*inventory);
    // The list is rebuilt so that it includes the new entry and shows the model's selection.
    FillBagTypes();
    ShowMembers();
}

void CDLGLeveeClosure::OnCheckOut(wxCommandEvent&)
{
    CSandbagSet* inventory = m_view.SandbagInventory();
    if (!inventory || !ReadMembers())
        return;
    std::wstring writeError;
    // A refusal by the model ends here with the dialog unchanged. A failed file write is reported
    // separately through writeError, and the view is still told of the checked-out type.
    if (!m_model.CheckOut(*inventory, m_view.SandbagFilePath(L".sbag_inv"), writeError))
        return;
    ShowMembers();
    if (!writeError.empty())
        m_view.ShowSandbagStatus(L"Cannot write " + writeError);
    m_view.OnSandbagTypeCheckedOut(m_model.m_selected);
}

void CDLGLeveeClosure::OnPaint(wxPaintEvent&)
{
    // wx requires a wxPaintDC in each paint handler, even if nothing is drawn; on Windows the area
    // would otherwise stay invalid and paint events would keep coming.
    wxPaintDC dc(this);
    const SandbagPreviewRect& r = m_previewRect;
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(r.left, r.top, r.width, r.height);

    // The sketch of a cube or sphere shows its one size, and so does what "Check Out" stores.
    m_model.ApplyShapeRule();
    // Computed anew at each paint, after the shape rule, so the sketch follows the model's current
    // sizes.
    m_preview = ComputeSandbagPreview(r, m_model);
    auto draw = [&dc](const SandbagPreviewLine& l) {
        dc.DrawLine(wxRound(l.x1), wxRound(l.y1), wxRound(l.x2), wxRound(l.y2));
    };
    dc.SetPen(wxPen(wxColour(0x9B, 0x9B, 0x00), 2, wxPENSTYLE_SOLID));
    for (const SandbagPreviewLine& l : m_preview.bagLines)
        draw(l);
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH));
    for (const SandbagPreviewLine& l : m_preview.axes)
        draw(l);

    dc.SetFont(wxFont(wxFontInfo(12).FaceName("HELVETICA")));
    // Keeps the labels from blanking out the lines behind them.
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    for (const SandbagPreviewLabel& label : m_preview.labels) {
        // Anchored at the text's bottom centre: the top-left corner lies half a width back
        // and one height up along the turned text.
        const wxSize extent = dc.GetTextExtent(label.text);
        // For text 40 wide and 12 high anchored at (100, 50), the corner is (80, 38) at 0 degrees
        // and (88, 70) at 90 degrees. The signs of the sine terms allow for y growing downwards
        // while the angle turns counter-clockwise.
        const double a = label.degrees * M_PI / 180.0;
        const double dx = -extent.x / 2.0, dy = -extent.y;
        const double x = label.x + dx * std::cos(a) + dy * std::sin(a);
        const double y = label.y - dx * std::sin(a) + dy * std::cos(a);
        dc.DrawRotatedText(label.text, wxRound(x), wxRound(y), label.degrees);
    }
}
