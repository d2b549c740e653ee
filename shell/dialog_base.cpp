#include "shell/dialog_base.h"

#include <wx/xrc/xmlres.h>

#include "platform/wx/wx_dialog_owner.h"
#include "shell/template_labels.h"

bool CDialogBase::CreateFromResource(wxWindow* parent, int templateId)
{
    m_loaded = wxXmlResource::Get()->LoadDialog(this, parent, wxString::Format("%d", templateId));
    if (m_loaded) {
        FitLabelsToTheirText(*this);
        CloseWithoutOkOnEscape();
        KeepAControlFocused();
        // Shown, the dialog's lists hold the entries its load gave them.
        Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
            FitListsToTheirEntries(*this);
            event.Skip();
        });
    }
    return m_loaded;
}

void CDialogBase::CloseWithoutOkOnEscape()
{
    // The toolkit's Escape and close box press Cancel and, in a dialog without one, the
    // affirmative button: OK would take the start values of the dialog as the user's. Here
    // Escape presses Cancel where there is one and is the close box everywhere else; the
    // close box is the dialog's own close handler or, without one, ends with Cancel.
    SetEscapeId(wxID_CANCEL);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (IsEscapeKey(event) && !FindWindow(wxID_CANCEL)) {
            Close();
            return;
        }
        event.Skip();
    });
}

void CDialogBase::KeepAControlFocused()
{
    Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& event) {
        m_focused = FindFocus();
        event.Skip();
    });
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        wxWindow* lost = m_focused.get();
        if (!lost || lost == this || (lost->IsEnabled() && lost->IsShown()) || !IsActive() || FindFocus())
            return;
        m_focused = nullptr;
        lost->Navigate(wxNavigationKeyEvent::IsForward);
        if (!FindFocus())
            SetFocus();
    });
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
    return orva::DialogOwner();
}
