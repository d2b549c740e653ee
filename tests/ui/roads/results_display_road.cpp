// The road of what the view shows while results come and go, on a copy of the example
// through the real frame: a run's final result and 20-frame flow history of a known water
// depth, results of other runs that are cut or made for another mesh, opened from the
// project tree and the Visualization menu. After every step the variable tree highlights
// the variable drawn, the title carries its units, the legend spans the run's values and
// the time is the result's; after every refused file tree, status pane, menu ticks, player
// and view are exactly as before, but for the history whose own file was replaced by
// another mesh's: it closes with its player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <wx/combobox.h>
#include <wx/slider.h>
#include <wx/utils.h>
#include <wx/statusbr.h>

#include "datastore/scalar_field.h"
#include "playback/result_chooser_model.h"
#include "probe/ui/probe_dialog.h"
#include "render/gl_text.h"
#include "render/plot_legend.h"
#include "render/view/annotation_layout.h"
#include "tests/ui/roads/road_pictures.h"
#include "tests/ui/roads/road_run.h"
#include "tests/ui/roads/road_shown.h"
#include "tests/ui/shown_text.h"

namespace r = orva::test::results;

namespace {

// These are the command ids that Command, Checked and Enabled work with, except kDataSourcesCombo:
// that is the id of a control, looked up inside the probe dialog with FindWindow.
constexpr int kFlowFinal = 32776, kFlowHistoryFile = 32777, kProbe = 32966, kSelectTool = 32850, kHistoryFileEditor = 32846, kDataSourcesCombo = 1858,
              kFlowHistoryFileEditor = 32778;

// The checks below read one Now() snapshot and stream it into their failure messages, so a failure
// prints what was on show. A failed ASSERT in a helper leaves that helper, not the step that
// called it, so later checks of the step still run.
class ResultsDisplayRoad : public ShownDataChecks<RoadRunTest> {
protected:
    // The highlighted variable is the one drawn, titled with its units.
    void ExpectViewFollowsTree(const std::wstring& variable, const std::wstring& units)
    {
        const Seen s = Now();
        EXPECT_EQ(s.highlighted, variable) << s;
        EXPECT_EQ(view->Global().m_scalarVariable, variable);
        EXPECT_EQ(s.title, variable + L" (" + units + L")") << s;
        // The names alone could agree while the mesh still held the numbers of an earlier
        // variable, so the values in the plane are compared with those of the displayed field too.
        CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
        ASSERT_NE(plane, nullptr);
        ASSERT_NE(view->m_displayedField, nullptr);
        EXPECT_EQ(view->m_displayedField->GetName(), variable);
        EXPECT_EQ(plane->m_values, view->m_displayedField->GetValues());
    }

    // Whatever is shown: the highlighted variable is the one drawn, titled with its units.
    void ExpectHighlightedDrawn()
    {
        // For steps where the variable on show depends on what was open before: it takes the name
        // from the tree and checks the title, the view's variable and the field against it,
        // without naming a variable or a unit.
        const Seen s = Now();
        EXPECT_EQ(s.highlighted, view->Global().m_scalarVariable) << s;
        // rfind with position 0 is a prefix test: "Water Depth (m)" passes for "Water Depth"
        // because the match is at 0. A name found further along the title does not count.
        EXPECT_EQ(s.title.rfind(s.highlighted + L" (", 0), 0u) << s;
        EXPECT_EQ(s.title.back(), L')') << s;
        ASSERT_NE(view->m_displayedField, nullptr);
        EXPECT_EQ(view->m_displayedField->GetName(), s.highlighted);
    }

    // The run's water surface over the mesh at a frame: every node is wet.
    std::pair<double, double> SurfaceRange(int frame)
    {
        const r::NodeTypes nodes = MeshNodeTypes();
        // The start values lie outside the range of the data, so the first record node replaces
        // both. Nodes that are not records are skipped, as they have no place in the result files.
        double lo = 1e300, hi = -1e300;
        for (int j = 0; j < nodes.nj; ++j)
            for (int i = 0; i < nodes.ni; ++i)
                if (nodes.IsRecord(i, j)) {
                    lo = std::min(lo, SurfaceAt(frame, i, j));
                    hi = std::max(hi, SurfaceAt(frame, i, j));
                }
        return {lo, hi};
    }
    void ExpectLegend(std::pair<double, double> range)
    {
        const Seen s = Now();
        // The legend is compared within 1e-4 and not exactly, because the expected range is
        // computed here in double while the legend's comes from values that went through a result
        // file.
        EXPECT_NEAR(s.legendMin, range.first, 1e-4) << s;
        EXPECT_NEAR(s.legendMax, range.second, 1e-4) << s;
    }

    // A final result of run `run` as the model writes it, for a mesh of `nodes`.
    void WriteRun(int run, const r::NodeTypes& nodes, double seconds)
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete when a step opens it. Run 2 gives the suffix "_Run-2(0).flw".
        std::ofstream(CaseFile("_Run-" + std::to_string(run) + "(0).flw"), std::ios::binary)
            << r::FlowResultText(nodes, {seconds, 0.5, 0}, [&](int, int, int) {
                   // The indices are ignored: each node gets the same velocity, a bed of 100 and a
                   // surface of 101. The steps that use this file test its node count, not its
                   // values.
                   r::FlowValues v;
                   v.u = 0.5f;
                   v.bed = 100;
                   v.surface = 101;
                   return v;
               });
    }
    // A flow history of three frames made for a mesh of 4 x 5 nodes.
    void WriteOtherMeshHistory(const std::string& path)
    {
        // 4 x 5 gives 20 nodes. The window covers the whole of that mesh, so the frames are
        // complete in themselves and differ from the run's own in the mesh they describe.
        const r::NodeTypes other = r::NodeTypes::Uniform(4, 5);
        r::FlowHistory history;
        history.nodes = other;
        history.window = r::Window::Whole(other);
        history.header = [](int f) { return r::FrameHeader{kFrameSeconds * f, 0.5}; };
        history.values = [](int, int, int) { return r::FlowValues{}; };
        r::WriteFrames(path, 3, [&](int f) { return history.Frame(f); });
    }
    void Resize(const wxSize& size)
    {
        // The new size reaches the view through window events, so they are pumped five times with
        // 20 ms between, about 100 ms in all. The check after the loop makes sure the view's
        // stored width has caught up before a caller looks at the layout.
        frame->SetSize(size);
        for (int k = 0; k < 5; ++k) {
            orva::test::PumpEvents(1);
            wxMilliSleep(20);
        }
        ASSERT_EQ(view->Global().m_viewportWidth, view->GetClientSize().GetWidth());
    }
};

}

// The steps form one walk and depend on their order: each starts from the view the last one left,
// and files stay on disk between them. Run 2, written for the tree, is chosen again from the menu
// twice, and has to be deleted before the reopening.
TEST_F(ResultsDisplayRoad, ViewFollowsEveryLoadAndARefusedFileChangesNothing)
{
    // The refusal of a run for another mesh names both counts, so the mesh's own count is taken
    // here to build the expected text.
    const int recordNodes = MeshNodeTypes().RecordCount();

    Step("final result from the tree", [&] {
        OpenRunResultFromTheTree();
        ExpectViewFollowsTree(L"Water Surface", L"m");
        // The run's final result holds the state of its last frame, so the legend and the time are
        // checked against frame kRunFrames and not against a separate set of values.
        ExpectLegend(SurfaceRange(kRunFrames));
        EXPECT_EQ(Title(1), TimeTitle(kFrameSeconds * kRunFrames));
        EXPECT_TRUE(orva::test::ShowsText(CaseRunText(), L"Case-1_Run-1"));
        EXPECT_TRUE(Checked(kFlowFinal));
    });

    Step("another variable", [&] {
        ShowVariable(L"Velocity Magnitude");
        ExpectViewFollowsTree(L"Velocity Magnitude", L"m/s");
    });

    Step("a run made for another mesh, from the tree", [&] {
        // The snapshot is taken before the file is written and clicked, so the comparison after
        // the refusal covers the whole attempt. The 20 in the message is the 4 x 5 nodes of the
        // file.
        const Seen before = Now();
        WriteRun(2, r::NodeTypes::Uniform(4, 5), 120);
        ClickRun(2);
        ExpectOneMessage(L"does not fit the current mesh: it holds 20 node records, the mesh " +
                         std::to_wstring(recordNodes) + L" active nodes.");
        EXPECT_EQ(Now(), before);
        EXPECT_EQ(view->m_flowFilePath, orva::Widen(RunResult()));
    });

    Step("a cut run from the tree", [&] {
        const Seen before = Now();
        std::ifstream in(RunResult(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // Half of the bytes of a good result are kept, so the file starts well and ends too early.
        // Its message differs from the one for a wrong mesh, which shows that the two refusals are
        // told apart.
        std::ofstream(CaseFile("_Run-3(0).flw"), std::ios::binary) << text.substr(0, text.size() / 2);
        ClickRun(3);
        ExpectOneMessage(L"Invalid flow result file");
        EXPECT_EQ(Now(), before);
    });

    // Flow Final File with run 2, made for another mesh, chosen in the list: refused.
    auto finalFileOfOtherMesh = [&] {
        // The script stands in for the user while the command has the chooser open, so it must be
        // set up before Command and stay in scope until it returns. It calls OnInitDialog itself
        // before it searches the entries.
        orva::ScriptedDialog<CResultChooserModel> chooser([&](CResultChooserModel& m) {
            m.OnInitDialog();
            const auto run = std::find_if(m.m_entries.begin(), m.m_entries.end(),
                                          [](const std::wstring& e) { return e.find(L"(Run-2)") != std::wstring::npos; });
            EXPECT_NE(run, m.m_entries.end());
            // The model takes the row as an index, which is the distance from the start of the
            // list: an entry found third gives 2.
            m.OnSelchangeFileList(static_cast<int>(run - m.m_entries.begin()));
            return orva::kDialogOk;
        });
        Command(kFlowFinal);
        // Without this count, a command that never opened the chooser would leave the script
        // unused and the cause of a failure unclear.
        EXPECT_EQ(chooser.Runs(), 1);
        ExpectOneMessage(L"does not fit the current mesh");
    };
    Step("a run made for another mesh, from the menu", [&] {
        const Seen before = Now();
        finalFileOfOtherMesh();
        EXPECT_EQ(Now(), before);
    });

    Step("a history made for another mesh, from the tree", [&] {
        const Seen before = Now();
        // This overwrites the case's own history file, which no player has open yet. The refusal
        // must therefore leave the view as it was and create no player; the step after it writes
        // the run's files anew.
        WriteOtherMeshHistory(CaseFile(".his"));
        orva::ITreeControl& tree = ProjectTree().Control();
        ClickTreeItem(orva::test::FindTreeItem(tree, L"Flow History Results", orva::test::FindTreeItem(tree, L"Case-1")));
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        seams.messageBox.Clear();
        EXPECT_EQ(Now(), before);
        EXPECT_EQ(view->HistoryPlayer(), nullptr);
    });

    Step("the history from the tree", [&] {
        // The last step left a history for another mesh under this name, so the run's files have
        // to be restored before the tree item can open.
        WriteRunFiles();
        OpenHistoryFromTheTree();
        ExpectViewFollowsTree(L"Water Surface", L"m");
        // Frames count from 1 and frame f has the time f * kFrameSeconds, so a freshly opened
        // history shows one interval and not zero.
        EXPECT_EQ(Title(1), TimeTitle(kFrameSeconds));
        EXPECT_TRUE(view->HistoryPlayer()->IsShown());
        EXPECT_EQ(view->HistoryPlayer()->Slider()->GetMax(), kRunFrames);
    });

    Step("the history rewritten for another mesh, from the menu: it closes with its player", [&] {
        // The arguments are the file, the user's way of opening it, the action that replaces its
        // content and the history's label in the tree. This differs from the earlier refusal
        // because the history is open when its file changes.
        ExpectOwnHistoryClosed(
            CaseFile(".his"), [&] { Command(kFlowHistoryFile); },
            [&](const std::string& path) { WriteOtherMeshHistory(path); }, L"Flow History Results");
        EXPECT_FALSE(Enabled(kFlowHistoryFileEditor)) << "the editor of a closed history";
    });
    Step("the history written again, from the menu", [&] {
        WriteRunFiles();
        Command(kFlowHistoryFile);
        // The text after the check is evaluated only when the check fails, which is when the list
        // has an entry. That is why Calls()[0] can be read here without a test of its own.
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_NE(view->HistoryPlayer(), nullptr);
        ExpectViewFollowsTree(L"Water Surface", L"m");
        EXPECT_EQ(Title(1), TimeTitle(kFrameSeconds));
        Tool(kNext);
        EXPECT_EQ(view->HistoryPlayer()->Slider()->GetValue(), 2);
        EXPECT_EQ(Title(1), TimeTitle(2 * kFrameSeconds));
        // The slider and the time could move while the old frame stayed drawn, so one node, (3,
        // 12), is compared with the run's known surface at frame 2.
        EXPECT_NEAR(Shown(3, 12), SurfaceAt(2, 3, 12), 1e-4);
        // The run's files are written again with the player open on frame 2. The next step relies
        // on it still being there and on frame 3 being readable afterwards.
        WriteRunFiles();
    });
    Step("a run made for another mesh, from the menu, while the history plays: the player stays on its frame", [&] {
        ASSERT_EQ(view->HistoryPlayer()->Slider()->GetValue(), 2);
        const Seen before = Now();
        // Now() covers the texts and states and the pixels cover the drawing, so a refusal that
        // redrew the mesh differently would be caught even if the titles agreed.
        const std::vector<unsigned char> picture = SettledPixels();
        finalFileOfOtherMesh();
        ExpectUnchanged(before, picture);
        ASSERT_NE(view->HistoryPlayer(), nullptr);
        // An unchanged look does not prove that the history still works. Going on to frame 3 and
        // reading its value shows that the refused run did not take the player's data away.
        Tool(kNext);
        EXPECT_EQ(view->HistoryPlayer()->Slider()->GetValue(), 3);
        EXPECT_NEAR(Shown(3, 12), SurfaceAt(3, 3, 12), 1e-4);
        Tool(kFirst);
        Tool(kNext);  // where the next step starts
    });
    Step("the history of a run on this mesh with one node fewer, long enough for whole frames: refused, closed", [&] {
        r::NodeTypes fewer = MeshNodeTypes();
        // The loop walks along j = 5 and switches off the first record node it meets. The count
        // then differs from the mesh's, so the loop condition ends it: if i = 2 is the first
        // record, i = 3 is not tried.
        for (int i = 0; i < fewer.ni && fewer.RecordCount() == MeshNodeTypes().RecordCount(); ++i)
            if (fewer.IsRecord(i, 5))
                fewer.At(i, 5) = r::kInactive;
        ExpectOwnHistoryClosed(
            CaseFile(".his"), [&] { Command(kFlowHistoryFile); },
            [&](const std::string& path) {
                r::FlowHistory history;
                history.nodes = fewer;
                history.window = r::Window::Whole(fewer);
                history.header = [](int f) { return r::FrameHeader{kFrameSeconds * f, 0.5}; };
                history.values = [](int, int, int) { return r::FlowValues{}; };
                // With kRunFrames frames the file has as many as the run's own history, so the
                // number of frames gives no hint that it belongs elsewhere; the last argument is
                // the message expected for it.
                r::WriteFrames(path, kRunFrames, [&](int f) { return history.Frame(f); });
            },
            L"Flow History Results", L"was written for another mesh");
        WriteRunFiles();
        Command(kFlowHistoryFile);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_NE(view->HistoryPlayer(), nullptr);
        Tool(kNext);
        EXPECT_EQ(view->HistoryPlayer()->Slider()->GetValue(), 2);
        EXPECT_NEAR(Shown(3, 12), SurfaceAt(2, 3, 12), 1e-4);
    });

    Step("the final result from the menu", [&] {
        // The depth is chosen before the final result opens, and the checks below expect it still:
        // loading a result must keep the user's variable instead of going back to the water
        // surface.
        ShowVariable(L"Water Depth");
        orva::ScriptedDialog<CResultChooserModel> chooser([&](CResultChooserModel& m) {
            m.OnInitDialog();
            const auto run = std::find_if(m.m_entries.begin(), m.m_entries.end(),
                                          [](const std::wstring& e) { return e.find(L"(Run-1)") != std::wstring::npos; });
            EXPECT_NE(run, m.m_entries.end());
            m.OnSelchangeFileList(static_cast<int>(run - m.m_entries.begin()));
            return orva::kDialogOk;
        });
        Command(kFlowFinal);
        EXPECT_EQ(chooser.Runs(), 1);
        EXPECT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ExpectViewFollowsTree(L"Water Depth", L"m");
        EXPECT_EQ(Title(1), TimeTitle(kFrameSeconds * kRunFrames));
        EXPECT_TRUE(Checked(kFlowFinal));
        EXPECT_TRUE(orva::test::ShowsText(CaseRunText(), L"Case-1_Run-1"));
        ExpectAnnotationsLaidOutAndDrawn();
    });

    // The case holds the run's results and the project has no ".orva": the newest run opens.
    Step("reopened from its .geo with results and no project file", [&] {
        // Run 2 is for another mesh and run 3 is cut. Left in place, they would be newer than run
        // 1 and the open would end in a refusal instead of showing run 1.
        for (const char* run : {"_Run-2(0).flw", "_Run-3(0).flw"})
            std::remove(CaseFile(run).c_str());
        RestartAndOpen(wxSize(1200, 900), true);
        EXPECT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        // The state is 3 with the final result open and 0 in the last step, where the newest run
        // is refused. It is asserted first because the checks after it make sense only with a
        // result loaded.
        ASSERT_EQ(view->Global().m_flowResultState, 3);
        EXPECT_EQ(view->m_flowFilePath, orva::Widen(RunResult()));
        ExpectHighlightedDrawn();
        ExpectAnnotationsLaidOutAndDrawn();
    });

    Step("window made smaller", [&] {
        Resize(wxSize(900, 700));
        ExpectHighlightedDrawn();
        ExpectAnnotationsLaidOutAndDrawn();
    });

    Step("window made larger", [&] {
        Resize(wxSize(1400, 1000));
        ExpectAnnotationsLaidOutAndDrawn();
    });

    // An error box during the open: the newest run is cut.
    Step("reopened when its newest run is cut", [&] {
        std::ifstream in(RunResult(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // Run 3 outranks the good run 1, so the open tries the cut file.
        std::ofstream(CaseFile("_Run-3(0).flw"), std::ios::binary) << text.substr(0, text.size() / 2);
        RestartAndOpen(wxSize(1200, 900), true);
        ExpectOneMessage(L"Invalid flow result file");
        // Run 1 is still whole in the case, yet no result is open: an older run does not take the
        // place of the refused one. The view must still show a variable that matches its title.
        EXPECT_EQ(view->Global().m_flowResultState, 0);
        ExpectHighlightedDrawn();
        ExpectAnnotationsLaidOutAndDrawn();
    });
}

// A user's walk that crosses the features: a variable chosen while the history is on a
// frame, the final result opened over the history, the history opened again, the project
// saved and reopened and its history played again.
TEST_F(ResultsDisplayRoad, VariableChoicesLoadsAndAReopenAcrossAPlayingHistory)
{
    // The range of the depth or the water surface over the record nodes at frames
    // `first` to `last`.
    auto range = [&](bool depth, int first, int last) {
        // Both ends of the frame range are included: 1 to kRunFrames gives the range of the whole
        // history, and the same frame given twice gives the range of that frame alone.
        const r::NodeTypes nodes = MeshNodeTypes();
        double lo = 1e300, hi = -1e300;
        for (int f = first; f <= last; ++f)
            for (int j = 0; j < nodes.nj; ++j)
                for (int i = 0; i < nodes.ni; ++i)
                    if (nodes.IsRecord(i, j)) {
                        const double v = depth ? DepthAt(f, i, j) : SurfaceAt(f, i, j);
                        lo = std::min(lo, v);
                        hi = std::max(hi, v);
                    }
        return std::pair{lo, hi};
    };
    // Slider, frame box, time, node value and legend are checked together, since each could lag
    // behind the others. The legend is the same for each frame of a variable, as it spans the
    // history.
    auto expectFrame = [&](int frame, bool depth) {
        ASSERT_NE(view->HistoryPlayer(), nullptr);
        EXPECT_EQ(view->HistoryPlayer()->Slider()->GetValue(), frame);
        EXPECT_EQ(Box(kCurrentFrameBox), std::to_string(frame));
        EXPECT_EQ(Title(1), TimeTitle(kFrameSeconds * frame));
        EXPECT_NEAR(Shown(3, 12), depth ? DepthAt(frame, 3, 12) : SurfaceAt(frame, 3, 12), 1e-4);
        // A history opens under "Global": the history-wide range.
        ExpectLegend(range(depth, 1, kRunFrames));
    };

    Step("the history from the tree, frame 3", [&] {
        OpenRunResultFromTheTree();
        OpenHistoryFromTheTree();
        // The history opens on frame 1, so two presses of Next lead to frame 3.
        Tool(kNext);
        Tool(kNext);
        ExpectViewFollowsTree(L"Water Surface", L"m");
        expectFrame(3, false);
    });
    Step("water depth chosen on frame 3", [&] {
        // Choosing a variable must replace the values and the legend but leave the player where it
        // is, so the same frame 3 is checked again, now against the depth.
        ShowVariable(L"Water Depth");
        ExpectViewFollowsTree(L"Water Depth", L"m");
        expectFrame(3, true);
    });
    Step("the next frame shows the chosen variable", [&] {
        Tool(kNext);
        ExpectViewFollowsTree(L"Water Depth", L"m");
        expectFrame(4, true);
        ExpectAnnotationsLaidOutAndDrawn();
    });
    Step("the final result from the tree over the history", [&] {
        OpenRunResultFromTheTree();
        ExpectHighlightedDrawn();
        EXPECT_EQ(Title(1), TimeTitle(kFrameSeconds * kRunFrames));
        // Whether the load keeps the depth or returns to the surface is left open here. What is
        // required is that value and legend belong to the variable on show, and that the legend
        // spans the last frame alone, no longer the history.
        const bool depth = view->Global().m_scalarVariable == L"Water Depth";
        EXPECT_NEAR(Shown(3, 12), depth ? DepthAt(kRunFrames, 3, 12) : SurfaceAt(kRunFrames, 3, 12), 1e-4);
        ExpectLegend(range(depth, kRunFrames, kRunFrames));
        EXPECT_TRUE(orva::test::ShowsText(CaseRunText(), L"Case-1_Run-1"));
        ExpectAnnotationsLaidOutAndDrawn();
    });
    Step("the history from the tree again starts on frame 1", [&] {
        // The player had reached frame 4 before the final result was opened. Opening the history
        // again must not resume there.
        OpenHistoryFromTheTree();
        ExpectHighlightedDrawn();
        expectFrame(1, view->Global().m_scalarVariable == L"Water Depth");
        Tool(kNext);
        expectFrame(2, view->Global().m_scalarVariable == L"Water Depth");
    });
    Step("saved, the program restarted on the project", [&] {
        RestartAndOpen(frame->GetSize(), false);
        EXPECT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ExpectAnnotationsLaidOutAndDrawn();
    });
    Step("the history from the tree after the reopen, frames 1 and 2", [&] {
        OpenHistoryFromTheTree();
        ExpectHighlightedDrawn();
        const bool depth = view->Global().m_scalarVariable == L"Water Depth";
        expectFrame(1, depth);
        Tool(kNext);
        expectFrame(2, depth);
        ExpectAnnotationsLaidOutAndDrawn();
        EXPECT_TRUE(orva::test::ShowsText(CaseRunText(), L"Case-1_Run-1"));
    });

    Step("the history on frame 2, a node probed (the probe closes the player), the player again", [&] {
        OpenHistoryFromTheTree();
        Tool(kNext);
        Command(kProbe);
        auto* probe = dynamic_cast<CDLGTest*>(view->m_probeDialog);
        ASSERT_NE(probe, nullptr);
        ClickNode(10, 80);
        auto* combo = dynamic_cast<wxComboBox*>(probe->FindWindow(kDataSourcesCombo));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetValue().ToStdWstring(), L"Flow Results");
        const probe::CProbeDialogModel& m = probe->Model();
        int rows = 0;
        // Labels and values are parallel lists, so the index of the label finds its value.
        // Counting the matches makes a missing row fail as well as a doubled one.
        for (std::size_t k = 0; k < m.m_labels.size(); ++k)
            if (m.m_labels[k] == L"Water.Surf.(m)") {
                ++rows;
                // The value is parsed back from the text in the dialog, so it is allowed 1e-3
                // where values taken from the drawing are held to 1e-4.
                EXPECT_NEAR(std::stod(orva::Narrow(m.m_values[k])), SurfaceAt(2, 10, 80), 1e-3);
            }
        EXPECT_EQ(rows, 1);
        EXPECT_EQ(Title(1), TimeTitle(2 * kFrameSeconds));
        // The select tool takes the place of the probe before the player is asked for again
        // through the history editor's command.
        Command(kSelectTool);
        Command(kHistoryFileEditor);
        ASSERT_NE(view->HistoryPlayer(), nullptr);
        // The frame on which the player returns is not prescribed. It is read from the slider, and
        // box, time and drawn value must all agree with it.
        const int at = view->HistoryPlayer()->Slider()->GetValue();
        EXPECT_EQ(Box(kCurrentFrameBox), std::to_string(at));
        EXPECT_EQ(Title(1), TimeTitle(at * kFrameSeconds)) << "the player opens on frame " << at;
        EXPECT_NEAR(Shown(3, 12), SurfaceAt(at, 3, 12), 1e-4);
    });

    // Frames 1 to 3 as pictures: what the view, slider and time show after it agree.
    // Pictures of an earlier export are replaced once the user answered Yes to the question.
    auto exportPictures = [&](bool again) {
        // From 1, to 3 and skip 0 give the three consecutive frames 1, 2 and 3, which the loop
        // below reads back.
        Type(kFromBox, "1");
        Type(kToBox, "3");
        Type(kSkipBox, "0");
        if (again)
            seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Tool(kExportImage);
        if (again) {
            EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
            for (const auto& call : seams.messageBox.Calls())
                EXPECT_EQ(call.text.rfind(L"3 files of an earlier export will be replaced:", 0), 0u);
            // The expected question is removed from the record, so the next check sees nothing but
            // messages that should not have come.
            seams.messageBox.Clear();
        }
        EXPECT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        std::vector<std::string> pictures;
        for (int f = 1; f <= 3; ++f) {
            // Frame 1 gives "river_reach-00001.BMP", 21 characters and the end mark, which fits
            // the 48.
            char name[48];
            std::snprintf(name, sizeof name, "river_reach-%05d.BMP", f);
            std::ifstream in(std::string(folder / (std::string("river_reach/") + name)), std::ios::binary);
            // The whole file is kept as bytes so that two exports can be compared exactly. A
            // picture that was not written reads as an empty string and fails the size check.
            pictures.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_GT(pictures.back().size(), 1000u) << name;
        }
        EXPECT_NE(seams.statusBar.GetPaneText(0).find(L"3 pictures"), std::wstring::npos)
            << orva::Narrow(seams.statusBar.GetPaneText(0));
        const int shown = view->HistoryPlayer()->Slider()->GetValue();
        EXPECT_EQ(Box(kCurrentFrameBox), std::to_string(shown));
        EXPECT_EQ(Title(1), TimeTitle(kFrameSeconds * shown));
        const bool depth = view->Global().m_scalarVariable == L"Water Depth";
        EXPECT_NEAR(Shown(3, 12), depth ? DepthAt(shown, 3, 12) : SurfaceAt(shown, 3, 12), 1e-4);
        return pictures;
    };
    std::vector<std::string> pictures;
    Step("frames 1 to 3 as pictures", [&] { pictures = exportPictures(false); });
    Step("the history replaced by one of another mesh, closed; opened again, the pictures again: the same", [&] {
        // Closing and reopening the history may change the variable on show. It is remembered here
        // and chosen again before the export, as the pictures can match byte for byte only if they
        // draw the same variable.
        const std::wstring shown = view->Global().m_scalarVariable;
        ExpectOwnHistoryClosed(
            CaseFile(".his"), [&] { Command(kFlowHistoryFile); },
            [&](const std::string& path) { WriteOtherMeshHistory(path); }, L"Flow History Results");
        WriteRunFiles();
        Command(kFlowHistoryFile);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ShowVariable(shown);
        EXPECT_EQ(exportPictures(true), pictures);
    });
    Step("a movie, then the pictures again: the same", [&] {
        const std::string movie = folder / "reach.avi";
        // The file name is queued before the tool is pressed, as the chooser asks for it during
        // the command. The frame boxes still hold 1 to 3 from the last export, and the checks
        // expect the slider on 3.
        seams.fileChooser.QueueResult({orva::Widen(movie)});
        Tool(kCreateAvi);
        EXPECT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        EXPECT_TRUE(std::filesystem::exists(movie));
        // The view shows the movie's last frame, and so do slider, frame box and time.
        EXPECT_EQ(view->HistoryPlayer()->Slider()->GetValue(), 3);
        EXPECT_EQ(Box(kCurrentFrameBox), "3");
        EXPECT_EQ(Title(1), TimeTitle(3 * kFrameSeconds));
        // Equal pictures after the movie show that making it left nothing behind that alters the
        // drawing. The argument is true because the three files of the last export are still there
        // to be replaced.
        EXPECT_EQ(exportPictures(true), pictures);
    });
}

TEST_F(ResultsDisplayRoad, AVariableWithoutValuesKeepsTheFieldDrawnAtTheFramesTime)
{
    constexpr int kLast = 32934;
    // Declared outside the steps because the first one fills it and the second compares with it.
    Seen before;
    Step("the history at its last frame, the water depth shown", [&] {
        OpenRunResultFromTheTree();
        OpenHistoryFromTheTree();
        Tool(kLast);
        ShowVariable(L"Water Depth");
        before = Now();
        EXPECT_EQ(before.time, TimeTitle(kFrameSeconds * kRunFrames)) << before;
    });
    auto expectDepthOf = [&](int frame) {
        const Seen s = Now();
        EXPECT_EQ(s.title, L"Water Depth (m)") << s;
        EXPECT_EQ(s.time, TimeTitle(kFrameSeconds * frame)) << s;
        ASSERT_NE(view->m_displayedField, nullptr);
        EXPECT_EQ(view->m_displayedField->GetName(), L"Water Depth");
        CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
        ASSERT_NE(plane, nullptr);
        // The plane must hold the values of the field and the same range as the legend, or the
        // colours would not mean what the legend says.
        EXPECT_EQ(plane->m_values, view->m_displayedField->GetValues());
        EXPECT_DOUBLE_EQ(plane->m_rangeMin, s.legendMin);
        EXPECT_DOUBLE_EQ(plane->m_rangeMax, s.legendMax);
        // One line of nodes, i = 4, is sampled at j = 0, 40, 80 and so on, so a field that is only
        // partly updated is likely to show.
        for (int j = 0; j < Mesh().GetJ(); j += 40)
            EXPECT_NEAR(Shown(4, j), DepthAt(frame, 4, j), 1e-4) << j;
        EXPECT_EQ(view->HistoryPlayer()->Slider()->GetValue(), frame);
    };
    Step("\"Nodal Boundary ID\" clicked: the depth stays drawn under its title and time, the status says why",
         [&] {
             CMyTree& tree = frame->VariableViewBar()->Tree();
             ClickTreeLabel(tree, orva::test::FindTreeItem(tree.Control(), L"Nodal Boundary ID"));
             // Here the view's variable and the field drawn part on purpose: the variable follows
             // the click while the depth stays on the mesh. ExpectViewFollowsTree would not hold
             // in this state.
             EXPECT_EQ(view->Global().m_scalarVariable, L"Nodal Boundary ID") << "the value tools edit the node types";
             const Seen s = Now();
             EXPECT_EQ(s.title, before.title) << s;
             EXPECT_EQ(s.time, before.time) << s;
             EXPECT_DOUBLE_EQ(s.legendMin, before.legendMin);
             EXPECT_DOUBLE_EQ(s.legendMax, before.legendMax);
             EXPECT_NE(seams.statusBar.GetPaneText(0).find(L"Nodal Boundary ID has no values to draw"), std::wstring::npos)
                 << orva::Narrow(seams.statusBar.GetPaneText(0));
             expectDepthOf(kRunFrames);
         });
    Step("First, then Next: the depth of each frame at its own time", [&] {
        // The chosen variable still has no values while the frames change. The depth must be read
        // anew for frames 1 and 2; keeping the numbers of the last frame under a new time would
        // fail the node checks.
        Tool(kFirst);
        expectDepthOf(1);
        Tool(kNext);
        expectDepthOf(2);
    });
}
