// The plane writer against planes made the plain way (fresh fields, one SetValue a value):
// every plane value, all three ranges, the time and the bed elevation refill, whatever
// the split of the rows into parts and whatever the planes held before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/worker_pool.h"
#include "results_flow/plane_slices.h"
#include "results_flow/plane_writer.h"

namespace {

using plane_slices::PlaneName;

// Rows enough for several blocks of rows, and an odd row length (unaligned plane rows).
constexpr int kI = 7, kJ = 37, kL = 3;
const std::vector<std::wstring> kVariables = {L"A", L"B"};

// Value of variable v at level k of node n in pass `pass`; a NaN and a negative zero
// among them, which the ranges leave out and keep as SetValue does.
double Value(int pass, int n, int v, int k)
{
    if (n == 17 && v == 1 && k == 2)
        return std::numeric_limits<double>::quiet_NaN();
    if (n == 40 && v == 0)
        return -0.0;
    return (pass + 1) * (0.5 * n - 3.25 * k + 100.0 * v) * (n % 3 == 0 ? -1.0 : 1.0);
}

// Nodes the reader gives: every one but a few, skipped, which hold zeros that no range takes.
bool Given(int n) { return n % 11 != 4 && n != kI * kJ - 1; }

double Elevation(int n, int k) { return 0.25 * n + 10.0 * k; }

struct Planes {
    Planes()
    {
        global->m_projectKey = L"proj";
        CWHDataSet* set = warehouse.AddDataSet(global->m_projectKey, 0);
        set->AddFieldSet(global->m_projectKey, 0, kI, kJ, 1);
        manager.SetWarehouse(&warehouse);
        manager.m_fieldSet = set->GetFieldSet(global->m_projectKey);
        manager.m_ni = kI;
        manager.m_nj = kJ;
        CWHFieldSet& fields = *manager.m_fieldSet;
        for (int k = 0; k < kL; ++k) {
            CWHScalarField* f = fields.AddScalarField(PlaneName(L"Initial Bed Elevation", plane_slices::kHorizontal, k), k,
                                                      kI, kJ, 1);
            for (int n = 0; n < kI * kJ; ++n)
                f->GetValues()[n] = Elevation(n, k);
        }
        // The vertical bed planes keep their ranges and widen them; one of another shape
        // is refilled value by value.
        for (int j = 0; j < kJ; ++j)
            fields.AddScalarField(PlaneName(L"Initial Bed Elevation", plane_slices::kAlongI, j), j, kL, kI, 1)
                ->SetDataRange(-5.0, -4.0);
        for (int i = 0; i < kI; ++i)
            fields.AddScalarField(PlaneName(L"Initial Bed Elevation", plane_slices::kAlongJ, i), i, kL,
                                  i == 3 ? kJ + 2 : kJ, 1);
    }
    // One pass of the writer with its rows in `parts`, the parts given out of order (or
    // on threads), its planes looked up by the writer or beforehand.
    void Write(int pass, int parts, bool threads)
    {
        const std::vector<CWHScalarField*> found =
            plane_slices::PlaneWriter::Lookup(manager, kVariables, kL, true);
        plane_slices::PlaneWriter writer(manager, kVariables, kL, true, parts, threads ? &found : nullptr);
        ASSERT_TRUE(writer.Ready());
        auto part = [&](std::size_t p) {
            const auto [first, end] = writer.PartNodes(static_cast<int>(p));
            for (int n = first; n < end; ++n) {
                if (!Given(n))
                    continue;
                double* slots = writer.Slots(static_cast<int>(p), n);
                ASSERT_NE(slots, nullptr);
                for (int v = 0; v < 2; ++v)
                    for (int k = 0; k < kL; ++k)
                        slots[v * writer.Stride() + k] = Value(pass, n, v, k);
                // A node again, or one of another part, is not taken.
                EXPECT_EQ(writer.Slots(static_cast<int>(p), n), nullptr);
                EXPECT_EQ(writer.Slots(static_cast<int>(p), end), nullptr);
            }
            writer.EndPart(static_cast<int>(p));
        };
        if (threads) {
            orva::WorkerPool pool(parts - 1);
            pool.Run(static_cast<std::size_t>(writer.Parts()), part);
        } else {
            for (int p = writer.Parts() - 1; p >= 0; --p)
                part(static_cast<std::size_t>(p));
        }
        writer.Finish(7.5 + pass);
    }
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
};

// The plane a fresh field filled by SetValue with the given nodes' values gives, holding
// zeros at the others; a plane of no given node spans its zeros.
std::unique_ptr<CWHScalarField> Fresh(const std::wstring& name, int a, int b, const std::vector<double>& values,
                                      const std::vector<bool>& given, double time)
{
    auto f = std::make_unique<CWHScalarField>();
    f->Setup(name, 0, a, b, 1);
    const bool any = std::find(given.begin(), given.end(), true) != given.end();
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (given[k] || !any)
            f->SetValue(static_cast<int>(k), values[k]);
        else
            f->GetValues()[k] = values[k];
    }
    f->SetTime(time);
    f->SetDisplayRange(f->m_dataMin, f->m_dataMax);
    return f;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

void ExpectPlane(Planes& p, const CWHScalarField& want)
{
    const CWHScalarField* got = p.manager.m_fieldSet->GetScalarField(want.Name());
    ASSERT_NE(got, nullptr) << orva::Narrow(want.Name());
    ASSERT_EQ(got->GetValueCount(), want.GetValueCount()) << orva::Narrow(want.Name());
    for (int k = 0; k < want.GetValueCount(); ++k)
        ASSERT_TRUE(SameBits(got->Values()[k], want.Values()[k]))
            << orva::Narrow(want.Name()) << " value " << k << ": " << got->Values()[k] << " for " << want.Values()[k];
    EXPECT_EQ(got->m_dataMin, want.m_dataMin) << orva::Narrow(want.Name());
    EXPECT_EQ(got->m_dataMax, want.m_dataMax) << orva::Narrow(want.Name());
    EXPECT_EQ(got->m_displayMin, want.m_displayMin) << orva::Narrow(want.Name());
    EXPECT_EQ(got->m_displayMax, want.m_displayMax) << orva::Narrow(want.Name());
    EXPECT_EQ(got->m_cumulativeMin, want.m_cumulativeMin) << orva::Narrow(want.Name());
    EXPECT_EQ(got->m_cumulativeMax, want.m_cumulativeMax) << orva::Narrow(want.Name());
    EXPECT_EQ(got->m_time, want.m_time) << orva::Narrow(want.Name());
}

void ExpectPass(Planes& p, int pass)
{
    auto value = [&](int n, int v, int k) { return Given(n) ? Value(pass, n, v, k) : 0.0; };
    const double time = 7.5 + pass;
    for (int v = 0; v < 2; ++v) {
        const std::wstring& name = kVariables[static_cast<std::size_t>(v)];
        for (int k = 0; k < kL; ++k) {
            std::vector<double> values(kI * kJ);
            std::vector<bool> given(values.size());
            for (int n = 0; n < kI * kJ; ++n) {
                values[static_cast<std::size_t>(n)] = value(n, v, k);
                given[static_cast<std::size_t>(n)] = Given(n);
            }
            ExpectPlane(p, *Fresh(PlaneName(name, plane_slices::kHorizontal, k), kI, kJ, values, given, time));
        }
        for (int j = 0; j < kJ; ++j) {
            std::vector<double> values(kL * kI);
            std::vector<bool> given(values.size());
            for (int i = 0; i < kI; ++i)
                for (int k = 0; k < kL; ++k) {
                    values[static_cast<std::size_t>(i * kL + k)] = value(i + kI * j, v, k);
                    given[static_cast<std::size_t>(i * kL + k)] = Given(i + kI * j);
                }
            ExpectPlane(p, *Fresh(PlaneName(name, plane_slices::kAlongI, j), kL, kI, values, given, time));
        }
        for (int i = 0; i < kI; ++i) {
            std::vector<double> values(kL * kJ);
            std::vector<bool> given(values.size());
            for (int j = 0; j < kJ; ++j)
                for (int k = 0; k < kL; ++k) {
                    values[static_cast<std::size_t>(j * kL + k)] = value(i + kI * j, v, k);
                    given[static_cast<std::size_t>(j * kL + k)] = Given(i + kI * j);
                }
            ExpectPlane(p, *Fresh(PlaneName(name, plane_slices::kAlongJ, i), kL, kJ, values, given, time));
        }
    }
}

void ExpectBeds(Planes& p)
{
    CWHFieldSet& set = *p.manager.m_fieldSet;
    for (int j = 0; j < kJ; ++j) {
        const CWHScalarField* bed = set.GetScalarField(PlaneName(L"Initial Bed Elevation", plane_slices::kAlongI, j));
        double lo = -5.0, hi = -4.0;
        for (int i = 0; i < kI; ++i)
            for (int k = 0; k < kL; ++k) {
                const double z = Elevation(i + kI * j, k);
                ASSERT_EQ(bed->Values()[static_cast<std::size_t>(i * kL + k)], z);
                lo = std::min(lo, z);
                hi = std::max(hi, z);
            }
        EXPECT_EQ(bed->m_dataMin, lo);
        EXPECT_EQ(bed->m_dataMax, hi);
    }
    for (int i = 0; i < kI; ++i) {
        const CWHScalarField* bed = set.GetScalarField(PlaneName(L"Initial Bed Elevation", plane_slices::kAlongJ, i));
        double hi = -1e300;
        for (int j = 0; j < kJ; ++j)
            for (int k = 0; k < kL; ++k) {
                const double z = Elevation(i + kI * j, k);
                ASSERT_EQ(bed->Values()[static_cast<std::size_t>(j * kL + k)], z);
                hi = std::max(hi, z);
            }
        EXPECT_EQ(bed->m_dataMax, hi);
        if (i == 3) {  // the bed of another shape keeps its values past the slice
            EXPECT_EQ(bed->GetValueCount(), kL * (kJ + 2));
        }
    }
}

}

TEST(PlaneWriter, PlanesEqualFreshFieldsWhateverTheParts)
{
    for (int parts : {1, 2, 5})
        for (bool threads : {false, true}) {
            SCOPED_TRACE("parts " + std::to_string(parts) + (threads ? " on threads" : ""));
            Planes p;
            p.Write(0, parts, threads);
            ExpectPass(p, 0);
            ExpectBeds(p);
            // Written again in place over the first pass's planes: fresh fields again.
            p.Write(1, parts, threads);
            ExpectPass(p, 1);
            ExpectBeds(p);
        }
}

TEST(PlaneWriter, APlaneOfAnotherShapeIsMadeAgainAndNodesOutOfOrderAreIgnored)
{
    Planes p;
    p.manager.m_fieldSet->AddScalarField(PlaneName(L"B", plane_slices::kAlongI, 4), 4, kL + 1, kI, 1);
    {
        plane_slices::PlaneWriter writer(p.manager, kVariables, kL, true);
        std::vector<double> node(2 * kL);
        for (int n = 0; n < kI * kJ; ++n) {
            if (!Given(n))
                continue;
            for (int v = 0; v < 2; ++v)
                for (int k = 0; k < kL; ++k)
                    node[static_cast<std::size_t>(v * kL + k)] = Value(0, n, v, k);
            writer.Node(n, node.data());
            writer.Node(n / 2, node.data());  // behind the writer: ignored
        }
        writer.Finish(7.5);
    }
    ExpectPass(p, 0);
}
