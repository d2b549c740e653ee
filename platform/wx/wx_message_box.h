#pragma once
// Message boxes: the icon, the text and the buttons of wx's generic box, made at least as
// wide as its caption needs in a title bar and never larger than the screen's work area.
#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>
#include <wx/window.h>
#include <wx/weakref.h>

#include "platform/seams.h"

namespace orva {

// wx dialog style bits for an icon and a button set.
long WxMessageStyle(MessageIcon icon, MessageButtons buttons);
// The framework's answer value for what wxMessageDialog::ShowModal returned.
int MessageAnswerFromWx(int wxAnswer, MessageButtons buttons);
// Width a window needs so that a window manager's title bar shows `caption` whole: the
// caption in a bold title font, the title bar's buttons and its margins; at most most of the
// screen.
int CaptionFitWidth(const wxWindow& window, const wxString& caption);

// The lines of `text` as a box shows them at most `width` wide (as `measure` measures a
// line): each of its lines, broken at blanks; a word too long for a line (a path) is broken
// after its separators, one without any between its characters.
std::vector<std::wstring> WrapLines(const std::wstring& text, int width,
                                    const std::function<int(const std::wstring&)>& measure);

class WxMessageBox : public IMessageBox {
public:
    int Show(const std::wstring& text, const std::wstring& caption, MessageIcon icon,
             MessageButtons buttons) override;
    // Owner of the boxes (the main view); none: the top window.
    void SetOwner(wxWindow* owner) { m_owner = owner; }

private:
    wxWeakRef<wxWindow> m_owner;
};

}
