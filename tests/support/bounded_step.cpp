/*
 * Sets a time limit against a step that may block on a FIFO. RunBounded runs the step on a worker
 * and keeps the time on the calling thread; FifoRelease does the reverse. Both wait on a condition
 * variable with a flag under a mutex, so a notification sent before the wait begins is not lost.
 */
#include "tests/support/bounded_step.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace orva::test {

namespace {

// Both ends at once: releases a reader and a writer waiting in open().
void Release(const std::string& fifo)
{
    const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
}

}

// Shared by the timer thread and the owner; stop and released are touched only under the mutex.
struct FifoRelease::Watch {
    std::mutex mutex;
    std::condition_variable stopped;
    bool stop = false;
    bool released = false;
    std::thread thread;
};

FifoRelease::FifoRelease(std::string fifo, std::chrono::milliseconds bound) : m_watch(std::make_unique<Watch>())
{
    Watch& w = *m_watch;
    w.thread = std::thread([&w, fifo = std::move(fifo), bound] {
        std::unique_lock lock(w.mutex);
        // False means that the bound passed without a stop. The lock is held through the release,
        // so a step let go by it finds Released() true.
        if (!w.stopped.wait_for(lock, bound, [&] { return w.stop; })) {
            w.released = true;
            Release(fifo);
        }
    });
}

FifoRelease::~FifoRelease()
{
    {
        std::lock_guard lock(m_watch->mutex);
        m_watch->stop = true;
    }
    m_watch->stopped.notify_all();
    // The thread refers to the Watch, so it must have ended before m_watch is freed; the stop flag
    // spares waiting out the bound.
    m_watch->thread.join();
}

bool FifoRelease::Released() const
{
    std::lock_guard lock(m_watch->mutex);
    return m_watch->released;
}

BoundedStep RunBounded(const std::function<void()>& step, std::chrono::milliseconds bound,
                       const std::string& fifoToRelease)
{
    // A writer released by a reader that goes at once gets SIGPIPE: it must fail, not end the test.
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old);
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    const auto start = std::chrono::steady_clock::now();
    std::thread worker([&] {
        step();
        std::lock_guard lock(mutex);
        done = true;
        changed.notify_all();
    });
    BoundedStep result;
    std::unique_lock lock(mutex);
    result.ended = changed.wait_for(lock, bound, [&] { return done; });
    result.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (!result.ended && !fifoToRelease.empty()) {
        Release(fifoToRelease);
        // The second wait leaves result.ended false: a step that ends only after the release still
        // counts as too late.
        changed.wait_for(lock, std::chrono::seconds(5), [&] { return done; });
    }
    if (!done) {
        std::fprintf(stderr, "A step waited for good (more than %lld ms): the test program ends here.\n",
                     static_cast<long long>(bound.count()));
        // The worker still uses this function's locals and cannot be joined, so the process ends
        // without running destructors.
        std::_Exit(1);
    }
    lock.unlock();
    worker.join();
    // The signal's handling belongs to the whole process, so it is put back only once the worker
    // has ended.
    sigaction(SIGPIPE, &old, nullptr);
    return result;
}

}  // namespace orva::test
