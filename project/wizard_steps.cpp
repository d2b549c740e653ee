/*
 * Keeps the wizard's steps as constant tables, one for each kind, and answers questions about them
 * by kind and step number. For a status, StatusOf asks RuleHolds, which looks for a file of the
 * case, reads a file name kept in the global data or compares a count. Files are looked up at each
 * call, whereas the counts are as fresh as the caller's last gathering. The instructions sit in a
 * separate map under the same kind and step numbers.
 */
#include "project/wizard_steps.h"

#include <map>
#include <utility>

#include "datastore/data_set.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/path_functions.h"
#include "platform/number_format.h"
#include "platform/paths.h"

namespace wizard {

namespace {

constexpr int kRunSimulation = 32901, kSetFlowParameters = 32903, kAddNodeString = 32904,
              kSelectNodeString = 32905, kSetSedimentParameters = 32910, kRectangularRegion = 32954,
              kSetWaterQualityParameters = 33017, kSetChemicalParameters = 33025, kAddPointDischarge = 33043;
// Any kind without steps of its own.
constexpr int kOtherKindLastStep = 7;

// A row's position is its step number, so inserting or moving a row shifts the steps after it, and
// the keys in Instructions have to be renumbered to match.
constexpr Step kFlowSteps[] = {
    {L"Set Flow Initial Conditions.", 0, Rule::Always, 0, display_name::kInitialWaterSurface},
    {L"Set Flow Parameters.", 1, Rule::FlowParameters, kSetFlowParameters, nullptr},
    {L"Set Inlet/Outlet Boundary Conditions.", 4, Rule::NodeStrings, kAddNodeString, nullptr},
    {L"Run Flow Simulations.", 7, Rule::None, kRunSimulation, nullptr},
};
// Steps 3 and 4 share one rule, so a name for either boundary file marks both as Available. Step 1
// has neither a command nor a variable, so this table gives the view nothing to perform for it.
constexpr Step kSedimentSteps[] = {
    {L"Run Flow Simulation.", 8, Rule::FlowRunResult, 0, nullptr},
    {L"Define Size Classes and Set Sediment Parameters.", 2, Rule::SedimentParameters, kSetSedimentParameters,
     nullptr},
    {L"Set Sediment Boundary Condition Files.", 3, Rule::SedimentBoundaryFiles, kSetSedimentParameters, nullptr},
    {L"Set Sediment Inlet Boundary Condition.", 4, Rule::SedimentBoundaryFiles, kSelectNodeString, nullptr},
    {L"Set Sediment Bed Samples.", 2, Rule::BedSamples, kSetSedimentParameters, nullptr},
    {L"Set Bed Material Properties.", 6, Rule::None, kRectangularRegion, display_name::kBedErodibility},
    {L"Run Sediment Simulations.", 7, Rule::None, kRunSimulation, nullptr},
};
// The flow step here tests the history file, not a flow result: a case with a .flw file of a run
// but no .his file still shows Missing.
constexpr Step kWaterQualitySteps[] = {
    {L"Run Flow Simulation.", 8, Rule::FlowHistory, 0, nullptr},
    {L"Set Water Quality Parameters.", 8, Rule::WaterQualityOptions, kSetWaterQualityParameters, nullptr},
    {L"Set Water Quality Inlet Boundary Condition.", 4, Rule::WaterQualityInlets, kSelectNodeString, nullptr},
    {L"Run Water Quality Simulations.", 7, Rule::None, kRunSimulation, nullptr},
};
constexpr Step kChemicalSteps[] = {
    {L"Run Flow Simulation.", 8, Rule::FlowHistory, 0, nullptr},
    {L"Set Chemical Parameters.", 8, Rule::ChemicalOptions, kSetChemicalParameters, nullptr},
    {L"Set Chemical Inlet Boundary Condition.", 4, Rule::ChemicalInlets, kSelectNodeString, nullptr},
    {L"Set Chemical Spill.", 5, Rule::PointDischarges, kAddPointDischarge, nullptr},
    {L"Run Chemical Simulations.", 7, Rule::None, kRunSimulation, nullptr},
};

// The separator goes in front of a line once the text is non-empty, so none trails at the end.
std::wstring Lines(std::initializer_list<const wchar_t*> lines)
{
    std::wstring text;
    for (const wchar_t* line : lines) {
        if (!text.empty())
            text += L'\n';
        text += line;
    }
    return text;
}

const std::map<std::pair<int, int>, std::wstring>& Instructions()
{
    // The lambda runs once, on the first call, and the map is not changed afterwards;
    // InstructionOf depends on that when it hands out pointers to the entries.
    static const std::map<std::pair<int, int>, std::wstring> table = [] {
        const std::wstring run = Lines({L"1.Select 'Run Simulations...' in 'Simulation' menu.",
                                        L"2.Or select the 3rd button on 'Simulation' toolbar."});
        // For the two kinds whose first step tests the history file. The sediment kind has a
        // shorter text, since its rule is met by a flow result alone.
        const std::wstring flowFirst = Lines({L"1. Run a flow simulation first.",
                                              L"2. Make sure to set the time interval for history file."});
        std::map<std::pair<int, int>, std::wstring> t;
        t[{kFlow, 1}] = Lines({
            L"1. Set initial conditons for bed elevation, water surface level, and bed roughness.",
            L"2. Select 'Set Initial Conditions' submenu of 'Simulation' menu.",
            L"3. Select 'Set Flow I.C.' on 'Simulation' toolbar.",
            L"4. Select 'Define a Rectangular Region' or 'Define a Polygon Region' on 'Simulation' toolbar. ",
            L"5. Define a region.",
            L"6. Input the value.",
            L"7. Select next variable from 'Initial Conditions' group at 'Variable View' panel and repeat from step 4. ",
        });
        t[{kFlow, 2}] = Lines({L"1.Select 'set flow paremeters...' in 'Simulation' menu.",
                               L"2.Or select the corresponding button on 'Simulation' toolbar."});
        t[{kFlow, 3}] = Lines({L"1.Select 'Add Node String' in 'set boundary condition' submenu of 'Simulation' menu.",
                               L"2.Or select the corresponding button with '+' icon on 'Simulation' toolbar.",
                               L"3.Select Inlet or Outlet boundary conditions.",
                               L"4.Set Inlet or Outlet boundary conditions."});
        t[{kFlow, 4}] = run;
        t[{kSediment, 1}] = Lines({L"1. Run a flow simulation first."});
        t[{kSediment, 2}] = Lines({L"1.Select 'Set sediment paremeters...' in 'Simulation' menu.",
                                   L"2.Or select the corresponding button on 'Simulation' toolbar."});
        t[{kSediment, 3}] = Lines({
            L"1.Select 'Set sediment parameters...' in 'Simulation' menu.",
            L"2.On 'Boundary Conditions Files' page, create or edit the boundary files (*.sbc, *.bbc).",
        });
        t[{kSediment, 4}] = Lines({L"1.Select an existing inlet.",
                                   L"2.At 'Sediment' group, import the *.sbc file or *.bbc file or both."});
        t[{kSediment, 5}] = Lines({L"1.Select 'Set sediment parameters...' in 'Simulation' menu.",
                                   L"2.On 'Bed Samples' page, add and edit the bed samples."});
        t[{kSediment, 6}] = Lines({
            L"1. Set initial conditons for bed erodibility, layer thickness, and layer sample.",
            L"2. Select 'Set Initial Conditions' submenu of 'Simulation' menu.",
            L"3. Select 'Set Sediment I.C.' or the 18th button with 'i.c.' on 'Simulation' toolbar.",
            L"4. Select 'Define a Rectangular Region' or 'Define a Polygon Region'. ",
            L"5. Define a region.",
            L"6. Input the value.",
            L"7. Select next variable from 'Mesh' group at 'Variable View' panel and repeat from step 4.",
        });
        t[{kSediment, 7}] = run;
        t[{kWaterQuality, 1}] = flowFirst;
        t[{kWaterQuality, 2}] = Lines({L"1.Select 'set water quality paremeters...' in 'Simulation' menu."});
        t[{kWaterQuality, 3}] = Lines({
            L"1.Select an existing inlet.",
            L"2.On 'Water Quality and Chemical' page, select a variable at 'Water Quality' group.",
            L"3.Select 'View/Edit Profiles...'.",
        });
        t[{kWaterQuality, 4}] = run;
        t[{kChemical, 1}] = flowFirst;
        t[{kChemical, 2}] = Lines({L"1.Select 'Set chemical paremeters...' in 'Simulation' menu."});
        t[{kChemical, 3}] = Lines({
            L"1.Select an existing inlet.",
            L"2.On 'Water Quality and Chemical' page, select 'View/Edit Profiles...' at 'Chemical' group.",
        });
        t[{kChemical, 4}] = Lines({L"1.Select the button with '+' and 'CH' on 'Simulation' toolbar.",
                                   L"2.Click two different nodes on the mesh to define a spill. ",
                                   L"3. Edit the spill profile."});
        t[{kChemical, 5}] = run;
        return t;
    }();
    return table;
}

// Without an open project the stem is empty and the answer is false; otherwise the bare extension
// would be tested as a path.
bool CaseFileExists(const CGlobalData& g, const wchar_t* extension)
{
    const std::wstring stem = CaseFileStem(g);
    // The literal name: no character of the project name is taken as a wildcard.
    return !stem.empty() && orva::PathExists(orva::Narrow(stem + extension));
}

// A string counts once, however many series it has. Three strings with two scalar series, one
// vector series and an empty set give 2; a null set gives 0.
int StringsWithSeries(CWHBndNodeStringSet* set)
{
    int count = 0;
    if (set)
        for (const auto& s : set->GetStrings())
            if (s->m_series && s->m_series->GetScalarCount() + s->m_series->GetVectorCount() > 0)
                ++count;
    return count;
}

}

// The spans point into tables with static storage, so a span, or a Step pointer taken from one,
// stays valid for the whole run. An unknown kind gives an empty span, which LastStep and StepOf
// rely on.
std::span<const Step> StepsOf(int kind)
{
    switch (kind) {
    case kFlow: return kFlowSteps;
    case kSediment: return kSedimentSteps;
    case kWaterQuality: return kWaterQualitySteps;
    case kChemical: return kChemicalSteps;
    default: return {};
    }
}

// The fallback gives an unknown kind a range to clamp to, although StepOf returns null for its
// steps.
int LastStep(int kind)
{
    const std::span<const Step> steps = StepsOf(kind);
    return steps.empty() ? kOtherKindLastStep : static_cast<int>(steps.size());
}

const Step* StepOf(int kind, int step)
{
    const std::span<const Step> steps = StepsOf(kind);
    // Values below 1 are refused before the cast: a negative step would become a huge number, and
    // 0 would pass the second test and index before the first row. For the flow kind, steps 1 to 4
    // give indexes 0 to 3.
    if (step < 1 || static_cast<std::size_t>(step) > steps.size())
        return nullptr;
    return &steps[static_cast<std::size_t>(step - 1)];
}

const std::vector<std::wstring>& KindNames()
{
    // The combo box selection is stored as the kind without translation, so reordering these
    // entries would pair a name with another kind's steps.
    static const std::vector<std::wstring> names = {L"Flow Simultation", L"Sediment Simultation",
                                                    L"Water Quality Simultation", L"Chemical Simultation"};
    return names;
}

// The field bedSamples stays 0 here, so the caller has to fill it in before using the counts, or
// the bed sample step reads Missing. A null data set gives zeros throughout.
Counts CountBoundaryStrings(CWHDataSet* dataSet)
{
    Counts counts;
    if (!dataSet)
        return counts;
    counts.wqInlets = StringsWithSeries(dataSet->GetNodeStringSet(L"WQBNDSTRING"));
    counts.chInlets = StringsWithSeries(dataSet->GetNodeStringSet(L"CHBNDSTRING"));
    if (CWHBndNodeStringSet* discharges = dataSet->GetNodeStringSet(L"POINTDISCHARGE"))
        counts.pointDischarges = discharges->GetStringCount();
    return counts;
}

std::wstring CaseFolder(const CGlobalData& g)
{
    return g.m_projectKey.empty() ? std::wstring() : g.LoadedCaseFolder();
}

// Callers append the extension themselves: with the folder /data/Creek_A and the name Creek, the
// flow parameter rule looks for /data/Creek_A/Creek.flw_pmt.
std::wstring CaseFileStem(const CGlobalData& g)
{
    if (g.m_projectKey.empty())
        return {};
    std::wstring projectName;
    SplitPath(g.m_projectKey, projectName, 1);
    return CaseFolder(g) + L"/" + projectName;
}

// The listing narrows the files by prefix and suffix, and the loop then searches what lies
// between. For the project Creek, CreekRun1.flw leaves "Run1" and matches, while Creek.flw is too
// short and is passed over.
bool HasFlowRunResult(const std::wstring& caseFolder, const std::wstring& projectName)
{
    if (caseFolder.empty())
        return false;
    const std::string prefix = orva::Narrow(projectName);
    constexpr std::string_view kSuffix = ".flw", kRun = "run";
    for (const std::string& name :
         orva::ListFolder(orva::Narrow(caseFolder), prefix, kSuffix, orva::ListKind::Files)) {
        // Prefix and suffix can overlap in a short name: for a project called a.flw, the file
        // a.flw fits both, and the unsigned subtraction below would wrap around.
        if (name.size() < prefix.size() + kRun.size() + kSuffix.size())
            continue;
        const std::string_view middle =
            std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
        // Other text may stand before "run": CreekTestRun2.flw matches at offset 4 of "TestRun2".
        for (std::size_t k = 0; k + kRun.size() <= middle.size(); ++k)
            if (orva::EqualsNoCase(middle.substr(k, kRun.size()), kRun))
                return true;
    }
    return false;
}

// There is no default case, so a new Rule without a line of its own leaves the switch, returns
// false and shows as Missing.
bool RuleHolds(Rule rule, const CGlobalData& g, const Counts& counts)
{
    switch (rule) {
    case Rule::None: return false;
    case Rule::Always: return true;
    case Rule::FlowParameters: return CaseFileExists(g, L".flw_pmt") || CaseFileExists(g, L".ph_pmt");
    case Rule::NodeStrings: return CaseFileExists(g, L".nsg");
    // With no project open CaseFolder is empty, and HasFlowRunResult returns false before it uses
    // the name.
    case Rule::FlowRunResult: {
        std::wstring projectName;
        SplitPath(g.m_projectKey, projectName, 1);
        return HasFlowRunResult(CaseFolder(g), projectName);
    }
    case Rule::SedimentParameters: return CaseFileExists(g, L".sed_pmt");
    case Rule::SedimentBoundaryFiles:
        return !g.m_suspendedLoadBoundaryFile.empty() || !g.m_bedLoadBoundaryFile.empty();
    case Rule::BedSamples: return counts.bedSamples > 0;
    case Rule::FlowHistory: return CaseFileExists(g, L".his");
    case Rule::WaterQualityOptions: return CaseFileExists(g, L".wq_opt");
    case Rule::ChemicalOptions: return CaseFileExists(g, L".ch_opt");
    case Rule::WaterQualityInlets: return counts.wqInlets > 0;
    case Rule::ChemicalInlets: return counts.chInlets > 0;
    case Rule::PointDischarges: return counts.pointDischarges > 0;
    }
    return false;
}

std::wstring StatusOf(Rule rule, const CGlobalData& g, const Counts& counts)
{
    // None is answered before RuleHolds is asked, since the false it returns would otherwise show
    // as Missing.
    if (rule == Rule::None)
        return {};
    return RuleHolds(rule, g, counts) ? kAvailable : kMissing;
}

// The pointer leads into the static table, so callers may keep it and must not free it.
const std::wstring* InstructionOf(int kind, int step)
{
    const auto& table = Instructions();
    const auto found = table.find({kind, step});
    return found == table.end() ? nullptr : &found->second;
}

std::wstring InstructionCaption(int step)
{
    return L"Instruction for Step-" + std::to_wstring(step);
}

}
