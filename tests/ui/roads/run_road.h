#pragma once
// A road that ends in "Run Simulation...": the test model program installed as the model
// programs of the settings, the boundary strings drawn and given their conditions in the
// real windows, and the readers of what the started model wrote and read.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "boundary/boundary_series_file.h"
#include "boundary/boundary_sheet_request.h"
#include "boundary/ui/boundary_condition_pages.h"
#include "boundary/ui/ps_inlet_bc.h"
#include "datastore/node_string.h"
#include "parameters/parameter_record.h"
#include "parameters/parameter_sheet_request.h"
#include "parameters/ui/ps_set_parameters.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "playback/result_chooser_model.h"
#include "playback/ui/result_choosers.h"
#include "project/model_launch.h"
#include "project/run_simulation_model.h"
#include "project/ui/run_simulation_dialog.h"
#include "shell/sheet_base.h"
#include "tests/support/build_paths.h"
#include "tests/ui/dialog_controls.h"
#include "tests/ui/roads/road_view.h"
#include "tests/ui/shown_text.h"

namespace orva::test {

inline bool WaitFor(const std::string& path, int seconds)
{
    for (int i = 0; i < seconds * 50 && orva::FileSize(path) <= 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return orva::FileSize(path) > 0;
}

// The words ".hyd" holds for one inlet whose discharge hydrograph is the series `text`,
// at flow angle 0.
inline std::vector<std::string> HydrographWords(const char* text)
{
    boundary::SeriesTable series;
    std::wstring error;
    EXPECT_TRUE(boundary::ParseSeriesFile(text, boundary::SeriesKind::Inflow, series, error)) << orva::Narrow(error);
    std::vector<std::string> words = {std::to_string(series.rows), "INLET", "1", std::to_string(series.rows), "0.00000000"};
    for (double v : series.values) {
        char word[32];
        std::snprintf(word, sizeof word, "%.8f", v);
        words.push_back(word);
    }
    return words;
}

// The "key=value" lines of the test model's log.
inline std::map<std::string, std::string> LogLines(const std::string& text)
{
    std::map<std::string, std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (const auto eq = line.find('='); eq != std::string::npos)
            lines[line.substr(0, eq)] = line.substr(eq + 1);
    return lines;
}

// The whitespace-separated words of a text.
inline std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

}  // namespace orva::test

class RunRoadTest : public RoadViewTest {
protected:
    void SetUp() override
    {
        unsetenv(orva::SettingsStore::kInstallFolderEnvironment);
        ForgetLaunches();
        RoadViewTest::SetUp();
        if (HasFatalFailure())
            return;
        // The install folder: the launcher starts the test model program in the case folder.
        const std::string prefix = folder / "bin/orva2d";
        const std::string launcher = folder.WriteFile("bin/orva2d.sh", "#!/bin/sh\nexec \"$1\"\n");
        chmod(launcher.c_str(), 0755);
        ASSERT_TRUE(orva::CopyFileTo(orva::test::TestModelProgram(), prefix, true));
        chmod(prefix.c_str(), 0755);
        store->SetString(orva::SettingsStore::kInstallFolderKey, prefix);
    }
    void TearDown() override
    {
        // A model still waiting is let go, so that it ends before its folder goes.
        if (std::filesystem::exists(CaseFolder() + "/test_model.log")) {
            folder.WriteFile("river_reach/river_reach_Case-1/go", "");
            for (int i = 0; i < 500 && LaunchStillRunning(CaseFolder()); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        RoadViewTest::TearDown();
    }
    std::string CaseFolder() const { return folder / "river_reach/river_reach_Case-1"; }
    CWHBndNodeStringSet& Strings() { return *view->CaseManager()->m_boundaryStrings; }

    // The boundary-kind choice's real window answered with the radio of `radio`.
    static int ChooseKind(CSelectBoundaryKindModel& model, int radio)
    {
        return Shown<CSelecetInletOutletBC>(new CSelecetInletOutletBC(nullptr, model), [radio](CSelecetInletOutletBC& d) {
            orva::test::Radio(&d, radio);
            Press(d, wxID_OK);
        });
    }
    // The boundary-condition sheet's real window on the request's string.
    static int RunSheet(BoundarySheetRequest& r, const std::function<void(CPSInletBC&)>& user)
    {
        int side = r.side, kind = r.modelKind;
        return Shown<CPSInletBC>(new CPSInletBC(r.caption, r.string, r.manager, &side, &kind, nullptr), user);
    }
    // A string drawn with the "Add Node String" tool from node (i1, j1) to (i2, j2).
    void DrawString(int i1, int j1, int i2, int j2)
    {
        Command(kAddNodeString);
        ASSERT_EQ(view->m_interactionMode, 7);
        Click(i1, j1);
        EXPECT_EQ(view->m_toolStep, 1);
        Click(i2, j2);
        EXPECT_EQ(view->m_toolStep, 0);
    }
    // An outlet string drawn from node (i1, j1) to (i2, j2), given the water surface `level`
    // in the real sheet.
    void AddOutletWithLevel(int i1, int j1, int i2, int j2, const char* level)
    {
        orva::ScriptedDialog<CSelectBoundaryKindModel> kind(
            [](CSelectBoundaryKindModel& m) { return ChooseKind(m, CSelectBoundaryKindModel::kOutletRadio); });
        orva::ScriptedDialog<BoundarySheetRequest> sheet([&](BoundarySheetRequest& r) {
            return RunSheet(r, [&](CPSInletBC& s) {
                CPageBase* outlet = s.PageOf(BoundaryPage::Outlet);
                ASSERT_NE(outlet, nullptr);
                orva::test::Radio(outlet, 1070);
                orva::test::Type(outlet, 1071, level);
                Press(s, wxID_OK);
            });
        });
        DrawString(i1, j1, i2, j2);
        EXPECT_EQ(kind.Runs(), 1);
        EXPECT_EQ(sheet.Runs(), 1);
    }
    // The parameter sheet's real window on the request.
    static int RunParameters(ParameterSheetRequest& request, const std::function<void(CPSSetParameters&)>& user)
    {
        int mode = request.mode, kind = request.modelKind;
        return Shown<CPSSetParameters>(new CPSSetParameters(request.caption, request.caseName, &mode, request.record, &kind),
                                       user);
    }
    // "Set Flow Parameters...": the simulation time and the time step typed on their page, OK.
    void SetSimulationTime(const char* seconds, const char* timeStep)
    {
        orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
            return RunParameters(request, [&](CPSSetParameters& s) {
                CPageBase* page = s.PageOf(ParameterPage::SimulationParameters);
                ASSERT_NE(page, nullptr);
                orva::test::Type(page, 1122, seconds);
                orva::test::Type(page, 1123, timeStep);
                Press(s, wxID_OK);
            });
        });
        Command(kSetFlowParameters);
        EXPECT_EQ(user.Runs(), 1);
        EXPECT_DOUBLE_EQ(view->CaseManager()->m_parameters->m_simulationTime, std::atof(seconds));
        EXPECT_DOUBLE_EQ(view->CaseManager()->m_parameters->m_timeStep, std::atof(timeStep));
    }
    // "Set Sediment Parameters...": one size class of 1 mm on its page and bed-load transport
    // on "Sediment Transport", OK.
    void SetOneSizeClassWithBedLoad()
    {
        orva::ScriptedDialog<ParameterSheetRequest> user([](ParameterSheetRequest& request) {
            return RunParameters(request, [](CPSSetParameters& s) {
                CPageBase* classes = s.PageOf(ParameterPage::SedimentSizeClasses);
                ASSERT_NE(classes, nullptr);
                ASSERT_TRUE(s.SetActivePage(s.Logic().IndexOf(ParameterPage::SedimentSizeClasses)));
                orva::test::Type(classes, 1213, "0.001");
                Press(*classes, 1214);
                CPageBase* transport = s.PageOf(ParameterPage::SedimentTransport);
                ASSERT_NE(transport, nullptr);
                ASSERT_TRUE(s.SetActivePage(s.Logic().IndexOf(ParameterPage::SedimentTransport)));
                orva::test::SendControlEvent(*transport, wxEVT_CHOICE, 1281, 1);  // bed load
                Press(s, wxID_OK);
            });
        });
        Command(kSetSedimentParameters);
        EXPECT_EQ(user.Runs(), 1);
        EXPECT_EQ(view->CaseManager()->m_parameters->m_sizeClassCount, 1);
        EXPECT_EQ(view->CaseManager()->m_parameters->m_sedimentTransportOption, 4);
    }
    // Saves the project, the edits into Case-1.
    void SaveIntoCase()
    {
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // save the edits into Case-1
        Command(kSaveProject);
        EXPECT_EQ(view->m_editRecordCount, 0);
        EXPECT_TRUE(std::filesystem::exists(folder / "river_reach/river_reach.orva"));
    }
    // "Run Simulation..." in its real window over Case-1, offering the run `run`: the run type
    // of entry `type` chosen (0: the one offered), OK.
    void RunSimulation(int type, const std::wstring& run)
    {
        orva::ScriptedDialog<CRunSimulationModel> user([&](CRunSimulationModel& model) {
            return Shown<CDLGRunSimulation>(new CDLGRunSimulation(nullptr, model), [&](CDLGRunSimulation& d) {
                EXPECT_EQ(d.GetTitle(), "Run Simulation (Case-1)");
                EXPECT_TRUE(orva::test::ShowsText(orva::test::LabelShown(d.FindWindow(CRunSimulationModel::kGroupId)), run));
                if (type != 0)
                    orva::test::SendControlEvent(d, wxEVT_CHOICE, CRunSimulationModel::kRunTypeList, type);
                Press(d, wxID_OK);
            });
        });
        Command(kRunSimulation);
        EXPECT_EQ(user.Runs(), 1);
    }
    // "Run Simulation..." as RunSimulation does, and the model seen to start (its log in the
    // case folder); nothing is told but the question `asked`, when given, which is answered
    // No.
    void StartTheModel(int type, const std::wstring& run, const std::wstring& asked = {})
    {
        seams.messageBox.Clear();
        if (!asked.empty())
            seams.messageBox.QueueAnswer(orva::kAnswerNo);
        RunSimulation(type, run);
        for (const auto& call : seams.messageBox.Calls())
            if (asked.empty() || call.text.rfind(asked, 0) != 0)
                ADD_FAILURE() << "told: " << orva::Narrow(call.text);
        ASSERT_TRUE(orva::test::WaitFor(CaseFolder() + "/test_model.log", 10)) << "the model was started";
    }
    // The waiting model let go: it writes `result` (a case file's ending) and ends.
    void LetTheModelFinish(const std::string& result)
    {
        folder.WriteFile("river_reach/river_reach_Case-1/go", "");
        ASSERT_TRUE(orva::test::WaitFor(CaseFile(result), 10)) << "the model wrote its result";
        for (int i = 0; i < 500 && LaunchStillRunning(CaseFolder()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    static void ExpectRange(const CWHBndNodeString& s, int i1, int j1, int i2, int j2)
    {
        EXPECT_EQ(std::vector<int>({s.m_i1, s.m_j1, s.m_i2, s.m_j2}), std::vector<int>({i1, j1, i2, j2}));
    }

    static constexpr int kAddNodeString = 32904, kSetFlowParameters = 32903, kSetSedimentParameters = 32910,
                         kSaveProject = 57603, kRunSimulation = 32901, kCaseRefresh = 33015;
};
