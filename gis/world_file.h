#pragma once
// World files: six numbers, one a line, that place a picture in world coordinates, in the
// ESRI order A (pixel width), D and B (rotation terms), E (pixel height, negative for a
// north-up picture), C and F (world x and y). The world files this program writes give in
// C and F the centre of the top-left pixel, as every program that reads a ".tfw" takes
// them; the background picture's world files (".tlw", ".jgw", ".bpw") are read with C and
// F the picture's top-left corner itself.
#include <array>
#include <string>
#include <string_view>

namespace gis {

struct WorldFile {
    double a = 1, d = 0, b = 0, e = -1, c = 0, f = 0;
};

// The world file read beside a picture of this base: ".tlw" when it exists, else ".jgw"
// when it exists, else ".bpw" (which may not exist either).
std::wstring WorldFileCandidate(const std::wstring& base);
// False, with `world` untouched, for fewer than six numbers or text among them.
bool ParseWorldFile(std::string_view text, WorldFile& world);
bool ReadWorldFile(const std::wstring& path, WorldFile& world);

// The six lines as the exports write them: each a TAB and the value with 8 decimals.
std::string FormatWorldFile(const std::array<double, 6>& lines);
// Replaces the file only when the whole text was written; false with the reason in
// `error` (when given) otherwise.
bool WriteWorldFile(const std::wstring& path, const std::array<double, 6>& lines, std::string* error = nullptr);  // the reason of a failure

// The base an export names its files by: the chosen path without its extension
// ("map.TIFF" and "map.tif" both give "map"), or the whole path when it has none.
std::wstring ExportBase(const std::wstring& chosenPath);

// The lines of a north-up raster of pixels `width` wide and `height` high (negative) whose
// top-left corner lies at (left, top).
std::array<double, 6> WorldFileLines(double width, double height, double left, double top);
// The lines of a view picture of width x height pixels whose top-left corner shows world
// point (x0, y0) and whose bottom-right corner (x1, y1).
std::array<double, 6> ViewWorldFileLines(double x0, double y0, double x1, double y1, int width, int height);

}
