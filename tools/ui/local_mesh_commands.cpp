// The local meshes: "Add LOcal Mesh" and "Delete Local Mesh" choose the window tools (the
// mouse hands over a picked window or a clicked node), "Load Local Mesh" refines a window
// into its local case and opens it in a second instance of the program. A window's files
// are numbered by its place in "3D_MESH", which is its line in ".subdomain" and the number
// of the model's "subdomain_" results for it: a new window is appended, so every other
// keeps its number, and a deleted one's later windows are numbered down with their files
// before the window writer rewrites the list.
#include <wx/event.h>

#include "boundary/boundary_files.h"
#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/node_string.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "shell/view_mouse.h"
#include "shell/view_services.h"
#include "tools/local_mesh_files.h"
#include "tools/local_mesh_load.h"
#include "tools/mesh_tool_dialogs.h"

namespace {

constexpr int kAddLocalMesh = 33139, kDeleteLocalMesh = 33140, kLoadLocalMesh = 33148;
// The two-point pick treats mode 56 by number too, snapping its picks to the stored node
// coordinates, so this value cannot be changed here alone.
constexpr int kAddWindowMode = 56, kDeleteWindowMode = 57;
constexpr int kWindowSetId = 7;
constexpr int kWindowKind = -333;
const wchar_t* const kWindowSet = L"3D_MESH";
const wchar_t* const kErrorCaption = L"ORVA_GUI-Error";
const wchar_t* const kFileErrorCaption = L"ORVA_GUI-File Error";

void Warn(const std::wstring& text, const wchar_t* caption = kErrorCaption)
{
    orva::ShowMessage(text, caption, orva::MessageIcon::Warning);
}

// Calls the boundary-condition loader through its service hook, and does nothing when no hook is
// installed. The loader's string count is required by the signature but not used here.
void RebuildNodeStrings(CORVA_GUIView& view)
{
    if (ViewServices().loadBoundaryConditions) {
        int readStrings = 0;
        ViewServices().loadBoundaryConditions(view, std::wstring(), readStrings);
    }
}

std::wstring SubdomainPath(const CFFOrva2d_eem& manager)
{
    return orva::Widen(boundary::FoldersOf(manager).CaseFile(".subdomain"));
}

// Goes through the window set last put in the manager's m_subdomainStrings, so callers assign that
// pointer first. A result other than 1 is reported to the user but not to the caller, and the set
// in memory keeps its change.
void WriteWindows(CFFOrva2d_eem& manager)
{
    if (manager.CreateLocalMeshCases(SubdomainPath(manager)) != 1)
        Warn(L"The sub-domain file (.subdomain) or the local mesh files could not be written!",
             L"ORVA_GUI-File Save Error");
}

// Only a result of 2 gives a message. It does not stop a deletion: DeleteLocalMeshWindowAt still
// removes the window and rewrites the list afterwards.
void WarnRenumbering(int result)
{
    if (result == 2)
        Warn(L"Some files of the local meshes could not be renumbered: a file of the new number exists already.",
             kFileErrorCaption);
}

}

void CORVA_GUIView::OnAddLocalMesh()
{
    m_interactionMode = kAddWindowMode;
    // The pick counter is raised before it is read, so starting from 0 makes the next release the
    // first pick. Without the reset, a half-finished pick of another tool would count as this
    // window's first corner.
    m_toolStep = 0;
}

void CORVA_GUIView::OnDeleteLocalMesh()
{
    m_interactionMode = kDeleteWindowMode;
}

// Takes the ordered 1-based node range from the two-point pick. The range is shown on the plane
// first, then the checks run, and the set and the files change only after all of them have passed.
void CORVA_GUIView::AddLocalMeshWindow(int i1, int i2, int j1, int j2)
{
    CGLStructuredMeshPlane* plane = m_renderer ? m_renderer->CurrentPlane() : nullptr;
    if (plane) {
        plane->SetIJRange(i1, i2, j1, j2);
        plane->m_showPointMarkers = 1;
    }
    OnDraw();
    // Takes the shown range off the plane again; the refusals below that follow a size, list or
    // folder check use it. It captures by reference, so it is valid only inside this call.
    auto hideRange = [&] {
        if (plane) {
            plane->SetIJRange(0, 0, 0, 0);
            plane->m_showPointMarkers = 0;
        }
        OnDraw();
    };
    // The differences count cells, not nodes. Picks at I 5 and 8 give 3 cells and pass; picks at 5
    // and 7 give 2 and are refused. Both directions must pass.
    if (i2 - i1 <= 2 || j2 - j1 <= 2) {
        Warn(L"The embeded 3D mesh must be at least 3x3!");
        hideRange();
        m_toolStep = 0;
        return;
    }
    m_toolStep = 0;
    CWHDataSet* data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    CFFOrva2d_eem* manager = CaseManager();
    if (!data || !manager)
        return;
    // Nothing of the windows' files moves before the list may be replaced.
    if (!manager->MayReplaceCaseFiles({SubdomainPath(*manager)})) {
        hideRange();
        return;
    }
    // A mesh that did not come through the mesh reader has no window set yet.
    if (!data->GetNodeStringSet(kWindowSet))
        data->AddNodeStringSet(kWindowSet, kWindowSetId);
    CWHBndNodeStringSet* windows = data->GetNodeStringSet(kWindowSet);
    if (!windows)
        return;
    // The manager's local-mesh calls take only the path of the list, so the set they belong to is
    // handed over here, before the first of them.
    manager->m_subdomainStrings = windows;
    // The new window becomes the last; its number must not bring it another's files.
    if (!manager->PrepareAppendedLocalMeshCase(SubdomainPath(*manager))) {
        const boundary::CaseFolders folders = boundary::FoldersOf(*manager);
        Warn(L"A local mesh folder that belongs to no window is in the way of the new window:\n" +
                 orva::Widen(
                     local_mesh::PathsOf(folders.caseFolder, folders.baseName, windows->GetStringCount() + 1).caseFolder) +
                 L"\nPlease move or delete it first.",
             kFileErrorCaption);
        hideRange();
        return;
    }
    // Appended only after the folder check, which needs the count without the new window: with two
    // windows in the set, the files checked are those of number 3.
    CWHBndNodeString* window = windows->AppendString();
    // Stored indices are 0-based and go in as I, J of the first corner, then I, J of the second. A
    // pick of I 5 to 9 and J 3 to 8 is stored as 4, 2, 8, 7.
    window->SetIndexRange(i1 - 1, j1 - 1, i2 - 1, j2 - 1);
    window->SetKind(kWindowKind);
    RebuildNodeStrings(*this);
    WriteWindows(*manager);
    OnDraw();
}

// The clicked node is compared directly with the stored ranges, so i and j must be 0-based like
// them. A click outside every window does nothing.
void CORVA_GUIView::DeleteLocalMeshWindowAt(int i, int j)
{
    CWHDataSet* data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    CFFOrva2d_eem* manager = CaseManager();
    CWHBndNodeStringSet* windows = data ? data->GetNodeStringSet(kWindowSet) : nullptr;
    if (!windows || !manager)
        return;
    int k = 0;
    const CWHBndNodeString* found = nullptr;
    // k counts along with the loop and ends as the 1-based place of the hit, which is the number
    // of the window's files. Where windows overlap, the earliest in the set wins.
    for (const auto& s : windows->GetStrings()) {
        ++k;
        // Both ends are inclusive, so a click on the window's border nodes selects it as well.
        if (s->m_i1 <= i && i <= s->m_i2 && s->m_j1 <= j && j <= s->m_j2) {
            found = s.get();
            break;
        }
    }
    if (!found)
        return;
    // The question comes first and the check of the list file second; a No to either leaves the
    // set and the files untouched.
    if (!orva::AskBeforeDeleting(L"Do you want to delete this embeded 3D mesh?", L"ORVA-GUI-Question") ||
        !manager->MayReplaceCaseFiles({SubdomainPath(*manager)}))
        return;
    manager->m_subdomainStrings = windows;
    // The files go before the set changes, because k is the window's place in the set as it still
    // stands. With three windows and k = 2, the files of window 3 become those of window 2.
    const int removed = manager->RemoveLocalMeshCase(SubdomainPath(*manager), k);
    // Zero means the folder was kept, so the window must stay in the set too; otherwise the
    // numbers of the later windows would no longer match their files.
    if (removed == 0) {
        Warn(L"The local mesh folder of this window holds more than its own files and was not deleted:\n" +
             orva::Widen(local_mesh::PathsOf(boundary::FoldersOf(*manager).caseFolder,
                                             boundary::FoldersOf(*manager).baseName, k)
                             .caseFolder));
        return;
    }
    WarnRenumbering(removed);
    // The string is removed by its index range. `found` points into the set and must not be read
    // after this call.
    windows->RemoveStringByIndices(found->m_i1, found->m_j1, found->m_i2, found->m_j2);
    RebuildNodeStrings(*this);
    WriteWindows(*manager);
    OnDraw();
}

// Runs two dialogs, one for the window and one for the refinement factors, then writes the local
// case and starts the second program on it. Each failure ends the command with its own message.
void CORVA_GUIView::OnLoadLocalMesh()
{
    CGlobalData& g = Global();
    CWHDataSet* data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    CWHBndNodeStringSet* windows = data ? data->GetNodeStringSet(kWindowSet) : nullptr;
    CFFOrva2d_eem* manager = CaseManager();
    if (!windows || windows->GetStringCount() == 0 || !manager) {
        Warn(L"No Local Mesh is available!");
        return;
    }
    const int count = windows->GetStringCount();
    CSelLOcalMeshModel selection(&count);
    if (orva::RunDialog(selection) != orva::kDialogOk)
        return;
    // The dialog's selection is 0-based while window files are numbered from 1: the first entry,
    // 0, gives k = 1.
    const int k = selection.m_selected + 1;
    const boundary::CaseFolders folders = boundary::FoldersOf(*manager);
    // The factors kept in the window's own file are the starting values of the refinement dialog,
    // so a window loaded again offers what was stored for it.
    const local_mesh::Factors stored =
        local_mesh::ReadFactors(local_mesh::PathsOf(folders.caseFolder, folders.baseName, k).subdomain);
    CRefineLocalMeshModel refinement(&stored.i, &stored.j);
    // Cancel writes nothing and starts nothing.
    if (orva::RunDialog(refinement) != orva::kDialogOk)
        return;

    local_mesh::LoadResult result;
    {
        orva::WaitCursorScope wait;
        local_mesh::LoadInputs in;
        in.mesh = data->GetStructuredMesh(g.m_projectKey);
        in.fields = data->GetFieldSet(g.m_projectKey);
        in.record = manager->m_parameters.get();
        in.caseFolder = folders.caseFolder;
        in.base = folders.baseName;
        in.windowCount = count;
        in.k = k;
        in.factors = {refinement.m_refineI, refinement.m_refineJ};
        in.sizeClassCount = g.m_sizeClassCount;
        in.bedLayerCount = g.m_bedLayerCount;
        in.sampleCount = g.m_bedSampleCount;
        // The parameter record may be absent; the layer thickness then falls back to 0.05.
        in.layerParameter = in.record ? in.record->m_minLayerThickness : 0.05;
        result = local_mesh::WriteLocalCase(in);
    }
    // The writer supplies both the text and the caption of its failure. Returning here keeps the
    // second program from opening a case that was not written.
    if (!result.written) {
        Warn(result.message, result.caption.c_str());
        return;
    }
    const local_mesh::SecondInstance instance =
        local_mesh::FindSecondInstance(orva::Settings().InstallFolder(), local_mesh::RunningProgram());
    // Checked only after the case is written, so when the program is not found the local case is
    // still on disk.
    if (instance.program.empty() || !orva::IsExecutableFile(instance.program)) {
        Warn(L"ORVA_GUI_64 can't be found!", kFileErrorCaption);
        return;
    }
    const orva::ProcessStartResult started = orva::StartDetachedProcess(
        local_mesh::SecondInstanceArguments(instance, result.projectGeometry), instance.workingFolder);
    if (!started.started)
        Warn(L"ORVA_GUI_64 could not be started!\n" + orva::Widen(started.error), kFileErrorCaption);
}

// Connects the menu commands and the window pick. Adding arrives through the range-pick hook with
// a finished range; the clicked node for deleting is not connected here.
void CORVA_GUIView::BindLocalMeshCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAddLocalMesh(); }, kAddLocalMesh);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDeleteLocalMesh(); }, kDeleteLocalMesh);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnLoadLocalMesh(); }, kLoadLocalMesh);
    for (int id : {kAddLocalMesh, kDeleteLocalMesh, kLoadLocalMesh})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
            e.Enable(Global().m_geometryLoaded != 0 && Global().m_modelKind != 7);
            const int id = e.GetId();
            // Loading is a single action without a mouse mode, so it gets no check mark; the other
            // two are checked while their mode is active.
            if (id != kLoadLocalMesh)
                e.Check(m_interactionMode == (id == kAddLocalMesh ? kAddWindowMode : kDeleteWindowMode));
        }, id);
    // The hook's mode and third integer argument are not needed: one finished range makes one
    // window.
    MouseHooks().rangePicks[kAddWindowMode] = [](CORVA_GUIView& view, int, int i1, int i2, int j1, int j2) {
        view.AddLocalMeshWindow(i1, i2, j1, j2);
    };
}
