/*
 * Connects the boundary subsystem's models to real windows. InstallBoundaryDialogs registers, per
 * request or model type, how to show its window modally and turn the wx result into the seam's
 * result. InstallBoundaryServices fills two hooks that build a model and pass it to RunDialog, so
 * the runners must be installed before a hook is called.
 */
#include "boundary/ui/boundary_dialogs.h"

#include "boundary/boundary_list_model.h"
#include "boundary/boundary_sheet_request.h"
#include "boundary/input_value_model.h"
#include "boundary/ui/dlg_input_value.h"
#include "boundary/ui/dlg_list_bc.h"
#include "boundary/ui/ps_inlet_bc.h"
#include "datastore/global_data.h"
#include "platform/dialog_seam.h"
#include "shell/dialog_base.h"
#include "shell/orva_gui_view.h"
#include "shell/project_seams.h"
#include "shell/view_services.h"

void InstallBoundaryDialogs()
{
    orva::InstallDialog<BoundarySheetRequest>([](BoundarySheetRequest& request) {
        // The sheet gets pointers to these copies, so whatever it writes there does not reach the
        // request.
        int side = request.side;
        int kind = request.modelKind;
        CPSInletBC sheet(request.caption, request.string, request.manager, &side, &kind, ModalParent());
        return DialogResultFromWx(sheet.ShowModal());
    });
    orva::InstallDialog<CBoundaryListModel>([](CBoundaryListModel& model) {
        CDLGListBC dialog(ModalParent(), model);
        // A window whose template could not be loaded answers as Cancel, so callers take no values
        // from it.
        return dialog.IsCreated() ? DialogResultFromWx(dialog.ShowModal()) : static_cast<int>(orva::kDialogCancel);
    });
    orva::InstallDialog<CInputValueModel>([](CInputValueModel& model) {
        CDLGInputValue dialog(ModalParent(), model);
        return dialog.IsCreated() ? DialogResultFromWx(dialog.ShowModal()) : static_cast<int>(orva::kDialogCancel);
    });
}

void InstallBoundaryServices()
{
    ProjectSeams().openBoundaryList = [](CORVA_GUIView& view, CWHBndNodeStringSet& set,
                                         const std::wstring& caseName) {
        CBoundaryListModel model(&set, caseName, L"", view.CaseManager(), view.m_wareHouse.get());
        return orva::RunDialog(model);
    };
    ViewServices().inputVerticalLayerCount = [](CORVA_GUIView&, double& value) {
        CInputValueModel model(CInputValueModel::kLayerCountCaption, -1);
        if (orva::RunDialog(model) != orva::kDialogOk)
            return false;
        // Written only after OK; on Cancel the caller's number stays as it was.
        value = model.m_value;
        return true;
    };
}
