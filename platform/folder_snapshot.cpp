#include "platform/folder_snapshot.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace orva {

namespace {

std::set<std::string> RegularFiles(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        if (it->is_regular_file(kind) && !it->is_symlink(kind))
            names.insert(it->path().filename().string());
    }
    return names;
}

}

FolderSnapshot::FolderSnapshot(const std::string& folder) : m_folder(folder)
{
    m_names = RegularFiles(folder);
    std::string pattern = (fs::path(folder) / ".orva-snapshot-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        return;
    m_keep = name.data();
    for (const std::string& file : m_names) {
        std::error_code error;
        fs::create_hard_link(fs::path(folder) / file, fs::path(m_keep) / file, error);
    }
}

FolderSnapshot::~FolderSnapshot()
{
    if (!m_keep.empty()) {
        std::error_code error;
        fs::remove_all(m_keep, error);
    }
}

void FolderSnapshot::Restore()
{
    for (const std::string& file : RegularFiles(m_folder))
        if (!m_names.count(file)) {
            std::error_code error;
            fs::remove(fs::path(m_folder) / file, error);
        }
    if (m_keep.empty())
        return;
    for (const std::string& file : m_names) {
        const fs::path kept = fs::path(m_keep) / file;
        std::error_code error;
        if (!fs::is_regular_file(kept, error))
            continue;
        const fs::path now = fs::path(m_folder) / file;
        // Unchanged files are the same file as their link; only the others are put back.
        if (fs::equivalent(kept, now, error))
            continue;
        fs::rename(kept, now, error);
    }
}

}
