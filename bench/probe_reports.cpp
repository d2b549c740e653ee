// The Probe dialog's reports on a 1000 x 1000 mesh with 2D flow results: an I line and a
// J line (1000 rows each, with the discharge), and a station file of 100 sections of 2000
// samples each across the reach. Targets: each line report under 0.3 s, the station
// report under 2 s. The cell index the station report builds first is measured alone too.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "probe/cell_sampler.h"
#include "probe/line_reports.h"
#include "probe/section_reports.h"
#include "probe/station_file.h"

namespace {

constexpr int kSide = 1000;

// The mesh, fields and station text that the benchmarks share, built once by TheCase() before
// their loops start.
struct Case {
    Case()
    {
        mesh.Setup(L"Reach", 0, kSide, kSide, 1);
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                const double x = 500000.0 + 2.0 * i + 0.3 * std::sin(j * 0.01);
                const double y = 4500000.0 + 2.0 * j + 0.2 * std::cos(i * 0.013);
                mesh.SetNode(i + kSide * j, x, y, 0.001 * j, mesh.GetActiveCode());
            }
        mesh.BuildElements();
        fields.Setup(L"Reach", 0, kSide, kSide, 1);
        const wchar_t* names[] = {L"Flw Bed Elevation", L"Water Surface", L"U Velocity (x)", L"V Velocity (y)",
                                  L"Velocity Magnitude", L"U Specific Discharge", L"V Specific Discharge",
                                  L"Total Specific Discharge", L"X Shear Stress", L"Y Shear Stress",
                                  L"Total Shear Stress", L"Eddy Viscosity", L"Froude Number"};
        int id = 0;
        for (const wchar_t* name : names) {
            // ++id numbers the fields from 1, and the values below use the same id: field 1 runs
            // from 1 to 1.999999 and field 2 starts at 2, so a value tells which field it came
            // from.
            CWHScalarField* f = fields.AddScalarField(name, ++id, kSide, kSide, 1);
            for (int k = 0; k < kSide * kSide; ++k)
                f->SetValue(k, id + 1e-6 * k);
        }
        // 100 sections across the reach (along I), spread along J.
        stations = "100\r\n";
        for (int s = 0; s < 100; ++s) {
            // The sections stay inside the mesh: the last one, s = 99, runs from y = 4501960.3 to
            // 4501963.3, while the mesh reaches about 4501998. The x ends, 500001.5 and 501996.5,
            // also clear its wavy sides.
            const double y = 4500000.0 + 10.0 + 19.7 * s;
            // The first line gives the count, which must match this loop. Section 1 reads "1
            // 500001.5 4500010.000 501996.5 4500013.000".
            stations += std::to_string(s + 1) + " 500001.5 " + orva::FormatFixed(y, 3) + " 501996.5 " +
                        orva::FormatFixed(y + 3.0, 3) + "\r\n";
        }
    }
    probe::ReportContext Context() { return probe::ReportContext{globals, mesh, &fields, 1, 1}; }

    CGlobalData globals;
    CWHStructuredMesh mesh;
    CWHFieldSet fields;
    std::string stations;
};

Case& TheCase()
{
    static Case c;
    return c;
}

std::wstring Report()
{
    // One path for the three report benchmarks, so main has a single file to remove.
    return orva::Widen(orva::JoinPath(orva::TempFolder(), "orva_bench_probe_report.txt"));
}

void BM_ILineReport(benchmark::State& state)
{
    Case& c = TheCase();
    for (auto _ : state)
        benchmark::DoNotOptimize(probe::WriteLineReport(Report(), probe::MeshLine::I, 500, c.Context()));
}
BENCHMARK(BM_ILineReport)->Unit(benchmark::kMillisecond);

void BM_JLineReport(benchmark::State& state)
{
    Case& c = TheCase();
    for (auto _ : state)
        benchmark::DoNotOptimize(probe::WriteLineReport(Report(), probe::MeshLine::J, 500, c.Context()));
}
BENCHMARK(BM_JLineReport)->Unit(benchmark::kMillisecond);

void BM_StationReport100Sections(benchmark::State& state)
{
    Case& c = TheCase();
    // Parsed before the loop, so the figure covers the report alone.
    const probe::StationFile stations = probe::ParseStationFile(c.stations);
    for (auto _ : state)
        benchmark::DoNotOptimize(probe::WriteStationReport(Report(), stations, L"stations.txt", c.Context()));
    state.counters["samples"] = 100.0 * probe::StationSampleCount(kSide);
}
BENCHMARK(BM_StationReport100Sections)->Unit(benchmark::kMillisecond);

void BM_CellIndex(benchmark::State& state)
{
    Case& c = TheCase();
    for (auto _ : state) {
        // A new sampler each round, so that no index is carried over. The point looked up lies
        // near the mesh's middle, around node (500, 500).
        probe::CCellSampler sampler(c.mesh);
        benchmark::DoNotOptimize(sampler.Locate(501000, 4501000));
    }
}
BENCHMARK(BM_CellIndex)->Unit(benchmark::kMillisecond);

}

// Written out in place of BENCHMARK_MAIN so that the report file can be removed after the last
// benchmark. When a filter ran no report there is nothing to remove, and the result is ignored.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::remove(orva::Narrow(Report()).c_str());
    return 0;
}
