#include "parameters/rain_series_file.h"

#include <algorithm>
#include <vector>

#include "datastore/file_scan.h"

#include "parameters/parameter_record.h"
#include "parameters/parameter_text.h"
#include "parameters/series_columns.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "platform/text_reader.h"

namespace {

const std::wstring kRainTime = L"Rain_Time";
const std::wstring kRainIntensity = L"Rain_Intensity";

}

bool WriteRainSeriesFile(const CFFOrva2d_parameters& record, const std::string& path, std::string* reason)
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
    return orva::WriteFileAtomically(path, t.Text(), nullptr, reason);
}

int ReadRainSeriesFile(CFFOrva2d_parameters& record, const std::string& path)
{
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return 1;
    orva::TokenScanner scan(text);
    int count = 0;
    if (!file_scan::Int(scan, count))
        return 1;
    // Each row takes at least four characters; a larger count cannot be in the file.
    const std::size_t remaining = text.size() - scan.Position();
    if (count > 0 && static_cast<std::size_t>(count) > remaining / 4 + 1) {
        parameter_io::ReportCountOutOfRange(path, L"rain time ordinates", count, 0,
                                            static_cast<long long>(remaining / 4 + 1));
        return 1;
    }
    // The whole file is read before the series are replaced: a file that ends early or
    // holds a word for a value is refused and the series stay as they were, so no row the
    // file did not hold (a time back at 0) reaches the view or the model.
    std::vector<double> times, intensities;
    for (int i = 0; i < count; ++i) {
        for (std::vector<double>* column : {&times, &intensities}) {
            double value = 0;
            if (!file_scan::Double(scan, value)) {
                const std::wstring what =
                    scan.AtEnd() ? L"the file ends after " + std::to_wstring(i) + L" of the " + std::to_wstring(count) +
                                       L" rows its count gives."
                                 : L"row " + std::to_wstring(i + 1) + L" of " + std::to_wstring(count) +
                                       L": a value is not a number.";
                orva::ShowMessage(L"Invalid rain series file (.rain) !\n" + orva::Widen(path) + L"\n" +
                                      file_scan::AtLine(scan, what),
                                  L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
                return 1;
            }
            column->push_back(value);
        }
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
        parameter_io::SetSeriesValue(*time, i, times[static_cast<std::size_t>(i)]);
        parameter_io::SetSeriesValue(*intensity, i, intensities[static_cast<std::size_t>(i)]);
    }
    return 1;
}
