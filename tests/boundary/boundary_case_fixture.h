#pragma once
// A case of 10 x 10 nodes for the boundary tests: node (i, j) at (10 i, 10 j), the rim of
// boundary type, loaded through the geometry reader into "proj" / "Case-1".
#include <initializer_list>
#include <string>

#include "datastore/node_string.h"
#include "tests/datastore/geo_case_fixture.h"

inline std::string TenByTenGeo()
{
    std::string s = "10\t10\n";
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 10; ++i) {
            const bool rim = i == 0 || j == 0 || i == 9 || j == 9;
            s += std::to_string(10 * i) + "\t" + std::to_string(10 * j) + "\t5.0\t" + std::to_string(i + j) + ".0\t" +
                 (rim ? "-20000" : "0") + "\t0.03\n";
        }
    return s;
}

// What a boundary string is made of in these tests.
struct StringSpec {
    int kind = 1, flowType = 0, sedimentType = 0;
    int i1 = 0, j1 = 0, i2 = 0, j2 = 0;
    double angle = 0.0, value = -99999.0;
    int option = 0;
    std::wstring inlet{}, bed{}, suspended{}, waterLevel{};
};

class BoundaryCase : public GeoCase {
public:
    explicit BoundaryCase(int modelKind = 0)
    {
        global->m_modelKind = modelKind;
        Load(TenByTenGeo());
    }

    CWHBndNodeStringSet& Set0() { return *manager.m_boundaryStrings; }
    CWHBndNodeStringSet& SetNamed(const wchar_t* name) { return *DataSet().GetNodeStringSet(name); }
    std::wstring Nsg() const { return WideCaseFile(".nsg"); }

    // Adds the strings so that set 0 holds them in the given order, head first.
    void Strings(std::initializer_list<StringSpec> specs)
    {
        for (auto it = std::rbegin(specs); it != std::rend(specs); ++it)
            Add(*it);
    }
    CWHBndNodeString& Add(const StringSpec& p)
    {
        CWHBndNodeString& s = *Set0().AddString();
        s.SetIndexRange(p.i1, p.j1, p.i2, p.j2);
        s.SetKind(p.kind);
        s.SetFlowType(p.flowType);
        s.SetSedimentType(p.sedimentType);
        s.SetAngle(p.angle);
        s.SetValue(p.value);
        s.SetTidalEffects(p.option);
        s.SetInletSeriesFile(p.inlet);
        s.SetBedLoadFile(p.bed);
        s.SetSuspendedLoadFile(p.suspended);
        s.SetOutletSeriesFile(p.waterLevel);
        if (p.i1 >= 0) {
            s.SetStartPoint(10.0 * p.i1, 10.0 * p.j1);
            s.SetEndPoint(10.0 * p.i2, 10.0 * p.j2);
        }
        return s;
    }
};
