#pragma once
// The user of the series sheet in page tests: the grid is filled, the rows after the first
// `kept` are emptied, `type` writes into the cells, and OK saves the sheet with Yes.
#include <functional>

#include "datastore/cell_table.h"
#include "parameters/series_sheet_model.h"
#include "platform/dialog_seam.h"
#include "platform/scripted_seams.h"

inline int KeepRowsAndSave(CSeriesSheetModel& sheet, int kept, orva::ScriptedMessageBox& messageBox,
                           const std::function<void(CCellTable&)>& type = {})
{
    sheet.FillGrid();
    for (int row = kept + 1; row <= sheet.Ordinates(); ++row)
        for (int column = 1; column <= sheet.DataColumns(); ++column)
            sheet.Cells().SetText(row, column, "");
    if (type)
        type(sheet.Cells());
    orva::ScriptedControls controls;
    messageBox.QueueAnswer(orva::kAnswerYes);
    return sheet.OnOK(controls) ? orva::kDialogOk : orva::kDialogCancel;
}
