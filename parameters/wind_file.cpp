// ".wind": the wind forcing of the flow models, none, steady uniform or unsteady
// uniform with the series "WINDTIME", "WIND_U" and "WIND_V".
#include <algorithm>
#include <string>

#include "parameters/parameter_record.h"
#include "parameters/parameter_text.h"
#include "parameters/series_columns.h"
#include "platform/text_reader.h"

namespace {

// Writer and reader share these names, and the wind page finds its series under the same three, so
// a change here must be made there too.
const std::wstring kWindTime = L"WINDTIME";
const std::wstring kWindU = L"WIND_U";
const std::wstring kWindV = L"WIND_V";

}

// Writes the mode, then the rows that belong to it; for a mode other than 1 or 2 the mode row is
// the whole file. ReadWindFile takes the values back by position, so both must keep one order.
// Returns 1, or 0 when a series is missing or the file cannot be committed.
int CFFOrva2d_parameters::WriteWindFile()
{
    using parameter_io::SeriesLength;
    using parameter_io::SeriesValue;
    parameter_io::TextBuilder t(10, "\r\n");
    t.Row(m_windMode);
    int result = 1;
    if (m_windMode == 1) {
        t.Row(m_windDragCoefficient);
        t.Row(m_airDensity);
        t.Row(m_airEddyViscosity);
        t.Row(m_windVelocityU, m_windVelocityV);
        t.Row(m_windEddyViscosityParameter);
    } else if (m_windMode == 2) {
        t.Row(m_windDragCoefficient);
        t.Row(m_airDensity);
        t.Row(m_airEddyViscosity);
        t.Row(m_windEddyViscosityParameter);
        CWHScalarField* time = parameter_io::FindSeries(*m_windSeries, kWindTime);
        CWHScalarField* u = parameter_io::FindSeries(*m_windSeries, kWindU);
        CWHScalarField* v = parameter_io::FindSeries(*m_windSeries, kWindV);
        if (!time || !u || !v) {
            t.Row(m_windOrdinateCount);
            result = 0;
        } else {
            // No row is taken from beyond the end of a series: the count written is the
            // number of rows that all three hold.
            int rows = m_windOrdinateCount;
            // With a count of 24 and series of 24, 20 and 24 values, 20 rows are written. A count
            // of zero or below is written as it stands and no row follows.
            if (rows > 0)
                rows = std::min({rows, SeriesLength(*time), SeriesLength(*u), SeriesLength(*v)});
            t.Row(rows);
            for (int i = 0; i < rows; ++i)
                t.Row(SeriesValue(*time, i), SeriesValue(*u, i), SeriesValue(*v, i));
        }
    }
    if (!CommitFile(FilePath(".wind"), t.Text()))
        return 0;
    return result;
}

void CFFOrva2d_parameters::ReadWindFile()
{
    const std::string path = FilePath(".wind");
    std::string text;
    // A file that cannot be read leaves the record as it was.
    if (!orva::ReadWholeFile(path, text))
        return;
    parameter_io::ValueReader r(text);
    if (!r.Get(m_windMode))
        return;
    if (m_windMode == 1) {
        r.Get(m_windDragCoefficient);
        r.Get(m_airDensity);
        r.Get(m_airEddyViscosity);
        r.Get(m_windVelocityU);
        r.Get(m_windVelocityV);
        r.Get(m_windEddyViscosityParameter);
        return;
    }
    if (m_windMode != 2)
        return;
    r.Get(m_windDragCoefficient);
    r.Get(m_airDensity);
    r.Get(m_airEddyViscosity);
    r.Get(m_windEddyViscosityParameter);
    int count = 0;
    if (!r.Get(count))
        return;
    // Each row takes at least six characters; a larger count cannot be in the file.
    if (count > 0 && static_cast<std::size_t>(count) > r.Remaining() / 6 + 1) {
        // With 60 characters left the limit is 60 / 6 + 1 = 11, so a count of 12 is reported here.
        // The mode and constants read above stay in the record, while its ordinate count and
        // series keep their earlier values.
        parameter_io::ReportCountOutOfRange(path, L"wind time ordinates", count, 0,
                                            static_cast<long long>(r.Remaining() / 6 + 1));
        return;
    }
    m_windOrdinateCount = count;
    if (count <= 0)
        return;
    // All three old columns go first, so that none is left beside new ones if a series cannot be
    // created.
    for (const std::wstring* name : {&kWindTime, &kWindU, &kWindV})
        parameter_io::RemoveSeries(*m_windSeries, *name);
    CWHScalarField* time = parameter_io::RecreateSeries(*m_windSeries, kWindTime, count);
    CWHScalarField* u = parameter_io::RecreateSeries(*m_windSeries, kWindU, count);
    CWHScalarField* v = parameter_io::RecreateSeries(*m_windSeries, kWindV, count);
    if (!time || !u || !v)
        return;
    for (int i = 0; i < count; ++i) {
        // Columns come in the writer's order; a file that ends early leaves the values read so far
        // in place.
        for (CWHScalarField* column : {time, u, v}) {
            double value = 0;
            if (!r.Get(value))
                return;
            parameter_io::SetSeriesValue(*column, i, value);
        }
    }
}
