// The flow pages' models over scripted controls and the real record in a case folder:
// an untouched page stores what it was given, edits reach the files and read back, and
// the pages' rules and refusals.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datastore/field_set.h"
#include "parameters/bed_roughness_page.h"
#include "parameters/series_columns.h"
#include "parameters/series_container.h"
#include "parameters/simulation_page.h"
#include "parameters/wind_page.h"
#include "platform/text_reader.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

// The files the flow sheet writes.
const char* const kFlowFiles[] = {".flw_pmt", ".nm_pmt", ".sm_pmt", ".ph_pmt", ".b90", ".sed_pmt", ".wind"};

// Fixture that carries a record from file to page and back: its helpers write the flow files, take
// their text, run a page without edits and load a second record from the same folder.
class FlowPages : public ParameterCase {
protected:
    void WriteFlowFiles(CFFOrva2d_parameters& r)
    {
        // The three writers together refresh the files that Snapshot compares; without them after
        // a Store, a test would compare old text.
        int noModules = 0;
        r.WriteFlowParameters();
        r.WriteAllFiles(&noModules);
        r.WriteWindFile();
    }
    std::vector<std::string> Snapshot()
    {
        // The order follows kFlowFiles, so two snapshots compare as whole vectors and a difference
        // shows at the index of its file.
        std::vector<std::string> files;
        for (const char* extension : kFlowFiles)
            files.push_back(Read(extension));
        return files;
    }
    // Init, fetch and store, as a page opened and left untouched under OK.
    void Untouched(IParameterPageModel& page)
    {
        // The order is fixed: Init fills the controls from the record, Fetch takes them into the
        // model and Store puts the model into the record. A failed ASSERT returns from this helper
        // alone, so the caller goes on.
        page.Init(controls);
        ASSERT_TRUE(page.Fetch(controls));
        ASSERT_EQ(page.Store(), 1);
    }
    std::unique_ptr<CFFOrva2d_parameters> ReadBack()
    {
        // The new record must be pointed at the case folder before it reads. Using a second record
        // keeps the members of the edited one from hiding a writer or reader that drops a value.
        auto fresh = std::make_unique<CFFOrva2d_parameters>();
        PointAtCase(*fresh);
        fresh->ReadAllFiles();
        return fresh;
    }

    orva::ScriptedControls controls;
};

// Records the page models are opened on: the defaults, and stored values off the defaults.
void Unusual(CFFOrva2d_parameters& r)
{
    // Turbulence code 5 sits at list position 2, so it would change if a page stored the position
    // itself. The 250 likewise has to survive both a check box and a text box.
    r.m_turbulenceOption = 5;
    r.m_quasiSteadyOption = 250;
    r.m_useUserStartTime = 1;
    r.m_userStartTime = 30;
    r.m_upstreamWaterSurfaceAssignment = 2;
    r.m_iterationMethod = 3;
    r.m_historyOutput = 7;
    r.m_bedRoughnessOption = 4;
    r.m_roughnessOption = 0;
    r.m_roughnessCalculationMethod = 2;
    r.m_d50 = 0.002;
    r.m_gravity = 9.81;
    r.m_windMode = 1;
    r.m_windVelocityU = 3.5;
    r.m_airDensity = 1.25;
}

}

TEST_F(FlowPages, UntouchedPagesStoreWhatTheyWereGiven)
{
    const std::vector<std::function<void(CFFOrva2d_parameters&)>> records = {[](CFFOrva2d_parameters&) {},
                                                                           Unusual};
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        CFFOrva2d_parameters r;
        PointAtCase(r);
        records[i](r);
        WriteFlowFiles(r);
        // The baseline is taken after a first write, so the later comparison shows what the pages
        // changed and not what the writers normalise by themselves.
        const auto before = Snapshot();
        CSimulationPmtModel simulation(&r);
        CBedRoughnessPmtModel roughness(&r);
        CGeneralPmtModel advanced(&r);
        CWindPmtModel wind(&r);
        // The four pages work on the one record in turn, so a page that disturbs a member
        // belonging to another is caught by the same comparison.
        for (IParameterPageModel* page : std::initializer_list<IParameterPageModel*>{&simulation, &advanced, &wind,
                                                                                      &roughness})
            Untouched(*page);
        WriteFlowFiles(r);
        EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(FlowPages, EditsReachTheFilesAndReadBack)
{
    CSimulationPmtModel simulation(&record);
    simulation.Init(controls);
    controls.SetText(1122, L"3600");
    controls.SetText(1123, L"0.5");
    // Notifying the page of the step box recomputes the total: 3600 / 0.5 = 7200.
    EXPECT_TRUE(simulation.OnControl(1123, controls));
    EXPECT_EQ(controls.GetText(1607), L"7200");
    // The member is an integer, so 12.7 is cut to 12 and not rounded to 13.
    controls.SetText(1791, L"12.7");
    controls.SetState(1342, 3);  // "For Wind-Driven Flow"
    // The box must be checked for the 40 to count; unchecked, the member would be stored as 0.
    controls.SetState(1343, 1);
    simulation.OnControl(1343, controls);
    controls.SetText(1344, L"40");
    controls.SetText(1229, L"0.02");
    controls.SetState(1943, 1);
    controls.SetState(1280, 1);
    ASSERT_TRUE(simulation.Fetch(controls));
    ASSERT_EQ(simulation.Store(), 1);
    // Store itself carries the critical depth into the shared minimum depth, before these edits
    // are written to a file.
    EXPECT_DOUBLE_EQ(Shared().m_minDepth, 0.02);

    CGeneralPmtModel advanced(&record);
    advanced.Init(controls);
    controls.SetText(1120, L"9.81");
    ASSERT_TRUE(advanced.Fetch(controls));
    advanced.Store();

    CWindPmtModel wind(&record);
    wind.Init(controls);
    controls.SetState(1330, 1);
    controls.SetText(1334, L"4.5");
    controls.SetText(1331, L"0.002");
    ASSERT_TRUE(wind.Fetch(controls));
    wind.Store();

    WriteFlowFiles(record);
    auto back = ReadBack();
    EXPECT_DOUBLE_EQ(back->m_simulationTime, 3600);
    EXPECT_DOUBLE_EQ(back->m_timeStep, 0.5);
    EXPECT_EQ(back->m_historyOutput, 12);
    EXPECT_EQ(back->m_turbulenceOption, 3);
    EXPECT_EQ(back->m_quasiSteadyOption, 40);
    EXPECT_DOUBLE_EQ(back->m_criticalDepth, 0.02);
    EXPECT_EQ(back->m_upstreamWaterSurfaceAssignment, 2);
    EXPECT_EQ(back->m_iterationMethod, 2);
    EXPECT_DOUBLE_EQ(back->m_gravity, 9.81);
    EXPECT_EQ(back->m_windMode, 1);
    EXPECT_DOUBLE_EQ(back->m_windVelocityU, 4.5);
    EXPECT_DOUBLE_EQ(back->m_windDragCoefficient, 0.002);
}

TEST_F(FlowPages, TurbulenceListPositionsAndCodes)
{
    struct Case {
        int stored, position, storedAgain;
    };
    // Each row is the stored code, the list position it opens at and the code stored again. Code 5
    // opens at 2 and code 3 at 3, so positions cannot be computed from codes. Code 4 opens at the
    // entry of code 3 and comes back as 3.
    const Case cases[] = {{1, 0, 1}, {2, 1, 2}, {5, 2, 5}, {3, 3, 3}, {7, 4, 7}, {4, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        record.m_turbulenceOption = c.stored;
        CSimulationPmtModel page(&record);
        page.Init(controls);
        EXPECT_EQ(controls.GetState(1342), c.position);
        ASSERT_TRUE(page.Fetch(controls));
        page.Store();
        EXPECT_EQ(record.m_turbulenceOption, c.storedAgain);
        // "K-Epsilon Model" has no viscosity coefficient.
        page.OnControl(1342, controls);
        // Enables()[0] is the viscosity coefficient box, 1125. The notification above brings it up
        // to date, and among these rows position 2 alone turns it off.
        EXPECT_EQ(page.Enables()[0], (std::pair<int, bool>{1125, c.position != 2}));
    }
}

// Text that is no number fails in Fetch, and a number that is too small fails in Store. Either way
// one message appears, the focus goes to the step box and the record keeps both its time and its
// step.
TEST_F(FlowPages, TimeStepsAtOrBelowTheSmallestAreRefusedAndBadNumbersChangeNothing)
{
    struct Case {
        const wchar_t* timeStep;
        bool exchanged;
    };
    // The flag is the result expected from Fetch. 1e-16 is above zero yet refused, so the bound is
    // not plain zero; "0.1x" shows that a number with trailing text is not taken in part.
    const Case cases[] = {{L"1e-16", true}, {L"0", true}, {L"-1", true}, {L"", false}, {L"0.1x", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(orva::Narrow(c.timeStep));
        seams.messageBox.Clear();
        CSimulationPmtModel page(&record);
        page.Init(controls);
        controls.SetText(1122, L"500");
        controls.SetText(1123, c.timeStep);
        ASSERT_EQ(page.Fetch(controls), c.exchanged);
        if (c.exchanged) {
            EXPECT_EQ(page.Store(), 0);
        }
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        if (c.exchanged) {
            EXPECT_EQ(seams.messageBox.Calls()[0].text, L"The time step must be greater than 0.");
            EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Time Step");
        } else {
            EXPECT_EQ(seams.messageBox.Calls()[0].text, orva::kNumberMessage);
        }
        EXPECT_EQ(controls.FocusedControl(), 1123);
        // The 500 typed for the time is valid, yet the record keeps 100: Store checks the step
        // before it changes the time.
        EXPECT_DOUBLE_EQ(record.m_simulationTime, 100);
        EXPECT_DOUBLE_EQ(record.m_timeStep, 0.01);
    }
    // Typing that empties a box shows no message; the total keeps its last text.
    seams.messageBox.Clear();
    CSimulationPmtModel page(&record);
    page.Init(controls);
    const std::wstring total = controls.GetText(1607);
    // A step of 0 gives no usable total and an empty box gives no number, so both notifications
    // leave 1607 as Init filled it. Refusal with a message waits for Fetch or Store.
    controls.SetText(1123, L"0");
    page.OnControl(1123, controls);
    controls.SetText(1123, L"");
    page.OnControl(1123, controls);
    EXPECT_EQ(controls.GetText(1607), total);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

// The count is the time divided by the step. Store accepts a whole count, asks about a fraction,
// and refuses a count that is not finite even when the queued answer is yes.
TEST_F(FlowPages, AFractionOfAStepIsAskedAboutAndACountNoNumberHoldsIsRefused)
{
    const struct {
        const wchar_t* time;
        const wchar_t* step;
        int answer;           // to the question, when one is asked
        const wchar_t* text;  // the message, empty for none
        bool stored;
    } cases[] = {
        {L"3600", L"0.5", orva::kAnswerYes, L"", true},
        {L"0.3", L"0.1", orva::kAnswerYes, L"", true},  // 2.9999999999999996 by the division
        {L"3600", L"7200", orva::kAnswerYes,
         L"Total Time Steps 0.5 is not a whole number of steps.\nKeep the simulation time and the time step?", true},
        {L"3600", L"7200", orva::kAnswerNo,
         L"Total Time Steps 0.5 is not a whole number of steps.\nKeep the simulation time and the time step?", false},
        {L"1e308", L"1e-10", orva::kAnswerYes, L"Total Time Steps is not a finite number: please enter a longer time step.",
         false},
        // A large finite time is taken as it stands: no range is made up for it.
        {L"1e308", L"1", orva::kAnswerYes, L"", true},
    };
    // 0.3 / 0.1 falls just under 3 and still passes as whole, so the check needs a small
    // tolerance. 3600 / 7200 = 0.5 raises the question. 1e308 / 1e-10 exceeds the largest double
    // and becomes infinite, while 1e308 / 1 stays finite and passes.
    for (const auto& c : cases) {
        SCOPED_TRACE(orva::Narrow(std::wstring(c.time) + L" / " + c.step));
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(c.answer);
        CFFOrva2d_parameters r;
        PointAtCase(r);
        CSimulationPmtModel page(&r);
        page.Init(controls);
        // The controls outlive each pass, so focus left at 1123 by an earlier refusal is cleared
        // first.
        controls.Focus(0);
        controls.SetText(1122, c.time);
        controls.SetText(1123, c.step);
        page.OnControl(1123, controls);
        ASSERT_TRUE(page.Fetch(controls));
        EXPECT_EQ(page.Store(), c.stored ? 1 : 0);
        if (*c.text) {
            ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
            EXPECT_EQ(seams.messageBox.Calls()[0].text, c.text);
            EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Time Step");
        } else {
            EXPECT_TRUE(seams.messageBox.Calls().empty());
        }
        // Parsing the same text gives a value fit for an exact comparison. A refused step leaves
        // the record at its default 0.01, which equals none of the steps in the table.
        double step = 0;
        ASSERT_TRUE(orva::ParseDouble(orva::Narrow(c.step), step));
        EXPECT_EQ(r.m_timeStep == step, c.stored);
        if (!c.stored) {
            EXPECT_EQ(controls.FocusedControl(), 1123);
        }
    }
}

TEST_F(FlowPages, QuasiSteadyStepsCountOnlyWhileChecked)
{
    // Zero in the record means unchecked. The box then shows 1 and is disabled, so it already
    // holds a valid count when the user checks it.
    record.m_quasiSteadyOption = 0;
    CSimulationPmtModel page(&record);
    page.Init(controls);
    EXPECT_EQ(controls.GetText(1344), L"1");
    EXPECT_EQ(page.Enables()[1], (std::pair<int, bool>{1344, false}));
    controls.SetState(1343, 1);
    page.OnControl(1343, controls);
    EXPECT_EQ(page.Enables()[1], (std::pair<int, bool>{1344, true}));
    // Clearing the check replaces this out-of-range count with 1, so the disabled box cannot make
    // Fetch fail. The valid 500 typed later stays out of the record too, since unchecked means 0.
    controls.SetText(1344, L"2000000");
    controls.SetState(1343, 0);
    page.OnControl(1343, controls);
    EXPECT_EQ(controls.GetText(1344), L"1");  // out of 1 to 1000000
    controls.SetText(1344, L"500");
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    EXPECT_EQ(record.m_quasiSteadyOption, 0);
}

TEST_F(FlowPages, RoughnessSourceKindAndMethodFollowTheControls)
{
    record.m_bedRoughnessOption = 4;
    // A D50 of 0 is shown as 0.0001, and after the stores below the record holds the shown value.
    record.m_d50 = 0;
    CBedRoughnessPmtModel page(&record);
    page.Init(controls);
    EXPECT_EQ(controls.GetState(1557), 1);
    EXPECT_EQ(controls.GetState(1556), 0);
    EXPECT_EQ(controls.GetState(1559), 1);  // "van Rijn (1986)"
    EXPECT_EQ(controls.GetText(1561), L"0.0001");
    for (const auto& [id, enabled] : page.Enables())
        EXPECT_EQ(enabled, id != 1558) << id;

    struct Step {
        int control;
        int state;  // the selection or check the user makes first
        int formula, method;
    };
    // The steps build on each other, since page and controls are kept between them. Formula -1
    // goes with method 0, the value from the geometry file. List entry 3 sets both members to 3,
    // whereas entry 1 sets the method and keeps formula 4.
    const Step steps[] = {
        {1564, 1, 4, 1},   // "D90" moves nothing else
        {1564, 0, -1, 0},  // "Use the value in *.geo file"
        {1564, 3, 3, 3},   // "Wu and Wang (1999)"
        {1556, 1, -1, 0},
        {1559, 1, 4, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.control) + " " + std::to_string(s.state));
        controls.SetState(s.control, s.state);
        EXPECT_TRUE(page.OnControl(s.control, controls));
        ASSERT_TRUE(page.Fetch(controls));
        page.Store();
        EXPECT_EQ(record.m_bedRoughnessOption, s.formula);
        EXPECT_EQ(record.m_roughnessCalculationMethod, s.method);
    }
    EXPECT_DOUBLE_EQ(record.m_d50, 0.0001);
    controls.SetState(1558, 1);
    controls.SetState(1930, 1);
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    EXPECT_EQ(record.m_roughnessOption, 0);  // roughness height
    EXPECT_EQ(record.m_convertRoughnessInGeo, 1);
}

TEST_F(FlowPages, WindKindEnablesItsControlsAndCountsStayInRange)
{
    CWindPmtModel page(&record);
    page.Init(controls);  // the record's mode 0: no wind
    for (const auto& [id, enabled] : page.Enables())
        EXPECT_FALSE(enabled) << id;
    controls.SetState(1330, 2);
    EXPECT_FALSE(page.OnControl(1330, controls));  // a kind alone does not mark the page
    for (const auto& [id, enabled] : page.Enables())
        EXPECT_TRUE(enabled) << id;
    EXPECT_TRUE(page.OnControl(1337, controls));

    // One count is just below 0, the other just past a million. 1337 goes back to 0 before 1976
    // gets the bad count; otherwise the first box could cause the second refusal.
    for (const wchar_t* count : {L"-1", L"1000001"}) {
        seams.messageBox.Clear();
        controls.SetText(1337, count);
        EXPECT_FALSE(page.Fetch(controls));
        EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
        controls.SetText(1337, L"0");
        controls.SetText(1976, count);
        EXPECT_FALSE(page.Fetch(controls));
        controls.SetText(1976, L"0");
    }
}

TEST_F(FlowPages, SeriesButtonsEditTheRecordsSeriesAndTheCountFollows)
{
    CWindPmtModel page(&record);
    page.Init(controls);
    controls.SetState(1330, 2);
    page.OnControl(1330, controls);
    // The count typed here becomes the length of the series made when an editor opens.
    controls.SetText(1337, L"3");
    // Cancel: the series made for the editor stay, nothing else changes.
    {
        // The lambda runs in place of the editor window and returns the button pressed. The block
        // ends this script's lifetime before the next one is built.
        orva::ScriptedDialog<CDLGContainer> editor([](CDLGContainer& c) {
            EXPECT_EQ(c.m_caption, L"X Velocity (m/s)");
            EXPECT_EQ(c.m_timeHeader, L"Time (sec)");
            EXPECT_EQ(c.m_valueHeader, L"Velocity (m/s)");
            EXPECT_EQ(c.m_ordinateCount, 3);
            EXPECT_EQ(c.m_columnCount, 2);
            return orva::kDialogCancel;
        });
        EXPECT_FALSE(page.OnControl(1338, controls));
        EXPECT_EQ(editor.Runs(), 1);
    }
    CWHScalarField* time = parameter_io::FindSeries(*record.m_windSeries, L"WINDTIME");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(parameter_io::SeriesLength(*time), 3);
    // With three rows, a last time of 7200 seconds fits hourly spacing from zero: 0, 3600, 7200.
    EXPECT_DOUBLE_EQ(parameter_io::SeriesValue(*time, 2), 7200);
    // A V series of another length is cut to the edited length after OK.
    parameter_io::RecreateSeries(*record.m_windSeries, L"WIND_V", 5);
    {
        orva::ScriptedDialog<CDLGContainer> editor([](CDLGContainer& c) {
            parameter_io::SetSeriesValue(*c.m_value, 1, 2.5);
            return orva::kDialogOk;
        });
        EXPECT_TRUE(page.OnControl(1339, controls));
    }
    EXPECT_EQ(controls.GetText(1337), L"3");
    CWHScalarField* v = parameter_io::FindSeries(*record.m_windSeries, L"WIND_V");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(parameter_io::SeriesLength(*v), 3);
    EXPECT_DOUBLE_EQ(parameter_io::SeriesValue(*v, 1), 2.5);
    // No more rows stored than the shortest series holds.
    controls.SetText(1337, L"8");
    ASSERT_TRUE(page.Fetch(controls));
    page.Store();
    // Eight rows were asked for but the series hold 3, so Store cuts the count; a larger one would
    // reach past their ends.
    EXPECT_EQ(record.m_windOrdinateCount, 3);

    // Rain: made with the count shown, edited in place.
    controls.SetText(1976, L"2");
    {
        orva::ScriptedDialog<CDLGContainer> editor([](CDLGContainer& c) {
            EXPECT_EQ(c.m_caption, L"Intensity (m/s)");
            EXPECT_EQ(c.m_valueHeader, L"Intensity (m/s)");
            parameter_io::SetSeriesValue(*c.m_value, 0, 1e-6);
            return orva::kDialogOk;
        });
        EXPECT_TRUE(page.OnControl(1340, controls));
    }
    CWHScalarField* rain = parameter_io::FindSeries(*record.m_rainSeries, L"Rain_Intensity");
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(parameter_io::SeriesLength(*rain), 2);
    EXPECT_DOUBLE_EQ(parameter_io::SeriesValue(*rain, 0), 1e-6);
}
