#pragma once
// Where the background picture goes: the similarity transform from image coordinates
// (texture pixels) to world coordinates, solved from two reference points, the ranges a
// world file gives, the drape grid's point counts and the scaling steps.
#include <array>

#include "gis/world_file.h"

namespace gis {

// (origin x, origin y, a, b): world X = a x - b y + origin x, world Y = b x + a y + origin y,
// with a = s cos(theta) and b = s sin(theta).
using ImageTransform = std::array<double, 4>;

// Reference points closer than this squared distance in image units give no transform.
inline constexpr double kCoincidentReferencePoints = 1e-8;

void ApplyImageTransform(const ImageTransform& t, double x, double y, double& worldX, double& worldY);
// Image points (x1, x2, y1, y2) onto world points (X1, X2, Y1, Y2); false, with `t`
// untouched, when the two image points coincide.
bool SolveTwoPointTransform(const std::array<double, 4>& image, const std::array<double, 4>& world,
                            ImageTransform& t);

// The picture's extent (x min, x max, y min, y max) from a world file, for a picture whose
// texture is `xMax` x `yMax` pixels at `textureScale` texture pixels per picture pixel.
std::array<double, 4> WorldFileExtent(const WorldFile& world, double textureScale, double xMax, double yMax);

// The drape grid over an extent whose upper ends are `xMax` and `yMax` (truncated to whole
// numbers): the longer side (y when they are equal) gets min(side, cap) points, the other
// side its share of them. The renderer builds no grid for a count of 2 or less.
struct DrapeCounts {
    int columns = 0;  // along x
    int rows = 0;     // along y
};
DrapeCounts DrapeGridCounts(double xMax, double yMax, int cap);

// A reference point moved to the corner chosen in the reference-point dialog: 0 "Any
// place" keeps it, 1 "Left Top", 2 "Right Bottom", 3 "Left Bottom", 4 "Right Top".
void ApplyCornerChoice(int choice, double xMax, double yMax, double& x, double& y);

// A (min, max) pair moved inwards (or outwards) by `percent` of its width at each end.
void StepImagePair(double& min, double& max, double percent, bool inwards);

}
