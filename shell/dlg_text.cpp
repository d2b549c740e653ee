/*
 * Connects the text dialog's controls to its model. The constructor initialises the model, fills
 * the lists, loads the values and shows the state, and only then binds the events. From there
 * edits and picks go straight to the model, and a radio button also runs ShowState, since it can
 * change what is enabled.
 */
#include "shell/dlg_text.h"

#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/radiobut.h>

namespace {

constexpr int kEdits[] = {CTextDialogModel::kInputText, CTextDialogModel::kAngle, CTextDialogModel::kScale};
constexpr int kColourLists[] = {CTextDialogModel::kTextColor, CTextDialogModel::kFrameColor,
                                CTextDialogModel::kFillColor};

// Keeps the order of Colours(), because a list's selection index is what OnColour receives.
std::vector<std::wstring> ColourNames()
{
    std::vector<std::wstring> names;
    for (const auto& c : CTextDialogModel::Colours())
        names.emplace_back(c.name);
    return names;
}

}

CDLGText::CDLGText(wxWindow* parent, CTextDialogModel& model) : m_model(model)
{
    if (!CreateFromResource(parent, CTextDialogModel::kTemplateId))
        return;
    using M = CTextDialogModel;
    m_model.Initialise();
    orva::IDialogControls& c = Controls();
    for (int id : kColourLists)
        c.SetItems(id, ColourNames());
    std::vector<std::wstring> items;
    for (const wchar_t* name : M::FontNames())
        items.emplace_back(name);
    c.SetItems(M::kFontName, items);
    items.clear();
    for (int height : M::FontHeights())
        items.push_back(std::to_wstring(height));
    c.SetItems(M::kFontHeight, items);
    items.clear();
    for (const auto& w : M::FontWeights())
        items.emplace_back(w.name);
    c.SetItems(M::kFontWeight, items);
    // Comes after the lists are filled, since a selection needs its entries to exist.
    orva::LoadControls(m_model, c);
    ShowState();

    // Bound after loading, so that texts set by LoadControls don't come back to OnEditChanged as
    // the user's edits.
    for (int id : kEdits)
        Bind(wxEVT_TEXT, [this, id](wxCommandEvent&) { m_model.OnEditChanged(id, Controls()); }, id);
    for (int id : kColourLists)
        Bind(wxEVT_CHOICE, [this, id](wxCommandEvent& e) { m_model.OnColour(id, e.GetSelection()); }, id);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_model.OnFontName(e.GetSelection()); }, M::kFontName);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_model.OnFontHeight(e.GetSelection()); }, M::kFontHeight);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_model.OnFontWeight(e.GetSelection()); }, M::kFontWeight);
    // The handler is captured by copy, because the parameter is gone when the event fires. It runs
    // before ShowState: kFilled first sets box style 2, then FillColourEnabled is asked again.
    auto radio = [this](int id, auto handler) {
        Bind(wxEVT_RADIOBUTTON, [this, handler](wxCommandEvent&) {
            handler();
            ShowState();
        }, id);
    };
    radio(M::kLocal, [this] { m_model.OnPlacement(0); });
    radio(M::kWorld, [this] { m_model.OnPlacement(1); });
    radio(M::kNoBox, [this] { m_model.OnBoxStyle(0); });
    radio(M::kPlain, [this] { m_model.OnBoxStyle(1); });
    radio(M::kFilled, [this] { m_model.OnBoxStyle(2); });
    radio(M::k2DFont, [this] { m_model.OnFontType(0); });
    radio(M::k3DFont, [this] { m_model.OnFontType(1); });
    Bind(wxEVT_CHAR_HOOK, &CDLGText::OnCharHook, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // When the model refuses, the dialog stays open with the user's entries.
        if (m_model.OnOK(Controls()))
            EndDialog(wxID_OK);
    }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_CANCEL); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialog(wxID_CANCEL); });
    CentreOnScreen();
    if (wxWindow* input = FindWindow(M::kInputText))
        input->SetFocus();
}

// The selections, checked radios and enabling the model holds.
void CDLGText::ShowState()
{
    using M = CTextDialogModel;
    orva::IDialogControls& c = Controls();
    c.SetState(M::kFontName, m_model.FontNameSelection());
    c.SetState(M::kFontHeight, m_model.FontHeightSelection());
    c.SetState(M::kFontWeight, m_model.FontWeightSelection());
    for (int id : kColourLists)
        c.SetState(id, m_model.ColourSelection(id));
    // A value outside a group checks none of it: the group keeps what it shows.
    for (int id : {m_model.PlacementRadio(), m_model.FontTypeRadio(), m_model.BoxRadio()})
        if (id != 0)
            c.SetState(id, 1);
    auto enable = [this](int id, bool on) {
        if (wxWindow* w = FindWindow(id))
            w->Enable(on);
    };
    // Angle and scale share one condition, so they are enabled or disabled together.
    enable(M::kAngle, m_model.AngleAndScaleEnabled());
    enable(M::kScale, m_model.AngleAndScaleEnabled());
    enable(M::kFrameColor, m_model.FrameColourEnabled());
    enable(M::kFillColor, m_model.FillColourEnabled());
}

// Enter is dropped here, so it neither presses the default button nor reaches the focused control.
// Other keys must be skipped: this handler was bound last and runs first, and the base class's
// Escape handling comes after it.
void CDLGText::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
        return;
    event.Skip();
}
