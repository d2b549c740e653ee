// The structure and point-discharge tools driven without a window: the answers of their
// dialogs are scripted on the dialog models, the files they write are read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "boundary/point_discharge_dialog_model.h"
#include "boundary/point_discharge_file.h"
#include "boundary/structure_dialog_models.h"
#include "boundary/structure_files.h"
#include "boundary/structure_tools.h"
#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "datastore/spread_sheet_model.h"
#include "platform/dialog_seam.h"
#include "tests/boundary/boundary_case_fixture.h"

namespace {

class RecordingView : public boundary::IStructureToolView {
public:
    explicit RecordingView(CFFOrva2d_eem& manager, int modelKind = 0) : m_manager(manager), m_modelKind(modelKind) {}
    CFFOrva2d_eem* Manager() override { return &m_manager; }
    int ModelKind() const override { return m_modelKind; }
    void ShowRange(int i1, int i2, int j1, int j2) override
    {
        shown = true;
        range = {i1, i2, j1, j2};
    }
    void HideRange() override { shown = false; }
    void Redraw() override { ++redraws; }
    void RebuildDrawables() override { ++rebuilds; }

    bool shown = false;
    std::vector<int> range;
    int redraws = 0, rebuilds = 0;

private:
    CFFOrva2d_eem& m_manager;
    int m_modelKind;
};

// The user's choice in "Define a structure".
struct Choice {
    int selection;  // position in the type list
    int orientation = 1;
    int model = 0;  // 0: no breaching-model button pressed
};

class StructureTools : public testing::Test, public BoundaryCase {
public:
    CWHBndNodeStringSet& Structures() { return *manager.m_structureStrings; }
    int Count(int kind)
    {
        int n = 0;
        for (const auto& s : Structures().GetStrings())
            n += s->m_kind == kind;
        return n;
    }
    // Picks (i1, j1) then (i2, j2) and answers "Define a structure" with the choice, the
    // parameter dialog with `answer`.
    void Add(int i1, int j1, int i2, int j2, Choice choice, int answer = orva::kDialogOk)
    {
        orva::ScriptedDialog<CDefineStructureModel> define([choice](CDefineStructureModel& m) {
            m.OnInitDialog();
            m.OnSelchangeType(choice.selection);
            m.OnOrientation(choice.orientation);
            if (choice.model)
                m.OnBreachingModel(choice.model);
            return orva::kDialogOk;
        });
        auto parameters = [answer](auto&) { return answer; };
        orva::ScriptedDialog<CBridgeInfoModel> bridge(parameters);
        orva::ScriptedDialog<CLeveeBreachModel> levee(parameters);
        orva::ScriptedDialog<CWinDamModel> windam(parameters);
        boundary::AddStructure(view, 10.0 * i1, 10.0 * j1, 10.0 * i2, 10.0 * j2, std::min(i1, i2), std::max(i1, i2),
                               std::min(j1, j2), std::max(j1, j2));
        parameterRuns += bridge.Runs() + levee.Runs() + windam.Runs();
    }
    std::wstring Messages() const
    {
        std::wstring all;
        for (const std::wstring& t : seams.messageBox.Texts())
            all += t;
        return all;
    }

    RecordingView view{manager};
    int parameterRuns = 0;
};

}

TEST_F(StructureTools, LinePathGivesTheKindAndWritesTheDikeFile)
{
    Add(2, 1, 2, 5, {1});  // "Brink Line" along I = 2
    ASSERT_EQ(Count(boundary::kBrinkLine), 1);
    EXPECT_EQ(Read(".ldk"), "0\n1\n3\t3\t2\t6\n");
    EXPECT_EQ(view.range, std::vector<int>({3, 3, 2, 6}));
    EXPECT_FALSE(view.shown);
    EXPECT_EQ(view.rebuilds, 1);
    EXPECT_EQ(parameterRuns, 0);

    // "Levee Breaching" on a one-line pick (the dialog makes it type 0) has no breach to
    // model: refused, nothing added or written.
    Add(7, 1, 7, 6, {2});
    EXPECT_EQ(Structures().GetStringCount(), 1);
    EXPECT_EQ(seams.messageBox.Texts().back(), L"A Levee Breaching must be picked as a region at least two lines wide.");
    EXPECT_EQ(Read(".ldk"), "0\n1\n3\t3\t2\t6\n");
    EXPECT_EQ(view.rebuilds, 1);

    // A region chosen as a line structure fails the line check and adds nothing.
    Add(1, 7, 3, 9, {0});
    EXPECT_EQ(Structures().GetStringCount(), 1);
    EXPECT_EQ(seams.messageBox.Texts().back(), L"One Line Dike must be along constant I or J line.");
}

TEST_F(StructureTools, AGateOnOneLineIsRefusedByNameAndACulvertEndAsksForItsValues)
{
    // Along the row J = 3 from I = 1 to I = 6 (and a single node): a gate needs a region to
    // hold its values; nothing without them reaches ".weir" or ".culvt".
    const struct {
        int selection;
        const wchar_t* name;
    } gates[] = {{3, L"Bridge"}, {4, L"Weir"}, {5, L"Turbine"}, {6, L"Vertical Sluice Gate"}, {7, L"Tainter Gate"}};
    for (const auto& gate : gates) {
        for (const auto& [i2, j2] : {std::pair{6, 3}, std::pair{1, 3}}) {
            seams.messageBox.Clear();
            Add(1, 3, i2, j2, {gate.selection, 2});
            EXPECT_EQ(Structures().GetStringCount(), 0) << orva::Narrow(gate.name);
            EXPECT_EQ(parameterRuns, 0) << orva::Narrow(gate.name);
            ASSERT_EQ(seams.messageBox.Texts().size(), 1u) << orva::Narrow(gate.name);
            EXPECT_EQ(seams.messageBox.Texts()[0],
                      L"A " + std::wstring(gate.name) + L" must be picked as a region at least three lines wide.");
        }
    }
    EXPECT_FALSE(std::filesystem::exists(CaseFile(".weir")));

    // A culvert end on one line opens its dialog as a region pick does; Cancel adds none.
    seams.messageBox.Clear();
    Add(1, 3, 6, 3, {8}, orva::kDialogCancel);
    EXPECT_EQ(parameterRuns, 1);
    EXPECT_EQ(Structures().GetStringCount(), 0);
    Add(1, 3, 6, 3, {8});
    EXPECT_EQ(parameterRuns, 2);
    ASSERT_EQ(Structures().GetStringCount(), 1);
    EXPECT_EQ(Structures().GetHead()->m_kind, boundary::kCulvertInlet);
    EXPECT_EQ(Structures().GetHead()->m_series->GetScalarFieldById(0)->GetValueCount(), boundary::kBridgeInfoLength);
    EXPECT_EQ(Read(".weir"), "0\n");
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(StructureTools, LeveePathWidthSeriesAndCancel)
{
    // Constant incision along I lines must be two lines wide across: j2 - j1 = 1.
    Add(1, 1, 6, 3, {2, 1, 1});
    EXPECT_EQ(Structures().GetStringCount(), 0);
    EXPECT_EQ(seams.messageBox.Texts().back(), L"For constant incision breaching model, levees must be two-lined wide.");
    EXPECT_EQ(parameterRuns, 0);
    // The linear model accepts three lines.
    Add(1, 1, 6, 3, {2, 1, 2});
    ASSERT_EQ(Structures().GetStringCount(), 1);
    CWHBndNodeString& linear = *Structures().GetHead();
    EXPECT_EQ(linear.m_kind, boundary::kLeveeBreaching);
    EXPECT_EQ(linear.m_flowType, 1);
    EXPECT_EQ(linear.m_sedimentType, 2);
    ASSERT_NE(linear.m_series->GetScalarField(L"BreachingType_2"), nullptr);
    EXPECT_EQ(linear.m_series->GetScalarField(L"BreachingType_2")->GetValueCount(), 10);

    // The WinDam-like model starts from its defaults; Cancel removes the levee again.
    Add(1, 5, 3, 6, {2, 2, 3}, orva::kDialogCancel);
    EXPECT_EQ(Structures().GetStringCount(), 1);
    Add(1, 5, 2, 7, {2, 2, 3});
    CWHBndNodeString& windam = *Structures().GetHead();
    const CWHScalarField* series = windam.m_series->GetScalarFieldById(0);
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->GetName(), L"BreachingType_3");
    EXPECT_DOUBLE_EQ(series->GetValue(4), 0.1);
    EXPECT_DOUBLE_EQ(series->GetValue(8), 1.0);
    EXPECT_EQ(windam.m_sedimentType, 3);
    EXPECT_EQ(windam.m_flowType, 2);
    EXPECT_EQ(parameterRuns, 3);
    EXPECT_NE(Read(".levee").find("2\n"), std::string::npos);
}

TEST_F(StructureTools, GateWidthMessagesNumbersAndCancel)
{
    Add(1, 1, 5, 2, {3, 1});  // bridge on orientation 1 with j2 - j1 = 1
    EXPECT_EQ(seams.messageBox.Texts().back(), L"A bridge or weir must be at least three-lined wide.");
    Add(1, 1, 2, 5, {4, 2});  // weir on orientation 2 with i2 - i1 = 1
    EXPECT_EQ(seams.messageBox.Texts().back(), L"A bridge or weir must be at least three-lined wide..");
    EXPECT_EQ(Structures().GetStringCount(), 0);

    Add(1, 1, 4, 4, {3, 1});  // bridge, number 0
    Add(5, 1, 8, 4, {7, 2});  // tainter gate, number 1
    ASSERT_EQ(Structures().GetStringCount(), 2);
    CWHBndNodeString& tainter = *Structures().GetHead();
    EXPECT_EQ(tainter.m_kind, boundary::kTainterGate);
    EXPECT_EQ(tainter.m_sedimentType, 3);
    EXPECT_EQ(tainter.m_option, 1);
    EXPECT_EQ(tainter.m_flowType, 2);
    const std::string weir = Read(".weir");
    EXPECT_EQ(weir.substr(0, 2), "2\n");

    // Cancel in the parameter dialog leaves the set as it was and still writes the files.
    Write(".weir", "stale");
    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // replace what another program wrote
    Add(1, 5, 4, 8, {4, 1}, orva::kDialogCancel);
    EXPECT_EQ(Structures().GetStringCount(), 2);
    EXPECT_EQ(Read(".weir"), weir);
    EXPECT_EQ(Read(".culvt"), "0\n");
}

TEST_F(StructureTools, TwoInletsMakeOnePairedCulvert)
{
    Add(1, 1, 2, 2, {8});
    Add(6, 6, 7, 7, {8});
    ASSERT_EQ(Count(boundary::kCulvertInlet), 1);
    ASSERT_EQ(Count(boundary::kCulvertOutlet), 1);
    CWHBndNodeString* inlet = nullptr;
    CWHBndNodeString* outlet = nullptr;
    for (const auto& s : Structures().GetStrings())
        (s->m_kind == boundary::kCulvertInlet ? inlet : outlet) = s.get();
    EXPECT_EQ(inlet->m_i1, 1);
    EXPECT_EQ(outlet->m_sedimentType, boundary::kOutletCode);
    EXPECT_EQ(std::vector<int>({inlet->m_linkI1, inlet->m_linkJ1, inlet->m_linkI2, inlet->m_linkJ2}),
              std::vector<int>({6, 6, 7, 7}));
    EXPECT_EQ(std::vector<int>({outlet->m_linkI1, outlet->m_linkJ1, outlet->m_linkI2, outlet->m_linkJ2}),
              std::vector<int>({1, 1, 2, 2}));
    // The second end was numbered as an inlet: the highest inlet number + 1.
    EXPECT_EQ(inlet->m_option, 1);
    EXPECT_EQ(outlet->m_option, 2);
    EXPECT_NE(Read(".culvt").find("\t1\n"), std::string::npos);

    // A complete pair counts as none: a third end is kept as chosen and numbered after
    // the highest of its own end.
    Add(4, 4, 5, 5, {9});
    EXPECT_EQ(Count(boundary::kCulvertOutlet), 2);
    EXPECT_EQ(Structures().GetHead()->m_option, 3);
    EXPECT_EQ(Structures().GetHead()->m_linkI1, -1);
}

TEST_F(StructureTools, CulvertEndsPlacedAlternatelyAreNumberedAndPairedInTurn)
{
    // Inlet, outlet, inlet, outlet: each end numbered after the highest of its own end and
    // paired with the first opposite end still unpaired.
    const struct {
        int i, j, selection;
        int kind, number;
    } ends[] = {
        {1, 1, 8, boundary::kCulvertInlet, 1},
        {6, 1, 9, boundary::kCulvertOutlet, 1},
        {1, 5, 8, boundary::kCulvertInlet, 2},
        {6, 5, 9, boundary::kCulvertOutlet, 2},
    };
    std::vector<CWHBndNodeString*> placed;
    for (const auto& e : ends) {
        Add(e.i, e.j, e.i + 1, e.j + 1, {e.selection});
        CWHBndNodeString* s = Structures().GetHead();
        placed.push_back(s);
        EXPECT_EQ(s->m_kind, e.kind) << e.i << " " << e.j;
        EXPECT_EQ(s->m_option, e.number) << e.i << " " << e.j;
    }
    auto link = [](const CWHBndNodeString* s) {
        return std::vector<int>({s->m_linkI1, s->m_linkJ1, s->m_linkI2, s->m_linkJ2});
    };
    EXPECT_EQ(link(placed[0]), std::vector<int>({6, 1, 7, 2}));
    EXPECT_EQ(link(placed[1]), std::vector<int>({1, 1, 2, 2}));
    EXPECT_EQ(link(placed[2]), std::vector<int>({6, 5, 7, 6}));
    EXPECT_EQ(link(placed[3]), std::vector<int>({1, 5, 2, 6}));
    EXPECT_EQ(placed[1]->m_sedimentType, boundary::kOutletCode);
    EXPECT_EQ(placed[2]->m_sedimentType, boundary::kInletCode);
}

TEST_F(StructureTools, CulvertIdAtTheLargestNumberIsRefused)
{
    CWHBndNodeString& s = *Structures().AddString();
    s.SetIndexRange(1, 1, 2, 2);
    s.SetKind(boundary::kCulvertInlet);
    s.m_option = 2147483647;
    Add(6, 6, 7, 7, {9});  // an outlet: pairs with the inlet, numbered by the outlets
    EXPECT_EQ(Structures().GetStringCount(), 2);
    Add(3, 6, 4, 7, {8});  // an inlet past the largest ID
    EXPECT_EQ(Structures().GetStringCount(), 2);
    EXPECT_EQ(seams.messageBox.Texts().back(), L"The culvert ID cannot be larger than 2147483647.");
}

TEST_F(StructureTools, DeleteToolSnapsAsksAndWritesEveryFile)
{
    Add(2, 1, 2, 5, {0});
    Add(5, 1, 8, 4, {3, 1});
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    boundary::DeleteStructureAt(view, 21.5, 28.0);  // near node (2, 3) of the dike
    EXPECT_EQ(Count(boundary::kOneLineDike), 0);
    EXPECT_EQ(Read(".ldk"), "0\n0\n");
    EXPECT_EQ(Read(".weir").substr(0, 2), "1\n");
    EXPECT_EQ(Read(".culvt"), "0\n");
    EXPECT_FALSE(Read(".levee").empty());
}

TEST_F(StructureTools, SelectToolEditsTheDirectionAndParameters)
{
    Add(5, 1, 8, 4, {3, 1});
    orva::ScriptedDialog<CBridgeInfoModel> bridge([](CBridgeInfoModel& m) {
        EXPECT_EQ(m.m_kind, boundary::kBridge);
        EXPECT_EQ(m.m_direction, 1);
        m.OnNegativeFlow();
        m.OnDirection(2);
        return orva::kDialogOk;
    });
    boundary::SelectStructureAt(view, 65, 25);
    EXPECT_EQ(bridge.Runs(), 1);
    EXPECT_EQ(Structures().GetHead()->m_flowType, -2);

    Add(1, 5, 3, 6, {2, 1, 1});
    orva::ScriptedDialog<CLeveeBreachModel> levee([](CLeveeBreachModel& m) {
        EXPECT_EQ(m.m_model, 1);
        return orva::kDialogOk;
    });
    Write(".levee", "");
    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // replace what another program wrote
    boundary::SelectStructureAt(view, 15, 55);
    EXPECT_EQ(levee.Runs(), 1);
    EXPECT_EQ(Read(".levee").substr(0, 2), "1\n");
    // A line structure has no series: nothing opens.
    Add(8, 5, 8, 9, {0});
    boundary::SelectStructureAt(view, 80, 70);
    EXPECT_EQ(levee.Runs() + bridge.Runs(), 2);
}

namespace {

class PointDischargeTools : public testing::Test, public BoundaryCase {
public:
    PointDischargeTools() : BoundaryCase(6) {}
    CWHBndNodeStringSet& Discharges() { return *manager.m_dischargeStrings; }
    void Add(int i1, int j1, int i2, int j2, std::function<int(CPointDischargeModel&)> script)
    {
        orva::ScriptedDialog<CPointDischargeModel> dialog(std::move(script));
        boundary::AddPointDischarge(view, 10.0 * i1, 10.0 * j1, 10.0 * i2, 10.0 * j2, std::min(i1, i2),
                                    std::max(i1, i2), std::min(j1, j2), std::max(j1, j2));
        runs += dialog.Runs();
    }
    RecordingView view{manager, 6};
    int runs = 0;
};

// What the user types into dialog 299's edits.
orva::ScriptedControls Edits(int ordinates, int low, int high)
{
    orva::ScriptedControls c;
    c.SetText(CPointDischargeModel::kOrdinates, std::to_wstring(ordinates));
    c.SetText(CPointDischargeModel::kLowerLayer, std::to_wstring(low));
    c.SetText(CPointDischargeModel::kUpperLayer, std::to_wstring(high));
    return c;
}

}

TEST_F(PointDischargeTools, AddEditCancelSelectAndDelete)
{
    // Cancel deletes the new discharge; the file is written all the same.
    Add(2, 2, 3, 3, [](CPointDischargeModel& m) {
        m.OnInitDialog();
        EXPECT_EQ(m.m_ordinates, 10);
        return orva::kDialogCancel;
    });
    EXPECT_EQ(Discharges().GetStringCount(), 0);
    EXPECT_FALSE(view.shown);
    EXPECT_EQ(Read(".pdis"), "0\n");

    Add(2, 2, 3, 3, [](CPointDischargeModel& m) {
        m.OnInitDialog();
        m.OnSelchangeType(1);
        orva::ScriptedDialog<CSpreadSheetModel> sheet([](CSpreadSheetModel&) { return orva::kDialogOk; });
        orva::ScriptedControls edits = Edits(4, 1, 3);
        EXPECT_TRUE(m.OnDischargeProfile(edits));
        return m.OnOK(edits) ? orva::kDialogOk : orva::kDialogCancel;
    });
    ASSERT_EQ(Discharges().GetStringCount(), 1);
    CWHBndNodeString& d = *Discharges().GetHead();
    EXPECT_EQ(d.m_kind, -1);
    EXPECT_EQ(d.m_layerLow, 1);
    EXPECT_EQ(d.m_layerHigh, 3);
    EXPECT_EQ(Read(".pdis"), "4\n4\n1\n1\n3\t3\t4\t4\t4\t1\t3\n0\t0\n0\t0\n0\t0\n0\t0\n");
    EXPECT_TRUE(view.shown);  // OK keeps the highlight

    // The next one's default ordinates come from the last placed.
    Add(3, 3, 5, 5, [](CPointDischargeModel& m) {
        EXPECT_EQ(m.m_ordinates, 4);
        return orva::kDialogOk;
    });
    EXPECT_EQ(Discharges().GetStringCount(), 1);  // refused: it overlaps
    EXPECT_EQ(runs, 2);

    orva::ScriptedDialog<CPointDischargeModel> select([](CPointDischargeModel& m) {
        m.OnInitDialog();
        m.OnSelchangeType(3);
        m.OnCancel();
        return orva::kDialogCancel;
    });
    boundary::SelectPointDischargeAt(view, 25, 25);
    EXPECT_EQ(select.Runs(), 1);
    EXPECT_EQ(d.m_kind, -1);  // Cancel put the type back

    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    boundary::DeletePointDischargeAt(view, 25, 25);
    EXPECT_EQ(Discharges().GetStringCount(), 0);
    EXPECT_EQ(Read(".pdis"), "0\n");
}

TEST_F(PointDischargeTools, TheOverlapRefusalWritesNothingAndNoSetMeansNothingHappens)
{
    Add(2, 2, 3, 3, [](CPointDischargeModel&) { return orva::kDialogOk; });
    ASSERT_EQ(Discharges().GetStringCount(), 1);
    Write(".pdis", "kept");
    const int redraws = view.redraws;
    Add(3, 3, 4, 4, [](CPointDischargeModel&) { return orva::kDialogOk; });
    EXPECT_EQ(seams.messageBox.Texts().back(), L"Point discharge must not be overlapped!");
    EXPECT_EQ(Read(".pdis"), "kept");
    EXPECT_FALSE(view.shown);
    EXPECT_EQ(view.redraws, redraws + 2);  // the pick shown, then hidden

    // A case without "POINTDISCHARGE": no pick shown, no question, no file, no redraw.
    manager.m_dischargeStrings = nullptr;
    seams.messageBox.Clear();
    const int before = view.redraws;
    Add(6, 6, 7, 7, [](CPointDischargeModel&) { return orva::kDialogOk; });
    boundary::SelectPointDischargeAt(view, 25, 25);
    boundary::DeletePointDischargeAt(view, 25, 25);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(view.redraws, before);
    EXPECT_EQ(view.rebuilds, 1);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(Read(".pdis"), "kept");
}
