// Loads a small valid case mesh whose side files are fuzzed: the input is split at "@@\n"
// into the coastal structure index "_IBW.DAT", the bed temperature ".thermal_bed" and the
// chemical samples of the bed ".ch_bed" and of the water ".ch_ini". The seed holds the
// files the manager's own writers make for that mesh.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "parameters/parameter_record.h"
#include "tests/fuzz/fuzz_case.h"

namespace {

using orva::fuzz::CaseFile;

const char* kSides[] = {"_IBW.DAT", ".thermal_bed", ".ch_bed", ".ch_ini"};

// The case with its parameter record, which the chemical samples go to.
struct SideCase : orva::fuzz::FuzzCase {
    SideCase()
    {
        manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
        manager.m_parameters->m_caseFolder = orva::Widen(orva::fuzz::InFolder("proj_Case-1"));
        manager.m_parameters->m_fileStem = L"proj";
    }
};

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::vector<std::string> parts;
    {
        SideCase c;
        orva::fuzz::WriteFile(CaseFile(".geo"), orva::fuzz::kSmallMesh);
        c.LoadMesh();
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
    SideCase c;
    c.LoadMesh();
    // Read again over the loaded mesh, as a case switch does.
    c.manager.ReadCoastalStructureIndex();
    c.manager.ReadBedTemperature();
    c.manager.ReadChemicalSamples(orva::Widen(CaseFile(".ch_bed")), orva::Widen(CaseFile(".ch_ini")));
    return 0;
}
