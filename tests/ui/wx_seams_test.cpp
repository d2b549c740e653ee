/*
 * Drives the wxWidgets implementations of the program's user-interface seams and compares them
 * with the answers, texts and geometry the program expects. Conversions such as message styles,
 * file filters, start folders and colours are called directly with tables of input and output. The
 * status bar, progress gauge, tree and message box run on a real frame, which the WxFrameTest
 * fixture makes before each of its tests and destroys after it. Events have to be pumped after
 * windows are shown or destroyed, since wxWidgets does part of that work from its event loop. The
 * last test puts the implementations into the global seams and checks that leaving the scope
 * brings the earlier ones back.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "platform/wx/wx_colour_chooser.h"
#include "platform/wx/wx_file_chooser.h"
#include "platform/wx/wx_message_box.h"
#include "platform/wx/wx_seams.h"
#include "platform/wx/wx_status_bar.h"
#include "platform/wx/wx_tree_control.h"
#include "platform/wx/wx_wait_cursor.h"
#include "platform/wx/wx_work_in_progress.h"
#include "platform/number_format.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/shown_text.h"
#include "tests/ui/ui_test_support.h"

using namespace orva;

TEST(WxMessageBoxTest, StylesAndAnswersFollowTheButtonSet)
{
    struct Case {
        MessageButtons buttons;
        long style;
        int wxAnswer;
        int answer;
    };
    // Each row gives a button set, the wx buttons it must show, the id wx returns and the answer
    // expected for it. RetryCancel is shown as OK and Cancel, so wxID_OK has to come back as
    // kAnswerRetry. A set without a cancel answer turns wxID_CANCEL into No.
    const Case cases[] = {
        {MessageButtons::Ok, wxOK, wxID_OK, kAnswerOk},
        {MessageButtons::OkCancel, wxOK | wxCANCEL, wxID_CANCEL, kAnswerCancel},
        {MessageButtons::YesNo, wxYES_NO, wxID_YES, kAnswerYes},
        {MessageButtons::YesNo, wxYES_NO, wxID_NO, kAnswerNo},
        {MessageButtons::YesNo, wxYES_NO, wxID_CANCEL, kAnswerNo},  // closed by the title bar
        {MessageButtons::YesNoCancel, wxYES_NO | wxCANCEL, wxID_CANCEL, kAnswerCancel},
        {MessageButtons::RetryCancel, wxOK | wxCANCEL, wxID_OK, kAnswerRetry},
        {MessageButtons::YesNoDefaultNo, wxYES_NO, wxID_CANCEL, kAnswerNo},
        {MessageButtons::YesNoCancelDefaultNo, wxYES_NO | wxCANCEL, wxID_CANCEL, kAnswerCancel},
        {MessageButtons::YesNoCancelDefaultCancel, wxYES_NO | wxCANCEL, wxID_CANCEL, kAnswerCancel},
        {MessageButtons::YesNoCancelDefaultCancel, wxYES_NO | wxCANCEL, wxID_NO, kAnswerNo},
    };
    for (const auto& c : cases) {
        const long style = WxMessageStyle(MessageIcon::Question, c.buttons);
        // The style also carries icon and default-button bits, so only the button bits are
        // compared with the table.
        EXPECT_EQ(style & (wxOK | wxCANCEL | wxYES_NO), c.style);
        EXPECT_TRUE(style & wxICON_QUESTION);
        EXPECT_EQ(MessageAnswerFromWx(c.wxAnswer, c.buttons), c.answer);
    }
    // The mask in the loop hides the default-button bits, so they are checked here: a DefaultNo
    // set must carry wxNO_DEFAULT and the plain YesNo set must not.
    EXPECT_TRUE(WxMessageStyle(MessageIcon::Question, MessageButtons::YesNoDefaultNo) & wxNO_DEFAULT);
    EXPECT_FALSE(WxMessageStyle(MessageIcon::Question, MessageButtons::YesNo) & wxNO_DEFAULT);
    EXPECT_TRUE(WxMessageStyle(MessageIcon::Question, MessageButtons::YesNoCancelDefaultCancel) & wxCANCEL_DEFAULT);
    EXPECT_TRUE(WxMessageStyle(MessageIcon::Warning, MessageButtons::Ok) & wxICON_WARNING);
    EXPECT_TRUE(WxMessageStyle(MessageIcon::Error, MessageButtons::Ok) & wxICON_ERROR);
}

// A box's lines, measured as a fixed-pitch font of one pixel a character.
TEST(WxMessageBoxTest, LongLinesBreakAtBlanksAndPathsAfterTheirSeparators)
{
    // One pixel a character makes each width below a count of characters, so the expected breaks
    // do not depend on an installed font.
    const auto measure = [](const std::wstring& line) { return static_cast<int>(line.size()); };
    struct Case {
        const char* what;
        std::wstring text;
        int width;
        std::vector<std::wstring> lines;
    };
    // With width 16, "Undo the edits" takes 14 and adding " to" would make 17, so "to" starts the
    // next line and the blank at the break is dropped. With width 20, "The file /data/" takes 15
    // and "project/" would make 23, so the path breaks after that separator, which stays on the
    // upper line.
    const Case cases[] = {
        {"short lines stay as they are", L"Replace it?\nYes or no", 20, {L"Replace it?", L"Yes or no"}},
        {"words go on at a blank", L"Undo the edits to play the history again.", 16,
         {L"Undo the edits", L"to play the", L"history again."}},
        {"a path begins on the line and breaks after its separators", L"The file /data/project/case/reach.geo exists",
         20, {L"The file /data/", L"project/case/", L"reach.geo exists"}},
        {"a name without separators breaks between characters", L"abcdefghij", 4, {L"abcd", L"efgh", L"ij"}},
        {"an empty line stays", L"one\n\ntwo", 10, {L"one", L"", L"two"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapLines(c.text, c.width, measure), c.lines) << c.what;
}

TEST(WxFileChooserTest, FrameworkFiltersBecomeWxFilters)
{
    // The input holds pairs of description and pattern separated by bars and closed by a double
    // bar, which must not reach wx. The pattern *.* becomes * so that names without a dot match
    // too, while the description keeps its text.
    EXPECT_EQ(WxFileFilter(L"Geometry Files (*.geo)|*.geo|All Files (*.*)|*.*||"),
              "Geometry Files (*.geo)|*.geo|All Files (*.*)|*");
    // The blank after the semicolon is removed from the pattern; left in, it would become part of
    // the second wildcard.
    EXPECT_EQ(WxFileFilter(L"Images (*.bmp;*.jpg)|*.bmp; *.jpg||"), "Images (*.bmp;*.jpg)|*.bmp;*.jpg");
    // A description with no pattern to go with it, like an empty filter, falls back to the
    // toolkit's default wildcard.
    EXPECT_EQ(WxFileFilter(L"Lone description||"), wxString(wxFileSelectorDefaultWildcardStr));
    EXPECT_EQ(WxFileFilter(L""), wxString(wxFileSelectorDefaultWildcardStr));
    // The extension is added only where the file name has none. An existing one keeps its case, a
    // dot in a folder name (/p.d) does not count, and an empty default adds no trailing dot.
    EXPECT_EQ(WithDefaultExtension(L"/p/river", L"geo"), L"/p/river.geo");
    EXPECT_EQ(WithDefaultExtension(L"/p/river.GEO", L"geo"), L"/p/river.GEO");
    EXPECT_EQ(WithDefaultExtension(L"/p.d/river", L"geo"), L"/p.d/river.geo");
    EXPECT_EQ(WithDefaultExtension(L"/p/river", L""), L"/p/river");
}

TEST(WxFileChooserTest, AChooserNamingNoFolderOpensInTheDefaultOne)
{
    // The default folder has to exist on disk, because the result differs between a folder that is
    // there and one that is gone.
    orva::test::TempFolder project;
    const std::wstring folder = orva::Widen(project.Path());
    // A folder asked for by the caller comes back unchanged, although the test never creates it;
    // the default is used only when the request is empty.
    EXPECT_EQ(ChooserStartFolder(L"/asked/for", folder), L"/asked/for");
    EXPECT_EQ(ChooserStartFolder(L"", folder), folder);
    EXPECT_EQ(ChooserStartFolder(L"", folder + L"/gone"), L"");  // moved away: the toolkit's own
    EXPECT_EQ(ChooserStartFolder(L"", L""), L"");
}

TEST(WxFileChooserTest, ASaveDialogStartsWithTheProjectsNameNotAPattern)
{
    // When saving, the star of a pattern is replaced by the stem: *.TIF with river_reach gives
    // river_reach.TIF, in the pattern's own case. A plain name and an empty request pass through
    // unchanged, and so does a pattern when opening.
    struct Case {
        bool save;
        const wchar_t* requested;
        const wchar_t* stem;
        const wchar_t* shown;
    } cases[] = {
        {true, L"*.avi", L"river_reach", L"river_reach.avi"},
        {true, L"*.TIF", L"river_reach", L"river_reach.TIF"},
        {true, L"*.orva", L"", L""},  // no project yet: no name to delete
        {true, L"frames.txt", L"river_reach", L"frames.txt"},
        {true, L"", L"river_reach", L""},
        {false, L"*.geo", L"river_reach", L"*.geo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooserInitialName(c.save, c.requested, c.stem), c.shown) << orva::Narrow(c.requested);
}

TEST(WxColourChooserTest, WindowsRgbHasRedInTheLowByte)
{
    // 0x00336699 splits into 0x99 for red in the lowest byte, 0x66 for green and 0x33 for blue.
    const wxColour colour = WxColourFromRgb(0x00336699);
    EXPECT_EQ(colour.Red(), 0x99);
    EXPECT_EQ(colour.Green(), 0x66);
    EXPECT_EQ(colour.Blue(), 0x33);
    EXPECT_EQ(RgbFromWxColour(wxColour(255, 0, 0)), 0x0000FF);
    EXPECT_EQ(RgbFromWxColour(wxColour(0, 0, 255)), 0xFF0000);
    // The three bytes differ, so a swap of red and blue in just one of the two conversions would
    // show in the round trip.
    EXPECT_EQ(RgbFromWxColour(WxColourFromRgb(0x123456)), 0x123456);
}

// Gives each test a shown frame with a five-pane status bar. Both pointers are borrowed: wxWidgets
// owns the windows, and a test that destroys the bar must not use it afterwards.
class WxFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "seams", wxDefaultPosition, wxSize(800, 600));
        bar = frame->CreateStatusBar(5);
        // The fixed panes take 230 + 60 + 60 + 120 = 470 pixels; the pane with -1 gets whatever
        // width is left.
        const int widths[] = {230, 60, 60, -1, 120};
        bar->SetStatusWidths(5, widths);
        frame->Show();
        test::PumpEvents();
    }
    void TearDown() override
    {
        // Destroy only schedules the deletion of a top-level window, so events are pumped for it
        // to be gone before the next test.
        frame->Destroy();
        test::PumpEvents(2);
    }
    wxFrame* frame = nullptr;
    wxStatusBar* bar = nullptr;
};

TEST_F(WxFrameTest, StatusBarPanesTextsAndRectangles)
{
    WxStatusBar seam(bar);
    ASSERT_EQ(seam.PaneCount(), 5);
    seam.SetPaneText(3, L"I = 4, J = 7");
    EXPECT_EQ(seam.GetPaneText(3), L"I = 4, J = 7");
    EXPECT_TRUE(orva::test::ShowsText(bar->GetStatusText(3), L"I = 4, J = 7"));
    seam.SetPaneText(9, L"ignored");  // out of range: no crash, nothing set
    EXPECT_EQ(seam.GetPaneText(9), L"");
    // An index outside the panes gives an empty rectangle rather than that of a neighbouring pane.
    EXPECT_EQ(seam.PaneRect(-1), PixelRect{});
    // The pane was asked to be 230 wide; the loose limits leave room for borders and for the
    // theme's own height.
    const PixelRect pane0 = seam.PaneRect(0);
    EXPECT_GT(pane0.Width(), 150);
    EXPECT_GT(pane0.Height(), 5);
    EXPECT_GT(seam.TextWidth(L"Reading the mesh file"), seam.TextWidth(L"Mesh"));
}

TEST_F(WxFrameTest, ProgressIsAHiddenGaugeInTheStatusBarUntilShown)
{
    WxStatusBar seam(bar);
    // The four numbers are left, top, right and bottom, so this is 120 wide and 16 high.
    PixelRect rect{100, 2, 220, 18};
    auto progress = seam.CreateProgressControl(true, rect);
    ASSERT_TRUE(progress);
    auto* control = dynamic_cast<WxProgressControl*>(progress.get());
    ASSERT_NE(control, nullptr);
    wxGauge* gauge = control->Gauge();
    EXPECT_EQ(gauge->GetParent(), bar);
    EXPECT_FALSE(progress->IsVisible());
    // Stepping by 4 from 10 gives 14, then 18. The gauge itself counts from zero, so it shows 18 -
    // 10 = 8. The third step would reach 22, which is 2 past the end, and the position goes on at
    // 10 + 2 = 12.
    progress->SetRange(10, 20);
    progress->SetStep(4);
    progress->StepIt();
    progress->StepIt();
    EXPECT_EQ(progress->Position(), 18);
    EXPECT_EQ(gauge->GetValue(), 8);
    progress->StepIt();  // past the end: starts over
    EXPECT_EQ(progress->Position(), 12);
    progress->Move(PixelRect{50, 3, 150, 17});
    EXPECT_EQ(gauge->GetPosition(), wxPoint(50, 3));
    EXPECT_EQ(gauge->GetSize(), wxSize(100, 14));
    progress->Show(true);
    EXPECT_TRUE(progress->IsVisible());
    // Releasing the control must take its gauge out of the bar as well, or the bar would keep a
    // child nobody controls.
    progress.reset();
    test::PumpEvents(2);
    EXPECT_EQ(bar->GetChildren().size(), 0u);
}

TEST_F(WxFrameTest, ProgressOutlivingItsBarIsHarmless)
{
    auto seam = std::make_unique<WxStatusBar>(bar);
    auto progress = seam->CreateProgressControl(false, PixelRect{0, 0, 50, 10});
    // The frame has to let go of the bar before it is destroyed, or it would go on laying out a
    // window that no longer exists.
    frame->SetStatusBar(nullptr);
    bar->Destroy();
    test::PumpEvents(2);
    // The gauge went away with its parent bar. Stepping and showing must then do nothing,
    // IsVisible stays false even after Show(true), and the seam reports no panes.
    progress->StepIt();
    progress->Show(true);
    EXPECT_FALSE(progress->IsVisible());
    EXPECT_EQ(seam->PaneCount(), 0);
    progress.reset();
}

// Long work drops the user's input; a box the work raises meanwhile (a warning, a question)
// still takes the user's click on its button, while a click on the frame stays dropped.
TEST_F(WxFrameTest, ABoxRaisedDuringLongWorkTakesTheUsersClick)
{
    auto* button = new wxButton(frame, wxID_ANY, "Frame button", wxPoint(20, 20), wxSize(200, 40));
    int framePresses = 0;
    button->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++framePresses; });
    test::PumpEvents();
    wxUIActionSimulator user;
    wxStopWatch waited;
    bool gaveUp = false;
    wxTimer clicker;
    int ticks = 0;
    // Show blocks in the box's own modal loop, so the clicks have to come from a timer that fires
    // inside that loop.
    clicker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxMessageDialogBase* box = nullptr;
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* b = dynamic_cast<wxMessageDialogBase*>(top); b && b->IsModal() && b->IsShownOnScreen())
                box = b;
        if (!box)
            return;
        // Ends the box after five seconds so that a click that never arrives fails the test
        // instead of hanging it. The flag tells this end apart from a real answer.
        if (waited.Time() > 5000) {
            gaveUp = true;
            box->EndModal(wxID_CANCEL);
            return;
        }
        // Ticks are counted only while a box is up. Clicks go out on ticks 2, 12, 22 and so on,
        // about 200 ms apart at the 20 ms interval, which leaves the loop time to handle one round
        // before the next.
        if (++ticks % 10 != 2)
            return;
        // The frame's button first (dropped), then the box's OK.
        user.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(10, 10));
        user.MouseClick();
        if (wxWindow* ok = box->FindWindow(wxID_OK)) {
            user.MouseMove(ok->GetScreenRect().GetPosition() + ok->GetSize() / 2);
            user.MouseClick();
        }
    });
    int answer = -1;
    {
        WorkInProgress work;
        WxMessageBox boxes;
        // Timer and stopwatch start before Show, since nothing after that call runs until the box
        // is answered.
        clicker.Start(20);
        waited.Start();
        answer = boxes.Show(L"12 nodes lie outside the terrain.", L"ORVA_GUI-Warning", MessageIcon::Warning,
                            MessageButtons::Ok);
        clicker.Stop();
    }
    // Pumped after the work's scope has ended, so a frame click that had merely been held back
    // would arrive now and be counted.
    test::PumpEvents(2);
    EXPECT_FALSE(gaveUp) << "the box took no click";
    EXPECT_EQ(answer, kAnswerOk);
    EXPECT_EQ(framePresses, 0) << "a click on the frame during the work was carried out";
}

TEST_F(WxFrameTest, TreeSeamOverWxTreeCtrl)
{
    auto* tree = new wxTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(200, 300),
                                wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT);
    WxTreeControl seam(tree);
    // The control's own root is hidden and stands for kTreeRoot, so "river" is its child and the
    // first item the user sees.
    const TreeItem root = seam.InsertItem(kTreeRoot, L"river", 0, 0);
    const TreeItem simulation = seam.InsertItem(root, L"Simulation", 1, 1);
    const TreeItem layers = seam.InsertItem(root, L"Auxillary Layers", 1, 1);
    // The cases go in out of order: Case-2 is appended, Case-1 is put first and Case-3 after
    // Case-2. Siblings must then read Case-1, Case-2, Case-3.
    const TreeItem case2 = seam.InsertItem(simulation, L"Case-2", 2, 2);
    const TreeItem case1 = seam.InsertItem(simulation, L"Case-1", 2, 2, kTreeFirst);
    const TreeItem case3 = seam.InsertItem(simulation, L"Case-3", 2, 2, case2);
    ASSERT_NE(root, kTreeNone);

    EXPECT_EQ(seam.GetFirstChild(kTreeRoot), root);
    EXPECT_EQ(seam.GetParent(root), kTreeRoot);
    EXPECT_EQ(seam.GetParent(case3), simulation);
    EXPECT_EQ(seam.GetNextSibling(simulation), layers);
    EXPECT_EQ(seam.GetFirstChild(simulation), case1);
    EXPECT_EQ(seam.GetNextSibling(case1), case2);
    EXPECT_EQ(seam.GetNextSibling(case2), case3);
    EXPECT_EQ(seam.GetNextSibling(case3), kTreeNone);

    seam.SetItemData(case2, 42);
    // A second value replaces the first, and an item that never got one reads as 0.
    seam.SetItemData(case2, 43);
    EXPECT_EQ(seam.GetItemData(case2), 43);
    EXPECT_EQ(seam.GetItemData(case1), 0);
    seam.SetItemText(case1, L"Case-1 (a)");
    EXPECT_EQ(seam.GetItemText(case1), L"Case-1 (a)");

    EXPECT_FALSE(seam.GetCheck(layers));
    seam.SetCheck(layers, true);
    EXPECT_TRUE(seam.GetCheck(layers));
    // The check mark is drawn as a state image, 0 for unchecked and 1 for checked, which is why
    // the state list must hold exactly two images.
    EXPECT_EQ(tree->GetItemState(WxTreeControl::Id(layers)), 1);
    seam.SetCheck(layers, false);
    EXPECT_EQ(tree->GetItemState(WxTreeControl::Id(layers)), 0);
    ASSERT_NE(tree->GetStateImageList(), nullptr);
    EXPECT_EQ(tree->GetStateImageList()->GetImageCount(), 2);

    seam.SelectItem(case3);
    EXPECT_EQ(seam.GetSelection(), case3);

    auto images = std::make_unique<wxImageList>(16, 16);
    images->Add(wxBitmap(16, 16));
    // The plain pointer is taken before the move empties the unique_ptr; it serves only for the
    // comparison below.
    wxImageList* shown = images.get();
    seam.RegisterImageList(3, std::move(images));
    seam.SetImageListKind(3);
    EXPECT_EQ(tree->GetImageList(), shown);
    // No list was registered for kind 4, so the tree must show none instead of keeping that of
    // kind 3.
    seam.SetImageListKind(4);
    EXPECT_EQ(tree->GetImageList(), nullptr);

    seam.DeleteItem(case2);
    EXPECT_EQ(seam.GetNextSibling(case1), case3);
    seam.DeleteChildren(simulation);
    EXPECT_EQ(seam.GetFirstChild(simulation), kTreeNone);
    seam.DeleteAllItems();
    EXPECT_EQ(seam.GetFirstChild(kTreeRoot), kTreeNone);
    // An emptied tree must accept items again, which needs a hidden root to hang them on.
    EXPECT_NE(seam.InsertItem(kTreeRoot, L"again", 0, 0), kTreeNone);
}

TEST(WxWaitCursorTest, NestedScopesAndAnUnbalancedEnd)
{
    WxWaitCursor cursor;
    // Two Begins need two Ends before the busy cursor goes. The extra End must leave the depth at
    // 0: at -1, the next Begin would only bring it back to 0 and show nothing.
    cursor.Begin();
    cursor.Begin();
    EXPECT_TRUE(wxIsBusy());
    cursor.End();
    EXPECT_TRUE(wxIsBusy());
    cursor.End();
    EXPECT_FALSE(wxIsBusy());
    cursor.End();
    EXPECT_EQ(cursor.Depth(), 0);
    EXPECT_FALSE(wxIsBusy());
}

TEST(WxSeamsInstallerTest, InstallsAndRestores)
{
    // A copy, not a reference, as the installer changes the global seams while the copy keeps the
    // pointers to compare with at the end.
    UserSeams before = Seams();
    {
        WxSeamsInstaller installer;
        EXPECT_NE(Seams().messageBox, before.messageBox);
        EXPECT_NE(dynamic_cast<WxMessageBox*>(Seams().messageBox), nullptr);
        EXPECT_NE(dynamic_cast<WxFileChooser*>(Seams().fileChooser), nullptr);
        EXPECT_NE(dynamic_cast<WxColourChooser*>(Seams().colourChooser), nullptr);
        EXPECT_NE(dynamic_cast<WxWaitCursor*>(Seams().waitCursor), nullptr);
        EXPECT_EQ(Seams().statusBar, nullptr);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "f");
        installer.AttachStatusBar(frame->CreateStatusBar(5));
        ASSERT_NE(Seams().statusBar, nullptr);
        EXPECT_EQ(Seams().statusBar->PaneCount(), 5);
        // The bar is detached before its frame is destroyed, so that the global seam does not keep
        // pointing at a window that is gone.
        installer.AttachStatusBar(nullptr);
        EXPECT_EQ(Seams().statusBar, nullptr);
        frame->Destroy();
    }
    EXPECT_EQ(Seams().messageBox, before.messageBox);
    EXPECT_EQ(Seams().statusBar, before.statusBar);
}
