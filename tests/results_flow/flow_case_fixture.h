/*
 * Wires a case data manager by hand to a mesh and a field set held in a warehouse, without reading
 * a mesh file. A test sets node types first, then passes Nodes() to the generator so that the
 * files it writes match the mesh, and lets the manager read or export them. Field() and Value()
 * then look at what was loaded, Lines() at what was written. A type changed after Nodes() was
 * called does not reach the copy already taken.
 */
#pragma once
// A case of an I x J mesh made in memory (data set 0 named after the project key
// "<tmp>/proj", case folder "<tmp>/proj_Case-1"), with its case data manager, for the
// flow result and history tests. The files the model writes come from the generator.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "platform/text_reader.h"
#include "tests/support/result_files.h"
#include "tests/support/temp_folder.h"

class FlowCase {
public:
    FlowCase(int ni, int nj)
    {
        global->m_projectKey = orva::Widen(folder / "proj");
        global->m_caseName = L"Case-1";
        CWHDataSet* data = warehouse.AddDataSet(global->m_projectKey, 0);
        data->AddStructuredMesh(global->m_projectKey, 0, ni, nj, 1);
        data->AddFieldSet(global->m_projectKey, 0, ni, nj, 1);
        manager.SetName(global->m_projectKey);
        manager.SetWarehouse(&warehouse);
        manager.m_caseFileStem = L"proj";
        // The manager works on the warehouse's own mesh and field set, found by the project key
        // under which both were added above.
        manager.m_meshName = global->m_projectKey;
        manager.m_mesh = data->GetStructuredMesh(global->m_projectKey);
        manager.m_fieldSet = data->GetFieldSet(global->m_projectKey);
        manager.m_ni = ni;
        manager.m_nj = nj;
        manager.m_fieldSlots.assign(CFFOrva2d_eem::kResultFieldSlotCount, nullptr);
        manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
        // A placeholder file makes the case folder exist before a test writes into it.
        folder.WriteFile("proj_Case-1/.keep", "");
        // Nodes are numbered with i running fastest, 10 apart: in a mesh 6 wide, (2, 1) is node 8
        // at x = 20, y = 10.
        for (int j = 0; j < nj; ++j)
            for (int i = 0; i < ni; ++i)
                manager.m_mesh->SetNode(i + j * ni, 10.0 * i, 10.0 * j, 0.0, 0);
    }

    void SetType(int i, int j, int type) { manager.m_mesh->SetNodeType(i + j * manager.m_ni, type); }
    // The node types of the mesh, as the generator takes them.
    orva::test::results::NodeTypes Nodes() const
    {
        orva::test::results::NodeTypes nodes =
            orva::test::results::NodeTypes::Uniform(manager.m_ni, manager.m_nj);
        for (int k = 0; k < manager.m_ni * manager.m_nj; ++k)
            nodes.types[static_cast<std::size_t>(k)] = manager.m_mesh->GetNode(k)->m_type;
        return nodes;
    }
    std::string CaseFile(const std::string& suffix) const { return folder / ("proj_Case-1/proj" + suffix); }
    std::wstring Wide(const std::string& path) const { return orva::Widen(path); }
    // Takes the whole file name, unlike CaseFile(), which puts "proj" in front: Write("proj.mon",
    // ...) and CaseFile(".mon") mean the same file.
    std::string Write(const std::string& name, const std::string& content) const
    {
        return folder.WriteFile("proj_Case-1/" + name, content);
    }
    CWHScalarField* Field(const std::wstring& name) { return manager.m_fieldSet->GetScalarField(name); }
    double Value(const std::wstring& name, int i, int j)
    {
        CWHScalarField* f = Field(name);
        // A missing field gives -999, so a comparison fails instead of crashing.
        return f ? f->GetValue(i + j * manager.m_ni) : -999.0;
    }
    // The bytes of a file and its lines (either line end).
    static std::string Read(const std::string& path)
    {
        std::string text;
        orva::ReadWholeFile(path, text);
        return text;
    }
    static std::vector<std::string> Lines(const std::string& path)
    {
        std::vector<std::string> lines;
        std::istringstream in(Read(path));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    std::vector<std::wstring> Messages() const { return seams.messageBox.Texts(); }

    // Members are destroyed in reverse order, so the manager goes before the warehouse, the
    // globals and the folder it uses.
    orva::ScopedScriptedSeams seams;
    orva::test::TempFolder folder;
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
};
