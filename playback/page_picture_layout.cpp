#include "playback/page_picture_layout.h"

PagePictureRect PlacePictureOnPage(int width, int height, int pageWidth, int pageHeight)
{
    if (width <= 0 || height <= 0 || pageWidth <= 0 || pageHeight <= 0)
        return {};
    // The scale kept as a ratio of integers, so a product that should be whole is never
    // truncated one pixel short by rounding.
    const long long w = width, h = height, pw = pageWidth, ph = pageHeight;
    long long num = pw, den = w;
    if (ph * w < pw * h) {
        num = ph;
        den = h;
    }
    PagePictureRect r;
    r.width = static_cast<int>(w * num / den);
    r.height = static_cast<int>(h * num / den);
    r.left = static_cast<int>(pw / 2 - w * num / (2 * den));
    r.top = static_cast<int>(ph / 2 - h * num / (2 * den));
    return r;
}
