// The real program as a user starts it, measured from outside its process on the X display
// it runs on (bench/real_program.sh runs this under a virtual X server): the time from the
// start to the first drawn view of the 1000 x 1000 case, the memory that case takes, and the
// redraw after a pan's release. A picture counts as drawn when the whole screen matches the
// one the same steps end on when left alone (taken first, untimed). The program is
// build/<kind>/ORVA_GUI_64 beside this program's folder, or ORVA_PROGRAM.
//
// Every figure is a median over the iterations, with "ratio" against its target and
// "load" the one-minute load average at the end.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_files.h"
#include "bench/bench_tools.h"
// Last: Xlib defines macros (None, Status, Bool) that clash with names of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace bench_files;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    double load = 0;
    in >> load;
    return load;
}

// The whole screen of the display, grabbed as pixels.
class Screen {
public:
    Screen() : m_display(XOpenDisplay(nullptr))
    {
        if (m_display) {
            m_root = DefaultRootWindow(m_display);
            XWindowAttributes a{};
            XGetWindowAttributes(m_display, m_root, &a);
            m_width = a.width;
            m_height = a.height;
        }
    }
    ~Screen()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    bool Ok() const { return m_display != nullptr; }
    std::vector<std::uint32_t> Grab() const
    {
        std::vector<std::uint32_t> pixels;
        XImage* image = XGetImage(m_display, m_root, 0, 0, static_cast<unsigned>(m_width),
                                  static_cast<unsigned>(m_height), AllPlanes, ZPixmap);
        if (!image)
            return pixels;
        const std::size_t width = static_cast<std::size_t>(m_width);
        pixels.resize(width * static_cast<std::size_t>(m_height));
        for (int y = 0; y < m_height; ++y) {
            std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
            if (image->bits_per_pixel == 32) {
                std::memcpy(row, image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line, width * 4);
                for (std::size_t x = 0; x < width; ++x)
                    row[x] &= 0xFFFFFF;
            } else {
                for (int x = 0; x < m_width; ++x)
                    row[x] = static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
            }
        }
        XDestroyImage(image);
        return pixels;
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    Display* m_display = nullptr;
    Window m_root = 0;
    int m_width = 0, m_height = 0;
};

// Two pictures are the same when at most one pixel in two thousand differs: a line a pixel
// aside from run to run (seen on the legend's edge), never a missing piece of text.
bool Same(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    if (a.size() != b.size() || a.empty())
        return false;
    std::size_t differing = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        differing += a[k] != b[k];
    return differing <= a.size() / 2000;
}

std::string ProgramPath()
{
    if (const char* path = std::getenv("ORVA_PROGRAM"); path && *path)
        return path;
    return (std::filesystem::path(ThisProgram()).parent_path().parent_path() / "ORVA_GUI_64").string();
}

// One run of the real program with its own settings folder, ended when this goes.
class Program {
public:
    explicit Program(const std::vector<std::string>& arguments)
    {
        const std::string home = orva::JoinPath(BenchFolder(), "home");
        std::filesystem::create_directories(home);
        std::vector<std::string> env{"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                     std::string("ORVA_RESOURCE_DIR=") + ORVA_SOURCE_DIR + "/resources"};
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_CONFIG_HOME=", 0) != 0 &&
                entry.rfind("ORVA_RESOURCE_DIR=", 0) != 0)
                env.push_back(entry);
        }
        std::vector<std::string> argv{ProgramPath()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> args, envp;
        for (std::string& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        m_start = Clock::now();
        if (posix_spawn(&m_pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0)
            m_pid = 0;
    }
    ~Program()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return m_pid > 0; }
    // Processor seconds it has taken so far, all its threads together.
    double CpuSeconds() const
    {
        std::ifstream in("/proc/" + std::to_string(m_pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // After the command's closing parenthesis: state is field 3, utime and stime 14 and 15.
        std::istringstream fields(text.substr(text.rfind(')') + 1));
        std::string field;
        double ticks = 0;
        for (int k = 3; k <= 15 && fields >> field; ++k)
            if (k >= 14)
                ticks += std::atof(field.c_str());
        return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    Clock::time_point Start() const { return m_start; }
    // A size of its /proc status in MiB ("VmRSS", "VmHWM").
    double StatusMiB(const char* key) const
    {
        std::ifstream in("/proc/" + std::to_string(m_pid) + "/status");
        std::string line;
        const std::string prefix = std::string(key) + ":";
        while (std::getline(in, line))
            if (line.rfind(prefix, 0) == 0)
                return std::stod(line.substr(prefix.size())) / 1024.0;
        return 0;
    }

private:
    pid_t m_pid = 0;
    Clock::time_point m_start;
};

constexpr double kTimeout = 60;

// The screen once it stayed the same, and the program took no processor time, for `quiet`
// seconds: the picture the steps end on (empty after the timeout). A busy program on a
// loaded machine may leave the screen still for seconds before it draws.
std::vector<std::uint32_t> WaitUntilIdle(const Screen& screen, const Program& program, double quiet = 2.0)
{
    const auto start = Clock::now();
    std::vector<std::uint32_t> last = screen.Grab();
    double cpu = program.CpuSeconds();
    auto since = Clock::now();
    while (Seconds(start) < kTimeout) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::vector<std::uint32_t> now = screen.Grab();
        const double cpuNow = program.CpuSeconds();
        if (!Same(now, last) || cpuNow - cpu > 0.02) {
            last = std::move(now);
            cpu = cpuNow;
            since = Clock::now();
        } else if (Seconds(since) >= quiet) {
            return last;
        }
    }
    return {};
}

// With ORVA_BENCH_PICTURES set to a folder, the awaited and the last picture of a wait that
// timed out are written there (name-awaited.ppm, name-seen.ppm).
void KeepPictures(const Screen& screen, const std::string& name, const std::vector<std::uint32_t>& awaited,
                  const std::vector<std::uint32_t>& seen)
{
    const char* folder = std::getenv("ORVA_BENCH_PICTURES");
    if (!folder || !*folder)
        return;
    for (const auto& [suffix, pixels] : {std::pair{"awaited", &awaited}, std::pair{"seen", &seen}}) {
        std::ofstream out(std::string(folder) + "/" + name + "-" + suffix + ".ppm", std::ios::binary);
        out << "P6\n" << screen.Width() << " " << screen.Height() << "\n255\n";
        for (std::uint32_t p : *pixels) {
            const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
            out.write(rgb, 3);
        }
    }
}

// Seconds from `from` until the screen shows `picture`, or -1 after the timeout.
double SecondsUntil(const Screen& screen, const std::vector<std::uint32_t>& picture, Clock::time_point from,
                    const std::string& name)
{
    std::vector<std::uint32_t> seen;
    while (Seconds(from) < kTimeout) {
        seen = screen.Grab();
        if (Same(seen, picture))
            return Seconds(from);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    KeepPictures(screen, name, picture, seen);
    return -1;
}

// Writes back every dirty page of the file system that holds `folder` and commits its
// journal: a user's case has long been on disk when it is opened, while the ".geo" just
// written here (and the case folder just removed) would otherwise be written back, and its
// blocks freed, during the timed start by the program's first sync.
void SettleOnDisk(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    syncfs(fd);
    close(fd);
}

// The 1000 x 1000 case in a folder of its own, settled on disk: with only its ".geo" (a
// first open) or as an earlier open left it (`fresh` false).
std::string CaseGeometry(bool fresh)
{
    const std::string folder = orva::JoinPath(BenchFolder(), "big");
    if (fresh)
        std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string geometry = GeoFile(orva::JoinPath(folder, "big.geo"));
    SettleOnDisk(folder);
    return geometry;
}

bool Prepared(benchmark::State& state, const Screen& screen)
{
    if (!screen.Ok()) {
        state.SkipWithError("no X display (run bench/real_program.sh)");
        return false;
    }
    if (!orva::IsRegularFile(ProgramPath())) {
        state.SkipWithError(("no program at " + ProgramPath()).c_str());
        return false;
    }
    return true;
}

// Start to the first drawn view: arg 1 opens a case left by an earlier open (its case
// folder there), arg 0 a case of nothing but its ".geo". Target: 2 s.
void BM_StartToFirstDrawnView(benchmark::State& state)
{
    Screen screen;
    if (!Prepared(state, screen))
        return;
    const bool reopen = state.range(0) == 1;
    std::vector<std::uint32_t> drawn;
    {
        Program first({CaseGeometry(true)});
        drawn = WaitUntilIdle(screen, first);
    }
    if (drawn.empty()) {
        state.SkipWithError("the view never stood still");
        return;
    }
    std::vector<double> times, cpu;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string geometry = CaseGeometry(!reopen);
        state.ResumeTiming();
        Program program({geometry});
        const double seconds = SecondsUntil(screen, drawn, program.Start(), "start");
        if (seconds < 0) {
            state.SkipWithError("the view was not drawn as before");
            return;
        }
        times.push_back(seconds);
        cpu.push_back(program.CpuSeconds());
        state.SetIterationTime(seconds);
    }
    const double median = Median(times);
    // The processor time the program took to get there, all threads, which the load
    // stretches far less than the wall time.
    state.counters["program_cpu_s"] = Median(cpu);
    state.counters["median_s"] = median;
    state.counters["min_s"] = *std::min_element(times.begin(), times.end());
    state.counters["max_s"] = *std::max_element(times.begin(), times.end());
    state.counters["ratio"] = 2.0 / median;
    state.counters["load"] = LoadAverage();
}
BENCHMARK(BM_StartToFirstDrawnView)->Arg(1)->Arg(0)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The raw arrays of the case as the program holds them (nodes, cells, fields), in MiB.
double CaseArraysMiB(const std::string& geometry)
{
    Case c;
    c.Reset();
    c.manager.ReadGeoMesh(orva::Widen(geometry), c.global->m_projectKey);
    return CreatedBytes(*c.warehouse.GetDataSet(0)) / (1024.0 * 1024.0);
}

// Resident memory of the program with the case drawn over the program without a file,
// against the raw arrays (target: at most 1.5), and its peak during the load ("peak_ratio",
// target: under 2).
void BM_CaseMemory(benchmark::State& state)
{
    Screen screen;
    if (!Prepared(state, screen))
        return;
    const std::string geometry = CaseGeometry(true);
    const double arrays = CaseArraysMiB(geometry);
    std::vector<double> bare, loaded, peak;
    for (auto _ : state) {
        {
            Program empty({});
            WaitUntilIdle(screen, empty);
            bare.push_back(empty.StatusMiB("VmRSS"));
        }
        Program program({geometry});
        if (WaitUntilIdle(screen, program).empty()) {
            state.SkipWithError("the view never stood still");
            return;
        }
        loaded.push_back(program.StatusMiB("VmRSS"));
        peak.push_back(program.StatusMiB("VmHWM"));
    }
    const double base = Median(bare);
    state.counters["bare_MiB"] = base;
    state.counters["growth_MiB"] = Median(loaded) - base;
    state.counters["arrays_MiB"] = arrays;
    state.counters["ratio"] = (Median(loaded) - base) / arrays;
    state.counters["peak_ratio"] = (Median(peak) - base) / arrays;
    state.counters["load"] = LoadAverage();
}
BENCHMARK(BM_CaseMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

// A drag in the view of the pan mode, released by its own command so that the redraw is
// timed from the release: from the screen's middle by (dx, dy) pixels.
void DragWithoutRelease(const Screen& screen, int dx, int dy)
{
    const int x = screen.Width() / 2 + 100, y = screen.Height() / 2;
    std::vector<std::string> drag{"xdotool", "mousemove", std::to_string(x), std::to_string(y), "mousedown", "1"};
    for (int step = 1; step <= 4; ++step) {
        drag.insert(drag.end(), {"sleep", "0.05", "mousemove", std::to_string(x + dx * step / 4),
                                 std::to_string(y + dy * step / 4)});
    }
    drag.insert(drag.end(), {"sleep", "0.2"});
    RunAndWait(drag);
}

// Seconds from `from` to the screen's last change before it stood still for a second with
// the program idle, or -1 after the timeout.
double SecondsUntilSettled(const Screen& screen, const Program& program, Clock::time_point from)
{
    std::vector<std::uint32_t> last = screen.Grab();
    double lastChange = 0, cpu = program.CpuSeconds();
    auto quietSince = Clock::now();
    while (Seconds(from) < kTimeout) {
        std::vector<std::uint32_t> now = screen.Grab();
        const double cpuNow = program.CpuSeconds();
        if (!Same(now, last)) {
            lastChange = Seconds(from);
            last = std::move(now);
            cpu = cpuNow;
            quietSince = Clock::now();
        } else if (cpuNow - cpu > 0.02) {
            cpu = cpuNow;
            quietSince = Clock::now();
        } else if (Seconds(quietSince) >= 1.0) {
            return lastChange;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

// The redraw after a pan's release, as the screen shows it: from the release to the last
// change of the picture (target: 0.3 s). The pans go forth and back.
void BM_RedrawAfterPanRelease(benchmark::State& state)
{
    Screen screen;
    if (!Prepared(state, screen))
        return;
    if (RunAndWait({"xdotool", "--version"}) != 0) {
        state.SkipWithError("xdotool is not installed");
        return;
    }
    Program program({CaseGeometry(true)});
    const std::vector<std::uint32_t> start = WaitUntilIdle(screen, program);
    constexpr int kDx = -150, kDy = -80;
    DragWithoutRelease(screen, kDx, kDy);
    RunAndWait({"xdotool", "mouseup", "1"});
    if (start.empty() || Same(WaitUntilIdle(screen, program), start)) {
        state.SkipWithError("the pan did not move the view");
        return;
    }
    std::vector<double> times;
    int turn = 0;
    for (auto _ : state) {
        DragWithoutRelease(screen, turn == 1 ? kDx : -kDx, turn == 1 ? kDy : -kDy);
        WaitUntilIdle(screen, program, 0.5);
        const auto release = Clock::now();
        RunAndWait({"xdotool", "mouseup", "1"});
        const double seconds = SecondsUntilSettled(screen, program, release);
        if (seconds < 0) {
            state.SkipWithError("the view did not settle after the pan");
            return;
        }
        times.push_back(seconds);
        state.SetIterationTime(seconds);
        turn = 1 - turn;
    }
    state.counters["median_s"] = Median(times);
    state.counters["ratio"] = 0.3 / Median(times);
    state.counters["load"] = LoadAverage();
}
BENCHMARK(BM_RedrawAfterPanRelease)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
