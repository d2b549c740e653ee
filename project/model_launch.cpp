#include "project/model_launch.h"

#include <map>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/run_table.h"
#include "parameters/parameter_record.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/seams.h"
#include "platform/settings.h"

namespace {

const wchar_t* const kQuestionCaption = L"ORVA-GUI-Question";

std::map<std::string, int>& Launches()
{
    static std::map<std::string, int> launches;
    return launches;
}

bool Ask(const std::wstring& text, orva::MessageButtons buttons = orva::MessageButtons::YesNo)
{
    return orva::ShowMessage(text, kQuestionCaption, orva::MessageIcon::Question, buttons) == orva::kAnswerYes;
}

// Why the install prefix cannot start a model, or empty when it can be tried.
std::string PrefixProblem(const std::string& prefix)
{
    if (prefix.empty())
        return "no install folder of the model programs is set (setting \"MavotecGUI/path\" or ORVA_INSTALL_DIR)";
    if (orva::FileNamePart(prefix).empty() || orva::IsDirectory(prefix))
        return "the install setting names a folder, not the folder and base name of the model programs: " + prefix;
    return {};
}

}

bool LaunchStillRunning(const std::string& caseFolder)
{
    auto it = Launches().find(caseFolder);
    return it != Launches().end() && orva::IsProcessGroupAlive(it->second);
}

void ForgetLaunches()
{
    Launches().clear();
}

ModelLaunchRequest MakeLaunchRequest(const std::wstring& projectName, int runNumber, int optionCode,
                                     CFFOrva2d_eem* manager, const CGlobalData& g)
{
    ModelLaunchRequest r;
    r.projectName = projectName;
    r.caseFolder = orva::Narrow(g.m_projectKey + L"_" + g.m_caseName);
    r.runNumber = runNumber;
    r.optionCode = optionCode;
    r.labels = {g.m_runSourceFlowRun, g.m_runSourceFlowFile, g.m_runSourceSedimentRun, g.m_runSourceSedimentFile,
                g.m_runSourceNumber};
    r.runs = manager ? manager->GetRunSet(g.m_caseIndex) : nullptr;
    r.parameters = manager ? manager->m_parameters.get() : nullptr;
    r.installPrefix = orva::Settings().InstallFolder();
    r.terminalSetting = orva::Settings().GetString(run_launch::kTerminalKey);
    return r;
}

ModelLaunchOutcome LaunchModelRun(const ModelLaunchRequest& r, CGlobalData& g)
{
    ModelLaunchOutcome outcome;
    const std::string stem = orva::JoinPath(r.caseFolder, orva::Narrow(r.projectName));
    const std::string controlPath = orva::JoinPath(r.caseFolder, "case");

    // One name a line: a line break in the name would shift every line after it.
    if (run_launch::HasControlCharacter(r.projectName)) {
        orva::ShowMessage(L"The project name holds a control character and cannot be written into the \"case\" file.",
                          L"ORVA_GUI-File Save Error");
        return outcome;
    }
    if (LaunchStillRunning(r.caseFolder) &&
        !Ask(L"The model run started last in this case is still running.\nDo you want to start another run and "
             L"overwrite its control file?",
             orva::MessageButtons::YesNoDefaultNo))
        return outcome;

    int kind = g.m_modelKind;
    const std::string control = run_launch::CaseControlText(r.projectName, r.optionCode, r.labels, kind);
    if (!orva::WriteFileAtomically(controlPath, control)) {
        orva::ShowMessage(L"The \"case\" file may be write protected or used by other application.",
                          L"ORVA_GUI-File Save Error");
        return outcome;
    }
    outcome.controlFileWritten = true;
    outcome.leveeClosure = r.optionCode == 15;
    if (kind == 11)
        g.m_modelKind = kind = 0;

    CRMRun* run = r.runs ? run_launch::RecordRun(*r.runs, r.runNumber, r.optionCode, r.labels.sourceNumber) : nullptr;
    const std::wstring caseInfo = orva::Widen(stem + ".cif");
    if (run)
        run->SetStatus(run_launch::kRunStatusRunning);
    if (r.runs)
        r.runs->WriteCaseInfo(caseInfo);

    run_launch::MakeRunCopies(stem, run_launch::LaunchRunLabel(r.optionCode, r.labels));

    const bool gpu = kind == 4 && Ask(L"Do you want to run flood simulation on GPU ?");
    const std::string suffix = run_launch::ProgramSuffix(kind, gpu);

    if (r.parameters)
        r.parameters->WritePhysicalParametersForRun();

    // Stale intermediates go before the model starts, so the refresh never races the run.
    orva::RemoveFile(stem + ".mdw");
    orva::RemoveFile(stem + ".mds");

    std::string problem = PrefixProblem(r.installPrefix);
    std::vector<std::string> argv = run_launch::LaunchArguments(r.installPrefix, suffix);
    // The launcher itself must be an executable file, also when a terminal runs it.
    if (problem.empty() && !orva::IsExecutableFile(argv[0]))
        problem = "not an executable file: " + argv[0];
    if (problem.empty()) {
        std::string log = orva::JoinPath(r.caseFolder, run_launch::kLaunchLogName);
        std::vector<std::string> terminal = run_launch::TerminalPrefix(r.terminalSetting);
        if (!terminal.empty()) {
            terminal.insert(terminal.end(), argv.begin(), argv.end());
            argv = std::move(terminal);
            log.clear();
        }
        const orva::ProcessStartResult started = orva::StartDetachedProcess(argv, r.caseFolder, log);
        outcome.started = started.started;
        outcome.pid = started.pid;
        problem = started.error;
    }
    if (!outcome.started) {
        outcome.error = problem;
        orva::ShowMessage(L"Could not run the ORVA2D model.\n" + orva::Widen(problem), kRunErrorCaption);
        if (run) {
            run->SetStatus(run_launch::kRunStatusFailed);
            if (r.runs)
                r.runs->WriteCaseInfo(caseInfo);
        }
        return outcome;
    }
    Launches()[r.caseFolder] = outcome.pid;
    return outcome;
}
