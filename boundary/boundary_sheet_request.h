#pragma once
// What a caller hands the dialog seam to run the boundary-condition sheet modally on one
// node string: the sheet's arguments. The program's runner (boundary/ui/ps_inlet_bc.h) shows
// the real sheet; command tests script the user on the string instead.
#include <string>

class CFFOrva2d_eem;
class CWHBndNodeString;

struct BoundarySheetRequest {
    static constexpr int kInlet = 0, kOutlet = 1, kCoast = 2;

    std::wstring caption;  // "Inlet B.C.---", "Outlet B.C.---" or "Coast B.C.---" and the case
    CWHBndNodeString* string = nullptr;
    CFFOrva2d_eem* manager = nullptr;
    int side = kInlet;
    int modelKind = 0;

    // The caller's caption of a side.
    static std::wstring CaptionOf(int side, const std::wstring& caseName);
};
