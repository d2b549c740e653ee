// The Bank Erosion page's model over scripted controls and the real record: sides by
// code, the two refusals, the side-order store and an untouched ".bank" kept byte for byte.
#include <gtest/gtest.h>

#include "parameters/bank_erosion_page.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

// Identifiers of the controls the tests operate: the side list, the erodibility list, the method,
// and the height and slope fields of the selected side.
constexpr int kSide = 1230, kErodibility = 1244, kMethod = 1245, kHeight = 1232, kSlope = 1233;
constexpr int kNonErodible = 0, kErodible = 1;
// Positions in the side list, not the codes kept in the record: the tests below show kI1 stored as
// 2, kJMax as 6 and kIMax as 8.
constexpr int kI1 = 0, kJ1 = 1, kJMax = 2, kIMax = 3;

// The scripted controls stand in for the dialog. Setting a state or text does not reach the page
// by itself, so each change is followed by OnControl with the control's identifier.
class BankErosionPage : public ParameterCase {
protected:
    // The erodibility, height and slope controls are shared by the four sides, so a side has to be
    // selected before its values are read or changed.
    void SelectSide(CDLGBankErosionPmtModel& page, int side)
    {
        controls.SetState(kSide, side);
        EXPECT_TRUE(page.OnControl(kSide, controls));
    }
    // Chooses in 1244 for the selected side; the state the list shows afterwards.
    int Choose(CDLGBankErosionPmtModel& page, int flag)
    {
        controls.SetState(kErodibility, flag);
        page.OnControl(kErodibility, controls);
        return controls.GetState(kErodibility);
    }
    std::wstring LastMessage() const
    {
        return seams.messageBox.Calls().empty() ? L"" : seams.messageBox.Calls().back().text;
    }
    orva::ScriptedControls controls;
};

}

TEST_F(BankErosionPage, OpensOnTheFirstSideAndShowsAStoredBankWhenItsSideIsChosen)
{
    record.m_bankCount = 1;
    record.m_bankSide[0] = 6;
    record.m_bankHeight[0] = 2.5;
    record.m_bankSlope[0] = 30;
    record.m_bankMethod = 1;
    // The stored bank has code 6, which is not the side the page opens on. The first side
    // therefore shows non-erodible and height 0 until kJMax is selected.
    CDLGBankErosionPmtModel page(&record);
    page.Init(controls);
    EXPECT_EQ(controls.GetState(kSide), kI1);
    EXPECT_EQ(controls.GetState(kErodibility), kNonErodible);
    EXPECT_EQ(controls.GetState(kMethod), 1);  // "Hanson and Simon (2001)"
    EXPECT_EQ(controls.GetText(kHeight), L"0");
    SelectSide(page, kJMax);
    EXPECT_EQ(controls.GetState(kErodibility), kErodible);
    EXPECT_EQ(controls.GetText(kHeight), L"2.5");
    EXPECT_EQ(controls.GetText(kSlope), L"30");
    // Saving takes two steps: Fetch reads the controls into the page and can fail, then Store
    // writes the page to the record.
    ASSERT_TRUE(page.Fetch(controls));
    EXPECT_EQ(page.Store(), 1);
    EXPECT_EQ(record.m_bankMethod, 1);
    EXPECT_EQ(record.m_bankCount, 1);
    EXPECT_EQ(record.m_bankSide[0], 6);

    // A code of no side is dropped.
    record.m_bankSide[0] = 5;
    CDLGBankErosionPmtModel odd(&record);
    odd.Init(controls);
    // An empty initializer gives four zeros, so all four sides are expected to be non-erodible.
    EXPECT_EQ(odd.m_erodible, (std::array<int, 4>{}));
}

TEST_F(BankErosionPage, ErodibilityRules)
{
    struct Case {
        std::vector<int> erodibleFirst;  // sides made erodible before, in order
        int side;
        bool accepted;
        const wchar_t* message;
    };
    const Case cases[] = {
        {{kJ1}, kIMax, false, L"You cannot set this bank as erodiable!"},
        {{kI1}, kJ1, false, L"You cannot set this bank as erodiable!"},
        {{kJ1}, kJMax, true, L""},
        {{kI1, kIMax}, kJ1, false, L"At most two erodiable banks are allowed!"},
        {{kI1, kIMax}, kI1, true, L""},  // already erodible
        {{}, kJMax, true, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // Each case gets its own record and page, so no erodible side carries over. The controls
        // and the message box are shared, which is why messages are counted from "before".
        CFFOrva2d_parameters fresh;
        CDLGBankErosionPmtModel page(&fresh);
        page.Init(controls);
        for (int side : c.erodibleFirst) {
            SelectSide(page, side);
            ASSERT_EQ(Choose(page, kErodible), kErodible);
        }
        const std::size_t before = seams.messageBox.Calls().size();
        SelectSide(page, c.side);
        // A refusal has to put the list back to non-erodible as well as leave the page's own flag
        // unset, or the screen and the model would disagree.
        EXPECT_EQ(Choose(page, kErodible), c.accepted ? kErodible : kNonErodible);
        EXPECT_EQ(page.m_erodible[static_cast<std::size_t>(c.side)], c.accepted ? kErodible : kNonErodible);
        if (c.accepted) {
            EXPECT_EQ(seams.messageBox.Calls().size(), before);
        } else {
            ASSERT_EQ(seams.messageBox.Calls().size(), before + 1);
            EXPECT_EQ(LastMessage(), c.message);
            EXPECT_EQ(seams.messageBox.Calls().back().caption, L"ORVA-GUI Error");
            EXPECT_EQ(seams.messageBox.Calls().back().icon, orva::MessageIcon::Error);
        }
        // Non-erodible is always taken.
        EXPECT_EQ(Choose(page, kNonErodible), kNonErodible);
    }
}

TEST_F(BankErosionPage, StoresTheSidesInSideOrderWithTheirOwnHeightsAndSlopes)
{
    // The arrays start with other values, so the result below can only come from the store.
    record.m_bankSide = {4, 6};
    record.m_bankHeight = {7, 8};
    record.m_bankSlope = {9, 10};
    CDLGBankErosionPmtModel page(&record);
    page.Init(controls);
    // IMax is edited first but stored last. Its 3 and 45 end up at index 1 beside code 8, while
    // I1's 1.5 and 20 go to index 0 beside code 2.
    SelectSide(page, kIMax);
    controls.SetText(kHeight, L"3");
    EXPECT_TRUE(page.OnControl(kHeight, controls));
    controls.SetText(kSlope, L"45");
    page.OnControl(kSlope, controls);
    // Height and slope were typed while the side was still non-erodible; they are kept for that
    // side and stored once it becomes erodible.
    ASSERT_EQ(Choose(page, kErodible), kErodible);
    SelectSide(page, kI1);
    controls.SetText(kHeight, L"1.5");
    page.OnControl(kHeight, controls);
    controls.SetText(kSlope, L"");  // emptied while typing: no message, the slope kept
    page.OnControl(kSlope, controls);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    controls.SetText(kSlope, L"20");
    page.OnControl(kSlope, controls);
    ASSERT_EQ(Choose(page, kErodible), kErodible);
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    EXPECT_EQ(record.m_bankCount, 2);
    EXPECT_EQ(record.m_bankSide, (std::array<int, 2>{2, 8}));
    EXPECT_EQ(record.m_bankHeight, (std::array<double, 2>{1.5, 3}));
    EXPECT_EQ(record.m_bankSlope, (std::array<double, 2>{20, 45}));

    // No erodible side: a count of 0, the arrays left as they were.
    SelectSide(page, kI1);
    // The choice applies to the selected side only, so each side is selected and cleared in turn.
    // The count alone then says that no bank is in use.
    Choose(page, kNonErodible);
    SelectSide(page, kIMax);
    Choose(page, kNonErodible);
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    EXPECT_EQ(record.m_bankCount, 0);
    EXPECT_EQ(record.m_bankSide, (std::array<int, 2>{2, 8}));
}

TEST_F(BankErosionPage, UntouchedPageKeepsTheFileAndEditsReadBack)
{
    record.m_bankCount = 2;
    // Deliberately out of side order. Passing through the page will reorder the banks, so this
    // first file cannot be expected to come back byte for byte.
    record.m_bankSide = {8, 2};
    record.m_bankHeight = {1.25, 2};
    record.m_bankSlope = {33, 12};
    record.m_bankCriticalShearStress = 4.5;
    record.m_bankSafetyFactor = 1.3;
    record.m_bankHistoryInterval = 50;
    ASSERT_EQ(record.WriteBankErosionParameters(), 1);
    const std::string before = Read(".bank");
    CFFOrva2d_parameters stored;
    PointAtCase(stored);
    stored.ReadBankErosionParameters();
    CDLGBankErosionPmtModel page(&stored);
    page.Init(controls);
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    ASSERT_EQ(stored.WriteBankErosionParameters(), 1);
    // The sides come back in side order: the file's order 8, 2 becomes 2, 8.
    CFFOrva2d_parameters back;
    PointAtCase(back);
    back.ReadBankErosionParameters();
    EXPECT_EQ(back.m_bankSide, (std::array<int, 2>{2, 8}));
    // Heights move with their sides: 1.25 belonged to side 8 and is now second.
    EXPECT_EQ(back.m_bankHeight, (std::array<double, 2>{2, 1.25}));
    EXPECT_DOUBLE_EQ(back.m_bankCriticalShearStress, 4.5);
    EXPECT_EQ(back.m_bankHistoryInterval, 50);

    // Already in side order: byte-identical.
    record.m_bankSide = {2, 8};
    record.m_bankHeight = {2, 1.25};
    record.m_bankSlope = {12, 33};
    ASSERT_EQ(record.WriteBankErosionParameters(), 1);
    const std::string ordered = Read(".bank");
    // The same two banks in another order give a different file, so the byte comparison below does
    // notice the order.
    EXPECT_NE(ordered, before);
    CFFOrva2d_parameters again;
    PointAtCase(again);
    again.ReadBankErosionParameters();
    CDLGBankErosionPmtModel untouched(&again);
    untouched.Init(controls);
    ASSERT_TRUE(untouched.Fetch(controls));
    untouched.Store();
    ASSERT_EQ(again.WriteBankErosionParameters(), 1);
    EXPECT_EQ(Read(".bank"), ordered);

    // A bad number is the exchange's message and leaves the record.
    controls.SetText(1237, L"x");
    // A false result means the caller must not go on to Store, which is why the other tests assert
    // Fetch first.
    EXPECT_FALSE(untouched.Fetch(controls));
    EXPECT_EQ(LastMessage(), orva::kNumberMessage);
}
