#include "shell/shell_dialogs.h"

#include <wx/app.h>

#include "shell/dialog_base.h"
#include "shell/dlg_xy_plot_test.h"
#include "shell/ps_display_pmt.h"

void InstallShellDialogs()
{
    orva::InstallDialog<CSpreadSheetModel>([](CSpreadSheetModel& model) {
        CDLGXYPLOTTEST dialog(ModalParent(), model);
        return dialog.Loaded() ? DialogResultFromWx(dialog.ShowModal()) : orva::kDialogCancel;
    });
    InstallDisplayOptionsSheet();
}
