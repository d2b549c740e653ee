#include "shell/dialog_base.h"

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/xrc/xmlres.h>

bool CDialogBase::CreateFromResource(wxWindow* parent, int templateId)
{
    m_loaded = wxXmlResource::Get()->LoadDialog(this, parent, wxString::Format("%d", templateId));
    return m_loaded;
}

bool CDialogBase::AttachControl(int id, wxWindow* control)
{
    return wxXmlResource::Get()->AttachUnknownControl(wxString::Format("%d", id), control, this);
}

void EndModalOrHide(wxDialog& dialog, int result)
{
    if (dialog.IsModal()) {
        dialog.EndModal(result);
        return;
    }
    dialog.SetReturnCode(result);
    dialog.Hide();
}

wxWindow* ModalParent()
{
    // The last dialog made that is shown is the one on top; a sheet initialising its first
    // page while it is being shown counts already.
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
        if (auto* dialog = dynamic_cast<wxDialog*>(*it); dialog && dialog->IsShown())
            return dialog;
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}
