/*
 * Builds a page's controls from its template when first needed and reports the page's modified
 * state to the sheet around it. SetModified finds that sheet by walking up the parents, so Apply
 * follows the flag.
 */
#include "shell/page_base.h"

#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

#include "shell/sheet_base.h"
#include "shell/template_labels.h"

bool CPageBase::EnsureCreated()
{
    if (m_created)
        return true;
    auto* content = new wxPanel;
    if (!wxXmlResource::Get()->LoadPanel(content, this, wxString::Format("%d", m_templateId))) {
        // m_created stays false here, so a later call tries the load again.
        delete content;
        return false;
    }
    FitLabelsToTheirText(*content);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(content, 1, wxEXPAND);
    SetSizer(sizer);
    Layout();
    // Set before OnInitPage, so a nested call made while the page fills its controls returns at
    // once.
    m_created = true;
    OnInitPage();
    // The page's lists hold their entries now.
    FitListsToTheirEntries(*content);
    return true;
}

void CPageBase::SetModified(bool modified)
{
    m_modified = modified;
    if (CSheetBase* sheet = Sheet())
        sheet->UpdateApply();
}

CSheetBase* CPageBase::Sheet() const
{
    for (wxWindow* window = GetParent(); window; window = window->GetParent()) {
        if (auto* sheet = dynamic_cast<CSheetBase*>(window))
            return sheet;
    }
    return nullptr;
}

void CPageBase::MarkModifiedOnEdits()
{
    // Command events climb from the controls to the page; Skip lets them go on to other handlers.
    auto modified = [this](wxCommandEvent& event) {
        SetModified();
        event.Skip();
    };
    Bind(wxEVT_TEXT, modified);
    Bind(wxEVT_CHECKBOX, modified);
    Bind(wxEVT_RADIOBUTTON, modified);
    Bind(wxEVT_CHOICE, modified);
    Bind(wxEVT_COMBOBOX, modified);
    Bind(wxEVT_LISTBOX, modified);
}
