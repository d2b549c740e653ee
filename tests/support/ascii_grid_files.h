#pragma once
// ESRI ASCII grids (".asc") as terrain programs export them, from a header and a value per
// point, so that the readers and the DEM import are tested against files they did not make.
#include <functional>
#include <optional>
#include <string>

namespace orva::test {

struct AsciiGridHeader {
    int columns = 0;
    int rows = 0;
    double xllcorner = 0;
    double yllcorner = 0;
    double cellSize = 1;
    double noData = -9999;
};

// The value of column `column` in row `row`, row 0 being the file's first (northern) row;
// no value writes the header's no-data value.
using GridValueFn = std::function<std::optional<double>(int column, int row)>;

// The header lines ("ncols", "nrows", "xllcorner", "yllcorner", "cellsize", "NODATA_value"),
// then the rows, values separated by blanks.
std::string AsciiGridText(const AsciiGridHeader& header, const GridValueFn& value);

}
