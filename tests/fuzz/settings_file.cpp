// Loads a fuzzed settings file, reads its keys the program reads, and saves it back; the
// seed is a store written by its own writer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/settings.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string path = orva::fuzz::InFolder("seed.ini");
    orva::SettingsStore store(path);
    store.SetString(orva::SettingsStore::kInstallFolderKey, "/opt/orva/bin");
    store.SetString(orva::SettingsStore::kIncidentsFolderKey, "/srv/incidents");
    store.SetString(std::string(orva::SettingsStore::kProfileSection) + "/" + orva::SettingsStore::kBarStateKey,
                    "layout2|name=bar;caption=Bar");
    store.SetInt("Recent File List/Count", 2);
    store.SetString("Recent File List/File1", "/home/user/river.geo");
    if (!store.Save())
        std::abort();
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::ReadFile(path));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = orva::fuzz::InFolder("settings.ini");
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    orva::SettingsStore store(path);
    store.Load();
    store.GetString(orva::SettingsStore::kInstallFolderKey);
    store.GetInt("Recent File List/Count", 0);
    store.InstallFolder();
    orva::SettingsStore back(orva::fuzz::InFolder("back.ini"));
    back.SetString("copy", store.GetString(orva::SettingsStore::kIncidentsFolderKey));
    back.Save();
    return 0;
}
