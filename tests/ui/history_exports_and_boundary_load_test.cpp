// The history exports of the Visualization menu and the boundary conditions a case load
// brings into the scene, on the real frame and view.
#include <gtest/gtest.h>

#include "boundary/node_string_sets.h"
#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "parameters/series_columns.h"
#include "platform/paths.h"
#include "playback/boundary_condition_loading.h"
#include "platform/text_reader.h"
#include "render/mesh_plane.h"
#include "render/node_string_record.h"
#include "render/plane_set.h"
#include "tests/ui/example_view.h"
#include "tests/ui/history_fixture.h"

namespace r = orva::test::results;

namespace {

// Drives the history export commands and the boundary loading through the real window, with the
// file chooser, message box and status bar replaced by seams that record what they are given. The
// export tests set the result states or load a flow history, queue the chooser's answer, send a
// command, and then check the requests, the messages and the files on disk. The loading tests
// change the strings or track series held by the case manager, run a load, and compare what the
// plane then holds with that data.
class HistoryExportUiTest : public ExampleViewTest {
protected:
    // Null when the renderer has no plane set yet, so callers assert the result before using it.
    CGLStructuredMeshPlane* Plane()
    {
        CGLPlaneSet* set = view->m_renderer->GetFirstPlaneSet();
        return set ? set->GetFirstPlane() : nullptr;
    }
};

// Each state is checked against the whole list, so a command missing from a row's `enabled` must
// be disabled, not merely left untested.
constexpr int kCommands[] = {33037, 33097, 33038, 33039, 33040, 33041};

}

TEST_F(HistoryExportUiTest, EachExportIsOfferedWhileItsHistoryIsLoaded)
{
    CGlobalData& g = view->Global();
    struct Case {
        // A pointer to member lets each row name the state field it sets, so one loop covers all
        // four families.
        int CGlobalData::*state;
        int value;
        std::vector<int> enabled;
    } cases[] = {
        {&CGlobalData::m_flowResultState, 4, {33037, 33097}},
        // Intermediate and final flow results are no history.
        {&CGlobalData::m_flowResultState, 2, {}},
        {&CGlobalData::m_flowResultState, 3, {}},
        {&CGlobalData::m_sedimentResultState, 3, {33038}},
        {&CGlobalData::m_sedimentResultState, 4, {33039}},
        {&CGlobalData::m_sedimentResultState, 2, {}},
        {&CGlobalData::m_wqResultState, 3, {33040}},
        {&CGlobalData::m_chemicalResultState, 3, {33041}},
    };
    for (const Case& c : cases) {
        // All four states go back to zero first, so only the row's own state can enable a command.
        // The same number differs by family: 3 in the sediment state enables 33038, while 3 in the
        // flow state enables nothing.
        g.m_flowResultState = g.m_sedimentResultState = g.m_wqResultState = g.m_chemicalResultState = 0;
        g.*c.state = c.value;
        for (int id : kCommands) {
            SCOPED_TRACE(testing::Message() << "state " << c.value << " command " << id);
            const bool expected = std::find(c.enabled.begin(), c.enabled.end(), id) != c.enabled.end();
            EXPECT_EQ(Enabled(id), expected);
        }
    }
}

TEST_F(HistoryExportUiTest, ExportsWriteTheChosenFileAndCancelWritesNothing)
{
    CGlobalData& g = view->Global();
    WriteExampleFlowHistory(CaseFile(".his"), MeshNodeTypes());
    // The load leaves the flow state at 4, the value for which the menu offers 33037 and 33097.
    view->LoadDataFile(2, orva::Widen(CaseFile(".his")), 4);
    ASSERT_EQ(g.m_flowResultState, 4);

    // Cancel: no file.
    const std::string exported = CaseFile("_flow.txt");
    // The answer is queued before the command, because the chooser opens and returns while the
    // command runs.
    seams.fileChooser.QueueCancel();
    Command(33037);
    EXPECT_FALSE(orva::IsRegularFile(exported));
    // A cancelled chooser is recorded too, so this request is number 0 and the successful export
    // below makes it two.
    ASSERT_EQ(seams.fileChooser.Requests().size(), 1u);
    const orva::FileChooserRequest& request = seams.fileChooser.Requests()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.caption, L"Export as Text File");
    EXPECT_EQ(request.filter, L"Text Files (*.txt)|*.txt||");
    EXPECT_EQ(request.initialName, L"*.txt");
    EXPECT_TRUE(request.overwritePrompt);

    // The real flow-history writer, through the menu.
    seams.fileChooser.QueueResult({orva::Widen(exported)});
    Command(33037);
    std::string text;
    ASSERT_TRUE(orva::ReadWholeFile(exported, text));
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(seams.statusBar.GetPaneText(0), L"History table written: " + orva::Widen(exported));
    // The monitor points come from the case folder's history, without a dialog.
    std::FILE* mon = std::fopen(CaseFile(".mon").c_str(), "wb");
    ASSERT_NE(mon, nullptr);
    const std::string monText = r::MonitorPointsText({{3, 2}});
    std::fwrite(monText.data(), 1, monText.size(), mon);
    std::fclose(mon);
    Command(33097);
    EXPECT_TRUE(orva::IsRegularFile(CaseFile(".mnt_1")));
    EXPECT_EQ(seams.statusBar.GetPaneText(0), L"Monitor point series written: " + orva::Widen(CaseFile(".mnt_1")));
    // Still the cancelled and the accepted request of 33037, which shows that 33097 opened no
    // chooser.
    EXPECT_EQ(seams.fileChooser.Requests().size(), 2u);
    // The streamed text is evaluated only when the check fails, so indexing the first call is
    // never done on an empty list.
    EXPECT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);

    // The other exports hand the chosen path to their writers.
    std::vector<std::pair<int, std::wstring>> written;
    // The id is copied into the inner lambda, which outlives this call; `written` stays a
    // reference, so all four recorders fill the same list.
    auto recorder = [&written](int id) {
        return [&written, id](CORVA_GUIView&, const std::wstring& path) {
            written.emplace_back(id, path);
            return true;
        };
    };
    ViewServices().exportSedimentHistory = recorder(33038);
    ViewServices().exportBankHistory = recorder(33039);
    ViewServices().exportWaterQualityHistory = recorder(33040);
    ViewServices().exportChemicalHistory = recorder(33041);
    // Their menu items wait for their own histories (loaded and exported through the menu in
    // the family tests); here the handlers are reached directly for the chooser's plumbing.
    for (int id : {33038, 33039, 33040, 33041}) {
        seams.fileChooser.QueueCancel();
        CommandEvenIfDisabled(id);
        // The path carries the command's id, so a path handed to the wrong writer shows up: 33038
        // must record /tmp/x33038.txt. The recorders only note it and create no file.
        seams.fileChooser.QueueResult({L"/tmp/x" + std::to_wstring(id) + L".txt"});
        CommandEvenIfDisabled(id);
    }
    // Eight commands ran, but the four cancelled ones must not reach a writer.
    ASSERT_EQ(written.size(), 4u);
    for (std::size_t k = 0; k < written.size(); ++k)
        EXPECT_EQ(written[k].second, L"/tmp/x" + std::to_wstring(written[k].first) + L".txt");
}

TEST_F(HistoryExportUiTest, AnExportThatCannotBeWrittenSaysWhichFileAndWhy)
{
    WriteExampleFlowHistory(CaseFile(".his"), MeshNodeTypes());
    view->LoadDataFile(2, orva::Widen(CaseFile(".his")), 4);
    const std::string taken = folder / "taken.txt";
    ASSERT_TRUE(orva::MakeDirectories(taken));  // a folder in the way
    // A known text is put in the pane first, so that finding it unchanged proves the failed export
    // reported no success.
    seams.statusBar.SetPaneText(0, L"Ready");
    seams.fileChooser.QueueResult({orva::Widen(taken)});
    Command(33037);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Fail to write taken.txt file !\n" + orva::Widen(taken) +
                                                    L": Is a directory");
    EXPECT_EQ(seams.statusBar.GetPaneText(0), L"Ready") << "nothing written, nothing told as written";
}

TEST_F(HistoryExportUiTest, TheCaseLoadDrawsTheBoundaryStringsAndStructuresOfItsFiles)
{
    CFFOrva2d_eem* manager = view->CaseManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->m_boundaryStrings, nullptr);
    CWHBndNodeString* inlet = boundary::AddBoundaryString(*manager->m_boundaryStrings);
    // The inlet lies along j = 0 and the outlet along j = 160, so `m_j1` alone tells the two apart
    // after the load.
    inlet->SetIndexRange(0, 0, 20, 0);
    inlet->m_kind = 1;
    inlet->m_flowType = 2;
    inlet->m_value = 5;
    CWHBndNodeString* outlet = boundary::AddBoundaryString(*manager->m_boundaryStrings);
    outlet->SetIndexRange(0, 160, 20, 160);
    outlet->m_kind = 2;
    outlet->m_flowType = 2;
    manager->WriteBoundaryConditions(orva::Widen(CaseFile(".nsg")));
    // Emptied after writing, so the strings found after the load can only have come from the file.
    manager->m_boundaryStrings->Clear();
    seams.messageBox.Clear();

    // The case's "Load" reads them back with the geometry and draws them, head first.
    Command(32975);
    CGLStructuredMeshPlane* plane = Plane();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(view->m_nodeStringFilePath, orva::Widen(CaseFile(".nsg")));
    ASSERT_NE(view->m_boundaryStringSet, nullptr);
    EXPECT_EQ(view->m_boundaryStringSet->GetStringCount(), 2);
    // Asserted rather than expected, because the loop below indexes the plane's records up to this
    // count.
    ASSERT_EQ(plane->m_nodeStringCount, 2);
    // In the set's order, with the flow type.
    int k = 0;
    for (const auto& s : view->m_boundaryStringSet->GetStrings()) {
        SCOPED_TRACE(k);
        EXPECT_EQ(plane->NodeString(k)->m_kind, s->m_kind);
        EXPECT_EQ(plane->NodeString(k)->m_j1, s->m_j1);
        EXPECT_EQ(plane->NodeString(k)->m_j1, s->m_kind == 1 ? 0 : 160);
        // The index advances here, so this must stay the last use of `k` in the loop.
        EXPECT_EQ(plane->NodeString(k++)->m_flowType, 2);
    }

    // A node-string edit redraws from the sets in memory without reading a file.
    std::remove(CaseFile(".nsg").c_str());
    view->m_boundaryStringSet->Clear();
    int readFlag = 0;
    ViewServices().loadBoundaryConditions(*view, L"", readFlag);
    EXPECT_EQ(plane->m_nodeStringCount, 0);
    EXPECT_EQ(view->m_nodeStringFilePath, orva::Widen(CaseFile(".nsg")));
}

TEST_F(HistoryExportUiTest, TheStormTrackNeedsAllFourSeriesAndA3dCaseItsFirstIJPlane)
{
    CFFOrva2d_eem* manager = view->CaseManager();
    ASSERT_NE(manager, nullptr);
    CWHFieldSet& track = *manager->m_parameters->m_trackSeries;
    // Removes any of the four series the case already has, so that only those created here count.
    for (const wchar_t* name : {L"TRACKTIME", L"TRACK_X", L"TRACK_Y", L"TRACK_R"})
        parameter_io::RemoveSeries(track, name);
    for (const wchar_t* name : {L"TRACKTIME", L"TRACK_X", L"TRACK_Y"})
        parameter_io::RecreateSeries(track, name, 4);
    CGLStructuredMeshPlane* plane = Plane();
    ASSERT_NE(plane, nullptr);
    // Starts with no track on the plane, so the four points seen later come from the load.
    plane->SetStormTrack(0, nullptr, nullptr, nullptr, nullptr);
    int readFlag = 0;
    // "TRACK_R" missing: no track.
    view->LoadBoundaryConditions(L"", readFlag);
    EXPECT_EQ(plane->m_stormTrackCount, 0);
    parameter_io::RecreateSeries(track, L"TRACK_R", 4);
    view->LoadBoundaryConditions(L"", readFlag);
    EXPECT_EQ(plane->m_stormTrackCount, 4);
    EXPECT_EQ(plane->m_stormRadius, parameter_io::FindSeries(track, L"TRACK_R")->GetValues());

    // A 3D case draws its strings on the first IJ plane; before there is one, on nothing.
    MakeThreeDimensional();
    ASSERT_EQ(view->Global().m_modelKind, 6);
    ASSERT_FALSE(view->m_planeIJ.empty());
    // Fetched again after the switch to 3D, so that the string goes into the manager the view now
    // uses.
    manager = view->CaseManager();
    CWHBndNodeString* inlet = boundary::AddBoundaryString(*manager->m_boundaryStrings);
    inlet->SetIndexRange(0, 0, 20, 0);
    CGLStructuredMeshPlane* first = view->m_planeIJ[0];
    const int before = first->m_nodeStringCount;
    const std::vector<CGLStructuredMeshPlane*> planes = view->m_planeIJ;
    // Clears only the list of pointers; the planes live on, so `first` can still be read and the
    // copy put back.
    view->m_planeIJ.clear();
    view->LoadBoundaryConditions(L"", readFlag);
    EXPECT_EQ(first->m_nodeStringCount, before);
    view->m_planeIJ = planes;
    view->LoadBoundaryConditions(L"", readFlag);
    const std::size_t drawn = CollectDrawableNodeStrings(*view->m_wareHouse->GetDataSet(0)).size();
    // The added inlet must raise the count; otherwise the equality below could hold without the
    // load having drawn anything.
    EXPECT_GT(static_cast<int>(drawn), before);
    EXPECT_EQ(first->m_nodeStringCount, static_cast<int>(drawn));
}
