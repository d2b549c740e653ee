#pragma once
// A small flow history of the example's mesh for the ui tests of the history commands and
// requests: the water surface rises by 1 each frame, frames 600 s apart.
#include <string>

#include "tests/support/result_files.h"

inline void WriteExampleFlowHistory(const std::string& path, const orva::test::results::NodeTypes& nodes,
                                    int frames = 3)
{
    namespace r = orva::test::results;
    r::FlowHistory flow;
    flow.nodes = nodes;
    flow.window = r::Window::Whole(nodes);
    flow.header = [](int f) { return r::FrameHeader{600.0 * f, 0.5}; };
    flow.values = [](int f, int, int) {
        r::FlowValues v;
        v.surface = 101.0f + float(f);
        v.bed = 100.0f;
        return v;
    };
    r::WriteFrames(path, frames, [&](int f) { return flow.Frame(f); });
}
