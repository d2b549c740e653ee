/*
 * Drives the text dialog's model without a window. Scripted controls take the place of the edit
 * boxes and a recording item that of the text being edited, so a test sees what the model fetched,
 * what it wrote and which control it told the view about. Opening goes from the item into the
 * model and then into the controls; an edit goes back the other way and ends in the callback. Item
 * values must be set before the model is initialised, since it takes them in then. The last tests
 * use a renderer text and the glyph device instead of the recorder.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/data_exchange.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "render/gl_text.h"
#include "render/glyph_device.h"
#include "render/view/text_dialog_model.h"

namespace {

using TextModel = CTextDialogModel;

// Keeps the order of the writes and a copy of the values sent with the latest one. A write carries
// the full set of values, so last also shows properties other than the one written.
class RecordingItem : public ITextItem {
public:
    // Returns the opening values whatever has been written since, so a model that read the item
    // again after a change would fall back to them and be noticed.
    TextProperties Read() const override { return initial; }
    void Write(TextProperty property, const TextProperties& values) override
    {
        writes.push_back(property);
        last = values;
    }

    TextProperties initial;
    std::vector<TextProperty> writes;
    TextProperties last;
};

class TextDialogModelTest : public testing::Test {
protected:
    // Initialise has to come first, because LoadControls fills the controls from the values it
    // took in.
    void Open()
    {
        model.Initialise();
        orva::LoadControls(model, controls);
    }
    // SetText alone does not reach the model; OnEditChanged is what makes it fetch. A test can
    // therefore change one control silently and have it picked up by the edit of another.
    void Type(int control, const std::wstring& text)
    {
        controls.SetText(control, text);
        model.OnEditChanged(control, controls);
    }

    orva::ScopedScriptedSeams seams;
    orva::ScriptedControls controls;
    RecordingItem item;
    std::vector<int> told;
    // Last among the members: it holds the address of item and its callback appends to told, so
    // both must be constructed before it and outlive it.
    TextModel model{&item, [this](int control) { told.push_back(control); }};
};

}

TEST_F(TextDialogModelTest, TypingWritesEveryPropertyInOrderAndTellsTheViewOnce)
{
    Open();
    Type(TextModel::kInputText, L"Bridge");
    // Only the text was changed, yet twelve writes follow, one per property, with a single
    // callback for the edited control.
    const std::vector<TextProperty> order = {
        TextProperty::Text,       TextProperty::TextColor,  TextProperty::Placement, TextProperty::FontType,
        TextProperty::Angle,      TextProperty::Scale,      TextProperty::FontName,  TextProperty::FontHeight,
        TextProperty::FontWeight, TextProperty::BoxStyle,   TextProperty::FrameColor, TextProperty::FillColor};
    EXPECT_EQ(item.writes, order);
    EXPECT_EQ(item.last.text, L"Bridge");
    EXPECT_EQ(told, std::vector<int>{TextModel::kInputText});
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(TextDialogModelTest, ARefusedValueStillReachesTheTextUpToWhereTheFetchStopped)
{
    // The model was built with the fixture, before these lines, so the values reach it only
    // because it reads the item in Open().
    item.initial.angle = 10;
    item.initial.scale = 2;
    Open();
    EXPECT_EQ(controls.GetText(TextModel::kScale), L"2");

    // The scale out of range: fetched and written, its message shown, OK refused.
    controls.SetText(TextModel::kAngle, L"45");
    // Angle 45 was set without a notification; the fetch started by the scale edit picks it up.
    // 150 lies outside 1 to 100 but is a number, so it is written as well, unlike the letters
    // further down, which give nothing to write.
    Type(TextModel::kScale, L"150");
    ASSERT_EQ(seams.messageBox.Texts(), std::vector<std::wstring>{orva::NumberRangeMessage(1, 100)});
    EXPECT_EQ(controls.FocusedControl(), TextModel::kScale);
    EXPECT_DOUBLE_EQ(item.last.scale, 150);
    EXPECT_DOUBLE_EQ(item.last.angle, 45);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_FALSE(model.OnOK(controls));
    // No edit is reported here: OnOK fetches the controls itself. That is why the scale is 20 and
    // not 150 when the fetch below stops at the angle.
    controls.SetText(TextModel::kScale, L"20");
    EXPECT_TRUE(model.OnOK(controls));

    // An angle that is no number: the text before it is taken, the angle and scale stay.
    seams.messageBox.Clear();
    controls.SetText(TextModel::kInputText, L"Weir");
    // The text is fetched before the angle, so "Weir" is already taken when the letters stop the
    // fetch. What was fetched is still written and told: the callback count goes from 1 to 2.
    Type(TextModel::kAngle, L"abc");
    EXPECT_EQ(seams.messageBox.Texts(), std::vector<std::wstring>{orva::kNumberMessage});
    EXPECT_EQ(item.last.text, L"Weir");
    EXPECT_DOUBLE_EQ(item.last.angle, 45);
    EXPECT_DOUBLE_EQ(item.last.scale, 20);
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(TextDialogModelTest, ListsSelectTheItemsValuesOrTheirDefaults)
{
    struct Case {
        std::wstring font;
        int height, weight;
        COLORREF text, frame, fill;
        int fontEntry, heightEntry, weightEntry, textEntry, frameEntry, fillEntry;
    };
    // In the third row "times" differs from the entry "Times" in case, and 13, 500 and 0x123456
    // are in no list, so the selections fall back to entries 2, 3, 1 and 0. Its frame and fill
    // colours are listed and select 4 and 5.
    const Case cases[] = {
        {L"HELVETICA", 14, 700, 0x000000, 0x000000, 0xFFFFFF, 2, 3, 2, 0, 0, 7},  // a new text
        {L"Times", 24, 100, 0x0000FF, 0x646464, 0xAFAFAF, 5, 7, 0, 1, 9, 8},
        {L"times", 13, 500, 0x123456, 0xFFFF00, 0x00FFFF, 2, 3, 1, 0, 4, 5},  // exact names only
    };
    for (const Case& c : cases) {
        RecordingItem it;
        it.initial.fontName = c.font;
        it.initial.fontHeight = c.height;
        it.initial.fontWeight = c.weight;
        it.initial.textColor = c.text;
        it.initial.frameColor = c.frame;
        it.initial.fillColor = c.fill;
        TextModel m(&it, nullptr);
        m.Initialise();
        SCOPED_TRACE(c.font);
        EXPECT_EQ(m.FontNameSelection(), c.fontEntry);
        EXPECT_EQ(m.FontHeightSelection(), c.heightEntry);
        EXPECT_EQ(m.FontWeightSelection(), c.weightEntry);
        EXPECT_EQ(m.ColourSelection(TextModel::kTextColor), c.textEntry);
        EXPECT_EQ(m.ColourSelection(TextModel::kFrameColor), c.frameEntry);
        EXPECT_EQ(m.ColourSelection(TextModel::kFillColor), c.fillEntry);
        // A value the lists lack stays on the text until the user chooses another.
        EXPECT_EQ(m.Values().fontName, c.font);
        EXPECT_EQ(m.Values().textColor, c.text);
        // Opening must not touch the text: a fallback selection written back would replace a font
        // or colour that the lists lack.
        EXPECT_TRUE(it.writes.empty());
    }
}

TEST_F(TextDialogModelTest, ChoicesWriteTheirOnePropertyAndTellTheView)
{
    Open();
    model.OnFontName(2);
    model.OnColour(TextModel::kTextColor, 1);
    model.OnColour(TextModel::kFrameColor, 3);
    model.OnColour(TextModel::kFillColor, 9);
    model.OnFontHeight(0);
    model.OnFontWeight(2);
    // One write and one callback per choice, against the twelve writes of a keystroke.
    EXPECT_EQ(item.writes, (std::vector<TextProperty>{TextProperty::FontName, TextProperty::TextColor,
                                                      TextProperty::FrameColor, TextProperty::FillColor,
                                                      TextProperty::FontHeight, TextProperty::FontWeight}));
    EXPECT_EQ(told, (std::vector<int>{TextModel::kFontName, TextModel::kTextColor, TextModel::kFrameColor, TextModel::kFillColor, TextModel::kFontHeight,
                                      TextModel::kFontWeight}));
    EXPECT_EQ(item.last.fontName, L"Helvetica");
    // A COLORREF holds red in its lowest byte, so red is 0x0000FF and blue 0xFF0000.
    EXPECT_EQ(item.last.textColor, 0x0000FFu);  // "Red" (255, 0, 0)
    EXPECT_EQ(item.last.frameColor, 0xFF0000u);  // "Blue"
    EXPECT_EQ(item.last.fillColor, 0x646464u);   // "Dark Gray"
    EXPECT_EQ(item.last.fontHeight, 8);
    EXPECT_EQ(item.last.fontWeight, 700);
    model.OnColour(TextModel::kTextColor, 10);  // beyond the list: nothing
    // Still the six from above: entry 9 is the last one, so index 10 must not be looked up.
    EXPECT_EQ(item.writes.size(), 6u);
}

TEST_F(TextDialogModelTest, RadiosSetTheirPropertyAndTheEnabling)
{
    // The two colours follow boxStyle and the angle and scale follow outline: style 0 enables
    // neither colour, 1 the frame only, 2 both.
    struct Case {
        int boxStyle, outline;
        bool frame, fill, angleAndScale;
        int boxRadio;
    };
    // A style outside the group checks no radio and keeps the template's enabling.
    for (const Case& c : {Case{0, 0, false, false, false, TextModel::kNoBox}, Case{1, 1, true, false, true, TextModel::kPlain},
                          Case{2, 0, true, true, false, TextModel::kFilled}, Case{7, 1, true, true, true, 0}}) {
        RecordingItem it;
        it.initial.boxStyle = c.boxStyle;
        it.initial.outline = c.outline;
        TextModel m(&it, nullptr);
        m.Initialise();
        SCOPED_TRACE(c.boxStyle);
        EXPECT_EQ(m.FrameColourEnabled(), c.frame);
        EXPECT_EQ(m.FillColourEnabled(), c.fill);
        EXPECT_EQ(m.AngleAndScaleEnabled(), c.angleAndScale);
        EXPECT_EQ(m.BoxRadio(), c.boxRadio);
    }

    Open();
    model.OnBoxStyle(0);
    EXPECT_FALSE(model.FrameColourEnabled());
    EXPECT_FALSE(model.FillColourEnabled());
    model.OnBoxStyle(1);
    EXPECT_TRUE(model.FrameColourEnabled());
    EXPECT_FALSE(model.FillColourEnabled());
    EXPECT_EQ(told, (std::vector<int>{TextModel::kNoBox, TextModel::kPlain}));
    model.OnFontType(1);
    EXPECT_TRUE(model.AngleAndScaleEnabled());
    model.OnPlacement(1);
    EXPECT_EQ(model.PlacementRadio(), TextModel::kWorld);
    EXPECT_EQ(model.FontTypeRadio(), TextModel::k3DFont);
    EXPECT_EQ(told.size(), 2u) << "font type and placement tell nothing";
    EXPECT_EQ(item.writes, (std::vector<TextProperty>{TextProperty::BoxStyle, TextProperty::BoxStyle,
                                                      TextProperty::FontType, TextProperty::Placement}));
    // A later keystroke keeps the radios chosen.
    Type(TextModel::kInputText, L"x");
    // The keystroke sent every property, so these three hold only if the model kept the radio
    // choices in its own values; the item's Read still gives the opening ones.
    EXPECT_EQ(item.last.outline, 1);
    EXPECT_EQ(item.last.worldAnchored, 1);
    EXPECT_EQ(item.last.boxStyle, 1);
}

TEST(TextDialogOnARendererText, EditingTheStringOfA3DTextKeepsItsAngleAndNoTextGivesTheDefaults)
{
    orva::ScopedScriptedSeams seams;
    CGLText text;
    text.SetOutlineFont(1);
    text.SetAngle(30);
    text.SetScale(4);
    text.SetText(L"Old");
    CGLTextItem item(text);
    int told = 0;
    TextModel model(&item, [&told](int) { ++told; });
    model.Initialise();
    orva::ScriptedControls controls;
    orva::LoadControls(model, controls);
    // The 30 went from the text through the model into the control. The edit below fetches it from
    // there again, so a number lost in formatting would turn up in m_angle.
    EXPECT_EQ(controls.GetText(TextModel::kAngle), L"30");
    controls.SetText(TextModel::kInputText, L"New");
    model.OnEditChanged(TextModel::kInputText, controls);
    EXPECT_EQ(text.GetText(), L"New");
    EXPECT_DOUBLE_EQ(text.m_angle, 30);
    EXPECT_DOUBLE_EQ(text.m_scale, 4);
    EXPECT_EQ(text.m_outline, 1);
    EXPECT_EQ(told, 1);
    model.OnColour(TextModel::kTextColor, 2);
    EXPECT_EQ(text.m_textColor, 0x00FF00u);

    // With no item to read, the model starts from its own defaults, and a choice changes only its
    // own values.
    TextModel unbound(nullptr, nullptr);
    unbound.Initialise();
    const TextProperties& v = unbound.Values();
    EXPECT_EQ(v.fontName, L"HELVETICA");
    EXPECT_EQ(v.fontWeight, 400);
    EXPECT_EQ(v.boxStyle, 2);
    EXPECT_EQ(v.fillColor, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(v.scale, 1.0);
    unbound.OnFontName(0);  // nothing bound: nothing written, nothing fails
    EXPECT_EQ(unbound.Values().fontName, L"Arial Black");
}

TEST(TextDialogFonts, EveryFontNameResolvesThroughFontconfig)
{
    // The result depends on the fonts of the machine. Fontconfig answers an unknown family with
    // its nearest match, so a path alone does not show that the named font is installed.
    CGLGlyphDevice device;
    for (const wchar_t* name : TextModel::FontNames())
        EXPECT_FALSE(device.ResolvedFile(CGLFontSpec{name, 14, 400}).empty()) << orva::Narrow(name);
    // The name a new text carries and the entry shown for it are the same face; another
    // entry is another face.
    const std::string helvetica = device.ResolvedFile(CGLFontSpec{L"Helvetica", 14, 400});
    // Holds because fontconfig compares family names without regard to case. The dialog's list
    // does not, so there "HELVETICA" selects entry 2 only as the default.
    EXPECT_EQ(device.ResolvedFile(CGLFontSpec{L"HELVETICA", 14, 400}), helvetica);
    EXPECT_NE(device.ResolvedFile(CGLFontSpec{L"Times", 14, 400}), helvetica);
}
