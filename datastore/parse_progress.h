#pragma once
// What a file parser reports while it works through a large file: the number of steps
// once its header has told the amount of work, then one step per unit done (a row of
// nodes or of grid values), and, where the parser says so, how far into its text it has
// read (the text before that is not read again, so a mapped file may let those pages go).
// Any callback may be left empty.
#include <cstddef>
#include <functional>

struct ParseProgress {
    std::function<void(int steps)> begin;
    std::function<void()> step;
    std::function<void(std::size_t bytes)> read;
    // The text of [from, to) is not needed in memory for now: a reader of one piece of the
    // text, beside the readers of the others, has read it, or will read it only later.
    std::function<void(std::size_t from, std::size_t to)> readSpan;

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
    void Read(std::size_t bytes) const
    {
        if (read)
            read(bytes);
    }
    void ReadSpan(std::size_t from, std::size_t to) const
    {
        if (readSpan)
            readSpan(from, to);
    }
};
