#pragma once
// What the renderer's sandbag drawing (sandbag_drawing.cpp) needs without OpenGL.
#include <array>

#include "render/colour_ref.h"

// The default colours of sandbag indices 1 to 15.
inline constexpr std::array<COLORREF, 15> kDefaultSandbagColors = {
    0xFF9696, 0x9696FF, 0x96FF96, 0x9664C8, 0x96FFFF, 0xFF96FF, 0xFFFF96, 0x96969B,
    0x969B96, 0x9B9696, 0x969B9B, 0x9B969B, 0x9B9B96, 0xB9B9B9, 0x969696};

// The table colour of a bag's colour index: indices above 15 lose 16 until they fit (17
// draws like 1), and 0 or a negative index is black.
COLORREF SandbagBaseColour(const std::array<COLORREF, 15>& table, int index);
