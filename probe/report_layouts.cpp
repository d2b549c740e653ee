/*
 * Turns a report kind and a data source number into the ordered names and values of a probe
 * report. ReportLayoutOf empties the layout, makes the plane suffix for 3D field names and hands
 * over to LineLayout for a mesh line or SectionLayout for a station section or polyline. Both put
 * the coordinates first, switch on the source and append through a Builder, with shared helpers
 * for the flow, sediment, chemical, coastal and cohesive columns. Nothing is sorted afterwards, so
 * the order of the calls is the order of the columns in the report.
 */
#include "probe/report_layouts.h"

#include <utility>

#include "datastore/display_names.h"
#include "datastore/global_data.h"

namespace probe {

namespace dn = display_name;

namespace {

// CReportRows spells this name out again when it looks up the bed for the depth, so the two have
// to change together.
constexpr wchar_t kFlowBed[] = L"Flw Bed Elevation";

// Builds a layout column by column; a column is a header name, a row value or both.
class Builder {
public:
    // Holds a reference, so the layout must outlive the builder. Each call appends at once; there
    // is no closing step.
    explicit Builder(ReportLayout& layout) : m_layout(layout) {}

    // Adds to both lists, so names and values that were level before the call stay level after it.
    Builder& Column(const std::wstring& header, ReportValue value)
    {
        m_layout.headers.push_back(header);
        m_layout.values.push_back(std::move(value));
        return *this;
    }
    // Shorthand for a scalar field: a plain string lands here, while a ReportValue such as kDepth
    // takes the overload above.
    Builder& Column(const std::wstring& header, const std::wstring& field)
    {
        return Column(header, ReportValue{ReportValueKind::Field, field, 0});
    }
    // A name without a value puts the header one column ahead of the row, unless a Value call
    // makes up for it.
    Builder& Header(const std::wstring& header)
    {
        m_layout.headers.push_back(header);
        return *this;
    }
    // The reverse case, a value that no header names, such as the distance at the end of a station
    // row.
    Builder& Value(ReportValue value)
    {
        m_layout.values.push_back(std::move(value));
        return *this;
    }
    Builder& Value(const std::wstring& field) { return Value(ReportValue{ReportValueKind::Field, field, 0}); }
    // "name" + c for c = 1..n, each with component c - 1 of the vector field.
    Builder& Components(const std::wstring& name, const std::wstring& field, int n, bool withHeaders = true,
                        bool withValues = true)
    {
        // Names count from 1 and components from 0: n = 3 gives the names 1 to 3 over components 0
        // to 2. An n of zero or less adds nothing.
        for (int c = 1; c <= n; ++c) {
            if (withHeaders)
                Header(name + std::to_wstring(c));
            if (withValues)
                Value(ReportValue{ReportValueKind::Component, field, c - 1});
        }
        return *this;
    }
    Builder& XY()
    {
        // Both kinds read the sample's own position, so the field name stays empty.
        Column(L"X_Coordinate_(m)", ReportValue{ReportValueKind::X, {}, 0});
        return Column(L"Y_Coordinate_(m)", ReportValue{ReportValueKind::Y, {}, 0});
    }

private:
    ReportLayout& m_layout;
};

// Values without a field name: CReportRows takes them from the mesh nodes, the flow fields or the
// distance its caller passes.
const ReportValue kNodeZ{ReportValueKind::NodeZ, {}, 0};
const ReportValue kDepth{ReportValueKind::Depth, {}, 0};
const ReportValue kDistance{ReportValueKind::Distance, {}, 0};

// Header first, field name second. The order of the pairs is the order of the columns.
const wchar_t* const kWaterQuality[][2] = {
    {L"Ammonia Nitrogen (NH3) (mg/l)", L"Ammonia Nitrogen (NH3)"},
    {L"Nitrate Nitrogen (NO3) (mg/l)", L"Nitrate Nitrogen (NO3)"},
    {L"Inorganic Phosphorus (PO4) (mg/l)", L"Inorganic Phosphorus (PO4)"},
    {L"Phytoplankton (PHYTO) (mg C/l)", L"Phytoplankton (PHYTO)"},
    {L"Carbonaceous BOD (CBOD) (mg/l)", L"Carbonaceous BOD (CBOD)"},
    {L"Dissolved Oxygen (DO) (mg/l)", L"Dissolved Oxygen (DO)"},
    {L"Organic Nitrogen (ON) (mg/l)", L"Organic Nitrogen (ON)"},
    {L"Organic Phosphorus (OP) (mg/l)", L"Organic Phosphorus (OP)"},
};

// The report's header name and the field the chemical reader makes; the water source term
// keeps its header name.
const std::pair<const wchar_t*, const wchar_t*> kChemicalFields[] = {
    {dn::kConcentrationWater, dn::kConcentrationWater},
    {dn::kDissolvedFractionWater, dn::kDissolvedFractionWater},
    {dn::kParticulateFractionWater, dn::kParticulateFractionWater},
    {L"Apparent Decay Rate in mg/l/s (water)", dn::kSourceTermsWater},
    {dn::kDissolvedFractionBed, dn::kDissolvedFractionBed},
    {dn::kParticulateFractionBed, dn::kParticulateFractionBed}};

// Each string is used twice: as the name of the vector field and, with "-Lay_" and the layer
// number added, as the header.
const wchar_t* const kChemicalBedVectors[] = {L"Concentration in mg/l (bed)", L"Concentration in mg/kg (bed)",
                                              L"Source Terms in mg/l/s (bed)"};

// The flow columns shared by every report, after the coordinates and the bed.
void FlowColumns(Builder& b, const CGlobalData& g)
{
    b.Column(L"Water_Surface_(m)", dn::kWaterSurface)
        .Column(L"Water_Depth", kDepth)
        .Column(L"U_Velocity_(m/s)", dn::kUVelocity)
        .Column(L"V_Velocity_(m/s)", dn::kVVelocity)
        .Column(L"Velocity_Magnitude_(m/s)", dn::kVelocityMagnitude)
        .Column(L"U_Specific_Discharge_(m^2/s)", dn::kUSpecificDischarge)
        .Column(L"V_Specific_Discharge_(m^2/s)", dn::kVSpecificDischarge)
        .Column(L"Total_Specific_Discharge_(m^2/s)", dn::kTotalSpecificDischarge);
    // Kinds 3 and 4 get peaks and the arrival time in place of the shear stresses and the eddy
    // viscosity. Both branches add four columns, so the Froude number stays the thirteenth flow
    // column either way.
    if (g.m_modelKind == 3 || g.m_modelKind == 4)
        b.Column(L"Peak_Velocity(m/s)", dn::kPeakVelocity)
            .Column(L"Peak_POint_Discharge_(m^2/s)", dn::kPeakPointDischarge)
            .Column(L"Arrival_Time(m/s)", dn::kArrivalTime)
            .Column(L"Peak_Water_Depth(m)", dn::kPeakWaterDepth);
    else
        b.Column(L"X_Shear_Stress_(N/m^2)", dn::kXShearStress)
            .Column(L"Y_Shear_Stress_(N/m^2)", dn::kYShearStress)
            .Column(L"Total_Shear_Stress_(N/m^2)", dn::kTotalShearStress)
            .Column(L"Eddy_Viscosity_(m^2/s)", dn::kEddyViscosity);
    b.Column(L"Froude_Number)", dn::kFroudeNumber);
}

// The 3D flow columns of the IJ slice, with or without the water surface.
void Flow3DColumns(Builder& b, const std::wstring& slice, bool waterSurface)
{
    // The water surface is the one field here that is read without the slice suffix.
    if (waterSurface)
        b.Column(L"Water_Surface_(m)", dn::kWaterSurface);
    // The plane is fixed in the field names, so a layout serves one plane only and has to be made
    // again when the plane changes.
    b.Column(L"U_Velocity_(m/s)", dn::kUVelocity + slice)
        .Column(L"V_Velocity_(m/s)", dn::kVVelocity + slice)
        .Column(L"W_Velocity_(m/s)", dn::kWVelocity + slice)
        .Column(L"Eddy_Viscosity_(m^2/s)", dn::kEddyViscosity + slice)
        .Column(L"Concentration_(mg/l))", dn::kConcentration + slice)
        .Column(L"Pressure_(Pa))", dn::kPressure + slice);
}

// Adds four blocks of n columns, all classes of one quantity before the next: n = 3 makes 12
// names. Without values, only the header grows.
void SedimentClasses(Builder& b, int n, bool withValues)
{
    b.Components(L"Sus_Concentration_Class-", L"Suspended Load Fractional Concentration", n, true, withValues)
        .Components(L"Bedload_Transport_Rate_Class-", L"Bed Load Fractional Transport Rate", n, true, withValues)
        .Components(L"Ini_Bed_Composition_Class-", L"Initial Bed Composition", n, true, withValues)
        .Components(L"Final_Bed_Composition_Class-", L"Final Bed Composition", n, true, withValues);
}

// The caller chooses the source of the bed: a mesh line passes node z, a section the initial bed
// field.
void SedimentColumns(Builder& b, const ReportValue& bed)
{
    b.Column(L"Ini_Bed_Elevation_(m)", bed)
        .Column(L"Final_Bed_Elevation_(m)", dn::kBedElevation)
        .Column(L"Bed_Change_(m)", dn::kBedChange)
        .Column(L"D50_Distribution (m)", dn::kD50Distribution)
        .Column(L"Suspendedload_Concentration_(kg/m^3)", dn::kSuspendedLoadConcentration)
        .Column(L"Bedload_Transport_Rate_(kg/m/s)", dn::kBedLoadTransportRate);
}

// Adds the bed and the six fields of the table. The layer vectors are left to the callers, because
// the station report gives their values without names.
void ChemicalColumns(Builder& b, const ReportValue& bed)
{
    b.Column(L"Ini_Bed_Elevation_(m)", bed);
    for (const auto& [header, field] : kChemicalFields)
        b.Column(header, field);
}

// The wave pair and the sediment pair each depend on a flag in the global data, so this adds
// between three and seven columns. Code that needs a column's position can't assume a fixed one
// after the depth.
void CoastMaxColumns(Builder& b, const CGlobalData& g, const ReportValue& bed)
{
    b.Column(L"Bed_Elevation_(m)", bed)
        .Column(L"Max_Water_Surface_(m)", dn::kMaxWaterSurface)
        .Column(L"Max_Water_Depth", L"Max Water Depth");
    if (g.m_coastMaxHasWaves)
        b.Column(L"Max_Signi_Wave_Height_(m)", L"Max Significant Wave Height")
            .Column(L"Max_Signi_Wave_Period_(s)", L"Max Significant Wave Period");
    if (g.m_coastMaxHasSediment)
        b.Column(L"Max_Deposition_(m)", dn::kMaxDeposition).Column(L"Max_Erosion_(m)", L"Max Erosion");
}

void CohesiveColumns(Builder& b, const CGlobalData& g, const ReportValue& bed)
{
    // The column count follows from these two: 2 + nc + 3 * nl + nl * nc. With 3 classes and 2
    // layers that is 2 + 3 + 6 + 6 = 17.
    const int nc = g.m_cohesiveClassCount, nl = g.m_cohesiveBedLayerCount;
    b.Column(L"Ini_Bed_Elevation_(m)", bed)
        .Column(L"Cohesive_Total_Concentration (kg/m^3)", L"Cohesive Total Concentration")
        .Components(L"Cohesive_Fractional_Concentration_Class-", L"Cohesive Fractional Concentration", nc)
        .Components(L"Cohesive_Bed_Layer_Thickness_Lay-", L"Cohesive Bed Layer Thickness", nl)
        .Components(L"Cohesive_Dry_Density_Lay-", L"Cohesive Dry Density", nl)
        .Components(L"Cohesive_Bed_Shear_Strength_Lay-", L"Cohesive Bed Shear Strength", nl);
    // One vector field holds every layer and class, with the classes of a layer side by side. With
    // nc = 3, layer 2 and class 1 read component (2 - 1) * 3 + 0 = 3. The layer loop is the outer
    // one so that the columns run in component order.
    for (int l = 1; l <= nl; ++l)
        for (int c = 1; c <= nc; ++c)
            b.Column(L"Cohesive_Fractions_Lay-" + std::to_wstring(l) + L"_Class-" + std::to_wstring(c),
                     ReportValue{ReportValueKind::Component, L"Cohesive Fractions", (l - 1) * nc + (c - 1)});
}

// For a source outside 0 to 8 this returns false with the coordinates already added;
// ReportLayoutOf clears them away.
bool LineLayout(int source, const CGlobalData& g, const std::wstring& slice, ReportLayout& layout)
{
    Builder b(layout);
    const bool is3D = g.m_modelKind == k3DModelKind;
    b.XY();
    switch (source) {
    case 0:
        // For the 3D kind the elevation belongs to the chosen plane, and no initial water surface
        // or roughness follows it.
        if (is3D)
            b.Column(L"Z_Coordinate_(m)", dn::kInitialBedElevation + slice);
        else
            b.Column(L"Ini_Bed_Elevation_(m)", kNodeZ)
                .Column(L"Ini_Water_Surface_(m)", dn::kInitialWaterSurface)
                .Column(L"Bed_Roughness", dn::kBedRoughness);
        return true;
    case 1:
        // The 3D line leaves both flux flags false, so its layout asks for no flux line at all,
        // unlike the 3D sections below.
        if (is3D) {
            b.Column(L"Z_Coordinate_(m)", kFlowBed);
            Flow3DColumns(b, slice, true);
        } else {
            b.Column(L"Ini_Bed_Elevation_(m)", kFlowBed);
            FlowColumns(b, g);
            layout.fluxLine = layout.accumulateFlux = true;
        }
        return true;
    case 2:
        // Coordinates and sediment columns make eight. With 3 size classes the header has 8 + 12 =
        // 20 names, while a 3D row has only the 8 values.
        SedimentColumns(b, kNodeZ);
        // The 3D rows stop after the bed-load rate; the header keeps the class names.
        SedimentClasses(b, g.m_sizeClassCount, !is3D);
        layout.headerTrailingTab = layout.rowTrailingTab = true;
        return true;
    case 3:
        b.Column(L"Ini_Bed_Elevation_(m)", kNodeZ);
        for (const auto& wq : kWaterQuality)
            b.Column(wq[0], wq[1]);
        return true;
    case 4:
        ChemicalColumns(b, kNodeZ);
        for (const wchar_t* v : kChemicalBedVectors)
            b.Components(std::wstring(v) + L"-Lay_", v, g.m_chemicalBedLayerCount);
        layout.headerTrailingTab = layout.rowTrailingTab = true;
        return true;
    case 5:
        b.Column(L"Bed_Elevation_(m)", kNodeZ)
            .Column(L"Signficant_Wave_Height_(m)", dn::kSignificantWaveHeight)
            .Column(L"Significant_Wave_Period_(s)", L"Significant Wave Period");
        return true;
    case 6:
        b.Column(L"Bed_Elevation_(m)", kNodeZ)
            .Column(L"X_Sed_Trans_Rate_(m^2/s)", dn::kXSedimentTransportRate)
            .Column(L"Y_Sed_Trans_Rate_(m^2/s)", L"Y Sediment Transport Rate")
            .Column(L"Total_Sed_Trans_Rate_(m^2/s)", L"Total Sediment Transport Rate")
            .Column(L"Bed_Changes_(m)", dn::kBedChanges);
        return true;
    case 7:
        CoastMaxColumns(b, g, kNodeZ);
        return true;
    case 8:
        CohesiveColumns(b, g, kNodeZ);
        layout.headerTrailingTab = layout.rowTrailingTab = true;
        return true;
    default:
        return false;
    }
}

// The station-file and polyline layouts; the polyline's differ in a few places and
// leave out the distance.
bool SectionLayout(bool polyline, int source, const CGlobalData& g, const std::wstring& slice, ReportLayout& layout)
{
    Builder b(layout);
    const bool is3D = g.m_modelKind == k3DModelKind;
    // Sections read the bed from fields, not from node z. Outside the 3D kind, sources 0, 2, 3, 4
    // and 8 use the initial bed and sources 1, 5, 6 and 7 the flow bed.
    const ReportValue initialBed{ReportValueKind::Field, dn::kInitialBedElevation, 0};
    const ReportValue flowBed{ReportValueKind::Field, kFlowBed, 0};
    b.XY();
    // Set by sources 0, 1 and 2 and acted on after the switch, so that the distance comes after
    // every other value of the row.
    bool distance = false;
    switch (source) {
    case 0:
        if (is3D) {
            b.Column(polyline ? L"Ini_Bed_Elevation_(m)" : L"Z_Coodinate_(m)", dn::kInitialBedElevation + slice);
        } else {
            b.Column(L"Ini_Bed_Elevation_(m)", initialBed)
                .Column(L"Ini_Water_Surface_(m)", dn::kInitialWaterSurface)
                .Column(L"Bed_Roughness", dn::kBedRoughness);
        }
        distance = true;
        break;
    case 1:
        if (is3D) {
            b.Column(L"Z_Coordinate_(m)", dn::kInitialBedElevation + slice);
            // The polyline leaves out the water surface here, so its 3D rows have one named column
            // fewer than the station's.
            Flow3DColumns(b, slice, !polyline);
        } else {
            b.Column(L"Ini_Bed_Elevation_(m)", flowBed);
            FlowColumns(b, g);
        }
        layout.fluxLine = true;
        // For the 3D kind the flux line is still written, but nothing is added to the sum, so it
        // shows zero.
        layout.accumulateFlux = !is3D;
        distance = true;
        break;
    case 2:
        SedimentColumns(b, initialBed);
        if (polyline) {
            SedimentClasses(b, g.m_sizeClassCount, true);
            layout.headerTrailingTab = layout.rowTrailingTab = true;
        } else {
            // The station form has no class columns and sets its header off with an empty line
            // instead.
            layout.blankLineAfterHeader = true;
        }
        distance = true;
        break;
    case 3:
        b.Column(L"Ini_Bed_Elevation_(m)", initialBed);
        for (const auto& wq : kWaterQuality)
            b.Column(wq[0], wq[1]);
        break;
    case 4:
        // With 4 bed layers a station row has 9 + 3 * 4 = 21 values under nine names; the polyline
        // has 21 of each.
        ChemicalColumns(b, initialBed);
        // The station header names only the nine columns; the polyline's names the layers.
        for (const wchar_t* v : kChemicalBedVectors)
            b.Components(std::wstring(v) + L"-Lay_", v, g.m_chemicalBedLayerCount, polyline);
        layout.headerTrailingTab = layout.rowTrailingTab = true;
        break;
    case 5:
        b.Column(L"Bed_Elevation_(m)", flowBed)
            .Column(L"Significant Wave Height (m)", dn::kSignificantWaveHeight)
            .Column(L"Significant Wave Period (s)", L"Significant Wave Period");
        break;
    case 6:
        b.Column(L"Bed_Elevation_(m)", flowBed)
            .Column(L"X Sed.Trans.Rate (m^2/s)", dn::kXSedimentTransportRate)
            .Column(L"Y Sed.Trans.Rate (m^2/s)", L"Y Sediment Transport Rate")
            .Column(L"Total.Sed.Trans.Rate (m^2/s)", L"Total Sediment Transport Rate")
            .Column(L"Bed Changes (m)", dn::kBedChanges);
        break;
    case 7:
        CoastMaxColumns(b, g, flowBed);
        break;
    case 8:
        CohesiveColumns(b, g, initialBed);
        layout.headerTrailingTab = layout.rowTrailingTab = true;
        break;
    default:
        return false;
    }
    // Only a value is added, no name, so this row is one value longer than it would be otherwise.
    if (distance && !polyline)
        b.Value(kDistance);
    return true;
}

}

bool ReportLayoutOf(ReportKind report, int source, const CGlobalData& g, int planePosition, ReportLayout& layout)
{
    // The builders only append, so a layout used before would keep its old columns and flags
    // without this.
    layout = ReportLayout{};
    // Plane 1 gives "_IJ_0": the field names count planes from 0. Only sources 0 and 1 of the 3D
    // kind use the suffix.
    const std::wstring slice = L"_IJ_" + std::to_wstring(planePosition - 1);
    const bool ok = report == ReportKind::Line ? LineLayout(source, g, slice, layout)
                                               : SectionLayout(report == ReportKind::Polyline, source, g, slice, layout);
    // The coordinates went in before the source was rejected; the caller gets an empty layout, not
    // one of two columns.
    if (!ok)
        layout = ReportLayout{};
    return ok;
}

}
