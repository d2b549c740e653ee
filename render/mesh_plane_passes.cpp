// The passes of a mesh plane that come with the plane's line, contour, vector, streamline,
// wet-and-dry, polygon and node-string drawing: Draw calls each at its place in the order,
// with its conditions already tested, and DrawShading is the renderer's 3D shading pass.
// Until that drawing is added they draw nothing, so a plane shows its shaded surface and
// its overlays only.
#include "render/mesh_plane.h"

void CGLStructuredMeshPlane::DrawWaterSurface3D(int, int, int) {}
void CGLStructuredMeshPlane::DrawWaterWalls(int) {}
void CGLStructuredMeshPlane::DrawContours(int) {}
void CGLStructuredMeshPlane::DrawMeshLines(int) {}
void CGLStructuredMeshPlane::DrawDryArea(int) {}
void CGLStructuredMeshPlane::DrawBoundaryLines(int, int) {}
void CGLStructuredMeshPlane::DrawCoastalStructures() {}
void CGLStructuredMeshPlane::DrawVectors(int, int) {}
void CGLStructuredMeshPlane::DrawStreamlines(int) {}
void CGLStructuredMeshPlane::DrawPolygons() {}
void CGLStructuredMeshPlane::DrawNodeStrings() {}
void CGLStructuredMeshPlane::DrawShading(int, int, int) {}
