/*
 * Draws the coordinate axes with fixed-pipeline OpenGL: a frame in pixel space for 2D, and three
 * walls with grid lines for 3D. Both views write their numbers into label sets made by BuildLabels
 * and skip labels that do not exist. In 2D, position and value are computed apart and meet only
 * through the label number, so PlaceLabels and the value loop in Draw2D must change together. A
 * current context is needed to construct, draw and destroy.
 */
#include "render/plot_axes.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "datastore/global_data.h"
#include "platform/number_format.h"

namespace {

float MinLineWidth()
{
    GLfloat range[2] = {1, 1};
    glGetFloatv(GL_LINE_WIDTH_RANGE, range);
    return range[0];
}

float LineGranularity()
{
    GLfloat g = 1;
    glGetFloatv(GL_LINE_WIDTH_GRANULARITY, &g);
    return g;
}

}  // namespace

CGLPlotXYZAxis::CGLPlotXYZAxis() { m_listBase = glGenLists(256); }

CGLPlotXYZAxis::~CGLPlotXYZAxis()
{
    // Members are destroyed only after this body, so the explicit reset frees the labels while the
    // glyph lists still exist.
    for (auto& set : m_labels)
        set.reset();
    if (m_listBase)
        glDeleteLists(m_listBase, 256);
}

int CGLPlotXYZAxis::DecimalsFor(double a)
{
    // A georeference that turns the window can make the range negative, so only its size counts.
    // In 2D the labels stand a quarter of the range apart: a range of 50 has steps of 12.5 and
    // gets 2 decimals.
    a = std::fabs(a);
    if (a <= 0.01)
        return 5;
    if (a <= 1)
        return 4;
    if (a <= 10)
        return 3;
    if (a <= 100)
        return 2;
    return 1;
}

std::wstring CGLPlotXYZAxis::LabelText(double value, int decimals)
{
    return orva::Widen(orva::FormatFixed(value, decimals));
}

// Replaces all five sets, so pointers obtained earlier from LabelSet dangle. The labels receive
// the device set at this moment, hence SetDeviceContext comes first. A negative n gives empty
// sets.
void CGLPlotXYZAxis::BuildLabels(int n)
{
    m_tickCount = std::max(n, 0);
    static const wchar_t* const names[5] = {L"X Axis", L"Y Axis", L"X Axis", L"Y Axis", L"Z Axis"};
    for (int s = 0; s < 5; ++s) {
        m_labels[static_cast<std::size_t>(s)] = std::make_unique<CGLTextSet>();
        CGLTextSet& set = *m_labels[static_cast<std::size_t>(s)];
        set.SetName(names[s]);
        for (int i = 0; i < m_tickCount; ++i) {
            CGLText* t = set.AddText(m_device, L"0", i);
            t->SetFontHeight(16);
            t->SetWorldAnchored(0);
        }
    }
}

CGLText* CGLPlotXYZAxis::Label(int set, int k)
{
    CGLTextSet* s = LabelSet(set);
    return s ? s->FindText(k) : nullptr;
}

// Only stores the offset; the labels move when UpdateTickLabels or Draw2D next adds it to the pan.
// Relative calls accumulate: 5 and then 3 give 8, while two absolute calls leave 3.
void CGLPlotXYZAxis::MoveOrigin(int relative, int dx, int dy)
{
    if (relative) {
        m_originOffsetX += dx;
        m_originOffsetY += dy;
    } else {
        m_originOffsetX = dx;
        m_originOffsetY = dy;
    }
}

void CGLPlotXYZAxis::UpdateTickLabels()
{
    m_labelOffsetX = m_originOffsetX + m_panX;
    m_labelOffsetY = m_originOffsetY + m_panY;
    PlaceLabels();
}

void CGLPlotXYZAxis::PlaceLabels()
{
    if (!g_pGlobalData)
        return;
    const CGlobalData& g = *g_pGlobalData;
    const double Wv = g.m_viewportWidth, Hv = g.m_viewportHeight;
    const double L = g.Pixels(g.m_marginLeft), R = g.Pixels(g.m_marginRight), T = g.Pixels(g.m_marginTop),
                 B = g.Pixels(g.m_marginBottom);
    const double sx = m_labelOffsetX, sy = m_labelOffsetY;
    const double PW = Wv - L - R, PH = Hv - 2 * B, px = g.m_pixelScale;
    // The placement addresses labels 0-99; with fewer labels only those that exist move.
    for (int k = 0; k < 100; ++k) {
        // Label 47 is the anchor on the left edge. With L = 100, PW = 800 and no offset, labels
        // 46, 47 and 51 land at -100, 100 and 900, the last being the right edge.
        double x;
        if (k <= 46)
            x = L + sx - PW * (47 - k) / 4;
        else if (k <= 52)
            x = L + sx + PW * (k - 47) / 4;
        else
            x = Wv + sx + PW * (k - 52) / 4;
        if (CGLText* t = Label(0, k))
            t->SetPosition(x, B - 30 * px, 0);
        // The offset is subtracted because y grows upwards here, so a positive one moves the
        // labels down.
        double y;
        if (k <= 46)
            y = B - sy - PH * (47 - k) / 4;
        else if (k <= 52)
            y = B - sy + PH * (k - 47) / 4;
        else
            y = Hv - T - sy + PH * (k - 52) / 4;
        if (CGLText* t = Label(1, k))
            t->SetPosition(L, y, 0);
    }
}

// Finds the world coordinates at the ends of the plot area. The caller must have checked
// g_pGlobalData, as Draw2D does.
void CGLPlotXYZAxis::ComputeRange()
{
    const CGlobalData& g = *g_pGlobalData;
    const double x0 = g.m_georef[0], y0 = g.m_georef[1], cr = g.m_georef[2], sr = g.m_georef[3];
    auto tx = [&](double x, double y) { return x * cr - y * sr + x0; };
    auto ty = [&](double x, double y) { return x * sr + y * cr + y0; };
    const double X1 = tx(g.m_windowXMin, g.m_windowYMin), Y1 = ty(g.m_windowXMin, g.m_windowYMin);
    const double X2 = tx(g.m_windowXMax, g.m_windowYMax), Y2 = ty(g.m_windowXMax, g.m_windowYMax);
    const double PW = g.m_viewportWidth - g.Pixels(g.m_marginLeft) - g.Pixels(g.m_marginRight);
    const double PH = g.m_viewportHeight - 2.0 * g.Pixels(g.m_marginBottom);
    // The cast drops the fraction, so a span smaller than 1 counts as unset and the plain window
    // corners serve as the range. It also keeps zero out of the divisions.
    if (static_cast<long long>(m_spanWidth) != 0 && static_cast<long long>(m_spanHeight) != 0) {
        // Scales the window about its centre by plot size over view span. For X1 = 0, X2 = 100, PW
        // = 800 and a span of 400, the centre 50 and half width 50 times 2 give -50 to 150.
        m_xLow = (X1 + X2) / 2 - (X2 - X1) / 2 * PW / m_spanWidth;
        m_xHigh = (X1 + X2) / 2 + (X2 - X1) / 2 * PW / m_spanWidth;
        m_yLow = (Y1 + Y2) / 2 - (Y2 - Y1) / 2 * PH / m_spanHeight;
        m_yHigh = (Y1 + Y2) / 2 + (Y2 - Y1) / 2 * PH / m_spanHeight;
    } else {
        m_xLow = X1, m_xHigh = X2, m_yLow = Y1, m_yHigh = Y2;
    }
}

void CGLPlotXYZAxis::Draw2D()
{
    glDisable(GL_BLEND);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POINT_SMOOTH);
    if (g_pGlobalData && g_pGlobalData->m_showAxes == 1) {
        const CGlobalData& g = *g_pGlobalData;
        // Ticks and the labels' offsets in logical pixels of the screen, as the labels' font.
        const double px = g.m_pixelScale;
        m_labelOffsetX = m_originOffsetX + m_panX;
        m_labelOffsetY = m_originOffsetY + m_panY;
        PlaceLabels();
        ComputeRange();
        for (int axis = 0; axis < 2; ++axis) {
            const double lo = axis == 0 ? m_xLow : m_yLow, hi = axis == 0 ? m_xHigh : m_yHigh;
            const double d = hi - lo;
            const int decimals = DecimalsFor(d);
            for (int k = 0; k < 100; ++k) {
                // Follows the numbering of PlaceLabels: label 47 shows lo and label 51 shows hi.
                // With lo = 0 and hi = 100, label 46 reads -25 and label 49 reads 50.
                double v;
                if (k <= 46)
                    v = lo - (47 - k) * d / 4;
                else if (k <= 52)
                    v = lo + (k - 47) * d / 4;
                else
                    v = hi + (k - 52) * d / 4;
                if (CGLText* t = Label(axis, k))
                    t->SetText(LabelText(v, decimals));
            }
        }
        SetPixelProjection();
        const double Wv = g.m_viewportWidth, Hv = g.m_viewportHeight;
        const double L = g.Pixels(g.m_marginLeft), R = g.Pixels(g.m_marginRight), T = g.Pixels(g.m_marginTop),
                 B = g.Pixels(g.m_marginBottom);
        glColor3f(0.85f, 0.85f, 0.85f);
        glLineWidth(2);
        glBegin(GL_LINE_LOOP);
        glVertex2d(L, B);
        glVertex2d(Wv - R, B);
        glVertex2d(Wv - R, Hv - 10 * px);
        glVertex2d(L, Hv - 10 * px);
        glEnd();
        glColor3f(0, 0, 0);
        glLineWidth(3);
        glBegin(GL_LINES);
        glVertex2d(L, B);
        glVertex2d(Wv - R, B);
        glVertex2d(L, Hv - T);
        glVertex2d(L, B);
        glEnd();
        auto xVisible = [&](double x) { return L <= x && x <= Wv - R; };
        auto yVisible = [&](double y) { return T <= y && y <= Hv - B; };
        const float minWidth = MinLineWidth(), gran = LineGranularity();
        glLineWidth(minWidth + gran);
        glBegin(GL_LINES);
        // Three minor ticks divide the gap between neighbouring labels: labels at 100 and 300 give
        // 150, 200 and 250. Each tick is tested by itself, so a gap cut by the plot edge keeps its
        // inner part.
        for (int k = 0; k + 1 < 100; ++k) {
            CGLText* a = Label(0, k);
            CGLText* b = Label(0, k + 1);
            CGLText* c = Label(1, k);
            CGLText* d = Label(1, k + 1);
            for (int q = 1; q <= 3; ++q) {
                if (a && b) {
                    const double x = a->m_x + (b->m_x - a->m_x) * q / 4;
                    if (xVisible(x)) {
                        glVertex2d(x, B);
                        glVertex2d(x, B - 7 * px);
                    }
                }
                if (c && d) {
                    const double y = c->m_y + (d->m_y - c->m_y) * q / 4;
                    if (yVisible(y)) {
                        glVertex2d(L, y);
                        glVertex2d(L - 7 * px, y);
                    }
                }
            }
        }
        glEnd();
        glLineWidth(minWidth + 10 * gran);
        glBegin(GL_LINES);
        for (int k = 0; k < 100; ++k) {
            if (CGLText* t = Label(0, k); t && xVisible(t->m_x)) {
                glVertex2d(t->m_x, B);
                glVertex2d(t->m_x, B - 15 * px);
            }
            if (CGLText* t = Label(1, k); t && yVisible(t->m_y)) {
                glVertex2d(L, t->m_y);
                glVertex2d(L - 15 * px, t->m_y);
            }
        }
        glEnd();
        glDisable(GL_LINE_STIPPLE);
        // Without a device or a bitmap font the frame and ticks still appear; only the numbers are
        // left out.
        if (m_device && m_device->UseFontBitmaps(CGLFontSpec{g.m_fontFace, 16, 100}, m_listBase)) {
            glColor3f(0, 0, 0);
            for (int k = 0; k < 100; ++k) {
                if (CGLText* t = Label(0, k); t && xVisible(t->m_x)) {
                    const std::wstring s = t->GetText();
                    // Centres the number on its tick by assuming glyphs 8 logical pixels wide: 6
                    // characters move it left by 24.
                    glRasterPos2d(t->m_x - 4.0 * px * static_cast<double>(s.size()), t->m_y);
                    CallGlyphLists(m_listBase, s, kBitmapGlyphCount);
                }
                if (CGLText* t = Label(1, k); t && yVisible(t->m_y)) {
                    const std::wstring s = t->GetText();
                    // Clears the axis by 10 logical pixels a character plus 5, at most 100: 5
                    // characters give 55, and 12 give 100 instead of 125.
                    const double shift = px * std::min(10.0 * static_cast<double>(s.size()) + 5, 100.0);
                    glRasterPos2d(t->m_x - shift, t->m_y - 4 * px);
                    CallGlyphLists(m_listBase, s, kBitmapGlyphCount);
                }
            }
        }
        glColor3f(1, 1, 1);
    }
    // Runs with the axes hidden too, so the caller finds these three enabled whatever their state
    // was before.
    glEnable(GL_BLEND);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
}

void CGLPlotXYZAxis::Draw3D()
{
    if (!g_pGlobalData || g_pGlobalData->m_showAxes != 1)
        return;
    const CGlobalData& g = *g_pGlobalData;
    const double dx = g.m_extentXMax - g.m_extentXMin, dy = g.m_extentYMax - g.m_extentYMin;
    double e = g.m_extentZMax - g.m_extentZMin;
    // The box is 20 times as high as the mesh, but no higher than its larger horizontal extent.
    // With dx = 1000 and dy = 500, e = 10 gives 200 and e = 100 gives 1000.
    const double f = std::min(20 * e, std::max(dx, dy));
    // A flat mesh has no height to derive the small z offsets from, so a hundredth of the smaller
    // horizontal extent replaces it.
    if (e < 1e-15)
        e = 0.01 * std::min(dx, dy);
    const double x0 = g.m_extentXMin - 0.05 * dx, x1 = x0 + 1.1 * dx;
    const double y1 = g.m_extentYMax + 0.05 * dy, y0 = y1 - 1.1 * dy;
    const double z0 = (g.m_extentZMax + g.m_extentZMin) / 2 - f / 2, z1 = z0 + f;
    const unsigned fontBase = g.m_fontListBase;
    const bool glyphs = m_device && fontBase && m_device->UseFontOutlines(CGLFontSpec{g.m_fontFace, 16, 400}, fontBase);

    // The box is laid out in world coordinates and drawn relative to the world origin.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(-g.m_originX, -g.m_originY, -g.m_originZ);
    glDisable(GL_BLEND);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POINT_SMOOTH);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glColor3f(0.8f, 0.8f, 0.8f);
    glBegin(GL_QUADS);
    // The floor, the wall at y1 and the wall at x0 have normals pointing into the box, towards the
    // mesh.
    glNormal3d(0, 0, 1);
    glVertex3d(x0, y1, z0);
    glVertex3d(x1, y1, z0);
    glVertex3d(x1, y0, z0);
    glVertex3d(x0, y0, z0);
    glNormal3d(0, -1, 0);
    glVertex3d(x0, y1, z0);
    glVertex3d(x0, y1, z1);
    glVertex3d(x1, y1, z1);
    glVertex3d(x1, y1, z0);
    glNormal3d(1, 0, 0);
    glVertex3d(x0, y1, z0);
    glVertex3d(x0, y0, z0);
    glVertex3d(x0, y0, z1);
    glVertex3d(x0, y1, z1);
    glEnd();

    glColor3f(0, 0, 0);
    glLineWidth(MinLineWidth() + 10 * LineGranularity());
    // The outlines sit slightly inside the walls, because lines in the same plane would compete
    // with them for depth.
    const double zf = z0 + 0.01 * e, yb = y1 - 0.001 * dy, xl = x0 + 0.001 * dx;
    glBegin(GL_LINE_LOOP);
    glVertex3d(x0, y1, zf);
    glVertex3d(x1, y1, zf);
    glVertex3d(x1, y0, zf);
    glVertex3d(x0, y0, zf);
    glEnd();
    glBegin(GL_LINE_LOOP);
    glVertex3d(x0, yb, z0);
    glVertex3d(x0, yb, z1);
    glVertex3d(x1, yb, z1);
    glVertex3d(x1, yb, z0);
    glEnd();
    glBegin(GL_LINE_LOOP);
    glVertex3d(xl, y1, z0);
    glVertex3d(xl, y0, z0);
    glVertex3d(xl, y0, z1);
    glVertex3d(xl, y1, z1);
    glEnd();

    // Switches an existing label to 3D outline mode. Draw2D uses sets 0 and 1 as well, so their
    // text lasts only until it rewrites them. With coloured false the colour argument is ignored.
    auto label = [&](int set, int k, const std::wstring& text, double x, double y, double z, COLORREF colour,
                     bool coloured) {
        CGLText* t = Label(set, k);
        if (!t)
            return;
        t->SetWorldAnchored(1);
        t->SetMakeFont(0);
        t->SetOutlineFont(1);
        t->SetScale(1.5);
        if (glyphs)
            t->SetGlyphListBase(fontBase);
        if (coloured)
            t->SetTextColor(colour);
        t->SetText(text);
        t->SetWorldPosition(x, y, z);
        if (glyphs)
            t->Draw();
    };
    const double ze = z0 + 0.05 * e;
    // Number 5 holds the axis name and 0 to 3 the values, so the names need sets of at least 6
    // labels.
    label(0, 5, L"+X", x1 + 0.05 * dx, y1 + 0.05 * dy, z0, 0x00FF00, true);
    for (int j = 0; j < 4; ++j) {
        // The end at x1 gets no line. A mesh from 0 to 100 has its box from -5 to 105 and lines at
        // -5, 22.5, 50 and 77.5.
        const double xj = x0 + (x1 - x0) * j / 4;
        glColor3f(0, 0, 0);
        glBegin(GL_LINES);
        glVertex3d(xj, yb, ze);
        glVertex3d(xj, yb, z1);
        glVertex3d(xj, yb, ze);
        glVertex3d(xj, y0, ze);
        glEnd();
        label(0, j, LabelText(xj, DecimalsFor(dx)), xj - 0.05 * dx, y0 - 0.05 * dy, ze, 0, false);
    }
    // COLORREF keeps red in the low byte, so this value is blue and the 0x0000FF of +Z is red.
    label(1, 5, L"-Y", x0, y0 - 0.1 * dy, z0, 0xFF0000, true);
    for (int k = 0; k < 4; ++k) {
        const double yk = y1 + (y0 - y1) * k / 4;
        glColor3f(0, 0, 0);
        glBegin(GL_LINES);
        glVertex3d(xl, yk, ze);
        glVertex3d(xl, yk, z1);
        glVertex3d(xl, yk, ze);
        glVertex3d(x1, yk, ze);
        glEnd();
        label(1, k, LabelText(yk, DecimalsFor(dy)), x1, yk - 0.02 * dy, ze, 0, false);
    }
    label(2, 5, L"+Z", x0, y1, z1 + 0.3 * e, 0x0000FF, true);
    for (int l = 0; l < 4; ++l) {
        // Steps follow the box height f, not the mesh height e. For z from 0 to 10 and f = 200,
        // the lines lie at -95, -45, 5 and 55.
        const double zl = z0 + f * l / 4;
        glColor3f(0, 0, 0);
        glBegin(GL_LINES);
        glVertex3d(xl, yb, zl);
        glVertex3d(x1, yb, zl);
        glVertex3d(xl, yb, zl);
        glVertex3d(xl, y0 - 0.001 * dy, zl);
        glEnd();
        label(2, l, LabelText(zl, DecimalsFor(e)), xl - 0.1 * dx, y0 - 0.001 * dy, zl, 0, false);
    }
    glPopMatrix();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_DEPTH_TEST);
}
