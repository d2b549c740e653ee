/*
 * Counts and reads the equal-sized frames of a history file, and tells the user when the file ends
 * short. Open sets the frame size and count against which both read methods check their frame
 * number, so it has to succeed first. ReadFrame also records the current frame, while
 * ReadFrameStart only moves the stream. A separate helper splits long relative seeks into smaller
 * moves.
 */
#include "datastore/history_channel.h"

#include <limits>
#include <set>
#include <utility>

#include "datastore/case_data.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/seams.h"

namespace {

// Files already told to end inside a frame, so that a history replayed while its run
// goes on is told once.
std::set<std::string>& FilesToldOfACutFrame()
{
    static std::set<std::string> files;
    return files;
}

}

bool CHistoryChannel::Open(const std::wstring& path, std::int64_t frameSize)
{
    // The file open before is given up even if the new one fails; OpenWithFirstFrame avoids that
    // by opening into a second channel.
    Close();
    m_path = path;
    m_frameSize = frameSize;
    const std::string file = orva::Narrow(path);
    if (frameSize <= 0 || !m_stream.Open(file))
        return false;
    const std::uint64_t size = m_stream.Size();
    const std::uint64_t whole = size / static_cast<std::uint64_t>(frameSize);
    if (whole == 0) {
        orva::ShowMessage(L"The history file " + path + L" holds no whole frame for the current mesh.",
                          L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
        m_stream.Close();
        return false;
    }
    // Frame numbers are int, so the count is capped at the largest int.
    m_frameCount = whole > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                       ? std::numeric_limits<int>::max()
                       : static_cast<int>(whole);
    // With frames of 100 bytes, a file of 250 has 2 whole frames and ends inside frame 3. The
    // insert comes last in the test, so only files with a cut frame are remembered, and its result
    // is true just the first time.
    if (size % static_cast<std::uint64_t>(frameSize) != 0 && FilesToldOfACutFrame().insert(file).second)
        orva::ShowMessage(L"The history file " + path + L" ends inside frame " + std::to_wstring(whole + 1) +
                              L"; only the " + orva::CountText(whole, L"whole frame is", L"whole frames are") + L" shown.",
                          L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
    return true;
}

bool CHistoryChannel::OpenWithFirstFrame(const std::wstring& path, std::int64_t frameSize, std::vector<char>& buffer)
{
    CHistoryChannel opened;
    if (!opened.Open(path, frameSize) || !opened.ReadFrame(1, buffer))
        return false;
    // ReadFrame has set this to 1, but a newly opened history starts at 0.
    opened.m_currentFrame = 0;
    *this = std::move(opened);
    return true;
}

void CHistoryChannel::Close()
{
    m_stream.Close();
    m_path.clear();
    m_frameSize = 0;
    m_frameCount = 0;
    m_currentFrame = 0;
    m_meshI = m_meshJ = m_levels = 0;
}

bool CHistoryChannel::ReadFrame(int f, std::vector<char>& buffer)
{
    if (!IsOpen() || f < 1 || f > m_frameCount)
        return false;
    m_stream.ClearFailure();
    const std::uint64_t size = static_cast<std::uint64_t>(m_frameSize);
    // Widened before multiplying, since the offset can exceed the range of int.
    const std::uint64_t start = static_cast<std::uint64_t>(f - 1) * size;
    // A file that shrank since it was opened is found here, before anything is allocated.
    if (start > m_stream.Size() || size > m_stream.Size() - start)
        return false;
    if (buffer.size() != size)
        buffer.resize(size);
    // A frame that follows the one read last needs no seek.
    if ((m_stream.Tell() != start && !m_stream.Seek(start)) || !m_stream.ReadBytes(buffer.data(), buffer.size()))
        return false;
    // Set only after a complete read, so a failed one leaves the current frame number as it was.
    m_currentFrame = f;
    return true;
}

bool CHistoryChannel::ReadFrameStart(int f, void* data, std::size_t bytes)
{
    if (!IsOpen() || f < 1 || f > m_frameCount || bytes > static_cast<std::uint64_t>(m_frameSize))
        return false;
    m_stream.ClearFailure();
    return m_stream.Seek(static_cast<std::uint64_t>(f - 1) * static_cast<std::uint64_t>(m_frameSize)) &&
           m_stream.ReadBytes(data, bytes);
}

void CFFOrva2d_eem::SeekRelativeLarge(orva::BinaryReader& stream, std::int64_t offset, int backward)
{
    // No single move exceeds the largest 32-bit signed value. A forward offset of 5000000000 takes
    // two full moves and a last one of 705032706. Backward moves expect a negative offset.
    constexpr std::int64_t kLargestMove = 2147483647;
    if (backward) {
        while (offset < -kLargestMove) {
            stream.SeekRelative(-kLargestMove);
            offset += kLargestMove;
        }
    } else {
        while (offset > kLargestMove) {
            stream.SeekRelative(kLargestMove);
            offset -= kLargestMove;
        }
    }
    stream.SeekRelative(offset);
}
