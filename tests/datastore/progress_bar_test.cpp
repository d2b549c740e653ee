#include "datastore/progress_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/number_format.h"
#include "platform/scripted_seams.h"

namespace {

using orva::PixelRect;

TEST(ProgressBar, WithoutAStatusBarEveryCallDoesNothing)
{
    orva::ScopedScriptedSeams seams;
    seams.WithoutStatusBar();
    {
        CProgressBar bar(L"Loading Mesh...", 10);
        EXPECT_FALSE(bar.HasWindow());
        bar.StepIt();
        bar.OnEraseBackground();
    }
    EXPECT_EQ(seams.statusBar.m_lastControl, nullptr);
    EXPECT_EQ(seams.statusBar.m_texts[0], L"");
}

TEST(ProgressBar, ShowsTheMessageAndPlacesTheBarRightOfIt)
{
    orva::ScopedScriptedSeams seams;
    seams.statusBar.m_texts[0] = L"Something else";
    CProgressBar bar(L"Saving...", 5);
    ASSERT_TRUE(bar.HasWindow());
    const orva::RecordingProgressControl* control = seams.statusBar.m_lastControl;
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->m_smooth);
    EXPECT_TRUE(control->IsVisible());
    EXPECT_EQ(control->m_min, 0);
    EXPECT_EQ(control->m_max, 5);
    EXPECT_EQ(control->m_step, 1);
    EXPECT_EQ(seams.statusBar.m_texts[0], L"Saving...");
    EXPECT_EQ(bar.m_previousPaneText, L"Something else");
    EXPECT_GT(seams.statusBar.m_repaints, 0);

    // Message 9 chars * 6 px + 4 blanks * 6 px = 78; right edge 100 - 5 * 22 / 100 = 99
    // (integer division); one tenth of the height 20 off the top and the bottom.
    EXPECT_EQ(control->m_rect, (PixelRect{78, 2, 99, 18}));
    EXPECT_EQ(bar.m_lastRect, control->m_rect);
}

TEST(ProgressBar, PlacementCases)
{
    struct Case {
        const wchar_t* message;
        int sizePercent;
        PixelRect expected;
    };
    const Case cases[] = {
        {L"", 95, {0, 2, 95, 18}},               // empty message: whole pane less 5 %
        {L"ab", 95, {36, 2, 97, 18}},            // 12 + 24 = 36; 64 * 5 / 100 = 3
        {L"ab", 50, {36, 2, 68, 18}},            // 64 * 50 / 100 = 32
        {L"a long message text", 95, {138, 2, 138, 18}},  // wider than the pane: no bar left
    };
    for (const Case& c : cases) {
        orva::ScopedScriptedSeams seams;
        CProgressBar bar(c.message, 3);
        bar.m_sizePercent = c.sizePercent;
        bar.OnEraseBackground();
        EXPECT_EQ(seams.statusBar.m_lastControl->m_rect, c.expected)
            << orva::Narrow(c.message) << " " << c.sizePercent;
    }
}

TEST(ProgressBar, MovesTheControlOnlyWhenThePlaceChanges)
{
    orva::ScopedScriptedSeams seams;
    CProgressBar bar(L"Loading Flow Results...", 100);
    orva::RecordingProgressControl* control = seams.statusBar.m_lastControl;
    const int moves = control->m_moves;
    EXPECT_EQ(moves, 1);
    bar.OnEraseBackground();
    EXPECT_EQ(control->m_moves, moves);

    // The status bar was resized: the bar follows the pane.
    seams.statusBar.m_rects[0] = PixelRect{0, 0, 400, 30};
    bar.OnEraseBackground();
    EXPECT_EQ(control->m_moves, moves + 1);
    // 23 * 6 + 24 = 162; (400 - 162) * 5 / 100 = 11; 30 / 10 = 3.
    EXPECT_EQ(control->m_rect, (PixelRect{162, 3, 389, 27}));
}

TEST(ProgressBar, StepsAndRestoresReadyWhenDestroyed)
{
    orva::ScopedScriptedSeams seams;
    seams.statusBar.m_texts[0] = L"Busy";
    {
        CProgressBar bar(L"Exporting GeoTIFF...", 3, 0);
        orva::RecordingProgressControl* control = seams.statusBar.m_lastControl;
        EXPECT_FALSE(control->m_smooth);
        control->Show(false);
        bar.StepIt();
        EXPECT_TRUE(control->IsVisible());
        bar.StepIt();
        EXPECT_EQ(control->Position(), 2);
        EXPECT_TRUE(seams.statusBar.m_lastControlAlive);
    }
    EXPECT_FALSE(seams.statusBar.m_lastControlAlive);
    EXPECT_EQ(seams.statusBar.m_texts[0], L"Ready");
}

TEST(ProgressBar, ZeroMaximumShowsTheMessageWithAnEmptyBar)
{
    orva::ScopedScriptedSeams seams;
    CProgressBar bar(L"Loading Mesh...", 0);
    const orva::RecordingProgressControl* control = seams.statusBar.m_lastControl;
    EXPECT_EQ(control->m_max, 0);
    EXPECT_EQ(control->Position(), 0);
    EXPECT_EQ(seams.statusBar.m_texts[0], L"Loading Mesh...");
}

TEST(ProgressBar, AnotherPaneGetsItsPreviousTextBack)
{
    orva::ScopedScriptedSeams seams;
    seams.statusBar.m_texts[0] = L"Before";
    {
        CProgressBar bar(L"Working", 4);
        bar.m_pane = 2;
        bar.OnEraseBackground();
        EXPECT_EQ(seams.statusBar.m_texts[2], L"Working");
        EXPECT_EQ(seams.statusBar.m_lastControl->m_rect.left, 200 + 42 + 24);
    }
    EXPECT_EQ(seams.statusBar.m_texts[2], L"Before");
}

}

// Work inside other work (a mesh read inside an open, a write inside a generation) runs the
// one bar on the screen on through the outer work's current step, shows its own message
// meanwhile and gives the pane back to the outer work's message: "Ready" only at the end.
TEST(ProgressBar, InnerWorkMovesTheOneBarOnAndGivesTheMessageBack)
{
    orva::ScopedScriptedSeams seams;
    seams.statusBar.m_texts[0] = L"Before";
    {
        CProgressBar open(L"Opening big.geo...", 2);
        orva::RecordingProgressControl* control = seams.statusBar.m_lastControl;
        {
            CProgressBar parse(L"Loading Mesh...", 4);
            EXPECT_TRUE(parse.HasWindow());
            EXPECT_EQ(seams.statusBar.m_texts[0], L"Loading Mesh...");
            for (int k = 0; k < 4; ++k)
                parse.StepIt();
            // A bar stepped past its end stays at the end of its share.
            parse.StepIt();
        }
        EXPECT_EQ(seams.statusBar.m_texts[0], L"Opening big.geo...");
        open.StepIt();
        {
            // Without a message of its own, the outer work's stays, and the pane, showing
            // it already, is not painted again for it.
            const int repaints = seams.statusBar.m_repaints;
            CProgressBar build(L"", 2);
            EXPECT_EQ(seams.statusBar.m_texts[0], L"Opening big.geo...");
            EXPECT_EQ(seams.statusBar.m_repaints, repaints);
            build.StepIt();
            {
                CProgressBar mesh(L"Loading Mesh...", 2);
                EXPECT_EQ(seams.statusBar.m_repaints, repaints + 1);
                mesh.StepIt();
                mesh.StepIt();
            }
            EXPECT_EQ(seams.statusBar.m_texts[0], L"Opening big.geo...");
            EXPECT_EQ(seams.statusBar.m_repaints, repaints + 2);  // the outer message shown again
            build.StepIt();
        }
        open.StepIt();
        EXPECT_EQ(seams.statusBar.m_controlsMade, 1) << "one bar on the screen";
        ASSERT_TRUE(seams.statusBar.m_lastControlAlive);
        EXPECT_EQ(control->Position(), control->m_max);
        // The open's first half filled by the parse's quarters, its second by the build's
        // halves, the mesh's steps moving the build's second half on; never back.
        const int w = control->m_max;
        const std::vector<int> expected = {0,     w / 8, w / 4,     3 * w / 8, w / 2, w / 2,
                                           w / 2, 3 * w / 4, 7 * w / 8, w,     w,     w};
        EXPECT_EQ(control->m_positions, expected);
    }
    EXPECT_FALSE(seams.statusBar.m_lastControlAlive);
    // The pane's texts in turn (a text given again in a row counted once).
    std::vector<std::wstring> shown;
    for (const std::wstring& m : seams.statusBar.m_messages)
        if (shown.empty() || shown.back() != m)
            shown.push_back(m);
    const std::vector<std::wstring> expected = {L"Opening big.geo...", L"Loading Mesh...", L"Opening big.geo...",
                                                L"Loading Mesh...",    L"Opening big.geo...", L"Ready"};
    EXPECT_EQ(shown, expected);
}

// What the work made is the pane's last word, whichever bar is told it; the work's
// message never gives way to "Ready" before.
TEST(ProgressBar, TheClosingTextReplacesReady)
{
    for (const bool toldInside : {false, true}) {
        orva::ScopedScriptedSeams seams;
        {
            CProgressBar open(L"Opening big.geo...", 1);
            {
                CProgressBar inner(L"Loading Mesh...", 1);
                inner.StepIt();
                if (toldInside)
                    inner.SetClosingText(L"Opened big.geo");
            }
            if (!toldInside)
                open.SetClosingText(L"Opened big.geo");
        }
        EXPECT_EQ(seams.statusBar.m_texts[0], L"Opened big.geo") << toldInside;
        EXPECT_EQ(std::count(seams.statusBar.m_messages.begin(), seams.statusBar.m_messages.end(), L"Ready"), 0)
            << toldInside;
    }
}

// Work that ends before the work inside it: what is left does nothing and fails nothing; a
// bar on another status bar is a work of its own.
TEST(ProgressBar, BarsOutlivingTheirOuterWorkOrOnAnotherBarStandAlone)
{
    orva::ScopedScriptedSeams seams;
    std::optional<CProgressBar> outer(std::in_place, L"Outer", 2);
    CProgressBar inner(L"Inner", 2);
    outer.reset();
    EXPECT_EQ(seams.statusBar.m_texts[0], L"Ready");
    EXPECT_FALSE(inner.HasWindow());
    inner.StepIt();
    inner.OnEraseBackground();

    orva::RecordingStatusBar other;
    orva::Seams().statusBar = &other;
    CProgressBar elsewhere(L"Elsewhere", 3);
    EXPECT_EQ(other.m_controlsMade, 1);
    EXPECT_EQ(other.m_texts[0], L"Elsewhere");
    orva::Seams().statusBar = &seams.statusBar;
}

// A step of work done on other threads is made by the thread that shows it: a bar stepped
// from another thread stops the test program.
TEST(ProgressBarDeathTest, AStepOnAnotherThreadEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    orva::ScopedScriptedSeams seams;
    CProgressBar bar(L"Loading Mesh...", 10);
    bar.StepIt();
    EXPECT_DEATH(std::thread([&] { bar.StepIt(); }).join(), "A progress bar was used on a thread other than the main thread");
    EXPECT_EQ(seams.statusBar.m_lastControl->Position(), 1);
}
