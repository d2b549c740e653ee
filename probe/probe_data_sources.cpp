/*
 * Describes each probe data source as a table of labelled rows, then turns such a table into text
 * for one node. RowsOf chooses the labels and says where each value comes from, without touching
 * the field set; RowValues follows those rows and reads the numbers. The source number ties
 * RowsOf, SourceAvailable and RefusalOf together, and the order of DataSourceEntries follows it
 * too, so renumbering a source means changing all four. Nothing is kept between calls. The spin
 * helpers at the end are plain arithmetic on 1-based positions.
 */
#include "probe/probe_data_sources.h"

#include <algorithm>

#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"

namespace probe {

namespace dn = display_name;

namespace {

// Key looked up in the field set, so the spelling matters. Bed() tries it first and has a
// fallback; the rows of the 3D flow source and of sources 4 and 8 name it directly and stay blank
// when the field is missing.
constexpr wchar_t kFlowBed[] = L"Flw Bed Elevation";

GridRow F(const wchar_t* label, const std::wstring& field)
{
    return {label, RowValue::Field, field};
}
// The label doubles as the lookup key, so rewording it on screen would also change which field is
// read.
GridRow Same(const wchar_t* name)
{
    return {name, RowValue::Field, name};
}

// Fills r[0] to r[13] and leaves r[14] empty. Only rows 9 to 12 depend on the model kind.
void FlowRows(const CGlobalData& g, GridRows& r)
{
    r[0] = {L"Bed.Elevation(m)", RowValue::Bed, {}};
    // No field name is given here because RowValues derives the depth from the water surface and
    // the bed.
    r[1] = {L"Water.Depth(m)", RowValue::Depth, {}};
    r[2] = F(L"Water.Surf.(m)", dn::kWaterSurface);
    r[3] = F(L"Tol.Vel(m/s)", dn::kVelocityMagnitude);
    r[4] = F(L"u(m/s)", dn::kUVelocity);
    r[5] = F(L"v(m/s)", dn::kVVelocity);
    r[6] = F(L"uh(m^2/s)", dn::kUSpecificDischarge);
    r[7] = F(L"vh(m^2/s)", L"V Specific Discharge");
    r[8] = F(L"Tol.Dischareg(m^3/s)", dn::kTotalSpecificDischarge);
    // Both branches fill the same four slots, so the Froude number stays in row 13 whichever set
    // is shown.
    if (g.m_modelKind == 3 || g.m_modelKind == 4) {
        r[9] = F(L"Peak.Vel(m/s)", dn::kPeakVelocity);
        r[10] = F(L"Peak.Discharge(m^2/s)", dn::kPeakPointDischarge);
        r[11] = F(L"Arrival.Time(s)", dn::kArrivalTime);
        r[12] = F(L"Peak.Water.Depth(m)", dn::kPeakWaterDepth);
    } else {
        r[9] = F(L"X.Shear(N/m^2)", dn::kXShearStress);
        r[10] = F(L"Y.Shear(N/m^2)", L"Y Shear Stress");
        r[11] = F(L"Tol.Shear(N/m^2)", L"Total Shear Stress");
        r[12] = F(L"Eddy.Viscosity(m^2/s)", dn::kEddyViscosity);
    }
    r[13] = F(L"Fourde.No.", dn::kFroudeNumber);
}

void Flow3DRows(int planePosition, GridRows& r)
{
    // The plane position counts from 1 but the slice names count from 0: plane 1 reads the fields
    // ending in _IJ_0, plane 5 those ending in _IJ_4. The bed row below takes no suffix.
    const std::wstring slice = L"_IJ_" + std::to_wstring(planePosition - 1);
    r[0] = F(L"Bed.Elevation(m)", kFlowBed);
    r[1] = F(L"u(m/s)", dn::kUVelocity + slice);
    r[2] = F(L"v(m/s)", dn::kVVelocity + slice);
    r[3] = F(L"w(m/s)", dn::kWVelocity + slice);
    r[4] = F(L"Eddy.Viscosity(m^2/s)", dn::kEddyViscosity + slice);
    r[5] = F(L"Concentration (mg/l)", dn::kConcentration + slice);
    r[6] = F(L"Pressure (Pa)", dn::kPressure + slice);
}

}

bool RowsOf(int source, const CGlobalData& g, bool changed, int planePosition, GridRows& rows)
{
    // Clearing first makes the slots a source does not set come out as RowValue::Empty with no
    // label, whatever the caller passed in. An unknown source therefore returns false with cleared
    // rows.
    rows = GridRows{};
    GridRows& r = rows;
    switch (source) {
    case 0:
        r[0] = {L"X(m)", RowValue::NodeX, {}};
        r[1] = {L"Y(m)", RowValue::NodeY, {}};
        // The 3D kind's bed is the IJ slice's when the field set has it (RowValues falls
        // back to the case field).
        r[2] = F(L"Bed.Elevation(m)", g.m_modelKind == k3DModelKind ? std::wstring(dn::kInitialBedElevation) + L"_IJ_" +
                                                                      std::to_wstring(planePosition - 1)
                                                                : std::wstring(dn::kInitialBedElevation));
        r[3] = F(L"Int.Water.Level(m)", dn::kInitialWaterSurface);
        r[4] = F(L"Roughness", dn::kBedRoughness);
        return true;
    case 1:
        if (g.m_modelKind == k3DModelKind)
            Flow3DRows(planePosition, r);
        else
            FlowRows(g, r);
        return true;
    case 2:
        r[0] = F(L"Bed.Elevation(m)", dn::kBedElevation);
        r[1] = F(L"Bed.Change(m)", dn::kBedChange);
        r[2] = F(L"D50(m)", dn::kD50Distribution);
        r[3] = F(L"Sus.Con.(kg/m^3)", dn::kSuspendedLoadConcentration);
        r[4] = F(L"Bed.Trans.Rate(kg/m/s)", dn::kBedLoadTransportRate);
        return true;
    case 3: {
        // RowValue::Bed rather than a named field, so the row still shows the initial bed when no
        // flow result is loaded.
        r[0] = {L"Bed.Elevation(m)", RowValue::Bed, {}};
        const wchar_t* names[] = {L"Ammonia Nitrogen (NH3)",      L"Nitrate Nitrogen (NO3)", L"Inorganic Phosphorus (PO4)",
                                  L"Phytoplankton (PHYTO)",       L"Carbonaceous BOD (CBOD)", L"Dissolved Oxygen (DO)",
                                  L"Organic Nitrogen (ON)",       L"Organic Phosphorus (OP)"};
        // Shifted by one because row 0 holds the bed: the eight names land in r[1] to r[8].
        for (std::size_t k = 0; k < std::size(names); ++k)
            r[k + 1] = Same(names[k]);
        return true;
    }
    case 4:
        r[0] = F(L"Bed.Elevation(m)", kFlowBed);
        r[1] = F(L"Con.Water(mg/l)", dn::kConcentrationWater);
        r[2] = F(L"Dissolved.Fraction(water)", L"Dissolved Fraction (water)");
        r[3] = F(L"Particulate.Fraction(water)", L"Particulate Fraction (water)");
        // The chemical reader makes the water source term under this name.
        r[4] = F(L"Con.Water(mg/l/s)", dn::kSourceTermsWater);
        r[5] = F(L"Dissolved.Fraction(bed)", L"Dissolved Fraction (bed)");
        r[6] = F(L"Particulate.Fraction(bed)", L"Particulate Fraction (bed)");
        return true;
    case 5:
        r[0] = F(L"Signi. Wave Height (m)", dn::kSignificantWaveHeight);
        r[1] = F(L"Signi. Wave Period (s)", L"Significant Wave Period");
        return true;
    case 6:
        r[0] = F(L"X.Sed.Trans.Rt (m^2/s)", dn::kXSedimentTransportRate);
        r[1] = F(L"Y.Sed.Trans.Rt (m^2/s)", L"Y Sediment Transport Rate");
        r[2] = F(L"Sed.Trans.Rate (m^2/s)", L"Total Sediment Transport Rate");
        r[3] = F(L"Bed Changes (m)", dn::kBedChanges);
        return true;
    case 7:
        // `changed` alters label texts only; the field behind each row is the same either way,
        // which lets callers that need just the values pass false.
        r[0] = F(changed ? L"Max Water Surface (m)" : L"Max.Water.Surface (m)", dn::kMaxWaterSurface);
        r[1] = F(changed ? L"Max Water Depth (m)" : L"Max.Water.Depth (m)", L"Max Water Depth");
        // Rows keep fixed positions instead of closing up. With sediment but no waves, rows 2 and
        // 3 are blank and deposition and erosion still sit in rows 5 and 6; row 4 is blank in both
        // cases.
        if (g.m_coastMaxHasWaves) {
            r[2] = F(L"Max.Signi.Wave.Height (m)", L"Max Significant Wave Height");
            r[3] = F(L"Max.Signi.Wave.Period (s)", L"Max Significant Wave Period");
        }
        if (g.m_coastMaxHasSediment) {
            r[5] = F(changed ? L"Max Deposition (m)" : L"Max.Deposition (m)", dn::kMaxDeposition);
            r[6] = F(changed ? L"Max Erosion (m)" : L"Max.Erosion (m)", L"Max Erosion");
        }
        return true;
    case 8:
        r[0] = F(L"Bed.Elevation(m)", kFlowBed);
        r[1] = F(L"Tol.Con.", L"Cohesive Total Concentration");
        return true;
    default:
        return false;
    }
}

// The position of an entry is used as its source number, so the order here must match the cases of
// RowsOf. The 3D kind's sediment entry takes position 2 like the ordinary one, the hybrid kind
// gets just the first two entries, and source 8 has no entry at all.
std::vector<std::wstring> DataSourceEntries(int modelKind, int initialSource)
{
    std::vector<std::wstring> entries{L"Initial Conditions", L"Flow Results"};
    if (modelKind == k3DModelKind) {
        if (initialSource == 2)
            entries.emplace_back(L"3D Sediment Results");
    } else if (modelKind != kHybridModelKind) {
        for (const wchar_t* e : {L"Sediment Results", L"Water Quality Results", L"Chemical Results", L"Wave Results",
                                 L"Coast Sediment Results", L"Coast Max Results"})
            entries.emplace_back(e);
    }
    return entries;
}

// Reads the state flags in the global data, not the field set. Sources 1 and 2 look at different
// flags for the 3D kind, and an unknown source counts as not available.
bool SourceAvailable(int source, const CGlobalData& g)
{
    const bool is3D = g.m_modelKind == k3DModelKind;
    switch (source) {
    case 0: return true;
    case 1: return (is3D ? g.m_flow3dResultState : g.m_flowResultState) != 0;
    case 2: return (is3D ? g.m_fractionResultState : g.m_sedimentResultState) != 0;
    case 3: return g.m_wqResultState != 0;
    case 4: return g.m_chemicalResultState != 0;
    case 5: return g.m_waveResultState != 0;
    case 6: return g.m_coastSedimentResultState != 0;
    case 7: return g.m_coastMaximaResultState != 0;
    case 8: return g.m_cohesiveResultState != 0;
    default: return false;
    }
}

// The text is indexed by source number, so the array order must follow it. Source 0, which is
// never refused, and numbers outside the array give an empty text. Sources 5 to 7 carry a
// different caption from the rest.
void RefusalOf(int source, std::wstring& text, std::wstring& caption)
{
    static const wchar_t* const texts[] = {L"",
                                           L"Flow results are not available !",
                                           L"Sediment results are not available !",
                                           L"Water quality results are not available !",
                                           L"Chemical results are not available !",
                                           L"Wave Results are not available !",
                                           L"Coast Sediment Results are not avaliable !",
                                           L"Coast Max Results are not avaliable !",
                                           L"Cohesive sediment results are not available !"};
    text = source >= 0 && source < static_cast<int>(std::size(texts)) ? texts[source] : L"";
    caption = source >= 5 && source <= 7 ? L"ORVA_GUI-Error" : L"ORVA_GUI-Probe Error";
}

namespace {

// A null field set behaves like one without the field, so callers need a single null check on the
// result.
CWHScalarField* Field(CWHFieldSet* fields, const std::wstring& name)
{
    return fields ? fields->GetScalarField(name) : nullptr;
}

std::wstring G(double v)
{
    return orva::Widen(orva::FormatDefault(v));
}

// The case's bed: the flow result's when loaded, else the initial one.
CWHScalarField* Bed(CWHFieldSet* fields)
{
    CWHScalarField* bed = Field(fields, kFlowBed);
    return bed ? bed : Field(fields, dn::kInitialBedElevation);
}

}

// Each row is worked out on its own, and one that cannot be resolved leaves its string empty
// without stopping the others. `node` is 0-based here, while the dialog model and the spin helpers
// count nodes from 1.
std::array<std::wstring, kGridRows> RowValues(const GridRows& rows, CWHFieldSet* fields, const CWHStructuredMesh& mesh,
                                              int node)
{
    std::array<std::wstring, kGridRows> values;
    const CWHMeshNode* n = mesh.GetNode(node);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const GridRow& row = rows[k];
        CWHScalarField* f = nullptr;
        switch (row.value) {
        case RowValue::Empty:
            break;
        case RowValue::NodeX:
            if (n)
                values[k] = G(n->m_x);
            break;
        case RowValue::NodeY:
            if (n)
                values[k] = G(n->m_y);
            break;
        case RowValue::Field:
            // The exact name is tried first. The rfind call that follows starts at position 0 and
            // so acts as a prefix test: a missing bed slice is replaced by the unsliced bed,
            // whereas a missing velocity slice stays blank.
            f = Field(fields, row.field);
            // The 3D slice bed falls back to the case's initial bed.
            if (!f && row.field.rfind(std::wstring(dn::kInitialBedElevation) + L"_IJ_", 0) == 0)
                f = Field(fields, dn::kInitialBedElevation);
            if (f)
                values[k] = G(f->GetValue(node));
            break;
        case RowValue::Bed:
            if ((f = Bed(fields)))
                values[k] = G(f->GetValue(node));
            break;
        // Needs both fields, otherwise the row stays blank. A surface of 2.0 over a bed of 2.5
        // gives -0.5, which is shown as 0 for a dry node.
        case RowValue::Depth: {
            CWHScalarField* bed = Bed(fields);
            CWHScalarField* surface = Field(fields, dn::kWaterSurface);
            if (bed && surface)
                values[k] = G(std::max(0.0, surface->GetValue(node) - bed->GetValue(node)));
            break;
        }
        }
    }
    return values;
}

int SpinINodeNumber(int positionI, int delta, int positionJ, int nI)
{
    const int i = std::clamp(positionI + delta, 1, std::max(1, nI));
    return i + nI * (positionJ - 1);
}

int SpinJNodeNumber(int positionJ, int delta, int positionI, int nI, int nJ)
{
    const int j = std::clamp(positionJ + delta, 1, std::max(1, nJ));
    return nI * (j - 1) + positionI;
}

}
