// The road of what the view, its panes and bars and the saved files say of the results that
// are loaded, on a copy of the example through the real frame: a final result refused for
// an empty file beside the run shown; a flood kind's result saved into a new case by a
// commit of edits; the Probe and the "3D Plot Control" bar after a switch from a 3D case
// to a 2D one; the picture after Run Simulation over a result that is dry over most of the
// mesh or shown with its velocity vectors, in 2D and on a 3D case's plane; the Probe of a
// DEM project's cases made by New and Clone while their meshes are made anew and edited
// under it. Before each step every file of the project folder (its case folders with their run
// copies) is hashed; after it, the files that changed are exactly those the step lists, and
// view, legend, tree, panes, bars and Probe agree with the case and run that are loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "datastore/structured_mesh.h"
#include "platform/dialog_seam.h"
#include "playback/result_chooser_model.h"
#include "probe/ui/probe_dialog.h"
#include "shell/bar_controls.h"
#include "tests/support/ascii_grid_files.h"
#include "tests/ui/mesh_edit_steps.h"
#include "tests/ui/shown_text.h"
#include "tools/mesh_tool_dialogs.h"
#include "tests/ui/roads/road_files.h"
#include "tests/ui/roads/road_pictures.h"
#include "tests/ui/roads/road_shown.h"
#include "tests/ui/roads/run_road.h"

namespace r = orva::test::results;
namespace fs = std::filesystem;

namespace {

constexpr int kSedimentFinalFile = 32780, kFloodKind = 33070, kCaseNew = 32973, kProbe = 32966,
              kThermalIntermediateFile = 33153, kVectors = 32831, kImportDem = 33063, kGenerateMesh = 33074,
              kCaseClone = 32971;
constexpr int kBoxI = 1856, kBoxJ = 1857, kBoxX = 1896, kBoxY = 1897, kProbeButton = 1898;
using Files = std::vector<std::string>;

// Files of case n named "river_reach" + each of `endings`, as the lists name them.
Files In(int n, const std::vector<std::string>& endings)
{
    Files files;
    const std::string number = std::to_string(n);  // not a temporary: GCC bug 105329 at -O3
    for (const std::string& e : endings)
        files.push_back("river_reach_Case-" + number + "/river_reach" + e);
    std::sort(files.begin(), files.end());
    return files;
}

// The flood kinds' arrival time of node (i, j) in the run's result.
float ArrivalOf(int i, int j)
{
    return 100.0f + 10.0f * float(i) + float(j);
}

class ShownResultsRoad : public MeshEditSteps<ShownDataChecks<RunRoadTest>> {
protected:
    fs::path Project() const { return folder / "river_reach"; }
    // `step` run; the files of the project folder it changed are `expected` (names relative to
    // the project folder, sorted).
    void ExpectChanges(const Files& expected, const std::function<void()>& step)
    {
        const orva::test::FileHashes before = orva::test::HashFilesUnder(Project());
        step();
        EXPECT_EQ(orva::test::ChangedFiles(before, orva::test::HashFilesUnder(Project())), expected);
    }
    std::string CaseFileOf(int n, const std::string& ending) const
    {
        return (Project() / ("river_reach_Case-" + std::to_string(n)) / ("river_reach" + ending)).string();
    }
    // A final result of run `run` of Case-1 as the model leaves it: the example's bed, and a
    // water surface `depth(i, j)` above it; the flood kinds' arrival time in the fifth place.
    void WriteFlowResult(int run, const std::function<float(int, int)>& depth)
    {
        const CWHStructuredMesh& mesh = *view->CaseManager()->m_mesh;
        Write(CaseFile("_Run-" + std::to_string(run) + "(0).flw"),
              r::FlowResultText(MeshNodeTypes(), {3600.0 * run, 0.5, 0}, [&](int, int i, int j) {
                  r::FlowValues v;
                  v.u = 0.5f;
                  v.v = 0.1f;
                  v.third = 1.5f;
                  v.bed = static_cast<float>(mesh.GetNode(i, j)->m_z);
                  v.surface = v.bed + depth(i, j);
                  v.xShear = 0.75f;
                  v.yShear = 2.0f;
                  v.eighth = ArrivalOf(i, j);
                  return v;
              }));
    }
    // Visualization > Flow (or Sediment) > Final File, the run of that name chosen, OK.
    void ChooseFinal(int command, const std::wstring& run)
    {
        orva::ScriptedDialog<CResultChooserModel> chooser(
            [&](CResultChooserModel& m) { return ChooseRunInList(m, L"(" + run + L")"); });
        Command(command);
        EXPECT_EQ(chooser.Runs(), 1);
    }
    bool HasGroup(const std::wstring& text)
    {
        std::vector<std::wstring> items;
        orva::test::Walk(VariableTree(), orva::kTreeRoot, items);
        return std::find(items.begin(), items.end(), text) != items.end();
    }
    void ExpectOneMessage(const std::wstring& start)
    {
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text.rfind(start, 0), 0u) << orva::Narrow(seams.messageBox.Calls()[0].text);
        seams.messageBox.Clear();
    }
    void ExpectNoMessage()
    {
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    }
    int ViewPixels() const { return view->Global().m_viewportWidth * view->Global().m_viewportHeight; }
    // "Run Simulation..." in its real window over case `n`, OK: the model kind the started
    // model read from its control file; the model is let go and has ended on return.
    std::string LaunchedKind(int n)
    {
        const std::string caseFolder = (Project() / ("river_reach_Case-" + std::to_string(n))).string();
        std::remove((caseFolder + "/test_model.log").c_str());
        std::remove((caseFolder + "/go").c_str());
        orva::ScriptedDialog<CRunSimulationModel> user([&](CRunSimulationModel& model) {
            return Shown<CDLGRunSimulation>(new CDLGRunSimulation(nullptr, model), [&](CDLGRunSimulation& d) {
                EXPECT_EQ(d.GetTitle(), "Run Simulation (Case-" + std::to_string(n) + ")");
                Press(d, wxID_OK);
            });
        });
        seams.messageBox.Clear();
        Command(kRunSimulation);
        EXPECT_EQ(user.Runs(), 1);
        for (const auto& call : seams.messageBox.Calls())
            ADD_FAILURE() << "told: " << orva::Narrow(call.text);
        seams.messageBox.Clear();
        if (!orva::test::WaitFor(caseFolder + "/test_model.log", 10))
            return "<no model started>";
        const std::string number = std::to_string(n);  // not a temporary: GCC bug 105329 at -O3
        auto log = orva::test::LogLines(folder.ReadFile("river_reach/river_reach_Case-" + number + "/test_model.log"));
        std::ofstream(caseFolder + "/go").flush();
        for (int i = 0; i < 500 && LaunchStillRunning(caseFolder); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::remove((caseFolder + "/go").c_str());
        // The stand-in's result is no model's: the case's next load would read it. The run's
        // watcher then records the run's end in the case's ".cif" at its last look.
        std::remove((caseFolder + "/" + log["case1"] + "_Run-" + log["case4"] + ".flw").c_str());
        const std::string recorded = folder.ReadFile("river_reach/river_reach_Case-" + number + "/river_reach.cif");
        for (int i = 0; i < 100 && folder.ReadFile("river_reach/river_reach_Case-" + number + "/river_reach.cif") == recorded;
             ++i)
            orva::test::PumpEvents(4);
        return log["case5"];
    }

    // The Probe's window, its boxes and its value grid.
    CDLGTest* Probe() { return dynamic_cast<CDLGTest*>(view->m_probeDialog); }
    std::wstring Text(int id)
    {
        wxWindow* w = Probe() ? Probe()->FindWindow(id) : nullptr;
        if (auto* box = dynamic_cast<wxTextCtrl*>(w))
            return box->GetValue().ToStdWstring();
        if (auto* label = dynamic_cast<wxStaticText*>(w))
            return label->GetLabelText().ToStdWstring();
        return L"<none>";
    }
    void TypeInProbe(int id, const std::string& text)
    {
        auto* box = Probe() ? dynamic_cast<wxTextCtrl*>(Probe()->FindWindow(id)) : nullptr;
        ASSERT_NE(box, nullptr) << id;
        box->ChangeValue(text);
    }
    void PressInProbe(int id)
    {
        wxWindow* button = Probe() ? Probe()->FindWindow(id) : nullptr;
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
        orva::test::PumpEvents(1);
    }
    // The world X and Y of node (i, j) typed and "Probe" pressed.
    void ProbeAt(int i, int j)
    {
        const CWHMeshNode& node = *Mesh().GetNode(i, j);
        TypeInProbe(kBoxX, orva::FormatFixed(node.m_x, 3));
        TypeInProbe(kBoxY, orva::FormatFixed(node.m_y, 3));
        PressInProbe(kProbeButton);
    }
    static std::wstring G(double v)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return orva::Widen(text);
    }
    // The Probe's boxes name the node whose X and Y its "Initial Conditions" rows list.
    void ExpectProbeBoxesNameTheListedNode()
    {
        ASSERT_NE(Probe(), nullptr);
        ASSERT_TRUE(orva::test::ShowsText(Text(1859), L"X(m)"));
        const int i = std::stoi(Text(kBoxI)) - 1, j = std::stoi(Text(kBoxJ)) - 1;
        ASSERT_TRUE(i >= 0 && i < Mesh().GetI() && j >= 0 && j < Mesh().GetJ()) << i << " " << j;
        EXPECT_EQ(Text(1861), G(Mesh().GetNode(i, j)->m_x)) << "I " << i + 1 << " J " << j + 1;
        EXPECT_EQ(Text(1862), G(Mesh().GetNode(i, j)->m_y)) << "I " << i + 1 << " J " << j + 1;
    }
};

}

TEST_F(ShownResultsRoad, ARefusedFinalResultKeepsTheRunThatIsLoaded)
{
    Step("Run-1's final result loaded from the Visualization menu", [&] {
        WriteFlowResult(1, [](int, int) { return 1.0f; });
        Write(CaseFile("_Run-2(0).flw"), "");
        Write(CaseFile("_Run-2(0).sdm"), "");
        ExpectChanges({}, [&] { ChooseFinal(kFlowFinalFile, L"Run-1"); });
        ExpectNoMessage();
        ASSERT_EQ(view->Global().m_flowResultState, 3);
        EXPECT_TRUE(orva::test::ShowsText(CaseRunText(), L"Case-1_Run-1"));
        EXPECT_TRUE(HasGroup(L"Flow Final Results (Run-1)"));
    });
    const Seen loaded = Now();
    const auto picture = Pixels();
    Step("Flow Final File of Run-2, whose file is empty: refused, Run-1 named everywhere", [&] {
        ExpectChanges({}, [&] { ChooseFinal(kFlowFinalFile, L"Run-2"); });
        ExpectOneMessage(L"Final flow results file is empty.");
        EXPECT_EQ(Now(), loaded) << Now();
        orva::test::ExpectSamePicture(picture, Pixels(), ViewPixels(), "after the refusal");
    });
    Step("Sediment Final File of Run-2, whose file is empty: refused, nothing named", [&] {
        ExpectChanges({}, [&] { ChooseFinal(kSedimentFinalFile, L"Run-2"); });
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        seams.messageBox.Clear();
        EXPECT_EQ(Now(), loaded) << Now();
    });
    Step("the project saved: its file names the runs that are loaded", [&] {
        ExpectChanges({"river_reach.orva"}, [&] { Command(kSaveProject); });
        ExpectNoMessage();
        std::ifstream in(Project() / "river_reach.orva");
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find("Run-2"), std::string::npos) << text.str();
        EXPECT_NE(text.str().find("\"Flow Run\" Value=\"Run-1\""), std::string::npos) << text.str();
    });
}

TEST_F(ShownResultsRoad, AFloodResultCommittedToANewCaseKeepsItsArrivalTimes)
{
    Step("the flood kind; Run-1's final result with its arrival times", [&] {
        Command(kFloodKind);
        ASSERT_EQ(view->Global().m_modelKind, 3);
        seams.messageBox.Clear();
        WriteFlowResult(1, [](int, int) { return 1.0f; });
        ChooseFinal(kFlowFinalFile, L"Run-1");
        ExpectNoMessage();
        ShowVariable(L"Arrival Time");
        EXPECT_EQ(Title(0).rfind(L"Arrival Time", 0), 0u) << orva::Narrow(Title(0));
    });
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    Step("an I line added and saved to a new case", [&] {
        // The new case: its mesh, what follows the mesh, its strings and the result.
        ExpectChanges(In(2, {".bank_line", ".bed", ".ch_bed", ".ch_ini", ".geo", ".ldk", ".model", ".nsg", ".pdis",
                             ".thermal_bed", "_IBW.DAT", "_Run-1(0).flw"}),
                      [&] {
            LineTool(kAddILine, I / 2, J / 2);
            ASSERT_EQ(Mesh().GetI(), I + 1);
            seams.messageBox.QueueAnswer(orva::kAnswerYes);
            Command(kSaveChangesToNewRun);
        });
        for (const auto& call : seams.messageBox.Calls())
            EXPECT_EQ(call.text.find(L"Fail"), std::wstring::npos) << orva::Narrow(call.text);
        seams.messageBox.Clear();
        ASSERT_TRUE(fs::exists(CaseFileOf(2, "_Run-1(0).flw")));
    });
    Step("the new case's result: every record keeps its arrival time in the fifth place", [&] {
        std::ifstream in(CaseFileOf(2, "_Run-1(0).flw"));
        std::string header;
        std::getline(in, header);
        int records = 0, checked = 0;
        for (std::string index, first, second; std::getline(in, index) && std::getline(in, first) &&
                                                 std::getline(in, second);) {
            std::istringstream ids(index), values(second);
            long long n = 0, n2 = 0, j = 0, i = 0;
            ids >> n >> n2 >> j >> i;
            double surface = 0, bed = 0, peakVelocity = 0, peakDischarge = 0, arrival = 0;
            values >> surface >> bed >> peakVelocity >> peakDischarge >> arrival;
            ++records;
            EXPECT_DOUBLE_EQ(peakVelocity, 0.75) << index;
            EXPECT_DOUBLE_EQ(peakDischarge, 2.0) << index;
            // Nodes left of the new line keep their I; the new line's take values between.
            if (i - 1 < I / 2) {
                EXPECT_DOUBLE_EQ(arrival, ArrivalOf(int(i - 1), int(j - 1))) << index;
                ++checked;
            } else {
                EXPECT_GT(arrival, 0.0) << index;
            }
        }
        EXPECT_GT(records, J * I / 2);
        EXPECT_GT(checked, J);
    });
}

TEST_F(ShownResultsRoad, TheProbeAndThe3DBarShowTheCaseThatIsLoaded)
{
    Step("Case-2 made from Case-1's mesh with Case > New", [&] {
        ExpectChanges(In(2, {".geo"}), [&] {
            PickCase(1);
            seams.messageBox.QueueAnswer(orva::kAnswerYes);
            Command(kCaseNew);
        });
        seams.messageBox.Clear();
    });
    Step("Case-1 made 3D, its water temperature shown; the Probe on node (5, 40)", [&] {
        MakeThreeDimensional();
        r::LayerHistory thermal;
        thermal.layout = r::LayerLayout::Thermal;
        thermal.nodes = MeshNodeTypes();
        thermal.levels = view->Global().m_levelCount;
        thermal.value = [](int, int, int i, int, int k) { return float(12 + k) + 0.125f * float(i); };
        Write(CaseFile(".thermal_mdw"), thermal.ResultText());
        Command(kThermalIntermediateFile);
        ExpectNoMessage();
        ASSERT_NE(g_legendTitleEdit, nullptr);
        ASSERT_NE(g_legendTitleEdit->GetValue().ToStdWstring().find(L"Water Temperature"), std::wstring::npos)
            << g_legendTitleEdit->GetValue();
        Command(kProbe);
        ASSERT_NE(Probe(), nullptr);
        ProbeAt(4, 39);
        EXPECT_EQ(Text(kBoxI), L"5");
        EXPECT_EQ(Text(kBoxJ), L"40");
        ExpectProbeBoxesNameTheListedNode();
    });
    Step("Case-2 loaded: the 3D bar holds nothing of Case-1's", [&] {
        // The first Load of a case writes the sandbag exchange and the unplaced bags.
        ExpectChanges(In(2, {".leveebed", ".sandbg10", ".un_sdg"}), [&] {
            PickCase(2);
            Command(kCaseLoad);
        });
        ExpectNoMessage();
        ASSERT_EQ(view->Global().m_caseName, L"Case-2");
        ASSERT_NE(view->Global().m_modelKind, 6);
        EXPECT_EQ(g_legendTitleEdit->GetValue(), "");
        EXPECT_EQ(g_planePositionEdit->GetValue(), "");
        EXPECT_EQ(g_planeCombo->GetCount(), 0u);
        EXPECT_EQ(Probe(), nullptr) << "the Probe of Case-1's node";
        EXPECT_FALSE(Checked(kProbe)) << "the probe tool went with its window";
    });
    Step("the Probe opened in Case-2: its boxes name the node it lists", [&] {
        ExpectChanges({}, [&] { Command(kProbe); });
        ExpectProbeBoxesNameTheListedNode();
        ExpectChanges({}, [&] { ProbeAt(7, 20); });
        EXPECT_EQ(Text(kBoxI), L"8");
        EXPECT_EQ(Text(kBoxJ), L"21");
        ExpectProbeBoxesNameTheListedNode();
    });
    Step("Case-1's mesh clicked in the File View: the 3D case with its own bar and Probe", [&] {
        CMyTree& tree = frame->FileViewBar()->Tree();
        const orva::TreeItem mesh =
            orva::test::FindTreeItem(tree.Control(), L"Mesh", orva::test::FindTreeItem(tree.Control(), L"Case-1"));
        ExpectChanges({}, [&] { ClickTreeLabel(tree, mesh); });
        ExpectNoMessage();
        ASSERT_EQ(view->Global().m_caseName, L"Case-1");
        ASSERT_EQ(view->Global().m_modelKind, 6);
        EXPECT_EQ(Probe(), nullptr) << "the Probe of Case-2's node";
        EXPECT_GT(g_planeCombo->GetCount(), 0u) << "Case-1's planes";
        EXPECT_EQ(g_legendTitleEdit->GetValue().ToStdWstring().find(L"Water Temperature"), std::wstring::npos)
            << "no water temperature is loaded";
        ExpectChanges({}, [&] { Command(kProbe); });
        ExpectProbeBoxesNameTheListedNode();
        ExpectChanges({}, [&] { ProbeAt(2, 9); });
        EXPECT_EQ(Text(kBoxI), L"3");
        EXPECT_EQ(Text(kBoxJ), L"10");
        ExpectProbeBoxesNameTheListedNode();
    });
}

// A 2D case without a ".model" loaded after a 3D one is a 2D case: drawn on its own plane
// as when it was loaded after a 2D case, Zoom to Full Size drawing it too, the 3D bar hidden,
// the Model menu ticking the 2D kind, and Run Simulation starting the model of that kind. No
// load writes a ".model".
TEST_F(ShownResultsRoad, A2DCaseAfterA3DCaseIsDrawnAndRunAsItsOwnKind)
{
    constexpr int kZoomFull = 32773, kModel2D = 33068, kModel3D = 33087, kShading = 32834;
    const Files firstLoad = In(2, {".leveebed", ".sandbg10", ".un_sdg"});
    // Case n loaded from the project tree's menu: only `changed` is written.
    auto load = [&](int n, const Files& changed) {
        ExpectChanges(changed, [&] {
            PickCase(n);
            Command(kCaseLoad);
        });
        ExpectNoMessage();
        ASSERT_EQ(view->Global().m_caseName, L"Case-" + std::to_wstring(n));
    };
    // What the user sees tells the kind: the 3D bar, the Model menu's tick, the model
    // Run Simulation starts.
    auto expectKind = [&](int n, int kind) {
        EXPECT_EQ(view->Global().m_modelKind, kind);
        EXPECT_EQ(frame->IsBarVisible(CMainFrame::kPlotControl3DBar), kind == 6);
        EXPECT_EQ(Checked(kModel3D), kind == 6);
        EXPECT_EQ(Checked(kModel2D), kind == 0);
        EXPECT_EQ(LaunchedKind(n), std::to_string(kind)) << "the kind of the model started";
        EXPECT_FALSE(orva::PathExists(CaseFileOf(2, ".model"))) << "Case-2 has no \".model\"";
    };
    // The 2D case's plane is shaded over a good part of the view, by the bed.
    auto expectDrawn = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(view->Global().m_scalarVariable, L"Initial Bed Elevation");
        EXPECT_EQ(Title(0).rfind(L"Initial Bed Elevation", 0), 0u) << orva::Narrow(Title(0));
        CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
        ASSERT_NE(plane, nullptr);
        ASSERT_NE(view->m_displayedField, nullptr);
        EXPECT_EQ(plane->m_values, view->m_displayedField->GetValues());
        EXPECT_GT(DrawnIn(kShading, 0, 0, view->Global().m_viewportWidth, view->Global().m_viewportHeight),
                  ViewPixels() / 50)
            << "the plane is not coloured";
    };
    std::vector<unsigned char> first, zoomed;
    Step("Case-2 made from Case-1's mesh with Case > New, and loaded after the 2D Case-1", [&] {
        ExpectChanges(In(2, {".geo"}), [&] {
            PickCase(1);
            seams.messageBox.QueueAnswer(orva::kAnswerYes);
            Command(kCaseNew);
        });
        seams.messageBox.Clear();
        load(2, firstLoad);
        expectDrawn("after the 2D case");
        first = SettledPixels();
        Command(kZoomFull);
        zoomed = SettledPixels();
        expectKind(2, 0);
    });
    Step("Case-1 loaded and made 3D", [&] {
        load(1, {});
        MakeThreeDimensional();
        ExpectNoMessage();
        expectKind(1, 6);
    });
    Step("Case-2 loaded after the 3D case: drawn as after the 2D case, and run as 2D", [&] {
        load(2, {});
        expectDrawn("after the 3D case");
        orva::test::ExpectSamePicture(first, SettledPixels(), ViewPixels(), "as loaded after the 2D case");
        Command(kZoomFull);
        expectDrawn("zoomed to full size");
        orva::test::ExpectSamePicture(zoomed, SettledPixels(), ViewPixels(), "zoomed as after the 2D case");
        expectKind(2, 0);
    });
    Step("Case-1 and Case-2 loaded again, each of its own kind", [&] {
        load(1, {});
        EXPECT_GT(g_planeCombo->GetCount(), 0u) << "Case-1's planes";
        expectKind(1, 6);
        load(2, {});
        expectDrawn("once more after the 3D case");
        expectKind(2, 0);
    });
}

TEST_F(ShownResultsRoad, RunSimulationOverADryResultDrawsTheInitialBed)
{
    std::vector<unsigned char> bed;
    Step("the case's initial bed", [&] {
        ShowVariable(L"Initial Bed Elevation");
        bed = Pixels();
    });
    Step("Run-1's water depth, dry over most of the mesh", [&] {
        const int J = Mesh().GetJ();
        WriteFlowResult(1, [J](int, int j) { return j < J / 5 ? 1.0f : -0.5f; });
        ChooseFinal(kFlowFinalFile, L"Run-1");
        ExpectNoMessage();
        ShowVariable(L"Water Depth");
        EXPECT_GT(orva::test::Differing(bed, Pixels(), orva::test::kPictureTolerance), ViewPixels() / 20)
            << "the dry area is drawn";
    });
    Step("Run Simulation > Start: the initial bed is drawn, as its title and legend say", [&] {
        // The run's inputs compiled and written, its copies, its control file, and what the
        // started model writes at once.
        Files written = In(1, {".b90", ".bank", ".bdl", ".bnd", ".cif", ".culvt", ".flw_pmt", ".hyd", ".ldk", ".nm_pmt",
                               ".ns_pmt", ".pdis", ".ph_pmt", ".pmt3d", ".rain", ".rat", ".sd_pmt", ".sd_tdl",
                               ".sed_pmt", ".sgp", ".sm_pmt", ".ssl", ".vege", ".weir", ".wind", "_Run-2(0).bank",
                               "_Run-2(0).flw_pmt", "_Run-2(0).ldk", "_Run-2(0).sed_pmt", "_outlet_wl.dat",
                               "_qsinlet.dat"});
        for (const char* name : {"river_reach_Case-1/case", "river_reach_Case-1/case.log", "river_reach_Case-1/test_model.log"})
            written.push_back(name);
        std::sort(written.begin(), written.end());
        ExpectChanges(written, [&] { StartTheModel(0, L"Run-2"); });
        EXPECT_EQ(view->Global().m_scalarVariable, L"Initial Bed Elevation");
        EXPECT_EQ(Title(0).rfind(L"Initial Bed Elevation", 0), 0u) << orva::Narrow(Title(0));
        orva::test::ExpectSamePicture(bed, Pixels(), ViewPixels(), "after the run's start");
    });
    Step("Initial Bed Elevation clicked again", [&] {
        ShowVariable(L"Initial Bed Elevation");
        orva::test::ExpectSamePicture(bed, Pixels(), ViewPixels(), "clicked again");
    });
}

TEST_F(ShownResultsRoad, RunSimulationOverShownVectorsDrawsNoArrowsOfTheOldResult)
{
    std::vector<unsigned char> bed;
    Step("the case's initial bed", [&] {
        ShowVariable(L"Initial Bed Elevation");
        bed = Pixels();
    });
    Step("Run-1's water depth with its velocity vectors", [&] {
        WriteFlowResult(1, [](int, int) { return 1.0f; });
        ChooseFinal(kFlowFinalFile, L"Run-1");
        ExpectNoMessage();
        ShowVariable(L"Water Depth");
        const auto depth = Pixels();
        Command(kVectors);
        ASSERT_EQ(view->m_renderer->GetFirstPlaneSet()->GetFirstPlane()->m_showVectors, 1);
        EXPECT_GT(orva::test::Differing(depth, Pixels(), orva::test::kPictureTolerance), 0) << "the arrows are drawn";
    });
    Step("Run Simulation > Start: the initial bed without the old result's arrows", [&] {
        StartTheModel(0, L"Run-2");
        EXPECT_EQ(Title(0).rfind(L"Initial Bed Elevation", 0), 0u) << orva::Narrow(Title(0));
        orva::test::ExpectSamePicture(bed, Pixels(), ViewPixels(), "after the run's start");
    });
    Step("the velocity vectors switched off and on again: still no arrows of the old result", [&] {
        Command(kVectors);
        Command(kVectors);
        ASSERT_EQ(view->m_renderer->GetFirstPlaneSet()->GetFirstPlane()->m_showVectors, 1);
        orva::test::ExpectSamePicture(bed, Pixels(), ViewPixels(), "switched on again");
    });
    Step("Run-1 loaded again: its arrows are drawn", [&] {
        ChooseFinal(kFlowFinalFile, L"Run-1");
        ExpectNoMessage();
        ShowVariable(L"Initial Bed Elevation");
        EXPECT_GT(orva::test::Differing(bed, Pixels(), orva::test::kPictureTolerance), 0) << "the arrows are drawn";
    });
}

TEST_F(ShownResultsRoad, RunSimulationOverADry3DResultDrawsTheInitialBedOnThePlane)
{
    std::vector<unsigned char> bed;
    Step("the case made 3D, its initial bed on the horizontal plane", [&] {
        MakeThreeDimensional();
        ShowVariable(L"Initial Bed Elevation");
        bed = Pixels();
    });
    Step("Run-1's 3D result, dry over most of the mesh, with its velocity vectors", [&] {
        const CWHStructuredMesh& mesh = Mesh();
        const int J = mesh.GetJ();
        Write(CaseFile("_Run-1(0).flw3d"),
              r::Flow3DResultText(MeshNodeTypes(), view->Global().m_levelCount, {5400, 0, 0, 0, 0},
                                  [](int, int i, int, int k) {
                                      return r::Level3D{0, 0.5f + 0.01f * float(i), 0.25f, 0.01f * float(k), 0.1f, 0};
                                  },
                                  [&](int, int i, int j) {
                                      const auto z = static_cast<float>(mesh.GetNode(i, j)->m_z);
                                      return r::Trailer3D{z + (j < J / 5 ? 1.0f : -0.5f), z, 0.5f, 0.5f, 0};
                                  }));
        ChooseFinal(kFlowFinalFile, L"Run-1");
        ExpectNoMessage();
        ASSERT_EQ(view->Global().m_flow3dResultState, 2);
        ShowVariable(L"Initial Bed Elevation");
        Command(kVectors);
        EXPECT_GT(orva::test::Differing(bed, Pixels(), orva::test::kPictureTolerance), ViewPixels() / 20)
            << "the dry area and the arrows are drawn";
    });
    Step("Run Simulation > Start: the initial bed, without the old dry area and arrows", [&] {
        StartTheModel(0, L"Run-2");
        EXPECT_EQ(view->Global().m_flow3dResultState, 0);
        EXPECT_EQ(Title(0).rfind(L"Initial Bed Elevation", 0), 0u) << orva::Narrow(Title(0));
        orva::test::ExpectSamePicture(bed, Pixels(), ViewPixels(), "after the run's start");
    });
}

TEST_F(ShownResultsRoad, TheProbeNamesTheNodeItListsWhenTheMeshChangesUnderIt)
{
    const std::string dem = folder.WriteFile(
        "terrain/reach.asc", orva::test::AsciiGridText({221, 81, -200, -400, 10, -32768},
                                                       [](int c, int) { return std::optional<double>(100 + 0.1 * c); }));
    // "Generate Rectangular Mesh" with cells of cx by cy metres, the new mesh confirmed.
    auto generate = [&](double cx, double cy) {
        const int I = Mesh().GetI();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        orva::ScriptedDialog<CGenOptModel> options([&](CGenOptModel& m) {
            return TypeCellLengths(m, orva::FormatDefault(cx).c_str(), orva::FormatDefault(cy).c_str());
        });
        Command(kGenerateMesh);
        EXPECT_EQ(options.Runs(), 1);
        EXPECT_NE(Mesh().GetI(), I) << "a mesh of another size";
        seams.messageBox.Clear();
    };
    auto expectBoxes = [&](const wchar_t* i, const wchar_t* j) {
        EXPECT_EQ(Text(kBoxI), i);
        EXPECT_EQ(Text(kBoxJ), j);
        ExpectProbeBoxesNameTheListedNode();
    };
    // Case n loaded: the Probe of the case before went with it; opened again, it is on node 1.
    auto loadAndProbe = [&](int n) {
        PickCase(n);
        Command(kCaseLoad);
        seams.messageBox.Clear();
        ASSERT_EQ(view->Global().m_caseName, L"Case-" + std::to_wstring(n));
        EXPECT_EQ(Probe(), nullptr) << "the Probe of the case before";
        Command(kProbe);
        expectBoxes(L"1", L"1");
    };
    Step("a DEM imported, a mesh of 40 m by 50 m cells; the Probe on node (5, 6)", [&] {
        // A mesh is generated in the flood kinds, the kind a terrain's project is made in.
        Command(kFloodKind);
        seams.fileChooser.QueueResult({orva::Widen(dem)});
        Command(kImportDem);
        seams.messageBox.Clear();
        generate(40, 50);
        ExpectChanges({}, [&] {
            Command(kProbe);
            ProbeAt(4, 5);
        });
        expectBoxes(L"5", L"6");
    });
    Step("a mesh of 20 m cells made with the Probe open: it names node (1, 1) of the new mesh", [&] {
        generate(20, 20);
        ASSERT_NE(Probe(), nullptr);
        expectBoxes(L"1", L"1");
        ExpectChanges({}, [&] { ProbeAt(9, 11); });
        expectBoxes(L"10", L"12");
    });
    Step("an I line added left of the probed node, then undone: the Probe follows its node", [&] {
        LineTool(kAddILine, 2, 3);
        expectBoxes(L"11", L"12");
        Command(kUndo);
        expectBoxes(L"10", L"12");
    });
    Step("Case-2 by Case > New and loaded, its mesh made anew; a click probes its node (3, 4)", [&] {
        PickCase(1);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kCaseNew);
        seams.messageBox.Clear();
        loadAndProbe(2);
        generate(30, 30);
        expectBoxes(L"1", L"1");
        ExpectChanges({}, [&] { ClickNode(2, 3); });
        expectBoxes(L"3", L"4");
    });
    Step("Case-3 cloned from Case-2 and loaded: a Probe of its own, by typed X and Y", [&] {
        PickCase(2);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kCaseClone);
        seams.messageBox.Clear();
        loadAndProbe(3);
        ExpectChanges({}, [&] { ProbeAt(5, 7); });
        expectBoxes(L"6", L"8");
    });
}
