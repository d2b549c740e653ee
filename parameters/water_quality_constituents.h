#pragma once
// The eight water-quality constituents, and what the simulation options make of them:
// which constituents take part in the kinetics, at what kinetic level, and which
// bed-layer file the options call for.

// Constituent indices, used by every array, series and table of the module.
enum WaterQualityConstituent : int { kNH3, kNO3, kPO4, kPHYTO, kCBOD, kDO, kON, kOP };

inline constexpr int kWaterQualityConstituentCount = 8;

// "NH3", ... and "Ammonia (NH3)", ... by constituent index.
extern const wchar_t* const kWaterQualityShortNames[kWaterQualityConstituentCount];
extern const wchar_t* const kWaterQualityDisplayNames[kWaterQualityConstituentCount];

// Fills the constituent states (0 not modelled, 1 simulated, 2 given by a series) and the
// kinetic levels from the simulation cycle, the DO-cycle implementation level and the
// eutrophication option. Combinations outside the table leave both arrays unchanged.
void DeriveWaterQualityConstituents(int cycle, int level, int option, int* state, int* kineticLevel);

// The bed-layer file of the options: 1 (DO only) for the DO cycle and for eutrophication
// option 6, 7 (seven columns) for option 7, 0 when there is none.
int WaterQualityBedMode(int cycle, int eutrophicationOption);
