// The chemical result text and history: the layered fields, refused headers, bed-layer
// counts below and above L, ranges from 0, the frame text and the export.
#include <gtest/gtest.h>

#include "datastore/display_names.h"
#include "datastore/vector_field.h"
#include "platform/paths.h"
#include "tests/results_flow/flow_case_fixture.h"

namespace r = orva::test::results;
namespace dn = display_name;

namespace {

// 3 x 2 with node (2, 1) inactive and (0, 0) a boundary node: 5 record nodes. L = 2; node
// (1, 0) has no bed layers and node (0, 1) has three.
struct ChCase : FlowCase {
    // The types have to be set before Nodes() is taken, because the generated files get one record
    // for each node that is not inactive. The boundary node (0, 0) therefore has a record and (2,
    // 1) has none.
    ChCase() : FlowCase(3, 2)
    {
        SetType(2, 1, r::kInactive);
        SetType(0, 0, r::kBoundary);
        global->m_chemicalBedLayerCount = 2;
        ch.nodes = Nodes();
        ch.option = 3;
        // The numbers are chosen so that a value shows where it came from. In frame 1, layer 2 of
        // node (0, 1) has the concentration 10 x 2 + 1 = 21, and the water of node (2, 0) has 1 +
        // 1 + 0.5 = 2.5.
        ch.values = [](int f, int i, int j) {
            r::ChemicalNode n;
            n.number = i + 3 * j;
            n.concentration = 1.0 + f + 0.25 * i;
            n.dissolved = 0.5;
            n.particulate = 0.25 + j;
            n.source = -0.125 * f;
            const int b = i == 1 && j == 0 ? 0 : (i == 0 && j == 1 ? 3 : 2);
            for (int k = 1; k <= b; ++k)
                n.layers.push_back({10.0 * k + f, 0.125 * k, 0.25 * k, 100.0 * k, 0.5 * k});
            return n;
        };
    }
    // Component k counts from 0, so layer 2 is k = 1. A missing vector or component gives -999,
    // which none of the expected values equals, so the check fails instead of following a null
    // pointer.
    double Component(const wchar_t* vector, int k, int i, int j)
    {
        CWHVectorField* v = manager.m_fieldSet->GetVectorField(vector);
        CWHScalarField* c = v ? v->GetComponentAt(k) : nullptr;
        return c ? c->GetValue(i + 3 * j) : -999.0;
    }
    // The frames are generated when this is called, so a test changes ch.values or ch.time first.
    // Frames count from 1, and the text in tail is passed on to the writer.
    std::string WriteHistory(int frames, const std::string& tail = {})
    {
        const std::string path = CaseFile(".ch_his");
        r::WriteFrames(path, frames, [this](int f) { return ch.Frame(f); }, tail);
        return path;
    }
    r::Chemical ch;
};

}

// Loads a generated result text, checks the fields against the formulas of ChCase, then saves and
// loads again to show which parts of the file outlive the two layers held by the fields.
TEST(ChemicalResults, LoadStoresLayersUpToLAndSaveDeclaresL)
{
    ChCase c;
    const std::string path = c.Write("proj.ch_mdw", c.ch.ResultText());
    ASSERT_TRUE(c.manager.LoadChemicalResults(c.Wide(path), L"mesh"));
    EXPECT_EQ(c.global->m_chemicalResultState, 1);
    EXPECT_EQ(c.manager.m_parameters->m_chemicalSimulationOption, 3);
    EXPECT_EQ(c.manager.m_fieldSlots[38], c.Field(dn::kConcentrationWater));
    // The text holds the values of frame 1: 1 + 1 + 0.25 x 0 = 2.
    EXPECT_DOUBLE_EQ(c.Value(dn::kConcentrationWater, 0, 0), 2.0);  // boundary node
    EXPECT_DOUBLE_EQ(c.Value(dn::kParticulateFractionWater, 1, 1), 1.25);
    // b = 0: zeros; b = 3 > L: layers 1 and 2 stored, the fractions of layer 3 kept.
    EXPECT_EQ(c.Value(dn::kDissolvedFractionBed, 1, 0), 0.0);
    EXPECT_EQ(c.Component(dn::kConcentrationBed, 0, 1, 0), 0.0);
    // 0.125 x 3: the bed fraction is one value for a node, and the last layer read leaves its
    // value there, even a layer above L.
    EXPECT_DOUBLE_EQ(c.Value(dn::kDissolvedFractionBed, 0, 1), 0.375);
    EXPECT_DOUBLE_EQ(c.Component(dn::kConcentrationBed, 1, 0, 1), 21.0);
    EXPECT_DOUBLE_EQ(c.Component(dn::kConcentrationBedPerKg, 0, 2, 0), 100.0);
    CWHVectorField* bed = c.manager.m_fieldSet->GetVectorField(dn::kSourceTermsBed);
    ASSERT_EQ(bed->GetComponentCount(), 2);
    EXPECT_EQ(bed->GetComponentAt(1)->GetName(), L"Layer 2");
    EXPECT_EQ(bed->GetComponentAt(1)->GetLabel(), L"mesh");
    EXPECT_EQ(bed->GetComponentAt(1)->m_time, 100.0);

    const std::string saved = c.CaseFile("_Run-2.ch_mdw");
    ASSERT_TRUE(c.manager.SaveChemicalResults(c.Wide(saved)));
    const std::vector<std::string> lines = FlowCase::Lines(saved);
    // One header line, then five lines for each of the five record nodes: the number, the water
    // values, the layer count and L = 2 layer lines.
    ASSERT_EQ(lines.size(), 1u + 5u * 5u);
    EXPECT_EQ(lines[0], "100\t3");
    EXPECT_EQ(lines[1], "0");
    EXPECT_EQ(lines[2], "2\t0.5\t0.25\t-0.125");
    EXPECT_EQ(lines[3], "2");
    // Every layer line carries its own bed fractions as read, though the fields show the
    // last layer's.
    EXPECT_EQ(lines[4], "11\t0.125\t0.25\t100\t0.5");
    EXPECT_EQ(lines[5], "21\t0.25\t0.5\t200\t1");
    EXPECT_EQ(lines[6], "1");  // the b = 0 node written with L layers of zeros
    EXPECT_EQ(lines[8], "2");
    EXPECT_EQ(lines[10], "0\t0\t0\t0\t0");
    ASSERT_TRUE(c.manager.LoadChemicalResults(c.Wide(saved), L"mesh"));
    // Node (2, 0) has exactly L layers, so its second layer comes back unchanged: 10 x 2 + 1.
    EXPECT_DOUBLE_EQ(c.Component(dn::kConcentrationBed, 1, 2, 0), 21.0);
}

// Each refusal must come before the first change to the fields, the parameters or the result
// state, and must tell the user exactly once.
TEST(ChemicalResults, RefusedFilesLeaveTheFieldsAsTheyWere)
{
    // The texts follow the order of the result file: time and option, then for a node its number,
    // four water values, the layer count b and five values a layer. The last case ends after three
    // of those five.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"time below -1000", "-1001\t2\n"},
        {"time beyond 1e40", "2e40\t2\n"},
        {"negative option", "100\t-1\n"},
        {"missing file", ""},
        {"b = -1", "100\t2\n0\n1\t2\t3\t4\n-1\n"},
        {"b = 2^31 - 1", "100\t2\n0\n1\t2\t3\t4\n2147483647\n1\t2\t3\t4\t5\n"},
        {"cut short", "100\t2\n0\n1\t2\t3\t4\n2\n1\t2\t3\n"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        ChCase c;
        // A field filled with 7 stands for results loaded earlier. None of the texts holds a 7, so
        // a value that slipped in would show.
        c.manager.m_fieldSet->AddScalarField(dn::kConcentrationWater, 38, 3, 2, 1, 7.0);
        c.global->m_chemicalResultState = 1;
        // The empty text marks the missing file: nothing is written, and the load has to fail on
        // opening it.
        if (!k.text.empty())
            c.Write("proj.ch_mdw", k.text);
        EXPECT_FALSE(c.manager.LoadChemicalResults(c.Wide(c.CaseFile(".ch_mdw")), L"mesh"));
        EXPECT_EQ(c.Messages().size(), 1u);
        EXPECT_EQ(c.Value(dn::kConcentrationWater, 1, 1), 7.0);
        EXPECT_EQ(c.Field(dn::kDissolvedFractionWater), nullptr);
        // None of the headers declares option 1, so a 1 here shows that no header value was taken
        // over.
        EXPECT_EQ(c.manager.m_parameters->m_chemicalSimulationOption, 1);
    }
}

// Opening measures the frame size on frame 1 and gathers the ranges over all four frames; the
// frames are then read one by one, first to the fields and then also to a text.
TEST(ChemicalHistory, FramesFollowFrameOnesLayerCountsAndRangesIncludeZero)
{
    ChCase c;
    ASSERT_TRUE(c.manager.OpenChemicalHistory(c.Wide(c.WriteHistory(4))));
    ASSERT_TRUE(c.Messages().empty());
    const CHistoryChannel& channel = c.manager.History(kChemicalHistory);
    // Layers 2 + 0 + 2 + 2 + 3: 12 + 5 x 24 + 9 x 20.
    EXPECT_EQ(channel.m_frameSize, 12 + 120 + 180);
    EXPECT_EQ(channel.m_frameCount, 4);
    EXPECT_EQ(c.manager.m_parameters->m_chemicalSimulationOption, 3);
    const CWHScalarField* water = c.Field(dn::kConcentrationWater);
    EXPECT_EQ(water->m_dataMin, 0.0);  // every value is above 0
    // The largest water value is that of frame 4 at i = 2: 1 + 4 + 0.5.
    EXPECT_DOUBLE_EQ(water->m_dataMax, 5.5);
    // The source is -0.125 x f, so frame 4 gives the minimum -0.5, and the zero that is counted in
    // becomes the maximum.
    EXPECT_DOUBLE_EQ(c.Field(dn::kSourceTermsWater)->m_dataMin, -0.5);
    EXPECT_EQ(c.Field(dn::kSourceTermsWater)->m_dataMax, 0.0);

    c.manager.ReadChemicalHistoryFrame(0, 4, L"", 0, 0.0, 0.0);
    // Layer 2 of frame 4: 10 x 2 + 4.
    EXPECT_DOUBLE_EQ(c.Component(dn::kConcentrationBed, 1, 0, 1), 24.0);
    EXPECT_EQ(water->m_time, 400.0);
    EXPECT_EQ(water->m_displayMin, 0.0);
    EXPECT_DOUBLE_EQ(water->m_displayMax, 5.5);
    // Range mode 2 takes the two bounds given in the call instead of the values of the frame.
    c.manager.ReadChemicalHistoryFrame(0, 2, L"", 2, -3.0, 3.0);
    EXPECT_EQ(c.Field(dn::kParticulateFractionBed)->m_displayMin, -3.0);

    // The frame text and the export carry the values as read.
    const std::string frame = c.CaseFile("_frame.txt");
    // With 1 as the first argument the frame is also written to the named file, while the fields
    // still move to frame 3.
    c.manager.ReadChemicalHistoryFrame(1, 3, c.Wide(frame), 0, 0.0, 0.0);
    EXPECT_EQ(water->m_time, 300.0);
    std::vector<std::string> lines = FlowCase::Lines(frame);
    // The header, three lines for each of the five nodes and one line for each of the 9 layers.
    // Unlike the saved result text, this one keeps the third layer of node (0, 1) and adds none to
    // node (1, 0).
    ASSERT_EQ(lines.size(), 1u + 5u * 3u + 9u);
    EXPECT_EQ(lines[0], "3.00000000e+02\t3");
    EXPECT_EQ(lines[1], "0");
    EXPECT_EQ(lines[2], "4.00000000e+00\t5.00000000e-01\t2.50000000e-01\t-3.75000000e-01");
    EXPECT_EQ(lines[3], "2");
    const std::string out = c.CaseFile("_ch.txt");
    ASSERT_TRUE(c.manager.ExportChemicalHistory(c.Wide(out)));
    lines = FlowCase::Lines(out);
    // The first line is the frame count; each frame then takes 1 + 15 + 9 = 25 lines, so frame 2
    // starts at index 26 and index 100 is the last layer line of frame 4.
    ASSERT_EQ(lines.size(), 1u + 4u * 25u);
    EXPECT_EQ(lines[0], "4");
    EXPECT_EQ(lines[26], "2.00000000e+02\t3");
    EXPECT_EQ(lines[100], "2.40000000e+01\t2.50000000e-01\t5.00000000e-01\t2.00000000e+02\t1.00000000e+00");
}

// Frames are found by a fixed size, so one with other layer counts would shift everything behind
// it. The frames before it stay usable.
TEST(ChemicalHistory, AFrameWithOtherLayerCountsEndsTheFrames)
{
    ChCase c;
    // The copy is needed: the new function calls the old one, and by going through c.ch.values it
    // would call itself without end.
    const auto values = c.ch.values;
    c.ch.values = [values](int f, int i, int j) {
        r::ChemicalNode n = values(f, i, j);
        // Node (1, 0) gets one layer instead of none, which makes frame 3 longer by 20 bytes and
        // puts the end of the file off a whole number of frames.
        if (f == 3 && i == 1 && j == 0)
            n.layers.push_back({1, 1, 1, 1, 1});
        return n;
    };
    ASSERT_TRUE(c.manager.OpenChemicalHistory(c.Wide(c.WriteHistory(4))));
    ASSERT_EQ(c.Messages().size(), 2u);  // the cut end, then the changed layers
    EXPECT_NE(c.Messages()[1].find(L"frame 3"), std::wstring::npos);
    EXPECT_EQ(c.manager.History(kChemicalHistory).m_frameCount, 2);
}

// A history whose first frame cannot be walked with the node records of the mesh is refused with
// one message that names the file and the record node where it stopped.
TEST(ChemicalHistory, RefusedHistoriesAndExportsBeforeOpening)
{
    // Three frames of a mesh of two record nodes, whose second water value (4.0f) stands
    // where this mesh's third record node keeps its layer count.
    auto otherMesh = [](ChCase& c) {
        // Works on a copy, so the layout of the case itself keeps its nodes and values.
        r::Chemical other = c.ch;
        other.nodes = r::NodeTypes::Uniform(2, 1);
        other.values = [](int, int i, int) {
            r::ChemicalNode n;
            n.number = i;
            // A frame of the other mesh is 12 + 2 x 44 = 100 bytes. This mesh walks through it as
            // two nodes of one layer and looks for the third count at byte 120. That is the
            // dissolved value of the first node in frame 2, and 4.0f read as an integer is
            // 1082130432.
            n.dissolved = 4.0;
            n.layers = {{1, 0.5, 0.5, 3, 0}};
            return n;
        };
        return other.Frame(1) + other.Frame(2) + other.Frame(3);
    };
    const std::wstring unfit = L"does not fit the current mesh: in frame 1, record node ";
    const struct {
        const char* what;
        // Called with the case about to be tested, so a function may change its layout before
        // making the bytes. In frame 1 the count of the first node lies at 12 + 20 = 32, which is
        // where the two bad counts are put. The cut at 100 falls right after node 2: 12 + 64 + 24.
        std::function<std::string(ChCase&)> bytes;
        std::wstring told;
    } cases[] = {
        {"first time below -1000", [](ChCase& c) { c.ch.time = [](int) { return -2000.0; }; return c.ch.Frame(1); },
         L"holds no frame."},
        {"b = -1", [](ChCase& c) { return c.ch.Frame(1).substr(0, 32) + std::string("\xff\xff\xff\xff", 4) + c.ch.Frame(1).substr(36); },
         unfit + L"1 of 5 declares -1 bed layers (0 to 1000 are read)."},
        {"b = 2^31 - 1", [](ChCase& c) { return c.ch.Frame(1).substr(0, 32) + std::string("\xff\xff\xff\x7f", 4) + c.ch.Frame(1).substr(36); },
         unfit + L"1 of 5 declares 2147483647 bed layers (0 to 1000 are read)."},
        {"cut in frame 1", [](ChCase& c) { return c.ch.Frame(1).substr(0, 100); }, unfit + L"3 of 5 is cut short."},
        {"another mesh's history", otherMesh, unfit + L"3 of 5 declares 1082130432 bed layers (0 to 1000 are read)."},
        {"another mesh's first frame alone", [&](ChCase& c) { return otherMesh(c).substr(0, 12 + 2 * 44); },
         unfit + L"3 of 5 is cut short."},
        {"empty", [](ChCase&) { return std::string(); }, L"holds no frame."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        ChCase c;
        c.manager.m_fieldSet->AddScalarField(dn::kConcentrationWater, 38, 3, 2, 1, 7.0);
        const std::string path = c.Write("proj.ch_his", k.bytes(c));
        EXPECT_FALSE(c.manager.OpenChemicalHistory(c.Wide(path)));
        ASSERT_EQ(c.Messages().size(), 1u);
        EXPECT_EQ(c.Messages()[0].rfind(L"Fail to load chemical history file !\n", 0), 0u) << orva::Narrow(c.Messages()[0]);
        EXPECT_NE(c.Messages()[0].find(c.Wide(path)), std::wstring::npos) << orva::Narrow(c.Messages()[0]);
        EXPECT_NE(c.Messages()[0].find(k.told), std::wstring::npos) << orva::Narrow(c.Messages()[0]);
        EXPECT_EQ(c.Value(dn::kConcentrationWater, 0, 0), 7.0);
        EXPECT_EQ(c.Field(dn::kSourceTermsWater), nullptr);
        const std::string out = c.CaseFile("_ch.txt");
        // A refused history leaves nothing to export, and the export must find that out before it
        // creates its file.
        EXPECT_FALSE(c.manager.ExportChemicalHistory(c.Wide(out)));
        EXPECT_FALSE(orva::IsRegularFile(out));
    }
}
