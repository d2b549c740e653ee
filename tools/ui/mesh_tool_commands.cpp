// The mesh-editing bar's mode commands that only choose a tool (Move I Line, Move J Line,
// Move K Line, Move Node; the grid-line tools bind theirs in edit_commands.cpp), "Save as
// Geometry File", and the extensions of the case mesh upstream and downstream.
#include <wx/event.h>

#include <vector>

#include "datastore/case_data.h"
#include "platform/dialog_seam.h"
#include "platform/seams.h"
#include "shell/orva_gui_view.h"
#include "tools/edit_history.h"
#include "tools/interaction_modes.h"
#include "tools/mesh_extension.h"
#include "tools/mesh_limits.h"
#include "tools/mesh_tool_dialogs.h"
#include "tools/ui/mesh_tool_dialogs.h"

namespace {

constexpr int kMoveILine = 32894, kMoveJLine = 32893, kMoveKLine = 32895, kMoveNode = 32892;
constexpr int kSaveAsGeometryFile = 33010;
constexpr int kExtendUpstream = 33047, kExtendDownstream = 33048;
const wchar_t* const kErrorCaption = L"ORVA_GUI-Error";

}

void CORVA_GUIView::OnSaveAsGeometryFile()
{
    orva::FileChooserRequest request;
    request.save = true;
    request.caption = L"Save as Geo File";
    request.filter = L"Geo Files (*.geo)|*.geo||";
    request.initialName = L"*.geo";
    request.defaultExtension = L"Geo";
    request.overwritePrompt = true;
    std::wstring chosen;
    if (!orva::ChooseOneFile(request, chosen))
        return;
    orva::WaitCursorScope wait;
    CFFOrva2d_eem* manager = CaseManager();
    // A failed write is told by the writer; the edits then stay undoable and unsaved.
    if (!manager || manager->WriteGeoMesh(chosen) != 1)
        return;
    // Edits that changed the mesh's size stay until they are saved into a case: the case's
    // files are those of the mesh on disk, and the commands that write them still ask.
    if (m_editsPending == 0)
        WithEditHistory([](CEditHistory& history) { history.DropAll(); });
    m_interactionMode = kPan;
}

void CORVA_GUIView::OnExtendMeshUpstream()
{
    ExtendMesh(true);
}

void CORVA_GUIView::OnExtendMeshDownstream()
{
    ExtendMesh(false);
}

void CORVA_GUIView::ExtendMesh(bool upstream)
{
    if (Global().m_geometryLoaded == 0)
        return;
    CExtendMeshModel model;
    if (orva::RunDialog(model) != orva::kDialogOk)
        return;
    mesh_extension::Outcome outcome = mesh_extension::Outcome::NoMesh;
    WithEditHistory([&](CEditHistory& history) {
        outcome = mesh_extension::Extend(history, upstream, model.m_lineCount, model.m_bedSlope);
    });
    switch (outcome) {
    case mesh_extension::Outcome::Extended:
        ShowEditedMesh();
        break;
    case mesh_extension::Outcome::NegativeCount:
        orva::ShowMessage(L"The number of lines cannot be negative!", kErrorCaption);
        break;
    case mesh_extension::Outcome::NoActiveEndLine:
        orva::ShowMessage(upstream ? L"The first J line has no active node: the mesh cannot be extended upstream!"
                                   : L"The last J line has no active node: the mesh cannot be extended downstream!",
                          kErrorCaption);
        break;
    case mesh_extension::Outcome::TooLarge:
        orva::ShowMessage(L"The extended mesh would have more than " + std::to_wstring(mesh_limits::kMaxNodes) +
                              L" nodes!",
                          kErrorCaption);
        break;
    case mesh_extension::Outcome::NoMesh:
        break;
    }
}

void CORVA_GUIView::BindMeshModeCommand(int id)
{
    const int mode = interaction::ModeOfCommand(id);
    Bind(wxEVT_MENU, [this, mode](wxCommandEvent&) { m_interactionMode = mode; }, id);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        const auto u = interaction::MeshModeUpdate(e.GetId(), m_interactionMode, Global().m_geometryLoaded != 0,
                                                   Global().m_modelKind);
        e.Enable(u.enabled);
        e.Check(u.checked);
    }, id);
}

void CORVA_GUIView::BindMeshToolCommands()
{
    InstallMeshToolDialogs();
    mesh_extension::InstallReplay();
    for (int id : {kMoveILine, kMoveJLine, kMoveKLine, kMoveNode})
        BindMeshModeCommand(id);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSaveAsGeometryFile(); }, kSaveAsGeometryFile);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnExtendMeshUpstream(); }, kExtendUpstream);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnExtendMeshDownstream(); }, kExtendDownstream);
    for (int id : {kExtendUpstream, kExtendDownstream})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
            const int kind = Global().m_modelKind;
            e.Enable(Global().m_geometryLoaded != 0 && kind != 4 && kind != 7);
        }, id);
    BindGenerationCommand();
    BindLocalMeshCommands();
}
