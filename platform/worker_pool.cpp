#include "platform/worker_pool.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>

#include <sched.h>

namespace orva {

namespace {

// Joins the threads made so far when it goes, so that no helper outlives the call that
// started it, whatever throws.
struct JoinAll {
    std::vector<std::thread> threads;
    ~JoinAll() { Join(); }
    void Join()
    {
        for (std::thread& t : threads)
            if (t.joinable())
                t.join();
    }
};

}

void RunBeside(const std::function<void()>& mine, const std::function<void()>& other)
{
    RunBeside(mine, std::vector<std::function<void()>>{other});
}

void RunBeside(const std::function<void()>& mine, const std::vector<std::function<void()>>& others)
{
    // What each helper threw, handed to the caller once every helper has ended (as the pool
    // does): an exception left on a thread of its own would end the program.
    std::vector<std::exception_ptr> failures(others.size());
    std::vector<std::size_t> left;
    left.reserve(others.size());
    JoinAll helpers;
    helpers.threads.reserve(others.size());
    for (std::size_t k = 0; k < others.size(); ++k) {
        try {
            helpers.threads.emplace_back([&others, &failures, k] {
                try {
                    others[k]();
                } catch (...) {
                    failures[k] = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
            left.push_back(k);  // no thread to spare: the caller runs it after its own part
        }
    }
    mine();
    for (std::size_t k : left)
        others[k]();
    helpers.Join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

WorkerPool::WorkerPool(int helpers)
{
    // Room first, so that adding a thread never reallocates: a throw after the first thread
    // ran would leave the constructor with threads nothing joins.
    m_threads.reserve(static_cast<std::size_t>(std::max(helpers, 0)));
    for (int k = 0; k < helpers; ++k) {
        try {
            m_threads.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            break;  // no thread to spare: the ones made (or the caller alone) do the work
        }
    }
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

int WorkerPool::Cores()
{
    // The cores this process may run on (a container or taskset gives fewer than the
    // machine has, which is all hardware_concurrency counts).
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int WorkerPool::HelpersFor(int cap)
{
    return std::clamp(Cores() - 1, 0, std::max(cap, 0));
}

// Runs pieces while there are any; the lock is held between pieces only.
void WorkerPool::Take(std::unique_lock<std::mutex>& lock)
{
    while (m_next < m_count) {
        const std::size_t k = m_next++;
        ++m_running;
        lock.unlock();
        std::exception_ptr failure;
        try {
            (*m_piece)(k);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        if (failure && !m_failure)
            m_failure = failure;
        --m_running;
    }
    if (m_running == 0)
        m_done.notify_all();
}

void WorkerPool::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    unsigned long long seen = 0;
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || (m_generation != seen && m_next < m_count); });
        if (m_stop)
            return;
        seen = m_generation;
        Take(lock);
    }
}

void WorkerPool::Run(std::size_t count, const std::function<void(std::size_t)>& piece)
{
    if (count == 0)
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_piece = &piece;
    m_count = count;
    m_next = 0;
    ++m_generation;
    m_wake.notify_all();
    Take(lock);
    m_done.wait(lock, [&] { return m_next >= m_count && m_running == 0; });
    m_piece = nullptr;
    m_count = m_next = 0;
    // A piece's exception (an allocation that failed) reaches the caller, as without helpers.
    if (std::exception_ptr failure = std::exchange(m_failure, nullptr))
        std::rethrow_exception(failure);
}

}
