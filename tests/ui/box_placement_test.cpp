// Where a message box stands among the modeless windows beside the view: by the rule of
// the windows beside the view, nearest the middle of the main window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wx/wx_box_placement.h"

namespace {

struct Case {
    std::string name;
    wxRect box;
    std::vector<wxRect> avoid;
    wxRect home;
    wxRect expected;
};

TEST(BoxPlacementTest, ABoxStandsClearOfTheModelessWindows)
{
    const wxRect screen(0, 0, 1600, 1200);
    const wxRect player(1150, 100, 410, 390);
    const std::vector<Case> cases = {
        {"clear of every window: where wx put it", {500, 500, 400, 150}, {player}, screen, {500, 500, 400, 150}},
        {"centred on the player: centred on the main window", {1122, 220, 475, 147}, {player}, screen,
         {562, 526, 475, 147}},
        // Else the clear place nearest to the middle of the main window, 4 px from the windows.
        {"the main window's middle covered too: just above the window that covers it",
         {1122, 220, 475, 147},
         {player, {500, 450, 600, 300}},
         screen,
         {560, 296, 475, 147}},
        {"between two windows, as near the middle as they leave room", {100, 300, 300, 100},
         {{0, 250, 350, 200}, {700, 300, 600, 700}}, screen, {392, 552, 300, 100}},
        {"no place free: where wx put it", {0, 0, 1600, 1200}, {player}, screen, {0, 0, 1600, 1200}},
    };
    for (const Case& c : cases) {
        const wxRect placed = orva::ClearOf(c.box, c.avoid, c.home, screen);
        EXPECT_EQ(placed, c.expected) << c.name << ": " << placed.x << "," << placed.y << " " << placed.width << "x"
                                      << placed.height;
    }
}

}
