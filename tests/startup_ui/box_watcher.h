#pragma once
// Watches the modal dialogs of the program's real start-up (nothing scripted): each
// message box is noted with what it showed and answered; any other dialog is handed on.
#include <functional>
#include <vector>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/timer.h>

// What a box showed while it was up.
struct SeenBox {
    wxString caption;
    wxString message;
    wxWindow* parent = nullptr;
    bool parentShown = false;
    wxRect rect;
    wxRect parentRect;
    // The width a title bar needs for the caption: its text in bold at the desktop's size and
    // three buttons as wide as the text is high.
    int captionNeeds = 0;
};

// Watches every modal dialog: a message box is noted once it is up and answered with
// `answer`; any other dialog is handed to `onDialog` once it is up. A timer looks, as it
// fires in whatever loop runs, the dialog's own included.
class BoxWatcher : public wxModalDialogHook, public wxTimer {
public:
    BoxWatcher()
    {
        wxModalDialogHook::Register();
        wxTimer::Start(20);
    }
    ~BoxWatcher() override
    {
        wxTimer::Stop();
        wxModalDialogHook::Unregister();
    }

    std::vector<SeenBox> boxes;
    int answer = wxID_OK;
    // Looks this many timer ticks with the box standing still before it notes it: a window
    // manager places a new window after the toolkit has shown it.
    int stillTicks = 0;
    std::function<void(wxDialog&)> onDialog;

protected:
    int Enter(wxDialog* dialog) override
    {
        m_waiting.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override { std::erase(m_waiting, dialog); }
    void Notify() override
    {
        // The innermost dialog only: the others wait for it to end.
        if (m_waiting.empty() || !m_waiting.back()->IsModal() || !m_waiting.back()->IsShownOnScreen())
            return;
        wxDialog* dialog = m_waiting.back();
        auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        if (box && stillTicks > 0) {
            const wxRect now = dialog->GetScreenRect();
            m_still = now == m_lastRect ? m_still + 1 : 0;
            m_lastRect = now;
            if (m_still < stillTicks)
                return;
        }
        m_still = 0;
        m_lastRect = wxRect();
        m_waiting.pop_back();
        if (!box) {
            // Worked from its own loop, not from here: a timer does not fire within itself,
            // and the boxes the work raises need it.
            if (onDialog)
                dialog->CallAfter([this, dialog] { onDialog(*dialog); });
            return;
        }
        SeenBox seen;
        seen.caption = box->GetCaption();
        seen.message = box->GetMessage();
        seen.parent = dialog->GetParent();
        seen.parentShown = seen.parent && seen.parent->IsShownOnScreen();
        seen.rect = dialog->GetScreenRect();
        if (seen.parent)
            seen.parentRect = seen.parent->GetScreenRect();
        const wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
        int width = 0, height = 0;
        dialog->GetTextExtent(seen.caption, &width, &height, nullptr, nullptr, &bold);
        seen.captionNeeds = width + 3 * height;
        boxes.push_back(seen);
        dialog->EndModal(answer);
    }

private:
    std::vector<wxDialog*> m_waiting;
    wxRect m_lastRect;
    int m_still = 0;
};
