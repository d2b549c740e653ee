#pragma once
// A page of the parameter sheet over its window-free model: the model initialises the
// controls when the page is first shown, every click, selection and text change goes to
// its handler (which may mark the page modified), and the store is the model's. The
// model's grids are CSheetGrids in place of the template's placeholders, with the Edit
// commands, Enter and Escape kept in the grid; a cell edit in progress counts as typed
// when the page's values are taken or a control is used.
#include <memory>
#include <vector>

#include "parameters/parameter_page_model.h"
#include "shell/page_base.h"

class CSheetGrid;

class CParameterPage : public CPageBase {
public:
    CParameterPage(int templateId, const wxString& caption, std::unique_ptr<IParameterPageModel> model)
        : CPageBase(templateId, caption), m_model(std::move(model))
    {
    }

    IParameterPageModel& Model() { return *m_model; }
    bool FetchAndValidate() override;
    int Store() override;
    // Loads the page again from the record.
    void Refresh();
    CSheetGrid* Grid(std::size_t index = 0) const { return index < m_grids.size() ? m_grids[index] : nullptr; }

protected:
    void OnInitPage() override;
    // Windows of the page's own, made in their placeholders before the model initialises.
    virtual void AttachWindows() {}
    // After the model has initialised or handled a control: the grids and the windows
    // that the controls' exchange does not reach follow the model.
    virtual void ShowModel();

private:
    void OnControlEvent(wxCommandEvent& event);
    void ApplyEnables();
    // The grids and lists show the model's cells and items again.
    void SyncGrids();
    bool InGrid(wxObject* source) const;
    void EndCellEdits();

    std::unique_ptr<IParameterPageModel> m_model;
    std::vector<CSheetGrid*> m_grids;  // owned by the page as wx children
    bool m_loading = false;
};
