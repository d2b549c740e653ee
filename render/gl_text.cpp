/*
 * Draws text labels in an OpenGL view, from bitmap glyphs of fixed pixel size or from outline
 * glyphs that turn and scale with the matrices, and tests whether a point lies in a label's box. A
 * label hangs on a screen position or a world position, each with its own box. The texts of a set
 * share one block of glyph lists, so a draw first loads the text's font into the block, then
 * measures, rebuilds the screen box and draws. The world box is not computed here: its corners
 * come from the caller.
 */
#include "render/gl_text.h"

#include <GL/gl.h>

#include <cmath>
#include <memory>

#include "datastore/global_data.h"
#include "datastore/polygon_tests.h"

namespace {

// 180 degrees give 3.1415926, pi cut after seven decimals.
constexpr double kDegreesToRadians = 0.017453292222222222;
// Width of a character cell and the vertical extent of the box of outline glyphs, in
// glyph units (the em square is 1).
constexpr double kOutlineCellWidth = 0.5776;
constexpr double kOutlineBoxBottom = -0.040432;
constexpr double kOutlineBoxTop = 0.797088;

// Falls back to 1 without global data, which keeps the divisions in DrawOutline and the glOrtho
// ranges away from zero.
int ViewportWidth() { return g_pGlobalData ? g_pGlobalData->m_viewportWidth : 1; }
int ViewportHeight() { return g_pGlobalData ? g_pGlobalData->m_viewportHeight : 1; }

}  // namespace

// One unit becomes one pixel, with y upwards. The former viewport and matrices are not saved, so
// world drawing afterwards has to set its own again.
void SetPixelProjection()
{
    const int w = ViewportWidth(), h = ViewportHeight();
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, w, 0.0, h, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void CGLText::Initialize(CGLGlyphDevice* device, const std::wstring& text, const int& index)
{
    m_text = text;
    m_device = device;
    m_index = index;
    MeasureText(device);
}

void CGLText::SetText(const std::wstring& text)
{
    m_text = text;
    // Uses the width last measured; the new text is measured when CreateGLFont next runs.
    UpdateBox();
}

void CGLText::SetPosition(const double& x, const double& y, const double& z)
{
    m_x = m_placedX = x;
    m_y = m_placedY = y;
    m_z = z;
    UpdateBox();
}

void CGLText::SetWorldPosition(const double& x, const double& y, const double& z)
{
    m_worldX = x;
    m_worldY = y;
    m_worldZ = z;
}

void CGLText::SetAngle(const double& degrees)
{
    m_angle = degrees;
    UpdateBox();
}

// Corners must go round the box in order, since HitTest and DrawBox join k to k + 1 and 3 back to
// 0.
void CGLText::SetWorldBoxCorner(const int& k, const double& x, const double& y)
{
    if (k < 0 || k > 3)
        return;
    m_worldBoxX[k] = x;
    m_worldBoxY[k] = y;
}

void CGLText::MeasureText(CGLGlyphDevice* device)
{
    double width = 0, height = 0;
    if (device)
        device->MeasureText(Font(), m_text, width, height);
    m_textHeight = height;
    m_textWidth = width;
}

void CGLText::UpdateBox()
{
    const double w = m_outline ? m_textWidth * m_scale : m_textWidth;
    const double h = m_textHeight;
    const double t = m_angle * kDegreesToRadians;
    const double c = std::cos(t), s = std::sin(t);
    const double x[4] = {m_x, m_x - h * s, m_x + w * c - h * s, m_x + w * c};
    const double y[4] = {m_y - 0.3 * h * c, m_y + h * c, m_y + w * s + h * c, m_y + w * s - 0.3 * h * c};
    for (int k = 0; k < 4; ++k) {
        const int opposite = (k + 2) % 4;
        m_boxX[k] = x[k] + 0.05 * (x[k] - x[opposite]);
        m_boxY[k] = y[k] + 0.05 * (y[k] - y[opposite]);
    }
}

void CGLText::CreateGLFont()
{
    if (!m_device)
        return;
    if (m_outline)
        m_device->UseFontOutlines(Font(), m_listBase);
    else
        m_device->UseFontBitmaps(Font(), m_listBase);
    MeasureText(m_device);
    UpdateBox();
}

// A point is inside when a ray from it crosses an odd number of edges. The result is kept in
// m_selected, which makes DrawBox show a frame.
int CGLText::HitTest(const double& x, const double& y)
{
    const double* bx = m_worldAnchored ? m_worldBoxX : m_boxX;
    const double* by = m_worldAnchored ? m_worldBoxY : m_boxY;
    int crossings = 0;
    for (int k = 0; k < 4; ++k) {
        const int n = (k + 1) % 4;
        crossings += SegmentCrossesRay(x, y, bx[k], by[k], bx[n], by[n]);
    }
    m_selected = crossings % 2 == 1 ? 1 : 0;
    return m_selected;
}

// The screen start is the drawn position, after KeepInView, not the one given to SetPosition.
void CGLText::BeginDrag()
{
    m_dragScreenX = m_x;
    m_dragScreenY = m_y;
    m_dragWorldX = m_worldX;
    m_dragWorldY = m_worldY;
}

void CGLText::Draw()
{
    if (!m_visible)
        return;
    // Repeated at each draw while m_makeFont is 1, because another text of the set may have put
    // its own font into the shared block.
    if (m_makeFont == 1)
        CreateGLFont();
    if (m_outline)
        DrawOutline();
    else
        DrawBitmap();
}

void CGLText::DrawOutline()
{
    // Bitmap glyphs still waiting in a batch belong under this text, so they are drawn first.
    FlushGlyphBatch();
    glDisable(GL_TEXTURE_2D);
    // A cell 8 of the screen's pixels wide, the device's pixel scale more.
    const double cell = 8.0 * (m_device ? m_device->PixelScale() : 1.0);
    // Scales a cell of 0.5776 glyph units to 8 pixels: 8 / 0.5776 is about 13.85. For world texts
    // the pixels are turned into world units by the projection's width over the viewport's size.
    double sx = cell / kOutlineCellWidth, sy = sx;
    if (m_worldAnchored) {
        const double span = g_pGlobalData ? g_pGlobalData->m_projectionWidth : 1.0;
        sx = cell * span / (kOutlineCellWidth * ViewportWidth());
        sy = cell * span / (kOutlineCellWidth * ViewportHeight());
    } else {
        SetPixelProjection();
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glFrontFace(GL_CCW);
    glPolygonMode(GL_FRONT, GL_FILL);
    glEnable(GL_POLYGON_SMOOTH);

    const double ax = m_worldAnchored ? m_worldX : m_x;
    const double ay = m_worldAnchored ? m_worldY : m_y;
    const double az = m_worldAnchored ? m_worldZ : m_z;
    if (m_boxStyle == 1 || m_boxStyle == 2) {
        glPushMatrix();
        glTranslated(ax, ay, az);
        glRotated(m_angle, 0, 0, 1);
        glScaled(m_scale * sx, m_scale * sy, 1.0);
        const double right = kOutlineCellWidth * static_cast<double>(m_text.size());
        const double z = g_pGlobalData ? g_pGlobalData->m_extentZMax : 0.0;
        if (m_boxStyle == 2) {
            GLColorOf(m_fillColor);
            glBegin(GL_QUADS);
            glVertex3d(0, kOutlineBoxBottom, z);
            glVertex3d(right, kOutlineBoxBottom, z);
            glVertex3d(right, kOutlineBoxTop, z);
            glVertex3d(0, kOutlineBoxTop, z);
            glEnd();
        }
        GLColorOf(m_frameColor);
        glBegin(GL_LINE_LOOP);
        glVertex3d(0, kOutlineBoxBottom, z);
        glVertex3d(right, kOutlineBoxBottom, z);
        glVertex3d(right, kOutlineBoxTop, z);
        glVertex3d(0, kOutlineBoxTop, z);
        glEnd();
        glPopMatrix();
    }

    glPushMatrix();
    glTranslated(ax, ay, az);
    glScaled(m_scale * sx, m_scale * sy, 1.0);
    glRotated(m_angle, 0, 0, 1);
    GLColorOf(m_textColor);
    CallGlyphLists(m_listBase, m_text, kOutlineGlyphCount);
    glPopMatrix();
    glDisable(GL_POLYGON_SMOOTH);
}

// The outer max wins, so a text too wide for the view keeps its left edge visible. In a view 800
// wide, a framed text 100 wide placed at 750 has margin 5 and is drawn at 695.
void CGLText::KeepInView(double width, double height)
{
    // A box drawn reaches a twentieth of the text's width beyond it on either side.
    const double margin = m_boxStyle == 1 || m_boxStyle == 2 || m_selected ? 0.05 * m_textWidth : 0.0;
    m_x = std::max(margin, std::min(m_placedX, width - m_textWidth - margin));
    m_y = std::max(0.0, std::min(m_placedY, height - m_textHeight));
    UpdateBox();
}

void CGLText::DrawBitmap()
{
    if (!m_worldAnchored) {
        SetPixelProjection();
        // Must come before DrawBox, which draws the corners rebuilt here.
        KeepInView(ViewportWidth(), ViewportHeight());
    }
    DrawBox();
    glPushMatrix();
    // glRasterPos captures the current colour for the glyphs, so the colour has to be set first.
    GLColorOf(m_textColor);
    if (m_worldAnchored)
        glRasterPos3d(m_worldX, m_worldY, 0.0);
    else
        glRasterPos2d(m_x, m_y);
    CallGlyphLists(m_listBase, m_text, kBitmapGlyphCount);
    glPopMatrix();
}

void CGLText::DrawBox()
{
    glDisable(GL_BLEND);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POINT_SMOOTH);
    glLineWidth(1.0f);
    const double* bx = m_worldAnchored ? m_worldBoxX : m_boxX;
    const double* by = m_worldAnchored ? m_worldBoxY : m_boxY;
    const double z = m_worldAnchored ? m_worldZ : m_z;
    // A selected text loses its fill but gets a frame whatever its box style.
    const bool fill = !m_selected && m_boxStyle == 2;
    const bool frame = fill || m_boxStyle == 1 || m_selected;
    if (fill || frame)
        FlushGlyphBatch();  // glyphs of texts before this one stay under its box
    if (fill) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the fill slightly back in depth so the frame at the same z is not hidden by it.
        glPolygonOffset(1.0f, 1.0f);
        GLColorOf(m_fillColor);
        glBegin(GL_QUADS);
        for (int k = 0; k < 4; ++k)
            glVertex3d(bx[k], by[k], z);
        glEnd();
    }
    if (frame) {
        GLColorOf(m_frameColor);
        glBegin(GL_LINE_LOOP);
        for (int k = 0; k < 4; ++k)
            glVertex3d(bx[k], by[k], z);
        glEnd();
    }
}

CGLTextSet::CGLTextSet() { m_listBase = glGenLists(kBitmapGlyphCount); }

CGLTextSet::~CGLTextSet()
{
    m_texts.Clear();
    if (m_listBase) {
        glDeleteLists(m_listBase, kBitmapGlyphCount);
        // OpenGL may hand out the same list numbers again; a record left behind would make a new
        // block look filled already.
        ForgetGlyphBlock(m_listBase);
    }
}

CGLText* CGLTextSet::AddText(CGLGlyphDevice* device, const std::wstring& text, const int& index)
{
    auto item = std::make_unique<CGLText>();
    // Measures with the default font, since the caller can set another only on the returned text.
    item->Initialize(device, text, index);
    item->SetGlyphListBase(m_listBase);
    return m_texts.Add(std::move(item));
}

int CGLTextSet::MoveTextToFront(const int& index) { return m_texts.FindById(index) ? 1 : 0; }

CGLText* CGLTextSet::FindText(const int& index) { return m_texts.FindById(index); }

void CGLTextSet::DeleteText(const int& index) { m_texts.RemoveById(index); }

std::vector<CGLText*> CGLTextSet::TextsByIndex()
{
    std::vector<CGLText*> items;
    const int n = Count();
    for (int k = 0; k < n; ++k)
        if (CGLText* text = FindText(k))
            items.push_back(text);
    return items;
}
