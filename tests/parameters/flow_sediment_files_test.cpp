/*
 * Checks the writers and readers of the flow, sediment, bank and size group files against exact
 * text and against a second record that reads the same folder. A typical test fills the record,
 * writes, compares the file with a literal, then loads a fresh record and compares members. Others
 * edit the text between writing and reading to reach bad values, refused counts and shifted lines.
 * The shared data also carries a minimum depth and two counts, so tests preset these to marker
 * values to see which reader or writer touches them. Writing the sediment file writes side files
 * as well, among them the bank and size group files.
 */
#include <gtest/gtest.h>

#include "datastore/bed_sample.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

// Heading lines alternate with value lines. The text is compared exactly, so a changed tab, number
// format or heading fails the test; the headings must stay as spelled, "Viscoity" included.
const char* const kDefaultFlow =
    "Coriolis\tGravity\tvonKarman\tViscoity\tOther\tOther\n"
    "0\t9.81672\t0.41\t1e-06\t32.207\t1.07645e-05\n"
    "SimulationTime\tTimeStep\tWallCoefficient\tViscosityCoefficient\tCriticalDepth\n"
    "100\t0.01\t0.5\t1\t0.04\n"
    "RoughnessOption\tOther\tIterationMethod\n"
    "1\t0\t1\n"
    "Other\tOther\tIntermediateOutput\tScreenOutput\tMonitorOutput\n"
    "1\t0\t100\t10\t0\n"
    "HistoryOutput\tOther\tOther\tTurbulenceOption\tOther\tQuasiSteadyOption\n"
    "0\t0\t0\t2\t0\t0\n"
    "BedRoughnessOption\n"
    "-1\n"
    "D16\tD50\tD90\n"
    "0.0001\t0.0001\t0.0001\n"
    "CalibrationFactor\n"
    "1\n";

// With no size classes and no samples, the diameters, sample blocks and densities are absent, and
// options 2 and 2 leave out both adaptation values. After the layer line the values have no
// headings: sample count, Schmidt number and rock values, slope and scour values, strength, load
// capacities, bed rock flag, shear stresses and method, slope coefficients, then four extra
// values.
const char* const kDefaultSediment =
    "Other\tOther\tOther\tOther\n"
    "0\t0\t1\t0\n"
    "SpecificGravity\tOther\tTimeStepFactor\tTimeAsjust\tBedChangeLimit\tOther\n"
    "2.65\t0\t1\t100\t0.01\t1\n"
    "CurvatureOption\tAverageWidth\n"
    "0\t1000\n"
    "SedimentTransportOption\n"
    "0\n"
    "TransportEquation\n"
    "0\n"
    "RoughnessCalculationMethod\n"
    "0\n"
    "SteadyOrUnsteady\n"
    "1\n"
    "AdaptationLengthOption\tAdaptationFactorOption\n"
    "2\t2\n"
    "NumberofSizeClasses\n"
    "0\n"
    "SizeGroup\n"
    "NumberofBedLayers\tMinThickness\n"
    "3\t0.05\n"
    "0\n"
    "0.5\t0\t1e+06\n"
    "0\t0\t32\t0\t1\n"
    "1\n"
    "1\t1\n"
    "0\n"
    "0.12\t0.15\t0.2\n"
    "1\n"
    "1\t10\n"
    "2.6e-06\n"
    "0.004\n"
    "0.1\n"
    "0.14\n";

// Two size classes, two samples (the second never sized), both adaptation values and
// the cohesive settings, one density out of range.
void FillSediment(CFFOrva2d_parameters& r)
{
    r.m_specificGravity = 2.7;
    r.m_timeStepFactor = 0.5;
    r.m_timeAdjust = 50;
    r.m_bedChangeLimit = 0.02;
    r.m_curvatureOption = 1;
    r.m_averageWidth = 250.0;
    r.m_sedimentTransportOption = 6;
    r.m_transportEquation = 2;
    r.m_roughnessCalculationMethod = 1;
    // The writer puts 1 in the file and in the record in place of this 0.
    r.m_steadyOrUnsteady = 0;
    r.m_adaptationLengthOption = 1;
    r.m_adaptationFactorOption = 1;
    r.m_adaptationLength = 5.5;
    r.m_adaptationFactor = 0.25;
    r.m_cohesiveSettings = {11.0, 1.25, 4.5, 0.0002, 2.0, 0.75, 1.0};
    // The count is set before the diameters, because the diameter vector has one element per
    // class.
    int n = 2;
    r.SetSizeClassCount(&n);
    for (int k = 0; k < 2; ++k) {
        double d = 0.001 * (k + 1);
        r.SetSizeClassDiameter(&k, &d);
    }
    r.m_sizeClassDensities[0] = 2700.0;
    // The sediment writer replaces this density with 2650.
    r.m_sizeClassDensities[1] = 500.0;
    r.m_bedLayerCount = 4;
    r.m_minLayerThickness = 0.1;
    r.m_bedSampleCount = 2;
    // A sample sized for two classes has three values: the class fractions at 0 and 1, then the
    // porosity at 2.
    r.m_bedSamples[0].SetClassCount(2);
    r.m_bedSamples[0].SetValue(0, 0.3);
    r.m_bedSamples[0].SetValue(1, 0.7);
    r.m_bedSamples[0].SetValue(2, 0.35);
    r.m_schmidtNumber = 0.7;
    r.m_rockTransportOption = 1;
    r.m_rockErosionCoefficient = 5000.0;
    r.m_slopeEffect = 1;
    r.m_slidingEffect = 1;
    r.m_reposeAngle = 30.0;
    r.m_localScourOption = 2;
    r.m_scourStrengthCoefficient = 1.5;
    r.m_strengthCoefficient = 2.5;
    r.m_bedLoadCapacityCoefficient = 0.8;
    r.m_suspendedLoadCapacityCoefficient = 0.9;
    r.m_bedRockSimulation = 1;
    r.m_shearStressA = 0.1;
    r.m_shearStressB = 0.2;
    r.m_shearStressC = 0.3;
    r.m_shearStressMethod = 2;
    r.m_slopeEffectCoefficient = 2.0;
    r.m_slopeScaleCoefficient = 20.0;
    r.m_sedimentExtra = {1.0, 2.0, 3.0, 4.0};
}

// Adaptation options 1 and 1 bring in both adaptation values, and transport option 6 brings in the
// cohesive settings. The unsized second sample is written as a full block of 1, 1 and 0.4, so a
// reader finds two fractions for each sample.
const char* const kFilledSediment =
    "Other\tOther\tOther\tOther\n"
    "0\t0\t1\t0\n"
    "SpecificGravity\tOther\tTimeStepFactor\tTimeAsjust\tBedChangeLimit\tOther\n"
    "2.7\t0\t0.5\t50\t0.02\t1\n"
    "CurvatureOption\tAverageWidth\n"
    "1\t250\n"
    "SedimentTransportOption\n"
    "6\n"
    "TransportEquation\n"
    "2\n"
    "RoughnessCalculationMethod\n"
    "1\n"
    "SteadyOrUnsteady\n"
    "1\n"
    "AdaptationLengthOption\tAdaptationFactorOption\n"
    "1\t1\n"
    "AdaptationLength\n"
    "5.5\n"
    "AdapatationFactor\n"
    "0.25\n"
    "CohesiveSedimentSettings\n"
    "11\t1.25\t4.5\t0.0002\t2\t0.75\t1\n"
    "NumberofSizeClasses\n"
    "2\n"
    "SizeGroup\n"
    "0.001\n"
    "0.002\n"
    "NumberofBedLayers\tMinThickness\n"
    "4\t0.1\n"
    "2\n"
    "0.3\t0.7\t\n"
    "1\t1\t\n"
    "0.35\n"
    "0.4\n"
    "0.7\t1\t5000\n"
    "1\t1\t30\t2\t1.5\n"
    "2.5\n"
    "0.8\t0.9\n"
    "1\n"
    "0.1\t0.2\t0.3\n"
    "2\n"
    "2\t20\n"
    "2700\n"
    "2650\n"
    "1\n"
    "2\n"
    "3\n"
    "4\n";

using FlowSedimentFiles = ParameterCase;

TEST_F(FlowSedimentFiles, FlowFileOfAFreshRecordMatchesTheLayout)
{
    // 0.5 is a marker: a successful write must replace the shared minimum depth with the critical
    // depth, 0.04 by default.
    Shared().m_minDepth = 0.5;
    EXPECT_EQ(record.WriteFlowParameters(), 1);
    EXPECT_EQ(Read(".flw_pmt"), kDefaultFlow);
    EXPECT_DOUBLE_EQ(Shared().m_minDepth, 0.04);
}

TEST_F(FlowSedimentFiles, FlowFileRoundTripsEveryMember)
{
    // Each value differs from the default of its member, so one that is skipped on writing or
    // reading shows up in the text or in the second record.
    record.m_coriolis = 1e-4;
    record.m_gravity = 9.8;
    record.m_vonKarman = 0.4;
    record.m_viscosity = 1.5e-6;
    record.m_simulationTime = 3600.0;
    record.m_timeStep = 0.5;
    record.m_wallCoefficient = 0.25;
    record.m_viscosityCoefficient = 2.0;
    record.m_criticalDepth = 0.02;
    record.m_roughnessOption = 2;
    record.m_iterationMethod = 3;
    record.m_intermediateOutput = 7;
    record.m_screenOutput = 8;
    record.m_monitorOutput = 9;
    record.m_historyOutput = 11;
    record.m_turbulenceOption = 1;
    record.m_quasiSteadyOption = 500;
    record.m_bedRoughnessOption = 3;
    record.m_d16 = 0.0002;
    record.m_d50 = 0.0005;
    record.m_d90 = 0.002;
    record.m_calibrationFactor = 1.25;
    ASSERT_EQ(record.WriteFlowParameters(), 1);
    EXPECT_EQ(Read(".flw_pmt"),
              "Coriolis\tGravity\tvonKarman\tViscoity\tOther\tOther\n"
              "0.0001\t9.8\t0.4\t1.5e-06\t32.207\t1.07645e-05\n"
              "SimulationTime\tTimeStep\tWallCoefficient\tViscosityCoefficient\tCriticalDepth\n"
              "3600\t0.5\t0.25\t2\t0.02\n"
              "RoughnessOption\tOther\tIterationMethod\n"
              "2\t0\t3\n"
              "Other\tOther\tIntermediateOutput\tScreenOutput\tMonitorOutput\n"
              "1\t0\t7\t8\t9\n"
              "HistoryOutput\tOther\tOther\tTurbulenceOption\tOther\tQuasiSteadyOption\n"
              "11\t0\t0\t1\t0\t500\n"
              "BedRoughnessOption\n"
              "3\n"
              "D16\tD50\tD90\n"
              "0.0002\t0.0005\t0.002\n"
              "CalibrationFactor\n"
              "1.25\n");

    CFFOrva2d_parameters back;
    PointAtCase(back);
    // Reset so that the 0.02 expected below must come from the reader and not from the write
    // above.
    Shared().m_minDepth = 0.5;
    back.ReadFlowParameters();
    EXPECT_DOUBLE_EQ(Shared().m_minDepth, 0.02);
    EXPECT_DOUBLE_EQ(back.m_coriolis, 1e-4);
    EXPECT_DOUBLE_EQ(back.m_gravity, 9.8);
    EXPECT_DOUBLE_EQ(back.m_vonKarman, 0.4);
    EXPECT_DOUBLE_EQ(back.m_viscosity, 1.5e-6);
    EXPECT_DOUBLE_EQ(back.m_simulationTime, 3600.0);
    EXPECT_DOUBLE_EQ(back.m_timeStep, 0.5);
    EXPECT_DOUBLE_EQ(back.m_wallCoefficient, 0.25);
    EXPECT_DOUBLE_EQ(back.m_viscosityCoefficient, 2.0);
    EXPECT_DOUBLE_EQ(back.m_criticalDepth, 0.02);
    EXPECT_EQ(back.m_roughnessOption, 2);
    EXPECT_EQ(back.m_iterationMethod, 3);
    EXPECT_EQ(back.m_intermediateOutput, 7);
    EXPECT_EQ(back.m_screenOutput, 8);
    EXPECT_EQ(back.m_monitorOutput, 9);
    EXPECT_EQ(back.m_historyOutput, 11);
    EXPECT_EQ(back.m_turbulenceOption, 1);
    EXPECT_EQ(back.m_quasiSteadyOption, 500);
    EXPECT_EQ(back.m_bedRoughnessOption, 3);
    EXPECT_DOUBLE_EQ(back.m_d16, 0.0002);
    EXPECT_DOUBLE_EQ(back.m_d50, 0.0005);
    EXPECT_DOUBLE_EQ(back.m_d90, 0.002);
    EXPECT_DOUBLE_EQ(back.m_calibrationFactor, 1.25);
}

TEST_F(FlowSedimentFiles, FlowReaderGoesByPositionNotByKeyword)
{
    std::string text = kDefaultFlow;
    // Other keywords change nothing; CR LF line ends are accepted.
    for (std::string from : {"Coriolis", "CalibrationFactor", "SimulationTime"})
        text.replace(text.find(from), from.size(), "Renamed");
    // Each line end becomes CR LF, which puts a CR directly after the last value of each value
    // line.
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Write(".flw_pmt", crlf);
    // Both members are moved off the file's values, so reading has to set them. They belong to the
    // first and last value lines, which shows that the reader got through the whole file.
    record.m_gravity = 1.0;
    record.m_calibrationFactor = 3.0;
    record.ReadFlowParameters();
    EXPECT_DOUBLE_EQ(record.m_gravity, 9.81672);
    EXPECT_DOUBLE_EQ(record.m_calibrationFactor, 1.0);

    // Swapping two value lines does change the members.
    std::string swapped = kDefaultFlow;
    // The lengths 22 and 20 cover the old heading, its value and both line ends. The values -1 and
    // 1 trade places, and the reader takes each as it stands.
    swapped.replace(swapped.find("BedRoughnessOption\n-1\n"), 22, "BedRoughnessOption\n1\n");
    swapped.replace(swapped.rfind("CalibrationFactor\n1\n"), 20, "CalibrationFactor\n-1\n");
    Write(".flw_pmt", swapped);
    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadFlowParameters();
    EXPECT_EQ(back.m_bedRoughnessOption, 1);
    EXPECT_DOUBLE_EQ(back.m_calibrationFactor, -1.0);
}

TEST_F(FlowSedimentFiles, FlowReaderStopsAtTheFirstBadValue)
{
    std::string text = kDefaultFlow;
    // Overwrites the three characters of the simulation time alone; the 0.01 after it stays
    // readable.
    text.replace(text.find("100\t0.01"), 3, "abc");
    Write(".flw_pmt", text);
    record.m_gravity = 1.0;
    record.m_simulationTime = 7.0;
    record.m_timeStep = 8.0;
    record.ReadFlowParameters();
    // Gravity comes before the bad field and is taken from the file. The time keeps 7, and the
    // step keeps 8 although its own text is valid, because reading does not resume after the
    // failure.
    EXPECT_DOUBLE_EQ(record.m_gravity, 9.81672);
    EXPECT_DOUBLE_EQ(record.m_simulationTime, 7.0);
    EXPECT_DOUBLE_EQ(record.m_timeStep, 8.0);

    CFFOrva2d_parameters untouched;
    PointAtCase(untouched);
    // No file has this stem, and the reader leaves the record as it was.
    untouched.m_fileStem = L"missing";
    untouched.m_gravity = 2.0;
    untouched.ReadFlowParameters();
    EXPECT_DOUBLE_EQ(untouched.m_gravity, 2.0);
}

TEST_F(FlowSedimentFiles, SedimentFileOfAFreshRecordMatchesTheLayout)
{
    EXPECT_EQ(record.WriteSedimentParameters(), 1);
    EXPECT_EQ(Read(".sed_pmt"), kDefaultSediment);
    // No banks and method 0, then nine single values, of which the bank D50 of 1e-06 is the
    // seventh.
    EXPECT_EQ(Read(".bank"), "0\t0\n0\n0\n0\n0\n0\n0\n1e-06\n0\n0\n");
    // Zero classes leave just the count and the layer line, with no diameters or densities.
    EXPECT_EQ(Read(".sgp"), "0\n3\t0.05\n");
    // The side files are written after it.
    EXPECT_TRUE(Exists(".sgp"));
    EXPECT_TRUE(Exists(".bank"));
    EXPECT_TRUE(Exists(".ns_pmt"));
    EXPECT_TRUE(Exists(".sd_pmt"));
}

TEST_F(FlowSedimentFiles, SedimentFileWithValuesMatchesTheLayoutAndReadsBack)
{
    FillSediment(record);
    ASSERT_EQ(record.WriteSedimentParameters(), 1);
    EXPECT_EQ(Read(".sed_pmt"), kFilledSediment);
    // The writer corrects the record as well as the text, so the two still agree after writing.
    EXPECT_EQ(record.m_steadyOrUnsteady, 1);
    EXPECT_DOUBLE_EQ(record.m_sizeClassDensities[1], 2650.0);  // replaced in the record too

    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.m_steadyOrUnsteady = 0;
    // These markers show which shared counts the reader sets: the sample count goes from 9 to 2,
    // while the class count stays at 5.
    Shared().m_bedSampleCount = 9;
    Shared().m_sizeClassCount = 5;
    back.ReadSedimentParameters();
    EXPECT_DOUBLE_EQ(back.m_specificGravity, 2.7);
    EXPECT_DOUBLE_EQ(back.m_timeStepFactor, 0.5);
    EXPECT_EQ(back.m_timeAdjust, 50);
    EXPECT_DOUBLE_EQ(back.m_bedChangeLimit, 0.02);
    EXPECT_EQ(back.m_curvatureOption, 1);
    EXPECT_DOUBLE_EQ(back.m_averageWidth, 250.0);
    EXPECT_EQ(back.m_sedimentTransportOption, 6);
    EXPECT_EQ(back.m_transportEquation, 2);
    EXPECT_EQ(back.m_roughnessCalculationMethod, 1);
    EXPECT_EQ(back.m_steadyOrUnsteady, 1);
    EXPECT_DOUBLE_EQ(back.m_adaptationLength, 5.5);
    EXPECT_DOUBLE_EQ(back.m_adaptationFactor, 0.25);
    EXPECT_EQ(back.m_cohesiveSettings, record.m_cohesiveSettings);
    ASSERT_EQ(back.m_sizeClassCount, 2);
    EXPECT_EQ(back.m_sizeClassDiameters, (std::vector<double>{0.001, 0.002}));
    EXPECT_EQ(back.m_bedLayerCount, 4);
    EXPECT_DOUBLE_EQ(back.m_minLayerThickness, 0.1);
    EXPECT_EQ(back.m_bedSampleCount, 2);
    EXPECT_EQ(Shared().m_bedSampleCount, 2);
    EXPECT_EQ(Shared().m_sizeClassCount, 5);  // the sediment reader leaves it
    EXPECT_EQ(back.m_bedSamples[0].m_values, (std::vector<double>{0.3, 0.7, 0.35}));
    // The filler written for the unsized sample comes back as ordinary fractions, so after a round
    // trip the sample is sized.
    EXPECT_EQ(back.m_bedSamples[1].m_values, (std::vector<double>{1.0, 1.0, 0.4}));
    EXPECT_DOUBLE_EQ(back.m_schmidtNumber, 0.7);
    EXPECT_EQ(back.m_rockTransportOption, 1);
    EXPECT_DOUBLE_EQ(back.m_rockErosionCoefficient, 5000.0);
    EXPECT_EQ(back.m_slopeEffect, 1);
    EXPECT_EQ(back.m_slidingEffect, 1);
    EXPECT_DOUBLE_EQ(back.m_reposeAngle, 30.0);
    EXPECT_EQ(back.m_localScourOption, 2);
    EXPECT_DOUBLE_EQ(back.m_scourStrengthCoefficient, 1.5);
    EXPECT_DOUBLE_EQ(back.m_strengthCoefficient, 2.5);
    EXPECT_DOUBLE_EQ(back.m_bedLoadCapacityCoefficient, 0.8);
    EXPECT_DOUBLE_EQ(back.m_suspendedLoadCapacityCoefficient, 0.9);
    EXPECT_EQ(back.m_bedRockSimulation, 1);
    EXPECT_DOUBLE_EQ(back.m_shearStressA, 0.1);
    EXPECT_DOUBLE_EQ(back.m_shearStressB, 0.2);
    EXPECT_DOUBLE_EQ(back.m_shearStressC, 0.3);
    EXPECT_EQ(back.m_shearStressMethod, 2);
    EXPECT_DOUBLE_EQ(back.m_slopeEffectCoefficient, 2.0);
    EXPECT_DOUBLE_EQ(back.m_slopeScaleCoefficient, 20.0);
    EXPECT_DOUBLE_EQ(back.m_sizeClassDensities[0], 2700.0);
    EXPECT_DOUBLE_EQ(back.m_sizeClassDensities[1], 2650.0);
    EXPECT_EQ(back.m_sedimentExtra, record.m_sedimentExtra);
}

TEST_F(FlowSedimentFiles, SedimentFileWithoutSizeClassesIsReadCompletely)
{
    // With no classes there are no diameters, fractions or densities to take, yet the reader must
    // keep its place. The values set here lie on both sides of those gaps, the extra ones at the
    // very end of the file.
    record.m_bedLayerCount = 5;
    record.m_minLayerThickness = 0.2;
    record.m_bedSampleCount = 1;
    record.m_reposeAngle = 28.0;
    record.m_slopeScaleCoefficient = 12.0;
    record.m_sedimentExtra = {9.0, 8.0, 7.0, 6.0};
    ASSERT_EQ(record.WriteSedimentParameters(), 1);

    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadSedimentParameters();
    EXPECT_EQ(back.m_sizeClassCount, 0);
    EXPECT_EQ(back.m_bedLayerCount, 5);
    EXPECT_DOUBLE_EQ(back.m_minLayerThickness, 0.2);
    EXPECT_EQ(back.m_bedSampleCount, 1);
    // A sample without classes still has its porosity, here the default 0.4, as its one value.
    EXPECT_EQ(back.m_bedSamples[0].m_values, (std::vector<double>{0.4}));
    EXPECT_DOUBLE_EQ(back.m_reposeAngle, 28.0);
    EXPECT_DOUBLE_EQ(back.m_slopeScaleCoefficient, 12.0);
    EXPECT_EQ(back.m_sedimentExtra, record.m_sedimentExtra);
}

TEST_F(FlowSedimentFiles, CohesivePairFollowsTheOptionsWhenNoAdaptationValueIsWritten)
{
    // Transport option 6 with adaptation options 2 and 2 puts the cohesive settings directly after
    // the options line, where other files have an adaptation heading or the class count.
    record.m_sedimentTransportOption = 6;
    ASSERT_EQ(record.WriteSedimentParameters(), 1);
    EXPECT_NE(Read(".sed_pmt").find("2\t2\nCohesiveSedimentSettings\n10\t1.5\t4\t0.0001\t1\t0.5\t0\nNumberofSizeClasses\n"),
              std::string::npos);
    CFFOrva2d_parameters back;
    PointAtCase(back);
    // The -1 fill and the zero layer count can go away only by reading. The layer count comes
    // after the settings in the file, so it also shows that the reader kept its place.
    back.m_cohesiveSettings.fill(-1.0);
    back.m_bedLayerCount = 0;
    back.ReadSedimentParameters();
    EXPECT_EQ(back.m_cohesiveSettings, record.m_cohesiveSettings);
    EXPECT_EQ(back.m_bedLayerCount, 3);
}

TEST_F(FlowSedimentFiles, PorosityOutsideMinusOneToOneIsReadAsPointFour)
{
    // The bounds belong to the accepted range: 1 and -1 are kept, while 1.5 and -2 are read as
    // 0.4.
    struct Case {
        const char* written;
        double read;
    };
    for (Case c : {Case{"1.5", 0.4}, Case{"-2", 0.4}, Case{"1", 1.0}, Case{"-1", -1.0}, Case{"0.3", 0.3}}) {
        CFFOrva2d_parameters r;
        PointAtCase(r);
        int n = 1;
        r.SetSizeClassCount(&n);
        r.m_bedSampleCount = 1;
        r.m_bedSamples[0].SetClassCount(1);
        r.m_bedSamples[0].SetValue(0, 1.0);
        r.m_bedSamples[0].SetValue(1, 0.25);
        ASSERT_EQ(r.WriteSedimentParameters(), 1);
        std::string text = Read(".sed_pmt");
        // The pattern is the single class fraction with its trailing tab, then the porosity on its
        // own line, eight characters with both line ends. Only the porosity changes.
        text.replace(text.find("1\t\n0.25\n"), 8, std::string("1\t\n") + c.written + "\n");
        Write(".sed_pmt", text);
        CFFOrva2d_parameters back;
        PointAtCase(back);
        back.ReadSedimentParameters();
        EXPECT_DOUBLE_EQ(back.m_bedSamples[0].m_values[1], c.read) << c.written;
    }
}

TEST_F(FlowSedimentFiles, SedimentCountsBeyondTheTablesAreRefusedWithAMessage)
{
    struct Case {
        const char* from;
        const char* to;
        const wchar_t* what;
    };
    // In the third row the class count is a valid 0, so reading gets as far as the sample count
    // before it is refused.
    for (Case c : {Case{"NumberofSizeClasses\n0\n", "NumberofSizeClasses\n101\n", L"size classes"},
                   Case{"NumberofSizeClasses\n0\n", "NumberofSizeClasses\n-1\n", L"size classes"},
                   Case{"3\t0.05\n0\n", "3\t0.05\n501\n", L"bed samples"}}) {
        std::string text = kDefaultSediment;
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        Write(".sed_pmt", text);
        seams.messageBox.Clear();
        CFFOrva2d_parameters back;
        PointAtCase(back);
        back.m_bedLayerCount = 9;
        back.ReadSedimentParameters();
        // The refused count is not kept, or the record would claim more entries than its tables
        // hold. The message names both the kind of count and the file.
        EXPECT_EQ(back.m_sizeClassCount, 0);
        EXPECT_EQ(back.m_bedSampleCount, 0);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << c.to;
        EXPECT_NE(seams.messageBox.Calls()[0].text.find(c.what), std::wstring::npos);
        EXPECT_NE(seams.messageBox.Calls()[0].text.find(orva::Widen(PathOf(".sed_pmt"))), std::wstring::npos);
        EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");
    }
}

TEST_F(FlowSedimentFiles, BankFileLayoutAndBothFirstLineForms)
{
    // Each bank gets a line of side, height and slope: 2, 1.5, 30 and then 8, 2, 45. The single
    // values follow, one to a line, in the order in which they are set below.
    record.m_bankCount = 2;
    record.m_bankMethod = 1;
    record.m_bankSide = {2, 8};
    record.m_bankHeight = {1.5, 2.0};
    record.m_bankSlope = {30.0, 45.0};
    record.m_bankCriticalShearStress = 10.0;
    record.m_bankSpecificWeight = 18000.0;
    record.m_bankFrictionAngle = 35.0;
    record.m_bankCrackDepth = 0.5;
    record.m_bankSafetyFactor = 1.2;
    record.m_bankCohesion = 3.0;
    record.m_bankD50 = 0.0002;
    record.m_bankTimeStep = 60.0;
    record.m_bankHistoryInterval = 100;
    EXPECT_EQ(record.WriteBankErosionParameters(), 1);
    const std::string written = Read(".bank");
    EXPECT_EQ(written, "2\t1\n2\t1.5\t30\n8\t2\t45\n10\n18000\n35\n0.5\n1.2\n3\n0.0002\n60\n100\n");

    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadBankErosionParameters();
    EXPECT_EQ(back.m_bankCount, 2);
    EXPECT_EQ(back.m_bankMethod, 1);
    EXPECT_EQ(back.m_bankSide, record.m_bankSide);
    EXPECT_EQ(back.m_bankHeight, record.m_bankHeight);
    EXPECT_EQ(back.m_bankSlope, record.m_bankSlope);
    EXPECT_DOUBLE_EQ(back.m_bankSpecificWeight, 18000.0);
    EXPECT_DOUBLE_EQ(back.m_bankD50, 0.0002);
    EXPECT_EQ(back.m_bankHistoryInterval, 100);

    // A first line with the count alone keeps the method.
    Write(".bank", "2\n2\t1.5\t30\n8\t2\t45\n10\n18000\n35\n0.5\n1.2\n3\n0.0002\n60\n100\n");
    CFFOrva2d_parameters alone;
    PointAtCase(alone);
    // The file's second line begins with 2, so a reader that looked past the first line for the
    // method would store 2 here and misplace the banks after it.
    alone.m_bankMethod = 0;
    alone.ReadBankErosionParameters();
    EXPECT_EQ(alone.m_bankMethod, 0);
    EXPECT_EQ(alone.m_bankSide, record.m_bankSide);
    EXPECT_EQ(alone.m_bankHistoryInterval, 100);
}

TEST_F(FlowSedimentFiles, BankCountAboveTwoIsRefused)
{
    // The three bank lines are complete, so the count itself causes the refusal, and the record
    // stays without banks.
    Write(".bank", "3\t0\n2\t1\t1\n4\t1\t1\n6\t1\t1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n");
    record.ReadBankErosionParameters();
    EXPECT_EQ(record.m_bankCount, 0);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_NE(seams.messageBox.Calls()[0].text.find(L"erodible banks"), std::wstring::npos);
}

TEST_F(FlowSedimentFiles, BankWriteFailureIsReported)
{
    // The file cannot be created here; the writer returns 0 and shows one error that names the
    // bank file.
    PointAtMissingFolder(record);
    EXPECT_EQ(record.WriteBankErosionParameters(), 0);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");
    EXPECT_NE(seams.messageBox.Calls()[0].text.find(L".bank"), std::wstring::npos);
}

TEST_F(FlowSedimentFiles, SizeGroupFileLayoutAndReader)
{
    int n = 2;
    record.SetSizeClassCount(&n);
    for (int k = 0; k < 2; ++k) {
        double d = 0.25 * (k + 1);
        // Gives 500 and 1000. The sediment writer would replace 500 with 2650, while this writer
        // and its reader keep it.
        double density = 500.0 * (k + 1);  // written as it is
        record.SetSizeClassDiameter(&k, &d);
        record.SetSizeClassDensity(&k, &density);
    }
    record.m_bedLayerCount = 2;
    record.m_minLayerThickness = 0.01;
    EXPECT_EQ(record.WriteSizeGroups(), 1);
    EXPECT_EQ(Read(".sgp"), "2\n0.25\n0.5\n2\t0.01\n500\n1000\n");

    CFFOrva2d_parameters back;
    PointAtCase(back);
    // Index 2 lies past the two classes in the file, so its 1234 shows that the reader leaves that
    // entry alone.
    back.m_sizeClassDensities[2] = 1234.0;
    back.ReadSizeGroups();
    // Unlike the sediment reader, this one also sets the shared class count.
    EXPECT_EQ(Shared().m_sizeClassCount, 2);
    EXPECT_EQ(back.m_sizeClassCount, 2);
    EXPECT_EQ(back.m_sizeClassDiameters, (std::vector<double>{0.25, 0.5}));
    EXPECT_EQ(back.m_bedLayerCount, 2);
    EXPECT_DOUBLE_EQ(back.m_sizeClassDensities[0], 500.0);  // no replacement here
    EXPECT_DOUBLE_EQ(back.m_sizeClassDensities[1], 1000.0);
    EXPECT_DOUBLE_EQ(back.m_sizeClassDensities[2], 1234.0);

    // A count below 1 stops the reader.
    Write(".sgp", "0\n3\t0.5\n");
    // The file now offers 0 classes and 3 layers, but the record keeps 2 and 2: the reader stops
    // before the layer line.
    back.ReadSizeGroups();
    EXPECT_EQ(back.m_sizeClassCount, 2);
    EXPECT_EQ(back.m_bedLayerCount, 2);
}

TEST_F(FlowSedimentFiles, MoreThanTwentyClassesLeaveTheSizeGroupFileAlone)
{
    Write(".sgp", "old");
    // One class more than this file takes. The sediment writer still accepts 21 classes and
    // returns 1, passing over the unwritten size group file without a message.
    int n = 21;
    record.SetSizeClassCount(&n);
    EXPECT_EQ(record.WriteSizeGroups(), 0);
    EXPECT_EQ(Read(".sgp"), "old");
    EXPECT_EQ(record.WriteSedimentParameters(), 1);
    EXPECT_EQ(Read(".sgp"), "old");
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(FlowSedimentFiles, WritersReportAFileTheyCannotCreate)
{
    PointAtMissingFolder(record);
    // The shared depth follows the critical depth only when the flow file is written; after the
    // failure it keeps 0.5.
    Shared().m_minDepth = 0.5;
    EXPECT_EQ(record.WriteFlowParameters(), 0);
    EXPECT_DOUBLE_EQ(Shared().m_minDepth, 0.5);
    EXPECT_EQ(record.WriteSedimentParameters(), 0);
    EXPECT_EQ(record.WriteSizeGroups(), 0);
}

}
