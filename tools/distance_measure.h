#pragma once
// Measuring between two picked points: the horizontal distance (heights are ignored) and
// the text that reports it.
#include <string>

namespace measure {

double HorizontalDistance(double x1, double y1, double x2, double y2);
// "The distance is " and the distance in the shortest general form ("%g").
std::wstring DistanceText(double distance);

}
