// Where the view shows the mesh on the screen, for the windows that open beside the view to
// keep clear of it.
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "datastore/structured_mesh.h"
#include "shell/orva_gui_view.h"

namespace {

// Blocks the mesh is cut into: enough to follow a bending reach, few enough that a
// placement's search over them stays quick.
constexpr int kBlocks = 64;

}

std::vector<wxRect> CORVA_GUIView::DrawnMeshOnScreen()
{
    std::vector<wxRect> parts;
    const CWHStructuredMesh* mesh = m_currentMesh;
    const CGlobalData& g = Global();
    if (!mesh || g.m_geometryLoaded == 0)
        return parts;
    const int I = mesh->GetI(), J = mesh->GetJ();
    if (I < 1 || J < 1 || mesh->GetNodeCount() < static_cast<long long>(I) * J)
        return parts;
    std::array<double, 16> model, projection;
    std::array<int, 4> viewport;
    if (!CurrentTransform(model, projection, viewport))
        return parts;
    const double scale = g.m_pixelScale > 0 ? g.m_pixelScale : 1.0;
    const wxRect view(ClientToScreen(wxPoint(0, 0)), GetClientSize());
    // Blocks about as many index steps across as along.
    const int across = std::clamp(static_cast<int>(std::lround(std::sqrt(kBlocks * double(I) / J))), 1, std::max(1, I - 1));
    const int along = std::clamp(kBlocks / across, 1, std::max(1, J - 1));
    for (int a = 0; a < across; ++a)
        for (int b = 0; b < along; ++b) {
            const int i0 = a * (I - 1) / across, i1 = (a + 1) * (I - 1) / across;
            const int j0 = b * (J - 1) / along, j1 = (b + 1) * (J - 1) / along;
            double left = std::numeric_limits<double>::infinity(), right = -left, bottom = left, top = -left;
            const auto take = [&](int i, int j) {
                const CWHMeshNode* node = mesh->GetNode(i, j);
                double sx = 0, sy = 0, sz = 0;
                if (!node || !gluProject(node->m_x - g.m_originX, node->m_y - g.m_originY, 0.5, model.data(),
                                         projection.data(), viewport.data(), &sx, &sy, &sz))
                    return;
                left = std::min(left, sx);
                right = std::max(right, sx);
                bottom = std::min(bottom, sy);
                top = std::max(top, sy);
            };
            for (int i = i0; i <= i1; ++i) {
                take(i, j0);
                take(i, j1);
            }
            for (int j = j0; j <= j1; ++j) {
                take(i0, j);
                take(i1, j);
            }
            if (!(left <= right) || !(bottom <= top))
                continue;
            // The window's pixels count upwards from its bottom, in the screen's own pixels.
            const double height = g.m_viewportHeight;
            const wxPoint topLeft(view.x + static_cast<int>(std::floor(left / scale)),
                                  view.y + static_cast<int>(std::floor((height - top) / scale)));
            const wxPoint bottomRight(view.x + static_cast<int>(std::ceil(right / scale)),
                                      view.y + static_cast<int>(std::ceil((height - bottom) / scale)));
            if (const wxRect shown = wxRect(topLeft, bottomRight).Intersect(view); !shown.IsEmpty())
                parts.push_back(shown);
        }
    return parts;
}
