#pragma once
// The templates give their labels the widths the original dialog font needed; the toolkit's
// default font is wider. A template made into a window has its labels widened to their text.
class wxWindow;

// Every static text, check box, radio button and button under `window` whose text needs more
// width than the template gave it is widened to its text, as far as its parent's client area
// reaches. A label other than a button stays inside the box holding it and never runs under
// the control after it in its row: that control (a text field, a choice) gives up width, or
// the label takes more lines. A static box then grows around the controls it holds the top
// of, short of the other boxes.
void FitLabelsToTheirText(wxWindow& window);
