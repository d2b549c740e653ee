/*
 * Builds the text of a grid file in memory, asking the caller's function for one value per cell,
 * row by row from the top.
 */
#include "tests/support/ascii_grid_files.h"

#include <cstdio>

namespace orva::test {

namespace {

void AppendNumber(std::string& out, const char* label, double value)
{
    char text[64];
    // Ten significant digits are kept: 1234567.8912 is written as 1234567.891.
    std::snprintf(text, sizeof text, "%s%.10g", label, value);
    out += text;
}

}

std::string AsciiGridText(const AsciiGridHeader& h, const GridValueFn& value)
{
    std::string out = "ncols " + std::to_string(h.columns) + "\nnrows " + std::to_string(h.rows) + "\n";
    AppendNumber(out, "xllcorner ", h.xllcorner);
    AppendNumber(out, "\nyllcorner ", h.yllcorner);
    AppendNumber(out, "\ncellsize ", h.cellSize);
    AppendNumber(out, "\nNODATA_value ", h.noData);
    out += "\n";
    // Eight characters a cell is only an estimate; the cast comes first so that the product is not
    // computed in int.
    out.reserve(out.size() + static_cast<std::size_t>(h.columns) * h.rows * 8);
    for (int r = 0; r < h.rows; ++r) {
        for (int c = 0; c < h.columns; ++c) {
            const std::optional<double> v = value(c, r);
            AppendNumber(out, c == 0 ? "" : " ", v ? *v : h.noData);
        }
        out += "\n";
    }
    return out;
}

}
