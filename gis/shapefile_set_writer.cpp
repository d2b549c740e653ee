#include "gis/shapefile_set_writer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/regular_file.h"

namespace gis {

std::unique_ptr<IShapeFile> CShapefileSetWriter::Open(const std::string& path, const std::string& mode)
{
    const int flags = OpenFlagsOfMode(mode);
    if (flags < 0)
        return nullptr;
    auto made = m_temps.find(path);
    if ((flags & O_CREAT) && made == m_temps.end()) {
        std::string temp, error;
        const int fd = orva::CreateTempFileBeside(path, temp, error);
        if (fd < 0) {
            Fail(path, std::strerror(errno));
            return nullptr;
        }
        m_temps.emplace(path, temp);
        return MakeBufferedDiskFile(fd, FailureOf(path));
    }
    if (made == m_temps.end())
        return nullptr;
    // Reopened as every named file is: what took the temporary file's place is refused.
    orva::RegularFile file(made->second, flags & ~O_CREAT);
    if (!file.IsOpen()) {
        Fail(path, file.Reason());
        return nullptr;
    }
    return MakeBufferedDiskFile(file.Release(), FailureOf(path));
}

void CShapefileSetWriter::Fail(const std::string& path, const std::string& reason)
{
    if (!m_failed) {
        m_failedPath = path;
        m_reason = reason;
    }
    m_failed = true;
}

std::function<void(int error)> CShapefileSetWriter::FailureOf(const std::string& path)
{
    return [this, path](int error) { Fail(path, std::strerror(error)); };
}

bool CShapefileSetWriter::Remove(const std::string& path)
{
    auto made = m_temps.find(path);
    if (made == m_temps.end())
        return false;
    unlink(made->second.c_str());
    m_temps.erase(made);
    return true;
}

bool CShapefileSetWriter::Commit()
{
    if (m_failed || m_temps.empty()) {
        Discard();
        return false;
    }
    // Every file of the set is on the disk before any of them replaces an old one, so a
    // power cut leaves the old set or the new one, never a set of empty files.
    std::string reason;
    for (const auto& [target, temp] : m_temps)
        if (!orva::SyncToDisk(temp, &reason)) {
            Fail(target, reason);
            Discard();
            return false;
        }
    for (auto it = m_temps.begin(); it != m_temps.end();) {
        if (!orva::RenameDurably(it->second, it->first, &reason)) {
            Fail(it->first, reason);
            Discard();
            return false;
        }
        it = m_temps.erase(it);
    }
    return true;
}

void CShapefileSetWriter::Discard()
{
    for (const auto& [target, temp] : m_temps)
        unlink(temp.c_str());
    m_temps.clear();
}

}
