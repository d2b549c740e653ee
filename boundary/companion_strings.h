#pragma once
// Companion strings: the strings of the constituent sets ("WQBNDSTRING", "CHBNDSTRING",
// "CSBNDSTRING", "THBNDSTRING") that carry the series of a boundary string. They are tied
// to it by an equal index range, never by reference.
class CFFOrva2d_eem;
class CWHBndNodeString;
class CWHBndNodeStringSet;

#include <string>

// The string of `set` with exactly this range; when there is none, an empty one is added at
// the head with that range. Null only when the set cannot give one.
CWHBndNodeString* FindOrAddCompanionString(CWHBndNodeStringSet& set, int i1, int j1, int i2, int j2);

// True when some string of `set` has the range of `string`; the set's order stays.
bool HoldsStringWithRange(const CWHBndNodeStringSet& set, const CWHBndNodeString& string);

// The node-string set of data set 0 by name, and the boundary set (id 0); null when the
// manager has no warehouse or the set does not exist.
CWHBndNodeStringSet* CaseNodeStringSet(CFFOrva2d_eem& manager, const std::wstring& name);
CWHBndNodeStringSet* CaseBoundaryStringSet(CFFOrva2d_eem& manager);
