#include "results_sediment/flow_frame_pairing.h"

#include <algorithm>

int PairedFlowFrame(const std::vector<double>& times, int sedimentFrame, double time, FramePairing rule)
{
    const std::size_t count = times.size();
    if (count < 2)
        return sedimentFrame;
    // The last pair (k, k + 1) with times[k] <= time <= times[k + 1], 0-based: the pair
    // below the first time above `time`, or the last pair when `time` is the last time.
    const std::size_t above = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    std::size_t lower = 0;
    if (above == 0)
        return sedimentFrame;
    if (above < count)
        lower = above - 1;
    else if (times[count - 1] == time)
        lower = count - 2;
    else
        return sedimentFrame;
    if (time < times[lower] || time > times[lower + 1])
        return sedimentFrame;  // times out of order
    const bool later = rule == FramePairing::Nearest && times[lower + 1] - time < time - times[lower];
    return static_cast<int>(lower + (later ? 2 : 1));
}
