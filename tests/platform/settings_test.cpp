/*
 * Checks that settings survive a trip through their file, where the install folder comes from, and
 * what a failed save reports. Values are set in memory and reach the disk with Save; a second
 * store on the same path reads them with Load. The environment and the store behind Settings() are
 * shared by the process, so the test that changes them resets both.
 */
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/settings.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unwritable_folder.h"

using namespace orva;

TEST(SettingsStore, RoundTripsAnyValue)
{
    test::TempFolder folder;
    // The cfg folder does not exist yet; Save has to make it.
    std::string path = folder / "cfg/settings.ini";
    {
        SettingsStore s(path);
        // The value holds the characters that could break a line-based key=value file: an equals
        // sign, a line break and a backslash.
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
    // An equals sign in a key would end the key early in the file, so it comes back as an
    // underscore.
    EXPECT_EQ(t.GetString("key_with_equals"), "v");
    SettingsStore missing(folder / "none.ini");
    EXPECT_FALSE(missing.Load());
}

TEST(SettingsStore, InstallFolderPrefersTheEnvironment)
{
    SettingsStore s;
    s.SetString(SettingsStore::kInstallFolderKey, "/opt/orva");
    // A value inherited from the shell that runs the tests would otherwise win over the stored
    // one.
    unsetenv(SettingsStore::kInstallFolderEnvironment);
    EXPECT_EQ(s.InstallFolder(), "/opt/orva");
    setenv(SettingsStore::kInstallFolderEnvironment, "/custom/orva", 1);
    EXPECT_EQ(s.InstallFolder(), "/custom/orva");
    unsetenv(SettingsStore::kInstallFolderEnvironment);

    SetSettingsStore(&s);
    EXPECT_EQ(&Settings(), &s);
    // s is a local, so the shared pointer must let go of it before the test returns.
    SetSettingsStore(nullptr);
    EXPECT_NE(&Settings(), &s);
}

// A settings file that cannot be written gives the system's reason, for the messages that
// name the file.
TEST(SettingsStore, ASaveThatFailsGivesTheSystemsReason)
{
    test::TempFolder folder;
    MakeDirectories(folder / "taken/settings.ini");
    folder.WriteFile("plain", "a file where the folder goes");
    MakeDirectories(folder / "locked");
    const struct {
        const char* what;
        std::string path;
        const char* reason;
    } cases[] = {
        {"a folder in the file's place", folder / "taken/settings.ini", "Is a directory"},
        {"a file in its folder's place", folder / "plain/cfg/settings.ini", "Not a directory"},
        {"a read-only folder", folder / "locked/settings.ini", "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore s(c.path);
        s.SetString("Recent File List/File1", "/data/river.geo");
        test::UnwritableFolder locked(folder / "locked");
        // Some accounts, such as root, can write despite the folder's mode; the "Permission
        // denied" row means nothing then, so the test stops here.
        ASSERT_TRUE(locked.Holds());
        std::string reason;
        EXPECT_FALSE(s.Save(&reason));
        EXPECT_EQ(reason, c.reason);
    }
}
