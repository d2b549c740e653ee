#include "gis/image_settings_file.h"

#include <cmath>

#include "platform/atomic_file.h"
#include "platform/mapped_file.h"
#include "platform/number_format.h"
#include "platform/text_reader.h"

namespace gis {

std::wstring ImageBase(const std::wstring& picturePath)
{
    return picturePath.size() >= 4 ? picturePath.substr(0, picturePath.size() - 4) : std::wstring();
}

std::string FormatImageSettings(const ImageSettings& s)
{
    std::string out;
    auto line = [&out](std::initializer_list<double> values) {
        bool first = true;
        for (double v : values) {
            if (!first)
                out += '\t';
            orva::AppendFixed(out, v, 8);
            first = false;
        }
        out += '\n';
    };
    line({s.window[1], s.window[0], s.window[3], s.window[2], s.rotation});
    line({s.transform[0], s.transform[1], s.transform[2], s.transform[3]});
    orva::AppendInt(out, s.georeferenced);
    out += '\n';
    return out;
}

bool WriteImageSettingsFile(const std::wstring& path, const ImageSettings& settings, std::string* reason)
{
    return orva::WriteFileAtomically(orva::Narrow(path), FormatImageSettings(settings), nullptr, reason);
}

bool ParseImageSettings(std::string_view text, ImageSettings& settings)
{
    orva::TokenScanner scan(text);
    double v[9];
    for (double& value : v)
        if (!scan.ReadDouble(value) || !std::isfinite(value))
            return false;
    long long flag = 0;
    if (!scan.ReadInt64(flag))
        return false;
    settings.window = {v[1], v[0], v[3], v[2]};
    settings.rotation = v[4];
    settings.transform = {v[5], v[6], v[7], v[8]};
    settings.georeferenced = flag != 0 ? 1 : 0;
    return true;
}

bool ReadImageSettingsFile(const std::wstring& path, ImageSettings& settings)
{
    orva::MappedFile file;
    return file.Open(orva::Narrow(path)) && ParseImageSettings(file.Text(), settings) && file.ReadFault().empty();
}

}
