#pragma once
// The launch of a model run once the Run Simulation dialog closed with OK: the "case"
// control file, the run record and ".cif", the run copies, the launch copy of ".ph_pmt",
// and the start of the model program of the model kind in the case folder. It never
// waits for the model. Every failure is told here; the view's refresh follows either way.
#include <string>

#include "project/run_launch.h"

class CFFOrva2d_eem;
class CFFOrva2d_parameters;
class CGlobalData;
class CRMRunSet;

struct ModelLaunchRequest {
    std::wstring projectName;  // the stem of the case files
    std::string caseFolder;
    int runNumber = 0;
    int optionCode = 1;
    run_launch::RunLabels labels;
    CRMRunSet* runs = nullptr;                 // the case's run table, or null
    CFFOrva2d_parameters* parameters = nullptr;  // writes the launch copy of ".ph_pmt"
    std::string installPrefix;                 // folder and base name of the model programs
    std::string terminalSetting;               // "Launch/Terminal", empty for the log file
};

struct ModelLaunchOutcome {
    bool controlFileWritten = false;  // false: nothing was recorded, copied or started
    bool started = false;
    int pid = -1;
    std::string error;
    bool leveeClosure = false;  // option 15: the caller resets its sandbag placement count
};

inline constexpr const wchar_t* kRunErrorCaption = L"ORVA_GUI-ORVA2D Model Run Error";

// The request of a launch after the dialog closed with OK: the labels as the dialog left
// them in the shared state, the case's run table and parameter record, the install prefix
// and the terminal setting from the settings store.
ModelLaunchRequest MakeLaunchRequest(const std::wstring& projectName, int runNumber, int optionCode,
                                     CFFOrva2d_eem* manager, const CGlobalData& global);

// Steps of the launch in order; the shared state's model kind 11 becomes 0.
ModelLaunchOutcome LaunchModelRun(const ModelLaunchRequest& request, CGlobalData& global);

// The install prefix (folder and base name) whose launcher and program of the variant
// exist: the given one, or one found in it when it names a folder, or else one found in
// the folder the user chooses when told why (kept in the settings); empty when the user
// cancels.
std::string ResolveProgramPrefix(const std::string& prefix, const std::string& suffix);
// The prefix of the shortest base name in `folder` whose launcher (base + suffix + ".sh")
// is an executable file; empty when there is none.
std::string FindProgramPrefix(const std::string& folder, const std::string& suffix);

// The process group of the last launch of a case folder still running (tests may forget it).
bool LaunchStillRunning(const std::string& caseFolder);
void ForgetLaunches();
