#include "parameters/rain_series_file.h"

#include <algorithm>

#include "parameters/parameter_record.h"
#include "parameters/parameter_text.h"
#include "parameters/series_columns.h"
#include "platform/atomic_file.h"
#include "platform/text_reader.h"

namespace {

const std::wstring kRainTime = L"Rain_Time";
const std::wstring kRainIntensity = L"Rain_Intensity";

}

bool WriteRainSeriesFile(const CFFOrva2d_parameters& record, const std::string& path)
{
    parameter_io::TextBuilder t(-1, "\r\n");
    CWHScalarField* time = parameter_io::FindSeries(*record.m_rainSeries, kRainTime);
    CWHScalarField* intensity = parameter_io::FindSeries(*record.m_rainSeries, kRainIntensity);
    if (!time || !intensity) {
        t.Row(0);
    } else {
        // Rows that both series hold; an intensity column shorter than the times would
        // otherwise be read beyond its end.
        const int rows = std::min(parameter_io::SeriesLength(*time), parameter_io::SeriesLength(*intensity));
        t.Row(rows);
        for (int i = 0; i < rows; ++i)
            t.Row(parameter_io::SeriesValue(*time, i), parameter_io::SeriesValue(*intensity, i));
    }
    return orva::WriteFileAtomically(path, t.Text());
}

int ReadRainSeriesFile(CFFOrva2d_parameters& record, const std::string& path)
{
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return 1;
    parameter_io::ValueReader r(text);
    int count = 0;
    if (!r.Get(count))
        return 1;
    // Each row takes at least four characters; a larger count cannot be in the file.
    if (count > 0 && static_cast<std::size_t>(count) > r.Remaining() / 4 + 1) {
        parameter_io::ReportCountOutOfRange(path, L"rain time ordinates", count, 0,
                                            static_cast<long long>(r.Remaining() / 4 + 1));
        return 1;
    }
    CWHFieldSet& set = *record.m_rainSeries;
    parameter_io::RemoveSeries(set, kRainTime);
    parameter_io::RemoveSeries(set, kRainIntensity);
    if (count <= 0)
        return 1;
    parameter_io::RecreateSeries(set, kRainTime, 98, count);
    parameter_io::RecreateSeries(set, kRainIntensity, 99, count);
    CWHScalarField* time = parameter_io::FindSeries(set, kRainTime);
    CWHScalarField* intensity = parameter_io::FindSeries(set, kRainIntensity);
    if (!time || !intensity)
        return 0;
    for (int i = 0; i < count; ++i) {
        for (CWHScalarField* column : {time, intensity}) {
            double value = 0;
            if (!r.Get(value))
                return 1;
            parameter_io::SetSeriesValue(*column, i, value);
        }
    }
    return 1;
}
