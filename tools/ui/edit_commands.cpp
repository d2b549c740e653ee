// The view's grid-line tools in I and J (their modes and the edit on release), "Undo" and
// "Restore Previous Undo". Each edit and replay ends with the current plane bound to the
// changed mesh and the node-string drawables rebuilt from the sets in memory.
#include <wx/event.h>

#include "datastore/data_set.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"
#include "tools/edit_history.h"
#include "tools/interaction_modes.h"
#include "tools/ui/view_mouse.h"

namespace {

constexpr int kUndo = 32897;
constexpr int kRestorePreviousUndo = 32925;
constexpr int kView3DKind = 6;
// The grid-line commands and their modes: Add I Line, Add J Line, Delete I Line, Delete J Line.
constexpr int kLineCommands[] = {32888, 32886, 32889, 32887};

}

bool CORVA_GUIView::WithEditHistory(const std::function<void(CEditHistory&)>& work)
{
    CWHDataSet* data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    if (!data)
        return false;
    CEditHistory history(*data, Global().m_projectKey,
                         EditCounters{m_editRecordCount, m_undoIndex, m_redoIndex, m_editsPending},
                         [this](int operation, int line) {
                             if (ViewServices().saveMonitorPoints)
                                 ViewServices().saveMonitorPoints(*this, operation, line);
                         });
    work(history);
    return true;
}

void CORVA_GUIView::ShowEditedMesh()
{
    CWHDataSet* data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    const std::wstring& key = Global().m_projectKey;
    CWHStructuredMesh* mesh = data ? data->GetStructuredMesh(key) : nullptr;
    CGLPlaneSet* planes = m_renderer ? m_renderer->GetFirstPlaneSet() : nullptr;
    CGLStructuredMeshPlane* plane = planes ? planes->GetFirstPlane() : nullptr;
    if (mesh && plane) {
        MakeCurrent();
        m_renderer->FitToMesh(mesh->GetNodes(), mesh->GetI(), mesh->GetJ(), mesh->GetK());
        plane->SetElements(mesh->GetElements(), mesh->GetElementCount());
        // The value arrays were made anew with the line: the plane must not keep the old ones.
        CWHFieldSet* fields = data->GetFieldSet(key);
        auto values = [&](const wchar_t* name) -> double* {
            CWHScalarField* f = fields ? fields->GetScalarField(name) : nullptr;
            return f && f->GetValueCount() >= plane->m_nodeCount ? f->GetValues() : nullptr;
        };
        double* surface = values(L"Water Surface");
        plane->SetZValues(surface ? surface : values(L"Initial Water Surface"));
        plane->m_structureIndex = values(L"Coastal Structure Index");
        m_currentMesh = mesh;
    }
    if (ViewServices().loadBoundaryConditions) {
        int readStrings = 0;
        ViewServices().loadBoundaryConditions(*this, std::wstring(), readStrings);
    }
    ApplyDisplayVariable();
}

void CORVA_GUIView::GridLineRelease(int mode, int x, int y)
{
    const CGlobalData& g = Global();
    // The 3D stack has its own line operations.
    if (g.m_modelKind == kView3DKind)
        return;
    double wx = 0, wy = 0, wz = 0;
    ScreenToWorld(x, y, wx, wy, wz);
    wx += g.m_originX;
    wy += g.m_originY;
    wz += g.m_originZ;
    bool edited = false;
    WithEditHistory([&](CEditHistory& history) {
        switch (mode) {
        case 11: edited = history.InsertILineAt(wx, wy, wz); break;
        case 12: edited = history.InsertJLineAt(wx, wy, wz); break;
        case 14: edited = history.DeleteILineAt(wx, wy, wz); break;
        case 15: edited = history.DeleteJLineAt(wx, wy, wz); break;
        default: break;
        }
    });
    if (edited)
        ShowEditedMesh();
}

void CORVA_GUIView::OnUndo()
{
    WithEditHistory([](CEditHistory& history) { history.Undo(); });
    ShowEditedMesh();
    m_interactionMode = 0;
}

void CORVA_GUIView::OnRestorePreviousUndo()
{
    bool replayed = false;
    WithEditHistory([&](CEditHistory& history) {
        if (history.CanRestore()) {
            history.Restore();
            replayed = true;
        }
    });
    if (!replayed)
        return;
    ShowEditedMesh();
    m_interactionMode = 0;
}

void CORVA_GUIView::BindEditCommands()
{
    for (int id : kLineCommands) {
        const int mode = interaction::ModeOfCommand(id);
        Bind(wxEVT_MENU, [this, mode](wxCommandEvent&) { m_interactionMode = mode; }, id);
        Bind(wxEVT_UPDATE_UI, [this, mode](wxUpdateUIEvent& e) {
            e.Enable(Global().m_geometryLoaded != 0);
            e.Check(m_interactionMode == mode);
        }, id);
        MouseHooks().toolSteps[mode] = [](CORVA_GUIView& view, MouseStep step, int m, int x, int y) {
            if (step == MouseStep::Release)
                view.GridLineRelease(m, x, y);
        };
    }
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnUndo(); }, kUndo);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        e.Enable(Global().m_geometryLoaded != 0 && m_undoIndex > 0);
    }, kUndo);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnRestorePreviousUndo(); }, kRestorePreviousUndo);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        e.Enable(Global().m_geometryLoaded != 0 && m_redoIndex >= 1 && m_redoIndex <= m_editRecordCount);
    }, kRestorePreviousUndo);
}
