/*
 * Backs a grid that edits a group of named series, one data column per series. The kind fixes the
 * column count at construction; names, headers and the lookup of each column's series then follow
 * from the kind and that count. FillData() copies the series into the cells, and StoreSeries()
 * first brings the series to the wanted length and then copies the cells back. EditSeriesTable()
 * wraps this for a caller: it creates the series in an empty set, runs the dialog and returns the
 * confirmed row count.
 */
#include "parameters/series_sheet_model.h"

#include <algorithm>
#include <array>

#include "datastore/field_set.h"
#include "parameters/series_columns.h"
#include "platform/dialog_seam.h"

namespace {

// The headers are one longer than the series, because column 0 is the " Num " column and has no
// series behind it.
struct KindLayout {
    std::vector<const char*> headers;  // column 0 first
    std::vector<const wchar_t*> series;
};

// Picks the static table for a kind. Kind 4 has two layouts: with 2 columns (time and one value)
// it is the dissolved oxygen table, otherwise the full bed table. A kind outside 0 to 4 falls back
// to the layout of kind 0.
const KindLayout& Layout(int kind, int columns)
{
    static const std::array<KindLayout, 4> kinds = {{
        {{" Num ", "Time (sec) ", "   X    ", "   Y    ", "Pcen (Pa)", "Rmax (m) "},
         {L"TRACKTIME", L"TRACK_X", L"TRACK_Y", L"TRACK_P", L"TRACK_R"}},
        {{" Num ", "   H3   ", "   T3   ", "  Alfa  ", "  Tide  ", "  Gama  ", "  Smax  "},
         {L"WAVE_H3", L"WAVE_T3", L"WAVE_ALFA", L"WAVE_TIDE", L"WAVE_GAMA", L"WAVE_SMAX"}},
        {{" Num ", "Time (sec) ", " Vel (m/s)", " Angle (degree) "}, {L"WIND_TIME", L"WIND_VEL", L"WIND_ANG"}},
        {{" Num ", "Time (sec) ", " Surface Temp (degree)", " Surface Elevation (m)", " Bed Temp (degree)",
          " Bed Elevation (m)"},
         {L"TEMP_TIME", L"TEMP_T1", L"TEMP_H1", L"TEMP_T2", L"TEMP_H2"}},
    }};
    static const KindLayout dissolvedOxygen = {{" Num ", "Time (sec) ", " DO (mg/l)"}, {L"WQBEDTIME", L"WQBED_0"}};
    static const KindLayout waterQualityBed = {
        {" Num ", "Time (sec) ", " NH3 (mg/l)", " NO3 (mg/l)", " PO4 (mg/l)", " CBOD (mg/l)", " DO (mg/l)",
         " ON (mg/l)", " OP (mg/l)"},
        {L"WQBEDTIME", L"WQBED_0", L"WQBED_1", L"WQBED_2", L"WQBED_3", L"WQBED_4", L"WQBED_5", L"WQBED_6"}};
    if (kind == 4)
        return columns == 2 ? dissolvedOxygen : waterQualityBed;
    return kinds[static_cast<std::size_t>(kind >= 0 && kind <= 3 ? kind : 0)];
}

std::wstring BedSeriesName(int index)
{
    return L"WQBED_" + std::to_wstring(index);
}

// Runs while the base class is being constructed, before m_kind and m_set have values, so it works
// from its arguments. For kind 4, a set holding just WQBED_0 gives 1 + 1 = 2 columns.
int InitialColumns(int kind, CWHFieldSet* set)
{
    switch (kind) {
    case 4: {
        if (!set)
            return 8;
        int present = 0;
        for (int i = 0; i <= 6; ++i)
            present += set->FindScalarField(BedSeriesName(i));
        return 1 + present;
    }
    case 2: return 3;
    case 1: return 6;
    default: return 5;
    }
}

}

CSeriesSheetModel::CSeriesSheetModel(int kind, int ordinates, std::wstring caption, CWHFieldSet* set)
    : CSheetEditorModel(ordinates, InitialColumns(kind, set)), m_kind(kind), m_caption(std::move(caption)), m_set(set)
{
}

// Kind 4 builds its names from the current column count: 8 columns give WQBEDTIME and WQBED_0 to
// WQBED_6, since column c holds WQBED_(c - 2). The other kinds take the fixed list.
std::vector<std::wstring> CSeriesSheetModel::SeriesNames() const
{
    if (m_kind == 4) {
        std::vector<std::wstring> names = {L"WQBEDTIME"};
        for (int c = 2; c <= m_columns; ++c)
            names.push_back(BedSeriesName(c - 2));
        return names;
    }
    const KindLayout& layout = Layout(m_kind, m_columns);
    return {layout.series.begin(), layout.series.end()};
}

// A column past the layout's headers gets a made-up title, such as "Value 9" for column 9.
std::string CSeriesSheetModel::Header(int column) const
{
    const KindLayout& layout = Layout(m_kind, m_columns);
    if (column < static_cast<int>(layout.headers.size()))
        return layout.headers[static_cast<std::size_t>(column)];
    return "Value " + std::to_string(column);
}

// Returns null without a set and for column 0. FillData(), StoreSeries() and SeriesLength() all
// reach their series through this mapping, so a change here moves reading and writing together.
CWHScalarField* CSeriesSheetModel::ColumnSeries(int column) const
{
    if (!m_set || column < 1)
        return nullptr;
    if (m_kind == 4)
        return m_set->GetScalarField(column == 1 ? std::wstring(L"WQBEDTIME") : BedSeriesName(column - 2));
    return m_set->GetScalarFieldById(column - 1);
}

void CSeriesSheetModel::FillData()
{
    for (int c = 1; c <= m_columns; ++c)
        FillColumn(c, ColumnSeries(c), "%g", "0");
}

// Needs a set; HasSeries() tells whether there is one. Removal is finished before the first add
// because each new id is the current series count: in a set of just the three wind series the ids
// come out as 0, 1, 2. In a single loop the first new series would get id 2 and no longer match
// its column.
void CSeriesSheetModel::RemakeSeries(int n)
{
    const std::vector<std::wstring> names = SeriesNames();
    for (const std::wstring& name : names)
        m_set->RemoveScalarField(name);
    for (const std::wstring& name : names)
        m_set->AddScalarSeries(name, m_set->GetScalarCount(), n);
}

// Kind 4 adds a series that is missing, while the other kinds resize what they find and skip a
// missing id. SetupSeries() gets the old name and id again, so the column binding survives the
// resize. The cells are stored last, when the lengths already match n.
void CSeriesSheetModel::StoreSeries(int n)
{
    if (m_kind == 4) {
        for (const std::wstring& name : SeriesNames()) {
            CWHScalarField* series = m_set->GetScalarField(name);
            if (!series)
                m_set->AddScalarSeries(name, m_set->GetScalarCount(), n);
            else if (series->GetValueCount() != n)
                series->SetupSeries(name, series->GetId(), n);
        }
    } else {
        for (int id = 0; id < m_columns; ++id) {
            CWHScalarField* series = m_set->GetScalarFieldById(id);
            if (series && series->GetValueCount() != n)
                series->SetupSeries(series->Name(), id, n);
        }
    }
    for (int c = 1; c <= m_columns; ++c)
        StoreColumn(c, ColumnSeries(c), n);
}

// The shortest series decides, so each one found has a value for every row counted: lengths 10 and
// 8 give 8. The -1 marks that none has been found yet and becomes 0 at the end.
int CSeriesSheetModel::SeriesLength() const
{
    int length = -1;
    for (int c = 1; c <= m_columns; ++c)
        if (const CWHScalarField* series = ColumnSeries(c))
            length = length < 0 ? series->GetValueCount() : std::min(length, series->GetValueCount());
    return std::max(length, 0);
}

// The sheet works on the caller's set through a pointer, so the set must outlive the dialog. With
// count 0 and newRows 5 the sheet opens with 5 rows.
int EditSeriesTable(CWHFieldSet& set, int kind, int count, int newRows, std::wstring caption)
{
    const int rows = count > 0 ? count : newRows;
    CSeriesSheetModel sheet(kind, rows, std::move(caption), &set);
    if (set.ScalarIndex().empty()) {
        for (const std::wstring& name : sheet.SeriesNames())
            parameter_io::RecreateSeries(set, name, rows);
    }
    if (orva::RunDialog(sheet) != orva::kDialogOk)
        return -1;
    return sheet.Ordinates();
}
