#include "gis/layer_color_ramp.h"

RampColour LayerColorRamp(double v, double low, double high)
{
    const double mid = (low + high) / 2, q1 = (low + mid) / 2, q3 = (high + mid) / 2;
    auto f = [](double x) { return static_cast<float>(x); };
    if (v <= low)
        return {0, 0, 1};
    if (v <= q1)
        return {0, f((v - low) / (q1 - low)), 1};
    if (v <= mid)
        return {0, 1, f(1 - (v - q1) / (mid - q1))};
    if (v <= q3)
        return {f((v - mid) / (q3 - mid)), 1, 0};
    if (v <= high)
        return {1, f(1 - (v - q3) / (high - q3)), 0};
    return {1, 0, 0};
}
