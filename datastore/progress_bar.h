#pragma once
// Progress of a long operation, shown in a status-bar pane to the right of a short
// message. Create one on the stack, call StepIt once per unit of work and let it go:
// pane 0 then reads "Ready" again. Without a status bar every call does nothing.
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

    bool HasWindow() const { return m_control != nullptr; }

    int m_sizePercent = 95;  // share of the space right of the message that the bar fills
    int m_pane = 0;
    std::wstring m_message;
    std::wstring m_previousPaneText;  // restored into a pane other than 0
    orva::PixelRect m_lastRect;

private:
    void PlaceBar();

    orva::IStatusBar* m_statusBar = nullptr;
    std::unique_ptr<orva::IProgressControl> m_control;
};
