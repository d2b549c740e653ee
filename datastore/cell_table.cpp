/*
 * Holds the grid's cells in one row-by-row vector, where cell (r, c) lies at r times the column
 * count plus c. Single cells are checked against the table and ranges are clipped to it before
 * Index, which tests nothing itself, is used. Copy, Cut and Paste pass text through the clipboard
 * codec, while the fixed counts limit only what ClearData empties.
 */
#include "datastore/cell_table.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "platform/clipboard_codec.h"
#include "platform/text_reader.h"

bool CCellTable::SetSize(int rows, int columns)
{
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    try {
        // With the column count unchanged each cell keeps its position, so growing or cutting the
        // end is enough.
        if (columns == m_columns) {
            m_cells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
        } else {
            // The new vector is allocated before a text is moved, so a failed allocation leaves
            // the old cells whole. Index still uses the old column count in the loop: going from 3
            // to 5 columns, cell (1, 2) moves from position 5 to 7.
            std::vector<std::string> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
            for (int r = 0; r < std::min(rows, m_rows); ++r)
                for (int c = 0; c < std::min(columns, m_columns); ++c)
                    cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c)] =
                        std::move(m_cells[Index(r, c)]);
            m_cells = std::move(cells);
        }
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    // Set only after the cells fit, so the early returns keep sizes and cells in agreement.
    m_rows = rows;
    m_columns = columns;
    return true;
}

void CCellTable::SetFixed(int fixedRows, int fixedColumns)
{
    m_fixedRows = std::max(fixedRows, 0);
    m_fixedColumns = std::max(fixedColumns, 0);
}

const std::string& CCellTable::Text(int row, int column) const
{
    static const std::string empty;
    return Contains(row, column) ? m_cells[Index(row, column)] : empty;
}

void CCellTable::SetText(int row, int column, std::string_view text)
{
    if (Contains(row, column))
        m_cells[Index(row, column)].assign(text);
}

double CCellTable::Number(int row, int column) const
{
    return orva::LeadingDouble(Text(row, column));
}

void CCellTable::ClearData()
{
    for (int r = m_fixedRows; r < m_rows; ++r)
        for (int c = m_fixedColumns; c < m_columns; ++c)
            m_cells[Index(r, c)].clear();
}

int CCellTable::LastFilledRow(int firstRow, int firstColumn) const
{
    for (int r = m_rows - 1; r >= std::max(firstRow, 0); --r)
        for (int c = std::max(firstColumn, 0); c < m_columns; ++c)
            if (!m_cells[Index(r, c)].empty())
                return r;
    return 0;
}

CCellTable::Range CCellTable::Clip(Range range) const
{
    // A range wholly outside the table ends with bottom less than top or right less than left,
    // which counts as empty and makes the loops over it run zero times.
    range.top = std::max(range.top, 0);
    range.left = std::max(range.left, 0);
    range.bottom = std::min(range.bottom, m_rows - 1);
    range.right = std::min(range.right, m_columns - 1);
    return range;
}

std::string CCellTable::Copy(Range range) const
{
    range = Clip(range);
    if (range.IsEmpty())
        return {};
    return orva::EncodeClipboardCells(range.bottom - range.top + 1, range.right - range.left + 1,
                                      [&](int r, int c) -> std::string_view { return Text(range.top + r, range.left + c); });
}

std::string CCellTable::Cut(Range range)
{
    std::string text = Copy(range);
    Clear(range);
    return text;
}

void CCellTable::Clear(Range range)
{
    range = Clip(range);
    for (int r = range.top; r <= range.bottom; ++r)
        for (int c = range.left; c <= range.right; ++c)
            m_cells[Index(r, c)].clear();
}

CCellTable::Range CCellTable::Paste(std::string_view text, int row, int column)
{
    // Starts one short of the cell, which counts as empty, and grows with each value written: a
    // block of 2 rows by 3 columns at (2, 1) ends with bottom 3 and right 3.
    Range covered{row, column, row - 1, column - 1};
    if (!Contains(row, column))
        return covered;
    orva::DecodeClipboardCells(text, m_rows - row, m_columns - column, [&](int r, int c, std::string_view value) {
        m_cells[Index(row + r, column + c)].assign(value);
        covered.bottom = std::max(covered.bottom, row + r);
        covered.right = std::max(covered.right, column + c);
    });
    return covered;
}
