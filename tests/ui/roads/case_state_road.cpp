// The road of what a case holds, on a copy of the example through the real frame: two cases
// holding results of different families (Case-1 the run's flow results and water quality
// with a chemical inlet series, Case-2 waves), loaded one after the other with Load on the
// File View's case menu, a mesh edit committed to a new case and an inlet added in the case
// without a chemical series; then another project opened over one showing wave and coastal
// results, and another opened over a 3D case showing water temperature, waves and coastal
// results. Before each step every file of every case folder (the runs' copies with them) is
// hashed; after it, the files that changed are exactly those the step lists, and the
// variable tree, the menu ticks, the File View's highlight and the player agree with the
// case that is loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datastore/display_names.h"
#include "datastore/node_string.h"
#include "datastore/run_table.h"
#include "datastore/scalar_field.h"
#include "platform/dialog_seam.h"
#include "platform/text_reader.h"
#include "project/case_info_model.h"
#include "render/renderer.h"
#include "tests/ui/roads/road_files.h"
#include "tests/ui/roads/road_run.h"
#include "tests/ui/roads/road_shown.h"

namespace r = orva::test::results;
namespace fs = std::filesystem;
namespace dn = display_name;

namespace {

// Each step runs real commands on the frame through the fixture's helpers, which hash the case
// files around an action, pick and load a case, and look for groups in the variable tree. The
// scripted message box is shared state: an answer has to be queued before the command that asks
// for it, and recorded calls pile up until Clear, so a step that may be told something clears them
// before a later step expects silence. The steps of a test build on the cases and results left by
// the steps before them, so their order matters.
constexpr int kCaseNew = 32973, kCaseLoad = 32975, kAddILine = 32888, kSaveChangesToNewRun = 32899,
              kWaterQualityIntermediate = 33019, kWaveIntermediateFile = 33127,
              kCoastSedimentIntermediateFile = 33164, kMaxVariables = 33172, kOpenProject = 33011,
              kSedimentFinalFile = 32780, kSaveChangesToCurrentRun = 32898;
using Files = std::vector<std::string>;

// The files of case n named "river_reach" + each of `endings`, as the lists name them.
Files In(int n, const std::vector<const char*>& endings)
{
    // Each ending is glued straight onto "river_reach", so it brings its own dot or underscore:
    // In(2, {".geo"}) gives "river_reach_Case-2/river_reach.geo".
    Files files;
    for (const char* e : endings)
        files.push_back("river_reach_Case-" + std::to_string(n) + "/river_reach" + e);
    // The lists are compared element by element with the sorted names of the changed files, so the
    // order in which a caller writes the endings must not matter. Duplicates are kept and would
    // make the comparison fail.
    std::sort(files.begin(), files.end());
    return files;
}
// The model inputs compiled from the node strings, written with ".nsg" after a string edit.
const std::vector<const char*> kCompiledInputs = {".bdl", ".bnd", ".hyd",           ".nsg",          ".rain",
                                                  ".rat", ".sd_tdl", ".ssl", "_outlet_wl.dat", "_qsinlet.dat"};
// What a commit of edits to a new case writes beside the mesh: the side files that follow
// the mesh.
const std::vector<const char*> kCommitted = {".bank_line", ".bed",  ".ch_bed", ".ch_ini",      ".geo",     ".ldk",
                                             ".nsg",       ".pdis", ".sel",    ".thermal_bed", "_IBW.DAT"};
// What the first Load of a case writes: the sandbag exchange with a running model and the
// unplaced bags (its model kind is the Model menu's to write).
const std::vector<const char*> kFirstLoad = {".leveebed", ".sandbg10", ".un_sdg"};

class CaseStateRoad : public ShownDataChecks<RoadRunTest> {
protected:
    fs::path Project() const { return folder / "river_reach"; }
    std::string CaseFileOf(int n, const std::string& extension) const
    {
        return (Project() / ("river_reach_Case-" + std::to_string(n)) / ("river_reach" + extension)).string();
    }
    orva::test::FileHashes Hashes() const { return orva::test::CaseFilesOf(Project(), "river_reach"); }
    // `step` run; the case files it changed are `expected` (names relative to the project
    // folder, sorted).
    void ExpectChanges(const Files& expected, const std::function<void()>& step)
    {
        // The first reading is taken before the step, so files a test prepares beforehand are not
        // counted as changes. An ASSERT that fails inside the step's lambda leaves just the
        // lambda; the second reading and the comparison still run.
        const orva::test::FileHashes before = Hashes();
        step();
        EXPECT_EQ(orva::test::ChangedFiles(before, Hashes()), expected);
    }
    // A group of that name anywhere in the variable tree (the coastal groups stand inside the
    // wave group while waves are loaded).
    bool HasGroup(const std::wstring& prefix)
    {
        // The texts of the whole tree are collected from the root, and a group counts when its
        // text starts with the prefix, so anything after the name does not matter. An empty prefix
        // would match the first item found.
        std::vector<std::wstring> items;
        orva::test::Walk(VariableTree(), orva::kTreeRoot, items);
        for (const std::wstring& item : items)
            if (item.rfind(prefix, 0) == 0)
                return true;
        return false;
    }
    std::wstring FileViewHighlight()
    {
        orva::ITreeControl& tree = ProjectTree().Control();
        const orva::TreeItem item = tree.GetSelection();
        return item == orva::kTreeNone ? L"<none>" : tree.GetItemText(item);
    }
    void LoadCase(int n)
    {
        // Load acts on the case picked in the File View, so the pick comes first. The name check
        // fails when the load is refused, which is why the step that expects a refusal picks and
        // loads by itself instead of calling this.
        PickCase(n);
        Command(kCaseLoad);
        ASSERT_EQ(view->Global().m_caseName, L"Case-" + std::to_wstring(n));
    }
    void ExpectNoMessage()
    {
        // Looks at every call recorded since the last Clear, not just those of the latest command.
        // The first call's text is read only when the assertion fails, and then the list has at
        // least one entry.
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    }
    // The results the model leaves: Case-1's water quality (all eight constituents) and a
    // chemical series of three rows on its inlet; Case-2's waves.
    void WriteModuleResults()
    {
        // The node types and the inlet come from the mesh that is loaded, yet serve the files of
        // both cases. That holds because Case-2 was made from Case-1's mesh and both got the same
        // inlet with AddInletAcross(0). Case-2's folder must exist by now, since a stream does not
        // create folders.
        const r::NodeTypes nodes = MeshNodeTypes();
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before a later command reads it.
        std::ofstream(CaseFile(".wq_opt"), std::ios::binary) << "2\t1\t0\t0\t0\t7\t0\n1\n0\t0\t0\n";
        r::WaterQuality wq;
        wq.nodes = nodes;
        // The value depends on the last argument alone, so the constituents differ from each
        // other: c = 3 gives 1.5 at every node and time.
        wq.values = [](int, int, int, int c) { return 0.5 * c; };
        std::ofstream(CaseFile(".wq_mdw"), std::ios::binary) << wq.ResultText();
        // A borrowed pointer into the manager's strings, used within this call while the manager
        // keeps them. If several strings have kind 1, the last one is taken.
        const CWHBndNodeString* inlet = nullptr;
        for (const auto& s : Manager().m_boundaryStrings->GetStrings())
            if (s->m_kind == 1)
                inlet = s.get();
        ASSERT_NE(inlet, nullptr) << "the example's inlet";
        // The string's indices count from 0 and the file's from 1, so m_j1 = 0 is written as 1.
        // The 3 before the rows is their number, at 0, 3600 and 7200, and is the length
        // ExpectLoadedAsCase1 later finds in m_chSeriesLength.
        std::ofstream(CaseFile(".ch_hyd"), std::ios::binary)
            << "1\t3\n1\n"
            << inlet->m_i1 + 1 << '\t' << inlet->m_j1 + 1 << '\t' << inlet->m_i2 + 1 << '\t' << inlet->m_j2 + 1
            << "\t3\n0\t1\n3600\t2\n7200\t3\n";
        r::ComponentResults waves;
        waves.nodes = nodes;
        std::ofstream(CaseFileOf(2, ".wave_mdw"), std::ios::binary) << waves.ResultText();
    }
    // The waves, coastal sediment and maxima the coast model leaves in Case-1, loaded from
    // the Visualization menu; nothing is written and nothing is told.
    void LoadCoastResults()
    {
        // The three files are written before ExpectChanges takes its first reading, so the empty
        // list speaks of the menu commands alone: loading results must leave the case folder as it
        // was.
        const r::NodeTypes nodes = MeshNodeTypes();
        r::ComponentResults results;
        results.nodes = nodes;
        std::ofstream(CaseFile(".wave_mdw"), std::ios::binary) << results.ResultText();
        std::ofstream(CaseFile(".sed_mdw"), std::ios::binary) << results.ResultText();
        std::ofstream(CaseFile("_MAXVars.dat"), std::ios::binary)
            << r::CoastMaximaText(nodes.ni, nodes.nj, 1, 0, 7.0, [](int block, int, int) { return double(block); });
        ExpectChanges({}, [&] {
            Command(kWaveIntermediateFile);
            Command(kCoastSedimentIntermediateFile);
            Command(kMaxVariables);
        });
        ExpectNoMessage();
        const CGlobalData& g = view->Global();
        EXPECT_EQ(g.m_waveResultState, 1);
        EXPECT_EQ(g.m_coastSedimentResultState, 1);
        EXPECT_EQ(g.m_coastMaximaResultState, 1);
        EXPECT_TRUE(HasGroup(dn::kWaveIntermediateResults));
        EXPECT_TRUE(HasGroup(dn::kCoastMaxResults));
    }
    void ExpectLoadedAsCase1()
    {
        // Shared by the first load of Case-1, its reload after Case-2 and the refused load of
        // Case-3, so all three must end in the same state. Flow state 3 goes with the tick at the
        // final flow file; opening the flow history gives 4 instead. The missing wave group and
        // the missing player show that nothing of Case-2 or of an opened history is left.
        const CGlobalData& g = view->Global();
        EXPECT_EQ(g.m_flowResultState, 3);
        EXPECT_EQ(g.m_wqResultState, 1);
        EXPECT_EQ(g.m_waveResultState, 0);
        EXPECT_EQ(Manager().m_chSeriesLength, 3);
        EXPECT_TRUE(HasGroup(dn::kWaterQualityIntermediateResults));
        EXPECT_FALSE(HasGroup(dn::kWaveIntermediateResults));
        EXPECT_TRUE(Checked(kFlowFinalFile));
        EXPECT_EQ(view->HistoryPlayer(), nullptr);
    }
};

}

TEST_F(CaseStateRoad, ACaseSwitchLeavesNothingOfTheCaseBefore)
{
    Step("an inlet added in Case-1", [&] {
        // This inlet also gives Case-1 the string that its chemical series will be written for.
        ExpectChanges(In(1, kCompiledInputs), [&] { AddInletAcross(0); });
        seams.messageBox.Clear();
    });
    Step("Case-2 made from Case-1's mesh with Case > New, loaded, an inlet added there", [&] {
        // The answer to the question of Case > New is queued before the command, because the box
        // is answered while the command runs. Making the case writes its mesh alone; the other
        // files come with the first load.
        ExpectChanges(In(2, {".geo"}), [&] {
            PickCase(1);
            seams.messageBox.QueueAnswer(orva::kAnswerYes);
            Command(kCaseNew);
        });
        seams.messageBox.Clear();
        // Just this first load may write the exchange files. The later loads of Case-2 expect an
        // empty list, so a load that wrote them anew with other content would fail there.
        ExpectChanges(In(2, kFirstLoad), [&] { LoadCase(2); });
        ExpectNoMessage();
        ExpectChanges(In(2, kCompiledInputs), [&] { AddInletAcross(0); });
        seams.messageBox.Clear();
        // Written after Case-2 was loaded and outside ExpectChanges: the results are not on screen
        // yet, and each case has to find its own at its next load.
        WriteModuleResults();
    });
    Step("Case-1 loaded: its run and its water quality, its chemical inlet series", [&] {
        ExpectChanges({}, [&] { LoadCase(1); });
        ExpectNoMessage();
        ExpectLoadedAsCase1();
        EXPECT_EQ(FileViewHighlight(), L"Case-1");
    });
    Step("the flow history opened, then Case-2 loaded: only Case-2's waves, no player", [&] {
        // The history is opened first so that there is a player and an open history file for the
        // switch to close; without it the checks on both below would prove nothing.
        OpenHistoryFromTheTree();
        ExpectChanges({}, [&] { LoadCase(2); });
        ExpectNoMessage();
        const CGlobalData& g = view->Global();
        EXPECT_EQ(g.m_flowResultState, 0);
        EXPECT_EQ(g.m_wqResultState, 0);
        EXPECT_EQ(g.m_waveResultState, 1);
        EXPECT_EQ(Manager().m_chSeriesLength, 0);
        EXPECT_EQ(Manager().History(kFlowHistory).IsOpen(), false);
        EXPECT_FALSE(HasGroup(dn::kWaterQualityIntermediateResults));
        EXPECT_FALSE(HasGroup(dn::kFlowHistoryResults));
        EXPECT_TRUE(HasGroup(dn::kWaveIntermediateResults));
        EXPECT_FALSE(Checked(kFlowFinalFile));
        EXPECT_FALSE(Checked(kFlowIntermediate));
        EXPECT_EQ(view->HistoryPlayer(), nullptr);
        EXPECT_EQ(FileViewHighlight(), L"Case-2");
    });
    Step("a second inlet in Case-2: no chemical series file for a case without one", [&] {
        // The inlet goes to the opposite side, at the last J line. Files are compared by their
        // hashes, so a compiled input that comes out with the same bytes does not count, and three
        // names remain of the ten in kCompiledInputs.
        ExpectChanges(In(2, {".bnd", ".hyd", ".nsg"}), [&] { AddInletAcross(Mesh().GetJ() - 1); });
        EXPECT_FALSE(fs::exists(CaseFileOf(2, ".ch_hyd")));
        seams.messageBox.Clear();
    });
    Step("an I line added and saved to a new run: the new case holds Case-2's state only", [&] {
        // The new case: its mesh, what follows the mesh and the compiled inputs of its
        // strings (Case-2 selected no points, so no ".sel").
        std::vector<const char*> made = kCompiledInputs;
        // ".nsg" stands in both lists and is skipped here, since a name listed twice would never
        // equal the changed files. That leaves 10 + 11 - 2 = 19 names. The endings are turned into
        // std::string because comparing two char pointers would compare addresses.
        for (const char* e : kCommitted)
            if (std::string(e) != ".sel" && std::string(e) != ".nsg")
                made.push_back(e);
        const Files expected = In(3, made);
        ExpectChanges(expected, [&] {
            Command(kAddILine);
            Click(Mesh().GetI() / 2, Mesh().GetJ() / 2);
            Command(kPan);
            seams.messageBox.QueueAnswer(orva::kAnswerYes);
            Command(kSaveChangesToNewRun);
        });
        // This save may show messages, so silence is not asked for; only a report of a failed
        // write counts as an error.
        for (const auto& call : seams.messageBox.Calls())
            EXPECT_EQ(call.text.find(L"Fail to write"), std::wstring::npos) << orva::Narrow(call.text);
        EXPECT_TRUE(fs::exists(CaseFileOf(3, ".geo")));
        EXPECT_FALSE(HasGroup(dn::kWaterQualityIntermediateResults));
        seams.messageBox.Clear();
    });
    Step("Case-1 loaded again: its own results back, none of Case-2's", [&] {
        ExpectChanges({}, [&] { LoadCase(1); });
        ExpectNoMessage();
        ExpectLoadedAsCase1();
    });
    Step("Case-3's mesh cut short and Load refused: Case-1's run stays loaded and highlighted", [&] {
        // The text is read in full before the output stream is opened, as opening it empties the
        // file. The cut is made outside ExpectChanges, so the empty list below covers the refused
        // load alone.
        std::string text;
        orva::ReadWholeFile(CaseFileOf(3, ".geo"), text);
        std::ofstream(CaseFileOf(3, ".geo"), std::ios::binary) << text.substr(0, text.size() / 2);
        ExpectChanges({}, [&] {
            // Picking alone moves the highlight to Case-3, and the assertion makes sure of it. The
            // refusal therefore has to bring the highlight back, not merely leave it in place.
            PickCase(3);
            ASSERT_EQ(FileViewHighlight(), L"Case-3");
            Command(kCaseLoad);
        });
        EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
        seams.messageBox.Clear();
        EXPECT_EQ(view->Global().m_caseName, L"Case-1");
        ExpectLoadedAsCase1();
        EXPECT_EQ(FileViewHighlight(), L"Run-1") << "the run of Case-1 that is loaded";
    });
}

TEST_F(CaseStateRoad, AProjectOpenedOverWaveAndCoastalResultsShowsOnlyItsOwn)
{
    Step("the case's waves, coastal sediment and maxima loaded from the Visualization menu",
         [&] { LoadCoastResults(); });
    Step("File > Open of another project: none of those results stay", [&] {
        const fs::path other = folder / "other";
        // The parent folder must exist first, because a recursive copy creates the target folder
        // but not the folders above it. The copy is taken after the coast results were loaded and
        // so carries their files; they are removed from it, or the other project would rightly
        // show results of its own.
        fs::create_directories(other);
        fs::copy(Project(), other / "river_reach", fs::copy_options::recursive);
        for (const char* e : {".wave_mdw", ".sed_mdw", "_MAXVars.dat"})
            fs::remove(other / "river_reach" / "river_reach_Case-1" / (std::string("river_reach") + e));
        // ExpectChanges cannot be used here: it hashes the project of the fixture, while the files
        // to watch are those of the project being opened.
        const orva::test::FileHashes before = orva::test::CaseFilesOf(other / "river_reach", "river_reach");
        seams.fileChooser.QueueResult({orva::Widen((other / "river_reach" / "river_reach.orva").string())});
        Command(kOpenProject);
        ExpectNoMessage();
        EXPECT_EQ(orva::test::ChangedFiles(before, orva::test::CaseFilesOf(other / "river_reach", "river_reach")), Files{});
        const CGlobalData& g = view->Global();
        ASSERT_EQ(g.m_geometryLoaded, 1);
        EXPECT_EQ(g.m_waveResultState, 0);
        EXPECT_EQ(g.m_coastSedimentResultState, 0);
        EXPECT_EQ(g.m_coastMaximaResultState, 0);
        EXPECT_EQ(g.m_thermalResultState, 0);
        EXPECT_FALSE(HasGroup(dn::kWaveIntermediateResults));
        EXPECT_FALSE(HasGroup(dn::kCoastSedimentIntermediateResults));
        EXPECT_FALSE(HasGroup(dn::kCoastMaxResults));
        EXPECT_EQ(view->HistoryPlayer(), nullptr);
    });
}

TEST_F(CaseStateRoad, AProjectOpenedOverWaveThermalAndCoastalResultsOfA3DCaseShowsItsOwn)
{
    constexpr int kThermalIntermediateFile = 33153, kShowWaveDirection = 33130, kShowSedimentTransportDirection = 33170;
    // The other project: the example as it stands, beside this one.
    const fs::path other = folder / "other";
    // Copied before the case is made 3D and before any result is written, so the other project
    // stays 2D and, unlike in the test above, no coast files have to be removed from it.
    fs::create_directories(other);
    fs::copy(Project(), other / "river_reach", fs::copy_options::recursive);
    Step("the case made 3D; its water temperature, waves, coastal sediment and maxima loaded", [&] {
        MakeThreeDimensional();
        // Read after the case became 3D, since the result file must have as many levels as the
        // loaded case.
        const int levels = view->Global().m_levelCount;
        ASSERT_GT(levels, 1);
        r::LayerHistory thermal;
        thermal.layout = r::LayerLayout::Thermal;
        thermal.nodes = MeshNodeTypes();
        thermal.levels = levels;
        // The value varies with the level and along I, so that layers and columns differ: i = 8, k
        // = 2 gives 14 + 1 = 15. The step of 0.125 is exact in binary, so no rounding enters.
        thermal.value = [](int, int, int i, int, int k) { return float(12 + k) + 0.125f * float(i); };
        std::ofstream(CaseFile(".thermal_mdw"), std::ios::binary) << thermal.ResultText();
        ExpectChanges({}, [&] { Command(kThermalIntermediateFile); });
        ExpectNoMessage();
        LoadCoastResults();
        // Ticked here so that there is a tick for the opening of the other project to clear; the
        // coastal results loaded just before are what the two direction items depend on.
        Command(kShowWaveDirection);
        EXPECT_NE(view->Global().m_thermalResultState, 0);
        EXPECT_TRUE(HasGroup(dn::kThermalIntermediateResults));
        EXPECT_TRUE(Checked(kShowWaveDirection));
        EXPECT_TRUE(Enabled(kShowSedimentTransportDirection));
    });
    Step("File > Open of the other project: none of those results, ticks or levels stay", [&] {
        // Both projects are read: opening must change neither the files of the one opened nor
        // those of the one left.
        const orva::test::FileHashes otherBefore = orva::test::CaseFilesOf(other / "river_reach", "river_reach");
        const orva::test::FileHashes ownBefore = Hashes();
        seams.fileChooser.QueueResult({orva::Widen((other / "river_reach" / "river_reach.orva").string())});
        Command(kOpenProject);
        ExpectNoMessage();
        EXPECT_EQ(orva::test::ChangedFiles(otherBefore, orva::test::CaseFilesOf(other / "river_reach", "river_reach")),
                  Files{});
        EXPECT_EQ(orva::test::ChangedFiles(ownBefore, Hashes()), Files{}) << "the project left";
        const CGlobalData& g = view->Global();
        ASSERT_EQ(g.m_geometryLoaded, 1);
        EXPECT_EQ(g.m_modelKind, 0) << "the other project's case is 2D";
        EXPECT_EQ(g.m_thermalResultState, 0);
        EXPECT_EQ(g.m_waveResultState, 0);
        EXPECT_EQ(g.m_coastSedimentResultState, 0);
        EXPECT_EQ(g.m_coastMaximaResultState, 0);
        for (const wchar_t* group : {dn::kThermalIntermediateResults, dn::kWaveIntermediateResults,
                                     dn::kCoastSedimentIntermediateResults, dn::kCoastMaxResults})
            EXPECT_FALSE(HasGroup(group)) << orva::Narrow(group);
        EXPECT_FALSE(Checked(kShowWaveDirection));
        EXPECT_FALSE(Enabled(kShowWaveDirection));
        EXPECT_FALSE(Enabled(kShowSedimentTransportDirection));
        EXPECT_EQ(view->HistoryPlayer(), nullptr);
        // The view shows the other project's own variable, in its own range.
        CWHScalarField* shown = view->m_displayedField;
        // The name, the tree's highlight, the title, the plane's values and the legend's range are
        // checked against one another, so a plane or legend kept from the 3D case shows up even
        // when the variable's name is right. The title need only begin with the name.
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetName(), g.m_scalarVariable);
        const Seen seen = Now();
        EXPECT_EQ(seen.highlighted, g.m_scalarVariable) << seen;
        EXPECT_EQ(seen.title.rfind(g.m_scalarVariable, 0), 0u) << seen;
        CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(plane->m_values, shown->GetValues());
        EXPECT_DOUBLE_EQ(plane->m_rangeMin, seen.legendMin);
        EXPECT_DOUBLE_EQ(plane->m_rangeMax, seen.legendMax);
    });
}

TEST_F(CaseStateRoad, AHistoryOpenedOverAnInputOfTheCaseShowsItsOwnVariableAtTheFrameShown)
{
    constexpr int kFlowHistoryFile = 32777, kLastFrame = 32934;
    // An input of the case is on screen, not a result, so opening the history has to change the
    // variable as well as load the file.
    Step("the example opened from its mesh shows the initial bed", [&] {
        ASSERT_EQ(view->Global().m_scalarVariable, L"Initial Bed Elevation");
    });
    Step("Flow History File, then Last: the water surface of the last frame, at its time", [&] {
        ExpectChanges({}, [&] {
            Command(kFlowHistoryFile);
            ASSERT_NE(view->HistoryPlayer(), nullptr);
            Tool(kLastFrame);
        });
        ExpectNoMessage();
        const CGlobalData& g = view->Global();
        EXPECT_EQ(g.m_flowResultState, 4);
        EXPECT_EQ(g.m_scalarVariable, dn::kWaterSurface);
        ASSERT_NE(view->m_displayedField, nullptr);
        EXPECT_EQ(view->m_displayedField->GetName(), dn::kWaterSurface);
        // Frame n lies at n * kFrameSeconds, so the last frame has the slider at kRunFrames and
        // the field's time at kFrameSeconds * kRunFrames.
        EXPECT_DOUBLE_EQ(view->m_displayedField->m_time, kFrameSeconds * kRunFrames);
        EXPECT_EQ(view->HistoryPlayer()->Slider()->GetValue(), kRunFrames);
        const Seen s = Now();
        EXPECT_EQ(s.highlighted, dn::kWaterSurface) << s;
        std::wstring time;
        // The expected text is made by the renderer's own formatting, written into `time`, so the
        // test holds no second copy of the format.
        view->m_renderer->SetTimeTitle(kFrameSeconds * kRunFrames, time);
        EXPECT_EQ(s.time, time) << s;
        // Samples every 40th J line (0, 40, 80 and so on) along I = 4, which catches a right title
        // over the values of another frame.
        for (int j = 0; j < Mesh().GetJ(); j += 40)
            EXPECT_NEAR(Shown(4, j), SurfaceAt(kRunFrames, 4, j), 1e-4) << j;
    });
}

TEST_F(CaseStateRoad, TheFileViewAndTheCaseInfoFileFollowTheCaseFolder)
{
    constexpr int kCaseRefresh = 33015, kCaseProperties = 32974;
    orva::ITreeControl& tree = ProjectTree().Control();
    // Looked up anew at each call, so that no item handle is kept across a Refresh, which may
    // rebuild the tree.
    auto caseItem = [&] { return orva::test::FindTreeItem(tree, L"Case-1"); };
    auto listed = [&](const std::wstring& text, orva::TreeItem under) {
        return orva::test::FindTreeItem(tree, text, under) != orva::kTreeNone;
    };
    // The group alone is not enough: a run is listed when "Flow Final Results" has at least one
    // child.
    auto runListed = [&] {
        const orva::TreeItem finals = orva::test::FindTreeItem(tree, L"Flow Final Results", caseItem());
        return finals != orva::kTreeNone && tree.GetFirstChild(finals) != orva::kTreeNone;
    };
    Step("the run's history deleted by hand, Case > Refresh: the File View lists it no more", [&] {
        // A first Refresh sets the starting point, with the history and the run both listed, so
        // their later absence can be put down to the files. The removal and the second Refresh are
        // then watched separately, which shows that Refresh itself writes nothing.
        PickCase(1);
        Command(kCaseRefresh);
        ASSERT_TRUE(listed(L"Flow History Results", caseItem()));
        ASSERT_TRUE(runListed());
        ExpectChanges(Files{"river_reach_Case-1/river_reach.his (removed)"}, [&] { fs::remove(CaseFile(".his")); });
        ExpectChanges({}, [&] {
            PickCase(1);
            Command(kCaseRefresh);
        });
        EXPECT_FALSE(listed(L"Flow History Results", caseItem()));
        EXPECT_TRUE(runListed()) << "the run's final result is still there";
    });
    Step("an I line saved into Case-1: .cif at once with the new size, its runs kept, none listed", [&] {
        // The size before the edit; the table read back must show I + 1 and the same J.
        const int I = Mesh().GetI(), J = Mesh().GetJ();
        Command(kAddILine);
        Click(I / 2, J / 2);
        Command(kPan);
        ASSERT_EQ(Mesh().GetI(), I + 1);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kSaveChangesToCurrentRun);
        // The file is read before any "Case Properties" dialog is opened in this test, because
        // closing that dialog writes it too and would hide a save that did not.
        CRMRunSet table;
        ASSERT_EQ(table.ReadCaseInfo(orva::Widen(CaseFile(".cif"))), 1);
        EXPECT_EQ(table.m_imax, I + 1);
        EXPECT_EQ(table.m_jmax, J);
        EXPECT_FALSE(fs::exists(RunResult())) << "the warning's consequence";
        EXPECT_FALSE(runListed());
        seams.messageBox.Clear();
    });
    // The edit count a case's table shows in "Case Properties" (the case's File View menu),
    // the dialog closed as the user closes it, which writes the case's ".cif".
    auto editCountShown = [&](int n) {
        // Stays at -1 if the dialog does not open, which no real count equals. The scripted dialog
        // answers while `properties` is in scope; its callback has to run OnInitDialog before it
        // reads the count, and OnClose after it to write the file.
        int shown = -1;
        orva::ScriptedDialog<CCaseInfoModel> properties([&](CCaseInfoModel& m) {
            m.OnInitDialog();
            shown = m.m_changeA;
            m.OnClose();
            return orva::kDialogCancel;
        });
        PickCase(n);
        Command(kCaseProperties);
        EXPECT_EQ(properties.Runs(), 1);
        return shown;
    };
    Step("two I lines saved to a new case: its table counts them, Case-1's keeps its one", [&] {
        const int I = Mesh().GetI(), J = Mesh().GetJ();
        ASSERT_EQ(editCountShown(1), 1);
        ExpectChanges(Files{}, [&] { editCountShown(1); });
        const orva::test::FileHashes before = Hashes();
        // Two separate edits, at I = 4 and I = 14, so that the new case's count of 2 cannot be
        // mistaken for Case-1's 1.
        for (int i : {4, 14}) {
            Command(kAddILine);
            Click(i, J / 2);
            Command(kPan);
        }
        ASSERT_EQ(Mesh().GetI(), I + 2);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kSaveChangesToNewRun);
        // The names are not listed in full; what matters is that every changed file lies in
        // Case-2's folder, so Case-1, where the edits were made, keeps its files.
        for (const Files::value_type& changed : orva::test::ChangedFiles(before, Hashes()))
            EXPECT_EQ(changed.rfind("river_reach_Case-2/", 0), 0u) << changed;
        CRMRunSet table;
        ASSERT_EQ(table.ReadCaseInfo(orva::Widen(CaseFileOf(2, ".cif"))), 1);
        EXPECT_EQ(table.m_imax, I + 2);
        EXPECT_EQ(table.m_changeA, 2);
        EXPECT_EQ(Mesh().GetI(), I) << "Case-1 is back at what it saved";
        EXPECT_EQ(editCountShown(2), 2);
        // Case-2's table was shown just before, so this also catches its count of 2 being carried
        // over into Case-1's dialog or file.
        ExpectChanges(Files{}, [&] { EXPECT_EQ(editCountShown(1), 1); });
        ASSERT_EQ(table.ReadCaseInfo(orva::Widen(CaseFile(".cif"))), 1);
        EXPECT_EQ(table.m_changeA, 1);
        EXPECT_EQ(table.m_imax, I);
        seams.messageBox.Clear();
    });
}
