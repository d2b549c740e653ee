// Loads a case from fuzzed files: the input is split at "@@\n" into the mesh file, its
// level file, the bed file and the bank-line file; the 3D model kind is set so that the
// level file is read too.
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

namespace {

const std::string& Folder()
{
    static const std::string folder = [] {
        std::string pattern = orva::JoinPath(orva::TempFolder(), "orva_fuzz_geo_XXXXXX");
        if (!mkdtemp(pattern.data()))
            std::abort();
        orva::MakeDirectories(orva::JoinPath(pattern, "proj_Case-1"));
        return pattern;
    }();
    return folder;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const char* suffixes[] = {".geo", ".fuz", ".bed", ".bank_line"};
    const std::string stem = orva::JoinPath(Folder(), "proj_Case-1/proj");
    for (const char* suffix : suffixes) {
        const std::size_t cut = input.find("@@\n");
        const std::string_view part = input.substr(0, cut);
        orva::WriteFileAtomically(stem + suffix, part);
        input = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 3);
    }

    CGlobalDataOwner global;
    global->m_projectKey = orva::Widen(orva::JoinPath(Folder(), "proj"));
    global->m_modelKind = (size & 1) ? 6 : 0;
    CWareHouse warehouse;
    warehouse.AddDataSet(global->m_projectKey, 0);
    CFFOrva2d_eem manager;
    manager.SetWarehouse(&warehouse);
    manager.m_caseFileStem = L"proj";
    manager.ReadGeoMesh(orva::Widen(stem + ".geo"), global->m_projectKey);
    // A second load over the first replaces it in place.
    manager.ReadGeoMesh(orva::Widen(stem + ".geo"), global->m_projectKey);
    return 0;
}
