#include "datastore/path_functions.h"

#include <string_view>

#include "platform/number_format.h"
#include "platform/paths.h"

namespace {

bool MatchesName(std::string_view pattern, std::string_view name)
{
    if (orva::WildcardMatch(pattern, name))
        return true;
    // The original platform lets a trailing ".*" match a name without an extension
    // ("*.*" matches every name), which callers' patterns rely on.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos)
        return orva::WildcardMatch(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

}

int FileExists(const std::wstring& path)
{
    if (path.empty())
        return 0;
    const std::string normal = orva::NormalizeSeparators(orva::Narrow(path));
    const std::string name = orva::FileNamePart(normal);
    if (name.find_first_of("*?") == std::string::npos)
        return orva::PathExists(normal) ? 1 : 0;

    const std::size_t cut = normal.find_last_of('/');
    std::string folder;
    if (cut == 0)
        folder = "/";
    else if (cut != std::string::npos)
        folder = normal.substr(0, cut);
    // Wildcards are honoured in the name part only, as the original file search did.
    if (folder.find_first_of("*?") != std::string::npos)
        return 0;
    for (const std::string& entry : orva::ListFolder(folder.empty() ? std::string(".") : folder))
        if (MatchesName(name, entry))
            return 1;
    return 0;
}

void SplitPath(const std::wstring& path, std::wstring& out, int mode)
{
    if (mode != 0 && mode != 1)
        return;
    const std::size_t cut = path.find_last_of(L"/\\");
    if (cut == std::wstring::npos)
        out = path;
    else if (mode == 0)
        out = path.substr(0, cut);
    else
        out = path.substr(cut + 1);
}
