/*
 * Checks the tables that turn the numbers of an open request into actions. The request kind
 * selects a broad action; for a case file the sub-kind selects what to open, and for histories a
 * further table supplies the kind, family, fit test and failure message. Numbers outside the
 * tables must fall back to a harmless default, not fail.
 */
#include <gtest/gtest.h>

#include "datastore/history_channel.h"
#include "playback/open_request.h"

TEST(OpenRequest, KindsAndCheckBoxCodes)
{
    using A = OpenRequestAction;
    // From 101 to 142 a code ending in 1 shows and one ending in 2 hides. Neighbours such as 103,
    // 110 and 143 check the edges of these groups.
    const struct {
        int kind;
        A action;
    } cases[] = {
        {0, A::ShowVariable},       {1, A::CaseFile},           {2, A::RebuildRoot},
        {8, A::DisplayOnly},        {9, A::DisplayOnly},        {10, A::DisplayOnly},
        {11, A::DisplayOnly},       {100, A::DisplayOnly},      {101, A::ShowShapeLayer},
        {102, A::HideShapeLayer},   {103, A::DisplayOnly},      {109, A::DisplayOnly},
        {110, A::DisplayOnly},      {111, A::ShowImage},        {112, A::HideImage},
        {121, A::ShowScatterPoints}, {122, A::HideScatterPoints}, {131, A::ShowScatterPoints},
        {132, A::HideScatterPoints}, {141, A::ShowScatterPoints}, {142, A::HideScatterPoints},
        {143, A::DisplayOnly},      {151, A::DisplayOnly},      {-1, A::DisplayOnly},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenRequestActionOf(c.kind), c.action) << c.kind;
}

TEST(OpenRequest, SubKindTable)
{
    using A = CaseFileAction;
    // The position in the array is the sub-kind: 5 is a history, 19 has no action. The loop bound
    // below must grow with the array.
    const A expected[] = {A::Geometry,    A::NodeStrings, A::Parameters,  A::Command,     A::FlowRun,
                          A::History,     A::Parameters,  A::Command,     A::SedimentRun, A::History,
                          A::ShowImage,   A::ShowScatterPoints, A::History, A::Parameters, A::Command,
                          A::History,     A::Parameters,  A::Command,     A::History,     A::Nothing,
                          A::Command,     A::History,     A::Command};
    for (int k = 0; k < 23; ++k)
        EXPECT_EQ(CaseFileActionOf(k), expected[k]) << k;
    // One past the last entry and a negative number are both answered without reading outside the
    // table.
    EXPECT_EQ(CaseFileActionOf(23), A::Nothing);
    EXPECT_EQ(CaseFileActionOf(-1), A::Nothing);
}

TEST(OpenRequest, CaseQuestionAndTarget)
{
    EXPECT_EQ(TargetCaseName(3), L"Case-3");
    // The comparison is exact, including the space before the line break.
    EXPECT_EQ(CaseChangeQuestion(L"Case-1", L"Case-3"), L"Now you are in Case-1! \nDo you want to go to Case-3?");
}

TEST(OpenRequest, HistoryTable)
{
    // These six sub-kinds are the History positions of the sub-kind table, so the two must change
    // together. Sediment and bank share family 3 and differ in loadSubKind, 3 against 4.
    const struct {
        int subKind;
        int kind, family, loadSubKind;
        HistoryFitTest fit;
        std::wstring message;
    } cases[] = {
        {5, kFlowHistory, 2, 4, HistoryFitTest::Flow, L"Failed to load flow history file !"},
        {9, kSedimentHistory, 3, 3, HistoryFitTest::Sediment, L"Failed to the sediment history file !"},
        {12, kBankHistory, 3, 4, HistoryFitTest::Bank, L"Failed to load the Bank Erosion history file !"},
        // Water quality, chemical and cohesive histories open without a fit test.
        {15, kWaterQualityHistory, 4, 3, HistoryFitTest::None, L""},
        {18, kChemicalHistory, 5, 3, HistoryFitTest::None, L""},
        {21, kCohesiveHistory, 6, 3, HistoryFitTest::None, L""},
    };
    for (const auto& c : cases) {
        const HistoryRequest* r = FindHistoryRequest(c.subKind);
        ASSERT_NE(r, nullptr) << c.subKind;
        EXPECT_EQ(r->historyKind, c.kind);
        EXPECT_EQ(r->family, c.family);
        EXPECT_EQ(r->loadSubKind, c.loadSubKind);
        EXPECT_EQ(r->fitTest, c.fit);
        EXPECT_EQ(r->failureMessage, c.message);
    }
    // Sub-kinds with another action, such as the runs 4 and 8, have no history entry and give
    // null.
    for (int subKind : {0, 4, 8, 19, 20})
        EXPECT_EQ(FindHistoryRequest(subKind), nullptr);
}
