// The mouse steps of the mesh and value tools in the real frame, with synthetic mouse events
// through the view's handlers, on a 10 x 10 case with a varying water surface and bed: the
// line and node moves with their records, Undo and Restore Previous Undo; the tool that
// reacts to nothing; a value rectangle and an interpolation range; a polygon drawn, closed
// with a double click and deleted with a click; the four corners of a DEM area; a local-mesh
// window deleted at a click; and the moves of a 3D case on its case mesh.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include <wx/radiobut.h>

#include "boundary/input_value_model.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/dialog_seam.h"
#include "render/mesh_plane.h"
#include "render/polygon_xy.h"
#include "render/renderer.h"
#include "shell/bar_controls.h"
#include "shell/xy_plot_bar.h"
#include "shell/xy_plot_ctrl.h"
#include "tests/support/ascii_grid_files.h"
#include "tests/ui/example_view.h"
#include "tests/ui/plane_bindings_check.h"
#include "tools/mesh_generation.h"
#include "tools/mesh_tool_dialogs.h"

namespace {

constexpr int kN = 10;

using Nodes = std::vector<std::tuple<double, double, double, int>>;

class MeshMouseStepsTest : public ExampleViewTest {
protected:
    static constexpr int kUndo = 32897, kRestore = 32925;
    static constexpr int kMoveILine = 32894, kMoveJLine = 32893, kMoveKLine = 32895, kMoveNode = 32892;
    static constexpr int kDefinePolygon = 32948, kSelectPolygon = 32949, kDeletePolygon = 32950, kInterpolateI = 32952,
                         kInterpolateJ = 32953, kDefineRectangle = 32954;
    static constexpr int kGenerateMesh = 33074, kAddLocalMesh = 33139, kDeleteLocalMesh = 33140;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ExampleViewTest::SetUp());
        ASSERT_EQ(Mesh().GetI(), kN);
        ASSERT_EQ(Mesh().GetJ(), kN);
    }
    // Node (i, j) at (5000 + 10 i + 0.5 j, 8000 + 10 j), the rim a boundary; water surface,
    // bed and a roughness growing with i squared. The project and its first case hold it.
    void WriteProject() override
    {
        std::string geo = std::to_string(kN) + "\t" + std::to_string(kN) + "\r\n";
        for (int j = 0; j < kN; ++j)
            for (int i = 0; i < kN; ++i) {
                const bool rim = i == 0 || j == 0 || i == kN - 1 || j == kN - 1;
                geo += orva::FormatFixed(5000 + 10.0 * i + 0.5 * j, 8) + "\t" + orva::FormatFixed(8000 + 10.0 * j, 8) +
                       "\t" + orva::FormatFixed(101 + 0.01 * i, 8) + "\t" + orva::FormatFixed(100 + 0.1 * i + 0.01 * j, 8) +
                       (rim ? "\t-20000\t" : "\t0\t") + orva::FormatFixed(0.03 + 0.001 * i * i, 8) + "\r\n";
            }
        std::filesystem::create_directories(folder / "ten/ten_Case-1");
        for (const char* path : {"ten/ten.geo", "ten/ten_Case-1/ten.geo"})
            std::ofstream(folder / path, std::ios::binary) << geo;
    }
    std::wstring ProjectGeometry() const override { return orva::Widen(folder / "ten/ten.geo"); }
    CWHDataSet& Data() { return *view->m_wareHouse->GetDataSet(0); }
    CWHStructuredMesh& Mesh() { return *Data().GetStructuredMesh(view->Global().m_projectKey); }
    CWHScalarField& Field(const wchar_t* name) { return *Data().GetFieldSet(view->Global().m_projectKey)->GetScalarField(name); }
    CGLStructuredMeshPlane& Plane() { return *view->RegionPlane(); }
    CWHEditRecorder* Record(int n) { return Data().GetEditRecord(L"Edit_" + std::to_wstring(n)); }
    Nodes Capture()
    {
        Nodes nodes;
        for (int k = 0; k < Mesh().GetNodeCount(); ++k) {
            const CWHMeshNode& n = *Mesh().GetNode(k);
            nodes.emplace_back(n.m_x, n.m_y, n.m_z, n.m_type);
        }
        return nodes;
    }

    // The client pixel of a stored point, of a point in cell (i, j) at fractions (fi, fj)
    // and of node (i, j); and the stored point a pixel stands for.
    wxPoint Pixel(double x, double y)
    {
        const CGlobalData& g = view->Global();
        double sx = 0, sy = 0, sz = 0;
        view->WorldToScreen(x - g.m_originX, y - g.m_originY, sx, sy, sz);
        return wxPoint(static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(g.m_viewportHeight - sy)));
    }
    wxPoint PixelIn(int i, int j, double fi, double fj)
    {
        const CWHMeshNode& a = *Mesh().GetNode(i, j);
        const CWHMeshNode& b = *Mesh().GetNode(i + 1, j);
        const CWHMeshNode& c = *Mesh().GetNode(i, j + 1);
        const CWHMeshNode& d = *Mesh().GetNode(i + 1, j + 1);
        return Pixel((1 - fj) * ((1 - fi) * a.m_x + fi * b.m_x) + fj * ((1 - fi) * c.m_x + fi * d.m_x),
                     (1 - fj) * ((1 - fi) * a.m_y + fi * b.m_y) + fj * ((1 - fi) * c.m_y + fi * d.m_y));
    }
    wxPoint NodePixel(int i, int j) { return Pixel(Mesh().GetNode(i, j)->m_x, Mesh().GetNode(i, j)->m_y); }
    std::array<double, 2> Stored(const wxPoint& p)
    {
        double wx = 0, wy = 0, wz = 0;
        view->ScreenToWorld(p.x, p.y, wx, wy, wz);
        return {wx + view->Global().m_originX, wy + view->Global().m_originY};
    }
    void Click(const wxPoint& p)
    {
        Mouse(wxEVT_LEFT_DOWN, p.x, p.y, true);
        Mouse(wxEVT_LEFT_UP, p.x, p.y, false);
    }
    void Drag(const wxPoint& from, const wxPoint& to)
    {
        Mouse(wxEVT_LEFT_DOWN, from.x, from.y, true);
        Mouse(wxEVT_MOTION, (from.x + to.x) / 2, (from.y + to.y) / 2, true);
        Mouse(wxEVT_MOTION, to.x, to.y, true);
        Mouse(wxEVT_LEFT_UP, to.x, to.y, false);
    }
    // The events of a double click: press, release, the double click, release.
    void DoubleClick(const wxPoint& p)
    {
        Click(p);
        Mouse(wxEVT_LEFT_DCLICK, p.x, p.y, true);
        Mouse(wxEVT_LEFT_UP, p.x, p.y, false);
    }
    // `steps` Undos give back `before` and as many Restores `after`, bit for bit.
    void UndoAndRestore(int steps, const Nodes& before, const Nodes& after)
    {
        for (int k = 0; k < steps; ++k)
            Command(kUndo);
        EXPECT_EQ(Capture(), before);
        for (int k = 0; k < steps; ++k)
            Command(kRestore);
        EXPECT_EQ(Capture(), after);
    }
    // The value dialog answered with "add" and a value.
    static orva::ScriptedDialog<CInputValueModel> AddValue(double value)
    {
        return orva::ScriptedDialog<CInputValueModel>([value](CInputValueModel& m) {
            m.m_operator = 1;
            m.m_value = value;
            return orva::kDialogOk;
        });
    }
    void ShowVariable(const wchar_t* name)
    {
        view->Global().m_scalarVariable = name;
        view->Global().m_vectorVariable.clear();
        view->ApplyDisplayVariable();
    }
};

// Whether point p lies on the segment a-b (within a relative tolerance).
bool OnSegment(const CWHMeshNode& a, const CWHMeshNode& b, double px, double py)
{
    const double cross = (b.m_x - a.m_x) * (py - a.m_y) - (b.m_y - a.m_y) * (px - a.m_x);
    const double dot = (px - a.m_x) * (b.m_x - a.m_x) + (py - a.m_y) * (b.m_y - a.m_y);
    const double length2 = (b.m_x - a.m_x) * (b.m_x - a.m_x) + (b.m_y - a.m_y) * (b.m_y - a.m_y);
    return std::fabs(cross) <= 1e-9 * length2 && dot >= 0 && dot <= length2;
}

}

TEST_F(MeshMouseStepsTest, MoveILineWithinItsCellUndoneAndRestoredBitForBit)
{
    ASSERT_TRUE(Enabled(kMoveILine));
    Command(kMoveILine);
    EXPECT_EQ(view->m_interactionMode, 17);
    EXPECT_TRUE(Checked(kMoveILine));
    const Nodes before = Capture();
    const double bed3 = Field(L"Initial Bed Elevation").GetValue(3 + kN * 5);
    const double bed4 = Field(L"Initial Bed Elevation").GetValue(4 + kN * 5);
    // Down near I line 4 in cell (3, 5), release nearer line 3 in the same cell.
    const wxPoint down = PixelIn(3, 5, 0.85, 0.5), up = PixelIn(3, 5, 0.35, 0.5);
    Drag(down, up);
    EXPECT_EQ(view->m_editRecordCount, 1);
    EXPECT_EQ(view->m_undoIndex, 1);
    EXPECT_TRUE(Enabled(kUndo));
    ASSERT_EQ(Mesh().GetI(), kN);
    const std::array<double, 2> b = Stored(up);
    EXPECT_TRUE(OnSegment(*Mesh().GetNode(4, 5), *Mesh().GetNode(4, 6), b[0], b[1]))
        << "line 4 is put back through the release point";
    EXPECT_LT(Mesh().GetNode(4, 5)->m_x, std::get<0>(before[4 + kN * 5]));
    const double bed = Field(L"Initial Bed Elevation").GetValue(4 + kN * 5);
    EXPECT_GT(bed, bed3);
    EXPECT_LT(bed, bed4) << "the bed of the moved line follows it";
    const CWHEditRecorder* r = Record(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetKind(), 1);
    EXPECT_EQ(r->m_lineI, 4);
    const std::array<double, 2> a = Stored(down);
    EXPECT_EQ(r->m_xBefore, a[0]);
    EXPECT_EQ(r->m_yBefore, a[1]);
    EXPECT_EQ(r->m_xAfter, b[0]);
    EXPECT_EQ(Plane().m_nodes, Mesh().GetNodes()) << "the plane shows the new nodes";

    const Nodes after = Capture();
    Command(kUndo);
    EXPECT_EQ(Capture(), before);
    EXPECT_EQ(Field(L"Initial Bed Elevation").GetValue(4 + kN * 5), bed4);
    EXPECT_EQ(view->m_interactionMode, 0);
    Command(kRestore);
    EXPECT_EQ(Capture(), after);
    EXPECT_EQ(Field(L"Initial Bed Elevation").GetValue(4 + kN * 5), bed);
}

TEST_F(MeshMouseStepsTest, MoveJLineAcrossCellsAndADownOutsideTheMesh)
{
    Command(kMoveJLine);
    EXPECT_EQ(view->m_interactionMode, 18);
    const Nodes before = Capture();
    // A down point in no cell does nothing, wherever the release.
    Drag(Pixel(4980, 7980), PixelIn(4, 4, 0.5, 0.5));
    // A release in no cell neither.
    Drag(PixelIn(4, 2, 0.5, 0.1), Pixel(5200, 8040));
    EXPECT_EQ(view->m_editRecordCount, 0);
    EXPECT_EQ(Capture(), before);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    // The refused move took the line out and put it back: the picture and the status bar's
    // node under the cursor read the mesh as it is now.
    orva::test::ExpectPlanesOnLiveFields(*view);
    Mouse(wxEVT_MOTION, PixelIn(4, 4, 0.5, 0.5).x, PixelIn(4, 4, 0.5, 0.5).y, false);

    // J line 2 to the cell between lines 6 and 7: lines 2 to 6 each hold their neighbour.
    const double surface = Field(L"Initial Water Surface").GetValue(5 + kN * 4);
    const double bed = Field(L"Initial Bed Elevation").GetValue(5 + kN * 4);
    Drag(PixelIn(4, 2, 0.5, 0.1), PixelIn(4, 6, 0.5, 0.5));
    EXPECT_EQ(view->m_editRecordCount, 1);
    EXPECT_EQ(view->m_undoIndex, 1);
    const CWHEditRecorder* r = Record(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetKind(), 2);
    EXPECT_EQ(r->m_lineJ, 2);
    EXPECT_EQ(r->m_lineI, 6) << "the inserted line";
    EXPECT_EQ(std::get<1>(Capture()[5 + kN * 3]), std::get<1>(before[5 + kN * 4]));
    EXPECT_EQ(Field(L"Initial Bed Elevation").GetValue(5 + kN * 3), bed);
    EXPECT_EQ(Field(L"Initial Water Surface").GetValue(5 + kN * 3), surface);
    UndoAndRestore(1, before, Capture());
}

TEST_F(MeshMouseStepsTest, MoveNodeRecordsTheNodesOwnPoint)
{
    ASSERT_TRUE(Enabled(kMoveNode));
    Command(kMoveNode);
    EXPECT_EQ(view->m_interactionMode, 20);
    const Nodes before = Capture();
    const CWHMeshNode node = *Mesh().GetNode(3, 6);
    const wxPoint down = PixelIn(3, 6, 0.2, 0.15), up = PixelIn(4, 7, 0.5, 0.5);
    Drag(down, up);
    ASSERT_EQ(view->m_editRecordCount, 1);
    EXPECT_EQ(view->m_undoIndex, 1);
    const CWHEditRecorder* r = Record(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetKind(), 0);
    EXPECT_EQ(r->m_nodeIndex, 3 + kN * 6);
    EXPECT_EQ(r->m_xBefore, node.m_x) << "the node's own point";
    EXPECT_EQ(r->m_yBefore, node.m_y);
    EXPECT_EQ(r->m_zBefore, node.m_z);
    EXPECT_NE(r->m_xBefore, Stored(down)[0]);
    const std::array<double, 2> b = Stored(up);
    EXPECT_EQ(Mesh().GetNode(3, 6)->m_x, b[0]);
    EXPECT_EQ(Mesh().GetNode(3, 6)->m_y, b[1]);
    EXPECT_EQ(r->m_xAfter, b[0]);

    // A second move, down outside the mesh: the nearest node goes.
    Drag(Pixel(4990, 7995), PixelIn(0, 0, 0.3, 0.3));
    EXPECT_EQ(view->m_editRecordCount, 2);
    EXPECT_EQ(Record(2)->m_nodeIndex, 0);
    UndoAndRestore(2, before, Capture());
}

// The section plot's distance axis reaches as far as the longest line of constant I of the
// mesh as it is: after a node moved with the tool, the I sections chosen again reach the
// lengthened line.
TEST_F(MeshMouseStepsTest, TheDistanceAxisFollowsAMovedNode)
{
    constexpr int kDistanceAxis = 32879;
    const XYPlotModel& plot = frame->XYPlotBar()->Graph().Model();
    auto longestILine = [&] {
        const CWHStructuredMesh& m = Mesh();
        double longest = 0;
        for (int i = 0; i < m.GetI(); ++i) {
            double along = 0;
            for (int j = 1; j < m.GetJ(); ++j)
                along += PlanarDistance(*m.GetNode(i, j - 1), *m.GetNode(i, j));
            longest = std::max(longest, along);
        }
        return longest;
    };
    auto chooseISections = [&] {
        g_xyIRadio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, g_xyIRadio->GetId());
        event.SetEventObject(g_xyIRadio);
        event.SetInt(1);
        g_xyIRadio->GetEventHandler()->ProcessEvent(event);
        orva::test::PumpEvents(2);
    };
    Command(kDistanceAxis);
    ASSERT_TRUE(Checked(kDistanceAxis));
    chooseISections();
    ASSERT_TRUE(plot.XRange().has_value());
    const double before = longestILine();
    EXPECT_DOUBLE_EQ(plot.XRange()->maximum, before);

    // The node at (3, 6) dragged well aside along I: its line of constant I grows.
    Command(kMoveNode);
    Drag(PixelIn(3, 6, 0.05, 0.05), PixelIn(3, 8, 0.5, 0.9));
    ASSERT_EQ(view->m_editRecordCount, 1);
    ASSERT_GT(longestILine(), before);
    chooseISections();
    ASSERT_TRUE(plot.XRange().has_value());
    EXPECT_DOUBLE_EQ(plot.XRange()->maximum, longestILine());
}

TEST_F(MeshMouseStepsTest, MoveKLineReactsToNothing)
{
    EXPECT_FALSE(Enabled(kMoveKLine));
    view->m_interactionMode = 19;
    const Nodes before = Capture();
    // What the frame still has to do after set-up (the plot bar marks its line on the mesh)
    // is done first, so that the two drawings differ only by what the drags would do.
    orva::test::PumpEvents(5);
    // The mesh's part of the view: the legend beside it may still be laid out again by the
    // first mouse events whatever the mode, and the drags must leave the mesh alone.
    const auto meshPixels = [&] {
        const std::vector<unsigned char> all = Pixels();
        const int w = view->Global().m_viewportWidth, h = view->Global().m_viewportHeight;
        int x0 = w, x1 = -1, y0 = h, y1 = -1;
        for (int j = 0; j < kN; ++j)
            for (int i = 0; i < kN; ++i) {
                const wxPoint p = NodePixel(i, j);
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w - 1), y1 = std::min(y1, h - 1);
        std::vector<unsigned char> part;
        if (all.empty())
            return part;
        for (int y = y0; y <= y1; ++y) {
            const auto row = all.begin() + (static_cast<std::ptrdiff_t>(h - 1 - y) * w + x0) * 3;
            part.insert(part.end(), row, row + (x1 - x0 + 1) * 3);
        }
        return part;
    };
    const std::vector<unsigned char> picture = meshPixels();
    ASSERT_FALSE(picture.empty());
    Drag(PixelIn(3, 3, 0.8, 0.5), PixelIn(6, 6, 0.5, 0.5));
    DoubleClick(PixelIn(5, 5, 0.5, 0.5));
    EXPECT_EQ(view->m_interactionMode, 19);
    EXPECT_EQ(view->m_editRecordCount, 0);
    EXPECT_EQ(view->m_toolStep, 0);
    EXPECT_EQ(Capture(), before);
    EXPECT_EQ(Plane().m_polygonCount, 0);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(meshPixels(), picture);
}

TEST_F(MeshMouseStepsTest, RectangleAndInterpolationRangesGoToTheValueTools)
{
    ShowVariable(L"Bed Roughness");
    ASSERT_TRUE(Enabled(kDefineRectangle));
    Command(kDefineRectangle);
    const double untouched = Field(L"Bed Roughness").GetValue(1 + kN * 1);
    {
        auto user = AddValue(0.01);
        Click(NodePixel(2, 2));
        EXPECT_EQ(view->m_rectangleStep, 1);
        EXPECT_EQ(user.Runs(), 0);
        Click(NodePixel(4, 5));
        EXPECT_EQ(user.Runs(), 1);
    }
    EXPECT_EQ(view->m_rectangleStep, 0);
    EXPECT_EQ(view->m_editRecordCount, 1);
    EXPECT_DOUBLE_EQ(Field(L"Bed Roughness").GetValue(3 + kN * 4), 0.03 + 0.001 * 9 + 0.01);
    EXPECT_EQ(Field(L"Bed Roughness").GetValue(1 + kN * 1), untouched);

    // Along I from node 2 to node 6 on J lines 6 and 7: a straight line between the ends.
    Command(kInterpolateI);
    EXPECT_EQ(view->m_interactionMode, 27);
    Click(NodePixel(2, 6));
    EXPECT_EQ(view->m_toolStep, 1);
    Click(NodePixel(6, 7));
    EXPECT_EQ(view->m_toolStep, 0);
    EXPECT_EQ(view->m_editRecordCount, 2);
    const double ends = (Field(L"Bed Roughness").GetValue(2 + kN * 6) + Field(L"Bed Roughness").GetValue(6 + kN * 6)) / 2;
    EXPECT_NEAR(Field(L"Bed Roughness").GetValue(4 + kN * 6), ends, 1e-12);
    EXPECT_NE(Field(L"Bed Roughness").GetValue(4 + kN * 6), 0.03 + 0.001 * 16);

    // Along J on I line 3 from node 1 to node 7, over the rectangle's raised values.
    Command(kInterpolateJ);
    EXPECT_EQ(view->m_interactionMode, 28);
    const double low = Field(L"Bed Roughness").GetValue(3 + kN * 1), high = Field(L"Bed Roughness").GetValue(3 + kN * 7);
    Click(NodePixel(3, 1));
    Click(NodePixel(3, 7));
    EXPECT_EQ(view->m_toolStep, 0);
    EXPECT_EQ(view->m_editRecordCount, 3);
    EXPECT_NEAR(Field(L"Bed Roughness").GetValue(3 + kN * 4), low + (high - low) * 3 / 6, 1e-12);
    EXPECT_DOUBLE_EQ(Field(L"Bed Roughness").GetValue(2 + kN * 4), 0.03 + 0.001 * 4 + 0.01) << "I line 2 stays";
}

TEST_F(MeshMouseStepsTest, MovesOfAKindWithoutTheirToolDoNothing)
{
    // The hybrid kind has no line moves, the kind 4 no node move.
    const struct {
        int kind, mode;
    } cases[] = {{7, 17}, {7, 18}, {4, 20}};
    const Nodes before = Capture();
    for (const auto& c : cases) {
        view->Global().m_modelKind = c.kind;
        view->m_interactionMode = c.mode;
        Drag(PixelIn(3, 5, 0.85, 0.5), PixelIn(5, 6, 0.35, 0.5));
        EXPECT_EQ(view->m_editRecordCount, 0) << "kind " << c.kind << ", mode " << c.mode;
        EXPECT_EQ(Capture(), before) << "kind " << c.kind << ", mode " << c.mode;
    }
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(MeshMouseStepsTest, PolygonDrawnClosedByADoubleClickAndDeletedWithAClick)
{
    ShowVariable(L"Bed Roughness");
    // No polygon open: releases and double clicks in the mode are ignored.
    view->m_interactionMode = 24;
    Click(PixelIn(2, 2, 0.5, 0.5));
    DoubleClick(PixelIn(3, 3, 0.5, 0.5));
    EXPECT_EQ(Plane().FirstPolygon(), nullptr);
    EXPECT_EQ(view->m_toolStep, 0);
    EXPECT_EQ(view->m_interactionMode, 24);

    Command(kDefinePolygon);
    ASSERT_EQ(view->m_polygonOpen, 1);
    const wxPoint corners[] = {PixelIn(2, 2, 0.5, 0.5), PixelIn(6, 2, 0.5, 0.5), PixelIn(6, 6, 0.5, 0.5)};
    Click(corners[0]);
    Click(corners[1]);
    EXPECT_EQ(view->m_toolStep, 2);
    CGLPolygonXY* head = Plane().FirstPolygon();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->m_vertexCount, 2);
    EXPECT_EQ(head->m_x[0], Stored(corners[0])[0]) << "stored points";
    EXPECT_EQ(head->m_originX, view->Global().m_originX);
    // The closing step sees the polygon (then drops it, its values set).
    std::vector<std::array<double, 2>> closed;
    {
        orva::ScriptedDialog<CInputValueModel> user([&](CInputValueModel& m) {
            if (CGLPolygonXY* p = Plane().FirstPolygon())
                for (int k = 0; k < p->m_vertexCount; ++k)
                    closed.push_back({p->m_x[static_cast<std::size_t>(k)], p->m_y[static_cast<std::size_t>(k)]});
            m.m_operator = 1;
            m.m_value = 0.5;
            return orva::kDialogOk;
        });
        DoubleClick(corners[2]);
        EXPECT_EQ(user.Runs(), 1);
    }
    ASSERT_EQ(closed.size(), 4u) << "the last point twice";
    EXPECT_EQ(closed[2], closed[3]);
    EXPECT_EQ(closed[3], Stored(corners[2]));
    EXPECT_EQ(view->m_interactionMode, 0);
    EXPECT_EQ(view->m_polygonOpen, 0);
    EXPECT_EQ(view->m_toolStep, 0);
    EXPECT_EQ(view->m_editRecordCount, 1);
    EXPECT_DOUBLE_EQ(Field(L"Bed Roughness").GetValue(5 + kN * 3), 0.03 + 0.001 * 25 + 0.5);
    EXPECT_TRUE(std::filesystem::exists(folder / "ten/ten_Case-1/ten.sel"));

    // A stored polygon over cells 2 to 6 both ways: a click in it in the selecting mode
    // sets its values, in the deleting mode (answered Yes) deletes it.
    Plane().AddPolygon();
    CGLPolygonXY& stored = *Plane().FirstPolygon();
    const int square[4][2] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
    for (int k = 0; k < 4; ++k)
        stored.AddVertex(k, Mesh().GetNode(square[k][0], square[k][1])->m_x, Mesh().GetNode(square[k][0], square[k][1])->m_y);
    const double before = Field(L"Bed Roughness").GetValue(4 + kN * 5);
    Command(kSelectPolygon);
    ASSERT_EQ(view->m_interactionMode, 26);
    {
        // A click beside it selects nothing, asks nothing and edits nothing.
        auto user = AddValue(0.25);
        const std::vector<double> all = Field(L"Bed Roughness").Values();
        Click(PixelIn(8, 8, 0.5, 0.5));
        EXPECT_EQ(user.Runs(), 0);
        EXPECT_EQ(view->m_editRecordCount, 1);
        EXPECT_EQ(Field(L"Bed Roughness").Values(), all);
        Click(PixelIn(3, 4, 0.5, 0.5));
        EXPECT_EQ(user.Runs(), 1);
    }
    EXPECT_EQ(view->m_editRecordCount, 2);
    EXPECT_DOUBLE_EQ(Field(L"Bed Roughness").GetValue(4 + kN * 5), before + 0.25);
    Command(kDeletePolygon);
    EXPECT_EQ(view->m_interactionMode, 25);
    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Click(PixelIn(5, 3, 0.5, 0.5));
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Do you want to delete this polygon?");
    EXPECT_EQ(Plane().FirstPolygon(), nullptr);
}

TEST_F(MeshMouseStepsTest, FourthCornerOfADemAreaCompletesItMadeRectangular)
{
    view->Global().m_modelKind = 3;
    const std::string asc = orva::test::AsciiGridText({30, 30, 4950, 7950, 5}, [](int c, int) { return 90.0 + 0.1 * c; });
    view->CaseManager()->ReadDemGrid(orva::Widen(folder.WriteFile("area.asc", asc)));
    ASSERT_NE(Data().GetStructuredMeshById(mesh_generation::kDemMeshId), nullptr);

    // No area open: a release in the mode adds nothing.
    view->m_interactionMode = 50;
    Click(PixelIn(3, 3, 0.5, 0.5));
    EXPECT_EQ(view->m_areaVertexCount, 0);
    EXPECT_EQ(Plane().FirstPolygon(), nullptr);

    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // a new mesh over the 10 x 10
    {
        orva::ScriptedDialog<CGenOptModel> area([](CGenOptModel& m) {
            m.m_option = 1;
            return orva::kDialogOk;
        });
        Command(kGenerateMesh);
    }
    ASSERT_EQ(view->m_interactionMode, 50);
    ASSERT_EQ(view->m_polygonOpen, 1);
    // Four corners of no rectangle.
    const wxPoint corners[] = {PixelIn(1, 1, 0.2, 0.1), PixelIn(7, 2, 0.5, 0.5), PixelIn(7, 7, 0.9, 0.6),
                               PixelIn(2, 6, 0.1, 0.3)};
    CGLPolygonXY expected;
    for (int k = 0; k < 4; ++k)
        expected.AddVertex(k, Stored(corners[k])[0], Stored(corners[k])[1]);
    expected.MakeSquare();
    orva::ScriptedDialog<CGenMeshFromDemModel> size([](CGenMeshFromDemModel& m) {
        m.m_option = 1;
        m.m_imax = 5;
        m.m_jmax = 6;
        return orva::kDialogOk;
    });
    for (int k = 0; k < 3; ++k)
        Click(corners[k]);
    EXPECT_EQ(view->m_areaVertexCount, 3);
    EXPECT_EQ(Plane().FirstPolygon()->m_vertexCount, 3);
    EXPECT_EQ(size.Runs(), 0);
    Click(corners[3]);
    EXPECT_EQ(size.Runs(), 1);
    EXPECT_EQ(Mesh().GetI(), 5);
    EXPECT_EQ(Mesh().GetJ(), 6);
    EXPECT_EQ(view->m_interactionMode, 2);
    EXPECT_EQ(view->m_polygonOpen, 0);
    EXPECT_EQ(view->m_areaVertexCount, 0);
    CGLPolygonXY* head = view->m_renderer->CurrentPlane()->FirstPolygon();
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(head->m_vertexCount, 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(head->m_x[static_cast<std::size_t>(k)], expected.m_x[static_cast<std::size_t>(k)]);
        EXPECT_DOUBLE_EQ(head->m_y[static_cast<std::size_t>(k)], expected.m_y[static_cast<std::size_t>(k)]);
    }
    const double ux = head->m_x[1] - head->m_x[0], uy = head->m_y[1] - head->m_y[0];
    const double vx = head->m_x[3] - head->m_x[0], vy = head->m_y[3] - head->m_y[0];
    EXPECT_NEAR(ux * vx + uy * vy, 0, 1e-6 * (ux * ux + uy * uy + vx * vx + vy * vy)) << "a rectangle";
    EXPECT_EQ(head->m_originX, view->Global().m_originX);
}

TEST_F(MeshMouseStepsTest, LocalMeshWindowDeletedAtAClick)
{
    Command(kAddLocalMesh);
    Click(NodePixel(1, 1));
    Click(NodePixel(6, 7));
    CWHBndNodeStringSet* windows = Data().GetNodeStringSet(L"3D_MESH");
    ASSERT_NE(windows, nullptr);
    ASSERT_EQ(windows->GetStringCount(), 1) << "the add works through the two-point pick";
    Command(kDeleteLocalMesh);
    EXPECT_EQ(view->m_interactionMode, 57);
    // Outside every window: no question.
    Click(NodePixel(8, 8));
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Click(PixelIn(3, 4, 0.4, 0.4));
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Do you want to delete this embeded 3D mesh?");
    EXPECT_EQ(windows->GetStringCount(), 0);
}

TEST_F(MeshMouseStepsTest, MovesOfA3DCaseEditTheCaseMesh)
{
    MakeThreeDimensional();
    ASSERT_EQ(view->Global().m_modelKind, 6);
    CWHStructuredMesh* level = Data().GetStructuredMesh(L"Mesh_IJ_0");
    ASSERT_NE(level, nullptr);
    std::vector<double> levelX;
    for (int k = 0; k < level->GetNodeCount(); ++k)
        levelX.push_back(level->GetNode(k)->m_x);
    const Nodes before = Capture();
    ASSERT_TRUE(Enabled(kMoveNode));
    Command(kMoveNode);
    Drag(NodePixel(4, 4), PixelIn(4, 4, 0.4, 0.3));
    ASSERT_EQ(view->m_editRecordCount, 1);
    EXPECT_NE(Capture(), before);
    Command(kMoveILine);
    Drag(PixelIn(5, 5, 0.9, 0.5), PixelIn(5, 5, 0.3, 0.5));
    ASSERT_EQ(view->m_editRecordCount, 2);
    const Nodes after = Capture();
    level = Data().GetStructuredMesh(L"Mesh_IJ_0");
    for (int k = 0; k < level->GetNodeCount(); ++k)
        ASSERT_EQ(level->GetNode(k)->m_x, levelX[static_cast<std::size_t>(k)]) << "the stack stays";
    UndoAndRestore(2, before, after);
}
