#pragma once
// An off-screen OpenGL context for render tests: Mesa's software rasteriser (OSMesa) with
// an RGBA colour buffer and a 24-bit depth buffer in the compatibility profile, drawing into
// memory. Pixels are read back with the origin at the lower-left corner, y upwards.
#include <memory>
#include <string>
#include <vector>

namespace orva::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

class OffscreenContext {
public:
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // False when OSMesa could not create or bind the context.
    bool Ok() const { return m_ok; }
    bool MakeCurrent();
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Clears colour (to the given colour) and depth, the way the view clears before a draw.
    void Clear(float r = 1.0f, float g = 1.0f, float b = 1.0f);
    // Finishes drawing and reads one pixel (0..255 per channel).
    Rgba Pixel(int x, int y);
    // Finishes drawing and reads the whole buffer, bottom row first, 4 bytes a pixel.
    std::vector<unsigned char> ReadAll();

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
    int m_width = 0, m_height = 0;
    bool m_ok = false;
};

// Whether a pixel is within `tolerance` (0..255) of the colour given as 0..1 floats.
bool Near(const Rgba& pixel, double r, double g, double b, int tolerance = 8);
std::string Describe(const Rgba& pixel);

// Counts the pixels of a rectangle (x0 <= x < x1, y0 <= y < y1) whose colour is within the
// tolerance of (r, g, b), or, with `match` false, not within it.
int CountPixels(const std::vector<unsigned char>& buffer, int width, int x0, int y0, int x1, int y1, double r,
                double g, double b, bool match = true, int tolerance = 8);

}
