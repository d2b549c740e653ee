// The cohesive-sediment result text, history and bed-id file: the class and layer
// components, the ".id_bed" beside the file, round trips, C = 0, a C changing between
// frames and vector fields made for other counts.
#include <gtest/gtest.h>

#include "datastore/display_names.h"
#include "datastore/vector_field.h"
#include "tests/results_flow/flow_case_fixture.h"

namespace r = orva::test::results;
namespace dn = display_name;

namespace {

// 3 x 2 with node (2, 1) inactive and (0, 0) a boundary node: 5 record nodes; C = 2 and
// Lc = 2.
struct CsCase : FlowCase {
    // As with any layout made from the mesh, the node types are set before Nodes() is taken; (2,
    // 1) then has no record.
    CsCase() : FlowCase(3, 2)
    {
        SetType(2, 1, r::kInactive);
        SetType(0, 0, r::kBoundary);
        global->m_cohesiveBedLayerCount = 2;
        cs.nodes = Nodes();
        // Each value can be traced to its frame, node, class and layer. In frame 1 node (1, 1) has
        // the total 1 + 1 + 0.25 = 2.25, the classes 0.5 and 0.25, and in layer 2 the thickness
        // 0.25 and the fractions 0.75 and 0.5.
        cs.values = [](int f, int i, int j) {
            r::CohesiveNode n;
            n.total = 1.0 + f + 0.25 * i;
            n.classes = {0.5 * f, 0.25 * j};
            for (int l = 1; l <= 2; ++l)
                n.layers.push_back({0.125 * l, 1000.0 + f, 0.5 + j, {0.75, 0.25 * l}});
            return n;
        };
    }
    // Gives null both for a missing vector and for an index past its end, so a test can ask for a
    // component that a wrong count never made.
    CWHScalarField* Component(const wchar_t* vector, int k)
    {
        CWHVectorField* v = manager.m_fieldSet->GetVectorField(vector);
        return v && k < v->GetComponentCount() ? v->GetComponentAt(k) : nullptr;
    }
    double ComponentValue(const wchar_t* vector, int k, int i, int j)
    {
        CWHScalarField* c = Component(vector, k);
        return c ? c->GetValue(i + 3 * j) : -999.0;
    }
    // A missing vector gives -1, which keeps it apart from a vector that has no components.
    int Components(const wchar_t* vector)
    {
        CWHVectorField* v = manager.m_fieldSet->GetVectorField(vector);
        return v ? v->GetComponentCount() : -1;
    }
    // The sample id is i + 1 and the bed id 10 x j, so node (1, 1) has 2 and 10 and the two
    // columns cannot be mistaken for each other.
    void WriteIds() { Write("proj.id_bed", r::BedIdText(cs.nodes, [](int i, int j) { return std::pair{i + 1, 10 * j}; })); }
    // Writes what cs yields at the time of the call, with frames counted from 1, and returns the
    // path to open.
    std::string WriteHistory(int frames, const std::string& name = "proj.cs_con")
    {
        const std::string path = c_str(name);
        r::WriteFrames(path, frames, [this](int f) { return cs.Frame(f, 5.0); });
        return path;
    }
    std::string c_str(const std::string& name) const { return folder / ("proj_Case-1/" + name); }
    r::Cohesive cs;
};

}

// The class count is taken from the file and sets how many components are made. The ids come from
// a second file, found by the project's name and not by that of the result file.
TEST(CohesiveResults, LoadReadsTheClassesLayersAndTheBedIdsUnderTheProjectName)
{
    CsCase c;
    c.WriteIds();
    // The 7 is there for the inactive node: it has no record, so a load into the existing field
    // must leave its value alone.
    c.manager.m_fieldSet->AddScalarField(dn::kCohesiveTotalConcentration, 47, 3, 2, 1, 7.0);
    // The name differs from the project's on purpose. A search for the ids under "Run-3_other"
    // would find nothing.
    const std::string path = c.Write("Run-3_other.cs_mdw", c.cs.ResultText(99.0));
    ASSERT_TRUE(c.manager.LoadCohesiveResults(c.Wide(path)));
    ASSERT_TRUE(c.Messages().empty());
    EXPECT_EQ(c.manager.m_cohesiveClassCount, 2);
    EXPECT_EQ(c.global->m_cohesiveClassCount, 2);
    EXPECT_EQ(c.manager.m_fieldSlots[47], c.Field(dn::kCohesiveTotalConcentration));
    EXPECT_DOUBLE_EQ(c.Value(dn::kCohesiveTotalConcentration, 0, 0), 2.0);  // boundary node
    EXPECT_EQ(c.Value(dn::kCohesiveTotalConcentration, 2, 1), 7.0);       // inactive
    EXPECT_DOUBLE_EQ(c.ComponentValue(dn::kCohesiveFractionalConcentration, 1, 1, 1), 0.25);
    EXPECT_DOUBLE_EQ(c.ComponentValue(dn::kCohesiveBedLayerThickness, 1, 2, 0), 0.25);
    EXPECT_DOUBLE_EQ(c.ComponentValue(dn::kCohesiveDryDensity, 0, 2, 0), 1001.0);
    EXPECT_DOUBLE_EQ(c.ComponentValue(dn::kCohesiveBedShearStrength, 1, 0, 1), 1.5);
    // The fractions run through the classes inside each layer, so layer 2, class 2 of two classes
    // is component (2 - 1) x 2 + 1 = 3. Its value is 0.25 x 2.
    EXPECT_DOUBLE_EQ(c.ComponentValue(dn::kCohesiveFractions, 3, 1, 0), 0.5);
    EXPECT_EQ(c.Components(dn::kCohesiveFractions), 4);
    EXPECT_EQ(c.Component(dn::kCohesiveFractions, 2)->GetName(), L"Layer 2_Class 1");
    EXPECT_EQ(c.Component(dn::kCohesiveFractionalConcentration, 1)->GetName(), L"Class 2");
    EXPECT_EQ(c.Component(dn::kCohesiveDryDensity, 1)->GetName(), L"Layer 2");
    EXPECT_EQ(c.Component(dn::kCohesiveDryDensity, 1)->m_time, 100.0);
    EXPECT_EQ(c.Value(dn::kCohesiveSampleId, 1, 1), 2.0);
    EXPECT_EQ(c.Value(dn::kCohesiveId, 1, 1), 10.0);
    EXPECT_EQ(c.manager.m_fieldSlots[45], c.Field(dn::kCohesiveId));
}

// Follows the values through two round trips: save and load by a second case, then a history frame
// exported and loaded as a result file.
TEST(CohesiveResults, WrittenFilesAndExportedFramesLoadBackWithTheSameValues)
{
    CsCase c;
    c.WriteIds();
    ASSERT_TRUE(c.manager.LoadCohesiveResults(c.Wide(c.Write("proj.cs_mdw", c.cs.ResultText()))));
    // Index 4 is node (1, 1). Ids are written as whole numbers, so 3.75 comes back as 3.
    c.Field(dn::kCohesiveId)->SetValue(4, 3.75);
    // The result text carries six significant digits, so this value returns as 1.23457.
    c.manager.m_fieldSlots[47]->SetValue(1, 1.23456789);
    const std::string saved = c.c_str("run2/x.cs_mdw");
    c.Write("run2/.keep", "");
    ASSERT_TRUE(c.manager.SaveCohesiveResults(c.Wide(saved)));
    const std::vector<std::string> lines = FlowCase::Lines(saved);
    // A header line and nine lines for each of the five record nodes with two classes and two
    // layers.
    ASSERT_EQ(lines.size(), 1u + 5u * 9u);
    EXPECT_EQ(lines[0], "100\t2");
    EXPECT_EQ(lines[1], "0\t2");
    EXPECT_EQ(lines[2], "0.5\t0\t");
    EXPECT_EQ(lines[3], "0");
    EXPECT_EQ(lines[4], "0");
    EXPECT_EQ(lines[6], "0\t0.125\t1001\t0.5");
    EXPECT_EQ(lines[7], "0.75\t0.25\t");
    // The ids beside it, under the project's name, truncated.
    EXPECT_EQ(FlowCase::Lines(c.c_str("run2/proj.id_bed"))[4], "2\t3");

    // This case never writes ids of its own, so those it shows after loading can only come from
    // the file saved in run2.
    CsCase d;
    ASSERT_TRUE(d.manager.LoadCohesiveResults(d.Wide(saved)));
    EXPECT_DOUBLE_EQ(d.Value(dn::kCohesiveTotalConcentration, 1, 0), 1.23457);
    EXPECT_DOUBLE_EQ(d.ComponentValue(dn::kCohesiveFractions, 3, 1, 1), 0.5);
    EXPECT_EQ(d.Value(dn::kCohesiveId, 1, 1), 3.0);

    // A history frame exported by the frame reader loads as a result file.
    ASSERT_TRUE(d.manager.OpenCohesiveHistory(d.Wide(d.WriteHistory(3))));
    const std::string frame = d.c_str("frame.cs_mdw");
    // The 1 asks for the export of frame 3 to the named file. The fields take the values of that
    // frame as well, such as 1 + 3 + 0.5 = 4.5 at (2, 0).
    d.manager.ReadCohesiveHistoryFrame(1, 3, d.Wide(frame), 1, 0.0, 0.0);
    EXPECT_EQ(d.Field(dn::kCohesiveTotalConcentration)->m_time, 100.0);  // the export leaves the time
    EXPECT_DOUBLE_EQ(d.Value(dn::kCohesiveTotalConcentration, 2, 0), 4.5);
    // Spoils the value first; the 4.5 below must then come from the exported file and not from the
    // frame read before.
    d.Field(dn::kCohesiveTotalConcentration)->SetValue(2, -1.0);
    ASSERT_TRUE(d.manager.LoadCohesiveResults(d.Wide(frame)));
    // The time is in the exported file too, and loading it as a result does set the time of the
    // fields.
    EXPECT_EQ(d.Field(dn::kCohesiveTotalConcentration)->m_time, 300.0);
    EXPECT_DOUBLE_EQ(d.Value(dn::kCohesiveTotalConcentration, 2, 0), 4.5);
    EXPECT_DOUBLE_EQ(d.ComponentValue(dn::kCohesiveFractionalConcentration, 0, 2, 0), 1.5);
    EXPECT_DOUBLE_EQ(d.ComponentValue(dn::kCohesiveDryDensity, 1, 0, 1), 1003.0);
}

// With no classes there is nothing to make class components from, but the total and the layers
// must still be found at their right places in the text and in the frames.
TEST(CohesiveResults, NoClassesMakeNoClassComponentsButTheLayersAreRead)
{
    CsCase c;
    c.cs.classes = 0;
    ASSERT_TRUE(c.manager.LoadCohesiveResults(c.Wide(c.Write("proj.cs_mdw", c.cs.ResultText()))));
    EXPECT_EQ(c.manager.m_fieldSet->GetVectorField(dn::kCohesiveFractionalConcentration), nullptr);
    EXPECT_EQ(c.manager.m_fieldSet->GetVectorField(dn::kCohesiveFractions), nullptr);
    EXPECT_DOUBLE_EQ(c.Value(dn::kCohesiveTotalConcentration, 1, 1), 2.25);
    EXPECT_DOUBLE_EQ(c.ComponentValue(dn::kCohesiveBedShearStrength, 0, 1, 1), 1.5);
    ASSERT_TRUE(c.manager.OpenCohesiveHistory(c.Wide(c.WriteHistory(2))));
    // Without classes a node takes 12 bytes and each layer 16, so a frame has 12 + 5 x 44 = 232
    // bytes.
    EXPECT_EQ(c.manager.History(kCohesiveHistory).m_frameSize, 12 + 5 * (12 + 2 * 16));
    c.manager.ReadCohesiveHistoryFrame(0, 2, L"", 0, 0.0, 0.0);
    // Frame 2 gives 1000 + 2, which comes out right only if the reader steps over the nodes with
    // the class-free sizes.
    EXPECT_DOUBLE_EQ(c.ComponentValue(dn::kCohesiveDryDensity, 1, 0, 0), 1002.0);
}

// Opening gathers the ranges of the whole history and shows frame 1. Reading a frame then fits the
// display range of the concentrations to it, while the bed fields keep theirs.
TEST(CohesiveHistory, FramesShowTheirValuesAndRangeModeZeroTheConcentrationsOnly)
{
    CsCase c;
    c.WriteIds();
    // Vectors made for other counts are made afresh.
    c.manager.m_fieldSet->AddVectorField(dn::kCohesiveBedLayerThickness, 10, 5, 3, 2, 1);
    // One vector has too many components, 5 for 2 layers, and the other too few, 1 for 2 x 2
    // fractions. Reusing them would leave stale components or lack some.
    c.manager.m_fieldSet->AddVectorField(dn::kCohesiveFractions, 13, 1, 3, 2, 1);
    ASSERT_TRUE(c.manager.OpenCohesiveHistory(c.Wide(c.WriteHistory(4))));
    ASSERT_TRUE(c.Messages().empty());
    EXPECT_EQ(c.Components(dn::kCohesiveBedLayerThickness), 2);
    EXPECT_EQ(c.Components(dn::kCohesiveFractions), 4);
    const CHistoryChannel& channel = c.manager.History(kCohesiveHistory);
    // Each class adds 8 bytes to a node and 4 to each of its layers: 12 + 2 x 8 + 2 x (16 + 2 x 4)
    // = 76 a node, 392 a frame.
    EXPECT_EQ(channel.m_frameSize, 12 + 5 * (12 + 16 + 2 * 24));
    EXPECT_EQ(channel.m_frameCount, 4);
    EXPECT_EQ(c.Value(dn::kCohesiveSampleId, 2, 0), 3.0);
    CWHScalarField* total = c.Field(dn::kCohesiveTotalConcentration);
    EXPECT_DOUBLE_EQ(total->m_dataMin, 2.0);
    // The data range covers all frames, up to 1 + 4 + 0.5 in frame 4; the display range below
    // covers the shown frame 1 only, up to 1 + 1 + 0.5.
    EXPECT_DOUBLE_EQ(total->m_dataMax, 5.5);
    EXPECT_DOUBLE_EQ(total->m_displayMax, 2.5);
    EXPECT_DOUBLE_EQ(c.Component(dn::kCohesiveDryDensity, 0)->m_dataMax, 1004.0);

    CWHScalarField* density = c.Component(dn::kCohesiveDryDensity, 0);
    // This range lies far from the densities, so a refit to the frame could not be mistaken for a
    // range left alone.
    density->SetDisplayRange(-5.0, -4.0);
    c.manager.ReadCohesiveHistoryFrame(0, 3, L"", 0, 0.0, 0.0);
    EXPECT_EQ(total->m_time, 300.0);
    // Frame 3 holds totals from 1 + 3 to 1 + 3 + 0.5, and the display range closes in on them from
    // both sides.
    EXPECT_DOUBLE_EQ(total->m_displayMin, 4.0);
    EXPECT_DOUBLE_EQ(total->m_displayMax, 4.5);
    EXPECT_DOUBLE_EQ(c.Component(dn::kCohesiveFractionalConcentration, 0)->m_displayMin, 1.5);
    EXPECT_DOUBLE_EQ(density->m_displayMin, -5.0);
    EXPECT_DOUBLE_EQ(density->m_displayMax, 1003.0);  // widened by the value setter only
    EXPECT_DOUBLE_EQ(c.ComponentValue(dn::kCohesiveFractions, 3, 0, 1), 0.5);
    // In mode 2 the bounds of the call win over the values of the frame, whose largest total is
    // 2.5.
    c.manager.ReadCohesiveHistoryFrame(0, 1, L"", 2, -1.0, 9.0);
    EXPECT_EQ(total->m_displayMax, 9.0);
}

// The history must be checked through frame 1, and the result text to its end, before a field is
// touched; each failure tells the user once.
TEST(CohesiveHistory, BadFilesAreToldAndLeaveTheFieldsAsTheyWere)
{
    // The class count follows the 8-byte time, hence the replacement at byte 8. A full frame is
    // 392 bytes, so the cut at 200 falls inside the third node record.
    const struct {
        const char* what;
        std::function<std::string(CsCase&)> bytes;
    } cases[] = {
        {"C = -1", [](CsCase& c) { c.cs.classes = -1; c.cs.frameClasses = [](int) { return -1; }; return c.cs.Frame(1); }},
        {"C = 2^31 - 1", [](CsCase& c) { std::string f = c.cs.Frame(1); f.replace(8, 4, "\xff\xff\xff\x7f", 4); return f; }},
        {"cut in frame 1", [](CsCase& c) { return c.cs.Frame(1).substr(0, 200); }},
        {"empty", [](CsCase&) { return std::string(); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        CsCase c;
        c.manager.m_fieldSet->AddScalarField(dn::kCohesiveTotalConcentration, 47, 3, 2, 1, 7.0);
        const std::string path = c.Write("proj.cs_con", k.bytes(c));
        EXPECT_FALSE(c.manager.OpenCohesiveHistory(c.Wide(path)));
        EXPECT_EQ(c.Messages().size(), 1u);
        EXPECT_EQ(c.Value(dn::kCohesiveTotalConcentration, 0, 0), 7.0);
        // The history would have made this vector, so its absence shows that the refusal came
        // before any field was created.
        EXPECT_EQ(c.manager.m_fieldSet->GetVectorField(dn::kCohesiveDryDensity), nullptr);
    }
    CsCase c;
    c.manager.m_fieldSet->AddScalarField(dn::kCohesiveTotalConcentration, 47, 3, 2, 1, 7.0);
    // The first 80 characters hold a good header and the start of the nodes, so the failure comes
    // in the middle of the values.
    EXPECT_FALSE(c.manager.LoadCohesiveResults(c.Wide(c.Write("proj.cs_mdw", c.cs.ResultText().substr(0, 80)))));
    EXPECT_EQ(c.Value(dn::kCohesiveTotalConcentration, 0, 0), 7.0);
    EXPECT_EQ(c.Messages().size(), 1u);
}

// The class count sets the size of a frame, so frames behind a changed count can no longer be
// found by their number. The two frames before it are kept.
TEST(CohesiveHistory, AFrameOfAnotherClassCountEndsTheFrames)
{
    CsCase c;
    c.cs.frameClasses = [](int f) { return f == 3 ? 3 : 2; };
    ASSERT_TRUE(c.manager.OpenCohesiveHistory(c.Wide(c.WriteHistory(4))));
    // The file no longer holds whole frames (told), and frame 3 changes C (told).
    ASSERT_EQ(c.Messages().size(), 2u);
    EXPECT_NE(c.Messages()[1].find(L"frame 3"), std::wstring::npos);
    EXPECT_EQ(c.manager.History(kCohesiveHistory).m_frameCount, 2);
}
