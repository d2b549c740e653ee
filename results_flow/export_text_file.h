#pragma once
// The text file of a history export: the lines are appended to a buffer that goes to a
// temporary file beside the target in chunks, so memory stays bounded however long the
// history, and the temporary file replaces the target only when everything was written.
// The text of a frame's many nodes can be formatted in pieces on helper threads; the pieces
// are written in node order, so the file is the one a single thread writes.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/worker_pool.h"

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
    // Appends the text of items [0, count) after the text so far: format(begin, end, text)
    // appends that of items [begin, end) to text, and runs on several threads at once, so
    // it may only read what the items' text comes from.
    using FormatItems = std::function<void(std::size_t begin, std::size_t end, std::string& text)>;
    void FormatInOrder(std::size_t count, const FormatItems& format);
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
    std::unique_ptr<orva::WorkerPool> m_pool;
    std::vector<std::string> m_pieces;
};
