/*
 * Names, reads and copies the files of a window's local case, and finds the program to start as a
 * second instance. Every path comes from PathsOf, so reading and writing agree on the names. The
 * readers look only at the head of a file and fall back to 0 layers or a factor of 1 rather than
 * report an error. The sub-domain text written here has the same token order that ReadFactors
 * expects.
 */
#include "tools/local_mesh_files.h"

#include <cctype>
#include <unistd.h>

#include "boundary/boundary_files.h"
#include "boundary/local_mesh_names.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/text_reader.h"

namespace local_mesh {
namespace {

using local_mesh_names::WindowFolderName;
using local_mesh_names::WindowStem;

// The first `limit` bytes of a file (less when it is shorter); empty when it cannot be read.
std::string Head(const std::string& path, std::size_t limit)
{
    orva::RegularFileInput in(path);
    if (!in)
        return {};
    // The buffer starts at the full limit and is cut to the bytes really read, so a short file
    // leaves no trailing zeros for the scanners.
    std::string text(limit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(limit));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

int Factor(orva::TokenScanner& scan)
{
    int f = 0;
    // A value outside the range becomes 1, not the nearest limit: 250 gives 1, not 100.
    return scan.ReadInt(f) && f >= 1 && f <= 100 ? f : 1;
}

// The folder part of a path cut at its last '/' or '\', empty without either.
std::string FolderBeforeLastSeparator(const std::string& path)
{
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}

WindowPaths PathsOf(const std::string& caseFolder, const std::string& base, int k)
{
    WindowPaths p;
    p.caseFolder = orva::JoinPath(caseFolder, WindowFolderName(base, k));
    p.stem = orva::JoinPath(p.caseFolder, WindowStem(base, k));
    p.geometry = p.stem + ".geo";
    p.subdomain = p.stem + ".subdomain";
    p.bed = p.stem + ".bed";
    p.projectGeometry = orva::JoinPath(caseFolder, WindowStem(base, k) + ".geo");
    return p;
}

int ReadLayerCount(const std::string& geometryPath)
{
    const std::string head = Head(geometryPath, 150);
    orva::LineReader lines(head);
    std::string_view line;
    if (!lines.Next(line))
        return 0;
    orva::TokenScanner scan(line);
    std::string_view token;
    // Skips the two node counts. A first line of 41, 21 and 10 gives 10; one with two numbers only
    // gives 0, which stands for a mesh without layers.
    for (int k = 0; k < 2; ++k)
        if (!scan.ReadToken(token))
            return 0;
    int nk = 0;
    return scan.ReadInt(nk) && nk > 0 ? nk : 0;
}

Factors ReadFactors(const std::string& subdomainPath)
{
    const std::string head = Head(subdomainPath, 4096);
    orva::TokenScanner scan(head);
    Factors f;
    std::string_view token;
    // Steps over the -1 and the window's four indices, which SubdomainText puts ahead of the
    // factors. A file that ends sooner leaves both factors at 1.
    for (int k = 0; k < 5; ++k)
        if (!scan.ReadToken(token))
            return f;
    f.i = Factor(scan);
    f.j = Factor(scan);
    return f;
}

std::string SubdomainText(const std::string& windowLine, const Factors& factors)
{
    return "-1\n" + windowLine + "\n" + std::to_string(factors.i) + "\t" + std::to_string(factors.j) + "\n";
}

std::vector<std::string> WindowLines(const std::string& listText)
{
    std::vector<std::string> lines;
    orva::LineReader reader(listText);
    std::string_view line;
    if (!reader.Next(line))
        return lines;
    // The count line is dropped, so window m, counted from 1, is at index m - 1.
    while (reader.Next(line))
        lines.emplace_back(line);
    return lines;
}

bool HoldsGeometry(const std::string& folder)
{
    for (const std::string& name : orva::ListFolder(folder, {}, {}, orva::ListKind::Files)) {
        if (name.size() < 4)
            continue;
        std::string end = name.substr(name.size() - 4);
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which bytes of non-ASCII names can have.
        for (char& c : end)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (end == ".geo")
            return true;
    }
    return false;
}

void CopyWindowInputs(const std::string& caseFolder, const std::string& base, int m, bool parameters)
{
    const WindowPaths p = PathsOf(caseFolder, base, m);
    auto copy = [](const std::string& from, const std::string& to) {
        if (orva::IsRegularFile(from))
            boundary::CopyFileSafely(from, to);
    };
    // The results lie in the parent's folder under names made for window m, and get "_r" appended
    // in the local case, so ".his" arrives as ".his_r".
    for (const char* suffix : local_mesh_names::kSubdomainResultSuffixes)
        copy(orva::JoinPath(caseFolder, local_mesh_names::SubdomainResultName(base, m, suffix)),
             p.stem + suffix + "_r");
    if (parameters)
        for (const char* suffix : local_mesh_names::kCopiedSuffixes)
            copy(orva::JoinPath(caseFolder, base + suffix), p.stem + suffix);
}

SecondInstance FindSecondInstance(const std::string& installSetting, const std::string& runningProgram)
{
    SecondInstance s;
    s.workingFolder = FolderBeforeLastSeparator(installSetting);
    // A setting such as "/name" is cut at position 0 and leaves an empty folder, though it does
    // name the root. Without this step the search would go on to the running program's folder.
    if (s.workingFolder.empty() && !installSetting.empty() && installSetting.find_first_of("/\\") == 0)
        s.workingFolder.assign(1, '/');  // not = "/", which GCC 12 at -O3 takes for an overlapping copy
    if (s.workingFolder.empty())
        s.workingFolder = FolderBeforeLastSeparator(runningProgram);
    if (!s.workingFolder.empty())
        s.program = orva::JoinPath(s.workingFolder, kProgramName);
    return s;
}

std::vector<std::string> SecondInstanceArguments(const SecondInstance& instance, const std::string& geometryPath)
{
    return {instance.program, "--", geometryPath};
}

std::string RunningProgram()
{
    std::string path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path without an error and adds no terminator. A result that fills the
    // buffer may therefore be incomplete and is given up.
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size())
        return {};
    path.resize(static_cast<std::size_t>(n));
    return path;
}

}
