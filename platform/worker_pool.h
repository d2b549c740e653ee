#pragma once
// A few helper threads that run the pieces of one job beside the calling thread, for work
// that splits into independent pieces (formatting the nodes of a frame as text). The
// caller always takes part, so a pool whose threads could not be made still runs the job.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orva {

// Runs `mine` on the calling thread and `other` on a thread of its own beside it, and
// returns when both have ended; where no thread can be made, `other` runs after `mine`.
// For two halves of one job where the caller's half reports progress to the user. An
// exception of either reaches the caller once both have ended (the caller's own first), as
// WorkerPool::Run hands on a piece's.
void RunBeside(const std::function<void()>& mine, const std::function<void()>& other);
// The same with each of `others` on a thread of its own.
void RunBeside(const std::function<void()>& mine, const std::vector<std::function<void()>>& others);

// The start of piece k of `pieces` even pieces over `count` items (k == pieces: the end).
inline int PieceStart(int count, int k, int pieces)
{
    return static_cast<int>(static_cast<long long>(count) * k / pieces);
}

class WorkerPool {
public:
    // Up to `helpers` threads beside the caller (fewer when the system gives fewer).
    explicit WorkerPool(int helpers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs piece(k) for every k in [0, count), each once, and returns when all have run
    // (rethrowing the first exception a piece threw, once every piece has ended).
    void Run(std::size_t count, const std::function<void(std::size_t)>& piece);
    // The threads that run a job, the caller included.
    int Threads() const { return static_cast<int>(m_threads.size()) + 1; }

    // The helpers a parallel pass should take: the cores this process may use but one, at
    // most `cap`.
    static int HelpersFor(int cap);
    static int Cores();

private:
    void Work();
    void Take(std::unique_lock<std::mutex>& lock);
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    const std::function<void(std::size_t)>* m_piece = nullptr;
    std::size_t m_count = 0, m_next = 0, m_running = 0;
    std::exception_ptr m_failure;
    unsigned long long m_generation = 0;
    bool m_stop = false;
};

}
