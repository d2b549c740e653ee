#pragma once
// What the pages of the boundary-condition sheet share: a model with Exchange, Initialise and
// StoreValues and the enabled and checked states it decides; the page window loads the model
// when first shown, forwards each button to it and shows the states it leaves.
#include <functional>
#include <utility>

#include <wx/event.h>
#include <wx/radiobut.h>

#include "boundary/page_control_states.h"
#include "platform/data_exchange.h"
#include "shell/page_base.h"

template <class Model>
class CBoundaryPage : public CPageBase {
public:
    template <class... Args>
    CBoundaryPage(int templateId, const wxString& caption, Args&&... args)
        : CPageBase(templateId, caption), m_model(std::forward<Args>(args)...)
    {
    }

    Model& GetModel() { return m_model; }

    bool FetchAndValidate() override { return orva::FetchControls(m_model, Controls()); }
    int Store() override { return m_model.StoreValues(); }

protected:
    // Puts the members and the states into the controls.
    void Refresh()
    {
        orva::LoadControls(m_model, Controls());
        ApplyStates(StatesOf(m_model));
    }

    // A click of `id` (button, radio or check box) runs `handler`; the controls are then
    // refreshed (unless `refresh` is false), and the page is marked modified when the
    // handler says so.
    template <class EventTag>
    void OnClick(int id, const EventTag& type, std::function<bool(Model&)> handler, bool refresh = true)
    {
        Bind(type, [this, handler, refresh](wxCommandEvent&) {
            const bool modified = handler(m_model);
            if (refresh)
                Refresh();
            if (modified)
                SetModified();
        }, id);
    }

    // Typing into these edits marks the page modified.
    void ModifiedOnText(std::initializer_list<int> ids)
    {
        for (int id : ids)
            Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
                SetModified();
                event.Skip();
            }, id);
    }

    // Runs the model's initialisation (which may show a viewer at once), then shows it.
    void InitialiseModel()
    {
        m_model.Initialise();
        Refresh();
    }

private:
    static const boundary::ControlStates& StatesOf(const Model& model) { return model.States(); }

    void ApplyStates(const boundary::ControlStates& states)
    {
        for (const auto& [id, enabled] : states.Enabled())
            if (wxWindow* window = FindWindow(id))
                window->Enable(enabled);
        // Only the checked radio button of a group is set; the group clears the others.
        for (const auto& [id, checked] : states.Checked())
            if (checked || !IsRadio(id))
                Controls().SetState(id, checked ? 1 : 0);
    }
    bool IsRadio(int id) const { return dynamic_cast<wxRadioButton*>(FindWindow(id)) != nullptr; }

    Model m_model;
};
