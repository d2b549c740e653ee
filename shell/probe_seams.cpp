/*
 * Keeps one table of hooks, made empty on the first call.
 */
#include "shell/probe_seams.h"

CProbeSeams& ProbeSeams()
{
    static CProbeSeams seams;
    return seams;
}
