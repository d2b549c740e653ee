#pragma once
// The newest run results of a case folder. Run results are named after the project with
// "Run-", the run number and a "(" after it (project name + "_Run-3(2).flw"); the newest
// file by last-write time wins.
#include <string>

class CRMRunSet;

// The run number of a run-result file name (the text after "Run-" up to the first "("),
// or -1 when the name holds no "Run-" followed later by "(".
int RunNumberOfResultName(const std::wstring& name);

struct NewestRunResult {
    bool found = false;
    int run = 0;              // run number of the newest file (0 when none was found)
    std::wstring path;        // the newest file
    std::wstring lastRunName;  // "Run-" and the number of the last run-result file listed
};

// Scans folder for project name + "*" + extension (names holding `skip` are passed over
// when it is not empty), in name order. Every run found in `runs` gets `status`.
NewestRunResult FindNewestRun(const std::wstring& folder, const std::wstring& projectName,
                              const std::wstring& extension, const std::wstring& skip, CRMRunSet* runs,
                              int status);

// Which of the two newest runs load: the higher run number alone, both when equal; a
// kind that found nothing never loads.
struct LatestRunChoice {
    bool flow = false;
    bool sediment = false;
};
LatestRunChoice ChooseLatestRuns(const NewestRunResult& flow, const NewestRunResult& sediment);
