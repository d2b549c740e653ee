#pragma once
// The flow frame shown with a sediment frame: of the consecutive flow frame times that
// enclose the sediment frame's time the last pair decides, by the rule of the reader (the
// frame reader takes the nearer frame, the earlier one on a tie; the exports the earlier
// one). Without an enclosing pair the sediment frame's own number stays.
#include <vector>

enum class FramePairing { Nearest, Earlier };

// Frames are 1-based; found by a binary search of the times (in increasing order).
int PairedFlowFrame(const std::vector<double>& flowTimes, int sedimentFrame, double time, FramePairing rule);
