/*
 * Checks the stretched spacing of vertical levels, from the bare fractions up to the files and
 * counts built from them. ComputeLayerDistribution is compared with tabulated values first, and
 * the build test then uses it to work out the text it expects on disk. LoadThreeD writes the level
 * file before the mesh is loaded. The last test reads the stretching parameters back from the
 * layout expected in .given.fuz.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "datastore/vertical_levels.h"
#include "platform/paths.h"
#include "tests/datastore/geo_case_fixture.h"

TEST(VerticalLevels, StretchingFractions)
{
    // The length of expected is also the level count passed in. With D at 0.5 the fractions mirror
    // about the middle, as 0.0505 and 0.9495 do in the second row; with D at 0.0 the steps shrink
    // towards 1.
    struct Row {
        int E;
        double D, S;
        std::vector<double> expected;
    } rows[] = {
        {0, 0.5, 5.0, {0, 0.5, 1}},
        {2, 0.5, 5.0, {0, 0.015, 0.0505, 0.1291, 0.2796, 0.5, 0.7204, 0.8709, 0.9495, 0.985, 1}},
        {2, 0.0, 5.0, {0, 0.4818, 0.7645, 0.9001, 0.959, 0.9834, 0.9934, 0.9974, 0.9991, 0.9997, 1}},
        {-1, 0.5, 2.0, {0, 0.2208, 0.4103, 0.5897, 0.7792, 1}},
    };
    for (const Row& row : rows) {
        const int n = static_cast<int>(row.expected.size());
        std::vector<double> c(static_cast<std::size_t>(n), -1.0);
        ComputeLayerDistribution(row.E, row.D, row.S, n, c.data());
        // The expected values carry four decimals, which can put them off by 5e-5, so the
        // tolerance is just above that.
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(c[static_cast<std::size_t>(i)], row.expected[static_cast<std::size_t>(i)], 6e-5)
                << "E " << row.E << " D " << row.D << " i " << i;
    }
    double untouched = -1.0;
    ComputeLayerDistribution(0, 0.5, 5.0, 0, &untouched);
    EXPECT_EQ(untouched, -1.0);
}

namespace {

// A 3 x 3 3D case with 5 levels, all nodes active, loaded with a level file.
void LoadThreeD(GeoCase& c, double relief)
{
    c.global->m_modelKind = 6;
    std::string geo = "3\t3\t4\r\n";
    std::string fuz;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const double zb = (i == 1 && j == 1) ? relief : 0.0;
            geo += std::to_string(10 * i) + " " + std::to_string(10 * j) + " 10 " + std::to_string(zb) + " 0 0.03\r\n";
            fuz += std::to_string(i + 3 * j + 1) + " 1 0 1 0\r\n";
            // Levels run evenly from the node's bed to 10: a bed of 9 gives 9, 9.25, 9.5, 9.75 and
            // 10.
            for (int k = 0; k < 5; ++k)
                fuz += std::to_string(zb + (10 - zb) * k / 4.0) + "\r\n";
        }
    c.Write(".fuz", fuz);
    c.Load(geo);
    ASSERT_TRUE(c.seams.messageBox.Calls().empty());
    ASSERT_NE(c.Scalar(L"3D Bed Level"), nullptr);
}

}

TEST(VerticalLevels, BuildKeepsTheStretchedLevelsInTheLevelFile)
{
    GeoCase c;
    LoadThreeD(c, 0.0);
    const std::string before = c.Read(".fuz");
    c.manager.BuildVerticalDistribution(c.WideCaseFile(".fuz"), 2, 0.5, 5.0);
    ASSERT_TRUE(c.seams.messageBox.Calls().empty());
    EXPECT_EQ(c.Read(".fuz0"), before);

    std::vector<double> f(5);
    ComputeLayerDistribution(2, 0.5, 5.0, 5, f.data());
    std::string given;
    for (double v : f)
        given += orva::FormatFixed(v, 6) + "\r\n";
    given += "2\t0.500000\t5.000000\r\n";
    EXPECT_EQ(c.Read(".given.fuz"), given);

    // The level file the model reads holds the stretched levels, not an even spacing.
    const std::string levels = c.Read(".fuz");
    // For the first node the bed is 0 and the top 10, so a fraction of 0.5 becomes 5.00000000.
    std::string first = "1\t1\t0\t1\t0\r\n";
    for (double v : f)
        first += orva::FormatFixed(10.0 * v, 8) + "\r\n";
    EXPECT_EQ(levels.substr(0, first.size()), first);
    EXPECT_DOUBLE_EQ(c.Scalar(L"Initial Bed Elevation_IJ_1")->GetValue(4), 10.0 * f[1]);
    EXPECT_DOUBLE_EQ(c.global->m_levels[3], 10.0 * f[3]);
    EXPECT_EQ(c.Read(".geo").substr(0, 9), "3\t3\t4\r\n0.");
}

TEST(VerticalLevels, BuildDoesNothingWithoutLevels)
{
    GeoCase c;
    c.Load(ThreeByTwoGeo());
    c.global->m_levelCount = 0;
    c.manager.BuildVerticalDistribution(c.WideCaseFile(".fuz"), 2, 0.5, 5.0);
    EXPECT_FALSE(orva::PathExists(c.CaseFile(".given.fuz")));
    EXPECT_FALSE(orva::PathExists(c.CaseFile(".fuz")));
}

TEST(VerticalLevels, DistributeNeedsTheStringSetAndSetsCounts)
{
    GeoCase c;
    LoadThreeD(c, 0.0);
    CWHScalarField* counts = c.Scalar(L"3D Bed Level");
    c.DataSet().RemoveNodeStringSet(L"3D_EDS");
    // A marker above the 5 levels there are, so it shows whether the call wrote a count.
    counts->GetValues()[4] = 7.0;
    c.manager.DistributeVerticalLayers(2, 0.5, 5.0, 30.0);
    EXPECT_EQ(counts->GetValue(4), 7.0);

    // With 5 levels only level 0 can be the bed level; a flat bed has no steep node.
    c.DataSet().AddNodeStringSet(L"3D_EDS", 8);
    c.manager.DistributeVerticalLayers(2, 0.5, 5.0, 30.0);
    // A count of 1 stands for level 0 alone, and node 4 loses its marker as well.
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(counts->GetValue(n), 1.0) << n;
}

TEST(VerticalLevels, SteepNodeKeepsAtLeastTwoBedLevels)
{
    GeoCase c;
    // The middle node stands 9 m above its neighbours 10 m away: a slope of 42 degrees.
    LoadThreeD(c, 9.0);
    c.DataSet().AddNodeStringSet(L"3D_EDS", 8);
    CWHScalarField* counts = c.Scalar(L"3D Bed Level");
    c.manager.DistributeVerticalLayers(0, 0.5, 5.0, 30.0);
    EXPECT_EQ(counts->GetValue(4), 2.0);
    // The slope of 42 degrees is over the limit of 30 but under 60. The drop from 2 to 1 also
    // shows that the count is worked out anew, not just raised.
    c.manager.DistributeVerticalLayers(0, 0.5, 5.0, 60.0);
    EXPECT_EQ(counts->GetValue(4), 1.0);
}

TEST(VerticalLevels, StretchingParametersFollowTheLevelFractions)
{
    orva::test::TempFolder folder;
    // Three fractions are passed over before E, D and S are read. Text that is no number, a nan
    // and an exponent too large for an int are refused.
    struct Row {
        const char* text;
        bool read;
        int E;
        double D, S;
    } rows[] = {
        {"0.000000\r\n0.500000\r\n1.000000\r\n-1\t0.250000\t3.000000\r\n", true, -1, 0.25, 3},
        {"0 0.5 1 1 0.5 5", true, 1, 0.5, 5},
        {"0 0.5 1 1.0 0.5 5\n", true, 1, 0.5, 5},  // E written with a fraction
        {"0 0.5 1 1 0.5", false, 0, 0, 0},        // S missing
        {"0 0.5 1", false, 0, 0, 0},
        {"0 0.5 1 x 0.5 5", false, 0, 0, 0},
        {"0 0.5 1 1 nan 5", false, 0, 0, 0},
        {"0 0.5 1 1e300 0.5 5", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const Row& row : rows) {
        const std::string path = folder.WriteFile("proj.given.fuz", row.text);
        // These starting values differ from those in every readable row, so a match proves the
        // read filled them in, and a 7 after a refusal proves the exponent was not touched.
        StretchingParameters p{7, 0.7, 7};
        EXPECT_EQ(ReadStretchingParameters(path, 3, p), row.read) << row.text;
        if (!row.read) {
            EXPECT_EQ(p.exponent, 7) << "left as it was";
            continue;
        }
        EXPECT_EQ(p.exponent, row.E) << row.text;
        EXPECT_DOUBLE_EQ(p.deviation, row.D);
        EXPECT_DOUBLE_EQ(p.scale, row.S);
    }
    StretchingParameters p;
    EXPECT_FALSE(ReadStretchingParameters(folder / "missing.given.fuz", 3, p));
}
