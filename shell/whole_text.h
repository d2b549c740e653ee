#pragma once
// The room a control needs to show its text whole in its own font: the toolkit draws a
// list's entry or a field's value cut (or with "...") in less.
#include <wx/gdicmn.h>

class wxWindow;

// A label's (with its indicator or frame), a list's longest entry, a single-line field's
// value; any other control's best size. A least size set on the control does not count.
wxSize WholeTextSize(wxWindow& control);

// The room for the text the control shows now: a list's chosen entry (none: no text), a
// combo box's value, else as WholeTextSize.
wxSize ShownTextSize(wxWindow& control);
