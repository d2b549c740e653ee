// The load hub's dispatch: which family and sub-kind reach which reader, which dialogs
// close, and the common ending.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/statusbr.h>

#include "datastore/global_data.h"
#include "platform/settings.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/ui_resources.h"
#include "shell/view_services.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/shown_text.h"
#include "tests/ui/ui_test_support.h"

namespace {

// Fixture with a real main frame and view, whose reader services are replaced by recorders. A test
// calls LoadDataFile and then looks at what the hub did: `calls` shows what reached a reader, the
// dialog pointers show what was closed, and the case/run pane shows whether the ending ran.
class LoadHubTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadUiResources(orva::test::SourceDir() + "/resources"));
        // The settings store is handed over as a raw pointer, so the fixture keeps ownership and
        // must withdraw the pointer before `store` dies.
        store = std::make_unique<orva::SettingsStore>(folder / "settings.ini");
        orva::SetSettingsStore(store.get());
        frame = new CMainFrame;
        ASSERT_TRUE(frame->Create());
        view = frame->View();
        view->m_mainFrame = frame;
        view->Global().m_caseName = L"Case-3";
        view->Global().m_flowRunName = L"Run-2";
        CViewServices& s = ViewServices();
        // Each reader marks its results loaded, as the real ones do.
        auto record = [this](int family) {
            // `family` is captured by value because the recorder outlives the call of `record`.
            // The family is not an argument of a reader, so this copy is what tells the calls
            // apart.
            return [this, family](CORVA_GUIView& v, const std::wstring& path, int subKind) {
                calls.push_back({family, subKind, path});
                CGlobalData& g = v.Global();
                if (family == 2)
                    g.m_flowResultState = subKind;
                else if (family == 3)
                    g.m_sedimentResultState = subKind;
                else if (family == 7 || family == 8)
                    g.m_flow3dResultState = family == 8 ? 4 : subKind;
                // The result steers the hub: true lets it go on to the ending, false makes it
                // return without touching the case/run pane.
                return !stopAtOnce;
            };
        };
        s.loadFlowResults = record(2);
        s.loadSedimentResults = record(3);
        s.loadWaterQualityResults = record(4);
        s.loadFlow3DResults = record(7);
        s.loadConcentration3DHistory = record(8);
        s.loadBedLoadFractions = record(11);
        s.loadCoastMaximaResults = record(19);
        s.saveChangesToCurrentRun = [this](CORVA_GUIView&) { ++saveQuestions; };
    }
    void TearDown() override
    {
        // The recorders hold `this` in services that outlive the fixture, so they go first. The
        // settings store goes last because the closing frame still saves its bar layout into it.
        ViewServices() = CViewServices();
        frame->Close(true);
        orva::test::PumpEvents();
        orva::SetSettingsStore(nullptr);
    }
    wxString CaseRunPane() { return frame->GetStatusBar()->GetStatusText(CMainFrame::kCaseRunPane); }
    void OpenDialogs()
    {
        view->m_historyPlayer = new wxDialog(frame, wxID_ANY, "player");
        view->m_probeDialog = new wxDialog(frame, wxID_ANY, "probe");
    }

    struct Call {
        int family, subKind;
        std::wstring path;
    };
    orva::test::TempFolder folder;
    std::unique_ptr<orva::SettingsStore> store;
    CMainFrame* frame = nullptr;
    CORVA_GUIView* view = nullptr;
    std::vector<Call> calls;
    bool stopAtOnce = false;
    int saveQuestions = 0;
};

}

TEST_F(LoadHubTest, CodesTheHubDoesNotActOnOnlyRunTheEnding)
{
    // Pairs of family and sub-kind. A known family is not enough: 8 has a reader for sub-kind 4
    // and 19 for sub-kind 1, yet {8, 3} and {19, 3} reach none.
    const int codes[][2] = {{2, 1}, {8, 3}, {19, 3}, {12, 1}, {0, 2}, {20, 1}, {15, 3}, {16, 4}, {7, 4}};
    for (const auto& c : codes) {
        // A text is put there first, so that an empty pane proves the ending ran and rewrote it.
        frame->SetCaseRunText(L"before");
        view->LoadDataFile(c[0], L"/x/r.flw", c[1]);
        EXPECT_TRUE(orva::test::ShowsText(CaseRunPane(), L"")) << c[0] << " " << c[1];  // no run's results are loaded
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(view->m_current2dPlane, nullptr);
}

TEST_F(LoadHubTest, ResultsFilesCloseBothDialogsAndTakeTheirFolder)
{
    OpenDialogs();
    view->LoadDataFile(2, L"/data/r_Case-3/r_Run-2(0).flw", 3);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].family, 2);
    EXPECT_EQ(calls[0].subKind, 3);
    EXPECT_EQ(calls[0].path, L"/data/r_Case-3/r_Run-2(0).flw");
    EXPECT_EQ(view->m_historyPlayer, nullptr);
    EXPECT_EQ(view->m_probeDialog, nullptr);
    EXPECT_EQ(view->m_projectFolder, L"/data/r_Case-3");
    EXPECT_TRUE(orva::test::ShowsText(CaseRunPane(), L"Case-3_Run-2"));

    view->LoadDataFile(19, L"/other/r_MAXVars.dat", 1);
    EXPECT_EQ(calls.back().family, 19);
    EXPECT_EQ(view->m_projectFolder, L"/other");
}

TEST_F(LoadHubTest, A2DHistoryClosesOnlyTheProbe)
{
    OpenDialogs();
    // The pointer is kept to show that the same dialog stays, not a new one in its place.
    wxDialog* player = view->m_historyPlayer;
    view->LoadDataFile(3, L"/d/r.sed", 3);
    EXPECT_EQ(view->m_historyPlayer, player);
    EXPECT_EQ(view->m_probeDialog, nullptr);
    EXPECT_TRUE(view->m_projectFolder.empty());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].subKind, 3);
    view->LoadDataFile(4, L"/d/r.wq_his", 3);
    EXPECT_EQ(calls.back().family, 4);
}

TEST_F(LoadHubTest, A3DLoadWithUnsavedEditsAsksAndLoadsNothing)
{
    OpenDialogs();
    // With edits pending the hub asks through saveChangesToCurrentRun and returns. The player is
    // closed all the same.
    view->m_editsPending = 1;
    frame->SetCaseRunText(L"");
    view->LoadDataFile(7, L"/d/r.flw3d", 2);
    EXPECT_EQ(saveQuestions, 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(view->m_historyPlayer, nullptr);
    EXPECT_TRUE(orva::test::ShowsText(CaseRunPane(), L""));  // stopped before the ending

    // The recorded question only counts and leaves the flag set, so the test clears it by hand
    // before the next loads.
    view->m_editsPending = 0;
    view->LoadDataFile(8, L"/d/r.con3d_his", 4);
    view->LoadDataFile(11, L"/d/r.sdm", 5);  // any sub-kind
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].subKind, 5);
    EXPECT_TRUE(orva::test::ShowsText(CaseRunPane(), L"Case-3_Run-2"));
}

TEST_F(LoadHubTest, AReaderThatStopsSkipsTheEnding)
{
    stopAtOnce = true;
    frame->SetCaseRunText(L"");
    view->LoadDataFile(11, L"/d/r.sdm", 2);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(orva::test::ShowsText(CaseRunPane(), L""));
}

TEST_F(LoadHubTest, AFamilyWithoutAReaderLoadsNothing)
{
    frame->SetCaseRunText(L"before");
    // SetUp installs no reader for family 10. The folder is taken and the ending still runs, which
    // empties the pane.
    view->LoadDataFile(10, L"/d/r.wave_mdw", 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(view->m_projectFolder, L"/d");
    EXPECT_TRUE(orva::test::ShowsText(CaseRunPane(), L""));
}

TEST_F(LoadHubTest, TheCaseRunPaneNamesTheRunOfTheLoadedResults)
{
    // Only a sediment run's results: its run is named.
    view->Global().m_sedimentRunName = L"Run-5";
    // The recorder sets only the sediment state, so Run-5 is named although SetUp has already
    // given a flow run name. A name counts only once results of its kind are loaded.
    view->LoadDataFile(3, L"/d/r_Run-5(2).sdm", 2);
    EXPECT_TRUE(orva::test::ShowsText(CaseRunPane(), L"Case-3_Run-5"));
    // Flow results beside them: the flow run is named.
    view->LoadDataFile(2, L"/d/r_Run-2(2).flw", 3);
    EXPECT_TRUE(orva::test::ShowsText(CaseRunPane(), L"Case-3_Run-2"));
}
