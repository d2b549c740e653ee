/*
 * Opens a time and value series pair in the sheet editor, creating what is missing and fitting the
 * value and sharing columns to the time series, whose length is handed back as the ordinate count.
 */
#include "parameters/wq_series_editing.h"

#include <algorithm>

#include "datastore/sheet_editor_model.h"
#include "parameters/series_columns.h"
#include "parameters/series_container.h"

namespace {

void BringToLength(CWHFieldSet& set, const std::vector<std::wstring>& names, int length)
{
    for (const std::wstring& name : names)
        parameter_io::ResizeSeries(set, name, length);
}

}

bool EditWqSeries(CWHFieldSet* set, const WqSeriesEdit& edit, int& ordinates)
{
    if (!set)
        return false;
    const int asked = std::clamp(ordinates, 0, CSheetEditorModel::kMaxOrdinates);
    CWHScalarField* time = parameter_io::FindOrCreateSeries(*set, edit.time, asked, edit.secondsPerRow);
    if (!time)
        return false;
    const int length = parameter_io::SeriesLength(*time);
    ordinates = length;
    BringToLength(*set, edit.sharing, length);
    CWHScalarField* value = parameter_io::FindOrCreateSeries(*set, edit.value, length, 0);
    if (!value)
        return false;
    // The editor shows only rows both columns have: lengths 10 and 6 give 6.
    int rows = std::min(length, parameter_io::SeriesLength(*value));
    int columns = 2;
    CDLGContainer editor(&rows, &columns, edit.caption, edit.xLabel, edit.yLabel, time, value);
    if (editor.Result() != orva::kDialogOk)
        return false;
    // The time column is looked up afresh after the OK; if it is gone, the count becomes 0.
    time = parameter_io::FindSeries(*set, edit.time);
    ordinates = time ? parameter_io::SeriesLength(*time) : 0;
    BringToLength(*set, edit.sharing, ordinates);
    return true;
}
