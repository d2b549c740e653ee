#include "render/plot_legend.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "render/colour_map.h"

namespace {

// The labels' offsets are in logical pixels of the screen, as their font's height.
double Px()
{
    return g_pGlobalData ? g_pGlobalData->m_pixelScale : 1.0;
}

void Quad(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3, bool fill)
{
    glBegin(fill ? GL_QUADS : GL_LINE_LOOP);
    glVertex2d(x0, y0);
    glVertex2d(x1, y1);
    glVertex2d(x2, y2);
    glVertex2d(x3, y3);
    glEnd();
}

void Black() { glColor3f(0.0f, 0.0f, 0.0f); }

// The labels of a vertical legend take this share of its width, the colour bar and the
// margins the rest.
constexpr double kLabelShareOfWidth = 0.55;

struct TextBox {
    double x0, y0, x1, y1;
};

bool Intersect(const TextBox& a, const TextBox& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool Drawn(int i, int step, int count) { return i % step == 0 || i == count - 1; }

// The smallest step k for which the labels drawn, every k-th from the first and the last,
// keep clear of one another. The boxes follow each other along the bar, so a box that
// reaches a later drawn one reaches the next drawn one first: neighbours are enough.
int ClearStep(const std::vector<TextBox>& boxes)
{
    const int count = static_cast<int>(boxes.size());
    for (int step = 1; step < count - 1; ++step) {
        bool clear = true;
        for (int i = 0, previous = -1; i < count && clear; ++i)
            if (Drawn(i, step, count)) {
                clear = previous < 0 || !Intersect(boxes[static_cast<size_t>(previous)], boxes[static_cast<size_t>(i)]);
                previous = i;
            }
        if (clear)
            return step;
    }
    return std::max(1, count - 1);
}

}  // namespace

void CGLPlotLegend::Initialize(CGLGlyphDevice* device)
{
    m_device = device;
    m_labelX.assign(static_cast<size_t>(std::max(0, m_levelCount + 2)), 0.0);
    m_labelY.assign(static_cast<size_t>(std::max(0, m_levelCount + 2)), 0.0);
}

void CGLPlotLegend::SetLevelCount(const int& n)
{
    m_levelCount = n;
    m_labelX.assign(static_cast<size_t>(std::max(0, n)), 0.0);
    m_labelY.assign(static_cast<size_t>(std::max(0, n)), 0.0);
}

void CGLPlotLegend::SetValueRange(const double& minimum, const double& maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void CGLPlotLegend::SetPosition(const double& x, const double& y)
{
    m_x = x;
    m_y = y;
    m_placedX = x;
    m_placedY = y;
}

int CGLPlotLegend::HitTest(const double& x, const double& y)
{
    m_selected = (x >= m_x && x <= m_x + m_width && y >= m_y - m_height && y <= m_y) ? 1 : 0;
    return m_selected;
}

double CGLPlotLegend::KeptTop(double y, double viewHeight) const
{
    return std::max(0.0, std::min(y, viewHeight - m_reachAbove));
}

double CGLPlotLegend::KeptLeft(double x, double viewWidth) const
{
    if (x + m_reachRight > viewWidth)
        x = viewWidth - m_reachRight;
    return x + m_reachLeft < 0 ? -m_reachLeft : x;
}

void CGLPlotLegend::BeginDrag()
{
    m_dragX = m_x;
    m_dragY = m_y;
}

void CGLPlotLegend::GetColor(double value, double minimum, double maximum, float& r, float& g, float& b) const
{
    MapValueToColor(m_colorScheme, m_invert, value, minimum, maximum, r, g, b);
}

void CGLPlotLegend::ColorOf(double value, double lo, double hi) const
{
    float r = 0, g = 0, b = 0;
    GetColor(value, lo, hi, r, g, b);
    glColor3f(r, g, b);
}

std::wstring CGLPlotLegend::LevelLabel(int i) const
{
    double lo = m_minimum, hi = m_maximum;
    if (std::fabs(lo) > 1e20)
        lo = 0;
    if (std::fabs(hi) > 1e20)
        hi = 0;
    const int levels = std::max(2, m_levelCount);
    const double d = (hi - lo) / (levels - 1);
    auto level = [&](int k) { return m_reverseOrder ? lo + k * d : hi - k * d; };
    // The chosen digits, or as many more as make neighbouring labels differ: a small range
    // would otherwise label several levels alike.
    int decimals = std::clamp(m_decimals, 0, 30);
    constexpr int kMostDecimals = 15;
    auto allDiffer = [&](int digits) {
        for (int k = 0; k + 1 < levels; ++k)
            if (orva::FormatFixed(level(k), digits) == orva::FormatFixed(level(k + 1), digits))
                return false;
        return true;
    };
    if (d != 0)
        while (decimals < kMostDecimals && !allDiffer(decimals))
            ++decimals;
    return orva::Widen(orva::FormatFixed(level(i), decimals));
}

void CGLPlotLegend::DrawLabel(double x, double y, const std::wstring& text) const
{
    glColor3d(m_titleColor[0], m_titleColor[1], m_titleColor[2]);
    glRasterPos2d(x, y);
    CallGlyphLists(g_pGlobalData ? g_pGlobalData->m_fontListBase : 0, text, kBitmapGlyphCount);
}

void CGLPlotLegend::DrawLabels(int levels, double dx, double dy) const
{
    // Labels closer than their text would be drawn over one another: then only every k-th
    // is drawn, the first and the last always, each where it stands.
    const CGLFontSpec font{L"HELVETICA", m_fontSize, 700};
    int ascent = 0, descent = 0;
    if (m_device)
        m_device->FontMetrics(font, ascent, descent);
    std::vector<TextBox> boxes;
    std::vector<std::wstring> labels;
    for (int i = 0; i < levels; ++i) {
        labels.push_back(LevelLabel(i));
        double w = 0, h = 0;
        if (m_device)
            m_device->MeasureText(font, labels.back(), w, h);
        const double x = m_labelX[i] + dx, y = m_labelY[i] + dy;
        boxes.push_back({x, y - descent, x + w, y - descent + h});
    }
    const int step = ClearStep(boxes);
    for (int i = 0; i < levels; ++i)
        if (Drawn(i, step, levels))
            DrawLabel(m_labelX[i] + dx, m_labelY[i] + dy, labels[static_cast<size_t>(i)]);
}

void CGLPlotLegend::Draw()
{
    if (!m_visible || !g_pGlobalData)
        return;
    const int wv = g_pGlobalData->m_viewportWidth, hv = g_pGlobalData->m_viewportHeight;
    FlushGlyphBatch();
    glDisable(GL_BLEND);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POINT_SMOOTH);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    glLineWidth(1.0f);
    glViewport(0, 0, wv, hv);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, wv, 0.0, hv, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    if (m_device)
        m_device->UseFontBitmaps(CGLFontSpec{L"HELVETICA", m_fontSize, 700}, g_pGlobalData->m_fontListBase);

    // The step and the label spacing divide by the level count - 1.
    const int levels = std::max(2, m_levelCount);
    const CGLFontSpec font{L"HELVETICA", m_fontSize, 700};
    double widest = 0, titleWidth = 0;
    for (int i = 0; i < levels && m_device; ++i) {
        double w = 0, h = 0;
        m_device->MeasureText(font, LevelLabel(i), w, h);
        widest = std::max(widest, w);
    }
    const bool titled = g_pGlobalData->m_modelKind == 6;
    double titleHeight = 0;
    if (titled && m_device)
        m_device->MeasureText(font, m_title, titleWidth, titleHeight);
    // A vertical legend fits its width to its labels: the widest over 0.55, at the first draw
    // and every one after, so a picture never depends on how often the view was drawn since
    // the width was last set.
    if (!m_horizontal && m_device)
        m_width = std::min(widest / kLabelShareOfWidth, static_cast<double>(wv));

    // Kept in the window with everything it draws: its box, the labels (which can reach
    // past a narrow box) and the title over it (often wider than the box, standing on a
    // line 10 pixels over its top).
    const double W = m_width;
    double left = 0, right = W;
    if (m_horizontal) {
        left = std::min(-0.05 * W, 0.05 * W - 15 * Px());
        right = std::max(1.05 * W, 0.95 * W - 15 * Px() + widest);
    } else {
        right = std::max(W, 0.3 * W + 8 * Px() + widest);
    }
    if (titled)
        right = std::max(right, titleWidth);
    // From where it was put, not where the last draw kept it: a legend moved in by a wide
    // title goes back once its title is narrower again.
    m_reachAbove = titled ? 10 * Px() + titleHeight : 0;
    m_reachLeft = left;
    m_reachRight = right;
    m_x = KeptLeft(m_placedX, wv);
    m_y = KeptTop(m_placedY, hv);

    double lo = m_minimum, hi = m_maximum;
    if (std::fabs(lo) > 1e20)
        lo = 0;
    if (std::fabs(hi) > 1e20)
        hi = 0;
    if (static_cast<int>(m_labelX.size()) < levels) {
        m_labelX.resize(static_cast<size_t>(levels), 0.0);
        m_labelY.resize(static_cast<size_t>(levels), 0.0);
    }
    if (m_horizontal)
        DrawHorizontal(lo, hi, levels);
    else
        DrawVertical(lo, hi, levels);
}

void CGLPlotLegend::DrawVertical(double lo, double hi, int levels)
{
    const double x = m_x, y = m_y, W = m_width, H = m_height;

    if (m_boxStyle == 2) {
        GLColorOf(m_fillColor);
        Quad(x, y, x + W, y, x + W, y - 1.05 * H, x, y - 1.05 * H, true);
    }
    if (m_boxStyle == 1 || m_boxStyle == 2) {
        Black();
        Quad(x, y, x + W, y, x + W, y - 1.05 * H, x, y - 1.05 * H, false);
    }
    if (g_pGlobalData->m_modelKind == 6)
        DrawLabel(x, y + 10 * Px(), m_title);

    const double d = (hi - lo) / (levels - 1);
    const double r = hi - lo;
    for (int i = 0; i < levels; ++i) {
        m_labelX[i] = x + 0.3 * W;
        m_labelY[i] = y - 0.1 * H - i * 0.85 * H / (levels - 1);
    }
    DrawLabels(levels, 8 * Px(), -5 * Px());
    const double cw = 0.225 * W;
    for (int i = 0; i + 1 < levels; ++i) {
        const double value = m_reverseOrder ? lo + i * d : hi - i * d;
        const double u0 = m_labelX[i], v0 = m_labelY[i], u1 = m_labelX[i + 1], v1 = m_labelY[i + 1];
        const double half = m_reverseOrder ? d / 2 : -d / 2;
        if (m_colorType == 0) {
            ColorOf(value + half, lo, hi);
            Quad(u0 - cw, v0, u0, v0, u1, v1, u1 - cw, v1, true);
        } else {
            glBegin(GL_QUADS);
            ColorOf(value + half, lo, hi);
            glVertex2d(u0 - cw, v0);
            glVertex2d(u0, v0);
            ColorOf(value + 3 * half, lo, hi);
            glVertex2d(u1, v1);
            glVertex2d(u1 - cw, v1);
            glEnd();
        }
        Black();
        Quad(u0 - cw, v0, u0, v0, u1, v1, u1 - cw, v1, false);
    }
    const double u = m_labelX[0], v = m_labelY[0];
    ColorOf(m_reverseOrder ? hi + 0.1 * r : lo - 0.1 * r, lo, hi);
    Quad(u - cw, y - H, u, y - H, u, y - 0.95 * H, u - cw, y - 0.95 * H, true);
    Black();
    Quad(u - cw, y - H, u, y - H, u, y - 0.95 * H, u - cw, y - 0.95 * H, false);
    ColorOf(m_reverseOrder ? lo - 0.1 * r : hi + 0.1 * r, lo, hi);
    Quad(u - cw, v + 0.05 * H, u, v + 0.05 * H, u, v, u - cw, v, true);
    Black();
    Quad(u - cw, v + 0.05 * H, u, v + 0.05 * H, u, v, u - cw, v, false);
}

void CGLPlotLegend::DrawHorizontal(double lo, double hi, int levels)
{
    const double x = m_x, y = m_y, W = m_width, H = m_height;
    if (m_boxStyle == 2) {
        GLColorOf(m_fillColor);
        Quad(x - 0.05 * W, y, x + 1.05 * W, y, x + 1.05 * W, y - H, x - 0.05 * W, y - H, true);
    }
    if (m_boxStyle == 1 || m_boxStyle == 2) {
        Black();
        Quad(x - 0.05 * W, y, x + 1.05 * W, y, x + 1.05 * W, y - H, x - 0.05 * W, y - H, false);
    }
    if (g_pGlobalData->m_modelKind == 6)
        DrawLabel(x, y + 10 * Px(), m_title);

    const double d = (hi - lo) / (levels - 1);
    const double r = hi - lo;
    for (int i = 0; i < levels; ++i) {
        m_labelX[i] = x + 0.05 * W + i * 0.9 * W / (levels - 1);
        m_labelY[i] = y - 0.5 * H;
    }
    DrawLabels(levels, -15 * Px(), -0.3 * H);
    const double bar = 0.4 * H;
    for (int i = 0; i + 1 < levels; ++i) {
        const double value = m_reverseOrder ? lo + i * d : hi - i * d;
        const double u0 = m_labelX[i], v0 = m_labelY[i], u1 = m_labelX[i + 1], v1 = m_labelY[i + 1];
        if (m_colorType == 0) {
            ColorOf(m_reverseOrder ? value + d / 2 : value - d / 2, lo, hi);
            Quad(u0, v0, u0, v0 + bar, u1, v1 + bar, u1, v1, true);
        } else {
            glBegin(GL_QUADS);
            ColorOf(value, lo, hi);
            glVertex2d(u0, v0);
            glVertex2d(u0, v0 + bar);
            ColorOf(m_reverseOrder ? value + d : value - d, lo, hi);
            glVertex2d(u1, v1 + bar);
            glVertex2d(u1, v1);
            glEnd();
        }
        Black();
        Quad(u0, v0, u0, v0 + bar, u1, v1 + bar, u1, v1, false);
    }
    const double u0 = m_labelX[0], v0 = m_labelY[0];
    const double un = m_labelX[levels - 1], v = m_labelY[levels - 1];
    ColorOf(m_reverseOrder ? lo - 0.1 * r : hi + 0.1 * r, lo, hi);
    Quad(u0 - 0.05 * W, v0, u0 - 0.05 * W, v0 + bar, u0, v0 + bar, u0, v0, true);
    Black();
    Quad(u0 - 0.05 * W, v0, u0 - 0.05 * W, v0 + bar, u0, v0 + bar, u0, v0, false);
    ColorOf(m_reverseOrder ? hi + 0.1 * r : lo - 0.1 * r, lo, hi);
    Quad(un, v, un, v + bar, un + 0.05 * W, v + bar, un + 0.05 * W, v, true);
    Black();
    Quad(un, v, un, v + bar, un + 0.05 * W, v + bar, un + 0.05 * W, v, false);
}
