/*
 * Runs gdalinfo and listgeo as commands and picks single values out of gdalinfo's JSON by text
 * search, without a parser. The JSON is first stripped of its layout, so that a value follows its
 * key at once; small helpers then find a key from a given position and read the string or numbers
 * after it.
 */
#include "tests/support/geotiff_check.h"

#include <cstdlib>

#include "tests/support/tool_output.h"

namespace orva::test {

namespace {

// gdalinfo's JSON without its layout: no line breaks, no indents (inside strings, the
// WKT's "\n" escapes and the blanks after them go too).
std::string Compact(const std::string& json)
{
    std::string out;
    bool inString = false;
    for (std::size_t k = 0; k < json.size(); ++k) {
        const char c = json[k];
        // A backslash takes the next character with it, so that an escaped quote does not end the
        // string.
        if (inString && c == '\\' && k + 1 < json.size()) {
            if (json[k + 1] == 'n') {
                ++k;
                // Stops on the last blank, as the loop's own step then moves to the character
                // after it.
                while (k + 1 < json.size() && json[k + 1] == ' ')
                    ++k;
                continue;
            }
            out += c;
            out += json[++k];
            continue;
        }
        if (c == '"')
            inString = !inString;
        if (!inString && (c == ' ' || c == '\n' || c == '\r' || c == '\t'))
            continue;
        out += c;
    }
    return out;
}

// The text after `"key":` from `from` on, or npos.
std::size_t ValueAt(const std::string& json, const std::string& key, std::size_t from = 0)
{
    // Key and colon can be matched as one piece because Compact has removed any blank between the
    // colon and the value.
    const std::string quoted = "\"" + key + "\":";
    const std::size_t at = json.find(quoted, from);
    return at == std::string::npos ? at : at + quoted.size();
}

// Undoes an escape by dropping its backslash, so \" becomes a plain quote. A missing key or a
// value that is not a string gives an empty result.
std::string StringValue(const std::string& json, const std::string& key, std::size_t from = 0)
{
    std::size_t at = ValueAt(json, key, from);
    if (at == std::string::npos || json[at] != '"')
        return {};
    std::string out;
    for (++at; at < json.size() && json[at] != '"'; ++at) {
        if (json[at] == '\\' && at + 1 < json.size())
            ++at;
        out += json[at];
    }
    return out;
}

// The numbers of the array after `"key":[`.
template <std::size_t N>
bool Numbers(const std::string& json, const std::string& key, std::array<double, N>& out, std::size_t from = 0)
{
    std::size_t at = ValueAt(json, key, from);
    if (at == std::string::npos || json[at] != '[')
        return false;
    const char* p = json.c_str() + at + 1;
    for (std::size_t k = 0; k < N; ++k) {
        char* end = nullptr;
        out[k] = std::strtod(p, &end);
        // No number here, as with null, gives false; the values read before it stay in the array.
        if (end == p)
            return false;
        // Steps over the separator: in [120,80] strtod stops at the comma after 120, and the next
        // round starts at 80.
        p = end + 1;
    }
    return true;
}

}

GdalGeoTiff ReadGeoTiffWithGdal(const std::string& path, const std::string& georefSources)
{
    GdalGeoTiff g;
    int status = -1;
    const std::string sources = georefSources.empty() ? "" : "--config GDAL_GEOREF_SOURCES " + georefSources + " ";
    const std::string json = Compact(ToolOutput("gdalinfo " + sources + "-json '" + path + "' 2>/dev/null", &status));
    // The result then keeps its defaults, with read still false.
    if (status != 0 || json.empty())
        return g;
    g.driver = StringValue(json, "driverShortName");
    std::array<double, 2> size{};
    if (Numbers(json, "size", size)) {
        g.columns = static_cast<long long>(size[0]);
        g.rows = static_cast<long long>(size[1]);
    }
    Numbers(json, "geoTransform", g.geoTransform);
    g.compression = StringValue(json, "COMPRESSION");
    g.areaOrPoint = StringValue(json, "AREA_OR_POINT");
    g.crs = StringValue(json, "wkt");
    // The band's keys are searched from here on, so that an equal key earlier in the report is not
    // taken for the band's.
    const std::size_t bands = ValueAt(json, "bands");
    if (bands != std::string::npos) {
        g.type = StringValue(json, "type", bands);
        std::array<double, 2> block{};
        if (Numbers(json, "block", block, bands))
            g.blockRows = static_cast<long long>(block[1]);
        const std::size_t noData = ValueAt(json, "noDataValue", bands);
        if (noData != std::string::npos) {
            char* end = nullptr;
            g.noData = std::strtod(json.c_str() + noData, &end);
            // strtod leaves end at the start when it finds no number, and the file then counts as
            // having no such value.
            g.hasNoData = end != json.c_str() + noData;
        }
    }
    g.read = true;
    return g;
}

std::string ListGeo(const std::string& path)
{
    return ToolOutput("listgeo '" + path + "' 2>/dev/null");
}

}
