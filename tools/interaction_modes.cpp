/*
 * Maps menu commands to interaction modes and modes to cursors, and works out when a mode command
 * is enabled and checked. Two constant tables hold the plain cases, and the functions add what
 * depends on state, such as a pick's step or the loaded data. Nothing is stored here: the caller
 * passes the current mode in and keeps the mode it gets back.
 */
#include "tools/interaction_modes.h"

namespace interaction {
namespace {

struct CommandMode {
    int command;
    int mode;
};

const CommandMode kCommands[] = {
    {32771, 1},  {32772, 2},  {32803, 4},  {32850, 5},  {32842, 6},  {32904, 7},  {32905, 8},  {32907, 9},
    {32908, 10}, {32888, 11}, {32886, 12}, {32889, 14}, {32887, 15}, {32894, 17}, {32893, 18}, {32895, 19},
    {32892, 20}, {32922, 21}, {32928, 22}, {32954, 23}, {32948, 24}, {32950, 25}, {32949, 26}, {32952, 27},
    {32953, 28}, {32958, 29}, {32957, 30}, {32913, 31}, {32963, 32}, {32966, 33}, {32970, 34}, {33007, 35},
    {33008, 36}, {33016, 37}, {33043, 41}, {33044, 42}, {33045, 43}, {33051, 44}, {33052, 45}, {33053, 46},
    {33054, 47}, {33055, 48}, {33057, 49}, {33094, 51}, {33095, 52}, {33096, 53}, {33119, 55}, {33139, 56},
    {33140, 57},
};

struct ModeCursor {
    int mode;
    int cursor;
};

// Modes 13, 16 and 50 have a cursor here but no entry in kCommands, so ModeOfCommand never returns
// them.
const ModeCursor kCursors[] = {
    {1, 171},  {2, 138},  {4, 179},  {6, 164},  {11, 167}, {12, 165}, {13, 175}, {14, 168}, {15, 166},
    {16, 176}, {17, 173}, {18, 172}, {19, 178}, {20, 169}, {21, 252}, {29, 214}, {30, 213}, {31, 221},
    {32, 222}, {24, 208}, {34, 208}, {50, 208}, {51, 317}, {52, 318},
};

}

int ModeOfCommand(int command)
{
    for (const CommandMode& c : kCommands)
        if (c.command == command)
            return c.mode;
    return -1;
}

int ModeAfterCommand(int command, int currentMode)
{
    const int mode = ModeOfCommand(command);
    if (mode < 0)
        return currentMode;
    // Command 32772 gives mode 2 from mode 1, but mode 0 when mode 2 is already current. A command
    // that does not toggle, such as 32842, leaves its own mode on when chosen again.
    const bool toggles = mode == kZoomBox || mode == kPan || mode == kRotate || mode == kSelect;
    return toggles && currentMode == mode ? kNone : mode;
}

bool IsTwoPointPick(int mode, int modelKind)
{
    constexpr int kHybridKind = 7;
    switch (mode) {
    case 7: return modelKind != kHybridKind;
    case 23: case 27: case 28: case 35: case 41: case 56: return true;
    default: return false;
    }
}

int CursorFor(int mode, int toolStep, int rectangleStep)
{
    // Modes picked in steps show 195 before the first point, 196 after it and 180 from step 2 on.
    // They are settled before the table is searched; mode 23 counts with its own step.
    switch (mode) {
    case 7: case 22: case 27: case 28: case 35: case 37: case 41: case 56:
        return toolStep == 0 ? 195 : toolStep == 1 ? 196 : 180;
    case 23: return rectangleStep == 0 ? 195 : rectangleStep == 1 ? 196 : 180;
    default: break;
    }
    for (const ModeCursor& c : kCursors)
        if (c.mode == mode)
            return c.cursor;
    return 180;
}

ModeUpdate NavigationModeUpdate(int command, int mode, bool dataLoaded, bool imageLoaded, bool view3D)
{
    ModeUpdate u;
    switch (command) {
    case 32771: u = {dataLoaded || imageLoaded, mode == kZoomBox}; break;
    case 32772: u = {dataLoaded || imageLoaded, mode == kPan}; break;
    case 32803: u = {dataLoaded && view3D, mode == kRotate}; break;
    case 32850: u = {dataLoaded, mode == kSelect}; break;
    case 32842: u = {dataLoaded, false}; break;
    default: break;
    }
    return u;
}

ModeUpdate MeshModeUpdate(int command, int mode, bool geometryLoaded, int modelKind)
{
    const int own = ModeOfCommand(command);
    ModeUpdate u;
    // Set before the switch, so a command that ends up disabled still shows its check mark while
    // its mode is current.
    u.checked = own >= 0 && mode == own;
    switch (command) {
    case 32888: case 32886: case 32889: case 32887: case 32894: case 32893:
        u.enabled = geometryLoaded && modelKind != 4 && modelKind != 7;
        break;
    case 32892:
        u.enabled = geometryLoaded && modelKind != 4;
        break;
    default:
        u.enabled = false;
        break;
    }
    return u;
}

}
