/*
 * Turns on-screen cell sizes into strides, basing line strides on fill strides so both begin
 * thinning at the same cell size.
 */
#include "render/grid_thinning.h"

#include <cmath>

int StrideForCellSize(double cellPixels, double minPixels)
{
    // Negated comparisons also catch NaN, keeping it from the cast.
    if (!(cellPixels > 0) || !(minPixels > 0) || cellPixels >= minPixels)
        return 1;
    // Far below a pixel the stride is bounded by any mesh long before this.
    const double k = std::ceil(minPixels / cellPixels);
    return k < 1e7 ? static_cast<int>(k) : 10000000;
}

GridStride FillStride(CellPixels cells, double minPixels)
{
    return {StrideForCellSize(cells.i, minPixels), StrideForCellSize(cells.j, minPixels)};
}

GridStride LineStride(CellPixels cells, double minPixels)
{
    const GridStride fill = FillStride(cells, minPixels);
    return {fill.i > 1 ? StrideForCellSize(cells.i, 2 * minPixels) : 1,
            fill.j > 1 ? StrideForCellSize(cells.j, 2 * minPixels) : 1};
}
