#pragma once
// The display settings of the project file taken from, and put back into, the renderer,
// its legend and "Title" texts, and one drawable plane.
#include "project/project_file.h"

class CGLRenderer;
class CGLStructuredMeshPlane;

// The file keeps the legend's size and place in pixels of a screen of scale 1, so that a
// project opens alike at every scale; `pixelScale` is the view's pixels per such pixel.
ProjectDisplaySettings CaptureDisplaySettings(CGLRenderer& renderer, const CGLStructuredMeshPlane& plane,
                                              double pixelScale);

// The plane's flags, mesh, boundary, contour and vector settings.
void ApplyPlaneSettings(const ProjectPlaneSettings& settings, CGLStructuredMeshPlane& plane);

// The renderer's flags, the shown flags of the picture, the time line, the title and the
// legend, the legend's settings (its position only when the file held both coordinates;
// its size and place in the view's pixels, `pixelScale` to a pixel of the file) and the
// picture mapping choice.
void ApplyRendererSettings(const ProjectDisplaySettings& settings, CGLRenderer& renderer, double pixelScale);
