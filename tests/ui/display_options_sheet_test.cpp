// The "Display Options" sheet on the example's scene: opened from "Options...", from the
// legend's double click and on every start page, with OK, Apply and Cancel pressed as
// button events and a rotation slider moved.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include "platform/dialog_seam.h"
#include "render/renderer.h"
#include "render/view/display_options.h"
#include "shell/ps_display_pmt.h"
#include "tests/ui/example_view.h"
#include "tools/interaction_modes.h"

namespace {

// Each test hands User a script and then opens the sheet by a command, a double click or a direct
// call. The scripted dialog builds the real sheet on the view's request, runs the script on it and
// turns the state it is left in into the dialog's answer. The script runs inside the call that
// opens the sheet, so what it captures by reference is read once that call has returned. Controls
// are looked up on the active page, so a script has to switch to a page before it works that
// page's edits.
class DisplayOptionsSheetTest : public ExampleViewTest {
protected:
    void SetUp() override
    {
        ExampleViewTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so this test must stop
        // here too, before the view is used.
        if (HasFatalFailure())
            return;
        ASSERT_EQ(view->Global().m_geometryLoaded, 1);
        ASSERT_NE(view->m_current2dPlane, nullptr);
    }
    // The real sheet, shown modeless on each request and driven by `script`, which ends it.
    void User(std::function<void(CPSDisplayPmt&)> script)
    {
        // Assignment alone would build the new scripted dialog while the old one still lives and
        // destroy the old one last; the reset keeps the two from overlapping.
        user.reset();
        user = std::make_unique<orva::ScriptedDialog<DisplayOptionsRequest>>([this, script](DisplayOptionsRequest& r) {
            auto* sheet = new CPSDisplayPmt(frame, r);
            sheet->Show();
            orva::test::PumpEvents();
            script(*sheet);
            // Read before the sheet is destroyed. A sheet still shown, as after a refused OK, is
            // answered as Cancel, whatever its return code.
            const bool ok = !sheet->IsShown() && sheet->GetReturnCode() == wxID_OK;
            // Destroy on a top-level window leaves the deletion to the event loop, so events are
            // pumped for it to happen before the next sheet opens.
            sheet->Destroy();
            orva::test::PumpEvents(1);
            return ok ? orva::kDialogOk : orva::kDialogCancel;
        });
    }
    // The event is handled by the sheet itself, not sent through the button, so a disabled button
    // would not stop it; a test that cares checks IsEnabled itself.
    static void Press(CPSDisplayPmt& sheet, int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(sheet.FindWindow(id));
        sheet.ProcessWindowEvent(event);
        orva::test::PumpEvents(2);
    }
    // The event starts at the control and, being a command event, travels up to the page that
    // handles it. A missing control fails the test but leaves only this function; the script goes
    // on.
    static void PressOnPage(CPSDisplayPmt& sheet, int id)
    {
        wxWindow* button = sheet.ActivePage()->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
        orva::test::PumpEvents(1);
    }
    // Null when the active page has no text control with that id; the callers use the result
    // unchecked, so the right page must be active first.
    static wxTextCtrl* Edit(CPSDisplayPmt& sheet, int id)
    {
        return dynamic_cast<wxTextCtrl*>(sheet.ActivePage()->FindWindow(id));
    }
    // Counts the runs of the latest script only, as User makes a new object each time: after eight
    // sheets in the loop and one more, the first test still expects 1.
    int Runs() const { return user ? user->Runs() : 0; }

    // A member of the derived fixture, so it goes before the base fixture's members, which its
    // script reaches through this.
    std::unique_ptr<orva::ScriptedDialog<DisplayOptionsRequest>> user;
};

}

TEST_F(DisplayOptionsSheetTest, EveryStartPageAndEveryPageWindow)
{
    // Indexed by the start value, holding the page index expected: 1 opens index 2 and 2 opens
    // index 1, while 3 to 5 open their own. No start value leads to index 6.
    const int expected[] = {0, 2, 1, 3, 4, 5, 7, 0};  // 6 opens on Light, 7 on General
    for (int start = 0; start < 8; ++start) {
        int active = -1;
        wxString caption;
        User([&](CPSDisplayPmt& sheet) {
            active = sheet.ActivePageIndex();
            caption = sheet.ActivePage()->Caption();
            EXPECT_TRUE(sheet.ActivePage()->IsCreated());
            Press(sheet, wxID_CANCEL);
        });
        EXPECT_FALSE(view->RunDisplayOptions(start, view->m_current2dPlane));
        EXPECT_EQ(active, expected[start]) << start;
        EXPECT_EQ(caption, wxString(DisplayPages()[static_cast<std::size_t>(expected[start])].caption));
    }

    // Every page made from its template; the Light page's swatch and the texture preview.
    CGLRenderer& renderer = *view->m_renderer;
    User([&](CPSDisplayPmt& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Display Options");
        EXPECT_EQ(sheet.PageCount(), 8);
        for (int i = 0; i < sheet.PageCount(); ++i) {
            EXPECT_TRUE(sheet.SetActivePage(i)) << i;
            orva::test::PumpEvents(1);
        }
        // Red is the low byte of this colour value, so 0x0000FF must show as (255, 0, 0) in the
        // swatch and, after OK, as 1 for red and 0 for green in the diffuse light.
        seams.colourChooser.QueueColour(0x0000FF);
        PressOnPage(sheet, 1574);
        EXPECT_EQ(sheet.ActivePage()->FindWindow(1562)->GetBackgroundColour(), wxColour(255, 0, 0));
        EXPECT_EQ(Edit(sheet, 1567)->GetValue(), "1");
        sheet.SetActivePage(static_cast<int>(DisplayPage::Textures));
        auto* preview = dynamic_cast<wxStaticBitmap*>(sheet.ActivePage()->FindWindow(1550));
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->GetBitmap().IsOk());
        Press(sheet, wxID_OK);
        EXPECT_FALSE(sheet.IsShown());
    });
    Command(32960);
    EXPECT_EQ(Runs(), 1);
    EXPECT_FLOAT_EQ(renderer.m_lightDiffuse[0], 1);
    EXPECT_FLOAT_EQ(renderer.m_lightDiffuse[1], 0);
    EXPECT_EQ(renderer.Legend()->m_levelCount, view->m_current2dPlane->m_contourCount);
}

TEST_F(DisplayOptionsSheetTest, OkWithABadDigitNumberStaysOnContourAndAppliesNothing)
{
    CGLStructuredMeshPlane& plane = *view->m_current2dPlane;
    const int mesh = plane.m_showMesh;
    const double rangeMin = plane.m_rangeMin;
    const int digits = plane.m_contourLabelDigits;
    bool stayed = false;
    User([&](CPSDisplayPmt& sheet) {
        auto* meshBox = dynamic_cast<wxCheckBox*>(sheet.ActivePage()->FindWindow(1102));
        ASSERT_NE(meshBox, nullptr);
        // Flipped rather than set, so that it is a real change whatever the plane's state; applied
        // by mistake, it would show in m_showMesh.
        meshBox->SetValue(!meshBox->GetValue());
        ASSERT_TRUE(sheet.SetActivePage(static_cast<int>(DisplayPage::Contour)));
        Edit(sheet, 1118)->SetValue("-123");
        // One above the limit of 10. The edits before it are acceptable, so the test shows that OK
        // checks the digits before any page's values reach the plane.
        Edit(sheet, 1355)->SetValue("11");
        Press(sheet, wxID_OK);
        stayed = sheet.IsShown() && sheet.ActivePageIndex() == static_cast<int>(DisplayPage::Contour);
        EXPECT_EQ(seams.messageBox.Texts().back(), L"Please enter an integer between 0 and 10.");
        EXPECT_EQ(plane.m_showMesh, mesh);
        EXPECT_DOUBLE_EQ(plane.m_rangeMin, rangeMin);
        Press(sheet, wxID_CANCEL);
    });
    Command(32960);
    EXPECT_EQ(Runs(), 1);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(plane.m_showMesh, mesh);
    EXPECT_DOUBLE_EQ(plane.m_rangeMin, rangeMin);
    EXPECT_EQ(plane.m_contourLabelDigits, digits);
}

TEST_F(DisplayOptionsSheetTest, ApplyThenCancelKeepsTheLegend)
{
    CGLPlotLegend& legend = *view->m_renderer->Legend();
    int drawsAtApply = -1;
    User([&](CPSDisplayPmt& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(static_cast<int>(DisplayPage::Legend)));
        EXPECT_FALSE(sheet.FindWindow(CSheetBase::kApplyId)->IsEnabled());
        Edit(sheet, 1151)->SetValue("210");  // the user's typing marks the page
        Edit(sheet, 1152)->SetValue("5");
        EXPECT_TRUE(sheet.FindWindow(CSheetBase::kApplyId)->IsEnabled());
        // A redraw is counted by the wait cursor it begins; the difference is taken around the
        // press alone, so earlier redraws do not count.
        const int draws = seams.waitCursor.m_begins;
        Press(sheet, CSheetBase::kApplyId);
        drawsAtApply = seams.waitCursor.m_begins - draws;
        EXPECT_DOUBLE_EQ(legend.m_height, 210);
        EXPECT_FALSE(sheet.FindWindow(CSheetBase::kApplyId)->IsEnabled());
        Press(sheet, wxID_CANCEL);
        EXPECT_FALSE(sheet.IsShown());
    });
    Command(32960);
    EXPECT_EQ(Runs(), 1);
    EXPECT_GE(drawsAtApply, 1);  // the view redrew on Apply
    // Cancel after Apply drops only what was typed since: the applied height and decimals stay.
    EXPECT_DOUBLE_EQ(legend.m_height, 210);
    EXPECT_EQ(legend.m_decimals, 5);
}

TEST_F(DisplayOptionsSheetTest, ASliderMoveRedrawsTheViewAtOnce)
{
    CGLRenderer& renderer = *view->m_renderer;
    renderer.m_view2D = 0;
    int draws = -1;
    User([&](CPSDisplayPmt& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(static_cast<int>(DisplayPage::Rotation3D)));
        auto* slider = dynamic_cast<wxSlider*>(sheet.ActivePage()->FindWindow(1161));
        ASSERT_NE(slider, nullptr);
        EXPECT_TRUE(slider->IsEnabled());
        EXPECT_EQ(slider->GetMin(), -180);
        EXPECT_EQ(slider->GetMax(), 180);
        // SetValue moves the slider without sending an event, so the move is sent by hand below,
        // carrying the same value.
        slider->SetValue(40);
        wxCommandEvent moved(wxEVT_SLIDER, 1161);
        moved.SetInt(40);
        moved.SetEventObject(slider);
        const int before = seams.waitCursor.m_begins;
        slider->ProcessWindowEvent(moved);
        draws = seams.waitCursor.m_begins - before;
        EXPECT_DOUBLE_EQ(renderer.m_rotationY, 40);
        EXPECT_EQ(Edit(sheet, 1157)->GetValue(), "40");
        EXPECT_TRUE(sheet.ActivePage()->IsModified());
        Press(sheet, wxID_CANCEL);
    });
    Command(32960);
    // Taken inside the script before Cancel, so it is the one redraw of the move itself, without
    // those that closing the sheet may cause.
    EXPECT_EQ(draws, 1);
    EXPECT_DOUBLE_EQ(renderer.m_rotationY, 40);  // Cancel keeps the rotation the slider reached
}

TEST_F(DisplayOptionsSheetTest, DoubleClickOnTheLegendOpensTheLegendPage)
{
    CGLPlotLegend& legend = *view->m_renderer->Legend();
    int active = -1;
    User([&](CPSDisplayPmt& sheet) {
        active = sheet.ActivePageIndex();
        Press(sheet, wxID_OK);
    });
    view->m_interactionMode = interaction::kSelect;
    const int height = view->Global().m_viewportHeight;
    const int x = static_cast<int>(legend.m_x + legend.m_width / 2);
    // The legend's m_y is its top edge measured upwards from the bottom of the view, while mouse
    // positions count downwards. With a height of 600, m_y 500 and m_height 200, the middle is at
    // 400 from below, hence y = 200.
    const int y = height - static_cast<int>(legend.m_y - legend.m_height / 2);
    // Set after the click position is worked out, and only to be replaced: OK has to bring the
    // level count back to the plane's contour count.
    legend.SetLevelCount(3);
    Mouse(wxEVT_LEFT_DCLICK, x, y, false);
    orva::test::PumpEvents(2);
    EXPECT_EQ(Runs(), 1);
    EXPECT_EQ(active, static_cast<int>(DisplayPage::Legend));
    EXPECT_EQ(legend.m_levelCount, view->m_renderer->CurrentPlane()->m_contourCount);

    // The contour-label tools are modes of the view.
    Command(32958);
    EXPECT_EQ(view->m_interactionMode, interaction::kAddContourLabel);
    EXPECT_TRUE(Checked(32958));
    EXPECT_FALSE(Checked(32957));
    Command(32957);
    EXPECT_EQ(view->m_interactionMode, interaction::kDeleteContourLabel);
}
