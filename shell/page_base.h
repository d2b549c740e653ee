#pragma once
// Base of the property pages of a CSheetBase (shell/sheet_base.h). How a page is built:
//
// - Layout: resources/<page>.xrc holds a wxPanel named by the page's template id ("209"),
//   controls named by their numeric ids, as for dialogs (shell/dialog_base.h).
// - Logic: a window-free model class holding the page's members: loaded from the record
//   or objects when the page is first shown, Exchange(orva::DataExchange&) naming its
//   controls, a store into the record returning 1, or 0 after its own message
//   ("ORVA_GUI-Error", warning icon). Nothing reaches the record while the user edits.
// - Window: derive from CPageBase, pass the template id and the tab caption, and
//   override
//     OnInitPage()        load the model and its controls: orva::LoadControls(m, Controls())
//     FetchAndValidate()  orva::FetchControls(m, Controls()): false keeps the page open
//     Store()             the model's store: 1, or 0 after its message
//   Call SetModified() where an edit should enable Apply; MarkModifiedOnEdits() does it
//   for every text, check, radio and choice control of the page.
// The page's template is loaded the first time the page is shown (or when OK reaches it),
// so OnInitPage runs then, once.
#include <wx/panel.h>

#include "platform/wx/wx_dialog_controls.h"

class CSheetBase;

class CPageBase : public wxPanel {
public:
    CPageBase(int templateId, const wxString& caption) : m_templateId(templateId), m_caption(caption), m_controls(this) {}

    int TemplateId() const { return m_templateId; }
    const wxString& Caption() const { return m_caption; }

    // Loads the template into the page and runs OnInitPage, the first time only. False
    // when the template is missing.
    bool EnsureCreated();
    bool IsCreated() const { return m_created; }

    // The modified flag; the sheet's Apply is enabled while any page is modified.
    void SetModified(bool modified = true);
    bool IsModified() const { return m_modified; }

    // Reads and checks the controls into the page's members; false after the message,
    // with the focus on the bad control.
    virtual bool FetchAndValidate() { return true; }
    // Copies the members into the edited objects: 1, or 0 after the page's own message.
    virtual int Store() { return 1; }

    orva::IDialogControls& Controls() { return m_controls; }

protected:
    virtual void OnInitPage() {}
    // Every later edit of a text, check, radio or choice control marks the page modified.
    void MarkModifiedOnEdits();

private:
    CSheetBase* Sheet() const;

    int m_templateId;
    wxString m_caption;
    orva::WxDialogControls m_controls;
    bool m_created = false;
    bool m_modified = false;
};
