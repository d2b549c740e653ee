#pragma once
// The model runs this program started, by case folder: the process group and run number of
// the last launch in each folder. The launch notes them; the case scan asks whether a run
// it lists as running has ended.
#include <string>

namespace run_launches {

void Note(const std::string& caseFolder, int runNumber, int processGroup);
// Whether the last launch in the folder is still running.
bool StillRunning(const std::string& caseFolder);
// The run number of the last launch in the folder once its process group has ended; 0
// while it runs or when no launch of this program is known there.
int EndedRun(const std::string& caseFolder);
void Forget();

}
