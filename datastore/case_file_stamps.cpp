/*
 * Remembers the stamp each file had when this window last read or wrote it, and detects a change
 * made elsewhere by stamping the file again and comparing. Watch takes the case's folder from the
 * mesh key; that folder decides which keys belong to the case, and AllChangedOutside applies both
 * tests. The mutex is not recursive, so a member that calls another locking member does so without
 * holding the lock.
 */
#include "datastore/case_file_stamps.h"

#include <filesystem>

#include "platform/number_format.h"

CCaseFileStamps::CCaseFileStamps(const CCaseFileStamps& other)
{
    const std::lock_guard<std::mutex> lock(other.m_lock);
    m_meshKey = other.m_meshKey;
    m_folder = other.m_folder;
    m_seen = other.m_seen;
}

CCaseFileStamps& CCaseFileStamps::operator=(const CCaseFileStamps& other)
{
    // Self-assignment must leave here: the line below would otherwise lock the same mutex twice.
    if (this == &other)
        return *this;
    std::scoped_lock lock(m_lock, other.m_lock);
    m_meshKey = other.m_meshKey;
    m_folder = other.m_folder;
    m_seen = other.m_seen;
    return *this;
}

std::string CCaseFileStamps::Key(const std::wstring& path)
{
    return Key(orva::Narrow(path));
}

std::string CCaseFileStamps::Key(const std::string& path)
{
    return std::filesystem::path(path).lexically_normal().string();
}

void CCaseFileStamps::Watch(const std::string& meshKey)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_meshKey = meshKey;
    // A key without a separator leaves the folder empty, and then no key counts as part of the
    // case.
    const std::size_t slash = meshKey.rfind('/');
    m_folder = slash == std::string::npos ? std::string() : meshKey.substr(0, slash + 1);
}

std::string CCaseFileStamps::MeshKey() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_meshKey;
}

bool CCaseFileStamps::InCase(const std::string& key) const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    // With the folder "/p/c/", "/p/c/S.geo" belongs; "/p/c/sub/S.geo" fails on its further
    // separator and "/p/c/.x" on its dot. The size test keeps the last index valid.
    return !m_folder.empty() && key.size() > m_folder.size() && key.compare(0, m_folder.size(), m_folder) == 0 &&
           key.find('/', m_folder.size()) == std::string::npos && key[m_folder.size()] != '.';
}

bool CCaseFileStamps::IsCaseFolder(const std::string& folderKey) const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return !m_folder.empty() && folderKey + "/" == m_folder;
}

void CCaseFileStamps::Seen(const std::wstring& path)
{
    Seen(Key(path));
}

void CCaseFileStamps::Seen(const std::string& key, const orva::FileStamp& stamp)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_seen[key] = stamp;
}

bool CCaseFileStamps::Kept(const std::string& key, orva::FileStamp& stamp) const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    const auto seen = m_seen.find(key);
    if (seen == m_seen.end())
        return false;
    stamp = seen->second;
    return true;
}

bool CCaseFileStamps::ChangedOutside(const std::string& key) const
{
    orva::FileStamp seen;
    if (!Kept(key, seen))
        return false;
    const orva::FileStamp now = orva::StampOfFile(key);
    // A negative size means there is no file now, so a deletion is not a change; a file kept as
    // missing that exists now compares unequal and is one.
    return now.size >= 0 && !(now == seen);
}

std::vector<std::string> CCaseFileStamps::AllChangedOutside() const
{
    // The keys are copied first because InCase and ChangedOutside take the lock themselves.
    std::vector<std::string> keys;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        for (const auto& [key, stamp] : m_seen)
            keys.push_back(key);
    }
    std::vector<std::string> changed;
    for (const std::string& key : keys)
        if (InCase(key) && ChangedOutside(key))
            changed.push_back(key);
    return changed;
}

void CCaseFileStamps::Forget()
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_seen.clear();
    m_meshKey.clear();
    m_folder.clear();
}
