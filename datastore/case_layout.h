#pragma once
// How a project lies on disk. With the project key K (project path without extension),
// its folder F and its name S (F + S = K):
//   case folder n      K + "_Case-" + n              (n = 1..999, no leading zeros)
//   case file          case folder / S + extension
//   run copy           case folder / S + "_Run-" + k + extension
//   run result         case folder / S + "_Run-" + k + "(" ... ")" + extension
// Files are found by listing one folder and comparing literal prefixes and suffixes
// without regard to case, so a project name holding '*', '?' or '[' finds only its own
// files.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kHighestCaseNumber = 999;

std::wstring CaseName(int caseNumber);  // "Case-3"
std::wstring RunName(int runNumber);    // "Run-3"

// K + "_Case-" + n.
std::wstring CaseFolderPath(const std::wstring& projectKey, int caseNumber);
// K + "_" + the case's name ("Case-3").
std::wstring CaseFolderPath(const std::wstring& projectKey, const std::wstring& caseName);
// folder / name.
std::wstring CasePath(const std::wstring& caseFolder, const std::wstring& name);

// The run number of a result file name (name only, no folder): the leading decimal
// integer between "Run-" and the next "(" (0 when that text does not start with a
// digit); none when the name has no "Run-" or no "(" after it. With the project name
// given and the file name starting with it and "_Run-", the number is taken after that
// "_Run-", so a project whose own name holds "Run-" still gives its runs their numbers.
std::optional<int> RunNumberFromResultName(std::wstring_view fileName, std::wstring_view projectName = {});

// The case scan's probe: the folder holds a file whose name begins with S.
bool FolderHoldsProjectFile(const std::wstring& folder, const std::wstring& projectName);
// The highest case number n in 1..999 whose case folder of K holds a file beginning with
// S (FolderHoldsProjectFile), 0 when none does. Only the folders K's folder lists are
// probed (all 999 when it cannot be listed).
int HighestCaseHoldingProject(const std::wstring& projectKey, const std::wstring& projectName);
// The tree builders' narrower probe: the folder holds a file named S with any extension.
bool FolderHoldsCaseFile(const std::wstring& folder, const std::wstring& projectName);

// Names (not paths) of the files in `folder` that begin with S + "_Run" and end with
// `extension` (".flw", ".sdm", ...), sorted.
std::vector<std::wstring> ListRunResults(const std::wstring& folder, const std::wstring& projectName,
                                         std::wstring_view extension);
