#pragma once
// The controls of a dialog or page window for data exchange: each id is looked up among
// the window's descendants. Texts: edits, combo boxes, static texts and buttons; states:
// check boxes and radio buttons (0/1), choices, list and combo boxes (the selection),
// sliders (the position).
// An id without a window reads as an empty text and state 0 and takes no writes.
#include <wx/window.h>

#include "platform/data_exchange.h"

namespace orva {

class WxDialogControls : public IDialogControls {
public:
    explicit WxDialogControls(wxWindow* window) : m_window(window) {}
    std::wstring GetText(int id) const override;
    void SetText(int id, const std::wstring& text) override;
    int GetState(int id) const override;
    void SetState(int id, int state) override;
    void Focus(int id) override;
    void SetItems(int id, const std::vector<std::wstring>& items) override;

private:
    wxWindow* Find(int id) const;
    wxWindow* m_window;
};

}
