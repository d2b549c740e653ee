/*
 * Checks how the parameter record saves and loads its three chemical text files, ".ch_sp" for
 * samples, ".ch_dif" for dispersion and ".ch_pmt" for properties. Most tests fill the fixture's
 * record, write it, compare the exact bytes, then read the files into a second record pointed at
 * the same case. Reading also sets the sample counts that Shared() returns, so both places are
 * checked. The other tests feed in a properties table, counts out of range, paths that cannot be
 * written and files cut short, and look at return values and recorded message boxes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datastore/bed_sample.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

// The ".ch_pmt" text of a record nobody has edited: ten values with ten decimals, then an integer,
// each line ended by CR LF. Two tests compare against it, so a changed default or number format
// must be changed here as well.
const char* const kDefaultProperties =
    "0.0000100000\r\n0.0000100000\r\n0.0000001000\r\n10.0000000000\r\n0.4000000000\r\n0.0000001000\r\n"
    "0.0000100000\r\n100.0000000000\r\n0.0000100000\r\n10.0000000000\r\n1\r\n";

class ChemicalFiles : public ParameterCase {
protected:
    // Sizes the sample to the list before filling it, because the values are set by index into
    // that size. It leaves the record's own layer and value counts alone, so a test sets those
    // itself where they differ from 1.
    static void SetSample(COrva2d_BedSample& sample, const std::vector<double>& values)
    {
        sample.SetClassCount(static_cast<int>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            sample.SetValue(static_cast<int>(i), values[i]);
    }
    // Takes only the first count values, since m_values may be longer than what a sample uses. The
    // range is not checked: count must not exceed the size of m_values.
    static std::vector<double> Used(const COrva2d_BedSample& sample, std::size_t count)
    {
        return std::vector<double>(sample.m_values.begin(), sample.m_values.begin() + static_cast<long>(count));
    }
};

}

TEST_F(ChemicalFiles, DefaultRecordWritesTheGoldenFiles)
{
    EXPECT_EQ(record.WriteChemicalFiles(), 1);
    // No bed samples, a layer count of 1, then no water samples.
    EXPECT_EQ(Read(".ch_sp"), "0\t1\r\n0\r\n");
    EXPECT_EQ(Read(".ch_dif"), "1\r\n1.0000000000\r\n0.1000000000\r\n0.0000000000\r\n");
    EXPECT_EQ(Read(".ch_pmt"), kDefaultProperties);
}

TEST_F(ChemicalFiles, SamplesAndTheirRoundTrip)
{
    record.m_chemicalBedSampleCount = 2;
    record.m_chemicalBedLayerCount = 2;
    record.m_chemicalBedLayerCounts[0] = 2;
    // Bed values are grouped by quantity, not by layer: quantity q of layer l sits at q * layers +
    // l. With two layers, 5 and 6 are the concentrations of layers 1 and 2 at indices 2 and 3, and
    // 0.4 and 0.45 the porosities at 4 and 5.
    SetSample(record.m_chemicalBedSamples[0], {0.1, 0.2, 5, 6, 0.4, 0.45, 1, 2});
    record.m_chemicalBedLayerCounts[1] = 1;
    SetSample(record.m_chemicalBedSamples[1], {0.3, 7, 0.35, 0.5});
    record.m_chemicalWaterSampleCount = 1;
    record.m_chemicalWaterValueCounts[0] = 3;
    SetSample(record.m_chemicalWaterSamples[0], {1.5, 2.5, 3.5});
    record.m_chemicalDispersionMethod = 0;
    record.m_dispersionRatio = 2.0;
    record.m_chemicalSchmidtNumber = 0.7;
    record.m_minDispersionCoefficient = 0.001;
    record.m_decayRateWater = 1.0;
    record.m_decayRateSediment = 2.0;
    record.m_sedimentationExchangeRate = 3.0;
    record.m_partitionCoefficient = 4.0;
    record.m_chemicalBedPorosity = 0.5;
    record.m_verticalDiffusionRate = 6.0;
    record.m_gasTransferRate = 7.0;
    record.m_molecularWeight = 8.0;
    record.m_henryConstant = 9.0;
    record.m_chemicalSuspendedConcentration = 11.0;
    record.m_chemicalSimulationOption = 3;
    ASSERT_EQ(record.WriteChemicalFiles(), 1);
    // Each bed sample is its layer count, then one line of 4 * layers values with a tab after
    // each, the last included. Each water sample is its value count, then one value per line.
    EXPECT_EQ(Read(".ch_sp"),
              "2\t2\r\n"
              "2\r\n0.1000000000\t0.2000000000\t5.0000000000\t6.0000000000\t0.4000000000\t0.4500000000\t"
              "1.0000000000\t2.0000000000\t\r\n"
              "1\r\n0.3000000000\t7.0000000000\t0.3500000000\t0.5000000000\t\r\n"
              "1\r\n3\r\n1.5000000000\r\n2.5000000000\r\n3.5000000000\r\n");

    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadChemicalFiles();
    EXPECT_EQ(back.m_chemicalBedSampleCount, 2);
    EXPECT_EQ(back.m_chemicalBedLayerCount, 2);
    // The read must set the shared counts too, not only those of the record that did the reading.
    EXPECT_EQ(Shared().m_chemicalBedSampleCount, 2);
    EXPECT_EQ(Shared().m_chemicalBedLayerCount, 2);
    EXPECT_EQ(Shared().m_chemicalWaterSampleCount, 1);
    EXPECT_EQ(back.m_chemicalBedLayerCounts[1], 1);
    EXPECT_EQ(Used(back.m_chemicalBedSamples[0], 8), (std::vector<double>{0.1, 0.2, 5, 6, 0.4, 0.45, 1, 2}));
    EXPECT_EQ(back.m_chemicalWaterValueCounts[0], 3);
    EXPECT_EQ(Used(back.m_chemicalWaterSamples[0], 3), (std::vector<double>{1.5, 2.5, 3.5}));
    EXPECT_EQ(back.m_chemicalDispersionMethod, 0);
    EXPECT_EQ(back.m_minDispersionCoefficient, 0.001);
    EXPECT_EQ(back.m_chemicalSuspendedConcentration, 11.0);
    EXPECT_EQ(back.m_chemicalSimulationOption, 3);

    // The second write goes to a folder of its own, so the first files remain to be compared with
    // it.
    orva::test::TempFolder other;
    back.m_caseFolder = orva::Widen(other.Path());
    ASSERT_EQ(back.WriteChemicalFiles(), 1);
    for (const char* name : {".ch_sp", ".ch_dif", ".ch_pmt"})
        EXPECT_EQ(other.ReadFile(std::string("river") + name), Read(name)) << name;
}

TEST_F(ChemicalFiles, SamplesWithoutValuesKeepTheFileInStep)
{
    // Counted but never given values: zeros stand in their place, so the next sample still
    // reads as itself.
    record.m_chemicalBedSampleCount = 2;
    record.m_chemicalBedLayerCounts[0] = 1;
    record.m_chemicalBedLayerCounts[1] = 1;
    SetSample(record.m_chemicalBedSamples[1], {1, 2, 3, 4});
    record.m_chemicalWaterSampleCount = 2;
    record.m_chemicalWaterValueCounts[0] = 2;
    record.m_chemicalWaterValueCounts[1] = 1;
    SetSample(record.m_chemicalWaterSamples[1], {9});
    ASSERT_EQ(record.WriteChemicalSamples(), 1);
    // One layer without values becomes four zeros, and a water sample counted as two values
    // becomes two zeros. Without them the reader would take the next sample's numbers for the
    // missing ones.
    EXPECT_EQ(Read(".ch_sp"),
              "2\t1\r\n1\r\n0.0000000000\t0.0000000000\t0.0000000000\t0.0000000000\t\r\n"
              "1\r\n1.0000000000\t2.0000000000\t3.0000000000\t4.0000000000\t\r\n"
              "2\r\n2\r\n0.0000000000\r\n0.0000000000\r\n1\r\n9.0000000000\r\n");
    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadChemicalSamples();
    EXPECT_EQ(Used(back.m_chemicalBedSamples[1], 4), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(Used(back.m_chemicalWaterSamples[1], 1), (std::vector<double>{9}));
}

TEST_F(ChemicalFiles, PropertiesTableImport)
{
    // The header line is skipped and the data line is split at tabs and spaces alike; the piece
    // after the Henry constant is dropped.
    folder.WriteFile("benzene.txt",
                     "Name\tDecayWater\tDecaySediment\tKoc\tWeight\tHenry\n"
                     "Benzene 1.2\t0.6 20 78.1 0.0055 ignored\n");
    record.ImportChemicalProperties(orva::Widen(folder / "benzene.txt"));
    // Table rates are per day and the record's per second: 1.2 / 86400 gives the 0.0000138889
    // found in the file. The Koc value is scaled by 0.15, so 20 becomes 3.
    EXPECT_EQ(record.m_decayRateWater, 1.2 / 86400);
    EXPECT_EQ(record.m_decayRateSediment, 0.6 / 86400);
    EXPECT_EQ(record.m_partitionCoefficient, 20 * 0.15);
    EXPECT_EQ(record.m_molecularWeight, 78.1);
    EXPECT_EQ(record.m_henryConstant, 0.0055);
    EXPECT_EQ(Read(".ch_pmt").substr(0, 28), "0.0000138889\r\n0.0000069444\r\n");

    // Three pieces change the decay rates only; the file is written all the same.
    CFFOrva2d_parameters partial;
    PointAtCase(partial);
    folder.WriteFile("short.txt", "header\r\nToluene 8.64 4.32\r\n");
    partial.ImportChemicalProperties(orva::Widen(folder / "short.txt"));
    EXPECT_EQ(partial.m_decayRateWater, 8.64 / 86400);
    EXPECT_EQ(partial.m_decayRateSediment, 4.32 / 86400);
    EXPECT_EQ(partial.m_partitionCoefficient, 10.0);
    EXPECT_EQ(partial.m_henryConstant, 1e-5);

    // No table: the properties file is still written.
    ASSERT_TRUE(orva::RemoveFile(PathOf(".ch_pmt")));
    CFFOrva2d_parameters none;
    PointAtCase(none);
    none.ImportChemicalProperties(orva::Widen(folder / "missing.txt"));
    EXPECT_EQ(Read(".ch_pmt"), kDefaultProperties);
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    // Here the table can be read but the properties file cannot be written, which is what raises
    // the one message.
    PointAtMissingFolder(none);
    none.ImportChemicalProperties(orva::Widen(folder / "benzene.txt"));
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");
}

TEST_F(ChemicalFiles, CountsBeyondTheTablesAreRefused)
{
    // One more than the 500 samples a record accepts; the count stays 0.
    Write(".ch_sp", "501\t1\r\n");
    record.ReadChemicalSamples();
    EXPECT_EQ(record.m_chemicalBedSampleCount, 0);

    Write(".ch_sp", "1\t1\r\n1000000000\r\n1 2 3 4\r\n");
    record.ReadChemicalSamples();
    EXPECT_EQ(record.m_chemicalBedLayerCounts[0], 1);
    // The huge layer count has to be refused before any storage is requested for it.
    EXPECT_FALSE(record.m_chemicalBedSamples[0].m_allocated);

    Write(".ch_sp", "0\t1\r\n-2\r\n");
    record.ReadChemicalSamples();
    EXPECT_EQ(record.m_chemicalWaterSampleCount, 0);
    // Three refused reads have left three messages in all.
    ASSERT_EQ(seams.messageBox.Calls().size(), 3u);

    record.m_chemicalWaterSampleCount = 600;
    EXPECT_EQ(record.WriteChemicalSamples(), 0);
    EXPECT_EQ(record.WriteChemicalFiles(), 0);
}

TEST_F(ChemicalFiles, WriteAllCountsEveryFile)
{
    // A directory standing at the file's path makes opening it for writing fail.
    ASSERT_TRUE(orva::MakeDirectories(PathOf(".ch_sp")));
    EXPECT_EQ(record.WriteChemicalSamples(), 0);
    EXPECT_EQ(record.WriteChemicalFiles(), 0);
    // One failed file turns the combined result to 0 but does not stop the files after it.
    EXPECT_EQ(Read(".ch_dif").substr(0, 3), "1\r\n");

    PointAtMissingFolder(record);
    EXPECT_EQ(record.WriteChemicalDispersion(), 0);
    EXPECT_EQ(record.WriteChemicalProperties(), 0);

    // A missing file changes nothing.
    CFFOrva2d_parameters fresh;
    PointAtMissingFolder(fresh);
    // 3.0 differs from the default 1e-5, so a read that reset the record would show.
    fresh.m_henryConstant = 3.0;
    fresh.ReadChemicalFiles();
    EXPECT_EQ(fresh.m_henryConstant, 3.0);
}

TEST_F(ChemicalFiles, TruncatedFilesAreReadSafely)
{
    record.m_chemicalBedSampleCount = 2;
    record.m_chemicalBedLayerCounts[0] = 2;
    SetSample(record.m_chemicalBedSamples[0], {1, 2, 3, 4, 5, 6, 7, 8});
    SetSample(record.m_chemicalBedSamples[1], {1, 2, 3, 4});
    record.m_chemicalWaterSampleCount = 2;
    SetSample(record.m_chemicalWaterSamples[0], {1});
    ASSERT_EQ(record.WriteChemicalFiles(), 1);
    const std::string full = Read(".ch_sp");
    // Tries every cut, from the empty file to one character short. The full text was taken
    // beforehand because the write at the end of each pass replaces the file.
    for (std::size_t length = 0; length < full.size(); ++length) {
        Write(".ch_sp", full.substr(0, length));
        CFFOrva2d_parameters back;
        PointAtCase(back);
        back.ReadChemicalFiles();
        EXPECT_LE(back.m_chemicalBedSampleCount, 2);
        // Writing back uses whatever the cut file left in the record, so counts that do not match
        // the stored values would come to light here.
        back.WriteChemicalSamples();
    }
}
