/*
 * Supplies the names as wide-character arrays, ordered lists that point at them, and two small
 * functions that build numbered item texts. Each constant is defined first and a list further down
 * takes its address, so a name must stand above the list that uses it. Since a text is both what
 * the user reads and the key of a field, changing a spelling changes the key as well. The
 * constants and lists are fixed at compile time, so the order of initialisation between source
 * files plays no part.
 */
#pragma once
// Display names of the variables: the texts of the variable tree, the keys of the fields
// in a mesh's field set, the renderer's object names and the legend titles. Every
// subsystem that finds a field spells it with these constants. The lists give the order
// in which the variable tree shows each group.
#include <string>

namespace display_name {

// Numbered items under a sub-group, counting from 1: "Layer 3", "Class 2".
inline std::wstring LayerItem(int n) { return L"Layer " + std::to_wstring(n); }
// The number is written without padding, so sorting by text would put "Class 10" before "Class 2".
// The argument is used as it is: a loop counting from 0 has to pass its index plus 1. The same
// text serves under several sub-groups, so it identifies a class only together with its parent.
inline std::wstring ClassItem(int n) { return L"Class " + std::to_wstring(n); }

// ---- Initial conditions of a case ----
inline constexpr wchar_t kInitialBedElevation[] = L"Initial Bed Elevation";
inline constexpr wchar_t kInitialWaterSurface[] = L"Initial Water Surface";
inline constexpr wchar_t kBedRoughness[] = L"Bed Roughness";
inline constexpr wchar_t kBedErodibility[] = L"Bed Erodibility";
// Not interchangeable with kMaxDeposition: "Maximum Deposition Thickness" is an initial condition,
// "Max Deposition" a coastal maximum, and a search for one does not match the other.
inline constexpr wchar_t kMaximumDepositionThickness[] = L"Maximum Deposition Thickness";
inline constexpr wchar_t kMaximumErosionThickness[] = L"Maximum Erosion Thickness";
inline constexpr wchar_t kBedRockErodibility[] = L"Bed Rock Erodibility";
// This name and kLayerSample head sub-groups whose items are named by LayerItem: with three
// layers, each holds "Layer 1" to "Layer 3".
inline constexpr wchar_t kLayerThickness[] = L"Layer Thickness";  // by bed layer
inline constexpr wchar_t kLayerSample[] = L"Layer Sample";        // by bed layer
inline constexpr wchar_t k3DBedLevel[] = L"3D Bed Level";
inline constexpr wchar_t kBedTemperature[] = L"Bed Temperature";
inline constexpr wchar_t kInternalBankLine[] = L"Internal Bank Line";
inline constexpr wchar_t kNodalBoundaryId[] = L"Nodal Boundary ID";
inline constexpr wchar_t kCoastalStructureIndex[] = L"Coastal Structure Index";
inline constexpr wchar_t kChemicalBedSample[] = L"Chemical Bed Sample";  // by chemical bed layer
inline constexpr wchar_t kChemicalWaterSample[] = L"Chemical Water Sample";

// The array length comes from the initialiser, so a range-based loop takes up an added entry with
// no count to adjust. The entries are pointers: == between one of them and another wide literal
// compares addresses, so compare through std::wstring or wcscmp.
inline constexpr const wchar_t* kInitialConditionItems[] = {
    kInitialBedElevation, kInitialWaterSurface,     kBedRoughness,       kBedErodibility,
    kMaximumDepositionThickness, kMaximumErosionThickness, kBedRockErodibility};
// After the layer sub-groups, for the 3D model kind.
inline constexpr const wchar_t* kInitialConditionItems3D[] = {k3DBedLevel, kBedTemperature, kInternalBankLine};
// After the layer sub-groups, for every other kind (then the chemical bed-sample
// sub-group and kChemicalWaterSample).
inline constexpr const wchar_t* kInitialConditionItems2D[] = {kNodalBoundaryId, kCoastalStructureIndex};

// ---- Flow results ----
inline constexpr wchar_t kBedElevation[] = L"Bed Elevation";
// Used by the lists of the 3D kind and of the other kinds alike, as are the water depth, the U and
// V velocities and the X, Y and total shear stress; a new spelling here changes both trees.
inline constexpr wchar_t kWaterSurface[] = L"Water Surface";
inline constexpr wchar_t kWaterDepth[] = L"Water Depth";
inline constexpr wchar_t kXShearStress[] = L"X Shear Stress";
inline constexpr wchar_t kYShearStress[] = L"Y Shear Stress";
// Listed for the 3D kind alone, like kWVelocity, kPressure and kConcentration; no list of the
// other kinds points at it.
inline constexpr wchar_t kZShearStress[] = L"Z Shear Stress";
inline constexpr wchar_t kTotalShearStress[] = L"Total Shear Stress";
inline constexpr wchar_t kUVelocity[] = L"U Velocity (x)";
inline constexpr wchar_t kVVelocity[] = L"V Velocity (y)";
inline constexpr wchar_t kWVelocity[] = L"W Velocity (z)";
inline constexpr wchar_t kVelocityMagnitude[] = L"Velocity Magnitude";
inline constexpr wchar_t kEddyViscosity[] = L"Eddy Viscosity";
inline constexpr wchar_t kPressure[] = L"Pressure";
inline constexpr wchar_t kConcentration[] = L"Concentration";
inline constexpr wchar_t kUSpecificDischarge[] = L"U Specific Discharge";
inline constexpr wchar_t kVSpecificDischarge[] = L"V Specific Discharge";
inline constexpr wchar_t kTotalSpecificDischarge[] = L"Total Specific Discharge";
inline constexpr wchar_t kPeakWaterDepth[] = L"Peak Water Depth";
inline constexpr wchar_t kPeakVelocity[] = L"Peak Velocity";
inline constexpr wchar_t kPeakPointDischarge[] = L"Peak Point Discharge";
inline constexpr wchar_t kArrivalTime[] = L"Arrival Time";
inline constexpr wchar_t kFroudeNumber[] = L"Froude Number";

// The 3D model kind: the depth-averaged and bed values, then the values of the layers.
inline constexpr wchar_t kFlowSubGroup2D[] = L"2D";
// "2D" and "3D" here name two branches within the 3D model kind, not the model kind itself.
inline constexpr wchar_t kFlowSubGroup3D[] = L"3D";
inline constexpr const wchar_t* kFlowItems3DKind2D[] = {kBedElevation,  kWaterSurface,  kWaterDepth,
                                                        kXShearStress,  kYShearStress,  kZShearStress,
                                                        kTotalShearStress};
inline constexpr const wchar_t* kFlowItems3DKind3D[] = {kUVelocity,     kVVelocity, kWVelocity,   kVelocityMagnitude,
                                                        kEddyViscosity, kPressure,  kConcentration};
// Every other kind: these, the shear items unless flood FVM, the flood items for flood
// FEM and FVM, then the closing items.
inline constexpr const wchar_t* kFlowItems[] = {kWaterSurface,       kWaterDepth,          kUVelocity,
                                                kVVelocity,          kVelocityMagnitude,   kUSpecificDischarge,
                                                kVSpecificDischarge, kTotalSpecificDischarge};
// Eddy viscosity travels with the shear items, so a kind that leaves this list out loses it along
// with the three stresses.
inline constexpr const wchar_t* kFlowShearItems[] = {kXShearStress, kYShearStress, kTotalShearStress, kEddyViscosity};
inline constexpr const wchar_t* kFlowFloodItems[] = {kPeakWaterDepth, kPeakVelocity, kPeakPointDischarge,
                                                     kArrivalTime};
// In the order given above, flood FEM shows 8 + 4 + 4 + 2 = 18 items and flood FVM, without the
// shear items, 8 + 4 + 2 = 14. Bed elevation closes the group here, while in the 3D kind it comes
// first.
inline constexpr const wchar_t* kFlowClosingItems[] = {kFroudeNumber, kBedElevation};

// ---- Sediment results (sub-groups by size class) ----
inline constexpr wchar_t kBedChange[] = L"Bed Change";
inline constexpr wchar_t kFractionalBedChanges[] = L"Fractional Bed Changes";
inline constexpr wchar_t kD50Distribution[] = L"D50 Distribution";
inline constexpr wchar_t kSuspendedLoadConcentration[] = L"Suspended Load Concentration";
inline constexpr wchar_t kBedLoadTransportRate[] = L"Bed Load Transport Rate";
inline constexpr wchar_t kSuspendedLoadFractionalConcentration[] = L"Suspended Load Fractional Concentration";
inline constexpr wchar_t kBedLoadFractionalTransportRate[] = L"Bed Load Fractional Transport Rate";
inline constexpr wchar_t kInitialBedComposition[] = L"Initial Bed Composition";
inline constexpr wchar_t kFinalBedComposition[] = L"Final Bed Composition";

// ---- Waves, coastal sediment and coastal maxima ----
inline constexpr wchar_t kSignificantWaveHeight[] = L"Significant Wave Height";
inline constexpr wchar_t kSignificantWavePeriod[] = L"Significant Wave Period";
inline constexpr wchar_t kXSedimentTransportRate[] = L"X Sediment Transport Rate";
inline constexpr wchar_t kYSedimentTransportRate[] = L"Y Sediment Transport Rate";
inline constexpr wchar_t kTotalSedimentTransportRate[] = L"Total Sediment Transport Rate";
// One letter longer than kBedChange: "Bed Changes" belongs to coastal sediment, "Bed Change" to
// the sediment results. The two texts are separate keys, so take the constant of the right group.
inline constexpr wchar_t kBedChanges[] = L"Bed Changes";
inline constexpr wchar_t kMaxWaterSurface[] = L"Max Water Surface";
inline constexpr wchar_t kMaxWaterDepth[] = L"Max Water Depth";
inline constexpr wchar_t kMaxSignificantWaveHeight[] = L"Max Significant Wave Height";
inline constexpr wchar_t kMaxSignificantWavePeriod[] = L"Max Significant Wave Period";
inline constexpr wchar_t kMaxDeposition[] = L"Max Deposition";
inline constexpr wchar_t kMaxErosion[] = L"Max Erosion";
// Component fields that only the direction vectors show.
inline constexpr wchar_t kXSignificantWaveHeight[] = L"X Significant Wave Height";
inline constexpr wchar_t kYSignificantWaveHeight[] = L"Y Significant Wave Height";
// The axis comes before "Max", so this key cannot be made by putting "Max " in front of
// kXSignificantWaveHeight, which would give "Max X Significant Wave Height".
inline constexpr wchar_t kXMaxSignificantWaveHeight[] = L"X Max Significant Wave Height";
inline constexpr wchar_t kYMaxSignificantWaveHeight[] = L"Y Max Significant Wave Height";

inline constexpr const wchar_t* kWaveItems[] = {kSignificantWaveHeight, kSignificantWavePeriod};
inline constexpr const wchar_t* kCoastSedimentItems[] = {kXSedimentTransportRate, kYSedimentTransportRate,
                                                         kTotalSedimentTransportRate, kBedChanges};
inline constexpr const wchar_t* kCoastMaxItems[] = {kMaxWaterSurface, kMaxWaterDepth};
// Runs parallel to kWaveItems: each entry is "Max " followed by the text at the same position
// there.
inline constexpr const wchar_t* kCoastMaxWaveItems[] = {kMaxSignificantWaveHeight, kMaxSignificantWavePeriod};
inline constexpr const wchar_t* kCoastMaxSedimentItems[] = {kMaxDeposition, kMaxErosion};

// ---- Water quality ----
inline constexpr wchar_t kAmmoniaNitrogen[] = L"Ammonia Nitrogen (NH3)";
// The symbol in parentheses is part of the text, here and in the other names of this group, so a
// key of "Nitrate Nitrogen" alone does not match.
inline constexpr wchar_t kNitrateNitrogen[] = L"Nitrate Nitrogen (NO3)";
inline constexpr wchar_t kInorganicPhosphorus[] = L"Inorganic Phosphorus (PO4)";
inline constexpr wchar_t kPhytoplankton[] = L"Phytoplankton (PHYTO)";
inline constexpr wchar_t kCarbonaceousBod[] = L"Carbonaceous BOD (CBOD)";
inline constexpr wchar_t kDissolvedOxygen[] = L"Dissolved Oxygen (DO)";
inline constexpr wchar_t kOrganicNitrogen[] = L"Organic Nitrogen (ON)";
inline constexpr wchar_t kOrganicPhosphorus[] = L"Organic Phosphorus (OP)";

// Positions follow the order of the constants above, from ammonia nitrogen at 0 through dissolved
// oxygen at 5 to organic phosphorus at 7.
inline constexpr const wchar_t* kWaterQualityItems[] = {kAmmoniaNitrogen, kNitrateNitrogen,  kInorganicPhosphorus,
                                                        kPhytoplankton,   kCarbonaceousBod,  kDissolvedOxygen,
                                                        kOrganicNitrogen, kOrganicPhosphorus};

// ---- Chemical (bed sub-groups by chemical bed layer) ----
inline constexpr wchar_t kChemicalInWater[] = L"In Water";
inline constexpr wchar_t kChemicalInBed[] = L"In Bed";
// The unit and the medium belong to the key: "(water)" and "(bed)" keep the dissolved fractions of
// the two sides apart, and mg/l against mg/kg separates the two bed concentrations.
inline constexpr wchar_t kConcentrationWater[] = L"Concentration in mg/l (water)";
inline constexpr wchar_t kDissolvedFractionWater[] = L"Dissolved Fraction (water)";
inline constexpr wchar_t kParticulateFractionWater[] = L"Particulate Fraction (water)";
inline constexpr wchar_t kSourceTermsWater[] = L"Source Terms in mg/l/s (water)";
inline constexpr wchar_t kDissolvedFractionBed[] = L"Dissolved Fraction (bed)";
inline constexpr wchar_t kParticulateFractionBed[] = L"Particulate Fraction (bed)";
inline constexpr wchar_t kConcentrationBed[] = L"Concentration in mg/l (bed)";
inline constexpr wchar_t kConcentrationBedPerKg[] = L"Concentration in mg/kg (bed)";
inline constexpr wchar_t kSourceTermsBed[] = L"Source Terms in mg/l/s (bed)";

inline constexpr const wchar_t* kChemicalWaterItems[] = {kConcentrationWater, kDissolvedFractionWater,
                                                         kParticulateFractionWater, kSourceTermsWater};
inline constexpr const wchar_t* kChemicalBedItems[] = {kDissolvedFractionBed, kParticulateFractionBed};
// Names of sub-groups, not of single variables as in the two lists before it: each takes one item
// per chemical bed layer, so with 4 layers these 3 groups hold 12 items.
inline constexpr const wchar_t* kChemicalBedLayerGroups[] = {kConcentrationBed, kConcentrationBedPerKg,
                                                             kSourceTermsBed};

// ---- Cohesive sediment ----
inline constexpr wchar_t kCohesiveTotalConcentration[] = L"Cohesive Total Concentration";
inline constexpr wchar_t kCohesiveFractionalConcentration[] = L"Cohesive Fractional Concentration";
inline constexpr wchar_t kCohesiveBedLayerThickness[] = L"Cohesive Bed Layer Thickness";
inline constexpr wchar_t kCohesiveDryDensity[] = L"Cohesive Dry Density";
inline constexpr wchar_t kCohesiveBedShearStrength[] = L"Cohesive Bed Shear Strength";
inline constexpr wchar_t kCohesiveFractions[] = L"Cohesive Fractions";
inline constexpr wchar_t kCohesiveSampleId[] = L"Cohesive Sample ID";
inline constexpr wchar_t kCohesiveId[] = L"Cohesive ID";
// A group label that ends in the same words as kSedimentIntermediateResults, as the coastal
// sediment label does. Tell the groups apart by the whole text, because a substring search for the
// sediment label finds all three.
inline constexpr wchar_t kCohesiveIntermediateResults[] = L"Cohesive Sediment Intermediate Results";
inline constexpr wchar_t kCohesiveHistoryResults[] = L"Cohesive Sediment History Results";

// ---- Thermal ----
inline constexpr wchar_t kWaterTemperature[] = L"Water Temperature";

// ---- Group items of the variable tree ----
inline constexpr wchar_t kRootPrefix[] = L"Project:: ";
// Ends with an open parenthesis: for a case named "A" the finished text is "Initial Conditions
// (A)", and the code that appends the name also has to close it.
inline constexpr wchar_t kInitialConditionsPrefix[] = L"Initial Conditions (";  // + case name + ")"
inline constexpr wchar_t kFlowIntermediateResults[] = L"Flow Intermediate Results";
// For 2D the item's text is longer than this constant, for example "Flow Final Results (Run1)", so
// a test for equality with the constant fails there.
inline constexpr wchar_t kFlowFinalResults[] = L"Flow Final Results";  // + " (" + flow run + ")" for 2D
inline constexpr wchar_t kFlowHistoryResults[] = L"Flow History Results";  // + " (" + case + ")" for 2D
inline constexpr wchar_t kConcentrationHistoryResults[] = L"Concentration History Results";
inline constexpr wchar_t kSedimentIntermediateResults[] = L"Sediment Intermediate Results";
inline constexpr wchar_t kSedimentFinalResults[] = L"Sediment Final Results";
inline constexpr wchar_t kSedimentHistoryResults[] = L"Sediment History Results";
inline constexpr wchar_t kWaveIntermediateResults[] = L"Wave Intermediate Results";
inline constexpr wchar_t kWaveFinalResults[] = L"Wave Final Results";
inline constexpr wchar_t kWaveHistoryResults[] = L"Wave History Results";
inline constexpr wchar_t kCoastSedimentIntermediateResults[] = L"Coast Sediment Intermediate Results";
inline constexpr wchar_t kCoastSedimentHistoryResults[] = L"Coast Sediment History Results";
inline constexpr wchar_t kCoastMaxResults[] = L"Coast Max Results";
inline constexpr wchar_t kWaterQualityIntermediateResults[] = L"Water Quality Intermediate Results";
inline constexpr wchar_t kWaterQualityHistoryResults[] = L"Water Quality History Results";
inline constexpr wchar_t kChemicalIntermediateResults[] = L"Chemical Intermediate Results";
inline constexpr wchar_t kChemicalHistoryResults[] = L"Chemical History Results";
inline constexpr wchar_t kThermalIntermediateResults[] = L"Thermal Intermediate Results";
inline constexpr wchar_t kThermalFinalResults[] = L"Thermal Final Results";
inline constexpr wchar_t kThermalHistoryResults[] = L"Thermal History Results";

}
