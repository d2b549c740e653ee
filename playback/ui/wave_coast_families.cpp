// The wave, coastal and bank-erosion families of the load hub. The bank-erosion history
// draws one plane per frame in the plane set "BANK_HIS" (index 3), each the moved mesh of
// its frame outlined in a colour from magenta (first frame) to blue (last); the player
// then copies the moved mesh of the frame shown into the project mesh.
#include "playback/ui/wave_coast_families.h"

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "playback/history_frame_readers.h"
#include "playback/ui/result_family_display.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"

namespace {

namespace dn = display_name;

constexpr int kBankPlaneSet = 3;

struct Family {
    int code;
    HistoryKind kind;
    int CGlobalData::*state;
    bool (CFFOrva2d_eem::*loadResults)(const std::wstring&);
    bool (CFFOrva2d_eem::*openHistory)(const std::wstring&);  // null: no history
};

const Family kWaves{10, kWaveHistory, &CGlobalData::m_waveResultState, &CFFOrva2d_eem::LoadWaveResults,
                    &CFFOrva2d_eem::OpenWaveHistory};
const Family kCoastSediment{18, kCoastSedimentHistory, &CGlobalData::m_coastSedimentResultState,
                            &CFFOrva2d_eem::LoadCoastSedimentResults, &CFFOrva2d_eem::OpenCoastSedimentHistory};
const Family kCoastMaxima{19, kCoastSedimentHistory, &CGlobalData::m_coastMaximaResultState,
                          &CFFOrva2d_eem::LoadCoastMaxResults, nullptr};

bool Load(CORVA_GUIView& view, const std::wstring& path, int subKind, const Family& family)
{
    const ResultFamilyRow* row = FindResultFamilyRow(family.code, subKind);
    CFFOrva2d_eem* manager = view.CaseManager();
    if (!row || !manager)
        return true;
    CGlobalData& g = view.Global();
    const bool history = subKind == 3 && family.openHistory;
    // A file the reader refuses (told) is no load: what was shown stays, the history on
    // show playing on.
    if (history ? !(manager->*family.openHistory)(path) : !(manager->*family.loadResults)(path))
        return false;
    if (history)
        view.m_currentHistoryKind = family.kind;
    g.*family.state = subKind;
    ShowFamilyVariable(view, *row);
    manager->RebuildDataTree();
    return true;
}

CWHDataSet* DataSet(CORVA_GUIView& view)
{
    return view.m_wareHouse ? view.m_wareHouse->GetDataSet(0) : nullptr;
}

// One plane per moved mesh, all drawing the cells of the first: the meshes share their
// node types, so their cells are the same.
void BuildBankPlanes(CORVA_GUIView& view)
{
    CGLRenderer* renderer = view.m_renderer.get();
    CFFOrva2d_eem* manager = view.CaseManager();
    CWHDataSet* data = DataSet(view);
    if (!renderer || !manager || !data)
        return;
    const int n = manager->History(kBankHistory).m_frameCount;
    renderer->DeletePlaneSetByIndex(kBankPlaneSet);
    CGLPlaneSet* set = renderer->AddPlaneSet(L"BANK_HIS", kBankPlaneSet);
    renderer->m_showNegativePlanes = 1;
    // The project's plane stays the current one.
    renderer->MovePlaneSetToFrontByIndex(0);
    CWHStructuredMesh* first = data->GetStructuredMeshById(-1);
    if (!set || !first)
        return;
    for (int i = 1; i <= n; ++i) {
        const std::wstring name = L"BankMesh_" + std::to_wstring(i);
        CGLStructuredMeshPlane* plane = set->AddPlane(name, -i);
        CWHStructuredMesh* mesh = data->GetStructuredMeshById(-i);
        if (!plane || !mesh)
            continue;
        plane->Initialize(name, 0, -i);
        // The moved banks of the frames share the cells of the first; each shows the surface.
        plane->m_sources.mesh = mesh->GetName();
        plane->m_sources.elementMesh = first->GetName();
        plane->m_sources.values = PlaneField::Scalar(dn::kWaterSurface);
        plane->m_showMesh = 0;
        plane->m_showBoundary = 1;
        plane->m_showShading = 0;
        plane->m_showContours = 0;
        plane->m_showVectors = 0;
        plane->m_boundaryLineWidth = 10.0f;
        const int red = n > 1 ? static_cast<int>(255.0 * (n - i) / (n - 1)) : 0;
        plane->m_boundaryColor = static_cast<COLORREF>(red) | (0xFFu << 16);
    }
}

void ShowBankHistoryMesh(CORVA_GUIView& view, int frame);

bool LoadBankHistory(CORVA_GUIView& view, const std::wstring& path, int subKind)
{
    const ResultFamilyRow* row = FindResultFamilyRow(3, subKind);
    CFFOrva2d_eem* manager = view.CaseManager();
    if (!row || !manager)
        return true;
    CGlobalData& g = view.Global();
    // A refused history (told) is no load: the caller gives back what was shown.
    if (!manager->OpenBankHistory(path))
        return false;
    g.m_sedimentResultState = subKind;
    view.m_currentHistoryKind = kBankHistory;
    g.m_scalarVariable = dn::kWaterSurface;
    g.m_vectorVariable.clear();
    ShowFamilyVariable(view, *row);
    // The first frame's banks, as every later frame moves them.
    ShowBankHistoryMesh(view, 1);
    manager->RebuildDataTree();
    return true;
}

// The record nodes of the project mesh take the moved positions and bed levels of the
// frame; the scene is fitted to them. The node types stay, so that the mesh keeps the
// record nodes every history of the case was written for.
void ShowBankHistoryMesh(CORVA_GUIView& view, int frame)
{
    CWHDataSet* data = DataSet(view);
    if (!data || frame < 1)
        return;
    CWHStructuredMesh* moved = data->GetStructuredMeshById(-frame);
    CWHStructuredMesh* mesh = data->GetStructuredMesh(view.Global().m_projectKey);
    if (!moved || !mesh || moved->GetI() != mesh->GetI() || moved->GetJ() != mesh->GetJ() ||
        mesh->GetNodeCount() != moved->GetNodeCount())
        return;
    const CWHMeshNode* from = moved->GetNodes();
    CWHMeshNode* to = mesh->GetNodesForWrite();
    const int inactive = mesh->GetInactiveCode();
    for (int k = 0; k < mesh->GetNodeCount(); ++k)
        if (to[k].m_type != inactive) {
            to[k].m_x = from[k].m_x;
            to[k].m_y = from[k].m_y;
            to[k].m_z = from[k].m_z;
        }
    mesh->NodesChanged();
    if (!view.m_renderer)
        return;
    view.m_renderer->MovePlaneSetToFrontByIndex(0);
    view.m_renderer->FitToMesh(mesh->GetNodes(), mesh->GetI(), mesh->GetJ(), mesh->GetK());
    view.BindPlanes();
}

}

void BindBankHistoryPlanes(CORVA_GUIView& view)
{
    BuildBankPlanes(view);
}

void InstallWaveAndCoastFamilies(CViewServices& services)
{
    services.loadWaveResults = [](CORVA_GUIView& view, const std::wstring& path, int subKind) {
        return Load(view, path, subKind, kWaves);
    };
    services.loadCoastSedimentResults = [](CORVA_GUIView& view, const std::wstring& path, int subKind) {
        return Load(view, path, subKind, kCoastSediment);
    };
    services.loadCoastMaximaResults = [](CORVA_GUIView& view, const std::wstring& path, int subKind) {
        return Load(view, path, subKind, kCoastMaxima);
    };
    services.loadBankErosionHistory = LoadBankHistory;
    services.checkBankHistoryNodes = [](CORVA_GUIView& view, const std::wstring& path) {
        CFFOrva2d_eem* manager = view.CaseManager();
        CWHDataSet* data = DataSet(view);
        CWHStructuredMesh* mesh = data ? data->GetStructuredMesh(view.Global().m_projectKey) : nullptr;
        return manager && mesh && manager->CheckBankHistoryNodes(mesh->GetI(), mesh->GetJ(), path);
    };
    services.showBankHistoryMesh = ShowBankHistoryMesh;
    services.exportBankHistory = [](CORVA_GUIView& view, const std::wstring& path) {
        CFFOrva2d_eem* manager = view.CaseManager();
        return manager && manager->ExportBankHistory(path);
    };
    HistoryFrameReaders().Install(kBankHistory, FrameReaderOf(&CFFOrva2d_eem::ReadBankHistoryFrame));
    HistoryFrameReaders().Install(kWaveHistory, FrameReaderOf(&CFFOrva2d_eem::ReadWaveHistoryFrame));
    HistoryFrameReaders().Install(kCoastSedimentHistory, FrameReaderOf(&CFFOrva2d_eem::ReadCoastSedimentHistoryFrame));
}
