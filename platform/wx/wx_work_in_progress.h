#pragma once
// Long work in the window's own thread, as the progress bar shows it: while any is under
// way every window is disabled and the user's mouse and key input is dropped (not carried
// out afterwards), and each step lets the window system repaint the windows and the bar
// (never a timer's or an idle handler's work: the data may be half made).
class wxRect;
class wxWindow;

namespace orva {

class WorkInProgress {
public:
    WorkInProgress();
    ~WorkInProgress();
    WorkInProgress(const WorkInProgress&) = delete;
    WorkInProgress& operator=(const WorkInProgress&) = delete;

    // Whether any work is under way.
    static bool Active();
    // Lets the windows repaint (and the input made meanwhile be dropped) when the last time
    // was long enough ago that a person would see the window stand still.
    static void KeepPainted();
    // The same at once.
    static void PaintNow();
    // `window` (or its `area`) painted again: at once while work is under way (the work's
    // next step comes before the window system's next round), else in that round, which
    // lays out what was just shown or sized before it paints: a paint forced outside it
    // draws such controls at a size they do not have yet (and the toolkit complains).
    static void Repaint(wxWindow& window, const wxRect* area = nullptr);
};

}
