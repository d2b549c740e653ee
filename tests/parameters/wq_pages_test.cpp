// The water-quality sheet's six pages over scripted controls, scripted editors and the
// real record: untouched pages store the files they were given (but the derived states),
// the option lists, their enable rules and the warning, the constant groups and the scale,
// the concentrations by constituent state, the series buttons and the bed table.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "datastore/field_set.h"
#include "parameters/dispersion_page.h"
#include "parameters/series_container.h"
#include "parameters/series_sheet_model.h"
#include "parameters/wq_constant_page.h"
#include "parameters/wq_input_pages.h"
#include "parameters/wq_option_page.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

using WQOpt = CWQDLGOptionModel;
using Constants = CWQDLGConstantModel;
using Profiles = CWQDLGProfileModel;
// The options file is left out because the first test compares it separately.
const char* const kFiles[] = {".wq_pmt", ".wq_ini", ".wq_temp", ".wq_cli", ".wq_profile", ".wq_dif", ".wq_ss", ".wq_bed"};

// Plays the user who changes the row count in an editor: a shorter length cuts the values, a
// longer one adds zeros.
void Resize(CWHScalarField& series, std::size_t length)
{
    std::vector<double> values = series.Values();
    values.resize(length, 0.0);
    series.TakeValues(std::move(values));
}

// Adds the page steps the tests share: choosing in a list, fetching and storing, and setting or
// reading a named series.
class WqPages : public ParameterCase {
protected:
    void StoreAll(IParameterPageModel& page)
    {
        // Fetch takes the control texts into the page and must come before Store. A failed
        // assertion here leaves only this helper, so the test itself goes on.
        ASSERT_TRUE(page.Fetch(controls));
        EXPECT_EQ(page.Store(), 1);
    }
    void Select(IParameterPageModel& page, int id, int position)
    {
        // The new position is set first because OnControl gets only the id and reads the position
        // from the controls.
        controls.SetState(id, position);
        page.OnControl(id, controls);
    }
    std::vector<double> Values(const std::wstring& name)
    {
        CWHScalarField* f = record.m_wqSeries->GetScalarField(name);
        return f ? f->Values() : std::vector<double>{};
    }
    void SetSeries(const std::wstring& name, const std::vector<double>& values)
    {
        CWHFieldSet& set = *record.m_wqSeries;
        // Any series of that name is removed first, so the new one has exactly the length of the
        // values given.
        set.RemoveScalarField(name);
        CWHScalarField* f = set.AddScalarSeries(name, set.GetScalarCount(), static_cast<int>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            f->SetValue(static_cast<int>(i), values[i]);
    }
    orva::ScriptedControls controls;
};

}

TEST_F(WqPages, UntouchedPagesStoreTheFilesTheyWereGiven)
{
    record.m_wqSimulationCycle = 2;
    record.m_wqEutrophicationOption = 1;
    // These are the states that cycle 2 with option 1 derives, so the stored options can match the
    // file exactly.
    record.m_wqConstituentState = {2, 2, 2, 1, 0, 0, 0, 0};
    record.m_wqConstituentCount = 4;
    record.m_wqProfileCount = 3;
    record.m_wqSedimentCondition = 3;
    record.m_wqDispersionMethod = 1;
    record.m_wqSchmidtNumber = 0.3;
    // More digits than the file keeps. The fresh record therefore starts from the rounded text,
    // and the pages must hand that value on unchanged.
    record.m_wqNitrificationRate = 0.123456789;
    record.m_wqBedFlux[3] = 0.02;
    SetSeries(L"WQINICON", {1, 2, 3, 4, 0, 0, 0, 0});
    record.WriteWaterQualityFiles();
    std::map<std::string, std::string> before;
    // A file that was not written counts as "". That covers .wq_bed, since option 1 of cycle 2 has
    // no bed mode.
    for (const char* file : kFiles)
        before[file] = Exists(file) ? Read(file) : "";
    const std::string options = Read(".wq_opt");

    CFFOrva2d_parameters fresh;
    PointAtCase(fresh);
    fresh.ReadWaterQualityFiles();
    WQOpt option(&fresh);
    Constants constants(&fresh);
    CWQDLGICModel initial(&fresh);
    CWQDLGClimateTempModel climate(&fresh);
    Profiles profiles(&fresh);
    CWQDLGDifModel diffusivity(&fresh);
    // The list's type is spelled out because pointers to six different classes give no common type
    // to deduce. The pages run one after another on the same controls and the same record.
    for (IParameterPageModel* page : std::initializer_list<IParameterPageModel*>{
             &option, &constants, &initial, &climate, &profiles, &diffusivity}) {
        page->Init(controls);
        StoreAll(*page);
    }
    fresh.WriteWaterQualityFiles();
    for (const char* file : kFiles)
        EXPECT_EQ(Exists(file) ? Read(file) : "", before[file]) << file;
    // Stored states equal to the derived ones: the options file too.
    EXPECT_EQ(Read(".wq_opt"), options);
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    // The default record's states are derived by the store (DO cycle, Streeter-Phelps).
    Shared().m_wqConstituentCount = 0;
    CFFOrva2d_parameters defaults;
    WQOpt page(&defaults);
    page.Init(controls);
    StoreAll(page);
    EXPECT_EQ(defaults.m_wqConstituentState, (std::array<int, 8>{0, 0, 0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(defaults.m_wqConstituentCount, 2);
    EXPECT_EQ(Shared().m_wqConstituentCount, 2);
}

TEST_F(WqPages, EditedOptionsReachTheFilesAndAFreshRecord)
{
    WQOpt page(&record);
    page.Init(controls);
    // The cycle comes first, since the option list is shut in the DO cycle. Positions start at 0
    // and these codes at 1: position 3 is stored as option 4, and sediment position 2 as 3.
    Select(page, WQOpt::kCycle, 1);
    Select(page, WQOpt::kOption, 3);  // "Nitrogen Cycle Only"
    Select(page, WQOpt::kAdsorption, 1);
    Select(page, WQOpt::kSediment, 2);
    StoreAll(page);
    ASSERT_TRUE(record.WriteWaterQualityOptions());
    CFFOrva2d_parameters fresh;
    PointAtCase(fresh);
    fresh.ReadWaterQualityOptions();
    EXPECT_EQ(fresh.m_wqSimulationCycle, 2);
    EXPECT_EQ(fresh.m_wqEutrophicationOption, 4);
    EXPECT_EQ(fresh.m_wqAdsorptionOption, 2);
    EXPECT_EQ(fresh.m_wqSedimentCondition, 3);
    EXPECT_EQ(fresh.m_wqConstituentState, (std::array<int, 8>{1, 1, 0, 2, 0, 2, 1, 0}));
    EXPECT_EQ(fresh.m_wqKineticLevel, (std::array<int, 8>{3, 2, 0, 0, 0, 0, 2, 0}));
    // The page counts every constituent with a state other than 0, the prescribed ones too: {1, 1,
    // 0, 2, 0, 2, 1, 0} gives 5.
    EXPECT_EQ(record.m_wqConstituentCount, 5);
}

TEST_F(WqPages, OptionListsAndTheirEnableRules)
{
    WQOpt page(&record);
    page.Init(controls);
    const std::pair<int, int> shown[] = {{WQOpt::kCycle, 0}, {WQOpt::kLevel, 0}, {WQOpt::kSod, 1}, {WQOpt::kReaeration, 0},
                                         {WQOpt::kMethod, 1}, {WQOpt::kOption, 0}, {WQOpt::kFlow, 0}};
    for (const auto& [id, position] : shown)
        EXPECT_EQ(controls.GetState(id), position) << id;
    // This is a snapshot of the rules, so it has to be taken again after each choice.
    auto enabled = EnabledOf(page);
    for (int id : {WQOpt::kLevel, WQOpt::kSod, WQOpt::kReaeration})
        EXPECT_TRUE(enabled[id]) << id;
    for (int id : {WQOpt::kMethod, WQOpt::kOption, WQOpt::kBedRelease, WQOpt::kAdsorption, WQOpt::kStartTime, WQOpt::kEndTime})
        EXPECT_FALSE(enabled[id]) << id;

    Select(page, WQOpt::kCycle, 1);
    enabled = EnabledOf(page);
    EXPECT_FALSE(enabled[WQOpt::kLevel]);
    EXPECT_FALSE(enabled[WQOpt::kSod]);
    EXPECT_TRUE(enabled[WQOpt::kOption]);
    EXPECT_TRUE(enabled[WQOpt::kAdsorption]);
    // Position 6 is option 7.
    Select(page, WQOpt::kOption, 6);  // with bed release
    enabled = EnabledOf(page);
    for (int id : {WQOpt::kBedRelease, WQOpt::kSod, WQOpt::kReaeration})
        EXPECT_TRUE(enabled[id]) << id;
    Select(page, WQOpt::kOption, 3);  // nitrogen cycle only
    enabled = EnabledOf(page);
    for (int id : {WQOpt::kBedRelease, WQOpt::kSod, WQOpt::kReaeration})
        EXPECT_FALSE(enabled[id]) << id;

    // A page opened on option 7 of the DO cycle still opens the three lists.
    record.m_wqEutrophicationOption = 7;
    WQOpt reopened(&record);
    reopened.Init(controls);
    EXPECT_TRUE(EnabledOf(reopened)[WQOpt::kBedRelease]);
    EXPECT_FALSE(EnabledOf(reopened)[WQOpt::kOption]);
}

TEST_F(WqPages, FrameCountIsLimitedByTheHistory)
{
    // Each pair is the typed text and the count stored. Values outside 1 to 12 are not refused
    // with a message: Fetch succeeds and 12 is stored.
    const std::pair<const wchar_t*, int> cases[] = {{L"0", 12}, {L"13", 12}, {L"-3", 12}, {L"5", 5}, {L"12", 12}};
    for (const auto& [text, stored] : cases) {
        SCOPED_TRACE(text);
        // Set again in each round, because the case "5" leaves a 5 behind.
        record.m_wqFrameCount = 12;
        WQOpt page(&record);
        page.Init(controls);
        controls.SetText(WQOpt::kFrames, text);
        StoreAll(page);
        EXPECT_EQ(record.m_wqFrameCount, stored);
    }
}

TEST_F(WqPages, ChangedConstituentCountAsksWhileResultsExist)
{
    // Stands for results made with two constituents; the file written next is what shows that the
    // case has results.
    Shared().m_wqConstituentCount = 2;
    Write(".wq_mdw", "results");
    WQOpt page(&record);
    page.Init(controls);
    Select(page, WQOpt::kCycle, 1);  // eutrophication option 1: four constituents
    Select(page, WQOpt::kFlow, 1);
    Select(page, WQOpt::kAdsorption, 1);
    Select(page, WQOpt::kSediment, 2);
    // The question comes up during Store, so the answer must be waiting before StoreAll runs.
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    StoreAll(page);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, WQOpt::kWarningText);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA-GUI-WARNING");
    EXPECT_EQ(seams.messageBox.Calls()[0].buttons, orva::MessageButtons::YesNo);
    // No: the record's options as they were, the page back on them; the adsorption, flow
    // and sediment conditions of the page are written all the same.
    EXPECT_EQ(record.m_wqSimulationCycle, 1);
    EXPECT_EQ(record.m_wqFlowCondition, 2);
    EXPECT_EQ(record.m_wqAdsorptionOption, 2);
    EXPECT_EQ(record.m_wqSedimentCondition, 3);
    // The refused change does not reach the record's count either, although the page had worked
    // out 4.
    EXPECT_EQ(record.m_wqConstituentCount, 0);
    EXPECT_EQ(controls.GetState(WQOpt::kCycle), 0);
    EXPECT_EQ(page.m_state, (std::array<int, 8>{0, 0, 0, 0, 1, 1, 0, 0}));

    // The answer No put the list back to position 0, so the cycle has to be chosen again.
    Select(page, WQOpt::kCycle, 1);
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    StoreAll(page);
    EXPECT_EQ(record.m_wqSimulationCycle, 2);
    // Three prescribed nutrients and the phytoplankton make 4; the page counts states 1 and 2
    // alike.
    EXPECT_EQ(record.m_wqConstituentCount, 4);
    EXPECT_EQ(Shared().m_wqConstituentCount, 2);  // set only while it was 0

    // The same count as the results', or no results of the case: no question.
    seams.messageBox.Clear();
    // Cycle 1 has two constituents again, the same as the shared count, so the results file alone
    // raises no question.
    Select(page, WQOpt::kCycle, 0);
    StoreAll(page);
    EXPECT_EQ(record.m_wqSimulationCycle, 1);
    // With the results gone, even the change from 2 to 4 constituents is stored without asking.
    std::remove(PathOf(".wq_mdw").c_str());
    Select(page, WQOpt::kCycle, 1);
    StoreAll(page);
    EXPECT_EQ(record.m_wqSimulationCycle, 2);
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    // While the count is 0 nothing is asked and the count is set.
    Shared().m_wqConstituentCount = 0;
    // A history file is there as well, and the store still asks nothing while the shared count is
    // 0.
    Write(".his", "history");
    StoreAll(page);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(Shared().m_wqConstituentCount, 4);
}

TEST_F(WqPages, SaveOptionsRemakesTheBedSeriesForANewBedMode)
{
    WQOpt page(&record);
    page.Init(controls);  // bed mode 1 at open
    Select(page, WQOpt::kCycle, 1);
    // Position 6 is option 7, which moves the bed from one series to seven.
    Select(page, WQOpt::kOption, 6);
    record.m_wqBedOrdinateCount = 2;
    SetSeries(L"WQBEDTIME", {0, 3600});
    for (int j = 0; j < 7; ++j)
        SetSeries(L"WQBED_" + std::to_wstring(j), {1.0 + j, 2.0 + j});
    EXPECT_TRUE(page.OnControl(WQOpt::kSaveOptions, controls));
    EXPECT_EQ(record.m_wqEutrophicationOption, 7);
    ASSERT_TRUE(Exists(".wq_bed"));
    EXPECT_EQ(Values(L"WQBED_6"), (std::vector<double>{7, 8}));
    EXPECT_TRUE(EnabledOf(page)[WQOpt::kBedRelease]);
    // The stale bed question must not come up: the bed file is made for the new mode as part of
    // the save.
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(WqPages, ConstantGroupsAndTheirEdits)
{
    Constants page(&record);
    page.Init(controls);
    EXPECT_EQ(controls.GetState(Constants::kGroup), 0);
    EXPECT_EQ(page.Rows().size(), 4u);
    EXPECT_EQ(page.Rows()[0][0], L"Nitrification Rate (/day)");
    EXPECT_EQ(controls.GetText(Constants::kFirstEdit), L"0.1");
    EXPECT_EQ(controls.GetState(Constants::kScale), 1);  // 6.5: "Medium Scale"
    EXPECT_FALSE(EnabledOf(page)[Constants::kScale]);
    // The group has four rows, so the fifth edit has nothing to show and is shut.
    EXPECT_FALSE(EnabledOf(page)[Constants::kFirstEdit + 4]);

    // The change of group stores the typed rate first.
    controls.SetText(Constants::kFirstEdit, L"0.3");
    Select(page, Constants::kGroup, 1);
    EXPECT_EQ(page.Rows().size(), 3u);
    EXPECT_EQ(controls.GetText(Constants::kFirstEdit), L"0.08");
    // Coming back to the group reads its values again, which shows that the typed 0.3 was kept and
    // not just left in the edit.
    Select(page, Constants::kGroup, 0);
    EXPECT_EQ(controls.GetText(Constants::kFirstEdit), L"0.3");

    // "Phosphate": one edit; the second is disabled like every unused one.
    Select(page, Constants::kGroup, 2);
    EXPECT_TRUE(EnabledOf(page)[Constants::kFirstEdit]);
    EXPECT_FALSE(EnabledOf(page)[Constants::kFirstEdit + 1]);
    // "Ratios": the oxygen/carbon ratio is shown only.
    Select(page, Constants::kGroup, 10);
    EXPECT_FALSE(EnabledOf(page)[Constants::kFirstEdit + 2]);
    EXPECT_EQ(controls.GetText(Constants::kFirstEdit + 2), L"2.667");

    // "DO-2": seven rows, two editable, the scale sets the other five.
    Select(page, Constants::kGroup, 7);
    EXPECT_EQ(page.Rows().size(), 7u);
    auto enabled = EnabledOf(page);
    EXPECT_TRUE(enabled[Constants::kScale]);
    EXPECT_TRUE(enabled[Constants::kFirstEdit + 1]);
    for (int k = 2; k <= 6; ++k)
        EXPECT_FALSE(enabled[Constants::kFirstEdit + k]) << k;
    Select(page, Constants::kScale, 0);
    // The five texts belong to edits 2 to 6 in order. The second of them, 22, is the critical
    // shear velocity and the last, 10, the dimensionless coefficient, as the record shows below.
    const wchar_t* small[] = {L"0.25", L"22", L"9", L"10", L"10"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(controls.GetText(Constants::kFirstEdit + 2 + k), small[k]);

    controls.SetText(Constants::kFirstEdit + 1, L"12");  // salinity, taken by the store
    StoreAll(page);
    EXPECT_DOUBLE_EQ(record.m_wqNitrificationRate, 0.3);
    EXPECT_DOUBLE_EQ(record.m_wqSalinity, 12);
    EXPECT_DOUBLE_EQ(record.m_wqCriticalShearVelocity, 22);
    EXPECT_DOUBLE_EQ(record.m_wqDimensionlessCoef, 10);
    ASSERT_TRUE(record.WriteWaterQualityConstants());
    CFFOrva2d_parameters fresh;
    PointAtCase(fresh);
    fresh.ReadWaterQualityConstants();
    EXPECT_DOUBLE_EQ(fresh.m_wqNitrificationRate, 0.3);
    EXPECT_DOUBLE_EQ(fresh.m_wqInverseReynolds, 10);

    // The scale list's choice at open follows the dimensionless coefficient.
    const std::pair<double, int> scales[] = {{5, 2}, {6.5, 1}, {10, 0}, {5.5, 0}};
    for (const auto& [coefficient, position] : scales) {
        record.m_wqDimensionlessCoef = coefficient;
        Constants opened(&record);
        opened.Init(controls);
        EXPECT_EQ(controls.GetState(Constants::kScale), position) << coefficient;
    }
}

TEST_F(WqPages, GrowthProfileMadeForTheEditor)
{
    std::vector<double> times;
    // While this object lives, the page's editor runs the function instead of a window, and its
    // return value is the user's answer. Runs counts how often the page opened it.
    orva::ScriptedDialog<CDLGContainer> editor([&](CDLGContainer& d) {
        EXPECT_EQ(d.m_caption, L"Growth Factor Of PHYTO");
        EXPECT_EQ(d.m_ordinateCount, 10);
        times = d.m_time->Values();
        EXPECT_EQ(d.m_value->Values(), std::vector<double>(10, 0.0));
        // Only the time series is shortened. The page takes the new row count from it, which is
        // why the box shows 4 afterwards.
        Resize(*d.m_time, 4);
        return orva::kDialogOk;
    });
    record.m_wqPhytoOrdinateCount = 10;
    Constants page(&record);
    page.Init(controls);
    EXPECT_TRUE(page.OnControl(Constants::kProfile, controls));
    EXPECT_EQ(editor.Runs(), 1);
    ASSERT_EQ(times.size(), 10u);
    // The page makes the missing series with one row an hour, so the tenth row is at 32400
    // seconds. The factors start at 0.
    EXPECT_EQ(times[9], 9 * 3600.0);
    EXPECT_EQ(controls.GetText(Constants::kOrdinates), L"4");
    StoreAll(page);
    EXPECT_EQ(record.m_wqPhytoOrdinateCount, 4);

    // A negative count is refused before the editor opens, so the number of runs stays at 1.
    controls.SetText(Constants::kOrdinates, L"-1");
    EXPECT_FALSE(page.OnControl(Constants::kProfile, controls));
    EXPECT_EQ(editor.Runs(), 1);
}

TEST_F(WqPages, InitialConcentrationsFollowTheStates)
{
    SetSeries(L"WQINICON", {5, 6, 7, 8, 0, 0, 0, 0});
    record.m_wqConstituentState = {0, 0, 0, 0, 1, 1, 0, 0};
    CWQDLGICModel page(&record);
    page.Init(controls);
    auto enabled = EnabledOf(page);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(enabled[CWQDLGICModel::kFirstConcentration + i], i == 4 || i == 5) << i;
    // The values are packed in the order of the active constituents and not by slot: slot 4 is the
    // first active one and shows value 0, which is 5, and slot 5 shows value 1, which is 6.
    EXPECT_EQ(controls.GetText(1279), L"5");
    EXPECT_EQ(controls.GetText(1280), L"6");
    EXPECT_EQ(controls.GetState(CWQDLGICModel::kUniform), 1);
    EXPECT_FALSE(enabled[CWQDLGICModel::kVaried]);
    controls.SetText(1280, L"9.5");
    StoreAll(page);
    // The edit changes only the second value. Those behind it belong to no active constituent and
    // are kept.
    EXPECT_EQ(Values(L"WQINICON"), (std::vector<double>{5, 9.5, 7, 8, 0, 0, 0, 0}));
    EXPECT_TRUE(page.OnControl(1279, controls));
    EXPECT_FALSE(page.OnControl(1277, controls));
    EXPECT_FALSE(page.OnControl(1278, controls));

    // Phytoplankton only: NH3, NO3, PO4 and PHYTO, and three prescribed loads.
    record.m_wqConstituentState = {2, 2, 2, 1, 0, 0, 0, 0};
    page.Init(controls);
    enabled = EnabledOf(page);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(enabled[CWQDLGICModel::kFirstConcentration + i], i < 4) << i;
    // The same packed column under other states: value 1 now belongs to nitrate, so the 9.5 typed
    // for DO shows up here.
    EXPECT_EQ(controls.GetText(1276), L"9.5");
    Profiles profiles(&record);
    profiles.Init(controls);
    // Only constituents in state 2 are listed, since those are the ones that need a load series.
    // Their number becomes the profile count.
    EXPECT_EQ(controls.Items(Profiles::kVariable),
              (std::vector<std::wstring>{L"Ammonia (NH3)", L"Nitrate (NO3)", L"Phosphate (PO4)"}));
    EXPECT_EQ(controls.GetState(Profiles::kVariable), 0);
    StoreAll(profiles);
    EXPECT_EQ(record.m_wqProfileCount, 3);

    // Options 6 and 7 prescribe nothing.
    record.m_wqConstituentState = {1, 1, 1, 1, 1, 1, 1, 1};
    profiles.Init(controls);
    EXPECT_TRUE(controls.Items(Profiles::kVariable).empty());
    EXPECT_FALSE(EnabledOf(profiles)[Profiles::kVariable]);
    EXPECT_FALSE(EnabledOf(profiles)[Profiles::kEditProfile]);
    StoreAll(profiles);
    EXPECT_EQ(record.m_wqProfileCount, 0);
}

TEST_F(WqPages, ProfileColumnsKeepTheSharedTimeLength)
{
    record.m_wqConstituentState = {2, 2, 2, 1, 0, 0, 0, 0};
    SetSeries(L"WQPROFILETIME", {0, 3600, 7200});
    SetSeries(L"WQPROFILE_0", {1, 2, 3});
    // This column starts shorter than the time series, so the page has to bring it to the common
    // length.
    SetSeries(L"WQPROFILE_1", {4});
    int rows = 0;
    orva::ScriptedDialog<CDLGContainer> editor([&](CDLGContainer& d) {
        rows = d.m_ordinateCount;
        EXPECT_EQ(d.m_caption, L"Nitrate (NO3)");
        EXPECT_EQ(d.m_valueHeader, L"Load (mg/l)");
        // Lengthening the shared time in one profile's editor must lengthen the other columns as
        // well.
        Resize(*d.m_time, 5);
        return orva::kDialogOk;
    });
    Profiles page(&record);
    page.Init(controls);
    // Setting the state is enough here: the button looks up the chosen position when it is
    // pressed.
    controls.SetState(Profiles::kVariable, 1);
    EXPECT_TRUE(page.OnControl(Profiles::kEditProfile, controls));
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(controls.GetText(Profiles::kProfileCount), L"5");
    // This column was not the one edited. It keeps its three values and gets two zeros, so every
    // row still has a value.
    EXPECT_EQ(Values(L"WQPROFILE_0"), (std::vector<double>{1, 2, 3, 0, 0}));
    EXPECT_EQ(Values(L"WQPROFILE_1").size(), 5u);
    StoreAll(page);
    EXPECT_EQ(record.m_wqProfileOrdinateCount, 5);
}

TEST_F(WqPages, SeriesControlsFollowTheOptions)
{
    const struct {
        int cycle, option, sediment;
        bool sedimentSeries, bed;
    } cases[] = {{1, 1, 1, false, true}, {2, 6, 3, true, true}, {2, 7, 2, false, true}, {2, 3, 3, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        record.m_wqSimulationCycle = c.cycle;
        record.m_wqEutrophicationOption = c.option;
        record.m_wqSedimentCondition = c.sediment;
        Profiles page(&record);
        page.Init(controls);
        auto enabled = EnabledOf(page);
        EXPECT_EQ(enabled[Profiles::kEditSediment], c.sedimentSeries);
        EXPECT_EQ(enabled[Profiles::kSedimentCount], c.sedimentSeries);
        EXPECT_EQ(enabled[Profiles::kEditBed], c.bed);
        EXPECT_EQ(enabled[Profiles::kBedCount], c.bed);
    }
}

TEST_F(WqPages, BedButtonMakesTheBedTable)
{
    struct Case {
        int option;
        int columns;
    };
    // Option 6 calls for one bed series and option 7 for seven.
    for (const Case c : {Case{6, 1}, Case{7, 7}}) {
        SCOPED_TRACE(c.option);
        record.m_wqSimulationCycle = 2;
        record.m_wqEutrophicationOption = c.option;
        // Removes what the first round made, so the button has to build the table again for the
        // second mode.
        for (int j = 0; j < 7; ++j)
            record.m_wqSeries->RemoveScalarField(L"WQBED_" + std::to_wstring(j));
        record.m_wqSeries->RemoveScalarField(L"WQBEDTIME");
        seams.messageBox.Clear();
        std::vector<std::wstring> names;
        orva::ScriptedDialog<CSeriesSheetModel> sheet([&](CSeriesSheetModel& m) {
            EXPECT_EQ(m.Kind(), 4);
            EXPECT_EQ(m.Caption(), Profiles::kBedCaption);
            names = m.SeriesNames();
            return orva::kDialogOk;
        });
        Profiles page(&record);
        page.Init(controls);
        // A count of 0 gives the message and a false result, and the sheet is not opened.
        controls.SetText(Profiles::kBedCount, L"0");
        EXPECT_FALSE(page.OnControl(Profiles::kEditBed, controls));
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, Profiles::kNoOrdinates);
        EXPECT_EQ(sheet.Runs(), 0);

        controls.SetText(Profiles::kBedCount, L"5");
        EXPECT_TRUE(page.OnControl(Profiles::kEditBed, controls));
        EXPECT_EQ(sheet.Runs(), 1);
        // The five times are an hour apart and the bed values start at 0.
        EXPECT_EQ(Values(L"WQBEDTIME"), (std::vector<double>{0, 3600, 7200, 10800, 14400}));
        EXPECT_EQ(Values(L"WQBED_0"), std::vector<double>(5, 0.0));
        EXPECT_EQ(record.m_wqSeries->GetScalarField(L"WQBED_1") != nullptr, c.columns == 7);
        // The sheet gets the time series as well as the bed columns, so 2 names for option 6 and 8
        // for option 7.
        EXPECT_EQ(names.size(), static_cast<std::size_t>(1 + c.columns));
        StoreAll(page);
        EXPECT_EQ(record.m_wqBedOrdinateCount, 5);
    }
}

TEST_F(WqPages, ClimateSeriesStartAsZerosAndCountsRefuseNegatives)
{
    std::vector<double> times;
    orva::ScriptedDialog<CDLGContainer> editor([&](CDLGContainer& d) {
        EXPECT_EQ(d.m_caption, L"Daily Light Intensity");
        EXPECT_EQ(d.m_timeHeader, L"Time (day)");
        times = d.m_time->Values();
        return orva::kDialogOk;
    });
    CWQDLGClimateTempModel page(&record);
    page.Init(controls);
    controls.SetText(CWQDLGClimateTempModel::kClimateCount, L"3");
    EXPECT_TRUE(page.OnControl(CWQDLGClimateTempModel::kEditClimate, controls));
    // Unlike the growth profile and the bed table, these times are not filled in hourly steps; all
    // three start at 0.
    EXPECT_EQ(times, (std::vector<double>{0, 0, 0}));
    controls.SetText(CWQDLGClimateTempModel::kAttenuation, L"0.4");
    StoreAll(page);
    EXPECT_EQ(record.m_wqClimateOrdinateCount, 3);
    EXPECT_DOUBLE_EQ(record.m_wqBackgroundLightAttenuation, 0.4);

    controls.SetText(CWQDLGClimateTempModel::kTemperatureCount, L"-2");
    EXPECT_FALSE(page.OnControl(CWQDLGClimateTempModel::kEditTemperature, controls));
    EXPECT_EQ(seams.messageBox.Texts().back(), orva::IntegerRangeMessage(0, 1000000));
    // The refusal comes before a series is made, so the record has no empty temperature column
    // afterwards.
    EXPECT_EQ(record.m_wqSeries->GetScalarField(L"WQTEMPTIME"), nullptr);
}

TEST_F(WqPages, DiffusivityMethodEnablesTheRatio)
{
    CWQDLGDifModel page(&record);
    page.Init(controls);
    EXPECT_FALSE(EnabledOf(page)[CWQDLGDifModel::kRatio]);
    // The ratio can be edited only with method 1; the record opens with the other method, which
    // shuts it.
    Select(page, CWQDLGDifModel::kMethod, 1);
    EXPECT_TRUE(EnabledOf(page)[CWQDLGDifModel::kRatio]);
    controls.SetText(CWQDLGDifModel::kRatio, L"2.5");
    StoreAll(page);
    EXPECT_EQ(record.m_wqDispersionMethod, 1);
    EXPECT_DOUBLE_EQ(record.m_wqDispersionRatio, 2.5);
}
