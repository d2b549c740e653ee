// The page models of the "Display Options" sheet over scripted controls and a real scene:
// each page loads the objects it edits into its controls, takes the user's edits and
// writes them back on apply, with its refusals and the rules of its buttons.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scripted_seams.h"
#include "render/renderer.h"
#include "render/view/display_contour_page.h"
#include "render/view/display_general_page.h"
#include "render/view/display_legend_page.h"
#include "render/view/display_light_page.h"
#include "render/view/display_mesh_vector_pages.h"
#include "render/view/display_options.h"
#include "render/view/display_rotation_texture_pages.h"
#include "tests/render/render_fixture.h"

namespace {

// Stands in for the view that owns the sheet. It records slider ids in the order they arrive, and
// MakeCurrent only reports success without switching any context itself.
class RecordingHost : public IDisplayOptionsHost {
public:
    void OnDisplayOptionsApplied() override { ++applied; }
    void OnRotationChanged(int sliderId) override { rotations.push_back(sliderId); }
    bool MakeCurrent() override { return true; }
    int applied = 0;
    std::vector<int> rotations;
};

// The pages under test share one set of scripted controls, so opening a page overwrites what the
// previous one left there. The member modified holds the answer of the latest OnControl call only,
// which is why tests check it right after the edit they mean.
class DisplayPagesTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        renderer.Initialize(Device());
        plane = renderer.AddPlaneSet(L"project", 0)->AddPlane(L"key", 0);
        plane->Initialize(L"key", 0, 0);
    }
    // Init, then the user's edits, then the sheet's fetch and store.
    void Open(IParameterPageModel& page) { page.Init(controls); }
    // The text is in the control before the page hears of it, since OnControl reads the new value
    // from controls. Pick and Click keep the same order.
    void Type(IParameterPageModel& page, int id, const std::wstring& text)
    {
        controls.SetText(id, text);
        modified = page.OnControl(id, controls);
    }
    void Pick(IParameterPageModel& page, int id, int state)
    {
        controls.SetState(id, state);
        modified = page.OnControl(id, controls);
    }
    // Flips the state and then notifies. Push buttons go through here too, and for them only the
    // id matters.
    void Click(IParameterPageModel& page, int id)
    {
        controls.SetState(id, controls.GetState(id) ? 0 : 1);
        modified = page.OnControl(id, controls);
    }
    // The && matters: when Fetch refuses the input, Store does not run and the edited object keeps
    // its values.
    bool Apply(IParameterPageModel& page) { return page.Fetch(controls) && page.Store() == 1; }
    // Gives an empty string when no message has been shown, so it can be called at any point of a
    // test.
    std::wstring LastMessage() const
    {
        return seams.messageBox.Calls().empty() ? L"" : seams.messageBox.Calls().back().text;
    }
    // An id that Enables() does not list counts as enabled, so expecting false also proves that
    // the page lists the control.
    bool Enabled(const IParameterPageModel& page, int id) const
    {
        for (const auto& [control, on] : page.Enables())
            if (control == id)
                return on;
        return true;
    }
    CGLText* Title(int k) { return renderer.FindTextSet(L"Title")->FindText(k); }

    // While this object lives, message boxes and the colour chooser are scripted: messages are
    // collected in Calls() and chosen colours come from a queue, so no dialog waits for a user.
    orva::ScopedScriptedSeams seams;
    orva::ScriptedControls controls;
    CGLRenderer renderer;
    CGLStructuredMeshPlane* plane = nullptr;
    RecordingHost host;
    bool modified = false;
};

}

TEST_F(DisplayPagesTest, GeneralPageLoadsFlipsAndAppliesEverySwitch)
{
    // The target is a function and not a stored value because each row is read several times,
    // before and after every apply.
    struct Row {
        int id;
        std::function<int()> target;
    };
    const std::vector<Row> rows = {
        {1102, [&] { return plane->m_showMesh; }},
        {1103, [&] { return plane->m_showBoundary; }},
        {1104, [&] { return plane->m_showShading; }},
        {1105, [&] { return plane->m_showVectors; }},
        {1106, [&] { return plane->m_showContours; }},
        {1107, [&] { return renderer.m_scatterVisible; }},
        {1108, [&] { return renderer.Image()->m_shown; }},
        {1109, [&] { return renderer.Legend()->m_visible; }},
        {1110, [&] { return Title(0)->m_visible; }},
        {1111, [&] { return Title(1)->m_visible; }},
        {1112, [&] { return plane->m_showPolygons; }},
        {1113, [&] { return Global().m_showAxes; }},
        {1114, [&] { return renderer.m_texturesOn; }},
        {1115, [&] { return renderer.m_lightOn; }},
        {1116, [&] { return renderer.m_frameOn; }},
        {1462, [&] { return plane->m_transparentDryArea; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // A new page for each row loads the current state again, so one row's edits cannot hide in
        // the page used for the next.
        CDisplayGeneralPmtModel page(&renderer, plane, &Global());
        Open(page);
        const int before = row.target();
        EXPECT_EQ(controls.GetState(row.id), before ? 1 : 0);
        Click(page, row.id);
        // Only "Transparent dry area" leaves the page unmodified.
        EXPECT_EQ(modified, row.id != 1462);
        ASSERT_TRUE(Apply(page));
        EXPECT_EQ(row.target(), before ? 0 : 1);
        // The other controls still show what was loaded before the click. If applying this switch
        // had changed another target, that target would no longer match its control.
        for (const Row& other : rows) {
            if (other.id != row.id) {
                EXPECT_EQ(controls.GetState(other.id), other.target() ? 1 : 0) << other.id;
            }
        }
        // The second flip uses the same page without reopening it, so a page must survive an apply
        // and accept further edits. It also restores the state for the next row.
        Click(page, row.id);
        ASSERT_TRUE(Apply(page));
        EXPECT_EQ(row.target(), before);
    }
}

TEST_F(DisplayPagesTest, GeneralPageTransparencyAndFontSize)
{
    plane->m_opacity = 0.7f;
    // The list runs from 8 to 28 in steps of 2, which makes 11 entries. A height of 15 falls
    // between two of them and selects the lower one.
    Global().m_fontHeight = 15;
    CDisplayGeneralPmtModel page(&renderer, plane, &Global());
    Open(page);
    EXPECT_EQ(controls.GetText(1374), L"0.7");
    EXPECT_EQ(controls.Items(1460).size(), 11u);
    EXPECT_EQ(controls.Items(1460).back(), L"28");
    EXPECT_EQ(controls.GetState(1460), 3);  // (15 - 8) / 2: "14"
    ASSERT_TRUE(Apply(page));
    EXPECT_EQ(Global().m_fontHeight, 15);  // not picked: the loaded height stays
    EXPECT_FLOAT_EQ(plane->m_opacity, 0.7f);

    // One value lies above and one below the allowed range. Each is refused in Fetch, and the
    // focus goes back to the box so that the user can correct it.
    for (const wchar_t* bad : {L"1.5", L"-0.1"}) {
        Type(page, 1374, bad);
        EXPECT_TRUE(modified);
        EXPECT_FALSE(page.Fetch(controls));
        EXPECT_EQ(LastMessage(), L"Please enter a number between 0 and 1.");
        EXPECT_EQ(controls.FocusedControl(), 1374);
    }
    Type(page, 1374, L"0.25");
    // Index 2 stands for 8 + 2 * 2 = 12, the height expected after apply.
    Pick(page, 1460, 2);
    EXPECT_TRUE(modified);
    ASSERT_TRUE(Apply(page));
    EXPECT_FLOAT_EQ(plane->m_opacity, 0.25f);
    EXPECT_EQ(Global().m_fontHeight, 12);

    // (30 - 8) / 2 = 11 is one past the last index, 10, so nothing is selected.
    Global().m_fontHeight = 30;
    CDisplayGeneralPmtModel tall(&renderer, plane, &Global());
    Open(tall);
    EXPECT_EQ(controls.GetState(1460), -1);
}

TEST_F(DisplayPagesTest, ContourPageDerivesTheOtherQuantityOnApply)
{
    // In mode 0 the level count is typed and the interval derived; in mode 1 it is the other way
    // round. The fields levels and step hold what both must be after apply.
    struct Case {
        int mode;
        const wchar_t *min, *max, *count, *interval;
        int levels;
        double step;
    } cases[] = {
        {1, L"0", L"10", L"15", L"3", 4, 3},        // trunc(10 / 3) + 1
        {0, L"0", L"10", L"11", L"7", 11, 1},       // 10 / (11 - 1)
        {0, L"-5", L"5", L"2", L"1", 2, 10},
        {1, L"0", L"1000000", L"15", L"1", 1000001, 1},  // the most levels an interval may give
        {1, L"0", L"10", L"15", L"20", 1, 20},       // an interval beyond the range: one level
        {0, L"2", L"2", L"5", L"1", 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.count << " " << c.interval);
        CDisplayContourPmtModel page(&renderer, plane);
        Open(page);
        // Neighbouring cases can share a mode, so choosing the mode that is already loaded has to
        // work as well.
        Click(page, c.mode == 0 ? 1114 : 1115);
        EXPECT_TRUE(modified);
        // Only the box of the quantity the user chooses is open; the derived one is closed.
        EXPECT_EQ(Enabled(page, 1120), c.mode == 0);
        EXPECT_EQ(Enabled(page, 1121), c.mode == 1);
        Type(page, 1118, c.min);
        Type(page, 1119, c.max);
        // Both boxes are filled in every case, but the one belonging to the other mode must be
        // ignored. In the first case the typed 15 levels give way to the derived 4.
        Type(page, 1120, c.count);
        Type(page, 1121, c.interval);
        ASSERT_TRUE(Apply(page)) << LastMessage();
        EXPECT_EQ(plane->m_contourSetType, c.mode);
        EXPECT_EQ(plane->m_contourCount, c.levels);
        // The step may come from a division, hence the small tolerance; the ends of the range are
        // stored as typed and compared more strictly.
        EXPECT_NEAR(plane->m_contourStep, c.step, 1e-12);
        EXPECT_DOUBLE_EQ(plane->m_rangeMax, std::stod(c.max));
        EXPECT_DOUBLE_EQ(renderer.m_contourMin, std::stod(c.min));
        EXPECT_DOUBLE_EQ(renderer.m_contourMax, std::stod(c.max));
        // The derived value is shown after apply.
        EXPECT_EQ(controls.GetText(1120), std::to_wstring(c.levels));
    }
}

// The range, the interval and the legend's size read with the legend's digits, never float
// noise that a narrow box cuts; a box left as shown gives back the exact value on apply.
TEST_F(DisplayPagesTest, ShownNumbersTakeTheLegendsDigitsAndComeBackExact)
{
    plane->m_dataMin = 98.559997558593750;
    plane->m_dataMax = 101.88700103759766;
    // The plane's range starts equal to its data range, so the two pairs of boxes must read alike,
    // while the stored doubles have more digits than three decimals can show.
    plane->m_rangeMin = plane->m_dataMin;
    plane->m_rangeMax = plane->m_dataMax;
    plane->m_contourSetType = 1;
    plane->m_contourStep = 0.25592334453876203;
    {
        CDisplayContourPmtModel page(&renderer, plane);
        Open(page);
        const struct {
            int id;
            const wchar_t* shown;
        } boxes[] = {{1116, L"98.560"}, {1117, L"101.887"}, {1118, L"98.560"}, {1119, L"101.887"}, {1121, L"0.256"}};
        for (const auto& box : boxes)
            EXPECT_EQ(controls.GetText(box.id), box.shown) << box.id;
        // Nothing was typed before this apply. Reading the boxes back as text would store 98.56 in
        // place of 98.55999755859375, so an untouched box must not be parsed into the plane.
        ASSERT_TRUE(Apply(page)) << LastMessage();
    }
    // EXPECT_EQ is deliberate here and in the legend check: a comparison with a tolerance could
    // let a rounded value pass.
    EXPECT_EQ(plane->m_rangeMin, 98.559997558593750);
    EXPECT_EQ(plane->m_rangeMax, 101.88700103759766);
    EXPECT_EQ(plane->m_contourStep, 0.25592334453876203);

    CGLPlotLegend& legend = *renderer.Legend();
    legend.m_width = 0.20909090909090908;
    legend.m_height = 0.6;
    {
        CDisplayLegendPmtModel page(&legend);
        Open(page);
        EXPECT_EQ(controls.GetText(1150), L"0.209");
        EXPECT_EQ(controls.GetText(1151), L"0.600");
        // Only the height is edited. It takes the typed 0.5, while the width shown as 0.209 has to
        // keep its full precision.
        Type(page, 1151, L"0.5");
        ASSERT_TRUE(Apply(page));
    }
    EXPECT_EQ(legend.m_width, 0.20909090909090908);
    EXPECT_EQ(legend.m_height, 0.5);
}

TEST_F(DisplayPagesTest, ContourPageRefusesLevelsItCannotDraw)
{
    // The lower bound for the interval depends on this range: 10 / (1000001 - 1) = 1e-05, the
    // number that appears in the message. Changing the range here changes the expected text.
    plane->m_rangeMin = 0;
    plane->m_rangeMax = 10;
    const std::wstring intervalMessage = L"Please enter a number between 1e-05 and 1.79769313486232e+308.";
    struct Case {
        int mode;
        int control;
        const wchar_t* text;
        std::wstring message;
    } cases[] = {
        {0, 1120, L"1", L"Please enter an integer between 2 and 1000001."},
        {0, 1120, L"1000002", L"Please enter an integer between 2 and 1000001."},
        {0, 1120, L"-4", L"Please enter an integer between 2 and 1000001."},
        {1, 1121, L"0", intervalMessage},
        {1, 1121, L"-2", intervalMessage},
        {1, 1121, L"1e-06", intervalMessage},  // ten million levels
        {0, 1355, L"11", L"Please enter an integer between 0 and 10."},
        {1, 1355, L"-1", L"Please enter an integer between 0 and 10."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.control << " " << c.text);
        // Set again for each case so that the check after the refused Fetch is not affected by an
        // earlier case. Store is not called, so the count must still be 15.
        plane->m_contourCount = 15;
        CDisplayContourPmtModel page(&renderer, plane);
        Open(page);
        Click(page, c.mode == 0 ? 1114 : 1115);
        // The label digits are checked in either mode, so the last two cases reach the same
        // message from different ones.
        Type(page, c.control, c.text);
        EXPECT_FALSE(page.Fetch(controls));
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(controls.FocusedControl(), c.control);
        EXPECT_EQ(plane->m_contourCount, 15);
    }
    // In mode 1 with equal minimum and maximum any interval above 0 gives one level.
    CDisplayContourPmtModel flat(&renderer, plane);
    Open(flat);
    Click(flat, 1115);
    Type(flat, 1118, L"3");
    Type(flat, 1119, L"3");
    // With equal ends the range gives no positive lower bound, yet zero itself stays refused
    // because 0 / 0 yields no level count.
    Type(flat, 1121, L"0");
    EXPECT_FALSE(flat.Fetch(controls));
    // Very small but above zero: trunc(0 / 1e-300) + 1 = 1 level.
    Type(flat, 1121, L"1e-300");
    ASSERT_TRUE(Apply(flat));
    EXPECT_EQ(plane->m_contourCount, 1);
}

TEST_F(DisplayPagesTest, ContourPageRangeColoursAndLabels)
{
    // The data range of -2 to 8 is wider than the contour range of 0 to 5, so a reset can be told
    // from leaving the range alone.
    plane->m_dataMin = -2;
    plane->m_dataMax = 8;
    plane->m_rangeMin = 0;
    plane->m_rangeMax = 5;
    plane->m_contourColor = 0x123456;  // not in the list
    plane->m_contourLineWidth = 2.5f;  // not a whole number
    CGLTextSet& labels = *plane->ContourLabels();
    // Two labels with different text colours make it visible which one the page reads, and that a
    // new colour later reaches both.
    for (int k = 0; k < 2; ++k) {
        CGLText* label = labels.AddText(Device(), L"1.0", k);
        label->SetBoxStyle(2);
        label->SetTextColor(k == 0 ? 0x00C000 : 0x0000FF);  // the last label's colour is shown
        label->SetFillColor(0xFFFFFF);
    }
    {
        CDisplayContourPmtModel page(&renderer, plane);
        Open(page);
        EXPECT_EQ(controls.GetText(1116), L"-2.000");
        // The data range is shown for information only, so its two boxes are closed.
        EXPECT_FALSE(Enabled(page, 1116));
        EXPECT_FALSE(Enabled(page, 1117));
        // The lists hold 16 named colours, at 0 to 15. Index 16 is the extra entry: "Custom" for a
        // contour colour that is not among them, "No Color" for the label fill.
        EXPECT_EQ(controls.GetState(1127), 16);
        EXPECT_EQ(controls.Items(1127)[16], L"Custom");
        EXPECT_EQ(controls.GetState(1129), 12);  // "Bright Red"
        EXPECT_EQ(controls.GetState(1130), 15);  // "White"
        EXPECT_EQ(controls.Items(1130)[16], L"No Color");
        EXPECT_EQ(controls.Items(1124).size(), 500u);
        // The widths are whole numbers, so 2.5 has no entry and nothing is selected. The check
        // after apply shows that an empty selection leaves the width as it was.
        EXPECT_EQ(controls.GetState(1124), -1);
        EXPECT_EQ(controls.Items(1123), (std::vector<std::wstring>{L"Line", L"Flood", L"Flood + Line"}));
        Type(page, 1355, L"2");
        EXPECT_FALSE(modified);  // the digit number marks nothing
        Click(page, 1360);
        EXPECT_FALSE(modified);  // nor the keep box
        Pick(page, 1129, 1);     // "Blue"
        // The button copies the data range into the edit boxes. The plane receives it on the apply
        // below.
        Click(page, 1122);       // "Reset Range"
        EXPECT_TRUE(modified);
        EXPECT_EQ(controls.GetText(1118), L"-2.000");
        ASSERT_TRUE(Apply(page));
    }
    EXPECT_DOUBLE_EQ(plane->m_rangeMin, -2);
    EXPECT_DOUBLE_EQ(plane->m_rangeMax, 8);
    // The index on "Custom" is not a colour to store; a colour nobody changed keeps its value.
    EXPECT_EQ(plane->m_contourColor, 0x123456u);
    EXPECT_FLOAT_EQ(plane->m_contourLineWidth, 2.5f);
    // The digits and the keep flag are stored by Apply even though changing them did not mark the
    // page as modified.
    EXPECT_EQ(plane->m_contourLabelDigits, 2);
    EXPECT_EQ(plane->m_keepRange, 1);
    for (CGLText* label : labels.TextsByIndex()) {
        // Colours have red in the low byte, so the picked "Blue" is 0xC00000.
        EXPECT_EQ(label->m_textColor, 0xC00000u);
        EXPECT_EQ(label->m_boxStyle, 2);  // a colour chosen keeps the box
    }
    {
        CDisplayContourPmtModel page(&renderer, plane);
        Open(page);
        // Removes the box by setting the style to 0. The fill colour is not touched and stays
        // white.
        Pick(page, 1130, 16);  // "No Color"
        // The list starts at 1, so index 4 means a width of 5.
        Pick(page, 1124, 4);
        // With varied colours the single colour has no effect, so both its list and its chooser
        // button are closed.
        Pick(page, 1126, 1);   // "Varied Color"
        EXPECT_FALSE(Enabled(page, 1127));
        EXPECT_FALSE(Enabled(page, 1128));
        Pick(page, 1123, 2);
        ASSERT_TRUE(Apply(page));
    }
    for (CGLText* label : labels.TextsByIndex()) {
        EXPECT_EQ(label->m_boxStyle, 0);
        EXPECT_EQ(label->m_fillColor, 0xFFFFFFu);
    }
    EXPECT_FLOAT_EQ(plane->m_contourLineWidth, 5.0f);
    EXPECT_EQ(plane->m_contourColorType, 1);
    EXPECT_EQ(plane->m_contourPlotType, 2);
    {
        CDisplayContourPmtModel page(&renderer, plane);
        Open(page);
        EXPECT_EQ(controls.GetState(1124), 4);
        // The colour is queued before the click because the page asks the chooser while it handles
        // the button.
        seams.colourChooser.QueueColour(0x336699);
        Click(page, 1128);
        EXPECT_TRUE(modified);
        // The chooser opens on the plane's current colour, even though the list can only say
        // "Custom".
        EXPECT_EQ(seams.colourChooser.Initials().back(), 0x123456);
        EXPECT_EQ(controls.GetState(1127), 16);  // the list does not follow
        // Choosing a fill colour changes m_fillColor alone. The box style went to 0 in the
        // previous step and nothing here turns it on again.
        Pick(page, 1130, 3);  // a colour again: the box stays off
        ASSERT_TRUE(Apply(page));
    }
    EXPECT_EQ(plane->m_contourColor, 0x336699u);
    for (CGLText* label : labels.TextsByIndex()) {
        EXPECT_EQ(label->m_boxStyle, 0);
        EXPECT_EQ(label->m_fillColor, 0xC0C000u);
    }
}

TEST_F(DisplayPagesTest, MeshPageWidthsAndColours)
{
    // A fractional width, a listed width and an unlisted colour cover the three ways a list can
    // load: no selection, index 7 - 1 = 6, and the custom entry at 16.
    plane->m_meshLineWidth = 2.5f;
    plane->m_boundaryLineWidth = 7;
    plane->m_boundaryColor = 0x010203;
    {
        CDisplayMeshBndPmtModel page(plane);
        Open(page);
        EXPECT_EQ(controls.GetState(1103), -1);
        EXPECT_EQ(controls.GetState(1108), 6);
        EXPECT_EQ(controls.Items(1108).front(), L"1");
        EXPECT_EQ(controls.Items(1108).back(), L"500");
        EXPECT_EQ(controls.GetState(1109), 16);
        EXPECT_EQ(controls.GetState(1104), 0);   // black
        EXPECT_EQ(controls.GetState(1111), 16);  // the default frame colour is not listed
        EXPECT_EQ(controls.GetState(1106), 1);
        EXPECT_TRUE(Enabled(page, 1104));
        // Switching the mesh to varied colours closes the colour list and its button.
        Pick(page, 1107, 1);
        EXPECT_TRUE(modified);
        EXPECT_FALSE(Enabled(page, 1104));
        EXPECT_FALSE(Enabled(page, 1105));
        // The list is closed by now, but the pick is still taken and stored, so a later return to
        // a constant colour finds it.
        Pick(page, 1104, 5);
        // The last entry, index 499, is a width of 500.
        Pick(page, 1108, 499);
        seams.colourChooser.QueueColour(0x445566);
        Click(page, 1112);
        // An empty optional plays a cancelled chooser: the page must report no change and the
        // boundary colour must stay 0x010203.
        seams.colourChooser.QueueColour(std::nullopt);  // cancelled
        Click(page, 1110);
        EXPECT_FALSE(modified);
        ASSERT_TRUE(Apply(page));
    }
    // No width was picked for the mesh, so the value that the list could not show is kept.
    EXPECT_FLOAT_EQ(plane->m_meshLineWidth, 2.5f);
    EXPECT_EQ(plane->m_meshColorType, 1);
    EXPECT_EQ(plane->m_meshColor, 0xC000C0u);
    EXPECT_FLOAT_EQ(plane->m_boundaryLineWidth, 500);
    EXPECT_EQ(plane->m_boundaryColor, 0x010203u);
    EXPECT_EQ(plane->m_frameColor, 0x445566u);
}

TEST_F(DisplayPagesTest, VectorPageTableOfEditsAndItsBounds)
{
    // The head length is stored as a fraction and shown as a percentage: 0.2 reads as 20, and the
    // 25 typed below is stored as 0.25.
    plane->m_headLength = 0.2;
    CDisplayVectorPmtModel page(plane);
    Open(page);
    EXPECT_EQ(controls.GetText(1137), L"20");
    EXPECT_EQ(controls.GetState(1129), 1);  // "Scale vectors to velocity"
    EXPECT_EQ(controls.GetState(1134), 1);  // "Constant Color"
    EXPECT_EQ(controls.GetState(1145), 1);  // blue 192
    EXPECT_EQ(controls.GetState(1136), 2);

    // The column expected can differ from the typed text: the head length is divided by 100, and
    // skips below 1 are raised to 1.
    struct Row {
        int id;
        const wchar_t* text;
        std::function<double()> target;
        double expected;
    };
    const std::vector<Row> rows = {
        {1135, L"2.5", [&] { return plane->m_vectorScale; }, 2.5},
        {1137, L"25", [&] { return plane->m_headLength; }, 0.25},
        {1138, L"35", [&] { return plane->m_headAngle; }, 35},
        {1141, L"4", [&] { return plane->m_vectorLineWidth; }, 4},
        {1139, L"0", [&] { return plane->m_vectorSkipI; }, 1},
        {1140, L"-3", [&] { return plane->m_vectorSkipJ; }, 1},
        {1552, L"0.75", [&] { return plane->m_streamStepFactor; }, 0.75},
        {1553, L"100", [&] { return plane->m_streamPointSpacing; }, 100},
        {1142, L"6", [&] { return plane->m_streamLineWidth; }, 6},
    };
    // All the boxes are filled before a single apply, so the targets are checked together and a
    // value written to the wrong field would be noticed.
    for (const Row& row : rows) {
        Type(page, row.id, row.text);
        EXPECT_TRUE(modified) << row.id;
    }
    // Choosing uniform size sets m_vectorType to 0, and the two varied-colour choices close the
    // colour controls that go with them.
    Pick(page, 1130, 1);  // "Uniform vector size"
    Pick(page, 1133, 1);  // "Varied Color"
    EXPECT_FALSE(Enabled(page, 1131));
    EXPECT_FALSE(Enabled(page, 1132));
    Pick(page, 1143, 1);
    EXPECT_FALSE(Enabled(page, 1145));
    Pick(page, 1136, 1);
    ASSERT_TRUE(Apply(page));
    for (const Row& row : rows)
        EXPECT_DOUBLE_EQ(row.target(), row.expected) << row.id;
    EXPECT_EQ(plane->m_vectorType, 0);
    EXPECT_EQ(plane->m_vectorColorType, 1);
    EXPECT_EQ(plane->m_streamColorType, 1);
    EXPECT_EQ(plane->m_headType, 1);

    // A fresh page reads the plane again, so its box shows the stored 1 and not the 0 that was
    // typed.
    CDisplayVectorPmtModel again(plane);
    Open(again);
    EXPECT_EQ(controls.GetText(1139), L"1");  // the raised skip is shown
    // These sit just outside the bounds. The bounds themselves are accepted: 100 in the table
    // above and 2 below.
    for (const wchar_t* bad : {L"1", L"101"}) {
        Type(again, 1553, bad);
        EXPECT_FALSE(again.Fetch(controls));
        EXPECT_EQ(LastMessage(), L"Please enter an integer between 2 and 100.");
    }
    Type(again, 1553, L"2");
    ASSERT_TRUE(Apply(again));
    EXPECT_EQ(plane->m_streamPointSpacing, 2);
}

TEST_F(DisplayPagesTest, LegendPageFlagsSchemesAndApply)
{
    CGLPlotLegend& legend = *renderer.Legend();
    // The invert flag and the order flag disagree on purpose. The box 1359 then loads as 0, so it
    // shows m_reverseOrder.
    legend.m_invert = 1;
    legend.m_reverseOrder = 0;
    // None of the three box radios stands for style 5, so all of them load as off, and an apply
    // without a pick must not replace the style.
    legend.m_boxStyle = 5;
    legend.m_colorScheme = 1;
    // The font list runs from 8 to 24 in steps of 2, so 16 is at (16 - 8) / 2 = 4.
    legend.m_fontSize = 16;
    {
        CDisplayLegendPmtModel page(&legend);
        Open(page);
        EXPECT_EQ(controls.GetState(1359), 0);
        EXPECT_EQ(controls.GetState(1463), 1);
        EXPECT_EQ(controls.Items(1463)[1], L"Rainbow Color Map");
        EXPECT_EQ(controls.Items(1463).size(), 8u);
        EXPECT_EQ(controls.GetState(1358), 4);  // "16"
        EXPECT_EQ(controls.Items(1358).back(), L"24");
        for (int id : {1146, 1147, 1148})
            EXPECT_EQ(controls.GetState(id), 0) << id;
        EXPECT_EQ(controls.GetState(1143), 1);  // vertical
        EXPECT_EQ(controls.GetState(1144), 1);  // contour colours
        // Two clicks return the box to 0 but still count as an edit. The apply then writes that 0
        // to both flags, which clears m_invert.
        Click(page, 1359);
        Click(page, 1359);
        EXPECT_TRUE(modified);
        ASSERT_TRUE(Apply(page));
    }
    EXPECT_EQ(legend.m_reverseOrder, 0);
    EXPECT_EQ(legend.m_invert, 0);
    EXPECT_EQ(legend.m_boxStyle, 5);  // no radio picked: the style stays
    {
        CDisplayLegendPmtModel page(&legend);
        Open(page);
        // This pass changes nearly everything on the page in one go: layout, colour type, box
        // style, fill, size, decimals, font, scheme and order.
        Pick(page, 1142, 1);
        Pick(page, 1145, 1);
        Pick(page, 1148, 1);
        Pick(page, 1149, 10);
        Type(page, 1150, L"40");
        Type(page, 1151, L"220");
        Type(page, 1152, L"5");
        // Index 8 is the last entry: 8 + 8 * 2 = 24.
        Pick(page, 1358, 8);
        Pick(page, 1463, 6);
        Click(page, 1359);
        ASSERT_TRUE(Apply(page));
    }
    EXPECT_EQ(legend.m_horizontal, 1);
    EXPECT_EQ(legend.m_colorType, 1);
    EXPECT_EQ(legend.m_boxStyle, 2);
    EXPECT_EQ(legend.m_fillColor, 0x00FF00u);
    EXPECT_DOUBLE_EQ(legend.m_width, 40);
    EXPECT_DOUBLE_EQ(legend.m_height, 220);
    EXPECT_EQ(legend.m_decimals, 5);
    EXPECT_EQ(legend.m_fontSize, 24);
    EXPECT_EQ(legend.m_colorScheme, 6);
    // One box drives both flags, so they agree again whatever they were before.
    EXPECT_EQ(legend.m_reverseOrder, 1);
    EXPECT_EQ(legend.m_invert, 1);
}

TEST_F(DisplayPagesTest, RotationSlidersTurnTheSceneWhileTheyMove)
{
    renderer.m_view2D = 0;
    // The slider holds whole degrees and drops the fraction, while the text box shows the angle in
    // full.
    renderer.m_rotationX = 30.7;
    CDisplay3DPmtModel page(&renderer, &host);
    Open(page);
    EXPECT_EQ(controls.GetState(1160), 30);
    EXPECT_EQ(controls.GetText(1156), L"30.7");
    EXPECT_EQ(controls.Items(1163).size(), 7u);
    EXPECT_EQ(controls.GetState(1163), 0);
    EXPECT_TRUE(Enabled(page, 1161));

    // A moved slider goes straight to the renderer and tells the host which slider it was, so the
    // scene turns before any apply.
    Pick(page, 1161, -45);
    EXPECT_TRUE(modified);
    EXPECT_DOUBLE_EQ(renderer.m_rotationY, -45);  // before any apply
    EXPECT_EQ(controls.GetText(1157), L"-45");
    EXPECT_EQ(host.rotations, std::vector<int>{1161});
    EXPECT_EQ(page.MovedSlider(), 1161);

    // A typed angle takes effect on apply, beyond the sliders' range too.
    Type(page, 1158, L"200");
    EXPECT_TRUE(modified);
    EXPECT_EQ(controls.GetState(1162), 0);
    EXPECT_DOUBLE_EQ(renderer.m_rotationZ, 0);
    ASSERT_TRUE(Apply(page));
    EXPECT_DOUBLE_EQ(renderer.m_rotationZ, 200);

    // A preset fills in all three angles, but like typed text it waits for Apply. Afterwards the
    // 200 and the -45 from earlier are replaced by 0.
    Pick(page, 1163, 6);  // "-XZ Plane"
    EXPECT_TRUE(modified);
    EXPECT_EQ(controls.GetState(1160), -90);
    EXPECT_DOUBLE_EQ(renderer.m_rotationX, 30.7);  // the renderer waits for apply
    ASSERT_TRUE(Apply(page));
    EXPECT_DOUBLE_EQ(renderer.m_rotationX, -90);
    EXPECT_DOUBLE_EQ(renderer.m_rotationY, 0);
    EXPECT_DOUBLE_EQ(renderer.m_rotationZ, 0);

    // In a 2D view every rotation control is closed, and an apply must leave the stored angles
    // alone, so X is still -90 from the step before.
    renderer.m_view2D = 1;
    CDisplay3DPmtModel flat(&renderer, &host);
    Open(flat);
    for (int id : {1156, 1157, 1158, 1160, 1161, 1162, 1163})
        EXPECT_FALSE(Enabled(flat, id)) << id;
    ASSERT_TRUE(Apply(flat));
    EXPECT_DOUBLE_EQ(renderer.m_rotationX, -90);
}

TEST_F(DisplayPagesTest, TexturesPageChoosesPerObjectAndSwitchesOff)
{
    // Bed and water start with different kinds, so the list and the preview have to change when
    // the object does.
    renderer.m_bedTextureKind = 2;
    renderer.m_waterTextureKind = 3;
    CDisplayTexturePmtModel page(&renderer, &host);
    Open(page);
    EXPECT_EQ(controls.Items(1539), (std::vector<std::wstring>{L"Bed", L"Water"}));
    EXPECT_EQ(controls.GetState(1551), 2);
    EXPECT_EQ(page.ShownPreview(), 350);
    // The texture list is shared by both objects. Choosing the other object loads that object's
    // kind into it, which is not an edit and leaves the page unmodified.
    Pick(page, 1539, 1);
    EXPECT_FALSE(modified);
    EXPECT_EQ(controls.GetState(1551), 3);
    EXPECT_EQ(page.ShownPreview(), 421);
    Pick(page, 1551, 6);  // "No Texture" for water
    EXPECT_FALSE(modified);
    EXPECT_EQ(page.ShownPreview(), 0);
    // One apply writes both objects, including the one not currently shown: the bed keeps kind 2
    // and stays on.
    ASSERT_TRUE(Apply(page));
    EXPECT_EQ(renderer.m_waterTextureKind, 6);
    // Switching off takes two fields: the kind stores the list index 6, and the separate flag
    // becomes 0.
    EXPECT_EQ(renderer.m_waterTextureOn, 0);
    EXPECT_EQ(renderer.m_bedTextureKind, 2);
    EXPECT_EQ(renderer.m_bedTextureOn, 1);
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    // Each of the six real textures has a preview bitmap for both objects; only "No Texture" shows
    // 0.
    for (int choice = 0; choice < 6; ++choice) {
        EXPECT_NE(CDisplayTexturePmtModel::PreviewBitmap(0, choice), 0);
        EXPECT_NE(CDisplayTexturePmtModel::PreviewBitmap(1, choice), 0);
    }
}

TEST_F(DisplayPagesTest, LightPageValuesSwatchesAndRanges)
{
    CDisplayLightModel page(&renderer, &host);
    Open(page);
    EXPECT_EQ(controls.GetText(1564), L"0.5");
    EXPECT_EQ(controls.GetText(1570), L"0.35");
    EXPECT_EQ(controls.GetText(1576), L"110");
    // A swatch scales each value to 255 and drops the fraction: 0.5 * 255 = 127.5 gives 0x7F, and
    // 0.35 * 255 = 89.25 gives 0x59.
    EXPECT_EQ(page.Swatch(0), 0x7F7F7Fu);
    EXPECT_EQ(page.Swatch(2), 0x595959u);

    // Pure red for "Diffuse Light".
    seams.colourChooser.QueueColour(0x0000FF);
    Click(page, 1574);
    EXPECT_TRUE(modified);
    EXPECT_EQ(seams.colourChooser.Initials().back(), 0x7F7F7F);
    EXPECT_EQ(page.Swatch(1), 0x0000FFu);
    EXPECT_EQ(controls.GetText(1567), L"1");
    EXPECT_EQ(controls.GetText(1568), L"0");

    Type(page, 1572, L"1");  // specular blue: its swatch follows as typed
    EXPECT_TRUE(modified);
    // Blue is the high byte of the colour, so only that part changes, to FF, while red and green
    // stay at 59.
    EXPECT_EQ(page.Swatch(2), 0xFF5959u);

    // Every value is range-checked, the ambient red and the diffuse green too.
    for (int id : {1564, 1568, 1571}) {
        // The message is expected right after typing, before any Fetch. Each box then returns to
        // 0.5 so that the final apply is not refused, which is also why the diffuse green ends at
        // 0.5 and not at the 0 from the chooser.
        Type(page, id, L"1.5");
        EXPECT_EQ(LastMessage(), L"Please enter a number between 0 and 1.") << id;
        Type(page, id, L"0.5");
    }
    // These lie just outside 1 to 128. The shininess must be a whole number, so it has its own
    // message.
    for (const wchar_t* bad : {L"0", L"129"}) {
        Type(page, 1576, bad);
        EXPECT_FALSE(page.Fetch(controls));
        EXPECT_EQ(LastMessage(), L"Please enter an integer between 1 and 128.");
    }
    Type(page, 1576, L"64");
    ASSERT_TRUE(Apply(page));
    EXPECT_FLOAT_EQ(renderer.m_lightDiffuse[0], 1);
    EXPECT_FLOAT_EQ(renderer.m_lightDiffuse[1], 0.5f);
    EXPECT_FLOAT_EQ(renderer.m_lightSpecular[2], 1);
    // The fourth ambient value was not edited in this test and stays 1.
    EXPECT_FLOAT_EQ(renderer.m_lightAmbient[3], 1);
    EXPECT_EQ(renderer.m_shininess, 64);
    // The lighting is set up at once.
    GLfloat diffuse[4] = {};
    // Read back from OpenGL and not from the renderer's fields, so this fails if Apply stores the
    // numbers but does not pass them on.
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    EXPECT_FLOAT_EQ(diffuse[0], 1);
    EXPECT_FLOAT_EQ(diffuse[1], 0.5f);
    GLint shininess = 0;
    glGetMaterialiv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_EQ(shininess, 64);
}
