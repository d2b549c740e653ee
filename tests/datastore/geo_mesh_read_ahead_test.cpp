// The mesh file named at the start, read beside the window's making: the open of that
// file gets what a read of its own would get, with its progress and its messages, and
// never a parse of another file or of what the file held before.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "datastore/geo_mesh_read_ahead.h"
#include "tests/datastore/geo_case_fixture.h"

namespace {

// A 2 x 3 mesh whose x values start at `x0`, so that two files tell apart by a node.
std::string TwoByThreeGeo(int x0)
{
    std::string s = "2\t3\r\n";
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 2; ++i)
            s += std::to_string(x0 + i) + "\t" + std::to_string(j) + "\t4.5\t1.25\t0\t0.02\r\n";
    return s;
}

// An ni x nj mesh of one node a line, x from `x0`: large enough that a cut at its first
// row's step leaves most of its pages unread.
std::string Geo(int ni, int nj, int x0)
{
    std::string s = std::to_string(ni) + "\t" + std::to_string(nj) + "\r\n";
    for (int j = 0; j < nj; ++j)
        for (int i = 0; i < ni; ++i)
            s += std::to_string(x0 + i) + "\t" + std::to_string(j) + "\t4.5\t1.25\t0\t0.02\r\n";
    return s;
}

std::vector<double> Xs(const GeoMeshFile& mesh)
{
    std::vector<double> xs;
    for (const CWHMeshNode& node : mesh.nodes)
        xs.push_back(node.m_x);
    return xs;
}

// What one reported read gives: its nodes' x, its progress and its messages.
struct Seen {
    bool read = false;
    std::vector<double> xs;
    int begun = -1, steps = 0;
    std::vector<std::wstring> messages;

    bool operator==(const Seen& other) const
    {
        return read == other.read && xs == other.xs && begun == other.begun && steps == other.steps &&
               messages == other.messages;
    }
};

Seen ReadReported(GeoCase& c, const std::string& path)
{
    Seen seen;
    GeoMeshFile mesh;
    const ParseProgress progress{[&](int n) { seen.begun = n; }, [&] { ++seen.steps; }, {}, {}};
    c.seams.messageBox.Clear();
    seen.read = ReadGeoMeshFileReported(orva::Widen(path), mesh, progress);
    seen.xs = Xs(mesh);
    for (const auto& call : c.seams.messageBox.Calls())
        seen.messages.push_back(call.text);
    return seen;
}

}

TEST(GeoMeshReadAhead, TheOpenGetsWhatAReadOfItsOwnGetsOfTheFileAsItIsThen)
{
    const std::string notAMesh = "2\t3\r\n0\t0\t1\t1\t0\r\n";
    const std::vector<double> firstFile{100, 101, 100, 101, 100, 101};
    struct Case {
        const char* what;
        std::string text;                       // of "a.geo", read ahead
        std::function<void(GeoCase&)> between;  // after the start, before the open
        std::string opened;                     // the file the open reads
        std::vector<double> xs;                 // the mesh it gets, none when refused
        std::wstring message;                   // the start of its message when refused
    };
    const Case cases[] = {
        {"the file read ahead", TwoByThreeGeo(100), {}, "a.geo", firstFile, L""},
        {"another file opened", TwoByThreeGeo(100), {}, "b.geo", {20, 21, 20, 21, 20, 21}, L""},
        // Replaced as a save replaces a file (written beside it, renamed over it); a file cut
        // short under the read is the cases' below.
        {"the file replaced since", TwoByThreeGeo(100),
         [](GeoCase& c) {
             c.folder.WriteFile("a.geo.new", TwoByThreeGeo(3000));
             std::filesystem::rename(c.folder / "a.geo.new", c.folder / "a.geo");
         },
         "a.geo",
         {3000, 3001, 3000, 3001, 3000, 3001}, L""},
        {"the file gone since", TwoByThreeGeo(100),
         [](GeoCase& c) { std::filesystem::remove(c.folder / "a.geo"); }, "a.geo", {},
         L"Fail to load geometry file (.geo) !\n"},
        {"a file that is no mesh", notAMesh, {}, "a.geo", {}, L"Invalid geometry file (.geo) !\n"},
        {"the read dropped", TwoByThreeGeo(100), [](GeoCase&) { DropGeoMeshReadAhead(); }, "a.geo", firstFile, L""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        GeoCase c;
        const std::string a = c.folder.WriteFile("a.geo", row.text);
        c.folder.WriteFile("b.geo", TwoByThreeGeo(20));
        StartGeoMeshReadAhead(a);
        if (row.between)
            row.between(c);
        const std::string opened = c.folder / row.opened;
        const Seen ahead = ReadReported(c, opened);
        EXPECT_EQ(ahead.read, !row.xs.empty());
        EXPECT_EQ(ahead.xs, row.xs);
        if (row.xs.empty()) {
            ASSERT_EQ(ahead.messages.size(), 1u);
            EXPECT_EQ(ahead.messages[0].rfind(row.message + orva::Widen(opened), 0), 0u) << ahead.messages[0];
        } else {
            EXPECT_TRUE(ahead.messages.empty());
            EXPECT_EQ(ahead.begun, 3);
            EXPECT_EQ(ahead.steps, 3) << "one step a row";
        }
        // The same open again, with nothing read ahead, as the program read before: the same.
        EXPECT_EQ(ahead, ReadReported(c, opened));
    }
}

TEST(GeoMeshReadAhead, IsTakenOnceAndOnlyForItsOwnPath)
{
    GeoCase c;
    const std::string a = c.folder.WriteFile("a.geo", TwoByThreeGeo(100));
    GeoMeshReadOutcome outcome;
    StartGeoMeshReadAhead(a);
    ASSERT_TRUE(TakeGeoMeshReadAhead(a, outcome));
    EXPECT_TRUE(outcome.opened);
    EXPECT_TRUE(outcome.parsed);
    EXPECT_EQ(Xs(outcome.mesh), (std::vector<double>{100, 101, 100, 101, 100, 101}));
    EXPECT_FALSE(TakeGeoMeshReadAhead(a, outcome)) << "a second open reads for itself";
    // A read of one file taken for another is dropped: not even its own path takes it then.
    StartGeoMeshReadAhead(a);
    EXPECT_FALSE(TakeGeoMeshReadAhead(a + ".other", outcome));
    EXPECT_FALSE(TakeGeoMeshReadAhead(a, outcome));
    // A new start replaces the read before.
    const std::string b = c.folder.WriteFile("b.geo", TwoByThreeGeo(20));
    StartGeoMeshReadAhead(a);
    StartGeoMeshReadAhead(b);
    EXPECT_FALSE(TakeGeoMeshReadAhead(a, outcome));
    StartGeoMeshReadAhead(b);
    ASSERT_TRUE(TakeGeoMeshReadAhead(b, outcome));
    EXPECT_EQ(Xs(outcome.mesh), (std::vector<double>{20, 21, 20, 21, 20, 21}));
}

// Another program cuts the file short while the open reads it (at the parse's first step):
// the read is refused like any cut file, with its path, and the program goes on, whether
// whole pages of the mapped text were lost or only the end of its last page.
TEST(GeoMeshReadAhead, AFileCutShortWhileTheOpenReadsItIsRefusedWithItsPath)
{
    const struct {
        const char* what;
        std::uintmax_t keep;  // bytes kept of the file
    } rows[] = {
        {"whole pages lost", 8192},
        {"the end of its last page lost", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        GeoCase c;
        const std::string a = c.folder.WriteFile("a.geo", Geo(300, 200, 0));
        const std::uintmax_t keep = row.keep ? row.keep : std::filesystem::file_size(a) - 10;
        int steps = 0;
        const ParseProgress cutting{{},
                                    [&] {
                                        if (++steps == 1)
                                            std::filesystem::resize_file(a, keep);
                                    },
                                    {},
                                    {}};
        GeoMeshFile mesh;
        c.seams.messageBox.Clear();
        EXPECT_FALSE(ReadGeoMeshFileReported(orva::Widen(a), mesh, cutting));
        EXPECT_TRUE(mesh.nodes.empty());
        ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(c.seams.messageBox.Calls()[0].text,
                  L"Invalid geometry file (.geo) !\n" + orva::Widen(a) + L"\n" + kGeoMeshCutShort);
    }
}

// A read ahead whose file changes under it stops at its next step, and the open reads the
// file as it is then.
TEST(GeoMeshReadAhead, AReadAheadWhoseFileChangesIsGivenUpAtOnce)
{
    const struct {
        const char* what;
        std::function<void(GeoCase&, const std::string&)> change;
        std::vector<double> firstXs;  // of the open's mesh, none when it is refused
    } rows[] = {
        {"cut short", [](GeoCase&, const std::string& a) { std::filesystem::resize_file(a, 8192); }, {}},
        {"replaced",
         [](GeoCase& c, const std::string& a) {
             c.folder.WriteFile("a.geo.new", Geo(300, 200, 5000));
             std::filesystem::rename(c.folder / "a.geo.new", a);
         },
         {5000, 5001}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        GeoCase c;
        const std::string a = c.folder.WriteFile("a.geo", Geo(300, 200, 0));
        std::vector<int> steps;
        SetGeoMeshReadAheadStepHook([&](int step) {
            steps.push_back(step);
            if (step == 1)
                row.change(c, a);
        });
        StartGeoMeshReadAhead(a);
        const Seen seen = ReadReported(c, a);
        SetGeoMeshReadAheadStepHook(nullptr);
        EXPECT_EQ(steps, std::vector<int>{1}) << "the read ahead stops where its file changed";
        if (row.firstXs.empty()) {
            EXPECT_FALSE(seen.read);
            ASSERT_EQ(seen.messages.size(), 1u);
            EXPECT_EQ(seen.messages[0].rfind(L"Invalid geometry file (.geo) !\n" + orva::Widen(a) + L"\n", 0), 0u);
        } else {
            EXPECT_TRUE(seen.read);
            ASSERT_GE(seen.xs.size(), 2u);
            EXPECT_EQ(std::vector<double>(seen.xs.begin(), seen.xs.begin() + 2), row.firstXs);
            EXPECT_TRUE(seen.messages.empty());
        }
    }
}
