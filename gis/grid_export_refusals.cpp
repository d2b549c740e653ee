/*
 * Words and shows the reasons for which a grid export is turned down. The two checks show their
 * own message and return false, so a caller only has to stop; NotEnoughMemoryText just builds its
 * text, which the caller passes to RefuseGridExport.
 */
#include "gis/grid_export_refusals.h"

#include "gis/exported_variable.h"
#include "gis/grid_candidates.h"
#include "platform/number_format.h"
#include "platform/seams.h"

namespace gis {

namespace {

std::wstring Megabytes(std::uint64_t bytes)
{
    // Rounds up, so that a small need never reads as 0 MB: 1,048,577 bytes give 2.
    return std::to_wstring((bytes + (std::uint64_t{1} << 20) - 1) >> 20);
}

std::wstring Cells(const RasterGrid& grid)
{
    return std::to_wstring(grid.columns) + L" x " + std::to_wstring(grid.rows) + L" cells";
}

}

void RefuseGridExport(const std::wstring& text)
{
    orva::ShowMessage(text, kExportErrorCaption, orva::MessageIcon::Warning);
}

bool PlaceExportGrid(const CWHStructuredMesh& mesh, double cellSize, const wchar_t* what, RasterGrid& grid)
{
    switch (MakeRasterGrid(mesh, cellSize, grid)) {
    case RasterGridResult::kOk: return true;
    case RasterGridResult::kNoNodes: RefuseGridExport(L"The current mesh has no node that is not inactive!"); return false;
    case RasterGridResult::kBadCellSize: RefuseGridExport(L"The cell size must be a positive number!"); return false;
    // Leaves the switch for the message below, which needs the cell size put into it.
    case RasterGridResult::kTooLarge: break;
    }
    RefuseGridExport(std::wstring(L"A ") + what + L" of cell size " + orva::Widen(orva::FormatDefault(cellSize)) +
                     L" over the current mesh has too many cells to be written!");
    return false;
}

bool SearchTableFits(const RasterGrid& grid, const wchar_t* what)
{
    std::uint64_t bytes = 0, limit = 0;
    if (CGridCandidates::Fits(grid, bytes, limit))
        return true;
    // Zero bytes means the size overflowed, so words replace the number. The limit is a quarter of
    // the memory, hence the times four.
    RefuseGridExport(std::wstring(L"A ") + what + L" of " + Cells(grid) + L" needs " +
                     (bytes ? Megabytes(bytes) + L" MB" : std::wstring(L"more memory than can be counted")) +
                     L" for its search, more than a quarter of the memory of this machine (" + Megabytes(limit * 4) +
                     L" MB).\nPlease choose a larger cell size.");
    return false;
}

std::wstring NotEnoughMemoryText(const RasterGrid& grid, const wchar_t* what)
{
    return std::wstring(L"There is not enough memory to export a ") + what + L" of " + Cells(grid) +
           L".\nPlease choose a larger cell size.";
}

}
