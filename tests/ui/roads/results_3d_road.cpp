// The road of what the view shows of a 3D case's results, on the example made 3D (three
// levels) through the real frame: the case opened from its ".geo" with a run's 3D final
// result and no project file, saved and opened again with it, a run made for another mesh
// refused from the project tree, then the good run and the case's 3D flow and thermal
// histories. After every step the horizontal plane the "3D Plot Control" bar shows is
// shaded by the variable the variable tree highlights, with the legend spanning that
// variable's values on the plane's level, the title with its units and the result's time;
// a refused file leaves everything as it was, and the next good load draws what the first
// one drew. A history whose own file was replaced by another mesh's closes with its player
// when it is opened again, and opens anew once its file is good.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <wx/aui/framemanager.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/uiaction.h>

#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "platform/dialog_seam.h"
#include "platform/message_text.h"
#include "datastore/scalar_field.h"
#include "playback/history_player_model.h"
#include "playback/result_chooser_model.h"
#include "render/mesh_plane.h"
#include "shell/bar_controls.h"
#include "shell/main_status_bar.h"
#include "shell/slider_tool_bar.h"
#include "tests/support/folder_hashes.h"
#include "tests/ui/mesh_edit_steps.h"
#include "tests/ui/roads/road_frame_sizes.h"
#include "tests/ui/roads/road_pictures.h"
#include "tests/ui/roads/road_screen.h"
#include "tests/ui/roads/road_run.h"
#include "tests/ui/roads/road_shown.h"
#include "tests/ui/roads/road_texts.h"
#include "tests/ui/shown_text.h"
#include "tests/ui/vertical_distribution_steps.h"

namespace r = orva::test::results;
namespace dn = display_name;

namespace {

constexpr int kLevels = 3, kShading = 32834, kMesh = 32814, kSaveProject = 57603, kFlowHistoryFile = 32777,
              kThermalHistoryFile = 33157, kConcentrationHistoryFile = 33118, kSedimentHistoryFile = 32781,
              kSelectTool = 32850, kPanTool = 32772, kProbe = 32966;
constexpr double kRunSeconds = 5400;

// The 3D run's velocity at node (i, j) and level k (0-based), `scale` telling runs apart.
r::Level3D RunLevel(double scale, int i, int k)
{
    return r::Level3D{0, static_cast<float>(scale * (0.5 + 0.01 * i)), 0.25f, static_cast<float>(0.01 * k), 0.1f, 0};
}
double RunSpeed(double scale, int i, int k)
{
    const r::Level3D l = RunLevel(scale, i, k);
    return std::sqrt(double(l.u) * l.u + double(l.v) * l.v + double(l.w) * l.w);
}

class Results3DRoad : public WindowTextChecks<ShownDataChecks<MeshEditSteps<RoadRunTest>>> {
protected:
    // A 3D final result of run `run` as the model writes it, for a mesh of `nodes`.
    void Write3DRun(int run, const r::NodeTypes& nodes, double seconds, double scale)
    {
        const std::string name = std::string("river_reach_Run-").append(std::to_string(run)).append("(0).flw3d");
        folder.WriteFile("river_reach/river_reach_Case-1/" + name,
                         r::Flow3DResultText(nodes, kLevels, {seconds, 0, 0, 0, 0},
                                             [scale](int, int i, int, int k) { return RunLevel(scale, i, k); },
                                             [](int, int i, int) {
                                                 return r::Trailer3D{12.0f + 0.01f * float(i), 10, 0.5f, 0.5f, 0};
                                             }));
    }

    // Flow Final File with run `run` chosen in the list.
    void FinalFileOfRun(int run)
    {
        orva::ScriptedDialog<CResultChooserModel> chooser(
            [&](CResultChooserModel& m) { return ChooseRunInList(m, L"(Run-" + std::to_wstring(run) + L")"); });
        Command(kFlowFinalFile);
        EXPECT_EQ(chooser.Runs(), 1);
    }

    // The plane the bar's list selects, of the horizontal orientation.
    CGLStructuredMeshPlane* BarPlane()
    {
        if (!g_planeCombo || g_planeCombo->GetSelection() < 0 || view->m_planeOrientation != 0)
            return nullptr;
        const auto k = static_cast<std::size_t>(g_planeCombo->GetSelection());
        return k < view->m_planeIJ.size() ? view->m_planeIJ[k] : nullptr;
    }

    // The "3D Plot Control" bar is shown inside the frame, where no other window can cover it.
    void ExpectBarInTheFrame()
    {
        CSliderToolBarForXYPlot* bar = frame->PlotControl3DBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(frame->IsBarVisible(CMainFrame::kPlotControl3DBar));
        EXPECT_TRUE(frame->Aui().GetPane(bar).IsDocked());
        EXPECT_EQ(wxGetTopLevelParent(bar), frame);
        EXPECT_TRUE(frame->GetScreenRect().Contains(bar->GetScreenRect())) << "the bar lies outside the frame";
        EXPECT_TRUE(bar->IsShownOnScreen());
        ExpectBarTextsWhole(*bar);
    }
    // Every text of the bar is shown whole: each list has the room of its longest entry,
    // each box of its value, and the screen shows the variable box's text as wide as it is.
    void ExpectBarTextsWhole(CSliderToolBarForXYPlot& bar)
    {
        ExpectTextsWhole(bar, "the 3D Plot Control bar");
        ASSERT_NE(g_legendTitleEdit, nullptr);
        const wxString shown = g_legendTitleEdit->GetValue();
        const int textWidth = g_legendTitleEdit->GetTextExtent(shown).x;
        // A glyph's side bearings leave a pixel or two of its advance unpainted.
        EXPECT_GE(orva::test::InkWidth(orva::test::ScreenPicture(g_legendTitleEdit->GetScreenRect()), 2), textWidth - 3)
            << "the variable box shows \"" << shown.utf8_string() << "\" cut";
    }

    // The bar's horizontal plane at level `level` (1-based) shaded by `variable`, whose value
    // at node (i, j) and level k (0-based) is value(i, k), highlighted in the tree and titled
    // `title`, with the legend spanning its values there and the time. A class of a class
    // vector is drawn from the vector's planes (`vector`), the bar naming both.
    void ExpectPlaneShows(const std::wstring& variable, const std::wstring& title,
                          const std::function<double(int, int)>& value, int level, double seconds,
                          const std::wstring& vector = L"")
    {
        const Seen s = Now();
        EXPECT_EQ(s.highlighted, variable) << s;
        EXPECT_EQ(view->Global().m_scalarVariable, variable);
        EXPECT_EQ(s.title, title) << s;
        EXPECT_EQ(s.time, TimeTitle(seconds)) << s;
        const r::NodeTypes nodes = MeshNodeTypes();
        double lo = 1e300, hi = -1e300;
        for (int j = 0; j < nodes.nj; ++j)
            for (int i = 0; i < nodes.ni; ++i)
                if (nodes.IsRecord(i, j)) {
                    lo = std::min(lo, value(i, level - 1));
                    hi = std::max(hi, value(i, level - 1));
                }
        EXPECT_NEAR(s.legendMin, lo, 1e-5) << s;
        EXPECT_NEAR(s.legendMax, hi, 1e-5) << s;
        ASSERT_EQ(view->m_planePositionIJ, level);
        EXPECT_EQ(g_planeSlider ? g_planeSlider->GetValue() : -1, level) << "the bar's slider";
        CGLStructuredMeshPlane* plane = BarPlane();
        ASSERT_NE(plane, nullptr) << "the bar selects no horizontal plane";
        EXPECT_EQ(plane->m_visible, 1);
        EXPECT_EQ(plane->m_showShading, 1);
        ASSERT_NE(view->m_displayedField, nullptr);
        EXPECT_EQ(view->m_displayedField->GetName(), (vector.empty() ? variable : vector) + L"_IJ_" + std::to_wstring(level - 1));
        ASSERT_EQ(plane->m_values, view->m_displayedField->GetValues());
        // The plane draws the value of each node at that level.
        const int I = Mesh().GetI();
        for (int j = 0; j < nodes.nj; j += 7)
            for (int i = 0; i < nodes.ni; i += 5) {
                if (nodes.IsRecord(i, j)) {
                    ASSERT_NEAR(plane->m_values[i + j * I], value(i, level - 1), 1e-5) << i << " " << j;
                }
            }
        if (g_legendTitleEdit) {
            EXPECT_EQ(g_legendTitleEdit->GetValue().ToStdWstring(), vector.empty() ? variable : vector + L"_" + variable);
        }
        // The colours are drawn: switching the shading off changes a good part of the view.
        const int pixels = view->Global().m_viewportWidth * view->Global().m_viewportHeight;
        EXPECT_GT(DrawnIn(kShading, 0, 0, view->Global().m_viewportWidth, view->Global().m_viewportHeight), pixels / 50)
            << "the plane is not coloured";
        ExpectAnnotationsLaidOutAndDrawn();
        ExpectBarInTheFrame();
    }
    // The open history's own file `extension` made anew for another mesh and opened again
    // by `command`: refused, and that history closes with its player; its tree group
    // `group` goes, and the bar's plane draws the variable the tree highlights.
    void CloseRewrittenHistory(const std::string& extension, int command, const std::function<std::string(int)>& frame,
                               const std::wstring& group)
    {
        ExpectOwnHistoryClosed(
            CaseFile(extension), [&] { Command(command); }, [&](const std::string& path) { r::WriteFrames(path, 3, frame); },
            group);
        CGLStructuredMeshPlane* plane = BarPlane();
        ASSERT_NE(plane, nullptr);
        ASSERT_NE(view->m_displayedField, nullptr);
        EXPECT_EQ(plane->m_values, view->m_displayedField->GetValues()) << "the bar's plane draws the variable shown";
    }
    // The history `command` opened again once its file is good, `variable` shown.
    void Reopen(int command, const std::wstring& variable)
    {
        Command(command);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_NE(view->HistoryPlayer(), nullptr);
        EXPECT_EQ(view->HistoryPlayer()->Slider()->GetValue(), 1);
        ShowVariable(variable);
    }
    // The player's range radios say whose range they give: the plane on show, over its frame
    // (Local) or every frame (Global); the group's caption is shown whole.
    void ExpectRangeRadiosNameThePlane()
    {
        CDLGHistoryEditor& player = *view->HistoryPlayer();
        EXPECT_EQ(player.FindWindow(1057)->GetToolTipText(), "The range over every frame of the history, on the plane on show");
        const wxStaticBox* group = nullptr;
        for (wxWindow* child : player.GetChildren())
            if (auto* box = dynamic_cast<wxStaticBox*>(child);
                box && orva::test::ShowsText(box->GetLabelText(), L"Min and Max", orva::test::TextMatch::Start))
                group = box;
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(orva::test::ShowsText(group->GetLabelText(), L"Min and Max Values of the Plane on Show"));
        EXPECT_LE(group->GetTextExtent(group->GetLabelText()).x + 20, group->GetSize().x) << "the caption is cut";
        for (int radio : {1056, 1057, 1058})
            EXPECT_TRUE(group->GetRect().Contains(player.FindWindow(radio)->GetRect())) << radio;
    }
    // A variable of the Variable View clicked: the bar's plane draws its slice at the
    // plane's level, and the status bar never says it has no values to draw.
    void ExpectDrawnWhenClicked(const std::wstring& variable)
    {
        SCOPED_TRACE(orva::Narrow(variable));
        TellThroughTheStatusBar();
        orva::ShowStatus(L"Ready");
        CMyTree& tree = frame->VariableViewBar()->Tree();
        const orva::TreeItem item = orva::test::FindTreeItem(tree.Control(), variable);
        ASSERT_NE(item, orva::kTreeNone) << "not in the Variable View";
        ClickTreeLabel(tree, item);
        ASSERT_EQ(view->Global().m_scalarVariable, variable);
        ASSERT_NE(view->m_displayedField, nullptr);
        EXPECT_EQ(view->m_displayedField->GetName(), variable + L"_IJ_" + std::to_wstring(view->m_planePositionIJ - 1));
        EXPECT_FALSE(orva::test::ShowsText(StatusText(), L"has no values to draw", orva::test::TextMatch::Part));
    }
    void ExpectSpeedShown(double scale, int level, double seconds)
    {
        ExpectPlaneShows(L"Velocity Magnitude", L"Velocity Magnitude (m/s)",
                         [scale](int i, int k) { return RunSpeed(scale, i, k); }, level, seconds);
    }
};

}

TEST_F(Results3DRoad, ThreeDResultsOpenShadedAndARefusedFileChangesNothing)
{
    const wxSize size(1200, 900);
    std::vector<unsigned char> opened;

    Step("a 3D case with a run's 3D result opened from its .geo", [&] {
        MakeThreeDimensional();
        ASSERT_EQ(view->Global().m_levelCount, kLevels);
        Write3DRun(1, MeshNodeTypes(), kRunSeconds, 1.0);
        RestartAndOpen(size, true);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_EQ(view->Global().m_modelKind, 6);
        ASSERT_EQ(view->Global().m_flow3dResultState, 2);
        EXPECT_TRUE(orva::test::ShowsText(CaseRunText(), L"Case-1_Run-1"));
        ExpectSpeedShown(1.0, 1, kRunSeconds);
        opened = Pixels();
    });

    Step("each 3D variable of the run clicked is drawn without a note", [&] {
        for (const wchar_t* variable : dn::kFlowItems3DKind3D)
            if (variable != std::wstring(dn::kConcentration))  // the concentration's own family writes it
                ExpectDrawnWhenClicked(variable);
        ShowVariable(dn::kVelocityMagnitude);
        ExpectSpeedShown(1.0, 1, kRunSeconds);
        orva::Seams().statusBar = &seams.statusBar;
    });

    Step("the mesh switched, saved and opened again with its project file", [&] {
        ASSERT_NE(BarPlane(), nullptr);
        const int mesh = BarPlane()->m_showMesh == 0 ? 1 : 0;
        Command(kMesh);
        ASSERT_EQ(BarPlane()->m_showMesh, mesh);
        Command(kSaveProject);
        RestartAndOpen(size, false);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_EQ(view->Global().m_flow3dResultState, 2);
        ExpectSpeedShown(1.0, 1, kRunSeconds);
        EXPECT_TRUE(Checked(kFlowFinalFile)) << "the 3D final results are the ones loaded";
        EXPECT_FALSE(Checked(kFlowIntermediate));
        EXPECT_EQ(BarPlane()->m_showMesh, mesh) << "the project file's mesh setting";
        EXPECT_TRUE(g_meshCheck && g_meshCheck->GetValue() == (mesh != 0));
        Command(kMesh);
        orva::test::ExpectSamePicture(opened, Pixels(), view->Global().m_viewportWidth * view->Global().m_viewportHeight,
                                      "as first opened");
    });

    // A run made for another mesh, refused from the tree and from the menu; then another
    // good run, and the first again, drawn as if no file had been refused.
    const r::NodeTypes other = r::NodeTypes::Uniform(4, 5);
    const std::wstring tooShort =
        L"too short for the " + std::to_wstring(MeshNodeTypes().RecordCount()) + L" nodes and 3 levels";
    Step("a run made for another mesh, from the tree", [&] {
        const Seen before = Now();
        const std::vector<unsigned char> picture = Pixels();
        Write3DRun(2, other, 120, 2.0);
        ClickRun(2);
        ExpectOneMessage(tooShort);
        ExpectUnchanged(before, picture);
        EXPECT_EQ(view->m_flowFilePath, orva::Widen(CaseFile("_Run-1(0).flw3d")));
    });
    Step("a run made for another mesh, from the menu", [&] {
        const Seen before = Now();
        const std::vector<unsigned char> picture = Pixels();
        FinalFileOfRun(2);
        ExpectOneMessage(tooShort);
        ExpectUnchanged(before, picture);
    });
    Step("another good run from the tree", [&] {
        Write3DRun(3, MeshNodeTypes(), 2 * kRunSeconds, 1.5);
        ClickRun(3);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        EXPECT_TRUE(orva::test::ShowsText(CaseRunText(), L"Case-1_Run-3"));
        ExpectSpeedShown(1.5, 1, 2 * kRunSeconds);
    });
    Step("the first run from the menu", [&] {
        FinalFileOfRun(1);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        EXPECT_TRUE(orva::test::ShowsText(CaseRunText(), L"Case-1_Run-1"));
        ExpectSpeedShown(1.0, 1, kRunSeconds);
        orva::test::ExpectSamePicture(opened, Pixels(), view->Global().m_viewportWidth * view->Global().m_viewportHeight,
                                      "as first opened");
    });

    // The case's 3D flow and thermal histories: each frame is drawn coloured on the plane
    // the bar shows, the bar's slider where the user left it.
    const auto scaleOf = [](int frame) { return 1.0 + 0.25 * frame; };
    r::Flow3DHistory flowHistory;
    flowHistory.nodes = MeshNodeTypes();
    flowHistory.levels = kLevels;
    flowHistory.level = [&](int f, int i, int, int k) { return RunLevel(scaleOf(f), i, k); };
    flowHistory.trailer = [](int, int i, int) { return r::Trailer3D{12.0f + 0.01f * float(i), 10, 0.5f, 0.5f, 0}; };
    Step("the 3D flow history from the menu", [&] {
        r::WriteFrames(CaseFile(".flw3d_his"), 3, [&](int f) { return flowHistory.Frame(f); });
        Command(kFlowHistoryFile);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_NE(view->HistoryPlayer(), nullptr);
        EXPECT_EQ(view->HistoryPlayer()->Slider()->GetMax(), 3);
        ExpectRangeRadiosNameThePlane();
        ExpectSpeedShown(scaleOf(1), 1, 60);
        Tool(kNext);
        ExpectSpeedShown(scaleOf(2), 1, 120);
    });
    Step("the 3D flow history rewritten for another mesh, refused; it closes with its player", [&] {
        r::Flow3DHistory history;
        history.nodes = other;
        history.levels = kLevels;
        history.level = [&](int f, int i, int, int k) { return RunLevel(5 * scaleOf(f), i, k); };
        history.trailer = [](int, int, int) { return r::Trailer3D{1, 1, 0, 0, 0}; };
        CloseRewrittenHistory(".flw3d_his", kFlowHistoryFile, [&](int f) { return history.Frame(f); },
                              L"Flow History Results");
    });
    Step("the 3D flow history written again, from the menu", [&] {
        r::WriteFrames(CaseFile(".flw3d_his"), 3, [&](int f) { return flowHistory.Frame(f); });
        Reopen(kFlowHistoryFile, L"Velocity Magnitude");
        ExpectSpeedShown(scaleOf(1), 1, 60);
        Tool(kNext);
        ExpectSpeedShown(scaleOf(2), 1, 120);
        Tool(kNext);
        ExpectSpeedShown(scaleOf(3), 1, 180);
        Tool(kFirst);
        ExpectSpeedShown(scaleOf(1), 1, 60);
    });
    Step("the thermal history from the menu, its temperature shown", [&] {
        r::LayerHistory thermal;
        thermal.layout = r::LayerLayout::Thermal;
        thermal.nodes = MeshNodeTypes();
        thermal.levels = kLevels;
        thermal.value = [](int f, int, int i, int, int k) { return float(10 + f + k) + 0.125f * float(i); };
        r::WriteFrames(CaseFile(".thermal_his"), 3, [&](int f) { return thermal.Frame(f); });
        Command(kThermalHistoryFile);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_NE(view->HistoryPlayer(), nullptr);
        EXPECT_EQ(view->HistoryPlayer()->Slider()->GetMax(), 3);
        auto temperature = [](int f) {
            return [f](int i, int k) { return double(10 + f + k) + 0.125 * i; };
        };
        // The player's frames are of the temperature, which the view shows at once.
        ExpectPlaneShows(L"Water Temperature", L"Water Temperature (degree)", temperature(1), 1, 60);
        Tool(kNext);
        ExpectPlaneShows(L"Water Temperature", L"Water Temperature (degree)", temperature(2), 1, 120);
        Tool(kFirst);
        ExpectDrawnWhenClicked(L"Water Temperature");
        orva::Seams().statusBar = &seams.statusBar;
        ExpectPlaneShows(L"Water Temperature", L"Water Temperature (degree)", temperature(1), 1, 60);
        Tool(kNext);
        ExpectPlaneShows(L"Water Temperature", L"Water Temperature (degree)", temperature(2), 1, 120);

        r::LayerHistory refused = thermal;
        refused.nodes = other;
        CloseRewrittenHistory(".thermal_his", kThermalHistoryFile, [&](int f) { return refused.Frame(f); },
                              L"Thermal History Results");
        r::WriteFrames(CaseFile(".thermal_his"), 3, [&](int f) { return thermal.Frame(f); });
        Reopen(kThermalHistoryFile, L"Water Temperature");
        ExpectPlaneShows(L"Water Temperature", L"Water Temperature (degree)", temperature(1), 1, 60);
        Tool(kNext);
        Tool(kNext);
        ExpectPlaneShows(L"Water Temperature", L"Water Temperature (degree)", temperature(3), 1, 180);
    });

    // The case's 3D concentration and suspended-load histories, each refused once rewritten
    // for another mesh while it plays.
    auto level = [](double base) {
        return [base](int f) { return [base, f](int i, int k) { return base + f + 0.5 * k + 0.01 * i; }; };
    };
    Step("the 3D concentration history from the menu; rewritten for another mesh, refused", [&] {
        r::LayerHistory concentration;
        concentration.layout = r::LayerLayout::Concentration;
        concentration.nodes = MeshNodeTypes();
        concentration.levels = kLevels;
        concentration.value = [](int f, int, int i, int, int k) { return float(2 + f) + 0.5f * float(k) + 0.01f * float(i); };
        r::WriteFrames(CaseFile(".con3d_his"), 3, [&](int f) { return concentration.Frame(f); });
        Command(kConcentrationHistoryFile);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_NE(view->HistoryPlayer(), nullptr);
        EXPECT_EQ(view->HistoryPlayer()->Slider()->GetMax(), 3);
        ExpectDrawnWhenClicked(L"Concentration");
        orva::Seams().statusBar = &seams.statusBar;
        ExpectPlaneShows(L"Concentration", L"Concentration(mg/l)", level(2)(1), 1, 60);
        Tool(kNext);
        ExpectPlaneShows(L"Concentration", L"Concentration(mg/l)", level(2)(2), 1, 120);

        r::LayerHistory refused = concentration;
        refused.nodes = other;
        CloseRewrittenHistory(".con3d_his", kConcentrationHistoryFile, [&](int f) { return refused.Frame(f); },
                              L"Concentration History Results");
        r::WriteFrames(CaseFile(".con3d_his"), 3, [&](int f) { return concentration.Frame(f); });
        Reopen(kConcentrationHistoryFile, L"Concentration");
        ExpectPlaneShows(L"Concentration", L"Concentration(mg/l)", level(2)(1), 1, 60);
        Tool(kNext);
        Tool(kNext);
        ExpectPlaneShows(L"Concentration", L"Concentration(mg/l)", level(2)(3), 1, 180);
    });
    const std::wstring classVector = L"Suspended Load Fractional Concentration";
    Step("the 3D suspended-load history from the menu; rewritten for another mesh, refused", [&] {
        r::LayerHistory suspended;
        suspended.layout = r::LayerLayout::SuspendedLoad;
        suspended.nodes = MeshNodeTypes();
        suspended.levels = kLevels;
        suspended.classes = std::max(view->Global().m_sizeClassCount, 1);
        suspended.value = [](int f, int c, int i, int, int k) {
            return float(7 + f + 10 * c) + 0.5f * float(k) + 0.01f * float(i);
        };
        r::WriteFrames(CaseFile(".sdm3d_his"), 3, [&](int f) { return suspended.Frame(f); });
        // The flow history it is shown with, as the run left it.
        r::WriteFrames(CaseFile(".flw3d_his"), 3, [&](int f) { return flowHistory.Frame(f); });
        Command(kSedimentHistoryFile);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_NE(view->HistoryPlayer(), nullptr);
        EXPECT_EQ(view->HistoryPlayer()->Slider()->GetMax(), 3);
        ShowVariable(L"Class 1");
        ExpectPlaneShows(L"Class 1", L"Class 1(kg/m^3)", level(7)(1), 1, 60, classVector);
        Tool(kNext);
        ExpectPlaneShows(L"Class 1", L"Class 1(kg/m^3)", level(7)(2), 1, 120, classVector);

        r::LayerHistory refused = suspended;
        refused.nodes = other;
        CloseRewrittenHistory(".sdm3d_his", kSedimentHistoryFile, [&](int f) { return refused.Frame(f); },
                              L"Sediment History Results");
        r::WriteFrames(CaseFile(".sdm3d_his"), 3, [&](int f) { return suspended.Frame(f); });
        Reopen(kSedimentHistoryFile, L"Class 1");
        ExpectPlaneShows(L"Class 1", L"Class 1(kg/m^3)", level(7)(1), 1, 60, classVector);
        Tool(kNext);
        Tool(kNext);
        ExpectPlaneShows(L"Class 1", L"Class 1(kg/m^3)", level(7)(3), 1, 180, classVector);
    });

    // The legend dragged with the Select tool to the top of the view, and past it: the title
    // the 3D case draws over it stays whole on the view.
    Step("the legend dragged to the top of the view", [&] {
        Command(kSelectTool);
        CGLPlotLegend& legend = *view->m_renderer->Legend();
        const int height = view->Global().m_viewportHeight;
        for (const int top : {4, -40}) {
            const wxPoint grip(static_cast<int>(legend.m_x + legend.m_width / 2),
                               height - static_cast<int>(legend.m_y - legend.m_height / 2));
            Mouse(wxEVT_LEFT_DOWN, grip.x, grip.y, true);
            const int to = grip.y - (height - static_cast<int>(legend.m_y)) + top;
            Mouse(wxEVT_MOTION, grip.x, (grip.y + to) / 2, true);
            Mouse(wxEVT_MOTION, grip.x, to, true);
            Mouse(wxEVT_LEFT_UP, grip.x, to, false);
            orva::test::PumpEvents(2);
            EXPECT_GT(legend.m_y, height - legend.m_height) << "the legend was not dragged up";
            ExpectLegendTitleWhole(legend);
        }
        Command(kPanTool);
    });

    // The windows a user opens over the 3D result show their texts whole.
    Step("every Display Options page and the probe over the 3D result", [&] {
        ExpectDisplayOptionsTextsWhole();
        Command(kProbe);
        ASSERT_NE(view->m_probeDialog, nullptr);
        Click(10, 80);
        ExpectTextsWhole(*view->m_probeDialog, "the probe");
        Command(kPanTool);
    });
}

// A 3D case saved while a module history's variable is shown, and the program started again
// on its project: the project file keeps no entry for that history, so the view draws the
// run it reopened, its velocity magnitude with the range of its own values under its title
// and highlighted in the tree, as when the run was first opened, and the status bar says
// that the history was not reopened. The reopen writes no case file.
TEST_F(Results3DRoad, AModuleHistoryShownWhenSavedIsNotReopenedAndTheRunIsDrawnWithItsOwnRange)
{
    const wxSize size(1200, 900);
    std::vector<unsigned char> opened;
    Step("a 3D case with a run's 3D result opened from its .geo", [&] {
        MakeThreeDimensional();
        Write3DRun(1, MeshNodeTypes(), kRunSeconds, 1.0);
        RestartAndOpen(size, true);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ExpectSpeedShown(1.0, 1, kRunSeconds);
        opened = Pixels();
    });
    for (const ModuleHistory3D& h : kModuleHistories3D)
        Step(std::string("the ") + h.name + " history's variable shown, the project saved and opened again", [&] {
            ShowModuleHistory(h, kLevels);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_EQ(Now().highlighted, h.variable);
            Command(kSaveProject);
            const orva::test::FileHashes files = CaseFiles();
            RestartAndOpen(size, false);
            ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
            EXPECT_EQ(orva::test::ChangedFiles(files, CaseFiles()), std::vector<std::string>{});
            EXPECT_EQ(view->HistoryPlayer(), nullptr);
            ExpectSpeedShown(1.0, 1, kRunSeconds);
            orva::test::ExpectSamePicture(opened, Pixels(), view->Global().m_viewportWidth * view->Global().m_viewportHeight,
                                          "as the run was first opened");
            const std::wstring note = std::wstring(h.variable) + L" is not shown again: the project file keeps no entry "
                                                                 L"for the file its values came from.";
            EXPECT_EQ(seams.statusBar.GetPaneText(0), note) << "the status bar says so";
        });
}


namespace {

constexpr int kFlowFrames = 6, kSuspendedFrames = 3, kCaseNew = 32973;
using Names = std::vector<std::string>;

// The roads of a 3D flow history, with the suspended-load history the run writes beside it,
// over a level edit, a mesh-size edit, a case switch and a new start on the project. Before
// each step every file of the project folder and its case folders is hashed; after it the
// files that changed are those the step lists, and view, legend, tree and player show the
// flow history of the loaded case on the frame the player names.
class History3DRoad : public VerticalDistributionSteps<Results3DRoad> {
protected:
    static double ScaleOf(int frame) { return 1.0 + 0.25 * frame; }
    std::filesystem::path Project() const { return folder / "river_reach"; }
    void Changes(const Names& expected, const std::function<void()>& step)
    {
        const orva::test::FileHashes before = orva::test::HashFilesUnder(Project());
        step();
        EXPECT_EQ(orva::test::ChangedFiles(before, orva::test::HashFilesUnder(Project())), expected);
    }
    // The run's 3D flow history of kFlowFrames frames and, when `suspended`, its 3D
    // suspended-load history of kSuspendedFrames.
    void WriteHistories(bool suspended)
    {
        r::Flow3DHistory flow;
        flow.nodes = MeshNodeTypes();
        flow.levels = kLevels;
        flow.level = [](int f, int i, int, int k) { return RunLevel(ScaleOf(f), i, k); };
        flow.trailer = [](int, int i, int) { return r::Trailer3D{12.0f + 0.01f * float(i), 10, 0.5f, 0.5f, 0}; };
        r::WriteFrames(CaseFile(".flw3d_his"), kFlowFrames, [&](int f) { return flow.Frame(f); });
        if (!suspended)
            return;
        r::LayerHistory load;
        load.layout = r::LayerLayout::SuspendedLoad;
        load.nodes = MeshNodeTypes();
        load.levels = kLevels;
        load.classes = std::max(view->Global().m_sizeClassCount, 1);
        load.value = [](int f, int c, int i, int, int k) { return float(7 + f + 10 * c) + 0.5f * float(k) + 0.01f * float(i); };
        r::WriteFrames(CaseFile(".sdm3d_his"), kSuspendedFrames, [&](int f) { return load.Frame(f); });
    }
    // The player is the 3D flow history's, on frame `frame` of its kFlowFrames, and the
    // view shows that frame's velocity magnitude on the lowest level.
    void ExpectFlowFrame(int frame)
    {
        CDLGHistoryEditor* player = view->HistoryPlayer();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->IsShown());
        EXPECT_EQ(player->GetTitle(), "3D Flow History File");
        EXPECT_EQ(player->Slider()->GetMax(), kFlowFrames);
        EXPECT_EQ(player->Slider()->GetValue(), frame);
        EXPECT_EQ(Box(kCurrentFrameBox), std::to_string(frame));
        EXPECT_EQ(Box(kFrameCountBox), std::to_string(kFlowFrames));
        ExpectSpeedShown(ScaleOf(frame), 1, kFrameSeconds * frame);
    }
    // The player's refusals of frames since the last clear.
    std::vector<std::wstring> Refusals() const
    {
        std::vector<std::wstring> texts;
        for (const auto& call : seams.messageBox.Calls())
            if (call.caption == CHistoryPlayerModel::kErrorCaption)
                texts.push_back(call.text);
        return texts;
    }
    std::wstring LevelRefusal(int levels) const
    {
        return L"The frames of 3D Flow History File " + orva::Widen(CaseFile(".flw3d_his")) +
               L" are not shown: they hold values for " + std::to_wstring(kLevels) + L" vertical levels, and the mesh "
               L"has " + std::to_wstring(levels) + L" since its surfaces were added or deleted. Undo the edits to play "
               L"the history again.";
    }
    static constexpr int kFrameCountBox = 1044, kPrevious = 32933, kLast = 32934, kExtractFrameData = 32936;
};

}

TEST_F(History3DRoad, TheFramesOfALevelEditAreRefusedAndThePlayerKeepsTheFrameShown)
{
    MakeThreeDimensional();
    ASSERT_EQ(view->Global().m_levelCount, kLevels);
    WriteHistories(false);
    Step("the 3D flow history from the menu, stepped to frame 2", [&] {
        Changes({}, [&] {
            Command(kFlowHistoryFile);
            Tool(kNext);
        });
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ExpectFlowFrame(2);
    });
    Step("a surface added: every frame command is refused, frame 2 stays and no file is written", [&] {
        Changes({}, [&] { AddSurface(); });
        ASSERT_EQ(view->Global().m_levelCount, kLevels + 1);
        BackToTheHorizontalPlanes();
        seams.messageBox.Clear();
        const std::vector<int> tools{kNext, kLast, kPlay, kExtractFrameData, kExportImage, kCreateAvi};
        Changes({}, [&] {
            for (int tool : tools)
                Tool(tool);
            orva::test::SlidePlayer(*view->HistoryPlayer(), 5);
        });
        EXPECT_EQ(Refusals(), std::vector<std::wstring>(tools.size() + 1, LevelRefusal(kLevels + 1)));
        EXPECT_EQ(seams.messageBox.Calls().size(), tools.size() + 1);
        EXPECT_TRUE(seams.fileChooser.Requests().empty()) << "no file is asked for";
        ExpectFlowFrame(2);
    });
    Step("Undo: Next shows frame 3", [&] {
        seams.messageBox.Clear();
        Changes({}, [&] {
            Command(kUndo);
            ASSERT_EQ(view->Global().m_levelCount, kLevels);
            BackToTheHorizontalPlanes();
            Tool(kNext);
        });
        EXPECT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ExpectFlowFrame(3);
    });
    Step("a surface deleted: Previous is refused, frame 3 stays; Undo, and Previous shows frame 2", [&] {
        Changes({}, [&] { DeleteSurface(); });
        ASSERT_EQ(view->Global().m_levelCount, kLevels - 1);
        BackToTheHorizontalPlanes();
        seams.messageBox.Clear();
        Changes({}, [&] { Tool(kPrevious); });
        EXPECT_EQ(Refusals(), std::vector<std::wstring>{LevelRefusal(kLevels - 1)});
        ExpectFlowFrame(3);
        seams.messageBox.Clear();
        Command(kUndo);
        BackToTheHorizontalPlanes();
        Tool(kPrevious);
        EXPECT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ExpectFlowFrame(2);
    });
}

TEST_F(History3DRoad, TheFlowHistoryOpensAfterItsCompanionWithItsOwnPlayerOnEveryPath)
{
    MakeThreeDimensional();
    WriteHistories(true);
    const std::string flow = CaseFile(".flw3d_his");
    Step("a mesh-size edit pending: Flow History File asks the two questions once and refuses the flow history", [&] {
        const int I = Mesh().GetI(), J = Mesh().GetJ();
        LineTool(kAddILine, I / 2, J / 2);
        ASSERT_EQ(view->m_editsPending, 1);
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerNo);
        seams.messageBox.QueueAnswer(orva::kAnswerNo);
        Changes({}, [&] { Command(kFlowHistoryFile); });
        const auto& calls = seams.messageBox.Calls();
        ASSERT_EQ(calls.size(), 3u) << "two questions and one refusal";
        for (int k : {0, 1})
            EXPECT_NE(calls[k].buttons, orva::MessageButtons::Ok) << "a question: " << orva::Narrow(calls[k].text);
        EXPECT_EQ(calls[2].text, L"The file " + orva::Widen(flow) +
                                     L" was not loaded: the mesh size (Imax * Jmax) was changed and the changes are not "
                                     L"saved. Save or undo them, then load it again.");
        EXPECT_EQ(view->HistoryPlayer(), nullptr);
        EXPECT_EQ(view->Global().m_flow3dResultState, 0);
        EXPECT_EQ(view->Global().m_sediment3dResultState, 0);
        Command(kUndo);
        ASSERT_EQ(Mesh().GetI(), I);
        seams.messageBox.Clear();
    });
    Step("Flow History File: the flow history's player, stepped to frame 4", [&] {
        Changes({}, [&] {
            Command(kFlowHistoryFile);
            for (int k = 0; k < 3; ++k)
                Tool(kNext);
        });
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ExpectFlowFrame(4);
    });
    Step("saved, and the program started again on the project: the flow history's player, with its frames", [&] {
        Changes({"river_reach.orva"}, [&] { Command(kSaveProject); });
        Changes({}, [&] { RestartAndOpen(frame->GetSize(), false); });
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        EXPECT_EQ(view->Global().m_sediment3dResultState, 3) << "the companion is loaded with it";
        ExpectFlowFrame(1);
        Changes({}, [&] { Tool(kLast); });
        ExpectFlowFrame(kFlowFrames);
        Tool(kPrevious);
        ExpectFlowFrame(kFlowFrames - 1);
    });
    Step("Case-2 made with Case > New and loaded: nothing of Case-1's histories", [&] {
        Changes({"river_reach_Case-2/river_reach.geo"}, [&] {
            PickCase(1);
            seams.messageBox.QueueAnswer(orva::kAnswerYes);
            Command(kCaseNew);
        });
        seams.messageBox.Clear();
        Changes({"river_reach_Case-2/river_reach.leveebed", "river_reach_Case-2/river_reach.sandbg10",
                 "river_reach_Case-2/river_reach.un_sdg"},
                [&] {
                    PickCase(2);
                    Command(kCaseLoad);
                });
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_EQ(view->Global().m_caseName, L"Case-2");
        EXPECT_EQ(view->HistoryPlayer(), nullptr);
        EXPECT_EQ(view->Global().m_flow3dResultState, 0);
        EXPECT_EQ(view->Global().m_sediment3dResultState, 0);
    });
    Step("Case-1 loaded again, its flow history opened: the flow history's player, not its companion's", [&] {
        Changes({}, [&] {
            PickCase(1);
            Command(kCaseLoad);
        });
        ASSERT_EQ(view->Global().m_caseName, L"Case-1");
        EXPECT_EQ(view->HistoryPlayer(), nullptr) << "Case-1 opens on its mesh";
        Changes({}, [&] {
            Command(kFlowHistoryFile);
            Tool(kLast);
        });
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ExpectFlowFrame(kFlowFrames);
    });
    const std::wstring classVector = L"Suspended Load Fractional Concentration";
    const auto classOne = [](int f) { return [f](int i, int k) { return 7 + f + 0.5 * k + 0.01 * i; }; };
    Step("the suspended-load history opened, its class shown, saved and the program started again: its player", [&] {
        Changes({}, [&] {
            Command(kSedimentHistoryFile);
            ShowVariable(L"Class 1");
            Tool(kNext);
        });
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ExpectPlaneShows(L"Class 1", L"Class 1(kg/m^3)", classOne(2), 1, 120, classVector);
        Changes({"river_reach.orva"}, [&] { Command(kSaveProject); });
        Changes({}, [&] { RestartAndOpen(frame->GetSize(), false); });
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        EXPECT_EQ(view->Global().m_flow3dResultState, 3) << "the companion is loaded with it";
        CDLGHistoryEditor* player = view->HistoryPlayer();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetTitle(), "3D SS Load Concentration History File");
        EXPECT_EQ(player->Slider()->GetMax(), kSuspendedFrames);
        ExpectPlaneShows(L"Class 1", L"Class 1(kg/m^3)", classOne(1), 1, 60, classVector);
        Tool(kLast);
        ExpectPlaneShows(L"Class 1", L"Class 1(kg/m^3)", classOne(kSuspendedFrames), 1, 180, classVector);
    });
}

// A 3D flow history stepped on its horizontal layer, its KI section moved to a row before;
// level edits made from the layer, their Undo and their Restore Previous Undo: the section
// the bar ends on is labelled and shaded with the range of its own values, as a click on its
// radio shows it, never with the range of the layer shown before; back on the history's
// levels, that is the range of the frame's values over the row's columns and every level.
TEST_F(History3DRoad, TheSectionShownIsLabelledWithItsOwnRangeAfterEveryLevelEdit)
{
    MakeThreeDimensional();
    WriteHistories(false);
    const r::NodeTypes nodes = MeshNodeTypes();
    int row = 0;  // the section's row, as the bar's slider puts it
    auto section = [&]() -> CGLStructuredMeshPlane* {
        const int k = g_planeCombo ? g_planeCombo->GetSelection() : -1;
        if (view->m_planeOrientation != 2 || k < 0 || k >= static_cast<int>(view->m_planeKI.size()))
            return nullptr;
        return view->m_planeKI[static_cast<std::size_t>(k)];
    };
    // The legend spans [lo, hi], which the section's values span.
    auto expectLabelled = [&](double lo, double hi) {
        CGLStructuredMeshPlane* plane = section();
        ASSERT_NE(plane, nullptr) << "the bar shows no KI section";
        ASSERT_NE(view->m_displayedField, nullptr);
        ASSERT_EQ(view->m_planePositionKI, row + 1);
        EXPECT_EQ(view->m_displayedField->GetName(), L"Velocity Magnitude_KI_" + std::to_wstring(row));
        ASSERT_EQ(plane->m_values, view->m_displayedField->GetValues());
        const Seen s = Now();
        EXPECT_NEAR(s.legendMin, lo, 1e-5) << s;
        EXPECT_NEAR(s.legendMax, hi, 1e-5) << s;
        EXPECT_NEAR(plane->m_rangeMin, lo, 1e-5) << "the section is shaded over its own range";
        EXPECT_NEAR(plane->m_rangeMax, hi, 1e-5) << "the section is shaded over its own range";
    };
    // Frame `frame`'s speeds over the row's columns and every level.
    auto expectFrame = [&](int frame) {
        double lo = 1e300, hi = -1e300;
        for (int i = 0; i < nodes.ni; ++i)
            if (nodes.IsRecord(i, row))
                for (int k = 0; k < kLevels; ++k) {
                    lo = std::min(lo, RunSpeed(ScaleOf(frame), i, k));
                    hi = std::max(hi, RunSpeed(ScaleOf(frame), i, k));
                }
        expectLabelled(lo, hi);
    };
    // The section's own values, whatever the edit made of them.
    auto expectOwn = [&] {
        CGLStructuredMeshPlane* plane = section();
        ASSERT_NE(plane, nullptr) << "the bar shows no KI section";
        ASSERT_NE(view->m_displayedField, nullptr);
        const double* v = view->m_displayedField->GetValues();
        const int n = view->m_displayedField->GetValueCount();
        ASSERT_GT(n, 0);
        expectLabelled(*std::min_element(v, v + n), *std::max_element(v, v + n));
    };
    Step("the 3D flow history stepped to frame 2 on the layer", [&] {
        Command(kFlowHistoryFile);
        Tool(kNext);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ExpectFlowFrame(2);
    });
    const auto moveTheSection = [&] {
        ChooseOrientation(g_planeKIRadio);
        row = nodes.nj / 2;
        MovePlaneSlider(row + 1);
        BackToTheHorizontalPlanes();
        Tool(kPrevious);
        Tool(kNext);
    };
    const struct {
        const char* name;
        std::function<void()> user;
        bool history;  // back on the history's levels
    } edits[] = {
        {"a surface added, then undone: the bar's first section", [&] {
             AddSurface();
             Command(kUndo);
         }, true},
        {"the section moved to the middle row, the player stepped back and on, a surface added and undone", [&] {
             moveTheSection();
             AddSurface();
             Command(kUndo);
         }, true},
        {"a surface deleted", [&] { DeleteSurface(); }, false},
        {"undone", [&] { Command(kUndo); }, true},
        {"restored", [&] { Command(kRestore); }, false},
        {"undone again", [&] { Command(kUndo); }, true},
        {"a surface added", [&] { AddSurface(); }, false},
        {"the added surface undone", [&] { Command(kUndo); }, true},
        {"the added surface restored", [&] { Command(kRestore); }, false},
    };
    // Each edit made from the horizontal layer, which the bar leaves for the sections.
    for (const auto& e : edits)
        Step(e.name, [&] {
            BackToTheHorizontalPlanes();
            Changes({}, e.user);
            seams.messageBox.Clear();
            if (e.history)
                expectFrame(2);
            else
                expectOwn();
        });
}


// The 3D flow history's player on a class of the suspended-load history read beside it,
// which holds fewer frames: a frame past its last has no values of the class, so the view
// shows that frame's velocity magnitude and the status bar says why (whole in a window 1600
// pixels wide, beside the pointer's readout), instead of the last class frame under the new
// frame's time.
TEST_F(History3DRoad, AFlowFramePastTheCompanionsLastShowsTheFlowVariableAndSaysWhy)
{
    MakeThreeDimensional();
    WriteHistories(true);
    const std::wstring classVector = L"Suspended Load Fractional Concentration";
    const auto classOne = [](int f) { return [f](int i, int k) { return 7 + f + 0.5 * k + 0.01 * i; }; };
    Step("the suspended-load history, then the flow history's player on its class 1, stepped to frame 3", [&] {
        Changes({}, [&] {
            Command(kSedimentHistoryFile);
            Command(kFlowHistoryFile);
            ShowVariable(L"Class 1");
            Tool(kNext);
            Tool(kNext);
        });
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_EQ(view->HistoryPlayer()->GetTitle(), "3D Flow History File");
        ExpectPlaneShows(L"Class 1", L"Class 1(kg/m^3)", classOne(kSuspendedFrames), 1, 180, classVector);
    });
    Step("Next: frame 4, past the suspended-load history's last, the pointer's readout beside", [&] {
        TellThroughTheStatusBar();
        // A window 1600 pixels wide, the pointer over the reach: its readout takes its room
        // in the status bar.
        const wxSize wide(1600, 1100);
        frame->SetSize(wide);
        ASSERT_TRUE(orva::test::WaitForFrameSize(*view, [&] { return frame->GetSize() == wide; }));
        wxUIActionSimulator().MouseMove(view->ClientToScreen(NodePixel(10, 80)));
        for (int k = 0; k < 50 && frame->GetStatusBar()->GetStatusText(CMainStatusBar::kPointInfoPane).empty(); ++k) {
            orva::test::PumpEvents(1);
            wxMilliSleep(10);
        }
        ASSERT_FALSE(frame->GetStatusBar()->GetStatusText(CMainStatusBar::kPointInfoPane).empty()) << "no readout";
        Changes({}, [&] { Tool(kNext); });
        EXPECT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        const std::wstring note =
            L"Frame 4 has no values of Class 1 (its history file holds 3 frames): the view shows Velocity Magnitude.";
        EXPECT_EQ(StatusText(), note);
        EXPECT_EQ(StatusShown(), note) << "the note as the status bar shows it";
        ExpectFlowFrame(4);
    });
    Step("Previous: frame 3 of the velocity magnitude", [&] {
        Tool(kPrevious);
        ExpectFlowFrame(3);
    });
}
