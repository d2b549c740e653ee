// The element and boundary build of an unstructured mesh whose every node carries the
// boundary code (all inner edges are candidates and must be found interior): a 300 x 300
// and a 600 x 600 triangulated grid in one run. "per_element_ratio" is the larger mesh's time
// per element over the smaller's (about 1 when the build stays linear), "of_limit" the
// 300 x 300 build's time over its 5 s limit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "datastore/structured_mesh.h"
#include "datastore/unstructured_mesh.h"
#include "tests/support/triangulated_grid.h"

namespace {

constexpr double kLimitSeconds = 5.0;

struct Grid {
    CWHStructuredMesh mesh;
    std::vector<GeoMeshElement> elements;
};

void FillGrid(Grid& g, int n) { orva::test::MakeAllBoundaryTriangulatedGrid(n, g.mesh, g.elements); }

double BuildSeconds(Grid& g)
{
    const auto t0 = std::chrono::steady_clock::now();
    BuildUnstructuredElements(g.mesh, g.elements);
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(g.mesh.GetBoundaryEdgeCount());
    return std::chrono::duration<double>(t1 - t0).count();
}

void BM_BuildAllBoundaryUnstructuredMesh(benchmark::State& state)
{
    Grid small, large;
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FillGrid(small, 300);
        FillGrid(large, 600);
        state.ResumeTiming();
        smallSeconds += BuildSeconds(small);
        largeSeconds += BuildSeconds(large);
    }
    const double n = static_cast<double>(state.iterations());
    const double smallPer = smallSeconds / static_cast<double>(small.elements.size());
    const double largePer = largeSeconds / static_cast<double>(large.elements.size());
    state.counters["small_s"] = smallSeconds / n;
    state.counters["large_s"] = largeSeconds / n;
    state.counters["per_element_ratio"] = smallPer > 0 ? largePer / smallPer : 0;
    state.counters["of_limit"] = smallSeconds / n / kLimitSeconds;
}
BENCHMARK(BM_BuildAllBoundaryUnstructuredMesh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
