// The case's boundary conditions brought into the scene: read from the node-string file
// and its side files, then drawn on the target plane with the storm track.
#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/global_data.h"
#include "datastore/path_functions.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "playback/boundary_condition_loading.h"
#include "render/mesh_plane.h"
#include "render/node_string_record.h"
#include "render/plane_set.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"

// Reads a case's node strings when asked, then redraws them from data set 0. The reading needs a
// nonzero readFlag and a case manager; the drawing runs either way, so a call with flag 0 redraws
// what is already held. NodeStringPlane picks the plane, and without a data set or plane the
// function returns with nothing drawn, even if files were read.
void CORVA_GUIView::LoadBoundaryConditions(const std::wstring& path, int& readFlag)
{
    CWHDataSet* data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    CFFOrva2d_eem* manager = CaseManager();
    if (readFlag != 0 && manager) {
        if (manager->ReadBoundaryConditions(path)) {
            m_nodeStringFilePath = path;
            if (data)
                m_boundaryStringSet = data->GetNodeStringSetById(0);
        }
        // The side files are read even when the node-string file was refused; only the stored path
        // and string set depend on its success.
        std::wstring folder;
        SplitPath(path, folder, 0);
        ReadCaseBoundaryFiles(*manager, folder, m_projectName);
    }
    if (!data)
        return;

    CGLStructuredMeshPlane* plane = NodeStringPlane();
    if (!plane)
        return;

    const std::vector<DrawableNodeString> strings = CollectDrawableNodeStrings(*data);
    // The slots are allocated before the loop, one for each string, so index k runs from 0 to size
    // - 1.
    plane->AllocateNodeStrings(static_cast<int>(strings.size()));
    plane->m_sources.stormTrack = true;
    BindPlane(*plane, CasePlaneStore());
    for (std::size_t k = 0; k < strings.size(); ++k) {
        const DrawableNodeString& s = strings[k];
        const int index = static_cast<int>(k);
        if (s.hasFlowType)
            plane->SetNodeStringEx(index, s.kind, s.i1, s.j1, s.i2, s.j2, s.flowType);
        else
            plane->SetNodeString(index, s.kind, s.i1, s.j1, s.i2, s.j2);
        if (!s.nodeIds.empty())
            if (CGLNodeString* drawn = plane->NodeString(index)) {
                drawn->AllocateNodeIds(static_cast<int>(s.nodeIds.size()));
                drawn->m_nodeIds = s.nodeIds;
            }
    }
}

CGLStructuredMeshPlane* CORVA_GUIView::NodeStringPlane()
{
    // Kind 6 draws on the first IJ plane, the other kinds on the first plane of the renderer's
    // first set.
    if (Global().m_modelKind == 6)
        return m_planeIJ.empty() ? nullptr : m_planeIJ[0];
    CGLPlaneSet* set = m_renderer ? m_renderer->GetFirstPlaneSet() : nullptr;
    return set ? set->GetFirstPlane() : nullptr;
}
