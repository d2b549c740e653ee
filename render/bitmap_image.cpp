/*
 * Loads a picture into an OpenGL texture and draws it over a grid of points that can be shifted,
 * stretched or rotated. A loader sets the extent and the picture size in pixels; the grid is laid
 * out from the extent when first needed, the range and placement setters then move its points, and
 * Draw turns them into textured quads. SetImageProjection remembers its window and ScreenToImage
 * applies it again, so the projection has to be set before screen points are converted. Loading,
 * drawing and projecting need a current OpenGL context.
 */
#include "render/bitmap_image.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "render/bmp_file.h"
#include "render/colour_ref.h"
#include "render/picture_loader.h"

namespace {

bool IsMetafile(const std::wstring& path)
{
    const std::size_t dot = path.find_last_of(L'.');
    if (dot == std::wstring::npos)
        return false;
    std::wstring ext = path.substr(dot + 1);
    for (wchar_t& c : ext)
        c = static_cast<wchar_t>(std::towlower(c));
    return ext == L"wmf" || ext == L"emf";
}

// The picture scaled to w x h by averaging the source pixels under each target pixel, as
// RGBA rows bottom-up with alpha 255.
std::vector<unsigned char> ScaleBottomUp(const CPictureRGBA& picture, int w, int h)
{
    std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * 4);
    // The ratios are source pixels per target pixel. Shrinking 100 columns to 40 gives 2.5, so
    // target column 0 averages source columns 0 and 1, and target column 1 averages 2 to 4.
    const double fx = static_cast<double>(picture.width) / w, fy = static_cast<double>(picture.height) / h;
    for (int y = 0; y < h; ++y) {
        const int sourceRow0 = static_cast<int>(y * fy);
        // At least one source row is taken, and likewise one column below, so the divisor n cannot
        // be 0.
        const int sourceRow1 = std::max(sourceRow0 + 1, std::min(picture.height, static_cast<int>((y + 1) * fy)));
        // Source row 0 goes to the last target row, because OpenGL takes the first row of an
        // upload as the bottom one.
        unsigned char* row = out.data() + static_cast<std::size_t>(h - 1 - y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const int column0 = static_cast<int>(x * fx);
            const int column1 = std::max(column0 + 1, std::min(picture.width, static_cast<int>((x + 1) * fx)));
            unsigned sum[3] = {0, 0, 0};
            for (int sy = sourceRow0; sy < sourceRow1; ++sy)
                for (int sx = column0; sx < column1; ++sx) {
                    const unsigned char* p =
                        picture.pixels.data() + (static_cast<std::size_t>(sy) * picture.width + sx) * 4;
                    for (int k = 0; k < 3; ++k)
                        sum[k] += p[k];
                }
            const unsigned n = static_cast<unsigned>((sourceRow1 - sourceRow0) * (column1 - column0));
            // Adding half of n rounds to the nearest value: a sum of 32 over 3 pixels gives 11,
            // not 10.
            for (int k = 0; k < 3; ++k)
                row[x * 4 + k] = static_cast<unsigned char>((sum[k] + n / 2) / n);
            row[x * 4 + 3] = 255;
        }
    }
    return out;
}

}

// The texture name comes from the global data, so a load in one object replaces the pixels another
// object would draw.
void CGLBitmapImage::BindTexture() const
{
    if (g_pGlobalData)
        glBindTexture(GL_TEXTURE_2D, g_pGlobalData->m_textureNames[2]);
}

// Returns 1 on success and 0 on failure. The failures are found before a member is written, so the
// state of the previous picture stays as it was.
int CGLBitmapImage::LoadPicture(const std::wstring& path)
{
    IPictureLoader* loader = GetPictureLoader();
    CPictureRGBA picture;
    if (IsMetafile(path) || !loader || !loader->Load(orva::Narrow(path), picture))
        return 0;
    // ScaleBottomUp indexes the buffer without checks of its own, so it must hold exactly four
    // bytes per pixel.
    if (picture.width < 1 || picture.height < 1 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height * 4)
        return 0;

    GLint limit = m_maxTextureSize;
    if (limit <= 0)
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    if (limit <= 0)
        return 0;
    int w = picture.width, h = picture.height;
    // The longer side is cut to the limit and the other follows in proportion, computed before the
    // longer one is overwritten. With a limit of 4096, 8000 x 2000 becomes 4096 x 1024 and m_scale
    // is 0.512.
    if (w > limit || h > limit) {
        if (w > h) {
            h = static_cast<int>(static_cast<double>(h) * limit / w);
            m_scale = static_cast<double>(limit) / w;
            w = limit;
        } else if (h > w) {
            w = static_cast<int>(static_cast<double>(w) * limit / h);
            m_scale = static_cast<double>(limit) / h;
            h = limit;
        } else {
            m_scale = static_cast<double>(limit) / w;
            w = h = limit;
        }
        // A very thin picture can round down to nothing: 10000 x 1 under a limit of 4096 would
        // give a height of 0.
        w = std::max(w, 1);
        h = std::max(h, 1);
    } else {
        m_scale = 1.0;
    }
    m_extent[0] = 0;
    m_extent[1] = w;
    m_extent[2] = 0;
    m_extent[3] = h;
    m_pictureWidth = w;
    m_pictureHeight = h;

    const std::vector<unsigned char> pixels = ScaleBottomUp(picture, w, h);
    BindTexture();
    // Level 0 alone is uploaded, so the minifying filter must be one without mipmaps; the default
    // filter would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPopClientAttrib();
    m_shown = 1;
    return 1;
}

// Unlike LoadPicture, a failure here shows a message and clears m_shown, while the extent and the
// texture remain.
int CGLBitmapImage::LoadBitmapFile(const std::wstring& path)
{
    CGLBitmap24 bitmap;
    const BmpReadResult result = ReadBmpFile(orva::Narrow(path), bitmap);
    if (result == BmpReadResult::Unreadable) {
        orva::ShowMessage(L"Error: unable to load bitmap file", L"");
        m_shown = 0;
        return 0;
    }
    if (result == BmpReadResult::Not24Bit) {
        orva::ShowMessage(L"Error: bitmap must be 24 bit", L"");
        m_shown = 0;
        return 0;
    }
    m_extent[0] = 0;
    m_extent[1] = bitmap.width;
    m_extent[2] = 0;
    m_extent[3] = bitmap.height;
    m_pictureWidth = bitmap.width;
    m_pictureHeight = bitmap.height;
    m_scale = 1.0;
    BindTexture();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // rows of a bitmap are padded to 4 bytes
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // GLU rescales the bitmap to a size the texture can take and builds the levels the minifying
    // filter needs. So no limit is handled here, and the extent stays in the file's own pixels.
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, bitmap.width, bitmap.height, GL_BGR, GL_UNSIGNED_BYTE,
                      bitmap.pixels.data());
    glPopClientAttrib();
    m_shown = 1;
    return 1;
}

void CGLBitmapImage::SetImageProjection(double left, double right, double bottom, double top)
{
    m_window[0] = left;
    m_window[1] = right;
    m_window[2] = bottom;
    m_window[3] = top;
    if (!g_pGlobalData)
        return;
    CGlobalData& g = *g_pGlobalData;
    if (g.m_viewportWidth == 0)
        g.m_viewportWidth = 1;
    if (g.m_viewportHeight == 0)
        g.m_viewportHeight = 1;
    const int marginLeft = g.Pixels(g.m_marginLeft), marginBottom = g.Pixels(g.m_marginBottom);
    const int w = std::max(1, g.m_viewportWidth - g.Pixels(g.m_marginRight) - marginLeft);
    const int h = std::max(1, g.m_viewportHeight - g.Pixels(g.m_marginTop) - marginBottom);
    glViewport(marginLeft, marginBottom, w, h);

    const double cx = (left + right) / 2, cy = (bottom + top) / 2;
    // Both spans become the longer one, then the span along the longer viewport side is widened,
    // so the window fits whole and the scale is equal both ways. A 200 x 100 window in an 800 x
    // 400 viewport gives spans of 400 and 200, or 0.5 units per pixel.
    double sx = right - left, sy = top - bottom;
    if (sx > sy)
        sy = sx;
    else
        sx = sy;
    const double aspect = static_cast<double>(w) / h;
    if (aspect > 1)
        sx = sy * aspect;
    else
        sy = sx / aspect;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(cx - sx / 2, cx + sx / 2, cy - sy / 2, cy + sy / 2, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The calls act on points in reverse order: centre to the origin, rotate, and back, so the
    // window's centre stays fixed.
    glTranslated(cx, cy, 0);
    glRotated(g.m_imageRotation, 0, 0, 1);
    glTranslated(-cx, -cy, 0);
}

void CGLBitmapImage::ScreenToImage(double x, double y, double& imageX, double& imageY)
{
    // Other drawing may have changed the matrices since, so they are set afresh; the caller is
    // left with this viewport and projection.
    SetImageProjection(m_window[0], m_window[1], m_window[2], m_window[3]);
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Screen y runs down and OpenGL's runs up, so y is flipped by the full window height, not by
    // the viewport height, which lacks the margins.
    const double windowHeight = g_pGlobalData ? g_pGlobalData->m_viewportHeight : viewport[3];
    GLdouble ox = 0, oy = 0, oz = 0;
    // If the matrices cannot be inverted, the outputs keep the caller's values.
    if (gluUnProject(x, windowHeight - y, 0, model, projection, viewport, &ox, &oy, &oz) == GL_TRUE) {
        imageX = ox;
        imageY = oy;
    }
}

void CGLBitmapImage::SizeGrid(int n)
{
    n = std::max(n, 2);
    const double xMax = m_extent[1], yMax = m_extent[3];
    // A ratio that is not a positive fraction (an extent reaching below 0) still leaves
    // two points along the shorter side, so the layout never divides by zero.
    auto shorter = [n](double ratio) {
        const double points = std::trunc(n * ratio) + 1;
        // The cast is made once the value is known to lie in 2..n + 1, so a huge or NaN ratio is
        // not converted. With n = 20 and an extent of 400 x 100, the shorter side gets 5 + 1 = 6
        // points.
        return points >= 2 && points <= n + 1 ? static_cast<int>(points) : (points > n + 1 ? n + 1 : 2);
    };
    if (xMax > yMax) {
        m_gridColumns = n;
        m_gridRows = shorter(yMax / xMax);
    } else {
        m_gridRows = n;
        m_gridColumns = shorter(yMax != 0 ? xMax / yMax : 1.0);
    }
    const std::size_t count = static_cast<std::size_t>(m_gridColumns) * m_gridRows;
    m_gridX.assign(count, 0.0);
    m_gridY.assign(count, 0.0);
}

void CGLBitmapImage::EnsureGrid()
{
    if (HasGrid())
        return;
    SizeGrid(20);
    RebuildGrid();
}

// Spreads the points evenly over the extent, parallel to the axes, which drops a rotation given by
// SetPlacement. They are stored column by column with j = 0 at the top: with 6 rows over 0..100,
// the first lies at 100 and the second at 80.
void CGLBitmapImage::RebuildGrid()
{
    if (!HasGrid())
        return;
    const int nx = m_gridColumns, ny = m_gridRows;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            const std::size_t k = static_cast<std::size_t>(j + i * ny);
            m_gridX[k] = m_extent[0] + (m_extent[1] - m_extent[0]) * i / (nx - 1);
            m_gridY[k] = m_extent[3] + (m_extent[2] - m_extent[3]) * j / (ny - 1);
        }
}

void CGLBitmapImage::SetGridResolution(int n)
{
    SizeGrid(n);
    RebuildGrid();
}

void CGLBitmapImage::SetOrigin(double originX, double originY)
{
    m_placement[0] = originX;
    m_placement[1] = originY;
    RebuildGrid();
}

// The points are computed anew from the picture size, so repeated calls do not add up. Cosine and
// sine are used as given and may carry a scale. A quarter turn (0, 1) of a 200 x 100 picture at
// origin 0, 0 gives the extent -100..0 by 0..200.
void CGLBitmapImage::SetPlacement(double originX, double originY, double cosine, double sine)
{
    m_placement[0] = originX;
    m_placement[1] = originY;
    m_placement[2] = cosine;
    m_placement[3] = sine;
    EnsureGrid();  // placing before the first draw would otherwise have no grid to place
    const double W = m_pictureWidth, H = m_pictureHeight, c = cosine, s = sine;
    const int nx = m_gridColumns, ny = m_gridRows;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            const double u = i * W / (nx - 1), v = H - j * H / (ny - 1);
            const std::size_t k = static_cast<std::size_t>(j + i * ny);
            m_gridX[k] = u * c - v * s + originX;
            m_gridY[k] = v * c + u * s + originY;
        }
    const double cornersU[4] = {0, W, W, 0}, cornersV[4] = {0, 0, H, H};
    for (int k = 0; k < 4; ++k) {
        const double x = cornersU[k] * c - cornersV[k] * s + originX;
        const double y = cornersV[k] * c + cornersU[k] * s + originY;
        // The first corner replaces the old extent, so the box fits the new position alone.
        if (k == 0 || x < m_extent[0])
            m_extent[0] = x;
        if (k == 0 || x > m_extent[1])
            m_extent[1] = x;
        if (k == 0 || y < m_extent[2])
            m_extent[2] = y;
        if (k == 0 || y > m_extent[3])
            m_extent[3] = y;
    }
}

void CGLBitmapImage::SetXRange(double xMin, double xMax)
{
    const double oldMin = m_extent[0], oldMax = m_extent[1];
    m_extent[0] = xMin;
    m_extent[1] = xMax;
    if (!HasGrid())
        return;
    // Edges moving opposite ways, or one staying put, mean a resize; both moving the same way
    // means a shift. From 0..100, the range 0..150 multiplies the picture width by 1.5 and
    // rebuilds the grid, while 10..110 moves the points by 10 and keeps a rotation.
    if ((xMax - oldMax) * (xMin - oldMin) <= 0) {
        if (oldMax != oldMin)
            m_pictureWidth *= (xMax - xMin) / (oldMax - oldMin);
        RebuildGrid();
    } else {
        const double shift = ((xMax - oldMax) + (xMin - oldMin)) / 2;
        for (double& x : m_gridX)
            x += shift;
    }
}

void CGLBitmapImage::SetYRange(double yMin, double yMax)
{
    const double oldMin = m_extent[2], oldMax = m_extent[3];
    m_extent[2] = yMin;
    m_extent[3] = yMax;
    if (!HasGrid())
        return;
    // Going from 0..50 to -10..60 gives 10 * -10, so the height grows by 70 / 50 = 1.4. The
    // rebuild lays out x as well as y.
    if ((yMax - oldMax) * (yMin - oldMin) <= 0) {
        if (oldMax != oldMin)
            m_pictureHeight *= (yMax - yMin) / (oldMax - oldMin);
        RebuildGrid();
    } else {
        const double shift = ((yMax - oldMax) + (yMin - oldMin)) / 2;
        for (double& y : m_gridY)
            y += shift;
    }
}

void CGLBitmapImage::SetReferencePoint(int index, double x, double y)
{
    index = std::clamp(index, 0, 1);
    m_refX[index] = x;
    m_refY[index] = y;
    // Setting point 0 drops point 1 from the count, so the two have to be given in order.
    m_refCount = index + 1;
}

void CGLBitmapImage::Draw(double offsetX, double offsetY)
{
    EnsureGrid();
    const int nx = m_gridColumns, ny = m_gridRows;
    glEnable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT, GL_FILL);
    glColor3f(1, 1, 1);
    BindTexture();
    auto vertex = [&](int i, int j) {
        const float s = static_cast<float>(i) / static_cast<float>(nx - 1);
        // The top row, j = 0, gets t = 1, which matches the bottom-up rows made by ScaleBottomUp.
        const float t = 1.0f - static_cast<float>(j) / static_cast<float>(ny - 1);
        glTexCoord2f(s, t);
        glVertex3d(GridX(i, j) - offsetX, GridY(i, j) - offsetY, 0.0);
    };
    glBegin(GL_QUADS);
    for (int i = 0; i < nx - 1; ++i)
        for (int j = 0; j < ny - 1; ++j) {
            vertex(i, j + 1);
            vertex(i, j);
            vertex(i + 1, j);
            vertex(i + 1, j + 1);
        }
    glEnd();
    glDisable(GL_TEXTURE_2D);

    if (m_refFlag == 1) {
        glPointSize(GLPointSizeFor(40));
        glColor3f(1, 0, 1);
        glBegin(GL_POINTS);
        for (int k = 0; k < m_refCount; ++k)
            glVertex3d(m_refX[k], m_refY[k], 0.0);
        glEnd();
    }
}
