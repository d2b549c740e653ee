#pragma once
// The user-interface resources (menus and dialogs in XRC files) and where they are.
#include <string>

#include <wx/menu.h>

// The resources folder: $ORVA_RESOURCE_DIR, else "resources" beside the executable, else the
// installed "../share/orva_gui", else `fallback` (orva::FindResourceFolder).
std::string FindResourceFolder(const std::string& fallback);
// Loads every .xrc file of the folder once; false when none could be loaded.
bool LoadUiResources(const std::string& folder);
bool UiResourcesLoaded();

// A menu bar or popup menu by its resource id (128, 229, ...), its items carrying their
// status-bar prompts; nullptr when missing.
wxMenuBar* LoadMenuBarResource(int id);
wxMenu* LoadMenuResource(int id);
