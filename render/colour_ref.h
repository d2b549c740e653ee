#pragma once
// Colours of drawable objects are Windows RGB values, 0x00BBGGRR (red in the low byte).
#include <cstdint>

#include <GL/gl.h>

using COLORREF = std::uint32_t;

inline float RedOf(COLORREF c) { return static_cast<float>(c & 0xFFu) / 255.0f; }
inline float GreenOf(COLORREF c) { return static_cast<float>((c >> 8) & 0xFFu) / 255.0f; }
inline float BlueOf(COLORREF c) { return static_cast<float>((c >> 16) & 0xFFu) / 255.0f; }

inline void GLColorOf(COLORREF c) { glColor3f(RedOf(c), GreenOf(c), BlueOf(c)); }
inline void GLColorOf(COLORREF c, float alpha) { glColor4f(RedOf(c), GreenOf(c), BlueOf(c), alpha); }

// A line width or point size setting drawn as granularity x factor + smallest supported size.
float GLLineWidthFor(float factor);
float GLPointSizeFor(float factor);
