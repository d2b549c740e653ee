// The view's grid-line tools in I and J (their modes and the edit on release), "Undo",
// "Restore Previous Undo" and the two commits of the edits into case files. Each edit and
// replay ends with the current plane bound to the changed mesh and the node-string
// drawables rebuilt from the sets in memory.
#include <wx/event.h>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/path_functions.h"
#include "datastore/progress_bar.h"
#include "datastore/run_table.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "render/view/plane_controls.h"
#include "shell/orva_gui_view.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "project/case_management.h"
#include "shell/view_services.h"
#include "tools/edit_commit.h"
#include "tools/edit_history.h"
#include "tools/interaction_modes.h"
#include "shell/view_mouse.h"

namespace {

constexpr int kUndo = 32897;
constexpr int kRestorePreviousUndo = 32925;
constexpr int kSaveChangesToCurrentRun = 32898;
constexpr int kSaveChangesToNewRun = 32899;
constexpr int kPanMode = 2;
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
                             if (ViewServices().followMonitorPoints)
                                 ViewServices().followMonitorPoints(*this, operation, line);
                         });
    if (Global().m_modelKind == k3DModelKind)
        history.SetStackReplay([this](CWHEditRecorder& record, bool forward) {
            return ReplayStackRecord(record, forward);
        });
    work(history);
    return true;
}

namespace {

// New vector arrays drop a plane's traced streamlines; a plane that shows them traces them
// again on the edited mesh, as it did when they were switched on.
void RetraceShownStreamlines(CGLRenderer* renderer)
{
    if (!renderer)
        return;
    for (CGLPlaneSet& set : renderer->PlaneSets())
        for (CGLStructuredMeshPlane& plane : set.Planes())
            if (plane.m_showStreamlines && plane.m_u && plane.m_v && !plane.HasStreamlines()) {
                orva::WaitCursorScope wait;
                CProgressBar progress(L"Initilizing Streamline...", 1);
                plane.ComputeStreamlines();
            }
}

}

void CORVA_GUIView::ShowEditedMesh()
{
    // The 3D stack's planes follow its edits; the case plane may carry a node or line move.
    if (Global().m_modelKind == k3DModelKind) {
        MakeCurrent();
        WithPlaneControls([](C3DPlaneControls& c) { c.BindCasePlane(); });
        if (ViewServices().loadBoundaryConditions) {
            int readStrings = 0;
            ViewServices().loadBoundaryConditions(*this, std::wstring(), readStrings);
        }
        // The replay rebuilt the plot bar, which may end on the vertical sections: the
        // variable stays shown as it was, on the planes bound again.
        BindPlanes();
        RetraceShownStreamlines(m_renderer.get());
        OnDraw();
        return;
    }
    CWHDataSet* data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    const std::wstring& key = Global().m_projectKey;
    CWHStructuredMesh* mesh = data ? data->GetStructuredMesh(key) : nullptr;
    if (mesh && m_renderer) {
        MakeCurrent();
        m_renderer->FitToMesh(mesh->GetNodes(), mesh->GetI(), mesh->GetJ(), mesh->GetK());
    }
    if (ViewServices().loadBoundaryConditions) {
        int readStrings = 0;
        ViewServices().loadBoundaryConditions(*this, std::wstring(), readStrings);
    }
    // The edit made the mesh's and the fields' arrays anew: every plane follows them.
    BindPlanes();
    RetraceShownStreamlines(m_renderer.get());
    ApplyDisplayVariable();
}

void CORVA_GUIView::GridLineRelease(int mode, int x, int y)
{
    const CGlobalData& g = Global();
    double wx = 0, wy = 0, wz = 0;
    ScreenToWorld(x, y, wx, wy, wz);
    wx += g.m_originX;
    wy += g.m_originY;
    wz += g.m_originZ;
    // The 3D stack has its own line operations.
    if (g.m_modelKind == k3DModelKind) {
        switch (mode) {
        case 11: InsertILine3D(wx, wy, wz, 0); break;
        case 12: InsertJLine3D(wx, wy, wz, 0); break;
        case 14: DeleteILine3D(wx, wy, wz, 0); break;
        case 15: DeleteJLine3D(wx, wy, wz, 0); break;
        default: break;
        }
        return;
    }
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

namespace {

// Questions whose Yes deletes results or makes a case have No as their default button:
// a hurried Enter keeps everything as it is.
bool AskSaveChanges(const std::wstring& text, orva::MessageButtons buttons)
{
    return orva::ShowMessage(text, edit_commit::kCaption, orva::MessageIcon::Question, buttons) == orva::kAnswerYes;
}

// The size changes of the edits in force, which the commit carries index files over by.
std::vector<GridLineEdit> LineEditsInForce(CORVA_GUIView& view)
{
    std::vector<GridLineEdit> edits;
    view.WithEditHistory([&](CEditHistory& history) { edits = history.LineEditsInForce(); });
    return edits;
}

bool AskNewCase(int caseNumber)
{
    return AskSaveChanges(L"Do you want to save the changes to a new case, Case-" + std::to_wstring(caseNumber) +
                              L" ?",
                          orva::MessageButtons::YesNoDefaultNo);
}

}

void CORVA_GUIView::DropCommittedEdits(int interactionMode, bool intoCurrentCase)
{
    const int edits = m_editRecordCount;
    WithEditHistory([](CEditHistory& history) { history.DropAll(); });
    CGlobalData& g = Global();
    CWHDataSet* data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    CWHStructuredMesh* mesh = data ? data->GetStructuredMesh(g.m_projectKey) : nullptr;
    if (mesh) {
        g.m_meshImax = mesh->GetI();
        g.m_meshJmax = mesh->GetJ();
    }
    if (CFFOrva2d_eem* manager = CaseManager()) {
        edit_commit::TakeCaseMesh(*manager, g);
        if (CRMRunSet* run = manager->GetRunSetByName(g.m_caseName); run && mesh) {
            // Edits saved as a new case are counted in the new case's table, which the commit
            // wrote; the current case is back at what it saved.
            if (intoCurrentCase)
                run->m_changeA = edits;
            run->m_imax = mesh->GetI();
            run->m_jmax = mesh->GetJ();
        }
    }
    m_interactionMode = interactionMode;
}

bool CORVA_GUIView::CommitEditsToNewCase(int caseNumber)
{
    CFFOrva2d_eem* manager = CaseManager();
    if (!manager)
        return false;
    const CGlobalData& g = Global();
    const edit_commit::Paths paths = edit_commit::MakePaths(g.m_projectKey, g.m_caseName, caseNumber - 1);
    m_projectName = paths.projectName;
    if (!edit_commit::WriteCase(*manager, g, paths, edit_commit::Target::NewCase,
                                {m_flowFilePath, manager->m_sedimentResultPath}, LineEditsInForce(*this),
                                m_editRecordCount))
        return false;
    // The current case goes back to its saved state; the new case holds the edits.
    m_interactionMode = 0;
    GiveUpEdits();
    manager->UpdateCaseInProjectTree(caseNumber, 1);
    UpdateCaseCount(*manager);
    return true;
}

int CORVA_GUIView::NewCaseNumber()
{
    return case_files::NextFreeCaseNumber(Global().m_projectKey, m_caseCount).value_or(m_caseCount + 1);
}

void CORVA_GUIView::GiveUpEdits()
{
    WithEditHistory([](CEditHistory& history) { history.UndoAll(); });
    DropCommittedEdits(m_interactionMode, false);
    ShowEditedMesh();
}

namespace {

// After a commit into the current case: its run table, whose header now gives the saved
// mesh's size, written into its ".cif" at once (its runs keep their numbers), and its File
// View items brought to the folder, whose results a commit of a new mesh size deleted.
void WriteCommittedCaseInfo(CORVA_GUIView& view, CFFOrva2d_eem& manager)
{
    const CGlobalData& g = view.Global();
    if (CRMRunSet* table = manager.GetRunSetByName(g.m_caseName))
        table->WriteCaseInfo(g.LoadedCaseFolder() + L"/" + view.m_projectName + L".cif");
    manager.UpdateCaseInProjectTree(g.m_caseIndex, 0);
}

}

void CORVA_GUIView::SaveEditsToCurrentCase()
{
    CFFOrva2d_eem* manager = CaseManager();
    if (!manager || m_editRecordCount <= 0)
        return;
    const CGlobalData& g = Global();
    const edit_commit::Paths paths = edit_commit::MakePaths(g.m_projectKey, g.m_caseName, m_caseCount);
    const edit_commit::LoadedResults loaded{m_flowFilePath, manager->m_sedimentResultPath};
    if (m_editsPending == 0) {
        if (edit_commit::WriteCase(*manager, g, paths, edit_commit::Target::CurrentCase, loaded)) {
            DropCommittedEdits(kPanMode, true);
            WriteCommittedCaseInfo(*this, *manager);
        }
        return;
    }
    // The 3D flow fields written into the case are its one result that fits the new mesh.
    const bool flow3dWritten = g.m_modelKind == k3DModelKind && g.m_flow3dResultState != 0 &&
                               edit_commit::InstalledResultWriters().saveFlow3DResults &&
                               orva::IsRegularFile(orva::Narrow(paths.stem + L".flw3d"));
    if (!edit_commit::WriteCase(*manager, g, paths, edit_commit::Target::CurrentCaseResized, loaded,
                                LineEditsInForce(*this)))
        return;
    DropCommittedEdits(kPanMode, true);
    edit_commit::DeleteResults(paths.caseFolder, paths.projectName,
                               flow3dWritten ? orva::Narrow(paths.projectName) + ".flw3d" : std::string());
    WriteCommittedCaseInfo(*this, *manager);
}

namespace {

std::wstring CurrentCaseQuestion(const std::wstring& caseName)
{
    return L"Do you want to save the changes to " + caseName + L" ?";
}

std::wstring ResizedCaseQuestion(const std::wstring& caseName)
{
    return L"WARNING: The mesh size (Imax * Jmax) is changed. Saving the changes to the current " + caseName +
           L" will DELETE all the results ! \nDo you want to save the changes to " + caseName + L" ?";
}

}

void CORVA_GUIView::OnSaveChangesToCurrentRun()
{
    if (!CaseManager() || m_editRecordCount <= 0)
        return;
    const CGlobalData& g = Global();
    const std::wstring caseName = g.m_caseName;
    if (m_editsPending == 0) {
        if (AskSaveChanges(CurrentCaseQuestion(caseName), orva::MessageButtons::YesNo))
            SaveEditsToCurrentCase();
        return;
    }
    if (AskSaveChanges(ResizedCaseQuestion(caseName), orva::MessageButtons::YesNoDefaultNo)) {
        SaveEditsToCurrentCase();
        return;
    }
    const int caseNumber = NewCaseNumber();
    if (AskNewCase(caseNumber))
        CommitEditsToNewCase(caseNumber);
}

bool CORVA_GUIView::SettleEditsBeforeLeaving()
{
    // Edits that were all undone leave the case as it is on disk: nothing to ask about.
    if (!CaseManager() || m_editRecordCount <= 0 || m_undoIndex <= 0)
        return true;
    const CGlobalData& g = Global();
    const std::wstring caseName = g.m_caseName;
    auto ask = [](const std::wstring& text, orva::MessageButtons buttons) {
        return orva::ShowMessage(text, edit_commit::kCaption, orva::MessageIcon::Question, buttons);
    };
    if (m_editsPending == 0) {
        const int answer = ask(CurrentCaseQuestion(caseName), orva::MessageButtons::YesNoCancel);
        if (answer == orva::kAnswerYes)
            SaveEditsToCurrentCase();
        return answer != orva::kAnswerCancel;
    }
    int answer = ask(ResizedCaseQuestion(caseName), orva::MessageButtons::YesNoCancelDefaultNo);
    if (answer == orva::kAnswerYes) {
        SaveEditsToCurrentCase();
        return true;
    }
    if (answer == orva::kAnswerCancel)
        return false;
    const int caseNumber = NewCaseNumber();
    answer = ask(L"Do you want to save the changes to a new case, Case-" + std::to_wstring(caseNumber) + L" ?",
                 orva::MessageButtons::YesNoCancelDefaultNo);
    if (answer == orva::kAnswerYes)
        CommitEditsToNewCase(caseNumber);
    return answer != orva::kAnswerCancel;
}

int CORVA_GUIView::OnSaveChangesToNewRun()
{
    if (!CaseManager() || m_editRecordCount <= 0)
        return 0;
    const int caseNumber = NewCaseNumber();
    return AskNewCase(caseNumber) && CommitEditsToNewCase(caseNumber) ? caseNumber : 0;
}

void CORVA_GUIView::BindEditCommands()
{
    ViewServices().saveChangesToCurrentRun = [](CORVA_GUIView& view) { view.OnSaveChangesToCurrentRun(); };
    ViewServices().settleEditsBeforeLeaving = [](CORVA_GUIView& view) { return view.SettleEditsBeforeLeaving(); };
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSaveChangesToCurrentRun(); }, kSaveChangesToCurrentRun);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSaveChangesToNewRun(); }, kSaveChangesToNewRun);
    for (int id : {kSaveChangesToCurrentRun, kSaveChangesToNewRun})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
            e.Enable(Global().m_geometryLoaded != 0 && m_editRecordCount > 0);
        }, id);
    for (int id : kLineCommands) {
        const int mode = interaction::ModeOfCommand(id);
        BindMeshModeCommand(id);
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
