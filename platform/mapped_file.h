#pragma once
// A whole file as read-only text without copying it: the file is mapped into memory (its
// pages come straight from the system's file cache) and read ahead in one go. Empty files
// give empty text. A file cut short by another program while it is mapped, or a page the
// disk cannot read, does not end the program: the lost part of the text reads as zeros, and
// ReadFault() tells why.
#include <string>
#include <string_view>

namespace orva {

struct GuardedMapping;

// Why a mapped text is not the file's: cut short by another program while it was read (the
// file is shorter than when it was mapped), or a page the disk could not read.
inline constexpr const wchar_t* kFileCutShort = L"the file was cut short while it was read";
inline constexpr const wchar_t* kFileReadError = L"the disk could not read part of the file while it was read";

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False, with no text, when the file cannot be opened, is no regular file, cannot be
    // mapped or its mapping cannot be guarded (no memory left to note it). Without `populate` the pages are made on first read (or by PrefaultForRead,
    // for a reader that makes them beside other work).
    bool Open(const std::string& path, bool populate = true);
    std::string_view Text() const { return {m_data, m_size}; }
    // The text before `bytes` will not be read again (for a while): its pages leave the
    // process's memory. Reading them later still gives the same text, from the file cache.
    // Only whole pages go, a few megabytes at a time.
    void Release(std::size_t bytes);
    // The same for the text of [from, to) alone, for readers that each take a piece of the
    // text beside each other: only the whole pages inside it go. Safe from several threads.
    void ReleaseSpan(std::size_t from, std::size_t to) const;
    // Whether the file was cut short since the open (the text then holds zeros where the
    // lost part was): a reader refuses such a text, as it refuses any cut file.
    bool WasCutShort() const;
    // Empty while the text is the file's; else kFileCutShort or kFileReadError, the reason a
    // reader gives when it refuses the text.
    std::wstring ReadFault() const;
    // Unmaps the file; the text is empty afterwards.
    void Close();

private:
    const char* m_data = nullptr;
    std::size_t m_size = 0;
    void* m_map = nullptr;
    std::size_t m_released = 0;
    int m_file = -1;
    GuardedMapping* m_guard = nullptr;
};

}  // namespace orva
