/*
 * Reads and writes the shared state through its global pointer, tested at each call, so values set
 * before the state exists are dropped, not kept for later.
 */
#include "parameters/record_shared_state.h"

#include "datastore/global_data.h"

namespace parameter_io {

void SetSharedDryDepth(double depth)
{
    if (g_pGlobalData)
        g_pGlobalData->m_minDepth = depth;
}

void SetSharedSizeClassCount(int count)
{
    if (g_pGlobalData)
        g_pGlobalData->m_sizeClassCount = count;
}

void SetSharedBedSampleCount(int count)
{
    if (g_pGlobalData)
        g_pGlobalData->m_bedSampleCount = count;
}

int SharedSizeClassCount(int fallback)
{
    return g_pGlobalData ? g_pGlobalData->m_sizeClassCount : fallback;
}

}
