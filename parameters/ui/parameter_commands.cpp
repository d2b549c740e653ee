// The view's parameter commands: "Set Flow Parameters..." opens the parameter sheet in
// the flow mode (the 3D flow mode for the 3D kind) on the case's record.
#include <wx/event.h>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "parameters/parameter_record.h"
#include "parameters/parameter_sheet_request.h"
#include "parameters/ui/ps_set_parameters.h"
#include "platform/dialog_seam.h"
#include "shell/orva_gui_view.h"

namespace {

constexpr int kSetFlowParameters = 32903;
constexpr int k3dKind = 6;
constexpr int kFlowMode = 0, k3dFlowMode = 5;

}

void CORVA_GUIView::BindParameterCommands()
{
    InstallParameterSheet();
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSetFlowParameters(); }, kSetFlowParameters);
}

void CORVA_GUIView::OnSetFlowParameters()
{
    CGlobalData& g = Global();
    CFFOrva2d_eem* manager = CaseManager();
    if (!manager || !manager->m_parameters)
        return;
    CFFOrva2d_parameters& record = *manager->m_parameters;
    const int mode = g.m_modelKind == k3dKind ? k3dFlowMode : kFlowMode;
    if (!IsParameterModeOffered(mode, g.m_modelKind))
        return;
    if (m_flowSheetCaseName.empty())
        m_flowSheetCaseName = g.m_caseName;
    m_projectFolder = g.m_projectKey + L"_" + g.m_caseName;
    record.m_caseFolder = m_projectFolder;
    record.m_fileStem = m_projectName;
    record.ReadFlowParameters();
    if (g.m_modelKind == k3dKind)
        record.Read3DParameters();

    ParameterSheetRequest request{L"Set Flow Parameters (" + m_flowSheetCaseName + L")", m_flowSheetCaseName, mode,
                                  &record, g.m_modelKind};
    if (orva::RunDialog(request) == orva::kDialogOk)
        manager->UpdateCaseInProjectTree(g.m_caseIndex, 0);
    // A conversion Apply asked for is done also after Cancel; the writer clears the flag.
    if (record.m_convertRoughnessInGeo == 1 && g.m_geometryLoaded != 0)
        manager->WriteGeoMesh(m_projectFolder + L"/" + m_projectName + L".geo");
}
