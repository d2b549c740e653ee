/*
 * Carries a model run from the user's choices to a detached process. MakeLaunchRequest gathers the
 * inputs, and LaunchModelRun works through them in a fixed order: the questions and checks that
 * can stop the launch, the "case" control file, the run copies, the process start and, once that
 * succeeded, the run table. ResolveProgramPrefix supplies the program and may ask the user for its
 * folder until one fits or the user cancels. The run_launches store links one launch to the next:
 * the process noted at the end is what LaunchStillRunning asks about at the beginning.
 */
#include "project/model_launch.h"

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/run_launches.h"
#include "datastore/run_table.h"
#include "parameters/parameter_record.h"
#include "platform/atomic_file.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/process.h"
#include "platform/seams.h"
#include "platform/settings.h"

namespace {

const wchar_t* const kQuestionCaption = L"ORVA-GUI-Question";

bool Ask(const std::wstring& text, orva::MessageButtons buttons)
{
    return orva::ShowMessage(text, kQuestionCaption, orva::MessageIcon::Question, buttons) == orva::kAnswerYes;
}

// A prefix starts the variant when its launcher is an executable file (it is handed the
// program's path and may find it elsewhere).
bool HoldsVariant(const std::string& prefix, const std::string& suffix)
{
    // The suffix and ".sh" are glued to the base name, so a prefix ending in a separator is
    // refused: it names a folder and has no base name to build on.
    return !prefix.empty() && !orva::FileNamePart(prefix).empty() && orva::IsExecutableFile(prefix + suffix + ".sh");
}

// Why the install prefix cannot start the variant, or empty when it can.
std::string PrefixProblem(const std::string& prefix, const std::string& suffix)
{
    if (prefix.empty())
        return "no install folder of the model programs is set";
    if (orva::IsDirectory(prefix))
        return "no model program in " + prefix;
    if (!orva::IsExecutableFile(prefix + suffix + ".sh"))
        return "not an executable file: " + prefix + suffix + ".sh";
    return {};
}

}

std::string FindProgramPrefix(const std::string& folder, const std::string& suffix)
{
    std::string best;
    for (const std::string& name : orva::ListFolder(folder, {}, suffix + ".sh", orva::ListKind::Files)) {
        // The 3 is the length of ".sh". With an empty suffix, "orva2d_hyd.sh" has 13 characters
        // and gives the 10-character base "orva2d_hyd".
        const std::string base = name.substr(0, name.size() - suffix.size() - 3);
        const std::string prefix = orva::JoinPath(folder, base);
        // The shortest base wins: "orva2d" before "orva2d_hyd" for the plain variant.
        if (!base.empty() && HoldsVariant(prefix, suffix) && (best.empty() || prefix.size() < best.size()))
            best = prefix;
    }
    return best;
}

// Tries the prefix as it stands, then as a folder, then asks. The loop ends with a program found
// or a cancelled chooser; a folder without a fitting launcher brings the message back with the new
// reason.
std::string ResolveProgramPrefix(const std::string& prefix, const std::string& suffix)
{
    if (HoldsVariant(prefix, suffix))
        return prefix;
    // A setting that names the folder itself.
    if (orva::IsDirectory(prefix))
        if (std::string found = FindProgramPrefix(prefix, suffix); !found.empty())
            return found;
    orva::SettingsStore& settings = orva::Settings();
    const std::wstring where = settings.FilePath().empty()
                                   ? std::wstring(L"the program's settings")
                                   : L"the settings file " + orva::Widen(settings.FilePath());
    std::string problem = PrefixProblem(prefix, suffix);
    std::wstring initial = orva::Widen(orva::IsDirectory(prefix) ? prefix : orva::ParentFolder(prefix));
    for (;;) {
        orva::ShowMessage(L"The model program was not found (" + orva::Widen(problem) +
                              L").\nPlease choose the folder of the model programs; it is kept as \"" +
                              orva::Widen(orva::SettingsStore::kInstallFolderKey) + L"\" in " + where + L".",
                          kRunErrorCaption, orva::MessageIcon::Information);
        std::wstring chosen;
        if (!orva::FileChooserSeam().ChooseFolder(L"Folder of the Model Programs", initial, chosen))
            return {};
        const std::string folder = orva::Narrow(chosen);
        if (std::string found = FindProgramPrefix(folder, suffix); !found.empty()) {
            // The found prefix, not the bare folder, is stored, so it can be used as it stands for
            // this variant later. A failed save is told but does not stop the launch, since the
            // prefix is returned all the same.
            settings.SetString(orva::SettingsStore::kInstallFolderKey, found);
            if (std::string reason; !settings.FilePath().empty() && !settings.Save(&reason))
                orva::ShowMessage(orva::WriteFailureText(L"The settings file could not be written.",
                                                         orva::Widen(settings.FilePath()), reason),
                                  L"ORVA_GUI-File Save Error");
            return found;
        }
        problem = "no model program in " + folder;
        initial = chosen;
    }
}

bool LaunchStillRunning(const std::string& caseFolder)
{
    return run_launches::StillRunning(caseFolder);
}

void ForgetLaunches()
{
    run_launches::Forget();
}

ModelLaunchRequest MakeLaunchRequest(const std::wstring& projectName, int runNumber, int optionCode,
                                     CFFOrva2d_eem* manager, const CGlobalData& g)
{
    ModelLaunchRequest r;
    r.projectName = projectName;
    r.caseFolder = orva::Narrow(g.LoadedCaseFolder());
    r.runNumber = runNumber;
    r.optionCode = optionCode;
    // Filled by position, so the order has to follow the fields of RunLabels.
    r.labels = {g.m_runSourceFlowRun, g.m_runSourceFlowFile, g.m_runSourceSedimentRun, g.m_runSourceSedimentFile,
                g.m_runSourceNumber};
    // Without a manager the launch still works but leaves the run table and the parameter record
    // alone. Both pointers are borrowed, so what they point to has to outlive the launch.
    r.runs = manager ? manager->GetRunSet(g.m_caseIndex) : nullptr;
    r.parameters = manager ? manager->m_parameters.get() : nullptr;
    r.installPrefix = orva::Settings().InstallFolder();
    r.terminalSetting = orva::Settings().GetString(run_launch::kTerminalKey);
    return r;
}

// Returns early where a required step fails, and the outcome tells how far it came:
// controlFileWritten separates a launch that stopped before the case was changed from one whose
// process did not start.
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

    // Kind 11 uses the program of kind 0. The shared state keeps 11 until the control file is
    // written, because CaseControlText below is still given the original kind.
    int kind = g.m_modelKind == 11 ? 0 : g.m_modelKind;
    const bool gpu = kind == 4 && Ask(L"Do you want to run flood simulation on GPU ?", orva::MessageButtons::YesNo);
    const std::string suffix = run_launch::ProgramSuffix(kind, gpu);
    // The program is found first: a launch that cannot start leaves no run behind.
    const std::string prefix = ResolveProgramPrefix(r.installPrefix, suffix);
    if (prefix.empty()) {
        // The reason is worked out again from the configured prefix, not from the folders tried in
        // the chooser.
        outcome.error = PrefixProblem(r.installPrefix, suffix);
        orva::ShowMessage(L"Could not run the ORVA2D model.\n" + orva::Widen(outcome.error), kRunErrorCaption);
        return outcome;
    }

    // The launch log is written in place: anything there but a regular file stops the start
    // before the case is touched.
    std::vector<std::string> terminal = run_launch::TerminalPrefix(r.terminalSetting);
    // With a terminal the log path stays empty, which also skips the refusal test below.
    std::string log = terminal.empty() ? orva::JoinPath(r.caseFolder, run_launch::kLaunchLogName) : std::string();
    if (const std::string refusal = log.empty() ? std::string() : orva::InPlaceWriteRefusal(log); !refusal.empty()) {
        outcome.error = log + ": " + refusal;
        orva::ShowMessage(L"Could not run the ORVA2D model.\n" + orva::Widen(outcome.error), kRunErrorCaption);
        return outcome;
    }

    const std::string control = run_launch::CaseControlText(r.projectName, r.optionCode, r.labels, g.m_modelKind);
    if (std::string reason; !orva::WriteFileAtomically(controlPath, control, nullptr, &reason)) {
        orva::ShowMessage(orva::WriteFailureText(L"The \"case\" file may be write protected or used by other application.",
                                                 orva::Widen(controlPath), reason),
                          L"ORVA_GUI-File Save Error");
        return outcome;
    }
    outcome.controlFileWritten = true;
    outcome.leveeClosure = r.optionCode == 15;
    // From here on the shared state is changed even if the process start fails.
    g.m_modelKind = kind;

    run_launch::MakeRunCopies(stem, run_launch::LaunchRunLabel(r.optionCode, r.labels));
    if (r.parameters)
        r.parameters->WritePhysicalParametersForRun();

    // Stale intermediates go before the model starts, so the refresh never races the run.
    orva::RemoveFile(stem + ".mdw");
    orva::RemoveFile(stem + ".mds");

    std::vector<std::string> argv = run_launch::LaunchArguments(prefix, suffix);
    // Taken before a terminal command is put in front, so the status line names the launcher and
    // not the terminal.
    const std::string program = argv[0];
    if (!terminal.empty()) {
        terminal.insert(terminal.end(), argv.begin(), argv.end());
        argv = std::move(terminal);
    }
    const orva::ProcessStartResult started = orva::StartDetachedProcess(argv, r.caseFolder, log);
    outcome.started = started.started;
    outcome.pid = started.pid;
    // After a failed start the control file and the run copies stay on disk, but the run table
    // gets no new record and ".cif" is not rewritten.
    if (!outcome.started) {
        outcome.error = started.error;
        orva::ShowMessage(L"Could not run the ORVA2D model.\n" + orva::Widen(started.error), kRunErrorCaption);
        return outcome;
    }

    // Only a started run is recorded, as running.
    if (CRMRun* run = r.runs ? run_launch::RecordRun(*r.runs, r.runNumber, r.optionCode, r.labels.sourceNumber) : nullptr)
        run->SetStatus(run_launch::kRunStatusRunning);
    // Written even when RecordRun gave no record, as long as there is a table.
    if (r.runs)
        r.runs->WriteCaseInfo(orva::Widen(stem + ".cif"));
    // Lets LaunchStillRunning find this process when the next launch in the same case folder
    // begins.
    run_launches::Note(r.caseFolder, r.runNumber, outcome.pid);
    // The launcher's name and "in" stay whole however narrow the pane: only the two paths'
    // folders are shortened.
    const std::wstring lead = L"Started ", launcher = orva::Widen(program), in = L" in ",
                       folder = orva::Widen(r.caseFolder);
    // "Started " has 8 characters, so a launcher path of 20 spans 8 to 28; " in " takes 4 more,
    // and a folder path of 30 spans 32 to 62. The ends are exclusive.
    const orva::TextSpan launcherPath{lead.size(), lead.size() + launcher.size()};
    const orva::TextSpan folderPath{launcherPath.end + in.size(), launcherPath.end + in.size() + folder.size()};
    orva::ShowStatus(lead + launcher + in + folder, {launcherPath, folderPath});
    return outcome;
}
