/*
 * Checks the four cohesive bed files: size classes, samples, consolidation and floc parameters.
 * FillSamples gives series values that encode series, component and sample, which makes the
 * expected text easy to derive and a misplaced value easy to trace. Files are compared as text,
 * read into a fresh record and written again to a second folder. The classes must be read before
 * the samples, because the class count decides how many fractions the sample lines hold. Reading
 * samples also passes the layer count to the object returned by Shared().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datastore/field_set.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

// File name endings, joined to the stem "river" when the round trip compares two folders.
const char* const kCohesiveFiles[] = {".cs_sgp", ".cs_sample", ".cs_consld", ".cs_pmt"};

// Supplies one filled data set small enough to write out by hand, yet with different class and
// layer counts, so that mixing up the two changes the text.
class CohesiveFiles : public ParameterCase {
protected:
    // n = 2 classes, L = 3 layers, S = 2 samples; value of sample i of a component c of
    // series number s is 100 s + 10 c + i.
    void FillSamples(CFFOrva2d_parameters& r)
    {
        // Adds series without removing earlier ones, so it is meant for a record that does not
        // hold them yet.
        CWHFieldSet& set = *r.m_cohesiveSeries;
        r.m_cohesiveClassCount = 2;
        r.m_cohesiveLayerCount = 3;
        r.m_cohesiveSampleCount = 2;
        CWHScalarField* classes = set.AddScalarSeries(L"CS_SGP", set.GetScalarCount(), 2);
        classes->SetValue(0, 0.00001);
        classes->SetValue(1, 0.00002);
        // The number runs on from the scalars into the vectors: NSUR is 1, SUS_CON is 3,
        // SUS_FRACTION is 4 and BED_FRACTION is 9. CS_SGP is left out and holds real sizes
        // instead.
        int s = 1;
        for (const wchar_t* name : {L"NSUR", L"CRITIC_DEP", L"SUS_CON"}) {
            CWHScalarField* f = set.AddScalarSeries(name, set.GetScalarCount(), 2);
            for (int i = 0; i < 2; ++i)
                f->SetValue(i, 100.0 * s + i);
            ++s;
        }
        // Component counts follow the meaning of each vector: one per class, one per layer, or
        // layers times classes, 3 x 2 = 6. In the last case the classes of one layer lie together,
        // so layer 1 owns components 2 and 3.
        const std::pair<const wchar_t*, int> vectors[] = {{L"SUS_FRACTION", 2}, {L"DRY_DENSITY", 3},
                                                          {L"SHEAR_STRENGTH", 3}, {L"LAY_AGE", 3},
                                                          {L"LAY_THICKNESS", 3}, {L"BED_FRACTION", 6}};
        for (auto [name, components] : vectors) {
            CWHVectorField* v = set.AddVectorSeries(name, set.GetVectorCount(), components, 2);
            for (int c = 0; c < components; ++c)
                for (int i = 0; i < 2; ++i)
                    v->GetComponentAt(c)->SetValue(i, 100.0 * s + 10.0 * c + i);
            ++s;
        }
    }
};

}

TEST_F(CohesiveFiles, DefaultRecordWritesTheGoldenFiles)
{
    // The fresh record has no series, so the write-all fails although every file is written.
    EXPECT_EQ(record.WriteCohesiveFiles(), 0);
    EXPECT_EQ(Read(".cs_sgp"), "0\r\n");
    EXPECT_EQ(Read(".cs_sample"), "7\r\n0\r\n");
    EXPECT_EQ(Read(".cs_consld"), "0.0000100000\r\n10.0000000000\r\n0.0000001000\r\n0.0000001000\r\n");
    EXPECT_EQ(Read(".cs_pmt"), "0.0000000100\r\n0.0000000100\r\n0.0000000100\r\n0.0000000100\r\n0.0000000100\r\n"
                               "0.0000000100\r\n");
    // These two need no series, just plain members, so they succeed on the same record that makes
    // the combined writer return 0.
    EXPECT_EQ(record.WriteConsolidation(), 1);
    EXPECT_EQ(record.WriteFlocParameters(), 1);
}

// Takes the filled record through text, a second record and text again. The literal block fixes
// the layout: within a layer, density, strength and bed fractions share one line, while age and
// thickness follow on the next without a closing TAB.
TEST_F(CohesiveFiles, SampleBlocksAndTheirRoundTrip)
{
    FillSamples(record);
    record.m_consolidatedDryDensity = 1200.5;
    record.m_consolidationTime = 48.0;
    record.m_bedStrengthCoefficient = 0.25;
    record.m_bedDryDensityCoefficient = 0.125;
    record.m_flocSize = 1.0;
    record.m_flocSettlingB1 = 2.0;
    record.m_flocSettlingB2 = 3.0;
    record.m_flocErosionA0 = 4.0;
    record.m_flocErosionM = 5.0;
    record.m_flocErosionN = 6.0;
    ASSERT_EQ(record.WriteCohesiveFiles(), 1);
    EXPECT_EQ(Read(".cs_sgp"), "2\r\n0.0000100000\r\n0.0000200000\r\n");
    // Each sample is 3 + 2 x 3 = 9 lines; the third holds 3 values, each first layer line 4,
    // every value followed by a TAB.
    const std::string firstSample =
        "3\r\n2\r\n"
        "100.0000000000\r\n"
        "200.0000000000\r\n"
        "300.0000000000\t400.0000000000\t410.0000000000\t\r\n"
        "500.0000000000\t600.0000000000\t900.0000000000\t910.0000000000\t\r\n"
        "700.0000000000\t800.0000000000\r\n"
        "510.0000000000\t610.0000000000\t920.0000000000\t930.0000000000\t\r\n"
        "710.0000000000\t810.0000000000\r\n"
        "520.0000000000\t620.0000000000\t940.0000000000\t950.0000000000\t\r\n"
        "720.0000000000\t820.0000000000\r\n"
        "101.0000000000\r\n";
    // The expected block includes the first line of sample 2, so a sample that is too long or too
    // short fails here as well.
    const std::string samples = Read(".cs_sample");
    EXPECT_EQ(samples.substr(0, firstSample.size()), firstSample);
    const std::string lastLine = "\r\n721.0000000000\t821.0000000000\r\n";
    EXPECT_EQ(samples.substr(samples.size() - lastLine.size()), lastLine);

    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadCohesiveFiles();
    EXPECT_EQ(back.m_cohesiveClassCount, 2);
    EXPECT_EQ(back.m_cohesiveLayerCount, 3);
    EXPECT_EQ(back.m_cohesiveSampleCount, 2);
    // Reading the samples also sets this count outside the record, so both places must agree
    // afterwards.
    EXPECT_EQ(Shared().m_cohesiveBedLayerCount, 3);
    EXPECT_EQ(back.m_consolidatedDryDensity, 1200.5);
    EXPECT_EQ(back.m_flocErosionN, 6.0);
    // The vector series are created in a fixed order, each numbered by the vectors before it.
    int id = 0;
    for (const wchar_t* name :
         {L"SUS_FRACTION", L"DRY_DENSITY", L"SHEAR_STRENGTH", L"LAY_AGE", L"LAY_THICKNESS", L"BED_FRACTION"}) {
        CWHVectorField* v = back.m_cohesiveSeries->GetVectorField(name);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->GetId(), id++);
    }
    EXPECT_EQ(back.m_cohesiveSeries->GetVectorField(L"BED_FRACTION")->GetComponentCount(), 6);
    // Series 9, component 5, sample 1: 900 + 50 + 1 = 951.
    EXPECT_EQ(back.m_cohesiveSeries->GetVectorField(L"BED_FRACTION")->GetComponentAt(5)->GetValue(1), 951.0);

    orva::test::TempFolder other;
    back.m_caseFolder = orva::Widen(other.Path());
    ASSERT_EQ(back.WriteCohesiveFiles(), 1);
    for (const char* name : kCohesiveFiles)
        EXPECT_EQ(other.ReadFile(std::string("river") + name), Read(name)) << name;
}

// With zero samples the reader takes over both counts but leaves the series alone, so the earlier
// numbers remain even though the count is 0.
TEST_F(CohesiveFiles, NoSamplesKeepsTheSeriesHeld)
{
    FillSamples(record);
    Write(".cs_sample", "4\r\n0\r\n");
    record.ReadCohesiveSamples();
    EXPECT_EQ(record.m_cohesiveLayerCount, 4);
    EXPECT_EQ(record.m_cohesiveSampleCount, 0);
    EXPECT_EQ(Shared().m_cohesiveBedLayerCount, 4);
    EXPECT_EQ(record.m_cohesiveSeries->GetScalarField(L"SUS_CON")->GetValue(1), 301.0);

    // Without classes no fraction series is created, and writing the samples then fails.
    CFFOrva2d_parameters classless;
    PointAtCase(classless);
    // One layer and one sample without fractions: three single values, then density 4 and strength
    // 5, then age 6 and thickness 7.
    Write(".cs_sample", "1\r\n1\r\n1\r\n2\r\n3\t\r\n4\t5\t\r\n6\t7\r\n");
    classless.ReadCohesiveSamples();
    EXPECT_EQ(classless.m_cohesiveSeries->GetVectorField(L"SUS_FRACTION"), nullptr);
    EXPECT_EQ(classless.m_cohesiveSeries->GetVectorField(L"BED_FRACTION"), nullptr);
    EXPECT_EQ(classless.m_cohesiveSeries->GetVectorField(L"LAY_THICKNESS")->GetComponentAt(0)->GetValue(0), 7.0);
    EXPECT_EQ(classless.WriteCohesiveSamples(), 0);
    // The failed write has already replaced the file, and what remains is the layer and sample
    // counts.
    EXPECT_EQ(Read(".cs_sample"), "1\r\n1\r\n");
}

// Tries a negative count and counts far larger than the few values that follow. Each refusal must
// leave the counts and series of the filled record as they were and show one message, four in
// total.
TEST_F(CohesiveFiles, CountsThatCannotStandInTheFileAreRefused)
{
    FillSamples(record);
    Write(".cs_sgp", "-3\r\n");
    record.ReadCohesiveSizeClasses();
    Write(".cs_sgp", "2000000000\r\n1\r\n");
    record.ReadCohesiveSizeClasses();
    EXPECT_EQ(record.m_cohesiveClassCount, 2);
    EXPECT_EQ(record.m_cohesiveSeries->GetScalarField(L"CS_SGP")->GetValueCount(), 2);

    // The first text has an impossible sample count and the second an impossible layer count, so
    // each of the two is tested by itself.
    Write(".cs_sample", "3\r\n100000000\r\n1 2 3\r\n");
    record.ReadCohesiveSamples();
    Write(".cs_sample", "2000000000\r\n1\r\n1 2 3\r\n");
    record.ReadCohesiveSamples();
    EXPECT_EQ(record.m_cohesiveSampleCount, 2);
    EXPECT_EQ(record.m_cohesiveLayerCount, 3);
    EXPECT_EQ(record.m_cohesiveSeries->GetScalarField(L"NSUR")->GetValue(1), 101.0);

    ASSERT_EQ(seams.messageBox.Calls().size(), 4u);
    for (const auto& call : seams.messageBox.Calls())
        EXPECT_EQ(call.caption, L"ORVA_GUI-Error");
}

// Reading without files must leave the members as they are, including the default of 7 layers.
// Filling the samples before the write part makes the folder the reason for the failures.
TEST_F(CohesiveFiles, MissingAndUnwritableFiles)
{
    record.m_flocSize = 9.0;
    record.ReadCohesiveFiles();
    EXPECT_EQ(record.m_flocSize, 9.0);
    EXPECT_EQ(record.m_cohesiveLayerCount, 7);

    FillSamples(record);
    PointAtMissingFolder(record);
    EXPECT_EQ(record.WriteConsolidation(), 0);
    EXPECT_EQ(record.WriteFlocParameters(), 0);
    EXPECT_EQ(record.WriteCohesiveSamples(), 0);
    EXPECT_EQ(record.WriteCohesiveFiles(), 0);
}

// Cuts the two files that carry counts at every length and writes after each read, since a
// shortened file can leave counts and series that do not match.
TEST_F(CohesiveFiles, TruncatedFilesAreReadSafely)
{
    FillSamples(record);
    ASSERT_EQ(record.WriteCohesiveFiles(), 1);
    for (const char* name : {".cs_sgp", ".cs_sample"}) {
        const std::string full = Read(name);
        for (std::size_t length = 0; length < full.size(); ++length) {
            Write(name, full.substr(0, length));
            CFFOrva2d_parameters back;
            PointAtCase(back);
            back.ReadCohesiveFiles();
            back.WriteCohesiveSamples();  // whatever was read, the writer stays inside the series
        }
        // Puts the whole file back before the next one is shortened.
        Write(name, full);
    }
}
