/*
 * Undoes a command's writes in two ways, both with links in a hidden folder made inside the folder
 * concerned, since hard links and renames work only within one file system. FolderSnapshot links
 * everything at construction, and Restore compares names and file identity. KeptFiles goes file by
 * file: Keep before a write, Replaced after it, PutBack to undo. A file that cannot be restored
 * gives an error code, so the loops go on with the next.
 */
#include "platform/folder_snapshot.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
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
        // is_regular_file follows symbolic links, so links to files need the second test.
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
    // mkdtemp writes the final name over the X's, so it needs a writable buffer ending in a null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        return;
    m_keep = name.data();
    for (const std::string& file : m_names) {
        // A failed link is passed over here; Restore finds no kept file under that name and skips
        // it.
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
        // For a name that is gone, equivalent returns false, so the rename below brings the file
        // back too.
        const fs::path now = fs::path(m_folder) / file;
        // Unchanged files are the same file as their link; only the others are put back.
        if (fs::equivalent(kept, now, error))
            continue;
        fs::rename(kept, now, error);
    }
}

KeptFiles::~KeptFiles()
{
    Drop();
}

// exchange leaves the source's folder name empty; otherwise its destructor could remove the links
// this object now owns.
KeptFiles::KeptFiles(KeptFiles&& other) noexcept
    : m_keep(std::exchange(other.m_keep, {})), m_files(std::exchange(other.m_files, {}))
{
}

KeptFiles& KeptFiles::operator=(KeptFiles&& other) noexcept
{
    if (this != &other) {
        // The links held so far go first, or their hidden folder would stay on disk with no owner.
        Drop();
        m_keep = std::exchange(other.m_keep, {});
        m_files = std::exchange(other.m_files, {});
    }
    return *this;
}

void KeptFiles::Drop()
{
    if (!m_keep.empty()) {
        std::error_code error;
        fs::remove_all(m_keep, error);
        m_keep.clear();
    }
    m_files.clear();
}

bool KeptFiles::Keep(const std::string& path)
{
    Kept kept{path, {}, {}};
    std::error_code error;
    // symlink_status does not follow a link, so a link to a regular file is refused below instead
    // of being kept as its target.
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::is_regular_file(status)) {
        if (m_keep.empty()) {
            std::string pattern = (fs::path(path).parent_path() / ".orva-kept-XXXXXX").string();
            if (!::mkdtemp(pattern.data()))
                return false;
            m_keep = pattern;
        }
        // The number of entries serves as the link's name; m_files only grows until Drop, so a
        // path kept twice gets two links.
        kept.link = (fs::path(m_keep) / std::to_string(m_files.size())).string();
        fs::create_hard_link(path, kept.link, error);
        if (error)
            return false;
    } else if (fs::exists(status)) {
        return false;  // a link or a special file: not the command's to put back
    }
    m_files.push_back(std::move(kept));
    return true;
}

void KeptFiles::Replaced(const std::string& path)
{
    for (auto kept = m_files.rbegin(); kept != m_files.rend(); ++kept)
        if (kept->path == path) {
            kept->written = StampOfFile(path);
            return;
        }
}

std::vector<std::string> KeptFiles::PutBack()
{
    std::vector<std::string> putBack;
    for (auto kept = m_files.rbegin(); kept != m_files.rend(); ++kept) {
        // A stamp that no longer matches means someone wrote the file after Replaced, and it
        // stays.
        if (kept->written.size < 0 || !(StampOfFile(kept->path) == kept->written))
            continue;
        std::error_code error;
        if (kept->link.empty())
            fs::remove(kept->path, error);
        else
            fs::rename(kept->link, kept->path, error);
        if (!error)
            putBack.push_back(kept->path);
    }
    // Links not renamed back are dropped with the list, so a second PutBack has nothing to do.
    Drop();
    return putBack;
}

}

