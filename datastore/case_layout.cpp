/*
 * Builds the names and paths of cases and runs from a project key, and goes the other way by
 * listing folders and parsing the names found. The path functions work on text alone and do not
 * check that anything exists. HighestCaseHoldingProject ties both halves together: it takes
 * candidate numbers from the parent folder's listing, rebuilds each path with CaseFolderPath and
 * probes it with FolderHoldsProjectFile.
 */
#include "datastore/case_layout.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/number_format.h"
#include "platform/paths.h"

std::wstring CaseName(int caseNumber)
{
    return L"Case-" + std::to_wstring(caseNumber);
}

std::wstring RunName(int runNumber)
{
    return L"Run-" + std::to_wstring(runNumber);
}

std::wstring CaseFolderPath(const std::wstring& projectKey, int caseNumber)
{
    return CaseFolderPath(projectKey, CaseName(caseNumber));
}

std::wstring CaseFolderPath(const std::wstring& projectKey, const std::wstring& caseName)
{
    return projectKey + L"_" + caseName;
}

std::wstring CasePath(const std::wstring& caseFolder, const std::wstring& name)
{
    return orva::Widen(orva::JoinPath(orva::Narrow(caseFolder), orva::Narrow(name)));
}

namespace {

// Leading decimal digits of `text` as an int; 0 when there are none or they overflow.
int LeadingInteger(std::wstring_view text)
{
    long long value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            break;
        value = value * 10 + (c - L'0');
        // Checked after each digit, so the long long itself cannot overflow. "12a" gives 12, while
        // "a12" gives 0, the same as a real 0.
        if (value > std::numeric_limits<int>::max())
            return 0;
    }
    return static_cast<int>(value);
}

bool StartsWithProjectRun(std::wstring_view fileName, std::wstring_view projectName)
{
    static constexpr std::wstring_view kRun = L"_Run-";
    if (projectName.empty() || fileName.size() < projectName.size() + kRun.size())
        return false;
    if (!orva::EqualsNoCase(orva::Narrow(fileName.substr(0, projectName.size())), orva::Narrow(projectName)))
        return false;
    return fileName.substr(projectName.size(), kRun.size()) == kRun;
}

}

std::optional<int> RunNumberFromResultName(std::wstring_view fileName, std::wstring_view projectName)
{
    std::wstring_view after;
    if (StartsWithProjectRun(fileName, projectName)) {
        // Skips the 5 characters of "_Run-". For the project "Run-7x", the file
        // "Run-7x_Run-3(a).flw" leaves "3(a).flw" and gives 3; the search below would stop at the
        // first "Run-" and give 7.
        after = fileName.substr(projectName.size() + 5);
    } else {
        std::size_t run = fileName.find(L"Run-");
        if (run == std::wstring_view::npos)
            return std::nullopt;
        after = fileName.substr(run + 4);
    }
    std::size_t open = after.find(L'(');
    // A run copy such as "S_Run-3.nsg" has no parenthesis and so is not taken for a result.
    if (open == std::wstring_view::npos)
        return std::nullopt;
    return LeadingInteger(after.substr(0, open));
}

bool FolderHoldsProjectFile(const std::wstring& folder, const std::wstring& projectName)
{
    return !orva::ListFolder(orva::Narrow(folder), orva::Narrow(projectName), {}, orva::ListKind::Files).empty();
}

int HighestCaseHoldingProject(const std::wstring& projectKey, const std::wstring& projectName)
{
    // The case folders that are there, from one listing of the project's folder: probing
    // each of the 999 numbers in turn costs a failed open apiece, at every scan of the tree.
    const std::string key = orva::Narrow(projectKey);
    const std::size_t slash = key.rfind('/');
    // For "/w/dam" the parent is "/w" and the prefix below "dam_Case-". The minimum length of 1
    // keeps "/" as the parent of a key directly under the root.
    const std::string parent = slash == std::string::npos ? std::string(".") : key.substr(0, std::max<std::size_t>(slash, 1));
    const std::string prefix = (slash == std::string::npos ? key : key.substr(slash + 1)) + "_Case-";
    std::vector<int> numbers;
    std::error_code error;
    for (std::filesystem::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size());
        // At most three digits with no leading zero keeps the number in 1..999, so stoi cannot
        // overflow: "12" passes, "0" and "007" do not. The size test above guarantees that
        // digits[0] exists.
        if (digits.size() > 3 || digits[0] == '0' ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        numbers.push_back(std::stoi(digits));
    }
    // A listing that broke off may lack folders, so its numbers are dropped and each possible one
    // is tried. Returning 0 instead would make ScanCases treat the project as one without case
    // folders.
    if (error) {
        numbers.clear();
        for (int n = 1; n <= kHighestCaseNumber; ++n)
            numbers.push_back(n);
    }
    int highest = 0;
    // The listing comes in no particular order; comparing with the highest so far first saves
    // probing folders that could not raise the result.
    for (const int n : numbers)
        if (n > highest && FolderHoldsProjectFile(CaseFolderPath(projectKey, n), projectName))
            highest = n;
    return highest;
}

bool FolderHoldsCaseFile(const std::wstring& folder, const std::wstring& projectName)
{
    // "S.*" in the original platform's matching: S with any extension, or S alone.
    std::string stem = orva::Narrow(projectName);
    for (const std::string& name : orva::ListFolder(orva::Narrow(folder), stem, {}, orva::ListKind::Files)) {
        // The listed names already begin with the stem, so the next character decides: for "dam",
        // "dam.geo" passes but "dam2.geo" and "dam_Run-1.flw" do not.
        if (name.size() == stem.size() || name[stem.size()] == '.')
            return true;
    }
    return false;
}

std::vector<std::wstring> ListRunResults(const std::wstring& folder, const std::wstring& projectName,
                                         std::wstring_view extension)
{
    std::vector<std::wstring> names;
    // Run copies with this extension match as well as results; MarkRunOutcomes sorts them out with
    // RunNumberFromResultName.
    for (const std::string& name : orva::ListFolder(orva::Narrow(folder), orva::Narrow(projectName) + "_Run",
                                                    orva::Narrow(extension), orva::ListKind::Files))
        names.push_back(orva::Widen(name));
    return names;
}
