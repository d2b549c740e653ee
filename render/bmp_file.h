#pragma once
// Reading ".bmp" files (Windows device-independent bitmaps) as a DIB section holds them.
#include <string>

#include "render/builtin_textures.h"

enum class BmpReadResult { Ok, Unreadable, Not24Bit };

// Fills `out` with the bitmap's 24-bit pixels (blue-green-red, rows bottom-up, padded to
// 4 bytes). Any bit depth is recognised, but only uncompressed 24-bit bitmaps are
// decoded; a file that is not a whole bitmap is Unreadable (`out`'s pixels are then
// undefined).
BmpReadResult ReadBmpFile(const std::string& path, CGLBitmap24& out);
