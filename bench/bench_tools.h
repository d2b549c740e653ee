#pragma once
// The outside tools the benchmarks time our work beside (gdal_translate, ...), and our own
// steps run as fresh processes of the benchmark program.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace bench_files {

// Wall seconds since `start`, on the clock every benchmark here times with.
inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What a finished process took: its wall time from the start request to its end, its
// processor time (user and system, its own children's included) and its peak resident set
// (0 where /usr/bin/time, which measures it, is missing).
struct ProcessCost {
    double seconds = 0;
    double peakMiB = 0;
    double cpuSeconds = 0;
};

// Runs a program found on the PATH (or named by its path) and waits for it: its exit
// status, or -1 when it could not be started; `cost`, when given, gets what it took. The
// peak is taken by /usr/bin/time around the program: a child started straight from this
// process would be charged this process's own peak (the system takes it over at exec).
inline int RunAndWait(const std::vector<std::string>& argv, ProcessCost* cost = nullptr)
{
    const std::string peakFile = "/tmp/orva_bench_peak_" + std::to_string(getpid());
    const bool timed = cost && access("/usr/bin/time", X_OK) == 0;
    std::vector<std::string> run;
    if (timed)
        run = {"/usr/bin/time", "-f", "%M", "-o", peakFile};
    run.insert(run.end(), argv.begin(), argv.end());
    std::vector<char*> args;
    for (const std::string& a : run)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return -1;
    if (cost) {
        cost->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cost->cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        cost->peakMiB = 0;
        if (timed) {
            // The last line holds the kilobytes (a failed program's status comes before it).
            std::ifstream in(peakFile);
            std::string line, last;
            while (std::getline(in, line))
                if (!line.empty())
                    last = line;
            cost->peakMiB = last.empty() ? 0 : std::atof(last.c_str()) / 1024.0;
            std::remove(peakFile.c_str());
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// This benchmark program itself, to run one step in a fresh process (see RunBenchmarks).
inline std::string ThisProgram()
{
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return n > 0 ? std::string(path.data(), static_cast<std::size_t>(n)) : std::string();
}

// Our step as a fresh process (`ours`: this program's arguments, see RunBenchmarks) and an
// outside tool run in turn once per iteration, so that both see the same load: "<name>_s"
// and "<tool>_s" are their mean wall times from start to end, "<name>_MiB" and "<tool>_MiB"
// their largest peak resident sets, and "ratio" the tool's time over ours. Without the tool
// installed, or with none named (an empty `tool`), only ours is timed. False when a run
// failed (the state then says which).
inline bool TimeProcessBesideTool(benchmark::State& state, const std::string& name,
                                  const std::vector<std::string>& ours, const std::vector<std::string>& tool)
{
    const bool installed = !tool.empty() && RunAndWait({tool.at(0), "--version"}) == 0;
    std::vector<std::string> self{ThisProgram()};
    self.insert(self.end(), ours.begin(), ours.end());
    double oursSeconds = 0, toolSeconds = 0, oursPeak = 0, toolPeak = 0;
    for (auto _ : state) {
        ProcessCost a, b;
        if (RunAndWait(self, &a) != 0) {
            state.SkipWithError((name + " failed").c_str());
            return false;
        }
        if (installed && RunAndWait(tool, &b) != 0) {
            state.SkipWithError((tool[0] + " failed").c_str());
            return false;
        }
        oursSeconds += a.seconds;
        toolSeconds += b.seconds;
        oursPeak = std::max(oursPeak, a.peakMiB);
        toolPeak = std::max(toolPeak, b.peakMiB);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters[name + "_s"] = oursSeconds / n;
    state.counters[name + "_MiB"] = oursPeak;
    if (installed) {
        state.counters[tool[0] + "_s"] = toolSeconds / n;
        state.counters[tool[0] + "_MiB"] = toolPeak;
        state.counters["ratio"] = toolSeconds / oursSeconds;
    } else if (!tool.empty()) {
        state.SetLabel(tool[0] + " not installed: " + name + " only");
    }
    return true;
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

// The main of a benchmark program: with the arguments of one of its steps that `alone`
// knows (it returns the step's exit status, or -1 for arguments it does not know), runs
// that step alone in this fresh process and ends; else runs the benchmarks.
inline int RunBenchmarks(int argc, char** argv, const std::function<int(const std::vector<std::string>&)>& alone = {})
{
    if (alone)
        if (const int status = alone(std::vector<std::string>(argv + 1, argv + argc)); status >= 0)
            return status;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_files
