#pragma once
// A DEM just read into data set 0 shown the way the DEM import shows it: its nodes as the
// scatter points of the view.
class CORVA_GUIView;

namespace gis {

// Marks the DEM and the scatter points loaded, refreshes the project tree and gives the
// renderer the DEM's nodes; false (and the points cleared) when no DEM is held.
bool ShowDemAsScatterPoints(CORVA_GUIView& view);

}
