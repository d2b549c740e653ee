#include "platform/scratch_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/paths.h"

namespace orva {

ScratchFolder::ScratchFolder(std::string_view prefix)
{
    const std::string base = TempFolder();
    std::string pattern = JoinPath(base, std::string(prefix) + "-XXXXXX");
    if (mkdtemp(pattern.data()))
        m_path = pattern;
    else
        m_error = "cannot create a folder in " + base + ": " + std::strerror(errno);
}

ScratchFolder::~ScratchFolder()
{
    if (m_path.empty())
        return;
    // The folder is private to this holder, so all of it goes; links are removed, not followed.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string ScratchFolder::operator/(std::string_view name) const
{
    return JoinPath(m_path, name);
}

}
