// A 4000 x 4000 DEM shown as the terrain layer (16 million points coloured by elevation, some
// cells without data) drawn whole into an 800 x 600 off-screen view, as every redraw of a
// case with that layer draws it. Counters: "points_per_s" and "picture", a hash of the
// drawn pixels, which must not change with the way the points are drawn.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "datastore/ascii_grid.h"
#include "datastore/global_data.h"
#include "render/renderer.h"
// The off-screen context of the render tests, compiled into this program.
#include "tests/support/render/offscreen_context.cpp"

namespace {

constexpr int kSide = 4000;

struct Scene {
    orva::test::OffscreenContext context{800, 600};
    CGlobalDataOwner global;
    CGLRenderer renderer;

    Scene()
    {
        auto grid = std::make_shared<AsciiGrid>();
        grid->columns = grid->rows = kSide;
        grid->xLowerLeft = 300000.0;
        grid->yLowerLeft = 4100000.0;
        grid->cellSize = 5.0;
        grid->noData = -9999.0;
        grid->values.resize(static_cast<std::size_t>(kSide) * kSide);
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i)
                grid->values[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * kSide] =
                    (i * 31 + j * 17) % 997 == 0 ? -9999.0 : 120.0 + 0.01 * ((i * 13 + j * 7) % 5000);
        global->m_originX = 300000.0;
        global->m_originY = 4100000.0;
        renderer.SetScatterPoints(grid);
        glViewport(0, 0, 800, 600);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kSide * 5.0, 0, kSide * 5.0, -1000, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_BLEND);
    }
};

std::uint64_t Hash(const std::vector<unsigned char>& pixels)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : pixels)
        h = (h ^ c) * 1099511628211ULL;
    return h;
}

void BM_DrawDemLayer(benchmark::State& state)
{
    Scene scene;
    if (!scene.context.Ok()) {
        state.SkipWithError("no off-screen context");
        return;
    }
    for (auto _ : state) {
        scene.context.Clear();
        scene.renderer.DrawScatterPoints();
        glFinish();
    }
    state.counters["points_per_s"] = benchmark::Counter(double(kSide) * kSide * double(state.iterations()),
                                                        benchmark::Counter::kIsRate);
    // The low 32 bits, exact in a counter's double.
    state.counters["picture"] = double(Hash(scene.context.ReadAll()) & 0xffffffffULL);
}
BENCHMARK(BM_DrawDemLayer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}

BENCHMARK_MAIN();
