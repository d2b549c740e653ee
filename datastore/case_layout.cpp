#include "datastore/case_layout.h"

#include <limits>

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
    return projectKey + L"_Case-" + std::to_wstring(caseNumber);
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
        after = fileName.substr(projectName.size() + 5);
    } else {
        std::size_t run = fileName.find(L"Run-");
        if (run == std::wstring_view::npos)
            return std::nullopt;
        after = fileName.substr(run + 4);
    }
    std::size_t open = after.find(L'(');
    if (open == std::wstring_view::npos)
        return std::nullopt;
    return LeadingInteger(after.substr(0, open));
}

bool FolderHoldsProjectFile(const std::wstring& folder, const std::wstring& projectName)
{
    return !orva::ListFolder(orva::Narrow(folder), orva::Narrow(projectName), {}, orva::ListKind::Files).empty();
}

bool FolderHoldsCaseFile(const std::wstring& folder, const std::wstring& projectName)
{
    // "S.*" in the original platform's matching: S with any extension, or S alone.
    std::string stem = orva::Narrow(projectName);
    for (const std::string& name : orva::ListFolder(orva::Narrow(folder), stem, {}, orva::ListKind::Files)) {
        if (name.size() == stem.size() || name[stem.size()] == '.')
            return true;
    }
    return false;
}

std::vector<std::wstring> ListRunResults(const std::wstring& folder, const std::wstring& projectName,
                                         std::wstring_view extension)
{
    std::vector<std::wstring> names;
    for (const std::string& name : orva::ListFolder(orva::Narrow(folder), orva::Narrow(projectName) + "_Run",
                                                    orva::Narrow(extension), orva::ListKind::Files))
        names.push_back(orva::Widen(name));
    return names;
}
