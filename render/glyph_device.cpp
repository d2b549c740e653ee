#include "render/glyph_device.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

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

unsigned CodeToUnicode(int code)
{
    if (code >= 0x80 && code <= 0x9F)
        return kCp1252High[code - 0x80];
    return static_cast<unsigned>(code);
}

// Which font a block of lists holds, by device and font.
struct BlockContent {
    int device = 0;
    bool outline = false;
    CGLFontSpec font;
    bool operator==(const BlockContent&) const = default;
};

std::unordered_map<unsigned, BlockContent>& Blocks()
{
    static std::unordered_map<unsigned, BlockContent> blocks;
    return blocks;
}

int NextDeviceSerial()
{
    static int serial = 0;
    return ++serial;
}

struct Contour {
    std::vector<std::array<double, 3>> points;
};

struct OutlineSink {
    std::vector<Contour> contours;
    double scale = 1.0;  // font units to em
    double lastX = 0, lastY = 0;

    void Add(double x, double y)
    {
        contours.back().points.push_back({x * scale, y * scale, 0.0});
        lastX = x;
        lastY = y;
    }
};

constexpr int kCurveSteps = 8;

int MoveTo(const FT_Vector* to, void* user)
{
    auto* sink = static_cast<OutlineSink*>(user);
    sink->contours.emplace_back();
    sink->Add(to->x, to->y);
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
    const double x0 = sink->lastX, y0 = sink->lastY;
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
        sink->Add(u * u * u * x0 + 3 * u * u * t * c1->x + 3 * u * t * t * c2->x + t * t * t * to->x,
                  u * u * u * y0 + 3 * u * u * t * c1->y + 3 * u * t * t * c2->y + t * t * t * to->y);
    }
    return 0;
}

using TessCallback = void (*)();

struct CombineStore {
    std::deque<std::array<double, 3>> points;
};

void TessCombine(const GLdouble coords[3], void* /*data*/[4], const GLfloat /*weight*/[4], void** out,
                 void* polygonData)
{
    auto* store = static_cast<CombineStore*>(polygonData);
    store->points.push_back({coords[0], coords[1], coords[2]});
    *out = store->points.back().data();
}

void TessVertex(const GLdouble* v) { glVertex3dv(v); }
void TessBegin(GLenum mode) { glBegin(mode); }
void TessEnd() { glEnd(); }

// Tessellates the contours (filled by the non-zero rule) into the list being compiled.
void EmitContours(GLUtesselator* tess, std::vector<Contour>& contours)
{
    CombineStore store;
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess, 0, 0, 1);
    gluTessBeginPolygon(tess, &store);
    for (Contour& c : contours) {
        if (c.points.size() < 3)
            continue;
        gluTessBeginContour(tess);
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
    return {rect(0.06, 0.0, 0.50, 0.70, true), rect(0.12, 0.06, 0.44, 0.64, false)};
}
constexpr double kPlaceholderOutlineAdvance = 0.56;

}  // namespace

struct CGLGlyphDevice::Impl {
    int serial = NextDeviceSerial();
    FT_Library library = nullptr;

    struct Face {
        FT_Face face = nullptr;
        std::string file;
    };
    std::map<std::pair<std::wstring, int>, Face> faces;  // by face name and weight

    struct BitmapFont {
        bool loaded = false;
        int ascent = 0, descent = 0;
        std::array<int, kBitmapGlyphCount> advance{};
        unsigned master = 0;  // 256 lists, made on first use in a block
    };
    std::map<CGLFontSpec, BitmapFont> bitmapFonts;

    struct OutlineFont {
        bool loaded = false;
        unsigned master = 0;
    };
    std::map<std::pair<std::wstring, int>, OutlineFont> outlineFonts;

    Impl()
    {
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
    }

    ~Impl()
    {
        for (auto& [key, f] : bitmapFonts)
            if (f.master)
                glDeleteLists(f.master, kBitmapGlyphCount);
        for (auto& [key, f] : outlineFonts)
            if (f.master)
                glDeleteLists(f.master, kOutlineGlyphCount);
        for (auto it = Blocks().begin(); it != Blocks().end();) {
            if (it->second.device == serial)
                it = Blocks().erase(it);
            else
                ++it;
        }
        for (auto& [key, f] : faces)
            if (f.face)
                FT_Done_Face(f.face);
        if (library)
            FT_Done_FreeType(library);
    }

    static int Weight(int gdiWeight) { return gdiWeight <= 0 ? 400 : gdiWeight; }

    Face& LoadFace(const std::wstring& name, int gdiWeight)
    {
        const int weight = Weight(gdiWeight);
        auto key = std::make_pair(name, weight);
        auto it = faces.find(key);
        if (it != faces.end())
            return it->second;
        Face& f = faces[key];
        if (!library)
            return f;
        FcPattern* pattern = FcPatternCreate();
        const std::string family = orva::Narrow(name);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        if (match) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                FT_Face face = nullptr;
                if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) == 0) {
                    f.face = face;
                    f.file = reinterpret_cast<const char*>(file);
                    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
                }
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        return f;
    }

    static unsigned GlyphIndex(FT_Face face, int code)
    {
        if (code == 0)
            return 0;
        const unsigned uc = CodeToUnicode(code);
        return uc ? FT_Get_Char_Index(face, uc) : 0;
    }

    static int PlaceholderAdvance(int height) { return std::max(2, static_cast<int>(std::lround(0.6 * height))); }

    BitmapFont& LoadBitmapMetrics(const CGLFontSpec& spec)
    {
        BitmapFont& font = bitmapFonts[spec];
        if (font.loaded)
            return font;
        Face& f = LoadFace(spec.face, spec.weight);
        if (!f.face || spec.height <= 0)
            return font;
        FT_Face face = f.face;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(spec.height)) != 0)
            return font;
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

    void BuildPlaceholderBitmap(const CGLFontSpec& spec)
    {
        const int w = std::max(2, static_cast<int>(std::lround(0.45 * spec.height)));
        const int h = std::max(3, static_cast<int>(std::lround(0.7 * spec.height)));
        const int pitch = (w + 7) / 8;
        std::vector<unsigned char> bits(static_cast<size_t>(pitch * h), 0);
        auto set = [&](int x, int y) { bits[static_cast<size_t>(y * pitch + x / 8)] |= 0x80u >> (x % 8); };
        for (int x = 0; x < w; ++x) {
            set(x, 0);
            set(x, h - 1);
        }
        for (int y = 0; y < h; ++y) {
            set(0, y);
            set(w - 1, y);
        }
        glBitmap(w, h, -1.0f, 0.0f, static_cast<float>(PlaceholderAdvance(spec.height)), 0.0f, bits.data());
    }

    bool EnsureBitmapMaster(const CGLFontSpec& spec, BitmapFont*& out)
    {
        BitmapFont& font = LoadBitmapMetrics(spec);
        out = &font;
        if (!font.loaded)
            return false;
        if (font.master)
            return true;
        FT_Face face = LoadFace(spec.face, spec.weight).face;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(spec.height));
        font.master = glGenLists(kBitmapGlyphCount);
        if (!font.master)
            return false;
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
        glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
        std::vector<unsigned char> rows;
        for (int code = 0; code < kBitmapGlyphCount; ++code) {
            glNewList(font.master + static_cast<unsigned>(code), GL_COMPILE);
            const unsigned index = GlyphIndex(face, code);
            if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0 ||
                face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
                BuildPlaceholderBitmap(spec);
            } else {
                const FT_Bitmap& bm = face->glyph->bitmap;
                const int pitch = std::abs(bm.pitch);
                rows.assign(static_cast<size_t>(pitch) * bm.rows, 0);
                // glBitmap takes the bottom row first.
                for (unsigned r = 0; r < bm.rows; ++r) {
                    const unsigned char* src = bm.pitch >= 0 ? bm.buffer + r * pitch
                                                             : bm.buffer + (bm.rows - 1 - r) * pitch;
                    std::copy(src, src + pitch, rows.begin() + static_cast<long>((bm.rows - 1 - r) * pitch));
                }
                glBitmap(static_cast<GLsizei>(bm.width), static_cast<GLsizei>(bm.rows),
                         static_cast<float>(-face->glyph->bitmap_left),
                         static_cast<float>(static_cast<int>(bm.rows) - face->glyph->bitmap_top),
                         static_cast<float>(font.advance[code]), 0.0f, rows.empty() ? nullptr : rows.data());
            }
            glEndList();
        }
        glPopClientAttrib();
        return true;
    }

    bool EnsureOutlineMaster(const CGLFontSpec& spec, unsigned& master)
    {
        const auto key = std::make_pair(spec.face, Weight(spec.weight));
        OutlineFont& font = outlineFonts[key];
        master = font.master;
        if (font.loaded)
            return font.master != 0;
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
        gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<TessCallback>(&TessBegin));
        gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<TessCallback>(&TessVertex));
        gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<TessCallback>(&TessEnd));
        gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(&TessCombine));
        FT_Outline_Funcs funcs{};
        funcs.move_to = &MoveTo;
        funcs.line_to = &LineTo;
        funcs.conic_to = &ConicTo;
        funcs.cubic_to = &CubicTo;
        const double scale = 1.0 / face->units_per_EM;
        for (int code = 0; code < kOutlineGlyphCount; ++code) {
            glNewList(font.master + static_cast<unsigned>(code), GL_COMPILE);
            glNormal3f(0.0f, 0.0f, 1.0f);
            const unsigned index = GlyphIndex(face, code);
            bool drawn = false;
            if (index != 0 &&
                FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
                face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
                OutlineSink sink;
                sink.scale = scale;
                FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink);
                EmitContours(tess, sink.contours);
                glTranslated(face->glyph->advance.x * scale, 0.0, 0.0);
                drawn = true;
            }
            if (!drawn) {
                std::vector<Contour> box = PlaceholderContours();
                EmitContours(tess, box);
                glTranslated(kPlaceholderOutlineAdvance, 0.0, 0.0);
            }
            glEndList();
        }
        gluDeleteTess(tess);
        return true;
    }

    // Makes each list of the block call the master list of the same code.
    bool FillBlock(unsigned base, unsigned master, int count, const BlockContent& content)
    {
        auto it = Blocks().find(base);
        if (it != Blocks().end() && it->second == content)
            return true;
        for (int code = 0; code < count; ++code) {
            glNewList(base + static_cast<unsigned>(code), GL_COMPILE);
            glCallList(master + static_cast<unsigned>(code));
            glEndList();
        }
        Blocks()[base] = content;
        return true;
    }
};

CGLGlyphDevice::CGLGlyphDevice() : m_impl(std::make_unique<Impl>()) {}

CGLGlyphDevice::~CGLGlyphDevice() = default;

bool CGLGlyphDevice::MeasureText(const CGLFontSpec& font, std::wstring_view text, double& width, double& height)
{
    width = 0;
    height = 0;
    Impl::BitmapFont& f = m_impl->LoadBitmapMetrics(font);
    if (!f.loaded)
        return false;
    long long sum = 0;
    for (wchar_t c : text) {
        const auto code = static_cast<unsigned long>(c);
        sum += f.advance[code < kBitmapGlyphCount ? code : 0];
    }
    width = static_cast<double>(sum);
    height = f.ascent + f.descent;
    return true;
}

bool CGLGlyphDevice::FontMetrics(const CGLFontSpec& font, int& ascent, int& descent)
{
    Impl::BitmapFont& f = m_impl->LoadBitmapMetrics(font);
    ascent = f.ascent;
    descent = f.descent;
    return f.loaded;
}

bool CGLGlyphDevice::UseFontBitmaps(const CGLFontSpec& font, unsigned base)
{
    if (!base)
        return false;
    Impl::BitmapFont* f = nullptr;
    if (!m_impl->EnsureBitmapMaster(font, f))
        return false;
    return m_impl->FillBlock(base, f->master, kBitmapGlyphCount, BlockContent{m_impl->serial, false, font});
}

bool CGLGlyphDevice::UseFontOutlines(const CGLFontSpec& font, unsigned base)
{
    if (!base)
        return false;
    unsigned master = 0;
    if (!m_impl->EnsureOutlineMaster(font, master))
        return false;
    CGLFontSpec key = font;
    key.height = 0;  // outlines do not depend on the height
    key.weight = Impl::Weight(font.weight);
    return m_impl->FillBlock(base, master, kOutlineGlyphCount, BlockContent{m_impl->serial, true, key});
}

std::string CGLGlyphDevice::ResolvedFile(const CGLFontSpec& font)
{
    return m_impl->LoadFace(font.face, font.weight).file;
}

void CallGlyphLists(unsigned base, std::wstring_view text, int glyphCount)
{
    if (text.empty())
        return;
    thread_local std::vector<GLushort> codes;
    codes.resize(text.size());
    for (size_t k = 0; k < text.size(); ++k) {
        const auto c = static_cast<unsigned long>(text[k]);
        codes[k] = c < static_cast<unsigned long>(glyphCount) ? static_cast<GLushort>(c) : 0;
    }
    glPushAttrib(GL_LIST_BIT);
    glListBase(base);
    glCallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_SHORT, codes.data());
    glPopAttrib();
}

void ForgetGlyphBlock(unsigned base) { Blocks().erase(base); }
