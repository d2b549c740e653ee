#pragma once
// The boundary strings of set 0 and their companion strings in the constituent sets,
// which belong to a boundary string by an equal index range.
class CGlobalData;
class CWHBndNodeString;
class CWHBndNodeStringSet;
class CWHDataSet;

namespace boundary {

// The companion sets, in the order the readers and the deletion visit them.
inline constexpr const wchar_t* kCompanionSets[] = {L"WQBNDSTRING", L"CHBNDSTRING", L"CSBNDSTRING", L"THBNDSTRING"};

// A new string at the head of the set with the boundary defaults: value -99999 (not
// given) and angle 0.
CWHBndNodeString* AddBoundaryString(CWHBndNodeStringSet& set);

// Removes every string with that index range from the four companion sets that exist.
void RemoveCompanionStrings(CWHDataSet& dataSet, int i1, int j1, int i2, int j2);

// Gives the set a string with that index range unless it has one.
void EnsureCompanionString(CWHBndNodeStringSet& set, int i1, int j1, int i2, int j2);

// The shared bed-load and suspended-load boundary file names made those of the last
// strings of `strings` (file order) whose sediment condition carries one; empty when none
// does, or without strings. The checks of a run and the wizard read them, so they must
// follow the case's strings as they now are: a read, an edit, a deletion.
void RecordSedimentBoundaryFiles(const CWHBndNodeStringSet* strings, CGlobalData& global);

}
