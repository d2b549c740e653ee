// The node-string tools driven through the view's mouse on the example's structured mesh:
// add with the boundary-kind choice and the side's sheet (scripted), select and edit,
// delete and move an end, and the files each writes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

#include "boundary/boundary_sheet_request.h"
#include "boundary/constituent_boundary_files.h"
#include "boundary/thermal_boundary_file.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "datastore/scalar_field.h"
#include "datastore/warehouse.h"
#include "platform/dialog_seam.h"
#include "platform/paths.h"
#include "playback/result_chooser_model.h"
#include "render/mesh_plane.h"
#include "tests/tools_ui/picking_view.h"

namespace {

// Mouse clicks on mesh nodes drive the node-string tools, while scripted dialogs answer the kind
// choice and the boundary sheet in place of a user. A tool command comes first, then one or two
// clicks; the second click of an add runs the choice, then the sheet, and then the files are
// written. The scripted sheet fills the string as the real pages would and records each request,
// so a test can compare the requests, the strings in memory and the files on disk. Scripts and
// message box answers have to be in place before the click that needs them.
constexpr int kAddString = 32904, kSelectString = 32905, kDeleteString = 32907, kModifyString = 32908;

// Appends one named series to a string and fills it, making the string's field set first if it has
// none. The fatal check ends only this helper, not the test that called it.
void AddSeries(CWHBndNodeString& s, const std::wstring& name, int id, std::initializer_list<double> values)
{
    if (!s.m_series)
        s.ResetValueFieldSet();
    CWHScalarField* f = s.m_series->AddScalarSeries(name, id, static_cast<int>(values.size()));
    ASSERT_NE(f, nullptr);
    f->SetValues(values.begin(), static_cast<int>(values.size()));
}

class NodeStringStepsTest : public PickingViewTest {
protected:
    void SetUp() override
    {
        PickingViewTest::SetUp();
        MakeEndsBoundaries();
    }
    // The upstream and downstream ends of the reach made boundary lines, as the value
    // tools do with "Nodal Boundary ID".
    void MakeEndsBoundaries()
    {
        // Nodes are numbered row by row, node (i, j) being i + GetI() * j, so the first index runs
        // along row 0 and the second along the last row.
        for (int i = 0; i < Mesh().GetI(); ++i) {
            Mesh().SetNodeType(i, Mesh().GetBoundaryCode());
            Mesh().SetNodeType(i + Mesh().GetI() * Top(), Mesh().GetBoundaryCode());
        }
    }
    CWHBndNodeStringSet& Strings() { return *view->CaseManager()->m_boundaryStrings; }
    CWHBndNodeStringSet* Set(const wchar_t* name) { return view->m_wareHouse->GetDataSet(0)->GetNodeStringSet(name); }
    // The last row, counted from 0: a mesh of 50 rows gives 49.
    int Top() { return Mesh().GetJ() - 1; }

    // What the sheet's pages leave for an inlet: its companion strings with their series.
    void GiveConstituentSeries(const CWHBndNodeString& inlet)
    {
        CFFOrva2d_eem& manager = *view->CaseManager();
        // One companion string goes into each of the four sets, over the same index range as the
        // inlet.
        for (const wchar_t* name : {kWaterQualityStringSet, kChemicalStringSet, kCohesiveStringSet, kThermalStringSet}) {
            CWHBndNodeStringSet* set = Set(name);
            ASSERT_NE(set, nullptr) << name;
            CWHBndNodeString& c = *set->AddString();
            c.SetIndexRange(inlet.m_i1, inlet.m_j1, inlet.m_i2, inlet.m_j2);
            // The names are compared by address, not by text. That holds because the loop list is
            // built from these same constants; a name from elsewhere with equal text would not
            // match.
            if (name == kWaterQualityStringSet) {
                AddSeries(c, WaterQualityTimeSeriesName(1), 0, {0, 3600});
                AddSeries(c, WaterQualityLoadSeriesName(1), 1, {1, 2});
            } else if (name == kThermalStringSet) {
                // Every thermal series gets its own id, from 0 up, and two values.
                for (int k = 0; k < kThermalSeriesCount; ++k)
                    AddSeries(c, kThermalSeriesNames[k], k, {0, 1});
            } else {
                // What is left is either chemical or cohesive, and the two differ only in the
                // names of their series.
                const bool chemical = name == kChemicalStringSet;
                AddSeries(c, chemical ? kChemicalTimeSeries : kCohesiveTimeSeries, 0, {0, 3600});
                AddSeries(c, chemical ? kChemicalLoadSeries : kCohesiveLoadSeries, 1, {5, 6});
            }
        }
        // The lengths in the manager have to agree with the two values given to every series
        // above.
        manager.m_wqSeriesLength.fill(2);
        manager.m_chSeriesLength = manager.m_csSeriesLength = manager.m_thSeriesLength = 2;
    }
    // The boundary-kind choice answered with `kind` (1 inlet, 2 outlet, 3 coast), or Cancel.
    std::unique_ptr<orva::ScriptedDialog<CSelectBoundaryKindModel>> ChooseKind(int kind)
    {
        // The caller keeps the returned object for as long as it should answer, and can read from
        // it how often the choice ran.
        return std::make_unique<orva::ScriptedDialog<CSelectBoundaryKindModel>>([kind](CSelectBoundaryKindModel& m) {
            const int radios[] = {CSelectBoundaryKindModel::kInletRadio, CSelectBoundaryKindModel::kOutletRadio,
                                  CSelectBoundaryKindModel::kCoastRadio};
            // Any kind below 1 stands for Cancel, and the tests pass 0. The index below is kind -
            // 1, so a kind may be 3 at most.
            if (kind < 1)
                return orva::kDialogCancel;
            m.OnRadio(radios[kind - 1]);
            return orva::kDialogOk;
        });
    }
    // The sheet: OK gives the string its side's kind (and an inlet its series), as the
    // pages do; the requests are kept.
    std::unique_ptr<orva::ScriptedDialog<BoundarySheetRequest>> Sheet(int answer)
    {
        return std::make_unique<orva::ScriptedDialog<BoundarySheetRequest>>([this, answer](BoundarySheetRequest& r) {
            // Noted before the answer is looked at, so a cancelled sheet counts as a request too.
            requests.push_back({r.caption, r.side, r.string});
            if (answer == orva::kDialogOk) {
                // Sides count from 0 and kinds from 1, so an outlet's string gets kind 2.
                r.string->SetKind(r.side + 1);
                r.string->SetFlowType(r.side == BoundarySheetRequest::kInlet ? 2 : 1);
                // Two distinct values, so that a test can find the inlet's 150 in the written
                // file.
                r.string->SetValue(r.side == BoundarySheetRequest::kInlet ? 150.0 : 99.5);
                if (r.side == BoundarySheetRequest::kInlet)
                    GiveConstituentSeries(*r.string);
            }
            return answer;
        });
    }
    // A string of the side `kind` added with two clicks, its sheet answered OK.
    void AddByMouse(int kind, int i1, int j1, int i2, int j2)
    {
        // Both scripts are locals, so they are there for the two clicks and gone when the add is
        // done.
        auto choice = ChooseKind(kind);
        auto sheet = Sheet(orva::kDialogOk);
        Command(kAddString);
        Click(i1, j1);
        Click(i2, j2);
    }
    void Remove(const std::string& extension) { std::filesystem::remove(CaseFile(extension)); }
    bool AnyInletFile()
    {
        // True as soon as one of the files exists, so a false result means that none of the five
        // was written.
        for (const char* e : {".wq_hyd1NH3", ".wq_hyd8OP", ".ch_hyd", ".thermal", ".cs_hyd"})
            if (CaseFileExists(e))
                return true;
        return false;
    }

    // One opening of the sheet. The string is a plain pointer to the one the sheet was given; the
    // record does not own it.
    struct Request {
        std::wstring caption;
        int side;
        CWHBndNodeString* string;
    };
    std::vector<Request> requests;
};

}

TEST_F(NodeStringStepsTest, AnInletAddedWithTheMouseWritesTheNodeStringAndInletFiles)
{
    auto kind = ChooseKind(1);
    auto sheet = Sheet(orva::kDialogOk);
    int wizardRefreshes = 0;
    Command(32900);  // the wizard open: it is told after the sheet's OK
    ASSERT_NE(view->m_wizard, nullptr);
    // The earlier callback is kept and called from the new one, so the wizard still refreshes
    // while the calls are counted.
    auto refresh = ViewServices().updateWizardStepList;
    ViewServices().updateWizardStepList = [&](CORVA_GUIView& v) {
        ++wizardRefreshes;
        refresh(v);
    };

    Command(kAddString);
    Click(3, 0);
    // The first click only stores an end and shows the markers; nothing is asked until the second.
    EXPECT_EQ(view->m_toolStep, 1);
    EXPECT_EQ(view->m_renderer->CurrentPlane()->m_showPointMarkers, 1);
    Click(17, 0);

    EXPECT_EQ(kind->Runs(), 1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].caption, L"Inlet B.C.---Case-1");
    EXPECT_EQ(requests[0].side, BoundarySheetRequest::kInlet);
    ASSERT_EQ(Strings().GetStringCount(), 1);
    const CWHBndNodeString& s = *Strings().GetHead();
    // The sheet was handed the string held in the set, not a copy, so what its pages change is
    // what gets written.
    EXPECT_EQ(requests[0].string, &s);
    EXPECT_EQ(std::vector<int>({s.m_i1, s.m_j1, s.m_i2, s.m_j2}), std::vector<int>({3, 0, 17, 0}));
    EXPECT_EQ(view->m_toolStep, 0);
    EXPECT_EQ(view->m_interactionMode, 7);
    EXPECT_EQ(view->m_renderer->CurrentPlane()->m_showPointMarkers, 0);
    EXPECT_EQ(view->Global().m_caseFileChanged[5], 1);
    EXPECT_EQ(view->m_nodeStringFilePath, orva::Widen(CaseFile(".nsg")));
    // 150 is the value the scripted sheet gives an inlet, so finding it shows that the file was
    // written after the sheet's OK.
    EXPECT_NE(Read(".nsg").find("150"), std::string::npos);
    for (const char* e : {".wq_hyd1NH3", ".wq_hyd8OP", ".ch_hyd", ".thermal", ".cs_hyd"})
        EXPECT_TRUE(CaseFileExists(e)) << e;
    EXPECT_EQ(wizardRefreshes, 1);
    EXPECT_EQ(view->m_renderer->CurrentPlane()->m_nodeStringCount, 1) << "drawn from the set in memory";
}

TEST_F(NodeStringStepsTest, AnOutletAddedWritesOnlyTheNodeStringFile)
{
    auto kind = ChooseKind(2);
    auto sheet = Sheet(orva::kDialogOk);
    Command(kAddString);
    // The ends are clicked from the higher column to the lower, the other way round from the inlet
    // test.
    Click(18, Top());
    Click(2, Top());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].caption, L"Outlet B.C.---Case-1");
    ASSERT_EQ(Strings().GetStringCount(), 1);
    EXPECT_EQ(Strings().GetHead()->m_kind, 2);
    EXPECT_TRUE(CaseFileExists(".nsg"));
    // The scripted sheet gives series to inlets alone, so an outlet in a case without an inlet
    // leaves none of these files.
    EXPECT_FALSE(AnyInletFile());
}

TEST_F(NodeStringStepsTest, CancelOfTheKindChoiceLeavesPanModeAndCancelOfTheSheetRemovesTheString)
{
    {
        // Kind 0 makes the choice answer Cancel. The sheet is scripted all the same, so the empty
        // request list shows it was never opened.
        auto kind = ChooseKind(0);
        auto sheet = Sheet(orva::kDialogOk);
        Command(kAddString);
        Click(3, 0);
        Click(17, 0);
        EXPECT_EQ(kind->Runs(), 1);
        EXPECT_TRUE(requests.empty());
        // Mode 2 here and mode 7 after the cancelled sheet below: only a cancelled choice leaves
        // the add tool.
        EXPECT_EQ(view->m_interactionMode, 2);
        EXPECT_EQ(view->m_toolStep, 0);
        EXPECT_EQ(Strings().GetStringCount(), 0);
        EXPECT_EQ(view->m_renderer->CurrentPlane()->m_showPointMarkers, 0);
    }
    {
        // The scripts of the block above are gone by now, so these are the ones that answer.
        auto kind = ChooseKind(1);
        auto sheet = Sheet(orva::kDialogCancel);
        Command(kAddString);
        Click(3, 0);
        Click(17, 0);
        // The first block left the list empty, so this one request is the sheet just cancelled.
        EXPECT_EQ(requests.size(), 1u);
        EXPECT_EQ(Strings().GetStringCount(), 0);
        EXPECT_EQ(view->Global().m_caseFileChanged[5], 0);
        EXPECT_FALSE(CaseFileExists(".nsg"));
        EXPECT_EQ(view->m_interactionMode, 7);
    }
    // A range off the boundary is refused by the manager's check before any choice.
    auto kind = ChooseKind(1);
    Command(kAddString);
    Click(5, 10);
    Click(5, 20);
    EXPECT_EQ(kind->Runs(), 0);
    EXPECT_EQ(view->m_toolStep, 0);
    EXPECT_FALSE(seams.messageBox.Texts().empty());
}

TEST_F(NodeStringStepsTest, SelectEditsAStringAndWritesItsSideFiles)
{
    AddByMouse(1, 3, 0, 17, 0);
    AddByMouse(2, 18, Top(), 2, Top());
    ASSERT_EQ(Strings().GetStringCount(), 2);
    // Removed after the setup, so that a file found later can only have been written by a
    // selection.
    for (const char* e : {".nsg", ".wq_hyd1NH3", ".ch_hyd", ".thermal", ".cs_hyd"})
        Remove(e);
    // The two adds left requests and a raised flag behind; both are reset so that the checks below
    // see the selections alone.
    requests.clear();
    view->Global().m_caseFileChanged[5] = 0;

    // Coast differs from the sides of both strings, so a coast request later can only have come
    // through this choice.
    auto kind = ChooseKind(3);
    auto sheet = Sheet(orva::kDialogOk);
    Command(kSelectString);
    Click(10, Mesh().GetJ() / 2);  // away from every string: nothing opens
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(CaseFileExists(".nsg"));

    // Column 8 lies between the outlet's ends, 18 and 2, so a click inside the range is enough to
    // select it.
    Click(8, Top());  // the outlet: its sheet, ".nsg" and the water-quality files
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].side, BoundarySheetRequest::kOutlet);
    EXPECT_TRUE(CaseFileExists(".nsg"));
    EXPECT_TRUE(CaseFileExists(".wq_hyd1NH3"));
    EXPECT_FALSE(CaseFileExists(".ch_hyd"));
    EXPECT_EQ(kind->Runs(), 0) << "a string of a known side opens its sheet at once";

    Click(8, 0);  // the inlet: every inlet file
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].side, BoundarySheetRequest::kInlet);
    for (const char* e : {".ch_hyd", ".thermal", ".cs_hyd"})
        EXPECT_TRUE(CaseFileExists(e)) << e;

    // A string of another kind asks for its side first.
    for (const auto& string : Strings().GetStrings())
        if (string->m_j1 == 0)
            string->SetKind(0);
    // Row 0 holds the inlet, whose kind was just set to 0. With no side to go by, the click runs
    // the choice, which answers coast.
    Click(8, 0);
    EXPECT_EQ(kind->Runs(), 1);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].side, BoundarySheetRequest::kCoast);
    EXPECT_EQ(view->Global().m_caseFileChanged[5], 0) << "set only for a project without case folders";
}

TEST_F(NodeStringStepsTest, DeleteWithNoNodeStringFileLoadedWritesTheCaseFile)
{
    // The strings are added through the manager and not with the mouse, so no file is written and
    // the path is still empty when the delete starts.
    CFFOrva2d_eem& manager = *view->CaseManager();
    auto add = [&](int i1, int j1, int i2, int j2) {
        // The manager takes the ends as coordinates, so the indices are turned into node positions
        // first.
        const CWHMeshNode* a = Mesh().GetNode(i1, j1);
        const CWHMeshNode* b = Mesh().GetNode(i2, j2);
        ASSERT_EQ(manager.AddNodeString(a->m_x, a->m_y, b->m_x, b->m_y), 1);
        // The current string is the one just added; it gets its kind here because no sheet runs to
        // set it.
        manager.m_currentString->SetKind(1);
    };
    add(3, 0, 17, 0);
    add(3, Top(), 17, Top());
    ASSERT_TRUE(view->m_nodeStringFilePath.empty());

    Command(kDeleteString);
    // Queued before the click, because the question is asked while the click is being handled.
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    // Column 10 of row 0 lies on the first string only, so the one on the last row has to remain.
    Click(10, 0);
    EXPECT_EQ(Strings().GetStringCount(), 1);
    EXPECT_EQ(view->m_nodeStringFilePath, orva::Widen(CaseFile(".nsg")));
    ASSERT_TRUE(CaseFileExists(".nsg"));
    const std::string one = Read(".nsg");

    // A click away from every string deletes nothing and writes the file again.
    Remove(".nsg");
    // No answer is queued for this click. The rewritten file must equal the text kept above, since
    // the set has not changed.
    Click(10, Mesh().GetJ() / 2);
    EXPECT_EQ(Strings().GetStringCount(), 1);
    EXPECT_EQ(Read(".nsg"), one);
}

TEST_F(NodeStringStepsTest, ModifyMovesTheNearerEndAndWritesTheFile)
{
    AddByMouse(2, 3, Top(), 10, Top());
    Remove(".nsg");
    Command(kModifyString);
    // Column 9 is one step from the end at 10 and six from the end at 3, so the second end is
    // picked up and the next click drops it at 15.
    Click(9, Top());  // on the string, nearer its end at 10
    EXPECT_EQ(view->m_toolStep, 1);
    Click(15, Top());
    EXPECT_EQ(view->m_toolStep, 0);
    const CWHBndNodeString& s = *Strings().GetHead();
    EXPECT_EQ(std::vector<int>({s.m_i1, s.m_j1, s.m_i2, s.m_j2}), std::vector<int>({3, Top(), 15, Top()}));
    EXPECT_TRUE(CaseFileExists(".nsg"));
}

TEST_F(NodeStringStepsTest, EveryEditWritesTheCurrentCaseAndLeavesTheOtherCaseAlone)
{
    const std::string project = folder / "river_reach";
    // Number 2 gives the folder "river_reach_Case-2" inside the project folder.
    auto caseFolder = [&](int n) { return project + "/river_reach_Case-" + std::to_string(n); };
    // Maps each file name in a case folder to its bytes. Comparing two such maps finds a file
    // added, removed or changed; binary mode keeps line endings as they are on disk.
    auto filesOf = [&](int n) {
        std::map<std::string, std::string> files;
        for (const std::string& name : orva::ListFolder(caseFolder(n), {}, {}, orva::ListKind::Files)) {
            std::ifstream in(caseFolder(n) + "/" + name, std::ios::binary);
            files[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    };
    // Loads a case by number as if picked from the list, and checks that it became the current
    // one. The end rows are then marked as boundary again, which adding strings needs, and
    // messages from the load are dropped.
    auto load = [&](int n) {
        CGlobalData& g = view->Global();
        g.m_pickedCaseIndex = n;
        g.m_pickedCaseName = L"Case-" + std::to_wstring(n);
        Command(32975);
        ASSERT_EQ(g.m_caseName, L"Case-" + std::to_wstring(n));
        MakeEndsBoundaries();
        seams.messageBox.Clear();
    };
    auto nsgOf = [&](int n) { return caseFolder(n) + "/river_reach.nsg"; };

    // Case-1 with an inlet; Case-2 made with New... and loaded.
    AddByMouse(1, 3, 0, 17, 0);
    ASSERT_TRUE(orva::IsRegularFile(nsgOf(1)));
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(32973);
    load(2);
    ASSERT_EQ(Strings().GetStringCount(), 0);
    // Taken after Case-2 was made and loaded, so that only what the edits do to Case-1 can differ
    // from it.
    const auto first = filesOf(1);

    // Each kind of edit in Case-2, and after each Case-1 byte for byte as it was.
    const struct {
        // The edits run in this order, and each starts from the strings the one before it left:
        // none, one added, its end moved from 10 to 15, edited, deleted. The last field is the
        // count expected afterwards.
        const char* what;
        std::function<void()> edit;
        int strings;
    } edits[] = {
        {"delete with no string",
         [&] {
             seams.messageBox.QueueAnswer(orva::kAnswerYes);  // "No boundray condition is found! ..."
             Command(kDeleteString);
             Click(10, 0);
         },
         0},
        {"add", [&] { AddByMouse(2, 3, Top(), 10, Top()); }, 1},
        {"modify",
         [&] {
             Command(kModifyString);
             Click(9, Top());
             Click(15, Top());
         },
         1},
        {"select and edit",
         [&] {
             // The sheet alone is scripted here, because the string already has a known kind and
             // no choice should be asked.
             auto sheet = Sheet(orva::kDialogOk);
             Command(kSelectString);
             Click(6, Top());
         },
         1},
        {"delete",
         [&] {
             // Answers are used in the order queued. Deleting the only string raises two
             // questions, so two are needed.
             seams.messageBox.QueueAnswer(orva::kAnswerYes);  // delete the string
             seams.messageBox.QueueAnswer(orva::kAnswerYes);  // write a file of no string
             Command(kDeleteString);
             Click(6, Top());
         },
         0},
    };
    for (const auto& e : edits) {
        // Removed before each edit, so a file found afterwards was written by that edit and not
        // left from the last one.
        std::filesystem::remove(nsgOf(2));
        e.edit();
        EXPECT_EQ(Strings().GetStringCount(), e.strings) << e.what;
        EXPECT_TRUE(orva::IsRegularFile(nsgOf(2))) << e.what << ": written to the current case";
        EXPECT_EQ(filesOf(1), first) << e.what;
        EXPECT_EQ(view->m_nodeStringFilePath, orva::Widen(nsgOf(2))) << e.what;
    }

    // Back in Case-1: its inlet goes, Case-2 stays as it is.
    load(1);
    // The inlet added before Case-2 was made is back, so the edits made in between did not reach
    // it.
    ASSERT_EQ(Strings().GetStringCount(), 1);
    const auto second = filesOf(2);
    // Copied out, because the map returned here is a temporary that ends with this statement.
    const std::string before = filesOf(1)["river_reach.nsg"];
    // Two answers again: this inlet is the only string of Case-1, so its delete leaves an empty
    // set to write.
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(kDeleteString);
    Click(10, 0);
    EXPECT_EQ(Strings().GetStringCount(), 0);
    EXPECT_NE(filesOf(1)["river_reach.nsg"], before);
    EXPECT_EQ(filesOf(2), second);
}
