#pragma once
// The background picture under the mesh: one texture (slot 2 of the shared state) drawn as a
// grid of textured quadrilaterals whose vertices can be placed anywhere, so the picture can
// be moved, stretched and rotated onto world coordinates. Loading and drawing need the
// view's OpenGL context current.
#include <string>
#include <vector>

class CGLBitmapImage {
public:
    CGLBitmapImage() = default;
    virtual ~CGLBitmapImage() = default;
    CGLBitmapImage(const CGLBitmapImage&) = delete;
    CGLBitmapImage& operator=(const CGLBitmapImage&) = delete;

    void SetVisible(int shown) { m_shown = shown; }
    // Any format the installed picture loader decodes (render/picture_loader.h); wmf and
    // emf are never loaded. 0 without a message on failure, leaving the shown flag.
    int LoadPicture(const std::wstring& path);
    // A 24-bit ".bmp"; failures are reported and hide the image.
    int LoadBitmapFile(const std::wstring& path);

    void SetImageProjection(double left, double right, double bottom, double top);
    // A window point (y downwards) to image coordinates.
    void ScreenToImage(double x, double y, double& imageX, double& imageY);

    void SetPlacement(double originX, double originY, double cosine, double sine);
    void SetOrigin(double originX, double originY);
    void SetXRange(double xMin, double xMax);
    void SetYRange(double yMin, double yMax);
    void SetGridResolution(int n);
    void RebuildGrid();
    void SetReferencePoint(int index, double x, double y);
    void MarkGeoreferenced() { m_refFlag = 1; }
    void Draw(double offsetX, double offsetY);

    bool HasGrid() const { return !m_gridX.empty(); }
    // Grid point (column i, row j); row 0 is the top edge of the picture.
    double GridX(int i, int j) const { return m_gridX[static_cast<std::size_t>(j + i * m_gridRows)]; }
    double GridY(int i, int j) const { return m_gridY[static_cast<std::size_t>(j + i * m_gridRows)]; }

    double m_scale = 1.0;
    int m_shown = 0;
    double m_extent[4] = {0, 100, 0, 100};  // x minimum, x maximum, y minimum, y maximum
    double m_window[4] = {0, 100, 0, 100};  // left, right, bottom, top
    double m_placement[4] = {0, 0, 1, 0};   // origin x, origin y, cosine, sine
    double m_refX[2] = {0, 0};
    double m_refY[2] = {0, 0};
    int m_refFlag = 0;
    int m_refCount = 0;
    int m_gridRows = 10;     // ny, points along y
    int m_gridColumns = 10;  // nx, points along x
    std::vector<double> m_gridX, m_gridY;
    double m_pictureHeight = 1.0, m_pictureWidth = 1.0;
    // The largest texture side; 0 takes the context's GL_MAX_TEXTURE_SIZE.
    int m_maxTextureSize = 0;

private:
    // Grid sizes from the extent with n points along the longer side, each at least 2.
    void SizeGrid(int n);
    void EnsureGrid();
    void BindTexture() const;
};
