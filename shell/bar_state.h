#pragma once
// The layout of the bars the settings keep: the toolkit's perspective text
// ("layout2|name=Standard;caption=Standard;...|name=FileView;...|dock_size(4,1,0)=240|") under
// the profile's bar-state key. Free of the toolkit, so that it is read and checked the same
// way without a window (its fuzz target).
#include <string>
#include <string_view>
#include <vector>

namespace orva {
class SettingsStore;
}

// The settings key of the bar layout.
std::string BarStateKey();
// A saved layout is used only when it is of the toolkit's form, names a pane and every pane
// it names is one of `paneNames`.
bool VerifyBarState(std::string_view perspective, const std::vector<std::string>& paneNames);
// The layout the settings keep, when it passes VerifyBarState; else empty.
std::string SavedBarState(const orva::SettingsStore& settings, const std::vector<std::string>& paneNames);
