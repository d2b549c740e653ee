// Reads fuzzed boundary files into a 10 x 10 case: the first byte chooses the reader (the
// ".nsg" file, which may relocate strings, rewrite itself and compile; the ".subdomain"
// file followed by the window writer; or the three kinds of series files as the compile
// reads them), the rest is the file. Questions get the quiet default answer (No).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unistd.h>

#include "boundary/boundary_series_file.h"
#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/warehouse.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"

namespace {

const std::string& Folder()
{
    static const std::string folder = [] {
        std::string pattern = orva::JoinPath(orva::TempFolder(), "orva_fuzz_boundary_XXXXXX");
        if (!mkdtemp(pattern.data()))
            std::abort();
        orva::MakeDirectories(orva::JoinPath(pattern, "proj_Case-1"));
        std::string geo = "10\t10\n";
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 10; ++i) {
                const bool rim = i == 0 || j == 0 || i == 9 || j == 9;
                geo += std::to_string(10 * i) + "\t" + std::to_string(10 * j) + "\t5\t1\t" + (rim ? "-20000" : "0") +
                       "\t0.03\n";
            }
        orva::WriteFileAtomically(orva::JoinPath(pattern, "proj_Case-1/proj.geo"), geo);
        orva::WriteFileAtomically(orva::JoinPath(pattern, "proj_Case-1/q.dhg"), "2\n0 1\n1 2\n");
        return pattern;
    }();
    return folder;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int mode = data[0] % 3;
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (mode == 2) {
        for (auto kind : {boundary::SeriesKind::Inflow, boundary::SeriesKind::WaterLevel, boundary::SeriesKind::Sediment}) {
            boundary::SeriesTable table;
            std::wstring reason;
            boundary::ParseSeriesFile(file, kind, table, reason);
        }
        return 0;
    }

    const std::string stem = orva::JoinPath(Folder(), "proj_Case-1/proj");
    CGlobalDataOwner global;
    global->m_projectKey = orva::Widen(orva::JoinPath(Folder(), "proj"));
    global->m_modelKind = (data[0] / 3) % 2 ? 7 : 0;
    CWareHouse warehouse;
    warehouse.AddDataSet(global->m_projectKey, 0);
    CFFOrva2d_eem manager;
    manager.SetName(global->m_projectKey);
    manager.SetWarehouse(&warehouse);
    manager.m_caseFileStem = L"proj";
    manager.ReadGeoMesh(orva::Widen(stem + ".geo"), global->m_projectKey);
    if (mode == 0) {
        orva::WriteFileAtomically(stem + ".nsg", file);
        if (manager.ReadBoundaryConditions(orva::Widen(stem + ".nsg")))
            manager.CompileBoundaryInputs(orva::Widen(stem + ".bnd"));
    } else {
        orva::WriteFileAtomically(stem + ".subdomain", file);
        manager.ReadSubdomainFile(orva::Widen(stem + ".subdomain"));
        // A few windows exercise the writer; each one is a folder of copies.
        if (manager.m_subdomainStrings && manager.m_subdomainStrings->GetStringCount() <= 3)
            manager.CreateLocalMeshCases(orva::Widen(stem + ".subdomain2"));
    }
    return 0;
}
