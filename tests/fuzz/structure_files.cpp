// Reads fuzzed structure and point-discharge files into a 10 x 10 case: the input is cut
// into ".ldk", ".levee", ".weir", ".culvt" and ".pdis"; the first byte of the ".pdis" part
// chooses 2D or 3D. The readers run in the load order, then the writers and a delete at a
// node. The seed is a case with one of each structure and a discharge, written by the
// writers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "boundary/structure_files.h"
#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/scalar_field.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Each input is split into five files on disk, a fresh StructureCase reads them, loses a structure
// and a discharge, writes the files and reads its own output back. The seed takes the opposite
// path: strings built in memory go through the writers, and the files are joined into one input.
// Both paths address the files by their index in this table, so its order is also the order of the
// parts in an input.
const char* const kSuffixes[] = {".ldk", ".levee", ".weir", ".culvt", ".pdis"};

std::string Stem()
{
    return orva::fuzz::InFolder("proj_Case-1/proj");
}

struct StructureCase {
    explicit StructureCase(int modelKind)
    {
        // Runs once per process, although a case is built for every input: the mesh never changes,
        // and no suffix in the table overwrites ".geo".
        static const bool made = [] {
            orva::MakeDirectories(orva::fuzz::InFolder("proj_Case-1"));
            std::string geo = "10\t10\n";
            for (int j = 0; j < 10; ++j)
                for (int i = 0; i < 10; ++i)
                    geo += std::to_string(10 * i) + "\t" + std::to_string(10 * j) + "\t5\t1\t0\t0.03\n";
            orva::fuzz::WriteFile(Stem() + ".geo", geo);
            return true;
        }();
        (void)made;
        global->m_projectKey = orva::Widen(orva::fuzz::InFolder("proj"));
        global->m_caseName = L"Case-1";
        global->m_modelKind = modelKind;
        warehouse.AddDataSet(global->m_projectKey, 0);
        manager.SetName(global->m_projectKey);
        manager.SetWarehouse(&warehouse);
        manager.m_caseFileStem = L"proj";
        manager.ReadGeoMesh(orva::Widen(Stem() + ".geo"), global->m_projectKey);
    }
    std::wstring File(int k) const { return orva::Widen(Stem() + kSuffixes[k]); }
    // File(3) is never passed; the weir and culvert call gets the ".weir" path alone.
    void ReadAll()
    {
        manager.ReadOneLineDikeFile(File(0));
        manager.ReadLeveeBreachFile(File(1));
        manager.ReadWeirAndCulvertFiles(File(2));
        manager.ReadPointDischargeFile(File(4));
    }
    void WriteAll()
    {
        manager.WriteOneLineDikeFile(File(0));
        manager.WriteLeveeBreachFile(File(1));
        manager.WriteWeirAndCulvertFiles(File(2));
        manager.WritePointDischargeFile(File(4));
    }

    // The manager holds a pointer to the warehouse, so it is declared after it and destroyed
    // before it.
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
};

// An empty series name adds no series. Otherwise the values rise by 0.5 from 1: a length of 3
// gives 1, 1.5, 2.
CWHBndNodeString& Add(CWHBndNodeStringSet& set, int kind, int code, int i1, int j1, int i2, int j2,
                      const std::wstring& series, int length)
{
    CWHBndNodeString& s = *set.AddString();
    s.SetIndexRange(i1, j1, i2, j2);
    s.SetKind(kind);
    s.SetSedimentType(code);
    s.SetFlowType(1);
    if (!series.empty())
        if (CWHScalarField* f = s.m_series->AddScalarSeries(series, 0, length))
            for (int k = 0; k < length; ++k)
                f->SetValue(k, 0.5 * k + 1);
    return s;
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StructureCase c(6);
    CWHBndNodeStringSet& set = *c.manager.m_structureStrings;
    Add(set, boundary::kOneLineDike, 0, 2, 1, 2, 5, L"", 0);
    Add(set, boundary::kBrinkLine, 0, 1, 7, 5, 7, L"", 0);
    Add(set, boundary::kLeveeBreaching, 3, 4, 1, 5, 6, L"BreachingType_3", 9);
    Add(set, boundary::kTainterGate, 3, 6, 1, 8, 3, boundary::kBridgeInfo, 11);
    CWHBndNodeString& inlet = Add(set, boundary::kCulvertInlet, 94, 6, 5, 7, 6, boundary::kBridgeInfo, 11);
    CWHBndNodeString& outlet = Add(set, boundary::kCulvertOutlet, 95, 7, 8, 8, 9, boundary::kBridgeInfo, 11);
    // The links cross: each culvert end stores the index range of the other, so these numbers must
    // follow the ranges given to Add above.
    inlet.m_linkI1 = 7, inlet.m_linkJ1 = 8, inlet.m_linkI2 = 8, inlet.m_linkJ2 = 9;
    outlet.m_linkI1 = 6, outlet.m_linkJ1 = 5, outlet.m_linkI2 = 7, outlet.m_linkJ2 = 6;
    c.manager.AddPointDischarge(10, 10, 20, 20);
    CWHBndNodeString& d = *c.manager.m_dischargeStrings->GetHead();
    d.SetKind(-2);
    // The current count serves as the index, so each series goes after the ones already there.
    for (const wchar_t* name : {L"POINT_DIS_TIME", L"POINT_DIS_FLOW", L"POINT_DIS_LOAD"})
        d.m_series->AddScalarSeries(name, d.m_series->GetScalarCount(), 3);
    c.WriteAll();
    std::vector<std::string> parts;
    for (int k = 0; k < 5; ++k)
        parts.push_back(orva::fuzz::ReadFile(Stem() + kSuffixes[k]));
    // The set low bit makes the seed replay as kind 6, the kind it was written with.
    parts[4] = "\x01" + parts[4];
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::Join(parts));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string_view> parts = orva::fuzz::Split(data, size, 5);
    std::string_view pdis = parts[4];
    // Only the lowest bit counts: 0x01 gives 3D, the character '0' (0x30) gives 2D, as does an
    // empty part.
    const bool threeD = !pdis.empty() && (pdis[0] & 1);
    if (!pdis.empty())
        pdis.remove_prefix(1);
    // Rewritten for every input, since WriteAll left the previous input's output under the same
    // names.
    for (int k = 0; k < 4; ++k)
        orva::fuzz::WriteFile(Stem() + kSuffixes[k], parts[static_cast<std::size_t>(k)]);
    orva::fuzz::WriteFile(Stem() + kSuffixes[4], pdis);
    StructureCase c(threeD ? 6 : 0);
    c.ReadAll();
    // 60, 50 are the coordinates of mesh node i = 6, j = 5, the numbers that begin the seed's
    // inlet range.
    c.manager.DeleteHydraulicStructure(60, 50, 0);
    c.manager.DeletePointDischarge(10, 10, 0);
    c.WriteAll();
    // Reads the writers' output into a case that still holds the first read's data.
    c.ReadAll();
    return 0;
}
