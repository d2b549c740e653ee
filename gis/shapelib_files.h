#pragma once
// shapelib reaches files only through its hook table (SAHooks). The table made here sends
// its file calls to the file system in force on this thread (ShapeFileSystemScope) and its
// error reports to the error log in force (ShapelibErrorLog). Without a scope, files are
// opened on disk; without a log, errors are dropped rather than printed.
//
// Disk files keep a write buffer that serves the small seek-and-write steps shapelib makes
// for every record, so a large export is written in big blocks.
#include <shapefil.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gis {

inline constexpr std::size_t kShapeFileBufferBytes = 4u << 20;

// One open file as shapelib sees it.
class IShapeFile {
public:
    virtual ~IShapeFile() = default;
    // Bytes read or written; fewer on an error or at the end of the file.
    virtual std::size_t Read(void* data, std::size_t bytes) = 0;
    virtual std::size_t Write(const void* data, std::size_t bytes) = 0;
    // whence as fseek; false for a position before the start.
    virtual bool Seek(std::int64_t offset, int whence) = 0;
    virtual std::uint64_t Tell() const = 0;
    virtual bool Flush() = 0;
    // Writes what is buffered and releases the file; false when anything written was lost.
    virtual bool Close() = 0;
};

class IShapeFileSystem {
public:
    virtual ~IShapeFileSystem() = default;
    // `mode` as fopen takes it ("rb", "r+b", "rb+", "wb", ...); null when it cannot be opened.
    virtual std::unique_ptr<IShapeFile> Open(const std::string& path, const std::string& mode) = 0;
    virtual bool Remove(const std::string& path) = 0;
};

// A disk file on an open descriptor (owned). Its first failed write, flush or close calls
// `failed` (when given) with the system's error number.
std::unique_ptr<IShapeFile> MakeBufferedDiskFile(int fd, std::function<void(int error)> failed = {});

// The open flags of an fopen mode; -1 for a mode shapelib never asks for.
int OpenFlagsOfMode(const std::string& mode);

// Files on disk at their own paths.
class CDiskShapeFiles : public IShapeFileSystem {
public:
    std::unique_ptr<IShapeFile> Open(const std::string& path, const std::string& mode) override;
    bool Remove(const std::string& path) override;
};

// The hook table; valid for the life of the program.
SAHooks ShapelibHooks();

// Makes `files` the file system of the hooks on this thread for its lifetime.
class ShapeFileSystemScope {
public:
    explicit ShapeFileSystemScope(IShapeFileSystem& files);
    ~ShapeFileSystemScope();
    ShapeFileSystemScope(const ShapeFileSystemScope&) = delete;
    ShapeFileSystemScope& operator=(const ShapeFileSystemScope&) = delete;

private:
    IShapeFileSystem* m_previous;
};

// Collects what shapelib reports through its Error hook on this thread while it lives.
class ShapelibErrorLog {
public:
    ShapelibErrorLog();
    ~ShapelibErrorLog();
    ShapelibErrorLog(const ShapelibErrorLog&) = delete;
    ShapelibErrorLog& operator=(const ShapelibErrorLog&) = delete;

    int Count() const { return m_count; }
    // The first reports (at most kKept).
    const std::vector<std::string>& Messages() const { return m_messages; }
    void Add(const char* message);

    static constexpr std::size_t kKept = 20;

private:
    ShapelibErrorLog* m_previous;
    int m_count = 0;
    std::vector<std::string> m_messages;
};

}
