#pragma once
// The display settings of the project file taken from, and put back into, the renderer,
// its legend and "Title" texts, and one drawable plane.
#include "project/project_file.h"

class CGLRenderer;
class CGLStructuredMeshPlane;

ProjectDisplaySettings CaptureDisplaySettings(CGLRenderer& renderer, const CGLStructuredMeshPlane& plane);

// The plane's flags, mesh, boundary, contour and vector settings.
void ApplyPlaneSettings(const ProjectPlaneSettings& settings, CGLStructuredMeshPlane& plane);

// The renderer's flags, the shown flags of the picture, the time line, the title and the
// legend, the legend's settings (its position only when the file held both coordinates)
// and the picture mapping choice.
void ApplyRendererSettings(const ProjectDisplaySettings& settings, CGLRenderer& renderer);
