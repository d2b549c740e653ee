/*
 * Keeps a page's windows and its window-free model in step. Creation puts the grids into their
 * placeholders, lets the model fill the controls and binds the events last. From then on a control
 * event ends any open cell edit, goes to the model, and is followed by an update of grids, lists
 * and enabled states. The loading flag, shared by creation, refresh and the event handler, drops
 * events raised while the model itself writes to controls.
 */
#include "parameters/ui/parameter_page.h"

#include <wx/event.h>
#include <wx/ctrlsub.h>
#include <wx/xrc/xmlres.h>

#include "shell/sheet_grid.h"

void CParameterPage::OnInitPage()
{
    for (const auto& [id, cells] : m_model->Grids()) {
        auto* grid = new CSheetGrid(this, *cells, id);
        if (!wxXmlResource::Get()->AttachUnknownControl(wxString::Format("%d", id), grid, this)) {
            // A grid without a placeholder is destroyed and not recorded, so Grid(index) counts
            // attached grids only and later ones move down.
            grid->Destroy();
            continue;
        }
        grid->SetCellColour(0xFFFFFF);
        grid->BindEditCommands(this);
        grid->KeepEditKeys(this);
        m_grids.push_back(grid);
    }
    AttachWindows();
    m_loading = true;
    m_model->Init(Controls());
    m_loading = false;
    ShowModel();
    ApplyEnables();
    Bind(wxEVT_TEXT, &CParameterPage::OnControlEvent, this);
    Bind(wxEVT_CHECKBOX, &CParameterPage::OnControlEvent, this);
    Bind(wxEVT_RADIOBUTTON, &CParameterPage::OnControlEvent, this);
    Bind(wxEVT_COMBOBOX, &CParameterPage::OnControlEvent, this);
    Bind(wxEVT_CHOICE, &CParameterPage::OnControlEvent, this);
    Bind(wxEVT_LISTBOX, &CParameterPage::OnControlEvent, this);
    Bind(wxEVT_BUTTON, &CParameterPage::OnControlEvent, this);
    Bind(wxEVT_SLIDER, &CParameterPage::OnControlEvent, this);
}

void CParameterPage::Refresh()
{
    // A page not yet created has no controls to fill; OnInitPage will load it from the model.
    if (!IsCreated())
        return;
    m_loading = true;
    m_model->Init(Controls());
    m_loading = false;
    ShowModel();
    ApplyEnables();
}

void CParameterPage::ShowModel()
{
    SyncGrids();
}

void CParameterPage::EndCellEdits()
{
    for (CSheetGrid* grid : m_grids) {
        if (grid->IsCellEditControlShown())
            grid->DisableCellEditControl();
    }
}

bool CParameterPage::FetchAndValidate()
{
    EndCellEdits();
    return m_model->Fetch(Controls());
}

int CParameterPage::Store()
{
    EndCellEdits();
    return m_model->Store();
}

bool CParameterPage::InGrid(wxObject* source) const
{
    // A cell editor's typing is the grid's, not a control of the model.
    for (auto* window = dynamic_cast<wxWindow*>(source); window && window != this; window = window->GetParent()) {
        for (CSheetGrid* grid : m_grids)
            if (window == grid)
                return true;
    }
    return false;
}

void CParameterPage::SyncGrids()
{
    for (CSheetGrid* grid : m_grids)
        grid->SyncWithCells();
    for (const IParameterPageModel::ListItems& shown : m_model->Lists()) {
        auto* list = dynamic_cast<wxItemContainer*>(FindWindow(shown.id));
        if (!list)
            continue;
        wxArrayString texts;
        for (const std::wstring& item : *shown.items)
            texts.Add(wxString(item));
        // An unchanged list is left alone, which keeps the user's selection; the model's selection
        // is applied only when the texts differ.
        if (list->GetStrings() == texts)
            continue;
        list->Set(texts);
        if (shown.selection >= 0 && static_cast<std::size_t>(shown.selection) < texts.size())
            list->SetSelection(shown.selection);
    }
}

void CParameterPage::OnControlEvent(wxCommandEvent& event)
{
    // Skip comes first so that other handlers still get events this page ignores.
    event.Skip();
    if (m_loading || InGrid(event.GetEventObject()))
        return;
    EndCellEdits();
    // The handler's own writes into controls are no user edits.
    m_loading = true;
    const bool modified = m_model->OnControl(event.GetId(), Controls());
    m_loading = false;
    ShowModel();
    ApplyEnables();
    if (modified)
        SetModified();
}

void CParameterPage::ApplyEnables()
{
    for (const auto& [id, enabled] : m_model->Enables()) {
        if (wxWindow* control = FindWindow(id))
            control->Enable(enabled);
    }
}
