// The simulation wizard's checklist on case folders made here: the status of every step
// by its rule, names that would be patterns, the boundary strings counted, the
// instructions and the rows of each kind.
#include <gtest/gtest.h>

#include <filesystem>

#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "project/wizard_model.h"
#include "project/wizard_steps.h"
#include "tests/support/temp_folder.h"

namespace {

using Statuses = std::vector<std::wstring>;
// Expected statuses use these short names so that a whole checklist fits on one line. A step that
// carries no status is an empty string, like the run step that ends each kind's list.
constexpr const wchar_t* A = L"Available";
constexpr const wchar_t* M = L"Missing";

// Every StatusesOf() call builds the checklist with a new model, from the global data and the
// files on disk at that moment. A test can therefore add or remove a file or change a global
// between two calls, with no state of an earlier model in the way.
class WizardStepsTest : public testing::Test {
protected:
    // A project named `name` in the temporary folder with its case folder "Case-1".
    void Project(const std::string& name)
    {
        projectName = name;
        g.m_projectKey = orva::Widen(folder / name);
        g.m_caseName = L"Case-1";
        orva::MakeDirectories(CaseFolder());
    }
    // Stays at "Case-1" even when a test changes g.m_caseName, so files keep going into the first
    // case's folder.
    std::string CaseFolder() const { return folder / (projectName + "_Case-1"); }
    void CaseFile(const std::string& name) const { folder.WriteFile(projectName + "_Case-1/" + name, "x\n"); }
    Statuses StatusesOf(int kind, const wizard::Counts& counts = {}) const
    {
        CWizardModel model;
        model.m_kind = kind;
        model.SetCounts(counts);
        Statuses statuses;
        for (const CWizardModel::Row& row : model.UpdateStepList(g))
            statuses.push_back(row.status);
        return statuses;
    }

    orva::test::TempFolder folder;
    CGlobalDataOwner global;
    // Bound to what global hands out, so global has to be declared above it: members are
    // initialised in order of declaration.
    CGlobalData& g = global.Get();
    std::string projectName;
};

}

TEST_F(WizardStepsTest, StatusOfEachFileRule)
{
    // Whole lists are compared, so a file that moved a wrong step would show as well. Flow step 1
    // is available even with an empty folder.
    Project("river");
    // Nothing in the case folder; the bed-sample count starts at 1.
    EXPECT_EQ(StatusesOf(wizard::kFlow), (Statuses{A, M, M, L""}));
    EXPECT_EQ(StatusesOf(wizard::kSediment), (Statuses{M, M, M, M, M, L"", L""}));
    EXPECT_EQ(StatusesOf(wizard::kWaterQuality), (Statuses{M, M, M, L""}));
    EXPECT_EQ(StatusesOf(wizard::kChemical), (Statuses{M, M, M, M, L""}));

    // Physical parameters alone stand for the flow parameters.
    CaseFile("river.ph_pmt");
    EXPECT_EQ(StatusesOf(wizard::kFlow), (Statuses{A, A, M, L""}));
    std::filesystem::remove(CaseFolder() + "/river.ph_pmt");
    CaseFile("river.flw_pmt");
    CaseFile("river.nsg");
    EXPECT_EQ(StatusesOf(wizard::kFlow), (Statuses{A, A, A, L""}));

    CaseFile("river.sed_pmt");
    CaseFile("river.his");
    CaseFile("river.wq_opt");
    // Of the three new files only ".sed_pmt" counts here, at step 2. The ".his" file does not help
    // step 1, which wants a flow run result.
    EXPECT_EQ(StatusesOf(wizard::kSediment), (Statuses{M, A, M, M, M, L"", L""}));
    // The history file serves step 1 of both water quality and chemical; ".wq_opt" serves step 2
    // of water quality alone, and chemical waits for ".ch_opt".
    EXPECT_EQ(StatusesOf(wizard::kWaterQuality), (Statuses{A, A, M, L""}));
    EXPECT_EQ(StatusesOf(wizard::kChemical), (Statuses{A, M, M, M, L""}));
    CaseFile("river.ch_opt");
    EXPECT_EQ(StatusesOf(wizard::kChemical), (Statuses{A, A, M, M, L""}));

    // Another case's files do not count.
    g.m_caseName = L"Case-2";
    EXPECT_EQ(StatusesOf(wizard::kFlow), (Statuses{A, M, M, L""}));
}

TEST_F(WizardStepsTest, StatusOfTheSharedStateAndTheCounts)
{
    Project("river");
    // The bed samples are the loaded case's, not the shared count, which starts at 1.
    ASSERT_EQ(g.m_bedSampleCount, 1);
    EXPECT_EQ(StatusesOf(wizard::kSediment), (Statuses{M, M, M, M, M, L"", L""}));
    EXPECT_EQ(StatusesOf(wizard::kSediment, {0, 0, 0, 2}), (Statuses{M, M, M, M, A, L"", L""}));
    // Either boundary name is enough for both step 3 and step 4. It is cleared again below so that
    // each name is tried without the other; neither file exists on disk.
    g.m_bedLoadBoundaryFile = L"inlet.bbc";
    EXPECT_EQ(StatusesOf(wizard::kSediment), (Statuses{M, M, A, A, M, L"", L""}));
    g.m_bedLoadBoundaryFile.clear();
    g.m_suspendedLoadBoundaryFile = L"inlet.sbc";
    EXPECT_EQ(StatusesOf(wizard::kSediment), (Statuses{M, M, A, A, M, L"", L""}));

    // The first count belongs to water quality step 3 and does nothing for chemical, which takes
    // the second count for its step 3 and the third for step 4.
    EXPECT_EQ(StatusesOf(wizard::kWaterQuality, {1, 0, 0}), (Statuses{M, M, A, L""}));
    EXPECT_EQ(StatusesOf(wizard::kChemical, {1, 0, 0}), (Statuses{M, M, M, M, L""}));
    EXPECT_EQ(StatusesOf(wizard::kChemical, {0, 2, 0}), (Statuses{M, M, A, M, L""}));
    EXPECT_EQ(StatusesOf(wizard::kChemical, {0, 0, 1}), (Statuses{M, M, M, A, L""}));
}

TEST_F(WizardStepsTest, FlowRunResultsAreFoundByListingTheCaseFolder)
{
    Project("river");
    // A name counts when it begins with the project name, has "Run" somewhere after it and ends in
    // ".flw". "river_Run-1(0).flw_pmt" fails by its ending alone and "Run_river.flw" by its
    // beginning.
    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"river_Run-1(0).flw", true},
        {"RIVER_run-2(1).FLW", true},   // without regard to case, as the file search did
        {"riverRun.flw", true},
        {"river.flw", false},            // no "Run" after the project name
        {"river_Run-1(0).flw_pmt", false},
        {"river_Run-1(0).sdm", false},
        {"lake_Run-1(0).flw", false},    // another project's name
        {"Run_river.flw", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CaseFile(c.name);
        EXPECT_EQ(StatusesOf(wizard::kSediment)[0], c.found ? A : M);
        // Without this, a matching file of one row would make the later rows read as available.
        std::filesystem::remove(CaseFolder() + "/" + c.name);
    }
    // A folder of that name is no result file.
    orva::MakeDirectories(CaseFolder() + "/river_Run-1(0).flw");
    EXPECT_EQ(StatusesOf(wizard::kSediment)[0], M);
}

TEST_F(WizardStepsTest, ProjectNamesWithPatternCharactersFindOnlyTheirOwnFiles)
{
    Project("r*v[ab]?");
    // Files a pattern made of the name would match.
    CaseFile("river.flw_pmt");
    // Read as a pattern, the project name would take this one: * stands for "X", [ab] for "a" and
    // ? for "1".
    CaseFile("rXva1.nsg");
    CaseFile("river_Run-1(0).flw");
    CaseFile("rivaX.his");
    EXPECT_EQ(StatusesOf(wizard::kFlow), (Statuses{A, M, M, L""}));
    EXPECT_EQ(StatusesOf(wizard::kSediment)[0], M);
    EXPECT_EQ(StatusesOf(wizard::kWaterQuality)[0], M);

    // The same four endings under the project's exact name. The other files are still there, so
    // the change to available comes from these alone.
    CaseFile("r*v[ab]?.flw_pmt");
    CaseFile("r*v[ab]?.nsg");
    CaseFile("r*v[ab]?_Run-1(0).flw");
    CaseFile("r*v[ab]?.his");
    EXPECT_EQ(StatusesOf(wizard::kFlow), (Statuses{A, A, A, L""}));
    EXPECT_EQ(StatusesOf(wizard::kSediment)[0], A);
    EXPECT_EQ(StatusesOf(wizard::kWaterQuality)[0], A);
}

TEST_F(WizardStepsTest, WithoutAProjectOrACaseFolderFilesAreMissing)
{
    // No project open: nothing is looked for, not even in the working folder.
    g.m_projectKey.clear();
    // The empty stem marks that there is nowhere to look. With only an ending left, the search
    // would be for names such as ".flw_pmt" in the current folder.
    EXPECT_EQ(wizard::CaseFileStem(g), L"");
    EXPECT_EQ(StatusesOf(wizard::kFlow), (Statuses{A, M, M, L""}));
    EXPECT_EQ(StatusesOf(wizard::kSediment)[0], M);

    // A case folder that is not there (it cannot be listed).
    g.m_projectKey = orva::Widen(folder / "gone/river");
    EXPECT_EQ(StatusesOf(wizard::kSediment)[0], M);
    EXPECT_EQ(StatusesOf(wizard::kChemical), (Statuses{M, M, M, M, L""}));
}

TEST_F(WizardStepsTest, CaseFileStemIsTheCaseFolderAndTheProjectName)
{
    Project("river");
    // Changed after Project(), which created only the folder of Case-1: the stem is put together
    // from the names, whether or not the folder exists. A file's path is this stem plus its
    // ending, such as "river_Case-3/river.nsg".
    g.m_caseName = L"Case-3";
    EXPECT_EQ(wizard::CaseFileStem(g), orva::Widen(folder / "river_Case-3/river"));
}

TEST(WizardCounts, BoundaryStringsWithSeriesAndPointDischarges)
{
    EXPECT_EQ(wizard::CountBoundaryStrings(nullptr).wqInlets, 0);
    CWHDataSet data;
    wizard::Counts none = wizard::CountBoundaryStrings(&data);
    EXPECT_EQ(none.wqInlets + none.chInlets + none.pointDischarges, 0);

    data.AddNodeStringSet(L"WQBNDSTRING", 10);
    data.AddNodeStringSet(L"CHBNDSTRING", 11);
    data.AddNodeStringSet(L"POINTDISCHARGE", 6);
    // Fills one set with plain strings, exactly one string whose series set is empty, and strings
    // that hold a series. Only the last sort counts as an inlet.
    auto addStrings = [&](const wchar_t* set, int plain, int withSeries) {
        CWHBndNodeStringSet* strings = data.GetNodeStringSet(set);
        for (int k = 0; k < plain; ++k)
            strings->AddString();
        // A string with an empty series set, then strings holding a series.
        strings->AddString()->m_series = std::make_unique<CWHFieldSet>();
        for (int k = 0; k < withSeries; ++k) {
            CWHBndNodeString* s = strings->AddString();
            s->m_series = std::make_unique<CWHFieldSet>();
            s->m_series->AddScalarSeries(L"Time", 0, 3);
        }
    };
    // Four strings in each set, but different counts: 2 plain, 1 empty and 1 with a series give 1,
    // while 0, 1 and 3 give 3.
    addStrings(L"WQBNDSTRING", 2, 1);
    addStrings(L"CHBNDSTRING", 0, 3);
    // Point discharges are counted without any series, so two bare strings give 2.
    data.GetNodeStringSet(L"POINTDISCHARGE")->AddString();
    data.GetNodeStringSet(L"POINTDISCHARGE")->AddString();
    const wizard::Counts counts = wizard::CountBoundaryStrings(&data);
    EXPECT_EQ(counts.wqInlets, 1);
    EXPECT_EQ(counts.chInlets, 3);
    EXPECT_EQ(counts.pointDischarges, 2);
}

TEST(WizardSteps, RowsCommandsAndLastSteps)
{
    CGlobalDataOwner global;
    CWizardModel model;
    const std::vector<CWizardModel::Row> flow = model.UpdateStepList(global.Get());
    ASSERT_EQ(flow.size(), 4u);
    EXPECT_EQ(flow[0], (CWizardModel::Row{L"1", L"Set Flow Initial Conditions.", A, 0}));
    EXPECT_EQ(flow[2], (CWizardModel::Row{L"3", L"Set Inlet/Outlet Boundary Conditions.", M, 4}));
    EXPECT_EQ(flow[3], (CWizardModel::Row{L"4", L"Run Flow Simulations.", L"", 7}));

    // Both lists run in step order. In each kind the first command is 0 and the last is 32901 with
    // icon 7, the run step.
    const struct {
        int kind;
        std::vector<int> icons, commands;
    } kinds[] = {
        {wizard::kFlow, {0, 1, 4, 7}, {0, 32903, 32904, 32901}},
        {wizard::kSediment, {8, 2, 3, 4, 2, 6, 7}, {0, 32910, 32910, 32905, 32910, 32954, 32901}},
        {wizard::kWaterQuality, {8, 8, 4, 7}, {0, 33017, 32905, 32901}},
        {wizard::kChemical, {8, 8, 4, 5, 7}, {0, 33025, 32905, 33043, 32901}},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // LastStep() must agree with the number of rows: the loop below uses it as its bound and
        // dereferences what StepOf() returns.
        EXPECT_EQ(wizard::LastStep(k.kind), static_cast<int>(k.icons.size()));
        model.m_kind = k.kind;
        std::vector<int> icons, commands;
        for (const CWizardModel::Row& row : model.UpdateStepList(global.Get()))
            icons.push_back(row.icon);
        for (int s = 1; s <= wizard::LastStep(k.kind); ++s)
            commands.push_back(wizard::StepOf(k.kind, s)->command);
        EXPECT_EQ(icons, k.icons);
        EXPECT_EQ(commands, k.commands);
    }
    // The steps that show a variable first.
    EXPECT_STREQ(wizard::StepOf(wizard::kFlow, 1)->variable, L"Initial Water Surface");
    EXPECT_STREQ(wizard::StepOf(wizard::kSediment, 6)->variable, L"Bed Erodibility");
    EXPECT_EQ(wizard::StepOf(wizard::kSediment, 1)->variable, nullptr);
    EXPECT_EQ(wizard::StepOf(wizard::kFlow, 7), nullptr);
    EXPECT_EQ(wizard::StepOf(wizard::kFlow, 0), nullptr);

    // Any other kind: an empty list, and 7 steps for the buttons.
    model.m_kind = 4;
    EXPECT_TRUE(model.UpdateStepList(global.Get()).empty());
    // LastStep() answers 7 although the list is empty, so a step within that bound is no proof
    // that a row exists.
    EXPECT_EQ(wizard::LastStep(4), 7);
    EXPECT_EQ(wizard::LastStep(-1), 7);
    EXPECT_EQ(wizard::KindNames(), (std::vector<std::wstring>{L"Flow Simultation", L"Sediment Simultation",
                                                              L"Water Quality Simultation", L"Chemical Simultation"}));
}

TEST(WizardSteps, InstructionsOfEachKindAndStep)
{
    // Each row gives the number of lines in the whole instruction and one line in full, trailing
    // space included. A step appears several times where several of its lines are checked.
    const struct {
        int kind, step;
        int lines;
        std::wstring line;  // one of them, exactly
    } cases[] = {
        {wizard::kFlow, 1, 7, L"1. Set initial conditons for bed elevation, water surface level, and bed roughness."},
        {wizard::kFlow, 1, 7,
         L"4. Select 'Define a Rectangular Region' or 'Define a Polygon Region' on 'Simulation' toolbar. "},
        {wizard::kFlow, 1, 7,
         L"7. Select next variable from 'Initial Conditions' group at 'Variable View' panel and repeat from step 4. "},
        {wizard::kFlow, 2, 2, L"1.Select 'set flow paremeters...' in 'Simulation' menu."},
        {wizard::kFlow, 3, 4, L"1.Select 'Add Node String' in 'set boundary condition' submenu of 'Simulation' menu."},
        {wizard::kFlow, 4, 2, L"2.Or select the 3rd button on 'Simulation' toolbar."},
        {wizard::kSediment, 1, 1, L"1. Run a flow simulation first."},
        {wizard::kSediment, 2, 2, L"1.Select 'Set sediment paremeters...' in 'Simulation' menu."},
        {wizard::kSediment, 3, 2,
         L"2.On 'Boundary Conditions Files' page, create or edit the boundary files (*.sbc, *.bbc)."},
        {wizard::kSediment, 4, 2, L"2.At 'Sediment' group, import the *.sbc file or *.bbc file or both."},
        {wizard::kSediment, 5, 2, L"2.On 'Bed Samples' page, add and edit the bed samples."},
        {wizard::kSediment, 6, 7, L"4. Select 'Define a Rectangular Region' or 'Define a Polygon Region'. "},
        {wizard::kSediment, 6, 7,
         L"7. Select next variable from 'Mesh' group at 'Variable View' panel and repeat from step 4."},
        {wizard::kSediment, 7, 2, L"1.Select 'Run Simulations...' in 'Simulation' menu."},
        {wizard::kWaterQuality, 1, 2, L"2. Make sure to set the time interval for history file."},
        {wizard::kWaterQuality, 2, 1, L"1.Select 'set water quality paremeters...' in 'Simulation' menu."},
        {wizard::kWaterQuality, 3, 3, L"3.Select 'View/Edit Profiles...'."},
        {wizard::kWaterQuality, 4, 2, L"1.Select 'Run Simulations...' in 'Simulation' menu."},
        {wizard::kChemical, 1, 2, L"1. Run a flow simulation first."},
        {wizard::kChemical, 2, 1, L"1.Select 'Set chemical paremeters...' in 'Simulation' menu."},
        {wizard::kChemical, 3, 2,
         L"2.On 'Water Quality and Chemical' page, select 'View/Edit Profiles...' at 'Chemical' group."},
        {wizard::kChemical, 4, 3, L"2.Click two different nodes on the mesh to define a spill. "},
        {wizard::kChemical, 5, 2, L"2.Or select the 3rd button on 'Simulation' toolbar."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.step);
        CWizardModel model;
        model.m_kind = c.kind;
        model.m_step = c.step;
        model.ShowInstruction();
        EXPECT_EQ(model.m_instructionCaption, L"Instruction for Step-" + std::to_wstring(c.step));
        std::vector<std::wstring> lines;
        std::size_t start = 0;
        // Cuts the text at each newline and moves start to the character after it. The rest is
        // added after the loop, so a text with one newline inside gives two lines. A newline at
        // the very end would add an empty line and change the count.
        for (std::size_t cut; (cut = model.m_instruction.find(L'\n', start)) != std::wstring::npos; start = cut + 1)
            lines.push_back(model.m_instruction.substr(start, cut - start));
        lines.push_back(model.m_instruction.substr(start));
        EXPECT_EQ(static_cast<int>(lines.size()), c.lines);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << orva::Narrow(model.m_instruction);
    }
    // The run step reads alike in every kind, and so does the first step after a flow run.
    EXPECT_EQ(*wizard::InstructionOf(wizard::kFlow, 4), *wizard::InstructionOf(wizard::kChemical, 5));
    EXPECT_EQ(*wizard::InstructionOf(wizard::kSediment, 7), *wizard::InstructionOf(wizard::kWaterQuality, 4));
    EXPECT_EQ(*wizard::InstructionOf(wizard::kWaterQuality, 1), *wizard::InstructionOf(wizard::kChemical, 1));
    EXPECT_EQ(wizard::InstructionOf(wizard::kFlow, 5), nullptr);
    EXPECT_EQ(wizard::InstructionOf(4, 1), nullptr);
}
