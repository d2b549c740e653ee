// The models of "Bed Change in Volume" and "Number of Points": the volumes in thousands
// with their sum and mean shown in single precision, and the count refused outside 0 to
// 1000 with the dialog kept open.
#include <gtest/gtest.h>

#include <string>

#include "platform/data_exchange.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "tools/calc_bed_change_model.h"
#include "tools/point_count_model.h"

namespace {

// Filled by position in Show, so the order of these fields must match the order of the texts
// returned there.
struct Shown {
    std::wstring area, deposition, mean, erosion, total;
};

// Goes the way of the dialog, from initialisation to loading the controls, so the tests compare
// the texts a user would read.
Shown Show(double deposition, double erosion, double area)
{
    CCalcBedChangeModel m(deposition, erosion, area);
    m.OnInitDialog();
    orva::ScriptedControls c;
    orva::LoadControls(m, c);
    using M = CCalcBedChangeModel;
    return {c.GetText(M::kTotalArea), c.GetText(M::kDeposition), c.GetText(M::kMeanBedChange), c.GetText(M::kErosion),
            c.GetText(M::kTotalChange)};
}

TEST(CalcBedChangeModel, ThousandsSumAndMeanInSinglePrecision)
{
    const Shown s = Show(12345.678, -2345.5, 50000.0);
    EXPECT_EQ(s.area, L"50");
    EXPECT_EQ(s.deposition, L"12.3457");
    EXPECT_EQ(s.erosion, L"-2.3455");
    // 12.345678 - 2.3455 is 10.000178, shown with six significant digits; divided by the area of
    // 50 it gives the mean 0.200004.
    EXPECT_EQ(s.total, L"10.0002");
    EXPECT_EQ(s.mean, L"0.200004");

    CCalcBedChangeModel m(12345.678, -2345.5, 50000.0);
    m.OnInitDialog();
    EXPECT_EQ(m.m_deposition, static_cast<float>(12.345678));
    // The expected total is the double-precision sum rounded once, not a sum of two rounded parts.
    EXPECT_EQ(m.m_totalChange, static_cast<float>(12.345678 - 2.3455));
}

TEST(CalcBedChangeModel, AllErodedAndNoArea)
{
    const Shown eroded = Show(0.0, -800.0, 4000.0);
    EXPECT_EQ(eroded.deposition, L"0");
    EXPECT_EQ(eroded.erosion, L"-0.8");
    EXPECT_EQ(eroded.total, L"-0.8");
    // -0.8 over an area of 4, both in thousands.
    EXPECT_EQ(eroded.mean, L"-0.2");
    // A polygon holding no node: nothing to divide by.
    const Shown empty = Show(0.0, 0.0, 0.0);
    EXPECT_EQ(empty.mean, L"0");
    EXPECT_EQ(empty.area, L"0");
}

TEST(PointCountModel, StartsAtZeroAndTakesZeroToAThousand)
{
    orva::ScopedScriptedSeams seams;
    CPointCountModel m;
    // A leftover value that OnInitDialog has to replace with 0.
    m.m_pointCount = 9;
    m.OnInitDialog();
    orva::ScriptedControls c;
    orva::LoadControls(m, c);
    EXPECT_EQ(c.GetText(CPointCountModel::kPointCount), L"0");
    struct Row {
        const wchar_t* text;
        bool ok;
        int count;
    } rows[] = {{L"12", true, 12}, {L"0", true, 0}, {L"1000", true, 1000}, {L"1001", false, 1000},
                {L"-1", false, 1000}, {L"three", false, 1000}, {L"", false, 1000}};
    // The rows share one model and their order matters: a refused text keeps the last accepted
    // count, hence 1000 in the last four rows.
    for (const Row& r : rows) {
        // Cleared for each row so that the number of calls belongs to this text alone.
        seams.messageBox.Clear();
        c.SetText(CPointCountModel::kPointCount, r.text);
        EXPECT_EQ(m.OnOK(c), r.ok) << orva::Narrow(r.text);
        EXPECT_EQ(m.m_pointCount, r.count) << orva::Narrow(r.text);
        EXPECT_EQ(seams.messageBox.Calls().size(), r.ok ? 0u : 1u) << orva::Narrow(r.text);
    }
    c.SetText(CPointCountModel::kPointCount, L"1001");
    m.OnOK(c);
    EXPECT_EQ(seams.messageBox.Texts().back(), L"Please enter an integer between 0 and 1000.");
}

}
