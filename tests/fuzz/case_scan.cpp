// Scans a fuzzed project's case folders as opening a project does: each case's case-info
// file (".cif"), or without one the first two numbers of its mesh file (".geo"), and the run
// results its folder holds by name. The first byte gives the number of case folders (none:
// a project of the flat layout, its files beside the project name, which the scan converts
// into a first case folder); the rest is cut at "@@\n" into, for each case, its ".cif", its
// ".geo" and its other files' names, one a line (each made an empty file). An empty part
// makes no file. The seed is two cases, the first with a table its own writer wrote
// (fuzz_case_info.h).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/run_outcomes.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "tests/fuzz/fuzz_case_info.h"

namespace {

constexpr int kMostCases = 3;
constexpr std::size_t kPartsPerCase = 3;

// A line of the names part as one file name of the folder, or empty when it cannot be one.
std::string FileName(std::string_view line)
{
    std::string name;
    for (char c : line.substr(0, 100))
        if (c != '/' && c != '\\' && c != '\0' && c != '\r')
            name += c;
    return name == "." || name == ".." ? std::string() : name;
}

void WriteCase(const std::string& folder, const std::vector<std::string_view>& parts, std::size_t first)
{
    orva::MakeDirectories(folder);
    if (!parts[first].empty())
        orva::fuzz::WriteFile(orva::JoinPath(folder, "proj.cif"), parts[first]);
    if (!parts[first + 1].empty())
        orva::fuzz::WriteFile(orva::JoinPath(folder, "proj.geo"), parts[first + 1]);
    std::string_view names = parts[first + 2];
    for (int k = 0; k < 20 && !names.empty(); ++k) {
        const std::size_t end = names.find('\n');
        const std::string name = FileName(names.substr(0, end));
        if (!name.empty() && !orva::PathExists(orva::JoinPath(folder, name)))
            orva::fuzz::WriteFile(orva::JoinPath(folder, name), "");
        names = end == std::string_view::npos ? std::string_view() : names.substr(end + 1);
    }
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string mesh = "21\t161\n0\t0\t1\t0.5\t0\t0.03\n";
    orva::fuzz::WriteSeed(*argc, *argv,
                          std::string(1, '\2') + orva::fuzz::Join({orva::fuzz::CaseInfoSeed(), mesh,
                                                                   "proj_Run-1(0).flw\nproj_Run-2(1).sdm\nproj.nsg",
                                                                   "", mesh, "proj_Run-3(0).flw\n"}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int cases = data[0] % (kMostCases + 1);
    const auto parts = orva::fuzz::Split(data + 1, size - 1, kPartsPerCase * kMostCases);
    const std::string project = orva::fuzz::InFolder("scan");
    std::error_code ec;
    std::filesystem::remove_all(project, ec);
    orva::MakeDirectories(project);
    if (cases == 0)
        WriteCase(project, parts, 0);
    for (int n = 1; n <= cases; ++n)
        WriteCase(orva::JoinPath(project, "proj_Case-" + std::to_string(n)), parts, kPartsPerCase * (n - 1));

    CGlobalDataOwner global;
    global->m_projectKey = orva::Widen(orva::JoinPath(project, "proj"));
    CFFOrva2d_eem manager;
    manager.m_projectFolder = orva::Widen(project + "/");
    manager.m_caseFileStem = L"proj";
    manager.ScanCases();
    RefreshRunStatuses(manager, 1);
    return 0;
}
