#pragma once
// A 3D case of 4 x 3 nodes and 3 levels with node (2, 1) inactive and (1, 1) a boundary
// node (so the mesh keeps the inactive one as it is), loaded from a generated
// ".geo" and ".fuz" by the mesh reader (so the plane elevation fields are the reader's
// own), with its case data manager, for the 3D result and history tests. The files the
// model writes come from the generator.
#include <gtest/gtest.h>

#include <string>

#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "tests/support/result_files.h"
#include "tests/support/temp_folder.h"

class Flow3DCase {
public:
    static constexpr int kI = 4, kJ = 3, kL = 3;
    static constexpr int kInactiveI = 2, kInactiveJ = 1;

    explicit Flow3DCase(int levels = kL)
    {
        global->m_projectKey = orva::Widen(folder / "proj");
        global->m_caseName = L"Case-1";
        global->m_modelKind = 6;
        warehouse.AddDataSet(global->m_projectKey, 0);
        manager.SetName(global->m_projectKey);
        manager.SetWarehouse(&warehouse);
        manager.m_caseFileStem = L"proj";
        nodes = orva::test::results::NodeTypes::Uniform(kI, kJ);
        nodes.At(kInactiveI, kInactiveJ) = orva::test::results::kInactive;
        nodes.At(1, 1) = orva::test::results::kBoundary;
        std::string geo = std::to_string(kI) + "\t" + std::to_string(kJ) + "\t" + std::to_string(levels - 1) + "\n";
        for (int j = 0; j < kJ; ++j)
            for (int i = 0; i < kI; ++i)
                geo += std::to_string(10 * i) + "\t" + std::to_string(10 * j) + "\t12\t" + std::to_string(i) + "\t" +
                       std::to_string(nodes.At(i, j)) + "\t0.03\n";
        Write(".geo", geo);
        Write(".fuz", orva::test::results::LevelFileText(nodes, levels, MeshLevels));
        manager.ReadGeoMesh(Wide(CaseFile(".geo")), global->m_projectKey);
    }

    // The level elevations of the mesh: bed i, levels i, i + 2, i + 4.
    static orva::test::results::Level3D MeshLevels(int, int i, int, int k)
    {
        return {float(i + 2 * k), 0, 0, 0, 0, 0};
    }

    std::string CaseFile(const std::string& suffix) const { return folder / ("proj_Case-1/proj" + suffix); }
    std::wstring Wide(const std::string& path) const { return orva::Widen(path); }
    std::string Write(const std::string& suffix, const std::string& content) const
    {
        return folder.WriteFile("proj_Case-1/proj" + suffix, content);
    }
    std::string Read(const std::string& suffix) const { return folder.ReadFile("proj_Case-1/proj" + suffix); }
    CWHScalarField* Field(const std::wstring& name) { return manager.m_fieldSet->GetScalarField(name); }
    CWHVectorField* Vector(const std::wstring& name) { return manager.m_fieldSet->GetVectorField(name); }
    double Value(const std::wstring& name, int index)
    {
        CWHScalarField* f = Field(name);
        return f ? f->GetValue(index) : -999.0;
    }
    std::vector<std::wstring> Messages() const { return seams.messageBox.Texts(); }

    orva::ScopedScriptedSeams seams;
    orva::test::TempFolder folder;
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
    orva::test::results::NodeTypes nodes;
};
