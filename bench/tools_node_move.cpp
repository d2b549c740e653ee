// Moving one node of a 1000 x 1000 case mesh with the mouse, from the release to the redrawn
// picture: the pick, the edit record of the one node with its node-string snapshots, the
// plane and the mesh's search index following the node in place and the redraw; against one redraw of the same view,
// zoomed in (where nodes are moved) and at full extent. The counters give the bytes the
// record keeps beyond its fixed fields.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "datastore/data_set.h"
#include "datastore/edit_record.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/structured_mesh.h"
#include "playback/visible_window.h"
#include "render/renderer.h"
#include "render/render_context.h"
#include "tools/edit_history.h"
#include "tools/view_navigation.h"
// The off-screen context of the render tests, compiled into this program.
#include "tests/support/render/offscreen_context.cpp"

namespace {

// Times a node move from edit to finished picture, and the redraw alone for comparison. Each
// benchmark builds its own Scene, which holds the off-screen context, a million-node mesh and the
// renderer's plane over it. One untimed draw follows, and then the loop either redraws or moves a
// node back and forth through MoveNodeAndRedraw. The OpenGL calls need the Scene's context, so it
// is checked before the first draw and outlives the renderer and its resources.
constexpr int kN = 1000;
constexpr int kW = 800, kH = 600;
const std::wstring kKey = L"/bench/reach";

struct Scene {
    // Declared first and so destroyed last: the OpenGL objects of the members below are released
    // while the context still exists.
    orva::test::OffscreenContext context{kW, kH};
    CGlobalDataOwner global;
    std::unique_ptr<CGLViewResources> resources;
    CWHDataSet data;
    CWHStructuredMesh* mesh = nullptr;
    std::unique_ptr<CGLRenderer> renderer;
    CGLStructuredMeshPlane* plane = nullptr;
    CVisibleWindowFinder finder;
    ViewBox window;
    int count = 0, undo = 0, redo = 0, changed = 0;

    explicit Scene(const ViewBox& view) : window(view)
    {
        CGlobalData& g = global.Get();
        g.m_viewportWidth = kW;
        g.m_viewportHeight = kH;
        resources = std::make_unique<CGLViewResources>(g);
        data.AddStructuredMesh(kKey, 0, kN, kN, 1);
        data.AddFieldSet(kKey, 0, kN, kN, 1);
        mesh = data.GetStructuredMesh(kKey);
        mesh->Setup(kKey, 0, kN, kN, 1);
        CWHMeshNode* nodes = mesh->GetNodesForWrite();
        CWHFieldSet& fields = *data.GetFieldSet(kKey);
        CWHScalarField* bed = fields.AddScalarField(L"Initial Bed Elevation", 1, kN, kN, 1);
        CWHScalarField* surface = fields.AddScalarField(L"Initial Water Surface", 0, kN, kN, 1);
        for (int j = 0; j < kN; ++j)
            for (int i = 0; i < kN; ++i) {
                // Nodes run along i first, so the node at (480, 460) has the index 480 + 460 *
                // 1000 = 460480.
                const int n = i + j * kN;
                const bool rim = i == 0 || j == 0 || i == kN - 1 || j == kN - 1;
                // The waves shift each node by at most 0.1 in x and in y, so grid lines are
                // slightly curved but cells of size 1 cannot fold over.
                nodes[n].Set(i + 0.1 * std::sin(j / 30.0), j + 0.1 * std::cos(i / 40.0), 0.0, rim ? -20000 : 0);
                // The bed passes above and below the constant surface of 12: near i = 848, j = 0
                // it is about 10 + 8.48 = 18.48, while at i = 0 it is 0.
                bed->SetValue(n, std::sin(i / 60.0) * std::cos(j / 45.0) * 10 + i * 0.01);
                surface->SetValue(n, 12.0);
            }
        // The nodes were written through a raw pointer, so the mesh is told once, after the loop,
        // and before the elements are built and the plane gets the arrays.
        mesh->NodesChanged();
        mesh->BuildElements();
        data.AddNodeStringSet(kKey, 0);
        // Ten strings along the edge i = 0, each 20 cells long: the last runs from j = 900 to j =
        // 920, still inside the mesh.
        for (int s = 0; s < 10; ++s)
            data.GetNodeStringSetById(0)->AddString()->SetIndexRange(0, 100 * s, 0, 100 * s + 20);

        renderer = std::make_unique<CGLRenderer>();
        renderer->Initialize(resources->Device());
        plane = renderer->AddPlaneSet(kKey, 0)->AddPlane(kKey, 0);
        plane->SetNodes(mesh->GetNodes(), kN, kN, 1);
        plane->SetElements(mesh->GetElements(), mesh->GetElementCount());
        plane->SetScalarValues(bed->GetValues());
        plane->SetZValues(surface->GetValues());
        // The colour range is taken from the data limits, so this has to follow SetScalarValues.
        plane->m_rangeMin = plane->m_dataMin;
        plane->m_rangeMax = plane->m_dataMax;
        renderer->FitToMesh(mesh->GetNodes(), kN, kN, 1);
        // Titles and legend are hidden so that drawing them is not part of the measured redraw;
        // whichever of them does not exist is passed over.
        if (CGLTextSet* titles = renderer->FindTextSet(L"Title"))
            for (int k = 0; k < 2; ++k)
                if (CGLText* t = titles->FindText(k))
                    t->SetVisible(0);
        if (renderer->Legend())
            renderer->Legend()->SetVisible(0);
    }
    ~Scene()
    {
        // The renderer goes first because it was initialised with the device that the resources
        // own.
        renderer.reset();
        resources.reset();
    }
    CEditHistory History() { return CEditHistory(data, kKey, EditCounters{count, undo, redo, changed}); }

    void Unproject(double x, double y, double& wx, double& wy)
    {
        // The matrices are read from the current OpenGL state, so the result is right only after
        // the viewport and projection of this view are set.
        GLdouble model[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        double wz = 0;
        // Window y counts down from the top while OpenGL counts up from the bottom: y = 0 becomes
        // 600 and y = 600 becomes 0.
        gluUnProject(x, kH - y, 0.5, model, projection, viewport, &wx, &wy, &wz);
    }
    // The view's redraw: clear, projection, the visible window of the mesh, the scene.
    void Draw()
    {
        CGlobalData& g = global.Get();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer->SetViewport(kW, kH, g.m_marginLeft, g.m_marginRight, g.m_marginBottom, g.m_marginTop);
        renderer->SetProjection(window[0], window[1], window[2], window[3], window[4], window[5]);
        // A 4 x 4 grid of screen points that includes the edges: x is 0, 266.7, 533.3 and 800, y
        // is 0, 200, 400 and 600. The point i = 2, j = 1 goes to slot 9.
        std::array<std::array<double, 2>, 16> samples{};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                double x = 0, y = 0;
                Unproject(i * double(kW) / 3, j * double(kH) / 3, x, y);
                samples[static_cast<std::size_t>(i * 4 + j)] = {x, y};
            }
        const VisibleIndexRange r = finder.Find(*mesh, samples, kN + 100);
        // The index range has to be stored before the renderer draws, or the picture would use the
        // range of the view before.
        g.m_visibleIMin = r.iBegin;
        g.m_visibleIMax = r.iEnd;
        g.m_visibleJMin = r.jBegin;
        g.m_visibleJMax = r.jEnd;
        renderer->Draw();
        // Waits until OpenGL has carried out the commands; without it the time would cover little
        // more than handing them over.
        glFinish();
    }
    // The release of a node move as the view's step makes it: the record and the move, the
    // plane and the mesh's search index following the node in place, the redraw.
    void MoveNodeAndRedraw(const std::array<double, 3>& from, const std::array<double, 3>& to, bool redraw = true)
    {
        CEditHistory history = History();
        // A refused move returns before the plane is touched or anything is drawn.
        if (!history.MoveNode(from, to, false))
            return;
        // MoveNode has advanced the count, which now names the record just made; the record tells
        // the plane which single node to follow.
        const CWHEditRecorder* record = data.GetEditRecord(L"Edit_" + std::to_wstring(count));
        plane->NodeMoved(record->m_nodeIndex);
        if (redraw)
            Draw();
    }
};

// The window is 160 x 120, the 4:3 shape of the 800 x 600 viewport, and centred on (480, 460), the
// node that is moved. The full view has nearly the same shape, 1466 x 1100.
const ViewBox kZoomed{400, 560, 400, 520, 0, 1};
const ViewBox kFull{-233, 1233, -50, 1050, 0, 1};

void Redraw(benchmark::State& state, const ViewBox& view)
{
    Scene scene(view);
    if (!scene.context.Ok()) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    // The first draw is left out of the timing so that work done only once does not count as
    // redraw time.
    scene.Draw();
    for (auto _ : state)
        scene.Draw();
}

// Node (480, 460) moved by a quarter cell and back, alternately; without the redraw, the
// step's own share.
void NodeMove(benchmark::State& state, const ViewBox& view, bool redraw = true)
{
    Scene scene(view);
    if (!scene.context.Ok()) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    scene.Draw();
    // Copied, not referenced, because the node itself moves while both end points must stay fixed.
    const CWHMeshNode home = *scene.mesh->GetNode(480, 460);
    // The node starts near (480.04, 460.08) and moves about 0.32, less than half a cell, so it
    // remains the nearest node at both ends.
    const std::array<double, 3> a{home.m_x, home.m_y, 0}, b{home.m_x + 0.25, home.m_y + 0.2, 0};
    int step = 0;
    for (auto _ : state) {
        // Odd steps go from a to b and even steps back, so the start point handed over is where
        // the node lies at that moment.
        if (++step % 2)
            scene.MoveNodeAndRedraw(a, b, redraw);
        else
            scene.MoveNodeAndRedraw(b, a, redraw);
    }
    const CWHEditRecorder* record = scene.data.GetEditRecord(L"Edit_" + std::to_wstring(scene.count));
    state.counters["records"] = scene.count;
    // Taken from the last record only. A field-set snapshot adds 1e9 so that it cannot be
    // overlooked, and -1 means that no record was found.
    state.counters["record_array_bytes"] =
        record ? double(record->m_nodesBefore.size() + record->m_nodesAfter.size()) * sizeof(CWHMeshNode) +
                     double(record->m_valuesBefore.size() + record->m_valuesAfter.size()) * sizeof(double) +
                     (record->m_fieldSetBefore ? 1e9 : 0.0)
               : -1;
}

void BM_RedrawZoomed(benchmark::State& state) { Redraw(state, kZoomed); }
void BM_NodeMoveZoomed(benchmark::State& state) { NodeMove(state, kZoomed); }
void BM_RedrawFullExtent(benchmark::State& state) { Redraw(state, kFull); }
void BM_NodeMoveFullExtent(benchmark::State& state) { NodeMove(state, kFull); }
// The plane still follows the node here; only the draw after each move is left out.
void BM_NodeMoveStepAlone(benchmark::State& state) { NodeMove(state, kZoomed, false); }
// The library chooses the iteration count and may call a benchmark several times to find it; each
// call builds a new Scene outside the timing.
BENCHMARK(BM_RedrawZoomed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeMoveZoomed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawFullExtent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeMoveFullExtent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeMoveStepAlone)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
