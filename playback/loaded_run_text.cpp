/*
 * Treats 2D and 3D results alike and tests sediment before flow, so one condition serves both the
 * preferred sediment run and the sediment-only fallback.
 */
#include "playback/loaded_run_text.h"

#include "datastore/global_data.h"

std::wstring LoadedRunText(const CGlobalData& g, bool sedimentFirst)
{
    const bool flow = g.m_flowResultState != 0 || g.m_flow3dResultState != 0;
    const bool sediment = g.m_sedimentResultState != 0 || g.m_sediment3dResultState != 0;
    if (sediment && (sedimentFirst || !flow))
        return g.m_caseName + L"_" + g.m_sedimentRunName;
    if (flow)
        return g.m_caseName + L"_" + g.m_flowRunName;
    return {};
}
