// The ".pdis" file: its exact text in 2D and 3D, the round trip, index lines that leave
// tokens out, and a missing file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boundary/point_discharge_file.h"
#include "datastore/scalar_field.h"
#include "tests/boundary/boundary_case_fixture.h"

namespace {

// One discharge with 0-based indices, which the file shows 1-based. The type is the positive
// number the file carries; the string stores it negated as its kind, so type 2 becomes -2.
struct DischargeSpec {
    int type = 0;
    int i1 = 0, j1 = 0, i2 = 0, j2 = 0;
    int layerLow = 0, layerHigh = 0;
    std::vector<double> time{}, flow{}, load{};
    // Tells a missing time series from an empty one: with true, an empty time still adds a series
    // of length 0.
    bool hasTime = true;
};

class DischargeCase : public BoundaryCase {
public:
    explicit DischargeCase(int modelKind = 0) : BoundaryCase(modelKind) {}
    CWHBndNodeStringSet& Discharges() { return *manager.m_dischargeStrings; }
    std::wstring Pdis() const { return WideCaseFile(".pdis"); }

    // AddString puts the new string at the head of the set, so the specs are added from last to
    // first and end up in the order given. Flow and load series are left out when empty.
    void Discharges(std::initializer_list<DischargeSpec> specs)
    {
        for (auto it = std::rbegin(specs); it != std::rend(specs); ++it) {
            CWHBndNodeString& s = *Discharges().AddString();
            s.SetIndexRange(it->i1, it->j1, it->i2, it->j2);
            s.SetKind(-it->type);
            s.m_layerLow = it->layerLow;
            s.m_layerHigh = it->layerHigh;
            // Ids count the series actually added: after a time series, load gets 2 if there is a
            // flow and 1 if there is none.
            int id = 0;
            for (const auto& [name, values] : {std::pair{boundary::kDischargeTime, &it->time},
                                               std::pair{boundary::kDischargeFlow, &it->flow},
                                               std::pair{boundary::kDischargeLoad, &it->load}})
                if (!values->empty() || (name == boundary::kDischargeTime && it->hasTime))
                    s.m_series->AddScalarSeries(name, id++, static_cast<int>(values->size()))
                        ->SetValues(values->data(), static_cast<int>(values->size()));
        }
    }
};

std::vector<double> Values(CWHBndNodeString& s, const wchar_t* name)
{
    const CWHScalarField* f = s.m_series->GetScalarField(name);
    return f ? f->Values() : std::vector<double>{};
}

void AddFour(DischargeCase& c)
{
    // In the text below (1, 1) to (2, 3) becomes 2 2 3 4, followed by n = 2, the number of times.
    // The last spec leaves its indices at 0, so it is written as 1 1 1 1 and counts as one node.
    c.Discharges({
        {.type = 2, .i1 = 1, .j1 = 1, .i2 = 2, .j2 = 3, .layerLow = 1, .layerHigh = 4, .time = {0, 3600},
         .flow = {1.5, 2}, .load = {10, 20}},
        {.type = 0, .i1 = 7, .j1 = 7, .i2 = 8, .j2 = 8, .hasTime = false},
        {.type = 1, .i1 = 5, .j1 = 5, .i2 = 5, .j2 = 5, .time = {0, 60, 120}, .flow = {1, 2, 3}},
        {.type = 3, .time = {0}},
    });
}

// Total nodes 6 + 4 + 1 + 1; the type-0 discharge without a time series takes n = 2 of
// the one before; a missing load series is written as 0.
const char* const k2D = "12\n3\n4\n"
                        "2\n2\t2\t3\t4\t2\n0\t1.5\t10\n3600\t2\t20\n"
                        "0\n8\t8\t9\t9\t2\n"
                        "1\n6\t6\t6\t6\t3\n0\t1\n60\t2\n120\t3\n"
                        "3\n1\t1\t1\t1\t1\n0\t0\n";
// In 3D the index lines gain the two layers after n: 2 2 3 4 2 becomes 2 2 3 4 2 1 4. Layers are
// written unshifted, unlike the node indices.
const char* const k3D = "12\n3\n4\n"
                        "2\n2\t2\t3\t4\t2\t1\t4\n0\t1.5\t10\n3600\t2\t20\n"
                        "0\n8\t8\t9\t9\t2\t0\t0\n"
                        "1\n6\t6\t6\t6\t3\t0\t0\n0\t1\n60\t2\n120\t3\n"
                        "3\n1\t1\t1\t1\t1\t0\t0\n0\t0\n";

}

TEST(PointDischargeFile, WritesAndReadsBackIn2DAnd3D)
{
    for (const auto& [modelKind, golden] : {std::pair{0, k2D}, std::pair{6, k3D}}) {
        SCOPED_TRACE(modelKind);
        DischargeCase c(modelKind);
        AddFour(c);
        c.manager.WritePointDischargeFile(c.Pdis());
        EXPECT_EQ(c.Read(".pdis"), golden);
        // Reading reverses the set; a second round gives the same file again.
        ASSERT_EQ(c.manager.ReadPointDischargeFile(c.Pdis()), 1);
        c.manager.WritePointDischargeFile(c.Pdis());
        // The file read here is in reversed order, where the type-0 discharge follows the one with
        // n = 3. It still has n = 2, because the first read gave it a time series of two zeros;
        // without that series it would take 3 and the last comparison would fail.
        ASSERT_EQ(c.manager.ReadPointDischargeFile(c.Pdis()), 1);
        c.manager.WritePointDischargeFile(c.Pdis());
        EXPECT_EQ(c.Read(".pdis"), golden);
        EXPECT_TRUE(c.seams.messageBox.Calls().empty());
    }
}

TEST(PointDischargeFile, ReadsEveryMemberOfADischarge)
{
    DischargeCase c;  // a 3D file read in 2D keeps its layers
    c.Write(".pdis", k3D);
    ASSERT_EQ(c.manager.ReadPointDischargeFile(c.Pdis()), 1);
    ASSERT_EQ(c.Discharges().GetStringCount(), 4);
    EXPECT_EQ(c.manager.m_currentPointDischarge, c.Discharges().GetHead());
    CWHBndNodeString& chemical = *c.Discharges().GetStrings().back();
    EXPECT_EQ(chemical.m_kind, -2);
    EXPECT_EQ((std::vector<int>{chemical.m_i1, chemical.m_j1, chemical.m_i2, chemical.m_j2}),
              (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(chemical.m_layerLow, 1);
    EXPECT_EQ(chemical.m_layerHigh, 4);
    EXPECT_DOUBLE_EQ(chemical.m_x1, 10.0);
    EXPECT_DOUBLE_EQ(chemical.m_y1, 10.0);
    EXPECT_DOUBLE_EQ(chemical.m_x2, 20.0);
    EXPECT_DOUBLE_EQ(chemical.m_y2, 30.0);
    EXPECT_EQ(Values(chemical, boundary::kDischargeTime), (std::vector<double>{0, 3600}));
    EXPECT_EQ(Values(chemical, boundary::kDischargeFlow), (std::vector<double>{1.5, 2}));
    EXPECT_EQ(Values(chemical, boundary::kDischargeLoad), (std::vector<double>{10, 20}));
    EXPECT_EQ(chemical.m_series->GetScalarFieldById(2), chemical.m_series->GetScalarField(boundary::kDischargeLoad));

    // Reading adds at the head, so from there the types run 3, 1, 0, 2 and two steps on is the
    // type-0 discharge. One star gives the list element, the other the string it points to.
    CWHBndNodeString& none = **std::next(c.Discharges().GetStrings().begin(), 2);
    EXPECT_EQ(none.m_kind, 0);
    EXPECT_EQ(Values(none, boundary::kDischargeTime), (std::vector<double>{0, 0}));
}

TEST(PointDischargeFile, MissingIndexTokensKeepTheValuesOfTheDischargeBefore)
{
    DischargeCase c;
    // The first discharge's n comes from line 2; the second keeps i2, j2, n of the first.
    c.Write(".pdis", "0\n2\n2\n1\n1\t1\t2\t2\n0\t5\n60\t6\n3\n4\t4\n0\t7\n30\t8\n");
    ASSERT_EQ(c.manager.ReadPointDischargeFile(c.Pdis()), 1);
    ASSERT_EQ(c.Discharges().GetStringCount(), 2);
    CWHBndNodeString& second = *c.Discharges().GetHead();
    // The tokens 4 4 give (3, 3) for the first end, and the kept second end is (1, 1). The ends
    // are then put in ascending order, so the kept one comes first.
    EXPECT_EQ((std::vector<int>{second.m_i1, second.m_j1, second.m_i2, second.m_j2}), (std::vector<int>{1, 1, 3, 3}));
    EXPECT_EQ(second.m_kind, -3);
    EXPECT_EQ(Values(second, boundary::kDischargeTime), (std::vector<double>{0, 30}));
    // The second column is the load for type 3 and the flow for type 1. The flow series of this
    // type-3 discharge still exists, filled with n zeros.
    EXPECT_EQ(Values(second, boundary::kDischargeLoad), (std::vector<double>{7, 8}));
    EXPECT_EQ(Values(second, boundary::kDischargeFlow), (std::vector<double>{0, 0}));
    CWHBndNodeString& first = *c.Discharges().GetStrings().back();
    EXPECT_EQ(Values(first, boundary::kDischargeFlow), (std::vector<double>{5, 6}));
}

TEST(PointDischargeFile, EmptyAndMissing)
{
    DischargeCase c;
    c.manager.WritePointDischargeFile(c.Pdis());
    // An empty set writes the node total 0 alone, without the other two header lines, and reading
    // that back succeeds.
    EXPECT_EQ(c.Read(".pdis"), "0\n");
    EXPECT_EQ(c.manager.ReadPointDischargeFile(c.Pdis()), 1);
    EXPECT_EQ(c.Discharges().GetStringCount(), 0);

    // The set is filled first to show that a failed read empties it and clears the current
    // discharge instead of keeping the old data.
    AddFour(c);
    EXPECT_EQ(c.manager.ReadPointDischargeFile(c.WideCaseFile(".missing")), 0);
    EXPECT_EQ(c.Discharges().GetStringCount(), 0);
    EXPECT_EQ(c.manager.m_currentPointDischarge, nullptr);
}
