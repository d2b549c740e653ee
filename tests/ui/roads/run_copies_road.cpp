// The road of a run's copies viewed from "Run Properties..." on a copy of the example through
// the real frame: Case-1 with two inlets and a simulation time of 7200 s, its Run-1 made
// when it had one inlet and 3600 s. The run's flow parameters shown in the real sheet and
// cancelled, a sediment sheet confirmed after it, the run's parameters edited and confirmed,
// the run's boundary conditions listed and cancelled (a node-string tool step after it), and
// confirmed with No and with Yes to the question that they replace the case's. Before each
// step every file of every case folder (the run's copies with them) is hashed; after it,
// the files that changed are exactly those the step lists, and the case's record and
// strings are the case's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "boundary/boundary_list_model.h"
#include "datastore/node_string.h"
#include "parameters/parameter_record.h"
#include "platform/dialog_seam.h"
#include "platform/text_reader.h"
#include "project/case_info_model.h"
#include "tests/ui/roads/road_files.h"
#include "tests/ui/roads/run_road.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRunProperties = 32967, kDeleteNodeString = 32907,
              kSimulationTimeBox = 1122;
using Files = std::vector<std::string>;

Files In(std::initializer_list<const char*> names)
{
    Files files;
    for (const char* name : names)
        files.push_back(std::string("river_reach_Case-1/") + name);
    std::sort(files.begin(), files.end());
    return files;
}

class RunCopiesRoad : public RunRoadTest {
protected:
    orva::test::FileHashes Hashes() const { return orva::test::CaseFilesOf(folder / "river_reach", "river_reach"); }
    void ExpectChanges(const Files& expected, const std::function<void()>& step)
    {
        const orva::test::FileHashes before = Hashes();
        step();
        EXPECT_EQ(orva::test::ChangedFiles(before, Hashes()), expected);
    }
    CFFOrva2d_parameters& Record() { return *view->CaseManager()->m_parameters; }
    // The simulation time of the flow parameters of the case folder's files `stem`.
    double SimulationTimeOf(const wchar_t* stem)
    {
        CFFOrva2d_parameters record;
        record.m_caseFolder = orva::Widen(CaseFolder());
        record.m_fileStem = stem;
        record.ReadFlowParameters();
        return record.m_simulationTime;
    }
    // What Run Simulation keeps of the case for its run: copies of its files under the run's
    // name.
    void CopyForTheRun(const char* ending)
    {
        fs::copy_file(CaseFile(ending), CaseFile(std::string("_Run-1(0)") + ending), fs::copy_options::overwrite_existing);
    }
    // "Run Properties...", Run-1 chosen, then `button` of the dialog.
    void RunProperties(void (CCaseInfoModel::*button)())
    {
        orva::ScriptedDialog<CCaseInfoModel> properties([button](CCaseInfoModel& m) {
            m.OnInitDialog();
            m.OnSelchangeRun(L"Run-1");
            (m.*button)();
            return orva::kDialogCancel;
        });
        Command(kRunProperties);
        EXPECT_EQ(properties.Runs(), 1);
    }
    // The run's flow parameters in the real sheet: its simulation time shown, then `typed`
    // (when given) and the button `button`.
    void RunFlowSheet(const char* shown, const char* typed, int button)
    {
        int runs = 0;
        orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
            ++runs;
            return RunParameters(request, [&](CPSSetParameters& s) {
                CPageBase* page = s.PageOf(ParameterPage::SimulationParameters);
                ASSERT_NE(page, nullptr);
                EXPECT_EQ(std::atof(orva::test::Text(page, kSimulationTimeBox).c_str()), std::atof(shown));
                if (typed)
                    orva::test::Type(page, kSimulationTimeBox, typed);
                Press(s, button);
            });
        });
        RunProperties(&CCaseInfoModel::OnViewEditFlowParameters);
        EXPECT_EQ(runs, 1);
    }
    // The run's boundary conditions listed and the list ended with `answer`. While the list
    // shows the run's one inlet, the case keeps its own two strings.
    void RunBoundaryList(int answer)
    {
        std::size_t listed = 0;
        int own = -1;
        orva::ScriptedDialog<CBoundaryListModel> list([&](CBoundaryListModel& m) {
            m.FillList();  // as its window fills the table
            listed = m.Rows().size();
            own = Strings();
            return answer;
        });
        RunProperties(&CCaseInfoModel::OnViewEditBC);
        EXPECT_EQ(list.Runs(), 1);
        EXPECT_EQ(listed, 1u) << "the run's one inlet";
        EXPECT_EQ(own, 2) << "the case's strings while the run's are listed";
    }
    int Strings() { return view->CaseManager()->m_boundaryStrings->GetStringCount(); }
};

}

TEST_F(RunCopiesRoad, ARunsCopiesViewedFromRunPropertiesNeverReachTheCase)
{
    const int J = Mesh().GetJ();
    Step("an inlet and 3600 s in Case-1: Run-1 keeps copies of them", [&] {
        AddInletAcross(0);
        SetSimulationTime("3600", "2");
        CopyForTheRun(".nsg");
        CopyForTheRun(".flw_pmt");
        seams.messageBox.Clear();
    });
    Step("the case given a second inlet and 7200 s", [&] {
        AddInletAcross(J - 1);
        ASSERT_EQ(Strings(), 2);
        SetSimulationTime("7200", "2");
        seams.messageBox.Clear();
    });
    Step("the run's flow parameters shown and cancelled: nothing changes", [&] {
        ExpectChanges({}, [&] { RunFlowSheet("3600", nullptr, wxID_CANCEL); });
        EXPECT_DOUBLE_EQ(Record().m_simulationTime, 7200.0);
        EXPECT_TRUE(seams.messageBox.Calls().empty());
    });
    Step("a sediment sheet confirmed after it: the case's flow parameters stay 7200 s", [&] {
        const orva::test::FileHashes before = Hashes();
        orva::ScriptedDialog<ParameterSheetRequest> user([](ParameterSheetRequest& request) {
            return RunParameters(request, [](CPSSetParameters& s) { Press(s, wxID_OK); });
        });
        Command(kSetSedimentParameters);
        EXPECT_EQ(user.Runs(), 1);
        const Files changed = orva::test::ChangedFiles(before, Hashes());
        EXPECT_EQ(std::count(changed.begin(), changed.end(), "river_reach_Case-1/river_reach.flw_pmt"), 0);
        EXPECT_EQ(std::count_if(changed.begin(), changed.end(),
                                [](const std::string& name) { return name.find("_Run-1") != std::string::npos; }),
                  0);
        EXPECT_DOUBLE_EQ(SimulationTimeOf(L"river_reach"), 7200.0);
        seams.messageBox.Clear();
    });
    Step("the run's flow parameters edited and confirmed: only the run's copy changes", [&] {
        ExpectChanges(In({"river_reach_Run-1(0).flw_pmt"}), [&] { RunFlowSheet("3600", "1800", wxID_OK); });
        EXPECT_DOUBLE_EQ(Record().m_simulationTime, 7200.0);
        EXPECT_DOUBLE_EQ(SimulationTimeOf(L"river_reach_Run-1(0)"), 1800.0);
        seams.messageBox.Clear();
    });
    Step("the run's boundary conditions listed and cancelled, then a Delete Node String click", [&] {
        ExpectChanges({}, [&] {
            RunBoundaryList(orva::kDialogCancel);
            EXPECT_EQ(Strings(), 2) << "the case's own strings";
            seams.messageBox.QueueAnswer(orva::kAnswerNo);
            Command(kDeleteNodeString);
            Click(Mesh().GetI() / 2, J / 2);
            Command(kPan);
        });
        EXPECT_EQ(Strings(), 2);
        seams.messageBox.Clear();
    });
    Step("the run's list confirmed, No to replacing the case's: nothing changes", [&] {
        seams.messageBox.QueueAnswer(orva::kAnswerNo);
        ExpectChanges({}, [&] { RunBoundaryList(orva::kDialogOk); });
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Replace the boundary conditions of Case-1 with those of Run-1?");
        EXPECT_EQ(seams.messageBox.Calls()[0].buttons, orva::MessageButtons::YesNoDefaultNo);
        EXPECT_EQ(Strings(), 2);
        seams.messageBox.Clear();
    });
    Step("the run's list confirmed, Yes: the run's strings become the case's", [&] {
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        ExpectChanges(In({"river_reach.bnd", "river_reach.hyd", "river_reach.nsg"}),
                      [&] { RunBoundaryList(orva::kDialogOk); });
        EXPECT_EQ(Strings(), 1);
        std::string run, own;
        orva::ReadWholeFile(CaseFile("_Run-1(0).nsg"), run);
        orva::ReadWholeFile(CaseFile(".nsg"), own);
        EXPECT_EQ(own, run);
        seams.messageBox.Clear();
    });
}
