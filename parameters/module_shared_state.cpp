/*
 * Stores counts in the global data object, testing its pointer on each call; a count set while the
 * pointer is null is dropped, not kept for later.
 */
#include "parameters/module_shared_state.h"

#include "datastore/global_data.h"

namespace parameter_io {

void SetSharedWqConstituentCount(int count)
{
    if (g_pGlobalData)
        g_pGlobalData->m_wqConstituentCount = count;
}

void SetSharedCohesiveBedLayerCount(int count)
{
    if (g_pGlobalData)
        g_pGlobalData->m_cohesiveBedLayerCount = count;
}

// Both counts change together, so neither is left from an earlier file.
void SetSharedChemicalBedSamples(int sampleCount, int layerCount)
{
    if (g_pGlobalData) {
        g_pGlobalData->m_chemicalBedSampleCount = sampleCount;
        g_pGlobalData->m_chemicalBedLayerCount = layerCount;
    }
}

void SetSharedChemicalWaterSampleCount(int count)
{
    if (g_pGlobalData)
        g_pGlobalData->m_chemicalWaterSampleCount = count;
}

}
