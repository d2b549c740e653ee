#pragma once
// The example project in the real frame, with clicks on the view at the screen position of
// mesh nodes, as the mouse tools receive them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <wx/event.h>

#include "datastore/case_data.h"
#include "datastore/structured_mesh.h"
#include "tests/ui/example_view.h"

class PickingViewTest : public ExampleViewTest {
protected:
    CWHStructuredMesh& Mesh() { return *view->CaseManager()->m_mesh; }
    // The client pixel of a point in stored mesh coordinates.
    wxPoint PixelOf(double x, double y)
    {
        double sx = 0, sy = 0, sz = 0;
        view->WorldToScreen(x - view->Global().m_originX, y - view->Global().m_originY, sx, sy, sz);
        return wxPoint(static_cast<int>(sx + 0.5), view->Global().m_viewportHeight - static_cast<int>(sy + 0.5));
    }
    wxPoint NodePixel(int k)
    {
        const CWHMeshNode* node = Mesh().GetNode(k);
        EXPECT_NE(node, nullptr) << k;
        return node ? PixelOf(node->m_x, node->m_y) : wxPoint();
    }
    wxPoint NodePixel(int i, int j) { return NodePixel(i + Mesh().GetI() * j); }
    // A press and release without movement.
    void ClickAt(const wxPoint& p)
    {
        Mouse(wxEVT_LEFT_DOWN, p.x, p.y, true);
        Mouse(wxEVT_LEFT_UP, p.x, p.y, false);
        orva::test::PumpEvents(1);
    }
    void Click(int i, int j) { ClickAt(NodePixel(i, j)); }
    // A press, a drag in steps and a release.
    void Drag(const wxPoint& from, const wxPoint& to)
    {
        Mouse(wxEVT_LEFT_DOWN, from.x, from.y, true);
        for (int s = 1; s <= 4; ++s)
            Mouse(wxEVT_MOTION, from.x + (to.x - from.x) * s / 4, from.y + (to.y - from.y) * s / 4, true);
        Mouse(wxEVT_LEFT_UP, to.x, to.y, false);
        orva::test::PumpEvents(1);
    }
    bool CaseFileExists(const std::string& extension) const { return std::filesystem::exists(CaseFile(extension)); }
};
