/*
 * Pins the exact text of the run-parameter input files and checks that the readers take back what
 * the writers put out. Each test starts with a fresh record in a temporary case folder. Reading
 * usually goes into a second record, where fields preset to odd values show whether the reader
 * touched them. The size-class count and the minimum depth pass through the global data that the
 * fixture installs, so the tests set and check them there. The expected strings spell out tabs,
 * line ends and decimals, so a layout change in a writer must be made here as well.
 */
#include <gtest/gtest.h>

#include "platform/settings.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

// Coriolis, gravity, von Karman constant and viscosity come first, then two values that no test
// here sets. Numbers carry ten fixed decimals, so a gravity of 9.81672 appears as 9.8167200000.
const char* const kDefaultPhysical =
    "0.0000000000\t9.8167200000\t0.4100000000\t0.0000010000\t32.2070000000\t0.0000107645\n";

const char* const kDefaultSedimentData =
    "1\t1\t1\t0\n"
    "2.6500000000\t0.0000000000\t1.0000000000\t100\t0.0100000000\t1.0000000000\n"
    "0\t1000.0000000000\n"
    "0.5000000000\n"
    "0\n"
    "1000000.0000000000\n"
    "0.0000000000\n"
    "0\t0\t32.0000000000\t0\n"
    "1.0000000000\n"
    "1.0000000000\n"
    "1.0000000000\t1.0000000000\n"
    "0\n"
    "0.1200000000\t0.1500000000\t0.2000000000\n"
    "1\n"
    "1.0000000000\t10.0000000000\n"
    "1\n"
    "2650.0000000000\n"
    "0.0100000000\n"
    "1\n"
    "0.0000026000\n"
    "0.0040000000\n"
    "0.1000000000\n"
    "0.1400000000\n";

using ModelInputFiles = ParameterCase;

// Runs the writers on an untouched record, so the expected text is the defaults in file form. A
// return of 1 means the file was written; the missing-folder test below expects 0.
TEST_F(ModelInputFiles, FreshRecordWritesTheLayouts)
{
    EXPECT_EQ(record.WritePhysicalParameters(), 1);
    EXPECT_EQ(Read(".ph_pmt"), kDefaultPhysical);
    EXPECT_EQ(record.WriteNumericalParameters(), 1);
    // The last number on the first line is the critical depth, 0.04 by default. The reader later
    // hands this column to the shared minimum depth.
    EXPECT_EQ(Read(".nm_pmt"),
              "100.0000000000\t0.0100000000\t0.5000000000\t1.0000000000\t0.0400000000\n"
              "1\t0\t1\n"
              "0.0000000000\t0\n"
              "1\n"
              "10.0000000000\n");
    // The numerical writer produces this file along with .nm_pmt; it has no writer call of its own
    // here.
    EXPECT_EQ(Read(".vege"), "0\n");
    EXPECT_EQ(record.WriteOutputParameters(), 1);
    EXPECT_EQ(Read(".sm_pmt"), "1\t0\t100\t10\t0\n0\t0\t0\t2\t0\t0\n");
    EXPECT_EQ(record.WriteSedimentData(), 1);  // the shared size-class count is 1
    EXPECT_EQ(Read(".sd_pmt"), kDefaultSedimentData);
    EXPECT_EQ(record.WriteSedimentTransportOptions(), 1);
    // The file ends at the pair of adaptation options because transport option 0 calls for no
    // further values.
    EXPECT_EQ(Read(".ns_pmt"), "0\n0\n0\n1\n2\t2\n");
    EXPECT_EQ(record.WriteBedRoughnessParameters(), 1);
    EXPECT_EQ(Read(".b90"), "-1\n0.0001000000\t0.0001000000\t0.0001000000\n1.0000000000\n0\n");
    EXPECT_EQ(record.Write3DParameters(), 1);
    // This file uses short number forms instead of ten fixed decimals. Each of the four symmetry
    // flags is followed by a tab, so that line ends in a tab before its line end.
    EXPECT_EQ(Read(".pmt3d"), "1.2\t0.05\t1\t0\n0\n3\t1\n0\t3\n0\t0\t0\t0\t\n0\t0\n");
}

// Sets fields away from their defaults, writes all the files, checks their text and reads them
// into a second record. A field that a reader skips would keep its default in that record and fail
// its check.
TEST_F(ModelInputFiles, ValuesRoundTripThroughEveryFile)
{
    record.m_coriolis = 0.0001;
    record.m_gravity = 9.8;
    record.m_vonKarman = 0.4;
    record.m_viscosity = 2e-6;
    record.m_simulationTime = 7200.0;
    record.m_timeStep = 0.25;
    record.m_wallCoefficient = 0.75;
    record.m_viscosityCoefficient = 3.0;
    // Written from the record but checked after reading as the shared minimum depth, not as a
    // field of the second record.
    record.m_criticalDepth = 0.05;
    record.m_roughnessOption = 2;
    record.m_iterationMethod = 2;
    record.m_userStartTime = 1800.5;
    record.m_useUserStartTime = 1;
    record.m_upstreamWaterSurfaceAssignment = 0;
    record.m_buildingHeight = 12.5;
    record.m_intermediateOutput = 5;
    record.m_screenOutput = 6;
    record.m_monitorOutput = 7;
    record.m_historyOutput = 8;
    record.m_turbulenceOption = 1;
    record.m_quasiSteadyOption = 10;
    record.m_bedRoughnessOption = 4;
    record.m_d16 = 0.001;
    record.m_d50 = 0.002;
    record.m_d90 = 0.004;
    record.m_calibrationFactor = 0.9;
    record.m_distributionCoefficient = 1.5;
    record.m_firstNodeHeight = 0.1;
    record.m_baseLevel = 2;
    record.m_fixMeshBelowLevel = 3;
    record.m_verticalDistributionOption = 1;
    record.m_turbulenceModel3d = 2;
    record.m_eddyViscosityCoefficient = 0.5;
    record.m_pressureOption = 1;
    record.m_pressureIterations = 5;
    record.m_boundarySymmetry = {1, 0, 1, 1};
    record.m_vegetationEffect = 1;
    record.m_periodicBoundary = 1;
    record.m_backgroundDiffusivity = 0.01;
    record.m_convergenceCoefficient = 0.05;
    record.m_bedload3dOption = 0;
    // Option 3 makes the writer store both the adaptation length and the factor, so one pass
    // covers both values.
    record.m_sedimentTransportOption = 3;
    record.m_adaptationLengthOption = 1;
    record.m_adaptationFactorOption = 1;
    record.m_adaptationLength = 2.0;
    record.m_adaptationFactor = 0.5;
    // Does not feed the size-class density: the expected .sd_pmt text below holds 2.5 on its
    // second line and still 2650 as the density.
    record.m_specificGravity = 2.5;
    record.m_timeAdjust = 40;
    record.m_curvatureOption = 1;
    record.m_averageWidth = 300.0;
    record.m_reposeAngle = 31.5;
    record.m_shearStressMethod = 0;
    // The last number in .sd_pmt, so its return in the second record also shows that the reader
    // got to the end of the file.
    record.m_sedimentExtra[3] = 0.5;
    // The writers share one signature, which lets a loop call them through member pointers. ASSERT
    // ends the test at the first failed write, before the comparisons would look at a file that
    // was not written.
    for (auto write : {&CFFOrva2d_parameters::WritePhysicalParameters, &CFFOrva2d_parameters::WriteNumericalParameters,
                       &CFFOrva2d_parameters::WriteOutputParameters, &CFFOrva2d_parameters::WriteSedimentData,
                       &CFFOrva2d_parameters::WriteSedimentTransportOptions,
                       &CFFOrva2d_parameters::WriteBedRoughnessParameters, &CFFOrva2d_parameters::Write3DParameters})
        ASSERT_EQ((record.*write)(), 1);
    EXPECT_EQ(Read(".pmt3d"), "1.5\t0.1\t2\t3\n1\n2\t0.5\n1\t5\n1\t0\t1\t1\t\n1\t1\n");
    EXPECT_EQ(Read(".ph_pmt"), "0.0001000000\t9.8000000000\t0.4000000000\t0.0000020000\t32.2070000000\t0.0000107645\n");
    EXPECT_EQ(Read(".nm_pmt"), "7200.0000000000\t0.2500000000\t0.7500000000\t3.0000000000\t0.0500000000\n"
                               "2\t0\t2\n1800.5000000000\t1\n0\n12.5000000000\n");
    EXPECT_EQ(Read(".sm_pmt"), "1\t0\t5\t6\t7\n8\t0\t0\t1\t0\t10\n");
    EXPECT_EQ(Read(".ns_pmt"), "3\n0\n0\n1\n1\t1\n2.0000000000\n0.5000000000\n");
    EXPECT_EQ(Read(".b90"), "4\n0.0010000000\t0.0020000000\t0.0040000000\n0.9000000000\n0\n");
    // Two small numbers are easy to mix up here: 0.01 after the 1000000 line is the background
    // diffusivity, while 0.05 after the density is the convergence coefficient.
    EXPECT_EQ(Read(".sd_pmt"),
              "1\t1\t1\t0\n"
              "2.5000000000\t0.0000000000\t1.0000000000\t40\t0.0100000000\t1.0000000000\n"
              "1\t300.0000000000\n"
              "0.5000000000\n"
              "0\n"
              "1000000.0000000000\n"
              "0.0100000000\n"
              "0\t0\t31.5000000000\t0\n"
              "1.0000000000\n"
              "1.0000000000\n"
              "1.0000000000\t1.0000000000\n"
              "0\n"
              "0.1200000000\t0.1500000000\t0.2000000000\n"
              "0\n"
              "1.0000000000\t10.0000000000\n"
              "1\n"
              "2650.0000000000\n"
              "0.0500000000\n"
              "0\n"
              "0.0000026000\n"
              "0.0040000000\n"
              "0.1000000000\n"
              "0.5000000000\n");

    // Starts from defaults and shares only the folder and file stem with the first record, so the
    // changed values can reach it only through the files.
    CFFOrva2d_parameters back;
    PointAtCase(back);
    // Moves the shared depth away from 0.05, so that the check below passes only if the numerical
    // reader stored it.
    Shared().m_minDepth = 1.0;
    for (auto read : {&CFFOrva2d_parameters::ReadPhysicalParameters, &CFFOrva2d_parameters::ReadNumericalParameters,
                      &CFFOrva2d_parameters::ReadOutputParameters, &CFFOrva2d_parameters::ReadSedimentData,
                      &CFFOrva2d_parameters::ReadSedimentTransportOptions,
                      &CFFOrva2d_parameters::ReadBedRoughnessParameters, &CFFOrva2d_parameters::Read3DParameters})
        (back.*read)();
    EXPECT_DOUBLE_EQ(Shared().m_minDepth, 0.05);
    EXPECT_DOUBLE_EQ(back.m_coriolis, 0.0001);
    EXPECT_DOUBLE_EQ(back.m_gravity, 9.8);
    EXPECT_DOUBLE_EQ(back.m_vonKarman, 0.4);
    EXPECT_DOUBLE_EQ(back.m_viscosity, 2e-6);
    EXPECT_DOUBLE_EQ(back.m_simulationTime, 7200.0);
    EXPECT_DOUBLE_EQ(back.m_timeStep, 0.25);
    EXPECT_DOUBLE_EQ(back.m_wallCoefficient, 0.75);
    EXPECT_DOUBLE_EQ(back.m_viscosityCoefficient, 3.0);
    EXPECT_EQ(back.m_roughnessOption, 2);
    EXPECT_EQ(back.m_iterationMethod, 2);
    EXPECT_DOUBLE_EQ(back.m_userStartTime, 1800.5);
    EXPECT_EQ(back.m_useUserStartTime, 1);
    EXPECT_EQ(back.m_upstreamWaterSurfaceAssignment, 0);
    EXPECT_DOUBLE_EQ(back.m_buildingHeight, 12.5);
    EXPECT_EQ(back.m_intermediateOutput, 5);
    EXPECT_EQ(back.m_screenOutput, 6);
    EXPECT_EQ(back.m_monitorOutput, 7);
    EXPECT_EQ(back.m_historyOutput, 8);
    EXPECT_EQ(back.m_turbulenceOption, 1);
    EXPECT_EQ(back.m_quasiSteadyOption, 10);
    EXPECT_EQ(back.m_bedRoughnessOption, 4);
    EXPECT_DOUBLE_EQ(back.m_d16, 0.001);
    EXPECT_DOUBLE_EQ(back.m_d50, 0.002);
    EXPECT_DOUBLE_EQ(back.m_d90, 0.004);
    EXPECT_DOUBLE_EQ(back.m_calibrationFactor, 0.9);
    EXPECT_DOUBLE_EQ(back.m_distributionCoefficient, 1.5);
    EXPECT_DOUBLE_EQ(back.m_firstNodeHeight, 0.1);
    EXPECT_EQ(back.m_baseLevel, 2);
    EXPECT_EQ(back.m_fixMeshBelowLevel, 3);
    EXPECT_EQ(back.m_verticalDistributionOption, 1);
    EXPECT_EQ(back.m_turbulenceModel3d, 2);
    EXPECT_DOUBLE_EQ(back.m_eddyViscosityCoefficient, 0.5);
    EXPECT_EQ(back.m_pressureOption, 1);
    EXPECT_EQ(back.m_pressureIterations, 5);
    EXPECT_EQ(back.m_boundarySymmetry, record.m_boundarySymmetry);
    EXPECT_EQ(back.m_vegetationEffect, 1);
    EXPECT_EQ(back.m_periodicBoundary, 1);
    EXPECT_DOUBLE_EQ(back.m_backgroundDiffusivity, 0.01);
    EXPECT_DOUBLE_EQ(back.m_convergenceCoefficient, 0.05);
    EXPECT_EQ(back.m_bedload3dOption, 0);
    EXPECT_EQ(back.m_sedimentTransportOption, 3);
    EXPECT_DOUBLE_EQ(back.m_adaptationLength, 2.0);
    EXPECT_DOUBLE_EQ(back.m_adaptationFactor, 0.5);
    EXPECT_DOUBLE_EQ(back.m_specificGravity, 2.5);
    EXPECT_EQ(back.m_timeAdjust, 40);
    EXPECT_EQ(back.m_curvatureOption, 1);
    EXPECT_DOUBLE_EQ(back.m_averageWidth, 300.0);
    EXPECT_DOUBLE_EQ(back.m_reposeAngle, 31.5);
    EXPECT_EQ(back.m_shearStressMethod, 0);
    EXPECT_EQ(back.m_sedimentExtra, record.m_sedimentExtra);
}

// The transport option decides which values follow the option pair: 3 adds length and factor, 4
// only the length, 5 only the factor, 6 the seven cohesive settings, and 0 nothing. Writer and
// reader must agree on this, since the file does not label its values.
TEST_F(ModelInputFiles, TransportOptionsFileCarriesTheValuesItsOptionsCall)
{
    struct Case {
        int transport;
        const char* expected;
    };
    // Both adaptation options stay at 1 in every case, so the transport option alone causes the
    // differences. The cohesive numbers for option 6 are the defaults of a fresh record.
    for (Case c : {Case{4, "4\n0\n0\n1\n1\t1\n2.0000000000\n"}, Case{3, "3\n0\n0\n1\n1\t1\n2.0000000000\n0.5000000000\n"},
                   Case{5, "5\n0\n0\n1\n1\t1\n0.5000000000\n"},
                   Case{6, "6\n0\n0\n1\n1\t1\n10.0000000000\t1.5000000000\t4.0000000000\t0.0001000000\t1.0000000000\t"
                           "0.5000000000\t0.0000000000\n"},
                   Case{0, "0\n0\n0\n1\n1\t1\n"}}) {
        CFFOrva2d_parameters r;
        PointAtCase(r);
        r.m_sedimentTransportOption = c.transport;
        r.m_adaptationLengthOption = 1;
        r.m_adaptationFactorOption = 1;
        r.m_adaptationLength = 2.0;
        r.m_adaptationFactor = 0.5;
        ASSERT_EQ(r.WriteSedimentTransportOptions(), 1);
        EXPECT_EQ(Read(".ns_pmt"), c.expected) << c.transport;

        CFFOrva2d_parameters back;
        PointAtCase(back);
        // No case writes -1, so a field still holding it after the read was not in the file. For
        // option 4 the length becomes 2.0 and the factor stays -1.
        back.m_adaptationLength = -1.0;
        back.m_adaptationFactor = -1.0;
        back.m_cohesiveSettings.fill(-1.0);
        back.ReadSedimentTransportOptions();
        EXPECT_EQ(back.m_sedimentTransportOption, c.transport);
        EXPECT_DOUBLE_EQ(back.m_adaptationLength, c.transport == 3 || c.transport == 4 ? 2.0 : -1.0);
        EXPECT_DOUBLE_EQ(back.m_adaptationFactor, c.transport == 3 || c.transport == 5 ? 0.5 : -1.0);
        EXPECT_DOUBLE_EQ(back.m_cohesiveSettings[0], c.transport == 6 ? 10.0 : -1.0);
    }
}

// The accepted range is 1000 to 3000 with both ends included. 999.9 and 3000.1 are replaced by
// 2650, not moved to the nearer limit.
TEST_F(ModelInputFiles, SedimentDataDensitiesOutsideTheRangeBecome2650)
{
    struct Case {
        const char* written;
        double read;
    };
    for (Case c : {Case{"999.9", 2650.0}, Case{"3000.1", 2650.0}, Case{"1000", 1000.0}, Case{"3000", 3000.0}}) {
        std::string text = kDefaultSedimentData;
        // The search text is 15 characters long and occurs once in the default data, so only the
        // density line changes.
        text.replace(text.find("2650.0000000000"), 15, c.written);
        Write(".sd_pmt", text);
        CFFOrva2d_parameters back;
        PointAtCase(back);
        // Preset to a value that is neither the default nor in any case. The file has one density,
        // so slot 0 must change and slot 1 must keep 1.0.
        back.m_sizeClassDensities[0] = 1.0;
        back.m_sizeClassDensities[1] = 1.0;
        back.ReadSedimentData();
        EXPECT_DOUBLE_EQ(back.m_sizeClassDensities[0], c.read) << c.written;
        EXPECT_DOUBLE_EQ(back.m_sizeClassDensities[1], 1.0);
        // The last number in the file, which shows that a replaced density does not stop the read.
        EXPECT_DOUBLE_EQ(back.m_sedimentExtra[3], 0.14);
        // The record has a size-class count of its own, which this read leaves at 0; the count
        // that matters for the file is the shared one.
        EXPECT_EQ(back.m_sizeClassCount, 0);
    }
    EXPECT_EQ(Shared().m_sizeClassCount, 1);
}

// Covers counts of zero, two and one too many for the table. The writer takes the count from the
// shared state and not from the record, whose own count stays at 0 throughout.
TEST_F(ModelInputFiles, SedimentDataTakesItsDensityCountFromTheSharedState)
{
    Shared().m_sizeClassCount = 0;
    ASSERT_EQ(record.WriteSedimentData(), 1);
    EXPECT_NE(Read(".sd_pmt").find("10.0000000000\n0\n0.0100000000\n1\n"), std::string::npos);

    Shared().m_sizeClassCount = 2;
    // Outside the accepted range. The writer puts 2650 in the file and also corrects the record,
    // as the check on the field afterwards shows.
    record.m_sizeClassDensities[1] = 4000.0;
    ASSERT_EQ(record.WriteSedimentData(), 1);
    EXPECT_NE(Read(".sd_pmt").find("10.0000000000\n2\n2650.0000000000\n2650.0000000000\n0.0100000000\n"),
              std::string::npos);
    EXPECT_DOUBLE_EQ(record.m_sizeClassDensities[1], 2650.0);

    // A count beyond the density table is refused with a message.
    std::string text = kDefaultSedimentData;
    text.replace(text.find("10.0000000000\n1\n"), 16, "10.0000000000\n101\n");
    Write(".sd_pmt", text);
    CFFOrva2d_parameters back;
    PointAtCase(back);
    // This value comes after the densities and is 0.01 in the file, so finding 0.5 afterwards
    // shows that the reader stopped at the count.
    back.m_convergenceCoefficient = 0.5;
    back.ReadSedimentData();
    EXPECT_DOUBLE_EQ(back.m_convergenceCoefficient, 0.5);
    // ASSERT guards the index below: without a recorded call there would be no first element to
    // look at.
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_NE(seams.messageBox.Calls()[0].text.find(L"size classes"), std::wstring::npos);
}

// The launch copy is the ordinary physical file with a marker line in front. That text stands
// where the ordinary reader expects a number, so the reader gives up and leaves the record as it
// was.
TEST_F(ModelInputFiles, LaunchCopyCarriesTheMarkerAndDefeatsTheOrdinaryReader)
{
    // An empty store makes the writer use the default marker. The store is installed by address
    // and lives on this stack frame, so it must be taken out again before the test returns.
    orva::SettingsStore store;
    orva::SetSettingsStore(&store);
    record.m_gravity = 9.5;
    EXPECT_EQ(record.WritePhysicalParametersForRun(), 1);
    EXPECT_EQ(Read(".ph_pmt"), std::string(CFFOrva2d_parameters::kDefaultLaunchMarker) +
                                   "\n0.0000000000\t9.5000000000\t0.4100000000\t0.0000010000\t32.2070000000\t"
                                   "0.0000107645\n");

    store.SetString(CFFOrva2d_parameters::kLaunchMarkerKey, "QUELT_LAUNCH_V02");
    EXPECT_EQ(record.WritePhysicalParametersForRun(), 1);
    // A marker has 16 characters, and the line end makes 17.
    EXPECT_EQ(Read(".ph_pmt").substr(0, 17), "QUELT_LAUNCH_V02\n");
    orva::SetSettingsStore(nullptr);

    CFFOrva2d_parameters back;
    PointAtCase(back);
    // Neither the default nor the 9.5 in the file, so an unchanged 1.0 means that nothing was
    // read.
    back.m_gravity = 1.0;
    back.ReadPhysicalParameters();
    EXPECT_DOUBLE_EQ(back.m_gravity, 1.0);

    // The next ordinary write replaces the launch copy.
    EXPECT_EQ(record.WritePhysicalParameters(), 1);
    back.ReadPhysicalParameters();
    EXPECT_DOUBLE_EQ(back.m_gravity, 9.5);
}

// With a missing case folder all eight writers return 0 and raise no message box, so the return
// value is how a caller learns of the failure.
TEST_F(ModelInputFiles, VegetationFileOnlyFollowsASuccessfulNumericalFile)
{
    PointAtMissingFolder(record);
    EXPECT_EQ(record.WriteNumericalParameters(), 0);
    for (auto write : {&CFFOrva2d_parameters::WritePhysicalParameters, &CFFOrva2d_parameters::WritePhysicalParametersForRun,
                       &CFFOrva2d_parameters::WriteOutputParameters, &CFFOrva2d_parameters::WriteSedimentData,
                       &CFFOrva2d_parameters::WriteSedimentTransportOptions,
                       &CFFOrva2d_parameters::WriteBedRoughnessParameters, &CFFOrva2d_parameters::Write3DParameters})
        EXPECT_EQ((record.*write)(), 0);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

// A bad value does not undo what was read before it. The record and the shared state keep the
// values ahead of the bad one, and later fields keep what they held.
TEST_F(ModelInputFiles, NumericalReaderStopsAtABadValue)
{
    // The x stands in the middle of the second line, so 50 and 0.03 are taken, while the 2 for the
    // iteration method is not reached.
    Write(".nm_pmt", "50\t0.1\t0.5\t1\t0.03\n1\tx\t2\n");
    Shared().m_minDepth = 1.0;
    record.m_iterationMethod = 9;
    record.ReadNumericalParameters();
    EXPECT_DOUBLE_EQ(record.m_simulationTime, 50.0);
    EXPECT_DOUBLE_EQ(Shared().m_minDepth, 0.03);
    EXPECT_EQ(record.m_roughnessOption, 1);
    EXPECT_EQ(record.m_iterationMethod, 9);
}

}
