// The background picture under the view's drags: its windows copied at button down
// (modes 2 and 21), a zoom box shown in its own coordinates, the pan of the view moving a
// picture in image space along, and "Pan Image" (mode 21) moving the picture itself.
#include <algorithm>

#include "datastore/global_data.h"
#include "render/bitmap_image.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "tools/interaction_modes.h"
#include "tools/ui/picking_steps.h"

namespace {

CGLBitmapImage* LoadedPicture(CORVA_GUIView& view)
{
    if (!view.Global().m_backgroundImageShown || !view.m_renderer || !view.MakeCurrent())
        return nullptr;
    return view.m_renderer->Image();
}

void BeginPictureDrag(CORVA_GUIView& view, int mode)
{
    std::copy_n(view.m_imageViewBox.begin(), 4, view.m_dragStartImageWindow.begin());
    if (mode == interaction::kPanImage && view.Global().m_imageGeoreferenced) {
        view.m_dragStartImageWindow[1] = view.m_imageTransform[0];
        view.m_dragStartImageWindow[3] = view.m_imageTransform[1];
    }
    std::copy_n(view.m_imageBox.begin(), 4, view.m_dragStartImageExtent.begin());
}

// A window point in the image coordinates of the picture's window `window`.
void ToImage(CGLBitmapImage& image, const std::array<double, 4>& window, double x, double y, double& ix, double& iy)
{
    image.SetImageProjection(window[0], window[1], window[2], window[3]);
    image.ScreenToImage(x, y, ix, iy);
}

void ZoomPicture(CORVA_GUIView& view, int x0, int y0, int x1, int y1)
{
    CGLBitmapImage* image = LoadedPicture(view);
    if (!image)
        return;
    std::array<double, 4> window{};
    std::copy_n(view.m_imageViewBox.begin(), 4, window.begin());
    double ax = 0, ay = 0, bx = 0, by = 0;
    ToImage(*image, window, x0, y0, ax, ay);
    ToImage(*image, window, x1, y1, bx, by);
    view.m_imageViewBox[0] = std::min(ax, bx);
    view.m_imageViewBox[1] = std::max(ax, bx);
    view.m_imageViewBox[2] = std::min(ay, by);
    view.m_imageViewBox[3] = std::max(ay, by);
}

// (dx, dy) pixels and (wdx, wdy) world units from the button-down point.
void DragPicture(CORVA_GUIView& view, int mode, int dx, int dy, double wdx, double wdy)
{
    CGLBitmapImage* image = LoadedPicture(view);
    if (!image)
        return;
    if (!view.Global().m_imageGeoreferenced) {
        // Measured in the window the drag started with, so the picture follows the mouse.
        const std::array<double, 4>& start = view.m_dragStartImageWindow;
        const double downX = view.m_buttonDownPoint[0], downY = view.m_buttonDownPoint[1];
        double ax = 0, ay = 0, bx = 0, by = 0;
        ToImage(*image, start, downX, downY, ax, ay);
        ToImage(*image, start, downX + dx, downY + dy, bx, by);
        view.m_imageViewBox[0] = start[0] - (bx - ax);
        view.m_imageViewBox[1] = start[1] - (bx - ax);
        view.m_imageViewBox[2] = start[2] - (by - ay);
        view.m_imageViewBox[3] = start[3] - (by - ay);
        return;
    }
    if (mode != interaction::kPanImage)
        return;
    view.m_imageTransform[0] = view.m_dragStartImageWindow[1] + wdx;
    view.m_imageTransform[1] = view.m_dragStartImageWindow[3] + wdy;
    image->SetOrigin(view.m_imageTransform[0], view.m_imageTransform[1]);
    const std::array<double, 4>& extent = view.m_dragStartImageExtent;
    view.m_imageBox[0] = extent[0] + wdx;
    view.m_imageBox[1] = extent[1] + wdx;
    view.m_imageBox[2] = extent[2] + wdy;
    view.m_imageBox[3] = extent[3] + wdy;
    image->SetYRange(view.m_imageBox[2], view.m_imageBox[3]);
    image->SetXRange(view.m_imageBox[0], view.m_imageBox[1]);
}

}

void InstallPictureSteps(ViewMouseHooks& hooks)
{
    hooks.beginPictureDrag = BeginPictureDrag;
    hooks.zoomPicture = ZoomPicture;
    hooks.dragPicture = DragPicture;
}
