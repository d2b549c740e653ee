// Every opener of a file by name, against a named pipe that no one opens at its other end, a
// folder and a device at that name. Those that open the file in place refuse at once with
// the file's reason and leave what is there as it was; those that write through a temporary
// file replace a pipe or a device without opening it and refuse a folder at once. A step
// that waited (in open() on the pipe, or writing the device) fails the bound this program
// sets, instead of holding it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "datastore/binary_file.h"
#include "gis/shapelib_files.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/process.h"
#include "platform/regular_file.h"
#include "playback/my_avi.h"
#include "tests/support/atomic_saves.h"
#include "tests/support/bounded_step.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// What an opener made of the name: refused (with the text it gives, empty where it gives
// none), or written.
struct Outcome {
    bool refused = false;
    std::string text;
};

Outcome Refused(std::string text = {}) { return {true, std::move(text)}; }
Outcome Written() { return {}; }

struct Opener {
    const char* name;
    bool atomic;  // writes through a temporary file renamed over the name
    std::function<Outcome(const std::string& path)> open;
};

Outcome InPlace(bool opened, std::string reason = {})
{
    return opened ? Written() : Refused(std::move(reason));
}

Outcome Stream(const std::string& path, const char* mode)
{
    std::string reason;
    orva::StdioFile file = orva::OpenRegularFileStream(path, mode, &reason);
    return InPlace(file != nullptr, reason);
}

Outcome Movie(const std::string& path)
{
    CMyAVI avi;
    auto movie = avi.OpenMovie(orva::Widen(path));
    if (!movie)
        return Refused(avi.Reason());
    std::vector<unsigned char> bits(16 * 3 * 8, 0x50);
    DibPicture picture{16, 8, 24, bits.data(), bits.size()};
    int delay = 1;
    if (avi.AddFrame(movie.get(), &picture, delay) != 0 || avi.CloseMovie(std::move(movie)) != 0)
        return Refused(avi.Reason());
    return Written();
}

const std::vector<Opener>& Openers()
{
    static const std::vector<Opener> openers = [] {
        std::vector<Opener> all{
            {"a reader", false,
             [](const std::string& p) {
                 orva::RegularFile f(p);
                 return InPlace(f.IsOpen(), f.Reason());
             }},
            {"a writer in place", false,
             [](const std::string& p) {
                 orva::RegularFile f(p, O_WRONLY | O_CREAT | O_TRUNC);
                 return InPlace(f.IsOpen(), f.Reason());
             }},
            {"a C stream \"wb\"", false, [](const std::string& p) { return Stream(p, "wb"); }},
            {"a C stream \"ab\"", false, [](const std::string& p) { return Stream(p, "ab"); }},
            {"a C stream \"r+b\"", false, [](const std::string& p) { return Stream(p, "r+b"); }},
            {"a result file handle \"wb\"", false,
             [](const std::string& p) { CBinaryFile f; return InPlace(f.Open(orva::Widen(p), "wb")); }},
            {"a result file handle \"r+b\"", false,
             [](const std::string& p) { CBinaryFile f; return InPlace(f.Open(orva::Widen(p), "r+b")); }},
            {"a shapefile written", false,
             [](const std::string& p) { return InPlace(gis::CDiskShapeFiles().Open(p, "wb") != nullptr); }},
            {"a shapefile updated", false,
             [](const std::string& p) { return InPlace(gis::CDiskShapeFiles().Open(p, "r+b") != nullptr); }},
            {"the launch log", false,
             [](const std::string& p) {
                 const orva::ProcessStartResult r =
                     orva::StartDetachedProcess({"/bin/true"}, fs::path(p).parent_path().string(), p);
                 return InPlace(r.started, r.error);
             }},
            {"the movie", true, Movie},
        };
        for (const orva::test::AtomicSave& save : orva::test::AtomicSaves())
            all.push_back({save.name, true, [&save](const std::string& p) {
                               const std::string reason = save.save(p, "new");
                               return reason.empty() ? Written() : Refused(reason);
                           }});
        return all;
    }();
    return openers;
}

TEST(FileOpens, EveryOpenerRefusesOrReplacesWhatIsNoRegularFileAtOnce)
{
    constexpr auto kBound = std::chrono::seconds(5);
    std::string figure = "opener                         folder         FIFO           device\n";
    for (const Opener& opener : Openers()) {
        char row[64];
        std::snprintf(row, sizeof row, "%-31s", opener.name);
        figure += row;
        for (const orva::test::SpecialFile& kind : orva::test::SpecialFileKinds()) {
            SCOPED_TRACE(std::string(opener.name) + " on " + kind.what);
            orva::test::TempFolder folder;
            const std::string path = orva::test::MakeSpecialFile(folder / "case.log", kind);
            const fs::file_type before = fs::symlink_status(path).type();
            Outcome outcome;
            const orva::test::BoundedStep step =
                orva::test::RunBounded([&] { outcome = opener.open(path); }, kBound, path);
            EXPECT_TRUE(step.ended) << "waited " << step.took.count() << " ms";
            const bool isFolder = std::string(kind.what) == "a folder";
            std::vector<std::string> left;
            for (const auto& entry : fs::directory_iterator(folder.Path()))
                left.push_back(entry.path().filename().string());
            EXPECT_EQ(left, std::vector<std::string>{"case.log"}) << "no temporary file is left";
            if (opener.atomic && !isFolder) {
                EXPECT_FALSE(outcome.refused) << outcome.text;
                EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::regular) << "replaced, never opened";
            } else {
                EXPECT_TRUE(outcome.refused);
                EXPECT_EQ(fs::symlink_status(path).type(), before) << "what is there stays";
                if (!outcome.text.empty()) {
                    // The launch log's failed start names its file; the others give the reason alone.
                    const std::string reason = outcome.text.substr(outcome.text.find(": ") == std::string::npos
                                                                       ? 0
                                                                       : outcome.text.find(": ") + 2);
                    EXPECT_EQ(reason, kind.reason) << outcome.text;
                }
            }
            std::snprintf(row, sizeof row, "%-15s", ((outcome.refused ? "refused " : "replaced ") +
                                                     std::to_string(step.took.count()) + "ms").c_str());
            figure += row;
        }
        figure += "\n";
    }
    std::printf("%s", figure.c_str());
}

}  // namespace
