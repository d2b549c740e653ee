#pragma once
// The status-bar seam over a wxStatusBar; the progress control is a wxGauge child of
// the bar, placed by rectangle.
#include <wx/gauge.h>
#include <wx/statusbr.h>
#include <wx/weakref.h>

#include <memory>
#include <vector>

#include "platform/seams.h"
#include "platform/wx/wx_work_in_progress.h"

namespace orva {

class WxProgressControl : public IProgressControl {
public:
    WxProgressControl(wxWindow* parent, bool smooth, const PixelRect& rect);
    ~WxProgressControl() override;
    WxProgressControl(const WxProgressControl&) = delete;
    WxProgressControl& operator=(const WxProgressControl&) = delete;

    void SetRange(int minimum, int maximum) override;
    void SetStep(int step) override { m_step = step; }
    void StepIt() override;
    void SetPosition(int position) override;
    int Position() const override { return m_position; }
    void Show(bool visible) override;
    bool IsVisible() const override;
    void Move(const PixelRect& rect) override;

    wxGauge* Gauge() const { return m_gauge.get(); }

private:
    void Update();

    wxWeakRef<wxGauge> m_gauge;  // owned by its parent window; gone when the bar is
    // The bar stands for long work: the window kept painted, input dropped, till it goes.
    std::unique_ptr<WorkInProgress> m_work = std::make_unique<WorkInProgress>();
    int m_minimum = 0, m_maximum = 100, m_step = 10, m_position = 0;
};

// A status bar that shows a pane's text otherwise than whole (shortened to fit) says what
// it shows.
class IShownStatusText {
public:
    virtual ~IShownStatusText() = default;
    virtual std::wstring ShownText(int pane) const = 0;
    // The paths of the text the pane is given next, the only parts it may shorten; they
    // hold while the pane keeps that text.
    virtual void SetTextPaths(int pane, const std::wstring& text, const std::vector<TextSpan>& paths) = 0;
};

class WxStatusBar : public IStatusBar {
public:
    explicit WxStatusBar(wxStatusBar* bar) : m_bar(bar) {}

    int PaneCount() const override;
    std::wstring GetPaneText(int pane) const override;
    void SetPaneText(int pane, const std::wstring& text) override;
    void SetPaneTextWithPaths(int pane, const std::wstring& text, const std::vector<TextSpan>& paths) override;
    PixelRect PaneRect(int pane) const override;
    int TextWidth(const std::wstring& text) const override;
    std::wstring ShownPaneText(int pane) const override;
    void RepaintNow() override;
    std::unique_ptr<IProgressControl> CreateProgressControl(bool smooth, const PixelRect& rect) override;

    wxStatusBar* Bar() const { return m_bar.get(); }

private:
    bool ValidPane(int pane) const { return m_bar && pane >= 0 && pane < m_bar->GetFieldsCount(); }
    wxWeakRef<wxStatusBar> m_bar;
};

}
