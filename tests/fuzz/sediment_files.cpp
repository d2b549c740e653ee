// Loads a fuzzed bed file and sediment result on a small mesh, saves the fields back and
// resets the file's time; then opens a fuzzed sediment history with its flow history,
// reads and exports frames under every range mode, runs the node check and the history
// exports, and extracts the monitor points. The first byte gives the mesh's I and J (1 to
// 4 each), the next two mark its inactive nodes and the next the transport mode; the rest
// is ".bed", ".sdm", ".sed", ".his", ".sel" and ".mon", separated by "@@\n". The seed is a
// one-node case of one class and three layers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/binary_reader.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr std::size_t kMeshBytes = 4;

std::string CaseFile(const char* name) { return orva::fuzz::InFolder(std::string("proj_Case-1/") + name); }

std::string SedimentFrame(double time)
{
    orva::BinaryBuffer b;
    b.WriteDouble(time);
    b.WriteInt32(3);
    b.WriteFloat(0.05f);
    b.WriteInt32(3);
    b.WriteInt32(1);
    for (int k = 1; k <= 3; ++k) {
        for (int v : {1, 1, 1, k})
            b.WriteInt32(v);
        b.WriteFloat(0.1f);
        b.WriteFloat(1.0f);
    }
    for (int v : {1, 1, 1})
        b.WriteInt32(v);
    for (float v : {0.002f, 0.01f, 0.01f})
        b.WriteFloat(v);
    for (int r = 0; r < 4; ++r) {
        for (int v : {1, 1, 1})
            b.WriteInt32(v);
        b.WriteFloat(0.5f);
        b.WriteFloat(0.5f);
    }
    return b.Data();
}

std::string FlowFrame(double time)
{
    orva::BinaryBuffer b;
    b.WriteDouble(time);
    b.WriteDouble(0.5);
    for (int v : {1, 1, 1, 1})
        b.WriteInt32(v);
    const float values[] = {0.5f, 0.1f, 0.01f, 2.0f, 1.0f, 0.2f, 0.3f, 0.0f};
    b.WriteFloats(values, 8);
    return b.Data();
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::MakeDirectories(orva::fuzz::InFolder("proj_Case-1"));
    std::string seed = {0, 0, 0, 3};
    const std::string sep(orva::fuzz::kSeparator);
    seed += "1\t3\n0.05\n1\n1\t0.4\t1\t\n1\t1\t1\t-1\t1\n1\t0.1\t1\n2\t0.1\t1\n3\t0.1\t1\n1\t1\t0\n" + sep;
    seed += "100\n3\n0.05\t3\t1\n1\t1\t1\t1\t0.1\n1\t\n1\t1\t1\t2\t0.1\n0\t\n1\t1\t1\t3\t0.1\n0\t\n"
            "1\t1\t1\t0.002\t0.01\n0\t\n1\t1\t1\t0.5\n0.5\t\n1\t1\t1\t0.1\n0\t\n1\t1\t1\t0.3\n0.3\t\n1\t1\t1\t0.1\n0\t\n" +
            sep;
    seed += SedimentFrame(100) + SedimentFrame(460) + sep;
    seed += FlowFrame(0) + FlowFrame(400) + FlowFrame(500) + sep;
    seed += "1\n0\n" + sep + "1\n1 1\n";
    orva::fuzz::WriteSeed(*argc, *argv, seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kMeshBytes)
        return 0;
    const int ni = 1 + (data[0] & 3), nj = 1 + ((data[0] >> 2) & 3);
    const auto parts = orva::fuzz::Split(data + kMeshBytes, size - kMeshBytes, 6);
    const char* names[] = {"proj.bed", "proj_Run-1(0).sdm", "proj.sed", "proj.his", "proj.sel", "proj.mon"};
    for (std::size_t k = 0; k < 6; ++k)
        orva::fuzz::WriteFile(CaseFile(names[k]), parts[k]);

    CGlobalDataOwner global;
    global->m_projectKey = orva::Widen(orva::fuzz::InFolder("proj"));
    global->m_caseName = L"Case-1";
    global->m_sedimentTransportMode = data[3] % 8;
    global->m_modelKind = (data[0] & 0x80) ? 7 : 0;
    CWareHouse warehouse;
    CWHDataSet* set = warehouse.AddDataSet(global->m_projectKey, 0);
    set->AddStructuredMesh(global->m_projectKey, 0, ni, nj, 1);
    set->AddFieldSet(global->m_projectKey, 0, ni, nj, 1);
    CFFOrva2d_eem manager;
    manager.SetWarehouse(&warehouse);
    manager.m_caseFileStem = L"proj";
    manager.m_meshName = global->m_projectKey;
    manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
    manager.m_mesh = set->GetStructuredMesh(global->m_projectKey);
    manager.m_fieldSet = set->GetFieldSet(global->m_projectKey);
    manager.m_ni = ni;
    manager.m_nj = nj;
    manager.m_fieldSet->AddScalarField(L"Initial Bed Elevation", 0, ni, nj, 1);
    const int types = data[1] | (data[2] << 8);
    for (int k = 0; k < ni * nj; ++k)
        manager.m_mesh->SetNode(k, 10.0 * (k % ni), 10.0 * (k / ni), 0, (types >> k) & 1 ? -10000 : (k % 3 ? 0 : -20000));

    const std::wstring sdm = orva::Widen(CaseFile(names[1]));
    if (manager.LoadSedimentResults(sdm))
        manager.SaveSedimentResults(orva::Widen(CaseFile("saved.sdm")), global->m_projectKey, 0);
    manager.SaveSedimentResults(sdm, L"", 1);

    const std::wstring sed = orva::Widen(CaseFile(names[2]));
    manager.CheckSedimentHistoryNodes(ni, nj, sed);
    manager.OpenSedimentHistory(sed, global->m_projectKey);
    const int frames = manager.History(kSedimentHistory).m_frameCount;
    const std::wstring out = orva::Widen(CaseFile("frame.sdm"));
    for (int mode = 0; mode < 3; ++mode)
        for (int f : {frames, 1, frames + 1, frames / 2})
            manager.ReadSedimentHistoryFrame(0, f, out, mode, 0.0, 5.0);
    manager.ReadSedimentHistoryFrame(1, frames, out, 0, 0.0, 0.0);
    manager.ExportSedimentHistory(orva::Widen(CaseFile("export.txt")));
    manager.ExtractSedimentHistoryPoints(orva::Widen(CaseFile("points.txt")));
    manager.ExportFlowHistory(orva::Widen(CaseFile("flow.txt")));
    manager.ExtractMonitorPoints(orva::Widen(CaseFile(names[3])));
    // The exported frame loads as a result file.
    manager.LoadSedimentResults(out);
    return 0;
}
