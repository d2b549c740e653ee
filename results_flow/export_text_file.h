#pragma once
// The text file of a history export: the lines are appended to a buffer that goes to a
// temporary file beside the target in chunks, so memory stays bounded however long the
// history, and the temporary file replaces the target only when everything was written.
// The text of a frame's many nodes can be formatted in pieces on helper threads; the pieces
// are written in node order, so the file is the one a single thread writes. The chunks are
// written by a thread of their own while the next ones are formatted: the write costs
// about as much as the formatting.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/worker_pool.h"

class CExportTextFile {
public:
    CExportTextFile() = default;
    ~CExportTextFile();
    CExportTextFile(const CExportTextFile&) = delete;
    CExportTextFile& operator=(const CExportTextFile&) = delete;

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
    // Text waiting for the writer at most, beyond which formatting waits for it.
    static constexpr std::size_t kQueued = 16 << 20;
    void Flush() { Hand(m_text); }
    // Queues the text for the writer and leaves `text` empty (a spent buffer, to refill).
    void Hand(std::string& text);
    void WriteQueued();
    void StopWriter();
    void Tell();
    orva::AtomicFileWriter m_file;
    std::wstring m_path;
    std::string m_text;
    std::unique_ptr<orva::WorkerPool> m_pool;
    std::vector<std::string> m_pieces;

    std::thread m_writer;
    std::mutex m_mutex;
    std::condition_variable m_queuedText, m_room;
    std::deque<std::string> m_queue;
    std::vector<std::string> m_spent;
    std::size_t m_queuedBytes = 0;
    std::size_t m_largest = 0;  // the largest text handed to the writer
    bool m_stop = false;
};
