#pragma once
// A C-library file handle with the file's name, closed when the object goes. The history
// readers open one per history file they read with the C library's file functions.
#include <cstdio>
#include <string>

class CBinaryFile {
public:
    CBinaryFile() = default;
    // Takes ownership of an open handle.
    CBinaryFile(std::FILE* file, std::wstring name) : m_file(file), m_name(std::move(name)) {}
    virtual ~CBinaryFile() { Close(); }
    CBinaryFile(const CBinaryFile&) = delete;
    CBinaryFile& operator=(const CBinaryFile&) = delete;
    CBinaryFile(CBinaryFile&& other) noexcept;
    CBinaryFile& operator=(CBinaryFile&& other) noexcept;

    // Closes any open file, then opens `name` (UTF-8 on disk) with the fopen mode.
    bool Open(const std::wstring& name, const char* mode = "rb");
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    std::FILE* File() const { return m_file; }
    const std::wstring& Name() const { return m_name; }

private:
    std::FILE* m_file = nullptr;
    std::wstring m_name;
};
