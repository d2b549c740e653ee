// The bounding mesh of a DEM: a 2 x 2 mesh file whose corners enclose the grid's cells
// that hold data, so that a project can be made around a grid alone.
#include <algorithm>

#include "datastore/case_data.h"
#include "datastore/progress_bar.h"
#include "datastore/terrain_inputs.h"
#include "platform/atomic_file.h"
#include "platform/mapped_file.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/seams.h"

namespace {

void RefuseGrid(const std::wstring& text)
{
    orva::ShowMessage(text, L"ORVA_GUI-Error", orva::MessageIcon::Warning);
}

// Writes one node line: x, y, a constant 1, z, -20000 and 0.025, separated by tabs. All but the
// -20000 have eight decimals.
void AppendCorner(std::string& out, double x, double y, double z)
{
    for (double v : {x, y, 1.0, z}) {
        orva::AppendFixed(out, v, 8);
        out += '\t';
    }
    out += "-20000\t";
    orva::AppendFixed(out, 0.025, 8);
    out += '\n';
}

}

// Scans the grid once, keeping only the extent and value range of the cells with data, then writes
// four corner nodes from them. Each failure shows its message and returns false.
bool CFFOrva2d_eem::WriteDemBoundingMesh(const std::wstring& meshPath, const std::wstring& demPath)
{
    AsciiGrid grid;
    // The extent of the cells with data, by their rows and columns.
    long long firstRow = -1, lastRow = -1, firstColumn = -1, lastColumn = -1;
    double zMin = 1e20, zMax = -1e20;
    {
        // The block ends the mapping of the grid file before the mesh file is written.
        orva::MappedFile text;
        if (!text.Open(orva::Narrow(demPath))) {
            RefuseGrid(CannotOpenText(demPath));
            return false;
        }
        CProgressBar progress(L"Initializing...", 1);
        std::wstring error;
        long long columns = 0;
        double noData = 0;
        const auto each = [&](std::size_t k, double v) {
            // Relies on the scan having filled the grid's header fields before it passes on the
            // first value.
            if (k == 0) {
                columns = grid.columns;
                noData = grid.noData;
            }
            if (v == noData)
                return;
            // Values are numbered row by row from the top: with 3 columns, k = 7 is row 2, column
            // 1.
            const long long row = static_cast<long long>(k) / columns, column = static_cast<long long>(k) % columns;
            if (firstRow < 0) {
                firstRow = lastRow = row;
                firstColumn = lastColumn = column;
            }
            // Because k rises, the latest row with data is also the lowest, and firstRow needs
            // setting only once; columns need a real minimum and maximum.
            lastRow = row;
            firstColumn = std::min(firstColumn, column);
            lastColumn = std::max(lastColumn, column);
            if (v < zMin)
                zMin = v;
            if (v > zMax)
                zMax = v;
        };
        const bool scanned = ScanAsciiGrid(text.Text(), grid, each, error);
        // A text spoilt under the read is refused for that, whatever the scan made of it.
        const std::wstring fault = text.ReadFault();
        if (!scanned || !fault.empty()) {
            RefuseGrid(CannotLoadText(demPath, fault.empty() ? error : fault));
            return false;
        }
    }
    // Written as a negation so that a NaN is refused too.
    if (!(grid.cellSize > 0)) {
        RefuseGrid(CannotLoadText(demPath, L"Line 5: the cell size must be a positive number."));
        return false;
    }
    if (firstRow < 0) {
        RefuseGrid(CannotLoadText(demPath, L"The grid holds no cell with data."));
        return false;
    }
    const double xMin = grid.xLowerLeft + static_cast<double>(firstColumn) * grid.cellSize;
    const double xMax = grid.xLowerLeft + static_cast<double>(lastColumn) * grid.cellSize;
    // Rows count down from the top but y grows upwards. With 10 rows, a cell size of 5 and a lower
    // edge value of 100, firstRow 2 gives yMax = 100 + 7 * 5 = 135.
    const double yMin = grid.yLowerLeft + static_cast<double>(grid.rows - 1 - lastRow) * grid.cellSize;
    const double yMax = grid.yLowerLeft + static_cast<double>(grid.rows - 1 - firstRow) * grid.cellSize;

    std::string out = "2\t2\n";
    // Nodes go down the left side, then down the right. The upper ones take zMin and the lower
    // ones zMax, so the mesh spans the grid's value range without following its terrain.
    AppendCorner(out, xMin, yMax, zMin);
    AppendCorner(out, xMin, yMin, zMax);
    AppendCorner(out, xMax, yMax, zMin);
    AppendCorner(out, xMax, yMin, zMax);
    std::string reason;
    if (!orva::WriteFileAtomically(orva::Narrow(meshPath), out, nullptr, &reason)) {
        orva::ShowMessage(orva::WriteFailureText(L"The \".geo\" file may be write protected or used by other application.",
                                                 meshPath, reason),
                          L"ORVA_GUI-File Save Error", orva::MessageIcon::Warning);
        return false;
    }
    // Set only once the mesh file is written, so a failure leaves the earlier cell size in place.
    m_demCellSize = grid.cellSize;
    return true;
}
