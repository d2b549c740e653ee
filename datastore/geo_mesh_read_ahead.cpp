#include "datastore/geo_mesh_read_ahead.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/mapped_file.h"
#include "platform/paths.h"

namespace {

// The file is still the version the read began on (a missing file is never).
bool Unchanged(const std::string& path, const orva::FileStamp& stamp)
{
    return stamp.size >= 0 && orva::StampOfFile(path) == stamp;
}

// Thrown through the parse of a read whose file changed under it.
struct Abandoned {};

std::function<void(int)>& StepHook()
{
    static std::function<void(int)> hook;
    return hook;
}

class ReadAhead {
public:
    explicit ReadAhead(std::string path) : m_path(std::move(path)), m_stamp(orva::StampOfFile(m_path))
    {
        m_thread = std::thread([this] { Read(); });
    }
    ~ReadAhead()
    {
        // A read no open takes (dropped, or another file opened) stops at its next step.
        m_abandoned.store(true);
        if (m_thread.joinable())
            m_thread.join();
    }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    const std::string& Path() const { return m_path; }

    // Waits for the read's end, making its progress steps on the calling thread as they
    // come; false when the read failed or the file is no longer the one it read (a file
    // changed while it was read shows the progress of the caller's read after this one's).
    bool Finish(GeoMeshReadOutcome& outcome, const ParseProgress& progress)
    {
        // A file changed already is read anew at once, its progress shown once; the read
        // of the old one stops at its next step.
        if (!Unchanged(m_path, m_stamp)) {
            m_abandoned.store(true);
            return false;
        }
        bool begun = false;
        int shown = 0;
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [&] { return m_done || (!begun && m_steps >= 0) || m_stepped > shown; });
            const bool begin = !begun && m_steps >= 0;
            const int steps = m_steps, stepped = m_stepped;
            const bool done = m_done;
            lock.unlock();
            if (begin) {
                progress.Begin(steps);
                begun = true;
            }
            for (; shown < stepped; ++shown)
                progress.Step();
            lock.lock();
            if (done && shown == m_stepped)
                break;
        }
        lock.unlock();
        m_thread.join();
        if (m_failed || !Unchanged(m_path, m_stamp))
            return false;
        outcome = std::move(m_outcome);
        return true;
    }

private:
    void Read()
    {
        ParseProgress progress;
        progress.begin = [this](int steps) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_steps = steps;
            m_changed.notify_all();
        };
        int stepsMade = 0;
        progress.step = [this, &stepsMade, hook = StepHook()] {
            if (hook)
                hook(++stepsMade);
            // A file that changed is not parsed to the end: the open reads it anew.
            if (m_abandoned.load() || !Unchanged(m_path, m_stamp))
                throw Abandoned{};
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_stepped;
            m_changed.notify_all();
        };
        GeoMeshReadOutcome outcome;
        bool failed = false;
        try {
            outcome = ReadGeoMeshOutcome(m_path, progress);
        } catch (...) {
            // Out of memory here, beside the window's start, or the file changed: the open
            // reads the file itself and meets what it meets there.
            failed = true;
            outcome = GeoMeshReadOutcome{};
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_outcome = std::move(outcome);
        m_failed = failed;
        m_done = true;
        m_changed.notify_all();
    }

    const std::string m_path;
    const orva::FileStamp m_stamp;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_steps = -1;  // until the parse begins its steps
    int m_stepped = 0;
    bool m_done = false, m_failed = false;
    std::atomic<bool> m_abandoned{false};
    GeoMeshReadOutcome m_outcome;
    std::thread m_thread;
};

std::unique_ptr<ReadAhead>& Current()
{
    static std::unique_ptr<ReadAhead> current;
    return current;
}

}  // namespace

GeoMeshReadOutcome ReadGeoMeshOutcome(const std::string& path, const ParseProgress& progress)
{
    GeoMeshReadOutcome read;
    orva::MappedFile text;
    // The parse makes the text's pages present beside its other work.
    read.opened = text.Open(path, false);
    if (read.opened)
        read.parsed = ParseGeoMeshFile(text.Text(), read.mesh, read.error, progress);
    if (read.opened && !text.ReadFault().empty()) {
        read.parsed = false;
        read.mesh = GeoMeshFile{};
        read.error = text.ReadFault();
    }
    return read;
}

void StartGeoMeshReadAhead(const std::string& path)
{
    DropGeoMeshReadAhead();
    try {
        Current() = std::make_unique<ReadAhead>(path);
    } catch (const std::system_error&) {
        // No thread to spare: the open reads the file itself.
    }
}

bool TakeGeoMeshReadAhead(const std::string& path, GeoMeshReadOutcome& outcome, const ParseProgress& progress)
{
    std::unique_ptr<ReadAhead> ahead = std::move(Current());
    return ahead && ahead->Path() == path && ahead->Finish(outcome, progress);
}

void SetGeoMeshReadAheadStepHook(std::function<void(int step)> hook)
{
    StepHook() = std::move(hook);
}

void DropGeoMeshReadAhead()
{
    Current().reset();
}
