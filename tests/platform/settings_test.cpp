#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/settings.h"
#include "tests/support/temp_folder.h"

using namespace orva;

TEST(SettingsStore, RoundTripsAnyValue)
{
    test::TempFolder folder;
    std::string path = folder / "cfg/settings.ini";
    {
        SettingsStore s(path);
        s.SetString(SettingsStore::kBarStateKey, "layout2|name=File View;dock=1\nsecond line \\ end");
        s.SetInt("Recent File List/count", 4);
        s.SetString("key=with=equals", "v");
        ASSERT_TRUE(s.Save());
    }
    SettingsStore t(path);
    ASSERT_TRUE(t.Load());
    EXPECT_EQ(t.GetString(SettingsStore::kBarStateKey), "layout2|name=File View;dock=1\nsecond line \\ end");
    EXPECT_EQ(t.GetInt("Recent File List/count", 0), 4);
    EXPECT_EQ(t.GetInt("missing", -3), -3);
    EXPECT_EQ(t.GetString("key_with_equals"), "v");
    SettingsStore missing(folder / "none.ini");
    EXPECT_FALSE(missing.Load());
}

TEST(SettingsStore, InstallFolderPrefersTheEnvironment)
{
    SettingsStore s;
    s.SetString(SettingsStore::kInstallFolderKey, "/opt/orva");
    unsetenv(SettingsStore::kInstallFolderEnvironment);
    EXPECT_EQ(s.InstallFolder(), "/opt/orva");
    setenv(SettingsStore::kInstallFolderEnvironment, "/custom/orva", 1);
    EXPECT_EQ(s.InstallFolder(), "/custom/orva");
    unsetenv(SettingsStore::kInstallFolderEnvironment);

    SetSettingsStore(&s);
    EXPECT_EQ(&Settings(), &s);
    SetSettingsStore(nullptr);
    EXPECT_NE(&Settings(), &s);
}
