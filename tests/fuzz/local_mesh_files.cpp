// Reads fuzzed local-mesh files: the window list of the case, a local case's sub-domain
// file with its stored factors and its mesh file's header, then writes the local cases of
// "Load Local Mesh" from them over a small case. The seed is a list of two windows with
// their local files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datastore/bed_sample.h"
#include "datastore/data_set.h"
#include "parameters/parameter_record.h"
#include "platform/paths.h"
#include "tests/fuzz/fuzz_case.h"
#include "tools/local_mesh_files.h"
#include "tools/local_mesh_load.h"

namespace {

constexpr const char* kFourByFour =
    "4\t4\n"
    "0\t0\t1\t0.5\t-20000\t0.03\n10\t0\t1\t0.6\t-20000\t0.03\n20\t0\t1\t0.7\t-20000\t0.03\n30\t0\t1\t0.7\t-20000\t0.03\n"
    "0\t10\t1\t0.5\t-20000\t0.03\n10\t10\t1\t0.4\t0\t0.03\n20\t10\t1\t0.7\t0\t0.03\n30\t10\t1\t0.7\t-20000\t0.03\n"
    "0\t20\t1\t0.5\t-20000\t0.03\n10\t20\t1\t0.6\t-10000\t0.03\n20\t20\t1\t0.7\t0\t0.03\n30\t20\t1\t0.7\t-20000\t0.03\n"
    "0\t30\t1\t0.5\t-20000\t0.03\n10\t30\t1\t0.6\t-20000\t0.03\n20\t30\t1\t0.7\t-20000\t0.03\n30\t30\t1\t0.7\t-20000\t0.03\n";

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::WriteSeed(*argc, *argv,
                          orva::fuzz::Join({"2\n1\t1\t4\t4\n2\t2\t3\t4\n", "-1\n1\t1\t4\t4\n3\t2\n", "7\t7\t3\n"}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = orva::fuzz::Split(data, size, 3);
    orva::fuzz::FuzzCase c;
    orva::fuzz::WriteFile(orva::fuzz::CaseFile(".geo"), kFourByFour);
    c.LoadMesh();
    CWHDataSet* set = c.warehouse.GetDataSet(0);
    if (!set || !c.manager.m_mesh)
        return 0;
    const std::string caseFolder = orva::fuzz::InFolder("proj_Case-1");
    orva::fuzz::WriteFile(orva::fuzz::CaseFile(".subdomain"), parts[0]);
    const local_mesh::WindowPaths one = local_mesh::PathsOf(caseFolder, "proj", 1);
    const local_mesh::WindowPaths two = local_mesh::PathsOf(caseFolder, "proj", 2);
    orva::MakeDirectories(one.caseFolder);
    orva::MakeDirectories(two.caseFolder);
    orva::fuzz::WriteFile(one.subdomain, parts[1]);
    orva::fuzz::WriteFile(two.geometry, parts[2]);
    local_mesh::ReadFactors(one.subdomain);
    local_mesh::ReadLayerCount(two.geometry);
    local_mesh::WindowLines(std::string(parts[0]));

    CFFOrva2d_parameters record;
    record.m_bedSamples.resize(2);
    local_mesh::LoadInputs in;
    in.mesh = c.manager.m_mesh;
    in.fields = c.manager.m_fieldSet;
    in.record = &record;
    in.caseFolder = caseFolder;
    in.base = "proj";
    in.windowCount = 2;
    in.k = 2;
    in.factors = local_mesh::ReadFactors(one.subdomain);
    in.sampleCount = 3;
    local_mesh::WriteLocalCase(in);
    return 0;
}
