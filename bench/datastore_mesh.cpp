// A 1000 x 1000 mesh: building it with its cells and five scalar fields, and the
// nearest-node and point-location searches on it. Prints the heap the mesh and fields
// take against their raw arrays.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "bench/bench_tools.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"

namespace {

// Times how long a mesh of one million nodes takes to build and to search, and weighs the heap it
// occupies. FillMesh and FillFields make the data for both the memory report and the benchmarks.
// The build benchmarks own their meshes, while the search benchmarks share one that is filled on
// first use. main prints the memory report before it starts the benchmarks, so the shared mesh
// does not exist yet when the heap is measured.
constexpr int kSide = 1000;
constexpr int kFields = 5;

// Adds the bytes in use inside the malloc arenas to those in blocks that malloc mapped directly.
// Large arrays usually land in the second group, so uordblks alone would miss much of a big mesh.
std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A gently curved reach, so the buckets are not a perfect match of the cells.
void FillMesh(CWHStructuredMesh& mesh)
{
    mesh.Setup(L"Reach", 0, kSide, kSide, 1);
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            const double x = 500000.0 + 2.0 * i + 0.3 * std::sin(j * 0.01);
            const double y = 4500000.0 + 2.0 * j + 0.2 * std::cos(i * 0.013);
            // The dry nodes form a disc around i = 400, j = 600. The test is strict: on row 600, i
            // = 449 gives 2401 and is dry, i = 450 gives 2500 and stays active.
            const bool dry = (i - 400) * (i - 400) + (j - 600) * (j - 600) < 50 * 50;
            // Nodes are numbered row by row with i running fastest, so i = 3, j = 2 is node 2003.
            mesh.SetNode(i + kSide * j, x, y, 0.001 * j, dry ? mesh.GetInactiveCode() : mesh.GetActiveCode());
        }
    mesh.BuildElements();
}

void FillFields(CWHFieldSet& fields)
{
    fields.Setup(L"Reach", 0, kSide, kSide, 1);
    const wchar_t* names[kFields] = {L"Water Surface", L"Water Depth", L"U Velocity (x)", L"V Velocity (y)",
                                     L"Velocity Magnitude"};
    for (int f = 0; f < kFields; ++f) {
        CWHScalarField* field = fields.AddScalarField(names[f], f, kSide, kSide, 1);
        // The values differ by field and node: field 2 holds 2.5 at node 500000.
        for (int k = 0; k < kSide * kSide; ++k)
            field->SetValue(k, f + 1e-6 * k);
    }
}

void BM_BuildMeshWithFields(benchmark::State& state)
{
    for (auto _ : state) {
        // Both objects are freed at the end of the loop body, so the measured time covers
        // allocation, filling and release.
        auto mesh = std::make_unique<CWHStructuredMesh>();
        auto fields = std::make_unique<CWHFieldSet>();
        FillMesh(*mesh);
        FillFields(*fields);
        benchmark::DoNotOptimize(mesh->GetElementCount());
    }
}
BENCHMARK(BM_BuildMeshWithFields)->Unit(benchmark::kMillisecond);

void BM_BuildElements(benchmark::State& state)
{
    CWHStructuredMesh mesh;
    FillMesh(mesh);
    for (auto _ : state) {
        // FillMesh has already built the elements once, so each pass times a rebuild over
        // unchanged nodes.
        mesh.BuildElements();
        benchmark::DoNotOptimize(mesh.GetElementCount());
    }
}
BENCHMARK(BM_BuildElements)->Unit(benchmark::kMillisecond);

// The first call fills the mesh, so callers fetch it before their timing loop. They must leave its
// nodes alone, or later benchmarks would search different data.
CWHStructuredMesh& SharedMesh()
{
    static CWHStructuredMesh mesh;
    static bool filled = false;
    if (!filled) {
        FillMesh(mesh);
        mesh.FindNearestNode(0, 0);  // builds the search index outside the timing
        filled = true;
    }
    return mesh;
}

void BM_FindNearestNode(benchmark::State& state)
{
    CWHStructuredMesh& mesh = SharedMesh();
    std::mt19937 random(1);
    // The nodes end near 501998 and 4501998, so some points fall up to about 12 units outside.
    // Seed and ranges equal those of BM_FindNearestNodeLinearScan to keep the two comparable;
    // drawing the points is part of the time in both.
    std::uniform_real_distribution<double> x(499990.0, 502010.0), y(4499990.0, 4502010.0);
    for (auto _ : state) {
        mesh.FindNearestNode(x(random), y(random));
        benchmark::DoNotOptimize(mesh.GetNearestNode());
    }
}
BENCHMARK(BM_FindNearestNode);

void BM_LocatePoint(benchmark::State& state)
{
    CWHStructuredMesh& mesh = SharedMesh();
    std::mt19937 random(2);
    // No margin here: nearly all points lie in the mesh, apart from thin strips along its sides.
    std::uniform_real_distribution<double> x(500000.0, 502000.0), y(4500000.0, 4502000.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh.LocatePoint(x(random), y(random)));
}
BENCHMARK(BM_LocatePoint);

// The first search after the nodes changed builds the bucket index.
void BM_BuildSearchIndex(benchmark::State& state)
{
    CWHStructuredMesh& mesh = SharedMesh();
    // A separate index leaves the shared mesh's own one as it is. It lives across passes, so after
    // the first pass Build replaces an existing index.
    CWHNodeBucketIndex index;
    for (auto _ : state) {
        index.Build(mesh.GetNodes(), mesh.GetNodeCount());
        benchmark::DoNotOptimize(index.IsBuilt());
    }
}
BENCHMARK(BM_BuildSearchIndex)->Unit(benchmark::kMillisecond);

// Far outside the mesh, as a pick in the margin of a zoomed-out view.
void BM_FindNearestNodeOutside(benchmark::State& state)
{
    CWHStructuredMesh& mesh = SharedMesh();
    std::mt19937 random(3);
    // x ranges over about twenty mesh widths while y stays some 20000 units below the first row.
    std::uniform_real_distribution<double> x(480000.0, 520000.0);
    for (auto _ : state) {
        mesh.FindNearestNode(x(random), 4480000.0);
        benchmark::DoNotOptimize(mesh.GetNearestNode());
    }
}
BENCHMARK(BM_FindNearestNodeOutside);

// The linear scan the index replaces, for comparison.
void BM_FindNearestNodeLinearScan(benchmark::State& state)
{
    CWHStructuredMesh& mesh = SharedMesh();
    std::mt19937 random(1);
    std::uniform_real_distribution<double> x(499990.0, 502010.0), y(4499990.0, 4502010.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CWHNodeBucketIndex::ScanNearest(mesh.GetNodes(), mesh.GetNodeCount(), x(random), y(random)));
}
BENCHMARK(BM_FindNearestNodeLinearScan)->Unit(benchmark::kMicrosecond);

void ReportMemory()
{
    // The mesh and fields must stay alive until the last of the three readings, or the unsigned
    // differences below could wrap around.
    const std::size_t before = HeapInUse();
    auto mesh = std::make_unique<CWHStructuredMesh>();
    auto fields = std::make_unique<CWHFieldSet>();
    FillMesh(*mesh);
    FillFields(*fields);
    const std::size_t built = HeapInUse();
    mesh->LocatePoint(501000.0, 4501000.0);  // with the search index
    const std::size_t searched = HeapInUse();

    // With 999 x 999 elements, 4-byte ints and 8-byte doubles, the raw size is 28,000,000 +
    // 15,968,016 + 40,000,000 = 83,968,016 bytes, printed as 80.1 MB.
    const double nodes = static_cast<double>(mesh->GetNodeCount());
    const double elements = static_cast<double>(mesh->GetElementCount());
    // x, y, z and the type; four corner indices; one double per node and field.
    const double raw = nodes * (3 * sizeof(double) + sizeof(int)) + elements * 4 * sizeof(int) +
                       kFields * nodes * sizeof(double);
    const double mb = 1024.0 * 1024.0;
    std::printf("mesh %d x %d, %.0f elements, %d scalar fields\n", kSide, kSide, elements, kFields);
    std::printf("raw node, element and field arrays: %8.1f MB\n", raw / mb);
    std::printf("heap after building:                %8.1f MB  (%.2f x raw)\n", (built - before) / mb,
                (built - before) / raw);
    std::printf("heap with the search index:         %8.1f MB  (%.2f x raw)\n", (searched - before) / mb,
                (searched - before) / raw);
}

}

int main(int argc, char** argv)
{
    ReportMemory();
    return bench_files::RunBenchmarks(argc, argv);
}
