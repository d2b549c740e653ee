/*
 * Checks a grid field that keeps its values in one flat array, i fastest, then j, then k, and a
 * vector field made of several such fields. The tests set a field up, write or reshape it, and
 * look at its values and at three pairs of ranges: data, display and cumulative. The operations
 * differ in which of these pairs they widen, recompute, keep or empty. Two tables drive the
 * parameterised suites: one lists first uses of a field that has no array yet, the other lists
 * insertions, deletions and extensions of grid lines.
 */
#include "datastore/scalar_field.h"
#include "datastore/vector_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Values = std::vector<double>;
// The ends of a range that holds no value yet. The first value written to a fresh field replaces
// both of them.
constexpr double kMin = CWHScalarField::kEmptyMin;
constexpr double kMax = CWHScalarField::kEmptyMax;

// An I x J x K field holding `values` (i fastest).
std::unique_ptr<CWHScalarField> Block(int ni, int nj, int nk, const Values& values)
{
    auto f = std::make_unique<CWHScalarField>();
    f->Setup(L"Water Surface", 1, ni, nj, nk);
    // Going through SetValue, not a bulk write, also widens the ranges, which the line tests
    // compare later. SetValue ignores an index past the end, so a list longer than ni * nj * nk
    // would lose its tail without a failure here.
    for (int k = 0; k < static_cast<int>(values.size()); ++k)
        f->SetValue(k, values[static_cast<std::size_t>(k)]);
    return f;
}

// A write always concerns the data range, but display and cumulative follow only while
// m_fixedRange is 0.
TEST(ScalarField, SetValueWidensRangesUnlessFixed)
{
    CWHScalarField f;
    f.Setup(L"Depth", 3, 2, 2, 1);
    EXPECT_EQ(f.GetValueCount(), 4);
    EXPECT_EQ(f.m_dataMin, kMin);
    // The first value becomes minimum and maximum at once, so one write leaves a range of zero
    // width, here 2 to 2.
    f.SetValue(0, 2.0);
    EXPECT_EQ(f.m_dataMin, 2.0);
    EXPECT_EQ(f.m_dataMax, 2.0);
    // -1 lowers the three minima and leaves the maxima at 2.
    f.SetValue(1, -1.0);
    EXPECT_EQ(f.m_displayMin, -1.0);
    EXPECT_EQ(f.m_displayMax, 2.0);
    EXPECT_EQ(f.m_cumulativeMin, -1.0);
    EXPECT_EQ(f.m_cumulativeMax, 2.0);

    // From here 10 raises the data maximum alone; the other two pairs stay at -1 to 2.
    f.m_fixedRange = 1;
    f.SetValue(2, 10.0);
    EXPECT_EQ(f.m_dataMax, 10.0);
    EXPECT_EQ(f.m_displayMax, 2.0);
    EXPECT_EQ(f.m_cumulativeMax, 2.0);

    // Out of range: nothing stored, no range touched.
    f.SetValue(4, 99.0);
    f.SetValue(-1, 99.0);
    EXPECT_EQ(f.m_dataMax, 10.0);
    // The last cell was never written and still has the zero that Setup gave it.
    EXPECT_EQ(f.Values(), (Values{2.0, -1.0, 10.0, 0.0}));
    // Index 4 is one past the end of four cells. Reading there gives 0 and no error, so a caller
    // can't tell it from a stored zero.
    EXPECT_EQ(f.GetValue(4), 0.0);
}

// The expected state isn't written out: field a is filled by SetValue, field b by FillValues, and
// the two must agree. A change to the range rules in one path has to be made in the other as well.
TEST(ScalarField, FillValuesLeavesTheStateOfASetValueForEveryIndex)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The lists mix plain values with NaN, infinities and very large numbers, since those are
    // where a single pass over the array could part from a write per cell.
    const struct {
        Values values;
        int fixed;
        bool ranged;  // ranges set before the fill
    } cases[] = {
        {{3, -1, 2, 0}, 0, false}, {{3, -1, 2, 0}, 0, true}, {{3, -1, 2, 0}, 1, true},
        {{nan, 5, nan, -5}, 0, true}, {{nan, nan, nan, nan}, 0, false}, {{inf, -inf, 1, 2}, 0, true},
        {{2e20, 3e20, 4, 4}, 0, false},
    };
    for (const auto& c : cases) {
        CWHScalarField a, b;
        for (CWHScalarField* f : {&a, &b}) {
            // Both fields start as 7 everywhere, so the first write in each path also has to make
            // the array.
            f->Setup(L"Plane", 0, 2, 2, 1, 7.0);
            f->m_fixedRange = c.fixed;
            if (c.ranged) {
                // Ranges that are already set must be taken into account by both paths. With the
                // range fixed and the values 3, -1, 2, 0, data goes from 0.5..1.5 to -1..3, while
                // display stays at -0.5..0.25 and cumulative at 1..1.
                f->SetDataRange(0.5, 1.5);
                f->SetDisplayRange(-0.5, 0.25);
                f->m_cumulativeMin = 1;
                f->m_cumulativeMax = 1;
            }
        }
        for (int k = 0; k < 4; ++k)
            a.SetValue(k, c.values[static_cast<std::size_t>(k)]);
        // The callback gets the whole array and its length in one call. A failed ASSERT leaves
        // only the lambda, not the test, so the comparisons below would still run.
        b.FillValues([&](double* out, std::size_t count) {
            ASSERT_EQ(count, 4u);
            std::copy(c.values.begin(), c.values.end(), out);
        });
        // NaN is unequal to itself, so it is mapped to 0 on both sides before the comparison.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(std::isnan(a.GetValue(k)) ? 0.0 : a.GetValue(k), std::isnan(b.GetValue(k)) ? 0.0 : b.GetValue(k));
        EXPECT_EQ(b.m_dataMin, a.m_dataMin);
        EXPECT_EQ(b.m_dataMax, a.m_dataMax);
        EXPECT_EQ(b.m_displayMin, a.m_displayMin);
        EXPECT_EQ(b.m_displayMax, a.m_displayMax);
        EXPECT_EQ(b.m_cumulativeMin, a.m_cumulativeMin);
        EXPECT_EQ(b.m_cumulativeMax, a.m_cumulativeMax);
    }
}

// Setup replaces name, id, size and values but leaves the ranges alone. SetupSeries also empties
// data and display, and keeps cumulative.
TEST(ScalarField, SetupKeepsRangesAndSeriesEmptiesDataAndDisplay)
{
    CWHScalarField f;
    f.Setup(L"A", 1, 3, 2, 1);
    f.SetValue(0, 5.0);
    // The new shape has 8 cells instead of 6. The stored 5 is gone, yet the data maximum still
    // says 5.
    f.Setup(L"B", 2, 2, 2, 2);
    EXPECT_EQ(f.GetValueCount(), 8);
    EXPECT_EQ(f.GetValue(0), 0.0);
    EXPECT_EQ(f.m_dataMax, 5.0);
    EXPECT_EQ(f.GetName(), L"B");
    EXPECT_EQ(f.GetId(), 2);

    f.SetupSeries(L"TRACKTIME", 0, 5);
    EXPECT_EQ(f.GetValueCount(), 5);
    EXPECT_EQ(f.GetI(), 2);
    EXPECT_EQ(f.GetK(), 2);
    EXPECT_EQ(f.m_dataMax, kMax);
    EXPECT_EQ(f.m_displayMin, kMin);
    EXPECT_EQ(f.m_cumulativeMax, 5.0);

    // A negative dimension gives a field without values and a null array, so GetValues can't be
    // used before the count is known.
    f.Setup(L"C", 1, -3, 2, 1);
    EXPECT_EQ(f.GetValueCount(), 0);
    EXPECT_EQ(f.GetValues(), nullptr);
}

// SetValues takes its size from the caller: a field of two cells ends up with three. The data
// range is computed afresh, so the old 100 drops out of it, while display and cumulative still
// remember it.
TEST(ScalarField, SetValuesRecomputesOnlyTheDataRange)
{
    CWHScalarField f;
    f.Setup(L"A", 1, 2, 1, 1);
    f.SetValue(0, 100.0);
    const double in[] = {3.0, -4.0, 1.0};
    f.SetValues(in, 3);
    EXPECT_EQ(f.Values(), (Values{3.0, -4.0, 1.0}));
    EXPECT_EQ(f.m_dataMin, -4.0);
    EXPECT_EQ(f.m_dataMax, 3.0);
    EXPECT_EQ(f.m_displayMax, 100.0);
    EXPECT_EQ(f.m_cumulativeMax, 100.0);

    // A null pointer, a zero count and a negative count are each refused, and the field keeps its
    // values and range.
    f.SetValues(nullptr, 3);
    f.SetValues(in, 0);
    f.SetValues(in, -2);
    EXPECT_EQ(f.GetValueCount(), 3);
    EXPECT_EQ(f.m_dataMin, -4.0);
}

// The target keeps its identity and settings: name, id, label, time, display range and the fixed
// flag. Only the shape, the values and their data range come from the source, so display stays at
// -1..1 although the values reach 4.
TEST(ScalarField, CopyFromTakesDimensionsAndValuesOnly)
{
    auto source = Block(2, 2, 1, {1, 2, 3, 4});
    source->SetLabel(L"Layer 1");
    CWHScalarField copy;
    copy.Setup(L"Mine", 9, 1, 1, 1);
    copy.SetTime(7.0);
    copy.SetDisplayRange(-1, 1);
    copy.m_fixedRange = 1;
    copy.CopyFrom(*source);
    EXPECT_EQ(copy.Values(), (Values{1, 2, 3, 4}));
    EXPECT_EQ(copy.GetI(), 2);
    EXPECT_EQ(copy.GetJ(), 2);
    EXPECT_EQ(copy.m_dataMin, 1.0);
    EXPECT_EQ(copy.m_dataMax, 4.0);
    EXPECT_EQ(copy.GetName(), L"Mine");
    EXPECT_EQ(copy.GetId(), 9);
    EXPECT_EQ(copy.GetLabel(), L"");
    EXPECT_EQ(copy.m_time, 7.0);
    EXPECT_EQ(copy.m_displayMax, 1.0);
    EXPECT_EQ(copy.m_fixedRange, 1);
    // The copy has an array of its own; a write to it must not show in the source.
    copy.SetValue(0, 50.0);
    EXPECT_EQ(source->GetValue(0), 1.0);
}

// A field set up with one value everywhere holds no array until its values are read as an
// array or written; then it holds them all, as if made whole at its setup.
struct FirstUse {
    // Doubles as the test's name, so two entries must still differ once their punctuation and
    // spaces have become underscores.
    const char* what;
    std::function<void(CWHScalarField&)> use;
    // The whole contents expected, including the cells that the use did not touch.
    Values after;
};

class ScalarFieldOfOneValue : public ::testing::TestWithParam<FirstUse> {};

// Starts each use from a fresh 2 x 2 field of sevens that has no array yet.
TEST_P(ScalarFieldOfOneValue, IsMadeWholeAtTheFirstReadAsAnArrayOrWrite)
{
    CWHScalarField f;
    f.Setup(L"Bed Temperature", 60, 2, 2, 1, 7.0);
    ASSERT_TRUE(f.IsPending());
    EXPECT_EQ(f.GetValueCount(), 4);
    // GetValue answers from the single stored value, but still checks the index: cell 3 is 7,
    // cells 4 and -1 are 0.
    EXPECT_EQ(f.GetValue(3), 7.0);
    EXPECT_EQ(f.GetValue(4), 0.0);
    EXPECT_EQ(f.GetValue(-1), 0.0);
    EXPECT_TRUE(f.IsPending()) << "a value read one at a time makes no array";

    GetParam().use(f);
    // This must come before the call to Values, which would make the array itself and hide a use
    // that had not.
    EXPECT_FALSE(f.IsPending());
    EXPECT_EQ(f.Values(), GetParam().after);
    EXPECT_EQ(f.GetValueCount(), static_cast<int>(GetParam().after.size()));
}

INSTANTIATE_TEST_SUITE_P(
    EveryFirstUse, ScalarFieldOfOneValue,
    ::testing::Values(
        FirstUse{"GetValues", [](CWHScalarField& f) { f.GetValues()[1] = 3.0; }, {7, 3, 7, 7}},
        FirstUse{"const GetValues", [](CWHScalarField& f) { EXPECT_EQ(std::as_const(f).GetValues()[2], 7.0); },
                 {7, 7, 7, 7}},
        FirstUse{"Values", [](CWHScalarField& f) { EXPECT_EQ(f.Values().size(), 4u); }, {7, 7, 7, 7}},
        FirstUse{"SetValue", [](CWHScalarField& f) { f.SetValue(1, 2.0); }, {7, 2, 7, 7}},
        FirstUse{"FillValues", [](CWHScalarField& f) { f.FillValues([](double* v, std::size_t) { v[0] = 1.0; }); },
                 {1, 7, 7, 7}},
        FirstUse{"SetValuesAt", [](CWHScalarField& f) { f.SetValuesAt({3}, {5.0}); }, {7, 7, 7, 5}},
        FirstUse{"WidenOverValues", [](CWHScalarField& f) { f.WidenOverValues(); }, {7, 7, 7, 7}},
        FirstUse{"InsertILine", [](CWHScalarField& f) { f.InsertILine(0, 0.5); }, {7, 7, 7, 7, 7, 7}},
        FirstUse{"DeleteJLine", [](CWHScalarField& f) { f.DeleteJLine(1); }, {7, 7}},
        FirstUse{"ExtendUpstream", [](CWHScalarField& f) { f.ExtendUpstream(1); }, {7, 7, 7, 7, 7, 7}},
        FirstUse{"TrimDownstream", [](CWHScalarField& f) { f.TrimDownstream(1); }, {7, 7}},
        FirstUse{"copied", [](CWHScalarField& f) {
                     CWHScalarField copy;
                     // Copying counts as reading the array, so the source f is made whole too,
                     // which the test body checks after this returns.
                     copy.CopyFrom(f);
                     EXPECT_EQ(copy.Values(), (Values{7, 7, 7, 7}));
                     EXPECT_EQ(copy.m_dataMin, 7.0);
                 },
                 {7, 7, 7, 7}},
        FirstUse{"replaced by TakeValues", [](CWHScalarField& f) { f.TakeValues({1, 2}); }, {1, 2}},
        FirstUse{"replaced by SetValues",
                 [](CWHScalarField& f) {
                     const double in[] = {4, 5, 6};
                     // The new size is the 3 given here, not the 4 cells of the setup.
                     f.SetValues(in, 3);
                 },
                 {4, 5, 6}},
        FirstUse{"set up again with an array", [](CWHScalarField& f) { f.Setup(L"B", 1, 1, 2, 1, Values{8, 9}); },
                 {8, 9}},
        FirstUse{"set up as a series", [](CWHScalarField& f) { f.SetupSeries(L"TRACKTIME", 0, 3); }, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<FirstUse>& info) {
        std::string name = info.param.what;
        // GoogleTest takes only letters, digits and underscores in parameter names, so "const
        // GetValues" becomes const_GetValues. The cast is needed because isalnum is undefined for
        // a negative char.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// Ranges can be brought up to date without making the array.
TEST(ScalarField, OneValueEverywhereKeepsTheRangesOfThatValue)
{
    CWHScalarField f;
    f.Setup(L"Chemical Water Sample", 58, 3, 1, 1, 1.0);
    // With the same value in every cell, passing it as both ends does the work of a pass over the
    // values, and the field stays pending.
    f.WidenRanges(f.GetValue(0), f.GetValue(0));
    EXPECT_TRUE(f.IsPending());
    EXPECT_EQ(f.m_dataMin, 1.0);
    EXPECT_EQ(f.m_displayMax, 1.0);
    const double none[] = {2.0};
    f.SetValues(none, 0);  // refused: the field stays as it was
    EXPECT_TRUE(f.IsPending());
    EXPECT_EQ(f.GetValueCount(), 3);

    CWHVectorField v;
    // The vector field hands the value on to its components, and each of the three stays pending
    // by itself.
    v.Setup(L"Chemical Bed Sample", 57, 3, 2, 2, 1, 1.0);
    for (int c = 0; c < 3; ++c) {
        EXPECT_TRUE(v.GetComponentAt(c)->IsPending()) << c;
        EXPECT_EQ(v.GetComponentAt(c)->GetValue(3), 1.0) << c;
    }
}

// Readers on several threads that ask for the array of the same field at once all get the
// one array, whole.
TEST(ScalarField, ManyReadersAtOnceGetOneWholeArray)
{
    // The array has 262144 cells, so a reader handed one that was only partly filled would get a
    // sum that is too small.
    constexpr int kReaders = 4;
    CWHScalarField f;
    f.Setup(L"Bed Erodibility", 3, 512, 512, 1, 1.0);
    std::vector<const double*> seen(kReaders, nullptr);
    std::vector<double> sums(kReaders, 0.0);
    {
        std::vector<std::thread> readers;
        // Each thread writes only its own slot of vectors that were sized beforehand, so they need
        // no lock. r is captured by value because the loop goes on changing it while the threads
        // run.
        for (int r = 0; r < kReaders; ++r)
            readers.emplace_back([&, r] {
                // as_const picks the const overload, so this covers the making of the array behind
                // a read-only call.
                const double* v = std::as_const(f).GetValues();
                seen[static_cast<std::size_t>(r)] = v;
                for (int k = 0; k < f.GetValueCount(); ++k)
                    sums[static_cast<std::size_t>(r)] += v[k];
            });
        // All threads must be joined before their results are read, and a std::thread destroyed
        // while joinable ends the program.
        for (std::thread& reader : readers)
            reader.join();
    }
    for (int r = 0; r < kReaders; ++r) {
        EXPECT_EQ(seen[static_cast<std::size_t>(r)], f.GetValues()) << r;
        // A sum of ones is exact in a double at this size, so plain equality will do.
        EXPECT_EQ(sums[static_cast<std::size_t>(r)], 512.0 * 512.0) << r;
    }
}

// One operation on a grid: the shape and values before, and what they must be afterwards. The
// number of layers has no expected value of its own because line operations must not change it.
struct LineCase {
    const char* what;
    int ni, nj, nk;
    Values before;
    std::function<void(CWHScalarField&)> op;
    int niAfter, njAfter;
    // An inserted line lies between its two neighbours by the given fraction: 10 and 20 with 0.25
    // give 10 + 0.25 * 10 = 12.5. Extending repeats the first or last J line, within each layer:
    // {1, 2} and {3, 4} extended downstream by 1 become {1, 2, 2} and {3, 4, 4}.
    Values after;
};

class ScalarFieldLines : public ::testing::TestWithParam<LineCase> {};

// Runs one entry of the table and checks values, shape, ranges and working copy together.
TEST_P(ScalarFieldLines, ReshapesValuesAndKeepsWorkingCopy)
{
    const LineCase& c = GetParam();
    auto f = Block(c.ni, c.nj, c.nk, c.before);
    const double dataMin = f->m_dataMin, dataMax = f->m_dataMax;
    c.op(*f);
    EXPECT_EQ(f->Values(), c.after) << c.what;
    EXPECT_EQ(f->GetI(), c.niAfter) << c.what;
    EXPECT_EQ(f->GetJ(), c.njAfter) << c.what;
    EXPECT_EQ(f->GetK(), c.nk) << c.what;
    EXPECT_EQ(f->m_dataMin, dataMin) << c.what;
    EXPECT_EQ(f->m_dataMax, dataMax) << c.what;
    const bool changed = c.niAfter != c.ni || c.njAfter != c.nj;
    EXPECT_EQ(f->GetWorkingCopy(), changed ? c.before : Values{}) << c.what;
}

// Rows are written one J line at a time: {row j=0..., row j=1...}.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScalarFieldLines,
    ::testing::Values(
        LineCase{"insert I after 0", 3, 1, 1, {10, 20, 30},
                 [](CWHScalarField& f) { f.InsertILine(0, 0.25); }, 4, 1, {10, 12.5, 20, 30}},
        LineCase{"insert I after 1, two rows, two layers", 3, 2, 2,
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                 [](CWHScalarField& f) { f.InsertILine(1, 0.5); }, 4, 2,
                 {1, 2, 2.5, 3, 4, 5, 5.5, 6, 7, 8, 8.5, 9, 10, 11, 11.5, 12}},
        LineCase{"insert I at the last line is refused", 3, 1, 1, {10, 20, 30},
                 [](CWHScalarField& f) { f.InsertILine(2, 0.5); }, 3, 1, {10, 20, 30}},
        LineCase{"insert I at -1 is refused", 3, 1, 1, {10, 20, 30},
                 [](CWHScalarField& f) { f.InsertILine(-1, 0.5); }, 3, 1, {10, 20, 30}},
        LineCase{"delete I 1", 3, 2, 1, {1, 2, 3, 4, 5, 6},
                 [](CWHScalarField& f) { f.DeleteILine(1); }, 2, 2, {1, 3, 4, 6}},
        LineCase{"delete I past the end is refused", 3, 2, 1, {1, 2, 3, 4, 5, 6},
                 [](CWHScalarField& f) { f.DeleteILine(3); }, 3, 2, {1, 2, 3, 4, 5, 6}},
        LineCase{"insert J after 0", 2, 2, 2, {1, 2, 3, 4, 5, 6, 7, 8},
                 [](CWHScalarField& f) { f.InsertJLine(0, 0.5); }, 2, 3, {1, 2, 2, 3, 3, 4, 5, 6, 6, 7, 7, 8}},
        LineCase{"delete J 0", 2, 3, 1, {1, 2, 3, 4, 5, 6},
                 [](CWHScalarField& f) { f.DeleteJLine(0); }, 2, 2, {3, 4, 5, 6}},
        LineCase{"delete J -1 is refused", 2, 3, 1, {1, 2, 3, 4, 5, 6},
                 [](CWHScalarField& f) { f.DeleteJLine(-1); }, 2, 3, {1, 2, 3, 4, 5, 6}},
        LineCase{"extend upstream 2", 3, 2, 1, {1, 2, 3, 4, 5, 6},
                 [](CWHScalarField& f) { f.ExtendUpstream(2); }, 3, 4, {1, 2, 3, 1, 2, 3, 1, 2, 3, 4, 5, 6}},
        LineCase{"extend downstream 2", 3, 2, 1, {1, 2, 3, 4, 5, 6},
                 [](CWHScalarField& f) { f.ExtendDownstream(2); }, 3, 4, {1, 2, 3, 4, 5, 6, 4, 5, 6, 4, 5, 6}},
        LineCase{"extend downstream two layers", 1, 2, 2, {1, 2, 3, 4},
                 [](CWHScalarField& f) { f.ExtendDownstream(1); }, 1, 3, {1, 2, 2, 3, 4, 4}},
        LineCase{"extend by 0 is refused", 3, 2, 1, {1, 2, 3, 4, 5, 6},
                 [](CWHScalarField& f) { f.ExtendUpstream(0); }, 3, 2, {1, 2, 3, 4, 5, 6}}));

// A series has no grid lines, so the three calls must change nothing and save no working copy.
TEST(ScalarField, LineOperationsLeaveASeriesAlone)
{
    CWHScalarField series;
    series.SetupSeries(L"WIND_VEL", 0, 4);
    series.SetValue(3, 2.0);
    series.InsertILine(0, 0.5);
    series.DeleteJLine(0);
    series.ExtendDownstream(3);
    EXPECT_EQ(series.Values(), (Values{0, 0, 0, 2}));
    EXPECT_TRUE(series.GetWorkingCopy().empty());
}

// Only one step is kept. The insertion makes 10, 15, 20, 30 and the deletion then saves that
// state, so the first 10, 20, 30 can't be had back.
TEST(ScalarField, WorkingCopyIsTheStateBeforeTheLastOperation)
{
    auto f = Block(3, 1, 1, {10, 20, 30});
    f->InsertILine(0, 0.5);
    f->DeleteILine(0);
    EXPECT_EQ(f->GetWorkingCopy(), (Values{10, 15, 20, 30}));
    EXPECT_EQ(f->Values(), (Values{15, 20, 30}));
}

// A lookup by name gives null only when there are no components at all.
TEST(VectorField, GetComponentTakesTheLastMatchElseComponentZero)
{
    CWHVectorField v;
    EXPECT_EQ(v.GetName(), L"Field");
    EXPECT_EQ(v.GetComponent(L"x"), nullptr);
    v.Setup(L"Layer Velocity", 4, 4, 2, 2, 1);
    ASSERT_EQ(v.GetComponentCount(), 4);
    // After Setup the components all carry the vector field's name and are told apart by their
    // index, which is also their id. They need names of their own before a lookup by name is of
    // use.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(v.GetComponentAt(c)->GetName(), L"Layer Velocity");
        EXPECT_EQ(v.GetComponentAt(c)->GetId(), c);
        EXPECT_EQ(v.GetComponentAt(c)->GetValueCount(), 4);
    }
    EXPECT_EQ(v.GetComponentAt(4), nullptr);
    EXPECT_EQ(v.GetComponentAt(-1), nullptr);
    v.GetComponentAt(1)->SetName(L"Layer 2");
    v.GetComponentAt(3)->SetName(L"Layer 2");
    // Components 1 and 3 share the name, and the later one wins.
    EXPECT_EQ(v.GetComponent(L"Layer 2"), v.GetComponentAt(3));
    // An unknown name yields component 0 and not null, so a null check does not reveal a misspelt
    // name.
    EXPECT_EQ(v.GetComponent(L"Layer 9"), v.GetComponentAt(0));
    EXPECT_EQ(v.GetId(), 4);
}

// The vector field keeps dimensions of its own, which must change together with those of its
// components.
TEST(VectorField, SeriesAndLineOperationsReachEveryComponent)
{
    CWHVectorField s;
    s.SetupSeries(L"WQ", 2, 3, 6);
    EXPECT_EQ(s.GetSeriesLength(), 6);
    EXPECT_EQ(s.GetComponentAt(2)->GetValueCount(), 6);
    EXPECT_EQ(s.GetComponentAt(2)->GetId(), 2);

    CWHVectorField v;
    v.Setup(L"V", 1, 2, 3, 1, 1);
    v.GetComponentAt(1)->SetValue(2, 9.0);
    v.ExtendDownstream(1);
    EXPECT_EQ(v.GetComponentAt(0)->Values(), (Values{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(v.GetComponentAt(1)->Values(), (Values{0, 0, 9, 0, 0, 9}));
    EXPECT_EQ(v.GetJ(), 2);
    v.DeleteILine(0);
    EXPECT_EQ(v.GetI(), 2);
    EXPECT_EQ(v.GetComponentAt(0)->GetI(), 2);
}

// Unlike a copy of a single field, which keeps the target's name and label, this one takes them
// over for each component.
TEST(VectorField, CopyIsDeepAndKeepsComponentNames)
{
    CWHVectorField source;
    source.Setup(L"Concentration", 1, 2, 2, 1, 1);
    source.GetComponentAt(0)->SetName(L"Layer 1");
    source.GetComponentAt(1)->SetName(L"Layer 2");
    source.GetComponentAt(1)->SetLabel(L"Sand");
    source.GetComponentAt(1)->SetValue(0, 4.0);
    // The target starts without components, so CopyFrom has to create them before it can fill
    // them.
    CWHVectorField copy;
    copy.CopyFrom(source);
    ASSERT_EQ(copy.GetComponentCount(), 2);
    EXPECT_EQ(copy.GetI(), 2);
    EXPECT_EQ(copy.GetComponent(L"Layer 2")->GetValue(0), 4.0);
    EXPECT_EQ(copy.GetComponent(L"Layer 2")->GetLabel(), L"Sand");
    EXPECT_EQ(copy.GetComponentAt(1)->GetId(), 1);
    // Writing to the copied component must leave the source's 4 as it is.
    copy.GetComponentAt(1)->SetValue(0, 1.0);
    EXPECT_EQ(source.GetComponentAt(1)->GetValue(0), 4.0);
}

} // namespace
