#include "gis/image_placement.h"

#include <algorithm>
#include <cmath>

namespace gis {

void ApplyImageTransform(const ImageTransform& t, double x, double y, double& worldX, double& worldY)
{
    worldX = t[2] * x - t[3] * y + t[0];
    worldY = t[3] * x + t[2] * y + t[1];
}

bool SolveTwoPointTransform(const std::array<double, 4>& image, const std::array<double, 4>& world,
                            ImageTransform& t)
{
    const double x1 = image[0], x2 = image[1], y1 = image[2], y2 = image[3];
    const double X1 = world[0], X2 = world[1], Y1 = world[2], Y2 = world[3];
    const double dx = x1 - x2, dy = y1 - y2, dX = X1 - X2, dY = Y1 - Y2;
    const double d = dx * dx + dy * dy;
    if (!(d > kCoincidentReferencePoints))
        return false;
    const double a = (dX * dx + dY * dy) / d;
    const double b = (dY * dx - dX * dy) / d;
    t = {X1 - (a * x1 - b * y1), Y1 - (b * x1 + a * y1), a, b};
    return true;
}

std::array<double, 4> WorldFileExtent(const WorldFile& w, double textureScale, double xMax, double yMax)
{
    const double s = textureScale != 0 ? textureScale : 1.0;
    return {w.c, w.c + xMax * w.a / s, w.f + yMax * w.e / s, w.f};
}

DrapeCounts DrapeGridCounts(double xMax, double yMax, int cap)
{
    // Far beyond any cap, so the counts stay ints whatever the coordinates.
    const double w = std::trunc(std::clamp(xMax, -1e9, 1e9)), h = std::trunc(std::clamp(yMax, -1e9, 1e9));
    const bool xLonger = w > h;
    const double longer = xLonger ? w : h, shorter = xLonger ? h : w;
    if (longer <= 0)
        return {};
    const double n = std::min(longer, static_cast<double>(cap));
    const int along = static_cast<int>(n);
    const int across = static_cast<int>(std::trunc(n * shorter / longer));
    return xLonger ? DrapeCounts{along, across} : DrapeCounts{across, along};
}

void ApplyCornerChoice(int choice, double xMax, double yMax, double& x, double& y)
{
    switch (choice) {
    case 1: x = 0; y = yMax; break;
    case 2: x = xMax; y = 0; break;
    case 3: x = 0; y = 0; break;
    case 4: x = xMax; y = yMax; break;
    default: break;
    }
}

void StepImagePair(double& min, double& max, double percent, bool inwards)
{
    const double h = percent * (max - min) * 0.01;
    if (inwards) {
        min += h;
        max -= h;
    } else {
        min -= h;
        max += h;
    }
}

}
