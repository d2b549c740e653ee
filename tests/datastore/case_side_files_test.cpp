/*
 * Checks the manager's readers and writers of the small text files kept beside a case's mesh:
 * structure index, bed temperature, internal bank line and chemical samples. Both fixtures use a 3
 * by 2 mesh with node 4 inactive; one hands mesh and fields straight to the manager, the other
 * leaves them in a warehouse to be found by key. Tests fill fields and compare the exact text
 * written, or write text and compare the fields read. Lines for inactive nodes are left out of the
 * temperature and chemical files, so reading them depends on the same mesh being in place.
 * Failures show up in the scripted message box.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "tests/support/temp_folder.h"

namespace {

// A 3 x 2 mesh whose node 4 (i = 1, j = 1) is inactive, in case 2 of project "reach".
class SideFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::wstring key = orva::Widen(folder / "reach");
        // The project key and the case name together give the folder the files go to when no path
        // is passed: "reach" and "Case-2" make reach_Case-2, with "reach" again as the stem of
        // each file.
        global->m_projectKey = key;
        global->m_caseName = L"Case-2";
        manager.m_name = key;
        manager.m_caseFileStem = L"reach";
        manager.m_projectFolder = orva::Widen(folder.Path() + "/");
        mesh.Setup(key, 0, 3, 2, 1);
        // Nodes are numbered from 0 with i running fastest, so i = 1, j = 1 is 1 * 3 + 1 = 4.
        mesh.SetNodeType(4, mesh.GetInactiveCode());
        fields.Setup(key, 0, 3, 2, 1);
        // The manager gets plain pointers to members of the fixture. Mesh and fields are declared
        // before it, so they are destroyed after it and the pointers hold for its whole life.
        manager.m_mesh = &mesh;
        manager.m_fieldSet = &fields;
        manager.m_ni = 3;
        manager.m_nj = 2;
    }
    std::string CaseFile(const std::string& suffix) const { return "reach_Case-2/reach" + suffix; }

    orva::test::TempFolder folder;
    orva::ScopedScriptedSeams seams;
    CGlobalDataOwner global;
    CWHStructuredMesh mesh;
    CWHFieldSet fields;
    CFFOrva2d_eem manager;
};

TEST_F(SideFiles, StructureIndexHoldsEveryNodeAsTruncatedIntegers)
{
    // This file only brings the case folder into being, which the test needs before the writer can
    // create its own file there.
    folder.WriteFile("reach_Case-2/.keep", "");
    CWHScalarField* index = fields.AddScalarField(L"Coastal Structure Index", 59, 3, 2, 1);
    // 3.9 becomes 3 and -2.7 becomes -2, so the fraction is cut off toward zero rather than
    // rounded down. The 7 sits at the inactive node 4 and is written all the same: this file
    // covers the full grid.
    const double values[] = {1, 3.9, -2.7, 0, 7, 5};
    for (int n = 0; n < 6; ++n)
        index->SetValue(n, values[n]);

    manager.WriteCoastalStructureIndex();
    // One line for each j with its three i values, a tab after each value and so also before the
    // line end.
    EXPECT_EQ(folder.ReadFile(CaseFile("_IBW.DAT")), "1\t3\t-2\t\n0\t7\t5\t\n");
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(SideFiles, StructureIndexReadCreatesTheFieldAndCountsUnreadableValuesAsZero)
{
    // Lines ending in a carriage return are accepted. The "x" ends the reading of values: node 4
    // gets 0, and so does node 5, although a 3 stands after it.
    folder.WriteFile(CaseFile("_IBW.DAT"), "4\t2\t9\t\r\n1\tx\t3\t\r\n");
    manager.ReadCoastalStructureIndex();

    CWHScalarField* index = fields.GetScalarField(L"Coastal Structure Index");
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->GetId(), 59);
    const double expected[] = {4, 2, 9, 1, 0, 0};
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(index->GetValue(n), expected[n]) << n;
    // The zeros put in for the unreadable values count toward the range, so the minimum is 0 and
    // not the 1 that was the smallest number read.
    EXPECT_EQ(index->m_dataMin, 0);
    EXPECT_EQ(index->m_dataMax, 9);
    EXPECT_EQ(index->m_displayMin, 0);
    EXPECT_EQ(index->m_displayMax, 9);
}

// Writing without the field is no failure. The writer adds it under its usual id, filled with
// zeros, and leaves it in the field set, so a write can change what is held in memory.
TEST_F(SideFiles, StructureIndexWriterCreatesAMissingFieldOfZeros)
{
    folder.WriteFile("reach_Case-2/.keep", "");
    manager.WriteCoastalStructureIndex();
    EXPECT_EQ(folder.ReadFile(CaseFile("_IBW.DAT")), "0\t0\t0\t\n0\t0\t0\t\n");
    ASSERT_NE(fields.GetScalarField(L"Coastal Structure Index"), nullptr);
    EXPECT_EQ(fields.GetScalarField(L"Coastal Structure Index")->GetId(), 59);
}

TEST_F(SideFiles, BedTemperatureRoundTripOverActiveNodes)
{
    folder.WriteFile("reach_Case-2/.keep", "");
    CWHScalarField* temperature = fields.AddScalarField(L"Bed Temperature", 60, 3, 2, 1);
    // Chosen to show the limits of the text: 12.3456789 has more than six digits, 1e-7 turns to
    // exponent form, and the 99 at the inactive node 4 must appear neither in the file nor in the
    // range.
    const double values[] = {12.3456789, 13, 14.5, 15, 99, 1e-7};
    for (int n = 0; n < 6; ++n)
        temperature->SetValue(n, values[n]);

    manager.WriteBedTemperature();
    // Node 4 is inactive and has no line; the stream's default six significant digits.
    EXPECT_EQ(folder.ReadFile(CaseFile(".thermal_bed")), "12.3457\n13\n14.5\n15\n1e-07\n");
    // Writing also sets the display range, over active nodes only: the maximum is 15, not the 99
    // of node 4.
    EXPECT_EQ(temperature->m_displayMin, 1e-7);
    EXPECT_EQ(temperature->m_displayMax, 15);

    // Without the old field, what is found after the read can only have come from the file.
    fields.RemoveScalarField(L"Bed Temperature");
    manager.ReadBedTemperature();
    CWHScalarField* read = fields.GetScalarField(L"Bed Temperature");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetId(), 60);
    // The round trip keeps six digits and no more, so 12.3456789 comes back as 12.3457.
    EXPECT_DOUBLE_EQ(read->GetValue(0), 12.3457);
    EXPECT_EQ(read->GetValue(3), 15);
    // The file has no node numbers; values are dealt out to the active nodes in order. The fifth
    // line therefore belongs to node 5, and node 4 keeps 0.
    EXPECT_EQ(read->GetValue(4), 0);  // inactive: not in the file
    EXPECT_EQ(read->GetValue(5), 1e-7);
    EXPECT_EQ(read->m_dataMax, 15);
}

TEST_F(SideFiles, ShortBedTemperatureFileReadsZeroForTheRest)
{
    // Two lines for five active nodes. Nodes 0 and 1 take them, the rest become 0, and those zeros
    // pull the minimum of the range down to 0.
    folder.WriteFile(CaseFile(".thermal_bed"), "20\n21\n");
    manager.ReadBedTemperature();
    CWHScalarField* read = fields.GetScalarField(L"Bed Temperature");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetValue(0), 20);
    EXPECT_EQ(read->GetValue(1), 21);
    EXPECT_EQ(read->GetValue(2), 0);
    EXPECT_EQ(read->m_dataMin, 0);
    EXPECT_EQ(read->m_dataMax, 21);
}

// A missing side file is normal for a case, so reading one shows nothing and creates no field. A
// write that fails is told to the user.
TEST_F(SideFiles, MissingFilesAreSkippedAndFailedWritesReported)
{
    manager.ReadCoastalStructureIndex();
    manager.ReadBedTemperature();
    EXPECT_EQ(fields.GetScalarField(L"Coastal Structure Index"), nullptr);
    EXPECT_EQ(fields.GetScalarField(L"Bed Temperature"), nullptr);
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    // No case folder: the writer cannot create its file and says so.
    manager.WriteBedTemperature();
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    // The message, then the file and the system's reason.
    const std::wstring text = seams.messageBox.Calls()[0].text;
    // A search from the end limited to position 0 is a test for how the text begins. The rest
    // holds the path of the temporary folder, which differs from run to run, so only a fragment of
    // it is looked for.
    EXPECT_EQ(text.rfind(L"Fail to write reach.thermal_bed file !\n", 0), 0u) << orva::Narrow(text);
    EXPECT_NE(text.find(L"reach_Case-2/reach.thermal_bed: No such file or directory"), std::wstring::npos)
        << orva::Narrow(text);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Error");
    EXPECT_EQ(seams.messageBox.Calls()[0].icon, orva::MessageIcon::Warning);
}

}

#include <memory>

#include "datastore/bed_sample.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"

namespace {

// The project mesh of data set 0 (3 x 2, node 4 inactive) and a parameter record.
class ChemicalSamples : public ::testing::Test {
protected:
    void SetUp() override
    {
        key = orva::Widen(folder / "reach");
        global->m_projectKey = key;
        CWHDataSet* data = warehouse.AddDataSet(key, 0);
        data->AddStructuredMesh(key, 0, 3, 2, 1);
        data->AddFieldSet(key, 0, 3, 2, 1);
        // Mesh and fields belong to the data set; the fixture keeps only pointers, good as long as
        // the set stays in the warehouse.
        mesh = data->GetStructuredMesh(key);
        mesh->SetNodeType(4, mesh->GetInactiveCode());
        fields = data->GetFieldSet(key);
        // The key and the warehouse are what the manager has to find its mesh by. Its own mesh and
        // field pointers are not set here, because looking them up is part of what is tested.
        manager.m_name = key;
        manager.m_wareHouse = &warehouse;
        manager.m_ni = 3;
        manager.m_nj = 2;
        manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
    }
    CFFOrva2d_parameters& Record() { return *manager.m_parameters; }
    std::wstring Path(const char* name) const { return orva::Widen(folder / name); }
    // Not part of SetUp, since some tests need the fields to be missing and others need the reader
    // to create them.
    void AddFields()
    {
        CWHVectorField* bed = fields->AddVectorField(L"Chemical Bed Sample", 57, 2, 3, 2, 1);
        CWHScalarField* water = fields->AddScalarField(L"Chemical Water Sample", 58, 3, 2, 1);
        for (int n = 0; n < 6; ++n) {
            // Fractions on purpose: cut to sample numbers, the six nodes give 1, 1, 2, 2, 3 and 4,
            // and the 3 of the inactive node 4 must not reach the file.
            bed->GetComponentAt(0)->SetValue(n, 1 + n * 0.65);  // 1, 1.65, 2.3, 2.95, 3.6, 4.25
            bed->GetComponentAt(1)->SetValue(n, 2);
            water->SetValue(n, n % 2 ? 3.9 : 1.0);
        }
    }

    orva::test::TempFolder folder;
    orva::ScopedScriptedSeams seams;
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
    CWHStructuredMesh* mesh = nullptr;
    CWHFieldSet* fields = nullptr;
    std::wstring key;
};

TEST_F(ChemicalSamples, WriterWritesTablesAndActiveNodeLines)
{
    AddFields();
    CFFOrva2d_parameters& record = Record();
    record.m_chemicalBedSampleCount = 1;
    record.m_chemicalBedLayerCount = 2;
    record.m_chemicalBedLayerCounts[0] = 2;
    // Eight values are four columns of the two rows set above, stored column after column. The
    // first row is thus made of the indexes 0, 2, 4 and 6, that is 0.5, 2.5, 4.5 and 6.5.
    record.m_chemicalBedSamples[0].SetClassCount(8);
    for (int k = 0; k < 8; ++k)
        record.m_chemicalBedSamples[0].SetValue(k, k + 0.5);
    record.m_chemicalWaterSampleCount = 2;
    record.m_chemicalWaterSamples[0].SetClassCount(1);
    record.m_chemicalWaterSamples[0].SetValue(0, 12.25);
    record.m_chemicalWaterSamples[1].SetClassCount(1);
    record.m_chemicalWaterSamples[1].SetValue(0, 7);

    ASSERT_EQ(manager.WriteChemicalSamples(Path("reach.ch_bed"), Path("reach.ch_ini")), 1);
    // The writer itself fetched mesh and fields from the warehouse and left them set in the
    // manager.
    EXPECT_EQ(manager.m_mesh, mesh);
    EXPECT_EQ(manager.m_fieldSet, fields);
    // Rows hold the four columns of the sample (value k + c * d); node 5 is the fifth
    // active node, numbered 6; sample numbers are truncated.
    EXPECT_EQ(folder.ReadFile("reach.ch_bed"),
              "1\t2\n"
              "1\t2\n"
              "0.50000000\t2.50000000\t4.50000000\t6.50000000\n"
              "1.50000000\t3.50000000\t5.50000000\t7.50000000\n"
              "1\t1\n2\t1\n3\t2\n4\t2\n6\t4\n"
              "1\t2\n2\t2\n3\t2\n4\t2\n6\t2\n");
    // The water file has one value to a sample, with the sample's number before it, and then one
    // line for each active node; 3.9 is cut to 3.
    EXPECT_EQ(folder.ReadFile("reach.ch_ini"),
              "2\n1\t12.25000000\n2\t7.00000000\n"
              "1\t1\n2\t3\n3\t1\n4\t3\n6\t3\n");
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(ChemicalSamples, WriterWithoutSamplesWritesCountsAndNodeLines)
{
    AddFields();
    // The field has two components, but the record's layer count decides: only the lines of the
    // first layer are written.
    Record().m_chemicalBedLayerCount = 1;
    ASSERT_EQ(manager.WriteChemicalSamples(Path("reach.ch_bed"), Path("reach.ch_ini")), 1);
    EXPECT_EQ(folder.ReadFile("reach.ch_bed"), "0\t1\n1\t1\n2\t1\n3\t2\n4\t2\n6\t4\n");
    EXPECT_EQ(folder.ReadFile("reach.ch_ini"), "0\n1\t1\n2\t3\n3\t1\n4\t3\n6\t3\n");
}

TEST_F(ChemicalSamples, WriterReportsMissingFieldsAndFailedWrites)
{
    // Without the fields the writer gives up before it creates a file, answers 0 and shows one
    // box.
    EXPECT_EQ(manager.WriteChemicalSamples(Path("reach.ch_bed"), Path("reach.ch_ini")), 0);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Fail to write chemical.sample file !");
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Error");
    EXPECT_EQ(seams.messageBox.Calls()[0].icon, orva::MessageIcon::Warning);
    EXPECT_FALSE(orva::PathExists(folder / "reach.ch_bed"));

    // With the fields in place, the second failure can only come from the folder that does not
    // exist.
    AddFields();
    EXPECT_EQ(manager.WriteChemicalSamples(Path("absent/reach.ch_bed"), Path("reach.ch_ini")), 0);
    // The boxes were not cleared in between, so 2 means one more for this failure.
    EXPECT_EQ(seams.messageBox.Calls().size(), 2u);
}

TEST_F(ChemicalSamples, ReadBackCreatesTheFieldsAndFillsTheRecord)
{
    // The first line gives the numbers of samples and layers. Each sample follows with its own
    // number and its row count, here 1 and 2, and then its rows of four. Last come the node lines,
    // five for each layer, with nodes numbered from 1 and node 5 left out as inactive.
    folder.WriteFile("reach.ch_bed",
                     "2\t2\n"
                     "1\t1\n0.1\t10\t0.4\t1\n"
                     "2\t2\n1\t2\t3\t4\n5\t6\t7\t8\n"
                     "1\t1\n2\t2\n3\t1\n4\t2\n6\t1\n"
                     "1\t2\n2\t2\n3\t2\n4\t2\n6\t2\n");
    folder.WriteFile("reach.ch_ini", "1\n1\t12.5\n1\t1\n2\t1\n3\t1\n4\t1\n6\t1\n");
    manager.ReadChemicalSamples(Path("reach.ch_bed"), Path("reach.ch_ini"));

    // The counts are taken into the project-wide data, while the sample tables themselves go into
    // the parameter record.
    EXPECT_EQ(g_pGlobalData->m_chemicalBedSampleCount, 2);
    EXPECT_EQ(g_pGlobalData->m_chemicalBedLayerCount, 2);
    EXPECT_EQ(g_pGlobalData->m_chemicalWaterSampleCount, 1);
    const CFFOrva2d_parameters& record = Record();
    EXPECT_EQ(record.m_chemicalBedLayerCounts[1], 2);
    const COrva2d_BedSample& second = record.m_chemicalBedSamples[1];
    // One more than the eight values of four columns and two rows. The size is asserted first
    // because the loop below reads all nine.
    ASSERT_EQ(second.m_values.size(), 9u);
    // The rows 1 2 3 4 and 5 6 7 8 of the file are turned into column order, which is the order
    // the writer expects.
    const double columnWise[] = {1, 5, 2, 6, 3, 7, 4, 8, 0.4};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(second.m_values[static_cast<std::size_t>(k)], columnWise[k]) << k;
    EXPECT_EQ(record.m_chemicalWaterSamples[0].m_values.at(0), 12.5);

    CWHVectorField* bed = fields->GetVectorField(L"Chemical Bed Sample");
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->GetId(), 57);
    // The file has two layers and the field still gets three components, the least the reader
    // makes; a file with five layers gets five.
    EXPECT_EQ(bed->GetComponentCount(), 3);
    // File line "6 1" lands at index 5, since nodes count from 1 in the file and from 0 in the
    // field.
    EXPECT_EQ(bed->GetComponentAt(0)->GetValue(5), 1);
    EXPECT_EQ(bed->GetComponentAt(0)->GetValue(3), 2);
    EXPECT_EQ(bed->GetComponentAt(0)->GetValue(4), 0);  // inactive
    // The range leaves out the 0 of the inactive node; otherwise the minimum would be 0.
    EXPECT_EQ(bed->GetComponentAt(0)->m_dataMin, 1);
    EXPECT_EQ(bed->GetComponentAt(0)->m_dataMax, 2);
    EXPECT_EQ(bed->GetComponentAt(1)->GetValue(0), 2);
    // No lines for the third layer: its range stays empty.
    EXPECT_EQ(bed->GetComponentAt(2)->m_dataMin, 1e20);
    EXPECT_EQ(bed->GetComponentAt(2)->m_dataMax, -1e20);
    CWHScalarField* water = fields->GetScalarField(L"Chemical Water Sample");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->GetId(), 58);
    EXPECT_EQ(water->GetValue(5), 1);
}

// Sample numbers survive the round trip as whole numbers only: the 2.3 of node 2 comes back as 2,
// and the 3.9 in the water field as 3.
TEST_F(ChemicalSamples, WriteThenReadKeepsTheNodeSamples)
{
    AddFields();
    Record().m_chemicalBedLayerCount = 2;
    ASSERT_EQ(manager.WriteChemicalSamples(Path("reach.ch_bed"), Path("reach.ch_ini")), 1);
    // Both fields are taken away so that the reader has to create them and fill them from the
    // files.
    fields->RemoveVectorField(L"Chemical Bed Sample");
    fields->RemoveScalarField(L"Chemical Water Sample");
    manager.ReadChemicalSamples(Path("reach.ch_bed"), Path("reach.ch_ini"));
    CWHVectorField* bed = fields->GetVectorField(L"Chemical Bed Sample");
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->GetComponentAt(0)->GetValue(2), 2);  // 2.3 written as 2
    EXPECT_EQ(bed->GetComponentAt(1)->GetValue(5), 2);
    EXPECT_EQ(fields->GetScalarField(L"Chemical Water Sample")->GetValue(1), 3);
}

TEST_F(ChemicalSamples, MoreLayersThanThreeGetAComponentEach)
{
    std::string text = "0\t5\n";
    // Every active node gets the number of the layer as its sample, so a value that ended up in
    // the wrong component would show.
    for (int l = 1; l <= 5; ++l)
        for (int node : {1, 2, 3, 4, 6})
            text += std::to_string(node) + "\t" + std::to_string(l) + "\n";
    folder.WriteFile("reach.ch_bed", text);
    folder.WriteFile("reach.ch_ini", "0\n");
    manager.ReadChemicalSamples(Path("reach.ch_bed"), Path("reach.ch_ini"));
    CWHVectorField* bed = fields->GetVectorField(L"Chemical Bed Sample");
    ASSERT_NE(bed, nullptr);
    ASSERT_EQ(bed->GetComponentCount(), 5);
    EXPECT_EQ(bed->GetComponentAt(4)->GetValue(5), 5);
}

// Counts are checked before anything is taken over: a bad one creates no field and leaves the
// project-wide sample count at the 1 it had before.
TEST_F(ChemicalSamples, HostileCountsChangeNothing)
{
    struct Case {
        const char* bed;
        const char* why;
    };
    const Case cases[] = {
        {"501\t1\n", "more bed samples than the record holds"},
        {"-1\t1\n", "negative sample count"},
        {"0\t2000000000\n1\t1\n", "more layers than the file can hold"},
        {"0\t-3\n", "negative layer count"},
    };
    for (const Case& c : cases) {
        folder.WriteFile("reach.ch_bed", c.bed);
        folder.WriteFile("reach.ch_ini", "0\n");
        manager.ReadChemicalSamples(Path("reach.ch_bed"), Path("reach.ch_ini"));
        EXPECT_EQ(fields->GetVectorField(L"Chemical Bed Sample"), nullptr) << c.why;
        EXPECT_EQ(g_pGlobalData->m_chemicalBedSampleCount, 1) << c.why;
    }

    // A sample whose row count the file cannot hold stops the sample tables there.
    folder.WriteFile("reach.ch_bed", "2\t1\n1\t900000000\n1 2 3 4\n");
    manager.ReadChemicalSamples(Path("reach.ch_bed"), Path("reach.ch_ini"));
    // The row count of 900000000 does not reach the record, where 1 stands, and no values are
    // stored for the sample.
    EXPECT_EQ(Record().m_chemicalBedLayerCounts[0], 1);
    EXPECT_TRUE(Record().m_chemicalBedSamples[0].m_values.empty());
}

TEST_F(ChemicalSamples, MissingFileReadsNothing)
{
    folder.WriteFile("reach.ch_bed", "0\t1\n");
    // The bed file alone would be readable, but both files are needed: with the water file
    // missing, no bed field is created either.
    manager.ReadChemicalSamples(Path("reach.ch_bed"), Path("absent.ch_ini"));
    EXPECT_EQ(fields->GetVectorField(L"Chemical Bed Sample"), nullptr);
    EXPECT_EQ(g_pGlobalData->m_chemicalBedLayerCount, 1);
}

}

// The three side files of a new case go where they are told, not into the current case, and
// a file that cannot be written is answered false (and told) with the old one untouched.
TEST_F(SideFiles, WritersWithADestinationAndTheirFailure)
{
    using Writer = bool (CFFOrva2d_eem::*)(const std::wstring&);
    // A call through a member pointer cannot fall back on a default argument, so each writer is
    // given its path explicitly.
    const struct {
        const char* suffix;
        Writer write;
    } writers[] = {
        {"_IBW.DAT", &CFFOrva2d_eem::WriteCoastalStructureIndex},
        {".thermal_bed", &CFFOrva2d_eem::WriteBedTemperature},
        {".bank_line", &CFFOrva2d_eem::WriteInternalBankLine},
    };
    // Only the bank line gets its field here; the other two writers answer true without theirs.
    fields.AddScalarField(L"Internal Bank Line", 61, 3, 2, 1);
    for (const auto& w : writers) {
        seams.messageBox.Clear();
        // The project-wide case is Case-2 while the target lies in Case-3, so a writer that
        // ignored its argument would be caught. The "old" text shows whether the file was
        // replaced.
        const std::string target = folder.WriteFile(std::string("reach_Case-3/reach") + w.suffix, "old");
        EXPECT_TRUE((manager.*w.write)(orva::Widen(target))) << w.suffix;
        EXPECT_NE(folder.ReadFile(std::string("reach_Case-3/reach") + w.suffix), "old") << w.suffix;
        EXPECT_FALSE(orva::PathExists(folder / CaseFile(w.suffix))) << "the current case is left alone";
        EXPECT_TRUE(seams.messageBox.Calls().empty());

        // A folder standing at the target's name makes the write fail; it must still be a folder
        // afterwards.
        const std::string blocked = folder / (std::string("reach_Case-3/blocked") + w.suffix);
        std::filesystem::create_directories(blocked);
        EXPECT_FALSE((manager.*w.write)(orva::Widen(blocked))) << w.suffix;
        // No box was open from the successful write above, so this one comes from the blocked
        // write, told once and not twice.
        EXPECT_EQ(seams.messageBox.Calls().size(), 1u) << w.suffix;
        EXPECT_TRUE(orva::IsDirectory(blocked));
    }
}
