#pragma once
// The values of the shared state (CGlobalData) that the parameter files set or take.
// Without shared state (before the main view exists) the setters do nothing.
namespace parameter_io {

void SetSharedDryDepth(double depth);
void SetSharedSizeClassCount(int count);
void SetSharedBedSampleCount(int count);
// The shared size-class count, or `fallback` without shared state.
int SharedSizeClassCount(int fallback);

}
