/*
 * Puts the series sheet's window behind the dialog seam; a sheet whose template fails to load
 * answers Cancel and is not shown.
 */
#include "parameters/ui/parameter_dialogs.h"

#include <wx/app.h>

#include "parameters/series_container.h"
#include "parameters/ui/dlg_sheet_b.h"

void InstallParameterDialogs()
{
    InstallSeriesContainer();
    // The series sheet has no parent window.
    orva::InstallDialog<CSeriesSheetModel>([](CSeriesSheetModel& model) {
        CDLGSheetB dialog(nullptr, model);
        return dialog.Loaded() ? DialogResultFromWx(dialog.ShowModal()) : orva::kDialogCancel;
    });
}
