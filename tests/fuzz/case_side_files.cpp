// Loads a small valid case mesh whose side files are fuzzed: the input is split at "@@\n"
// into the coastal structure index "_IBW.DAT", the bed temperature ".thermal_bed" and the
// chemical samples of the bed ".ch_bed" and of the water ".ch_ini". The seed holds the
// files the manager's own writers make for that mesh.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

const char* kMesh =
    "3\t3\n"
    "0\t0\t1\t0.5\t0\t0.03\n10\t0\t1\t0.6\t0\t0.03\n20\t0\t1\t0.7\t0\t0.03\n"
    "0\t10\t1\t0.5\t0\t0.03\n10\t10\t1\t0.4\t0\t0.03\n20\t10\t1\t0.7\t0\t0.03\n"
    "0\t20\t1\t0.5\t0\t0.03\n10\t20\t1\t0.6\t-10000\t0.03\n20\t20\t1\t0.7\t0\t0.03\n";
const char* kSides[] = {"_IBW.DAT", ".thermal_bed", ".ch_bed", ".ch_ini"};

std::string CaseFile(const std::string& suffix) { return orva::fuzz::InFolder("proj_Case-1/proj" + suffix); }

struct Case {
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
    Case()
    {
        global->m_projectKey = orva::Widen(orva::fuzz::InFolder("proj"));
        global->m_caseName = L"Case-1";
        warehouse.AddDataSet(global->m_projectKey, 0);
        manager.SetWarehouse(&warehouse);
        manager.m_caseFileStem = L"proj";
        manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
        manager.m_parameters->m_caseFolder = orva::Widen(orva::fuzz::InFolder("proj_Case-1"));
        manager.m_parameters->m_fileStem = L"proj";
    }
    void Load() { manager.ReadGeoMesh(orva::Widen(CaseFile(".geo")), global->m_projectKey); }
};

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::MakeDirectories(orva::fuzz::InFolder("proj_Case-1"));
    orva::fuzz::WriteFile(CaseFile(".geo"), kMesh);
    std::vector<std::string> parts;
    {
        Case c;
        c.Load();
        c.manager.WriteCoastalStructureIndex();
        c.manager.WriteBedTemperature();
        c.manager.WriteChemicalSamples(orva::Widen(CaseFile(".ch_bed")), orva::Widen(CaseFile(".ch_ini")));
        for (const char* side : kSides)
            parts.push_back(orva::fuzz::ReadFile(CaseFile(side)));
    }
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::Join(parts));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = orva::fuzz::Split(data, size, 4);
    for (std::size_t k = 0; k < 4; ++k)
        orva::fuzz::WriteFile(CaseFile(kSides[k]), parts[k]);
    Case c;
    c.Load();
    // Read again over the loaded mesh, as a case switch does.
    c.manager.ReadCoastalStructureIndex();
    c.manager.ReadBedTemperature();
    c.manager.ReadChemicalSamples(orva::Widen(CaseFile(".ch_bed")), orva::Widen(CaseFile(".ch_ini")));
    return 0;
}
