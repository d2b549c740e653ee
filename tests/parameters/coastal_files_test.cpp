/*
 * Checks the writers and readers of the coastal case files against exact text. A test fills the
 * fixture's record, lets it write into the case folder, then compares the bytes or reads the files
 * into a fresh CFFOrva2d_parameters aimed at the same folder. The fullest round trips write that
 * second record to another folder and compare file by file. Tests work through the fixture's
 * record, case folder and captured message boxes, so message counts add up within a test. Reading
 * depends on order, because the wave record count comes from the simulation time and from an
 * interval that the tidal file holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datastore/field_set.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

// Each value sits below its own "#" line, and the last one has no line break after it. The three
// tide rows end in a TAB because a TAB follows each value, even a single one. Flow type 3 on the
// first line brings in the location, interval, interaction flag and start line; the steady wind
// and time scale lines are absent with these wind field and boundary values.
const char* const kDefaultTidal =
    "#\r\n3\r\n"
    "#\r\n2\r\n"
    "#\r\n3600.0000000000\r\n"
    "#\r\n.FALSE.\r\n"
    "#\r\n.TRUE.\r\n"
    "#\r\n1\r\n"
    "#\r\n4\r\n"
    "#\r\n.FALSE.\r\n"
    "#\r\n1\r\n"
    "#\r\n44712.0000000000\t\r\n"
    "#\r\n0.2000000000\t\r\n"
    "#\r\n0.0000000000\t\r\n"
    "#\r\n10.0000000000\r\n"
    "#\r\n0.0000000000\r\n"
    "#\r\n0.0000000000\r\n"
    "#\r\n0.0000000000\r\n"
    "#\r\n360\r\n"
    "#\r\n0.0000000000\r\n"
    "#\r\n100\t1\r\n"
    "#\r\n3108500.0000000000\t3112100.0000000000\r\n"
    "#\r\n4\r\n"
    "#\r\n0.0015000000\r\n"
    "#\r\n1\r\n"
    "#\r\n2";

// Two flags on the first line together encode the track method, and the default method 1 gives
// .TRUE. then .FALSE. here. Unlike the tidal text, this one ends with a line break.
const char* const kDefaultStorm =
    "#\r\n.TRUE.\t.FALSE.\r\n"
    "#\r\n96000.0000000000\r\n"
    "#\r\n101000.0000000000\r\n"
    "#\r\n45.6000000000\r\n"
    "#\r\n20.4000000000\r\n"
    "#\r\n135.0000000000\r\n"
    "#\r\n1.9000000000\r\n"
    "#\r\n0.9000000000\r\n"
    "#\r\n-7502933.6794699999\t1506945.6591500000\r\n";

// After the fifth "#" the values follow with no further markers, so in that block a line is known
// only by its position. The line "4" is the structure type count, and the row after it holds that
// many coefficients, each followed by a TAB.
const char* const kDefaultWaveSettings =
    "#\r\n.TRUE.\r\n"
    "#\r\n.FALSE.\r\n"
    "#\r\n401\r\n"
    "#\r\n31\t11\t1\r\n"
    "#\r\n"
    "0.0100000000\r\n"
    "0\r\n"
    "1.0000000000\r\n"
    "2\t0\r\n"
    "1\t0.3000000000\t0.0000000000\r\n"
    "2.5000000000\r\n"
    "-99\r\n"
    "1\t0.6500000000\t20.0000000000\r\n"
    "4\r\n"
    "0.0000000000\t0.0000000000\t0.0000000000\t0.0000000000\t\r\n"
    ".TRUE.\t.TRUE.\r\n"
    "0.0000000500\t0.0000100000\r\n";

// The fresh record holds no wave series, so the text stops after these four sections; with series
// present, a further "#" and the numbered record rows follow.
const char* const kDefaultWave =
    "#\r\n-180.0000000000\t180.0000000000\r\n"
    "#\r\n0.0100000000\t2.0000000000\r\n"
    "#\r\n1\r\n"
    "#\r\n10.0000000000\r\n";

// The last two markers carry words after the "#". The flag test needs that wording to find its
// line, since .FALSE. also stands in the second section.
const char* const kDefaultCoastSediment =
    "#\r\n0.0002000000\t0.0004000000\r\n"
    "#\r\n.FALSE.\r\n"
    "#\r\n1\r\n"
    "#\r\n0.4000000000\r\n"
    "#\r\n3.0000000000\r\n"
    "#\r\n0.0000000000\r\n"
    "#\r\n0.2000000000\r\n"
    "#\r\n0.5000000000\r\n"
    "#\r\n0.1000000000\t.TRUE.\r\n"
    "#\r\n20.0000000000\r\n"
    "#\r\n35.0000000000\r\n"
    "#\r\n2.0000000000\r\n"
    "#\r\n300.0000000000\r\n"
    "#\r\n10.0000000000\r\n"
    "#\r\n100\r\n"
    "#\r\n1\t1\t1\t1\r\n"
    "#D50 File Flag\r\n.FALSE.\r\n"
    "#Max Erosion (-) and Max Deposition (+)\r\n-10.0000000000\t10.0000000000\r\n";

// Adds to the shared fixture the means to fill series with predictable numbers, to read them back,
// to edit one spot of a written file, and to move the coastal members off their defaults.
class CoastalFiles : public ParameterCase {
protected:
    // Gives row i of the column at index c the value base + 10 c + 0.5 i, so a wrong column or row
    // shows in the number itself. With base 2.0, row 2 of the sixth column is 2 + 50 + 1 = 53.
    static void Fill(CWHFieldSet& set, const std::vector<std::wstring>& names, int rows, double base)
    {
        for (std::size_t c = 0; c < names.size(); ++c) {
            // Dropping the old series first lets a record be filled twice without a second series
            // under the same name. The id passed below is the scalar count after that removal.
            set.RemoveScalarField(names[c]);
            CWHScalarField* f = set.AddScalarSeries(names[c], set.GetScalarCount(), rows);
            for (int i = 0; i < rows; ++i)
                f->SetValue(i, base + 10.0 * static_cast<double>(c) + 0.5 * i);
        }
    }
    // An unknown name gives an empty vector, so a comparison can also state that a series was not
    // created.
    static std::vector<double> Values(CWHFieldSet& set, const std::wstring& name)
    {
        CWHScalarField* f = set.GetScalarField(name);
        return f ? f->Values() : std::vector<double>{};
    }
    // Changes just the first match, so the search text must be long enough to hit the intended
    // line. If it is not found the test is marked failed and the text comes back unchanged, which
    // keeps a stale pattern from passing unnoticed.
    static std::string Replace(std::string text, const std::string& from, const std::string& to)
    {
        std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    }
    // Every coastal member away from its default, every conditional section present.
    void SetEverything(CFFOrva2d_parameters& r)
    {
        // The files hold ten decimals, so the numbers chosen here must fit in them to survive a
        // round trip: 0.00025 is written as 0.0002500000, while something like 1e-11 would come
        // back as zero.
        r.m_coastD50 = 0.00025;
        r.m_coastD90 = 0.0005;
        r.m_coastSedimentTransport = 1;
        r.m_coastSedimentModel = 3;
        r.m_coastPorosity = 0.35;
        r.m_coastBw = 2.5;
        r.m_coastCriticalShields = 0.05;
        r.m_coastShieldsBedToSuspended = 0.3;
        r.m_coastShieldsSuspendedToSheet = 0.6;
        r.m_coastCriticalSlope = 0.15;
        r.m_coastFieldScale = 0;
        r.m_seaWaterTemperature = 25.5;
        r.m_salinity = 30.0;
        r.m_coastTimeIncrement = 1.5;
        r.m_coastDuration = 600.0;
        r.m_coastEpsilon = 12.0;
        r.m_feedbackProcessCount = 50;
        // Opposite sides get different values, so a reader that swapped west with east would
        // change the file written afterwards.
        r.m_westBoundarySediment = 0;
        r.m_eastBoundarySediment = 1;
        r.m_northBoundarySediment = 0;
        r.m_southBoundarySediment = 1;
        r.m_spatialD50 = 1;
        r.m_maxErosion = -5.0;
        r.m_maxDeposition = 4.0;
        // Method 1 makes the storm reader go on to the best track file, so the point count and the
        // five series below it must agree on two rows.
        r.m_trackMethod = 1;
        r.m_trackPointCount = 2;
        Fill(*r.m_trackSeries, {L"TRACKTIME", L"TRACK_X", L"TRACK_Y", L"TRACK_P", L"TRACK_R"}, 2, 1.0);
        r.m_centerPressure = 95000.0;
        r.m_ambientPressure = 101300.0;
        r.m_hurricaneRadius = 40.0;
        r.m_stormForwardSpeed = 18.0;
        r.m_stormDirection = 90.0;
        r.m_hollandB = 1.5;
        r.m_hollandK = 0.8;
        r.m_stormX0 = 1000.25;
        r.m_stormY0 = -2000.75;
        r.m_adjustTimeStep = 1;
        // The flow type, boundary type and wind field values are picked to bring optional lines
        // into the tidal file; other choices would drop the matching members from the round trip.
        r.m_coastFlowType = 1;
        r.m_openBoundaryType = 6;
        r.m_equationScheme = 2;
        r.m_inputStructureInfo = 1;
        r.m_coastWindField = 1;
        r.m_offshoreLocation = 3;
        r.m_currentEffectStartLine = 7;
        r.m_waveCurrentInteraction = 1;
        r.m_waveCurrentFrequency = 1800.0;
        r.m_tideConstituentCount = 3;
        // Gives periods 40000, 40001, 40002, amplitudes 0.5, 1.5, 2.5 and phases 0, 0.25, 0.5, so
        // the three rows cannot be confused with one another.
        for (int i = 0; i < 3; ++i) {
            r.m_tidePeriod[i] = 40000.0 + i;
            r.m_tideAmplitude[i] = 0.5 + i;
            r.m_tidePhase[i] = 0.25 * i;
        }
        r.m_staticWaterDepth = 12.0;
        r.m_reflectionCoefficient = 0.1;
        r.m_incidentWaveAngle = 0.2;
        r.m_outputStartTime = 30.0;
        r.m_lastPeriodOutputInterval = 120;
        r.m_bottomFriction = 0.003;
        r.m_windFrictionCoefficient = 0.002;
        r.m_checkPointI = 50;
        r.m_checkPointJ = 3;
        r.m_residualStartTime = 100.0;
        r.m_residualEndTime = 200.0;
        r.m_iterationCount = 5;
        r.m_coastWindSpeed = 8.5;
        r.m_coastWindAngle = 45.0;
        r.m_tidalTimeScale = 2.0;
        r.m_windHistoryCount = 2;
        Fill(*r.m_windHistorySeries, {L"WIND_TIME", L"WIND_VEL", L"WIND_ANG"}, 2, 3.0);
        // Must match what a reader derives from the simulation time set at the end and the 1800 s
        // interval above, or the round trip would lose or lack rows.
        r.m_waveRecordCount = 3;
        Fill(*r.m_waveSeries, {L"WAVE_H3", L"WAVE_T3", L"WAVE_ALFA", L"WAVE_TIDE", L"WAVE_GAMA", L"WAVE_SMAX"}, 3,
             2.0);
        r.m_waveMinAngle = -90.0;
        r.m_waveMaxAngle = 90.0;
        r.m_waveLowerFrequency = 0.05;
        r.m_waveUpperFrequency = 1.0;
        r.m_waveSpectrum = 3;
        r.m_unsteadyWave = 0;
        r.m_waveSmax = 20.0;
        r.m_onshoreLine = 200;
        r.m_windInput = 0;
        r.m_whitecapping = 1;
        r.m_fullPlane = 1;
        r.m_directionBins = 21;
        r.m_frequencyBins = 9;
        r.m_dryDepth = 0.02;
        r.m_breakingScale = 1.1;
        r.m_waveOption1 = 3;
        r.m_waveOption2 = 1;
        r.m_eddyViscosityModel = 2;
        r.m_waveViscosityCoefficient = 0.4;
        r.m_waveMinViscosity = 0.01;
        r.m_diffractionCoefficient = 3.0;
        r.m_breakingFormula = 2;
        // Sets how many transmission coefficients go into the file. Two are given below, and the
        // row then holds 0.3 and 0.6 with no third value.
        r.m_structureTypeCount = 2;
        r.m_breakingGamma = 0.7;
        r.m_transitionZoneWidth = 25.0;
        r.m_transmissionCoefficient[0] = 0.3;
        r.m_transmissionCoefficient[1] = 0.6;
        r.m_windInputCoefficient1 = 6e-8;
        r.m_windInputCoefficient2 = 2e-5;
        // Two wave-current intervals of simulation: three records.
        r.m_simulationTime = 3600.0;
    }
};

}

// Pins the text of a fresh record and the difference between the two kinds of result. The combined
// writer returns 1 although the track, wave and wind series are absent, while the single writers
// for those files return 0 for the same record.
TEST_F(CoastalFiles, DefaultRecordWritesTheGoldenFiles)
{
    EXPECT_EQ(record.WriteCoastalFiles(), 1);
    EXPECT_EQ(Read("_tidalcnt.dat"), kDefaultTidal);
    EXPECT_EQ(Read("_storm.dat"), kDefaultStorm);
    EXPECT_FALSE(Exists("_besttrack.dat"));  // no track series
    EXPECT_EQ(Read("_n_karl.dat"), kDefaultWaveSettings);
    EXPECT_EQ(Read("_wave.dat"), kDefaultWave);
    EXPECT_EQ(Read("_wvsed.dat"), kDefaultCoastSediment);
    // Without wind series the file is still created but stays empty, which differs from the "0"
    // line written when empty series exist.
    EXPECT_TRUE(Exists("_wind_his.dat"));
    EXPECT_EQ(Read("_wind_his.dat"), "");

    // The single writers say what is missing.
    EXPECT_EQ(record.WriteStormFiles(), 0);
    EXPECT_EQ(record.WriteWaveFiles(), 0);
    EXPECT_EQ(record.WriteWindHistoryFile(), 0);
    EXPECT_EQ(record.WriteTidalFile(), 1);
    EXPECT_EQ(record.WriteCoastSedimentFile(), 1);
}

// Checks the optional sections and the series tables, which the default texts do not show. The
// expected numbers follow from the formula in Fill.
TEST_F(CoastalFiles, GoldenFilesWithValues)
{
    SetEverything(record);
    ASSERT_EQ(record.WriteCoastalFiles(), 1);
    // Searching backwards from position 0 can match only at the very start, so the rfind check
    // below is a prefix test. The find checks after it accept their text anywhere in the file.
    const std::string tidal = Read("_tidalcnt.dat");
    // Flow type 1 carries the location, frequency and start line; wind field 1 the steady
    // wind; open boundary 6 the time scale.
    EXPECT_EQ(tidal.rfind("#\r\n1\r\n#\r\n3\r\n#\r\n1800.0000000000\r\n#\r\n.TRUE.\r\n#\r\n.TRUE.\r\n", 0), 0u) << tidal;
    EXPECT_NE(tidal.find("#\r\n7\r\n#\r\n6\r\n#\r\n.TRUE.\r\n#\r\n3\r\n"
                         "#\r\n40000.0000000000\t40001.0000000000\t40002.0000000000\t\r\n"
                         "#\r\n0.5000000000\t1.5000000000\t2.5000000000\t\r\n"
                         "#\r\n0.0000000000\t0.2500000000\t0.5000000000\t\r\n"),
              std::string::npos)
        << tidal;
    // Wind field 1 places the speed 8.5 and angle 45 after the friction coefficient, and boundary
    // type 6 places the time scale 2.0 before the closing iteration count.
    EXPECT_NE(tidal.find("#\r\n1\r\n#\r\n0.0020000000\r\n#\r\n8.5000000000\r\n#\r\n45.0000000000\r\n"
                         "#\r\n2\r\n#\r\n2.0000000000\r\n#\r\n5"),
              std::string::npos)
        << tidal;
    // Four characters cover "#", the line break pair and the digit, so this also proves that
    // nothing follows the iteration count.
    EXPECT_EQ(tidal.substr(tidal.size() - 4), "#\r\n5");

    // Rows run across the five series: the first takes row 0 of each, 1, 11, 21, 31, 41, and the
    // second is 0.5 higher throughout.
    EXPECT_EQ(Read("_besttrack.dat"),
              "2\r\n#\r\n"
              "1.0000000000\t11.0000000000\t21.0000000000\t31.0000000000\t41.0000000000\r\n"
              "1.5000000000\t11.5000000000\t21.5000000000\t31.5000000000\t41.5000000000\r\n");
    // Here the count is followed directly by the rows, with no "#" line between them as in the
    // best track file.
    EXPECT_EQ(Read("_wind_his.dat"),
              "2\r\n3.0000000000\t13.0000000000\t23.0000000000\r\n3.5000000000\t13.5000000000\t23.5000000000\r\n");
    const std::string wave = Read("_wave.dat");
    // Each wave row starts with its own index counted from 0, and the six series values come after
    // it.
    EXPECT_NE(wave.find("#\r\n20.0000000000\r\n#\r\n0\t2.0000000000\t12.0000000000\t22.0000000000\t32.0000000000\t"
                        "42.0000000000\t52.0000000000\r\n1\t2.5000000000\t"),
              std::string::npos)
        << wave;
    // The flag pair after the coefficients comes from wind input 0 and whitecapping 1, so it also
    // fixes the order of the two.
    EXPECT_NE(Read("_n_karl.dat").find("2\r\n0.3000000000\t0.6000000000\t\r\n.FALSE.\t.TRUE.\r\n"),
              std::string::npos);
}

// Comparing rewritten files covers far more members than the single checks in the middle, which
// are there to name the culprit when a value goes wrong.
TEST_F(CoastalFiles, EverythingReadsBackToTheSameFiles)
{
    SetEverything(record);
    ASSERT_EQ(record.WriteCoastalFiles(), 1);

    CFFOrva2d_parameters back;
    PointAtCase(back);
    // Has to be set before reading. With 3600 s and the 1800 s interval from the tidal file the
    // count is 3600 / 1800 + 1 = 3; the default 100 s would give one record. Were the tidal file
    // read after the waves, the default 3600 s interval would give two.
    back.m_simulationTime = record.m_simulationTime;
    back.ReadCoastalFiles();
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(back.m_trackMethod, 1);
    EXPECT_EQ(back.m_waveRecordCount, 3);
    EXPECT_EQ(back.m_tideConstituentCount, 3);
    EXPECT_EQ(back.m_coastFieldScale, 0);
    EXPECT_EQ(back.m_coastCriticalSlope, 0.15);
    // WAVE_SMAX is the sixth column filled from base 2.0, hence 2 + 50 and steps of 0.5.
    EXPECT_EQ(Values(*back.m_waveSeries, L"WAVE_SMAX"), (std::vector<double>{52.0, 52.5, 53.0}));
    EXPECT_EQ(Values(*back.m_trackSeries, L"TRACK_R"), (std::vector<double>{41.0, 41.5}));

    // Whatever a reader took from its file, the writers give the same files again.
    orva::test::TempFolder other;
    // A second folder leaves the first set of files in place for the comparison below.
    back.m_caseFolder = orva::Widen(other.Path());
    ASSERT_EQ(back.WriteCoastalFiles(), 1);
    for (const char* name : kCoastalFiles)
        EXPECT_EQ(other.ReadFile(std::string("river") + name), Read(name)) << name;
}

// Reads files stripped of carriage returns, then checks the result by writing it with the normal
// line ends again.
TEST_F(CoastalFiles, ReadersAcceptLineFeedsAlone)
{
    SetEverything(record);
    ASSERT_EQ(record.WriteCoastalFiles(), 1);
    for (const char* name : kCoastalFiles) {
        std::string text = Read(name);
        std::string lf;
        for (char c : text)
            if (c != '\r')
                lf += c;
        // This overwrites the record's own output, so the case folder no longer holds a reference
        // with the original line ends. That is why the record is written once more further down.
        Write(name, lf);
    }
    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.m_simulationTime = record.m_simulationTime;
    back.ReadCoastalFiles();
    orva::test::TempFolder other;
    back.m_caseFolder = orva::Widen(other.Path());
    ASSERT_EQ(back.WriteCoastalFiles(), 1);
    SetEverything(record);
    record.m_caseFolder = orva::Widen(other.Path());
    // A different stem lets both sets stand in one folder; with the same stem the reference would
    // replace the files under test.
    record.m_fileStem = L"again";
    ASSERT_EQ(record.WriteCoastalFiles(), 1);
    for (const char* name : kCoastalFiles)
        EXPECT_EQ(other.ReadFile(std::string("river") + name), other.ReadFile(std::string("again") + name)) << name;
}

// Flow type 2 leaves out four tidal lines, and writer and reader must agree on which ones. The
// members are given unusual values first, so that finding the defaults in the second record shows
// they did not pass through the file.
TEST_F(CoastalFiles, TidalFlowOnlyLeavesOutTheWaveSections)
{
    record.m_coastFlowType = 2;
    record.m_offshoreLocation = 4;
    record.m_waveCurrentFrequency = 60.0;
    record.m_waveCurrentInteraction = 0;
    record.m_currentEffectStartLine = 9;
    ASSERT_EQ(record.WriteTidalFile(), 1);
    const std::string tidal = Read("_tidalcnt.dat");
    // The boundary type 4 comes straight after the first flag line, where flow type 3 would still
    // have the interaction flag and the start line.
    EXPECT_EQ(tidal.rfind("#\r\n2\r\n#\r\n.FALSE.\r\n#\r\n4\r\n#\r\n.FALSE.\r\n#\r\n1\r\n", 0), 0u) << tidal;

    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadTidalFile();
    EXPECT_EQ(back.m_coastFlowType, 2);
    EXPECT_EQ(back.m_offshoreLocation, 2);
    EXPECT_EQ(back.m_waveCurrentFrequency, 3600.0);
    EXPECT_EQ(back.m_waveCurrentInteraction, 1);
    EXPECT_EQ(back.m_currentEffectStartLine, 1);
    // These two come after the omitted lines, the iteration count being last in the file, so
    // correct values show that the reader kept in step.
    EXPECT_EQ(back.m_openBoundaryType, 4);
    EXPECT_EQ(back.m_iterationCount, 2);
}

// The accepted spellings are narrower than a case-blind match: .t. and .T. both set the flag,
// .true. does not, and text around a valid flag is ignored.
TEST_F(CoastalFiles, FlagLinesAreCaseSensitive)
{
    const struct {
        const char* line;
        int flag;
    } cases[] = {{".TRUE.", 1}, {".t.", 1}, {".T.", 1}, {"x .TRUE. y", 1}, {".true.", 0}, {"TRUE", 0}, {".FALSE.", 0}};
    ASSERT_EQ(record.WriteCoastSedimentFile(), 1);
    const std::string golden = Read("_wvsed.dat");
    for (const auto& c : cases) {
        // The marker line is part of the search text because the first .FALSE. in this file
        // belongs to another setting.
        Write("_wvsed.dat", Replace(golden, "#D50 File Flag\r\n.FALSE.", std::string("#D50 File Flag\r\n") + c.line));
        CFFOrva2d_parameters back;
        PointAtCase(back);
        // Neither 0 nor 1, so the check below fails if the reader leaves the member alone, even in
        // the cases that expect 0.
        back.m_spatialD50 = 7;
        back.ReadCoastSedimentFile();
        EXPECT_EQ(back.m_spatialD50, c.flag) << c.line;
        // Stands after the flag line, so it shows that an odd flag does not put the rest of the
        // file out of step.
        EXPECT_EQ(back.m_maxDeposition, 10.0) << c.line;
    }
}

// Pins how the pair of flags maps to a method: first set gives 1, second set gives 0, neither
// gives 2. Lower-case words count here, unlike in the sediment flag line. A line without flags
// gives 2, and a lone .FALSE. gives 0.
TEST_F(CoastalFiles, StormMethodLine)
{
    const struct {
        const char* line;
        int method;
    } cases[] = {{".TRUE.\t.FALSE.", 1}, {".FALSE.\t.TRUE.", 0}, {".FALSE.\t.FALSE.", 2}, {".true.\t.false.", 1},
                 {".F.\t.T.", 0},        {"12", 2},              {".FALSE.", 0}};
    ASSERT_EQ(record.WriteStormFiles(), 0);  // written, but no track series
    const std::string golden = Read("_storm.dat");
    // One track point whose fifth value, 9, should end up in TRACK_R.
    Write("_besttrack.dat", "1\r\n#\r\n5\t6\t7\t8\t9\r\n");
    for (const auto& c : cases) {
        Write("_storm.dat", Replace(golden, ".TRUE.\t.FALSE.", c.line));
        CFFOrva2d_parameters back;
        PointAtCase(back);
        back.ReadStormFiles();
        EXPECT_EQ(back.m_trackMethod, c.method) << c.line;
        EXPECT_EQ(back.m_stormY0, 1506945.65915) << c.line;
        // The best track is read only for method 1.
        EXPECT_EQ(back.m_trackPointCount, c.method == 1 ? 1 : 34) << c.line;
        EXPECT_EQ(Values(*back.m_trackSeries, L"TRACK_R"), c.method == 1 ? std::vector<double>{9} : std::vector<double>{})
            << c.line;
    }

    // The linear storm track survives a round trip.
    record.m_trackMethod = 2;
    // Returns 1 without a track series, whereas method 1 returned 0 above, because the series
    // matters only when the best track is in use.
    ASSERT_EQ(record.WriteStormFiles(), 1);
    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadStormFiles();
    EXPECT_EQ(back.m_trackMethod, 2);
}

// Follows the three sources of the record count: the length of the height series when writing, the
// simulation time over the interval when reading, and the stored count when the interval is zero.
TEST_F(CoastalFiles, WaveRecordCount)
{
    // With the default 100 s of simulation and 3600 s interval one record is read.
    Fill(*record.m_waveSeries, {L"WAVE_H3", L"WAVE_T3", L"WAVE_ALFA", L"WAVE_TIDE", L"WAVE_GAMA", L"WAVE_SMAX"}, 150,
         0.0);
    ASSERT_EQ(record.WriteWaveFiles(), 1);
    EXPECT_EQ(record.m_waveRecordCount, 150);  // raised to the length of the heights

    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadWaveFiles();
    // 100 s holds no whole interval of 3600 s, so 0 + 1 = 1 record is read although the file has
    // 150.
    EXPECT_EQ(back.m_waveRecordCount, 1);
    EXPECT_EQ(Values(*back.m_waveSeries, L"WAVE_T3"), (std::vector<double>{10.0}));

    // Without an interval the stored count holds.
    CFFOrva2d_parameters stored;
    PointAtCase(stored);
    stored.m_waveCurrentFrequency = 0.0;
    stored.ReadWaveFiles();
    EXPECT_EQ(stored.m_waveRecordCount, 101);
    const std::vector<double> t3 = Values(*stored.m_waveSeries, L"WAVE_T3");
    ASSERT_EQ(t3.size(), 101u);
    // The last of the 101 rows read is row 100 of the second column: 0 + 10 + 0.5 x 100 = 60.
    EXPECT_EQ(t3[100], 60.0);

    // A count the simulation time cannot give is refused.
    CFFOrva2d_parameters huge;
    PointAtCase(huge);
    // The quotient of these two overflows a double to infinity, so no record count can be formed
    // from it. The stored count then stays and no wave series is created.
    huge.m_simulationTime = 1e300;
    huge.m_waveCurrentFrequency = 1e-300;
    huge.ReadWaveFiles();
    EXPECT_EQ(huge.m_waveRecordCount, 101);
    EXPECT_EQ(huge.m_waveSeries->GetScalarField(L"WAVE_H3"), nullptr);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");
}

TEST_F(CoastalFiles, WindHistoryAndMissingFiles)
{
    // A count of zero still creates the three series, empty, and this is what lets the writer
    // below return 1 instead of 0.
    Write("_wind_his.dat", "0\r\n");
    record.ReadWindHistoryFile();
    for (const wchar_t* name : {L"WIND_TIME", L"WIND_VEL", L"WIND_ANG"}) {
        ASSERT_NE(record.m_windHistorySeries->GetScalarField(name), nullptr);
        EXPECT_EQ(record.m_windHistorySeries->GetScalarField(name)->GetValueCount(), 0);
    }
    EXPECT_EQ(record.WriteWindHistoryFile(), 1);
    EXPECT_EQ(Read("_wind_his.dat"), "0\r\n");

    // A missing file changes nothing.
    record.m_coastD50 = 0.5;
    record.ReadCoastSedimentFile();
    record.ReadTidalFile();
    EXPECT_EQ(record.m_coastD50, 0.5);
    EXPECT_EQ(record.m_coastFlowType, 3);
}

// Puts oversized counts into three files and checks what a refusal leaves behind: values before
// the count are kept, those after it are not read, and the member keeps its former count.
TEST_F(CoastalFiles, CountsBeyondTheTablesAreRefused)
{
    ASSERT_EQ(record.WriteCoastalFiles(), 1);
    // Matches the second .FALSE. of the file, since the first is followed by .TRUE., and so
    // changes the constituent count from 1 to 25.
    Write("_tidalcnt.dat", Replace(Read("_tidalcnt.dat"), "#\r\n.FALSE.\r\n#\r\n1\r\n", "#\r\n.FALSE.\r\n#\r\n25\r\n"));
    // The breaking value stands before the structure count altered next, so reading 0.45 back
    // shows that the reader got as far as the count.
    Write("_n_karl.dat", Replace(Read("_n_karl.dat"), "-99\r\n1\t0.65", "-99\r\n1\t0.45"));
    Write("_n_karl.dat", Replace(Read("_n_karl.dat"), "\r\n4\r\n", "\r\n9\r\n"));
    Write("_wind_his.dat", "100000000\r\n1 2 3\r\n");
    // Differs from the 10.0 in the file, so it would change if reading went on past the refused
    // count.
    record.m_staticWaterDepth = 3.0;
    record.ReadTidalFile();
    EXPECT_EQ(record.m_tideConstituentCount, 1);
    EXPECT_EQ(record.m_staticWaterDepth, 3.0);  // reading stopped at the count
    record.ReadWaveFiles();
    EXPECT_EQ(record.m_structureTypeCount, 4);
    EXPECT_EQ(record.m_breakingGamma, 0.45);
    record.ReadWindHistoryFile();
    EXPECT_EQ(record.m_windHistoryCount, 0);
    EXPECT_EQ(record.m_windHistorySeries->GetScalarField(L"WIND_TIME"), nullptr);
    ASSERT_EQ(seams.messageBox.Calls().size(), 3u);
    EXPECT_NE(seams.messageBox.Calls()[0].text.find(L"tidal constituents"), std::wstring::npos);
    EXPECT_NE(seams.messageBox.Calls()[1].text.find(L"structure types"), std::wstring::npos);

    // The writers refuse such counts and keep the old files.
    const std::string tidal = Read("_tidalcnt.dat");
    // One more refused count, now on the writing side. The file compared below still holds the 25
    // put in by hand, so an unchanged text means it was not rewritten.
    record.m_tideConstituentCount = 21;
    EXPECT_EQ(record.WriteTidalFile(), 0);
    EXPECT_EQ(Read("_tidalcnt.dat"), tidal);
    EXPECT_EQ(record.WriteCoastalFiles(), 0);
    // The single writer failed without a message; the fourth one comes from the combined writer
    // and lists just the tidal file.
    ASSERT_EQ(seams.messageBox.Calls().size(), 4u);
    EXPECT_EQ(seams.messageBox.Calls()[3].text,
              L"The following parameter files could not be written:\n" + orva::Widen(PathOf("_tidalcnt.dat")));
}

// The combined writer gathers its failures into one message box, however many files are affected.
// The series are filled first so that the folder, not absent data, is the cause of each 0.
TEST_F(CoastalFiles, UnwritableFilesAreFailures)
{
    SetEverything(record);
    PointAtMissingFolder(record);
    EXPECT_EQ(record.WriteCoastalFiles(), 0);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");
    EXPECT_NE(seams.messageBox.Calls()[0].text.find(L"river_wind_his.dat"), std::wstring::npos);
    EXPECT_EQ(record.WriteWaveFiles(), 0);
    EXPECT_EQ(record.WriteStormFiles(), 0);
    EXPECT_EQ(record.WriteTidalFile(), 0);
    EXPECT_EQ(record.WriteCoastSedimentFile(), 0);
    EXPECT_EQ(record.WriteWindHistoryFile(), 0);
}

// Cuts each file at every length from empty to one character short, with the others complete, and
// reads the set into a fresh record. The counts must stay within the table limits wherever the cut
// falls, even in the middle of a number.
TEST_F(CoastalFiles, TruncatedFilesAreReadSafely)
{
    SetEverything(record);
    ASSERT_EQ(record.WriteCoastalFiles(), 1);
    for (const char* name : kCoastalFiles) {
        const std::string full = Read(name);
        for (std::size_t length = 0; length < full.size(); ++length) {
            Write(name, full.substr(0, length));
            CFFOrva2d_parameters back;
            PointAtCase(back);
            back.m_simulationTime = record.m_simulationTime;
            back.ReadCoastalFiles();
            EXPECT_LE(back.m_tideConstituentCount, CFFOrva2d_parameters::kMaxTideConstituents);
            EXPECT_LE(back.m_structureTypeCount, CFFOrva2d_parameters::kMaxStructureTypes);
        }
        // Restores the full text so that the next pass has just one shortened file.
        Write(name, full);
    }
}
