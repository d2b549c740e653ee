/*
 * Starts small shell scripts through StartDetachedProcess and judges them by the files they leave
 * in a temporary folder. The start does not wait for the program to end, so the tests poll for a
 * file or for the process group within a time limit before they check anything. Each script needs
 * its execute bit set first, because a start that cannot execute its program counts as failed. The
 * pid handed back also serves as the process group id for IsProcessGroupAlive.
 */
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

#include "platform/paths.h"
#include "platform/process.h"
#include "tests/support/temp_folder.h"

using namespace orva;

TEST(StartDetachedProcess, RunsInTheWorkingFolderWithoutAShell)
{
    test::TempFolder folder;
    std::string script = folder.WriteFile("model.sh", "#!/bin/sh\npwd > started.txt\necho \"$1\" >> started.txt\n");
    chmod(script.c_str(), 0755);
    // An argument with shell syntax must arrive as it is, not be interpreted.
    auto r = StartDetachedProcess({script, "a; touch injected"}, folder.Path());
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_GT(r.pid, 0);
    // FileSize gives -1 for a missing file, so the loop waits out both "not made yet" and "still
    // empty", for about 2 s (100 x 20 ms).
    for (int i = 0; i < 100 && FileSize(folder / "started.txt") <= 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The pwd line alone already ends the loop above; this pause leaves time for the echo that
    // appends the argument.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::string text = folder.ReadFile("started.txt");
    EXPECT_NE(text.find(folder.Path()), std::string::npos);
    EXPECT_NE(text.find("a; touch injected"), std::string::npos);
    EXPECT_FALSE(PathExists(folder / "injected"));
}

TEST(StartDetachedProcess, ReportsAFailedStart)
{
    test::TempFolder folder;
    std::string notExecutable = folder.WriteFile("model.bat", "echo");
    auto r = StartDetachedProcess({notExecutable}, folder.Path());
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(StartDetachedProcess({folder / "missing"}, folder.Path()).started);
    EXPECT_FALSE(StartDetachedProcess({}, folder.Path()).started);
    std::string script = folder.WriteFile("ok.sh", "#!/bin/sh\n");
    chmod(script.c_str(), 0755);
    // The script itself can run here, so only the missing working folder can fail the start.
    EXPECT_FALSE(StartDetachedProcess({script}, folder / "no_folder").started);
    // A file marked executable that is no program at all.
    std::string bogus = folder.WriteFile("bogus", "\x7f" "ELFgarbage");
    chmod(bogus.c_str(), 0755);
    auto b = StartDetachedProcess({bogus}, folder.Path());
    EXPECT_FALSE(b.started);
}

TEST(StartDetachedProcess, OutputFileTakesStdoutAndStderrAndStdinIsEmpty)
{
    test::TempFolder folder;
    // With an empty stdin, read meets the end of input at once and line stays empty, hence "in:".
    // done.txt is written last, so once it has content the log is complete.
    std::string script = folder.WriteFile("model.sh", "#!/bin/sh\nread line; echo \"in:$line\"\necho err >&2\necho done > done.txt\n");
    chmod(script.c_str(), 0755);
    folder.WriteFile("log.txt", "old run's output\n");
    auto r = StartDetachedProcess({script}, folder.Path(), folder / "log.txt");
    ASSERT_TRUE(r.started) << r.error;
    for (int i = 0; i < 250 && FileSize(folder / "done.txt") <= 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(folder.ReadFile("log.txt"), "in:\nerr\n");
    // An output file that cannot be made is a failed start.
    EXPECT_FALSE(StartDetachedProcess({script}, folder.Path(), folder / "no_folder/log.txt").started);
}

TEST(IsProcessGroupAlive, FollowsTheStartedProgramUntilItEnds)
{
    test::TempFolder folder;
    // exec puts sleep in the shell's place under the same pid, leaving a single process to signal.
    std::string script = folder.WriteFile("model.sh", "#!/bin/sh\nexec sleep 5\n");
    chmod(script.c_str(), 0755);
    auto r = StartDetachedProcess({script}, folder.Path());
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_TRUE(IsProcessGroupAlive(r.pid));
    // The negative pid signals the whole group, which works only if the program was started as
    // leader of its own group.
    kill(-r.pid, SIGTERM);
    bool alive = true;
    for (int i = 0; i < 250 && alive; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        alive = IsProcessGroupAlive(r.pid);
    }
    // Ended, also where the orphan is left a zombie.
    EXPECT_FALSE(alive);
    // To kill(), 0 means the caller's own group, which is alive; as a stored pid it must count as
    // no process.
    EXPECT_FALSE(IsProcessGroupAlive(0));
}
