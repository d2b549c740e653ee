#pragma once
// A page of the parameter sheet over its window-free model: the model initialises the
// controls when the page is first shown, every click, selection and text change goes to
// its handler (which may mark the page modified), and the store is the model's.
#include <memory>

#include "parameters/parameter_page_model.h"
#include "shell/page_base.h"

class CParameterPage : public CPageBase {
public:
    CParameterPage(int templateId, const wxString& caption, std::unique_ptr<IParameterPageModel> model)
        : CPageBase(templateId, caption), m_model(std::move(model))
    {
    }

    IParameterPageModel& Model() { return *m_model; }
    bool FetchAndValidate() override { return m_model->Fetch(Controls()); }
    int Store() override { return m_model->Store(); }
    // Loads the page again from the record.
    void Refresh();

protected:
    void OnInitPage() override;

private:
    void OnControlEvent(wxCommandEvent& event);
    void ApplyEnables();

    std::unique_ptr<IParameterPageModel> m_model;
    bool m_loading = false;
};
