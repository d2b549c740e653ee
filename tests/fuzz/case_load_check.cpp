// Checks a fuzzed case before its load as opening a project or a mesh does (CheckCaseLoad):
// the mesh file read whole, the case's ".model" file, the 3D level file (".fuz") against the
// mesh's layers and the bed file (".bed") against the mesh's active nodes. The input is cut at
// "@@\n" into the ".geo", ".model", ".fuz" and ".bed" files; an empty part makes no file. The
// first byte turns the vertical levels off when odd. The seed is the small mesh of 3 x 3 nodes
// with the bed file the manager's own writer makes for it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "datastore/geo_mesh_reader.h"
#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "playback/case_load_check.h"
#include "tests/fuzz/fuzz_case.h"

namespace {

const char* const kSuffixes[] = {".geo", ".model", ".fuz", ".bed"};

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string bed;
    {
        orva::fuzz::FuzzCase c;
        orva::fuzz::WriteFile(orva::fuzz::CaseFile(".geo"), orva::fuzz::kSmallMesh);
        c.LoadMesh();
        c.manager.SaveBedFile(orva::Widen(orva::fuzz::CaseFile(".bed")), c.global->m_projectKey);
        bed = orva::fuzz::ReadFile(orva::fuzz::CaseFile(".bed"));
    }
    const std::string levels = "0 0.5 1\n0 0.5 1\n";
    orva::fuzz::WriteSeed(*argc, *argv,
                          std::string(1, '\0') + orva::fuzz::Join({orva::fuzz::kSmallMesh, "6\n", levels, bed}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto parts = orva::fuzz::Split(data + 1, size - 1, 4);
    const std::string folder = orva::fuzz::InFolder("proj_Case-1");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    orva::MakeDirectories(folder);
    for (std::size_t k = 0; k < 4; ++k)
        if (!parts[k].empty())
            orva::fuzz::WriteFile(orva::JoinPath(folder, std::string("proj") + kSuffixes[k]), parts[k]);

    CGlobalDataOwner global;
    global->m_projectKey = orva::Widen(orva::fuzz::InFolder("proj"));
    global->m_useVerticalLevels = (data[0] & 1) ? 0 : 1;
    CaseFiles files;
    files.folder = orva::Widen(folder);
    files.projectName = L"proj";
    CheckCaseLoad(orva::Widen(orva::JoinPath(folder, "proj.geo")), files, global.Get());
    // A passed check holds its parse for the load that follows; nothing loads here.
    DropCheckedGeoMesh();
    return 0;
}
