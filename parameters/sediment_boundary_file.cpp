/*
 * Converts sediment boundary series between text and numbers. Reading takes the whole file into a
 * string and parses it, with the two counts checked before a private series is allocated, filled
 * and handed over at the end. Writing builds the complete text in memory from a cell callback and
 * passes it on for one atomic write.
 */
#include "parameters/sediment_boundary_file.h"

#include "platform/atomic_file.h"
#include "platform/text_reader.h"

#include <utility>

// Both counts go into locals first, so a text with only one readable count leaves the outputs
// untouched. Ranges are not checked here: "50 3" succeeds, though the parser refuses 50 classes.
bool ReadSedimentBoundaryCounts(std::string_view text, int& classCount, int& rowCount)
{
    orva::TokenScanner scanner(text);
    int classes = 0, rows = 0;
    if (!scanner.ReadInt(classes) || !scanner.ReadInt(rows))
        return false;
    classCount = classes;
    rowCount = rows;
    return true;
}

SedimentBoundaryReadResult ParseSedimentBoundaryText(std::string_view text, SedimentBoundarySeries& series)
{
    using R = SedimentBoundaryReadResult;
    orva::TokenScanner scanner(text);
    int classes = 0, rows = 0;
    if (!scanner.ReadInt(classes) || !scanner.ReadInt(rows))
        return R::Invalid;
    if (classes < 0 || classes > SedimentBoundarySeries::kMaxClasses || rows < 0)
        return R::Invalid;
    // Past this test the product below is at most 10000 * 22 = 220000 values.
    if (rows > SedimentBoundarySeries::kMaxRows)
        return R::TooManyRows;
    // Every value takes at least two characters (a digit and a separator).
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(classes + 2);
    // Example: 3 rows of 2 classes need 12 values, but 20 remaining characters allow only 20 / 2 +
    // 1 = 11. The 1 leaves room for a last value with no separator.
    if (count > (text.size() - scanner.Position()) / 2 + 1)
        return R::Invalid;
    SedimentBoundarySeries read;
    read.classCount = classes;
    read.rowCount = rows;
    read.values.resize(count);
    for (double& value : read.values) {
        // Text after the last expected value is not looked at.
        if (!scanner.ReadDouble(value))
            return R::Invalid;
    }
    series = std::move(read);
    return R::Ok;
}

SedimentBoundaryReadResult ReadSedimentBoundaryFile(const std::string& path, SedimentBoundarySeries& series)
{
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return SedimentBoundaryReadResult::CannotOpen;
    return ParseSedimentBoundaryText(text, series);
}

std::string SedimentBoundaryText(int classCount, int rowCount,
                                 const std::function<std::string_view(int row, int k)>& cell)
{
    std::string text = std::to_string(classCount) + "\t" + std::to_string(rowCount) + "\n";
    // Ten characters a value is an estimate to limit regrowth; longer cells still fit.
    text.reserve(text.size() + static_cast<std::size_t>(rowCount) * static_cast<std::size_t>(classCount + 2) * 10);
    for (int row = 0; row < rowCount; ++row) {
        for (int k = 0; k < classCount + 2; ++k) {
            text += cell(row, k);
            text += '\t';
        }
        text += '\n';
    }
    return text;
}

bool WriteSedimentBoundaryFile(const std::string& path, int classCount, int rowCount,
                               const std::function<std::string_view(int row, int k)>& cell, std::string* reason)
{
    return orva::WriteFileAtomically(path, SedimentBoundaryText(classCount, rowCount, cell), nullptr, reason);
}
