// Loads a case from fuzzed files: the input is split at "@@\n" into the mesh file, its
// level file, the bed file and the bank-line file; an odd input size sets the 3D model kind
// so that the level file is read too. The seed is a small mesh with an inactive node and
// the bed and bank-line files the manager's own writers make for it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

const char* kSuffixes[] = {".geo", ".fuz", ".bed", ".bank_line"};

std::string Stem() { return orva::fuzz::InFolder("proj_Case-1/proj"); }

struct Case {
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
    explicit Case(int modelKind)
    {
        global->m_projectKey = orva::Widen(orva::fuzz::InFolder("proj"));
        global->m_modelKind = modelKind;
        warehouse.AddDataSet(global->m_projectKey, 0);
        manager.SetWarehouse(&warehouse);
        manager.m_caseFileStem = L"proj";
    }
    void Load() { manager.ReadGeoMesh(orva::Widen(Stem() + ".geo"), global->m_projectKey); }
};

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::MakeDirectories(orva::fuzz::InFolder("proj_Case-1"));
    orva::fuzz::WriteFile(Stem() + ".geo",
                          "3\t3\n"
                          "0\t0\t1\t0.5\t0\t0.03\n10\t0\t1\t0.6\t0\t0.03\n20\t0\t1\t0.7\t0\t0.03\n"
                          "0\t10\t1\t0.5\t0\t0.03\n10\t10\t1\t0.4\t0\t0.03\n20\t10\t1\t0.7\t0\t0.03\n"
                          "0\t20\t1\t0.5\t0\t0.03\n10\t20\t1\t0.6\t-10000\t0.03\n20\t20\t1\t0.7\t0\t0.03\n");
    std::vector<std::string> parts;
    {
        Case c(0);
        c.Load();
        c.manager.WriteGeoMesh(orva::Widen(Stem() + ".geo"));
        c.manager.SaveBedFile(orva::Widen(Stem() + ".bed"), c.global->m_projectKey);
        c.manager.WriteInternalBankLine();
        for (const char* suffix : kSuffixes)
            parts.push_back(orva::fuzz::ReadFile(Stem() + suffix));
    }
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::Join(parts));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = orva::fuzz::Split(data, size, 4);
    for (std::size_t k = 0; k < 4; ++k)
        orva::fuzz::WriteFile(Stem() + kSuffixes[k], parts[k]);
    Case c((size & 1) ? 6 : 0);
    c.Load();
    // A second load over the first replaces it in place.
    c.Load();
    return 0;
}
