#include "boundary/series_viewers.h"

#include <memory>
#include <vector>

#include "boundary/series_viewer_readers.h"
#include "datastore/scalar_field.h"
#include "datastore/spread_sheet_model.h"
#include "platform/dialog_seam.h"

namespace {

void Show(const SeriesTable& table)
{
    std::vector<std::unique_ptr<CWHScalarField>> fields;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        auto field = std::make_unique<CWHScalarField>();
        const std::wstring name = c < table.names.size() ? table.names[c] : std::wstring();
        field->SetupSeries(name, static_cast<int>(c), table.rows);
        field->TakeValues(std::vector<double>(table.columns[c]));
        fields.push_back(std::move(field));
    }
    if (fields.size() < 2)
        return;
    CSpreadSheetModel editor(table.rows, static_cast<int>(fields.size()), table.caption, table.xLabel, table.yLabel,
                             fields[0].get(), fields[1].get(), fields.size() > 2 ? fields[2].get() : nullptr);
    orva::RunDialog(editor);
}

}

void ShowFlowSeries(const std::wstring& path, int columnCount)
{
    if (auto table = ReadFlowSeries(path, columnCount))
        Show(*table);
}

void ShowRatingCurve(const std::wstring& path)
{
    if (auto table = ReadRatingCurve(path))
        Show(*table);
}

void ShowStageHydrograph(const std::wstring& path)
{
    if (auto table = ReadStageHydrograph(path))
        Show(*table);
}
