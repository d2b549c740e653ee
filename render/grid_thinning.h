#pragma once
// Thinning of a structured plane too dense for the screen: when its cells are smaller than a
// few pixels, the plane draws every k-th I and J grid line instead of every one.

struct GridStride {
    int i = 1;
    int j = 1;
};

// k for cells `cellPixels` wide on screen: 1 from `minPixels` up (and for an unknown size),
// else the smallest k whose k cells span at least `minPixels`.
int StrideForCellSize(double cellPixels, double minPixels);

// Mean on-screen size in pixels of one cell along I and along J; 0 when unknown.
struct CellPixels {
    double i = 0;
    double j = 0;
};

// The strides of the filled passes and of the mesh lines. Lines thinned to just over
// `minPixels` apart would still cover most of the plane, so once thinned they are kept
// twice as far apart, to read as a grid.
GridStride FillStride(CellPixels cells, double minPixels);
GridStride LineStride(CellPixels cells, double minPixels);

// The cell window of a plane at a stride: cells start at the multiples of the stride (so the
// drawn lines stay the same while the window pans) from the one at or before `first` up to
// `last`; a cell from `start` reaches `start + stride`, cut back to the mesh's last node line
// `lastLine`.
struct StridedRange {
    int begin = 0, last = -1, stride = 1, lastLine = 0;
    StridedRange(int first, int lastCell, int step, int meshLastLine)
        : begin(first - first % (step < 1 ? 1 : step)), last(lastCell), stride(step < 1 ? 1 : step),
          lastLine(meshLastLine)
    {
    }
    int End(int start) const { return start + stride < lastLine ? start + stride : lastLine; }
    // Number of cells; the node lines of the lattice are one more.
    int Cells() const { return last < begin ? 0 : (last - begin) / stride + 1; }
};
