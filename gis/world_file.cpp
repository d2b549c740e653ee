/*
 * Turns world file text into six numbers for a picture that is read, and a picture's corner
 * coordinates into such text for an export. Reading goes from WorldFileCandidate through
 * ReadWorldFile to ParseWorldFile; writing goes from ViewWorldFileLines through WorldFileLines to
 * WriteWorldFile.
 */
#include "gis/world_file.h"

#include <cmath>

#include "platform/atomic_file.h"
#include "platform/mapped_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/text_reader.h"

namespace gis {

std::wstring WorldFileCandidate(const std::wstring& base)
{
    for (const wchar_t* extension : {L".tlw", L".jgw"})
        if (orva::PathExists(orva::Narrow(base + extension)))
            return base + extension;
    return base + L".bpw";
}

bool ParseWorldFile(std::string_view text, WorldFile& world)
{
    orva::TokenScanner scan(text);
    double v[6];
    for (double& value : v)
        if (!scan.ReadDouble(value) || !std::isfinite(value))
            return false;
    world = {v[0], v[1], v[2], v[3], v[4], v[5]};
    return true;
}

bool ReadWorldFile(const std::wstring& path, WorldFile& world)
{
    orva::MappedFile file;
    // The fault is asked for after the parse, because the parse is what reads the mapped text; use
    // `world` only on true.
    return file.Open(orva::Narrow(path)) && ParseWorldFile(file.Text(), world) && file.ReadFault().empty();
}

std::string FormatWorldFile(const std::array<double, 6>& lines)
{
    std::string out;
    for (double v : lines) {
        out += '\t';
        orva::AppendFixed(out, v, 8);
        out += '\n';
    }
    return out;
}

bool WriteWorldFile(const std::wstring& path, const std::array<double, 6>& lines, std::string* error)
{
    return orva::WriteFileAtomically(orva::Narrow(path), FormatWorldFile(lines), nullptr, error);
}

std::wstring ExportBase(const std::wstring& chosenPath)
{
    const std::size_t slash = chosenPath.find_last_of(L'/');
    const std::size_t dot = chosenPath.find_last_of(L'.');
    // The dot must lie past the first character of the file name, so "/maps.v2/site" and
    // "/maps/.tif" stay whole.
    const bool hasExtension = dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash + 1);
    return hasExtension ? chosenPath.substr(0, dot) : chosenPath;
}

std::array<double, 6> WorldFileLines(double width, double height, double left, double top)
{
    return {width, 0.0, 0.0, height, left + width / 2, top + height / 2};
}

std::array<double, 6> ViewWorldFileLines(double x0, double y0, double x1, double y1, int width, int height)
{
    // A size of zero or less counts as 1, so the divisions are defined. With x from 100 to 300
    // over 400 pixels the width is 0.5 and C is 100.25.
    const double w = width > 0 ? width : 1, h = height > 0 ? height : 1;
    return WorldFileLines((x1 - x0) / w, -std::abs(y1 - y0) / h, x0, y0);
}

}
