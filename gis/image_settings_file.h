#pragma once
// The side files of a background picture are named by its base, the picture's path
// without its last four characters (the dot and a three-letter extension; "photo.jpeg"
// gives "photo."). The settings file, the base and ".grm", keeps the picture's placement:
// three lines of TAB-separated values, doubles with 8 decimals:
//   image window x max, x min, y max, y min, rotation in degrees
//   transform origin x, origin y, a, b
//   georeferenced flag (integer)
#include <array>
#include <string>
#include <string_view>

namespace gis {

std::wstring ImageBase(const std::wstring& picturePath);

struct ImageSettings {
    std::array<double, 4> window{0, 100, 0, 100};  // x min, x max, y min, y max
    double rotation = 0;
    std::array<double, 4> transform{0, 0, 1, 0};   // origin x, origin y, a, b
    int georeferenced = 0;
};

std::string FormatImageSettings(const ImageSettings& settings);
// Replaces the file only when the whole text was written; false otherwise, with the
// system's reason in `reason` (optional).
bool WriteImageSettingsFile(const std::wstring& path, const ImageSettings& settings, std::string* reason = nullptr);
// Whitespace-separated numbers in the order written. False, with `settings` untouched,
// when the text holds too few numbers or text where a number belongs.
bool ParseImageSettings(std::string_view text, ImageSettings& settings);
// False as well when the file is missing or cannot be read.
bool ReadImageSettingsFile(const std::wstring& path, ImageSettings& settings);

}
