#pragma once
// The window-free part of the "Spread Sheet" editors: a grid of one header row and one
// row-number column over columns of one-dimensional series, with max(2000, n + 1) rows
// for n ordinates. Subclasses say what the columns hold; this class holds the shared
// rules of Create and OK:
// - Create asks, reads the count and shows a new sheet of that many zero rows; the
//   series themselves are re-made only when OK is then answered Yes, so Cancel leaves
//   the caller's series as they were.
// - OK takes the last filled row as the count and asks; Yes re-makes the series after a
//   Create and stores the rows; No stores nothing and hands back a count no larger than
//   the series hold. Either way the dialog closes with OK, except that an editor that
//   refuses non-numbers keeps it open on Yes when a filled cell is no number (the
//   framework's message, naming the row and the column; the dialog puts the focus on
//   RefusedCell()). An editor of a time series also leaves out the rows the user emptied
//   and keeps the dialog open on times that do not increase, naming the row.
#include <string>

#include "datastore/cell_table.h"
#include "platform/data_exchange.h"

class CWHScalarField;

class CSheetEditorModel {
public:
    static constexpr int kMinimumRows = 2000;
    static constexpr int kMaxOrdinates = 1000000;

    virtual ~CSheetEditorModel() = default;

    CCellTable& Cells() { return m_cells; }
    const CCellTable& Cells() const { return m_cells; }
    int Ordinates() const { return m_ordinates; }
    int DataColumns() const { return m_columns; }
    bool CreatePressed() const { return m_createPressed; }
    // Whether the last OK stored the rows (the user answered Yes).
    bool Stored() const { return m_stored; }
    struct Cell {
        int row = 0, column = 0;
    };
    // The cell the last OK refused; row 0 when none was.
    Cell RefusedCell() const { return m_refusedCell; }

    // The count box, 0 to 1,000,000 ordinates.
    void Exchange(orva::DataExchange& dx) { dx.Int(OrdinatesControl(), m_ordinates, 0, kMaxOrdinates); }

    // Lays the grid out for the count and fills it. False after the memory message, with
    // no values shown.
    bool FillGrid();
    // The last row (from 1) with a text in a data column; 0 when none.
    int LastFilledRow() const { return m_cells.LastFilledRow(1, 1); }

    // "Create": true when the sheet was made anew (the grid must be shown again).
    bool OnCreate(orva::IDialogControls& controls);
    // "OK": true when the dialog closes with OK; false keeps it open (a refused count).
    bool OnOK(orva::IDialogControls& controls);

    static constexpr const wchar_t* kCreateQuestion =
        L"Creating new sheet will wash out the old sheet data. \nDo you want to create a new sheet?";
    static constexpr const wchar_t* kSaveQuestion = L"Do you want to save the sheet data?";
    static constexpr const wchar_t* kQuestionCaption = L"ORVA-GUI-Question";

protected:
    CSheetEditorModel(int ordinates, int columns) : m_ordinates(ordinates), m_columns(columns) {}

    virtual int OrdinatesControl() const = 0;
    // Header of grid column `column` (0 is the row-number column).
    virtual std::string Header(int column) const = 0;
    // Writes the data cells of rows 1 to Ordinates() (FillColumn).
    virtual void FillData() = 0;
    // Create and OK act only while there are series to edit.
    virtual bool HasSeries() const { return true; }
    // Whether OK refuses a filled cell that is not a number (otherwise it reads as atof).
    virtual bool RefusesNonNumbers() const { return false; }
    // Whether the first data column holds the times of a series: OK then leaves out rows
    // left empty and refuses times that do not increase.
    virtual bool FirstColumnIsTime() const { return false; }
    // Create's re-make of the series: `n` zeroed values each.
    virtual void RemakeSeries(int n) = 0;
    // OK's store of rows 1 to n (StoreColumn), after sizing the series.
    virtual void StoreSeries(int n) = 0;
    // The most ordinates every column's series holds.
    virtual int SeriesLength() const = 0;

    // Writes rows 1..Ordinates() of `column` from the series with `format`; a missing
    // series writes `missing` (nullptr: empty cells). After Create the rows read as zeros.
    void FillColumn(int column, const CWHScalarField* series, const char* format, const char* missing);
    // Sets values 0..n-1 of the series from rows 1..n of `column`.
    void StoreColumn(int column, CWHScalarField* series, int n) const;

    int m_ordinates;
    int m_columns;

private:
    // Moves the filled rows of 1..m_ordinates up over the rows whose data cells are all
    // empty; m_ordinates becomes the count of filled rows.
    void DropEmptyRows();
    // Refuses (message, RefusedCell) the first time that does not follow its row above.
    bool TimesIncrease();

    CCellTable m_cells;
    bool m_createPressed = false;
    int m_createdOrdinates = 0;
    bool m_stored = false;
    Cell m_refusedCell;
};
