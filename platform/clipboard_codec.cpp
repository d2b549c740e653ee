/*
 * Turns grid cells into clipboard text and back, with callbacks supplying or receiving the cells.
 * The callback form of the decoder walks the text once by pointer, and the form returning vectors
 * is built on it, copying each value as it arrives.
 */
#include "platform/clipboard_codec.h"

#include <cstring>

#include "platform/text_reader.h"

namespace orva {

std::string EncodeClipboardCells(int rows, int columns, const std::function<std::string_view(int, int)>& cell)
{
    std::string text;
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            text += "\r\n";
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                text += '\t';
            text += cell(r, c);
        }
    }
    return text;
}

void DecodeClipboardCells(std::string_view text, int maxRows, int maxColumns,
                          const std::function<void(int, int, std::string_view)>& cell)
{
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (int row = 0; at < end && row < maxRows; ++row) {
        const void* newline = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        const char* lineEnd = newline ? static_cast<const char*>(newline) : end;
        const char* next = newline ? lineEnd + 1 : end;
        int column = 0;
        const char* piece = at;
        // "a,,b" gives three cells, the middle one empty, while "a," gives one, since nothing is
        // left after the comma.
        while (piece < lineEnd && column < maxColumns) {
            const char* stop = piece;
            while (stop < lineEnd && *stop != '\t' && *stop != ',')
                ++stop;
            cell(row, column, Trim(std::string_view(piece, static_cast<std::size_t>(stop - piece))));
            ++column;
            piece = stop < lineEnd ? stop + 1 : lineEnd;
        }
        at = next;
    }
}

std::vector<std::vector<std::string>> DecodeClipboardCells(std::string_view text, int maxRows, int maxColumns)
{
    std::vector<std::vector<std::string>> rows;
    DecodeClipboardCells(text, maxRows, maxColumns, [&rows](int row, int column, std::string_view value) {
        // Rows without cells are never reported, so the gap is filled here: "a\n\nb" reports rows
        // 0 and 2, and row 1 becomes an empty vector. Empty lines at the end add no rows.
        if (rows.size() <= static_cast<std::size_t>(row))
            rows.resize(static_cast<std::size_t>(row) + 1);
        rows[static_cast<std::size_t>(row)].emplace_back(value);
    });
    return rows;
}

}
