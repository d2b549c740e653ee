#pragma once
// What the user reads about a command: the picture of its tool-bar button, its tool tip
// and its status-bar prompt, keyed by command id. Tool bars take their buttons' pictures
// and texts from here; menus take their items' prompts from here.
#include <span>

#include <wx/menu.h>
#include <wx/string.h>

// The status bar's text while no prompt is shown.
inline constexpr char kReadyPrompt[] = "Ready";

struct CommandEntry {
    int id;
    // An SVG of resources/icons by file name without ".svg", or a theme icon (wxArtID).
    const char* picture;
    const char* tip;
    // nullptr: a menu item shows its menu text, a button its tip.
    const char* prompt;
};

std::span<const CommandEntry> CommandEntries();
// nullptr for a command without an entry.
const CommandEntry* FindCommandEntry(int id);

// Empty when the command has no entry.
wxString CommandTip(int id);
// The entry's prompt, else its tip.
wxString CommandPrompt(int id);

// Every item of the menu (and its submenus) gets its prompt as help string: the
// entry's prompt, else the item's menu text.
void ApplyMenuPrompts(wxMenu& menu);
void ApplyMenuPrompts(wxMenuBar& menuBar);
