// Rectangular mesh generation without a window: the line counts of a rectangle, the
// refusals, the mesh over the rectangle with its bed from the DEM, and the default fields.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <tuple>
#include <utility>

#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "tools/mesh_generation.h"

namespace {

using mesh_generation::Refusal;

// A DEM raster: columns x = x0 + c d rising along I, rows y falling along J, z = x + 2 y,
// without data where noData(c, r) holds. Made as the DEM reader makes it (the grid's
// values alone) or as a mesh of nodes, no-data nodes inactive.
void MakeDem(CWHStructuredMesh& dem, bool fromGrid, int columns, int rows, double x0, double yTop, double d,
             const std::function<bool(int, int)>& noData = {})
{
    constexpr double kNoData = -32768;
    auto z = [&](int c, int r) { return noData && noData(c, r) ? kNoData : (x0 + c * d) + 2 * (yTop - r * d); };
    if (fromGrid) {
        auto grid = std::make_shared<AsciiGrid>();
        grid->columns = columns;
        grid->rows = rows;
        grid->xLowerLeft = x0;
        grid->yLowerLeft = yTop - (rows - 1) * d;
        grid->cellSize = d;
        grid->noData = kNoData;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                grid->values.push_back(z(c, r));
        dem.Setup(L"DEM", mesh_generation::kDemMeshId, std::move(grid));
        return;
    }
    dem.Setup(L"DEM", mesh_generation::kDemMeshId, columns, rows, 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const double x = x0 + c * d, y = yTop - r * d;
            dem.SetNode(c + columns * r, x, y, z(c, r), noData && noData(c, r) ? dem.GetInactiveCode() : 0);
        }
}

}

TEST(MeshGeneration, LineCountsRunIAlongTheShorterSide)
{
    // 100 m x 300 m with DX = DY = 10: 10 lines along the 100 m side, 30 along the 300 m side.
    const double wide[2][4] = {{0, 300, 300, 0}, {0, 0, 100, 100}};   // |P0P1| = 300
    const double tall[2][4] = {{0, 100, 100, 0}, {0, 0, 300, 300}};   // |P0P1| = 100
    for (const auto* r : {wide, tall}) {
        const mesh_generation::LineCounts c = mesh_generation::CountLines(r[0], r[1], 10, 10);
        EXPECT_EQ(c.ni, 10);
        EXPECT_EQ(c.nj, 30);
        EXPECT_EQ(mesh_generation::Check(c), Refusal::None);
    }
    // Truncated, not rounded; DX across I, DY along J.
    const mesh_generation::LineCounts c = mesh_generation::CountLines(tall[0], tall[1], 30, 7);
    EXPECT_EQ(c.ni, 3);
    EXPECT_EQ(c.nj, 42);

    const struct {
        double dx, dy;
        Refusal refusal;
    } cases[] = {
        {40, 10, Refusal::TooFewLines},   // a cell longer than a third of the shorter side
        {10, 150, Refusal::TooFewLines},
        {0, 10, Refusal::LengthNotPositive},  // no count says what is wrong with these
        {-10, 10, Refusal::LengthNotPositive},
        {10, -5, Refusal::LengthNotPositive},
        {std::numeric_limits<double>::quiet_NaN(), 10, Refusal::LengthNotPositive},
        {1e-6, 1e-6, Refusal::TooLarge},  // 1e8 x 3e8 nodes would be asked for
    };
    for (const auto& k : cases) {
        const mesh_generation::LineCounts counts = mesh_generation::CountLines(tall[0], tall[1], k.dx, k.dy);
        EXPECT_EQ(mesh_generation::Check(counts, k.dx, k.dy), k.refusal) << k.dx << " x " << k.dy;
        const std::wstring message = mesh_generation::RefusalMessage(k.refusal, counts, k.dx, k.dy);
        EXPECT_FALSE(message.empty());
        // The advice fits the fault: smaller lengths never for a length that is not positive.
        EXPECT_EQ(message.find(L"smaller"), k.refusal == Refusal::TooFewLines ? message.find(L"smaller") : std::wstring::npos);
    }
    EXPECT_EQ(mesh_generation::RefusalMessage(Refusal::LengthNotPositive, {}, -10, 10),
              L"A cell length must be positive (X: -10, Y: 10)!\nPlease enter cell lengths above 0.");
}

TEST(MeshGeneration, TheCornerLoopOfAMesh)
{
    CWHStructuredMesh m;
    m.Setup(L"m", 0, 2, 2, 1);
    for (int k = 0; k < 4; ++k)
        m.SetNode(k, k, 10 * k, 0, 0);
    double xs[4], ys[4];
    ASSERT_TRUE(mesh_generation::CornerLoop(m, xs, ys));
    EXPECT_EQ(std::vector<double>(xs, xs + 4), (std::vector<double>{0, 1, 3, 2})) << "nodes 0, 1, 3 and 2";
    m.Setup(L"m", 0, 3, 4, 1);
    for (int k = 0; k < 12; ++k)
        m.SetNode(k, k, 0, 0, 0);
    ASSERT_TRUE(mesh_generation::CornerLoop(m, xs, ys));
    EXPECT_EQ(std::vector<double>(xs, xs + 4), (std::vector<double>{0, 2, 11, 9})) << "the corners of a larger mesh";
}

TEST(MeshGeneration, TheMeshTakesItsBedFromTheDem)
{
    for (bool fromGrid : {true, false}) {
        SCOPED_TRACE(fromGrid ? "DEM of a grid" : "DEM of nodes");
        CWHStructuredMesh dem;
        MakeDem(dem, fromGrid, 41, 31, 0, 300, 10);
        CWHStructuredMesh mesh;
        mesh.Setup(L"/p/river", 0, 2, 2, 1);
        // 180 m x 190 m: ten lines 20 m apart across, twenty 10 m apart along, on DEM points.
        const double xs[4] = {20, 200, 200, 20}, ys[4] = {40, 40, 230, 230};
        mesh_generation::Generate(mesh, dem, xs, ys, 10, 20);
        ASSERT_EQ(mesh.GetI(), 10);
        ASSERT_EQ(mesh.GetJ(), 20);
        EXPECT_EQ(mesh.GetName(), L"/p/river");
        EXPECT_EQ(mesh.GetElementCount(), 9 * 19);
        for (int k = 0; k < mesh.GetNodeCount(); ++k) {
            const CWHMeshNode& n = *mesh.GetNode(k);
            EXPECT_NEAR(n.m_z, n.m_x + 2 * n.m_y, 1e-6) << k;
            EXPECT_NEAR(n.m_x, 20.0 + 20 * (k % 10), 1e-9);
        }
        EXPECT_EQ(mesh.GetNode(4, 0)->m_type, mesh.GetBoundaryCode());
        EXPECT_EQ(mesh.GetNode(4, 5)->m_type, 0);
        EXPECT_EQ(dem.GetGrid() != nullptr, fromGrid) << "the generation reads the DEM and changes nothing of it";
    }
}

TEST(MeshGeneration, NoDataNeverBecomesABedAndItsNodesBecomeInactive)
{
    for (bool fromGrid : {true, false}) {
        SCOPED_TRACE(fromGrid ? "DEM of a grid" : "DEM of nodes");
        // z = x + 2 y on 10 m points, with a no-data block over columns 10-20 and rows 10-20.
        CWHStructuredMesh dem;
        auto inBlock = [](int column, int row) { return column >= 10 && column <= 20 && row >= 10 && row <= 20; };
        MakeDem(dem, fromGrid, 41, 31, 0, 300, 10, inBlock);
        // Nodes at the centres of the DEM's cells: node (i, j) at (5 + 10 i, 5 + 10 j) lies in the
        // cell of columns i, i + 1 and rows 29 - j, 30 - j.
        CWHStructuredMesh mesh;
        mesh.Setup(L"/p/river", 0, 2, 2, 1);
        const double xs[4] = {5, 295, 295, 5}, ys[4] = {5, 5, 295, 295};
        const int inactive = mesh_generation::Generate(mesh, dem, xs, ys, 30, 30);
        ASSERT_EQ(mesh.GetI(), 30);
        ASSERT_EQ(mesh.GetJ(), 30);
        // Of the 10 x 10 nodes whose four DEM points are all without data, the 36 on the rim
        // of the block are walls: the 64 inside are what the mesh holds inactive.
        EXPECT_EQ(inactive, 64);
        int held = 0;
        for (int k = 0; k < mesh.GetNodeCount(); ++k)
            held += mesh.GetNode(k)->m_type == mesh.GetInactiveCode();
        EXPECT_EQ(inactive, held);
        EXPECT_EQ(mesh_generation::NoDataMessage(inactive), L"64 nodes lie over no-data and were made inactive.");
        EXPECT_TRUE(mesh_generation::NoDataMessage(0).empty());

        double lowest = 1e20;
        for (int j = 0; j < 30; ++j)
            for (int i = 0; i < 30; ++i) {
                const CWHMeshNode& n = *mesh.GetNode(i, j);
                const int row = 29 - j;
                const bool over = inBlock(i, row) && inBlock(i + 1, row) && inBlock(i, row + 1) && inBlock(i + 1, row + 1);
                const bool touches = inBlock(i, row) || inBlock(i + 1, row) || inBlock(i, row + 1) || inBlock(i + 1, row + 1);
                if (over) {
                    // Inactive, the rim of the block marked boundary as every inactive neighbour of
                    // an active node is.
                    const bool blockRim = i == 10 || i == 19 || j == 10 || j == 19;
                    EXPECT_EQ(n.m_type, blockRim ? mesh.GetBoundaryCode() : mesh.GetInactiveCode()) << i << "," << j;
                    if (blockRim) {
                        // A wall's bed is the model's: it lies within the terrain within two cells of it.
                        double low = 1e20, high = -1e20;
                        for (int r = 0; r < 31; ++r)
                            for (int c = 0; c < 41; ++c)
                                if (!inBlock(c, r) && std::fabs(10.0 * c - n.m_x) <= 20 &&
                                    std::fabs(300 - 10.0 * r - n.m_y) <= 20) {
                                    low = std::min(low, 10.0 * c + 2 * (300 - 10.0 * r));
                                    high = std::max(high, 10.0 * c + 2 * (300 - 10.0 * r));
                                }
                        ASSERT_LE(low, high) << i << "," << j;
                        EXPECT_GE(n.m_z, low - 1e-9) << i << "," << j;
                        EXPECT_LE(n.m_z, high + 1e-9) << i << "," << j;
                    }
                    continue;
                }
                EXPECT_NE(n.m_type, mesh.GetInactiveCode()) << i << "," << j;
                lowest = std::min(lowest, n.m_z);
                if (touches)
                    EXPECT_NEAR(n.m_z, n.m_x + 2 * n.m_y, 15.0 + 1e-9) << "only the points with data: " << i << "," << j;
                else
                    EXPECT_NEAR(n.m_z, n.m_x + 2 * n.m_y, 1e-6) << i << "," << j;
            }
        // The bed field, and with it the legend, spans the terrain alone.
        CWHFieldSet fields;
        fields.Setup(L"/p/river", 0, 2, 2, 1);
        mesh_generation::SetDefaultFields(fields, mesh, 1, 1, true);
        const CWHScalarField* bed = fields.GetScalarField(L"Initial Bed Elevation");
        ASSERT_NE(bed, nullptr);
        EXPECT_EQ(bed->m_dataMin, lowest);
        EXPECT_EQ(bed->m_displayMin, lowest);
        EXPECT_NEAR(bed->m_dataMax, 295 + 2 * 295, 1e-6);
        // No cell has an inactive corner.
        for (int e = 0; e < mesh.GetElementCount(); ++e)
            for (int k = 0; k < 4; ++k)
                EXPECT_NE(mesh.GetNode(mesh.GetElement(e)->m_nodes[k])->m_type, mesh.GetInactiveCode());

        // A rectangle wholly over no-data: every node is inactive.
        const double inside[4] = {105, 195, 195, 105}, insideY[4] = {105, 105, 195, 195};
        EXPECT_EQ(mesh_generation::Generate(mesh, dem, inside, insideY, 4, 4), 16);
    }
}

TEST(MeshGeneration, DefaultFieldsOverTwoLayersAndThreeClasses)
{
    CWHStructuredMesh mesh;
    mesh.Setup(L"m", 0, 4, 3, 1);
    for (int k = 0; k < 12; ++k)
        mesh.SetNode(k, k, 0, 50.0 + k, 0);
    CWHFieldSet fields;
    fields.Setup(L"m", 0, 4, 3, 1);
    mesh_generation::SetDefaultFields(fields, mesh, 2, 3, true);
    const struct {
        const wchar_t* name;
        int id;
        double value;
    } scalars[] = {{L"Initial Water Surface", 0, 1.0},       {L"Bed Roughness", 2, 0.025},
                   {L"Bed Erodibility", 3, 1.0},             {L"Bed Rock Erodibility", 55, 1.0},
                   {L"Maximum Deposition Thickness", 4, 90}, {L"Maximum Erosion Thickness", 5, -90},
                   {L"Coastal Structure Index", 59, 0.0}};
    for (const auto& s : scalars) {
        CWHScalarField* f = fields.GetScalarField(s.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetId(), s.id);
        ASSERT_EQ(f->GetValueCount(), 12);
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(f->GetValue(k), s.value);
        EXPECT_EQ(f->m_dataMin, s.value) << "the range follows the values";
    }
    CWHScalarField* bed = fields.GetScalarField(L"Initial Bed Elevation");
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->GetId(), 1);
    EXPECT_EQ(bed->GetValue(7), 57.0);
    EXPECT_EQ(bed->m_dataMax, 61.0);
    const struct {
        const wchar_t* name;
        int components;
        double value;
    } vectors[] = {{L"Layer Thickness", 2, 0.05}, {L"Layer Sample", 2, 1.0}, {L"Initial Bed Composition", 3, 1.0 / 3}};
    for (const auto& v : vectors) {
        CWHVectorField* f = fields.GetVectorField(v.name);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->GetComponentCount(), v.components);
        for (int c = 0; c < v.components; ++c)
            for (int k = 0; k < 12; ++k)
                EXPECT_EQ(f->GetComponentAt(c)->GetValue(k), v.value) << c;
    }

    // A mesh of another size: every field is re-dimensioned, under the ids of a resize;
    // without the coastal index that field is left alone.
    mesh.Setup(L"m", 0, 5, 5, 1);
    for (int k = 0; k < 25; ++k)
        mesh.SetNode(k, k, 0, 10.0 + k, 0);
    fields.GetScalarField(L"Bed Roughness")->SetValue(0, 7.0);
    CWHScalarField* coastal = fields.GetScalarField(L"Coastal Structure Index");
    mesh_generation::SetDefaultFields(fields, mesh, 2, 3, false);
    // The ranges (and the legend drawn from them) are the new mesh's, not widened over the
    // old one's beds or the edited roughness.
    for (const auto& [name, lo, hi] : {std::tuple{L"Initial Bed Elevation", 10.0, 34.0},
                                       std::tuple{L"Bed Roughness", 0.025, 0.025}}) {
        const CWHScalarField& f = *fields.GetScalarField(name);
        EXPECT_EQ(std::pair(f.m_dataMin, f.m_dataMax), std::pair(lo, hi)) << orva::Narrow(name);
        EXPECT_EQ(std::pair(f.m_displayMin, f.m_displayMax), std::pair(lo, hi)) << orva::Narrow(name);
    }
    EXPECT_EQ(fields.GetScalarField(L"Initial Bed Elevation")->GetId(), 0);
    EXPECT_EQ(fields.GetScalarField(L"Initial Water Surface")->GetId(), 1);
    EXPECT_EQ(fields.GetScalarField(L"Bed Roughness")->GetValueCount(), 25);
    EXPECT_EQ(fields.GetScalarField(L"Bed Roughness")->GetValue(0), 0.025);
    EXPECT_EQ(fields.GetVectorField(L"Layer Sample")->GetComponentAt(1)->GetValueCount(), 25);
    EXPECT_EQ(coastal->GetValueCount(), 12);
}
