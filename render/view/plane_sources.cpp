/*
 * Builds the records of mesh and field names that a plane draws from. The two case builders return
 * a fresh record, while SetSlice rewrites one in place and reads its existing velocity to decide
 * whether to replace it.
 */
#include "render/view/plane_sources.h"

#include "datastore/display_names.h"
#include "playback/display_variable_rules.h"

namespace dn = display_name;

namespace plane_sources {

PlaneSources CasePlane(const std::wstring& projectKey)
{
    PlaneSources s;
    s.mesh = projectKey;
    s.z = PlaneField::Scalar(dn::kWaterSurface, dn::kInitialWaterSurface);
    s.depth = PlaneField::Scalar(dn::kWaterDepth);
    s.structureIndex = PlaneField::Scalar(dn::kCoastalStructureIndex);
    s.SetVectors(dn::kUVelocity, dn::kVVelocity);
    return s;
}

PlaneSources CaseBedPlane(const std::wstring& projectKey)
{
    PlaneSources s;
    s.mesh = projectKey;
    s.values = PlaneField::Scalar(dn::kInitialBedElevation);
    s.z = PlaneField::Scalar(dn::kWaterSurface, dn::kInitialWaterSurface);
    s.depth = PlaneField::Scalar(dn::kWaterDepth);
    s.structureIndex = PlaneField::Scalar(dn::kCoastalStructureIndex);
    return s;
}

void SetSlice(PlaneSources& s, int orientation, int position, bool velocity)
{
    // Positions count from 1 while the name helpers are given numbers from 0, so position 3 asks
    // for the suffix and mesh of number 2.
    const std::wstring suffix = display_rules::SliceSuffix(orientation, position - 1);
    s.mesh = display_rules::SliceMeshName(orientation, position - 1);
    s.z = PlaneField::Scalar(dn::kInitialBedElevation + suffix);
    // A default field replaces whatever depth the record held, so nothing stays from a horizontal
    // slice.
    s.depth = orientation == 0 ? PlaneField::Scalar(dn::kWaterDepth) : PlaneField();
    // A slice that draws a velocity draws the one of its own section.
    if (velocity || !s.u.IsNone())
        s.SetVectors(dn::kUVelocity + suffix, dn::kVVelocity + suffix, dn::kWVelocity + suffix);
}

}
