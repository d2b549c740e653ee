/*
 * Saves and loads the bed file of a small sediment case and checks the text, the fields and the
 * messages to the user. A test loads the 3 x 2 geometry, fills the parameter record with a bed
 * sample, then calls the writer or the reader on the manager. The bed file and the record both
 * describe size classes and samples, so several tests turn on which of them wins. Message boxes
 * are recorded by the fixture, and an answer must be queued before the call that asks.
 */
#include <gtest/gtest.h>

#include <string>

#include "datastore/bed_sample.h"
#include "tests/datastore/geo_case_fixture.h"

namespace {

// The 3 x 2 case with one bed sample in its record: 2 classes, porosity 0.3.
void LoadWithRecord(GeoCase& c, int layers, int classes)
{
    // The record is filled only after the load has finished. A failed ASSERT in this helper leaves
    // just the helper and not the calling test, which goes on with an unfilled record.
    c.Load(ThreeByTwoGeo());
    ASSERT_TRUE(c.seams.messageBox.Calls().empty());
    CFFOrva2d_parameters& record = *c.manager.m_parameters;
    record.m_bedLayerCount = layers;
    record.m_sizeClassCount = classes;
    record.m_bedSampleCount = 1;
    record.m_minLayerThickness = 0.05;
    COrva2d_BedSample& sample = record.m_bedSamples[0];
    sample.SetClassCount(classes);
    for (int k = 0; k < classes; ++k)
        sample.SetValue(k, k == 0 ? 0.25 : 0.75);
    // The value after the last class fraction is the porosity, so its index equals the number of
    // classes.
    sample.SetValue(classes, 0.3);
}

// Counts line ends, so a last line without one would not be included.
int CountLines(const std::string& text)
{
    int n = 0;
    for (char ch : text)
        n += ch == '\n';
    return n;
}

}

TEST(BedFile, WriterDeclaresAtLeastThreeLayersAndWritesActiveNodes)
{
    GeoCase c;
    LoadWithRecord(c, 2, 2);
    // The writer puts erodibility out as a whole number and cuts the fraction off: 2.7 at the
    // second node becomes the 2 that ends the expected head.
    c.Scalar(L"Bed Erodibility")->SetValue(1, 2.7);
    ASSERT_EQ(c.manager.SaveBedFile(c.WideCaseFile(".bed"), c.manager.m_meshName), 1);
    const std::string text = c.Read(".bed");
    // Read line by line: classes and layers, minimum layer thickness, number of samples, then the
    // sample with its porosity ahead of the fractions, the reverse of the record's order. A node
    // starts with row, column, erodibility and the two thickness limits, followed by one line for
    // each layer. The record asked for 2 layers, but 3 are declared and written.
    const std::string head = "2\t3\n0.05000000\n1\n1\t0.30000000\t0.25000000\t0.75000000\t\n"
                             "1\t1\t1\t-90.00000000\t90.00000000\n"
                             "1\t0.05000000\t1.00000000\n2\t0.05000000\t1.00000000\n3\t0.05000000\t1.00000000\n"
                             "1\t2\t2\t";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // The boundary corner (2, 0) that the cell builder made of the inactive node carries a
    // record; so does every other node: 4 header lines, 6 x (1 + 3) lines, 6 bed-rock lines.
    const int carried = 6 - (c.manager.m_mesh->GetNode(2)->m_type == -10000 ? 1 : 0);
    EXPECT_EQ(CountLines(text), 4 + carried * 4 + carried);
    EXPECT_NE(text.find("\n2\t3\t1\n"), std::string::npos);  // the last bed-rock line
    // The manager takes over the raised number of layers, so it agrees with the file just written.
    EXPECT_EQ(c.manager.m_bedLayerCount, 3);

    // No size classes in the record: one is declared.
    c.manager.m_parameters->m_sizeClassCount = 0;
    c.manager.m_parameters->m_bedSamples[0].SetClassCount(0);
    ASSERT_EQ(c.manager.SaveBedFile(c.WideCaseFile(".bed"), c.manager.m_meshName), 1);
    EXPECT_EQ(c.Read(".bed").substr(0, 3), "1\t3");
}

TEST(BedFile, ReadBackReproducesTheFields)
{
    GeoCase c;
    LoadWithRecord(c, 3, 2);
    // Makes the corner inactive before saving, so the file carries five nodes instead of six.
    c.manager.m_mesh->SetNodeType(2, -10000);
    c.Scalar(L"Bed Erodibility")->SetValue(4, 3.0);
    // The file keeps eight decimals, and this value has exactly eight, so it can be compared for
    // equality after the round trip.
    c.Scalar(L"Maximum Erosion Thickness")->SetValue(4, -1.23456789);
    c.Vector(L"Layer Thickness")->GetComponentAt(2)->SetValue(5, 0.125);
    c.Vector(L"Layer Sample")->GetComponentAt(1)->SetValue(0, 1.0);
    c.Scalar(L"Bed Rock Erodibility")->SetValue(3, 4.0);
    ASSERT_EQ(c.manager.SaveBedFile(c.WideCaseFile(".bed"), c.manager.m_meshName), 1);

    // Loading the case again reads the bed file instead of making default bed properties.
    c.manager.m_parameters.reset();
    c.global->m_modelKind = 0;
    c.Load(ThreeByTwoGeo());
    ASSERT_TRUE(c.seams.messageBox.Calls().empty());
    EXPECT_EQ(c.Scalar(L"Bed Erodibility")->GetValue(4), 3.0);
    EXPECT_EQ(c.Scalar(L"Maximum Erosion Thickness")->GetValue(4), -1.23456789);
    EXPECT_EQ(c.Vector(L"Layer Thickness")->GetComponentAt(2)->GetValue(5), 0.125);
    EXPECT_EQ(c.Scalar(L"Bed Rock Erodibility")->GetValue(3), 4.0);
    EXPECT_EQ(c.Scalar(L"Bed Erodibility")->m_dataMax, 3.0);
    CWHVectorField* composition = c.Vector(L"Initial Bed Composition");
    ASSERT_EQ(composition->GetComponentCount(), 2);
    EXPECT_EQ(composition->GetComponentAt(1)->GetName(), L"Class 2");
    EXPECT_EQ(composition->GetComponentAt(1)->GetValue(5), 0.75);  // the first sample's fractions
    EXPECT_EQ(c.manager.m_sizeClassCount, 2);
    EXPECT_EQ(c.manager.m_bedHeaderCount, 1);
    EXPECT_EQ(c.global->m_bedLayerCount, 3);
    // Five slots for each of the 2 classes and two for each of the 3 layers make 16.
    EXPECT_EQ(c.manager.m_sedimentFieldSlots.size(), 5u * 2 + 2 * 3);
    EXPECT_EQ(c.manager.m_sedimentFieldSlots[3], c.Vector(L"Layer Sample")->GetComponentAt(0));
    EXPECT_EQ(c.manager.m_fieldSlots[5], c.Scalar(L"Maximum Erosion Thickness"));
    // The record took the file's sample.
    EXPECT_EQ(c.manager.m_parameters->m_bedSampleCount, 1);
    // Index 2 follows the two class fractions and holds the porosity.
    EXPECT_EQ(c.manager.m_parameters->m_bedSamples[0].m_values[2], 0.3);
}

TEST(BedFile, RefusedFilesChangeNothing)
{
    // The truncated row ends after the first of a node's three layer lines. The two huge rows
    // announce two thousand million samples or classes with no data behind them; they too must end
    // in the ordinary load error.
    struct Row {
        const char* what;
        std::string text;
        std::wstring message;
        std::wstring caption;
    } rows[] = {
        {"two layers", "1\t2\n0.05\n0\n", L"Num of bed layers less than 3 !", L"ORVA_GUI-Error"},
        {"truncated", "1\t3\n0.05\n0\n1 1 1 -90 90\n1 0.05 1\n", L"Fail to load .bed file !\n", L"ORVA_GUI-File Error"},
        {"text", "1\t3\n0.05\nmany\n", L"Fail to load .bed file !\n", L"ORVA_GUI-File Error"},
        {"huge counts", "1\t3\n0.05\n2000000000\n", L"Fail to load .bed file !\n", L"ORVA_GUI-File Error"},
        {"huge classes", "2000000000\t3\n0.05\n0\n", L"Fail to load .bed file !\n", L"ORVA_GUI-File Error"},
    };
    for (const Row& row : rows) {
        GeoCase c;
        LoadWithRecord(c, 3, 1);
        CWHVectorField* layers = c.Vector(L"Layer Thickness");
        c.manager.LoadBedFile(orva::Widen(c.Write(".other.bed", row.text)));
        ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u) << row.what;
        // Only the start of the message is compared, so a row need not spell out any detail that
        // follows it.
        EXPECT_EQ(c.seams.messageBox.Calls()[0].text.substr(0, row.message.size()), row.message) << row.what;
        EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, row.caption);
        // The same pointer as before shows that the vector field was not replaced by a new one
        // during the refused load.
        EXPECT_EQ(c.Vector(L"Layer Thickness"), layers) << row.what;
        EXPECT_EQ(c.Scalar(L"Maximum Deposition Thickness")->GetValue(0), 90.0);
    }
    GeoCase c;
    LoadWithRecord(c, 3, 1);
    c.manager.LoadBedFile(c.WideCaseFile(".missing.bed"));
    ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(c.seams.messageBox.Calls()[0].text, L"Fail to load .bed file !");
}

namespace {

// One class, 3 layers, two samples; every node of the 3 x 2 mesh but the corner.
std::string BedText(int classes, int nodes)
{
    std::string s = std::to_string(classes) + "\t3\n0.05\n2\n1\t0.4\t1\t\n2\t0.35\t1\t\n";
    for (int n = 0; n < nodes; ++n)
        s += "1 1 1 -90 90\n1 0.05 1\n2 0.05 1\n3 0.05 2\n";
    for (int n = 0; n < nodes; ++n)
        s += "1 1 1\n";
    return s;
}

}

TEST(BedFile, ZeroClassesReadAsOne)
{
    GeoCase c;
    LoadWithRecord(c, 3, 1);
    // An empty record has nothing that could contradict the file, so the load goes through without
    // a question.
    c.manager.m_parameters->m_sizeClassCount = 0;
    c.manager.m_parameters->m_bedSampleCount = 0;
    c.manager.m_mesh->SetNodeType(2, -10000);
    c.manager.LoadBedFile(orva::Widen(c.Write(".bed", BedText(0, 5))));
    EXPECT_TRUE(c.seams.messageBox.Calls().empty());
    EXPECT_EQ(c.Vector(L"Initial Bed Composition")->GetComponentCount(), 1);
    EXPECT_EQ(c.manager.m_sizeClassCount, 1);
    EXPECT_EQ(c.Vector(L"Layer Sample")->GetComponentAt(2)->GetValue(5), 2.0);
}

TEST(BedFile, IncompatibleFileAsksWhetherToIgnoreItsSamples)
{
    for (int answer : {orva::kAnswerYes, orva::kAnswerNo}) {
        GeoCase c;
        LoadWithRecord(c, 3, 1);
        // BedText is asked for five nodes, so the corner has to be inactive for the mesh to match
        // the file.
        c.manager.m_mesh->SetNodeType(2, -10000);
        c.seams.messageBox.QueueAnswer(answer);
        // Classes match, the sample count (2 against 1) does not.
        c.manager.LoadBedFile(orva::Widen(c.Write(".bed", BedText(1, 5))));
        ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
        const auto& call = c.seams.messageBox.Calls()[0];
        EXPECT_EQ(call.caption, L"ORVA-GUI-Question");
        EXPECT_EQ(call.buttons, orva::MessageButtons::YesNo);
        EXPECT_EQ(call.text, L"The sediment information contained in this bed file is NOT compatible with the "
                             L"sediment parameter files! \nDo you want to ignore the sediment information in this "
                             L"bed file?");
        // The fields are read either way; only the record depends on the answer.
        EXPECT_EQ(c.Vector(L"Layer Sample")->GetComponentAt(2)->GetValue(0), 2.0);
        // Yes ignores the file's samples and keeps the one in the record; No replaces it with the
        // two from the file.
        EXPECT_EQ(c.manager.m_parameters->m_bedSampleCount, answer == orva::kAnswerYes ? 1 : 2);
    }
}

TEST(BedFile, DamagedBedFileAtCaseLoadGivesTheDefaults)
{
    GeoCase c;
    // The file has to be in place before the case is loaded, because the load itself looks for it.
    // This one breaks off within the first node's line.
    c.Write(".bed", "1\t3\n0.05\n0\n1 1 1\n");
    c.Load(ThreeByTwoGeo());
    ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Error");
    ASSERT_NE(c.Scalar(L"Maximum Deposition Thickness"), nullptr);
    EXPECT_EQ(c.Scalar(L"Maximum Deposition Thickness")->GetValue(0), 90.0);

    // An empty first line is no bed file at all: defaults without a message.
    GeoCase d;
    d.Write(".bed", "\n1\t3\n");
    d.Load(ThreeByTwoGeo());
    EXPECT_TRUE(d.seams.messageBox.Calls().empty());
    EXPECT_EQ(d.Scalar(L"Maximum Erosion Thickness")->GetValue(0), -90.0);
}

TEST(BedFile, UnwritableFileIsReportedAndNotTakenAsSaved)
{
    GeoCase c;
    LoadWithRecord(c, 3, 1);
    // The folder in this path does not exist, so the file cannot be opened. The return value is 0,
    // against 1 for a finished save, and the message ends with the path and the system's reason.
    EXPECT_EQ(c.manager.SaveBedFile(c.WideCaseFile("-missing/x.bed"), c.manager.m_meshName), 0);
    ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(c.seams.messageBox.Calls()[0].text,
              L"The \".bed\" file may be write protected or used by other application.\n" +
                  c.WideCaseFile("-missing/x.bed") + L": No such file or directory");
    EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Save Error");
}
