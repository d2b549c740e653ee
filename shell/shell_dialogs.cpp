/*
 * Registers one runner for each dialog model, so code that has only a model can run its dialog and
 * get a seam result back. The text editing hook of the mouse tools goes through the same seam, and
 * the display options sheet is installed last.
 */
#include "shell/shell_dialogs.h"

#include <wx/app.h>

#include "render/gl_text.h"
#include "render/view/text_dialog_model.h"
#include "render/view/vertical_distribution_model.h"
#include "shell/dialog_base.h"
#include "shell/dlg_3d_vertical.h"
#include "shell/dlg_text.h"
#include "shell/dlg_xy_plot_test.h"
#include "shell/orva_gui_view.h"
#include "shell/ps_display_pmt.h"
#include "shell/view_mouse.h"

void InstallShellDialogs()
{
    orva::InstallDialog<CSpreadSheetModel>([](CSpreadSheetModel& model) {
        CDLGXYPLOTTEST dialog(ModalParent(), model);
        // A window that could not be loaded counts as cancelled, so the caller needs no separate
        // failure case.
        return dialog.Loaded() ? DialogResultFromWx(dialog.ShowModal()) : orva::kDialogCancel;
    });
    orva::InstallDialog<CTextDialogModel>([](CTextDialogModel& model) {
        CDLGText dialog(ModalParent(), model);
        return dialog.Loaded() ? DialogResultFromWx(dialog.ShowModal()) : orva::kDialogCancel;
    });
    orva::InstallDialog<CVerticalDistributionModel>([](CVerticalDistributionModel& model) {
        CDLG3DVertical dialog(ModalParent(), model);
        return dialog.Loaded() ? DialogResultFromWx(dialog.ShowModal()) : orva::kDialogCancel;
    });
    // The add-text and select tools open "Add Text" on a text; each change moves the text's
    // world box and redraws at once.
    MouseHooks().editText = [](CORVA_GUIView& view, CGLText& text) {
        // The item and the model live only for this modal run, so nothing may keep a pointer to
        // them afterwards.
        CGLTextItem item(text);
        CTextDialogModel model(&item, [&view](int) { view.OnTextChanged(); });
        return orva::RunDialog(model) == orva::kDialogOk;
    };
    InstallDisplayOptionsSheet();
}
