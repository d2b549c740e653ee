/*
 * Decides which files of a case folder a clone takes, which files deleting a case or a run covers,
 * and which number a new case gets. The helpers at the top filter folder listings down to real
 * files, judged without following symbolic links, and the public functions lay name rules on top:
 * CloneCaseFiles puts each regular file through CloneRuleFor, and both deletion lists start from
 * RegularFiles. The deletion functions give back names or paths and remove nothing themselves.
 * Apart from constant tables nothing is kept between calls.
 */
#include "project/case_management.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "boundary/boundary_files.h"
#include "datastore/case_layout.h"
#include "platform/message_text.h"
#include "platform/paths.h"
#include "platform/number_format.h"

namespace fs = std::filesystem;

namespace case_files {

namespace {

// Compared, ignoring case, with the whole rest of the name after the project name: for project
// "Demo", "Demo.geo" leaves ".geo" and matches, while "Demo.geo.old" leaves ".geo.old" and finds
// nothing here.
constexpr std::array kCopiedEndings = {
    ".geo",       ".bed",         ".sed_pmt",      ".bank",      ".ldk",         ".mon",
    ".sgp",       ".prs.F",       ".prs.I",        ".nsg",       ".rif",         ".flw_pmt",
    ".shg",       ".dhg",         ".rcv",          ".wind",      ".geo_his",     ".pdis",
    ".id_bed",    ".levee",       ".weir",         ".fuz",       ".given.fuz",   ".sdm_mdw3d",
    ".sdm3d",     ".flw3d",       ".mdw3d",        ".pmt3d",     "_n_karl.dat",  "_wvsed.dat",
    "_tidalcnt.dat", "_wave.dat", "_storm.dat",    "_besttrack.dat", ".thermal_bed", ".subdomain",
    ".his_r",     ".sed_r",
    // Files of the case the clone needs as well: the culverts beside ".weir", the model
    // kind, and the run parameters the models read beside ".flw_pmt".
    ".culvt",     ".model",       ".ph_pmt",       ".nm_pmt",    ".vege",        ".sm_pmt",
    ".sd_pmt",    ".ns_pmt",      ".b90",          ".thermal_pmt", ".rain",
    // The internal bank lines and the coastal structure index the models read with the mesh.
    ".bank_line", "_IBW.DAT"};

struct Pattern {
    const char* head;  // after the project name
    const char* tail;
};
// The text between head and tail is free, so ".subdomain_3.his" is copied outright although a
// plain ".his" is a question to the user.
constexpr std::array<Pattern, 4> kCopiedPatterns = {{{".subdomain_", ".his"},
                                                     {".subdomain_", ".sed"},
                                                     {".subdomain_", ".knb"},
                                                     {".LocalMesh_", ".geo"}}};

// Searched anywhere in the name, case-sensitively and whatever the stem, so a name such as
// "Demo_Run-1(2).flw" is copied too.
constexpr std::array kCopiedMarkers = {".flw", ".mdw", ".sdm", ".dhg", ".dsg", ".shg",
                                       ".rcv", ".wind", ".bbc", ".sbc", ".sdg", ".sbag_inv"};
constexpr std::array kCopiedMarkersAnyCase = {".wq_", ".ch_", ".cs_"};

bool ContainsNoCase(std::string_view text, std::string_view part)
{
    if (part.size() > text.size())
        return false;
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
        if (orva::EqualsNoCase(text.substr(i, part.size()), part))
            return true;
    return false;
}

// symlink_status looks at the entry itself, so a link has its own type and fails the comparison
// even when its target is of the wanted type. A missing entry or a failed query gives false too.
bool IsLinkFree(const std::string& path, fs::file_type wanted)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == wanted && !ec;
}

// Regular files (not links) of one folder whose names start with `prefix`.
std::vector<std::string> RegularFiles(const std::string& folder, std::string_view prefix)
{
    std::vector<std::string> names;
    if (!IsLinkFree(folder, fs::file_type::directory))
        return names;
    for (std::string& name : orva::ListFolder(folder, prefix, {}, orva::ListKind::Files))
        if (IsLinkFree(orva::JoinPath(folder, name), fs::file_type::regular))
            names.push_back(std::move(name));
    return names;
}

}

// "Case-12" leaves the digits "12", read as 1, then 1 * 10 + 2 = 12. At most three digits pass, so
// the sum cannot overflow.
std::optional<int> CaseNumberOfName(std::wstring_view caseName)
{
    constexpr std::wstring_view kPrefix = L"Case-";
    if (caseName.size() <= kPrefix.size() || caseName.size() > kPrefix.size() + 3 ||
        caseName.substr(0, kPrefix.size()) != kPrefix)
        return std::nullopt;
    const std::wstring_view digits = caseName.substr(kPrefix.size());
    // Refuses "Case-0" and "Case-007" alike, so one number has one spelling.
    if (digits.front() == L'0')
        return std::nullopt;
    int number = 0;
    for (wchar_t c : digits) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        number = number * 10 + (c - L'0');
    }
    return number;
}

std::optional<int> NextFreeCaseNumber(const std::wstring& projectKey, int highestCase)
{
    for (int n = std::max(highestCase, 0) + 1; n <= kHighestCaseNumber; ++n) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(orva::Narrow(CaseFolderPath(projectKey, n)), ec);
        // Only a definite "not found" frees a number. A dangling link or a folder that cannot be
        // queried counts as taken, and the search moves on.
        if (status.type() == fs::file_type::not_found)
            return n;
    }
    return std::nullopt;
}

// The first match decides, so the two history endings are tested before the broader tables. A name
// without the project name in front can still be copied through the markers at the end.
CloneRule CloneRuleFor(std::string_view fileName, std::string_view projectName)
{
    const bool ownStem = orva::StartsWithNoCase(fileName, projectName);
    const std::string_view rest = ownStem ? fileName.substr(projectName.size()) : std::string_view{};
    if (ownStem) {
        if (orva::EqualsNoCase(rest, ".his"))
            return CloneRule::AskFlowHistory;
        if (orva::EqualsNoCase(rest, ".sed"))
            return CloneRule::AskSedimentHistory;
        for (std::string_view ending : kCopiedEndings)
            if (orva::EqualsNoCase(rest, ending))
                return CloneRule::Copy;
        // The model inputs compiled from ".nsg": a clone runs without a boundary edit first.
        for (std::string_view ending : boundary::CompiledInputSuffixes())
            if (orva::EqualsNoCase(rest, ending))
                return CloneRule::Copy;
        for (const Pattern& p : kCopiedPatterns) {
            const std::string_view head = p.head, tail = p.tail;
            if (rest.size() >= head.size() + tail.size() && orva::StartsWithNoCase(rest, head) &&
                orva::EndsWithNoCase(rest, tail))
                return CloneRule::Copy;
        }
    }
    for (std::string_view marker : kCopiedMarkers)
        if (fileName.find(marker) != std::string_view::npos)
            return CloneRule::Copy;
    for (std::string_view marker : kCopiedMarkersAnyCase)
        if (ContainsNoCase(fileName, marker))
            return CloneRule::Copy;
    return CloneRule::Skip;
}

int CloneCaseFiles(const std::string& from, const std::string& to, const std::string& projectName,
                   const std::function<bool(CloneRule)>& askHistory, const std::function<void()>& step)
{
    int copied = 0;
    for (const std::string& name : orva::ListFolder(from, {}, {}, orva::ListKind::Files)) {
        if (step)
            step();
        const std::string path = orva::JoinPath(from, name);
        if (!IsLinkFree(path, fs::file_type::regular))
            continue;
        const CloneRule rule = CloneRuleFor(name, projectName);
        // The question is put just for the two history rules; without a callback the histories
        // stay behind.
        const bool copy = rule == CloneRule::Copy || (rule != CloneRule::Skip && askHistory && askHistory(rule));
        // A copy that fails is left out of the count, and the loop goes on with the next name.
        if (copy && orva::CopyFileOrTell(path, orva::JoinPath(to, name)))
            ++copied;
    }
    return copied;
}

std::vector<std::string> CaseFilesToDelete(const std::string& projectFolder, const std::string& projectName,
                                           const std::string& caseName)
{
    const std::string caseStem = projectName + "_" + caseName;
    const std::string caseFolder = orva::JoinPath(projectFolder, caseStem);
    std::vector<std::string> paths;
    for (const std::string& name : RegularFiles(caseFolder, {}))
        paths.push_back(orva::JoinPath(caseFolder, name));
    for (const std::string& name : RegularFiles(projectFolder, caseStem)) {
        // With the stem "Demo_Case-1" of 11 characters, "Demo_Case-10.cif" has the digit '0' at
        // index 11 and belongs to another case, while "Demo_Case-1.cif" has '.' there. The length
        // is compared first so that the index stays inside the name, and the cast keeps
        // std::isdigit defined for bytes above 127.
        const bool sameCase = name.size() == caseStem.size() ||
                              !std::isdigit(static_cast<unsigned char>(name[caseStem.size()]));
        if (sameCase)
            paths.push_back(orva::JoinPath(projectFolder, name));
    }
    return paths;
}

std::vector<std::string> RunCopies(const std::string& caseFolder, const std::string& projectName,
                                   const std::string& runName, const std::vector<std::string_view>& markers)
{
    std::vector<std::string> names;
    for (std::string& name : RegularFiles(caseFolder, projectName + "_" + runName + "(")) {
        const bool marked = std::any_of(markers.begin(), markers.end(), [&](std::string_view marker) {
            return name.find(marker) != std::string::npos;
        });
        if (marked)
            names.push_back(std::move(name));
    }
    return names;
}

const std::vector<std::string_view>& RunCopyMarkers()
{
    static const std::vector<std::string_view> markers = {".bank", ".flw_pmt", ".nsg", ".sed_pmt", ".ldk"};
    return markers;
}

bool IsRegularFileDirectlyIn(const std::string& path, const std::string& folder)
{
    if (!IsLinkFree(path, fs::file_type::regular))
        return false;
    std::error_code ec1, ec2;
    // Resolving the parent is enough, since the entry itself has just been shown not to be a link.
    const fs::path parent = fs::canonical(fs::path(orva::NormalizeSeparators(path)).parent_path(), ec1);
    const fs::path home = fs::canonical(fs::path(orva::NormalizeSeparators(folder)), ec2);
    // Both error codes must be clear: canonical gives an empty path on failure, and two failures
    // would otherwise compare as equal.
    return !ec1 && !ec2 && parent == home;
}

}
