#pragma once
// A road that ends in "Run Simulation...": the test model program installed as the model
// programs of the settings, the boundary strings drawn and given their conditions in the
// real windows, and the readers of what the started model wrote and read.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "boundary/boundary_sheet_request.h"
#include "boundary/ui/ps_inlet_bc.h"
#include "datastore/node_string.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "playback/result_chooser_model.h"
#include "playback/ui/result_choosers.h"
#include "project/model_launch.h"
#include "tests/support/build_paths.h"
#include "tests/ui/dialog_controls.h"
#include "tests/ui/roads/road_view.h"

namespace orva::test {

inline bool WaitFor(const std::string& path, int seconds)
{
    for (int i = 0; i < seconds * 50 && orva::FileSize(path) <= 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return orva::FileSize(path) > 0;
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
    static void ExpectRange(const CWHBndNodeString& s, int i1, int j1, int i2, int j2)
    {
        EXPECT_EQ(std::vector<int>({s.m_i1, s.m_j1, s.m_i2, s.m_j2}), std::vector<int>({i1, j1, i2, j2}));
    }

    static constexpr int kAddNodeString = 32904, kSetFlowParameters = 32903, kSetSedimentParameters = 32910,
                         kSaveProject = 57603, kRunSimulation = 32901, kCaseRefresh = 33015;
};
