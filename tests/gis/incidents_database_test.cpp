/*
 * Checks how the incidents program is located from a stored settings path and when starting it is
 * refused. The path is first worked out on plain strings, then a temporary folder is used to offer
 * nothing, a non-executable file and a directory in turn, all of which must report kNotInstalled.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "gis/incidents_database.h"
#include "platform/settings.h"
#include "tests/support/temp_folder.h"

TEST(IncidentsDatabase, TheProgramLiesThreeFoldersAboveTheSettingsPath)
{
    struct Row {
        const char* setting;
        const char* program;
        const char* folder;
    };
    // Three trailing parts are cut, at slashes or backslashes: "/opt/A/B/C/D/prog.exe" loses
    // prog.exe, D and C, leaving "/opt/A/B". Without an absolute folder left, both results are
    // empty.
    const Row rows[] = {
        {"/opt/A/B/C/D/prog.exe", "/opt/A/B/Venlor/Project1.exe", "/opt/A/B/Venlor"},
        {"/opt/A\\B\\C\\prog.exe", "/opt/A/Venlor/Project1.exe", "/opt/A/Venlor"},
        {"/a/b/c", "", ""},          // the cuts leave no folder
        {"a/b/c/d", "", ""},         // relative
        {"C:\\A\\B\\C\\D\\p.exe", "", ""},
        {"", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.setting);
        const gis::IncidentsProgram p = gis::IncidentsProgramOf(row.setting);
        EXPECT_EQ(p.program, row.program);
        EXPECT_EQ(p.workingFolder, row.folder);
    }
}

TEST(IncidentsDatabase, OnlyAnExecutableRegularFileIsStarted)
{
    orva::test::TempFolder folder;
    orva::SettingsStore settings;
    std::string error;
    EXPECT_EQ(gis::StartIncidentsDatabase(settings, error), gis::IncidentsStart::kNotInstalled);

    settings.SetString(orva::SettingsStore::kIncidentsFolderKey, folder / "family/x/y/z.exe");
    EXPECT_EQ(gis::StartIncidentsDatabase(settings, error), gis::IncidentsStart::kNotInstalled);
    // Not executable, then a folder of that name.
    const std::string program = folder.WriteFile("family/Venlor/Project1.exe", "#!/bin/sh\n");
    EXPECT_EQ(gis::StartIncidentsDatabase(settings, error), gis::IncidentsStart::kNotInstalled);
    // The file must go first, or mkdir would fail and the previous case would simply run again.
    // The directory has execute permission, so only the regular-file check can refuse it.
    std::remove(program.c_str());
    ::mkdir(program.c_str(), 0755);
    EXPECT_EQ(gis::StartIncidentsDatabase(settings, error), gis::IncidentsStart::kNotInstalled);
}
