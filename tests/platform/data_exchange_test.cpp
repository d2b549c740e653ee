/*
 * Checks how the text typed into dialog controls becomes model values and how model values become
 * text again. A model names its boxes once, in Exchange; LoadControls goes through that to fill
 * the controls and FetchControls to read them back. In the refusals tested here a fetch returns
 * false, shows one message and leaves the member it was to fill as it was. ScriptedControls holds
 * the texts and states by control id, and the scripted message box records what would have been
 * shown. Further cases cover the wording of the range messages, dialogs answered by a script, and
 * a locale with a decimal comma.
 */
#include <gtest/gtest.h>

#include "platform/dialog_seam.h"
#include "platform/scripted_seams.h"
#include "tests/support/comma_locale.h"

using namespace orva;

namespace {

// A dialog model of three controls: a ranged count, a free number and a ranged number.
struct ThreeBoxes {
    // The defaults differ from what the refusal rows put in the boxes (5 against 7, 2 against 1.5,
    // 0.5 against 0.25, state 0 against 1), so a value stored too early shows up in the
    // comparison.
    int count = 7;
    double factor = 1.5;
    double share = 0.25;
    int enabled = 1;
    // One description serves both directions: the DataExchange handed in decides whether the boxes
    // are written or read. The factor has no bounds, so only its form can be refused; the count
    // and the share can also fail on their range.
    void Exchange(DataExchange& dx)
    {
        dx.Int(1594, count, 0, 1000000);
        dx.Double(1601, factor);
        dx.Double(1602, share, 0.0, 1.0);
        dx.Check(1603, enabled);
    }
};

}

// Every text goes through both parsers, because a text can be a number without being an integer:
// "2.5" and "1e3" fail the first and pass the second. Blanks around a number are skipped, but the
// rest must be used up, so "12abc" is refused and does not give 12.
TEST(DataExchange, ParsesTheClassicFormsAndRefusesTheRest)
{
    struct Case {
        const wchar_t* text;
        bool isInt;
        int intValue;
        bool isNumber;
        double number;
    };
    // The number beside a false flag is a filler and is not compared. The "nan" and "inf" rows are
    // there because the C library's strtod accepts both words, while a box must refuse them.
    const Case cases[] = {
        {L"12", true, 12, true, 12.0},
        {L"  -3 ", true, -3, true, -3.0},
        {L"+4", true, 4, true, 4.0},
        {L"2.5", false, 0, true, 2.5},
        {L"1e3", false, 0, true, 1000.0},
        {L".5", false, 0, true, 0.5},
        {L"", false, 0, false, 0.0},
        {L"   ", false, 0, false, 0.0},
        {L"12abc", false, 0, false, 0.0},
        {L"1,5", false, 0, false, 0.0},          // a decimal comma is no number here
        {L"3000000000", false, 0, true, 3e9},    // beyond int
        {L"nan", false, 0, false, 0.0},
        {L"inf", false, 0, false, 0.0},
        {L"1\u00e9", false, 0, false, 0.0},
    };
    for (const Case& c : cases) {
        // No row expects -99, so a parser that reports success without writing its output is
        // caught.
        int i = -99;
        double d = -99;
        EXPECT_EQ(ParseExchangeInt(c.text, i), c.isInt) << c.text;
        if (c.isInt) {
            EXPECT_EQ(i, c.intValue) << c.text;
        }
        EXPECT_EQ(ParseExchangeDouble(c.text, d), c.isNumber) << c.text;
        if (c.isNumber) {
            EXPECT_DOUBLE_EQ(d, c.number) << c.text;
        }
    }
}

TEST(DataExchange, LoadWritesTheFrameworkTexts)
{
    ScriptedControls controls;
    ThreeBoxes model;
    model.factor = 0.1;
    LoadControls(model, controls);
    EXPECT_EQ(controls.GetText(1594), L"7");
    EXPECT_EQ(controls.GetText(1601), L"0.1");
    EXPECT_EQ(controls.GetText(1602), L"0.25");
    EXPECT_EQ(controls.GetState(1603), 1);
    // The text carries fifteen significant digits: a third gives fifteen threes, and 0.1 above
    // stays "0.1", where seventeen digits would give 0.10000000000000001. A value with more whole
    // digits than that, such as 1e20, takes the exponent form.
    EXPECT_EQ(ExchangeText(1.0 / 3.0), L"0.333333333333333");
    EXPECT_EQ(ExchangeText(1e20), L"1e+20");
}

TEST(DataExchange, ABadValueShowsItsMessageFocusesTheControlAndStoresNothing)
{
    // Each row has one bad box and valid text in the other two, so the message and the focus can
    // only come from the box named in failing.
    struct Case {
        const wchar_t* count;
        const wchar_t* factor;
        const wchar_t* share;
        int failing;
        const wchar_t* message;
    };
    // Form is judged before range: "1.5" in the count box is no integer and hears nothing of
    // bounds, while "-1" is one and is told 0 to 1000000.
    const Case cases[] = {
        {L"x", L"2", L"0.5", 1594, L"Please enter an integer."},
        {L"1.5", L"2", L"0.5", 1594, L"Please enter an integer."},
        {L"-1", L"2", L"0.5", 1594, L"Please enter an integer between 0 and 1000000."},
        {L"1000001", L"2", L"0.5", 1594, L"Please enter an integer between 0 and 1000000."},
        {L"5", L"", L"0.5", 1601, L"Please enter a number."},
        {L"5", L"2", L"1.5", 1602, L"Please enter a number between 0 and 1."},
        {L"5", L"2", L"-0.001", 1602, L"Please enter a number between 0 and 1."},
        // A decimal comma is told the point it wants, in a free and a ranged box; a comma
        // that makes no number of it, or one in a whole-number box, is no number.
        {L"5", L"2,5", L"0.5", 1601, L"Please enter a number with a decimal point (.)"},
        {L"5", L" -1,5e3 ", L"0.5", 1601, L"Please enter a number with a decimal point (.)"},
        {L"5", L"2", L"0,5", 1602, L"Please enter a number with a decimal point (.)"},
        {L"5", L"1,2,3", L"0.5", 1601, L"Please enter a number."},
        {L"5", L"1.2,3", L"0.5", 1601, L"Please enter a number."},
        {L"5", L",", L"0.5", 1601, L"Please enter a number."},
        {L"2,5", L"2", L"0.5", 1594, L"Please enter an integer."},
    };
    for (const Case& c : cases) {
        // Fresh seams for each row keep the recorded calls to that row. FetchControls is not
        // handed them; it reaches the scripted message box because the scoped object is alive.
        ScopedScriptedSeams seams;
        ScriptedControls controls;
        controls.SetText(1594, c.count);
        controls.SetText(1601, c.factor);
        controls.SetText(1602, c.share);
        controls.SetState(1603, 0);
        ThreeBoxes model;
        EXPECT_FALSE(FetchControls(model, controls)) << c.message;
        // An ASSERT, since the lines after it index the first call and need it to exist.
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << c.message;
        EXPECT_EQ(seams.messageBox.Calls()[0].text, c.message);
        EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI");
        EXPECT_EQ(seams.messageBox.Calls()[0].icon, MessageIcon::Warning);
        EXPECT_EQ(controls.FocusedControl(), c.failing);
        // Not even the controls read before the bad one reached the model.
        EXPECT_EQ(model.count, 7);
        EXPECT_EQ(model.factor, 1.5);
        EXPECT_EQ(model.share, 0.25);
        EXPECT_EQ(model.enabled, 1);
    }
}

TEST(DataExchange, AGoodFetchStoresEveryValueAndRangeEndsPass)
{
    ScopedScriptedSeams seams;
    ScriptedControls controls;
    // 1000000 is the top of the count's range and the 0 below is the bottom of the share's: the
    // bounds themselves belong to the range.
    controls.SetText(1594, L"1000000");
    controls.SetText(1601, L" -2.5e-3 ");
    controls.SetText(1602, L"0");
    controls.SetState(1603, 0);
    ThreeBoxes model;
    EXPECT_TRUE(FetchControls(model, controls));
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(model.count, 1000000);
    EXPECT_DOUBLE_EQ(model.factor, -0.0025);
    EXPECT_EQ(model.share, 0.0);
    EXPECT_EQ(model.enabled, 0);
}

// A number a person reads shows the legend's digits, never float noise; left as shown it
// gives back the exact value, edited the number typed; a bad edit is refused as any number.
TEST(DataExchange, AShownNumberReadsWithTheLegendsDigitsAndGivesBackTheExactValueWhenLeft)
{
    // Three decimals are the rule: 98.55999755859375 rounds to "98.560". 0.000123456 would come
    // out as "0.000" that way and look like nothing, so it shows four significant digits,
    // "0.0001235"; a true zero keeps "0.000".
    struct Case {
        double value;
        const wchar_t* shown;
    } cases[] = {{98.559997558593750, L"98.560"}, {0.0409774780273438, L"0.041"}, {5.70079220414214, L"5.701"},
                 {1.5, L"1.500"}, {-2.25, L"-2.250"}, {0.000123456, L"0.0001235"}, {0, L"0.000"}, {1e6, L"1000000.000"}};
    for (const Case& c : cases) {
        ScopedScriptedSeams seams;
        ScriptedControls controls;
        double member = c.value;
        {
            DataExchange dx(controls, DataExchange::Direction::Load);
            dx.ShownDouble(1601, member);
        }
        EXPECT_EQ(controls.GetText(1601), c.shown) << c.value;
        // Stands for a member whose own shown text, "12345.000", is not what the box holds, so the
        // fetch has to take the typed 2.5.
        double back = 12345;
        // The box holds only the rounded "98.560", which would parse to 98.56. The exact value can
        // therefore only come from the member, which must still hold it when the fetch begins.
        member = c.value;
        DataExchange fetch(controls, DataExchange::Direction::Fetch);
        fetch.ShownDouble(1601, member);
        // Finish() tells whether the fetch was taken, so the member is compared only after it.
        ASSERT_TRUE(fetch.Finish());
        EXPECT_EQ(member, c.value) << "left as shown: the exact value";
        controls.SetText(1601, L" 2.5 ");
        DataExchange edited(controls, DataExchange::Direction::Fetch);
        edited.ShownDouble(1601, back);
        ASSERT_TRUE(edited.Finish());
        EXPECT_EQ(back, 2.5);
    }
    ScopedScriptedSeams seams;
    ScriptedControls controls;
    controls.SetText(1601, L"two");
    double member = 1;
    DataExchange dx(controls, DataExchange::Direction::Fetch);
    dx.ShownDouble(1601, member);
    EXPECT_FALSE(dx.Finish());
    EXPECT_EQ(member, 1);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, kNumberMessage);
}

TEST(DataExchange, RangeMessagesWriteBoundsAsTheFrameworkDoes)
{
    EXPECT_EQ(IntegerRangeMessage(-5, 20), L"Please enter an integer between -5 and 20.");
    // 1e10 is written out as 10000000000, where a stream's default six digits would give 1e+10.
    // The last point ends the sentence and is not part of the bound.
    EXPECT_EQ(NumberRangeMessage(0.001, 1e10), L"Please enter a number between 0.001 and 10000000000.");
    EXPECT_EQ(NumberRangeMessage(-0.5, 2.25), L"Please enter a number between -0.5 and 2.25.");
}

TEST(DataExchange, RadioGroupsAndChoicesTravelBothWays)
{
    struct Choices {
        int mode = 2;
        int list = 3;
        void Exchange(DataExchange& dx)
        {
            // The member is the position in the id list, counted from zero: mode 2 marks the third
            // button, 1103, and leaves 1101 unmarked.
            dx.Radio({1101, 1102, 1103}, mode);
            dx.Choice(1104, list);
        }
    } model;
    ScriptedControls controls;
    LoadControls(model, controls);
    EXPECT_EQ(controls.GetState(1101), 0);
    EXPECT_EQ(controls.GetState(1103), 1);
    EXPECT_EQ(controls.GetState(1104), 3);
    // The mark moves as a click would move it, off the third button and onto the first, so one
    // button of the group is set and mode comes back as 0.
    controls.SetState(1103, 0);
    controls.SetState(1101, 1);
    // A list state of -1, nothing chosen, is stored as it stands and does not make the fetch fail.
    controls.SetState(1104, -1);
    EXPECT_TRUE(FetchControls(model, controls));
    EXPECT_EQ(model.mode, 0);
    EXPECT_EQ(model.list, -1);
}

// RunDialog is given only the model; a ScriptedDialog for that model's type answers it while it is
// in scope. With none alive the answer is cancel and the model is not changed.
TEST(DialogSeam, CancelsWithoutARunnerAndRunsTheScriptWhileItLives)
{
    struct Model {
        int value = 0;
    } model;
    EXPECT_EQ(RunDialog(model), kDialogCancel);
    {
        // The lambda plays the user: it edits the caller's model in place, and what it returns
        // becomes the answer of RunDialog.
        ScriptedDialog<Model> user([](Model& m) {
            m.value = 5;
            return static_cast<int>(kDialogOk);
        });
        EXPECT_EQ(RunDialog(model), kDialogOk);
        EXPECT_EQ(model.value, 5);
        EXPECT_EQ(user.Runs(), 1);
    }
    // Set back to 0 so that a script still running after its block would show itself by a 5.
    model.value = 0;
    EXPECT_EQ(RunDialog(model), kDialogCancel);
    EXPECT_EQ(model.value, 0);
}

TEST(DataExchange, FloatsShowTheirOwnPrecisionAndRefuseWhatAFloatCannotHold)
{
    struct Light {
        // As a double, 0.35f is about 0.34999999404. The box must still read "0.35", so the text
        // is made with the digits a float holds and not with a double's fifteen.
        float value = 0.35f;
        void Exchange(DataExchange& dx) { dx.Float(1564, value, 0.0f, 1.0f); }
    } light;
    ScriptedControls controls;
    LoadControls(light, controls);
    EXPECT_EQ(controls.GetText(1564), L"0.35");
    // 1e39 fits a double but lies above the largest float, about 3.4e38. It is refused as no
    // number at all, before the range 0 to 1 comes into the message; 1.5 fits a float and gets the
    // range words.
    struct Case {
        const wchar_t* text;
        const wchar_t* message;  // none: taken
        float value;
    } cases[] = {
        {L"0.5", nullptr, 0.5f},
        {L"1", nullptr, 1.0f},
        {L"1.5", L"Please enter a number between 0 and 1.", 0},
        {L"1e39", L"Please enter a number.", 0},
        {L"x", L"Please enter a number.", 0},
    };
    for (const Case& c : cases) {
        ScopedScriptedSeams seams;
        controls.SetText(1564, c.text);
        // The model and the controls are shared by the rows, so the member is put back first;
        // otherwise a value taken by an earlier row would be mistaken for one stored by this row.
        light.value = 0.35f;
        EXPECT_EQ(FetchControls(light, controls), c.message == nullptr) << c.text;
        if (c.message) {
            ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
            EXPECT_EQ(seams.messageBox.Calls()[0].text, c.message);
            EXPECT_FLOAT_EQ(light.value, 0.35f);
        } else {
            EXPECT_FLOAT_EQ(light.value, c.value);
        }
    }
}

TEST(DataExchange, AnOptionalNumberShowsNotGivenEmptyAndTakesItBackFromAnEmptyBox)
{
    struct Discharge {
        // -99999 is the mark for "not given", handed to OptionalDouble as its third argument; the
        // box shows it as empty text.
        double value = -99999.0;
        void Exchange(DataExchange& dx) { dx.OptionalDouble(1059, value, -99999.0); }
    } discharge;
    ScriptedControls controls;
    // The box starts with text in it, so finding it empty afterwards proves that the load cleared
    // it.
    controls.SetText(1059, L"-99999");
    LoadControls(discharge, controls);
    EXPECT_EQ(controls.GetText(1059), L"");
    discharge.value = 12.5;
    LoadControls(discharge, controls);
    EXPECT_EQ(controls.GetText(1059), L"12.5");
    // An empty box and one of blanks both store the mark, and typing -99999 gives the same value
    // as an ordinary number. "forty" is refused, which leaves the 7.0 set before the fetch.
    struct Case {
        const wchar_t* text;
        bool taken;
        double value;
    } cases[] = {
        {L"", true, -99999.0}, {L"  ", true, -99999.0}, {L"40", true, 40.0}, {L"-99999", true, -99999.0},
        {L"forty", false, 7.0},
    };
    for (const Case& c : cases) {
        ScopedScriptedSeams seams;
        controls.SetText(1059, c.text);
        discharge.value = 7.0;
        EXPECT_EQ(FetchControls(discharge, controls), c.taken) << c.text;
        EXPECT_EQ(discharge.value, c.value) << c.text;
        EXPECT_EQ(seams.messageBox.Calls().size(), c.taken ? 0u : 1u) << c.text;
    }
}

// The boxes that store a whole number: a box of integers and a box that takes any number
// and stores it truncated. Beyond what an int holds both refuse in the range words and
// store nothing; within it the truncating box takes the whole part, and a decimal comma
// typed into it is told the point.
TEST(DataExchange, WholeNumberBoxesRefuseWhatAnIntCannotHold)
{
    struct WholeBoxes {
        int count = 7;
        int ranged = 5;
        int steps = 9;
        void Exchange(DataExchange& dx)
        {
            // Without bounds of its own this box falls back on the limits of int, and its message
            // names them. The ranged box next to it keeps its own words even for 3000000000:
            // between 0 and 1000.
            dx.Int(1133, count);
            dx.Int(1134, ranged, 0, 1000);
            dx.TruncatedInt(1791, steps);
        }
    };
    // The rows below keep pointers into these two strings, so both must outlive the table and stay
    // unchanged.
    const std::wstring intRange = L"Please enter an integer between -2147483648 and 2147483647.";
    const std::wstring numberRange = L"Please enter a number between -2147483648 and 2147483647.";
    struct Case {
        int id;
        const wchar_t* text;
        const wchar_t* message;  // null: taken
        int stored;
    };
    // The limit applies to the whole part, cut towards zero: 2147483647.9 becomes 2147483647 and
    // passes, while 2147483648 is one too many. The lowest int is written as -2147483647 - 1
    // because the literal 2147483648 does not fit an int.
    const Case cases[] = {
        {1791, L"2.5", nullptr, 2},
        {1791, L"-2.5", nullptr, -2},
        {1791, L"2147483647.9", nullptr, 2147483647},
        {1791, L"-2147483648.5", nullptr, -2147483647 - 1},
        {1791, L"3000000000", numberRange.c_str(), 0},
        {1791, L"2147483648", numberRange.c_str(), 0},
        {1791, L"1e10", numberRange.c_str(), 0},
        {1791, L"1e308", numberRange.c_str(), 0},
        {1791, L"-3000000000", numberRange.c_str(), 0},
        {1791, L"steps", L"Please enter a number.", 0},
        // A decimal comma in the truncating box is told the point, as in every box of numbers.
        {1791, L"2,5", L"Please enter a number with a decimal point (.)", 0},
        {1791, L" -1,5e3 ", L"Please enter a number with a decimal point (.)", 0},
        {1791, L"1,2,3", L"Please enter a number.", 0},
        {1133, L"3000000000", intRange.c_str(), 0},
        {1133, L"-1e10", intRange.c_str(), 0},
        {1133, L"2.5", L"Please enter an integer.", 0},
        {1133, L"2147483647", nullptr, 2147483647},
        {1134, L"3000000000", L"Please enter an integer between 0 and 1000.", 0},
    };
    for (const Case& c : cases) {
        ScopedScriptedSeams seams;
        ScriptedControls controls;
        // All three boxes first get valid text and the row then overwrites one, so a refusal can
        // only be that row's. The valid 1 and 3 differ from the defaults 7 and 9, which shows that
        // good boxes are not stored beside a bad one.
        controls.SetText(1133, L"1");
        controls.SetText(1134, L"2");
        controls.SetText(1791, L"3");
        controls.SetText(c.id, c.text);
        WholeBoxes model;
        const bool taken = FetchControls(model, controls);
        const int stored = c.id == 1133 ? model.count : c.id == 1134 ? model.ranged : model.steps;
        if (!c.message) {
            EXPECT_TRUE(taken) << c.text;
            EXPECT_EQ(stored, c.stored) << c.text;
            continue;
        }
        EXPECT_FALSE(taken) << c.text;
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << c.text;
        EXPECT_EQ(seams.messageBox.Calls()[0].text, c.message) << c.text;
        EXPECT_EQ(controls.FocusedControl(), c.id) << c.text;
        EXPECT_EQ(model.count, 7) << c.text;
        EXPECT_EQ(model.steps, 9) << c.text;
    }
}

// Under a user's locale with a decimal comma the boxes still show and read the classic
// point: a loaded 0.1 reads "0.1", the range's bounds too, a typed "2.5" is taken, and a
// typed "2,5" is refused with the word for the point, in a ranged box and in a float box.
TEST(DataExchange, UnderADecimalCommaLocaleTheBoxesShowAndReadThePoint)
{
    // The locale holds while this object lives. Where it could not be put in force the test is
    // skipped with the reason, since passing under another locale would prove nothing.
    test::ScopedCommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << locale.Why();
    ScriptedControls controls;
    ThreeBoxes model;
    model.factor = 0.1;
    LoadControls(model, controls);
    EXPECT_EQ(controls.GetText(1601), L"0.1");
    EXPECT_EQ(controls.GetText(1602), L"0.25");
    EXPECT_EQ(ExchangeText(0.35f), L"0.35");
    EXPECT_EQ(NumberRangeMessage(0.1, 1000), L"Please enter a number between 0.1 and 1000.");
    controls.SetText(1601, L"2.5");
    // The share's box still holds the "0.25" written by the load, so this fetch also shows that
    // the program reads back its own text under this locale.
    EXPECT_TRUE(FetchControls(model, controls));
    EXPECT_EQ(model.factor, 2.5);

    struct Refused {
        double factor = 1.0;
        float scale = 1.0f;
        void Exchange(DataExchange& dx)
        {
            dx.Double(1601, factor, 0.0, 10.0);
            dx.Float(1602, scale);
        }
    };
    for (const int box : {1601, 1602}) {
        ScopedScriptedSeams seams;
        ScriptedControls typed;
        // The box under test gets the comma and the other the same number with a point, so the
        // focus tells which of the two was refused.
        typed.SetText(1601, box == 1601 ? L"2,5" : L"2.5");
        typed.SetText(1602, box == 1602 ? L"0,35" : L"0.35");
        Refused refused;
        EXPECT_FALSE(FetchControls(refused, typed)) << box;
        ASSERT_EQ(seams.messageBox.Texts().size(), 1u) << box;
        EXPECT_EQ(seams.messageBox.Texts()[0], L"Please enter a number with a decimal point (.)") << box;
        EXPECT_EQ(typed.FocusedControl(), box);
    }
}
