// Reads a fuzzed ".thermal" file into a case with one inlet and writes it back, then loads
// the same bytes as a temperature profile file and rewrites it. The seed is the file the
// writer makes for a thermal string with two rows.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "boundary/constituent_boundary_files.h"
#include "boundary/thermal_boundary_file.h"
#include "datastore/field_set.h"
#include "tests/fuzz/fuzz_boundary_case.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::BoundaryCase c;
    CWHBndNodeString* th = c.Set(kThermalStringSet)->AddString();
    th->SetIndexRange(0, 1, 0, 4);
    th->SetValue(0.75);
    for (int s = 0; s < kThermalSeriesCount; ++s) {
        CWHScalarField* f = th->m_series->AddScalarSeries(kThermalSeriesNames[s], s, 2);
        f->SetValue(0, s * 1.5);
        f->SetValue(1, s * 2.5 + 3600);
    }
    c.manager.m_thSeriesLength = 2;
    c.manager.WriteThermalBoundaryFile(c.NsgPath());
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::ReadFile(c.Stem() + ".thermal"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    orva::fuzz::BoundaryCase c;
    orva::fuzz::WriteFile(c.Stem() + ".thermal", input);
    orva::fuzz::WriteFile(c.Stem() + ".thg", input);
    c.manager.ReadThermalBoundaryFile(c.NsgPath());
    c.manager.WriteThermalBoundaryFile(c.NsgPath());

    CWHFieldSet series;
    const std::wstring profile = orva::Widen(c.Stem() + ".thg");
    if (LoadTemperatureProfile(profile, series) > 0)
        RewriteTemperatureProfile(profile, orva::Widen(orva::fuzz::InFolder("proj_Case-1")), series);
    return 0;
}
