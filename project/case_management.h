#pragma once
// The file work behind the case commands of the project tree: which number a new case
// takes, which files a clone copies, which files deleting a case or a run removes. Files
// are found by listing one folder and comparing literal names; only regular files are
// copied or removed, never anything reached through a symbolic link.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace case_files {

// The number of a case name: "Case-" and 1..999 written without leading zeros.
std::optional<int> CaseNumberOfName(std::wstring_view caseName);

// The number a new case takes: the first above `highestCase` whose case folder (project
// key + "_Case-" + n) does not exist as anything; none above 999.
std::optional<int> NextFreeCaseNumber(const std::wstring& projectKey, int highestCase);

enum class CloneRule { Skip, Copy, AskFlowHistory, AskSedimentHistory };
// What a clone does with one file of the source case folder (name only).
CloneRule CloneRuleFor(std::string_view fileName, std::string_view projectName);

// Copies into `to` every regular file of `from` that a clone takes (overwriting), in name
// order; `askHistory` answers the two history questions as they come (true: copy),
// `step` runs once per entry of `from`. Gives the number of files copied.
int CloneCaseFiles(const std::string& from, const std::string& to, const std::string& projectName,
                   const std::function<bool(CloneRule)>& askHistory, const std::function<void()>& step);

// Paths of the files deleting a case removes: the regular files directly in its case
// folder (none when the folder is itself a link), then the regular files of the project
// folder named project name + "_" + case name or that followed by a non-digit.
std::vector<std::string> CaseFilesToDelete(const std::string& projectFolder, const std::string& projectName,
                                           const std::string& caseName);

// Names of the regular files of the case folder that are copies of one run: they begin
// with project name + "_" + run name + "(" (so Run-1 never finds Run-10's) and contain
// one of `markers`.
std::vector<std::string> RunCopies(const std::string& caseFolder, const std::string& projectName,
                                   const std::string& runName, const std::vector<std::string_view>& markers);
// The endings that mark the input copies a run deletion removes.
const std::vector<std::string_view>& RunCopyMarkers();

// True when `path` is a regular file (not a link) directly inside `folder`, whatever
// "..", "." or links the path text itself holds.
bool IsRegularFileDirectlyIn(const std::string& path, const std::string& folder);

}
