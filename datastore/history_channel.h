#pragma once
// One open history file of the case data manager. A history has no file header and
// frames of one constant size, so frame f starts at (f - 1) x frame size: a frame is found
// by one absolute seek and read whole with one read into a buffer the caller reuses, and
// decoded from memory. Only whole frames count; a model still writing the history leaves
// a cut frame at the end, which is never shown.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/binary_reader.h"

// The kinds of history, by the code the history player and the project file use.
enum HistoryKind : int {
    kFlowHistory = 0,
    kSedimentHistory = 1,
    kBankHistory = 2,
    kWaterQualityHistory = 3,
    kChemicalHistory = 4,
    kCohesiveHistory = 5,
    kFlow3DHistory = 6,
    kConcentration3DHistory = 7,
    kSuspendedLoad3DHistory = 8,
    kWaveHistory = 9,
    kThermal3DHistory = 10,
    kCoastSedimentHistory = 11,
    kHistoryKindCount = 12
};

// The kinds whose frames hold a value on every vertical level of the 3D stack.
constexpr bool HoldsLevelValues(int kind)
{
    return kind == kFlow3DHistory || kind == kConcentration3DHistory || kind == kSuspendedLoad3DHistory ||
           kind == kThermal3DHistory;
}

class CHistoryChannel {
public:
    // Opens the file for frames of `frameSize` bytes and counts its whole frames. A file
    // that ends inside a frame is told once per file while the program runs; a file
    // shorter than one frame is told and gives 0 frames. False when the file cannot be
    // opened or holds no whole frame.
    bool Open(const std::wstring& path, std::int64_t frameSize);
    // Opens the file beside the one open and reads its first frame into `buffer`; only then
    // does it take the open file's place (current frame 0). False, with the open file and
    // its frame as they were, when the new one cannot be opened or holds no whole frame:
    // a refused file leaves the history on show playing.
    bool OpenWithFirstFrame(const std::wstring& path, std::int64_t frameSize, std::vector<char>& buffer);
    void Close();
    bool IsOpen() const { return m_stream.IsOpen(); }

    // Reads frame f (1-based) whole into `buffer` with one seek and one read and makes it
    // the current frame. False, with buffer and current frame unchanged, when the frame is
    // not in the file (it shrank, or f is out of range).
    bool ReadFrame(int f, std::vector<char>& buffer);
    // The first `bytes` of frame f (a frame header), without changing the current frame.
    bool ReadFrameStart(int f, void* data, std::size_t bytes);

    orva::BinaryReader m_stream;
    std::wstring m_path;
    std::int64_t m_frameSize = 0;  // 0 until opened
    int m_frameCount = 0;          // whole frames
    int m_currentFrame = 0;        // the frame read last; 0 after opening
    // The mesh's I and J the frames hold values for, taken when the history is first shown
    // (0 until then): a grid-line edit since makes the frames another mesh's. The same for
    // the vertical levels of a kind that holds values per level (0 for the others): a
    // surface added or deleted since makes every frame too long or too short.
    int m_meshI = 0, m_meshJ = 0, m_levels = 0;
};
