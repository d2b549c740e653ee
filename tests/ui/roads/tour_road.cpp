// The README's tour ("Try it"), word for word, on the example as scripts/run.sh opens it (a
// copy with its finished run): each step finds in the README the words it is told by, in the
// README's order, and drives the program by them: a menu path is looked up in the real menu
// bar by its labels, a tree item by its text, a button by its tool tip, a dialog by its title.
// So the tour cannot ask for a command, a page or a dialog the program does not have.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/slider.h>

#include "datastore/run_table.h"
#include "examples/river_reach_run.h"
#include "gis/cell_size_model.h"
#include "project/case_info_model.h"
#include "gis/ui/dlg_input.h"
#include "platform/text_reader.h"
#include "shell/slider_tool_bar.h"
#include "shell/ui_resources.h"
#include "shell/xy_plot_bar.h"
#include "tests/support/example_run.h"
#include "tests/support/folder_hashes.h"
#include "tests/support/tool_output.h"
#include "tests/ui/history_player_steps.h"
#include "tests/ui/roads/run_road.h"
#include "tests/ui/shown_text.h"

namespace {

namespace rr = river_reach_run;

// The README's "Try it" section, its runs of blanks and line ends made single blanks.
std::string TourText()
{
    std::string readme;
    // EXPECT, not ASSERT: gtest's fatal macros return without a value, so they cannot stand in a
    // function that returns a string.
    EXPECT_TRUE(orva::ReadWholeFile(orva::test::SourceDir() + "/README.md", readme));
    // The heading must fill a line of its own, so the same words inside a sentence do not count.
    // Without it the tour comes back empty and each Says then fails.
    const std::size_t start = readme.find("\n## Try it\n");
    EXPECT_NE(start, std::string::npos) << "README.md has no \"Try it\" section";
    if (start == std::string::npos)
        return {};
    // The search starts one character on, because the section's own heading would match at start.
    // A "### " heading does not end the section: its third character is no blank.
    const std::size_t end = readme.find("\n## ", start + 1);
    std::istringstream words(readme.substr(start, end == std::string::npos ? std::string::npos : end - start));
    std::string text, word;
    // Reading by words drops line ends too, so a phrase the README wraps over two lines is still
    // found as one piece by Says.
    while (words >> word)
        text += word + " ";
    return text;
}

// A menu label as the user reads it: without its mnemonic and accelerator.
std::string Label(const wxMenuItem& item)
{
    return wxMenuItem::GetLabelText(item.GetItemLabel()).utf8_string();
}

std::vector<std::string> PathParts(const std::string& path)
{
    // "File > Export As > GeoTIFF (*.tif)" gives the three parts "File", "Export As" and "GeoTIFF
    // (*.tif)". A path without " > " gives itself as the single part, so the result is not empty.
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = path.find(" > ", from);
        parts.push_back(path.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return parts;
        from = at + 3;
    }
}

// Keeps one reading position in the tour. Choose, TreeItem, PlayerButton and Check pass their
// words to Says before they act, so the calls of a test must come in the order in which the README
// tells the same things.
class TourRoad : public RunRoadTest {
protected:
    void SetUp() override
    {
        tour = TourText();
        RunRoadTest::SetUp();
    }
    // The example with its finished run, as run.sh makes it.
    void WriteProject() override
    {
        std::string error;
        ASSERT_TRUE(orva::test::MakeExampleWithRun(folder.Path(), error)) << error;
    }

    // The README tells `words` next in its tour (after what it told before).
    void Says(const std::string& words)
    {
        // Only the text after the last words found is searched. Words told earlier do not count
        // again, and whatever a match jumps over can no longer be found by a later call.
        const std::size_t at = tour.find(words, told);
        // On failure the last 60 characters already told are shown: with told at 200, those from
        // 140 to 199. The ASSERT leaves only this method, and told stays put, so the caller goes
        // on and its next words are looked for from the same place.
        ASSERT_NE(at, std::string::npos) << "the tour does not tell, after \"" << tour.substr(0, told).substr(told > 60 ? told - 60 : 0)
                                         << "\": " << words;
        told = at + words.size();
    }
    // The command of a menu path "Menu > Submenu > Item" of the frame's menu bar, told by the
    // tour, chosen.
    void Choose(const std::string& path)
    {
        // The path is looked for whole, so the README has to write it with the same " > " between
        // its parts.
        Says(path);
        const std::vector<std::string> parts = PathParts(path);
        wxMenuBar* bar = frame->GetMenuBar();
        ASSERT_NE(bar, nullptr);
        wxMenu* menu = nullptr;
        // The loop ends at the first menu whose plain label is the path's first part.
        for (std::size_t m = 0; m < bar->GetMenuCount() && !menu; ++m)
            if (wxMenuItem::GetLabelText(bar->GetMenuLabel(m)).utf8_string() == parts[0])
                menu = bar->GetMenu(m);
        ASSERT_NE(menu, nullptr) << "no menu " << parts[0];
        // The menu's own label is taken off and the rest goes down the submenus. ItemOf reads the
        // first part at once, so a path needs at least one " > ".
        const int id = ItemOf(*menu, std::vector<std::string>(parts.begin() + 1, parts.end()));
        ASSERT_NE(id, wxID_NONE) << "no menu item " << path;
        // A greyed item is one the user could not choose, so the tour may not ask for it in the
        // state the earlier steps left.
        ASSERT_TRUE(Enabled(id)) << path << " is disabled";
        Command(id);
    }
    // Walks down one label per level by calling itself on the submenu with the first part removed;
    // parts must not be empty. It goes into the first submenu of a matching label and does not
    // come back to try a second one. It needs no menu bar, so it serves the context menu of the
    // case too.
    static int ItemOf(wxMenu& menu, const std::vector<std::string>& parts)
    {
        for (wxMenuItem* item : menu.GetMenuItems()) {
            if (Label(*item) != parts[0])
                continue;
            if (parts.size() == 1)
                return item->GetId();
            // A plain item that bears the label while parts are still left is passed over, and the
            // search goes on among its neighbours.
            if (item->GetSubMenu())
                return ItemOf(*item->GetSubMenu(), std::vector<std::string>(parts.begin() + 1, parts.end()));
        }
        return wxID_NONE;
    }
    // The item of a tree told by the tour by its text (quoted), under `under`.
    orva::TreeItem TreeItem(CMyTree& tree, const std::string& text, orva::TreeItem under = orva::kTreeRoot)
    {
        // The quotes belong to the words looked for: the README must quote the item's text. An
        // item missing from the tree is not reported here; kTreeNone is for the caller to check.
        Says("\"" + text + "\"");
        return orva::test::FindTreeItem(tree.Control(), orva::Widen(text), under);
    }
    // The player's button told by the tour by its tool tip; its position in the bar (0 the first).
    int PlayerButton(const std::string& tip)
    {
        Says("\"" + tip + "\"");
        // Without an open player bar is null, the loop does not run, and the call ends in the
        // failure below with -1.
        wxAuiToolBar* bar = view->HistoryPlayer() ? view->HistoryPlayer()->ToolBar() : nullptr;
        for (int k = 0; bar && k < static_cast<int>(bar->GetToolCount()); ++k)
            if (wxAuiToolBarItem* tool = bar->FindToolByIndex(k); tool && tool->GetShortHelp().utf8_string() == tip) {
                // Finding the button also presses it, so what a press needs, such as a queued file
                // name, must be ready before the call.
                orva::test::PressPlayerTool(*view->HistoryPlayer(), tool->GetId());
                return k;
            }
        ADD_FAILURE() << "the player has no button " << tip;
        return -1;
    }
    // The command the tour names runs, on `file`, with status 0.
    void Check(const std::string& command, const std::string& placeholder, const std::string& file)
    {
        Says("`" + command + "`");
        std::string run = command;
        run.replace(run.find(placeholder), placeholder.size(), "'" + file + "'");
        // Starts as a failure, so a status that is never set does not pass for 0.
        int status = -1;
        // The error output is joined to the normal one so that a failing command's own message
        // appears in the test's report.
        const std::string output = orva::test::ToolOutput(run + " 2>&1", &status);
        EXPECT_EQ(status, 0) << run << "\n" << output;
    }
    std::wstring Status() const { return seams.statusBar.GetPaneText(0); }
    CRMRun* RunOfCase(const wchar_t* name) { return view->CaseManager()->GetRunSet(1)->FindRunByName(name); }

    std::string tour;
    // Offset in the tour just past the last words found; it moves only forward, in Says.
    std::size_t told = 0;
};

}

// One session of the program runs through all the steps, and each starts from what the earlier
// ones left: the inlet is deleted before it is added again, and Run-2 is started before it can be
// refreshed. A step moved or left out changes both the state and the place in the tour for those
// after it.
TEST_F(TourRoad, TheResultsRoadAndTheSetUpRoadAsTheReadmeTellsThem)
{
    Step("opened on the run's final water depth", [&] {
        Says("on its finished run: Run-1's final water depth shaded, with velocity vectors, legend, title and time");
        EXPECT_EQ(view->Global().m_flowRunName, L"Run-1");
        EXPECT_EQ(view->Global().m_scalarVariable, rr::kShownVariable);
        EXPECT_NE(Title(0).find(L"Water Depth"), std::wstring::npos) << orva::Narrow(Title(0));
    });

    Step("1. a variable of the run in the Variable View", [&] {
        Says("Variable View: click");
        CMyTree& tree = frame->VariableViewBar()->Tree();
        // The variable is looked up before its heading because the README names them in that
        // order, and Says cannot go back.
        const orva::TreeItem velocity = TreeItem(tree, "U Velocity (x)");
        const orva::TreeItem run = TreeItem(tree, "Flow Final Results (Run-1)");
        ASSERT_NE(run, orva::kTreeNone);
        // The variable was searched for from the root, so this makes sure the item found is the
        // one under the run's final results and not one of the same text elsewhere.
        ASSERT_EQ(tree.Control().GetParent(velocity), run);
        ClickTreeLabel(tree, velocity);
        EXPECT_EQ(view->Global().m_scalarVariable, L"U Velocity (x)");
        EXPECT_NE(Title(0).find(L"U Velocity"), std::wstring::npos) << orva::Narrow(Title(0));
    });

    Step("2. the history from the File View, played", [&] {
        Says("File View: open");
        CMyTree& tree = frame->FileViewBar()->Tree();
        const orva::TreeItem caseItem = TreeItem(tree, "Case-1");
        ASSERT_NE(caseItem, orva::kTreeNone);
        // A label inside a collapsed item is not on the screen to be clicked, so the case is
        // opened first.
        tree.Expand(orva::WxTreeControl::Id(caseItem));
        ClickTreeLabel(tree, TreeItem(tree, "Flow History Results", caseItem));
        // The first call is read only when the check fails, and then the list has at least one
        // entry.
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_NE(view->HistoryPlayer(), nullptr) << "the history player opens";
        // The sentence is built from the example's own constants, so a change of its frames fails
        // here until the README tells the new numbers. The cast keeps decimals out of the text.
        Says("the first of " + std::to_string(rr::kFrames) + " frames (every " +
             std::to_string(static_cast<int>(rr::kFrameSeconds)) + " s)");
        EXPECT_EQ(view->CaseManager()->History(kFlowHistory).m_frameCount, rr::kFrames);
        // The first frame stands at one interval, not at time 0. Frame k, counted from 1, is at k
        // times kFrameSeconds, which puts the last one at kFrames times kFrameSeconds, as checked
        // after playing.
        EXPECT_EQ(Title(1), TimeTitle(rr::kFrameSeconds));
        Says("press its first button,");
        EXPECT_EQ(PlayerButton("Play Frame"), 0);
        EXPECT_EQ(Title(1), TimeTitle(rr::kFrames * rr::kFrameSeconds)) << "played to the last frame";
    });

    Step("3. a movie of the frames", [&] {
        Says("History player: press the film button,");
        const std::string movie = folder / "reach.avi";
        // Queued before the press, because the chooser is asked while the button's command runs.
        seams.fileChooser.QueueResult({orva::Widen(movie)});
        PlayerButton("Create AVI");
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_FALSE(seams.fileChooser.Requests().empty()) << "asks for the movie's file";
        Says("the status bar says where it was written");
        EXPECT_NE(Status().find(orva::Widen(movie)), std::wstring::npos) << orva::Narrow(Status());
        Check("ffprobe <file>.avi", "<file>.avi", movie);
    });

    Step("4. the shown variable as a GeoTIFF", [&] {
        const std::string tiff = folder / "velocity.tif";
        seams.fileChooser.QueueResult({orva::Widen(tiff)});
        std::wstring cellSizeTitle;
        // The script answers the cell size dialog while Choose runs below. It keeps the title for
        // later, since the README names this dialog only after the file chooser.
        orva::ScriptedDialog<CCellSizeModel> cellSize([&](CCellSizeModel& m) {
            return Shown<CDLGInput>(new CDLGInput(frame, m), [&](CDLGInput& d) {
                cellSizeTitle = d.GetTitle().ToStdWstring();
                orva::test::Type(&d, CCellSizeModel::kCellSize, "5");
                Press(d, wxID_OK);
            });
        });
        Choose("File > Export As > GeoTIFF (*.tif)");
        // One request from the movie step and one from this export; the list is not cleared
        // between them.
        ASSERT_EQ(seams.fileChooser.Requests().size(), 1u + 1u);
        // Named first, not quoted as temporaries: GCC bug 105329 at -O3.
        const std::string caption = orva::Narrow(seams.fileChooser.Requests().back().caption);
        // Here the real dialog's caption is looked for in the README, not the README's words in
        // the program, so a renamed dialog fails until the tour is changed as well.
        Says("\"" + caption + "\"");
        EXPECT_EQ(cellSize.Runs(), 1);
        const std::string title = orva::Narrow(cellSizeTitle);
        Says("\"" + title + "\"");
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        Check("gdalinfo -stats <file>.tif", "<file>.tif", tiff);
    });

    Step("5. a node probed", [&] {
        Choose("Data > Probe...");
        Says("click a node of the mesh");
        ASSERT_NE(view->m_probeDialog, nullptr);
        Click(10, 80);
        const std::string probeTitle = view->m_probeDialog->GetTitle().utf8_string();  // GCC bug 105329 at -O3
        Says("\"" + probeTitle + "\" window lists its values");
        EXPECT_EQ(view->m_probeDialog->GetTitle(), "Probe");
        view->m_probeDialog->Close();
        // Lets the events left by the close be handled before the next step uses the view.
        orva::test::PumpEvents();
    });

    Step("6. the XY plot along a section, one section kept", [&] {
        Choose("View > XY Plot View");
        ASSERT_TRUE(frame->IsBarVisible(CMainFrame::kXYPlotBar));
        Says("the \"XY Plot\" bar plots the shown variable");
        ASSERT_TRUE(frame->IsBarVisible(CMainFrame::kXYPlotSliderBar));
        CDGraph2DQOR_64& graph = frame->XYPlotBar()->Graph();
        EXPECT_EQ(graph.GetSeriesCount(), 1);
        wxSlider* slider = frame->XYPlotSliderBar()->Slider();
        // The sections were set up while the bar was hidden: shown, it marks every fifth.
        EXPECT_EQ(slider->GetTickFreq(), 5);
        // SetValue moves a wxSlider without sending an event, so the event a user's drag would
        // cause is sent by hand.
        auto slide = [&](int position) {
            slider->SetValue(position);
            orva::test::SendControlEvent(*frame->XYPlotSliderBar(), wxEVT_SLIDER, slider->GetId(), position);
        };
        slide(5);
        Choose("Data > Add a Cross Section");
        // One curve for the section that follows the slider and one for the section just kept at
        // position 5.
        EXPECT_EQ(graph.GetSeriesCount(), 2);
        Says("keeps that section in the plot while the slider moves on");
        slide(12);
        // Moving on to 12 redraws the following curve and adds none, so the count stays at two.
        EXPECT_EQ(graph.GetSeriesCount(), 2);
    });

    // Nodes across the reach: indices run from 0 to I - 1. Taken here because both the deleting
    // and the adding step click by it.
    const int I = Mesh().GetI();
    Step("the set-up road: the inlet deleted", [&] {
        Says("The set-up road");
        ASSERT_EQ(Strings().GetStringCount(), 2);
        // Emptied so that the single call counted below is this step's own question. The answer
        // has to be queued before the click that raises it.
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Choose("Simulation > Set Boundary Conditions > Delete Node String");
        Says("click a node of the inlet");
        // A node in the middle of the upstream row, between the ends of the inlet's range.
        Click(I / 2, 0);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        Says("answer \"Yes\"");
        ASSERT_EQ(Strings().GetStringCount(), 1);
        EXPECT_EQ(Strings().GetHead()->m_kind, 2) << "the outlet is left";
    });

    Step("1. the inlet across the upstream end, with a total discharge", [&] {
        // Drops the question answered in the step before; otherwise the check below for no
        // messages would fail on it.
        seams.messageBox.Clear();
        std::wstring pageTitle;
        orva::ScriptedDialog<CSelectBoundaryKindModel> kind(
            [](CSelectBoundaryKindModel& m) { return ChooseKind(m, CSelectBoundaryKindModel::kInletRadio); });
        // Both scripts must be in place before the clicks, as the two dialogs come up while the
        // node string is being made: first the choice of kind, then the sheet for an inlet.
        orva::ScriptedDialog<BoundarySheetRequest> sheet([&](BoundarySheetRequest& r) {
            return RunSheet(r, [&](CPSInletBC& s) {
                CPageBase* flow = s.PageOf(BoundaryPage::FlowSediment);
                ASSERT_NE(flow, nullptr);
                pageTitle = flow->GetName().ToStdWstring();
                orva::test::Radio(flow, 1057);
                orva::test::Type(flow, 1059, "250");
                Press(s, wxID_OK);
            });
        });
        Choose("Simulation > Set Boundary Conditions > Add Node String");
        Says("click the first and the last node of the range across the upstream end");
        Click(0, 0);
        Click(I - 1, 0);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        EXPECT_EQ(kind.Runs(), 1);
        Says("choose \"Inlet Boundary Condition\"");
        EXPECT_EQ(sheet.Runs(), 1);
        Says("\"Flow and Sediment\" page");
        Says("\"Total Discharge (m^3/s)\"");
        ASSERT_EQ(Strings().GetStringCount(), 2);
        const CWHBndNodeString* inlet = nullptr;
        // Found by its kind, 1 for an inlet and 2 for an outlet, so the check does not depend on
        // where the new string stands in the list.
        for (const auto& s : Strings().GetStrings())
            if (s->m_kind == 1)
                inlet = s.get();
        ASSERT_NE(inlet, nullptr);
        ExpectRange(*inlet, 0, 0, I - 1, 0);
        EXPECT_DOUBLE_EQ(inlet->m_value, 250.0);
    });

    Step("2. the flow parameters", [&] {
        orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
            return RunParameters(request, [&](CPSSetParameters& s) {
                CPageBase* page = s.PageOf(ParameterPage::SimulationParameters);
                ASSERT_NE(page, nullptr);
                orva::test::Type(page, 1122, "1800");
                orva::test::Type(page, 1123, "2");
                Press(s, wxID_OK);
            });
        });
        Choose("Simulation > Set Flow Parameters...");
        EXPECT_EQ(user.Runs(), 1);
        Says("\"Simulation Parameters\" page");
        Says("OK writes them");
        EXPECT_DOUBLE_EQ(view->CaseManager()->m_parameters->m_simulationTime, 1800);
        // A fresh object reads the values back from the case's files, which shows that OK wrote
        // them and did not only change the parameters in memory. Folder and stem tell it where to
        // read, so they are set first.
        CFFOrva2d_parameters written;
        written.m_caseFolder = orva::Widen(CaseFolder());
        written.m_fileStem = orva::Widen(rr::kProject);
        written.ReadFlowParameters();
        EXPECT_DOUBLE_EQ(written.m_simulationTime, 1800);
        EXPECT_DOUBLE_EQ(written.m_timeStep, 2);
    });

    Step("3. the next run started", [&] {
        seams.messageBox.Clear();
        std::wstring offered, button;
        orva::ScriptedDialog<CRunSimulationModel> user([&](CRunSimulationModel& model) {
            return Shown<CDLGRunSimulation>(new CDLGRunSimulation(nullptr, model), [&](CDLGRunSimulation& d) {
                offered = orva::test::LabelShown(d.FindWindow(CRunSimulationModel::kGroupId)).ToStdWstring();
                button = orva::test::LabelShown(d.FindWindow(wxID_OK)).ToStdWstring();
                Press(d, wxID_OK);
            });
        });
        Choose("Simulation > Run Simulation...");
        EXPECT_EQ(user.Runs(), 1);
        // The label the dialog showed is put into the sentence, so the README must name the same
        // run as the program offers.
        Says("the example's next run is " + orva::Narrow(offered));
        EXPECT_TRUE(orva::test::ShowsText(offered, L"Run-2"));
        Says("press \"" + orva::Narrow(button) + "\"");
        for (const auto& call : seams.messageBox.Calls())
            ADD_FAILURE() << "told: " << orva::Narrow(call.text);
        // The model writes its log in its own time, so the file is waited for and not looked for
        // just once.
        ASSERT_TRUE(orva::test::WaitFor(CaseFolder() + "/test_model.log", 10)) << "the model was started";
        ASSERT_NE(RunOfCase(L"Run-2"), nullptr);
        EXPECT_EQ(RunStatusText(RunOfCase(L"Run-2")->m_status), L"Running");
    });

    Step("4. the case refreshed from its right-click menu once the model has ended", [&] {
        // A fatal failure inside a helper returns only from that helper; the macro ends this step
        // as well, so no refresh is tried on a model that has not finished.
        ASSERT_NO_FATAL_FAILURE(LetTheModelFinish("_Run-2(0).flw"));
        Says("File View: right-click");
        CMyTree& tree = frame->FileViewBar()->Tree();
        ClickTreeLabel(tree, TreeItem(tree, "Case-1"), wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP);
        // Loaded after the right-click, from the resource the frame names at that point. The menu
        // is not attached to a window, so the pointer here owns and deletes it.
        std::unique_ptr<wxMenu> menu(LoadMenuResource(frame->ContextMenuResource()));
        ASSERT_NE(menu, nullptr);
        Says("choose \"Refresh\"");
        const int refresh = ItemOf(*menu, {"Refresh"});
        ASSERT_NE(refresh, wxID_NONE) << "the case's menu has no Refresh";
        Command(refresh);
        Says("from \"Running\" to \"Succeeded\"");
        ASSERT_NE(RunOfCase(L"Run-2"), nullptr);
        EXPECT_EQ(RunStatusText(RunOfCase(L"Run-2")->m_status), L"Succeeded");

        // Where it is seen: the case's properties, from the same menu.
        ClickTreeLabel(tree, orva::test::FindTreeItem(tree.Control(), L"Case-1"), wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP);
        Says("\"Properties...\" of the same menu");
        const int properties = ItemOf(*menu, {"Properties..."});
        ASSERT_NE(properties, wxID_NONE) << "the case's menu has no Properties...";
        std::wstring chosen, status;
        orva::ScriptedDialog<CCaseInfoModel> shown([&](CCaseInfoModel& m) {
            // No window is made for this dialog, so the script does the initialising itself before
            // it reads the run name and the rows.
            m.OnInitDialog();
            chosen = m.m_runName;
            for (const CCaseInfoModel::Row& row : m.m_rows)
                if (row.item == L"Run Status")
                    status = row.information;
            return orva::kDialogCancel;
        });
        Command(properties);
        EXPECT_EQ(shown.Runs(), 1);
        Says("\"Run Status\"");
        Says("the latest run first");
        // The case now has Run-1 and Run-2, so finding Run-2 chosen without any selection shows
        // that the latest comes first.
        EXPECT_EQ(chosen, L"Run-2");
        EXPECT_EQ(status, L"Succeeded");
    });
}

// The example's files are those the program writes for its case: the tour's first OK of
// Simulation > Set Flow Parameters..., with nothing typed, leaves every file as it was.
TEST_F(TourRoad, AFirstOkOfTheFlowParametersThatChangesNothingLeavesEveryFileAsItWas)
{
    // Taken before the dialog opens, so that any write during the command shows as a difference.
    const orva::test::FileHashes before = orva::test::HashFilesUnder(folder / "river_reach");
    orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
        return RunParameters(request, [&](CPSSetParameters& s) { Press(s, wxID_OK); });
    });
    // Sent by its id and not through Choose, as this test follows no words of the tour.
    Command(kSetFlowParameters);
    // Without this check a dialog that never opened would pass too, since it also leaves the files
    // alone.
    EXPECT_EQ(user.Runs(), 1);
    for (const auto& call : seams.messageBox.Calls())
        ADD_FAILURE() << "told: " << orva::Narrow(call.text);
    EXPECT_EQ(orva::test::ChangedFiles(before, orva::test::HashFilesUnder(folder / "river_reach")),
              std::vector<std::string>{});
}
