/*
 * Shifts grid positions after line edits, converts node numbers and picks data source codes from
 * the result flags, keeping no state between calls.
 */
#include "probe/monitor_points.h"

#include "datastore/global_data.h"

namespace probe {

namespace {
}

void ReindexMonitorPoint(int operation, int line, int& i, int& j)
{
    switch (operation) {
    case kInsertI:
        if (line < i)
            ++i;
        break;
    case kDeleteI:
        if (i >= line && i > 0)
            --i;
        break;
    case kInsertJ:
        if (line < j)
            ++j;
        break;
    case kDeleteJ:
        if (j >= line && j > 0)
            --j;
        break;
    default:
        break;
    }
}

void NodeToIJ(int n, int nI, int& i, int& j)
{
    if (nI <= 0) {
        i = j = 0;
        return;
    }
    // Subtracting 1 first keeps the last node in its row: nI = 10 and n = 20 give I = 10, J = 2.
    i = (n - 1) % nI + 1;
    j = (n - 1) / nI + 1;
}

int CommandDataSource(const CGlobalData& g, bool polyline)
{
    if (g.m_modelKind == k3DModelKind)
        return g.m_fractionResultState ? 2 : g.m_flow3dResultState ? 1 : 0;
    // The order of the tests is the priority when several results are loaded. A polyline skips the
    // coastal and wave sources and takes the next one that applies.
    if (!polyline) {
        if (g.m_coastSedimentResultState)
            return 6;
        if (g.m_waveResultState)
            return 5;
    }
    if (g.m_chemicalResultState)
        return 4;
    if (g.m_wqResultState)
        return 3;
    if (g.m_sedimentResultState)
        return 2;
    return g.m_flowResultState ? 1 : 0;
}

int TableDataSource(const CGlobalData& g)
{
    if (g.m_modelKind == k3DModelKind)
        return g.m_flow3dResultState ? 1 : 0;
    const bool flow = g.m_flowResultState != 0, sediment = g.m_sedimentResultState != 0;
    return flow && sediment ? 3 : flow ? 1 : sediment ? 2 : 0;
}

}
