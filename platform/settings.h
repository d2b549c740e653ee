#pragma once
// The settings store: the framework profile (recent files, bar layout) and the install
// folder values, kept in a small text file in the user's config folder. Values are kept
// under "section/key" names.
#include <map>
#include <string>
#include <vector>

namespace orva {

class SettingsStore {
public:
    // Profile section of the framework settings.
    static constexpr const char* kProfileSection = "Local AppWizard-Generated Applications";
    static constexpr const char* kBarStateKey = "ORVA2D_64_BarState";
    static constexpr const char* kInstallFolderKey = "MavotecGUI/path";
    static constexpr const char* kIncidentsFolderKey = "QUELT2DMODEL3/path";
    static constexpr const char* kInstallFolderEnvironment = "ORVA_INSTALL_DIR";

    // Backed by `filePath`; an empty path keeps everything in memory only.
    explicit SettingsStore(std::string filePath = {});
    // The store in the user's config folder (orva_gui/settings.ini).
    static std::string DefaultFilePath();

    bool Load();
    // Atomically; false with the system's reason in `reason` (optional) when the file or its
    // folder cannot be written.
    bool Save(std::string* reason = nullptr) const;

    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    int GetInt(const std::string& key, int fallback) const;
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    bool Has(const std::string& key) const;
    void Remove(const std::string& key);

    // The install folder of the model programs: ORVA_INSTALL_DIR when set, else the setting.
    std::string InstallFolder() const;

    const std::string& FilePath() const { return m_path; }

private:
    std::string m_path;
    std::map<std::string, std::string> m_values;
};

// The process-wide store the program uses; tests may replace it.
SettingsStore& Settings();
void SetSettingsStore(SettingsStore* store);  // nullptr restores the default

}
