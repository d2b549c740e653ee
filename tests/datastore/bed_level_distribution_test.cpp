// The ".given.fu3" of a 3D case: node lines from the bed levels, the "3D_EDS" strings and
// the neighbour search, and the level fractions per node.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "datastore/node_string.h"
#include "datastore/structured_mesh.h"
#include "datastore/vertical_levels.h"
#include "platform/paths.h"
#include "tests/datastore/geo_case_fixture.h"

namespace {

constexpr int kLevels = 5;

// A 5 x 5 3D case with 5 levels and these bed levels (rows from j = 4 down to j = 0):
//   3 3 3 3 0      node (4, 4) inactive
//   3 2 3 4 3
//   3 3 3 3 6
//   3 3 1 3 3
//   5 3 3 3 3
// and "3D_EDS" strings over (1..2, 1), (5, 3) and (5, 5), 1-based as the rectangle tool
// makes them.
void LoadFiveByFive(GeoCase& c)
{
    c.global->m_modelKind = 6;
    std::string geo = "5\t5\t4\r\n", fuz;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) {
            geo += std::to_string(10 * i) + " " + std::to_string(10 * j) + " 10 0 0 0.03\r\n";
            fuz += std::to_string(i + 5 * j + 1) + " 1 0 1 0\r\n";
            for (int k = 0; k < kLevels; ++k)
                fuz += std::to_string(10.0 * k / (kLevels - 1)) + "\r\n";
        }
    c.Write(".fuz", fuz);
    c.Load(geo);
    ASSERT_TRUE(c.seams.messageBox.Calls().empty());
    const double levels[25] = {5, 3, 3, 3, 3, 3, 3, 1, 3, 3, 3, 3, 3, 3, 6, 3, 2, 3, 4, 3, 3, 3, 3, 3, 0};
    CWHScalarField* bed = c.Scalar(L"3D Bed Level");
    ASSERT_NE(bed, nullptr);
    for (int n = 0; n < 25; ++n)
        bed->SetValue(n, levels[n]);
    c.manager.m_mesh->SetNodeType(24, -10000);
    CWHBndNodeStringSet* strings = c.DataSet().GetNodeStringSet(L"3D_EDS");
    ASSERT_NE(strings, nullptr);
    strings->Clear();
    for (const auto& r : {std::array<int, 4>{1, 1, 2, 1}, std::array<int, 4>{5, 3, 5, 3}, std::array<int, 4>{5, 5, 5, 5}})
        strings->AddString()->SetIndexRange(r[0], r[1], r[2], r[3]);
}

std::string Fixed(double v)
{
    return orva::FormatFixed(v, 8) + "\r\n";
}

}

TEST(BedLevelDistribution, FiveByFiveFile)
{
    GeoCase c;
    LoadFiveByFive(c);
    ASSERT_TRUE(c.manager.WriteBedLevelDistribution(c.WideCaseFile(".given.fu3"), 2, 0.5, 5.0));
    EXPECT_TRUE(c.seams.messageBox.Calls().empty());

    std::vector<double> p(kLevels);
    ComputeLayerDistribution(2, 0.5, 5.0, kLevels, p.data());
    std::string plain;
    for (double v : p)
        plain += Fixed(v);
    // Below the bed level 0, then the way from the bed to the surface; the top level reads
    // 0 below and 1 there.
    auto block = [&](int L) {
        std::string s;
        for (int l = 1; l <= kLevels; ++l)
            s += Fixed(l < L ? 0.0 : L == kLevels ? 1.0 : (p[l - 1] - p[L - 1]) / (p[kLevels - 1] - p[L - 1]));
        return s;
    };
    ASSERT_EQ(block(3), Fixed(0) + Fixed(0) + Fixed(0) + Fixed((p[3] - p[2]) / (p[4] - p[2])) + Fixed(1));

    // Node lines: number, level, flag, lower neighbour's level and number; then the plain
    // fractions for a rim node on no string, else the node's block.
    struct Node {
        const char* line;
        int block;  // 0 plain
    };
    const Node nodes[25] = {
        {"1\t5\t1\t3\t7", 5},   // on a string; its corner looks at (1, 1)
        {"2\t3\t1\t1\t8", 3},   // on a string; found (2, 1) looking inwards
        {"3\t3\t1\t1\t8", 0},  {"4\t3\t1\t1\t8", 0},
        {"5\t3\t0\t1\t1", 0},   // its inner diagonal is not lower
        {"6\t3\t0\t1\t1", 0},  {"7\t3\t1\t1\t8", 3},
        {"8\t1\t0\t1\t1", 1},   // nothing lies lower
        {"9\t3\t1\t1\t8", 3},  {"10\t3\t0\t1\t1", 0}, {"11\t3\t1\t2\t17", 0},
        {"12\t3\t1\t1\t8", 3},  // (1, 3) is lower, (2, 1) lowest
        {"13\t3\t1\t1\t8", 3}, {"14\t3\t1\t1\t8", 3},
        {"15\t5\t1\t3\t9", 5},  // level 6 on a string: counts as the top level
        {"16\t3\t1\t2\t17", 0}, {"17\t2\t0\t1\t1", 2}, {"18\t3\t1\t2\t17", 3},
        {"19\t4\t1\t3\t24", 4}, // three neighbours at 3: the first in the order wins
        {"20\t3\t0\t1\t1", 0}, {"21\t3\t1\t2\t17", 0}, {"22\t3\t1\t2\t17", 0}, {"23\t3\t1\t2\t17", 0},
        {"24\t3\t0\t1\t1", 0},
        {"25\t1\t0\t1\t1", 1},  // level 0, inactive, on a string
    };
    std::string expected;
    for (const Node& n : nodes)
        expected += std::string(n.line) + "\r\n" + (n.block ? block(n.block) : plain);
    const std::string text = c.Read(".given.fu3");
    EXPECT_EQ(text, expected);
    // Every node writes one line and exactly five numbers, none of them undefined.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25 * 6);
    EXPECT_EQ(text.find("nan"), std::string::npos);
    // The strings stay for the next run.
    EXPECT_EQ(c.DataSet().GetNodeStringSet(L"3D_EDS")->GetStringCount(), 3);
}

TEST(BedLevelDistribution, NothingWithoutTheStringsOrTheBedLevels)
{
    GeoCase c;
    LoadFiveByFive(c);
    c.DataSet().RemoveNodeStringSet(L"3D_EDS");
    EXPECT_FALSE(c.manager.WriteBedLevelDistribution(c.WideCaseFile(".given.fu3"), 2, 0.5, 5.0));
    EXPECT_FALSE(orva::PathExists(c.CaseFile(".given.fu3")));

    GeoCase flat;
    flat.Load(ThreeByTwoGeo());
    flat.DataSet().AddNodeStringSet(L"3D_EDS", 8);
    EXPECT_FALSE(flat.manager.WriteBedLevelDistribution(flat.WideCaseFile(".given.fu3"), 2, 0.5, 5.0));
    EXPECT_FALSE(orva::PathExists(flat.CaseFile(".given.fu3")));
}

TEST(BedLevelDistribution, AFileThatCannotBeWrittenIsTold)
{
    GeoCase c;
    LoadFiveByFive(c);
    // A folder at the file's name: the write fails, as a protected file does.
    ASSERT_TRUE(orva::MakeDirectories(c.CaseFile(".given.fu3")));
    EXPECT_FALSE(c.manager.WriteBedLevelDistribution(c.WideCaseFile(".given.fu3"), 2, 0.5, 5.0));
    ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(c.seams.messageBox.Calls()[0].text,
              L"The \".given.fu3\" file may be write protected or used by other application.\n" +
                  c.WideCaseFile(".given.fu3") + L": Is a directory");
    EXPECT_TRUE(orva::IsDirectory(c.CaseFile(".given.fu3")));
}
