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

// Every list (choice or combo box) under `window` narrower than its longest entry is widened
// to it inside the box holding it: up to the control after it in its row (a field there
// gives up width, keeping room for a value), then to the left up to the control before it,
// and last with its box, which grows to the right into free room of the window. Run once
// the lists hold their entries.
void FitListsToTheirEntries(wxWindow& window);

