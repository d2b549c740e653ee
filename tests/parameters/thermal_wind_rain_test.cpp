/*
 * Checks how a parameter record is written to and read from three text files of a case:
 * .thermal_pmt, .wind and .rain. A typical test sets up the record, writes it, compares the file's
 * exact text with its tabs and CR LF line ends, then points a second record at the same case and
 * reads it back. Other tests write a file by hand to show what the readers refuse or leave alone.
 * PointAtCase has to come before a read, because it ties the new record to the folder. FillSeries
 * and SeriesOf move plain vectors into and out of the series sets.
 */
#include <gtest/gtest.h>

#include "datastore/field_set.h"
#include "parameters/rain_series_file.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

// A series of the same name is removed first, so its length can change, and the id is the count
// after that removal. Refilling a series can therefore give it another id.
void FillSeries(CWHFieldSet& set, const std::wstring& name, std::vector<double> values)
{
    set.RemoveScalarField(name);
    CWHScalarField* f = set.AddScalarSeries(name, set.GetScalarCount(), static_cast<int>(values.size()));
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
        f->SetValue(i, values[static_cast<std::size_t>(i)]);
}

// A missing series and one without values both give an empty vector, so a test that must tell them
// apart has to ask the set.
std::vector<double> SeriesOf(CWHFieldSet& set, const std::wstring& name)
{
    CWHScalarField* f = set.GetScalarField(name);
    return f ? f->Values() : std::vector<double>{};
}

using ThermalFile = ParameterCase;

TEST_F(ThermalFile, FreshRecordAndHotStartLayouts)
{
    EXPECT_EQ(record.WriteThermalParameters(), 1);
    EXPECT_EQ(Read(".thermal_pmt"), "0\r\n1000.0000000000\t20.0000000000\r\n");

    record.m_thermalSimulation = 1;
    // The file has no field for the hot start; the sign of the temperature carries it. 20 is
    // written as -20, while the record itself keeps 20.
    record.m_thermalHotStart = 1;
    EXPECT_EQ(record.WriteThermalParameters(), 1);
    EXPECT_EQ(Read(".thermal_pmt"), "1\r\n1000.0000000000\t-20.0000000000\r\n");
    EXPECT_DOUBLE_EQ(record.m_initialTemperature, 20.0);

    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadThermalParameters();
    // Reading -20 sets the flag and restores the temperature as 20.
    EXPECT_EQ(back.m_thermalSimulation, 1);
    EXPECT_EQ(back.m_thermalHotStart, 1);
    EXPECT_DOUBLE_EQ(back.m_initialTemperature, 20.0);
}

TEST_F(ThermalFile, ReaderOnlyEverSetsTheHotStartFlag)
{
    // A hot start at 0 degrees travels as a negative zero, which is not below 0.
    record.m_thermalHotStart = 1;
    // Negating 0.0 gives -0.0, and in floating point -0.0 < 0 is false, so the reader does not see
    // a hot start and the flag of the new record stays 0.
    record.m_initialTemperature = 0.0;
    ASSERT_EQ(record.WriteThermalParameters(), 1);
    EXPECT_EQ(Read(".thermal_pmt"), "0\r\n1000.0000000000\t-0.0000000000\r\n");
    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadThermalParameters();
    EXPECT_EQ(back.m_thermalHotStart, 0);

    // A positive temperature leaves a flag that is already set.
    Write(".thermal_pmt", "1\r\n998.5\t15.5\r\n");
    // 15.5 is not negative, and the reader has no step that clears the flag, so the 1 set here
    // remains while density and temperature are replaced.
    back.m_thermalHotStart = 1;
    back.ReadThermalParameters();
    EXPECT_EQ(back.m_thermalHotStart, 1);
    EXPECT_DOUBLE_EQ(back.m_ambientDensity, 998.5);
    EXPECT_DOUBLE_EQ(back.m_initialTemperature, 15.5);
}

TEST_F(ThermalFile, WriteFailureIsReportedAndNotCountedAsWritten)
{
    // The folder does not exist, so the file cannot be opened: the writer returns 0 and shows one
    // error message that names the file.
    PointAtMissingFolder(record);
    EXPECT_EQ(record.WriteThermalParameters(), 0);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_NE(seams.messageBox.Calls()[0].text.find(L".thermal_pmt"), std::wstring::npos);
    EXPECT_EQ(seams.messageBox.Calls()[0].icon, orva::MessageIcon::Error);
}

using WindFile = ParameterCase;

TEST_F(WindFile, ModeLayouts)
{
    EXPECT_EQ(record.WriteWindFile(), 1);
    // Mode 0 writes the mode line alone; the other wind values are not saved.
    EXPECT_EQ(Read(".wind"), "0\r\n");

    record.m_windMode = 1;
    record.m_windVelocityU = 3.5;
    record.m_windVelocityV = -1.25;
    record.m_windEddyViscosityParameter = 0.1;
    EXPECT_EQ(record.WriteWindFile(), 1);
    // In steady mode the velocity pair comes before the eddy viscosity parameter. In unsteady mode
    // there is no such pair: the parameter is the fifth line, followed by the number of rows and
    // the rows of time, U and V.
    EXPECT_EQ(Read(".wind"), "1\r\n0.0010000000\r\n1.2000000000\r\n0.0000000000\r\n3.5000000000\t-1.2500000000\r\n"
                             "0.1000000000\r\n");
    CFFOrva2d_parameters steady;
    PointAtCase(steady);
    steady.ReadWindFile();
    EXPECT_EQ(steady.m_windMode, 1);
    EXPECT_DOUBLE_EQ(steady.m_windVelocityU, 3.5);
    EXPECT_DOUBLE_EQ(steady.m_windVelocityV, -1.25);
    EXPECT_DOUBLE_EQ(steady.m_windEddyViscosityParameter, 0.1);

    record.m_windMode = 2;
    record.m_windOrdinateCount = 2;
    FillSeries(*record.m_windSeries, L"WINDTIME", {0.0, 3600.0});
    FillSeries(*record.m_windSeries, L"WIND_U", {1.0, 2.0});
    FillSeries(*record.m_windSeries, L"WIND_V", {-1.0, 0.5});
    EXPECT_EQ(record.WriteWindFile(), 1);
    EXPECT_EQ(Read(".wind"), "2\r\n0.0010000000\r\n1.2000000000\r\n0.0000000000\r\n0.1000000000\r\n2\r\n"
                             "0.0000000000\t1.0000000000\t-1.0000000000\r\n"
                             "3600.0000000000\t2.0000000000\t0.5000000000\r\n");
    CFFOrva2d_parameters unsteady;
    PointAtCase(unsteady);
    // The second record starts with an unrelated series and a WIND_U of the wrong length. Reading
    // has to keep the first and replace the second, so WIND_U ends with 2 values and not 3.
    FillSeries(*unsteady.m_windSeries, L"OTHER", {7.0});
    FillSeries(*unsteady.m_windSeries, L"WIND_U", {9.0, 9.0, 9.0});
    unsteady.ReadWindFile();
    EXPECT_EQ(unsteady.m_windOrdinateCount, 2);
    EXPECT_EQ(SeriesOf(*unsteady.m_windSeries, L"WINDTIME"), (std::vector<double>{0.0, 3600.0}));
    EXPECT_EQ(SeriesOf(*unsteady.m_windSeries, L"WIND_U"), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(SeriesOf(*unsteady.m_windSeries, L"WIND_V"), (std::vector<double>{-1.0, 0.5}));
    // Ids are the scalar count at each creation, after all three were removed.
    EXPECT_EQ(unsteady.m_windSeries->GetScalarField(L"WINDTIME")->GetId(), 1);
    EXPECT_EQ(unsteady.m_windSeries->GetScalarField(L"WIND_V")->GetId(), 3);
}

TEST_F(WindFile, UnsteadyWithoutSeriesOrRows)
{
    record.m_windMode = 2;
    record.m_windOrdinateCount = 0;
    // The return value is 0, yet the lines before the rows are written, with a row count of 0.
    EXPECT_EQ(record.WriteWindFile(), 0);  // the series are missing
    EXPECT_EQ(Read(".wind"), "2\r\n0.0010000000\r\n1.2000000000\r\n0.0000000000\r\n0.0000000000\r\n0\r\n");

    CFFOrva2d_parameters back;
    PointAtCase(back);
    FillSeries(*back.m_windSeries, L"WINDTIME", {5.0});
    back.m_windOrdinateCount = 4;
    // A row count of 0 is taken over, replacing the 4, but the reader leaves the series as they
    // are, so the old WINDTIME value 5 is still there.
    back.ReadWindFile();
    EXPECT_EQ(back.m_windOrdinateCount, 0);
    EXPECT_EQ(SeriesOf(*back.m_windSeries, L"WINDTIME"), (std::vector<double>{5.0}));

    // Mode 0 changes nothing but the mode.
    Write(".wind", "0\r\n");
    back.m_windMode = 2;
    back.m_airDensity = 1.1;
    back.ReadWindFile();
    EXPECT_EQ(back.m_windMode, 0);
    EXPECT_DOUBLE_EQ(back.m_airDensity, 1.1);
}

TEST_F(WindFile, RowsNeverComeFromBeyondASeries)
{
    record.m_windMode = 2;
    // The record claims 3 rows but WIND_U has 2 values. The writer uses the shortest length, and
    // the count in the file is 2 as well, so it agrees with the rows that follow.
    record.m_windOrdinateCount = 3;
    FillSeries(*record.m_windSeries, L"WINDTIME", {0.0, 1.0, 2.0});
    FillSeries(*record.m_windSeries, L"WIND_U", {1.0, 2.0});
    FillSeries(*record.m_windSeries, L"WIND_V", {3.0, 4.0, 5.0});
    EXPECT_EQ(record.WriteWindFile(), 1);
    EXPECT_EQ(Read(".wind"), "2\r\n0.0010000000\r\n1.2000000000\r\n0.0000000000\r\n0.0000000000\r\n2\r\n"
                             "0.0000000000\t1.0000000000\t3.0000000000\r\n"
                             "1.0000000000\t2.0000000000\t4.0000000000\r\n");
}

TEST_F(WindFile, CountLargerThanTheFileIsRefused)
{
    // The file announces 2000000000 rows and holds one. The reader refuses the count before it
    // changes the record or makes a series, so the earlier 3 stays and the set is still empty.
    Write(".wind", "2\r\n0.001\r\n1.2\r\n0\r\n0\r\n2000000000\r\n0\t1\t2\r\n");
    record.m_windOrdinateCount = 3;
    record.ReadWindFile();
    EXPECT_EQ(record.m_windOrdinateCount, 3);
    EXPECT_EQ(record.m_windSeries->GetScalarCount(), 0);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_NE(seams.messageBox.Calls()[0].text.find(L"wind time ordinates"), std::wstring::npos);
}

using RainSeriesFile = ParameterCase;

TEST_F(RainSeriesFile, WritesAndReadsTheSeries)
{
    FillSeries(*record.m_rainSeries, L"Rain_Time", {0.0, 3600.0});
    FillSeries(*record.m_rainSeries, L"Rain_Intensity", {0.000001, 2.5e-5});
    ASSERT_TRUE(WriteRainSeriesFile(record, PathOf(".rain")));
    // Numbers here are written in short form without fixed decimals, unlike in the wind file:
    // 0.000001 becomes 1e-06 and 3600 has no decimal point. The values must still read back
    // exactly.
    EXPECT_EQ(Read(".rain"), "2\r\n0\t1e-06\r\n3600\t2.5e-05\r\n");

    CFFOrva2d_parameters back;
    PointAtCase(back);
    EXPECT_EQ(ReadRainSeriesFile(back, PathOf(".rain")), 1);
    EXPECT_EQ(SeriesOf(*back.m_rainSeries, L"Rain_Time"), (std::vector<double>{0.0, 3600.0}));
    EXPECT_EQ(SeriesOf(*back.m_rainSeries, L"Rain_Intensity"), (std::vector<double>{0.000001, 2.5e-5}));
    // The rain series get the fixed ids 98 and 99, not the count of the set as the wind series do.
    EXPECT_EQ(back.m_rainSeries->GetScalarField(L"Rain_Time")->GetId(), 98);
    EXPECT_EQ(back.m_rainSeries->GetScalarField(L"Rain_Intensity")->GetId(), 99);
}

TEST_F(RainSeriesFile, MissingSeriesWriteZeroAndReadBackAsNone)
{
    // Without Rain_Intensity there are no complete rows, so the file holds just the count 0.
    // Reading that count removes the Rain_Time still in the set, and the result is 1 all the same.
    FillSeries(*record.m_rainSeries, L"Rain_Time", {0.0});
    ASSERT_TRUE(WriteRainSeriesFile(record, PathOf(".rain")));
    EXPECT_EQ(Read(".rain"), "0\r\n");
    EXPECT_EQ(ReadRainSeriesFile(record, PathOf(".rain")), 1);
    EXPECT_EQ(record.m_rainSeries->GetScalarCount(), 0);
}

TEST_F(RainSeriesFile, AFileThatCannotBeReadKeepsTheEditedSeries)
{
    FillSeries(*record.m_rainSeries, L"Rain_Time", {0.0, 60.0});
    FillSeries(*record.m_rainSeries, L"Rain_Intensity", {1e-6, 2e-6});
    // A missing file also returns 1, so this result does not tell the caller that anything was
    // loaded; the edited series stay as they were.
    EXPECT_EQ(ReadRainSeriesFile(record, PathOf(".missing")), 1);
    EXPECT_EQ(SeriesOf(*record.m_rainSeries, L"Rain_Time"), (std::vector<double>{0.0, 60.0}));

    // The count is far larger than the one row present, so the series are kept again. The two
    // reads together show one message.
    Write(".rain", "900000000\r\n0\t1\r\n");
    EXPECT_EQ(ReadRainSeriesFile(record, PathOf(".rain")), 1);
    EXPECT_EQ(SeriesOf(*record.m_rainSeries, L"Rain_Intensity"), (std::vector<double>{1e-6, 2e-6}));
    EXPECT_EQ(seams.messageBox.Calls().size(), 1u);

    // The parent folder does not exist, so the file cannot be created and the writer returns
    // false.
    EXPECT_FALSE(WriteRainSeriesFile(record, folder / "no such folder/river.rain"));
}

}
