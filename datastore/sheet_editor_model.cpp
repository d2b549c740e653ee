/*
 * Fills the sheet from the series and carries out Create and OK. Create only lays out a zeroed
 * sheet and remembers its count; OK settles the count, asks, checks the cells and only then lets
 * the subclass re-make and store the series. A check that fails returns before any series is
 * touched.
 */
#include "datastore/sheet_editor_model.h"

#include <algorithm>
#include <cstdio>

#include "datastore/scalar_field.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "platform/text_reader.h"

bool CSheetEditorModel::FillGrid()
{
    // Row 0 is the header, so 1999 ordinates fit the minimum of 2000 rows and 2000 ordinates need
    // 2001.
    const int rows = m_ordinates < kMinimumRows ? kMinimumRows : m_ordinates + 1;
    m_cells.SetFixed(1, 1);
    if (!m_cells.SetSize(rows, m_columns + 1)) {
        orva::ShowMessage(L"Out of memory.", L"ORVA_GUI", orva::MessageIcon::Warning);
        return false;
    }
    for (int c = 0; c <= m_columns; ++c)
        m_cells.SetText(0, c, Header(c));
    char number[16];
    for (int r = 1; r < rows; ++r) {
        const int length = std::snprintf(number, sizeof number, "%d", r);
        m_cells.SetText(r, 0, std::string_view(number, static_cast<std::size_t>(length)));
    }
    m_cells.ClearData();
    FillData();
    return true;
}

void CSheetEditorModel::FillColumn(int column, const CWHScalarField* series, const char* format, const char* missing)
{
    const int rows = std::min(m_ordinates, m_cells.Rows() - 1);
    if (!series) {
        if (missing)
            for (int r = 1; r <= rows; ++r)
                m_cells.SetText(r, column, missing);
        return;
    }
    char text[64];
    for (int r = 1; r <= rows; ++r) {
        // After Create the series still hold their old values until OK, so they must not be read
        // here.
        const double value = m_createPressed ? 0.0 : series->GetValue(r - 1);
        const int length = std::snprintf(text, sizeof text, format, value);
        // snprintf returns the untruncated length, or a negative value on failure: 1e300 with "%f"
        // gives 308, and the clamp keeps the view to the 63 characters in the buffer.
        m_cells.SetText(r, column, std::string_view(text, static_cast<std::size_t>(std::clamp(length, 0, 63))));
    }
}

void CSheetEditorModel::StoreColumn(int column, CWHScalarField* series, int n) const
{
    if (!series)
        return;
    // SetValue ignores an index outside the series, so the series must already hold n values or
    // the later rows are lost.
    for (int r = 1; r <= n; ++r)
        series->SetValue(r - 1, m_cells.Number(r, column));
}

bool CSheetEditorModel::OnCreate(orva::IDialogControls& controls)
{
    if (!HasSeries() || !orva::AskBeforeDeleting(kCreateQuestion, kQuestionCaption))
        return false;
    if (!orva::FetchControls(*this, controls))
        return false;
    // Set before FillGrid, since FillColumn reads the flag to show zeros.
    m_createPressed = true;
    m_createdOrdinates = m_ordinates;
    FillGrid();
    orva::LoadControls(*this, controls);
    return true;
}

bool CSheetEditorModel::OnOK(orva::IDialogControls& controls)
{
    m_stored = false;
    m_refusedCell = {};
    if (!HasSeries())
        return true;
    const int filled = LastFilledRow();
    // The box gets the new count now; otherwise FetchControls below would bring the old one back.
    if (filled != m_ordinates) {
        m_ordinates = filled;
        orva::LoadControls(*this, controls);
    }
    if (orva::ShowMessage(kSaveQuestion, kQuestionCaption, orva::MessageIcon::Question, orva::MessageButtons::YesNo) !=
        orva::kAnswerYes) {
        // After a Create answered No the series keep their old length: 500 sheet rows over series
        // of 120 hand back 120.
        m_ordinates = std::min(m_ordinates, SeriesLength());
        orva::LoadControls(*this, controls);
        return true;
    }
    if (!orva::FetchControls(*this, controls))
        return false;
    if (RefusesNonNumbers()) {
        const int rows = std::min(m_ordinates, m_cells.Rows() - 1);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= m_columns; ++c) {
                const std::string& text = m_cells.Text(r, c);
                double value = 0;
                // Empty cells pass; the parsed value is discarded, as StoreColumn reads the cell
                // again.
                if (!text.empty() && !orva::ParseExchangeDouble(orva::Widen(text), value)) {
                    m_refusedCell = {r, c};
                    orva::ShowMessage(std::wstring(orva::kNumberMessage) + L"\nRow " + std::to_wstring(r) +
                                          L", column \"" + orva::Widen(std::string(orva::Trim(Header(c)))) + L"\": \"" + orva::Widen(text) + L"\"",
                                      orva::kExchangeCaption, orva::MessageIcon::Warning);
                    return false;
                }
            }
    }
    // Gaps are closed before the times are compared, so an emptied row is not taken for a time. A
    // refusal leaves the sheet closed up.
    if (FirstColumnIsTime()) {
        DropEmptyRows();
        orva::LoadControls(*this, controls);
        if (!TimesIncrease())
            return false;
    }
    // Re-making zeroes the series, so it precedes the store. It uses Create's count: 50 created
    // rows with the last 20 cleared re-make 50 values and store 30 rows.
    if (m_createPressed)
        RemakeSeries(m_createdOrdinates);
    StoreSeries(m_ordinates);
    m_stored = true;
    return true;
}

void CSheetEditorModel::DropEmptyRows()
{
    const int rows = std::min(m_ordinates, m_cells.Rows() - 1);
    int kept = 0;
    for (int r = 1; r <= rows; ++r) {
        bool empty = true;
        for (int c = 1; c <= m_columns && empty; ++c)
            empty = m_cells.IsEmpty(r, c);
        if (empty)
            continue;
        // kept never passes r, so no unread row is overwritten. With row 2 of 4 empty, row 3 moves
        // to 2 and row 4 to 3, leaving kept at 3.
        if (++kept != r)
            for (int c = 1; c <= m_columns; ++c) {
                m_cells.SetText(kept, c, m_cells.Text(r, c));
                m_cells.SetText(r, c, "");
            }
    }
    m_ordinates = kept;
}

bool CSheetEditorModel::TimesIncrease()
{
    for (int r = 2; r <= m_ordinates; ++r) {
        const double before = m_cells.Number(r - 1, 1), time = m_cells.Number(r, 1);
        // Written as a test for greater, so a NaN on either side is refused too.
        if (time > before)
            continue;
        // The model steps through a series by time: one that goes back (or stands still)
        // would be read as another series than the user sees.
        m_refusedCell = {r, 1};
        orva::ShowMessage(L"The times of a series must increase: row " + std::to_wstring(r) + L" (" +
                              orva::Widen(orva::FormatDefault(time)) + L") does not come after row " +
                              std::to_wstring(r - 1) + L" (" + orva::Widen(orva::FormatDefault(before)) + L").",
                          orva::kExchangeCaption, orva::MessageIcon::Warning);
        return false;
    }
    return true;
}
