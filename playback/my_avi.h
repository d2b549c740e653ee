#pragma once
// The movie writer of the frame export: uncompressed AVI files of 24-bit device-independent
// bitmaps ("DIB " frames, one video stream, no audio), written by our own RIFF writer. A
// movie that grows past its RIFF limit (1 GiB) goes on in OpenDML extension chunks, with
// the standard and super indexes players need to read it whole.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// One picture as a DIB section holds it: rows bottom-up, blue-green-red, padded to four bytes.
struct DibPicture {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 24;
    const unsigned char* bits = nullptr;
    std::size_t imageSize = 0;
};

class CRiffAviFile;

// The state of one open movie, from CMyAVI::OpenMovie to CMyAVI::CloseMovie.
struct AviMovie {
    AviMovie();
    ~AviMovie();
    std::unique_ptr<CRiffAviFile> file;
    int framePeriod = 100;         // the stream's time scale
    bool videoStream = false;      // made with the first frame
    bool compressedStream = false; // the "DIB " format set on it
    std::uint32_t frameCounter = 0;
    bool errorFlag = false;        // every frame after the first failure is refused
};

class CMyAVI {
public:
    static constexpr std::uint32_t kBadParameter = 0x8004406A;
    static constexpr std::uint32_t kBadSize = 0x8004406B;
    static constexpr std::uint32_t kBadHandle = 0x8004406C;
    static constexpr std::uint32_t kFileWrite = 0x8004406E;
    static constexpr std::uint32_t kGeneralError = 0x800440C7;
    static constexpr std::uint64_t kRiffLimit = 1ull << 30;

    // Begins the movie in a temporary file beside `path`, which replaces the file there
    // when CloseMovie completes it; none (Reason() says why) when it cannot be made, a
    // folder at `path` included. `riffLimit` is the size at which a RIFF chunk is closed and
    // the next one begun.
    std::unique_ptr<AviMovie> OpenMovie(const std::wstring& path, std::uint64_t riffLimit = kRiffLimit);
    // Appends one key frame shown for `delaySeconds` (the first frame fixes the rate,
    // 1000 div max(delay, 1) per 100 s, and the size). 0 or an error code; a frame of
    // another size than the first is refused with kBadSize.
    std::uint32_t AddFrame(AviMovie* movie, const DibPicture* picture, int& delaySeconds);
    // Writes the headers and indexes and puts the movie in place of the file at its path:
    // 0, kBadHandle for none, or the write error that kept it from being completed (the
    // file at the path then stays as it was). A movie without a frame replaces nothing.
    std::uint32_t CloseMovie(std::unique_ptr<AviMovie> movie);
    // CloseMovie in two steps, for movies that replace their files together or not at all:
    // CompleteMovie writes the headers and indexes into the temporary file (0 or the write
    // error; the file at the path stays as it was either way), PlaceMovie then puts it in
    // place. A movie dropped before PlaceMovie replaces nothing.
    std::uint32_t CompleteMovie(AviMovie* movie);
    std::uint32_t PlaceMovie(std::unique_ptr<AviMovie> movie);
    // The system's reason of the last failure to make or write a movie.
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_reason;
};
