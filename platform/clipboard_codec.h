#pragma once
// The text a grid puts on the clipboard and takes from it. Copy: the cells of a
// rectangle row by row, TAB between the cells of a row, CR LF between rows, nothing
// after the last. Paste: rows split at LF (a CR before it is dropped), cells at TAB or
// comma, each trimmed of blanks; an empty line keeps its row but writes no cell, and the
// empty rest after a row's last separator is no cell. Rows and columns beyond the
// limits are skipped without being built, so a hostile text costs one scan.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orva {

std::string EncodeClipboardCells(int rows, int columns, const std::function<std::string_view(int row, int column)>& cell);

// Calls `cell` for each pasted cell, with row and column counted from 0 and below the
// limits.
void DecodeClipboardCells(std::string_view text, int maxRows, int maxColumns,
                          const std::function<void(int row, int column, std::string_view value)>& cell);
// The same, as rows of cells.
std::vector<std::vector<std::string>> DecodeClipboardCells(std::string_view text, int maxRows, int maxColumns);

}
