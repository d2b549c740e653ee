#pragma once
// The sources of the scene's kinds of plane, by the display names of the case's meshes and
// fields (render/plane_binding.h binds them).
#include <string>

#include "render/plane_binding.h"

namespace plane_sources {

// The plane of a 2D case: the case mesh, the water surface (else the initial one) as its
// height, the water depth, the coastal structure index and the velocity as its arrows;
// the shown values are the displayed variable's.
PlaneSources CasePlane(const std::wstring& projectKey);
// The bed plane of a 3D case (index 88888): the case mesh with its bed as the values.
PlaneSources CaseBedPlane(const std::wstring& projectKey);
// A 3D slice: orientation 0 IJ, 1 JK, 2 KI at a 1-based position: its mesh, its bed
// slice as the height and, for the horizontal slices, the water depth. `velocity` adds the
// velocity slices as arrows (a 3D flow result is shown); a slice that drew a velocity
// already takes the one of its new section.
void SetSlice(PlaneSources& sources, int orientation, int position, bool velocity);

}
