#pragma once
// The files of one shapefile set (".shp", ".shx", ".dbf") written without harming an older
// set of the same name: while it is in force (ShapeFileSystemScope), every file shapelib
// creates goes to a temporary file beside its target, and Commit moves them over their
// targets only when every one of them was written in full. A set that is not committed
// leaves no file behind.
#include <functional>
#include <map>
#include <string>

#include "gis/shapelib_files.h"

namespace gis {

class CShapefileSetWriter : public IShapeFileSystem {
public:
    CShapefileSetWriter() = default;
    ~CShapefileSetWriter() override { Discard(); }
    CShapefileSetWriter(const CShapefileSetWriter&) = delete;
    CShapefileSetWriter& operator=(const CShapefileSetWriter&) = delete;

    // Creating a file makes its temporary file; reading or updating opens the temporary
    // file made for that path (no other file is reachable).
    std::unique_ptr<IShapeFile> Open(const std::string& path, const std::string& mode) override;
    bool Remove(const std::string& path) override;

    // A file could not be made, or a write, flush, close or the rename failed.
    bool Failed() const { return m_failed; }
    // The first file that failed (its target's path) and the system's reason; empty while
    // none did.
    const std::string& FailedPath() const { return m_failedPath; }
    const std::string& Reason() const { return m_reason; }
    // The targets made so far, by path.
    std::size_t FileCount() const { return m_temps.size(); }
    // Moves every temporary file over its target; false, leaving the targets that were not
    // yet replaced as they were, when anything failed. Call it after shapelib closed the files.
    bool Commit();
    void Discard();

private:
    void Fail(const std::string& path, const std::string& reason);
    std::function<void(int error)> FailureOf(const std::string& path);

    std::map<std::string, std::string> m_temps;  // target -> temporary file
    bool m_failed = false;
    std::string m_failedPath, m_reason;
};

}
