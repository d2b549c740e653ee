#pragma once
// The five-colour ramp that colours the shapefile layers: blue at or below `low`, through
// cyan, green and yellow at the quarters, to red at `high`; red above it.
struct RampColour {
    float red = 0, green = 0, blue = 0;
};

RampColour LayerColorRamp(double value, double low, double high);
