#include "platform/path_resolution.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/paths.h"

namespace orva {

namespace fs = std::filesystem;

std::string ResolveMoved(std::string_view baseFolder, std::string_view storedPath, std::string_view subfolderPrefix)
{
    if (storedPath.empty())
        return std::string();
    std::string resolved = ResolveAgainst(baseFolder, storedPath);
    // A Windows drive path resolves to its bare name, which may be a namesake of the file.
    const bool drive = storedPath.size() >= 2 && storedPath[1] == ':';
    if (!drive && PathExists(resolved))
        return resolved;
    // The folder was moved or copied: the same file in the same subfolder of it. A file of
    // a subfolder is never taken from a namesake beside the subfolder.
    const std::string p = NormalizeSeparators(storedPath);
    const std::string name = FileNamePart(p);
    std::vector<std::string_view> folders;
    const std::string_view parent(p.data(), p.size() - name.size());
    for (std::size_t at = 0; at < parent.size();) {
        const std::size_t end = std::min(parent.find('/', at), parent.size());
        if (end > at)
            folders.push_back(parent.substr(at, end - at));
        at = end + 1;
    }
    bool inSubfolder = false;
    for (std::size_t first = 0; first < folders.size(); ++first) {
        if (subfolderPrefix.empty() || !StartsWithNoCase(folders[first], subfolderPrefix))
            continue;
        inSubfolder = true;
        std::string candidate(baseFolder);
        for (std::size_t k = first; k < folders.size(); ++k)
            candidate = JoinPath(candidate, folders[k]);
        candidate = JoinPath(candidate, name);
        if (PathExists(candidate))
            return candidate;
    }
    if (!inSubfolder && !name.empty()) {
        std::string beside = JoinPath(baseFolder, name);
        if (PathExists(beside))
            return beside;
    }
    // A drive path of a case folder that is not here is not taken for the project's namesake.
    return drive && inSubfolder ? p : resolved;
}

std::string AbsolutePath(std::string_view path)
{
    if (path.empty())
        return std::string();
    std::error_code error;
    const fs::path absolute = fs::absolute(fs::path(NormalizeSeparators(path)), error);
    if (error)
        return std::string(path);
    return absolute.lexically_normal().string();
}

}
