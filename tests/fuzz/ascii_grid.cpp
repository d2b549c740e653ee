// Reads a fuzzed ESRI ASCII grid as the DEM mesh, twice (the second replaces the first).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unistd.h>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = [] {
        std::string pattern = orva::JoinPath(orva::TempFolder(), "orva_fuzz_asc_XXXXXX");
        if (!mkdtemp(pattern.data()))
            std::abort();
        return orva::JoinPath(pattern, "grid.asc");
    }();
    orva::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(data), size));
    CGlobalDataOwner global;
    CWareHouse warehouse;
    warehouse.AddDataSet(L"proj", 0);
    CFFOrva2d_eem manager;
    manager.SetWarehouse(&warehouse);
    manager.ReadDemGrid(orva::Widen(path));
    manager.ReadDemGrid(orva::Widen(path));
    return 0;
}
