#pragma once
// Progress of a long operation, shown in a status-bar pane to the right of a short
// message. Create one on the stack, call StepIt once per unit of work and let it go:
// pane 0 then reads "Ready" again (or the closing text given). Without a status bar every
// call does nothing.
//
// A bar made while another one lives on the same status bar is part of that one's work (a
// mesh read inside an open, a mesh write inside a generation): it shows its message in the
// pane and moves the one bar on the screen through the outer bar's current step, and when
// it goes the pane shows the outer bar's message again, not "Ready" (an inner bar without a
// message keeps the outer one's). So the bar runs once from left to right over the whole work.
#include <memory>
#include <string>

#include "platform/seams.h"

class CProgressBar {
public:
    // `smooth` nonzero asks for a continuous bar rather than blocks.
    CProgressBar(const std::wstring& message, int maximum, int smooth = 1);
    virtual ~CProgressBar();
    CProgressBar(const CProgressBar&) = delete;
    CProgressBar& operator=(const CProgressBar&) = delete;

    void StepIt();
    // Places the bar again; the status bar calls it when it is repainted or resized so
    // the bar follows the pane.
    void OnEraseBackground();
    // What pane 0 says once the work is over, in place of "Ready" (what the work made);
    // a bar inside another's work hands it on to the outer one.
    void SetClosingText(std::wstring text) { m_closingText = std::move(text); }
    // `text` in pane 0 now, and kept there when the work of a bar still on the screen ends.
    static void ShowStatusPastWork(const std::wstring& text);

    // Whether a bar is on the status bar for this work (its own or the outer work's).
    bool HasWindow() const { return m_control != nullptr || Outermost() != nullptr; }

    int m_sizePercent = 95;  // share of the space right of the message that the bar fills
    int m_pane = 0;
    std::wstring m_message;
    std::wstring m_previousPaneText;  // restored into a pane other than 0
    orva::PixelRect m_lastRect;

private:
    // The outermost bar of the work this one is part of (null for that bar itself).
    CProgressBar* Outermost() const;
    // The bar this one's work is directly part of.
    CProgressBar* Outer() const;
    // The message the pane shows while this bar is the innermost: its own, or an inner
    // bar's without one the outer work's.
    std::wstring ShownMessage() const;
    // Where this bar's steps so far put the outermost bar's control, in its units.
    long long Reached() const;
    // Gives the outermost control room for the steps of inner work.
    void RefineSteps();
    void ShowMessage(const std::wstring& message);
    void PlaceBar();

    orva::IStatusBar* m_statusBar = nullptr;
    std::unique_ptr<orva::IProgressControl> m_control;  // the outermost bar's only
    int m_maximum = 0;
    int m_steps = 0;
    // The share of the outermost control this bar's work fills: from m_base, m_span units.
    long long m_base = 0, m_span = 0;
    // Control units per step of the outermost bar once inner work has shown in it.
    int m_unitsPerStep = 1;
    bool m_inner = false;
    std::wstring m_shownMessage;  // the outermost bar's: the message of the innermost work
    std::wstring m_closingText;
};
