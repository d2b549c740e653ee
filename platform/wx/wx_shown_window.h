#pragma once
// Showing a new top-level window and waiting until it is on screen.
#include <wx/toplevel.h>

namespace orva {

// Shows `window` and returns once it stands on screen with its size, at most after
// `limitMs`. Under a window manager the toolkit maps a new window only after the manager has
// answered, and the manager then applies the window's state (maximised) in steps; a box
// raised before that centres on a window that is not there yet (it lands in the screen's
// corner) and may end up under it.
void ShowOnScreen(wxTopLevelWindow& window, long limitMs = 2000);

// The same in two halves, for a start that has work needing no settled window (a file read
// beside it): this returns once the toolkit has shown `window`, and SettleShownWindow waits
// what is left of the manager's steps. A box raised meanwhile waits for them first.
void ShowOnScreenSettlingLater(wxTopLevelWindow& window, long limitMs = 2000);
// Returns once the window ShowOnScreenSettlingLater showed has had no size change for a
// while; at once when no such wait is left. Inside long work (WorkInProgress) it lets only
// the windows' own events run meanwhile, as the work's repaints do.
void SettleShownWindow();

}
