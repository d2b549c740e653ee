/*
 * Measures the straight line between two points in plan, (0, 0) to (3, 4) being 5, and words it.
 */
#include "tools/distance_measure.h"

#include <cmath>

#include "platform/number_format.h"

namespace measure {

double HorizontalDistance(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

std::wstring DistanceText(double distance)
{
    return L"The distance is " + orva::Widen(orva::FormatDefault(distance));
}

}
