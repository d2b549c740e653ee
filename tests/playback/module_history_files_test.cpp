/*
 * Checks that sub-domain history files are counted by comparing names, and that command ids lead
 * to the right extension, history kind and family.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "datastore/global_data.h"
#include "datastore/history_channel.h"
#include "platform/number_format.h"
#include "playback/module_history_files.h"
#include "tests/support/temp_folder.h"

TEST(ModuleHistoryFiles, SubdomainHistoriesAreListedNotGlobbed)
{
    orva::test::TempFolder folder;
    // Three names count for ".his": numbers 1 and 2 and the one without a number, so upper and
    // lower case are equal. "rr.", ".his_r" and the plain "r.his" fail because prefix, middle and
    // ending must all fit.
    for (const char* name : {"r.subdomain_1.his", "r.SUBDOMAIN_2.HIS", "r.subdomain_.his", "r.subdomain_3.sed",
                             "r.his", "rr.subdomain_4.his", "r.subdomain_5.his_r", "x[r].subdomain_6.his"})
        std::ofstream(folder / name) << "x";
    const std::wstring path = orva::Widen(folder.Path());
    // A name without its number still is a sub-domain file by its name.
    EXPECT_EQ(CountSubdomainHistories(path, L"r", L".his"), 3);
    EXPECT_EQ(CountSubdomainHistories(path, L"r", L".sed"), 1);
    // Pattern characters in the project name are plain text.
    EXPECT_EQ(CountSubdomainHistories(path, L"x[r]", L".his"), 1);
    // As a pattern, "*" would match several of these files; zero shows it is compared literally.
    EXPECT_EQ(CountSubdomainHistories(path, L"*", L".his"), 0);
    // A folder that doesn't exist counts as zero files.
    EXPECT_EQ(CountSubdomainHistories(path + L"/missing", L"r", L".his"), 0);
}

TEST(ModuleHistoryFiles, CommandTable)
{
    const struct {
        int id;
        const wchar_t* extension;
        int kind, family;
    } cases[] = {
        {33012, L".geo_his", kBankHistory, 3},      {33013, L".geo_his", kBankHistory, 3},
        {33020, L".wq_his", kWaterQualityHistory, 4}, {33021, L".wq_his", kWaterQualityHistory, 4},
        {33031, L".ch_his", kChemicalHistory, 5},   {33030, L".ch_his", kChemicalHistory, 5},
    };
    for (const auto& c : cases) {
        const ModuleHistoryCommand* command = FindModuleHistoryCommand(c.id);
        ASSERT_NE(command, nullptr) << c.id;
        EXPECT_EQ(std::wstring(command->extension), c.extension);
        EXPECT_EQ(command->historyKind, c.kind);
        EXPECT_EQ(command->family, c.family);
    }
    // An id outside the table gives null, so callers must test the pointer first.
    EXPECT_EQ(FindModuleHistoryCommand(32777), nullptr);
}
