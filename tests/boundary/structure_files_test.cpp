// The hydraulic-structure files: their exact texts for every kind, the round trip through
// the readers, the empty and half-placed cases, bad files and entries outside the mesh, and
// files replaced whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "boundary/structure_files.h"
#include "datastore/scalar_field.h"
#include "platform/paths.h"
#include "tests/boundary/boundary_case_fixture.h"
#include "tests/support/file_size_limit.h"

namespace {

// One structure as a test states it. Node indices count from 0 while the files count from 1, so
// {.i1 = 1, .j1 = 2, .i2 = 1, .j2 = 6} appears in ".ldk" as 2 2 3 7, ordered i1 i2 j1 j2.
struct StructureSpec {
    int kind = -1, code = 0, flowType = 0, number = 0;
    int i1 = 0, j1 = 0, i2 = 0, j2 = 0;
    // Four -1 values mean a culvert end with no partner; the writer leaves such an end out of
    // ".culvt".
    std::vector<int> link{-1, -1, -1, -1};
    // An empty name adds no series at all, which is how the structures without values are made.
    std::wstring series{};
    std::vector<double> values{};
};

class StructureCase : public BoundaryCase {
public:
    // Fetches the pointer from the manager on each call, so it still reaches the current set after
    // a reader has installed another one.
    CWHBndNodeStringSet& Structures() { return *manager.m_structureStrings; }

    // The set holds the structures in the given order, head first.
    void Structures(std::initializer_list<StructureSpec> specs)
    {
        // AddString puts the new string at the head, so the specs are walked backwards to make the
        // first one end up first.
        for (auto it = std::rbegin(specs); it != std::rend(specs); ++it) {
            const StructureSpec& p = *it;
            CWHBndNodeString& s = *Structures().AddString();
            s.SetIndexRange(p.i1, p.j1, p.i2, p.j2);
            s.SetKind(p.kind);
            s.SetSedimentType(p.code);
            s.SetFlowType(p.flowType);
            s.m_option = p.number;
            s.m_linkI1 = p.link[0];
            s.m_linkJ1 = p.link[1];
            s.m_linkI2 = p.link[2];
            s.m_linkJ2 = p.link[3];
            if (!p.series.empty())
                s.m_series->AddScalarSeries(p.series, 0, static_cast<int>(p.values.size()))
                    ->SetValues(p.values.data(), static_cast<int>(p.values.size()));
        }
    }

    // The third writer is given the ".weir" path and writes ".culvt" beside it, so three calls
    // produce four files.
    void WriteAll()
    {
        manager.WriteOneLineDikeFile(WideCaseFile(".ldk"));
        manager.WriteLeveeBreachFile(WideCaseFile(".levee"));
        manager.WriteWeirAndCulvertFiles(WideCaseFile(".weir"));
    }
    // The dike file must be read first: its reader discards every structure in the set, while the
    // other two add to what is there. In another order the levees, gates and culverts would be
    // lost.
    void ReadAll()
    {
        EXPECT_EQ(manager.ReadOneLineDikeFile(WideCaseFile(".ldk")), 1);
        EXPECT_EQ(manager.ReadLeveeBreachFile(WideCaseFile(".levee")), 1);
        EXPECT_EQ(manager.ReadWeirAndCulvertFiles(WideCaseFile(".weir")), 1);
    }
    // The reader of the file with that suffix, the other of ".weir" and ".culvt" empty.
    int ReadOne(const std::string& suffix)
    {
        if (suffix == ".ldk")
            return manager.ReadOneLineDikeFile(WideCaseFile(suffix));
        if (suffix == ".levee")
            return manager.ReadLeveeBreachFile(WideCaseFile(suffix));
        if (suffix == ".weir") {
            // A missing ".culvt" alone makes this reader answer 0, so an empty companion is
            // supplied and the result depends on the file under test.
            Write(".culvt", "0\n");
            return manager.ReadWeirAndCulvertFiles(WideCaseFile(suffix));
        }
        if (suffix == ".culvt") {
            // The culvert file is reached through the ".weir" path, so an empty gate list has to
            // be there for the reader to get past.
            Write(".weir", "0\n");
            return manager.ReadWeirAndCulvertFiles(WideCaseFile(".weir"));
        }
        // Any other suffix falls through to the discharge reader; the tests use this for ".pdis".
        return manager.ReadPointDischargeFile(WideCaseFile(suffix));
    }
    // Matches on kind and first corner, because positions in the set change with each read. The
    // first match from the head wins, and nullptr means none was found.
    CWHBndNodeString* Find(int kind, int i1, int j1)
    {
        for (const auto& s : Structures().GetStrings())
            if (s->m_kind == kind && s->m_i1 == i1 && s->m_j1 == j1)
                return s.get();
        return nullptr;
    }
};

// The values of the series with ID 0, or an empty vector when the structure has none, so a test
// can compare without checking pointers first.
std::vector<double> Series(const CWHBndNodeString& s)
{
    const CWHScalarField* f = s.m_series ? s.m_series->GetScalarFieldById(0) : nullptr;
    return f ? f->Values() : std::vector<double>{};
}

// Fills the set with twelve structures. Among them are a levee and a weir without a series, a
// culvert inlet without a partner and a linked inlet and outlet, so the writers' fallbacks are
// covered as well as the plain layouts.
void AddEveryKind(StructureCase& c)
{
    using boundary::kBridgeInfo;
    // Kinds -1 and -2 go to ".ldk", -3 to ".levee", -4, -5 and -8 to ".weir", and -9 and -10 to
    // ".culvt". Kinds are mixed here so that each writer has to pick out its own.
    c.Structures({
        {.kind = -1, .i1 = 1, .j1 = 2, .i2 = 1, .j2 = 6},
        {.kind = -2, .i1 = 0, .j1 = 3, .i2 = 4, .j2 = 3},
        {.kind = -1, .i1 = 5, .j1 = 0, .i2 = 5, .j2 = 8},
        {.kind = -3, .code = 1, .flowType = 1, .i1 = 2, .j1 = 2, .i2 = 3, .j2 = 4, .series = L"BreachingType_1",
         .values = {0.001, 1.5, 3600, 7200, 0.5, 1}},
        {.kind = -3, .code = 3, .flowType = 2, .i1 = 4, .j1 = 4, .i2 = 6, .j2 = 5, .series = L"BreachingType_3",
         .values = {2.7, 3, 4, 5, 0.25, 0.0001, 0.5, 0.125, -1}},
        {.kind = -3, .code = 2, .flowType = 1, .i1 = 1, .j1 = 1, .i2 = 2, .j2 = 2},
        {.kind = -4, .code = 6, .flowType = 1, .number = 0, .i1 = 2, .j1 = 5, .i2 = 5, .j2 = 8, .series = kBridgeInfo,
         .values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {.kind = -8, .code = 3, .flowType = -2, .number = 1, .i1 = 6, .j1 = 1, .i2 = 8, .j2 = 4, .series = kBridgeInfo,
         .values = {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5}},
        {.kind = -5, .code = 0, .flowType = 2, .number = 2, .i1 = 0, .j1 = 0, .i2 = 0, .j2 = 3},
        {.kind = -9, .code = 94, .flowType = 1, .number = 8, .i1 = 3, .j1 = 0, .i2 = 4, .j2 = 1, .series = kBridgeInfo,
         .values = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {.kind = -9, .code = 94, .flowType = 1, .number = 7, .i1 = 1, .j1 = 7, .i2 = 2, .j2 = 8, .link = {7, 7, 8, 8},
         .series = kBridgeInfo, .values = {2.5, 0.6, 3, 0, 0, 0, 0, 0, 0, 0, 0}},
        {.kind = -10, .code = 95, .flowType = 1, .number = 7, .i1 = 7, .j1 = 7, .i2 = 8, .j2 = 8, .link = {1, 7, 2, 8},
         .series = kBridgeInfo, .values = {1.25, 0.5, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
    });
}

// Two sections, each a count followed by its lines: the kind -1 structures, then the kind -2 ones.
// The line from (0, 3) to (4, 3) becomes 1 5 4 4.
const char* const kLdk = "2\n2\t2\t3\t7\n6\t6\t1\t9\n1\n1\t5\t4\t4\n";
// Each levee is its flow type and range, its code, then its values, whose number depends on the
// code: six for code 1, eight for code 3, ten for code 2. Code 3 loses the fraction of 2.7 and its
// ninth value, -1. The levee without a series gets ten zeros.
const char* const kLevee =
    "3\n"
    "1\t3\t4\t3\t5\n1\n0.001\t1.5\t3600\t7200\t0.5\t1\n"
    "2\t5\t7\t5\t6\n3\n2\t3\t4\t5\n0.25\t0.0001\t0.5\t0.125\n"
    "1\t2\t3\t2\t3\n2\n0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n";
// Corners are ordered i1 j1 i2 j2 here, unlike ".ldk": (2, 5) to (5, 8) gives 3 6 6 9. Code 3
// writes all eleven values, the other codes shown just the first seven, so values 8 to 11 of the
// first gate are dropped. A missing series is written as zeros.
const char* const kWeir =
    "3\n"
    "0\n6\t1\n3\t6\t6\t9\n1\t2\t3\t4\n5\t6\t7\n"
    "1\n3\t-2\n7\t2\t9\t5\n0.5\t1.5\t2.5\t3.5\n4.5\t5.5\t6.5\n7.5\t8.5\t9.5\t10.5\n"
    "2\n0\t2\n1\t1\t1\t4\n0\t0\t0\t0\n0\t0\t0\n";
// The half-placed inlet (ID 8) is left out; both lines carry the inlet's ID.
const char* const kCulvt = "2\n1\n1\n2\t8\t3\t9\t2.5\t0.6\t3\t7\n8\t8\t9\t9\t1.25\t0.5\t2\t7\n";

}

TEST(StructureFiles, WritesEveryKindInItsLayout)
{
    StructureCase c;
    AddEveryKind(c);
    c.WriteAll();
    EXPECT_EQ(c.Read(".ldk"), kLdk);
    EXPECT_EQ(c.Read(".levee"), kLevee);
    EXPECT_EQ(c.Read(".weir"), kWeir);
    EXPECT_EQ(c.Read(".culvt"), kCulvt);
    // Leaving out the half-placed culvert is silent; it is not reported as an error.
    EXPECT_TRUE(c.seams.messageBox.Calls().empty());
}

TEST(StructureFiles, ReadsBackWhatWasWritten)
{
    StructureCase c;
    AddEveryKind(c);
    c.WriteAll();
    c.ReadAll();
    ASSERT_EQ(c.Structures().GetStringCount(), 11);  // the half-placed culvert is gone

    const CWHBndNodeString* windam = c.Find(-3, 4, 4);
    ASSERT_NE(windam, nullptr);
    EXPECT_EQ(windam->m_flowType, 2);
    EXPECT_EQ(windam->m_sedimentType, 3);
    EXPECT_EQ(windam->m_i2, 6);
    EXPECT_EQ(windam->m_j2, 5);
    // Mesh lines truncated to whole numbers; the activation flag is not kept and reads as 1.
    EXPECT_EQ(Series(*windam), (std::vector<double>{2, 3, 4, 5, 0.25, 0.0001, 0.5, 0.125, 1}));
    // The reader rebuilds the series name from the levee's code, and both ways of looking it up
    // must lead to the same field.
    EXPECT_EQ(windam->m_series->GetScalarField(L"BreachingType_3"), windam->m_series->GetScalarFieldById(0));

    const CWHBndNodeString* noSeries = c.Find(-3, 1, 1);
    ASSERT_NE(noSeries, nullptr);
    // The missing series does not survive as missing: the ten zeros written for it come back as a
    // real series.
    EXPECT_EQ(Series(*noSeries), std::vector<double>(10, 0.0));

    const CWHBndNodeString* tainter = c.Find(-8, 6, 1);
    ASSERT_NE(tainter, nullptr);
    EXPECT_EQ(tainter->m_option, 1);
    EXPECT_EQ(tainter->m_flowType, -2);
    EXPECT_EQ(tainter->m_sedimentType, 3);
    EXPECT_EQ(Series(*tainter), (std::vector<double>{0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5}));
    // The file holds node numbers only, so the reader must take the coordinates from the mesh,
    // whose nodes lie 10 apart here: node (6, 1) is at (60, 10).
    EXPECT_DOUBLE_EQ(tainter->m_x1, 60.0);
    EXPECT_DOUBLE_EQ(tainter->m_y1, 10.0);
    EXPECT_DOUBLE_EQ(tainter->m_x2, 80.0);
    EXPECT_DOUBLE_EQ(tainter->m_y2, 40.0);

    const CWHBndNodeString* in = c.Find(-9, 1, 7);
    const CWHBndNodeString* out = c.Find(-10, 7, 7);
    ASSERT_TRUE(in && out);
    // Each end stores the corners of the other one, so the two links must mirror each other.
    EXPECT_EQ((std::vector<int>{in->m_linkI1, in->m_linkJ1, in->m_linkI2, in->m_linkJ2}),
              (std::vector<int>{7, 7, 8, 8}));
    EXPECT_EQ((std::vector<int>{out->m_linkI1, out->m_linkJ1, out->m_linkI2, out->m_linkJ2}),
              (std::vector<int>{1, 7, 2, 8}));
    EXPECT_EQ(in->m_option, 7);
    EXPECT_EQ(out->m_option, 7);
    // The codes 94 and 95 are not in ".culvt"; they follow from the place in the pair, inlet line
    // first and outlet line second.
    EXPECT_EQ(in->m_sedimentType, 94);
    EXPECT_EQ(out->m_sedimentType, 95);
    // A culvert line carries three values; the rest of the eleven are filled with zeros.
    EXPECT_EQ(Series(*out), (std::vector<double>{1.25, 0.5, 2, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Every reader puts its entries at the head, so a second round restores the order.
    c.WriteAll();
    c.ReadAll();
    // One read turns the two dikes around, so the write before the second read stored them
    // reversed. That read turns them back, and this write must give the first texts again.
    c.WriteAll();
    EXPECT_EQ(c.Read(".ldk"), kLdk);
    EXPECT_EQ(c.Read(".weir"), kWeir);
    EXPECT_EQ(c.Read(".culvt"), kCulvt);
}

TEST(StructureFiles, ReadingTheDikeFileDiscardsEveryStructure)
{
    StructureCase c;
    AddEveryKind(c);
    // The text ends after the first section. A missing second count is accepted as no kind -2
    // structures.
    c.Write(".ldk", "1\n1\t1\t1\t4\n");
    EXPECT_EQ(c.manager.ReadOneLineDikeFile(c.WideCaseFile(".ldk")), 1);
    ASSERT_EQ(c.Structures().GetStringCount(), 1);
    EXPECT_EQ(c.Structures().GetHead()->m_kind, -1);
    // The manager's pointer and the data set's named entry must be one and the same set, or edits
    // and lookups would part ways.
    EXPECT_EQ(c.manager.m_structureStrings, c.DataSet().GetNodeStringSet(L"OneLineDike"));
    // The current structure has to move to the new head, since the one it named before is
    // discarded.
    EXPECT_EQ(c.manager.m_currentStructure, c.Structures().GetHead());
}

TEST(StructureFiles, EmptyAndHalfPlacedSets)
{
    StructureCase c;
    // With no structures at all ".ldk" comes out empty, without even its two zero counts, whereas
    // the other files still hold a count of 0.
    c.WriteAll();
    // An empty set leaves no stale levees or culverts behind.
    EXPECT_EQ(c.Read(".ldk"), "");
    EXPECT_EQ(c.Read(".levee"), "0\n");
    EXPECT_EQ(c.Read(".weir"), "0\n");
    EXPECT_EQ(c.Read(".culvt"), "0\n");

    // A lone inlet: its links keep the default -1, so it counts as half-placed.
    c.Structures({{.kind = -9, .code = 94, .number = 3, .i1 = 1, .j1 = 1, .i2 = 2, .j2 = 2}});
    c.WriteAll();
    EXPECT_EQ(c.Read(".culvt"), "0\n");
    EXPECT_EQ(c.Read(".weir"), "0\n");
    c.ReadAll();
    // The inlet was never written, and reading the dike file empties the set, so nothing is left
    // of it.
    EXPECT_EQ(c.Structures().GetStringCount(), 0);
}

TEST(StructureFiles, AnUnknownWeirCodeIsReadPastWithKindZero)
{
    StructureCase c;
    // Code 4 stands for no known gate. Its corner and value lines must still be consumed, or the
    // second entry would be parsed from the wrong place.
    c.Write(".weir", "2\n0\n4\t1\n1\t1\t3\t3\n1\t2\t3\t4\n5\t6\t7\n"
                     "1\n0\t2\n4\t4\t6\t6\n9\t8\t7\t6\n5\t4\t3\n");
    c.Write(".culvt", "0\n");
    EXPECT_EQ(c.manager.ReadWeirAndCulvertFiles(c.WideCaseFile(".weir")), 1);
    ASSERT_EQ(c.Structures().GetStringCount(), 2);
    const CWHBndNodeString& weir = *c.Structures().GetHead();
    EXPECT_EQ(weir.m_kind, -5);
    // Seven values come from the file, and the last four are padded with zeros.
    EXPECT_EQ(Series(weir), (std::vector<double>{9, 8, 7, 6, 5, 4, 3, 0, 0, 0, 0}));
    // Entries go in at the head, so the first one in the file ends up at the back.
    const CWHBndNodeString& unknown = *c.Structures().GetStrings().back();
    EXPECT_EQ(unknown.m_kind, 0);
    EXPECT_EQ(unknown.m_sedimentType, 4);
    EXPECT_TRUE(Series(unknown).empty());
}

TEST(StructureFiles, AMissingCulvertFileKeepsTheGates)
{
    StructureCase c;
    c.Write(".weir", "1\n0\n6\t1\n1\t1\t3\t3\n1\t2\t3\t4\n5\t6\t7\n");
    // The answer is 0 because of the absent ".culvt", yet the gate already read from ".weir" stays
    // in the set.
    EXPECT_EQ(c.manager.ReadWeirAndCulvertFiles(c.WideCaseFile(".weir")), 0);
    EXPECT_EQ(c.Structures().GetStringCount(), 1);
    // A dike file that cannot be opened must fail before the set is discarded.
    EXPECT_EQ(c.manager.ReadOneLineDikeFile(c.WideCaseFile(".missing")), 0);
    EXPECT_EQ(c.Structures().GetStringCount(), 1);
}

TEST(StructureFiles, BadFilesAreReportedAndChangeNothing)
{
    // The rows include lines cut short, a letter among numbers, a negative count, counts larger
    // than the entries that follow, 2147483648 (one more than a 32-bit int holds) and a code 3
    // gate with seven of its eleven values.
    const struct {
        const char* suffix;
        const char* text;
        const wchar_t* message;
    } cases[] = {
        {".ldk", "1\n1\t1\t2\n", L"Invalid one line dike file (.ldk) !"},
        {".ldk", "2147483648\n", L"Invalid one line dike file (.ldk) !"},
        {".ldk", "99999999\n1\t1\t1\t3\n", L"Invalid one line dike file (.ldk) !"},
        {".ldk", "1\n1\t1\tx\t3\n", L"Invalid one line dike file (.ldk) !"},
        {".levee", "1\n1\t1\t2\t1\t1\n1\n0.1\t0.2\n", L"Invalid levee breaching file (.levee) !"},
        {".levee", "-1\n", L"Invalid levee breaching file (.levee) !"},
        {".weir", "1\n2147483648\n6\t1\n1\t1\t3\t3\n0\t0\t0\t0\n0\t0\t0\n", L"Invalid weir file (.weir) !"},
        {".weir", "1\n0\n3\t1\n1\t1\t3\t3\n0\t0\t0\t0\n0\t0\t0\n", L"Invalid weir file (.weir) !"},
        {".culvt", "2\n1\n1\n1\t1\t2\t2\t1\t1\t1\t2147483648\n3\t3\t4\t4\t1\t1\t1\t5\n",
         L"Invalid culvert file (.culvt) !"},
        {".culvt", "2\n5\n1\n1\t1\t2\t2\t1\t1\t1\t5\n3\t3\t4\t4\t1\t1\t1\t5\n", L"Invalid culvert file (.culvt) !"},
        {".pdis", "1\n2\n1\n5\n1\t1\t1\t1\t2\n0\t1\n", L"Invalid point discharge file (.pdis) !"},
        {".pdis", "1\n2\n1\n-1\n1\t1\t1\t1\t2\n0\t1\n", L"Invalid point discharge file (.pdis) !"},
        {".pdis", "1\n2\n1\n1\n1\t1\t1\t1\t100000000\n0\t1\n", L"Invalid point discharge file (.pdis) !"},
        {".pdis", "1\n2\n1\n0\n1\t1\t1\t1\t2000000\n", L"Invalid point discharge file (.pdis) !"},
        {".pdis", "1\n2\n1\n2\n1\t1\t1\t1\t2\n0\t1\t1\n3600\n", L"Invalid point discharge file (.pdis) !"},
        {".pdis", "1\n2\n1000000\n0\n1\t1\t1\t1\t0\n", L"Invalid point discharge file (.pdis) !"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(std::string(t.suffix) + ": " + t.text);
        // A fresh case for each row keeps files and recorded messages of one row from counting in
        // the next.
        StructureCase c;
        // One structure and one discharge exist beforehand, so a reader that cleared or extended a
        // set before finding the error would be noticed.
        c.Structures({{.kind = -1, .i1 = 1, .j1 = 1, .i2 = 1, .j2 = 5}});
        c.manager.m_dischargeStrings->AddString()->SetIndexRange(2, 2, 3, 3);
        // The pointers are kept as well as the counts, because a new set that happened to hold one
        // string would pass a count check alone.
        CWHBndNodeStringSet* structures = c.manager.m_structureStrings;
        CWHBndNodeStringSet* discharges = c.manager.m_dischargeStrings;
        c.Write(t.suffix, t.text);
        EXPECT_EQ(c.ReadOne(t.suffix), 0);
        EXPECT_EQ(c.manager.m_structureStrings, structures);
        EXPECT_EQ(c.manager.m_dischargeStrings, discharges);
        EXPECT_EQ(structures->GetStringCount(), 1);
        EXPECT_EQ(discharges->GetStringCount(), 1);
        // ASSERT stops here when there is no message, since the next lines index the first one.
        ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
        // rfind with position 0 tests for a prefix, so the message may go on with details after
        // the expected text.
        EXPECT_EQ(c.seams.messageBox.Calls()[0].text.rfind(t.message, 0), 0u) << c.seams.messageBox.Calls()[0].text;
        EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Error");
    }
}

TEST(StructureFiles, EntriesOutsideTheMeshAreLeftOutAndReportedOnce)
{
    // Node numbers 1 to 10 are valid. Of the three dikes in the first row, those at 11 and 0 go,
    // and the line at 10 stays, giving 2. In ".culvt" one bad corner removes both ends of its
    // pair, so the second pair alone makes 2.
    const struct {
        const char* suffix;
        const char* text;
        int kept;  // strings of the file's set afterwards
    } cases[] = {
        {".ldk", "3\n1\t1\t1\t3\n11\t11\t1\t3\n0\t0\t1\t3\n1\n1\t3\t10\t10\n", 2},
        {".levee", "2\n1\t1\t11\t1\t2\n1\n1\t1\t1\t1\t1\t1\n1\t1\t2\t1\t2\n1\n1\t1\t1\t1\t1\t1\n", 1},
        {".weir", "2\n0\n6\t1\n1\t0\t3\t3\n0\t0\t0\t0\n0\t0\t0\n1\n6\t1\n1\t1\t3\t3\n0\t0\t0\t0\n0\t0\t0\n", 1},
        {".culvt",
         "2\n2\n1\n1\t1\t2\t2\t1\t1\t1\t5\n3\t3\t4\t11\t1\t1\t1\t5\n1\n1\t1\t2\t2\t1\t1\t1\t6\n3\t3\t4\t4\t1\t1\t1\t6\n",
         2},
        {".pdis", "2\n1\n2\n1\n1\t1\t1\t11\t1\n0\t1\n0\n2\t2\t2\t2\t0\n", 1},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.suffix);
        StructureCase c;
        c.Write(t.suffix, t.text);
        // Leaving entries out still counts as a successful read, unlike a malformed file.
        EXPECT_EQ(c.ReadOne(t.suffix), 1);
        const CWHBndNodeStringSet& set =
            std::string(t.suffix) == ".pdis" ? *c.manager.m_dischargeStrings : c.Structures();
        EXPECT_EQ(set.GetStringCount(), t.kept);
        // The ".ldk" row drops two dikes, so this also shows that there is one message per file,
        // not one per entry.
        ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
        EXPECT_NE(c.seams.messageBox.Calls()[0].text.find(L"outside the mesh of 10 x 10 nodes"), std::wstring::npos);
    }
}

TEST(StructureFiles, TheWritersAnswerWhetherTheFileWasWritten)
{
    StructureCase c;
    AddEveryKind(c);
    EXPECT_TRUE(c.manager.WriteOneLineDikeFile(c.WideCaseFile(".ldk")));
    const std::string path = orva::Narrow(c.WideCaseFile(".ldk"));
    std::filesystem::remove(path);
    // A file cannot be renamed over a folder, so the write is bound to fail here.
    std::filesystem::create_directories(path);  // a folder where the file goes
    EXPECT_FALSE(c.manager.WriteOneLineDikeFile(c.WideCaseFile(".ldk")));
    EXPECT_TRUE(std::filesystem::is_directory(orva::Narrow(c.WideCaseFile(".ldk"))));
}

// The structure and discharge writers replace their files through a temporary file and a
// rename: a link that kept the old file (the case folder's snapshot while Run Simulation
// writes) keeps the old content, and a write the disk cannot take leaves the old file whole.
TEST(StructureFiles, TheWritersReplaceTheirFilesAndNeverRewriteThemInPlace)
{
    // The ".weir" and ".culvt" rows call the same writer but watch different files, so both of its
    // outputs are checked.
    const struct {
        const char* suffix;
        std::function<void(StructureCase&)> write;
    } cases[] = {
        {".ldk", [](StructureCase& c) { c.manager.WriteOneLineDikeFile(c.WideCaseFile(".ldk")); }},
        {".levee", [](StructureCase& c) { c.manager.WriteLeveeBreachFile(c.WideCaseFile(".levee")); }},
        {".weir", [](StructureCase& c) { c.manager.WriteWeirAndCulvertFiles(c.WideCaseFile(".weir")); }},
        {".culvt", [](StructureCase& c) { c.manager.WriteWeirAndCulvertFiles(c.WideCaseFile(".weir")); }},
        {".pdis", [](StructureCase& c) { c.manager.WritePointDischargeFile(c.WideCaseFile(".pdis")); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.suffix);
        StructureCase c;
        AddEveryKind(c);
        // The ".pdis" row needs a discharge set to write, even though AddEveryKind puts nothing in
        // it.
        ASSERT_NE(c.manager.m_dischargeStrings, nullptr);
        const std::string path = c.CaseFile(k.suffix), kept = c.CaseFile(std::string(k.suffix) + ".kept");
        c.Write(k.suffix, "old file\n");
        // A hard link gives the same file a second name. Writing in place would change the text
        // under both names, while a rename moves just the first name to a new file.
        ASSERT_EQ(link(path.c_str(), kept.c_str()), 0);
        k.write(c);
        const std::string written = c.Read(k.suffix);
        EXPECT_NE(written, "old file\n");
        EXPECT_EQ(c.Read(std::string(k.suffix) + ".kept"), "old file\n");

        c.Write(k.suffix, "old file\n");
        {
            // The inner block confines the limit to this one write, so it is lifted before the
            // checks.
            orva::test::FileSizeLimit full(1);
            k.write(c);
        }
        EXPECT_EQ(c.Read(k.suffix), "old file\n");
        // A failed write must also clean up after itself, leaving no temporary file in the case
        // folder.
        for (const auto& entry : std::filesystem::directory_iterator(orva::ParentFolder(path)))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}
