#pragma once
// What the example's finished run is: its names, its frames and the reach's hydraulics.
// Shared by the program that writes it (make_river_reach_run.cpp) and the tests that read
// it back.
#include <string>

namespace river_reach_run {

inline constexpr const char* kProject = "river_reach";
inline constexpr const char* kCase = "Case-1";
inline constexpr int kRun = 1;
inline constexpr int kRunOption = 1;     // a flow run from rest
inline constexpr int kRunSucceeded = 2;  // the run table's status of a finished run
// The names of the run's final results: the run from rest, "Run-1(0)".
inline std::string RunFileSuffix(const std::string& extension) { return "_Run-1(0)" + extension; }
inline constexpr const char* kInletSeries = "Inlet_I=1_21_At J=1.dhg";
inline constexpr const wchar_t* kShownVariable = L"Water Depth";

// The histories: kFrames frames kFrameSeconds apart; the intermediate results hold frame
// kIntermediateFrame and the final results the last frame.
inline constexpr int kFrames = 24;
inline constexpr double kFrameSeconds = 150.0;
inline constexpr int kIntermediateFrame = 12;

// The reach as make_river_reach.py lays it out, and the flood wave.
inline constexpr double kSlope = 0.0008;
inline constexpr double kManning = 0.032;
inline constexpr double kThalwegDepth = 2.2;
inline constexpr double kDryDepth = 0.04;
inline constexpr double kWaveHeight = 1.0;    // m of stage rise at the peak
inline constexpr double kPeakTime = 900.0;    // s, at the inlet
inline constexpr double kWaveSpread = 400.0;  // s

// Sediment: sand and fine gravel in three bed layers, bed and suspended load.
inline constexpr int kSizeClasses = 2;
inline constexpr double kDiameters[kSizeClasses] = {0.0005, 0.002};
inline constexpr double kSpecificGravity = 2.65;
inline constexpr int kBedLayers = 3;
inline constexpr double kMinLayerThickness = 0.05;
// The bed's one sample: sand and gravel fractions and the porosity.
inline constexpr double kBedFractions[kSizeClasses] = {0.7, 0.3};
inline constexpr double kBedPorosity = 0.4;
inline constexpr int kSedimentMode = 3;

}
