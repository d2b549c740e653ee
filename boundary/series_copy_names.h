#pragma once
// The name under which a boundary page keeps the copy of a series file in the case folder,
// made from the string's 0-based index range written 1-based.
#include <string>

class CWHBndNodeString;

enum class BoundarySide { Inlet, Outlet, Coast };

// "Inlet_I=1_10_At J=5.dhg" for a string from i = 0 to 9 along j = 4; a string along a J
// line (equal I indices, also an explicit node list) gives "..._J=j1_j2_At I=i". Empty when
// the range lies along neither kind of line. `extension` includes its dot.
std::wstring SeriesCopyName(BoundarySide side, const CWHBndNodeString& string, const std::wstring& extension);
