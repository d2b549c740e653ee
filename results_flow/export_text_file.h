#pragma once
// The text file of a history export: the lines are appended to a buffer that goes to a
// temporary file beside the target in chunks, so memory stays bounded however long the
// history, and the temporary file replaces the target only when everything was written.
#include <string>

#include "platform/atomic_file.h"

class CExportTextFile {
public:
    // False, after telling the user, when the file cannot be made.
    bool Open(const std::wstring& path);
    std::string& Text() { return m_text; }
    // Writes the buffer out once it holds a chunk.
    void Step()
    {
        if (m_text.size() >= kChunk)
            Flush();
    }
    // Writes the rest and replaces the target; false, after telling the user, when any
    // write failed (the old file then stays as it was).
    bool Commit();

private:
    static constexpr std::size_t kChunk = 1 << 20;
    void Flush();
    void Tell();
    orva::AtomicFileWriter m_file;
    std::wstring m_path;
    std::string m_text;
};
