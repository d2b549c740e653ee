// Reads a fuzzed cross-section station file and writes its station report on a small mesh
// with flow results, the way "Extract From File..." does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "probe/section_reports.h"
#include "probe/station_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct Case {
    CGlobalData globals;
    CWHStructuredMesh mesh;
    CWHFieldSet fields;
    Case()
    {
        mesh.Setup(L"m", 0, 4, 3, 1);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 4; ++i)
                mesh.SetNode(i + 4 * j, 10.0 * i, 10.0 * j, 1, j == 1 && i == 2 ? mesh.GetInactiveCode() : 0);
        mesh.BuildElements();
        fields.Setup(L"m", 0, 4, 3, 1);
        fields.AddScalarField(L"Water Surface", 1, 4, 3, 1, 2.0);
        fields.AddScalarField(L"U Velocity (x)", 2, 4, 3, 1, 0.5);
    }
};

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::WriteSeed(*argc, *argv, "2\r\n1 0 0 30 20\r\n2 -5 5 15 5\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Case c;
    const probe::StationFile stations =
        probe::ParseStationFile(std::string_view(reinterpret_cast<const char*>(data), size));
    // A bounded report: the fuzzer's sections, not its section count, decide the work.
    if (stations.sections.size() <= 64)
        probe::WriteStationReport(orva::Widen(orva::fuzz::InFolder("report.txt")), stations, L"stations.txt",
                                  probe::ReportContext{c.globals, c.mesh, &c.fields, 1, 1});
    return 0;
}
