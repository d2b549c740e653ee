// The coastal sheet's Sediment page over the real record: a new case's values and enabled
// boxes, the round trip through "_wvsed.dat", the display-only boxes stored back unread, the
// limits' range checks and which controls mark the page.
#include <gtest/gtest.h>

#include "parameters/coast_sediment_page.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

using Page = CDLGCoastSedModel;

// The controls outlive a single page, so a page opened later in a test starts from Init over
// whatever the earlier one left.
class CoastSedimentPage : public ParameterCase {
protected:
    orva::ScriptedControls controls;
};

}

TEST_F(CoastSedimentPage, DefaultsInitAndStoreLeaveTheFileByteIdentical)
{
    ASSERT_EQ(record.WriteCoastalFiles(), 1);
    // The reference is the record's own first output, so this test checks that the page changes
    // nothing, not that the format is right.
    const std::string before = Read("_wvsed.dat");
    Page page(&record);
    page.Init(controls);
    EXPECT_EQ(controls.GetState(Page::kModel), 0);  // "Watanable"
    EXPECT_EQ(controls.GetText(Page::kD50), L"0.0002");
    EXPECT_EQ(controls.GetText(Page::kD90), L"0.0004");
    EXPECT_EQ(controls.GetText(Page::kPorosity), L"0.4");
    EXPECT_EQ(controls.GetState(Page::kFieldScale), 1);
    EXPECT_EQ(controls.GetState(Page::kComputeSediment), 0);
    for (int side : {Page::kEast, Page::kWest, Page::kSouth, Page::kNorth})
        EXPECT_EQ(controls.GetState(side), 1) << side;  // "Sediment Flux"
    EXPECT_EQ(controls.GetText(Page::kMaxErosion), L"-10");
    EXPECT_EQ(controls.GetText(Page::kMaxDeposition), L"10");
    EXPECT_FALSE(EnabledOf(page)[Page::kFeedbackCount]);
    EXPECT_FALSE(EnabledOf(page)[Page::kDuration]);
    ASSERT_TRUE(page.Fetch(controls));
    EXPECT_EQ(page.Store(), 1);
    // Written over the same file, which is why the earlier text was read into memory first.
    ASSERT_EQ(record.WriteCoastalFiles(), 1);
    EXPECT_EQ(Read("_wvsed.dat"), before);
}

TEST_F(CoastSedimentPage, EditedValuesReachTheFileAndAFreshRecord)
{
    // Set in the record before Init, as the page only displays these two. Finding 77 and 450 in
    // the fresh record shows that Store and the file carry them along.
    record.m_feedbackProcessCount = 77;
    record.m_coastDuration = 450;
    Page page(&record);
    page.Init(controls);
    // The list counts from 0 and the record from 1: entry 1 is stored as model 2, and the reopened
    // page turns 2 back into entry 1.
    controls.SetState(Page::kModel, 1);  // "Van Rijn"
    controls.SetState(Page::kComputeSediment, 1);
    controls.SetState(Page::kNorth, 0);
    controls.SetState(Page::kEast, 0);
    controls.SetText(Page::kD50, L"0.0003");
    controls.SetText(Page::kMaxErosion, L"-2.5");
    // Display-only boxes are never read: not even text there blocks the page.
    controls.SetText(Page::kFeedbackCount, L"x");
    controls.SetText(Page::kDuration, L"");
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    ASSERT_EQ(record.WriteCoastalFiles(), 1);

    CFFOrva2d_parameters fresh;
    PointAtCase(fresh);
    fresh.ReadCoastalFiles();
    EXPECT_EQ(fresh.m_coastSedimentModel, 2);
    EXPECT_EQ(fresh.m_coastSedimentTransport, 1);
    EXPECT_EQ(fresh.m_northBoundarySediment, 0);
    EXPECT_EQ(fresh.m_eastBoundarySediment, 0);
    EXPECT_EQ(fresh.m_southBoundarySediment, 1);
    EXPECT_DOUBLE_EQ(fresh.m_coastD50, 0.0003);
    EXPECT_DOUBLE_EQ(fresh.m_maxErosion, -2.5);
    EXPECT_EQ(fresh.m_feedbackProcessCount, 77);
    EXPECT_DOUBLE_EQ(fresh.m_coastDuration, 450);
    Page reopened(&fresh);
    reopened.Init(controls);
    EXPECT_EQ(controls.GetState(Page::kModel), 1);
}

TEST_F(CoastSedimentPage, LimitsOutOfRangeAndBadNumbersRefuseTheValues)
{
    struct Case {
        int id;
        const wchar_t* text;
    };
    // Each limit is tried with the wrong sign and with a size just above 10000. The salinity case
    // is no number at all and must leave both limits as they were too.
    for (const Case& c : {Case{Page::kMaxErosion, L"5"}, Case{Page::kMaxErosion, L"-10001"},
                          Case{Page::kMaxDeposition, L"-1"}, Case{Page::kMaxDeposition, L"10001"},
                          Case{Page::kSalinity, L"salty"}}) {
        SCOPED_TRACE(c.id);
        seams.messageBox.Clear();
        // A new page for each case, with Init refilling the boxes from the record, keeps one
        // case's bad text out of the next.
        Page page(&record);
        page.Init(controls);
        controls.SetText(c.id, c.text);
        EXPECT_FALSE(page.Fetch(controls));
        // Exactly one message per refusal: a bad value must not be reported twice.
        EXPECT_EQ(seams.messageBox.Texts().size(), 1u);
        EXPECT_DOUBLE_EQ(page.m_maxErosion, -10.0);
        EXPECT_DOUBLE_EQ(page.m_maxDeposition, 10.0);
    }
}

TEST_F(CoastSedimentPage, WhichControlsMarkThePage)
{
    Page page(&record);
    page.Init(controls);
    // Controls are given by number, and a true result marks the page as modified. The marking ids
    // form no closed range: 1629 and 1631 mark it while 1630, between them, does not, so each id
    // needs its own check.
    for (int id : {1628, 1629, 1612, 1631, 1614, 1615, 1620, 1624, 1626, 1627})
        EXPECT_TRUE(page.OnControl(id, controls)) << id;
    for (int id : {1610, 1630, 1632, 1953, 1954, 1955})
        EXPECT_FALSE(page.OnControl(id, controls)) << id;
}
