// Loads a fuzzed settings file, reads its keys the program reads (the bar layout as the main
// frame reads it at start-up, checked against the frame's panes), and saves it back; the
// seed is a store written by its own writer, holding a layout the frame saved.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/settings.h"
#include "shell/bar_state.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string path = orva::fuzz::InFolder("seed.ini");
    orva::SettingsStore store(path);
    store.SetString(orva::SettingsStore::kInstallFolderKey, "/opt/orva/bin");
    store.SetString(orva::SettingsStore::kIncidentsFolderKey, "/srv/incidents");
    store.SetString(BarStateKey(), "layout2|name=MainView;caption=;state=768;dir=5;layer=0;row=0;pos=0|"
                                   "name=Standard;caption=Standard;state=2106108;dir=1;layer=10;row=0;pos=0|"
                                   "name=FileView;caption=File View;state=2099196;dir=4;layer=0;row=0;pos=0|"
                                   "dock_size(5,0,0)=22|dock_size(1,10,0)=30|dock_size(4,0,0)=240|");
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
    SavedBarState(store, {"MainView", "Standard", "PlotControl3D", "FileView", "VariableView"});
    orva::SettingsStore back(orva::fuzz::InFolder("back.ini"));
    back.SetString("copy", store.GetString(orva::SettingsStore::kIncidentsFolderKey));
    back.Save();
    return 0;
}
