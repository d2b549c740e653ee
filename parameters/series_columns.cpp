#include "parameters/series_columns.h"

#include "datastore/field_set.h"

namespace parameter_io {

CWHScalarField* FindSeries(CWHFieldSet& set, const std::wstring& name)
{
    return set.GetScalarField(name);
}

CWHScalarField* RecreateSeries(CWHFieldSet& set, const std::wstring& name, int length)
{
    set.RemoveScalarField(name);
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

}
