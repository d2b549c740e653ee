#pragma once
// The glyph layer: fonts found through fontconfig, glyphs from FreeType, built into blocks
// of OpenGL display lists the way the view's texts, legend and axes call them (one list per
// character code, each list drawing its glyph and moving on by its advance).
//
// A CGLGlyphDevice stands where the view's device context stood: texts measure through it
// and fill their list blocks from it. Glyph data is made once per font: outline glyphs are
// tessellated once into master lists that the lists of a block call; bitmap glyphs are
// rasterised once into one alpha texture (an atlas), from which CallGlyphLists draws the
// text of a block that holds them as textured quads. A block that already holds the
// requested font is left as it is, so a text drawn every frame costs no font work. Bitmap
// glyphs behave like glBitmap: drawn at the current raster position, in the raster colour,
// unlit and untransformed; a software rasteriser draws quads many times faster than it
// draws bitmaps.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct CGLFontSpec {
    std::wstring face = L"HELVETICA";
    int height = 14;   // character (em) height in pixels
    int weight = 700;  // 100 thin .. 400 normal .. 700 bold .. 900

    bool operator<(const CGLFontSpec& o) const
    {
        return std::tie(face, height, weight) < std::tie(o.face, o.height, o.weight);
    }
    bool operator==(const CGLFontSpec& o) const = default;
};

// Bitmap blocks hold codes 0-255, outline blocks codes 0-254. Code 0 holds the placeholder
// (an open box), drawn for every character the block has no glyph for.
inline constexpr int kBitmapGlyphCount = 256;
inline constexpr int kOutlineGlyphCount = 255;

class CGLGlyphDevice {
public:
    CGLGlyphDevice();
    // Frees the master lists: the OpenGL context they were made in must be current.
    ~CGLGlyphDevice();
    CGLGlyphDevice(const CGLGlyphDevice&) = delete;
    CGLGlyphDevice& operator=(const CGLGlyphDevice&) = delete;

    // Extent of the text in pixels in the font, in the sense of GetTextExtentPoint32W: the
    // sum of the characters' advances (the placeholder's for characters without a glyph)
    // and the font's cell height (ascent + descent). False, and 0 x 0, when no font file
    // could be found. Needs no OpenGL context.
    bool MeasureText(const CGLFontSpec& font, std::wstring_view text, double& width, double& height);

    // Makes the block of 256 lists from `base` hold the font's bitmap glyphs (codes 0-255,
    // each advancing the pen), as wglUseFontBitmapsW(dc, 0, 256, base) did; the block is
    // drawn through CallGlyphLists.
    bool UseFontBitmaps(const CGLFontSpec& font, unsigned base);
    // Fills the 255 lists from `base` with the font's outline glyphs as filled polygons in
    // em units (the em square is 1 high, the baseline at y = 0), each followed by a
    // translation by its advance, as wglUseFontOutlinesW(dc, 0, 255, base, 0, 0,
    // WGL_FONT_POLYGONS) did. The height of the font does not matter for outlines.
    bool UseFontOutlines(const CGLFontSpec& font, unsigned base);

    // Ascent and descent of the font in pixels (0 when it cannot be loaded).
    bool FontMetrics(const CGLFontSpec& font, int& ascent, int& descent);

    // The path of the font file fontconfig chose ("" when none).
    std::string ResolvedFile(const CGLFontSpec& font);

    // Pixels drawn per pixel of a font's height (the screen's content scale: 2 on a screen at
    // twice the scale), so texts stand as tall beside the window's menus at any scale. Every
    // bitmap font is built and measured at its height times this; outline texts are drawn
    // scaled by it.
    void SetPixelScale(double scale) { m_pixelScale = scale > 0 ? scale : 1.0; }
    double PixelScale() const { return m_pixelScale; }

    struct Impl;

private:
    CGLFontSpec Scaled(const CGLFontSpec& font) const;

    std::unique_ptr<Impl> m_impl;
    double m_pixelScale = 1.0;
};

// Draws the text with the block's glyphs, one glyph per character, with characters outside
// the block's `glyphCount` codes drawn as the placeholder (code 0), never as a list beyond
// the block. A bitmap block draws the whole run at the current raster position in one go;
// other blocks are called list by list (the list base is pushed and restored).
void CallGlyphLists(unsigned base, std::wstring_view text, int glyphCount);

// While a batch lives, bitmap glyph runs are collected and drawn together (one draw for
// many texts) when the batch ends, or earlier when FlushGlyphBatch is called, when a run
// needs another font or viewport, or when lists are called. Code that draws anything else
// between texts inside a batch flushes first, so the picture keeps its drawing order.
// Batches nest; outside any batch every run is drawn at once.
class CGLGlyphBatch {
public:
    CGLGlyphBatch();
    ~CGLGlyphBatch();
    CGLGlyphBatch(const CGLGlyphBatch&) = delete;
    CGLGlyphBatch& operator=(const CGLGlyphBatch&) = delete;
};
void FlushGlyphBatch();

// Whether the block at `base` holds the font's bitmap (or outline) glyphs.
bool GlyphBlockHolds(unsigned base, const CGLFontSpec& font, bool outline);

// The block at `base` was freed (glDeleteLists) or refilled by other code: forget what it
// held, so the next fill builds it again.
void ForgetGlyphBlock(unsigned base);
