/*
 * Reads station text into sections, keeping the declared count beside the records actually read.
 */
#include "probe/station_file.h"

#include <algorithm>

#include "platform/text_reader.h"

namespace probe {

StationFile ParseStationFile(std::string_view text)
{
    StationFile file;
    orva::TokenScanner scan(text);
    long long n = 0;
    if (!scan.ReadInt64(n) || n < 0)
        return file;
    file.declared = n;
    // A record is at least five one-character values with their separators.
    const long long room = static_cast<long long>(text.size()) / 10 + 1;
    // A count of 1,000,000 in 100 characters reserves only 100 / 10 + 1 = 11 places.
    file.sections.reserve(static_cast<std::size_t>(std::min<long long>(file.declared, room)));
    for (long long k = 0; k < file.declared; ++k) {
        long long id = 0;
        StationSection s;
        // The identifier is read to step over it; a half-read record is dropped.
        if (!scan.ReadInt64(id) || !scan.ReadDouble(s.x1) || !scan.ReadDouble(s.y1) || !scan.ReadDouble(s.x2) ||
            !scan.ReadDouble(s.y2))
            break;
        file.sections.push_back(s);
    }
    return file;
}

}
