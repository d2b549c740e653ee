// The sandbag exchange with a running model, without a window or timer: placement and
// deletion, the request and properties files, the model's answers step by step, the bed
// raising and the bed interpolation.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "boundary/sandbag_exchange.h"
#include "boundary/sandbag_set.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "tests/support/temp_folder.h"

namespace {

class SandbagExchangeTest : public testing::Test {
protected:
    SandbagExchangeTest() : files(orva::Widen(folder.Path()), L"proj") { MakeMesh(5, 5); }

    // I x J nodes one metre apart, node (i, j) at (i, j); "IniBed" and the shown bed 0.
    void MakeMesh(int I, int J, double yStep = 1.0)
    {
        mesh.Setup(L"m", 0, I, J, 1);
        for (int j = 0; j < J; ++j)
            for (int i = 0; i < I; ++i)
                mesh.SetNode(i + I * j, i, j * yStep, 0.0, 0);
        mesh.BuildElements();
        fieldSet = std::make_unique<CWHFieldSet>();
        CWHFieldSet& fields = *fieldSet;
        iniBed = fields.AddScalarField(L"IniBed", 49, I, J, 1);
        shownBed = fields.AddScalarField(display_name::kInitialBedElevation, 1, I, J, 1);
        marks.assign(static_cast<std::size_t>(I * J), -1);
    }
    CSandbagExchange Exchange()
    {
        return CSandbagExchange(SandbagWorkspace{inventory, placed, unplaced, counters, marks, request}, files, &mesh,
                                fieldSet.get(), [this](const std::wstring& text) { statuses.push_back(text); });
    }
    void BagType(int countI, int countJ, int layers, double length, double width, double height, int angle = 0)
    {
        inventory.AddBag();
        SandbagRecord& r = *inventory.At(inventory.Count() - 1);
        r.m_countI = countI;
        r.m_countJ = countJ;
        r.m_layers = layers;
        r.m_length = length;
        r.m_width = width;
        r.m_height = height;
        r.m_density = 1500;
        r.m_angle = angle;
    }
    // The exchange files as a geometry load leaves them, with counters after "Add Sand Bag".
    void Coupled()
    {
        Write(".sandbg10", "0\t0\t0\n");
        counters = {0, 0};
    }
    void Write(const std::string& extension, const std::string& text) { folder.WriteFile("proj" + extension, text); }
    std::string Read(const std::string& extension) const
    {
        return std::filesystem::exists(folder / ("proj" + extension)) ? folder.ReadFile("proj" + extension) : "<none>";
    }
    static std::string Answer(const std::vector<int>& flags, const std::string& time = "12.5")
    {
        std::string s = std::string("-").append(std::to_string(flags.size())).append("\t1\t").append(time).append("\n");
        for (int f : flags)
            s += std::to_string(f) + "\n";
        return s;
    }
    static std::string Request(int k)
    {
        std::string s = std::to_string(k) + "\t0\n";
        for (int n = 0; n < k; ++n)
            s += "1\n";
        return s;
    }
    bool MarksClear() const
    {
        for (int m : marks)
            if (m != -1)
                return false;
        return true;
    }

    orva::test::TempFolder folder;
    CSandbagCaseFiles files;
    CWHStructuredMesh mesh;
    std::unique_ptr<CWHFieldSet> fieldSet;
    CWHScalarField* iniBed = nullptr;
    CWHScalarField* shownBed = nullptr;
    CSandbagSet inventory, placed, unplaced;
    std::array<int, 2> counters{-1, -1};
    std::vector<int> marks;
    SandbagRequestState request;
    std::vector<std::wstring> statuses;
};

}

TEST(SandbagAnswerParse, StatesOfTheAnswerFile)
{
    using State = SandbagAnswer::State;
    const struct {
        const char* text;
        int expected;
        State state;
        long long count;
    } cases[] = {
        {"0\t0\t0\n", 2, State::NoAnswer, 0},              // load reset
        {"2\t0\n1\n1\n", 2, State::NoAnswer, 0},            // our own request
        {"0\t1\t12.5\n", 2, State::NoAnswer, 0},            // acknowledgment
        {"", 2, State::NoAnswer, 0},
        {"-", 2, State::Incomplete, 0},                     // header being written
        {"-2\t1\t3", 2, State::Incomplete, 0},
        {"-2\t1\t3\n", 2, State::Incomplete, 2},            // no flag yet
        {"-2\t1\t3\n1\n", 2, State::Incomplete, 2},
        {"-2\t1\t3\n1\n0", 2, State::Incomplete, 2},        // last flag without its line end
        {"-2\t1\t3\n1\n0\n", 2, State::Complete, 2},
        {"-2\t1\t3\r\n1\r\n0\r\n\n", 2, State::Complete, 2},
        {"-3\t1\t3\n1\n0\n1\n", 2, State::Complete, 3},     // another count: complete, not ours
        {"-2\t1\n1\n0\n", 2, State::Malformed, 2},          // no time
        {"-2\t1\t3\nx\n0\n", 2, State::Malformed, 2},       // garbage flag
        {"-2\t1\t3\n1\n1.5\n", 2, State::Malformed, 2},
        {"-2\t1\t3\n1\n0\n1\n", 2, State::Malformed, 2},    // a flag too many
        {"-2\t1\t3\n\n1\n0\n", 2, State::Malformed, 2},     // blank line among the flags
        {"-2147483648\t1\t3\n1\n", 2, State::Incomplete, 2147483648LL},
        {"-99999999999999\t1\t3\n1\n", 2, State::Incomplete, 99999999999999LL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SandbagAnswer a = ParseSandbagAnswer(c.text, c.expected);
        EXPECT_EQ(a.state, c.state);
        if (c.state != State::NoAnswer && c.count) {
            EXPECT_EQ(a.count, c.count);
        }
        EXPECT_EQ(a.flags.size(), c.state == State::Complete && c.count == c.expected ? 2u : 0u);
    }
    const SandbagAnswer a = ParseSandbagAnswer("-2\t7\t3.25\n1\n0\n", 2);
    EXPECT_EQ(a.status, 7);
    EXPECT_DOUBLE_EQ(a.time, 3.25);
    EXPECT_EQ(a.flags, (std::vector<int>{1, 0}));
}

TEST(SandbagGeometry, TwiceTriangleArea)
{
    EXPECT_DOUBLE_EQ(TwiceTriangleArea(0, 0, 2, 0, 0, 3), 6.0);
    EXPECT_DOUBLE_EQ(TwiceTriangleArea(0, 0, 0, 3, 2, 0), 6.0);  // either winding
    EXPECT_DOUBLE_EQ(TwiceTriangleArea(0, 0, 1, 1, 2, 2), 0.0);
}

TEST_F(SandbagExchangeTest, InterpolationUsesTheTriangleOfTheShorterDiagonalSplit)
{
    // One cell; the bed is 2 at its second corner and 1 at its third, 0 elsewhere. A plane
    // per triangle differs from a bilinear value inside the cell.
    const struct {
        double x2;  // x of the third corner (1, 1) moved: a longer first-third diagonal
        double px, py, expected;
    } cases[] = {
        {1.0, 0.75, 0.25, 1.25},  // (first, second, third): z = 2x - y
        {1.0, 0.25, 0.75, 0.25},  // (first, third, fourth): z = x
        {2.0, 0.5, 0.2, 1.0},     // (first, second, fourth): z = 2x
        {2.0, 1.5, 0.9, 0.9},     // (second, third, fourth): z = 1.5 + x / 2 - 1.5 y
        {1.0, 3.0, 3.0, 0.0},     // outside the mesh
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x2 << " " << c.px << "," << c.py);
        MakeMesh(2, 2);
        mesh.SetNode(3, c.x2, 1.0, 0.0, 0);
        mesh.BuildElements();
        iniBed->SetValue(1, 2.0);
        iniBed->SetValue(3, 1.0);
        EXPECT_NEAR(Exchange().InterpolateInitialBedAt(c.px, c.py), c.expected, 1e-12);
    }
}

TEST_F(SandbagExchangeTest, AGroupOfThreeLayersIsRequestedAndRaisesTheBedOnceByItsHeight)
{
    // 1.6 x 1.25 around (2.1, 2.2) covers node (2, 2) alone; its share of the four cells
    // around it is L x W / 2 = 1 m2, so the group's volume raises the node by 3 H.
    Coupled();
    BagType(1, 1, 3, 1.6, 1.25, 0.5);
    iniBed->SetValue(12, 4.0);
    shownBed->SetValue(12, 4.0);
    ASSERT_TRUE(Exchange().PlaceGroup(0, 2.1, 2.2));

    ASSERT_EQ(placed.Count(), 3);
    for (int k = 0; k < 3; ++k) {
        const SandbagRecord& b = *placed.At(k);
        EXPECT_EQ(b.m_groupFirst, 0);
        EXPECT_EQ(b.m_placed, 1);
        EXPECT_NEAR(b.m_bedElevation, 3.2, 1e-12);  // z = 4 (1 - y) in the cell's upper triangle
        EXPECT_NEAR(b.m_x[0], 1.3, 1e-12);
        EXPECT_NEAR(b.m_y[0], 2.825, 1e-12);
        EXPECT_NEAR(b.m_x[2], 2.9, 1e-12);
        EXPECT_NEAR(b.m_y[2], 1.575, 1e-12);
        EXPECT_NEAR(b.m_groupX[1], 1.3, 1e-12);
        EXPECT_NEAR(b.m_groupY[1], 1.575, 1e-12);
    }
    EXPECT_EQ(counters, (std::array<int, 2>{0, 3}));
    EXPECT_EQ(Read(".sandbg10"), Request(3));
    const std::string block = "13\t14\t19\t18\t\n"
                              "0.22360680\t0.92195445\t1.20415946\t0.80622577\t\n"
                              "1\n13\n"
                              "1.60000000\t1.25000000\t0.50000000\t1500.00000000\t0.02000000\t0.00000000\n";
    EXPECT_EQ(Read(".sandbgpr"), block + block + block);
    CSandbagSet written;
    ASSERT_TRUE(written.ReadFile(files.Path(L".sdg")));
    EXPECT_EQ(written.Count(), 3);
    ASSERT_TRUE(written.ReadFile(files.Path(L".sbag_inv")));
    EXPECT_EQ(written.Count(), 1);

    Write(".sandbg10", Answer({1, 1, 1}));
    EXPECT_TRUE(Exchange().Tick());
    EXPECT_DOUBLE_EQ(iniBed->GetValue(12), 5.5);
    EXPECT_DOUBLE_EQ(shownBed->GetValue(12), 5.5);
    for (int k = 0; k < 25; ++k)
        if (k != 12) {
            EXPECT_EQ(iniBed->GetValue(k), 0.0) << k;
        }
    EXPECT_EQ(Read(".leveebed"), "1\n3\t3\t5.50000000\n");
    EXPECT_EQ(Read(".sandbg10"), "0\t1\t12.5\n");
    EXPECT_EQ(placed.Count(), 3);
    EXPECT_DOUBLE_EQ(placed.At(2)->m_time, 12.5);
    EXPECT_EQ(counters, (std::array<int, 2>{3, 3}));
    EXPECT_TRUE(MarksClear());
    for (int k = 0; k < 25; ++k)
        EXPECT_EQ(mesh.GetNode(k)->m_type, 0) << "node types are never a mark";
    // The placement time is kept at once.
    ASSERT_TRUE(written.ReadFile(files.Path(L".sdg")));
    EXPECT_DOUBLE_EQ(written.At(0)->m_time, 12.5);
    EXPECT_TRUE(statuses.empty());
}

TEST_F(SandbagExchangeTest, TheGroupOutlineTurnsWithTheBagTypeAngle)
{
    BagType(1, 2, 1, 2.0, 1.0, 0.5, 90);
    counters = {0, 0};
    ASSERT_TRUE(Exchange().PlaceGroup(0, 2.0, 2.0));
    ASSERT_EQ(placed.Count(), 2);
    // Unturned the group runs from -2 to 2 along x and -0.5 to 0.5 along y; turned a
    // quarter, (u, v) lies at (-v, u).
    const SandbagRecord& first = *placed.At(0);
    const double gx[4] = {1.5, 2.5, 2.5, 1.5}, gy[4] = {0.0, 0.0, 4.0, 4.0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(first.m_groupX[k], gx[k], 1e-6) << k;
        EXPECT_NEAR(first.m_groupY[k], gy[k], 1e-6) << k;
    }
    // The first bag covers u from -2 to 0: y from 0 to 2.
    EXPECT_NEAR(first.m_y[0], 0.0, 1e-6);
    EXPECT_NEAR(first.m_y[2], 2.0, 1e-6);
    EXPECT_NEAR(placed.At(1)->m_y[2], 4.0, 1e-6);
    EXPECT_EQ(placed.At(1)->m_groupFirst, 0);
    EXPECT_EQ(Read(".sandbg10"), "<none>") << "no model coupled: no request";
    EXPECT_NE(Read(".sandbgpr"), "<none>");
}

TEST_F(SandbagExchangeTest, AGroupOfTwoByThreeBagsInTwoLayersSharesOneFootprintAndBedLevel)
{
    // Two bags along the group's y, three along its x, two layers: W = 3 x 0.5 along x,
    // L = 2 x 0.4 along y, around (2, 2) on a bed z = x + 10 y.
    Coupled();
    BagType(2, 3, 2, 0.5, 0.4, 0.2);
    for (int k = 0; k < 25; ++k)
        iniBed->SetValue(k, mesh.GetNode(k)->m_x + 10 * mesh.GetNode(k)->m_y);
    ASSERT_TRUE(Exchange().PlaceGroup(0, 2.0, 2.0));
    ASSERT_EQ(placed.Count(), 12);
    const double gx[4] = {1.25, 1.25, 2.75, 2.75}, gy[4] = {2.4, 1.6, 1.6, 2.4};
    for (int k = 0; k < 12; ++k) {
        const SandbagRecord& b = *placed.At(k);
        EXPECT_NEAR(b.m_bedElevation, 22.0, 1e-9) << k;
        EXPECT_EQ(b.m_groupFirst, 0) << k;
        EXPECT_EQ(b.m_countI, 2);
        EXPECT_EQ(b.m_countJ, 3);
        EXPECT_EQ(b.m_layers, 2);
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(b.m_groupX[c], gx[c], 1e-9) << k << " " << c;
            EXPECT_NEAR(b.m_groupY[c], gy[c], 1e-9) << k << " " << c;
            EXPECT_NEAR(b.m_groupZ[c], gx[c] + 10 * gy[c], 1e-9) << k << " " << c;
        }
        // Layer after layer, column (along x) after column, row (along y) within a column.
        const int column = k % 6 / 2, row = k % 2;
        EXPECT_NEAR(b.m_x[0], 1.25 + 0.5 * column, 1e-9) << k;
        EXPECT_NEAR(b.m_x[2], 1.75 + 0.5 * column, 1e-9) << k;
        EXPECT_NEAR(b.m_y[0], 2.4 - 0.4 * row, 1e-9) << k;
        EXPECT_NEAR(b.m_y[2], 2.0 - 0.4 * row, 1e-9) << k;
    }
    EXPECT_EQ(counters, (std::array<int, 2>{0, 12}));

    // Once the model placed them, deleting the group takes all twelve off both counts.
    Write(".sandbg10", Answer(std::vector<int>(12, 1)));
    ASSERT_TRUE(Exchange().Tick());
    EXPECT_EQ(counters, (std::array<int, 2>{12, 12}));
    EXPECT_TRUE(Exchange().DeleteGroupAt(2.6, 1.7));
    EXPECT_EQ(placed.Count(), 0);
    EXPECT_EQ(counters, (std::array<int, 2>{0, 0}));
}

TEST_F(SandbagExchangeTest, TheModelsStepsAgainstTheTicks)
{
    // Each row: what the model does (or the user), then one tick, then what the files and
    // sets hold. "place" puts a single bag at (1, 1).
    BagType(1, 1, 1, 0.5, 0.5, 0.2);
    Coupled();
    struct Step {
        const char* action;  // "place", "write" (the model writes `text`), "tick"
        std::string text;
        std::string request;  // ".sandbg10" afterwards
        int placedCount;
        std::array<int, 2> counters;
    };
    const std::string ack = "0\t1\t12.5\n";
    const Step steps[] = {
        {"place", "", Request(1), 1, {0, 1}},
        {"tick", "", Request(1), 1, {0, 1}},
        // Placed while the request is out: queued, the request stays as the model may read it.
        {"place", "", Request(1), 2, {0, 1}},
        {"write", "-1\t1\t12.5", "-1\t1\t12.5", 2, {0, 1}},
        {"tick", "", "-1\t1\t12.5", 2, {0, 1}},
        {"write", "-1\t1\t12.5\n1", "-1\t1\t12.5\n1", 2, {0, 1}},
        {"tick", "", "-1\t1\t12.5\n1", 2, {0, 1}},
        // Placed while the answer waits: the answer is not overwritten.
        {"place", "", "-1\t1\t12.5\n1", 3, {0, 1}},
        {"write", "-1\t1\t12.5\n1\n", "-1\t1\t12.5\n1\n", 3, {0, 1}},
        {"tick", "", ack, 3, {1, 1}},
        // The queued bags go out one tick after the acknowledgment, as one request.
        {"tick", "", Request(2), 3, {1, 3}},
        {"write", Answer({1, 0}), Answer({1, 0}), 3, {1, 3}},
        {"tick", "", ack, 2, {2, 2}},
        {"tick", "", ack, 2, {2, 2}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.action << " " << s.text);
        const std::string action = s.action;
        if (action == "place")
            ASSERT_TRUE(Exchange().PlaceGroup(0, 1.0, 1.0));
        else if (action == "write")
            Write(".sandbg10", s.text);
        else
            Exchange().Tick();
        EXPECT_EQ(Read(".sandbg10"), s.request);
        EXPECT_EQ(placed.Count(), s.placedCount);
        EXPECT_EQ(counters, s.counters);
    }
    EXPECT_EQ(unplaced.Count(), 1);
    EXPECT_TRUE(statuses.empty());
}

TEST_F(SandbagExchangeTest, AnAnswerOfAnotherCountIsNeverAppliedAndReportedOnce)
{
    BagType(1, 1, 1, 0.5, 0.5, 0.2);
    Coupled();
    ASSERT_TRUE(Exchange().PlaceGroup(0, 1.0, 1.0));
    const std::string bad[] = {
        Answer({1, 1}),
        "-2147483648\t1\t1\n1\n",              // huge count: incomplete forever, nothing kept
        "-1\t1\t1\nyes\n",                     // garbage flag
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        statuses.clear();
        request.answerReported = false;
        Write(".sandbg10", text);
        for (int tick = 0; tick < 3; ++tick)
            EXPECT_FALSE(Exchange().Tick());
        EXPECT_EQ(Read(".sandbg10"), text);
        EXPECT_EQ(placed.Count(), 1);
        EXPECT_EQ(placed.At(0)->m_time, 0.0);
        EXPECT_EQ(unplaced.Count(), 0);
        EXPECT_EQ(counters, (std::array<int, 2>{0, 1}));
        EXPECT_EQ(statuses.size(), text[1] == '2' && text[2] == '1' ? 0u : 1u);
    }
    EXPECT_EQ(iniBed->GetValue(6), 0.0);
    // The right answer still applies.
    Write(".sandbg10", Answer({1}));
    EXPECT_TRUE(Exchange().Tick());
    EXPECT_EQ(counters, (std::array<int, 2>{1, 1}));
}

TEST_F(SandbagExchangeTest, RefusedGroupsAreRemovedByTheirIndexAndKeptAsUnplaced)
{
    // Three overlapping single-bag groups at one place: the first is answered placed, the
    // other two go out in one request; the model refuses the first of them. A search at
    // its centre would find the first group instead.
    BagType(1, 1, 1, 0.5, 0.5, 0.2);
    BagType(1, 1, 2, 0.5, 0.5, 0.2);
    Coupled();
    ASSERT_TRUE(Exchange().PlaceGroup(0, 1.0, 1.0));
    ASSERT_TRUE(Exchange().PlaceGroup(1, 1.0, 1.0));  // two layers, queued
    ASSERT_TRUE(Exchange().PlaceGroup(0, 1.0, 1.0));  // queued
    Write(".sandbg10", Answer({1}));
    Exchange().Tick();
    Exchange().Tick();
    EXPECT_EQ(Read(".sandbg10"), Request(3));
    Write(".sandbg10", Answer({0, 0, 1}, "20"));
    EXPECT_TRUE(Exchange().Tick());

    ASSERT_EQ(placed.Count(), 2);
    EXPECT_EQ(placed.At(0)->m_type, 0);
    EXPECT_DOUBLE_EQ(placed.At(0)->m_time, 12.5);
    EXPECT_EQ(placed.At(1)->m_groupFirst, 1);
    EXPECT_DOUBLE_EQ(placed.At(1)->m_time, 20.0);
    ASSERT_EQ(unplaced.Count(), 1);
    EXPECT_EQ(unplaced.At(0)->m_type, 1);
    EXPECT_EQ(unplaced.At(0)->m_placed, 0);
    CSandbagSet written;
    ASSERT_TRUE(written.ReadFile(files.Path(L".un_sdg")));
    EXPECT_EQ(written.Count(), 1);
    ASSERT_TRUE(written.ReadFile(files.Path(L".sdg")));
    EXPECT_EQ(written.Count(), 2);
    EXPECT_EQ(counters, (std::array<int, 2>{2, 2}));
}

TEST_F(SandbagExchangeTest, TwoGroupsRaisingOneNodeListItOnceAndLeaveNoMark)
{
    // Both groups in one request: placed before a model was coupled, then handed over.
    BagType(1, 1, 1, 1.6, 1.25, 0.5);
    counters = {0, 0};
    ASSERT_TRUE(Exchange().PlaceGroup(0, 2.0, 2.0));
    ASSERT_TRUE(Exchange().PlaceGroup(0, 2.0, 2.0));
    EXPECT_EQ(counters, (std::array<int, 2>{0, 2}));
    Write(".sandbg10", "0\t0\t0\n");
    ASSERT_TRUE(Exchange().WritePlacementFile());
    EXPECT_EQ(Read(".sandbg10"), Request(2));
    Write(".sandbg10", Answer({1, 1}));
    EXPECT_TRUE(Exchange().Tick());
    // Each group raises the node by its volume over its base of 2 m2.
    EXPECT_DOUBLE_EQ(iniBed->GetValue(12), 1.0);
    EXPECT_EQ(Read(".leveebed"), "1\n3\t3\t1.00000000\n");
    EXPECT_TRUE(MarksClear());
    for (int k = 0; k < 25; ++k)
        EXPECT_EQ(mesh.GetNode(k)->m_type, 0);
    // The next answer without a raise leaves the file as it was.
    ASSERT_TRUE(Exchange().PlaceGroup(0, 9.0, 9.0));
    Write(".sandbg10", Answer({1}));
    EXPECT_TRUE(Exchange().Tick());
    EXPECT_EQ(Read(".leveebed"), "1\n3\t3\t1.00000000\n");
}

TEST_F(SandbagExchangeTest, TheRaiseIsScaledByTheVolumeUnlessTheBaseVanishes)
{
    const double x[4] = {1.2, 1.2, 2.8, 2.8}, y[4] = {2.625, 1.375, 1.375, 2.625};
    const struct {
        double yStep;  // 0: every node on one line, every cell without area
        double volume;
        double raise;
    } cases[] = {
        {1.0, 2.0, 1.0},  // the node's share of the four cells around it is 2 m2: raise V / 2
        {1.0, 8.0, 4.0},
        {0.0, 8.0, 2.0},  // |G| <= 1e-10: the height itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.yStep << " " << c.volume);
        MakeMesh(5, 5, c.yStep);
        const double yy[4] = {y[0] * c.yStep + (c.yStep == 0 ? 0.5 : 0), y[1] * c.yStep - (c.yStep == 0 ? 0.5 : 0),
                              y[2] * c.yStep - (c.yStep == 0 ? 0.5 : 0), y[3] * c.yStep + (c.yStep == 0 ? 0.5 : 0)};
        Exchange().RaiseBedUnderBags(1, x, yy, 2.0, c.volume, 7);
        const int node = c.yStep == 0 ? 2 : 12;  // on one line every J shares the point
        EXPECT_NEAR(iniBed->GetValue(node), c.raise, 1e-12);
        EXPECT_EQ(marks[static_cast<std::size_t>(node)], CSandbagExchange::kRaisedMark);
        // Lowering takes it back.
        Exchange().RaiseBedUnderBags(0, x, yy, 2.0, c.volume, 7);
        EXPECT_NEAR(iniBed->GetValue(node), 0.0, 1e-12);
    }
}

TEST_F(SandbagExchangeTest, AfterALoadThePendingRangeStartsAfterTheLastPlacedBag)
{
    const struct {
        int timed;  // bags 0 .. timed-1 have a placement time
        int first;
        std::string request;
    } cases[] = {
        {5, 5, Request(1)},  // the last bag is not handed over again
        {3, 3, Request(3)},  // two never answered go out with the new one
        {0, 0, Request(6)},
    };
    BagType(1, 1, 1, 0.5, 0.5, 0.2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timed);
        CSandbagSet old;
        for (int k = 0; k < 5; ++k) {
            old.AddBag();
            SandbagRecord& b = *old.At(k);
            b.m_groupFirst = k;
            b.m_time = k < c.timed ? 10.0 + k : 0.0;
            b.m_x[0] = b.m_x[1] = 3;
            b.m_x[2] = b.m_x[3] = 3.5;
            b.m_y[0] = b.m_y[3] = 3.5;
            b.m_y[1] = b.m_y[2] = 3;
        }
        ASSERT_TRUE(old.WriteFile(files.Path(L".sdg")));
        Write(".sandbg10", "0\t0\t0\n");
        counters = {-1, -1};
        request = {};
        Exchange().ReadPlacedSet(true);
        EXPECT_EQ(counters, (std::array<int, 2>{c.first, 5}));
        ASSERT_TRUE(Exchange().PlaceGroup(0, 1.0, 1.0));
        EXPECT_EQ(Read(".sandbg10"), c.request);
        // Reading without the repair keeps the counters.
        Exchange().ReadPlacedSet(false);
        EXPECT_EQ(counters, (std::array<int, 2>{c.first, 6}));
    }
}

TEST_F(SandbagExchangeTest, DeletingRefusesTheRequestInFlightAndShiftsTheCounters)
{
    BagType(1, 1, 1, 0.5, 0.5, 0.2);
    BagType(2, 1, 1, 0.5, 0.5, 0.2);
    Coupled();
    ASSERT_TRUE(Exchange().PlaceGroup(0, 1.0, 1.0));  // bag 0, answered below
    Write(".sandbg10", Answer({1}));
    Exchange().Tick();
    ASSERT_TRUE(Exchange().PlaceGroup(1, 3.0, 3.0));  // bags 1, 2: the request in flight
    ASSERT_TRUE(Exchange().PlaceGroup(0, 2.0, 1.0));  // bag 3, queued
    EXPECT_EQ(counters, (std::array<int, 2>{1, 3}));

    EXPECT_FALSE(Exchange().DeleteGroupAt(3.0, 3.25));
    EXPECT_EQ(placed.Count(), 4);
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_NE(statuses[0].find(L"cannot be deleted"), std::wstring::npos);

    EXPECT_TRUE(Exchange().DeleteGroupAt(2.0, 1.0));  // the queued bag
    EXPECT_EQ(placed.Count(), 3);
    EXPECT_EQ(counters, (std::array<int, 2>{1, 3}));
    EXPECT_TRUE(Exchange().DeleteGroupAt(1.0, 1.0));  // before the range: both shift
    EXPECT_EQ(placed.Count(), 2);
    EXPECT_EQ(counters, (std::array<int, 2>{0, 2}));
    EXPECT_EQ(placed.At(1)->m_groupFirst, 0);
    EXPECT_FALSE(Exchange().DeleteGroupAt(4.5, 4.5));  // nothing there
    CSandbagSet written;
    ASSERT_TRUE(written.ReadFile(files.Path(L".sdg")));
    EXPECT_EQ(written.Count(), 2);

    // The answer still matches the request in flight.
    Write(".sandbg10", Answer({1, 1}));
    EXPECT_TRUE(Exchange().Tick());
    EXPECT_EQ(counters, (std::array<int, 2>{2, 2}));
}

TEST_F(SandbagExchangeTest, BagsOutsideTheMeshGetNoBlockAndLeaveNoMarks)
{
    BagType(1, 1, 1, 0.5, 0.5, 0.2);
    BagType(1, 1, 1, 1.6, 1.25, 0.5);
    Coupled();
    // Centre outside, but the outline covers the corner node (4, 4).
    ASSERT_TRUE(Exchange().PlaceGroup(1, 4.7, 4.5));
    EXPECT_EQ(Read(".sandbgpr"), "");
    EXPECT_TRUE(MarksClear());
    Write(".sandbg10", Answer({1}));
    Exchange().Tick();
    ASSERT_TRUE(Exchange().PlaceGroup(0, 3.9, 3.9));
    EXPECT_EQ(Read(".sandbgpr"), "19\t20\t25\t24\t\n"
                                 "1.27279221\t0.90553851\t0.14142136\t0.90553851\t\n"
                                 "1\n25\n"
                                 "0.50000000\t0.50000000\t0.20000000\t1500.00000000\t0.02000000\t0.00000000\n");
}

TEST_F(SandbagExchangeTest, RefusalsAndWriteFailuresGoToTheStatusBar)
{
    Coupled();
    EXPECT_FALSE(Exchange().PlaceGroup(0, 1.0, 1.0));  // empty inventory
    BagType(0, 1, 1, 0.5, 0.5, 0.2);
    EXPECT_FALSE(Exchange().PlaceGroup(0, 1.0, 1.0));  // a damaged entry without bags
    EXPECT_FALSE(Exchange().PlaceGroup(3, 1.0, 1.0));  // no such entry
    EXPECT_EQ(placed.Count(), 0);
    EXPECT_EQ(statuses.size(), 3u);

    statuses.clear();
    BagType(1, 1, 1, 0.5, 0.5, 0.2);
    std::filesystem::create_directory(folder / "proj.sandbgpr");
    ASSERT_TRUE(Exchange().PlaceGroup(1, 1.0, 1.0));
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0], L"Cannot write " + files.Path(L".sandbgpr") + L": Is a directory");
    EXPECT_EQ(Read(".sandbg10"), Request(1)) << "the request needs no properties of bags outside";
}

TEST_F(SandbagExchangeTest, AfterAGridLineEditTheExchangeStopsAndSaysSo)
{
    BagType(1, 1, 1, 0.5, 0.5, 0.2);
    Coupled();
    ASSERT_TRUE(Exchange().PlaceGroup(0, 1.0, 1.0));
    ASSERT_EQ(Read(".sandbg10"), Request(1));
    const std::string properties = Read(".sandbgpr");

    // A J line deleted: the model still runs on the 5 x 5 mesh it was started with.
    mesh.LocatePoint(2.0, 3.0);
    mesh.DeleteJLine();
    ASSERT_EQ(mesh.GetNodeCount(), 20);
    Write(".sandbg10", Answer({1}));
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_FALSE(Exchange().Tick());
    EXPECT_TRUE(Exchange().PlaceGroup(0, 3.0, 1.0)) << "the bag is placed on screen";
    EXPECT_EQ(Read(".sandbg10"), Answer({1})) << "neither acknowledged nor answered by a request";
    EXPECT_EQ(Read(".sandbgpr"), properties);
    EXPECT_EQ(placed.At(0)->m_time, 0.0);
    EXPECT_EQ(iniBed->GetValue(6), 0.0);
    ASSERT_EQ(statuses.size(), 1u) << "said once";
    EXPECT_EQ(statuses[0], L"The sand bag exchange with the model stopped: the mesh was edited since the case was "
                           L"loaded. Save the edits and run the model again.");
}
