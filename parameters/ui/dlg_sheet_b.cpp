/*
 * Builds the series sheet's window from its template and, only if that loads, gives it the model's
 * caption, grid, buttons and position.
 */
#include "parameters/ui/dlg_sheet_b.h"

CDLGSheetB::CDLGSheetB(wxWindow* parent, CSeriesSheetModel& model) : CSheetEditorDialog(model)
{
    if (!CreateFromResource(parent, CSeriesSheetModel::kTemplateId))
        return;
    SetTitle(wxString(model.Caption()));
    SetUpSheet({CSeriesSheetModel::kGrid, CSeriesSheetModel::kCreate, CSeriesSheetModel::kCopy,
                CSeriesSheetModel::kPaste},
               CSeriesSheetModel::kCellColour);
    CentreOnParent();
}
