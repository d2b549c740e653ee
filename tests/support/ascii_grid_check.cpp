/*
 * Runs GDAL's command-line tools on a grid file and picks the figures out of their printed text,
 * so that a test can hold its expectations against an independent reader. ReadWithGdal gathers
 * them into a GdalGrid, which ExpectGdalReadsGrid compares with the header's figures. GdalValuesAt
 * asks for values at points, while GridCells runs no tool and splits the grid's text itself.
 */
#include "tests/support/ascii_grid_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <sstream>

#include "platform/number_format.h"
#include "tests/support/tool_output.h"

namespace orva::test {

namespace {

// Sets rest to the text behind the first occurrence of key; on a miss rest keeps its former
// content, so it may be used only after a true result.
bool After(const std::string& text, const std::string& key, std::string& rest)
{
    const std::size_t at = text.find(key);
    if (at == std::string::npos)
        return false;
    rest = text.substr(at + key.size());
    return true;
}

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

}

GdalGrid ReadWithGdal(const std::string& path)
{
    GdalGrid g;
    int status = -1;
    const std::string out = orva::test::ToolOutput("gdalinfo -stats " + Quoted(path) + " 2>/dev/null", &status);
    // gdalinfo -stats can leave its statistics in this side file. It goes before the status is
    // looked at, so a failed run leaves none behind either, and no later read takes old figures
    // from it.
    std::remove((path + ".aux.xml").c_str());
    if (status != 0)
        return g;
    std::string rest;
    if (After(out, "Driver: ", rest))
        g.driver = rest.substr(0, rest.find('/'));
    if (After(out, "Size is ", rest))
        std::sscanf(rest.c_str(), "%lld, %lld", &g.columns, &g.rows);
    if (After(out, "Origin = (", rest))
        std::sscanf(rest.c_str(), "%lf,%lf", &g.originX, &g.originY);
    if (After(out, "Pixel Size = (", rest))
        std::sscanf(rest.c_str(), "%lf,%lf", &g.pixelX, &g.pixelY);
    if (After(out, "NoData Value=", rest))
        g.hasNoData = std::sscanf(rest.c_str(), "%lf", &g.noData) == 1;
    // One scan takes both figures, and only both together count as statistics.
    if (After(out, "Minimum=", rest))
        g.hasStatistics = std::sscanf(rest.c_str(), "%lf, Maximum=%lf", &g.minimum, &g.maximum) == 2;
    if (After(out, "STATISTICS_VALID_PERCENT=", rest))
        std::sscanf(rest.c_str(), "%lf", &g.validPercent);
    g.read = true;
    return g;
}

std::vector<double> GdalValuesAt(const std::string& path, const std::vector<std::pair<double, double>>& points)
{
    // The points go to the tool's input one a line, and its answers are matched to them by
    // position. 17 significant digits carry a double without loss.
    std::ostringstream command;
    command.precision(17);
    command << "printf '";
    for (const auto& [x, y] : points)
        command << x << " " << y << "\\n";
    command << "' | gdallocationinfo -valonly -geoloc " << Quoted(path) << " 2>/dev/null";
    std::istringstream out(orva::test::ToolOutput(command.str()));
    std::vector<double> values;
    for (std::size_t k = 0; k < points.size(); ++k) {
        // A missing or blank line gives NaN, so the result has one value for each point even when
        // the tool fails.
        std::string line;
        double v = 0;
        values.push_back(std::getline(out, line) && std::sscanf(line.c_str(), "%lf", &v) == 1
                             ? v
                             : std::numeric_limits<double>::quiet_NaN());
    }
    return values;
}

std::vector<std::vector<std::string>> GridCells(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    // The loop's condition does the work: it reads past the six header lines.
    for (int k = 0; k < 6 && std::getline(in, line); ++k) {
    }
    while (std::getline(in, line)) {
        std::vector<std::string>& row = rows.emplace_back();
        std::size_t from = 0;
        // A cell counts once a tab follows it: "1\t2\t" gives the two cells 1 and 2.
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            row.push_back(line.substr(from, tab - from));
    }
    return rows;
}

void ExpectGdalReadsGrid(const std::string& path, long long columns, long long rows, double x0, double y0, double cell)
{
    const GdalGrid g = ReadWithGdal(path);
    ASSERT_TRUE(g.read) << path;
    EXPECT_EQ(g.driver, "AAIGrid");
    EXPECT_EQ(g.columns, columns);
    EXPECT_EQ(g.rows, rows);
    // The header gives the centre of the lower-left cell, to three decimals; GDAL reports the
    // upper-left corner.
    auto written = [](double v) { return std::stod(FormatFixed(v, 3)); };
    EXPECT_NEAR(g.originX, written(x0) - written(cell) / 2, 1e-6);
    // Half a cell below the centre lies the bottom edge, so the top is rows - 0.5 cells above the
    // centre: with y0 10, cell 2 and 3 rows, 10 + 2.5 * 2 = 15.
    EXPECT_NEAR(g.originY, written(y0) + (static_cast<double>(rows) - 0.5) * written(cell), 1e-6);
    EXPECT_NEAR(g.pixelX, written(cell), 1e-9);
    EXPECT_NEAR(g.pixelY, -written(cell), 1e-9);
    EXPECT_TRUE(g.hasNoData);
    EXPECT_EQ(g.noData, -9999.0);
}

}
