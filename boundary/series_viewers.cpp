#include "boundary/series_viewers.h"

#include <memory>
#include <vector>

#include "boundary/series_viewer_readers.h"
#include "datastore/scalar_field.h"
#include "datastore/spread_sheet_model.h"
#include "platform/atomic_file.h"
#include "platform/dialog_seam.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/seams.h"

namespace {

// The edited rows as the file's layout holds them: the count, then one row per line.
std::string SeriesText(const std::vector<std::unique_ptr<CWHScalarField>>& fields, int rows)
{
    std::string text;
    orva::AppendInt(text, rows);
    text += '\n';
    for (int r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < fields.size(); ++c) {
            if (c > 0)
                text += '\t';
            orva::AppendGeneral(text, r < fields[c]->GetValueCount() ? fields[c]->GetValue(r) : 0.0, 15);
        }
        text += '\n';
    }
    return text;
}

// Shows the file's series; when the user saves the sheet (Yes), the edited series replace
// the file, so that the page and the compile read what the user accepted.
void Show(const SeriesTable& table, const std::wstring& path)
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
    editor.SetFirstColumnIsTime(table.timeColumn);
    if (orva::RunDialog(editor) != orva::kDialogOk || !editor.Stored())
        return;
    const int rows = editor.Ordinates();
    if (rows < 1) {
        // A file of no rows is one no page takes: the old rows stay.
        orva::ShowMessage(L"The sheet holds no rows; the file was left as it was:\n" + path, L"ORVA_GUI-" + table.caption + L" File Error",
                          orva::MessageIcon::Warning);
        return;
    }
    std::string reason;
    if (!orva::WriteFileAtomically(orva::Narrow(path), SeriesText(fields, rows), nullptr, &reason)) {
        orva::ShowMessage(orva::WriteFailureText(L"The series file could not be written.", path, reason),
                          L"ORVA_GUI-" + table.caption + L" File Error", orva::MessageIcon::Warning);
        return;
    }
    orva::ShowStatus(orva::WrittenFilesText({path}, L"Series file", L"series files"));
}

}

void ShowFlowSeries(const std::wstring& path, int columnCount)
{
    if (auto table = ReadFlowSeries(path, columnCount))
        Show(*table, path);
}

void ShowRatingCurve(const std::wstring& path)
{
    if (auto table = ReadRatingCurve(path))
        Show(*table, path);
}

void ShowStageHydrograph(const std::wstring& path)
{
    if (auto table = ReadStageHydrograph(path))
        Show(*table, path);
}
