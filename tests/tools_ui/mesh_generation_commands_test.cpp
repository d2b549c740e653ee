// "Generate Rectangular Mesh" in the real frame over a loaded DEM: the direct generation
// over the current mesh's corners with its question and fields, the area mode with its
// completion (the four clicks are the mouse step's; here the corners are placed as it
// places them), Cancel, a missing DEM and a refused count.
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/dialog_seam.h"
#include "render/mesh_plane.h"
#include "render/plot_legend.h"
#include "render/polygon_xy.h"
#include "render/renderer.h"
#include "tests/support/ascii_grid_files.h"
#include "tests/support/mesh_file_check.h"
#include "tests/ui/example_view.h"
#include "tools/mesh_generation.h"
#include "tools/mesh_tool_dialogs.h"
#include "tools/ui/mesh_tool_dialogs.h"

namespace {

class MeshGenerationCommandsTest : public ExampleViewTest {
protected:
    void SetUp() override
    {
        ExampleViewTest::SetUp();
        view->Global().m_modelKind = 3;
        // A DEM over the example reach, 10 m cells, the bed rising to the east.
        const std::string asc = orva::test::AsciiGridText(
            {221, 81, -200, -400, 10}, [](int c, int) { return 100.0 + 0.01 * (-200 + 10 * c); });
        view->CaseManager()->ReadDemGrid(orva::Widen(folder.WriteFile("reach.asc", asc)));
        ASSERT_NE(Data().GetStructuredMeshById(mesh_generation::kDemMeshId), nullptr);
    }
    CWHDataSet& Data() { return *view->m_wareHouse->GetDataSet(0); }
    CWHStructuredMesh& Mesh() { return *Data().GetStructuredMesh(view->Global().m_projectKey); }
    CWHFieldSet& Fields() { return *Data().GetFieldSet(view->Global().m_projectKey); }
    CGLStructuredMeshPlane& Plane() { return *view->m_renderer->CurrentPlane(); }
    CGLPolygonXY* Head() { return Plane().FirstPolygon(); }
    std::string GeoHeader()
    {
        std::ifstream in(CaseFile(".geo"));
        std::string line;
        std::getline(in, line);
        return line;
    }
    // The four corners the mouse step would place, made rectangular as it makes them.
    void PlaceArea(double x0, double y0, double x1, double y1)
    {
        CGLPolygonXY* head = Head();
        ASSERT_NE(head, nullptr);
        const double xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
        for (int k = 0; k < 4; ++k)
            head->AddVertex(k, xs[k], ys[k]);
        head->MakeSquare();
        view->m_areaVertexCount = 4;
    }
};

}

TEST_F(MeshGenerationCommandsTest, DirectGenerationOverTheCornersOfTheCurrentMesh)
{
    // Pending edits refer to the mesh the generation replaces.
    {
        orva::ScriptedDialog<CExtendMeshModel> extend([](CExtendMeshModel& m) {
            m.m_lineCount = 1;
            return orva::kDialogOk;
        });
        Command(33048);
    }
    ASSERT_EQ(view->m_editRecordCount, 1);
    EXPECT_TRUE(Enabled(33074));

    // "No" keeps everything.
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    Command(33074);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Do you want to create a new mesh?");
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA-GUI-Question");
    EXPECT_EQ(seams.messageBox.Calls()[0].buttons, orva::MessageButtons::YesNoDefaultNo);
    EXPECT_EQ(Mesh().GetI(), 21);

    orva::ScriptedDialog<CGenOptModel> options([](CGenOptModel& m) {
        EXPECT_EQ(m.m_cellSize, 10.0) << "the DEM's cell size";
        m.m_cellLengthX = 40;
        m.m_cellLengthY = 50;
        return orva::kDialogOk;
    });
    // The new mesh takes the place of the edited one: the edit is asked about first, and
    // Cancel leaves the mesh, its file and the edit.
    const std::string file = Read(".geo");
    seams.messageBox.Clear();
    for (int answer : {orva::kAnswerYes, orva::kAnswerCancel})
        seams.messageBox.QueueAnswer(answer);
    Command(33074);
    ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
    EXPECT_EQ(seams.messageBox.Calls()[1].text.rfind(L"The changes to Case-1 are not saved. The generated mesh replaces "
                                                     L"the mesh they were made on.", 0),
              0u)
        << orva::Narrow(seams.messageBox.Calls()[1].text);
    EXPECT_EQ(seams.messageBox.Calls()[1].buttons, orva::MessageButtons::YesNoCancelDefaultCancel);
    EXPECT_EQ(Mesh().GetI(), 21);
    EXPECT_EQ(view->m_editRecordCount, 1);
    EXPECT_EQ(Read(".geo"), file);
    // No: the edit is dropped, and the mesh generated in its place.
    seams.messageBox.Clear();
    for (int answer : {orva::kAnswerYes, orva::kAnswerNo})
        seams.messageBox.QueueAnswer(answer);
    Command(33074);
    ASSERT_EQ(options.Runs(), 2);
    ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
    ASSERT_NE(Head(), nullptr);
    const mesh_generation::LineCounts counts = mesh_generation::CountLines(Head()->m_x.data(), Head()->m_y.data(), 40, 50);
    ASSERT_GE(counts.ni, 3);
    EXPECT_EQ(Mesh().GetI(), counts.ni);
    EXPECT_EQ(Mesh().GetJ(), counts.nj);
    EXPECT_LT(Mesh().GetI(), Mesh().GetJ()) << "I runs along the shorter side";
    EXPECT_EQ(GeoHeader(), std::to_string(counts.ni) + "\t" + std::to_string(counts.nj) + "\r") << "the mesh file";
    EXPECT_EQ(view->m_editRecordCount, 0);
    EXPECT_FALSE(Enabled(32897));

    const int n = Mesh().GetI() * Mesh().GetJ();
    const CWHScalarField* bed = Fields().GetScalarField(L"Initial Bed Elevation");
    ASSERT_NE(bed, nullptr);
    ASSERT_EQ(bed->GetValueCount(), n);
    for (int k = 0; k < n; k += 17) {
        EXPECT_EQ(bed->GetValue(k), Mesh().GetNode(k)->m_z);
        EXPECT_NEAR(bed->GetValue(k), 100.0 + 0.01 * Mesh().GetNode(k)->m_x, 0.2) << "from the DEM";
    }
    for (const auto& [name, value] : {std::pair{L"Initial Water Surface", 1.0}, std::pair{L"Bed Roughness", 0.025},
                                       std::pair{L"Coastal Structure Index", 0.0}}) {
        const CWHScalarField* f = Fields().GetScalarField(name);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->GetValueCount(), n);
        EXPECT_EQ(f->GetValue(n / 2), value);
    }
    EXPECT_EQ(view->Global().m_scalarVariable, L"Initial Bed Elevation");
    EXPECT_EQ(Plane().m_nodeCount, n);
    EXPECT_EQ(view->m_interactionMode, 2) << "the mode is left as it was";
    EXPECT_FALSE(Pixels().empty());
}

TEST_F(MeshGenerationCommandsTest, AreaModeAndItsCompletion)
{
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    {
        orva::ScriptedDialog<CGenOptModel> area([](CGenOptModel& m) {
            m.m_option = 1;
            return orva::kDialogOk;
        });
        Command(33074);
    }
    EXPECT_EQ(view->m_interactionMode, 50);
    EXPECT_TRUE(Checked(33074));
    EXPECT_EQ(view->m_polygonOpen, 1);
    ASSERT_NE(Head(), nullptr);
    EXPECT_EQ(Head()->m_vertexCount, 0);

    PlaceArea(100, -100, 400, 100);
    {
        orva::ScriptedDialog<CGenMeshFromDemModel> size([](CGenMeshFromDemModel& m) {
            m.m_option = 1;
            m.m_imax = 5;
            m.m_jmax = 8;
            return orva::kDialogOk;
        });
        view->CompleteGenerationArea();
        EXPECT_EQ(size.Runs(), 1);
    }
    EXPECT_EQ(Mesh().GetI(), 5);
    EXPECT_EQ(Mesh().GetJ(), 8);
    EXPECT_EQ(GeoHeader(), "5\t8\r");
    EXPECT_EQ(view->m_interactionMode, 2);
    EXPECT_EQ(view->m_polygonOpen, 0);
    EXPECT_EQ(view->m_areaVertexCount, 0);
    EXPECT_FALSE(Checked(33074));
    ASSERT_NE(Head(), nullptr) << "the rectangle stays in the plane";
    EXPECT_EQ(Head()->m_vertexCount, 4);

    // Entering again offers to delete the rectangle; Cancel in the size dialog offers to
    // delete the new area.
    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // a new mesh over the 5 x 8
    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // delete the old rectangle
    {
        orva::ScriptedDialog<CGenOptModel> area([](CGenOptModel& m) {
            m.m_option = 1;
            return orva::kDialogOk;
        });
        Command(33074);
    }
    ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
    EXPECT_EQ(seams.messageBox.Calls()[1].text, L"Do you want to delete this polygon?");
    EXPECT_EQ(seams.messageBox.Calls()[1].caption, L"ORVA_GUI-Delete Polygon");
    EXPECT_EQ(Plane().m_polygonCount, 1) << "the old rectangle went, a new area is open";
    PlaceArea(150, -50, 350, 50);
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    {
        orva::ScriptedDialog<CGenMeshFromDemModel> cancel([](CGenMeshFromDemModel&) { return orva::kDialogCancel; });
        view->CompleteGenerationArea();
    }
    EXPECT_EQ(Plane().m_polygonCount, 0);
    EXPECT_EQ(Mesh().GetI(), 5);
    EXPECT_EQ(view->m_interactionMode, 2);
}

TEST_F(MeshGenerationCommandsTest, WithoutADemOrWithTooFewLinesNothingChanges)
{
    const std::string geo = Read(".geo");
    // Too long a cell for the reach, or one that is not positive: refused with the advice
    // that fits, nothing added or written.
    for (const auto& [length, advice] : {std::pair{1e6, L"Please choose smaller cell lengths."},
                                         std::pair{-10.0, L"A cell length must be positive (X: -10, Y: 10)!"}}) {
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        {
            orva::ScriptedDialog<CGenOptModel> options([cell = length](CGenOptModel& m) {
                m.m_cellLengthX = cell;
                return orva::kDialogOk;
            });
            Command(33074);
        }
        ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
        EXPECT_EQ(seams.messageBox.Calls()[1].caption, L"ORVA_GUI-Error");
        EXPECT_NE(seams.messageBox.Calls()[1].text.find(advice), std::wstring::npos)
            << orva::Narrow(seams.messageBox.Calls()[1].text);
        EXPECT_EQ(Mesh().GetI(), 21);
        EXPECT_EQ(Read(".geo"), geo);
        EXPECT_EQ(Head(), nullptr);
        EXPECT_EQ(view->m_interactionMode, 2);
    }

    // Without a DEM the direct generation turns to the area mode with its rectangle in place.
    Data().RemoveStructuredMeshById(mesh_generation::kDemMeshId);
    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // a new mesh
    seams.messageBox.QueueAnswer(orva::kAnswerNo);   // keep the rectangle
    {
        orva::ScriptedDialog<CGenOptModel> options([](CGenOptModel&) { return orva::kDialogOk; });
        Command(33074);
    }
    EXPECT_EQ(view->m_interactionMode, 50);
    EXPECT_EQ(Plane().m_polygonCount, 2);
    PlaceArea(100, -100, 400, 100);
    {
        orva::ScriptedDialog<CGenMeshFromDemModel> size([](CGenMeshFromDemModel&) { return orva::kDialogOk; });
        view->CompleteGenerationArea();
    }
    EXPECT_EQ(Mesh().GetI(), 21);
    EXPECT_EQ(Read(".geo"), geo);
    EXPECT_EQ(view->m_interactionMode, 2);
    EXPECT_EQ(Plane().m_polygonCount, 2);
}

namespace {

class NoDataGenerationTest : public MainFrameTest {
protected:
    // The terrain `asc` imported with nothing open, as a flood model would, and a mesh of
    // 10 m cells generated directly over it; the one warning the generation gave.
    std::wstring GenerateOver(const std::string& asc)
    {
        view->Global().m_modelKind = 3;
        seams.fileChooser.QueueResult({orva::Widen(folder.WriteFile("terrain.asc", asc))});
        Command(33063);
        EXPECT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Texts().at(0));
        EXPECT_EQ(view->Global().m_geometryLoaded, 1);
        orva::ScriptedDialog<CGenOptModel> options([](CGenOptModel& m) {
            m.m_cellLengthX = 10;
            m.m_cellLengthY = 10;
            return orva::kDialogOk;
        });
        Command(33074);
        EXPECT_EQ(options.Runs(), 1);
        EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
        return seams.messageBox.Calls().empty() ? std::wstring() : seams.messageBox.Calls().back().text;
    }
    // The warning names as many nodes as the mesh file written holds inactive.
    void ExpectTheWrittenCountTold(const std::wstring& told)
    {
        const int written = orva::test::InactiveNodesOfMeshFile(orva::Narrow(view->m_meshFilePath));
        ASSERT_GT(written, 0);
        EXPECT_EQ(told, std::to_wstring(written) + L" nodes lie over no-data and were made inactive.");
    }
};

}

TEST_F(NoDataGenerationTest, NodesOverNoDataBecomeInactiveAndTheUserIsTold)
{
    // A 30 x 20 grid of 10 m cells whose bed rises from 100 to 124.5, with a no-data block
    // over columns 10-19 and rows 5-14, imported with nothing open as a flood model would.
    const std::string asc =
        orva::test::AsciiGridText({30, 20, 1000, 2000, 10, -32768}, [](int c, int r) -> std::optional<double> {
            if (c >= 10 && c <= 19 && r >= 5 && r <= 14)
                return std::nullopt;
            return 100.0 + 0.5 * c + 0.5 * r;
        });
    const std::wstring told = GenerateOver(asc);
    ASSERT_FALSE(HasFailure());
    // The grid's points leave no-data out of their colours.
    EXPECT_EQ(view->m_renderer->m_scatterCount, 600);
    EXPECT_EQ(view->m_renderer->m_scatterMin, 100.0);
    EXPECT_EQ(view->m_renderer->m_scatterMax, 124.0);

    CWHDataSet& data = *view->m_wareHouse->GetDataSet(0);
    CWHStructuredMesh& mesh = *data.GetStructuredMesh(view->Global().m_projectKey);
    ASSERT_GT(mesh.GetI(), 10);
    // Every node inside the block has no point with data around it: inactive, or boundary on
    // the block's rim; every other node keeps a bed from the terrain.
    // The DEM's points with data: the centres of its cells.
    auto terrainNear = [](double x, double y, double& low, double& high) {
        low = 1e20;
        high = -1e20;
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 30; ++c) {
                const double px = 1005.0 + 10 * c, py = 2005.0 + 10 * (19 - r);
                const bool noData = c >= 10 && c <= 19 && r >= 5 && r <= 14;
                if (!noData && std::fabs(px - x) <= 20 && std::fabs(py - y) <= 20) {
                    low = std::min(low, 100.0 + 0.5 * c + 0.5 * r);
                    high = std::max(high, 100.0 + 0.5 * c + 0.5 * r);
                }
            }
    };
    int over = 0, inactive = 0, walls = 0;
    for (int k = 0; k < mesh.GetNodeCount(); ++k) {
        const CWHMeshNode& n = *mesh.GetNode(k);
        if (n.m_type == mesh.GetBoundaryCode()) {
            // A wall's bed (the model reads it) lies within the terrain within two cells of it.
            double low = 0, high = 0;
            terrainNear(n.m_x, n.m_y, low, high);
            ASSERT_LE(low, high) << k;
            EXPECT_GE(n.m_z, low - 1e-9) << k;
            EXPECT_LE(n.m_z, high + 1e-9) << k;
            walls += n.m_x > 1100 && n.m_x < 1200 && n.m_y > 2050 && n.m_y < 2150;
        }
        const bool inside = n.m_x > 1105 && n.m_x < 1195 && n.m_y > 2055 && n.m_y < 2145;  // between the block's points
        over += inside;
        inactive += n.m_type == mesh.GetInactiveCode();
        if (inside)
            EXPECT_NE(n.m_type, mesh.GetActiveCode()) << k;
        else
            EXPECT_NE(n.m_type, mesh.GetInactiveCode()) << k;
        EXPECT_GE(n.m_z, 100.0 - 1e-9) << k;
        EXPECT_LE(n.m_z, 124.0 + 1e-9) << k;
    }
    EXPECT_GT(inactive, 0);
    EXPECT_GT(walls, 0) << "the no-data block has a rim of walls";
    EXPECT_EQ(over, inactive + walls);
    // The walls are not inactive: told is what the mesh file holds.
    ExpectTheWrittenCountTold(told);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Warning");

    // The legend spans the terrain, and the mesh file keeps the inactive nodes.
    const CGLPlotLegend& legend = *view->m_renderer->Legend();
    EXPECT_GE(legend.m_minimum, 100.0 - 1e-9);
    EXPECT_LE(legend.m_maximum, 124.0 + 1e-9);
    EXPECT_EQ(view->Global().m_scalarVariable, L"Initial Bed Elevation");
    std::ifstream in(orva::Narrow(view->m_meshFilePath));
    const std::string geo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(geo.find("\t-10000\t"), std::string::npos);
    EXPECT_EQ(geo.find("-32768"), std::string::npos);
}

// A terrain whose no-data runs along its left edge and cuts a notch into its top: the nodes
// over it at the mesh's own edge are no walls (no active node beside them on that side), those
// bordering the terrain are; the warning counts the inactive nodes of the file written.
TEST_F(NoDataGenerationTest, TheWarningCountsTheInactiveNodesTheWrittenMeshHolds)
{
    const std::string asc =
        orva::test::AsciiGridText({30, 20, 1000, 2000, 10, -9999}, [](int c, int r) -> std::optional<double> {
            if (c <= 5 || (r <= 6 && c >= 18 && c <= 25))
                return std::nullopt;
            return 50.0 + 0.25 * c - 0.5 * r;
        });
    ExpectTheWrittenCountTold(GenerateOver(asc));
}
