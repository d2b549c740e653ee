/*
 * Decides by exact name how a displayed variable is classed, titled and sliced. The membership
 * tests compare against fixed lists through In, while ScalarTitle runs a name through two ordered
 * tables, first by variable and then by vector, adding units and, for the 3D kind, a legend title.
 * The functions keep nothing between calls, so they can be called in any order. A changed spelling
 * in one list has to be followed in the others, since a name that matches nothing passes through
 * without a unit.
 */
#include "playback/display_variable_rules.h"

#include <algorithm>
#include <cwctype>
#include <initializer_list>
#include <iterator>

#include "datastore/display_names.h"

namespace display_rules {
namespace {

bool In(const std::wstring& name, std::initializer_list<const wchar_t*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const wchar_t* n) { return name == n; });
}

// One row of the unit table: the names that take the suffix, and whether the 3D kind
// names the legend after the result. `replace` replaces the name instead of appending.
struct UnitRow {
    // Appended exactly as written, so the leading blank, where there is one, is part of the text.
    const wchar_t* suffix;
    // Takes effect for the 3D kind only; otherwise the legend title stays empty.
    bool legend;
    bool replace;
    bool only3D;
    std::initializer_list<const wchar_t*> names;
};

// Row order matters, because a match changes the name that later rows are compared with. "Initial
// Bed Elevation" becomes "Initial Bed Elevation (m)" in an early row, and that longer name then
// matches the row with the empty suffix, which sets the legend. Moved above the first, that row
// would no longer match.
const UnitRow kUnitRows[] = {
    {L" (m)", true, false, false,
     {L"Initial Water Surface", L"Maximum Deposition Thickness", L"Maximum Erosion Thickness", L"Water Surface",
      L"Water Depth", L"Bed Change", L"D50 Distribution"}},
    // Its legend title comes from the "Initial Bed Elevation (m)" row below.
    {L" (m)", false, false, false, {L"Initial Bed Elevation"}},
    {L" (m)", true, false, true, {L"Bed Roughness"}},
    {L" (m)", false, false, false,
     {L"Peak Water Depth", L"Bed Changes", L"Max Water Surface", L"Max Water Depth", L"Max Significant Wave Height",
      L"Max Deposition", L"Max Erosion", L"Significant Wave Height"}},
    {L" (m/s)", true, false, false, {L"U Velocity (x)", L"V Velocity (y)", L"W Velocity (z)", L"Velocity Magnitude"}},
    {L" (m/s)", false, false, false, {L"Peak Velocity"}},
    {L" (m^2/s)", true, false, false, {L"Eddy Viscosity"}},
    {L" (m^2/s)", false, false, false,
     {L"Peak Point Discharge", L"X Sediment Transport Rate", L"Y Sediment Transport Rate",
      L"Total Sediment Transport Rate", L"U Specific Discharge", L"V Specific Discharge",
      L"Total Specific Discharge"}},
    {L" (sec)", false, false, false, {L"Arrival Time"}},
    {L" (s)", false, false, false, {L"Max Significant Wave Period", L"Significant Wave Period"}},
    {L" (rad)", false, false, false, {L"Avg Direction of Max Significant Wave Height"}},
    {L" (N/m^2)", true, false, false, {L"X Shear Stress", L"Y Shear Stress", L"Z Shear Stress", L"Total Shear Stress"}},
    {L" (degree)", true, false, false, {L"Bed Temperature", L"Water Temperature"}},
    {L" (kg/m^3)", true, false, false, {L"Suspended Load Concentration"}},
    {L" (kg/m/s)", true, false, false, {L"Bed Load Transport Rate"}},
    {L"(mg/l)", true, false, false, {L"Concentration"}},
    {L"(mg/l)", false, false, false,
     {L"Ammonia Nitrogen (NH3)", L"Nitrate Nitrogen (NO3)", L"Inorganic Phosphorus (PO4)",
      L"Carbonaceous BOD (CBOD)", L"Dissolved Oxygen (DO)", L"Organic Nitrogen (ON)", L"Organic Phosphorus (OP)"}},
    {L"(mg C/l)", false, false, false, {L"Phytoplankton (PHYTO)"}},
    {L"(Pa)", true, false, false, {L"Pressure"}},
    {L"", true, false, false,
     {L"Bed Erodibility", L"Bed Rock Erodibility", L"Internal Bank Line", L"3D Bed Level",
      L"Initial Bed Elevation (m)"}},
    {L"Bed Elevation (m)", true, true, false, {L"Flw Bed Elevation"}},
};

// Matched on the vector or group name, unlike UnitRow, because the variable shown under it is a
// class or layer name that no fixed list could hold.
struct VectorUnit {
    const wchar_t* vec;
    const wchar_t* suffix;
    const wchar_t* legendPrefix;
};

const VectorUnit kVectorUnits[] = {
    {L"Suspended Load Fractional Concentration", L"(kg/m^3)", L"Suspended Load-"},
    {L"Bed Load Fractional Transport Rate", L" (kg/m/s)", L"Bed Load-"},
    {L"Fractional Bed Changes", L" (m)", L"Bed Changes-"},
    {L"Layer Thickness", L" (m)", L"Thickness-"},
    {L"Layer Sample", L"", L"Sample-"},
};

}

bool IsInitialCondition(const std::wstring& var)
{
    return In(var, {L"Initial Bed Elevation", L"Initial Water Surface", L"Bed Roughness", L"Bed Erodibility",
                    L"Bed Rock Erodibility", L"Maximum Deposition Thickness", L"Maximum Erosion Thickness"});
}

// A match of either argument is enough: the variable is looked up in three shared lists and one
// single name, the vector compared with three others.
bool IsCaseInput(const std::wstring& var, const std::wstring& vec)
{
    namespace dn = display_name;
    // The generic parameter with std::begin and std::end lets one lambda search lists of different
    // lengths.
    auto listed = [&](const auto& names) { return std::find(std::begin(names), std::end(names), var) != std::end(names); };
    return listed(dn::kInitialConditionItems) || listed(dn::kInitialConditionItems3D) ||
           listed(dn::kInitialConditionItems2D) || var == dn::kChemicalWaterSample || vec == dn::kLayerThickness ||
           vec == dn::kLayerSample || vec == dn::kChemicalBedSample;
}

bool IsMaxima(const std::wstring& var)
{
    return In(var, {L"Max Water Surface", L"Max Water Depth", L"Max Significant Wave Height",
                    L"Max Significant Wave Period", L"Max Deposition", L"Max Erosion"});
}

bool IsClassVector(const std::wstring& vec)
{
    return In(vec, {L"Suspended Load Fractional Concentration", L"Bed Load Fractional Transport Rate",
                    L"Fractional Bed Changes"});
}

// Holds the names of ShowsBedOnVertical and four more: "Initial Bed Elevation", "Bed Temperature",
// "Internal Bank Line" and "3D Bed Level". A name added to one list usually needs a decision for
// the other.
bool ShowsTwoDOnIJ(const std::wstring& var)
{
    return In(var, {L"Water Surface", L"Water Depth", L"X Shear Stress", L"Y Shear Stress", L"Z Shear Stress",
                    L"Total Shear Stress", L"Flw Bed Elevation", L"Bed Change", L"D50 Distribution",
                    L"Bed Load Transport Rate", L"Initial Bed Elevation", L"Bed Temperature",
                    L"Internal Bank Line", L"3D Bed Level", L"Initial Water Surface", L"Bed Roughness",
                    L"Bed Erodibility", L"Bed Rock Erodibility", L"Maximum Deposition Thickness",
                    L"Maximum Erosion Thickness"});
}

bool ShowsBedOnVertical(const std::wstring& var)
{
    return In(var, {L"Water Surface", L"Water Depth", L"X Shear Stress", L"Y Shear Stress", L"Z Shear Stress",
                    L"Total Shear Stress", L"Flw Bed Elevation", L"Bed Change", L"D50 Distribution",
                    L"Bed Load Transport Rate", L"Initial Water Surface", L"Bed Roughness", L"Bed Erodibility",
                    L"Bed Rock Erodibility", L"Maximum Deposition Thickness", L"Maximum Erosion Thickness"});
}

// Turns a 1-based number in a name into a 0-based one: "Class 12" gives 11, "Class 3 mm" gives 2
// and "Class 0" gives 0. A second blank right after the first leaves no digit to read, so the
// result is 0.
int ClassNumber(const std::wstring& className)
{
    const auto blank = className.find(L' ');
    if (blank == std::wstring::npos)
        return 0;
    long n = 0;
    bool digits = false;
    for (std::size_t k = blank + 1; k < className.size() && std::iswdigit(className[k]); ++k) {
        digits = true;
        // The cap holds the running value at 1000000 after each digit, so a long row of digits
        // cannot overflow; the largest result is 999999.
        n = std::min(n * 10 + (className[k] - L'0'), 1000000L);
    }
    return digits ? static_cast<int>(std::max(n - 1, 0L)) : 0;
}

std::wstring SectionAxisTitle(int direction, bool distance)
{
    const std::wstring along = direction == 0 ? L"J" : L"I";
    return distance ? L"Distance in " + along + L" Direction (m)" : L"Node Number in " + along + L" Direction";
}

std::wstring SliceSuffix(int orientation, int slice)
{
    static const wchar_t* const kSuffix[3] = {L"_IJ_", L"_JK_", L"_KI_"};
    // An orientation outside 0 to 2 falls back to the first suffix instead of reading past the
    // array: orientation 1 with slice 4 gives "_JK_4", orientation 7 gives "_IJ_4".
    return kSuffix[orientation >= 0 && orientation < 3 ? orientation : 0] + std::to_wstring(slice);
}

std::wstring SliceMeshName(int orientation, int slice)
{
    return L"Mesh" + SliceSuffix(orientation, slice);
}

TitleText ScalarTitle(const std::wstring& varIn, const std::wstring& vec, bool is3D)
{
    TitleText out;
    std::wstring var = varIn;
    // The loop runs on after a match, since a renamed variable may match a further row.
    for (const UnitRow& row : kUnitRows) {
        if (row.only3D && !is3D)
            continue;
        if (!In(var, row.names))
            continue;
        var = row.replace ? std::wstring(row.suffix) : var + row.suffix;
        if (row.legend && is3D)
            out.legendTitle = var;
    }
    // Runs after the variable rows, so its suffix follows any unit they added and its legend
    // replaces theirs. For "Layer 2" under "Layer Thickness" the 3D kind gets the title "Layer 2
    // (m)" and the legend "Thickness-Layer 2 (m)".
    for (const VectorUnit& unit : kVectorUnits) {
        if (vec != unit.vec)
            continue;
        var += unit.suffix;
        if (is3D)
            out.legendTitle = unit.legendPrefix + var;
    }
    // This group is titled by its own name, so whatever the tables made of the variable is
    // dropped, and the 3D legend becomes a fixed short text.
    if (vec != L"Suspended Load Concentration") {
        out.title = var;
    } else {
        out.title = vec;
        if (is3D)
            out.legendTitle = L"Sus.Load Con.";
    }
    return out;
}

std::wstring ComponentTitle(const std::wstring& component, const std::wstring& vec)
{
    // The vector leads and the unit closes the title, as in "Layer Thickness: Layer 2 (m)". A
    // vector not named below gets no unit.
    std::wstring var = component;
    if (vec == L"Suspended Load Fractional Concentration")
        var += L" (kg/m^3)";
    else if (vec == L"Bed Load Fractional Transport Rate")
        var += L" (kg/s)";
    else if (vec == L"Layer Thickness" || vec == L"Fractional Bed Changes")
        var += L" (m)";
    return vec + L": " + var;
}

}
