#include "platform/main_thread.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/message_text.h"

TEST(MainThread, OnlyTheProcesssFirstThreadIsTheMainThread)
{
    EXPECT_TRUE(orva::OnMainThread());
    bool helper = true;
    std::thread([&] { helper = orva::OnMainThread(); }).join();
    EXPECT_FALSE(helper);
}

// The test builds stop a program whose threads of their own reach the seams to the user:
// the toolkit behind them belongs to the main thread.
TEST(MainThreadDeathTest, TheSeamsUsedOnAnotherThreadEndTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(std::thread([] { orva::ShowStatus(L"Ready"); }).join(),
                 "The seams to the user .* was used on a thread other than the main thread");
    orva::ShowStatus(L"Ready");  // the main thread's own use stops nothing
}
