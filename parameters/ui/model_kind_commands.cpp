// The Model menu: each command sets the case's model kind and rewrites its ".model";
// leaving the 3D kind reloads the case without its vertical levels, entering it needs the
// case's vertical distribution ".fuz" (made from a layer count when it is missing).
#include <wx/event.h>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "playback/geometry_load.h"
#include "render/view/vertical_distribution_command.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"
#include "tools/ui/pending_edit_guard.h"

namespace {

struct ModelKindCommand {
    int id;
    int kind;
    bool checked;  // the hybrid item never shows a check mark
};

const ModelKindCommand kKinds[] = {{33068, 0, true}, {33069, 1, true}, {33102, 2, true}, {33070, 3, true},
                                   {33071, 4, true}, {33121, 7, false}, {33123, 8, true}};
constexpr int kModel3D = 33087;
constexpr int kGeometryFamily = 1;

}

void CORVA_GUIView::BindModelKindCommands()
{
    for (const ModelKindCommand& c : kKinds) {
        Bind(wxEVT_MENU, [this, c](wxCommandEvent&) { OnModelKind(c.kind); }, c.id);
        if (c.checked) {
            Bind(wxEVT_UPDATE_UI, [this, c](wxUpdateUIEvent& e) {
                e.Enable(true);
                e.Check(Global().m_modelKind == c.kind);
            }, c.id);
        }
    }
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnModel3D(); }, kModel3D);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        e.Enable(true);
        e.Check(Global().m_modelKind == k3DModelKind);
    }, kModel3D);
}

void CORVA_GUIView::OnModelKind(int kind)
{
    CGlobalData& g = Global();
    const int old = g.m_modelKind;
    // Leaving the 3D kind loads the case again: the edits in force are settled before the
    // kind is written.
    if (old == k3DModelKind && !SettleEditsBeforeLoad(*this, g.m_caseName))
        return;
    g.m_modelKind = kind;
    WriteModelKindFile(CaseFiles::Of(g), kind);
    if (old != k3DModelKind)
        return;
    g.m_useVerticalLevels = 0;
    if (m_mainFrame)
        m_mainFrame->ShowBar(CMainFrame::kPlotControl3DBar, false);
    // The case load opens the picked case: here the current one.
    g.m_pickedCaseName = g.m_caseName;
    OnCaseLoad();
}

void CORVA_GUIView::OnModel3D()
{
    CGlobalData& g = Global();
    if (g.m_modelKind == k3DModelKind)
        return;
    const CaseFiles files = CaseFiles::Of(g);
    const std::wstring levels = files.Path(L".fuz");
    if (orva::PathExists(orva::Narrow(levels))) {
        // The case is loaded again on its levels, in place of the edits in force.
        if (!SettleEditsBeforeLoad(*this, g.m_caseName))
            return;
        g.m_useVerticalLevels = 1;
        g.m_modelKind = k3DModelKind;
        WriteModelKindFile(files, k3DModelKind);
        g.m_pickedCaseName = g.m_caseName;
        OnCaseLoad();
        if (m_mainFrame)
            m_mainFrame->ShowBar(CMainFrame::kPlotControl3DBar, true);
        return;
    }
    const int answer = orva::ShowMessage(L"The vertical distribution file \n" + levels +
                                             L" can't be found!! \nDo you want to create it?",
                                         L"ORVA-GUI-Question", orva::MessageIcon::Question,
                                         orva::MessageButtons::YesNo);
    if (answer != orva::kAnswerYes)
        return;
    // The value dialog belongs to the boundary-condition sheet; without it Yes ends here.
    double value = 0;
    if (!ViewServices().inputVerticalLayerCount || !ViewServices().inputVerticalLayerCount(*this, value))
        return;
    // No layer has no level to stand on, and more than the mesh file holds cannot be read back.
    const int layers = AcceptedLayerCount(value);
    if (layers == 0)
        return;
    CFFOrva2d_eem* manager = CaseManager();
    // The mesh file written below holds the edits in force: they are settled before the
    // layout it is written for is set.
    if (!manager || !manager->SettleUnsavedEdits())
        return;
    // The number typed is the number of layers; the levels are their faces, one more.
    g.m_levelCount = layers + 1;
    g.m_modelKind = k3DModelKind;
    const std::wstring geometry = files.Path(L".geo");
    manager->WriteGeoMesh(geometry);
    // The reload takes the kind from the case's ".model": the user chose the 3D kind,
    // which the levels just written allow.
    if (orva::PathExists(orva::Narrow(levels))) {
        g.m_useVerticalLevels = 1;
        WriteModelKindFile(files, k3DModelKind);
    }
    LoadDataFile(kGeometryFamily, geometry, 1);
    if (m_mainFrame && g.m_modelKind == k3DModelKind)
        m_mainFrame->ShowBar(CMainFrame::kPlotControl3DBar, true);
}
