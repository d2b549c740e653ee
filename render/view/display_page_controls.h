#pragma once
// What the pages of the "Display Options" sheet share: the standard colour list with its
// seventeenth entry ("Custom", or "No Color" for the contour label background), the line
// width lists "1" to "500", the customise buttons on the colour chooser and radio groups
// that carry a value per button.
#include <array>
#include <initializer_list>
#include <utility>

#include "platform/data_exchange.h"
#include "render/colour_ref.h"

namespace display_controls {

struct StandardColour {
    const wchar_t* name;
    COLORREF rgb;
};

// The sixteen colours, in list order.
const std::array<StandardColour, 16>& StandardColours();
// The entry that follows them: the colour stored is not one of the sixteen.
inline constexpr int kOtherEntry = 16;
inline constexpr const wchar_t* kCustom = L"Custom";
inline constexpr const wchar_t* kNoColor = L"No Color";

// The entry showing `colour`: its place in the list, else kOtherEntry.
int ColourEntry(COLORREF colour);
// Fills a colour list with the sixteen names and `last`, and selects the entry of `colour`.
void FillColourList(orva::IDialogControls& controls, int id, COLORREF colour, const wchar_t* last = kCustom);
// The user chose an entry of the list: entries 0 to 15 store their colour, the last entry
// leaves the colour as it is. Either way the page counts as modified.
void ChooseColour(orva::IDialogControls& controls, int id, COLORREF& colour);
// A customise button: the system colour dialog on the stored colour; true after its OK,
// with the chosen colour stored (the list's selection does not follow).
bool CustomizeColour(COLORREF& colour);

inline constexpr int kMaxLineWidth = 500;
// Fills a width list with "1" to "500" and selects the entry of `width` when it is a whole
// number in that range, else none.
void FillWidthList(orva::IDialogControls& controls, int id, double width);
// The chosen entry stored as its width (entry + 1); no entry chosen leaves the width.
void ChooseWidth(orva::IDialogControls& controls, int id, double& width);

// A radio group given as (button, value) pairs: checks the button of `value` and clears the
// others (none is checked for a value no button carries).
void CheckRadios(orva::IDialogControls& controls, std::initializer_list<std::pair<int, int>> buttons, int value);
// The value of the button `id` of the group; false when the group has no such button.
bool RadioValue(std::initializer_list<std::pair<int, int>> buttons, int id, int& value);

}
