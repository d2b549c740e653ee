#pragma once
// The outside tools the benchmarks time our work beside (gdal_translate, ...).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench_files {

// Runs a program found on the PATH and waits for it: its exit status, or -1 when it could
// not be started.
inline int RunAndWait(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Our step and an outside tool (argv) run in turn once per iteration, so that both see the
// same load: "<ours>_s" and "<tool>_s" are their mean times and "ratio" the tool's over
// ours. Without the tool installed only ours is timed. False from ours ends the run.
inline void TimeBesideTool(benchmark::State& state, const std::string& ours, const std::function<bool()>& step,
                           const std::vector<std::string>& tool)
{
    const bool installed = RunAndWait({tool.at(0), "--version"}) == 0;
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, toolSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!step()) {
            state.SkipWithError((ours + " failed").c_str());
            return;
        }
        const auto t1 = Clock::now();
        if (installed && RunAndWait(tool) != 0) {
            state.SkipWithError((tool[0] + " failed").c_str());
            return;
        }
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        toolSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters[ours + "_s"] = oursSeconds / n;
    if (installed) {
        state.counters[tool[0] + "_s"] = toolSeconds / n;
        state.counters["ratio"] = toolSeconds / oursSeconds;
    } else {
        state.SetLabel(tool[0] + " not installed: " + ours + " only");
    }
}

}  // namespace bench_files
