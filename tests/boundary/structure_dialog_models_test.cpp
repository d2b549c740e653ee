// The structure and point-discharge dialogs without windows: captions, labels and enabled
// controls by kind, the loads and stores of each series layout, refused values that store
// nothing, the I/J edits of 401 and the button rules and Cancel of 299.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boundary/point_discharge_dialog_model.h"
#include "boundary/point_discharge_file.h"
#include "boundary/structure_dialog_models.h"
#include "boundary/structure_files.h"
#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "datastore/spread_sheet_model.h"
#include "platform/dialog_seam.h"
#include "tests/boundary/boundary_case_fixture.h"

namespace {

// Copies the whole series, so a comparison checks its length as well as its values, and the copy
// is unaffected by later stores.
std::vector<double> Values(const CWHScalarField& f)
{
    return std::vector<double>(f.GetValues(), f.GetValues() + f.GetValueCount());
}

class DialogModels : public testing::Test, public BoundaryCase {
public:
    // Adds a structure to the manager's own list, because the dialog models look up partners and
    // store ranges there. Its series gets id 0, which Series() relies on. The end point
    // coordinates are not set here, so a test that finds them filled in knows the dialog did it.
    CWHBndNodeString& Structure(int kind, int i1, int j1, int i2, int j2, int length)
    {
        CWHBndNodeString& s = *manager.m_structureStrings->AddString();
        s.SetIndexRange(i1, j1, i2, j2);
        s.SetKind(kind);
        s.m_series->AddScalarSeries(boundary::kBridgeInfo, 0, length);
        return s;
    }
    // Dereferences without a check: call it just for strings built by Structure().
    CWHScalarField& Series(CWHBndNodeString& s) { return *s.m_series->GetScalarFieldById(0); }
};

}

// Runs one region model through a sequence of types without resetting it, then a line model
// through a single change. The type is the selection plus one for a region, but stays 0 for a
// line.
TEST(DefineStructureModel, TypeChangesSwitchPicturesAndControls)
{
    CDefineStructureModel region(1);
    region.OnInitDialog();
    EXPECT_EQ(CDefineStructureModel::TypeTexts().size(), 10u);
    EXPECT_FALSE(region.SwitchedEnabled());
    EXPECT_FALSE(region.BreachingEnabled());
    EXPECT_EQ(region.CheckedOrientation(), 1);
    EXPECT_EQ(region.CheckedModel(), 0);
    EXPECT_EQ(region.ShownPicture(), 0);
    struct Case {
        int selection, type, picture;
        bool enabled;
    };
    // The order is deliberate in effect: selection 0 follows selection 2, so picture 1970 must be
    // taken down again and the controls disabled, not just left from the step before.
    const Case cases[] = {{2, 3, 1970, true}, {0, 1, 0, false}, {3, 4, 1972, true}, {4, 5, 0, true},
                          {6, 7, 1973, true}, {7, 8, 1974, true}, {8, 9, 0, false}, {9, 10, 0, false}};
    for (const Case& c : cases) {
        region.OnSelchangeType(c.selection);
        EXPECT_EQ(region.m_type, c.type) << c.selection;
        EXPECT_EQ(region.ShownPicture(), c.picture) << c.selection;
        EXPECT_EQ(region.SwitchedEnabled(), c.enabled) << c.selection;
        // Only a levee breaching has breaching models: not a weir, not a one-line dike.
        EXPECT_EQ(region.BreachingEnabled(), c.type == 3) << c.selection;
    }
    CDefineStructureModel line(0);
    line.OnInitDialog();
    // The same selection that gave the region type 3 and enabled controls changes just the picture
    // here.
    line.OnSelchangeType(2);
    EXPECT_EQ(line.m_type, 0);
    EXPECT_EQ(line.ShownPicture(), 1970);
    EXPECT_FALSE(line.SwitchedEnabled());
    EXPECT_FALSE(line.BreachingEnabled());
    // The choices are still recorded by the handlers although the controls are disabled for a
    // line.
    line.OnOrientation(2);
    line.OnBreachingModel(3);
    EXPECT_EQ(line.m_orientation, 2);
    EXPECT_EQ(line.CheckedModel(), 3);
}

// Builds the model once per kind without a series, structure, mesh or list, so captions, labels
// and enabled states must depend on the kind and number alone.
TEST_F(DialogModels, BridgeInfoCaptionsLabelsAndEnabledEdits)
{
    struct Case {
        int kind;
        const wchar_t* caption;
        const wchar_t* label3;
        // Expected states of edit 1772, of edit 1765 (value 3), and of the flow and axis direction
        // buttons, which are checked against one shared flag.
        bool tainterEdits, value3, direction;
    };
    const Case cases[] = {
        {boundary::kBridge, L"Bridge Info", L"Length (m)", false, true, true},
        {boundary::kWeir, L"Weir Info", L"Length (m)", false, true, true},
        {boundary::kTurbine, L"Turbine Info", L"WSL for All Turbines (m)", false, true, true},
        {boundary::kVerticalSluiceGate, L"Sluice Gate Info", L"Length (m)", false, true, true},
        {boundary::kTainterGate, L"Tainer Gate Info", L"Length of Each Gate(m)", true, true, true},
        {boundary::kCulvertInlet, L"Small Culvert---Inlet (ID = 7)", L"", false, false, false},
        {boundary::kCulvertOutlet, L"Small Culvert---Outlet (ID = 7)", L"", false, false, false},
    };
    for (const Case& c : cases) {
        // The 7 is the number shown in the culvert captions as "ID = 7"; the other kinds ignore it
        // in theirs.
        CBridgeInfoModel m(nullptr, 0, 1, c.kind, 7, nullptr, nullptr, nullptr);
        EXPECT_EQ(m.Caption(), c.caption);
        EXPECT_EQ(m.Label(3), c.label3) << c.caption;
        EXPECT_EQ(m.Enabled(1772), c.tainterEdits) << c.caption;
        EXPECT_EQ(m.Enabled(1765), c.value3) << c.caption;
        // Edit 1764 stays enabled even for culverts, where the next edit and the direction buttons
        // are disabled.
        EXPECT_TRUE(m.Enabled(1764)) << c.caption;
        EXPECT_EQ(m.Enabled(CBridgeInfoModel::kNegativeFlow), c.direction) << c.caption;
        EXPECT_EQ(m.Enabled(CBridgeInfoModel::kAlongPlusJ), c.direction) << c.caption;
    }
    CBridgeInfoModel tainter(nullptr, 0, 1, boundary::kTainterGate, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(tainter.Label(10), L"Tainter Gate Sill Length in flow Direction");
    EXPECT_EQ(tainter.Label(6), L"");
    // A kind of 0 has no caption but still gets the general labels and default values.
    CBridgeInfoModel other(nullptr, 0, 1, 0, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(other.Caption(), L"");
    EXPECT_EQ(other.Label(0), L"Top Elevation (m)");
    EXPECT_EQ(other.m_values[4], 0.5);  // the defaults without a series
}

// Goes through a refused store, a good store and a refused range on the same model and controls,
// so each step starts from what the previous one left behind.
TEST_F(DialogModels, BridgeInfoStoresOnlyWhenEveryEditPasses)
{
    CWHBndNodeString& s = Structure(boundary::kWeir, 2, 2, 4, 5, 11);
    // Value k is k itself, so a text read from an edit tells which index it belongs to: edit 1762
    // + k shows value k, and 1766 shows "4".
    for (int k = 0; k < 11; ++k)
        Series(s).SetValue(k, k);
    CBridgeInfoModel m(&Series(s), 0, 2, s.m_kind, 0, &s, manager.m_mesh, manager.m_structureStrings);
    orva::ScriptedControls c;
    orva::LoadControls(m, c);
    EXPECT_EQ(c.GetText(1766), L"4");
    // The I/J edits count from one while the structure counts from zero: I 2 is shown as "3" and J
    // 5 as "6".
    EXPECT_EQ(c.GetText(CBridgeInfoModel::kIFrom), L"3");
    EXPECT_EQ(c.GetText(CBridgeInfoModel::kJTo), L"6");
    EXPECT_EQ(c.GetState(CBridgeInfoModel::kAlongPlusJ), 1);

    // A valid change is paired with an invalid one further on. If the model stored each edit as it
    // was checked, value 0 would already be -3 after the refusal.
    c.SetText(1762, L"-3");
    c.SetText(1767, L"101");  // value 5 above 100
    EXPECT_FALSE(m.OnOK(c));
    EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
    // The focus goes to the refused edit so that the user can correct it.
    EXPECT_EQ(c.FocusedControl(), 1767);
    EXPECT_EQ(Values(Series(s))[0], 0.0);  // nothing stored

    // I/J typed the other way round, one corner moved: sorted, end points and the range follow.
    c.SetText(1767, L"99");
    // From 7 and to 2 are sorted to 2 and 7, then lowered by one to 1 and 6. J keeps its typed 3
    // and 6, stored as 2 and 5.
    c.SetText(CBridgeInfoModel::kIFrom, L"7");
    c.SetText(CBridgeInfoModel::kITo, L"2");
    EXPECT_TRUE(m.OnOK(c));
    EXPECT_EQ(Values(Series(s))[0], -3.0);
    EXPECT_EQ(Values(Series(s))[5], 99.0);
    EXPECT_EQ(std::vector<int>({s.m_i1, s.m_j1, s.m_i2, s.m_j2}), std::vector<int>({1, 2, 6, 5}));
    // The mesh nodes of the fixture lie 10 apart, so I 1 and 6 give x 10 and 60.
    EXPECT_DOUBLE_EQ(s.m_x1, 10.0);
    EXPECT_DOUBLE_EQ(s.m_x2, 60.0);

    // A corner outside the mesh is refused with the range message.
    seams.messageBox.Clear();
    // J 11 in the edit is index 10, which lies outside the mesh; the stored J must remain 5.
    c.SetText(CBridgeInfoModel::kJTo, L"11");
    EXPECT_FALSE(m.OnOK(c));
    EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(s.m_j2, 5);
}

// Each culvert end keeps the range of the other in its link fields. Moving one end through the
// dialog must therefore also update the partner, or the pair would no longer match.
TEST_F(DialogModels, BridgeInfoMovesTheCulvertPartnersLink)
{
    CWHBndNodeString& inlet = Structure(boundary::kCulvertInlet, 1, 1, 2, 2, 11);
    CWHBndNodeString& outlet = Structure(boundary::kCulvertOutlet, 6, 6, 7, 7, 11);
    inlet.m_linkI1 = 6, inlet.m_linkJ1 = 6, inlet.m_linkI2 = 7, inlet.m_linkJ2 = 7;
    outlet.m_linkI1 = 1, outlet.m_linkJ1 = 1, outlet.m_linkI2 = 2, outlet.m_linkJ2 = 2;
    // The inlet is not passed in; the model is given the outlet and the manager's structure list.
    CBridgeInfoModel m(&Series(outlet), 0, 1, outlet.m_kind, 1, &outlet, manager.m_mesh, manager.m_structureStrings);
    orva::ScriptedControls c;
    orva::LoadControls(m, c);
    // Typed 9 is index 8, so just the third number of the inlet's link changes, from 7 to 8.
    c.SetText(CBridgeInfoModel::kITo, L"9");
    ASSERT_TRUE(m.OnOK(c));
    EXPECT_EQ(std::vector<int>({inlet.m_linkI1, inlet.m_linkJ1, inlet.m_linkI2, inlet.m_linkJ2}),
              std::vector<int>({6, 6, 8, 7}));
}

// The two breaching models keep different quantities at the same index: index 3 is the duration in
// the first layout and the headcut value in the second. Loading and storing both shows that
// neither uses the positions of the other.
TEST_F(DialogModels, LeveeBreachLayoutsPerModel)
{
    CWHScalarField one, two;
    one.SetupSeries(L"BreachingType_1", 0, 6);
    two.SetupSeries(L"BreachingType_2", 0, 10);
    for (int k = 0; k < 10; ++k) {
        // Index k holds k + 1, so a loaded 4.0 identifies index 3 and a 6.0 index 5.
        one.SetValue(k, k + 1);
        two.SetValue(k, k + 1);
    }
    CLeveeBreachModel incision(&one, 1);
    EXPECT_FALSE(incision.LinearEditsEnabled());
    EXPECT_EQ(incision.m_duration, 4.0);
    // A quantity that the layout does not hold keeps the default of the model.
    EXPECT_EQ(incision.m_criticalShear, 0.14);  // not in its layout
    CLeveeBreachModel linear(&two, 2);
    EXPECT_TRUE(linear.LinearEditsEnabled());
    EXPECT_EQ(linear.m_criticalShear, 2.0);
    EXPECT_EQ(linear.m_minBed, 6.0);

    orva::ScriptedControls c;
    orva::LoadControls(linear, c);
    // Valid, but entered together with a refused value: index 5 must still be 6 after the first
    // OK. The text stays in the control, so the second OK stores both changes.
    c.SetText(CLeveeBreachModel::kMinBed, L"-2.5");
    c.SetText(CLeveeBreachModel::kHeadcut, L"20000");  // above 10000
    EXPECT_FALSE(linear.OnOK(c));
    EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(two.GetValue(5), 6.0);
    c.SetText(CLeveeBreachModel::kHeadcut, L"3.5");
    EXPECT_TRUE(linear.OnOK(c));
    EXPECT_EQ(Values(two), std::vector<double>({1, 2, 3, 3.5, 5, -2.5, 7, 8, 9, 10}));

    orva::ScriptedControls d;
    orva::LoadControls(incision, d);
    d.SetText(CLeveeBreachModel::kErosionRate, L"0.7");
    EXPECT_TRUE(incision.OnOK(d));
    // Storing through the first layout changes index 0 and keeps the series at six values.
    EXPECT_EQ(Values(one), std::vector<double>({0.7, 2, 3, 4, 5, 6}));
}

TEST_F(DialogModels, WinDamLayoutAndActivation)
{
    CWHScalarField s;
    s.SetupSeries(L"BreachingType_3", 0, 9);
    // The first four values are loaded as whole numbers, and the last one is the activation flag.
    const double start[] = {2, 3, 4, 5, 0.1, 0.0001, 1.5, 0.005, 1};
    s.SetValues(start, 9);
    CWinDamModel m(&s);
    EXPECT_EQ(m.m_frontBrink, 3);
    EXPECT_EQ(m.m_backBrink, 4);
    EXPECT_EQ(m.m_backToe, 5);
    EXPECT_EQ(m.m_active, 1);
    orva::ScriptedControls c;
    orva::LoadControls(m, c);
    EXPECT_EQ(c.GetText(CWinDamModel::kBackToe), L"5");
    c.SetText(CWinDamModel::kFrontToe, L"0");  // below 1
    EXPECT_FALSE(m.OnOK(c));
    EXPECT_EQ(s.GetValue(0), 2.0);
    c.SetText(CWinDamModel::kFrontToe, L"9");
    // Clearing the check box stores -1 in the last value, not 0.
    c.SetState(CWinDamModel::kActivate, 0);
    EXPECT_TRUE(m.OnOK(c));
    EXPECT_EQ(Values(s), std::vector<double>({9, 3, 4, 5, 0.1, 0.0001, 1.5, 0.005, -1}));

    CWHScalarField huge;
    huge.SetupSeries(L"BreachingType_3", 0, 9);
    // A double far beyond the range of int must be limited to the largest int, since a plain
    // conversion of such a value is undefined in C++.
    huge.SetValue(0, 1e300);
    EXPECT_EQ(CWinDamModel(&huge).m_frontToe, 2147483647);
}

TEST_F(DialogModels, PointDischargeButtonsFollowTheType)
{
    CWHBndNodeString d;
    // The kind of a point discharge is its dialog type negated, so -3 opens as type 3.
    d.SetKind(-3);
    CPointDischargeModel m(d, 10, 0);
    m.OnInitDialog();
    EXPECT_EQ(m.m_type, 3);
    EXPECT_TRUE(m.OkEnabled());
    EXPECT_TRUE(m.ChemicalEnabled());
    EXPECT_FALSE(m.LayersEnabled());
    struct Case {
        int selection;
        bool ok, chemical, discharge;
    };
    // "No Discharge" after "Chemical Spill only" keeps the states.
    const Case cases[] = {{3, true, true, false}, {0, true, true, false}, {1, true, false, true}, {2, true, true, true}};
    for (const Case& c : cases) {
        m.OnSelchangeType(c.selection);
        // The selection is written to the discharge at once, before OK, which is why Cancel has to
        // put the kind back.
        EXPECT_EQ(d.m_kind, -c.selection);
        EXPECT_EQ(m.OkEnabled(), c.ok) << c.selection;
        EXPECT_EQ(m.ChemicalEnabled(), c.chemical) << c.selection;
        EXPECT_EQ(m.DischargeEnabled(), c.discharge) << c.selection;
    }
    CWHBndNodeString none;
    // With a last argument of 6 the layer edits are enabled; with 0, as above, they are not.
    // Without a type yet, OK stays disabled.
    CPointDischargeModel n(none, 10, 6);
    n.OnInitDialog();
    EXPECT_FALSE(n.OkEnabled());
    EXPECT_FALSE(n.ChemicalEnabled());
    EXPECT_TRUE(n.LayersEnabled());
}

// Changes the number of ordinates, adds a chemical series and switches the type, all of which
// reach the discharge before OK, and then expects Cancel to restore the earlier kind, series,
// lengths and ids.
TEST_F(DialogModels, PointDischargeProfilesAndCancel)
{
    CWHBndNodeString d;
    d.SetKind(-2);
    d.m_layerLow = 2;
    CWHScalarField* time = d.m_series->AddScalarSeries(boundary::kDischargeTime, 0, 10);
    // Times of 7 and a single flow of 5 are recognisable leftovers: they must vanish when the
    // profile is rebuilt and return after Cancel.
    for (int i = 0; i < 10; ++i)
        time->SetValue(i, 7.0);
    d.m_series->AddScalarSeries(boundary::kDischargeFlow, 1, 10)->SetValue(3, 5.0);

    CPointDischargeModel m(d, 3, 6);
    m.OnInitDialog();
    // The existing series sets the number of ordinates, not the 3 passed to the constructor.
    EXPECT_EQ(m.m_ordinates, 10);
    orva::ScriptedControls c;
    orva::LoadControls(m, c);
    c.SetText(CPointDischargeModel::kOrdinates, L"5");
    std::wstring caption;
    // Stands in for the spread sheet window: it notes the caption and answers OK. It must stay
    // alive through both profile calls below.
    orva::ScriptedDialog<CSpreadSheetModel> sheet([&caption](CSpreadSheetModel& e) {
        caption = e.Caption();
        return orva::kDialogOk;
    });
    ASSERT_TRUE(m.OnDischargeProfile(c));
    EXPECT_EQ(caption, L"Water Intake");
    // Going from 10 to 5 ordinates rebuilds the times in steps of 3600, up to 4 * 3600 = 14400,
    // and sets the flows to zero.
    EXPECT_EQ(Values(*d.m_series->GetScalarField(boundary::kDischargeTime)),
              std::vector<double>({0, 3600, 7200, 10800, 14400}));
    EXPECT_EQ(Values(*d.m_series->GetScalarField(boundary::kDischargeFlow)), std::vector<double>(5, 0.0));
    ASSERT_TRUE(m.OnChemicalProfile(c));
    EXPECT_EQ(caption, L"Chemical (mg/l)");
    EXPECT_EQ(d.m_series->GetScalarField(boundary::kDischargeLoad)->GetId(), 2);

    // A layer above 10000 is refused with one message and nothing stored.
    c.SetText(CPointDischargeModel::kUpperLayer, L"10001");
    EXPECT_FALSE(m.OnOK(c));
    EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(d.m_layerLow, 2);

    m.OnSelchangeType(3);
    m.OnCancel();
    EXPECT_EQ(d.m_kind, -2);
    EXPECT_EQ(d.m_layerLow, 2);
    // The chemical series did not exist before the dialog, so Cancel removes it.
    EXPECT_EQ(d.m_series->GetScalarField(boundary::kDischargeLoad), nullptr);
    ASSERT_NE(d.m_series->GetScalarField(boundary::kDischargeFlow), nullptr);
    EXPECT_EQ(d.m_series->GetScalarField(boundary::kDischargeTime)->GetValueCount(), 10);
    EXPECT_EQ(d.m_series->GetScalarField(boundary::kDischargeFlow)->GetValue(3), 5.0);
    // The restored flow must also be reachable by its old id 1, not just by name.
    EXPECT_EQ(d.m_series->GetScalarFieldById(1)->GetName(), boundary::kDischargeFlow);
}

// Without an earlier time series the times start at zero, unlike the steps of 3600 given when an
// existing profile changes its length.
TEST_F(DialogModels, NewDischargeProfileStartsWithZeroTimes)
{
    CWHBndNodeString d;
    // No series exists yet, so the 4 passed here decides the length.
    CPointDischargeModel m(d, 4, 0);
    m.OnInitDialog();
    orva::ScriptedControls c;
    orva::LoadControls(m, c);
    orva::ScriptedDialog<CSpreadSheetModel> sheet([](CSpreadSheetModel&) { return orva::kDialogOk; });
    ASSERT_TRUE(m.OnDischargeProfile(c));
    EXPECT_EQ(Values(*d.m_series->GetScalarField(boundary::kDischargeTime)), std::vector<double>(4, 0.0));
    EXPECT_EQ(d.m_series->GetScalarField(boundary::kDischargeFlow)->GetId(), 1);
}
