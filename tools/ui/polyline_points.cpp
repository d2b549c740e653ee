// The vertices of the Probe dialog's polyline (interaction mode 34): each release while the
// dialog is open gives a vertex "Poly_" + its number; every vertex after the first asks
// "Number of Points" for the sample points between it and the one before.
#include "datastore/global_data.h"
#include "platform/dialog_seam.h"
#include "probe/ui/probe_dialog.h"
#include "shell/orva_gui_view.h"
#include "tools/point_count_model.h"

void CORVA_GUIView::PolylinePointPicked(int x, int y)
{
    auto* probe = dynamic_cast<CDLGTest*>(m_probeDialog);
    if (!probe || !probe->IsShown())
        return;
    double wx = 0, wy = 0, wz = 0;
    ScreenToWorld(x, y, wx, wy, wz);
    const CGlobalData& g = Global();
    const double px = wx + g.m_originX, py = wy + g.m_originY, pz = wz + g.m_originZ;
    int count = 0;
    // Cancel drops the vertex and keeps its number for the next one.
    if (m_toolStep > 0) {
        CPointCountModel points;
        if (orva::RunDialog(points) == orva::kDialogOk)
            count = points.m_pointCount;
        else
            count = -1;
    }
    if (count >= 0) {
        const int vertex = m_toolStep;
        probe->UpdateExtractPoint(L"Poly_" + std::to_wstring(vertex), &vertex, &count, &px, &py, &pz);
        ++m_toolStep;
    }
    OnDraw();
}
