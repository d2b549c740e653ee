#pragma once
// A Windows bitmap converted into a PackBits-compressed TIFF: 1, 4 and 8 bits per pixel as
// palette pictures (uncompressed, RLE4 or RLE8), 16 bits as 5-bit RGB, 24 and 32 bits as
// 8-bit RGB; OS/2 headers too. The TIFF is written beside its target under a temporary
// name and replaces the target only when the whole picture was converted, so a failure
// leaves an existing TIFF as it was. Sizes are checked against the file and against
// kMaxBmpPixels before anything is allocated.
#include <string>

#include "gis/tiff_messages.h"

namespace gis {

inline constexpr long long kMaxBmpPixels = 100'000'000;

}

class CConvertBmp2Tif {
public:
    CConvertBmp2Tif() = default;
    virtual ~CConvertBmp2Tif() = default;

    // Paths in UTF-8. A failure comes back with its text, the BMP path as module name
    // ("in.bmp: File is not BMP.").
    gis::TiffStatus ConvertBmpToTiff(const std::string& bmpPath, const std::string& tiffPath);
};
