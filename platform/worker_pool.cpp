#include "platform/worker_pool.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>

#include <sched.h>

namespace orva {

void RunBeside(const std::function<void()>& mine, const std::function<void()>& other)
{
    RunBeside(mine, std::vector<std::function<void()>>{other});
}

void RunBeside(const std::function<void()>& mine, const std::vector<std::function<void()>>& others)
{
    std::vector<std::thread> helpers;
    std::vector<const std::function<void()>*> left;
    for (const std::function<void()>& other : others) {
        try {
            helpers.emplace_back(other);
        } catch (const std::system_error&) {
            left.push_back(&other);
        }
    }
    // The helpers are joined even when `mine` throws.
    struct Join {
        std::vector<std::thread>& threads;
        ~Join()
        {
            for (std::thread& t : threads)
                t.join();
        }
    } join{helpers};
    mine();
    for (const std::function<void()>* other : left)
        (*other)();
}

WorkerPool::WorkerPool(int helpers)
{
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
