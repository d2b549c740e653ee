/*
 * Turns fonts into glyphs for OpenGL and draws strings with them: fontconfig picks the file,
 * FreeType loads the glyphs, and they become either a texture atlas of bitmaps or triangles in
 * display lists. A device caches faces, metrics and glyphs per font. Filling a block of lists
 * records its content in one table shared by all devices, and CallGlyphLists looks there to choose
 * how to draw, so a block must be filled before it is used. Bitmap quads can be gathered in a
 * shared queue while a batch is open. These shared statics have no lock, and the drawing needs a
 * current OpenGL context.
 */
#include "render/glyph_device.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <unordered_map>

#include "platform/number_format.h"

namespace {

// Codes 0x80-0x9F of the ANSI code page; the rest of 0-255 is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x0000, 0x017D, 0x0000, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178};

// Gives 0 for codes the page leaves unassigned, which GlyphIndex treats as a missing glyph. Code
// 0x85 takes entry 5, 0x2026, while 0x41 stays 0x41.
unsigned CodeToUnicode(int code)
{
    if (code >= 0x80 && code <= 0x9F)
        return kCp1252High[code - 0x80];
    return static_cast<unsigned>(code);
}

// Bitmap glyphs of one font packed into one alpha texture, with where each glyph lies in
// it and how it stands on the pen position.
struct GlyphAtlas {
    // Not freed with this struct: the device's Impl deletes it, after flushing quads that still
    // need it.
    unsigned texture = 0;
    struct Glyph {
        // y grows upwards here, as in window coordinates, so y0 is the bottom edge.
        float x0 = 0, y0 = 0, w = 0, h = 0;  // quad relative to the pen, pixels
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };
    std::array<Glyph, kBitmapGlyphCount> glyphs{};
};

// Outline glyphs of one font as triangles in em units, each with its advance.
struct OutlineGlyphs {
    struct Glyph {
        std::vector<float> triangles;  // x, y per vertex, three vertices a triangle
        double advance = 0;
    };
    std::array<Glyph, kOutlineGlyphCount> glyphs{};
};

// Which font a block of lists holds, by device and font.
struct BlockContent {
    // A serial rather than a pointer, so a new device at a reused address does not match blocks of
    // an old one.
    int device = 0;
    bool outline = false;
    CGLFontSpec font;
    std::shared_ptr<const GlyphAtlas> atlas;        // bitmap blocks
    std::shared_ptr<const OutlineGlyphs> outlines;  // outline blocks
    // Compares the key alone; the glyph pointers follow from it.
    bool Same(const BlockContent& o) const { return device == o.device && outline == o.outline && font == o.font; }
};

// Keyed by the first list number of a block. Text sets remove their entry through
// ForgetGlyphBlock, and a device removes the entries it filled when it is destroyed.
std::unordered_map<unsigned, BlockContent>& Blocks()
{
    static std::unordered_map<unsigned, BlockContent> blocks;
    return blocks;
}

// Counts from 1, so the default 0 in BlockContent matches no device.
int NextDeviceSerial()
{
    static int serial = 0;
    return ++serial;
}

struct Contour {
    // Three doubles per point, because gluTessVertex takes its coordinates in that form and keeps
    // pointers to them.
    std::vector<std::array<double, 3>> points;
};

struct OutlineSink {
    std::vector<Contour> contours;
    double scale = 1.0;  // font units to em
    // Last point in font units, not scaled: the curve callbacks mix it with control points that
    // are in font units too.
    double lastX = 0, lastY = 0;

    void Add(double x, double y)
    {
        // Needs an open contour. FreeType starts each contour with a move, so MoveTo has added one
        // by then.
        contours.back().points.push_back({x * scale, y * scale, 0.0});
        lastX = x;
        lastY = y;
    }
};

// Straight pieces per curve; more give smoother glyphs but more triangles in each list.
constexpr int kCurveSteps = 8;

int MoveTo(const FT_Vector* to, void* user)
{
    auto* sink = static_cast<OutlineSink*>(user);
    sink->contours.emplace_back();
    sink->Add(to->x, to->y);
    // Zero tells FT_Outline_Decompose to go on; another value would stop it.
    return 0;
}

int LineTo(const FT_Vector* to, void* user)
{
    static_cast<OutlineSink*>(user)->Add(to->x, to->y);
    return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    auto* sink = static_cast<OutlineSink*>(user);
    // The start is copied before the loop, because Add overwrites lastX and lastY at each step.
    const double x0 = sink->lastX, y0 = sink->lastY;
    // Begins at 1 since the start point is already in the contour. With x0 = 0 and both control
    // and end at x = 100, step 4 has t = 0.5 and gives 50 + 25 = 75; step 8 lands exactly on the
    // end point.
    for (int k = 1; k <= kCurveSteps; ++k) {
        const double t = double(k) / kCurveSteps, u = 1 - t;
        sink->Add(u * u * x0 + 2 * u * t * control->x + t * t * to->x,
                  u * u * y0 + 2 * u * t * control->y + t * t * to->y);
    }
    return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    auto* sink = static_cast<OutlineSink*>(user);
    const double x0 = sink->lastX, y0 = sink->lastY;
    for (int k = 1; k <= kCurveSteps; ++k) {
        const double t = double(k) / kCurveSteps, u = 1 - t;
        // The cubic Bezier weights; halfway along they are 1/8, 3/8, 3/8 and 1/8, and at the last
        // step the end point alone counts.
        sink->Add(u * u * u * x0 + 3 * u * u * t * c1->x + 3 * u * t * t * c2->x + t * t * t * to->x,
                  u * u * u * y0 + 3 * u * u * t * c1->y + 3 * u * t * t * c2->y + t * t * t * to->y);
    }
    return 0;
}

using TessCallback = void (*)();

// Triangles of one glyph, x and y in em units, collected from the tessellator's fans,
// strips and triangles.
struct TessCollector {
    // A deque keeps its elements in place as it grows at the end. The tessellator holds pointers
    // to them until the polygon is finished, and a vector would move them.
    std::deque<std::array<double, 3>> combined;  // vertices the tessellator made itself
    std::vector<float>* triangles = nullptr;
    GLenum mode = GL_TRIANGLES;
    std::vector<std::array<float, 2>> primitive;

    // Expands one finished primitive into separate triangles, so that a glyph can be drawn in a
    // single glBegin(GL_TRIANGLES). Vertices too few for a triangle add nothing.
    void End()
    {
        auto emit = [&](size_t a, size_t b, size_t c) {
            for (size_t k : {a, b, c}) {
                triangles->push_back(primitive[k][0]);
                triangles->push_back(primitive[k][1]);
            }
        };
        const size_t n = primitive.size();
        if (mode == GL_TRIANGLES) {
            for (size_t k = 0; k + 2 < n; k += 3)
                emit(k, k + 1, k + 2);
        } else if (mode == GL_TRIANGLE_FAN) {
            for (size_t k = 1; k + 1 < n; ++k)
                emit(0, k, k + 1);
        } else if (mode == GL_TRIANGLE_STRIP) {
            for (size_t k = 0; k + 2 < n; ++k) {
                // Each odd triangle of a strip has its first two vertices swapped to keep the same
                // winding: vertices 0 to 3 give 0, 1, 2 and then 2, 1, 3.
                if (k % 2 == 0)
                    emit(k, k + 1, k + 2);
                else
                    emit(k + 1, k, k + 2);
            }
        }
        // The next primitive of the same glyph collects into this vector again.
        primitive.clear();
    }
};

// Called where contours cross or points fall together. The new vertex needs storage that outlives
// the call, as its pointer comes back later in TessVertex. Only the position matters, so the
// neighbours' data and weights are left unused.
void TessCombine(const GLdouble coords[3], void* /*data*/[4], const GLfloat /*weight*/[4], void** out,
                 void* polygonData)
{
    auto* collector = static_cast<TessCollector*>(polygonData);
    collector->combined.push_back({coords[0], coords[1], coords[2]});
    *out = collector->combined.back().data();
}

void TessBegin(GLenum mode, void* polygonData) { static_cast<TessCollector*>(polygonData)->mode = mode; }

void TessVertex(void* vertex, void* polygonData)
{
    // This is the data pointer given as the third argument of gluTessVertex, or the one
    // TessCombine returned; both point to three doubles.
    const auto* v = static_cast<const GLdouble*>(vertex);
    static_cast<TessCollector*>(polygonData)->primitive.push_back({static_cast<float>(v[0]), static_cast<float>(v[1])});
}

void TessEnd(void* polygonData) { static_cast<TessCollector*>(polygonData)->End(); }

// Tessellates the contours (filled by the non-zero rule) into triangles.
void Tessellate(GLUtesselator* tess, std::vector<Contour>& contours, std::vector<float>& triangles)
{
    TessCollector collector;
    collector.triangles = &triangles;
    // With this rule a contour running against the one around it cuts a hole, since the windings
    // add up to 0 inside it.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    // Fixes the plane in advance, so the tessellator need not work out a normal from the points.
    gluTessNormal(tess, 0, 0, 1);
    // The collector is passed as polygon data, which the _DATA callbacks receive as their last
    // argument.
    gluTessBeginPolygon(tess, &collector);
    for (Contour& c : contours) {
        // One or two points enclose no area.
        if (c.points.size() < 3)
            continue;
        gluTessBeginContour(tess);
        // Must be a reference: the tessellator keeps the pointers until gluTessEndPolygon, and a
        // copy would be gone by then.
        for (auto& p : c.points)
            gluTessVertex(tess, p.data(), p.data());
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
}

// The placeholder outline: an open box, in em units.
std::vector<Contour> PlaceholderContours()
{
    auto rect = [](double x0, double y0, double x1, double y1, bool ccw) {
        Contour c;
        if (ccw)
            c.points = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
        else
            c.points = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
        return c;
    };
    // The inner box runs clockwise and so becomes a hole, leaving a frame 0.06 thick on every
    // side.
    return {rect(0.06, 0.0, 0.50, 0.70, true), rect(0.12, 0.06, 0.44, 0.64, false)};
}
// The right edge at 0.50 plus the same 0.06 that lies left of the box.
constexpr double kPlaceholderOutlineAdvance = 0.56;

}  // namespace

struct CGLGlyphDevice::Impl {
    int serial = NextDeviceSerial();
    FT_Library library = nullptr;

    struct Face {
        FT_Face face = nullptr;
        std::string file;
    };
    // A failed lookup is kept too, as an entry with a null face.
    std::map<std::pair<std::wstring, int>, Face> faces;  // by face name and weight

    // A rasterised glyph as glBitmap takes it: rows bottom-up, bytes unpadded.
    struct GlyphBitmap {
        int width = 0, height = 0;
        // xorig and yorig give the pen's place inside the bitmap, so a glyph that starts right of
        // the pen has a negative xorig.
        float xorig = 0, yorig = 0, advance = 0;
        std::vector<unsigned char> rows;
    };
    struct BitmapFont {
        bool loaded = false;
        bool rasterised = false;
        int ascent = 0, descent = 0;
        std::array<int, kBitmapGlyphCount> advance{};
        std::vector<GlyphBitmap> glyphs;  // made on first use in a block
        std::shared_ptr<GlyphAtlas> atlas;
    };
    // References into a std::map stay valid while other fonts are added, which the methods
    // returning BitmapFont& count on.
    std::map<CGLFontSpec, BitmapFont> bitmapFonts;

    struct OutlineFont {
        bool loaded = false;
        // First of kOutlineGlyphCount lists, owned here; the callers' blocks only call them.
        unsigned master = 0;
        std::shared_ptr<OutlineGlyphs> glyphs;
    };
    // Keyed without the height, as outlines are in em units and get their size from the matrices.
    std::map<std::pair<std::wstring, int>, OutlineFont> outlineFonts;

    Impl()
    {
        // Without the library LoadFace finds no face, so measuring and filling blocks report
        // failure.
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
    }

    ~Impl()
    {
        // Waiting quads may use the textures deleted next, so they are drawn first.
        FlushGlyphBatch();
        for (auto& [key, f] : bitmapFonts)
            if (f.atlas && f.atlas->texture)
                glDeleteTextures(1, &f.atlas->texture);
        for (auto& [key, f] : outlineFonts)
            if (f.master)
                glDeleteLists(f.master, kOutlineGlyphCount);
        // Blocks filled by this device refer to glyphs that are now gone; without their entry
        // another device will fill them afresh.
        for (auto it = Blocks().begin(); it != Blocks().end();) {
            if (it->second.device == serial)
                it = Blocks().erase(it);
            else
                ++it;
        }
        // Faces go before the library, which on closing would free the faces still open and leave
        // these pointers dangling.
        for (auto& [key, f] : faces)
            if (f.face)
                FT_Done_Face(f.face);
        if (library)
            FT_Done_FreeType(library);
    }

    // A weight of 0 or less leaves the choice open and is taken as 400, the normal weight.
    static int Weight(int gdiWeight) { return gdiWeight <= 0 ? 400 : gdiWeight; }

    Face& LoadFace(const std::wstring& name, int gdiWeight)
    {
        const int weight = Weight(gdiWeight);
        auto key = std::make_pair(name, weight);
        auto it = faces.find(key);
        if (it != faces.end())
            return it->second;
        // The entry is made before the search, so a font that cannot be loaded is not searched for
        // again at each call.
        Face& f = faces[key];
        if (!library)
            return f;
        FcPattern* pattern = FcPatternCreate();
        const std::string family = orva::Narrow(name);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        // fontconfig has its own weight scale: 400 becomes 80 and 700 becomes 200.
        FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        // Both substitutions must run before the match. They add the configured aliases and
        // defaults, so a family that is not installed still yields the nearest font.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        if (match) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                // A collection file holds several faces; the index stays 0 if the pattern names
                // none.
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                FT_Face face = nullptr;
                if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) == 0) {
                    f.face = face;
                    // Copied because the string belongs to the match, which is destroyed below.
                    f.file = reinterpret_cast<const char*>(file);
                    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
                }
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        return f;
    }

    // Returns 0 when there is no glyph, and the callers then use the placeholder box. Code 0
    // always ends there, and it is also the code that stands in for characters outside the range.
    static unsigned GlyphIndex(FT_Face face, int code)
    {
        if (code == 0)
            return 0;
        const unsigned uc = CodeToUnicode(code);
        return uc ? FT_Get_Char_Index(face, uc) : 0;
    }

    // At height 14, 0.6 * 14 = 8.4 gives 8 pixels.
    static int PlaceholderAdvance(int height) { return std::max(2, static_cast<int>(std::lround(0.6 * height))); }

    // Fills in the metrics without rasterising anything, so measuring stays cheap. On failure the
    // returned entry has loaded false, zero metrics and can be tried again.
    BitmapFont& LoadBitmapMetrics(const CGLFontSpec& spec)
    {
        BitmapFont& font = bitmapFonts[spec];
        if (font.loaded)
            return font;
        Face& f = LoadFace(spec.face, spec.weight);
        if (!f.face || spec.height <= 0)
            return font;
        FT_Face face = f.face;
        // The face is shared by all heights of a font, so the size has to be set before its glyphs
        // are loaded.
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(spec.height)) != 0)
            return font;
        // FreeType gives these in 64ths of a pixel; the shift divides by 64, so 870 becomes 13.
        // The descender is negative below the baseline and is stored as a positive depth.
        font.ascent = static_cast<int>(face->size->metrics.ascender >> 6);
        font.descent = static_cast<int>(-(face->size->metrics.descender >> 6));
        for (int code = 0; code < kBitmapGlyphCount; ++code) {
            const unsigned index = GlyphIndex(face, code);
            if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
                font.advance[code] = PlaceholderAdvance(spec.height);
            else
                font.advance[code] = static_cast<int>((face->glyph->advance.x + 32) >> 6);
        }
        font.loaded = true;
        return font;
    }

    GlyphBitmap PlaceholderBitmap(const CGLFontSpec& spec)
    {
        GlyphBitmap g;
        g.width = std::max(2, static_cast<int>(std::lround(0.45 * spec.height)));
        g.height = std::max(3, static_cast<int>(std::lround(0.7 * spec.height)));
        // Leaves one empty column left of the box. At height 14 the box is 6 wide and the advance
        // 8, so one column stays free on the right as well.
        g.xorig = -1.0f;
        g.advance = static_cast<float>(PlaceholderAdvance(spec.height));
        const int pitch = (g.width + 7) / 8;
        g.rows.assign(static_cast<size_t>(pitch * g.height), 0);
        // The leftmost pixel is the top bit of a byte: x = 9 sets bit 0x40 of byte 1.
        auto set = [&](int x, int y) { g.rows[static_cast<size_t>(y * pitch + x / 8)] |= 0x80u >> (x % 8); };
        for (int x = 0; x < g.width; ++x) {
            set(x, 0);
            set(x, g.height - 1);
        }
        for (int y = 0; y < g.height; ++y) {
            set(0, y);
            set(g.width - 1, y);
        }
        return g;
    }

    bool EnsureBitmapGlyphs(const CGLFontSpec& spec, BitmapFont*& out)
    {
        BitmapFont& font = LoadBitmapMetrics(spec);
        // Set even when the result is false, so the caller must go by the return value.
        out = &font;
        if (!font.loaded)
            return false;
        if (font.rasterised)
            return true;
        FT_Face face = LoadFace(spec.face, spec.weight).face;
        // Set again, because another height of the same face may have been loaded since the
        // metrics were read.
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(spec.height));
        font.glyphs.resize(kBitmapGlyphCount);
        for (int code = 0; code < kBitmapGlyphCount; ++code) {
            GlyphBitmap& g = font.glyphs[static_cast<size_t>(code)];
            const unsigned index = GlyphIndex(face, code);
            // Asks for one bit per pixel. A glyph that comes back in another format would be
            // misread by the copy below, so it gets the placeholder too.
            if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0 ||
                face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
                g = PlaceholderBitmap(spec);
                continue;
            }
            const FT_Bitmap& bm = face->glyph->bitmap;
            // The pitch is negative when the rows are stored bottom first; it may also include
            // padding, which the copy leaves out.
            const int pitch = std::abs(bm.pitch);
            const int bytes = (static_cast<int>(bm.width) + 7) / 8;
            g.width = static_cast<int>(bm.width);
            g.height = static_cast<int>(bm.rows);
            g.xorig = static_cast<float>(-face->glyph->bitmap_left);
            // Rows below the baseline: a bitmap 12 high whose top is 9 above the baseline gives 3.
            g.yorig = static_cast<float>(g.height - face->glyph->bitmap_top);
            // Taken from the metrics rather than the mono glyph, so the drawn text is as wide as
            // MeasureText says.
            g.advance = static_cast<float>(font.advance[code]);
            g.rows.assign(static_cast<size_t>(bytes) * bm.rows, 0);
            // glBitmap takes the bottom row first.
            for (unsigned r = 0; r < bm.rows; ++r) {
                // src is row r counted from the top for either sign of the pitch; it is written
                // counted from the bottom, so of 10 rows row 0 goes to row 9.
                const unsigned char* src = bm.pitch >= 0 ? bm.buffer + r * pitch : bm.buffer + (bm.rows - 1 - r) * pitch;
                std::copy(src, src + bytes, g.rows.begin() + static_cast<long>((bm.rows - 1 - r) * bytes));
            }
        }
        font.rasterised = true;
        return true;
    }

    // Packs the glyphs into one alpha texture, rows of glyphs with a pixel between them.
    void EnsureAtlas(BitmapFont& font)
    {
        if (font.atlas)
            return;
        auto atlas = std::make_shared<GlyphAtlas>();
        constexpr int kWidth = 512;
        int x = 1, y = 1, rowHeight = 0;
        std::array<std::pair<int, int>, kBitmapGlyphCount> at{};
        for (int code = 0; code < kBitmapGlyphCount; ++code) {
            const GlyphBitmap& g = font.glyphs[static_cast<size_t>(code)];
            // Starts a new row when the glyph and its gap would not fit: at x = 505 a glyph 8 wide
            // needs 514 of the 512 pixels.
            if (x + g.width + 1 > kWidth) {
                x = 1;
                y += rowHeight + 1;
                rowHeight = 0;
            }
            at[static_cast<size_t>(code)] = {x, y};
            x += g.width + 1;
            // The tallest glyph of a row sets how far down the next row begins.
            rowHeight = std::max(rowHeight, g.height);
        }
        // Rounds up to a power of two, for implementations that take no other texture sizes: 59
        // rows needed give 64.
        int height = 1;
        while (height < y + rowHeight + 1)
            height *= 2;
        std::vector<unsigned char> alpha(static_cast<size_t>(kWidth) * height, 0);
        for (int code = 0; code < kBitmapGlyphCount; ++code) {
            const GlyphBitmap& g = font.glyphs[static_cast<size_t>(code)];
            const auto [gx, gy] = at[static_cast<size_t>(code)];
            const int bytes = (g.width + 7) / 8;
            // Spreads the bits to one byte per pixel, 0 or 255. Both layouts have the bottom row
            // first, so nothing is flipped and v0 is the glyph's lower edge.
            for (int r = 0; r < g.height; ++r)
                for (int c = 0; c < g.width; ++c)
                    if (g.rows[static_cast<size_t>(r * bytes + c / 8)] & (0x80u >> (c % 8)))
                        alpha[static_cast<size_t>((gy + r) * kWidth + gx + c)] = 255;
            GlyphAtlas::Glyph& q = atlas->glyphs[static_cast<size_t>(code)];
            // The pen's place in the bitmap, negated, is the bitmap's offset from the pen.
            q.x0 = -g.xorig;
            q.y0 = -g.yorig;
            q.w = static_cast<float>(g.width);
            q.h = static_cast<float>(g.height);
            q.u0 = static_cast<float>(gx) / kWidth;
            q.v0 = static_cast<float>(gy) / height;
            q.u1 = static_cast<float>(gx + g.width) / kWidth;
            q.v1 = static_cast<float>(gy + g.height) / height;
            q.advance = g.advance;
        }
        glGenTextures(1, &atlas->texture);
        // Keeps the caller's texture binding; the unpack settings are client state and need a push
        // of their own.
        glPushAttrib(GL_TEXTURE_BIT);
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        // Settings left by the caller would make glTexImage2D read the tightly packed bytes at
        // wrong places.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glBindTexture(GL_TEXTURE_2D, atlas->texture);
        // Glyphs are drawn pixel for pixel, so no blending between texels is wanted. The default
        // minifying filter would also need mipmaps, which are not made here.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, kWidth, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
        glPopClientAttrib();
        glPopAttrib();
        font.atlas = std::move(atlas);
    }

    // A bitmap block is drawn from its font's atlas by CallGlyphLists, so filling it only
    // records the font: switching the shared block between fonts every frame costs nothing.
    bool FillBitmapBlock(unsigned base, BitmapFont& font, BlockContent content)
    {
        // The usual case for a text whose font is already in the block: nothing changes.
        auto it = Blocks().find(base);
        if (it != Blocks().end() && it->second.Same(content))
            return true;
        // Expects rasterised glyphs, which UseFontBitmaps provides through EnsureBitmapGlyphs.
        EnsureAtlas(font);
        content.atlas = font.atlas;
        Blocks()[base] = std::move(content);
        return true;
    }

    bool EnsureOutlineMaster(const CGLFontSpec& spec, unsigned& master)
    {
        const auto key = std::make_pair(spec.face, Weight(spec.weight));
        OutlineFont& font = outlineFonts[key];
        master = font.master;
        if (font.loaded)
            return font.master != 0;
        // Set before the work, so a font that fails is not tried again; later calls then see
        // master 0 and return false.
        font.loaded = true;
        FT_Face face = LoadFace(spec.face, spec.weight).face;
        if (!face || !face->units_per_EM)
            return false;
        GLUtesselator* tess = gluNewTess();
        if (!tess)
            return false;
        font.master = glGenLists(kOutlineGlyphCount);
        master = font.master;
        if (!font.master) {
            gluDeleteTess(tess);
            return false;
        }
        gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TessCallback>(&TessBegin));
        gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(&TessVertex));
        gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<TessCallback>(&TessEnd));
        gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(&TessCombine));
        FT_Outline_Funcs funcs{};
        funcs.move_to = &MoveTo;
        funcs.line_to = &LineTo;
        funcs.conic_to = &ConicTo;
        funcs.cubic_to = &CubicTo;
        // Brings font units to an em of 1: with 2048 units per em, 1024 becomes 0.5.
        const double scale = 1.0 / face->units_per_EM;
        font.glyphs = std::make_shared<OutlineGlyphs>();
        for (int code = 0; code < kOutlineGlyphCount; ++code) {
            OutlineGlyphs::Glyph& glyph = font.glyphs->glyphs[static_cast<size_t>(code)];
            const unsigned index = GlyphIndex(face, code);
            if (index != 0 &&
                FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
                face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
                OutlineSink sink;
                sink.scale = scale;
                FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink);
                Tessellate(tess, sink.contours, glyph.triangles);
                glyph.advance = face->glyph->advance.x * scale;
            } else {
                std::vector<Contour> box = PlaceholderContours();
                Tessellate(tess, box, glyph.triangles);
                glyph.advance = kPlaceholderOutlineAdvance;
            }
            glNewList(font.master + static_cast<unsigned>(code), GL_COMPILE);
            glNormal3f(0.0f, 0.0f, 1.0f);
            glBegin(GL_TRIANGLES);
            for (size_t k = 0; k + 1 < glyph.triangles.size(); k += 2)
                glVertex2f(glyph.triangles[k], glyph.triangles[k + 1]);
            glEnd();
            // Moves the matrix on by the advance so the next list stands beside this glyph.
            // Drawing through the lists thus changes the current matrix, and callers should push
            // and pop it.
            glTranslated(glyph.advance, 0.0, 0.0);
            glEndList();
        }
        gluDeleteTess(tess);
        return true;
    }

    // Null if EnsureOutlineMaster has not built this font.
    std::shared_ptr<const OutlineGlyphs> OutlinesOf(const CGLFontSpec& spec)
    {
        auto it = outlineFonts.find(std::make_pair(spec.face, Weight(spec.weight)));
        return it == outlineFonts.end() ? nullptr : it->second.glyphs;
    }

    // Makes each list of the block call the master list of the same code.
    bool FillBlock(unsigned base, unsigned master, int count, const BlockContent& content)
    {
        auto it = Blocks().find(base);
        if (it != Blocks().end() && it->second.Same(content))
            return true;
        for (int code = 0; code < count; ++code) {
            glNewList(base + static_cast<unsigned>(code), GL_COMPILE);
            // A call instead of a copy of the triangles keeps changing the block's font cheap, but
            // the master lists must outlive their use through the block.
            glCallList(master + static_cast<unsigned>(code));
            glEndList();
        }
        Blocks()[base] = content;
        return true;
    }
};

CGLGlyphDevice::CGLGlyphDevice() : m_impl(std::make_unique<Impl>()) {}

CGLGlyphDevice::~CGLGlyphDevice() = default;

// Turns the requested height into device pixels: 14 at a scale of 1.5 becomes 21. Heights of 0 or
// less pass unchanged, and LoadBitmapMetrics refuses them.
CGLFontSpec CGLGlyphDevice::Scaled(const CGLFontSpec& font) const
{
    CGLFontSpec scaled = font;
    if (m_pixelScale != 1.0 && font.height > 0)
        scaled.height = std::max(1, static_cast<int>(std::lround(font.height * m_pixelScale)));
    return scaled;
}

// Adds whole-pixel advances at the scaled height, without kerning. An empty text has width 0 but
// still the font's height; a font that cannot be loaded gives 0 for both and false.
bool CGLGlyphDevice::MeasureText(const CGLFontSpec& font, std::wstring_view text, double& width, double& height)
{
    width = 0;
    height = 0;
    Impl::BitmapFont& f = m_impl->LoadBitmapMetrics(Scaled(font));
    if (!f.loaded)
        return false;
    long long sum = 0;
    for (wchar_t c : text) {
        // Made unsigned so that a negative wchar_t turns into a large number and falls to code 0.
        const auto code = static_cast<unsigned long>(c);
        sum += f.advance[code < kBitmapGlyphCount ? code : 0];
    }
    width = static_cast<double>(sum);
    height = f.ascent + f.descent;
    return true;
}

bool CGLGlyphDevice::FontMetrics(const CGLFontSpec& font, int& ascent, int& descent)
{
    Impl::BitmapFont& f = m_impl->LoadBitmapMetrics(Scaled(font));
    ascent = f.ascent;
    descent = f.descent;
    return f.loaded;
}

bool CGLGlyphDevice::UseFontBitmaps(const CGLFontSpec& requested, unsigned base)
{
    // 0 is what glGenLists returns on failure.
    if (!base)
        return false;
    const CGLFontSpec font = Scaled(requested);
    Impl::BitmapFont* f = nullptr;
    if (!m_impl->EnsureBitmapGlyphs(font, f))
        return false;
    return m_impl->FillBitmapBlock(base, *f, BlockContent{m_impl->serial, false, font, nullptr, nullptr});
}

bool CGLGlyphDevice::UseFontOutlines(const CGLFontSpec& font, unsigned base)
{
    if (!base)
        return false;
    unsigned master = 0;
    // The font is passed without Scaled, since a pixel scale for outlines is applied by whoever
    // draws them, as CGLText::DrawOutline does.
    if (!m_impl->EnsureOutlineMaster(font, master))
        return false;
    CGLFontSpec key = font;
    key.height = 0;  // outlines do not depend on the height
    // Stored as the weight really used, so requests for 0 and 400 count as the same content.
    key.weight = Impl::Weight(font.weight);
    return m_impl->FillBlock(base, master, kOutlineGlyphCount,
                             BlockContent{m_impl->serial, true, key, nullptr, m_impl->OutlinesOf(font)});
}

std::string CGLGlyphDevice::ResolvedFile(const CGLFontSpec& font)
{
    // Loads the face if needed; empty when no font could be opened.
    return m_impl->LoadFace(font.face, font.weight).file;
}

namespace {

// A run of bitmap glyphs at the current raster position, as the block's lists would draw
// it glyph by glyph, in one draw: glBitmap-style pixels (unlit, untransformed, in the
// raster colour) from the font's atlas.
// Glyph quads in window coordinates, waiting to be drawn from one atlas.
struct PendingRuns {
    std::shared_ptr<const GlyphAtlas> atlas;
    // Viewport in force when the quads were made; drawing them later restores it for the draw.
    GLint viewport[4] = {0, 0, 0, 0};
    struct Vertex {
        float x, y, z, u, v;
        // Held per vertex so texts of different colours can share one draw.
        float colour[4];
    };
    std::vector<Vertex> vertices;
};

PendingRuns& Pending()
{
    static PendingRuns pending;
    return pending;
}

// Number of open CGLGlyphBatch objects; above 0, runs wait in the queue.
int& BatchDepth()
{
    static int depth = 0;
    return depth;
}

// Draws window-space quads from the atlas in one draw: glBitmap-style pixels (unlit,
// untransformed, in the raster colour). Only what differs from the usual state is switched,
// and switched back afterwards.
void DrawQuads(const PendingRuns& runs)
{
    if (runs.vertices.empty() || !runs.atlas)
        return;
    GLint viewport[4] = {0, 0, 1, 1}, texture = 0, mode = GL_MODELVIEW, envMode = GL_MODULATE, alphaFunc = GL_ALWAYS;
    GLint polygonMode[2] = {GL_FILL, GL_FILL};
    GLfloat colour[4] = {0, 0, 0, 1}, alphaRef = 0;
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &alphaFunc);
    glGetFloatv(GL_ALPHA_TEST_REF, &alphaRef);
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    // Same order as wanted. Lighting would change the colour, and culling or a depth offset could
    // drop or shift the quads.
    const GLenum toggles[] = {GL_LIGHTING, GL_CULL_FACE, GL_POLYGON_OFFSET_FILL, GL_TEXTURE_2D, GL_ALPHA_TEST};
    const bool wanted[] = {false, false, false, true, true};
    bool was[5];
    for (int k = 0; k < 5; ++k) {
        was[k] = glIsEnabled(toggles[k]) == GL_TRUE;
        if (was[k] != wanted[k])
            (wanted[k] ? glEnable : glDisable)(toggles[k]);
    }
    const GLint* vp = runs.viewport;
    const bool sameViewport = std::equal(vp, vp + 4, viewport);
    if (!sameViewport)
        glViewport(vp[0], vp[1], vp[2], vp[3]);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Makes one unit one pixel of the viewport the quads were made for, so window coordinates can
    // be used as they are.
    glOrtho(vp[0], vp[0] + vp[2], vp[1], vp[1] + vp[3], -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    if (polygonMode[0] != GL_FILL || polygonMode[1] != GL_FILL)
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (static_cast<unsigned>(texture) != runs.atlas->texture)
        glBindTexture(GL_TEXTURE_2D, runs.atlas->texture);
    if (envMode != GL_MODULATE)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Drops the empty texels, whose alpha is 0, so the background between the strokes stays as it
    // was in colour and depth.
    if (alphaFunc != GL_GREATER || alphaRef != 0.5f)
        glAlphaFunc(GL_GREATER, 0.5f);
    glBegin(GL_QUADS);
    for (const PendingRuns::Vertex& v : runs.vertices) {
        glColor4fv(v.colour);
        glTexCoord2f(v.u, v.v);
        glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
    // The vertices changed the current colour, which is not part of the matrices or toggles
    // restored below.
    glColor4fv(colour);
    if (alphaFunc != GL_GREATER || alphaRef != 0.5f)
        glAlphaFunc(static_cast<GLenum>(alphaFunc), alphaRef);
    if (envMode != GL_MODULATE)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
    if (static_cast<unsigned>(texture) != runs.atlas->texture)
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    if (polygonMode[0] != GL_FILL || polygonMode[1] != GL_FILL) {
        // Front and back may have had different modes, so they are put back one by one.
        glPolygonMode(GL_FRONT, static_cast<GLenum>(polygonMode[0]));
        glPolygonMode(GL_BACK, static_cast<GLenum>(polygonMode[1]));
    }
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // Comes after both pops, which need their own matrix selected.
    glMatrixMode(static_cast<GLenum>(mode));
    if (!sameViewport)
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    for (int k = 0; k < 5; ++k)
        if (was[k] != wanted[k])
            (was[k] ? glEnable : glDisable)(toggles[k]);
}

void FlushPending()
{
    PendingRuns& pending = Pending();
    DrawQuads(pending);
    // Clearing keeps the vector's memory for the next batch; the reset lets go of the atlas.
    pending.vertices.clear();
    pending.atlas.reset();
}

// A run of bitmap glyphs at the current raster position, as the block's lists would draw
// it glyph by glyph; inside a batch it waits for the batch's next flush.
void DrawBitmapRun(const std::shared_ptr<const GlyphAtlas>& atlas, const std::vector<GLubyte>& codes)
{
    GLboolean valid = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    // glBitmap draws nothing at a clipped raster position, so the whole run is left out here too.
    if (!valid)
        return;
    GLdouble raster[4] = {0, 0, 0, 1};
    GLfloat colour[4] = {0, 0, 0, 1};
    GLint viewport[4] = {0, 0, 1, 1};
    glGetDoublev(GL_CURRENT_RASTER_POSITION, raster);
    // The colour captured by glRasterPos, not the current one.
    glGetFloatv(GL_CURRENT_RASTER_COLOR, colour);
    glGetIntegerv(GL_VIEWPORT, viewport);
    PendingRuns& pending = Pending();
    // One draw has a single texture and viewport, so a change of either sends out what is waiting
    // first.
    if (!pending.vertices.empty() &&
        (pending.atlas != atlas || !std::equal(viewport, viewport + 4, pending.viewport)))
        FlushPending();
    pending.atlas = atlas;
    std::copy(viewport, viewport + 4, pending.viewport);
    // Undoes the depth mapping of DrawQuads, with the default depth range: a raster depth of 0.25
    // gives z = 0.5, which the projection there turns back into 0.25.
    const float z = static_cast<float>(1.0 - 2.0 * raster[2]);
    double pen = raster[0];
    const double base = raster[1];
    for (GLubyte code : codes) {
        const GlyphAtlas::Glyph& q = atlas->glyphs[code];
        // A blank such as the space has no quad but still moves the pen.
        if (q.w > 0 && q.h > 0) {
            // Rounded down to a whole pixel, as glBitmap does: pen 10.6 with offset 1 starts at
            // 11. The pen itself keeps its fraction.
            const float x0 = static_cast<float>(std::floor(pen + q.x0));
            const float y0 = static_cast<float>(std::floor(base + q.y0));
            const PendingRuns::Vertex corners[4] = {
                {x0, y0, z, q.u0, q.v0, {}},
                {x0 + q.w, y0, z, q.u1, q.v0, {}},
                {x0 + q.w, y0 + q.h, z, q.u1, q.v1, {}},
                {x0, y0 + q.h, z, q.u0, q.v1, {}},
            };
            for (PendingRuns::Vertex v : corners) {
                std::copy(colour, colour + 4, v.colour);
                pending.vertices.push_back(v);
            }
        }
        pen += q.advance;
    }
    // Outside a batch the run is drawn at once.
    if (BatchDepth() == 0)
        FlushPending();
}

}  // namespace

// Draws by one of three ways: quads from the atlas for a bitmap block, triangles at once for an
// outline block, or the lists themselves for a block with no record. Only the last moves the
// matrix or raster position on, so callers should not build on where it ends.
void CallGlyphLists(unsigned base, std::wstring_view text, int glyphCount)
{
    if (text.empty())
        return;
    // Kept between calls to save an allocation per text.
    thread_local std::vector<GLubyte> codes;
    codes.resize(text.size());
    for (size_t k = 0; k < text.size(); ++k) {
        const auto c = static_cast<unsigned long>(text[k]);
        // Characters outside the range take code 0, the same choice MeasureText makes, so width
        // and drawing agree.
        codes[k] = c < static_cast<unsigned long>(glyphCount) ? static_cast<GLubyte>(c) : 0;
    }
    auto it = Blocks().find(base);
    if (it != Blocks().end() && it->second.atlas && glyphCount <= kBitmapGlyphCount) {
        DrawBitmapRun(it->second.atlas, codes);
        return;
    }
    // Glyphs queued earlier must not end up over this text. The flush leaves the table of blocks
    // alone, so the iterator stays valid.
    FlushPending();
    if (it != Blocks().end() && it->second.outlines && glyphCount <= kOutlineGlyphCount) {
        // The lists' triangles in one primitive, each glyph moved on by the advances before it.
        const OutlineGlyphs& outlines = *it->second.outlines;
        glNormal3f(0.0f, 0.0f, 1.0f);
        glBegin(GL_TRIANGLES);
        double pen = 0;
        for (GLubyte code : codes) {
            const OutlineGlyphs::Glyph& g = outlines.glyphs[code];
            for (size_t k = 0; k + 1 < g.triangles.size(); k += 2)
                glVertex2d(g.triangles[k] + pen, g.triangles[k + 1]);
            pen += g.advance;
        }
        glEnd();
        return;
    }
    // Saves the list base, which glListBase changes; each byte of the codes is then added to it to
    // give a list number.
    glPushAttrib(GL_LIST_BIT);
    glListBase(base);
    glCallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_BYTE, codes.data());
    glPopAttrib();
}

// Batches may nest; quads wait until the outermost one ends.
CGLGlyphBatch::CGLGlyphBatch() { ++BatchDepth(); }

CGLGlyphBatch::~CGLGlyphBatch()
{
    // The context must still be current here, as this may draw.
    if (--BatchDepth() == 0)
        FlushPending();
}

void FlushGlyphBatch() { FlushPending(); }

// Does not look at the device. For bitmaps the height counts and is the scaled one that
// UseFontBitmaps stored; for outlines only face and weight are compared.
bool GlyphBlockHolds(unsigned base, const CGLFontSpec& font, bool outline)
{
    auto it = Blocks().find(base);
    if (it == Blocks().end() || it->second.outline != outline)
        return false;
    if (!outline)
        return it->second.font == font;
    return it->second.font.face == font.face && it->second.font.weight == (font.weight <= 0 ? 400 : font.weight);
}

// To be called when the lists are deleted; a base with no record is no error.
void ForgetGlyphBlock(unsigned base) { Blocks().erase(base); }
