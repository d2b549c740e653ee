/*
 * Keeps table columns as named scalar series in a field set. The small functions wrap single calls
 * on the set or a series, and the last two build on them to create or resize a column.
 */
#include "parameters/series_columns.h"

#include <algorithm>
#include <vector>

#include "datastore/field_set.h"

namespace parameter_io {

CWHScalarField* FindSeries(CWHFieldSet& set, const std::wstring& name)
{
    return set.GetScalarField(name);
}

CWHScalarField* RecreateSeries(CWHFieldSet& set, const std::wstring& name, int length)
{
    set.RemoveScalarField(name);
    // The count is taken after the removal: replacing one of 5 fields gives the new one id 4.
    return set.AddScalarSeries(name, set.GetScalarCount(), length);
}

CWHScalarField* RecreateSeries(CWHFieldSet& set, const std::wstring& name, int id, int length)
{
    set.RemoveScalarField(name);
    set.AddScalarSeries(name, id, length);
    return set.GetScalarField(name);
}

void RemoveSeries(CWHFieldSet& set, const std::wstring& name)
{
    set.RemoveScalarField(name);
}

int SeriesLength(const CWHScalarField& series)
{
    return series.GetValueCount();
}

double SeriesValue(const CWHScalarField& series, int index)
{
    return series.GetValue(index);
}

void SetSeriesValue(CWHScalarField& series, int index, double value)
{
    series.SetValue(index, value);
}

CWHScalarField* FindOrCreateSeries(CWHFieldSet& set, const std::wstring& name, int length, double step)
{
    // An existing series is returned as it is, even when its length differs from the one asked
    // for.
    if (CWHScalarField* found = FindSeries(set, name))
        return found;
    CWHScalarField* made = RecreateSeries(set, name, std::max(length, 0));
    // Four values with step 0.5 become 0, 0.5, 1 and 1.5.
    for (int i = 0; made && step != 0 && i < length; ++i)
        SetSeriesValue(*made, i, i * step);
    return made;
}

void ResizeSeries(CWHFieldSet& set, const std::wstring& name, int length)
{
    CWHScalarField* series = FindSeries(set, name);
    if (!series || length < 0 || SeriesLength(*series) == length)
        return;
    // The values must be copied out first, since recreating the column deletes the series they are
    // read from. Its id may change too.
    std::vector<double> values;
    for (int i = 0; i < std::min(length, SeriesLength(*series)); ++i)
        values.push_back(SeriesValue(*series, i));
    CWHScalarField* remade = RecreateSeries(set, name, length);
    for (std::size_t i = 0; remade && i < values.size(); ++i)
        SetSeriesValue(*remade, static_cast<int>(i), values[i]);
}

}
