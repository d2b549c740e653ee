/*
 * Forms the sheet's caption; a side that is neither inlet nor outlet is worded as a coast.
 */
#include "boundary/boundary_sheet_request.h"

std::wstring BoundarySheetRequest::CaptionOf(int side, const std::wstring& caseName)
{
    const wchar_t* word = side == kInlet ? L"Inlet" : side == kOutlet ? L"Outlet" : L"Coast";
    return std::wstring(word) + L" B.C.---" + caseName;
}
