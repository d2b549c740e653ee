/*
 * Moves values between the caller's series and the cells of a sheet. Series maps columns 1 to 3 to
 * the time and value series, and both filling and storing go through it, so a column goes back to
 * the series it came from. Storing fits the series to the row count before copying cells. The plot
 * reads the cells instead, so it can show edits not yet stored.
 */
#include "datastore/spread_sheet_model.h"

#include <algorithm>

#include "datastore/scalar_field.h"
#include "platform/number_format.h"

CSpreadSheetModel::CSpreadSheetModel(int ordinates, int columnCount, std::wstring caption, std::wstring xLabel,
                                     std::wstring yLabel, CWHScalarField* time, CWHScalarField* value1,
                                     CWHScalarField* value2)
    : CSheetEditorModel(ordinates, columnCount), m_caption(std::move(caption)), m_xLabel(std::move(xLabel)),
      m_yLabel(std::move(yLabel)), m_time(time), m_value1(value1), m_value2(value2)
{
}

std::string CSpreadSheetModel::Header(int column) const
{
    switch (column) {
    case 0: return " Num ";
    case 1: return orva::Narrow(m_xLabel);
    case 2: return orva::Narrow(m_yLabel);
    case 3: return "   Value-2    ";
    default: return "Value " + std::to_string(column);
    }
}

CWHScalarField* CSpreadSheetModel::Series(int column) const
{
    switch (column) {
    case 1: return m_time;
    case 2: return m_value1;
    case 3: return m_value2;
    default: return nullptr;  // a fourth or further column is shown, never stored
    }
}

void CSpreadSheetModel::FillData()
{
    for (int c = 1; c <= std::min(m_columns, 3); ++c)
        FillColumn(c, Series(c), "%f", nullptr);
}

void CSpreadSheetModel::RemakeSeries(int n)
{
    for (CWHScalarField* series : {m_time, m_value1, m_value2})
        if (series)
            series->SetupSeries(series->Name(), series->GetId(), n);
}

void CSpreadSheetModel::StoreSeries(int n)
{
    // The time series' length alone decides whether any series is resized.
    if (m_time && m_time->GetValueCount() != n) {
        m_time->SetupSeries(m_time->Name(), m_time->GetId(), n);
        if (m_value1)
            m_value1->SetupSeries(m_value1->Name(), m_value1->GetId(), n);
        // An empty second value series is not resized here.
        if (m_value2 && m_value2->GetValueCount() > 0)
            m_value2->SetupSeries(m_value2->Name(), m_value2->GetId(), n);
    }
    for (int c = 1; c <= std::min(m_columns, 3); ++c)
        StoreColumn(c, Series(c), n);
}

int CSpreadSheetModel::SeriesLength() const
{
    // Without a time series the length is 0, whatever value1 holds; value2 is not consulted.
    int length = m_time ? m_time->GetValueCount() : 0;
    if (m_value1)
        length = std::min(length, m_value1->GetValueCount());
    return length;
}

CSpreadSheetModel::PlotData CSpreadSheetModel::ReadPlotData(bool& countChanged)
{
    const int n = LastFilledRow();
    // Compared before the next line overwrites the old count.
    countChanged = n != m_ordinates;
    m_ordinates = n;
    PlotData data;
    const CCellTable& cells = Cells();
    for (int r = 1; r <= n; ++r) {
        // Blank times in rows 1 to 3 plot at 0, 10 and 20.
        data.x.push_back(cells.IsEmpty(r, 1) ? (r - 1) * 10.0 : cells.Number(r, 1));
        data.y1.push_back(cells.Number(r, 2));
        // With two columns y2 stays empty, unlike x and y1, which get n entries.
        if (m_columns > 2)
            data.y2.push_back(cells.Number(r, 3));
    }
    return data;
}
