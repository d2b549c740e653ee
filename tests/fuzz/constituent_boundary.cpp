// Reads a fuzzed constituent boundary file as each family (cohesive, chemical, two
// water-quality constituents) into a case with one inlet, then writes the families back,
// so the writers see whatever the readers built. The seed is the water-quality file the
// writer makes for a string with three rows.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "boundary/constituent_boundary_files.h"
#include "datastore/field_set.h"
#include "tests/fuzz/fuzz_boundary_case.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::BoundaryCase c;
    CWHBndNodeString* wq = c.Set(kWaterQualityStringSet)->AddString();
    wq->SetIndexRange(0, 1, 0, 4);
    CWHScalarField* time = wq->m_series->AddScalarSeries(WaterQualityTimeSeriesName(1), 0, 3);
    CWHScalarField* load = wq->m_series->AddScalarSeries(WaterQualityLoadSeriesName(1), 1, 3);
    for (int r = 0; r < 3; ++r) {
        time->SetValue(r, r * 3600.0);
        load->SetValue(r, 0.5 + r);
    }
    c.manager.m_wqSeriesLength[0] = 3;
    c.manager.WriteWaterQualityBoundarySeries(1, orva::Widen(c.Stem() + ".wq_hyd1NH3"));
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::ReadFile(c.Stem() + ".wq_hyd1NH3"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    orva::fuzz::BoundaryCase c;
    for (const char* suffix : {".cs_hyd", ".ch_hyd", ".wq_hyd1NH3", ".wq_hyd5CBOD"})
        orva::fuzz::WriteFile(c.Stem() + suffix, input);
    ReadConstituentBoundaryFiles(c.manager, c.NsgPath());
    WriteConstituentBoundaryFiles(c.manager, c.NsgPath());
    return 0;
}
