/*
 * Checks how the newest result file of a project is found and which results are then loaded. A run
 * number is read from the file name, FindNewestRun picks the file with the latest write time and
 * marks the runs it meets, and ChooseLatestRuns compares the flow and sediment answers. The folder
 * tests set write times by hand, so the outcome doesn't depend on how fast files are written.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "datastore/run_table.h"
#include "platform/number_format.h"
#include "playback/newest_run.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(NewestRunTest, RunNumbersOfResultNames)
{
    // The number counts only when a "(" follows it, so "river(1)_Run-4.flw" gives -1 although it
    // has one earlier. "Run-(" without digits gives 0, not -1.
    const struct {
        const wchar_t* name;
        int run;
    } cases[] = {
        {L"river_Run-3(2).flw", 3}, {L"river_Run-12(0).sdm", 12}, {L"river.flw", -1},
        {L"river_Run-4.flw", -1},   {L"river(1)_Run-4.flw", -1},  {L"river_Run-(1).flw", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunNumberOfResultName(c.name), c.run) << c.name;
}

class NewestRunFolderTest : public ::testing::Test {
protected:
    // A file whose last-write time is `age` seconds before now.
    void Write(const char* name, int age)
    {
        const std::string path = folder.WriteFile(name, "x\n");
        std::filesystem::last_write_time(path, m_now - std::chrono::seconds(age));
    }
    NewestRunResult Scan(const wchar_t* extension, const wchar_t* skip, CRMRunSet* runs, int status)
    {
        return FindNewestRun(orva::Widen(folder.Path()), L"river", extension, skip, runs, status);
    }

    orva::test::TempFolder folder;
    // Read once per test, so files written with equal ages get exactly equal times.
    const std::filesystem::file_time_type m_now = std::filesystem::file_time_type::clock::now();
};

TEST_F(NewestRunFolderTest, TheNewestFileWinsNotTheHighestRun)
{
    // Run 2 is 10 seconds old and run 3 is 100, so run 2 wins. The three files of age 1 are newer
    // but have no run, the skipped ending or another project's name.
    Write("river_Run-3(1).flw", 100);
    Write("river_Run-2(0).flw", 10);
    Write("river.flw", 1);
    Write("river.flw_pmt", 1);
    Write("other_Run-9(0).flw", 1);
    Write("river_Run-3(2).sdm", 50);
    CRMRunSet runs;
    runs.AddRun(2, L"Run-2");
    runs.AddRun(3, L"Run-3");

    const NewestRunResult flow = Scan(L".flw", L".flw_pmt", &runs, 2);
    ASSERT_TRUE(flow.found);
    EXPECT_EQ(flow.run, 2);
    EXPECT_EQ(flow.path, orva::Widen(folder / "river_Run-2(0).flw"));
    EXPECT_EQ(flow.lastRunName, L"Run-3");  // name order: Run-2 before Run-3
    // Each run with a matching file gets the status passed in, not just the winner.
    EXPECT_EQ(runs.FindRunByName(L"Run-2")->m_status, 2);
    EXPECT_EQ(runs.FindRunByName(L"Run-3")->m_status, 2);

    const NewestRunResult sediment = Scan(L".sdm", L"", &runs, 3);
    ASSERT_TRUE(sediment.found);
    EXPECT_EQ(sediment.run, 3);
    // The sediment scan overwrites the 2 left by the flow scan.
    EXPECT_EQ(runs.FindRunByName(L"Run-3")->m_status, 3);

    const LatestRunChoice choice = ChooseLatestRuns(flow, sediment);
    EXPECT_FALSE(choice.flow);
    EXPECT_TRUE(choice.sediment);
}

TEST_F(NewestRunFolderTest, EqualTimesKeepTheFirstListed)
{
    Write("river_Run-1(0).flw", 20);
    Write("river_Run-2(1).flw", 20);
    // Only a strictly newer file replaces the one already held. No run set is needed for a scan.
    EXPECT_EQ(Scan(L".flw", L"", nullptr, 2).run, 1);
}

TEST_F(NewestRunFolderTest, ParameterFilesAndPlainNamesAreNoRuns)
{
    Write("river_Run-5(1).flw_pmt", 1);
    Write("river.flw", 1);
    const NewestRunResult flow = Scan(L".flw", L".flw_pmt", nullptr, 2);
    EXPECT_FALSE(flow.found);
    EXPECT_EQ(flow.run, 0);
    // Even with nothing to skip, ".flw_pmt" is no ".flw" file: the ending must match whole.
    EXPECT_FALSE(Scan(L".flw", L"", nullptr, 2).found);
}

TEST(NewestRunChoiceTest, HigherRunNumberLoadsAlone)
{
    auto result = [](bool found, int run) {
        NewestRunResult r;
        r.found = found;
        // Mirrors a real scan, which leaves run at 0 when nothing is found.
        r.run = found ? run : 0;
        return r;
    };
    const struct {
        NewestRunResult flow, sediment;
        // Equal runs belong together and both load; otherwise only the higher one does, and a
        // result that wasn't found never loads.
        bool loadFlow, loadSediment;
    } cases[] = {
        {result(true, 3), result(true, 2), true, false},  {result(true, 2), result(true, 2), true, true},
        {result(true, 1), result(true, 4), false, true},  {result(false, 0), result(true, 1), false, true},
        {result(true, 2), result(false, 0), true, false}, {result(false, 0), result(false, 0), false, false},
    };
    for (const auto& c : cases) {
        const LatestRunChoice choice = ChooseLatestRuns(c.flow, c.sediment);
        EXPECT_EQ(choice.flow, c.loadFlow);
        EXPECT_EQ(choice.sediment, c.loadSediment);
    }
}

}
