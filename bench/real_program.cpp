// The real program as a user starts it, measured from outside its process on the X display
// it runs on (bench/real_program.sh runs this under a virtual X server): the time from the
// start to the first drawn view of the 1000 x 1000, 2000 x 2000 and 4000 x 4000 cases, the
// memory a case takes, the redraw after a wheel zoom step and a pan's release, and the
// status bar's readout after a move of the pointer (the per-event rows). A picture
// counts as drawn when the whole screen matches the one the same steps end on when left
// alone (taken first, untimed). The program is build/<kind>/ORVA_GUI_64 beside this
// program's folder, or ORVA_PROGRAM; with ORVA_REFERENCE_PROGRAM set (one program, or several
// separated by ':'), every step runs those programs too, interleaved with ours, and the
// figures say how ours compares ("ref_", "ref2_" ... figures, "vs_ref", "vs_ref2" ... ratios)
// and whether the first reference drew the same picture.
//
// Every figure is a median over the iterations, with "ratio" against its target and
// "load" the one-minute load average at the end.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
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
#include "platform/text_reader.h"
// Last: Xlib defines macros (None, Status, Bool) that clash with names of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

namespace {

using namespace bench_files;
using Clock = std::chrono::steady_clock;

using bench_files::SecondsSince;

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

    // A mouse button's click, or its release alone, handed to the server before this
    // returns: the input of a timed step, sent in no time of its own (xdotool's click waits
    // 50 ms after each half, so a step timed around it could never come out shorter).
    void Click(unsigned button) const
    {
        XTestFakeButtonEvent(m_display, button, True, CurrentTime);
        Release(button);
    }
    void Release(unsigned button) const
    {
        XTestFakeButtonEvent(m_display, button, False, CurrentTime);
        XSync(m_display, False);
    }
    // The pointer moved to (x, y) of the screen, the motion handed to the server.
    void MoveTo(int x, int y) const
    {
        XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        XSync(m_display, False);
    }

private:
    Display* m_display = nullptr;
    Window m_root = 0;
    int m_width = 0, m_height = 0;
};

// The times at which the X server reports a change of the screen (its Damage extension),
// each taken as the report arrives on a thread and connection of their own. A timed step
// waits on these rather than on grabs: a grab holds the server for its whole copy of the
// screen, and with it the drawing it waits for, and sees a change only when it ends.
class ScreenChanges {
public:
    ScreenChanges() : m_display(XOpenDisplay(nullptr))
    {
        int error = 0;
        if (!m_display || !XDamageQueryExtension(m_display, &m_eventBase, &error))
            return;
        // Every drawing reported as it lands, none merged into one before it.
        m_damage = XDamageCreate(m_display, DefaultRootWindow(m_display), XDamageReportRawRectangles);
        XSync(m_display, False);
        m_thread = std::thread([this] { Watch(); });
    }
    ~ScreenChanges()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_display) {
            if (m_damage)
                XDamageDestroy(m_display, m_damage);
            XCloseDisplay(m_display);
        }
    }
    ScreenChanges(const ScreenChanges&) = delete;
    ScreenChanges& operator=(const ScreenChanges&) = delete;

    bool Ok() const { return m_thread.joinable(); }
    // The arrival of the newest report (the clock's start before any).
    Clock::time_point Last() const { return Clock::time_point(Clock::duration(m_last.load())); }

private:
    void Watch()
    {
        pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
        while (!m_stop) {
            if (!XPending(m_display)) {
                poll(&fd, 1, 20);
                continue;
            }
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == m_eventBase + XDamageNotify)
                m_last = Clock::now().time_since_epoch().count();
        }
    }

    Display* m_display = nullptr;
    int m_eventBase = 0;
    Damage m_damage = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<Clock::rep> m_last{0};
    std::thread m_thread;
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

// A program the steps run: ours, and the reference builds when they are named.
struct Build {
    std::string name;  // "" for ours, "ref_", "ref2_", ... for the references: the prefix of its figures
    std::string path;
    std::size_t index = 0;  // its place in Builds()
};

// ORVA_REFERENCE_PROGRAM names one reference program or several, separated by ':'.
std::vector<Build> Builds()
{
    std::vector<Build> builds{{"", ProgramPath(), 0}};
    const char* paths = std::getenv("ORVA_REFERENCE_PROGRAM");
    std::istringstream list(paths ? paths : "");
    for (std::string path; std::getline(list, path, ':');)
        if (!path.empty()) {
            const std::size_t k = builds.size();
            builds.push_back({k == 1 ? "ref_" : "ref" + std::to_string(k) + "_", path, k});
        }
    return builds;
}

// The builds in the order of round `round`: ours first in even rounds, so that neither
// gains from always following the other.
std::vector<Build> InTurn(const std::vector<Build>& builds, int round)
{
    std::vector<Build> order = builds;
    if (round % 2 == 1)
        std::reverse(order.begin(), order.end());
    return order;
}

// One run of the real program with its own settings folder, ended when this goes.
class Program {
public:
    Program(const std::string& path, const std::vector<std::string>& arguments)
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
        std::vector<std::string> argv{path};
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

// Long enough for the 4000 x 4000 case on a loaded machine.
constexpr double kTimeout = 240;

// The screen once it stayed the same, and the program took no processor time, for `quiet`
// seconds: the picture the steps end on (empty after the timeout). A busy program on a
// loaded machine may leave the screen still for seconds before it draws.
std::vector<std::uint32_t> WaitUntilIdle(const Screen& screen, const Program& program, double quiet = 2.0)
{
    const auto start = Clock::now();
    std::vector<std::uint32_t> last = screen.Grab();
    double cpu = program.CpuSeconds();
    auto since = Clock::now();
    while (SecondsSince(start) < kTimeout) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::vector<std::uint32_t> now = screen.Grab();
        const double cpuNow = program.CpuSeconds();
        if (!Same(now, last) || cpuNow - cpu > 0.02) {
            last = std::move(now);
            cpu = cpuNow;
            since = Clock::now();
        } else if (SecondsSince(since) >= quiet) {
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

// Seconds from `from` until the screen shows `picture`, or -1 after the timeout;
// `longestStill`, when given, gets the longest time the screen stayed the same meanwhile
// (a window frozen by its work shows no progress).
double SecondsUntil(const Screen& screen, const std::vector<std::uint32_t>& picture, Clock::time_point from,
                    const std::string& name, double* longestStill = nullptr)
{
    std::vector<std::uint32_t> seen, before;
    double changed = 0, still = 0;
    while (SecondsSince(from) < kTimeout) {
        seen = screen.Grab();
        const double now = SecondsSince(from);
        if (seen != before) {
            still = std::max(still, now - changed);
            changed = now;
            before = seen;
        }
        if (Same(seen, picture)) {
            if (longestStill)
                *longestStill = still;
            return now;
        }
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

// The mesh file of the side x side case, written once in the bench folder.
std::string MeshFile(int side)
{
    return GeoFile(orva::JoinPath(BenchFolder(), "mesh" + std::to_string(side) + ".geo"), side);
}

// The side x side case in a folder of its own for each build, settled on disk: with only
// its ".geo" (a first open) or as an earlier open of that build left it (`fresh` false).
std::string CaseGeometry(int side, bool fresh, const Build& build)
{
    const std::string folder = orva::JoinPath(BenchFolder(), "case" + std::to_string(side) + build.name);
    if (fresh)
        std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string geometry = orva::JoinPath(folder, "big.geo");
    if (!orva::PathExists(geometry))
        std::filesystem::create_hard_link(MeshFile(side), geometry);
    SettleOnDisk(folder);
    return geometry;
}

bool Prepared(benchmark::State& state, const Screen& screen)
{
    if (!screen.Ok()) {
        state.SkipWithError("no X display (run bench/real_program.sh)");
        return false;
    }
    for (const Build& build : Builds())
        if (!orva::IsRegularFile(build.path)) {
            state.SkipWithError(("no program at " + build.path).c_str());
            return false;
        }
    return true;
}

// The pixels in which two pictures differ.
std::size_t DifferingPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    if (a.size() != b.size())
        return std::max(a.size(), b.size());
    std::size_t differing = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        differing += a[k] != b[k];
    return differing;
}

// Each build's picture of the case left alone after its first open: what its timed starts
// await. Empty when a build's view never stood still.
std::vector<std::vector<std::uint32_t>> DrawnPictures(const Screen& screen, const std::vector<Build>& builds, int side)
{
    std::vector<std::vector<std::uint32_t>> drawn;
    for (const Build& build : builds) {
        Program first(build.path, {CaseGeometry(side, true, build)});
        drawn.push_back(WaitUntilIdle(screen, first));
    }
    return drawn;
}

// The pixel check against the reference: the pixels in which the builds' pictures differ
// (with ORVA_BENCH_PICTURES, both pictures kept as "drawn-awaited" (ours) and "drawn-seen").
void ComparePictures(benchmark::State& state, const Screen& screen,
                     const std::vector<std::vector<std::uint32_t>>& drawn)
{
    if (drawn.size() < 2)
        return;
    const std::size_t differing = DifferingPixels(drawn[0], drawn[1]);
    state.counters["pixels_unlike_ref"] = static_cast<double>(differing);
    if (differing > 0)
        KeepPictures(screen, "drawn", drawn[0], drawn[1]);
}

// The parts of the floor of a start that this process measures: the numbers of the mesh
// file parsed with a bare from_chars on four threads, and the first touch of fresh pages
// for the case's arrays, in seconds.
double BareParseSeconds(const std::string& path)
{
    std::string text;
    orva::ReadWholeFile(path, text);
    const auto start = Clock::now();
    constexpr int kThreads = 4;
    std::atomic<long long> count{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const char* begin = text.data() + text.size() * t / kThreads;
            const char* end = text.data() + text.size() * (t + 1) / kThreads;
            const char* last = text.data() + text.size();
            while (t > 0 && begin < last && begin[-1] != '\n')
                ++begin;
            while (end < last && end[-1] != '\n')
                ++end;
            long long n = 0;
            double sum = 0;
            for (const char* p = begin; p < end;) {
                while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
                    ++p;
                double v = 0;
                const auto [next, error] = std::from_chars(p, end, v);
                if (error != std::errc{}) {
                    ++p;
                    continue;
                }
                sum += v;
                ++n;
                p = next;
            }
            count += n + (sum == 0.5 ? 1 : 0);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    benchmark::DoNotOptimize(count.load());
    return SecondsSince(start);
}

double FirstTouchSeconds(double bytes)
{
    const std::size_t size = static_cast<std::size_t>(bytes);
    const auto start = Clock::now();
    void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        return 0;
    std::memset(pages, 1, size);
    benchmark::DoNotOptimize(pages);
    const double seconds = SecondsSince(start);
    munmap(pages, size);
    return seconds;
}

// The raw arrays of the case as the program holds them (nodes, cells, fields), in MiB.
double CaseArraysMiB(const std::string& geometry)
{
    Case c;
    c.Reset();
    c.manager.ReadGeoMesh(orva::Widen(geometry), c.global->m_projectKey);
    return CreatedBytes(*c.warehouse.GetDataSet(0)) / (1024.0 * 1024.0);
}

// One bare draw of the view, which this process cannot time: the figure measured for a
// million-node mesh.
constexpr double kBareDrawSeconds = 0.025;

// Start to the first drawn view of the side x side case (arg 0): arg 1 opens a case left
// by an earlier open (its case folder there), 0 a case of nothing but its ".geo". Beside
// it, in the same rounds, the start of the program without a file: the floor is that start
// + the bare parse of the mesh file on four threads + the first touch of the case's arrays
// + one bare draw ("vs_floor", target at most 1.4). "vs_ref": ours over the reference.
// Two of the program's choices were measured here: with the heap growing at the allocator's
// start-up step, the window's thread waited some 100 ms at the 2000 x 2000 start for the
// address space's lock (orva::SetAllocatorForLargeArrays); without the heap made ready beside
// the binding, the first picture of the 1000 x 1000 case made some 20,000 pages, 40 ms, on
// the window's thread (orva::PrepareHeapBeside).
void BM_StartToFirstDrawnView(benchmark::State& state)
{
    Screen screen;
    if (!Prepared(state, screen))
        return;
    const int side = static_cast<int>(state.range(0));
    const bool reopen = state.range(1) == 1;
    const std::vector<Build> builds = Builds();
    const std::vector<std::vector<std::uint32_t>> drawn = DrawnPictures(screen, builds, side);
    std::vector<std::uint32_t> empty;
    {
        Program none(builds[0].path, {});
        empty = WaitUntilIdle(screen, none);
    }
    for (const auto& picture : drawn)
        if (picture.empty() || empty.empty()) {
            state.SkipWithError("the view never stood still");
            return;
        }
    ComparePictures(state, screen, drawn);
    std::vector<std::vector<double>> times(builds.size()), cpu(builds.size());
    std::vector<double> bare;
    int round = 0;
    for (auto _ : state) {
        double ours = 0;
        for (const Build& build : InTurn(builds, round)) {
            const std::size_t b = build.index;
            state.PauseTiming();
            const std::string geometry = CaseGeometry(side, !reopen, build);
            state.ResumeTiming();
            Program program(build.path, {geometry});
            const double seconds = SecondsUntil(screen, drawn[b], program.Start(), "start" + build.name);
            if (seconds < 0) {
                state.SkipWithError("the view was not drawn as before");
                return;
            }
            times[b].push_back(seconds);
            cpu[b].push_back(program.CpuSeconds());
            if (b == 0)
                ours = seconds;
        }
        {
            Program none(builds[0].path, {});
            const double seconds = SecondsUntil(screen, empty, none.Start(), "empty");
            if (seconds < 0) {
                state.SkipWithError("the window without a file was not drawn as before");
                return;
            }
            bare.push_back(seconds);
        }
        state.SetIterationTime(ours);
        ++round;
    }
    std::vector<double> parse, touch;
    const double arrays = CaseArraysMiB(MeshFile(side)) * 1024.0 * 1024.0;
    for (int k = 0; k < 5; ++k) {
        parse.push_back(BareParseSeconds(MeshFile(side)));
        touch.push_back(FirstTouchSeconds(arrays));
    }
    const double floor = Median(bare) + Median(parse) + Median(touch) + kBareDrawSeconds;
    for (std::size_t b = 0; b < builds.size(); ++b) {
        const std::string& prefix = builds[b].name;
        // The processor time the program took to get there, all threads, which the load
        // stretches far less than the wall time.
        state.counters[prefix + "program_cpu_s"] = Median(cpu[b]);
        state.counters[prefix + "median_s"] = Median(times[b]);
        state.counters[prefix + "min_s"] = *std::min_element(times[b].begin(), times[b].end());
        state.counters[prefix + "max_s"] = *std::max_element(times[b].begin(), times[b].end());
    }
    for (std::size_t b = 1; b < builds.size(); ++b)
        state.counters["vs_" + builds[b].name.substr(0, builds[b].name.size() - 1)] = Median(times[0]) / Median(times[b]);
    state.counters["floor_s"] = floor;
    state.counters["window_s"] = Median(bare);
    state.counters["parse_s"] = Median(parse);
    state.counters["touch_s"] = Median(touch);
    state.counters["vs_floor"] = Median(times[0]) / floor;
    state.counters["load"] = LoadAverage();
}
BENCHMARK(BM_StartToFirstDrawnView)
    ->ArgNames({"side", "reopen"})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Args({2000, 1})
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Resident memory of the program with the side x side case drawn over the program without
// a file, against the raw arrays (target: at most 1.25), and its peak during the load
// ("peak_ratio", target: the same). "peak_over_steady": the peak of the whole process during
// a first open (the mesh file checked, copied into the case folder and the copy compared
// with it) over its resident memory once the view stands still (target: at most 1.25), both
// the program's own figures, so that nothing but the open's own transients counts.
void BM_CaseMemory(benchmark::State& state)
{
    Screen screen;
    if (!Prepared(state, screen))
        return;
    const int side = static_cast<int>(state.range(0));
    const std::vector<Build> builds = Builds();
    const double arrays = CaseArraysMiB(MeshFile(side));
    std::vector<std::vector<double>> bare(builds.size()), loaded(builds.size()), peak(builds.size());
    int round = 0;
    for (auto _ : state) {
        for (const Build& build : InTurn(builds, round)) {
            const std::size_t b = build.index;
            {
                Program empty(build.path, {});
                WaitUntilIdle(screen, empty);
                bare[b].push_back(empty.StatusMiB("VmRSS"));
            }
            Program program(build.path, {CaseGeometry(side, true, build)});
            if (WaitUntilIdle(screen, program).empty()) {
                state.SkipWithError("the view never stood still");
                return;
            }
            loaded[b].push_back(program.StatusMiB("VmRSS"));
            peak[b].push_back(program.StatusMiB("VmHWM"));
        }
        ++round;
    }
    state.counters["arrays_MiB"] = arrays;
    for (std::size_t b = 0; b < builds.size(); ++b) {
        const std::string& prefix = builds[b].name;
        const double base = Median(bare[b]);
        state.counters[prefix + "bare_MiB"] = base;
        state.counters[prefix + "growth_MiB"] = Median(loaded[b]) - base;
        state.counters[prefix + "ratio"] = (Median(loaded[b]) - base) / arrays;
        state.counters[prefix + "peak_ratio"] = (Median(peak[b]) - base) / arrays;
        state.counters[prefix + "peak_over_steady"] = Median(peak[b]) / Median(loaded[b]);
    }
    state.counters["load"] = LoadAverage();
}
BENCHMARK(BM_CaseMemory)
    ->ArgName("side")
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A drag in the view of the pan mode, left unreleased so that the redraw is timed from the
// release alone: from the screen's middle by (dx, dy) pixels.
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
// the program idle, as the server reported it, or -1 after the timeout or when the screen
// then shows the same as `before` (the picture when the input was sent; with `anyPixel`, the
// same to the pixel: a change of a few digits of a text).
double SecondsUntilSettled(const Screen& screen, const ScreenChanges& changes, const Program& program,
                           Clock::time_point from, const std::vector<std::uint32_t>& before, bool anyPixel = false)
{
    double cpu = program.CpuSeconds();
    Clock::time_point lastChange = from, quietSince = Clock::now();
    while (SecondsSince(from) < kTimeout) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const Clock::time_point change = changes.Last();
        const double cpuNow = program.CpuSeconds();
        if (change > lastChange) {
            lastChange = change;
            quietSince = std::max(quietSince, change);
        }
        if (cpuNow - cpu > 0.02) {
            cpu = cpuNow;
            quietSince = Clock::now();
        }
        if (SecondsSince(quietSince) >= 1.0) {
            const std::vector<std::uint32_t> after = screen.Grab();
            if (lastChange == from || (anyPixel ? after == before : Same(after, before)))
                return -1;
            return std::chrono::duration<double>(lastChange - from).count();
        }
    }
    return -1;
}

// Whether the server reports the screen's changes, which the timed steps wait on.
bool Watching(benchmark::State& state, const ScreenChanges& changes)
{
    if (!changes.Ok())
        state.SkipWithError("the X server reports no changes of the screen (no Damage extension)");
    return changes.Ok();
}

// One row of a per-event path: per build its median in ms with the spread of its samples
// (`name`_ms, `name`_min_ms, `name`_max_ms, the build's prefix before them), and ours over
// each reference's median (vs_ref_`name`, vs_ref2_`name`, ...).
void RowCounters(benchmark::State& state, const std::vector<Build>& builds, const std::string& name,
                 const std::vector<std::vector<double>>& seconds)
{
    for (std::size_t b = 0; b < builds.size(); ++b) {
        if (seconds[b].empty())
            continue;
        const std::string& prefix = builds[b].name;
        state.counters[prefix + name + "_ms"] = 1e3 * Median(seconds[b]);
        state.counters[prefix + name + "_min_ms"] = 1e3 * *std::min_element(seconds[b].begin(), seconds[b].end());
        state.counters[prefix + name + "_max_ms"] = 1e3 * *std::max_element(seconds[b].begin(), seconds[b].end());
        if (b > 0 && !seconds[0].empty())
            state.counters["vs_" + prefix + name] = Median(seconds[0]) / Median(seconds[b]);
    }
}

// The steps a user takes in the view of the side x side case, each timed from its input to
// the screen's last change: wheel zoom steps (in and out by turns) and pan releases (forth
// and back). Per build, `steps` of each in every round; each round starts the build anew
// (after a first open, so a reopen). Target: 0.1 s at 1000 x 1000, 0.3 s at 4000 x 4000.
// With the reference build, the screens the two settle on after the open and after each
// step of the first round are compared: "pixels_unlike_ref" is the most pixels in which
// the two differ after a step, "start_pixels_unlike_ref" after the open.
void BM_ZoomAndPan(benchmark::State& state)
{
    Screen screen;
    if (!Prepared(state, screen))
        return;
    if (RunAndWait({"xdotool", "--version"}) != 0) {
        state.SkipWithError("xdotool is not installed");
        return;
    }
    const ScreenChanges changes;
    if (!Watching(state, changes))
        return;
    const int side = static_cast<int>(state.range(0));
    const double target = side >= 4000 ? 0.3 : 0.1;
    constexpr int kSteps = 3;
    const std::vector<Build> builds = Builds();
    std::vector<std::vector<double>> zoom(builds.size()), pan(builds.size());
    // Per build, the screens of the first round: after the open, then after each step.
    std::vector<std::vector<std::vector<std::uint32_t>>> settled(builds.size());
    int round = 0;
    for (auto _ : state) {
        for (const Build& build : InTurn(builds, round)) {
            const std::size_t b = build.index;
            Program program(build.path, {CaseGeometry(side, round < 2, build)});
            const std::vector<std::uint32_t> start = WaitUntilIdle(screen, program);
            if (start.empty()) {
                state.SkipWithError("the view never stood still");
                return;
            }
            auto keep = [&] {
                if (round == 0)
                    settled[b].push_back(screen.Grab());
            };
            keep();
            const int x = screen.Width() / 2 + 100, y = screen.Height() / 2;
            RunAndWait({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
            for (int step = 0; step < 2 * kSteps; ++step) {
                const std::vector<std::uint32_t> before = WaitUntilIdle(screen, program, 0.5);
                const auto input = Clock::now();
                screen.Click(step % 2 == 0 ? 4 : 5);
                const double seconds = SecondsUntilSettled(screen, changes, program, input, before);
                if (seconds <= 0) {
                    state.SkipWithError("the wheel did not zoom the view");
                    return;
                }
                zoom[b].push_back(seconds);
                keep();
            }
            constexpr int kDx = -150, kDy = -80;
            for (int step = 0; step < 2 * kSteps; ++step) {
                DragWithoutRelease(screen, step % 2 == 0 ? kDx : -kDx, step % 2 == 0 ? kDy : -kDy);
                const std::vector<std::uint32_t> before = WaitUntilIdle(screen, program, 0.5);
                const auto release = Clock::now();
                screen.Release(1);
                const double seconds = SecondsUntilSettled(screen, changes, program, release, before);
                if (seconds <= 0) {
                    state.SkipWithError("the view did not settle after the pan");
                    return;
                }
                pan[b].push_back(seconds);
                keep();
            }
        }
        state.SetIterationTime(Median(zoom[0]) + Median(pan[0]));
        ++round;
    }
    for (std::size_t b = 0; b < builds.size(); ++b) {
        const std::string& prefix = builds[b].name;
        state.counters[prefix + "zoom_s"] = Median(zoom[b]);
        state.counters[prefix + "zoom_max_s"] = *std::max_element(zoom[b].begin(), zoom[b].end());
        state.counters[prefix + "pan_s"] = Median(pan[b]);
        state.counters[prefix + "pan_max_s"] = *std::max_element(pan[b].begin(), pan[b].end());
    }
    if (builds.size() > 1 && settled[0].size() == settled[1].size() && !settled[0].empty()) {
        std::size_t most = 0;
        for (std::size_t k = 1; k < settled[0].size(); ++k) {
            const std::size_t unlike = DifferingPixels(settled[0][k], settled[1][k]);
            most = std::max(most, unlike);
            if (unlike > 0)
                KeepPictures(screen, "step" + std::to_string(k), settled[0][k], settled[1][k]);
        }
        state.counters["start_pixels_unlike_ref"] = static_cast<double>(DifferingPixels(settled[0][0], settled[1][0]));
        state.counters["pixels_unlike_ref"] = static_cast<double>(most);
    }
    RowCounters(state, builds, "zoom", zoom);
    RowCounters(state, builds, "pan", pan);
    state.counters["zoom_ratio"] = target / Median(zoom[0]);
    state.counters["pan_ratio"] = target / Median(pan[0]);
    state.counters["load"] = LoadAverage();
}
BENCHMARK(BM_ZoomAndPan)->ArgName("side")->Arg(1000)->Arg(4000)->Iterations(2)->UseManualTime()->Unit(
    benchmark::kMillisecond);

// One frame at 60 Hz: what a path run at every input event may take.
constexpr double kFrameSeconds = 1.0 / 60.0;

// The pointer moved over the view of the side x side case in the pan mode, no button down,
// each move timed from the motion event to the last change of the screen (the status bar's
// readout of the node under the pointer drawn anew): `steps` moves a build in every round,
// each to another pixel and so another node, each build started anew (a reopen) and its
// view left standing first. Target: one frame at 60 Hz ("frame_ratio": the frame over our
// median). "readout_ms" with its spread per build, "vs_ref_readout" ours over each
// reference's median in the same rounds.
void BM_PointerReadout(benchmark::State& state)
{
    Screen screen;
    if (!Prepared(state, screen))
        return;
    const ScreenChanges changes;
    if (!Watching(state, changes))
        return;
    const int side = static_cast<int>(state.range(0));
    constexpr int kSteps = 8;
    const std::vector<Build> builds = Builds();
    std::vector<std::vector<double>> readout(builds.size());
    int round = 0;
    for (auto _ : state) {
        for (const Build& build : InTurn(builds, round)) {
            Program program(build.path, {CaseGeometry(side, round == 0, build)});
            if (WaitUntilIdle(screen, program).empty()) {
                state.SkipWithError("the view never stood still");
                return;
            }
            const int x = screen.Width() / 2 + 100, y = screen.Height() / 2;
            screen.MoveTo(x, y);
            for (int step = 0; step < kSteps; ++step) {
                const std::vector<std::uint32_t> before = WaitUntilIdle(screen, program, 0.5);
                const auto motion = Clock::now();
                // Back and forth across the middle, never twice on one pixel in a row.
                screen.MoveTo(x + (step % 2 == 0 ? 7 + step : -7 - step), y + (step % 3) * 5);
                const double seconds = SecondsUntilSettled(screen, changes, program, motion, before, true);
                if (seconds <= 0) {
                    state.SkipWithError("the pointer's move drew no other readout");
                    return;
                }
                readout[build.index].push_back(seconds);
            }
        }
        state.SetIterationTime(Median(readout[0]));
        ++round;
    }
    RowCounters(state, builds, "readout", readout);
    state.counters["frame_ratio"] = kFrameSeconds / Median(readout[0]);
    state.counters["load"] = LoadAverage();
}
BENCHMARK(BM_PointerReadout)->ArgName("side")->Arg(1000)->Arg(4000)->Iterations(3)->UseManualTime()->Unit(
    benchmark::kMillisecond);

// The 4000 x 4000 case opened (a first open, then a reopen): to the drawn view, and the
// longest the screen stood still meanwhile ("still_s": a window that shows its progress
// and repaints changes every moment; target, with the zoom and pan steps of BM_ZoomAndPan,
// a window that never freezes for long).
void BM_OpenVeryLargeCase(benchmark::State& state)
{
    Screen screen;
    if (!Prepared(state, screen))
        return;
    constexpr int kSide = 4000;
    const std::vector<Build> builds = Builds();
    const std::vector<std::vector<std::uint32_t>> drawn = DrawnPictures(screen, builds, kSide);
    for (const auto& picture : drawn)
        if (picture.empty()) {
            state.SkipWithError("the view never stood still");
            return;
        }
    ComparePictures(state, screen, drawn);
    std::vector<std::vector<double>> opened(builds.size()), reopened(builds.size()), still(builds.size()),
        resident(builds.size());
    int round = 0;
    for (auto _ : state) {
        double ours = 0;
        for (const Build& build : InTurn(builds, round)) {
            const std::size_t b = build.index;
            for (const bool fresh : {true, false}) {
                state.PauseTiming();
                const std::string geometry = CaseGeometry(kSide, fresh, build);
                state.ResumeTiming();
                Program program(build.path, {geometry});
                double longest = 0;
                const double seconds = SecondsUntil(screen, drawn[b], program.Start(), "open" + build.name, &longest);
                if (seconds < 0) {
                    state.SkipWithError("the view was not drawn as before");
                    return;
                }
                (fresh ? opened : reopened)[b].push_back(seconds);
                still[b].push_back(longest);
                resident[b].push_back(program.StatusMiB("VmHWM"));
                if (b == 0 && !fresh)
                    ours = seconds;
            }
        }
        state.SetIterationTime(ours);
        ++round;
    }
    for (std::size_t b = 0; b < builds.size(); ++b) {
        const std::string& prefix = builds[b].name;
        state.counters[prefix + "open_s"] = Median(opened[b]);
        state.counters[prefix + "reopen_s"] = Median(reopened[b]);
        state.counters[prefix + "still_s"] = *std::max_element(still[b].begin(), still[b].end());
        state.counters[prefix + "peak_MiB"] = *std::max_element(resident[b].begin(), resident[b].end());
    }
    state.counters["load"] = LoadAverage();
}
BENCHMARK(BM_OpenVeryLargeCase)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
