/*
 * Writes a RIFF movie in one forward pass, then goes back to fill in what was unknown at the
 * start. The first accepted frame writes fixed-size headers and opens the frame list; each frame
 * then appends a chunk and an index entry. When the next frame would pass the limit, the RIFF
 * chunk is closed with its indexes and another begun. Completing writes the last index and patches
 * sizes and counts; placing moves the temporary file to its name. CMyAVI checks arguments and
 * turns failures into codes, while CRiffAviFile tracks the offsets these steps share.
 */
#include "playback/my_avi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/number_format.h"

namespace {

constexpr std::uint32_t kSuperIndexEntries = 256;  // 256 RIFF chunks of 1 GiB
constexpr std::uint32_t kAvihSize = 56, kStrhSize = 56, kStrfSize = 40, kDmlhSize = 248;
constexpr std::uint32_t kIndxDataSize = 24 + 16 * kSuperIndexEntries;
// Fixed header layout (the "strf" chunk follows at 164): the two reserved chunks become
// "indx" and "odml" when the movie needs a second RIFF chunk and stay "JUNK" otherwise.
constexpr std::uint64_t kAvihAt = 24, kStrlAt = 88, kStrhAt = 100, kIndxAt = 212;
constexpr std::uint64_t kOdmlAt = kIndxAt + 8 + kIndxDataSize;
// An 8-byte chunk header, the odml code, and the dmlh header and data take 268 bytes, so the frame
// list begins at 4340 + 268 = 4608.
constexpr std::uint64_t kMoviListAt = kOdmlAt + 8 + 4 + 8 + kDmlhSize;
constexpr std::uint32_t kKeyFrame = 0x10;

class Bytes {
public:
    Bytes& U32(std::uint32_t v)
    {
        for (int k = 0; k < 4; ++k)
            m_data.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
        return *this;
    }
    Bytes& U16(std::uint16_t v)
    {
        m_data.push_back(static_cast<char>(v & 0xFF));
        m_data.push_back(static_cast<char>(v >> 8));
        return *this;
    }
    Bytes& U8(std::uint8_t v)
    {
        m_data.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& U64(std::uint64_t v) { return U32(static_cast<std::uint32_t>(v)).U32(static_cast<std::uint32_t>(v >> 32)); }
    Bytes& Fcc(const char (&code)[5]) { m_data.append(code, 4); return *this; }
    Bytes& Zeros(std::size_t n) { m_data.append(n, '\0'); return *this; }
    const std::string& Data() const { return m_data; }

private:
    std::string m_data;
};

struct IndexEntry {
    std::uint64_t dataAt;  // absolute offset of the frame's data, after its chunk header
    std::uint32_t size;
};

struct SuperEntry {
    std::uint64_t at;
    std::uint32_t size;
    std::uint32_t frames;
};

}

// m_at counts the bytes appended and so is the absolute offset of the next write; PutAt patches
// earlier bytes without moving it. m_riffs stays empty until a second RIFF chunk is needed, and
// that emptiness selects the plain AVI layout in the headers and indexes.
class CRiffAviFile {
public:
    // The movie goes to a temporary file beside `path`, which replaces the file there only
    // when the movie is whole: a failed write leaves an older movie as it was. It is not
    // synced: the program can make it again, and the rename alone keeps a half movie from
    // ever standing at the name.
    CRiffAviFile(const std::string& path, std::uint64_t riffLimit) : m_limit(riffLimit)
    {
        m_file.Open(path, orva::WriteSync::RenameOnly);
    }

    bool IsOpen() const { return m_file.IsOpen(); }
    // The system's reason of the first failure.
    const std::string& Reason() const { return m_file.Reason(); }
    bool HasFrames() const { return m_total > 0; }

    bool Start(const DibPicture& picture, std::uint32_t scale, std::uint32_t rate)
    {
        m_width = picture.width;
        m_height = picture.height;
        m_imageSize = static_cast<std::uint32_t>(picture.imageSize);
        m_scale = scale;
        m_rate = rate;
        // The headers are written whole now (sizes patched at the end), so the frames follow at once.
        if (!WriteHeaders())
            return false;
        return BeginMovi();
    }

    bool SameSize(const DibPicture& picture) const
    {
        return picture.width == m_width && picture.height == m_height && picture.imageSize == m_imageSize;
    }

    bool AddFrame(const DibPicture& picture)
    {
        const std::uint64_t n = m_index.size();
        const std::uint64_t chunk = 8 + Padded(m_imageSize);
        // Room the indexes need with this frame included: 32 bytes and 8 per frame for the
        // standard index and, in the first RIFF chunk only, 8 and 16 per frame for the legacy one.
        // For a tenth frame there (n = 9) that is 32 + 80 + 8 + 160 = 280.
        const std::uint64_t indexes = 32 + 8 * (n + 1) + (m_riffs.empty() ? 8 + 16 * (n + 1) : 0);
        // The n > 0 test lets a frame larger than the limit still have a RIFF chunk of its own;
        // without it an empty one would be closed first.
        if (n > 0 && m_at + chunk + indexes - m_riffAt > m_limit && !NextRiff())
            return false;
        Bytes header;
        header.Fcc("00db").U32(m_imageSize);
        if (!Put(header.Data().data(), header.Data().size()))
            return false;
        m_index.push_back({m_at, m_imageSize});
        if (!Put(picture.bits, m_imageSize))
            return false;
        // RIFF chunks start at even offsets; the pad byte is not counted in the chunk's size
        // field.
        if (m_imageSize % 2 && !Put("", 1))
            return false;
        ++m_total;
        return true;
    }

    // Completes the movie in its temporary file: indexes, sizes and headers written, the
    // file closed. The chosen file is still as it was.
    bool Complete()
    {
        // Place calls this again after CompleteMovie; a second pass would append the indexes
        // twice.
        if (m_completed)
            return true;
        // Read before WriteStandardIndex adds its entry to m_riffs. The order matters from here
        // on: the standard index lies inside the frame list, so it precedes EndMovi, while the
        // legacy index follows the list but still belongs to the RIFF chunk that EndRiff measures.
        // The headers come last because they quote the finished m_riffs.
        const bool openDml = !m_riffs.empty();
        if (openDml && !WriteStandardIndex())
            return false;
        if (!EndMovi())
            return false;
        if (!openDml && !WriteLegacyIndex())
            return false;
        if (!EndRiff())
            return false;
        if (!PatchHeaders())
            return false;
        m_completed = m_file.Finish();
        return m_completed;
    }
    // Puts the completed movie in place of the chosen file.
    bool Place() { return Complete() && m_file.Commit(); }
    // Leaves the chosen file as it was: a movie without a frame was never made.
    void Discard() { m_file.Discard(); }

private:
    static std::uint64_t Padded(std::uint64_t n) { return n + (n & 1); }

    bool Put(const void* data, std::size_t bytes)
    {
        if (!m_file.Write(data, bytes))
            return false;
        m_at += bytes;
        return true;
    }
    bool PutAt(std::uint64_t at, const std::string& data) { return m_file.WriteAt(at, data); }

    std::string Avih() const
    {
        Bytes b;
        // With scale 100 and rate 333 a frame lasts 300300 microseconds; a zero rate gives 0
        // instead of a division by zero.
        const double usPerFrame = m_rate ? 1e6 * m_scale / m_rate : 0;
        // This header counts only the frames of the first RIFF chunk; the whole count stands in
        // strh and, in a split movie, in dmlh.
        const std::uint32_t firstFrames = m_riffs.empty() ? m_total : m_riffs.front().frames;
        b.Fcc("avih").U32(kAvihSize).U32(static_cast<std::uint32_t>(std::lround(usPerFrame)));
        b.U32(static_cast<std::uint32_t>(std::min<double>(4294967295.0, (m_imageSize + 8.0) * m_rate / m_scale)));
        b.U32(0).U32(kKeyFrame).U32(firstFrames).U32(0).U32(1).U32(m_imageSize + 8);
        b.U32(static_cast<std::uint32_t>(m_width)).U32(static_cast<std::uint32_t>(m_height)).Zeros(16);
        return b.Data();
    }
    std::string Strh() const
    {
        Bytes b;
        b.Fcc("strh").U32(kStrhSize).Fcc("vids").Fcc("DIB ").U32(0).U16(0).U16(0).U32(0);
        b.U32(m_scale).U32(m_rate).U32(0).U32(m_total).U32(m_imageSize).U32(0xFFFFFFFF).U32(0);
        b.U16(0).U16(0).U16(static_cast<std::uint16_t>(m_width)).U16(static_cast<std::uint16_t>(m_height));
        return b.Data();
    }
    // Both forms take exactly 4128 bytes, so patching indx over JUNK moves nothing that follows;
    // unused entries are zero-filled.
    std::string Indx() const
    {
        Bytes b;
        if (m_riffs.empty())
            return b.Fcc("JUNK").U32(kIndxDataSize).Zeros(kIndxDataSize).Data();
        b.Fcc("indx").U32(kIndxDataSize).U16(4).U8(0).U8(0).U32(static_cast<std::uint32_t>(m_riffs.size()));
        b.Fcc("00db").Zeros(12);
        for (const SuperEntry& e : m_riffs)
            b.U64(e.at).U32(e.size).U32(e.frames);
        b.Zeros(16 * (kSuperIndexEntries - m_riffs.size()));
        return b.Data();
    }
    std::string Odml() const
    {
        Bytes b;
        if (m_riffs.empty())
            return b.Fcc("JUNK").U32(4 + 8 + kDmlhSize).Zeros(4 + 8 + kDmlhSize).Data();
        b.Fcc("LIST").U32(4 + 8 + kDmlhSize).Fcc("odml").Fcc("dmlh").U32(kDmlhSize).U32(m_total);
        return b.Zeros(kDmlhSize - 4).Data();
    }

    // m_riffs is still empty here, so both reserved chunks go out as JUNK. The RIFF size stays 0
    // until EndRiff, and the frame counts stay 0 until PatchHeaders.
    bool WriteHeaders()
    {
        Bytes b;
        b.Fcc("RIFF").U32(0).Fcc("AVI ").Fcc("LIST").U32(static_cast<std::uint32_t>(kMoviListAt - 20)).Fcc("hdrl");
        std::string headers = b.Data() + Avih();
        Bytes strl;
        strl.Fcc("LIST").U32(static_cast<std::uint32_t>(kOdmlAt - kStrlAt - 8)).Fcc("strl");
        headers += strl.Data() + Strh();
        Bytes strf;
        strf.Fcc("strf").U32(kStrfSize).U32(40).U32(static_cast<std::uint32_t>(m_width));
        strf.U32(static_cast<std::uint32_t>(m_height)).U16(1).U16(24).U32(0).U32(m_imageSize).Zeros(16);
        headers += strf.Data() + Indx() + Odml();
        m_riffAt = 0;
        return Put(headers.data(), headers.size());
    }

    bool BeginMovi()
    {
        m_moviAt = m_at;
        Bytes b;
        b.Fcc("LIST").U32(0).Fcc("movi");
        return Put(b.Data().data(), b.Data().size());
    }
    bool EndMovi()
    {
        Bytes size;
        size.U32(static_cast<std::uint32_t>(m_at - m_moviAt - 8));
        return PutAt(m_moviAt + 4, size.Data());
    }
    bool EndRiff()
    {
        Bytes size;
        size.U32(static_cast<std::uint32_t>(m_at - m_riffAt - 8));
        return PutAt(m_riffAt + 4, size.Data());
    }

    bool WriteStandardIndex()
    {
        // Each RIFF chunk takes one entry of the super index, whose space is fixed, so a split
        // movie that would need a 257th fails here.
        if (m_riffs.size() >= kSuperIndexEntries)
            return false;
        const std::uint64_t base = m_moviAt;
        Bytes b;
        const auto count = static_cast<std::uint32_t>(m_index.size());
        b.Fcc("ix00").U32(24 + 8 * count).U16(2).U8(0).U8(1).U32(count).Fcc("00db").U64(base).U32(0);
        // Offsets count from the start of the frame list: the movie's first frame has its data at
        // 4628, so 4628 - 4608 = 20 is stored.
        for (const IndexEntry& e : m_index)
            b.U32(static_cast<std::uint32_t>(e.dataAt - base)).U32(e.size);
        m_riffs.push_back({m_at, static_cast<std::uint32_t>(b.Data().size()), count});
        return Put(b.Data().data(), b.Data().size());
    }
    bool WriteLegacyIndex()
    {
        Bytes b;
        b.Fcc("idx1").U32(static_cast<std::uint32_t>(16 * m_index.size()));
        // Here offsets run from the movi code to the chunk header, not to the data: for the
        // movie's first frame, 4628 - 8 - 4616 = 4.
        for (const IndexEntry& e : m_index)
            b.Fcc("00db").U32(kKeyFrame).U32(static_cast<std::uint32_t>(e.dataAt - 8 - (m_moviAt + 8))).U32(e.size);
        return Put(b.Data().data(), b.Data().size());
    }

    // Closes the RIFF chunk in progress and begins an "AVIX" one.
    bool NextRiff()
    {
        // Taken before WriteStandardIndex makes m_riffs non-empty; only the first RIFF chunk
        // carries a legacy index, for readers that know no OpenDML.
        const bool first = m_riffs.empty();
        if (!WriteStandardIndex() || !EndMovi())
            return false;
        if (first && !WriteLegacyIndex())
            return false;
        if (!EndRiff())
            return false;
        m_index.clear();
        m_riffAt = m_at;
        Bytes b;
        b.Fcc("RIFF").U32(0).Fcc("AVIX");
        return Put(b.Data().data(), b.Data().size()) && BeginMovi();
    }

    bool PatchHeaders()
    {
        return PutAt(kAvihAt, Avih()) && PutAt(kStrhAt, Strh()) && PutAt(kIndxAt, Indx()) && PutAt(kOdmlAt, Odml());
    }

    orva::AtomicFileWriter m_file;
    std::uint64_t m_limit;
    std::uint64_t m_at = 0;
    std::uint64_t m_riffAt = 0;
    std::uint64_t m_moviAt = 0;
    int m_width = 0, m_height = 0;
    std::uint32_t m_imageSize = 0, m_scale = 100, m_rate = 0, m_total = 0;
    std::vector<IndexEntry> m_index;
    std::vector<SuperEntry> m_riffs;
    bool m_completed = false;
};

// Defined here, where CRiffAviFile is complete, because the unique_ptr member must be able to
// delete it.
AviMovie::AviMovie() = default;
AviMovie::~AviMovie() = default;

std::unique_ptr<AviMovie> CMyAVI::OpenMovie(const std::wstring& path, std::uint64_t riffLimit)
{
    auto file = std::make_unique<CRiffAviFile>(orva::Narrow(path), riffLimit);
    if (!file->IsOpen()) {
        m_reason = file->Reason();
        return nullptr;
    }
    m_reason.clear();
    auto movie = std::make_unique<AviMovie>();
    movie->file = std::move(file);
    return movie;
}

// A bad argument is refused without setting errorFlag, so a proper frame may still follow. A wrong
// size or a failed write sets the flag and ends the adding of frames.
std::uint32_t CMyAVI::AddFrame(AviMovie* movie, const DibPicture* picture, int& delaySeconds)
{
    if (!movie || !movie->file)
        return kBadHandle;
    // Rows are padded to four bytes: a width of 5 needs 15 bytes and takes 16. Sides are held to
    // 16 bits because strh stores them so, and testing them first keeps the row arithmetic within
    // int. The size limit leaves room to add the 8-byte chunk header in 32 bits.
    if (!picture || !picture->bits || picture->bitsPerPixel != 24 || picture->width <= 0 || picture->height <= 0 ||
        picture->width > 0xFFFF || picture->height > 0xFFFF ||
        picture->imageSize < static_cast<std::size_t>((picture->width * 3 + 3) / 4 * 4) * picture->height ||
        picture->imageSize > 0xFFFFFFF0u)
        return kBadParameter;
    if (movie->errorFlag)
        return kGeneralError;
    if (!movie->videoStream) {
        const auto rate = static_cast<std::uint32_t>(1000.0 / std::max(delaySeconds, 1));
        movie->videoStream = true;
        movie->compressedStream = true;
        if (!movie->file->Start(*picture, static_cast<std::uint32_t>(movie->framePeriod), rate)) {
            movie->errorFlag = true;
            m_reason = movie->file->Reason();
            return kFileWrite;
        }
    } else if (!movie->file->SameSize(*picture)) {
        movie->errorFlag = true;
        return kBadSize;
    }
    if (!movie->file->AddFrame(*picture)) {
        movie->errorFlag = true;
        m_reason = movie->file->Reason();
        return kFileWrite;
    }
    ++movie->frameCounter;
    return 0;
}

// A movie without frames has no headers to finish, so it reports success and PlaceMovie discards
// its temporary file.
std::uint32_t CMyAVI::CompleteMovie(AviMovie* movie)
{
    if (!movie || !movie->file)
        return kBadHandle;
    if (!movie->file->HasFrames() || movie->file->Complete())
        return 0;
    m_reason = movie->file->Reason();
    return kFileWrite;
}

// Takes ownership, so the movie is gone afterwards whether or not it was placed.
std::uint32_t CMyAVI::PlaceMovie(std::unique_ptr<AviMovie> movie)
{
    if (!movie || !movie->file)
        return kBadHandle;
    if (!movie->file->HasFrames()) {
        movie->file->Discard();
        return 0;
    }
    if (movie->file->Place())
        return 0;
    m_reason = movie->file->Reason();
    return kFileWrite;
}

std::uint32_t CMyAVI::CloseMovie(std::unique_ptr<AviMovie> movie)
{
    if (const std::uint32_t error = CompleteMovie(movie.get()))
        return error;
    return PlaceMovie(std::move(movie));
}
