/*
 * Passes appended text to a writer thread through a bounded queue and lets the finished file
 * replace its target at the end. Calls run from Open through text and Step or FormatInOrder to
 * Commit. The mutex guards the queue, its byte count and the spent buffers, which travel back to
 * be refilled. While the writer thread runs, it alone writes to the file, so it must be joined
 * before the file is committed.
 */
#include "results_flow/export_text_file.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"

CExportTextFile::~CExportTextFile()
{
    {
        // Not committed: what waits is not written (the temporary file goes anyway).
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.clear();
        m_queuedBytes = 0;
    }
    // The writer may still be inside one write; joining lets it end before the members it uses are
    // destroyed.
    StopWriter();
}

bool CExportTextFile::Open(const std::wstring& path)
{
    m_path = path;
    m_text.clear();
    if (m_file.Open(orva::Narrow(path)))
        return true;
    Tell();
    return false;
}

void CExportTextFile::Hand(std::string& text)
{
    if (text.empty())
        return;
    if (!m_writer.joinable() && !m_stop) {
        try {
            m_writer = std::thread([this] { WriteQueued(); });
        } catch (const std::system_error&) {
            m_stop = true;  // no thread to spare: written here
        }
    }
    if (!m_writer.joinable()) {
        m_file.Write(text);
        text.clear();
        return;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    // The test comes before the new text is counted, so one text may overshoot: with 15 MiB
    // waiting, 3 MiB more is admitted and 18 MiB wait.
    m_room.wait(lock, [&] { return m_queuedBytes < kQueued; });
    m_queuedBytes += text.size();
    m_largest = std::max(m_largest, text.size());
    m_queue.push_back(std::move(text));
    text = std::string();
    if (!m_spent.empty()) {
        text = std::move(m_spent.back());
        m_spent.pop_back();
    }
    lock.unlock();
    m_queuedText.notify_one();
    // Room for as much as the largest text yet, at once: a buffer grown by doubling is
    // copied and faulted in again at every step.
    text.reserve(m_largest);
}

void CExportTextFile::WriteQueued()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // A stop alone does not end the loop: the queue is emptied first, so Commit loses no text.
        m_queuedText.wait(lock, [&] { return !m_queue.empty() || m_stop; });
        if (m_queue.empty())
            return;
        std::string text = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        const std::size_t bytes = text.size();
        m_file.Write(text);
        text.clear();
        lock.lock();
        m_queuedBytes -= bytes;
        m_spent.push_back(std::move(text));
        m_room.notify_one();
    }
}

void CExportTextFile::StopWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, or the writer could test its condition, miss the notification and
        // sleep on.
        m_stop = true;
    }
    m_queuedText.notify_one();
    if (m_writer.joinable())
        m_writer.join();
}

void CExportTextFile::FormatInOrder(std::size_t count, const FormatItems& format)
{
    // Small jobs are not worth waking threads for; a round of pieces is formatted while the
    // round before is written.
    constexpr std::size_t kPieceItems = 512, kRoundItems = 16384;
    if (!m_pool)
        m_pool = std::make_unique<orva::WorkerPool>(orva::WorkerPool::HelpersFor(3));
    const std::size_t threads = static_cast<std::size_t>(m_pool->Threads());
    if (count < 2 * kPieceItems) {
        format(0, count, m_text);
        Step();
        return;
    }
    // Text appended earlier must enter the queue ahead of the pieces.
    Flush();
    for (std::size_t begin = 0; begin < count; begin += kRoundItems) {
        const std::size_t end = std::min(count, begin + kRoundItems);
        const std::size_t items = end - begin;
        if (threads == 1) {
            format(begin, end, m_text);
            Step();
            continue;
        }
        // With 4 threads a full round of 16384 items gives 32, cut to 8 pieces of 2048; a last
        // round of 3616 gives 7. Each piece ends where the next begins, so no item is lost or
        // doubled.
        const std::size_t pieces = std::clamp<std::size_t>(items / kPieceItems, 1, 2 * threads);
        m_pieces.resize(std::max(m_pieces.size(), pieces));
        m_pool->Run(pieces, [&](std::size_t k) {
            std::string& text = m_pieces[k];
            text.clear();
            format(begin + items * k / pieces, begin + items * (k + 1) / pieces, text);
        });
        for (std::size_t k = 0; k < pieces; ++k)
            Hand(m_pieces[k]);
    }
}

bool CExportTextFile::Commit()
{
    // The order matters: the rest is queued, the writer drains it and ends, and only then is the
    // file committed.
    Flush();
    StopWriter();
    if (m_file.Commit())
        return true;
    Tell();
    return false;
}

void CExportTextFile::Tell()
{
    orva::ShowMessage(orva::WriteFailureText(L"Fail to write " + orva::Widen(orva::FileNamePart(orva::Narrow(m_path))) +
                                                 L" file !",
                                             m_path, m_file.Reason()),
                      L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
}
