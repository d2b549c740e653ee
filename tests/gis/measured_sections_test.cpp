// Measured cross sections resampled on a mesh: 2 I samples from a section's first point to
// its last, the in-mesh ones interpolated from the four corners of their closed cell, with
// the running count of in-mesh samples as the point type; the sections' owner rebuilt from
// the warehouse's cloud and bed field, and left alone when either is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "gis/measured_sections.h"
#include "platform/scripted_seams.h"

namespace {

constexpr int kI = 30, kJ = 5;
constexpr double kSpacing = 10.0;

// Node (i, j) at (1000 + 10 i, 2000 + 10 j), every node active; values that no mean of
// corners reproduces away from a node.
double NodeValue(int i, int j)
{
    return 0.3 * i * i + 7.0 * j + 100.0;
}

class MeasuredSectionsTest : public testing::Test {
protected:
    MeasuredSectionsTest()
    {
        data = wareHouse.AddDataSet(L"reach", 0);
        data->AddStructuredMesh(L"reach", 0, kI, kJ, 1);
        mesh = data->GetStructuredMesh(L"reach");
        values.resize(kI * kJ);
        for (int j = 0; j < kJ; ++j)
            for (int i = 0; i < kI; ++i) {
                mesh->SetNode(i + kI * j, X(i), Y(j), 0, 0);
                values[static_cast<std::size_t>(i + kI * j)] = NodeValue(i, j);
            }
        mesh->BuildElements();
    }
    static double X(double i) { return 1000.0 + kSpacing * i; }
    static double Y(double j) { return 2000.0 + kSpacing * j; }
    // A cloud whose poly-line k runs through the points of sections[k].
    CWHUnStructuredMesh& Cloud(const std::vector<std::vector<std::pair<double, double>>>& sections)
    {
        data->RemovePointCloudById(0);
        data->AddPointCloud(L"Scatter Points", 0, 0);
        CWHUnStructuredMesh& cloud = *data->GetPointCloudById(0);
        cloud.SetupPolyLines(static_cast<int>(sections.size()));
        for (std::size_t k = 0; k < sections.size(); ++k)
            for (auto [x, y] : sections[k])
                cloud.GetPolyLine(static_cast<int>(k))->AddPoint(x, y, 50.0, 0);
        return cloud;
    }
    std::vector<CWHPolyLine> Resample(const CWHUnStructuredMesh& cloud)
    {
        std::vector<CWHPolyLine> twins;
        gis::ResampleSections(cloud, *mesh, values.data(), twins);
        return twins;
    }

    orva::ScopedScriptedSeams seams;
    CWareHouse wareHouse;
    CWHDataSet* data = nullptr;
    CWHStructuredMesh* mesh = nullptr;
    std::vector<double> values;
};

TEST_F(MeasuredSectionsTest, TwoISamplesFromTheFirstPointToTheLast)
{
    // Across the mesh through a middle point that the twin ignores; a section that starts a
    // third of its length left of the mesh; one wholly outside; one without points.
    const double y = Y(2.5);
    const auto& cloud = Cloud({{{X(0), y}, {X(7), Y(4)}, {X(kI - 1), y}},
                               {{X(-14.5), y}, {X(kI - 1), y}},
                               {{X(0), Y(-3)}, {X(kI - 1), Y(-1)}},
                               {}});
    const std::vector<CWHPolyLine> twins = Resample(cloud);
    ASSERT_EQ(twins.size(), 4u);

    const auto& across = twins[0].Points();
    ASSERT_EQ(across.size(), 60u);
    EXPECT_EQ(across.front().m_x, X(0));
    EXPECT_EQ(across.back().m_x, X(kI - 1));
    for (std::size_t s = 0; s < across.size(); ++s) {
        EXPECT_NEAR(across[s].m_x, X(0) + kSpacing * (kI - 1) * static_cast<double>(s) / 59, 1e-9) << s;
        EXPECT_EQ(across[s].m_y, y);
        EXPECT_EQ(across[s].m_type, static_cast<int>(s));
    }

    // Samples 0 to 19 lie left of the mesh: 40 remain, counted from the first inside.
    const auto& partly = twins[1].Points();
    ASSERT_EQ(partly.size(), 40u);
    EXPECT_GE(partly.front().m_x, X(0));
    EXPECT_LT(partly.front().m_x, X(0.5));
    EXPECT_EQ(partly.front().m_type, 0);
    EXPECT_EQ(partly.back().m_type, 39);
    EXPECT_EQ(partly.back().m_x, X(kI - 1));

    EXPECT_EQ(twins[2].GetPointCount(), 0);
    EXPECT_EQ(twins[3].GetPointCount(), 0);
}

TEST_F(MeasuredSectionsTest, SamplesTakeTheInverseDistanceMeanOfTheirCellsCorners)
{
    // Along the grid line J = 2 from node (3, 2) to node (8, 2), and along I = 4 from (4, 1)
    // to (4, 3): every sample on a mesh line, the ends and some samples on mesh corners.
    const auto& cloud = Cloud({{{X(3), Y(2)}, {X(8), Y(2)}}, {{X(4), Y(1)}, {X(4), Y(3)}}});
    const std::vector<CWHPolyLine> twins = Resample(cloud);
    ASSERT_EQ(twins[0].GetPointCount(), 60);
    ASSERT_EQ(twins[1].GetPointCount(), 60);
    // A sample on a corner takes that corner's value.
    EXPECT_DOUBLE_EQ(twins[0].GetPoint(0)->m_z, NodeValue(3, 2));
    EXPECT_DOUBLE_EQ(twins[0].GetPoint(59)->m_z, NodeValue(8, 2));
    EXPECT_DOUBLE_EQ(twins[1].GetPoint(0)->m_z, NodeValue(4, 1));
    EXPECT_DOUBLE_EQ(twins[1].GetPoint(59)->m_z, NodeValue(4, 3));

    // Between corners: the mean of the four corners of the first cell holding the point
    // (on the line J = 2 that is the cell below it), weighted by 1 / distance.
    const CWHMeshNodeE& p = *twins[0].GetPoint(7);
    const double cellX = std::floor((p.m_x - X(0)) / kSpacing);
    double sum = 0, weights = 0;
    for (auto [di, dj] : {std::pair{0, 1}, {1, 1}, {1, 2}, {0, 2}}) {
        const int i = static_cast<int>(cellX) + di, j = dj;
        const double w = 1.0 / (std::hypot(X(i) - p.m_x, Y(j) - p.m_y) + 1e-20);
        sum += w * NodeValue(i, j);
        weights += w;
    }
    EXPECT_NEAR(p.m_z, sum / weights, 1e-9);
    EXPECT_GT(std::fabs(p.m_z - (NodeValue(static_cast<int>(cellX), 2) + NodeValue(static_cast<int>(cellX) + 1, 2)) / 2),
              1e-3);  // the far corners count
}

TEST_F(MeasuredSectionsTest, SkippedRepeatsStillCount)
{
    // 60 samples 0.6e-10 apart: each second one lies within 1e-10 of the point kept before
    // it and is left out, yet counted.
    const double x0 = X(5.5), y = Y(1.5);
    const auto& cloud = Cloud({{{x0, y}, {x0 + 59 * 0.6e-10, y}}, {{x0, y}}});
    const std::vector<CWHPolyLine> twins = Resample(cloud);
    ASSERT_EQ(twins[0].GetPointCount(), 30);
    for (int k = 0; k < 30; ++k)
        EXPECT_EQ(twins[0].GetPoint(k)->m_type, 2 * k);
    // A section of one point: 60 samples at that point, one kept.
    ASSERT_EQ(twins[1].GetPointCount(), 1);
    EXPECT_EQ(twins[1].GetPoint(0)->m_x, x0);
}

TEST_F(MeasuredSectionsTest, RebuiltFromTheCloudAndTheChosenBedField)
{
    CWHFieldSet* fields = (data->AddFieldSet(L"reach", 0, kI, kJ, 1), data->GetFieldSet(L"reach"));
    fields->AddScalarField(L"Initial Bed Elevation", 1, kI, kJ, 1, 10.0);
    fields->AddScalarField(L"Bed Elevation", 2, kI, kJ, 1, 20.0);
    fields->AddScalarField(L"Flw Bed Elevation", 3, kI, kJ, 1, 30.0);
    Cloud({{{X(1), Y(1)}, {X(2), Y(2)}}, {{X(3), Y(1)}, {X(3), Y(3)}}});

    CMeasuredSections sections(2);
    for (int code : {0, 1, 2}) {
        ASSERT_TRUE(sections.Interpolate(wareHouse, L"reach", code));
        ASSERT_EQ(sections.Count(), 2);
        EXPECT_EQ(sections.Section(1)->GetPointCount(), 60);
        EXPECT_DOUBLE_EQ(sections.Section(0)->GetPoint(10)->m_z, 10.0 * (code + 1)) << code;
    }
    EXPECT_EQ(sections.Section(2), nullptr);

    // A missing field, an unknown code, a field shorter than the mesh, a cloud without
    // sections: nothing changes.
    fields->RemoveScalarFieldById(3);
    EXPECT_FALSE(sections.Interpolate(wareHouse, L"reach", 2));
    EXPECT_FALSE(sections.Interpolate(wareHouse, L"reach", 3));
    fields->AddScalarField(L"Flw Bed Elevation", 3, kI, kJ - 1, 1, 30.0);
    EXPECT_FALSE(sections.Interpolate(wareHouse, L"reach", 2));
    Cloud({});
    EXPECT_FALSE(sections.Interpolate(wareHouse, L"reach", 0));
    data->RemovePointCloudById(0);
    EXPECT_FALSE(sections.Interpolate(wareHouse, L"reach", 0));
    EXPECT_DOUBLE_EQ(sections.Section(0)->GetPoint(10)->m_z, 30.0);
    EXPECT_EQ(sections.Section(1)->GetPointCount(), 60);
}

TEST(CompareFieldNameTest, CodesNameTheBedFields)
{
    EXPECT_STREQ(gis::CompareFieldName(0), L"Initial Bed Elevation");
    EXPECT_STREQ(gis::CompareFieldName(1), L"Bed Elevation");
    EXPECT_STREQ(gis::CompareFieldName(2), L"Flw Bed Elevation");
    EXPECT_EQ(gis::CompareFieldName(3), nullptr);
    EXPECT_EQ(gis::CompareFieldName(-1), nullptr);
}

}
