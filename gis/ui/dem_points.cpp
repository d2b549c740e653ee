/*
 * Looks up the DEM in data set 0 under its fixed id 1000 and passes it to the renderer as scatter
 * points, so the grid must have been read before.
 */
#include "gis/ui/dem_points.h"

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"

namespace gis {

bool ShowDemAsScatterPoints(CORVA_GUIView& view)
{
    CWHDataSet* data = view.m_wareHouse ? view.m_wareHouse->GetDataSet(0) : nullptr;
    CWHStructuredMesh* dem = data ? data->GetStructuredMeshById(1000) : nullptr;
    if (dem) {
        view.Global().m_demLoaded = 1;
        view.Global().m_scatterPointsLoaded = 1;
        if (CFFOrva2d_eem* manager = view.CaseManager())
            manager->RefreshProjectTree();
    }
    // Without a DEM the old points are cleared, while the loaded marks keep their values.
    if (view.m_renderer) {
        if (dem)
            view.m_renderer->SetScatterPoints(*dem);
        else
            view.m_renderer->ClearScatterPoints();
    }
    return dem != nullptr;
}

}
