#include <sched.h>

#include <atomic>
#include <stdexcept>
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
