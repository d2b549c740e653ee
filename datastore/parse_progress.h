#pragma once
// What a file parser reports while it works through a large file: the number of steps
// once its header has told the amount of work, then one step per unit done (a row of
// nodes or of grid values). Either callback may be left empty.
#include <functional>

struct ParseProgress {
    std::function<void(int steps)> begin;
    std::function<void()> step;

    void Begin(int steps) const
    {
        if (begin)
            begin(steps);
    }
    void Step() const
    {
        if (step)
            step();
    }
};
