#pragma once
// The values of the shared state (CGlobalData) that the water-quality, cohesive and
// chemical files set. Without shared state (before the main view exists) they do nothing.
namespace parameter_io {

void SetSharedWqConstituentCount(int count);
void SetSharedCohesiveBedLayerCount(int count);
void SetSharedChemicalBedSamples(int sampleCount, int layerCount);
void SetSharedChemicalWaterSampleCount(int count);

}
