#pragma once
// A step that must end at once although a special file lies where it opens one: it runs on
// a thread of its own and has `bound` to end. A step still waiting then (in open() on a
// FIFO) is released by opening the FIFO's other end, so that the test fails with the time
// the step took instead of hanging; one that cannot be released ends the test program.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace orva::test {

struct BoundedStep {
    bool ended = false;                  // within the bound
    std::chrono::milliseconds took{0};   // until it ended, or the bound
};

BoundedStep RunBounded(const std::function<void()>& step, std::chrono::milliseconds bound,
                       const std::string& fifoToRelease = {});

// The same bound for a step that must run on the calling thread (the window's): while it
// lives, whoever still waits in open() on the FIFO at `fifo` once `bound` has passed is
// released, and Released() says so.
class FifoRelease {
public:
    FifoRelease(std::string fifo, std::chrono::milliseconds bound);
    ~FifoRelease();
    FifoRelease(const FifoRelease&) = delete;
    FifoRelease& operator=(const FifoRelease&) = delete;
    bool Released() const;

private:
    struct Watch;
    std::unique_ptr<Watch> m_watch;
};

}  // namespace orva::test
