#pragma once
// The value-to-colour map of the legend and of every mesh plane: eight schemes of colour
// stops over [minimum, maximum], optionally inverted.

enum ColorScheme {
    kGrayColorMap = 0,
    kRainbowColorMap = 1,
    kCustomizedColorMap1 = 2,
    kCustomizedColorMap2 = 3,
    kCustomizedColorMap3 = 4,
    kCustomizedColorMap4 = 5,
    kCustomizedColorMap5 = 6,
    kCustomizedColorMap6 = 7,
};

// The names the display options show, by scheme number.
extern const wchar_t* const kColorSchemeNames[8];

// Red, green and blue in [0, 1] for `value` over [minimum, maximum]. A scheme outside 0-7
// leaves r, g and b as they were.
void MapValueToColor(int scheme, int invert, double value, double minimum, double maximum, float& r, float& g,
                     float& b);
