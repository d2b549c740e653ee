#pragma once
// What the constituent and thermal boundary files share: the path of a family's file, the
// check of a block's index range, reading a block's rows without trusting its counts, and
// the replacement of a string's series by a block.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/mapped_file.h"
#include "platform/text_reader.h"

class CWHBndNodeString;
class CWHFieldSet;

// The folder of `pathInCaseFolder`, the project's base name (the name part of the project
// key) and `extension`.
std::wstring CaseFamilyFilePath(const std::wstring& pathInCaseFolder, const wchar_t* extension);

// The 1-based range of a block line: i1, i2 within 1..ni and j1, j2 within 1..nj, or the
// explicit node-list form (i1 = i2 = 0, each j one less the 0-based number of a mesh node).
bool BoundaryBlockRangeValid(int i1, int j1, int i2, int j2, int ni, int nj);

// Reads `rows` rows of `columns` doubles into `columnValues` (one vector per column).
// False, with nothing allocated, when rows is negative or the rest of the text cannot hold
// that many numbers; false too when a number cannot be read.
bool ReadSeriesRows(orva::TokenScanner& scan, int rows, int columns, std::vector<std::vector<double>>& columnValues);

// Removes the series with ids 0 up to the number the set holds (and any of the given names),
// then adds the named series in order, each with the id equal to the number of series held
// at that moment, taking the columns over.
void ReplaceStringSeries(CWHFieldSet& series, const std::vector<std::wstring>& names,
                         std::vector<std::vector<double>>& columnValues);

// One read of a family's file, mapped. Invalid() shows the family's "Invalid ..." message,
// once; when the text was spoilt under the read (cut short by another program, a page the
// disk could not read) the message names the file and why, as the mesh reader says it, and
// a read that ends without a refusal of its own is refused so as it ends.
class FamilyFileRead {
public:
    FamilyFileRead(std::wstring path, std::wstring invalid, std::function<void(const std::wstring&)> warn);
    ~FamilyFileRead();
    FamilyFileRead(const FamilyFileRead&) = delete;
    FamilyFileRead& operator=(const FamilyFileRead&) = delete;

    bool Open();
    std::string_view Text() const { return m_file.Text(); }
    void Invalid();

private:
    orva::MappedFile m_file;
    std::wstring m_path, m_invalid;
    std::function<void(const std::wstring&)> m_warn;
    bool m_refused = false;
};

// "i1+1 TAB j1+1 TAB i2+1 TAB j2+1" of a string, without a line end.
void AppendOneBasedRange(std::string& out, const CWHBndNodeString& string);

// A boundary file written through a buffer of about a megabyte that goes to the atomic
// writer as it fills, so a large file is neither built whole in memory nor left half
// written: the old file is replaced only by Commit.
class SeriesFileOut {
public:
    explicit SeriesFileOut(const std::wstring& path);
    bool IsOpen() const { return m_writer.IsOpen(); }
    std::string& Text() { return m_text; }
    // Hands the buffer over once it is full; call it after each row.
    void Row()
    {
        if (m_text.size() >= kChunk)
            Drain();
    }
    bool Commit();

private:
    static constexpr std::size_t kChunk = 1 << 20;
    void Drain();

    orva::AtomicFileWriter m_writer;
    std::string m_text;
};
