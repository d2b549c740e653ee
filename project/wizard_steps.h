#pragma once
// The simulation wizard's checklist: the steps of each simulation kind with their icons,
// the rule that tells whether the case already holds what a step produces, the view
// command that performs the step, and the instruction shown for it. Files are tested on
// the case's file stem by their literal names; the flow results are found by listing the
// case folder, so a project name holding '*', '?' or '[' finds only its own files.
#include <span>
#include <string>
#include <vector>

class CGlobalData;
class CWHDataSet;

namespace wizard {

enum Kind : int { kFlow = 0, kSediment = 1, kWaterQuality = 2, kChemical = 3, kKindCount = 4 };

// What a step's "File Status" cell tests.
enum class Rule {
    None,                   // the cell stays empty
    Always,                 // always "Available"
    FlowParameters,         // ".flw_pmt" or ".ph_pmt"
    NodeStrings,            // ".nsg"
    FlowRunResult,          // a flow result of a run: project name, "Run" inside, ".flw"
    SedimentParameters,     // ".sed_pmt"
    SedimentBoundaryFiles,  // a suspended-load or bed-load boundary file was imported
    BedSamples,             // the bed-sample count is above 0
    FlowHistory,            // ".his"
    WaterQualityOptions,    // ".wq_opt"
    ChemicalOptions,        // ".ch_opt"
    WaterQualityInlets,     // the water-quality inlet count is above 0
    ChemicalInlets,         // the chemical inlet count is above 0
    PointDischarges,        // the point-discharge count is above 0
};

struct Step {
    const wchar_t* text;
    int icon;                  // index in the step list's image strip
    Rule rule;
    int command;               // view command that performs the step, 0 for none
    const wchar_t* variable;   // variable shown before the command, or null
};

inline constexpr int kIconCount = 9;
inline constexpr const wchar_t* kAvailable = L"Available";
inline constexpr const wchar_t* kMissing = L"Missing";

// The steps of a kind in order (empty for a kind outside 0..3).
std::span<const Step> StepsOf(int kind);
// The number of the last step of a kind; any other kind value counts as 7.
int LastStep(int kind);
// The step `step` (from 1) of `kind`, or null.
const Step* StepOf(int kind, int step);
// The entries of the kind combo box, in kind order.
const std::vector<std::wstring>& KindNames();

// The boundary strings the counted rules test.
struct Counts {
    int wqInlets = 0;         // "WQBNDSTRING" strings whose series set holds a series
    int chInlets = 0;         // the same for "CHBNDSTRING"
    int pointDischarges = 0;  // strings of "POINTDISCHARGE"
    int bedSamples = 0;       // the loaded case's bed samples, as its parameter record holds them
};
Counts CountBoundaryStrings(CWHDataSet* dataSet);

// The case folder (project key, "_", case name) and the project name within it; empty
// while no project is open.
std::wstring CaseFolder(const CGlobalData& g);
std::wstring CaseFileStem(const CGlobalData& g);
// Whether the case folder holds a file of the project name with "Run" after it and
// ending in ".flw" (all compared without regard to case).
bool HasFlowRunResult(const std::wstring& caseFolder, const std::wstring& projectName);

bool RuleHolds(Rule rule, const CGlobalData& g, const Counts& counts);
// "Available", "Missing", or empty for Rule::None.
std::wstring StatusOf(Rule rule, const CGlobalData& g, const Counts& counts);

// The instruction of (kind, step): its lines joined by line feeds; null when there is none.
const std::wstring* InstructionOf(int kind, int step);
std::wstring InstructionCaption(int step);

}
