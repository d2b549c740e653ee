#pragma once
// The series sheet (dialog 396) over a CSeriesSheetModel: the grid of the kind's
// columns, "Number of Ordinates", Create, Copy, Paste, OK and Cancel. Pages open it
// through orva::RunDialog(model) (installed by InstallParameterDialogs).
#include "parameters/series_sheet_model.h"
#include "shell/sheet_editor_dialog.h"

class CDLGSheetB : public CSheetEditorDialog {
public:
    CDLGSheetB(wxWindow* parent, CSeriesSheetModel& model);
};
