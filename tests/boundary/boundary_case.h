/*
 * Builds by hand the state the boundary pages work on, with no geometry file read. The constructor
 * registers a data set under the project key, adds five named sets, then points the manager at the
 * warehouse and at those sets, so each step relies on the one before. A test adds strings to a set
 * by name, runs code against the manager, and then checks the strings, the files in the case
 * folder and the recorded messages.
 */
#pragma once
// A case of a 10 x 6 mesh with the node-string sets a geometry load creates, in a fresh
// folder "<tmp>/reach_Case-1" with the project key "<tmp>/reach", and the message seam
// scripted.
#include <initializer_list>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "tests/support/temp_folder.h"

namespace orva::test {

class NodeStringSetCase {
public:
    static constexpr int kNi = 10;
    static constexpr int kNj = 6;

    NodeStringSetCase()
    {
        global->m_projectKey = Widen(folder / "reach");
        dataSet = warehouse.AddDataSet(global->m_projectKey, 0);
        struct NamedSet {
            const wchar_t* name;
            int id;
        };
        for (NamedSet s : {NamedSet{L"reach", 0}, NamedSet{L"WQBNDSTRING", 1}, NamedSet{L"CHBNDSTRING", 2},
                           NamedSet{L"THBNDSTRING", 10}, NamedSet{L"CSBNDSTRING", 5}})
            dataSet->AddNodeStringSet(s.name, s.id);
        manager.SetWarehouse(&warehouse);
        manager.m_ni = kNi;
        manager.m_nj = kNj;
        manager.m_boundaryStrings = dataSet->GetNodeStringSet(L"reach");
        manager.m_wqStrings = Set(L"WQBNDSTRING");
        manager.m_chStrings = Set(L"CHBNDSTRING");
        manager.m_csBoundaryStrings = Set(L"CSBNDSTRING");
        manager.m_thBoundaryStrings = Set(L"THBNDSTRING");
        // Leaves the case folder in place before a test copies or writes anything into it.
        folder.WriteFile("reach_Case-1/.keep", "");
    }

    CWHBndNodeStringSet* Set(const wchar_t* name) { return dataSet->GetNodeStringSet(name); }

    // Adds a string (0-based range) at the head of a set.
    CWHBndNodeString* Add(const wchar_t* set, int i1, int j1, int i2, int j2, int kind = 0, int flowType = 0)
    {
        // The set's pointer is used unchecked, so the name has to be one of those the constructor
        // added.
        CWHBndNodeString* s = Set(set)->AddString();
        s->SetIndexRange(i1, j1, i2, j2);
        s->m_kind = kind;
        s->m_flowType = flowType;
        return s;
    }

    static CWHScalarField* Series(CWHBndNodeString& s, const std::wstring& name, int id, std::vector<double> values)
    {
        CWHScalarField* f = s.m_series->AddScalarSeries(name, id, static_cast<int>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            f->SetValue(static_cast<int>(i), values[i]);
        return f;
    }

    // A missing field gives an empty vector, so a comparison with expected numbers fails instead
    // of crashing; an empty series looks the same.
    static std::vector<double> Values(CWHBndNodeString& s, const std::wstring& name)
    {
        CWHScalarField* f = s.m_series->GetScalarField(name);
        return f ? f->Values() : std::vector<double>{};
    }

    std::string CaseFile(const std::string& extension) const { return folder / ("reach_Case-1/reach" + extension); }
    std::wstring CaseFileW(const std::string& extension) const { return Widen(CaseFile(extension)); }
    std::wstring NsgPath() const { return CaseFileW(".nsg"); }
    std::string Read(const std::string& extension) const { return folder.ReadFile("reach_Case-1/reach" + extension); }
    void Put(const std::string& extension, const std::string& content) const
    {
        folder.WriteFile("reach_Case-1/reach" + extension, content);
    }

    std::vector<std::wstring> Messages() const { return seams.messageBox.Texts(); }

    // Members are destroyed in reverse order: the manager goes before the warehouse it points to,
    // and the folder goes last.
    TempFolder folder;
    CGlobalDataOwner global;
    ScopedScriptedSeams seams;
    CWareHouse warehouse;
    CWHDataSet* dataSet = nullptr;
    CFFOrva2d_eem manager;
};

}
