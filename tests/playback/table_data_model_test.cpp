/*
 * Checks the table that shows mesh nodes with their field values and exports them as text. Attach
 * ties a model to a mesh, a field set and settings, SetSource selects a group of columns, and
 * CellText and Export then produce the same data for the grid and for a file. The two differ on
 * purpose in places: inactive nodes, blank columns and kind 7 are handled differently, and several
 * tests compare them. Small meshes with values computed from the node number make each cell
 * predictable.
 */
#include "playback/table_data_model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/vector_field.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "tests/support/temp_folder.h"

namespace {

// A 3 x 2 mesh whose node k sits at (10 k, 100 + k) with bed k / 2; node 4 is inactive.
class TableDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        mesh.Setup(L"key", 0, 3, 2, 1);
        // The last argument decides whether a node is active; node 4 still gets real coordinates
        // and a bed, so a test can tell hidden values from missing ones.
        for (int k = 0; k < 6; ++k)
            mesh.SetNode(k, 10.0 * k, 100.0 + k, 0.5 * k, k == 4 ? -10000 : 1);
        fields.Setup(L"key", 0, 3, 2, 1);
        CWHScalarField* ws = fields.AddScalarField(L"Initial Water Surface", 1, 3, 2, 1);
        for (int k = 0; k < 6; ++k)
            ws->SetValue(k, 2.0 + k);
        CWHVectorField* sample = fields.AddVectorField(L"Layer Sample", 2, 5, 3, 2, 1);
        // Only node 0 gets samples, 100 for the first layer to 104 for the fifth.
        for (int c = 0; c < 5; ++c)
            sample->GetComponentAt(c)->SetValue(0, 100.0 + c);
        // The layer and class counts set the number of columns; the fields themselves may be
        // absent.
        settings.bedLayerCount = 5;
        settings.sizeClassCount = 2;
        settings.chemicalBedLayerCount = 1;
    }
    std::string ExportOf(int source)
    {
        // Attaches afresh with the current settings, so a test changes settings first and calls
        // this afterwards. The model stays attached to them for later CellText calls.
        model.Attach(&mesh, &fields, settings);
        model.SetSource(source);
        const std::string path = folder / "table.txt";
        EXPECT_TRUE(model.Export(orva::Widen(path)));
        EXPECT_TRUE(seams.messageBox.Calls().empty());
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    CWHStructuredMesh mesh;
    CWHFieldSet fields;
    TableDataSettings settings;
    CTableDataModel model;
    orva::test::TempFolder folder;
    // Catches message boxes, so that a test can count and read them and none opens.
    orva::ScopedScriptedSeams seams;
};

TEST_F(TableDataTest, RowsColumnsHeadersAndCells)
{
    model.Attach(&mesh, &fields, settings);
    // Two heading rows, name and unit, come before the six nodes, so node k is in row k + 2 and is
    // labelled k + 1.
    EXPECT_EQ(model.RowCount(), 3 * 2 + 2);
    // Nine fixed columns, the node number among them, then a thickness and a sample for each of
    // the five layers. Thicknesses take columns 9 to 13 and samples 14 to 18.
    EXPECT_EQ(model.ColumnCount(), 2 * 5 + 9);
    EXPECT_EQ(model.CellText(0, 0), L"Name");
    EXPECT_EQ(model.CellText(1, 0), L"Unit");
    EXPECT_EQ(model.CellText(2, 0), L"1");
    EXPECT_EQ(model.CellText(7, 0), L"6");
    EXPECT_EQ(model.CellText(0, 4), L"Water Surface");
    EXPECT_EQ(model.CellText(1, 5), L"");  // "Bed Roughness" has no unit
    EXPECT_EQ(model.CellText(3, 1), L"10");
    EXPECT_EQ(model.CellText(3, 3), L"0.5");
    EXPECT_EQ(model.CellText(3, 4), L"3");
    EXPECT_EQ(model.CellText(3, 5), L"0");  // an absent field shows 0
    EXPECT_EQ(model.CellText(0, 14), L"Layer-1_Sample");
    EXPECT_EQ(model.CellText(2, 14), L"100");
    EXPECT_EQ(model.CellText(2, 18), L"104");
    // Row 6 is node 4. Its bed of 2 and water surface of 6 are stored, but the grid shows 0 for an
    // inactive node.
    for (int column = 1; column < model.ColumnCount(); ++column)
        EXPECT_EQ(model.CellText(6, column), L"0") << "inactive node, column " << column;
    // A column past the end gives an empty text.
    EXPECT_EQ(model.CellText(2, 99), L"");
    // Gives the node number counted from 1, with 0 for a heading row.
    EXPECT_EQ(CTableDataModel::NodeOfRow(2), 1);
    EXPECT_EQ(CTableDataModel::NodeOfRow(1), 0);

    // Source 2 grows by four columns for each size class and source 4 by three for each chemical
    // bed layer; the fixture has two classes and one layer. The other counts don't follow these
    // settings.
    const struct {
        int source, columns;
    } counts[] = {{1, 16}, {2, 4 * 2 + 8}, {3, 11}, {4, 3 * 1 + 9}, {5, 6}, {6, 8}, {7, 10}};
    for (const auto& c : counts) {
        model.SetSource(c.source);
        EXPECT_EQ(model.ColumnCount(), c.columns) << c.source;
    }
    EXPECT_EQ(CTableDataModel::SourceNames(6).size(), 3u);
    EXPECT_EQ(CTableDataModel::SourceNames(0).size(), 8u);
    EXPECT_EQ(CTableDataModel::MissingResultsMessage(5), L"Wave results are not available !");
}

TEST_F(TableDataTest, GeoreferencedCoordinatesInTheGridOnlyForTheRiverSources)
{
    // The values are the X and Y offsets, then the cosine and the sine of the turn.
    settings.georef = {1000.0, 2000.0, 0.0, 1.0};  // a quarter turn
    model.Attach(&mesh, &fields, settings);
    // Node 1 at (10, 101): X = 10*0 - 101*1 + 1000, Y = 10*1 + 101*0 + 2000.
    EXPECT_EQ(model.CellText(3, 1), L"899");
    EXPECT_EQ(model.CellText(3, 2), L"2010");
    model.SetSource(CTableDataModel::kWaveResults);
    // Wave results show the mesh's own X and leave the georeference out.
    EXPECT_EQ(model.CellText(3, 1), L"10");
}

TEST_F(TableDataTest, CoastMaximaWithoutWavesKeepsTwoBlankColumnsAndLeavesThemOutOfTheExport)
{
    settings.coastMaximaHasBedChanges = true;
    // Export comes first because ExportOf attaches the model; the grid checks below depend on it.
    const std::string text = ExportOf(CTableDataModel::kCoastMaxResults);
    // The two wave columns keep their places so that the columns after them don't move: deposition
    // stays at 8.
    EXPECT_EQ(model.CellText(0, 6), L"  ");
    EXPECT_EQ(model.CellText(1, 6), L"");
    EXPECT_EQ(model.CellText(2, 7), L"");
    EXPECT_EQ(model.CellText(0, 8), L"Max Deposition");
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "Imax = 3   Jmax = 2");
    std::getline(lines, line);
    // The labels go straight from water depth to deposition, so the blank columns aren't written.
    EXPECT_EQ(line, "X_Coordinate_(m)\tY_Coordinate_(m)\tBed_Elevation_(m)\tMax_Water_Surface_(m)\tMax_Water_Depth\t"
                    "Max_Deposition_(m)\tMax_Erosion_(m)");
    std::getline(lines, line);
    // Each number takes 14 characters and a tab, so 30 characters are the X and Y of node 0.
    EXPECT_EQ(line.substr(0, 30), "0.00000000e+00\t1.00000000e+02\t");
}

TEST_F(TableDataTest, InitialConditionsExportEndsItsLinesWithATabAndWritesInactiveNodesStoredValues)
{
    // Two layers give 8 + 2 * 2 = 12 labels; the node number isn't exported.
    settings.bedLayerCount = 2;
    const std::string text = ExportOf(CTableDataModel::kInitialConditions);
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    EXPECT_EQ(line, "X_Coordinate_(m)\tY_Coordinate_(m)\tBed_Elevation_(m)\tWater_Surface_(m)\tBed_Roughness\t"
                    "Bed_Erodibility\tMax_Deposition_(m)\tMax_Erosion_(m)\tLayer-1_Thickness\tLayer-2_Thickness\t"
                    "Layer-1_Sample\tLayer-2_Sample\t");
    // After the sizes and labels, the fifth node line read is that of node 4, the inactive one.
    for (int node = 0; node < 5; ++node)
        std::getline(lines, line);
    // Four values of 15 characters each: X 40, Y 104, bed 2 and water surface 6, where the grid
    // would show 0.
    EXPECT_EQ(line.substr(0, 60), "4.00000000e+01\t1.04000000e+02\t2.00000000e+00\t6.00000000e+00\t");
    EXPECT_EQ(line.back(), '\t');
}

TEST_F(TableDataTest, ExportToAnUnwritableFolderIsReportedAndKeepsNothingHalfWritten)
{
    model.Attach(&mesh, &fields, settings);
    EXPECT_FALSE(model.Export(orva::Widen(folder / "missing/table.txt")));
    // Exactly one message, checked before it is indexed. It holds the short file name, the full
    // path and the system's own reason.
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Fail to write table.txt file !\n" +
                                                     orva::Widen(folder / "missing/table.txt") +
                                                     L": No such file or directory");
}

// The kind without erodibility shows 0 for it and for the deposition limit, and its grid
// ends before the erosion limit, which its export still writes after them.
TEST_F(TableDataTest, KindSevenShowsEightColumnsAndExportsNine)
{
    settings.modelKind = 7;
    fields.AddScalarField(L"Bed Erodibility", 20, 3, 2, 1, 0.75);
    fields.AddScalarField(L"Maximum Erosion Thickness", 21, 3, 2, 1, 1.5);
    model.Attach(&mesh, &fields, settings);
    // Kind 7 has no layer columns, although bedLayerCount is still 5.
    ASSERT_EQ(model.ColumnCount(), 8);
    EXPECT_EQ(model.CellText(0, 6), L"Erodibility");
    EXPECT_EQ(model.CellText(2, 6), L"0");
    EXPECT_EQ(model.CellText(2, 7), L"0");
    EXPECT_EQ(model.CellText(0, 8), L"");
    std::istringstream lines(ExportOf(CTableDataModel::kInitialConditions));
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    EXPECT_EQ(line, "X_Coordinate_(m)\tY_Coordinate_(m)\tBed_Elevation_(m)\tWater_Surface_(m)\tBed_Roughness\t"
                    "Bed_Erodibility\tMax_Deposition_(m)\tMax_Erosion_(m)\t");
    std::getline(lines, line);
    // The last 45 characters are three values: the stored erodibility 0.75, 0 for the deposition
    // limit that has no field, and the erosion limit 1.5.
    EXPECT_EQ(line.substr(line.size() - 45), "7.50000000e-01\t0.00000000e+00\t1.50000000e+00\t");
}

// The 3D kind shows the IJ plane's slice fields: plane 2 reads the "_IJ_1" fields.
TEST_F(TableDataTest, TheThreeDimensionalKindShowsItsPlanesSliceFields)
{
    settings.modelKind = 6;
    settings.planePosition = 2;
    fields.AddScalarField(L"Initial Bed Elevation_IJ_1", 10, 3, 2, 1, 7.5);
    // Bait for an off-by-one: reading the plane number without subtracting 1, or subtracting 2,
    // would miss the 7.5 expected below.
    fields.AddScalarField(L"Initial Bed Elevation_IJ_0", 11, 3, 2, 1, -1.0);
    fields.AddScalarField(L"Pressure_IJ_1", 12, 3, 2, 1, 250.0);
    CWHVectorField* classes = fields.AddVectorField(L"Suspended Load Fractional Concentration_IJ_1", 13, 2, 3, 2, 1);
    // Component 1 is the second size class, whose value is expected in column 9.
    classes->GetComponentAt(1)->SetValue(0, 0.25);
    model.Attach(&mesh, &fields, settings);

    EXPECT_EQ(model.ColumnCount(), 4);
    EXPECT_EQ(model.CellText(0, 3), L"Z Coordinate");
    EXPECT_EQ(model.CellText(2, 3), L"7.5");

    model.SetSource(CTableDataModel::kFlowResults);
    ASSERT_EQ(model.ColumnCount(), 11);
    EXPECT_EQ(model.CellText(0, 9), L"Pressure");
    EXPECT_EQ(model.CellText(1, 9), L"(Pa)");
    EXPECT_EQ(model.CellText(2, 9), L"250");
    EXPECT_EQ(model.CellText(2, 4), L"0");  // an absent slice field
    // Column 10 still counts among the eleven but is blank in the headings and the node rows
    // alike.
    for (int row : {0, 1, 2})
        EXPECT_EQ(model.CellText(row, 10), L"") << row;

    model.SetSource(CTableDataModel::kSedimentResults);
    ASSERT_EQ(model.ColumnCount(), 4 * 2 + 8);
    EXPECT_EQ(model.CellText(2, 9), L"0.25");
    // The last four columns also stay in the count without heading or value.
    for (int column = 12; column < 16; ++column) {
        EXPECT_EQ(model.CellText(0, column), L"") << column;
        EXPECT_EQ(model.CellText(2, column), L"") << column;
    }

    const struct {
        int source;
        const char* labels;
    } exports[] = {
        {CTableDataModel::kInitialConditions, "X_Coordinate_(m)\tY_Coordinate_(m)\tZ_Coordinate_(m)"},
        {CTableDataModel::kFlowResults,
         "X_Coordinate_(m)\tY_Coordinate_(m)\tZ_Coordinate_(m)\tU_Velocity_(m/s)\tV_Velocity_(m/s)\t"
         "W_Velocity_(m/s)\tEddy_Viscosity_(m^2/s)\tConcentration_(mg/l)\tPressure_(Pa)"},
        {CTableDataModel::kSedimentResults,
         "X_Coordinate_(m)\tY_Coordinate_(m)\tFinal_Bed_Elevation_(m)\tBed_Change_(m)\tD50_Distribution (m)\t"
         "Bedload_Transport_Rate_(kg/m/s)\tSus_Concentration_Class-1\tSus_Concentration_Class-2\t"},
    };
    for (const auto& e : exports) {
        std::istringstream lines(ExportOf(e.source));
        std::string line;
        std::getline(lines, line);
        std::getline(lines, line);
        EXPECT_EQ(line, e.labels) << e.source;
        std::getline(lines, line);
        if (e.source == CTableDataModel::kFlowResults) {
            // Pressure is the last value and no tab follows it, so the last 14 characters are the
            // whole number.
            EXPECT_EQ(line.substr(line.size() - 14), "2.50000000e+02");
        }
    }
}

TEST(TableDataSources, ResultStatesMeshesAndTheProgramsSettings)
{
    CGlobalData g;
    g.m_flowResultState = 1;
    g.m_sediment3dResultState = 1;
    g.m_coastMaxHasSediment = 1;
    // Source 0 needs no results. The flow state counts for kind 0 but not for kind 6, while the 3D
    // sediment state counts for kind 6 only. One of the coast flags is enough for source 7.
    const struct {
        int kind, source;
        bool loaded;
    } cases[] = {{0, 0, true},  {0, 1, true},  {6, 1, false}, {0, 2, false}, {6, 2, true},
                 {0, 3, false}, {0, 5, false}, {0, 6, false}, {0, 7, true}};
    for (const auto& c : cases) {
        g.m_modelKind = c.kind;
        EXPECT_EQ(CTableDataModel::ResultsLoaded(c.source, g), c.loaded) << c.kind << " " << c.source;
    }
    // The plane is passed in, while the coast flags come from global; only the sediment one was
    // set above.
    const TableDataSettings s = TableDataSettings::Of(g, 3);
    EXPECT_EQ(s.planePosition, 3);
    EXPECT_TRUE(s.coastMaximaHasBedChanges);
    EXPECT_FALSE(s.coastMaximaHasWaves);

    CWHDataSet set;
    set.AddStructuredMesh(L"key", 0, 3, 2, 1);
    set.AddStructuredMesh(L"Mesh_IJ_2", 1, 4, 2, 1);
    TableDataSettings river;
    EXPECT_EQ(CTableDataModel::TableMesh(set, L"key", river), set.GetStructuredMesh(L"key"));
    TableDataSettings layered;
    layered.modelKind = 6;
    layered.planePosition = 3;
    // Plane 3 leads to "Mesh_IJ_2", counted from 0, and the key is not used for the 3D kind. The
    // other settings take the mesh named by the key.
    EXPECT_EQ(CTableDataModel::TableMesh(set, L"key", layered), set.GetStructuredMesh(L"Mesh_IJ_2"));
}

// A mesh of several rounds of nodes is written whole and in node order.
TEST(TableDataExport, ALargeMeshIsWrittenInNodeOrder)
{
    constexpr int ni = 300, nj = 250;  // more nodes than one round of the export
    CWHStructuredMesh mesh;
    mesh.Setup(L"key", 0, ni, nj, 1);
    for (int k = 0; k < ni * nj; ++k)
        mesh.SetNode(k, k, 0.0, 0.0, 1);
    CWHFieldSet fields;
    fields.Setup(L"key", 0, ni, nj, 1);
    CTableDataModel model;
    model.Attach(&mesh, &fields, TableDataSettings{});
    model.SetSource(CTableDataModel::kWaveResults);
    orva::test::TempFolder folder;
    const std::string path = folder / "large.txt";
    ASSERT_TRUE(model.Export(orva::Widen(path)));
    std::ifstream in(path);
    std::string line;
    // The sizes and the labels are passed over; node lines start at the third line.
    std::getline(in, line);
    std::getline(in, line);
    int node = 0;
    char expected[32];
    while (std::getline(in, line)) {
        std::snprintf(expected, sizeof expected, "%.8e\t", static_cast<double>(node));
        // rfind from position 0 tests only the start of the line, so the remaining columns don't
        // matter.
        if (line.rfind(expected, 0) != 0) {
            ADD_FAILURE() << "line of node " << node << ": " << line;
            // Stops at the first wrong line, since one lost node would otherwise report every line
            // after it.
            break;
        }
        ++node;
    }
    // Also catches a file that ends early, where each line read was right but nodes are missing at
    // the end.
    EXPECT_EQ(node, ni * nj);
}

}
