/*
 * Checks the run-parameter record in memory, without reading or writing parameter files: its
 * starting values, the rules of its size-class setters, how it builds file paths and how it picks
 * the launch marker. The setters take pointers and give no result, so the tests look at the fields
 * afterwards to see whether a call was accepted. The marker test also needs a settings store,
 * which it installs globally and removes at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "datastore/bed_sample.h"
#include "datastore/field_set.h"
#include "parameters/parameter_record.h"
#include "platform/settings.h"

namespace {

// These defaults also show up in the text that the file tests expect from a fresh record, so
// changing one means changing both places.
TEST(ParameterRecord, FreshRecordHasTheDefaults)
{
    CFFOrva2d_parameters r;
    EXPECT_TRUE(r.m_fileStem.empty());
    EXPECT_TRUE(r.m_caseFolder.empty());
    EXPECT_EQ(r.m_sizeClassCount, 0);
    EXPECT_TRUE(r.m_sizeClassDiameters.empty());
    EXPECT_TRUE(std::all_of(r.m_sizeClassDensities.begin(), r.m_sizeClassDensities.end(),
                            [](double d) { return d == 2650.0; }));
    EXPECT_EQ(r.m_sizeClassDensities.size(), 100u);
    EXPECT_EQ(r.m_bedLayerCount, 3);
    EXPECT_EQ(r.m_bedSampleCount, 0);
    ASSERT_EQ(r.m_bedSamples.size(), 500u);
    EXPECT_EQ(r.m_bedSamples[499].m_allocated, 0);
    EXPECT_DOUBLE_EQ(r.m_gravity, 9.81672);
    EXPECT_DOUBLE_EQ(r.m_criticalDepth, 0.04);
    EXPECT_EQ(r.m_bedRoughnessOption, -1);
    EXPECT_EQ(r.m_turbulenceModel3d, 3);
    EXPECT_DOUBLE_EQ(r.m_rockErosionCoefficient, 1000000.0);
    EXPECT_DOUBLE_EQ(r.m_cohesiveSettings[3], 0.0001);
    EXPECT_DOUBLE_EQ(r.m_sedimentExtra[0], 0.0000026);
    EXPECT_DOUBLE_EQ(r.m_bankD50, 1e-6);
    EXPECT_DOUBLE_EQ(r.m_ambientDensity, 1000.0);
    EXPECT_DOUBLE_EQ(r.m_initialTemperature, 20.0);
    EXPECT_DOUBLE_EQ(r.m_windDragCoefficient, 0.001);
    EXPECT_DOUBLE_EQ(r.m_airDensity, 1.2);

    // The owned tables and series sets exist from the start.
    for (auto* set : {r.m_cohesiveSeries.get(), r.m_windSeries.get(), r.m_rainSeries.get(), r.m_wqSeries.get(),
                      r.m_trackSeries.get(), r.m_windHistorySeries.get(), r.m_waveSeries.get()})
        ASSERT_NE(set, nullptr);
    // The water-quality set already holds this field with eight values, while the wind set starts
    // without scalar fields.
    CWHScalarField* initial = r.m_wqSeries->GetScalarField(L"WQINICON");
    ASSERT_NE(initial, nullptr);
    EXPECT_EQ(initial->GetValueCount(), 8);
    EXPECT_EQ(r.m_windSeries->GetScalarCount(), 0);
    EXPECT_EQ(r.m_chemicalBedSamples.size(), 500u);
    EXPECT_EQ(r.m_chemicalWaterSamples.size(), 500u);
    EXPECT_EQ(r.m_chemicalBedLayerCounts, std::vector<int>(500, 1));
    EXPECT_EQ(r.m_chemicalWaterValueCounts, std::vector<int>(500, 1));
}

// A positive count rebuilds the diameter table with 1e-6 in each slot, even when it shrinks. Zero
// and negative counts are stored but leave the table alone, so the count and the table size can
// differ. Densities are not touched.
TEST(ParameterRecord, SetSizeClassCountReplacesOrKeepsTheDiameters)
{
    CFFOrva2d_parameters r;
    int five = 5;
    r.SetSizeClassCount(&five);
    // Fills the table with 1 to 5. Had the later change to three classes merely cut the table, 1,
    // 2 and 3 would remain instead of 1e-6.
    for (int k = 0; k < 5; ++k) {
        double d = k + 1.0;
        r.SetSizeClassDiameter(&k, &d);
    }
    int index = 0;
    double density = 999.0;  // stored as given: no clamping here
    r.SetSizeClassDensity(&index, &density);

    int three = 3;
    r.SetSizeClassCount(&three);
    EXPECT_EQ(r.m_sizeClassCount, 3);
    EXPECT_EQ(r.m_sizeClassDiameters, (std::vector<double>{1e-6, 1e-6, 1e-6}));
    EXPECT_DOUBLE_EQ(r.m_sizeClassDensities[0], 999.0);

    double d = 7.0;
    int two = 2;
    r.SetSizeClassDiameter(&two, &d);
    int zero = 0;
    r.SetSizeClassCount(&zero);
    EXPECT_EQ(r.m_sizeClassCount, 0);
    EXPECT_EQ(r.m_sizeClassDiameters, (std::vector<double>{1e-6, 1e-6, 7.0}));
    int negative = -2;
    r.SetSizeClassCount(&negative);
    EXPECT_EQ(r.m_sizeClassCount, -2);
    EXPECT_EQ(r.m_sizeClassDiameters.size(), 3u);
}

// Counts above 100 and indexes outside the tables are ignored without changing anything. 100 is
// the largest count accepted, which makes 99 the last valid index.
TEST(ParameterRecord, SizeClassTablesAreNeverOverrun)
{
    CFFOrva2d_parameters r;
    int tooMany = 101;
    r.SetSizeClassCount(&tooMany);
    EXPECT_EQ(r.m_sizeClassCount, 0);
    EXPECT_TRUE(r.m_sizeClassDiameters.empty());
    int hundred = 100;
    r.SetSizeClassCount(&hundred);
    EXPECT_EQ(r.m_sizeClassDiameters.size(), 100u);

    // Differs from the 1e-6 diameters and the 2650 densities, so counting 1.0 in both tables finds
    // any stray write.
    double v = 1.0;
    for (int index : {-1, 100, 1000}) {
        r.SetSizeClassDiameter(&index, &v);
        r.SetSizeClassDensity(&index, &v);
    }
    EXPECT_EQ(std::count(r.m_sizeClassDiameters.begin(), r.m_sizeClassDiameters.end(), 1.0), 0);
    EXPECT_EQ(std::count(r.m_sizeClassDensities.begin(), r.m_sizeClassDensities.end(), 1.0), 0);
    // A null pointer is ignored and the count stays at 100.
    r.SetSizeClassCount(nullptr);
    EXPECT_EQ(r.m_sizeClassCount, 100);
}

// The extension is passed with its dot. Backslashes in the folder come out as forward slashes.
TEST(ParameterRecord, FilePathJoinsFolderStemAndExtension)
{
    CFFOrva2d_parameters r;
    r.m_caseFolder = L"/data/proj_Case-1";
    r.m_fileStem = L"proj";
    EXPECT_EQ(r.FilePath(".flw_pmt"), "/data/proj_Case-1/proj.flw_pmt");
    // A folder stored on Windows keeps working.
    r.m_caseFolder = L"D:\\data\\proj_Case-1";
    EXPECT_EQ(r.FilePath(".b90"), "D:/data/proj_Case-1/proj.b90");
}

TEST(ParameterRecord, LaunchMarkerComesFromTheSettingsWhenValid)
{
    orva::SettingsStore store;
    orva::SetSettingsStore(&store);
    EXPECT_EQ(CFFOrva2d_parameters::LaunchMarker(), CFFOrva2d_parameters::kDefaultLaunchMarker);
    EXPECT_TRUE(CFFOrva2d_parameters::IsValidLaunchMarker(CFFOrva2d_parameters::kDefaultLaunchMarker));

    store.SetString(CFFOrva2d_parameters::kLaunchMarkerKey, "QUELT_LAUNCH_V02");
    EXPECT_EQ(CFFOrva2d_parameters::LaunchMarker(), "QUELT_LAUNCH_V02");

    // Except for the first two, these have the right length of 16 and fail for their content: a
    // blank or tab, or a start that can be read as a number. Standard C number parsing also
    // accepts a leading inf or nan in either case, and a marker must not pass for a number if it
    // is to stop the ordinary reader.
    for (const char* bad : {"SHORT", "SEVENTEEN_CHARS_X", "WITH BLANK_16CHR", "1STARTS_WITH_DIG", "-STARTS_WITH_SGN",
                            ".STARTS_WITH_PNT", "INFINITE_MARKERS", "nan_is_a_number!", "TAB\tIN_THE_LINES"}) {
        store.SetString(CFFOrva2d_parameters::kLaunchMarkerKey, bad);
        // A rejected setting gives the default, not the valid marker stored before it.
        EXPECT_EQ(CFFOrva2d_parameters::LaunchMarker(), CFFOrva2d_parameters::kDefaultLaunchMarker) << bad;
    }
    // The store is a local variable, so the global pointer must be cleared before it goes out of
    // scope.
    orva::SetSettingsStore(nullptr);
}

}
