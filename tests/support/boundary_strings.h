#pragma once
// The ".nsg" text of boundary strings given by their ends, as the program writes it, for the
// tests that start on a case holding strings.
#include <string>
#include <vector>

#include "boundary/boundary_condition_file.h"
#include "datastore/node_string.h"

namespace orva::test {

// A string from node (i1, j1) to (i2, j2), 0-based: kind 1 an inlet, 2 an outlet.
struct StringEnds {
    int i1, j1, i2, j2;
    int kind, flowType;
    double value = 0.0;
};

inline std::string BoundaryStringsText(const std::wstring& setName, const std::vector<StringEnds>& strings)
{
    CWHBndNodeStringSet set;
    set.Setup(setName, 0);
    for (const StringEnds& s : strings) {
        CWHBndNodeString* string = set.AddString();
        string->SetIndexRange(s.i1, s.j1, s.i2, s.j2);
        string->SetKind(s.kind);
        string->SetFlowType(s.flowType);
        string->SetValue(s.value);
    }
    return boundary::FormatBoundaryConditionFile(set);
}

}
