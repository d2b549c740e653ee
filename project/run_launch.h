#pragma once
// The pieces of a model run that need no window: run labels, the run types with their
// option codes, the listing of a case's results, the "case" control file, the run record,
// the run copies and the program a model kind starts.
#include <string>
#include <vector>

class CRMRun;
class CRMRunSet;

namespace run_launch {

// "n(m)": a run's number and the number of the run it started from.
std::wstring RunLabel(int run, int source);
// Leading decimal digits of a text as a number; 0 when there are none.
int LeadingNumber(const std::wstring& text);

// What a run type needs before it can be chosen.
enum class Needs { Nothing, FlowResult, Flow3DResult, FlowHistory, FlowHistoryOnly, RestartHistory, RestartOrSedimentHistory, SedimentResult, Unavailable };
enum class FlowList { Off, Listed2D, Relisted2D, Listed3D };

struct RunType {
    const wchar_t* text;
    int optionCode;      // 0: none of its own (the entry is refused)
    FlowList flowList;
    bool sedimentList;
    Needs needs;
    bool fromRest;       // no source result: source 0
};

// The run types a model kind offers: 9, and 15 for the 3D kind 6.
const std::vector<RunType>& RunTypes(int modelKind);
// The message shown when what the entry needs is missing (caption kRunTypeErrorCaption).
std::wstring MissingMessage(Needs needs);
inline constexpr const wchar_t* kRunTypeErrorCaption = L"ORVA_GUI-Simulation Error";
// The option stored in the run table for a dialog option (5 is stored as 3).
int StoredOption(int optionCode);

// One result file of the case listed in the dialog.
struct ResultEntry {
    std::wstring text;  // "3600s (Run-2)"
    std::string path;
    double time = 0.0;  // seconds, the file's first number
    int run = 0;
    int source = 0;
};
struct ResultListing {
    std::vector<ResultEntry> entries;  // only files that could be read
    int highestRun = 0;                // over every named file, read or not
};
// The files of `caseFolder` named projectName + "_Run..." + extension (".flw", ".flw3d",
// ".sdm"), in name order. A name without "Run-" and "(" behind it is skipped. Only a
// small head of each file is read for its time.
ResultListing ListResults(const std::string& caseFolder, const std::wstring& projectName, const std::string& extension);
// The time at the head of a result file; false when the file cannot be read. A head
// without a number gives 0.
bool ReadResultTime(const std::string& path, double& time);
// The first number of a case's ".sgp", its count of size classes, as Run Simulation checks
// it before a sediment run: 0 for a head without a whole number; `opened` false when the
// file is missing or no regular file.
int ReadSizeClassCount(const std::string& sgpPath, bool& opened);

// The labels a launch reads (copied to the shared state by the dialog).
struct RunLabels {
    std::wstring flowSource;        // m(k)
    std::wstring runFromFlow;       // n(m)
    std::wstring sedimentSource;
    std::wstring runFromSediment;
    std::wstring sourceNumber;      // m
};

// The five lines of "case": name, option, source label, run label, model kind (8 coast
// is written 0, the transient kind 11 is written 8). LF line ends.
std::string CaseControlText(const std::wstring& projectName, int optionCode, const RunLabels& labels, int modelKind);
// A name the control file cannot carry on one line.
bool HasControlCharacter(const std::wstring& text);
// The run label of the run's files: from sediment for option 4, else from flow.
const std::wstring& LaunchRunLabel(int optionCode, const RunLabels& labels);

// The record "Run-<n>" of the table, added when missing, with its option and from-runs.
CRMRun* RecordRun(CRMRunSet& runs, int runNumber, int optionCode, const std::wstring& sourceNumber);
inline constexpr int kRunStatusRunning = 1;
inline constexpr int kRunStatusFailed = 3;

// Copies the case files ".nsg", ".ldk", ".bank", ".flw_pmt", ".sed_pmt" from
// caseStem + extension to caseStem + "_Run-" + label + extension; a missing source or a
// failed copy leaves the others to be made. Returns the number copied.
int MakeRunCopies(const std::string& caseStem, const std::wstring& runLabel);

// The variant suffix of a model kind; kind 4 takes "_cuda" only on the GPU.
std::string ProgramSuffix(int modelKind, bool onGpu);
// The launcher prefix + suffix + ".sh" with the executable prefix + suffix as its argument.
std::vector<std::string> LaunchArguments(const std::string& prefix, const std::string& suffix);
// A terminal setting such as "x-terminal-emulator -e" split at blanks, the first word
// found on PATH when it has no separator. Empty when there is none or it is not found.
std::vector<std::string> TerminalPrefix(const std::string& setting);
inline constexpr const char* kTerminalKey = "Launch/Terminal";
inline constexpr const char* kLaunchLogName = "case.log";

}
