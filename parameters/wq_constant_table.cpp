/*
 * Describes the water-quality constants as data, so that the page can list, load and store them in
 * plain loops without naming a record field. One table gives each constant its texts and a
 * function that returns a reference to its field in a given record; a second cuts the first into
 * named groups by start index and count. The two are tied together by position alone, so a change
 * to the order or number of constants has to be carried into the groups, and into the page code
 * that picks constants by their place in a group.
 */
#include "parameters/wq_constant_table.h"

#include "parameters/parameter_record.h"

namespace {

using R = CFFOrva2d_parameters;

// Gives the table one plain function per record field. Every instantiation has the same signature,
// record in and double reference out, so fields of different names fit the same table column. The
// page reads through the reference in Init and assigns through it in StoreValues. Only members of
// type double match the template parameter; a field of another type does not compile.
template <double R::*Member>
double& Scalar(R& record)
{
    return record.*Member;
}

// The same accessor for one element of an array member, with the index fixed at compile time.
// Since auto accepts a pointer to any member, the return type is what ties the element type to
// double. The index must lie within the member's array. It counts the array's own entries and is
// not a WaterQualityConstituent: in m_wqBedFlux CBOD is 3, whereas kCBOD is 4, because that array
// has no entry for phytoplankton or DO.
template <auto Member, int Index>
double& Element(R& record)
{
    return (record.*Member)[Index];
}

}

// A constant is known by its position here, from 0 to 80, and not by its name: "Temperature
// Coefficient" stands at both 1 and 5. The page keeps its working copies in this same order,
// filling them in Init and writing them back in StoreValues by the same index. The table is built
// on the first call and lives until the program ends, so callers may keep the reference and
// references to its entries.
const std::vector<WqConstant>& WqConstants()
{
    // Each entry holds the name, the default, minimum and maximum as text, and the accessor. The
    // page only displays the three texts in its list; it neither fills a value from the default
    // nor holds an edit to the limits, so changing a text changes no stored number. Order matters
    // within "DO-2" above all: its third to seventh entries, 36 to 40, are the ones the water-body
    // scale overwrites, and the last of them is what Init reads to recognise the scale. The third
    // entry of "Ratios" is the one the page shows but keeps disabled.
    static const std::vector<WqConstant> constants = {
        // Ammonia
        {L"Nitrification Rate (/day)", L"0.1", L"0.006", L"0.8", &Scalar<&R::m_wqNitrificationRate>},
        {L"Temperature Coefficient", L"1.08", L"1.0", L"1.08", &Scalar<&R::m_wqNitrificationTempCoef>},
        {L"Half Saturation Constant for Oxygen of Nitrification (mg O2/l)", L"2.0", L"0.0", L"2.0", &Scalar<&R::m_wqNitrificationHalfSatO2>},
        {L"NBOD Dissolved Fraction)", L"0.5", L"0.0", L"1.0", &Scalar<&R::m_wqNbodDissolvedFraction>},
        // Nitrate
        {L"Denitrification Rate (/day)", L"0.08", L"0.0", L"0.1", &Scalar<&R::m_wqDenitrificationRate>},
        {L"Temperature Coefficient", L"1.045", L"1.0", L"1.045", &Scalar<&R::m_wqDenitrificationTempCoef>},
        {L"Half Saturation Constant for Oxygen of Denitrification (mg O2/l)", L"0.1", L"0.0", L"0.5", &Scalar<&R::m_wqDenitrificationHalfSatO2>},
        // Phosphate
        {L"Fraction of Dissolved Inorganic Phosphorus", L"0.85", L"0.7", L"0.85", &Scalar<&R::m_wqDissolvedInorganicPFraction>},
        // Phytoplankton-1
        {L"Maximum Growth Rate (/day)", L"2.0", L"0.0", L"3.0", &Scalar<&R::m_wqPhytoGrowthRate>},
        {L"Endogenous Respiration Rate (/day)", L"0.125", L"0.0", L"0.5", &Scalar<&R::m_wqPhytoRespirationRate>},
        {L"Death Rate (/day)", L"0.02", L"0.0", L"0.02", &Scalar<&R::m_wqPhytoDeathRate>},
        {L"Temperature Coefficient for Growth Rate)", L"1.068", L"1.0", L"1.068", &Scalar<&R::m_wqPhytoGrowthTempCoef>},
        {L"Temperature Coefficient for Endogenous Respiration Rate", L"1.045", L"1.0", L"1.08", &Scalar<&R::m_wqPhytoRespirationTempCoef>},
        {L"Half Saturation Constant for Nitrogen (mg N/l)", L"0.025", L"0.0", L"0.05", &Scalar<&R::m_wqPhytoHalfSatN>},
        {L"Half Saturation Constant for Phosphorus (mg P/l))", L"0.001", L"0.0", L"0.005", &Scalar<&R::m_wqPhytoHalfSatP>},
        {L"Temperature Coefficient for Death Rate", L"1.0", L"1.045", L"1.045", &Scalar<&R::m_wqPhytoDeathTempCoef>},
        {L"Half Saturation Constant for Phytoplankton Limitation of Phophorus Cycle (mg C/l)", L"1.0", L"0.0", L"1.0", &Scalar<&R::m_wqPhytoHalfSatPCycle>},
        // Phytoplankton-2
        {L"Coefficient-1 on growth when Temp < optimal Temp", L"0.006", L"0.0", L"0.012", &Scalar<&R::m_wqGrowthCoefBelowOptimum>},
        {L"Coefficient-2 on growth when Temp > optimal Temp", L"0.008", L"0.0", L"0.012", &Scalar<&R::m_wqGrowthCoefAboveOptimum>},
        {L"Optimal Temperature for growth (degree)", L"25", L"15", L"30", &Scalar<&R::m_wqOptimalGrowthTemp>},
        {L"Light extinction coefficient due to suspended sed)", L"0.045", L"0.0", L"0.1", &Scalar<&R::m_wqSedimentLightExtinction>},
        {L"Reference temp for predation (dgree)", L"20", L"10", L"30", &Scalar<&R::m_wqPredationReferenceTemp>},
        {L"Predation rate at reference temp (/day)", L"0.0", L"0.0", L"0.22", &Scalar<&R::m_wqPredationRate>},
        {L"Coefficient of temp on predation ", L"0.04", L"0.0", L"0.07", &Scalar<&R::m_wqPredationTempCoef>},
        {L"Min concentration of phytoplanton for growth (mg/l)", L"0.0", L"0.0", L"0.01", &Scalar<&R::m_wqPhytoMinConcentration>},
        {L"Min temperature for phytoplanton death (degree)", L"5", L"4", L"12", &Scalar<&R::m_wqPhytoDeathMinTemp>},
        // CBOD
        {L"Deoxygenation Rate (/day)", L"0.18", L"0.16", L"0.21", &Scalar<&R::m_wqDeoxygenationRate>},
        {L"Temperature Coefficient for Deoxygenation Rate)", L"1.047", L"1.0", L"1.047", &Scalar<&R::m_wqDeoxygenationTempCoef>},
        {L"Half Saturation Constant for Oxygen Limitation (mg/l)", L"0.5", L"0.5", L"0.5", &Scalar<&R::m_wqCbodHalfSatO2>},
        {L"Fraction of Dissolved CBOD", L"0.5", L"0.0", L"1.0", &Scalar<&R::m_wqCbodDissolvedFraction>},
        // DO-1
        {L"Sediment Oxygen Demand (g/m^2/day)", L"0.0001", L"0.0", L"0.004", &Scalar<&R::m_wqSedimentOxygenDemand>},
        {L"Air Reaeration Rate (/day))", L"1.0", L"1.0", L"1.0", &Scalar<&R::m_wqReaerationRate>},
        {L"Temperature Coefficient for Reaeration Rate", L"1.028", L"1.0", L"1.028", &Scalar<&R::m_wqReaerationTempCoef>},
        {L"Temperature Coefficient for Bed Activities", L"1.05", L"1.0", L"1.05", &Scalar<&R::m_wqBedTempCoef>},
        // DO-2
        {L"Diffusion coefficient of DO at water-sediment interface (m^2/day)", L"0.0002", L"0.0", L"0.0003", &Scalar<&R::m_wqDoBedDiffusion>},
        {L"Salinity in water column (ppt))", L"0", L"0", L"35", &Scalar<&R::m_wqSalinity>},
        {L"Equivalent roughness (small-scale: lab; large-scale: open condition; medium: most lake, reservoirs, and rivers", L"0.25", L"0.25", L"0.35", &Scalar<&R::m_wqEquivalentRoughness>},
        {L"Critical shear velocity (small-scale, large-scale, and medium scale) (cm/s)", L"11", L"11", L"22", &Scalar<&R::m_wqCriticalShearVelocity>},
        {L"Transitional shear velocity (small-scale, large-scale, and medium scale) (cm/s)", L"10", L"9", L"10", &Scalar<&R::m_wqTransitionalShearVelocity>},
        {L"Inverse of Reynold's num (small-scale, large-scale, and medium scale) ", L"3", L"3", L"10", &Scalar<&R::m_wqInverseReynolds>},
        {L"Dimentionless coefficient (small-scale, large-scale, and medium scale) ", L"6.5", L"5", L"10", &Scalar<&R::m_wqDimensionlessCoef>},
        // Organic N
        {L"Organic Nitrogen Mineralization Rate (/day)", L"0.075", L"0.015", L"0.22", &Scalar<&R::m_wqOnMineralizationRate>},
        {L"Temperature Coefficient for Mineralization Rate (/day)", L"1.08", L"1.0", L"1.08", &Scalar<&R::m_wqOnMineralizationTempCoef>},
        {L"Fraction of Dead Phytoplankton N Recycled to Organic Nitrogen)", L"0.5", L"0.0", L"1.0", &Scalar<&R::m_wqPhytoNRecycledFraction>},
        {L"Fraction of Dissolved Organic Nitrogen", L"0.5", L"0.0", L"1.0", &Scalar<&R::m_wqOnDissolvedFraction>},
        // Organic P
        {L"Organic Phosphorus Mineralization Rate (/day)", L"0.1", L"0.03", L"0.25", &Scalar<&R::m_wqOpMineralizationRate>},
        {L"Temperature Coefficient for Mineralization Rate (/day)", L"1.08", L"1.0", L"1.08", &Scalar<&R::m_wqOpMineralizationTempCoef>},
        {L"Fraction of Dead Phytoplankton P Recycled to Organic Phosphorus)", L"0.5", L"0.0", L"1.0", &Scalar<&R::m_wqPhytoPRecycledFraction>},
        {L"Fraction of Dissolved Inorganic Phosphorus", L"0.5", L"0.0", L"1.0", &Scalar<&R::m_wqOpDissolvedFraction>},
        // Ratios
        {L"Nitrogen/Crabon Ratio", L"0.25", L"0.0", L"0.43", &Scalar<&R::m_wqNitrogenCarbonRatio>},
        {L"Phosphorus/Carbon Ratio", L"0.025", L"0.0", L"0.24", &Scalar<&R::m_wqPhosphorusCarbonRatio>},
        {L"Oxygen/Carbon Ratio", L"2.667", L"2.667", L"2.667", &Scalar<&R::m_wqOxygenCarbonRatio>},
        {L"Carbon-Chlorophyll Ratio)", L"50.0", L"20.0", L"90.0", &Scalar<&R::m_wqCarbonChlorophyllRatio>},
        // Settling Velocity
        {L"Settling Velocity of Particulate PO4 (m/day)", L"0.0", L"0.0", L"0.01", &Scalar<&R::m_wqSettlingPO4>},
        {L"Settling Velocity of Phytoplankton (m/day)", L"0.0", L"0.0", L"0.01", &Scalar<&R::m_wqSettlingPhyto>},
        {L"Settling Velocity of CBOD (m/day)", L"0.0", L"0.0", L"0.01", &Scalar<&R::m_wqSettlingCbod>},
        {L"Settling Velocity of NBOD (m/day)", L"0.0", L"0.0", L"0.01", &Scalar<&R::m_wqSettlingNbod>},
        {L"Settling Velocity of ON (m/day)", L"0.0", L"0.0", L"0.01", &Scalar<&R::m_wqSettlingOn>},
        {L"Settling Velocity of OP (m/day)", L"0.0", L"0.0", L"0.01", &Scalar<&R::m_wqSettlingOp>},
        // Bed Release-1
        {L"pH value near bed (pH)", L"7", L"0.0", L"14", &Scalar<&R::m_wqBedPh>},
        {L"Thickness of Bed Layer (m)", L"0.25", L"0.1", L"0.25", &Scalar<&R::m_wqBedLayerThickness>},
        {L"Diffisive flux of NH3 at water-sediment interface (g/m^2/day)", L"0.001", L"0.0", L"0.03", &Element<&R::m_wqBedFlux, 0>},
        {L"Diffisive flux of NO3 at water-sediment interface (g/m^2/day)", L"0.001", L"0.0", L"0.03", &Element<&R::m_wqBedFlux, 1>},
        {L"Diffisive flux of PO4 at water-sediment interface (g/m^2/day)", L"0.001", L"0.0", L"0.03", &Element<&R::m_wqBedFlux, 2>},
        {L"Diffisive flux of CBOD at water-sediment interface (g/m^2/day)", L"0.001", L"0.0", L"0.03", &Element<&R::m_wqBedFlux, 3>},
        {L"Diffisive flux of ON at water-sediment interface (g/m^2/day)", L"0.001", L"0.0", L"0.03", &Element<&R::m_wqBedFlux, 4>},
        {L"Diffisive flux of OP at water-sediment interface (g/m^2/day)", L"0.001", L"0.0", L"0.03", &Element<&R::m_wqBedFlux, 5>},
        // Bed Release-2
        {L"Parameter of DO on bed release", L"0.5", L"0.1", L"0.5", &Scalar<&R::m_wqBedReleaseDoParameter>},
        {L"Parameter of pH on bed release", L"100", L"1", L"100", &Scalar<&R::m_wqBedReleasePhParameter>},
        {L"Diffisive coefficient of NH3 at water-sediment interface (m^2/day)", L"0.0002", L"0.0", L"0.003", &Element<&R::m_wqBedDiffusionCoef, 0>},
        {L"Diffisive coefficient of NO3 at water-sediment interface (m^2/day)", L"0.0002", L"0.0", L"0.003", &Element<&R::m_wqBedDiffusionCoef, 1>},
        {L"Diffisive coefficient of PO4 at water-sediment interface (m^2/day)", L"0.0002", L"0.0", L"0.003", &Element<&R::m_wqBedDiffusionCoef, 2>},
        {L"Diffisive coefficient of CBOD at water-sediment interface (m^2/day)", L"0.0002", L"0.0", L"0.003", &Element<&R::m_wqBedDiffusionCoef, 3>},
        {L"Diffisive coefficient of ON at water-sediment interface (m^2/day)", L"0.0002", L"0.0", L"0.003", &Element<&R::m_wqBedDiffusionCoef, 4>},
        {L"Diffisive coefficient of OP at water-sediment interface (m^2/day)", L"0.0002", L"0.0", L"0.003", &Element<&R::m_wqBedDiffusionCoef, 5>},
        // Bed Release-3
        {L"Fraction of dissovled PO4 at bed layer", L"0.5", L"0.0", L"1.0", &Element<&R::m_wqBedDissolvedFraction, 0>},
        {L"Fraction of dissovled CBOD at bed layer", L"0.5", L"0.0", L"1.0", &Element<&R::m_wqBedDissolvedFraction, 1>},
        {L"Fraction of dissovled ON at bed layer", L"0.5", L"0.0", L"1.0", &Element<&R::m_wqBedDissolvedFraction, 2>},
        {L"Fraction of dissovled OP at bed layer", L"0.5", L"0.0", L"1.0", &Element<&R::m_wqBedDissolvedFraction, 3>},
        // Adsorption/Desorption
        {L"Langmuir adsorption constant (l/mg)", L"0.5", L"0.01", L"1", &Scalar<&R::m_wqLangmuirConstant>},
        {L"Maximum adsorption capacity (mg P/mg sediment)", L"0.0051", L"0.0", L"1", &Scalar<&R::m_wqMaxAdsorption>},
    };
    return constants;
}

// Each group is a name, the index of its first constant in WqConstants() and the number of
// constants, covering first up to but not including first + count. "DO-2" with 34 and 7 covers 34
// to 40, and "Organic N" starts at 41. The page uses the state of its group control directly as
// the index into this array, and finds "DO-2" and "Ratios" through kWqGroupDo2 and kWqGroupRatios,
// so the order here must agree with all three.
const std::array<WqConstantGroup, kWqConstantGroupCount>& WqConstantGroups()
{
    // The ranges follow one another without gap or overlap, and the last, 79 + 2, ends at the
    // table's 81 entries. A constant added to "Ammonia" would make its count 5 and move the start
    // of every later group up by one, "Nitrate" from 4 to 5 and so on. No count may exceed the
    // page's nine edits, which both phytoplankton groups already fill: a tenth constant would
    // appear in the list but have no edit. The outer braces belong to std::array, the inner ones
    // to the array inside it.
    static const std::array<WqConstantGroup, kWqConstantGroupCount> groups = {{
        {L"Ammonia", 0, 4},
        {L"Nitrate", 4, 3},
        {L"Phosphate", 7, 1},
        {L"Phytoplankton-1", 8, 9},
        {L"Phytoplankton-2", 17, 9},
        {L"CBOD", 26, 4},
        {L"DO-1", 30, 4},
        {L"DO-2", 34, 7},
        {L"Organic N", 41, 4},
        {L"Organic P", 45, 4},
        {L"Ratios", 49, 4},
        {L"Settling Velocity", 53, 6},
        {L"Bed Release-1", 59, 8},
        {L"Bed Release-2", 67, 8},
        {L"Bed Release-3", 75, 4},
        {L"Adsorption/Desorption", 79, 2},
    }};
    return groups;
}
