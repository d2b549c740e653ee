/*
 * Checks the main window as a user meets it: its geometry, bars, status panes, commands, menus and
 * the saved bar layout. The geometry and layout-string rules are tested as plain functions; the
 * other tests open a real frame over a settings file in a temporary folder. Commands and update
 * requests are sent straight to the frame's event handler, and the results are read from the
 * panes, the controls and the global data that the view owns. Closing the frame writes the layout
 * into the settings store, so the store has to be installed before a frame opens and stay until it
 * has closed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include "datastore/global_data.h"
#include "datastore/progress_bar.h"
#include "platform/settings.h"
#include "shell/bar_controls.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "platform/seams.h"
#include "platform/wx/wx_status_bar.h"
#include "shell/bar_state.h"
#include "shell/main_frame.h"
#include "shell/main_status_bar.h"
#include "shell/orva_gui_view.h"
#include "shell/slider_tool_bar.h"
#include "shell/tree_view_bar.h"
#include "shell/ui_resources.h"
#include "shell/xy_plot_bar.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/shown_text.h"
#include "tests/ui/ui_test_support.h"

using orva::test::ShowsText;

namespace {

// Fixture that leaves opening the frame to the test, so a test can prepare the settings file or
// scripted seams first, or open a second frame over the same store.
class MainFrameStartTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadUiResources(orva::test::SourceDir() + "/resources"));
        store = std::make_unique<orva::SettingsStore>(folder / "settings.ini");
        orva::SetSettingsStore(store.get());
    }
    void TearDown() override
    {
        // Closing saves the bar layout, so the frame goes while the settings store is still
        // installed.
        CloseFrame();
        orva::SetSettingsStore(nullptr);
    }
    CMainFrame* OpenFrame()
    {
        // The frame is never deleted here: a wxWidgets top-level window destroys itself after
        // Close, once events are handled.
        frame = new CMainFrame;
        // EXPECT and not ASSERT, since a googletest ASSERT can only stand in a function returning
        // void.
        EXPECT_TRUE(frame->Create());
        frame->Show();
        orva::test::PumpEvents();
        return frame;
    }
    void CloseFrame()
    {
        // The check lets TearDown call this again after a test has closed the frame itself. The
        // pointer is cleared at once because the window is about to destroy itself.
        if (frame) {
            frame->Close(true);
            frame = nullptr;
            orva::test::PumpEvents();
        }
    }
    bool PaneShown(const char* name)
    {
        // GetPane gives an invalid pane for a name it does not know, so IsOk comes first and an
        // unknown name counts as not shown.
        const wxAuiPaneInfo& pane = frame->Aui().GetPane(name);
        return pane.IsOk() && pane.IsShown();
    }
    void SendCommand(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        // ProcessEvent runs the handlers before it returns, so a test can look at the outcome on
        // its next line without pumping events.
        frame->GetEventHandler()->ProcessEvent(event);
    }
    wxUpdateUIEvent Update(int id)
    {
        // Sends the question wxWidgets puts to a menu item or button before showing it, and
        // returns the event with the handlers' answers in it.
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        return event;
    }

    orva::test::TempFolder folder;
    std::unique_ptr<orva::SettingsStore> store;
    CMainFrame* frame = nullptr;
};

}

TEST(MainFrameGeometryTest, FourFifthsOfTheScreenCentred)
{
    // A tenth of the screen is left at the left and top, and four fifths are taken, both cut to
    // whole pixels. For 1366 x 768 that is 136 and 76 for the corner (from 136.6 and 76.8) and
    // 1092 x 614 for the size (from 1092.8 and 614.4).
    EXPECT_EQ(CMainFrame::RestoredRect(wxSize(1920, 1080)), wxRect(192, 108, 1536, 864));
    EXPECT_EQ(CMainFrame::FloatingBarPosition(wxSize(1920, 1080)), wxPoint(192, 108));
    EXPECT_EQ(CMainFrame::RestoredRect(wxSize(1366, 768)), wxRect(136, 76, 1092, 614));
    EXPECT_EQ(BarStateKey(), "Local AppWizard-Generated Applications/ORVA2D_64_BarState");
}

TEST(MainFrameGeometryTest, SavedLayoutsNamingOtherBarsAreRefused)
{
    const std::vector<std::string> names{"MainView", "Standard", "FileView"};
    // A saved layout need not mention every known bar: MainView is missing here and the layout
    // still passes. Parts that name no bar, such as dock_size, do no harm.
    EXPECT_TRUE(VerifyBarState("layout2|name=Standard;caption=Standard;state=0|name=FileView;x=1|dock_size(4,1,0)=240|", names));
    // One unknown bar, OldBar, is enough to refuse the whole string, though Standard is known.
    EXPECT_FALSE(VerifyBarState("layout2|name=Standard;state=0|name=OldBar;state=0|", names));
    EXPECT_FALSE(VerifyBarState("garbage", names));
    // The right heading with no bar after it is refused too.
    EXPECT_FALSE(VerifyBarState("layout2|", names));
}

TEST_F(MainFrameStartTest, StatusPanesBarsTreesAndControls)
{
    OpenFrame();
    EXPECT_EQ(frame->GetTitle(), "ORVA_GUI");
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetId(), CMainFrame::kStatusBar);
    ASSERT_EQ(status->GetFieldsCount(), 5);
    EXPECT_TRUE(ShowsText(status->GetStatusText(0), L"Ready"));
    // Measured while the readout and case/run panes are empty; these widths are the base for the
    // sum further down.
    wxRect pane0, pane3, pane4;
    status->GetFieldRect(0, pane0);
    status->GetFieldRect(3, pane3);
    status->GetFieldRect(4, pane4);
    // The message takes the room the empty panes after it leave.
    EXPECT_GT(pane0.width, status->GetClientSize().GetWidth() - 250);
    // Even empty, the last pane keeps about 120 pixels, while the readout pane shrinks to almost
    // nothing.
    EXPECT_NEAR(pane4.width, 120, 8);
    EXPECT_LE(pane3.width, 4);
    const std::wstring readout = L"X = 12.5, Y = 3.25", caseRun = L"Case-1 Run-2 of a case named at length";
    frame->SetPointInfoText(readout);
    frame->SetCaseRunText(caseRun);
    EXPECT_TRUE(ShowsText(status->GetStatusText(3), readout));
    EXPECT_TRUE(ShowsText(status->GetStatusText(4), caseRun));
    // Each shown whole, the message narrower by what they took.
    wxRect message, readoutPane, caseRunPane;
    status->GetFieldRect(0, message);
    status->GetFieldRect(3, readoutPane);
    status->GetFieldRect(4, caseRunPane);
    EXPECT_GE(readoutPane.width, status->GetTextExtent(readout).x + 4);
    EXPECT_GE(caseRunPane.width, status->GetTextExtent(caseRun).x + 4 + status->GetClientSize().y);
    // What the two panes gain is exactly what the message loses. If the readout pane grew from 4
    // to 120 and the case/run pane from 120 to 270, the message would be 116 + 150 = 266 pixels
    // narrower.
    EXPECT_EQ(message.width, pane0.width - (readoutPane.width - pane3.width) - (caseRunPane.width - pane4.width));

    for (const char* shown : {"Standard", "View", "ViewTool", "Simulation", "MeshEditing", "ImageEditing", "FileView", "VariableView"})
        EXPECT_TRUE(PaneShown(shown)) << shown;
    for (const char* hidden : {"XYPlot", "XYPlotSlider", "PlotControl3D"})
        EXPECT_FALSE(PaneShown(hidden)) << hidden;
    EXPECT_TRUE(frame->Aui().GetPane("XYPlot").IsFloating());
    EXPECT_EQ(frame->Aui().GetPane("FileView").caption, "File View");
    EXPECT_EQ(frame->Aui().GetPane("VariableView").caption, "Variable View");
    EXPECT_EQ(frame->Aui().GetPane("XYPlot").caption, "XY Plot");

    EXPECT_EQ(frame->FileViewBar()->GetId(), CMainFrame::kFileViewBar);
    EXPECT_EQ(frame->FileViewBar()->Tree().GetId(), 134);
    EXPECT_EQ(frame->VariableViewBar()->Tree().GetId(), 133);
    EXPECT_EQ(frame->XYPlotBar()->Graph().GetId(), 123);
    ASSERT_NE(frame->View(), nullptr);
    // The global pointer leads to data held by the view itself, so it is valid only as long as the
    // view lives.
    EXPECT_EQ(g_pGlobalData, &frame->View()->Global());
    EXPECT_EQ(g_pGlobalData->m_mainViewWindow, reinterpret_cast<std::uintptr_t>(frame->View()));

    // The trees take items through their seam.
    orva::ITreeControl& tree = frame->FileViewBar()->Tree().Control();
    const orva::TreeItem root = tree.InsertItem(orva::kTreeRoot, L"river", 0, 0);
    tree.InsertItem(root, L"Simulation", 0, 0);
    // The item inserted under kTreeRoot counts as well: "river" and its child make 2.
    EXPECT_EQ(frame->FileViewBar()->Tree().GetCount(), 2u);

    // The bars publish their controls through global pointers, which are set while the frame
    // exists and null again after it has closed.
    ASSERT_NE(g_xySlider, nullptr);
    ASSERT_NE(g_planeSlider, nullptr);
    EXPECT_EQ(g_xySlider->GetId(), 32858);
    EXPECT_TRUE(ShowsText(g_xyIRadio->GetLabelText(), L"I "));
    EXPECT_EQ(g_planeKIRadio->GetId(), 33077);
    EXPECT_TRUE(ShowsText(g_meshCheck->GetLabelText(), L"Mesh "));
    EXPECT_EQ(g_xySlider->GetValue(), 1);
    // The direction buttons of a bar exclude each other.
    g_xyJRadio->SetValue(true);
    EXPECT_FALSE(g_xyIRadio->GetValue());
    g_planeJKRadio->SetValue(true);
    EXPECT_FALSE(g_planeIJRadio->GetValue());
    // The choice in the plane bar left the XY bar's choice alone: the two bars have separate radio
    // groups.
    EXPECT_TRUE(g_xyJRadio->GetValue());

    // A slider move is written into the bar's position box, whose change reaches the view.
    int changes = 0;
    // Bound at the view and not at the box, so the count rises only if the box's change event
    // travels as far as the view.
    frame->View()->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++changes; }, 32859);
    // wxSlider::SetValue sends no event, so the move is sent by hand after it, carrying the same
    // position.
    g_xySlider->SetValue(7);
    wxCommandEvent move(wxEVT_SLIDER, 32858);
    move.SetEventObject(g_xySlider);
    move.SetInt(7);
    g_xySlider->GetEventHandler()->ProcessEvent(move);
    EXPECT_EQ(g_xyPositionEdit->GetValue(), "7");
    EXPECT_EQ(frame->XYPlotSliderBar()->m_sliderPosition, 7);
    // Exactly one: a single slider move must not reach the view as two changes.
    EXPECT_EQ(changes, 1);
}

// Every message an export leaves in the status bar, as the real frame shows it: the message
// pane takes the width the other panes leave; a text wider than that shows its folder
// shortened in the middle and every file name whole; the whole text is the tooltip. At the
// frame's normal width and at 800 pixels.
TEST_F(MainFrameStartTest, StatusMessagesOfEveryExportAreShownWholeOrWithTheirFolderShortened)
{
    OpenFrame();
    auto* status = dynamic_cast<CMainStatusBar*>(frame->GetStatusBar());
    ASSERT_NE(status, nullptr);
    // Puts the frame's real status bar behind the status seam, so that ShowStatus and the progress
    // bar draw in it. The earlier seams are copied first and put back at the end, because the
    // global seams would otherwise keep a pointer to this local object.
    orva::WxStatusBar seam(status);
    orva::UserSeams saved = orva::Seams();
    orva::Seams().statusBar = &seam;
    const std::wstring deep = orva::Widen(folder / "projects/river reach/flood of 2025/exports");
    const std::wstring shortFolder = L"/tmp/x";
    std::vector<std::wstring> messages;
    // The same messages are built for a short and a deep folder, so the loop below meets both
    // texts that fit and texts that must be shortened.
    for (const std::wstring& at : {shortFolder, deep}) {
        const std::wstring stem = at + L"/river_reach";
        messages.push_back(orva::WrittenFilesText({stem + L".avi"}, L"movie", L"movie parts") + L" (24 frames)");
        messages.push_back(orva::WrittenFilesText({stem + L"-1.avi", stem + L"-2.avi"}, L"movie", L"movie parts") +
                           L" (48 frames)");
        messages.push_back(orva::WrittenFilesText({stem + L".tif"}, L"GeoTIFF", L"GeoTIFFs") + L" (with its world file " +
                           stem + L".tfw)");
        messages.push_back(orva::WrittenFilesText({stem + L".tif"}, L"TIFF picture", L"TIFF pictures") +
                           L" (with its world file " + stem + L".tfw)");
        messages.push_back(orva::WrittenFilesText({stem + L"-1.bmp", stem + L"-2.bmp", stem + L"-6.bmp"}, L"picture",
                                                  L"pictures"));
        messages.push_back(orva::WrittenFilesText({stem + L".asc"}, L"ASCII grid", L"ASCII grids"));
        messages.push_back(orva::WrittenFilesText({stem + L".shp"}, L"shapefile", L"shapefiles") +
                           L" (each with its .shx and .dbf)");
        messages.push_back(orva::WrittenFilesText({stem + L".flw"}, L"result file", L"result files") + L" (frame 3)");
        messages.push_back(orva::WrittenFilesText({stem + L".txt"}, L"history table", L"history tables"));
        messages.push_back(orva::WrittenFilesText({stem + L"_1.txt", stem + L"_2.txt"}, L"monitor point series",
                                                  L"monitor point series"));
        messages.push_back(orva::WrittenFilesText({stem + L".txt"}, L"table", L"tables"));
        messages.push_back(orva::WrittenFilesText({stem + L".orva"}, L"project file", L"project files"));
    }
    auto width = [&](const std::wstring& text) { return status->GetTextExtent(wxString(text)).GetWidth(); };
    // The list is built once, before the first SetSize, so it holds the frame's opening width and
    // then 800.
    for (const int frameWidth : {frame->GetSize().GetWidth(), 800}) {
        frame->SetSize(wxSize(frameWidth, frame->GetSize().GetHeight()));
        // The panes get their new widths while the size events are handled, so the bar is measured
        // only after this.
        orva::test::PumpEvents();
        const int barWidth = status->GetClientSize().GetWidth();
        for (const std::wstring& text : messages) {
            SCOPED_TRACE(orva::Narrow(text) + " in a bar " + std::to_string(barWidth) + " pixels wide");
            orva::ShowStatus(text);
            orva::test::PumpEvents(1);
            wxRect pane0, pane1;
            ASSERT_TRUE(status->GetFieldRect(0, pane0));
            ASSERT_TRUE(status->GetFieldRect(1, pane1));
            EXPECT_TRUE(ShowsText(status->GetStatusText(0), text));
            EXPECT_TRUE(ShowsText(status->GetToolTipText(), text));
            // Lower bound for the message pane: the bar less 120 for the case/run pane and twice
            // 80 for the others. A bar 800 pixels wide must leave at least 520.
            EXPECT_GE(pane0.width, barWidth - 120 - 2 * 80) << "the panes after the message stand nearly empty";
            EXPECT_LE(pane0.GetRight(), pane1.GetLeft());
            // GetStatusText and the tooltip keep the full message; ShownText is the text as fitted
            // into the pane, the only one that may be shortened.
            const std::wstring shown = status->ShownText(0);
            EXPECT_LE(width(shown), pane0.width) << "shown: " << orva::Narrow(shown);
            // Six pixels are allowed as margin. In a pane of 520 a text of 510 has to appear
            // unchanged (516 fits), while one of 516 is expected to be shortened (522 does not).
            if (width(text) + 6 <= pane0.width) {
                EXPECT_TRUE(ShowsText(shown, text));
                continue;
            }
            // Too long even with its folders shortened to "...": cut at its end.
            if (shown.size() >= 3 && shown.compare(shown.size() - 3, 3, L"...") == 0)
                continue;
            // Shortened in a folder: every word after the last folder stands whole.
            EXPECT_NE(shown.find(L"..."), std::wstring::npos) << orva::Narrow(shown);
            for (const wchar_t* name : {L"river_reach", L"written"})
                EXPECT_NE(shown.find(name), std::wstring::npos) << orva::Narrow(shown);
            // From the last slash on, the shown and the full text must agree. For a TIFF with its
            // world file that tail is "/river_reach.tfw)", so the dots may replace folders but no
            // part of the last file name.
            EXPECT_EQ(shown.substr(shown.rfind(L'/')), text.substr(text.rfind(L'/')));
        }
    }
    // The progress bar stands in the message pane after its message.
    {
        // The block ends the progress bar's life before "Ready" is shown below. The deep path
        // makes the message long, so the gauge has to share the pane with a long text.
        CProgressBar progress(L"Reading the mesh file " + deep + L"/river_reach.geo", 10);
        progress.StepIt();
        orva::test::PumpEvents(1);
        // The gauge is found among the status bar's child windows; a hidden one does not count.
        wxGauge* gauge = nullptr;
        for (wxWindow* child : status->GetChildren())
            if (auto* g = dynamic_cast<wxGauge*>(child); g && g->IsShown())
                gauge = g;
        ASSERT_NE(gauge, nullptr);
        wxRect pane0;
        ASSERT_TRUE(status->GetFieldRect(0, pane0));
        const wxRect bar = gauge->GetRect();
        // The gauge starts after the text as shown, not after its full length, and must end inside
        // the message pane while keeping more than 40 pixels.
        EXPECT_GE(bar.GetLeft(), pane0.GetLeft() + width(status->ShownText(0)));
        EXPECT_LE(bar.GetRight(), pane0.GetRight());
        EXPECT_GT(bar.GetWidth(), 40);
        EXPECT_TRUE(ShowsText(status->GetToolTipText(), L"Reading the mesh file " + deep + L"/river_reach.geo"));
    }
    orva::ShowStatus(L"Ready");
    orva::test::PumpEvents(1);
    EXPECT_TRUE(ShowsText(status->ShownText(0), L"Ready"));
    orva::Seams() = saved;
}

TEST_F(MainFrameStartTest, ControlsAreGoneWithTheFrame)
{
    OpenFrame();
    CloseFrame();
    // The controls die with their bars and the data with the view, so code that runs after the
    // close must find null here and not a dangling pointer.
    EXPECT_EQ(g_xySlider, nullptr);
    EXPECT_EQ(g_planeCombo, nullptr);
    EXPECT_EQ(g_pGlobalData, nullptr);
}

// The bars docked at the sides stand upright with every button in sight, and one the user
// docks at the top lies flat there.
TEST_F(MainFrameStartTest, SideBarsStandUprightAndLieFlatAtTheTop)
{
    OpenFrame();
    // Checks button by button that the bar has room for it, since a wxAuiToolBar that is too short
    // leaves out the tools that do not fit. The ASSERT inside leaves only this lambda, not the
    // test.
    auto expectWhole = [](const wxAuiToolBar& bar, const char* name) {
        ASSERT_GT(bar.GetToolCount(), 0u) << name;
        for (int k = 0; k < static_cast<int>(bar.GetToolCount()); ++k)
            EXPECT_TRUE(bar.GetToolFitsByIndex(k)) << name << ": button " << k << " out of sight";
    };
    for (const char* name : {"View", "ViewTool"}) {
        const wxAuiPaneInfo& pane = frame->Aui().GetPane(name);
        ASSERT_TRUE(pane.IsOk() && pane.IsDocked()) << name;
        auto* bar = dynamic_cast<wxAuiToolBar*>(pane.window);
        ASSERT_NE(bar, nullptr) << name;
        // Higher than wide means the bar is laid out vertically.
        EXPECT_GT(bar->GetSize().y, bar->GetSize().x) << name;
        expectWhole(*bar, name);
    }
    // A reference to the manager's own pane record: the changes made through it take effect with
    // the Update call that follows.
    wxAuiPaneInfo& view = frame->Aui().GetPane("View");
    view.Top().Row(3).Position(0);
    frame->Aui().Update();
    // The bar is laid out anew as events are handled, so its size is read only after they have
    // run.
    orva::test::PumpEvents(3);
    auto* bar = dynamic_cast<wxAuiToolBar*>(view.window);
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->GetSize().x, bar->GetSize().y);
    expectWhole(*bar, "View at the top");
}

TEST_F(MainFrameStartTest, ToggleCommandsAndTheirUpdateRules)
{
    OpenFrame();
    // The same command hides and shows the bar, and the check mark must follow the pane both
    // times.
    SendCommand(CMainFrame::kCmdVariableView);
    EXPECT_FALSE(PaneShown("VariableView"));
    EXPECT_FALSE(Update(CMainFrame::kCmdVariableView).GetChecked());
    SendCommand(CMainFrame::kCmdVariableView);
    EXPECT_TRUE(PaneShown("VariableView"));
    EXPECT_TRUE(Update(CMainFrame::kCmdVariableView).GetChecked());

    // Nothing loaded: the data-dependent toggles are off.
    EXPECT_FALSE(Update(CMainFrame::kCmdXYPlotView).GetEnabled());
    EXPECT_FALSE(Update(CMainFrame::kCmdSimulation).GetEnabled());
    EXPECT_TRUE(Update(CMainFrame::kCmdMeshEditing).GetEnabled());
    EXPECT_FALSE(Update(CMainFrame::kCmdPlotControl3D).GetEnabled());

    // The rules read this flag directly, so setting it stands for a loaded project without reading
    // a file.
    g_pGlobalData->m_geometryLoaded = 1;
    EXPECT_TRUE(Update(CMainFrame::kCmdXYPlotView).GetEnabled());
    // One command works both the plot and its slider bar; they have to open and close together.
    SendCommand(CMainFrame::kCmdXYPlotView);
    EXPECT_TRUE(PaneShown("XYPlot"));
    EXPECT_TRUE(PaneShown("XYPlotSlider"));
    SendCommand(CMainFrame::kCmdXYPlotView);
    EXPECT_FALSE(PaneShown("XYPlot"));
    EXPECT_FALSE(PaneShown("XYPlotSlider"));
    // Geometry is still loaded here, so it is model kind 7 alone that turns the XY plot command
    // off.
    g_pGlobalData->m_modelKind = 7;
    EXPECT_FALSE(Update(CMainFrame::kCmdXYPlotView).GetEnabled());
    g_pGlobalData->m_modelKind = 6;
    EXPECT_TRUE(Update(CMainFrame::kCmdPlotControl3D).GetEnabled());
    // The 3D plot control follows the model kind: shown for 6 and hidden again for 0, with no
    // command sent.
    frame->ShowPlotControlForModelKind(6);
    EXPECT_TRUE(PaneShown("PlotControl3D"));
    frame->ShowPlotControlForModelKind(0);
    EXPECT_FALSE(PaneShown("PlotControl3D"));

    // These two stay disabled even with geometry loaded and model kind 6.
    EXPECT_FALSE(Update(CMainFrame::kCmdView2D).GetEnabled());
    EXPECT_FALSE(Update(CMainFrame::kCmdFileView).GetEnabled());
    // Edit > Cut, Copy and Paste: nothing in the main window answers them.
    for (int command : {57635, 57634, 57637})
        EXPECT_FALSE(Update(command).GetEnabled()) << command;

    // The status bar's window id is also the id of the command that toggles it.
    SendCommand(CMainFrame::kStatusBar);
    EXPECT_FALSE(frame->GetStatusBar()->IsShown());
    SendCommand(CMainFrame::kStatusBar);
    EXPECT_TRUE(frame->GetStatusBar()->IsShown());
}

TEST_F(MainFrameStartTest, CommandsReachTheViewFirst)
{
    OpenFrame();
    std::vector<std::string> order;
    // A command id the view itself leaves alone.
    constexpr int kUnhandled = 34999;
    // Skip passes the event on after the view's handler, which is why the frame's handler runs as
    // well and the order can be seen.
    frame->View()->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { order.push_back("view"); event.Skip(); }, kUnhandled);
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) { order.push_back("frame"); }, kUnhandled);
    SendCommand(kUnhandled);
    EXPECT_EQ(order, (std::vector<std::string>{"view", "frame"}));
    order.clear();
    // Without Skip the view's handler ends the event, so the frame's handler for the same id must
    // stay silent.
    frame->View()->Bind(wxEVT_MENU, [&](wxCommandEvent&) { order.push_back("view only"); }, 32910);
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) { order.push_back("frame"); }, 32910);
    SendCommand(32910);
    EXPECT_EQ(order, (std::vector<std::string>{"view only"}));
}

TEST_F(MainFrameStartTest, ContextMenusFollowThePendingTreeRequest)
{
    OpenFrame();
    CGlobalData& global = *g_pGlobalData;
    EXPECT_EQ(frame->ContextMenuResource(), 256);
    // A pending tree request alone changes nothing: without loaded geometry the general menu 256
    // is still chosen.
    global.m_treeMenuPending = 1;
    EXPECT_EQ(frame->ContextMenuResource(), 256);  // nothing loaded
    global.m_geometryLoaded = 1;
    // Pairs of request kind and menu. Kinds 9 and 10 share menu 258, and kinds without a tree menu
    // of their own, such as 1 and 0, fall back to 256. The pending flag is set only once before
    // the loop, so asking for the menu must not use the request up.
    const std::pair<int, int> cases[] = {{8, 229}, {9, 258}, {10, 258}, {11, 270}, {1, 256}, {0, 256}};
    for (const auto& [kind, menu] : cases) {
        global.m_requestKind = kind;
        EXPECT_EQ(frame->ContextMenuResource(), menu) << kind;
    }

    struct Menu {
        int id;
        std::vector<int> commands;
    };
    const Menu menus[] = {
        {229, {33015, 32975, 32973, 32971, 32972, 32974}},
        {258, {32972}},
        {270, {33023, 33024}},
        {256, {32783, 32979, 59392, 32978, 32844, 32977, 59393, 32784, 32980, 32981, 32853, 33083}},
    };
    for (const auto& expected : menus) {
        // The loaded menu belongs to the caller, and unique_ptr frees it since it is never
        // attached to a window.
        std::unique_ptr<wxMenu> menu(LoadMenuResource(expected.id));
        ASSERT_TRUE(menu) << expected.id;
        std::vector<int> ids;
        for (const wxMenuItem* item : menu->GetMenuItems())
            ids.push_back(item->GetId());
        // Compares the top-level entries in their order, so a moved, missing or additional entry
        // fails as well.
        EXPECT_EQ(ids, expected.commands) << expected.id;
    }
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->FindItem(57600), nullptr);
    EXPECT_NE(bar->FindItem(32901), nullptr);
    EXPECT_EQ(bar->FindItem(57664)->GetItemLabelText(), "About ORVA_GUI...");
    // FindMenuItem looks the entry up by its labels and gives its id; the recent files must hang
    // below it as a submenu.
    const int recent = bar->FindMenuItem("File", "Recent Files");
    ASSERT_NE(recent, wxNOT_FOUND);
    EXPECT_NE(bar->FindItem(recent)->GetSubMenu(), nullptr);
}

TEST_F(MainFrameStartTest, LayoutIsSavedOnCloseAndRestored)
{
    OpenFrame();
    // Changes bars away from the default in both directions, hiding two and showing one that
    // starts hidden, so a restored layout can be told from a fresh one.
    frame->ShowBar(CMainFrame::kVariableViewBar, false);
    frame->ShowBar(CMainFrame::kMeshEditingBar, false);
    frame->ShowBar(CMainFrame::kPlotControl3DBar, true);
    SendCommand(CMainFrame::kCmdXYPlotView);
    ASSERT_TRUE(PaneShown("XYPlot"));
    CloseFrame();
    ASSERT_TRUE(store->Has(BarStateKey()));
    // A second store reading the same file shows that the layout reached the disk and not just the
    // memory of the first store.
    orva::SettingsStore reread(store->FilePath());
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetString(BarStateKey()), store->GetString(BarStateKey()));

    // The new frame takes its layout from the store, which is still installed. The two hidden bars
    // stay hidden, but the plot bars do not come back although they were open at the close.
    OpenFrame();
    EXPECT_FALSE(PaneShown("VariableView"));
    EXPECT_FALSE(PaneShown("MeshEditing"));
    EXPECT_TRUE(PaneShown("FileView"));
    EXPECT_FALSE(PaneShown("PlotControl3D"));  // hidden for the 2D kind whatever was saved
    EXPECT_FALSE(PaneShown("XYPlot"));         // it opens when asked for, not by itself
    EXPECT_FALSE(PaneShown("XYPlotSlider"));
    EXPECT_EQ(frame->Aui().GetPane("VariableView").caption, "Variable View");
}

TEST_F(MainFrameStartTest, ALayoutThatCannotBeSavedIsToldWithTheFileAndTheReason)
{
    // Scripted seams record the message box, so closing the frame does not wait for an answer on
    // the screen.
    orva::ScopedScriptedSeams seams;
    // With a directory at the file's path the store cannot write its file, which makes the save at
    // closing fail.
    ASSERT_TRUE(orva::MakeDirectories(store->FilePath()));  // a folder in the settings file's place
    OpenFrame();
    CloseFrame();
    // One close gives one message, with the path and the system's reason on its second line.
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text,
              L"The layout of the bars cannot be saved.\n" + orva::Widen(store->FilePath()) + L": Is a directory");
}

TEST_F(MainFrameStartTest, ForeignLayoutLeavesTheDefault)
{
    // GoneBar is no bar of this frame, so the whole string is refused, its entry for Standard
    // included, and the bars stand as on a first start. It has to be in the store before the frame
    // opens.
    store->SetString(BarStateKey(), "layout2|name=Standard;state=0|name=GoneBar;state=2|");
    OpenFrame();
    EXPECT_TRUE(PaneShown("VariableView"));
    EXPECT_TRUE(PaneShown("Standard"));
}
