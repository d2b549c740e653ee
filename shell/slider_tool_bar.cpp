#include "shell/slider_tool_bar.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <wx/aui/framemanager.h>

#include "shell/command_table.h"
#include "shell/tool_bars.h"
#include "shell/whole_text.h"

wxChoice* g_xyDataTypeCombo = nullptr;
wxRadioButton* g_xyIRadio = nullptr;
wxRadioButton* g_xyJRadio = nullptr;
wxRadioButton* g_xyMcsRadio = nullptr;
wxSlider* g_xySlider = nullptr;
wxTextCtrl* g_xyPositionEdit = nullptr;
wxChoice* g_planeCombo = nullptr;
wxRadioButton* g_planeIJRadio = nullptr;
wxRadioButton* g_planeKIRadio = nullptr;
wxRadioButton* g_planeJKRadio = nullptr;
wxSlider* g_planeSlider = nullptr;
wxTextCtrl* g_planePositionEdit = nullptr;
wxTextCtrl* g_legendTitleEdit = nullptr;
wxCheckBox* g_meshCheck = nullptr;
wxCheckBox* g_vectorCheck = nullptr;
wxChoice* g_plotTypeCombo = nullptr;

namespace {

constexpr long kPositionEditStyle = wxTE_READONLY | wxTE_CENTRE | wxTE_NOHIDESEL | wxBORDER_SUNKEN;

// The bars' font, made once: the toolkit finds a font's point size for a pixel height by
// measuring text at one size after another (some 6 ms at every bar made).
wxFont BarFont()
{
    static const wxFont font = [] {
        wxFont made(wxFontInfo(-1).FaceName("HELVETICA"));
        made.SetPixelSize(wxSize(0, 11));
        return made;
    }();
    return font;
}

}

CSliderToolBarForXYPlot::CSliderToolBarForXYPlot(wxWindow* parent, wxWindowID id, int barKind)
    : wxAuiToolBar(parent, id, wxDefaultPosition, wxDefaultSize, wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER),
      m_barKind(barKind),
      m_font(BarFont())
{
    if (m_barKind == kPlotControl3D)
        Build3DControls();
    else
        BuildXYPlotControls();
    Slider()->SetValue(m_sliderPosition);
    Realize();
    Bind(wxEVT_SLIDER, &CSliderToolBarForXYPlot::OnSlider, this);
    Bind(wxEVT_SIZE, &CSliderToolBarForXYPlot::OnBarSize, this);
    Bind(wxEVT_SHOW, &CSliderToolBarForXYPlot::OnShown, this);
}

void CSliderToolBarForXYPlot::SetSliderTickFrequency(int frequency)
{
    if (!Slider())
        return;
    m_pendingTickFrequency = frequency;
    if (IsShownOnScreen())
        QueuePendingTickFrequency();
}

void CSliderToolBarForXYPlot::QueuePendingTickFrequency()
{
    // Not now but once the command at hand is over: the toolkit lays the new marks out at
    // its next layout, and a paint forced before it (a status text shown at once) drew them
    // unsized, with a warning for each.
    if (m_tickFrequencyQueued)
        return;
    m_tickFrequencyQueued = true;
    CallAfter([this] {
        m_tickFrequencyQueued = false;
        wxSlider* slider = Slider();
        if (slider && m_pendingTickFrequency > 0 && IsShown())
            slider->SetTickFreq(std::exchange(m_pendingTickFrequency, 0));
    });
}

void CSliderToolBarForXYPlot::ClearSliderTicks()
{
    m_pendingTickFrequency = 0;
    if (wxSlider* slider = Slider())
        slider->ClearTicks();
}

void CSliderToolBarForXYPlot::OnShown(wxShowEvent& event)
{
    event.Skip();
    if (event.IsShown() && m_pendingTickFrequency > 0)
        QueuePendingTickFrequency();
}

// A bar narrower than its controls: the tool bar's sizer would squeeze every control below
// the size it can be drawn at (the toolkit complains of negative sizes); instead the
// controls from the end are left out until the others fit whole. Decided before the one
// layout: a control laid out squeezed even once is allocated so by the toolkit at once.
void CSliderToolBarForXYPlot::OnBarSize(wxSizeEvent& event)
{
    std::vector<wxSizerItem*> controls;
    for (size_t k = 0; k < GetToolCount(); ++k)
        if (wxAuiToolBarItem* item = FindToolByIndex(static_cast<int>(k));
            item && item->GetWindow() && item->GetSizerItem()) {
            item->GetSizerItem()->Show(true);
            controls.push_back(item->GetSizerItem());
        }
    const wxSize room = GetClientSize();
    const bool horizontal = room.x >= room.y;
    auto tooLong = [&] {
        const wxSize least = m_sizer ? m_sizer->CalcMin() : wxSize();
        return horizontal ? least.x > room.x : least.y > room.y;
    };
    for (auto last = controls.rbegin(); last != controls.rend() && tooLong(); ++last)
        (*last)->Show(false);
    wxAuiToolBar::OnSize(event);
}

CSliderToolBarForXYPlot::~CSliderToolBarForXYPlot()
{
    // The controls go with the bar.
    if (m_barKind == kPlotControl3D) {
        g_planeCombo = nullptr;
        g_planeIJRadio = g_planeKIRadio = g_planeJKRadio = nullptr;
        g_planeSlider = nullptr;
        g_planePositionEdit = g_legendTitleEdit = nullptr;
        g_meshCheck = g_vectorCheck = nullptr;
        g_plotTypeCombo = nullptr;
    } else {
        g_xyDataTypeCombo = nullptr;
        g_xyIRadio = g_xyJRadio = g_xyMcsRadio = nullptr;
        g_xySlider = nullptr;
        g_xyPositionEdit = nullptr;
    }
}

wxSlider* CSliderToolBarForXYPlot::Slider() const
{
    return m_barKind == kPlotControl3D ? g_planeSlider : g_xySlider;
}

wxTextCtrl* CSliderToolBarForXYPlot::PositionEdit() const
{
    return m_barKind == kPlotControl3D ? g_planePositionEdit : g_xyPositionEdit;
}

void CSliderToolBarForXYPlot::BuildXYPlotControls()
{
    g_xyDataTypeCombo = Add(new wxChoice(this, 32854, wxDefaultPosition, wxSize(150, -1)));
    AddSeparator();
    g_xyIRadio = Add(new wxRadioButton(this, 32856, "I ", wxDefaultPosition, wxDefaultSize, wxRB_GROUP));
    g_xyJRadio = Add(new wxRadioButton(this, 32855, "J ", wxDefaultPosition, wxDefaultSize));
    g_xyMcsRadio = Add(new wxRadioButton(this, 32857, "MCS", wxDefaultPosition, wxDefaultSize));
    g_xySlider = Add(new wxSlider(this, 32858, 1, 0, 100, wxDefaultPosition, wxSize(200, -1),
                                  wxSL_HORIZONTAL | wxSL_AUTOTICKS));
    // The user may type a section number; Enter moves the slider there.
    g_xyPositionEdit = Add(new wxTextCtrl(this, 32859, wxString(), wxDefaultPosition, wxSize(50, -1),
                                          (kPositionEditStyle & ~wxTE_READONLY) | wxTE_PROCESS_ENTER));
    g_xyPositionEdit->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnPositionTyped(); });
    for (wxWindow* radio : {g_xyIRadio, g_xyJRadio, g_xyMcsRadio})
        radio->SetToolTip(CommandTip(radio->GetId()));
}

void CSliderToolBarForXYPlot::Build3DControls()
{
    g_planeCombo = Add(new wxChoice(this, 33075, wxDefaultPosition, wxSize(70, -1)));
    AddSeparator();
    g_planeIJRadio = Add(new wxRadioButton(this, 33076, "IJ ", wxDefaultPosition, wxDefaultSize, wxRB_GROUP));
    g_planeKIRadio = Add(new wxRadioButton(this, 33077, "KI ", wxDefaultPosition, wxDefaultSize));
    g_planeJKRadio = Add(new wxRadioButton(this, 33078, "JK ", wxDefaultPosition, wxDefaultSize));
    g_planeSlider = Add(new wxSlider(this, 33080, 1, 0, 100, wxDefaultPosition, wxSize(200, -1),
                                     wxSL_HORIZONTAL | wxSL_AUTOTICKS));
    g_planePositionEdit = Add(new wxTextCtrl(this, 33079, wxString(), wxDefaultPosition, wxSize(50, -1), kPositionEditStyle));
    g_legendTitleEdit = Add(new wxTextCtrl(this, 33100, wxString(), wxDefaultPosition, wxSize(100, -1), kPositionEditStyle));
    AddSeparator();
    g_meshCheck = Add(new wxCheckBox(this, 33132, "Mesh ", wxDefaultPosition, wxDefaultSize));
    g_vectorCheck = Add(new wxCheckBox(this, 33133, "Vector ", wxDefaultPosition, wxDefaultSize));
    g_plotTypeCombo = Add(new wxChoice(this, 33136, wxDefaultPosition, wxSize(110, -1)));
    AddSeparator();
    AddCommandTool(*this, 33081, false);
    AddCommandTool(*this, 33082, false);
    ShowPromptsInStatusBar(*this);
}

void CSliderToolBarForXYPlot::FitToTexts()
{
    bool grown = false;
    for (size_t k = 0; k < GetToolCount(); ++k) {
        wxAuiToolBarItem* item = FindToolByIndex(static_cast<int>(k));
        wxWindow* control = item ? item->GetWindow() : nullptr;
        if (!control || dynamic_cast<wxSlider*>(control))
            continue;
        const wxSize now = control->GetSize();
        const int need = WholeTextSize(*control).x;
        if (need <= now.x)
            continue;
        // The height stays the bar's: the toolkit's own for a field grows with its width.
        control->SetMinSize(wxSize(need, now.y));
        control->SetSize(need, now.y);
        item->SetMinSize(wxSize(need, now.y));
        grown = true;
    }
    if (!grown)
        return;
    Realize();
    if (wxAuiManager* manager = wxAuiManager::GetManager(this)) {
        wxAuiPaneInfo& pane = manager->GetPane(this);
        if (pane.IsOk()) {
            pane.BestSize(GetBestSize()).MinSize(GetBestSize());
            // A hidden bar takes its place at the layout that shows it: laying out the
            // frame now would move nothing on it.
            if (pane.IsShown())
                manager->Update();
        }
    }
}

void SetSliderTicksOf(wxSlider* slider, int frequency)
{
    if (auto* bar = slider ? dynamic_cast<CSliderToolBarForXYPlot*>(slider->GetParent()) : nullptr)
        bar->SetSliderTickFrequency(frequency);
    else if (slider)
        slider->SetTickFreq(frequency);
}

void FitSliderBarOf(wxWindow* control)
{
    if (auto* bar = control ? dynamic_cast<CSliderToolBarForXYPlot*>(control->GetParent()) : nullptr)
        bar->FitToTexts();
}

void CSliderToolBarForXYPlot::OnPositionTyped()
{
    wxSlider* slider = Slider();
    wxTextCtrl* edit = PositionEdit();
    if (!slider || !edit)
        return;
    long typed = 0;
    int position = slider->GetValue();
    if (edit->GetValue().Trim().Trim(false).ToLong(&typed))
        position = static_cast<int>(std::clamp<long>(typed, slider->GetMin(), slider->GetMax()));
    slider->SetValue(position);
    m_sliderPosition = position;
    // The box's change notification takes the slider's section to the view.
    edit->SetValue(wxString::Format("%d", position));
    edit->SelectAll();
}

bool CSliderToolBarForXYPlot::ShowsSliderPosition() const
{
    const wxSlider* slider = Slider();
    const wxTextCtrl* edit = PositionEdit();
    return slider && edit && edit->GetValue() == wxString::Format("%d", slider->GetValue());
}

void CSliderToolBarForXYPlot::OnSlider(wxCommandEvent& event)
{
    wxSlider* slider = Slider();
    if (!slider || event.GetEventObject() != slider) {
        event.Skip();
        return;
    }
    const int position = slider->GetValue();
    slider->SetValue(position);
    m_sliderPosition = position;
    // Setting the text sends the box's change notification on to the view.
    PositionEdit()->SetValue(wxString::Format("%d", position));
    event.Skip();
}
