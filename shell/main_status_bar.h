#pragma once
// The main frame's status bar: the point readout (pane 3) and the case and run (pane 4) are
// as wide as their texts, shown whole; the message pane (pane 0) takes the width they and the
// key panes leave. A message wider than that shows its path's folder shortened in the
// middle, else its end cut with "..."; the whole text is the bar's tooltip.
#include <array>
#include <string>
#include <vector>

#include <wx/statusbr.h>

#include "platform/wx/wx_status_bar.h"

class CMainStatusBar : public wxStatusBar, public orva::IShownStatusText {
public:
    enum : int { kMessagePane = 0, kPointInfoPane = 3, kCaseRunPane = 4, kPaneCount = 5 };
    // The case and run pane is never narrower than this, so a short name does not move the
    // panes before it.
    static constexpr int kLeastCaseRunWidth = 120;

    CMainStatusBar(wxWindow* parent, wxWindowID id, long style);

    // What pane `pane` shows of its text now: with a progress bar after the message, the
    // message leaves it a third of the pane.
    std::wstring ShownText(int pane) const override;
    void SetTextPaths(int pane, const std::wstring& text, const std::vector<orva::TextSpan>& paths) override;
    // Sets the panes' widths for the texts of the panes after the message.
    void LayOutPanes();
    // The readout's widest text for what the view shows: the readout pane keeps its width,
    // so the message pane stands still while the pointer moves. Empty: the text's own width.
    void SetWidestPointInfo(const wxString& text);
    bool SetFont(const wxFont& font) override;

protected:
    void DoUpdateStatusText(int pane) override;
    void DrawField(wxDC& dc, int pane, int textHeight) override;
    void DrawFieldText(wxDC& dc, const wxRect& rect, int pane, int textHeight) override;

private:
    bool ProgressShown() const;
    void OnSize(wxSizeEvent& event);

    // The texts the panes' widths are measured from, each measured again only when it
    // changed (or the font did): the readout's pane is laid out at every pointer move.
    enum class Measured : std::size_t { Caps, Num, WidestPointInfo, PointInfo, CaseRun, Count };
    struct MeasuredText {
        wxString text;
        int width = 0;
        bool measured = false;
    };
    int TextWidth(Measured slot, const wxString& text);
    // The width a pane needs to show `text` whole.
    int PaneWidthFor(Measured slot, const wxString& text, bool last);

    std::array<MeasuredText, static_cast<std::size_t>(Measured::Count)> m_measured;
    std::array<int, kPaneCount> m_widths{};
    wxString m_widestPointInfo;
    // The message the paths were given for, and its paths.
    std::wstring m_pathsText;
    std::vector<orva::TextSpan> m_paths;
};
