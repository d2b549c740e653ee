/*
 * Writes a parameter record to a case's files, reads them into a second record and compares
 * members or whole files. The tests differ in what happens between the two steps: files are
 * deleted, overwritten by a conflicting record, replaced by the launch copy or cut short, which
 * shows where a value comes from when several files carry it. A filling helper and a checking
 * helper share one set of sample values and must change together. The last test drives each reader
 * on its own instead of the read-all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "datastore/bed_sample.h"
#include "datastore/field_set.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

// Deleting these leaves the keyword files ".flw_pmt" and ".sed_pmt" plus ".wind", which is not
// listed here and has to be removed separately.
const std::vector<std::string> kSplitFiles = {".b90", ".nm_pmt", ".vege", ".ns_pmt", ".ph_pmt",
                                              ".sd_pmt", ".sm_pmt", ".sgp", ".pmt3d", ".bank"};
// What a write-all with flag 0 has to produce: the ten split files, ".wind" and the two keyword
// files. ReadAllInto also joins the files in this order.
const std::vector<std::string> kAllFiles = {".b90", ".nm_pmt", ".vege", ".ns_pmt", ".ph_pmt", ".sd_pmt", ".sm_pmt",
                                            ".sgp", ".wind", ".flw_pmt", ".sed_pmt", ".bank", ".pmt3d"};

class AllParameterFiles : public ParameterCase {
protected:
    // Values that differ from the defaults in members of both the keyword and the split files.
    void FillRecord(CFFOrva2d_parameters& r)
    {
        r.m_gravity = 9.75;
        r.m_timeStep = 0.2;
        r.m_criticalDepth = 0.03;
        r.m_buildingHeight = 20.0;
        r.m_screenOutput = 25;
        r.m_d50 = 0.003;
        r.m_specificGravity = 2.5;
        r.m_adaptationLengthOption = 1;
        r.m_sedimentTransportOption = 3;
        r.m_adaptationLength = 4.0;
        r.m_backgroundDiffusivity = 0.2;
        r.m_pressureIterations = 6;
        r.m_bankCount = 1;
        r.m_bankSide[0] = 6;
        r.m_windMode = 1;
        r.m_windVelocityU = 2.0;
        // The setters take their arguments by pointer, so the count needs a variable. It is set
        // before the diameters and densities because those are addressed by class index.
        int n = 2;
        r.SetSizeClassCount(&n);
        for (int k = 0; k < 2; ++k) {
            // Class 0 gets 0.0005 and 2600, class 1 gets 0.001 and 2601. The values differ per
            // class so that a mixed-up index would show.
            double d = 0.0005 * (k + 1);
            double density = 2600.0 + k;
            r.SetSizeClassDiameter(&k, &d);
            r.SetSizeClassDensity(&k, &density);
        }
        r.m_bedSampleCount = 1;
        // A sample of two classes holds three values: the fractions 0.4 and 0.6 at indices 0 and
        // 1, then the porosity 0.3 at index 2, the class count.
        r.m_bedSamples[0].SetClassCount(2);
        r.m_bedSamples[0].SetValue(0, 0.4);
        r.m_bedSamples[0].SetValue(1, 0.6);
        r.m_bedSamples[0].SetValue(2, 0.3);
    }
    // Checks what FillRecord set. With withSamples false the sample count must be 0, the result
    // when the keyword files are gone, since the split files carry no bed samples.
    void ExpectFilled(const CFFOrva2d_parameters& r, bool withSamples)
    {
        EXPECT_DOUBLE_EQ(r.m_gravity, 9.75);
        EXPECT_DOUBLE_EQ(r.m_timeStep, 0.2);
        EXPECT_DOUBLE_EQ(r.m_criticalDepth, 0.03);
        EXPECT_DOUBLE_EQ(r.m_buildingHeight, 20.0);
        EXPECT_EQ(r.m_screenOutput, 25);
        EXPECT_DOUBLE_EQ(r.m_d50, 0.003);
        EXPECT_DOUBLE_EQ(r.m_specificGravity, 2.5);
        EXPECT_DOUBLE_EQ(r.m_adaptationLength, 4.0);
        EXPECT_DOUBLE_EQ(r.m_backgroundDiffusivity, 0.2);
        EXPECT_EQ(r.m_pressureIterations, 6);
        EXPECT_EQ(r.m_bankSide[0], 6);
        EXPECT_DOUBLE_EQ(r.m_windVelocityU, 2.0);
        EXPECT_EQ(r.m_sizeClassCount, 2);
        // The vectors are compared exactly, without a tolerance, and their length counts too: the
        // text in the files has to give back the same doubles and no extra class.
        EXPECT_EQ(r.m_sizeClassDiameters, (std::vector<double>{0.0005, 0.001}));
        EXPECT_DOUBLE_EQ(r.m_sizeClassDensities[1], 2601.0);
        EXPECT_EQ(r.m_bedSampleCount, withSamples ? 1 : 0);
        if (withSamples) {
            EXPECT_EQ(r.m_bedSamples[0].m_values, (std::vector<double>{0.4, 0.6, 0.3}));
        }
    }
    // Joins all the files of a folder into one string, each after its extension, so that one
    // comparison covers the whole case and a difference can be traced to its file.
    std::string ReadAllInto(const orva::test::TempFolder& other)
    {
        std::string all;
        for (const std::string& ext : kAllFiles)
            all += ext + ":" + other.ReadFile("river" + ext);
        return all;
    }
};

TEST_F(AllParameterFiles, FreshRecordRoundTripsToTheDefaults)
{
    // Flag 0 leaves out the module files; ModuleFilesOnlyWithTheFlagAndNeverThermal covers the
    // other values.
    int flag = 0;
    ASSERT_EQ(record.WriteAllFiles(&flag), 1);
    for (const std::string& ext : kAllFiles)
        EXPECT_TRUE(Exists(ext)) << ext;

    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadAllFiles();
    // Writing the read-back record elsewhere gives the same files, byte for byte.
    orva::test::TempFolder other;
    // Only the folder changes. The base name stays "river", which ReadAllInto expects in both
    // folders.
    back.m_caseFolder = orva::Widen(other.Path());
    ASSERT_EQ(back.WriteAllFiles(&flag), 1);
    EXPECT_EQ(ReadAllInto(other), ReadAllInto(folder));
    EXPECT_EQ(back.m_sizeClassCount, 0);
    EXPECT_EQ(back.m_bedSampleCount, 0);
    // Equal files would also result if both writes lost a value in the same way, so some defaults
    // are checked as numbers too.
    EXPECT_DOUBLE_EQ(back.m_gravity, 9.81672);
    EXPECT_DOUBLE_EQ(back.m_initialTemperature, 20.0);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(AllParameterFiles, KeywordFilesAloneLoadTheCaseCompletely)
{
    FillRecord(record);
    int flag = 0;
    ASSERT_EQ(record.WriteAllFiles(&flag), 1);
    for (const std::string& ext : kSplitFiles)
        orva::RemoveFile(PathOf(ext));
    orva::RemoveFile(PathOf(".wind"));

    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadAllFiles();
    // What only the split files carry keeps its default.
    EXPECT_DOUBLE_EQ(back.m_buildingHeight, 10.0);
    EXPECT_DOUBLE_EQ(back.m_backgroundDiffusivity, 0.0);
    EXPECT_EQ(back.m_pressureIterations, 3);
    // These five members are filled in by hand because their files were deleted; ExpectFilled then
    // tests what the two keyword files brought back, including the bed samples.
    back.m_buildingHeight = 20.0;
    back.m_backgroundDiffusivity = 0.2;
    back.m_pressureIterations = 6;
    back.m_bankSide[0] = 6;
    back.m_windVelocityU = 2.0;
    ExpectFilled(back, true);
}

TEST_F(AllParameterFiles, SplitFilesAloneLoadEverythingButTheBedSamples)
{
    FillRecord(record);
    int flag = 0;
    ASSERT_EQ(record.WriteAllFiles(&flag), 1);
    // With both keyword files gone, every value has to come from the split files and ".wind", and
    // the bed samples are lost.
    orva::RemoveFile(PathOf(".flw_pmt"));
    orva::RemoveFile(PathOf(".sed_pmt"));

    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadAllFiles();
    ExpectFilled(back, false);
}

TEST_F(AllParameterFiles, KeywordFilesWinOverStaleSplitFiles)
{
    FillRecord(record);
    int flag = 0;
    ASSERT_EQ(record.WriteAllFiles(&flag), 1);
    CFFOrva2d_parameters stale;
    PointAtCase(stale);
    // One class against the two of the filled record, so a stale size-class count would be
    // noticed.
    int one = 1;
    stale.SetSizeClassCount(&one);
    // These writers replace split files of the filled record with mostly default values, while
    // ".flw_pmt" and ".sed_pmt" keep the filled ones. The bank, wind and 3D files are not
    // rewritten, which is why only two members need patching below, against five in the
    // keyword-only test.
    stale.WritePhysicalParameters();
    stale.WriteNumericalParameters();
    stale.WriteOutputParameters();
    stale.WriteBedRoughnessParameters();
    stale.WriteSedimentTransportOptions();
    stale.WriteSedimentData();
    stale.WriteSizeGroups();

    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadAllFiles();
    back.m_buildingHeight = 20.0;  // only in ".nm_pmt"
    back.m_backgroundDiffusivity = 0.2;  // only in ".sd_pmt"
    ExpectFilled(back, true);
}

TEST_F(AllParameterFiles, LaunchCopyLeavesThePhysicalConstantsToTheFlowFile)
{
    FillRecord(record);
    int flag = 0;
    ASSERT_EQ(record.WriteAllFiles(&flag), 1);
    // Runs after the write-all, so the launch copy takes the place of the ordinary physical file.
    // The gravity of 9.75 read next must then come from ".flw_pmt".
    ASSERT_EQ(record.WritePhysicalParametersForRun(), 1);
    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadAllFiles();
    EXPECT_DOUBLE_EQ(back.m_gravity, 9.75);
    // The write-all replaces the launch copy with the ordinary file.
    ASSERT_EQ(back.WriteAllFiles(&flag), 1);
    // Reads the physical file alone, so 9.75 can only come from there and not from the flow file.
    CFFOrva2d_parameters split;
    PointAtCase(split);
    split.ReadPhysicalParameters();
    EXPECT_DOUBLE_EQ(split.m_gravity, 9.75);
}

TEST_F(AllParameterFiles, ModuleFilesOnlyWithTheFlagAndNeverThermal)
{
    int flag = 0;
    ASSERT_EQ(record.WriteAllFiles(&flag), 1);
    EXPECT_FALSE(Exists(".wq_opt"));
    EXPECT_FALSE(Exists(".wq_pmt"));
    EXPECT_FALSE(Exists(".thermal_pmt"));
    EXPECT_FALSE(Exists("_tidalcnt.dat"));
    // A null flag is allowed and, like 0, writes no module files.
    ASSERT_EQ(record.WriteAllFiles(nullptr), 1);
    EXPECT_FALSE(Exists(".wq_pmt"));

    EXPECT_FALSE(Exists(".ch_pmt"));
    EXPECT_FALSE(Exists(".cs_pmt"));

    // A module table the record does not need is no failure of the write-all.
    flag = 1;
    EXPECT_EQ(record.WriteAllFiles(&flag), 1);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    for (const char* ext : {".wq_opt", ".wq_pmt", ".ch_dif", ".ch_pmt", ".cs_consld", ".cs_pmt"})
        EXPECT_TRUE(Exists(ext)) << ext;
    EXPECT_FALSE(Exists(".thermal_pmt"));
    EXPECT_FALSE(Exists("_tidalcnt.dat"));
}

// One failing file must not end the write-all: the single message names files of both kinds, and
// the return value is 0.
TEST_F(AllParameterFiles, WriteFailureGivesOneMessageAndNoSuccess)
{
    PointAtMissingFolder(record);
    int flag = 0;
    EXPECT_EQ(record.WriteAllFiles(&flag), 0);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    const auto& call = seams.messageBox.Calls()[0];
    EXPECT_EQ(call.caption, L"ORVA_GUI-Error");
    // The record points at another folder than PathOf does, so the case folder is cut off and only
    // the tail naming the file is searched for.
    for (const char* ext : {".flw_pmt", ".sed_pmt", ".b90", ".nm_pmt", ".pmt3d"})
        EXPECT_NE(call.text.find(orva::Widen(PathOf(ext)).substr(orva::Widen(folder.Path()).size())),
                  std::wstring::npos)
            << ext;
    // ".sgp" is written twice but named once.
    const std::wstring sgp = orva::Widen("river.sgp");
    EXPECT_EQ(call.text.find(sgp), call.text.rfind(sgp));
}

}

namespace {

// Every prefix of every file, as a truncated write would leave it, read by that file's
// reader: values stop early, nothing is read beyond the text and no count runs away.
TEST_F(AllParameterFiles, TruncatedFilesAreReadSafely)
{
    FillRecord(record);
    record.m_sedimentTransportOption = 6;
    record.m_windMode = 2;
    record.m_windOrdinateCount = 2;
    // Each series gets two values to match m_windOrdinateCount, so index 1 is the last one.
    for (const wchar_t* name : {L"WINDTIME", L"WIND_U", L"WIND_V"}) {
        CWHScalarField* f = record.m_windSeries->AddScalarSeries(name, record.m_windSeries->GetScalarCount(), 2);
        f->SetValue(1, 1.0);
    }
    int flag = 0;
    ASSERT_EQ(record.WriteAllFiles(&flag), 1);
    // The write-all never writes the thermal file, but the loop below needs it and refuses an
    // empty one.
    ASSERT_EQ(record.WriteThermalParameters(), 1);
    // Pairs an extension with the member function that reads it, so one loop can drive all the
    // readers. A new reader needs a row here and a file written above.
    struct Reader {
        const char* extension;
        void (CFFOrva2d_parameters::*read)();
    };
    for (Reader reader : {Reader{".flw_pmt", &CFFOrva2d_parameters::ReadFlowParameters},
                          Reader{".sed_pmt", &CFFOrva2d_parameters::ReadSedimentParameters},
                          Reader{".bank", &CFFOrva2d_parameters::ReadBankErosionParameters},
                          Reader{".sgp", &CFFOrva2d_parameters::ReadSizeGroups},
                          Reader{".ph_pmt", &CFFOrva2d_parameters::ReadPhysicalParameters},
                          Reader{".nm_pmt", &CFFOrva2d_parameters::ReadNumericalParameters},
                          Reader{".sm_pmt", &CFFOrva2d_parameters::ReadOutputParameters},
                          Reader{".sd_pmt", &CFFOrva2d_parameters::ReadSedimentData},
                          Reader{".ns_pmt", &CFFOrva2d_parameters::ReadSedimentTransportOptions},
                          Reader{".b90", &CFFOrva2d_parameters::ReadBedRoughnessParameters},
                          Reader{".pmt3d", &CFFOrva2d_parameters::Read3DParameters},
                          Reader{".thermal_pmt", &CFFOrva2d_parameters::ReadThermalParameters},
                          Reader{".wind", &CFFOrva2d_parameters::ReadWindFile}}) {
        const std::string whole = Read(reader.extension);
        ASSERT_FALSE(whole.empty()) << reader.extension;
        // One record takes all the prefixes of a file in turn, so each read starts from what the
        // shorter prefix left behind, and the counts must stay bounded even then.
        CFFOrva2d_parameters back;
        PointAtCase(back);
        // Runs from the empty file up to and including the whole one: a file of 3 bytes is read at
        // lengths 0, 1, 2 and 3. A cut may fall inside a number, leaving "2" of "25".
        for (std::size_t length = 0; length <= whole.size(); ++length) {
            Write(reader.extension, whole.substr(0, length));
            (back.*reader.read)();
            // The counts may reach the table sizes but not pass them. ASSERT ends the test at the
            // first prefix that breaks this.
            ASSERT_LE(back.m_sizeClassCount, CFFOrva2d_parameters::kDensityTableSize);
            ASSERT_LE(back.m_bedSampleCount, CFFOrva2d_parameters::kBedSampleTableSize);
        }
    }
}

}
