#pragma once
// The record's series tables: one-dimensional scalar fields of a field set, one per
// column, found by exact name. A reader replaces a column by deleting it by name and
// creating it again with the file's length, its id the set's current scalar count.
#include <string>

class CWHFieldSet;
class CWHScalarField;

namespace parameter_io {

CWHScalarField* FindSeries(CWHFieldSet& set, const std::wstring& name);
// Deletes the column of that name (if any) and creates it again with `length` zeros.
CWHScalarField* RecreateSeries(CWHFieldSet& set, const std::wstring& name, int length);
// The same with a given id.
CWHScalarField* RecreateSeries(CWHFieldSet& set, const std::wstring& name, int id, int length);
void RemoveSeries(CWHFieldSet& set, const std::wstring& name);
int SeriesLength(const CWHScalarField& series);
double SeriesValue(const CWHScalarField& series, int index);
// Stores a value; an index outside the column is ignored.
void SetSeriesValue(CWHScalarField& series, int index, double value);
// The series of that name, or a new one of `length` values (none for a negative length):
// row i at i * step (a time series), zeros for step 0.
CWHScalarField* FindOrCreateSeries(CWHFieldSet& set, const std::wstring& name, int length, double step);
// Gives the series `length` values: kept where they were, zeros after. Nothing when the
// series is missing or already that long.
void ResizeSeries(CWHFieldSet& set, const std::wstring& name, int length);

}
