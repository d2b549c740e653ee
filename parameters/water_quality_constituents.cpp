/*
 * Turns the chosen simulation cycle and its level or option into settings per constituent by table
 * lookup. Each table row holds the eight states followed by the eight kinetic levels, in the index
 * order of WaterQualityConstituent, and Apply copies both halves to the caller's arrays. The bed
 * mode is worked out apart from the tables.
 */
#include "parameters/water_quality_constituents.h"

#include <algorithm>

const wchar_t* const kWaterQualityShortNames[kWaterQualityConstituentCount] = {
    L"NH3", L"NO3", L"PO4", L"PHYTO", L"CBOD", L"DO", L"ON", L"OP"};

const wchar_t* const kWaterQualityDisplayNames[kWaterQualityConstituentCount] = {
    L"Ammonia (NH3)",
    L"Nitrate (NO3)",
    L"Phosphate (PO4)",
    L"Phytoplankton (PHYTO)",
    L"Carbonaceous Biological Oxygen Demand (CBOD)",
    L"Dissolved Oxygen (DO)",
    L"Organic Nitrogen (ON)",
    L"Organic Phosphorus (OP)"};

namespace {

struct Derivation {
    int state[kWaterQualityConstituentCount];
    int level[kWaterQualityConstituentCount];
};

// DO cycle, implementation levels 1 to 4.
constexpr Derivation kDoCycle[4] = {
    {{0, 0, 0, 0, 1, 1, 0, 0}, {0, 0, 0, 0, 1, 1, 0, 0}},
    {{1, 0, 0, 0, 1, 1, 0, 0}, {1, 0, 0, 0, 1, 2, 0, 0}},
    {{1, 1, 0, 2, 1, 1, 1, 0}, {2, 1, 0, 0, 1, 3, 1, 0}},
    {{1, 1, 0, 2, 1, 1, 1, 0}, {3, 2, 0, 0, 2, 4, 2, 0}},
};

// Eutrophication cycle, options 1 to 7; any option above 7 is taken as 7.
constexpr Derivation kEutrophication[7] = {
    {{2, 2, 2, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}},
    {{1, 1, 2, 1, 0, 0, 1, 0}, {4, 3, 0, 1, 0, 0, 3, 0}},
    {{2, 2, 1, 1, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 0, 0, 1}},
    {{1, 1, 0, 2, 0, 2, 1, 0}, {3, 2, 0, 0, 0, 0, 2, 0}},
    {{0, 0, 1, 2, 0, 0, 0, 1}, {0, 0, 2, 0, 0, 0, 0, 2}},
    {{1, 1, 1, 1, 1, 1, 1, 1}, {3, 2, 2, 1, 2, 4, 2, 2}},
    {{1, 1, 1, 1, 1, 1, 1, 1}, {5, 4, 3, 1, 3, 4, 4, 3}},
};

// Both targets need room for eight ints; the whole row is copied, zeros included, so no older
// setting survives.
void Apply(const Derivation& d, int* state, int* kineticLevel)
{
    std::copy(d.state, d.state + kWaterQualityConstituentCount, state);
    std::copy(d.level, d.level + kWaterQualityConstituentCount, kineticLevel);
}

}

// The DO cycle looks only at level, the eutrophication cycle only at option. Cycle 1 with level 2
// takes kDoCycle[1]: NH3, CBOD and DO are simulated, at kinetic levels 1, 1 and 2. Level 5 writes
// nothing.
void DeriveWaterQualityConstituents(int cycle, int level, int option, int* state, int* kineticLevel)
{
    if (cycle == 1) {
        if (level >= 1 && level <= 4)
            Apply(kDoCycle[level - 1], state, kineticLevel);
    } else if (cycle == 2) {
        // Options 6 and 7 set every entry; below 1 the table's last row applies as well.
        int row = (option >= 1 && option <= 6) ? option - 1 : 6;
        Apply(kEutrophication[row], state, kineticLevel);
    }
}

// For cycle 1 the option is not looked at, so a value left over there has no effect.
int WaterQualityBedMode(int cycle, int eutrophicationOption)
{
    if (cycle == 1 || (cycle == 2 && eutrophicationOption == 6))
        return 1;
    if (cycle == 2 && eutrophicationOption == 7)
        return 7;
    return 0;
}
