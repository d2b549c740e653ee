#include <sched.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

#include "platform/worker_pool.h"

using orva::WorkerPool;

// Every piece runs exactly once per job, over many jobs of one pool (each job starting
// while the helpers may still be waking from the last), with or without helpers.
TEST(WorkerPool, RunsEveryPieceOnceAndWaitsForThem)
{
    for (int helpers : {0, 1, 3}) {
        WorkerPool pool(helpers);
        EXPECT_GE(pool.Threads(), 1);
        for (std::size_t count : {0u, 1u, 2u, 7u, 64u, 1000u}) {
            for (int job = 0; job < 20; ++job) {
                std::vector<std::atomic<int>> runs(count);
                pool.Run(count, [&](std::size_t k) { runs[k].fetch_add(1); });
                for (std::size_t k = 0; k < count; ++k)
                    ASSERT_EQ(runs[k].load(), 1) << helpers << " " << count << " " << k;
            }
        }
    }
}

// A piece that throws (an allocation that failed) reaches the caller once the job has
// ended, and the pool takes further jobs.
TEST(WorkerPool, APiecesExceptionReachesTheCaller)
{
    WorkerPool pool(2);
    std::atomic<int> ran{0};
    EXPECT_THROW(pool.Run(50, [&](std::size_t k) {
        ran.fetch_add(1);
        if (k == 17)
            throw std::runtime_error("piece");
    }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 50);
    std::atomic<int> after{0};
    pool.Run(10, [&](std::size_t) { after.fetch_add(1); });
    EXPECT_EQ(after.load(), 10);
}

// An exception thrown on a helper thread, by either runner, reaches the caller once every
// helper has ended (one that is still working when it is thrown finishes its part first),
// not std::terminate; the caller's own exception likewise.
TEST(WorkerPool, AHelpersExceptionReachesTheCallerOnceEveryHelperHasEnded)
{
    const std::thread::id caller = std::this_thread::get_id();
    {
        std::atomic<bool> thrown{false};
        std::atomic<int> ended{0};
        // The second helper ends only after the first has thrown.
        const std::vector<std::function<void()>> others{
            [&] {
                thrown = true;
                throw std::runtime_error("helper");
            },
            [&] {
                while (!thrown)
                    std::this_thread::yield();
                ++ended;
            },
            [&] { ++ended; }};
        for (bool mineThrows : {false, true}) {
            thrown = false;
            ended = 0;
            try {
                orva::RunBeside(
                    [&] {
                        if (mineThrows)
                            throw std::logic_error("mine");
                    },
                    others);
                ADD_FAILURE() << "nothing reached the caller";
            } catch (const std::logic_error&) {
                EXPECT_TRUE(mineThrows);
            } catch (const std::runtime_error& e) {
                EXPECT_FALSE(mineThrows);
                EXPECT_STREQ(e.what(), "helper");
            }
            EXPECT_EQ(ended.load(), 2) << mineThrows;
        }
        EXPECT_THROW(orva::RunBeside([] {}, [] { throw std::runtime_error("other"); }), std::runtime_error);
    }
    {
        WorkerPool pool(2);
        ASSERT_EQ(pool.Threads(), 3);
        // The caller's first piece waits until a helper has thrown, so that a helper throws.
        std::atomic<bool> thrown{false};
        std::atomic<int> ran{0};
        EXPECT_THROW(pool.Run(40, [&](std::size_t) {
            if (std::this_thread::get_id() == caller) {
                while (!thrown)
                    std::this_thread::yield();
            } else if (!thrown.exchange(true)) {
                ++ran;
                throw std::runtime_error("helper");
            }
            ++ran;
        }),
                     std::runtime_error);
        EXPECT_EQ(ran.load(), 40);
    }
}

// The helpers follow the cores the process may run on, not the machine's: a process held
// to one core (a container, taskset) takes none.
TEST(WorkerPool, HelpersFollowTheCoresTheProcessMayUse)
{
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    EXPECT_GE(WorkerPool::Cores(), 1);
    EXPECT_EQ(WorkerPool::HelpersFor(64), WorkerPool::Cores() - 1);
    EXPECT_EQ(WorkerPool::HelpersFor(0), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &saved)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(WorkerPool::Cores(), 1);
    EXPECT_EQ(WorkerPool::HelpersFor(3), 0);
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
}
