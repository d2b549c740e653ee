#pragma once
// Windows of the probe tools that the view's commands open. Each is installed by the
// dialog that provides it; a command leaves the step out while its dialog is not built.
#include <functional>

class CORVA_GUIView;

struct CProbeSeams {
    // The modeless "Probe" dialog, created on first use with the initial data source and
    // shown; an existing dialog is shown unchanged.
    std::function<void(CORVA_GUIView&, int dataSource)> showProbeDialog;
    // The modal "Tabular Data" dialog on data set 0 with the data source and the view's
    // IJ-plane position; returns when the user closes it.
    std::function<void(CORVA_GUIView&, int dataSource, int planePosition)> runTabularData;
};

CProbeSeams& ProbeSeams();
