// The view's side of binding the planes: the store of the case, the scene's planes bound
// from it, and the view's own pointers into data set 0 taken again, so that none of them
// outlives the storage it points into.
#include <utility>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/node_string.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/large_array.h"
#include "render/plane_binding.h"
#include "render/renderer.h"
#include "render/view/displayed_variable.h"
#include "shell/orva_gui_view.h"

namespace {

// Below this a mesh's first picture takes too few buffers to be worth a helper thread.
constexpr int kNodesForPreparedHeap = 1 << 18;

bool HeldBy(CGLRenderer& renderer, const CGLStructuredMeshPlane* plane)
{
    if (!plane)
        return false;
    for (CGLPlaneSet& set : renderer.PlaneSets())
        if (set.Planes().Contains(plane))
            return true;
    return false;
}

}

PlaneStore CORVA_GUIView::CasePlaneStore()
{
    PlaneStore store;
    store.data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    store.fieldSet = Global().m_projectKey;
    store.withTrack = true;
    store.flowResultsLoaded = FlowFieldsLoaded(Global());
    CFFOrva2d_eem* manager = CaseManager();
    if (!m_trackSeriesEdited && manager && manager->m_parameters)
        store.trackSeries = manager->m_parameters->m_trackSeries.get();
    return store;
}

void CORVA_GUIView::UnbindPlanes()
{
    m_displayedField = m_currentField = nullptr;
    m_currentValues = nullptr;
    m_currentMesh = nullptr;
    m_currentFieldSet = nullptr;
    m_boundaryStringSet = nullptr;
    if (!m_renderer)
        return;
    BindScenePlanes(*m_renderer, PlaneStore{nullptr, std::wstring(), true, nullptr});
    // The scatter points are a mesh or cloud of the same data set.
    m_renderer->ClearScatterPoints();
}

void CORVA_GUIView::BindPlanes()
{
    m_planesBoundByLoad = false;
    BindCasePlanes(true);
}

void CORVA_GUIView::BindPlanesToShow()
{
    BindCasePlanes(!std::exchange(m_planesBoundByLoad, false));
}

void CORVA_GUIView::BindCasePlanes(bool nodesMoved)
{
    const PlaneStore store = CasePlaneStore();
    CWHDataSet* data = store.data;
    const std::wstring& key = Global().m_projectKey;
    m_currentMesh = store.Mesh(key);
    m_currentFieldSet = store.Fields();
    m_boundaryStringSet = data ? const_cast<CWHBndNodeStringSet*>(data->NodeStringSets().PeekById(0)) : nullptr;
    if (!m_renderer) {
        m_displayedField = m_currentField = nullptr;
        m_currentValues = nullptr;
        return;
    }
    // The first picture of a large mesh draws its triangles from buffers the GL library
    // takes from the heap (about 100 bytes a node): their pages are made beside
    // the binding, which comes first. Later pictures reuse them.
    static bool heapPrepared = false;
    if (!heapPrepared && m_currentMesh && m_currentMesh->GetNodeCount() >= kNodesForPreparedHeap) {
        heapPrepared = true;
        m_heapPreparation = orva::PrepareHeapBeside(static_cast<std::size_t>(m_currentMesh->GetNodeCount()) * 96);
    }
    BindScenePlanes(*m_renderer, store, nodesMoved);
    // The shown field is the one the plane that shows it draws.
    if (!HeldBy(*m_renderer, m_current2dPlane))
        m_current2dPlane = nullptr;
    CGLStructuredMeshPlane* shown = m_current2dPlane;
    if (!shown && Global().m_modelKind != 6)
        for (CGLPlaneSet& set : m_renderer->PlaneSets())
            if (set.GetId() == 0)
                shown = set.GetFirstPlane();
    CWHScalarField* field = shown && shown->m_values ? ResolvePlaneField(shown->m_sources.values, m_currentFieldSet)
                                                     : nullptr;
    m_displayedField = m_currentField = field;
    m_currentValues = field ? shown->m_values : nullptr;
}
