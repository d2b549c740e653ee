#pragma once
// The main frame's status bar: the message pane (pane 0) and the point readout (pane 3)
// share the width the fixed panes leave, the message pane as wide as its text up to half the
// bar (and half the bar while a progress bar stands in it after the message). A text wider
// than that shows its path's folder shortened in the middle; the whole text is the bar's
// tooltip.
#include <string>

#include <wx/statusbr.h>

#include "platform/wx/wx_status_bar.h"

class CMainStatusBar : public wxStatusBar, public orva::IShownStatusText {
public:
    enum : int { kMessagePane = 0, kPaneCount = 5 };
    static constexpr int kLeastMessageWidth = 230;

    CMainStatusBar(wxWindow* parent, wxWindowID id, long style);

    // What pane `pane` shows of its text now: with a progress bar after the message, the
    // message leaves it a third of the pane.
    std::wstring ShownText(int pane) const override;
    // Sets the panes' widths for the message pane's text and the bar's width.
    void LayOutPanes();

protected:
    void DoUpdateStatusText(int pane) override;
    void DrawFieldText(wxDC& dc, const wxRect& rect, int pane, int textHeight) override;

private:
    bool ProgressShown() const;
    void OnSize(wxSizeEvent& event);

    int m_lastMessageWidth = -1;
};
