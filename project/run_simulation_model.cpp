/*
 * Prepares a model run of the loaded case without needing a window. OnInitDialog must come first:
 * it lists the case's results, takes the next run number and applies run type 0. Each accepted
 * choice of a type or result then rebuilds the labels, and Publish copies them to g_pGlobalData.
 * The option code and selections left by those choices decide what CheckRunInputs writes and
 * checks, and which result OnOK offers to reset to time zero. The shared model kind may be
 * switched to 11 meanwhile; OnCancel undoes that, while OnOK leaves it in force.
 */
#include "project/run_simulation_model.h"

#include <algorithm>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "parameters/parameter_record.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"

using run_launch::FlowList;
using run_launch::Needs;
using run_launch::RunLabel;

namespace {

const wchar_t* const kCheckCaption = L"ORVA_GUI-ORVA2D Model Run Error";
// Stands in the shared state while entry 3 is in force without both restart histories; the kind it
// replaced is kept in m_kindBeforeTransient.
constexpr int kTransientKind = 11;

}

// The manager may be null: CheckRunInputs then fails with the message about the flow parameter
// files.
CRunSimulationModel::CRunSimulationModel(std::wstring projectName, CFFOrva2d_eem* manager, RunSimulationCallees callees)
    : m_projectName(std::move(projectName)), m_manager(manager), m_callees(std::move(callees))
{
}

// Read from the shared state on every call, so it follows the loaded case, not the one picked in
// the tree.
std::string CRunSimulationModel::CaseFolder() const
{
    return orva::Narrow(g_pGlobalData->LoadedCaseFolder());
}

// Callers append an extension with its dot: folder "Case-2" and project "river" give
// "Case-2/river", and ".his" makes it "Case-2/river.his".
std::string CRunSimulationModel::CaseStem() const
{
    return orva::JoinPath(CaseFolder(), orva::Narrow(m_projectName));
}

bool CRunSimulationModel::CaseFileExists(const char* extension) const
{
    return orva::IsRegularFile(CaseStem() + extension);
}

std::vector<std::wstring> CRunSimulationModel::RunTypeTexts() const
{
    std::vector<std::wstring> texts;
    // While kind 11 stands in, the texts must still come from the kind it replaced, because
    // m_runType is an index into that kind's list.
    for (const run_launch::RunType& type : run_launch::RunTypes(g_pGlobalData->m_modelKind == kTransientKind
                                                                   ? m_kindBeforeTransient
                                                                   : g_pGlobalData->m_modelKind))
        texts.emplace_back(type.text);
    return texts;
}

// Keeps the order of m_flow, so a row number in the window is also the index OnSelchangeFlowResult
// expects.
std::vector<std::wstring> CRunSimulationModel::FlowTexts() const
{
    std::vector<std::wstring> texts;
    for (const auto& entry : m_flow)
        texts.push_back(entry.text);
    return texts;
}

std::vector<std::wstring> CRunSimulationModel::SedimentTexts() const
{
    std::vector<std::wstring> texts;
    for (const auto& entry : m_sediment)
        texts.push_back(entry.text);
    return texts;
}

// Replaces the flow list and selects its first entry, or -1 when nothing was found. Only the
// entries are taken: the new run number stays as OnInitDialog set it.
void CRunSimulationModel::ListFlow(bool flow3d)
{
    m_flow = run_launch::ListResults(CaseFolder(), m_projectName, flow3d ? ".flw3d" : ".flw").entries;
    m_flow3d = flow3d;
    m_flowSelection = m_flow.empty() ? -1 : 0;
}

void CRunSimulationModel::OnInitDialog()
{
    const CGlobalData& g = *g_pGlobalData;
    const std::string folder = CaseFolder();
    const run_launch::ResultListing flow = run_launch::ListResults(folder, m_projectName, ".flw");
    const run_launch::ResultListing sediment = run_launch::ListResults(folder, m_projectName, ".sdm");
    // 3D results count too, so that no run overwrites one of them.
    const run_launch::ResultListing flow3d = run_launch::ListResults(folder, m_projectName, ".flw3d");
    m_flow = flow.entries;
    m_flow3d = false;
    m_sediment = sediment.entries;
    m_flowSelection = m_flow.empty() ? -1 : 0;
    m_sedimentSelection = m_sediment.empty() ? -1 : 0;
    // One above the highest run of all three kinds: flow up to 3, sediment up to 4 and 3D up to 2
    // give 5. A case without results gives 1. Files whose time could not be read count as well, so
    // their numbers are not used again.
    m_newRunNumber = std::max({flow.highestRun, sediment.highestRun, flow3d.highestRun}) + 1;

    // Starting labels that assume the run follows the one before it: n = 5 gives source "4(0)",
    // run "5(4)" and source number "4".
    const int n = m_newRunNumber;
    m_labels.flowSource = RunLabel(n - 1, 0);
    m_labels.runFromFlow = RunLabel(n, n - 1);
    m_labels.sedimentSource = RunLabel(n - 1, 0);
    m_labels.runFromSediment = RunLabel(n, n - 1);
    m_labels.sourceNumber = std::to_wstring(n - 1);
    Publish();

    m_caption = L"Run Simulation (" + g.m_caseName + L")";
    m_flowEnabled = m_sedimentEnabled = false;
    // Set before the call below, which falls back to the previous entry when a choice is refused;
    // entry 0 is then its own fallback.
    m_runType = 0;
    OnSelchangeRunType(0);
}

// Judges the flow list as it stands, so the caller must list the wanted kind first. That is why
// the 2D and 3D needs share one test.
bool CRunSimulationModel::Available(Needs needs) const
{
    switch (needs) {
    case Needs::Nothing:
        return true;
    case Needs::FlowResult:
    case Needs::Flow3DResult:
        return !m_flow.empty();
    case Needs::SedimentResult:
        return !m_sediment.empty();
    case Needs::FlowHistory:
        return CaseFileExists(".his") || CaseFileExists(".his_r");
    case Needs::FlowHistoryOnly:
        return CaseFileExists(".his");
    case Needs::RestartHistory:
        return CaseFileExists(".his_r");
    case Needs::RestartOrSedimentHistory:
        return CaseFileExists(".his_r") || CaseFileExists(".sed_r");
    case Needs::Unavailable:
        return false;
    }
    return false;
}

// Puts the kind back only if it is still 11, so a kind set elsewhere in the meantime is kept. The
// stored kind is cleared in either case, which makes a second call do nothing.
void CRunSimulationModel::RestoreModelKind()
{
    if (m_kindBeforeTransient >= 0 && g_pGlobalData->m_modelKind == kTransientKind)
        g_pGlobalData->m_modelKind = m_kindBeforeTransient;
    m_kindBeforeTransient = -1;
}

// Tries the entry out first: the lists are switched, the need is tested against them, and a
// refusal rolls them back. Only an accepted entry changes the option code, the model kind and the
// labels.
void CRunSimulationModel::OnSelchangeRunType(int entry)
{
    const auto& types = run_launch::RunTypes(g_pGlobalData->m_modelKind == kTransientKind ? m_kindBeforeTransient
                                                                                          : g_pGlobalData->m_modelKind);
    if (entry < 0 || entry >= static_cast<int>(types.size()))
        return;
    const int old = m_runType;
    const run_launch::RunType& type = types[static_cast<std::size_t>(entry)];
    m_runType = entry;

    m_flowEnabled = type.flowList != FlowList::Off;
    m_sedimentEnabled = type.sedimentList;
    // Copied because ListFlow overwrites the list before the test below can tell whether the entry
    // is allowed.
    auto oldFlow = m_flow;
    const int oldSelection = m_flowSelection;
    const bool oldFlow3d = m_flow3d;
    // The flow list holds the results of the kind the entry starts from.
    const bool wants3d = type.flowList == FlowList::Listed3D;
    // Relisted2D reads the folder again at each choice; the other kinds do so only when the list
    // holds the wrong dimension. For example, Listed2D chosen while 3D results are shown gives
    // false != true and relists. Off leaves the list alone.
    if (type.flowList == FlowList::Relisted2D || (type.flowList != FlowList::Off && wants3d != m_flow3d))
        ListFlow(wants3d);

    if (!Available(type.needs)) {
        orva::ShowMessage(run_launch::MissingMessage(type.needs), run_launch::kRunTypeErrorCaption);
        // The option code, model kind and labels have not been touched yet, so the index, the flow
        // list and the enabled flags are all there is to put back.
        m_runType = old;
        m_flow = std::move(oldFlow);
        m_flowSelection = oldSelection;
        m_flow3d = oldFlow3d;
        // The lists as the entry that still applies has them.
        const run_launch::RunType& kept = types[static_cast<std::size_t>(old)];
        m_flowEnabled = kept.flowList != FlowList::Off;
        m_sedimentEnabled = kept.sedimentList;
        Publish();
        return;
    }

    m_optionCode = type.optionCode;
    // Entry 3 runs the sediment model from the 2D flow history, unless restart
    // histories of both kinds are there.
    const bool transient = entry == 3 && !(CaseFileExists(".his_r") && CaseFileExists(".sed_r"));
    // The test for kind 11 keeps a repeated choice of entry 3 from storing 11 as the kind to go
    // back to.
    if (transient && g_pGlobalData->m_modelKind != kTransientKind) {
        m_kindBeforeTransient = g_pGlobalData->m_modelKind;
        g_pGlobalData->m_modelKind = kTransientKind;
    } else if (!transient) {
        RestoreModelKind();
    }

    // Starting from rest takes precedence over the lists, and an entry with both lists takes its
    // labels from the flow result.
    if (type.fromRest)
        SetFromRest();
    else if (type.flowList != FlowList::Off)
        ApplyFlowResult();
    else if (type.sedimentList)
        ApplySedimentResult();
    Publish();
}

// Labels for a run without a source result: with n = 5 the run is "5(0)" in both the flow and the
// sediment label, while the source labels still read "4(0)".
void CRunSimulationModel::SetFromRest()
{
    const int n = m_newRunNumber;
    m_labels.flowSource = RunLabel(n - 1, 0);
    m_labels.runFromFlow = RunLabel(n, 0);
    m_labels.sedimentSource = RunLabel(n - 1, 0);
    m_labels.runFromSediment = RunLabel(n, 0);
    // Recorded as its label says: from no earlier run.
    m_labels.sourceNumber = L"0";
}

// Picking run 2, itself started from run 1, for new run 7 gives source "2(1)", run "7(2)" and
// source number "2". With nothing selected the labels stay as they are.
void CRunSimulationModel::ApplyFlowResult()
{
    if (m_flowSelection < 0 || m_flowSelection >= static_cast<int>(m_flow.size()))
        return;
    const auto& e = m_flow[static_cast<std::size_t>(m_flowSelection)];
    m_labels.flowSource = RunLabel(e.run, e.source);
    m_labels.runFromFlow = RunLabel(m_newRunNumber, e.run);
    m_labels.sourceNumber = std::to_wstring(e.run);
}

// Sets the sediment pair the same way. The source number is shared with the flow result, so
// whichever was applied last decides it.
void CRunSimulationModel::ApplySedimentResult()
{
    if (m_sedimentSelection < 0 || m_sedimentSelection >= static_cast<int>(m_sediment.size()))
        return;
    const auto& e = m_sediment[static_cast<std::size_t>(m_sedimentSelection)];
    m_labels.sedimentSource = RunLabel(e.run, e.source);
    m_labels.runFromSediment = RunLabel(m_newRunNumber, e.run);
    m_labels.sourceNumber = std::to_wstring(e.run);
}

void CRunSimulationModel::OnSelchangeFlowResult(int entry)
{
    if (entry < 0 || entry >= static_cast<int>(m_flow.size()))
        return;
    m_flowSelection = entry;
    ApplyFlowResult();
    Publish();
}

void CRunSimulationModel::OnSelchangeSedimentResult(int entry)
{
    if (entry < 0 || entry >= static_cast<int>(m_sediment.size()))
        return;
    m_sedimentSelection = entry;
    ApplySedimentResult();
    Publish();
}

// The two shared fields ending in "File" receive the new run's labels, such as "5(4)", not paths;
// m_runSourceExtra gets the bare new number, "5".
void CRunSimulationModel::Publish()
{
    CGlobalData& g = *g_pGlobalData;
    g.m_runSourceFlowRun = m_labels.flowSource;
    g.m_runSourceFlowFile = m_labels.runFromFlow;
    g.m_runSourceSedimentRun = m_labels.sedimentSource;
    g.m_runSourceSedimentFile = m_labels.runFromSediment;
    g.m_runSourceNumber = m_labels.sourceNumber;
    g.m_runSourceExtra = std::to_wstring(m_newRunNumber);
}

// Marks the start as failed without ending the checks, so one Start can show several messages. An
// empty text is for failures that were already reported where they occurred.
void CRunSimulationModel::Fail(const std::wstring& message)
{
    if (!message.empty())
        orva::ShowMessage(message, kCheckCaption);
    m_failure = 1;
}

// Writes the case's input files while checking them, so a failure can leave some already written;
// OnOK relies on its restore point for that. The flag is cleared first so that an earlier refused
// Start does not count.
bool CRunSimulationModel::CheckRunInputs()
{
    m_failure = 0;
    const std::wstring stem = orva::Widen(CaseStem());
    if (m_callees.writeOneLineDikeFile)
        m_callees.writeOneLineDikeFile(stem + L".ldk");
    // The discharge file is written only when reading it fails; an existing readable one is left
    // alone.
    if (m_callees.readPointDischargeFile && !m_callees.readPointDischargeFile(stem + L".pdis") &&
        m_callees.writePointDischargeFile)
        m_callees.writePointDischargeFile(stem + L".pdis");
    if (m_callees.writeWeirAndCulvertFiles)
        m_callees.writeWeirAndCulvertFiles(stem + L".weir");

    CFFOrva2d_parameters* record = m_manager ? m_manager->m_parameters.get() : nullptr;
    int withModules = 0;
    // The record may have been left on a run copy's files: point it at the case again.
    if (record) {
        record->m_caseFolder = orva::Widen(CaseFolder());
        record->m_fileStem = m_projectName;
        record->ReadAllFiles();
    }
    // A file that could not be written is said with its path and reason by the writers;
    // "couldn't be found" is left for what is missing.
    if (!record)
        Fail(L"Flow parameter files couldn't be found.");
    else if (record->WriteAllFiles(&withModules) == 0)
        Fail({});

    if (record && m_optionCode == 12) {
        // The batch collects failed writes so that one message can name them. It is ended before
        // the result is judged, which closes it on success and failure alike.
        const std::size_t batch = record->BeginWriteBatch();
        const bool written = record->WriteChemicalFiles() != 0;
        if (const auto failed = record->EndWriteBatch(batch); !failed.empty()) {
            orva::ShowMessage(record->FailedWritesText(failed), L"ORVA_GUI-Error", orva::MessageIcon::Error);
            Fail({});
        } else if (!written) {
            Fail(L"Chemical parameter files couldn't be found.");
        }
    }
    if (record && m_optionCode == 8) {
        const std::size_t batch = record->BeginWriteBatch();
        const bool written = record->WriteWaterQualityFiles();
        if (const auto failed = record->EndWriteBatch(batch); !failed.empty()) {
            orva::ShowMessage(record->FailedWritesText(failed), L"ORVA_GUI-Error", orva::MessageIcon::Error);
            Fail({});
        } else if (!written) {
            Fail(L"Water Quality parameter files couldn't be found.");
        }
    }
    // The mesh writer tells its own failure.
    if (m_optionCode == 21 && (!m_manager || m_manager->WriteGeoMesh(stem + L".geo") == 0))
        Fail({});

    const bool sediment = m_optionCode == 4 || m_optionCode == 5 || m_optionCode == 10;
    // Skipped after any earlier failure, so a failure flag found further down in this block was
    // raised by the block itself.
    if (sediment && m_failure == 0 && record) {
        if (record->WriteAllFiles(&withModules) == 0) {
            Fail({});
            return false;
        }
        bool opened = false;
        // A missing file and a head without a whole number both fail here, since either leaves no
        // usable count of size classes.
        if (run_launch::ReadSizeClassCount(CaseStem() + ".sgp", opened) == 0 || !opened)
            Fail(L"Please define sediment size classses!.");
        // Option 5 with both restart histories present needs no boundary files, so neither they
        // nor the transport mode are checked.
        if (!(m_optionCode == 5 && CaseFileExists(".his_r") && CaseFileExists(".sed_r"))) {
            const CGlobalData& g = *g_pGlobalData;
            const bool bedLoad = !g.m_bedLoadBoundaryFile.empty();
            const bool suspended = !g.m_suspendedLoadBoundaryFile.empty();
            // The mode the "Sediment Transport" page stored in the case's files, just read
            // back; the manager's own mode belongs to an opened sediment result.
            switch (record->m_sedimentTransportOption) {
            // Modes 1 and 4 need the bed load file name, 2 and 5 the suspended load one, and 3
            // needs both; any other value counts as not set. Mode 3 with only the bed load name
            // given is refused.
            case 1:
            case 4:
                if (!bedLoad)
                    Fail(L"Please specify bedload boundary condition!.");
                break;
            case 2:
            case 5:
                if (!suspended)
                    Fail(L"Please specify suspended load boundary condition!.");
                break;
            case 3:
                if (!bedLoad || !suspended)
                    Fail(L"Please specify sediment boundary condition!.");
                break;
            default:
                Fail(L"Please set sediment transport mode!.");
            }
        }
        // Follows the specific message above with a general one, so the user sees two for one
        // cause.
        if (m_failure != 0)
            Fail(L"Sediment parameter files couldn't be found.");
        // No null test is needed: the record was taken from the manager, so the manager exists
        // here.
        if (m_manager->SaveBedFile(stem + L".bed", g_pGlobalData->m_projectKey) == 0)
            Fail(L"Bed file couldn't be found.");
    }
    return m_failure == 0;
}

// Only an explicit Yes asks for the reset; any other answer keeps the result's own time.
bool CRunSimulationModel::AskStartFromZero(double time)
{
    const std::wstring text = L"Do you want to start from Time = 0? \nOtherwise, the simulation will start from Time = " +
                              orva::Widen(orva::FormatDefault(time)) + L" (sec). ";
    return orva::ShowMessage(text, L"ORVA-GUI-Question", orva::MessageIcon::Question, orva::MessageButtons::YesNo) ==
           orva::kAnswerYes;
}

int CRunSimulationModel::OnOK()
{
    // A Start refused after some inputs were written leaves the case folder as it was.
    CCaseFileStamps noStamps;
    // Must be made before the checks, because they write into the folder. The empty stamps serve
    // when there is no manager and are declared first so that they outlive this object.
    CaseFolderRestorePoint caseFolder(m_manager ? m_manager->m_caseFileStamps : noStamps, CaseFolder());
    if (!CheckRunInputs()) {
        caseFolder.Restore();
        return 0;
    }
    const int code = m_optionCode;
    const bool flowSource = code == 2 || code == 5 || code == 10 || code == 21 || code == 22 || code == 24;
    // Options 5 and 24 can start from a history file instead of the selected result; the question
    // about that result's time is then left out.
    const bool fromHistory = (code == 5 || code == 24) &&
                             (CaseFileExists(".his") || (CaseFileExists(".his_r") && CaseFileExists(".sed_r")));
    // Option 2 with a result at 3600 s asks the question; a result already at time 0 does not.
    if (flowSource && !fromHistory && m_flowSelection >= 0 && m_flowSelection < static_cast<int>(m_flow.size())) {
        const auto& e = m_flow[static_cast<std::size_t>(m_flowSelection)];
        if (e.time > 0.0 && AskStartFromZero(e.time)) {
            const std::wstring path = orva::Widen(e.path);
            // Only codes from 21 up can mean a 3D result, so option 2 uses the 2D reset whatever
            // the path says.
            const bool flow3d = code >= 21 && path.find(L"flw3d") != std::wstring::npos;
            const auto& reset = flow3d ? m_callees.resetFlow3DResultsTime : m_callees.resetFlowResultsTime;
            if (reset)
                reset(path);
        }
    }
    if (code == 4 && m_sedimentSelection >= 0 && m_sedimentSelection < static_cast<int>(m_sediment.size())) {
        const auto& e = m_sediment[static_cast<std::size_t>(m_sedimentSelection)];
        if (e.time > 0.0 && AskStartFromZero(e.time) && m_callees.loadSedimentResults && m_callees.saveSedimentResults) {
            // The load must come first: the save is given only the project key and the reset flag,
            // not the path of the chosen result.
            m_callees.loadSedimentResults(orva::Widen(e.path));
            m_callees.saveSedimentResults(g_pGlobalData->m_projectKey, 1);
        }
    }
    return orva::kDialogOk;
}

// Undoes the model kind only; labels already published stay in the shared state.
int CRunSimulationModel::OnCancel()
{
    RestoreModelKind();
    return orva::kDialogCancel;
}
