/*
 * Reads the saved bar layout and lets it through only after splitting it at each '|' and looking
 * up its pane names in the caller's list; one unknown pane drops the whole layout.
 */
#include "shell/bar_state.h"

#include <algorithm>

#include "platform/settings.h"

std::string BarStateKey()
{
    return std::string(orva::SettingsStore::kProfileSection) + "/" + orva::SettingsStore::kBarStateKey;
}

bool VerifyBarState(std::string_view perspective, const std::vector<std::string>& paneNames)
{
    constexpr std::string_view kForm = "layout2|", kName = "name=";
    if (!perspective.starts_with(kForm))
        return false;
    std::string_view rest = perspective.substr(kForm.size());
    bool anyPane = false;
    while (!rest.empty()) {
        const std::size_t end = rest.find('|');
        const std::string_view part = rest.substr(0, end);
        // The last part may lack its closing '|'. Without this test npos + 1 would wrap to 0 and
        // the loop would read the same text forever.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!part.starts_with(kName))
            continue;
        std::string_view name = part.substr(kName.size());
        name = name.substr(0, name.find(';'));
        if (std::find(paneNames.begin(), paneNames.end(), name) == paneNames.end())
            return false;
        anyPane = true;
    }
    // Still false for "layout2|" alone or with nothing but dock sizes after it.
    return anyPane;
}

std::string SavedBarState(const orva::SettingsStore& settings, const std::vector<std::string>& paneNames)
{
    std::string saved = settings.GetString(BarStateKey());
    return VerifyBarState(saved, paneNames) ? saved : std::string();
}
