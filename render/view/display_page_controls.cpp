/*
 * Fills the shared lists of the display pages and turns the user's choices back into stored
 * values. The Fill functions and CheckRadios go from value to control; ChooseColour, ChooseWidth
 * and RadioValue go the other way and leave the value alone when nothing matches. List positions
 * carry the meaning, so the fill order and the lookups must agree.
 */
#include "render/view/display_page_controls.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/seams.h"

namespace display_controls {

const std::array<StandardColour, 16>& StandardColours()
{
    // The values are laid out as 0x00BBGGRR, so Blue has its level in the highest of the three
    // colour bytes and Red in the lowest.
    static const std::array<StandardColour, 16> colours = {{
        {L"Black", 0x000000},
        {L"Blue", 0xC00000},
        {L"Green", 0x00C000},
        {L"Cyan", 0xC0C000},
        {L"Red", 0x0000C0},
        {L"Magenta", 0xC000C0},
        {L"Yellow", 0x00C0C0},
        {L"Dark Gray", 0x808080},
        {L"Light Gray", 0xC0C0C0},
        {L"Bright Blue", 0xFF0000},
        {L"Bright Green", 0x00FF00},
        {L"Bright Cyan", 0xFFFF00},
        {L"Bright Red", 0x0000FF},
        {L"Bright Magenta", 0xFF00FF},
        {L"Bright Yellow", 0x00FFFF},
        {L"White", 0xFFFFFF},
    }};
    return colours;
}

int ColourEntry(COLORREF colour)
{
    const auto& colours = StandardColours();
    for (std::size_t k = 0; k < colours.size(); ++k)
        if (colours[k].rgb == colour)
            return static_cast<int>(k);
    return kOtherEntry;
}

void FillColourList(orva::IDialogControls& controls, int id, COLORREF colour, const wchar_t* last)
{
    std::vector<std::wstring> names;
    for (const StandardColour& c : StandardColours())
        names.emplace_back(c.name);
    names.emplace_back(last);
    controls.SetItems(id, names);
    controls.SetState(id, ColourEntry(colour));
}

void ChooseColour(orva::IDialogControls& controls, int id, COLORREF& colour)
{
    const int entry = controls.GetState(id);
    // Keeps out the last entry and a negative state, both of which would index outside the sixteen
    // colours.
    if (entry >= 0 && entry < kOtherEntry)
        colour = StandardColours()[static_cast<std::size_t>(entry)].rgb;
}

bool CustomizeColour(COLORREF& colour)
{
    int chosen = 0;
    if (!orva::ColourChooserSeam().Choose(static_cast<int>(colour), chosen))
        return false;
    // Keeps the three colour bytes and drops the top one, since ColourEntry compares the whole
    // value.
    colour = static_cast<COLORREF>(chosen) & 0xFFFFFFu;
    return true;
}

void FillWidthList(orva::IDialogControls& controls, int id, double width)
{
    std::vector<std::wstring> entries;
    entries.reserve(kMaxLineWidth);
    for (int w = 1; w <= kMaxLineWidth; ++w)
        entries.push_back(std::to_wstring(w));
    controls.SetItems(id, entries);
    // Width 3 selects entry 2; 2.5 or 600 selects nothing, because the nearest entry would show a
    // width that is not the stored one.
    const bool listed = width >= 1 && width <= kMaxLineWidth && std::floor(width) == width;
    controls.SetState(id, listed ? static_cast<int>(width) - 1 : -1);
}

void ChooseWidth(orva::IDialogControls& controls, int id, double& width)
{
    const int entry = controls.GetState(id);
    if (entry >= 0 && entry < kMaxLineWidth)
        width = entry + 1;
}

void CheckRadios(orva::IDialogControls& controls, std::initializer_list<std::pair<int, int>> buttons, int value)
{
    for (const auto& [id, carried] : buttons)
        controls.SetState(id, carried == value ? 1 : 0);
}

bool RadioValue(std::initializer_list<std::pair<int, int>> buttons, int id, int& value)
{
    for (const auto& [button, carried] : buttons)
        if (button == id) {
            value = carried;
            return true;
        }
    return false;
}

}
