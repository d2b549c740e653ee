/*
 * Runs the vertical distribution command on a small 3D case written to disk, with scripted dialogs
 * answering for the user and a fake host in place of the view. A run opens the dialog and follows
 * what was chosen in it: a stretching is computed and saved, a level is added or deleted through
 * the host's tools, or a new profile rebuilds the level file and mesh header. The tests then
 * compare what must agree afterwards: the files in the case folder, the level count and array in
 * memory, and the calls the host recorded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "boundary/input_value_model.h"
#include "datastore/vertical_levels.h"
#include "platform/dialog_seam.h"
#include "platform/paths.h"
#include "render/view/vertical_distribution_command.h"
#include "render/view/vertical_distribution_model.h"
#include "tests/datastore/geo_case_fixture.h"
#include "tests/support/result_files.h"

namespace {

namespace results = orva::test::results;
using M = CVerticalDistributionModel;

// The level tools as the view's: each records its call and changes the count as the stack
// edit does, unless told to refuse.
class FakeDistributionHost : public IVerticalDistributionHost {
public:
    // Refers to the case's own data, so a count changed by a tool is seen by the command as soon
    // as the call returns.
    FakeDistributionHost(CGlobalData& g, CFFOrva2d_eem* manager) : m_global(g), m_manager(manager) {}
    CFFOrva2d_eem* CaseManager() override { return m_manager; }
    // Returns nothing, so the count is the sign the command gets: one more after an insertion,
    // unchanged after a refusal. The level array is left as it is; bringing it in line with the
    // new count falls to the command.
    void InsertKLine(int k, double ratio) override
    {
        calls.push_back({1, k, ratio});
        if (!refuse)
            ++m_global.m_levelCount;
    }
    void DeleteKLine(int k, double ratio) override
    {
        calls.push_back({2, k, ratio});
        // Needs k to be a valid index and the array to hold the level still, so the command must
        // call this before it shortens the array.
        deletedLevel = m_global.m_levels[static_cast<std::size_t>(k)];
        if (!refuse)
            --m_global.m_levelCount;
    }
    // Only records the path. No geometry is loaded here, so a level count seen after a new profile
    // was set by the command itself.
    void ReloadGeometry(const std::wstring& path) override { reloads.push_back(path); }
    void Redraw() override { ++redraws; }

    struct Call {
        int kind, k;
        double ratio;
    };
    std::vector<Call> calls;
    std::vector<std::wstring> reloads;
    int redraws = 0;
    bool refuse = false;
    // No level of the case lies at -1, so this value means that nothing was deleted.
    double deletedLevel = -1;

private:
    CGlobalData& m_global;
    CFFOrva2d_eem* m_manager;
};

// A 3 x 3 3D case of 5 levels loaded with its level file; the bed at 0, the surface at 10.
class VerticalDistributionCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The 4 layers in the header go with the 5 levels of the level file: a mesh has one level
        // more than it has layers.
        std::string geo = "3\t3\t4\r\n";
        const auto nodes = results::NodeTypes::Uniform(3, 3);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                geo += std::to_string(10 * i) + " " + std::to_string(10 * j) + " 10 0 0 0.03\r\n";
        // Level k lies at 2.5 * k, which gives 0, 2.5, 5, 7.5 and 10 at each node.
        c.Write(".fuz", results::LevelFileText(nodes, 5, [](int, int, int, int k) {
                    results::Level3D l;
                    l.z = 2.5f * k;
                    return l;
                }));
        c.global->m_modelKind = 6;
        c.Load(geo);
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on five
        // levels.
        ASSERT_EQ(c.global->m_levelCount, 5);
        ASSERT_EQ(c.global->m_modelKind, 6);
    }
    void Run()
    {
        // The command is new for each run. What carries over lies in c, in host and in E, D and S,
        // which the command changes in place.
        CVerticalDistributionCommand(c.global.Get(), L"proj", E, D, S, host).Run();
    }
    bool Exists(const std::string& suffix) const { return std::filesystem::exists(c.CaseFile(suffix)); }
    // Takes a whole file name, where Exists takes only the part after the case's base name.
    std::string InFolder(const std::string& name) const { return c.folder / ("proj_Case-1/" + name); }
    // A 3D result as the model writes it.
    void WriteResult(const std::string& name) const
    {
        // The content is the same whatever the name, so when one file is deleted and another kept,
        // the name decided it.
        const auto nodes = results::NodeTypes::Uniform(3, 3);
        c.folder.WriteFile("proj_Case-1/" + name,
                           results::Flow3DResultText(nodes, 5, {}, [](int, int, int, int) { return results::Level3D{}; },
                                                     [](int, int, int) { return results::Trailer3D{}; }));
    }
    // The value dialog answering `value`.
    std::unique_ptr<orva::ScriptedDialog<CInputValueModel>> LayerCount(double value)
    {
        // The count is a double, so a test can answer with fractions and with values no int can
        // hold. Caption and mode are stored in the fixture for checks after Run(); the caller
        // keeps the returned dialog in scope until then.
        return std::make_unique<orva::ScriptedDialog<CInputValueModel>>([this, value](CInputValueModel& m) {
            caption = m.Caption();
            mode = m.Mode();
            m.m_value = value;
            return orva::kDialogOk;
        });
    }
    std::unique_ptr<orva::ScriptedDialog<M>> NewProfileChosen()
    {
        // The layer count is asked for in a second dialog, so a test that uses this sets up
        // LayerCount too before it calls Run().
        return std::make_unique<orva::ScriptedDialog<M>>([](M& m) {
            orva::ScriptedControls controls;
            m.Initialise();
            orva::LoadControls(m, controls);
            return m.OnCreateNewProfile(controls) ? orva::kDialogOk : orva::kDialogCancel;
        });
    }

    // Declared before host, which takes the global data and the manager's address from it on
    // construction.
    GeoCase c;
    double E = 0, D = 0, S = 0;
    FakeDistributionHost host{c.global.Get(), &c.manager};
    std::wstring caption;
    int mode = 0;
};

}

TEST_F(VerticalDistributionCommandTest, WithoutTheLevelFileNothingOpens)
{
    // The case is loaded already and its levels are still in memory, so it is the missing file
    // that stops the command.
    std::filesystem::remove(c.CaseFile(".fuz"));
    orva::ScriptedDialog<M> dialog([](M&) { return orva::kDialogOk; });
    Run();
    EXPECT_EQ(dialog.Runs(), 0);
    ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(c.seams.messageBox.Calls()[0].text, L"Warning: The vertical distribution file can't be found! ");
    EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, L"ORVA-GUI-Error");
}

TEST_F(VerticalDistributionCommandTest, AdjustStretchesTheLevelsAndTheLastStretchingOpensNextTime)
{
    // The controls are loaded before anything is typed, or the loading would overwrite the typed
    // values. Entry 2 of the distribution list gives the exponent 1 checked below.
    orva::ScriptedDialog<M> dialog([](M& m) {
        orva::ScriptedControls controls;
        m.Initialise();
        orva::LoadControls(m, controls);
        m.SetPreviewBox(0, 0, 100, 200);
        m.OnAdjust();
        m.OnSelchangeDistribution(2);
        controls.SetText(M::kDeviation, L"0.5");
        controls.SetText(M::kScale, L"5");
        return m.OnOK(controls) ? orva::kDialogOk : orva::kDialogCancel;
    });
    Run();
    ASSERT_EQ(dialog.Runs(), 1);
    EXPECT_EQ(E, 1);
    EXPECT_EQ(D, 0.5);
    EXPECT_EQ(S, 5);
    EXPECT_EQ(host.redraws, 1);
    StretchingParameters written;
    ASSERT_TRUE(ReadStretchingParameters(c.CaseFile(".given.fuz"), 5, written));
    EXPECT_EQ(written.exponent, 1);
    // The distribution comes as fractions of the depth, so with the bed at 0 and the surface at
    // 10, level 2 must lie at 10 * f[2].
    std::vector<double> f(5);
    ComputeLayerDistribution(1, 0.5, 5, 5, f.data());
    EXPECT_DOUBLE_EQ(c.global->m_levels[2], 10 * f[2]);

    // The next opening starts from ".given.fuz", whatever the view held.
    E = 0, D = 0.1, S = 1;
    // Start values that the saved file does not hold, so the checks fail if the script never runs.
    int openedE = 9;
    double openedD = -1;
    orva::ScriptedDialog<M> look([&](M& m) {
        openedE = m.Exponent();
        openedD = m.Deviation();
        return orva::kDialogCancel;
    });
    Run();
    EXPECT_EQ(openedE, 1);
    EXPECT_DOUBLE_EQ(openedD, 0.5);
    // The dialog was cancelled, yet E and S hold the saved values and not the 0 and 1 set above:
    // the file's stretching goes into the view's values whatever the dialog answers.
    EXPECT_EQ(E, 1);
    EXPECT_EQ(S, 5);
}

TEST_F(VerticalDistributionCommandTest, AddAndDeleteGoThroughTheLevelToolsWithTheLevelArray)
{
    // The levels at a node: 0, 2.5, 5, 7.5, 10; preview y 180, 137, 95, 52, 9.
    auto pick = [](int button, int y) {
        // Copies button and y, since the script runs after pick has returned.
        return [button, y](M& m) {
            orva::ScriptedControls controls;
            m.Initialise();
            orva::LoadControls(m, controls);
            m.SetPreviewBox(0, 0, 100, 200);
            // The tool is chosen before the click, which means a place to insert for one and a
            // level to remove for the other. A negative y leaves the click out.
            button == M::kAddSurface ? m.OnAddSurface() : m.OnDeleteSurface();
            if (y >= 0)
                m.OnLButtonDown(y);
            return m.OnOK(controls) ? orva::kDialogOk : orva::kDialogCancel;
        };
    };
    {
        orva::ScriptedDialog<M> dialog(pick(M::kAddSurface, 116));  // midway between 2.5 and 5
        Run();
    }
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].kind, 1);
    // y 116 is halfway between the levels at 137 and 95. k is the lower of the two, index 1, and
    // the ratio is the way up from it to the next, 0.5.
    EXPECT_EQ(host.calls[0].k, 1);
    EXPECT_DOUBLE_EQ(host.calls[0].ratio, 0.5);
    EXPECT_EQ(c.global->m_levelCount, 6);
    ASSERT_EQ(c.global->m_levels.size(), 6u);
    // 2.5 + 0.5 * (5 - 2.5) = 3.75, placed at index 2. The levels above it move up by one, which
    // puts the surface at index 5.
    EXPECT_DOUBLE_EQ(c.global->m_levels[2], 3.75);
    EXPECT_DOUBLE_EQ(c.global->m_levels[5], 10);

    // The level tool has the level before it goes, so its undo can put it back.
    {
        orva::ScriptedDialog<M> dialog(pick(M::kDeleteSurface, 116));
        Run();
    }
    ASSERT_EQ(host.calls.size(), 2u);
    // The new level is drawn midway between 137 and 95, at 116, so the same click now picks it.
    EXPECT_EQ(host.calls[1].kind, 2);
    EXPECT_EQ(host.calls[1].k, 2);
    EXPECT_DOUBLE_EQ(host.deletedLevel, 3.75);
    EXPECT_EQ(c.global->m_levels, (std::vector<double>{0, 2.5, 5, 7.5, 10}));

    // A refused edit leaves the array; OK without a pick calls nothing.
    host.refuse = true;
    {
        // y 60 lies between the levels at 95 and 52, so the tool is called; the count stays at 5
        // and the command must not insert a level.
        orva::ScriptedDialog<M> dialog(pick(M::kAddSurface, 60));
        Run();
    }
    EXPECT_EQ(host.calls.size(), 3u);
    EXPECT_EQ(c.global->m_levels, (std::vector<double>{0, 2.5, 5, 7.5, 10}));
    {
        orva::ScriptedDialog<M> dialog(pick(M::kDeleteSurface, -1));
        Run();
    }
    // refuse is still set, so the level count alone would prove little. The calls staying at 3
    // show that no tool was asked.
    EXPECT_EQ(host.calls.size(), 3u);
    EXPECT_EQ(c.global->m_levelCount, 5);
}

TEST_F(VerticalDistributionCommandTest, NewProfileWithoutResultsRebuildsTheLevelsFromTheGeometry)
{
    WriteResult("proj.flw");  // a 2D result: no levels, no question
    // Saved for five levels, it cannot describe the three made below and has to go with the old
    // level file.
    c.Write(".given.fuz", "0\n0.25\n0.5\n0.75\n1\n1\t0.5\t5\n");
    auto dialog = NewProfileChosen();
    // 2.8 is cut to 2 layers and not rounded to 3.
    auto value = LayerCount(2.8);
    Run();
    EXPECT_EQ(caption, L"Set Number of Vertical Layers ");
    EXPECT_EQ(mode, -1);
    EXPECT_TRUE(c.seams.messageBox.Calls().empty()) << "no question without 3D results";
    EXPECT_EQ(c.global->m_levelCount, 3) << "2 layers on 3 levels";
    EXPECT_FALSE(Exists(".given.fuz"));
    EXPECT_FALSE(Exists(".fuz~"));
    // A fresh, evenly spaced level file of three levels and the mesh header of two layers.
    const std::string levels = c.Read(".fuz");
    EXPECT_EQ(levels.substr(0, levels.find('\n') + 1), "1\t1\t0\t1\t0\r\n");
    // Even spacing over the depth of 10 puts the middle one of three levels at 5.
    EXPECT_NE(levels.find("5.00000000\r\n"), std::string::npos);
    // Seven characters are three digits, two tabs and the line end. The third number, the layers,
    // went from 4 to 2.
    EXPECT_EQ(c.Read(".geo").substr(0, 7), "3\t3\t2\r\n");
    ASSERT_EQ(host.reloads, std::vector<std::wstring>{c.WideCaseFile(".geo")});
    EXPECT_TRUE(Exists(".flw"));
}

TEST_F(VerticalDistributionCommandTest, NewProfileAsksWheneverTheFolderOrTheViewHoldsAThreeDResult)
{
    // A 3D result of the old levels on disk, nothing loaded: the question, and No keeps all.
    WriteResult("proj.flw3d");
    const std::string before = c.Read(".fuz");
    {
        auto dialog = NewProfileChosen();
        auto value = LayerCount(2);
        // Queued before the run, because the question is asked inside it.
        c.seams.messageBox.QueueAnswer(orva::kAnswerNo);
        Run();
        ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, L"ORVA-GUI-Question");
    }
    EXPECT_EQ(c.Read(".fuz"), before);
    EXPECT_EQ(c.global->m_levelCount, 5);
    EXPECT_TRUE(Exists(".flw3d"));
    EXPECT_TRUE(host.reloads.empty());
    // Yes: the result goes with the old levels.
    {
        auto dialog = NewProfileChosen();
        // The No changed nothing, so this run starts from five levels again and 2 layers make 3.
        auto value = LayerCount(2);
        c.seams.messageBox.Clear();
        c.seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Run();
        EXPECT_EQ(c.seams.messageBox.Calls().size(), 1u);
    }
    EXPECT_FALSE(Exists(".flw3d"));
    EXPECT_EQ(c.global->m_levelCount, 3);
    EXPECT_EQ(host.reloads.size(), 1u);

    // A loaded 3D flow result with no file left asks too.
    c.global->m_flow3dResultState = 2;
    auto dialog = NewProfileChosen();
    // Four layers make 5 levels, which differs from the 3 the case now has. An equal count would
    // end the run before the question.
    auto value = LayerCount(4);
    c.seams.messageBox.Clear();
    c.seams.messageBox.QueueAnswer(orva::kAnswerNo);
    Run();
    EXPECT_EQ(c.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(c.global->m_levelCount, 3);
}

TEST_F(VerticalDistributionCommandTest, NewProfileWithFractionResultsDeletesOnlyTheLayeredResultsAfterYes)
{
    c.global->m_fractionResultState = 1;
    // Among these are a run name before the ending, capitals in it and two endings in a row.
    const std::vector<std::string> deleted = {"proj.flw3d", "proj_Run-2(1).flw3d", "proj.mdw3d", "proj.FLW3D_his",
                                              "proj.sdm_mdw3d", "proj.sdm3d_his", "proj.sdm3d", "proj.con3d",
                                              "proj.flw3d.con3d", "proj.con3d_his", "proj.thermal_mdw",
                                              "proj.thermal_his"};
    // "proj.pmt3d" stays although it ends in "3d", so those two characters alone do not mark a
    // layered result.
    const std::vector<std::string> kept = {"proj.flw", "proj.sdm", "proj.mdw", "proj.his", "proj.pmt3d"};
    for (const auto& name : deleted)
        WriteResult(name);
    for (const auto& name : kept)
        WriteResult(name);
    // This name and the next would both match, but one is a file in a subfolder and the other a
    // directory, and neither may be removed.
    WriteResult("inner/proj.flw3d");
    std::filesystem::create_directories(InFolder("runs.flw3d"));
    const std::string before = c.Read(".fuz");

    // The same count of layers (5 levels): nothing at all. No: nothing either.
    {
        auto dialog = NewProfileChosen();
        auto value = LayerCount(4);
        Run();
        EXPECT_TRUE(c.seams.messageBox.Calls().empty());
    }
    {
        auto dialog = NewProfileChosen();
        auto value = LayerCount(3);
        c.seams.messageBox.QueueAnswer(orva::kAnswerNo);
        Run();
        ASSERT_EQ(c.seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(c.seams.messageBox.Calls()[0].text,
                  L"Warning: The 3D Results will be deleted!\n Do you want to create new vertical profile? ");
        EXPECT_EQ(c.seams.messageBox.Calls()[0].caption, L"ORVA-GUI-Question");
    }
    // Checked after both runs: neither the equal count nor the No may rewrite the level file or
    // reload the geometry.
    EXPECT_TRUE(host.reloads.empty());
    EXPECT_EQ(c.Read(".fuz"), before);
    EXPECT_EQ(c.global->m_levelCount, 5);

    auto dialog = NewProfileChosen();
    auto value = LayerCount(3);
    c.seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Run();
    EXPECT_EQ(c.global->m_levelCount, 4);
    EXPECT_EQ(host.reloads.size(), 1u);
    for (const auto& name : deleted)
        EXPECT_FALSE(std::filesystem::exists(InFolder(name))) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(std::filesystem::exists(InFolder(name))) << name;
    EXPECT_TRUE(std::filesystem::exists(InFolder("inner/proj.flw3d"))) << "only files directly in the case folder";
    EXPECT_TRUE(std::filesystem::is_directory(InFolder("runs.flw3d")));
}

TEST_F(VerticalDistributionCommandTest, NewProfileRefusesACountOutsideTheLayersAMeshCanHold)
{
    const std::string before = c.Read(".fuz");
    // 0.9 is cut to 0, and 10001 is one above the limit. 1e300 fits no int, and converting such a
    // double is undefined in C++, so the range has to be tested before the conversion.
    for (double typed : {0.9, -3.0, 10001.0, 1e300}) {
        c.seams.messageBox.Clear();
        auto dialog = NewProfileChosen();
        auto value = LayerCount(typed);
        Run();
        ASSERT_EQ(c.seams.messageBox.Texts(), std::vector<std::wstring>{orva::IntegerRangeMessage(1, 10000)}) << typed;
    }
    // The same limit counted in levels: 10000 layers need 10001.
    EXPECT_EQ(MostProfileLevels(), 10001);
    EXPECT_EQ(c.Read(".fuz"), before);
    EXPECT_EQ(c.global->m_levelCount, 5);
    EXPECT_TRUE(host.reloads.empty());

    // A mesh that cannot be written keeps the old level files and count.
    c.Write(".given.fuz", "0\n0.25\n0.5\n0.75\n1\n0\t0.5\t5\n");
    std::filesystem::remove(c.CaseFile(".geo"));
    // A directory in the place of the mesh file makes writing it fail.
    std::filesystem::create_directories(c.CaseFile(".geo"));
    // The last refused count left its message behind; without this the check for a message below
    // would pass on that one.
    c.seams.messageBox.Clear();
    auto dialog = NewProfileChosen();
    auto value = LayerCount(3);
    Run();
    EXPECT_FALSE(c.seams.messageBox.Calls().empty());
    // Level file, saved stretching and count must still fit each other after the failure.
    // Replacing one of them without the mesh would leave a case with mixed layer counts.
    EXPECT_EQ(c.Read(".fuz"), before);
    EXPECT_TRUE(Exists(".given.fuz"));
    EXPECT_EQ(c.global->m_levelCount, 5);
    EXPECT_TRUE(host.reloads.empty());
}

TEST(LayeredResultNames, ByNameAlone)
{
    // The ending after a dot decides, in capitals or not, whatever comes before it.
    for (const char* name : {"a.flw3d", "a_Run-1(0).flw3d", "a.flw3d_his", "a.MDW3D", "a.sdm_mdw3d", "a.sdm3d_his",
                             "a.con3d", "a.flw3d.con3d", "a.sdm3d", "a.con3d_his", "a.thermal_mdw", "a.THERMAL_HIS"})
        EXPECT_TRUE(IsLayeredResultName(name)) << name;
    // "flw3d" has no dot before it, and "a.thermal_bed" only begins like a layered ending, so
    // neither counts.
    for (const char* name : {"a.flw", "a.fuz", "flw3d", "a.pmt3d", "a.thermal", "a.thermal_bed", "a.mdw"})
        EXPECT_FALSE(IsLayeredResultName(name)) << name;
}

TEST_F(VerticalDistributionCommandTest, SetBedStartingLevelEndsTheDialogAsCancelled)
{
    orva::ScriptedControls controls;
    // Used without the command first, to see the return value itself: false for 95, which lies
    // outside 0 to 90, and true for 20.
    M model(c.global.Get(), 1, 0.5, 5, 1, &c.manager);
    model.Initialise();
    orva::LoadControls(model, controls);
    controls.SetText(M::kCriticalAngle, L"95");
    EXPECT_FALSE(model.OnSetBedStartingLevel(controls)) << "a refused angle keeps the dialog";
    EXPECT_EQ(c.seams.messageBox.Texts(), std::vector<std::wstring>{orva::NumberRangeMessage(0, 90)});
    controls.SetText(M::kCriticalAngle, L"20");
    EXPECT_TRUE(model.OnSetBedStartingLevel(controls));
    EXPECT_DOUBLE_EQ(model.CriticalAngle(), 20);

    // Through the command: nothing follows the cancelled dialog.
    orva::ScriptedDialog<M> dialog([](M& m) {
        orva::ScriptedControls controls;
        m.Initialise();
        orva::LoadControls(m, controls);
        // The reverse of the new profile's script: success ends the dialog as cancelled, while a
        // refusal would reach the command as an accepted dialog.
        return m.OnSetBedStartingLevel(controls) ? orva::kDialogCancel : orva::kDialogOk;
    });
    Run();
    EXPECT_EQ(dialog.Runs(), 1);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(host.redraws, 0);
    EXPECT_FALSE(Exists(".given.fuz"));
}
