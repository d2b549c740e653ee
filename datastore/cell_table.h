#pragma once
// The cells of an editable grid, window-free: the model of a grid dialog or page keeps
// one and a CSheetGrid (shell/sheet_grid.h) shows it. Indices are those of the whole
// grid: rows 0 .. FixedRows()-1 and columns 0 .. FixedColumns()-1 are the header rows
// and the row-number columns, the rest are data cells. Texts are UTF-8.
#include <string>
#include <string_view>
#include <vector>

class CCellTable {
public:
    // A rectangle of cells, bounds included.
    struct Range {
        int top = 0, left = 0, bottom = -1, right = -1;
        bool IsEmpty() const { return bottom < top || right < left; }
        bool operator==(const Range&) const = default;
    };

    // Resizes the table; cells inside both sizes keep their texts. False, with the table
    // as it was, when the memory for it cannot be had (the caller reports it).
    bool SetSize(int rows, int columns);
    void SetFixed(int fixedRows, int fixedColumns);
    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    int FixedRows() const { return m_fixedRows; }
    int FixedColumns() const { return m_fixedColumns; }
    bool Contains(int row, int column) const { return row >= 0 && row < m_rows && column >= 0 && column < m_columns; }

    // Empty outside the table; writes outside it are ignored.
    const std::string& Text(int row, int column) const;
    void SetText(int row, int column, std::string_view text);
    bool IsEmpty(int row, int column) const { return Text(row, column).empty(); }
    // The number a cell starts with, as C's atof reads it: 0 when it starts with none.
    double Number(int row, int column) const;
    // Empties every data cell; header texts stay.
    void ClearData();

    // The largest row from `firstRow` on with a non-empty cell in columns `firstColumn`
    // to the last; 0 when there is none.
    int LastFilledRow(int firstRow, int firstColumn) const;

    // Clipboard text of the range (cut to the table).
    std::string Copy(Range range) const;
    // Copy, then the range's cells emptied.
    std::string Cut(Range range);
    // The range's cells emptied.
    void Clear(Range range);
    // Writes clipboard text from (row, column) rightwards and downwards, stopping at the
    // last row and column; returns the range it covered (empty when nothing was written).
    Range Paste(std::string_view text, int row, int column);

private:
    Range Clip(Range range) const;
    std::size_t Index(int row, int column) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(column);
    }

    int m_rows = 0, m_columns = 0, m_fixedRows = 0, m_fixedColumns = 0;
    std::vector<std::string> m_cells;
};
