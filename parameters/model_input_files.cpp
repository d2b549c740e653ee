// The value-only parameter files the model programs read: ".ph_pmt" and its launch
// copy, ".nm_pmt" with ".vege", ".sm_pmt", ".sd_pmt", ".ns_pmt", ".b90" (doubles in
// fixed notation with 10 decimals) and ".pmt3d" (stream default notation).
#include <algorithm>
#include <string>

#include "parameters/parameter_record.h"
#include "parameters/parameter_text.h"
#include "parameters/record_shared_state.h"
#include "platform/text_reader.h"

using parameter_io::TextBuilder;
using parameter_io::DensityInRange;
using parameter_io::ValueReader;

namespace {

// Ten decimals just hold the literal 1.07645e-5, written as 0.0000107645. Smaller values lose
// digits: 1.234567e-6 is written as 0.0000012346 and reads back as that.
constexpr int kFixedDecimals = 10;

// The writer and the reader of ".ns_pmt" both call this, so they agree on whether the length row
// is there. Transport option 3 can carry both optional rows, 4 the length alone, 5 the factor
// alone.
bool CarriesAdaptationLength(int transportOption, int lengthOption)
{
    return lengthOption == 1 && (transportOption == 3 || transportOption == 4);
}

// Tested apart from the length: with transport option 3, length option 2 and factor option 1 the
// file holds the factor row and no length row.
bool CarriesAdaptationFactor(int transportOption, int factorOption)
{
    return factorOption == 1 && (transportOption == 3 || transportOption == 5);
}

}

// ---- ".ph_pmt" -----------------------------------------------------------------------

int CFFOrva2d_parameters::WritePhysicalParameters()
{
    TextBuilder t(kFixedDecimals, "\n");
    // The reader takes the first four values by position and stops, so the two literals after them
    // are never read back into the record.
    t.Row(m_coriolis, m_gravity, m_vonKarman, m_viscosity, 32.207, 1.07645e-5);
    return CommitFile(FilePath(".ph_pmt"), t.Text()) ? 1 : 0;
}

// Writes to the same path as WritePhysicalParameters, so the launch copy replaces the ordinary
// file and does not stand beside it.
int CFFOrva2d_parameters::WritePhysicalParametersForRun()
{
    TextBuilder t(kFixedDecimals, "\n");
    // The marker must come first. It does not parse as a number, so ReadPhysicalParameters stops
    // at once on this copy and the four members keep what they had.
    t.Word(LaunchMarker()).EndLine();
    t.Row(m_coriolis, m_gravity, m_vonKarman, m_viscosity, 32.207, 1.07645e-5);
    return CommitFile(FilePath(".ph_pmt"), t.Text()) ? 1 : 0;
}

void CFFOrva2d_parameters::ReadPhysicalParameters()
{
    std::string text;
    if (!orva::ReadWholeFile(FilePath(".ph_pmt"), text))
        return;
    // Values carry no names in these files: each Get takes the next one, so the order here must
    // match the Row call of the writer.
    ValueReader r(text);
    r.Get(m_coriolis);
    r.Get(m_gravity);
    r.Get(m_vonKarman);
    r.Get(m_viscosity);
}

// ---- ".nm_pmt" and ".vege" -----------------------------------------------------------

int CFFOrva2d_parameters::WriteNumericalParameters()
{
    TextBuilder t(kFixedDecimals, "\n");
    t.Row(m_simulationTime, m_timeStep, m_wallCoefficient, m_viscosityCoefficient, m_criticalDepth);
    t.Row(m_roughnessOption, 0, m_iterationMethod);
    t.Row(m_userStartTime, m_useUserStartTime);
    t.Row(m_upstreamWaterSurfaceAssignment);
    t.Row(m_buildingHeight);
    // ".vege" is tried only once ".nm_pmt" went through. Its own failure does not change the
    // result, but CommitFile still records it among the failed writes.
    if (!CommitFile(FilePath(".nm_pmt"), t.Text()))
        return 0;
    CommitFile(FilePath(".vege"), "0\n");
    return 1;
}

void CFFOrva2d_parameters::ReadNumericalParameters()
{
    std::string text;
    if (!orva::ReadWholeFile(FilePath(".nm_pmt"), text))
        return;
    ValueReader r(text);
    r.Get(m_simulationTime);
    r.Get(m_timeStep);
    r.Get(m_wallCoefficient);
    r.Get(m_viscosityCoefficient);
    r.Get(m_criticalDepth);
    // The critical depth is the fifth value, so this test makes sure it came from the file before
    // it is shared. A file cut off earlier leaves the shared dry depth as it was.
    if (!r.Ok())
        return;
    parameter_io::SetSharedDryDepth(m_criticalDepth);
    r.Get(m_roughnessOption);
    r.SkipInt();
    r.Get(m_iterationMethod);
    r.Get(m_userStartTime);
    r.Get(m_useUserStartTime);
    r.Get(m_upstreamWaterSurfaceAssignment);
    r.Get(m_buildingHeight);
}

// ---- ".sm_pmt" -----------------------------------------------------------------------

int CFFOrva2d_parameters::WriteOutputParameters()
{
    TextBuilder t(kFixedDecimals, "\n");
    // Of the eleven values in these two rows the 1st, 2nd, 7th, 8th and 10th are literals. The
    // reader must skip exactly those, or the options shift into the wrong members.
    t.Row(1, 0, m_intermediateOutput, m_screenOutput, m_monitorOutput);
    t.Row(m_historyOutput, 0, 0, m_turbulenceOption, 0, m_quasiSteadyOption);
    return CommitFile(FilePath(".sm_pmt"), t.Text()) ? 1 : 0;
}

void CFFOrva2d_parameters::ReadOutputParameters()
{
    std::string text;
    if (!orva::ReadWholeFile(FilePath(".sm_pmt"), text))
        return;
    ValueReader r(text);
    r.SkipInt();
    r.SkipInt();
    r.Get(m_intermediateOutput);
    r.Get(m_screenOutput);
    r.Get(m_monitorOutput);
    r.Get(m_historyOutput);
    r.SkipInt();
    r.SkipInt();
    r.Get(m_turbulenceOption);
    r.SkipInt();
    r.Get(m_quasiSteadyOption);
}

// ---- ".sd_pmt" -----------------------------------------------------------------------

int CFFOrva2d_parameters::WriteSedimentData()
{
    // The density count is the shared one, set by the size-group reader.
    const int n = std::clamp(parameter_io::SharedSizeClassCount(m_sizeClassCount), 0, kDensityTableSize);

    TextBuilder t(kFixedDecimals, "\n");
    // The reader skips these four, and also the 0.0 and 1.0 of the next row, so none of the six
    // reaches the record.
    t.Row(1, 1, 1, 0);
    t.Row(m_specificGravity, 0.0, m_timeStepFactor, m_timeAdjust, m_bedChangeLimit, 1.0);
    t.Row(m_curvatureOption, m_averageWidth);
    t.Row(m_schmidtNumber);
    t.Row(m_bedRockSimulation);
    t.Row(m_rockErosionCoefficient);
    t.Row(m_backgroundDiffusivity);
    t.Row(m_slopeEffect, m_slidingEffect, m_reposeAngle, m_localScourOption);
    t.Row(m_scourStrengthCoefficient);
    t.Row(m_strengthCoefficient);
    t.Row(m_bedLoadCapacityCoefficient, m_suspendedLoadCapacityCoefficient);
    t.Row(m_rockTransportOption);
    t.Row(m_shearStressA, m_shearStressB, m_shearStressC);
    t.Row(m_shearStressMethod);
    t.Row(m_slopeEffectCoefficient, m_slopeScaleCoefficient);
    // The reader needs the count to find the values behind the densities. The clamp above keeps
    // the loop inside the table: a shared count of 120 writes 100 densities, and 0 writes no
    // density rows.
    t.Row(n);
    for (int k = 0; k < n; ++k) {
        // A reference, so an out-of-range density is replaced in the record as well as in the
        // file.
        double& density = m_sizeClassDensities[static_cast<std::size_t>(k)];
        if (!DensityInRange(density))
            density = 2650.0;
        t.Row(density);
    }
    t.Row(m_convergenceCoefficient);
    t.Row(m_bedload3dOption);
    for (double v : m_sedimentExtra)
        t.Row(v);
    return CommitFile(FilePath(".sd_pmt"), t.Text()) ? 1 : 0;
}

void CFFOrva2d_parameters::ReadSedimentData()
{
    const std::string path = FilePath(".sd_pmt");
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return;
    ValueReader r(text);
    for (int k = 0; k < 4; ++k)
        r.SkipInt();
    r.Get(m_specificGravity);
    r.SkipDouble();
    r.Get(m_timeStepFactor);
    r.Get(m_timeAdjust);
    r.Get(m_bedChangeLimit);
    r.SkipDouble();
    r.Get(m_curvatureOption);
    r.Get(m_averageWidth);
    r.Get(m_schmidtNumber);
    r.Get(m_bedRockSimulation);
    r.Get(m_rockErosionCoefficient);
    r.Get(m_backgroundDiffusivity);
    r.Get(m_slopeEffect);
    r.Get(m_slidingEffect);
    r.Get(m_reposeAngle);
    r.Get(m_localScourOption);
    r.Get(m_scourStrengthCoefficient);
    r.Get(m_strengthCoefficient);
    r.Get(m_bedLoadCapacityCoefficient);
    r.Get(m_suspendedLoadCapacityCoefficient);
    r.Get(m_rockTransportOption);
    r.Get(m_shearStressA);
    r.Get(m_shearStressB);
    r.Get(m_shearStressC);
    r.Get(m_shearStressMethod);
    r.Get(m_slopeEffectCoefficient);
    r.Get(m_slopeScaleCoefficient);
    int n = 0;
    if (!r.Get(n))
        return;
    // Not clamped as in the writer: with 120 densities in the file, taking 100 would make the
    // 101st pass for the convergence coefficient. The values before the count are already stored
    // by now; the later ones stay unchanged.
    if (n > kDensityTableSize) {
        parameter_io::ReportCountOutOfRange(path, L"size classes", n, 0, kDensityTableSize);
        return;
    }
    // With a zero or negative count no densities are taken and reading goes on with the
    // convergence coefficient. The count itself is not stored in the record.
    if (n > 0) {
        // Filled first so that a short list leaves no old densities behind: with a count of 5 and
        // three values, entries 0 to 2 come from the file and 3 and 4 are 2650.
        std::fill_n(m_sizeClassDensities.begin(), n, 2650.0);
        for (int k = 0; k < n; ++k) {
            double density = 0;
            if (!r.Get(density))
                return;
            m_sizeClassDensities[static_cast<std::size_t>(k)] = DensityInRange(density) ? density : 2650.0;
        }
    }
    r.Get(m_convergenceCoefficient);
    r.Get(m_bedload3dOption);
    for (double& v : m_sedimentExtra)
        r.Get(v);
}

// ---- ".ns_pmt" -----------------------------------------------------------------------

int CFFOrva2d_parameters::WriteSedimentTransportOptions()
{
    TextBuilder t(kFixedDecimals, "\n");
    t.Row(m_sedimentTransportOption);
    t.Row(m_transportEquation);
    t.Row(m_roughnessCalculationMethod);
    t.Row(m_steadyOrUnsteady);
    t.Row(m_adaptationLengthOption, m_adaptationFactorOption);
    if (CarriesAdaptationLength(m_sedimentTransportOption, m_adaptationLengthOption))
        t.Row(m_adaptationLength);
    if (CarriesAdaptationFactor(m_sedimentTransportOption, m_adaptationFactorOption))
        t.Row(m_adaptationFactor);
    // Option 6 meets neither adaptation test, so the cohesive values follow directly after the two
    // adaptation options.
    if (m_sedimentTransportOption == 6) {
        for (double v : m_cohesiveSettings)
            t.Value(v);
        t.EndLine();
    }
    return CommitFile(FilePath(".ns_pmt"), t.Text()) ? 1 : 0;
}

void CFFOrva2d_parameters::ReadSedimentTransportOptions()
{
    std::string text;
    if (!orva::ReadWholeFile(FilePath(".ns_pmt"), text))
        return;
    ValueReader r(text);
    r.Get(m_sedimentTransportOption);
    r.Get(m_transportEquation);
    r.Get(m_roughnessCalculationMethod);
    r.Get(m_steadyOrUnsteady);
    r.Get(m_adaptationLengthOption);
    r.Get(m_adaptationFactorOption);
    // The tests below choose the optional rows by the options just read; after a failed read they
    // would choose by old members.
    if (!r.Ok())
        return;
    if (CarriesAdaptationLength(m_sedimentTransportOption, m_adaptationLengthOption))
        r.Get(m_adaptationLength);
    if (CarriesAdaptationFactor(m_sedimentTransportOption, m_adaptationFactorOption))
        r.Get(m_adaptationFactor);
    if (m_sedimentTransportOption == 6) {
        for (double& v : m_cohesiveSettings)
            r.Get(v);
    }
}

// ---- ".b90" --------------------------------------------------------------------------

int CFFOrva2d_parameters::WriteBedRoughnessParameters()
{
    TextBuilder t(kFixedDecimals, "\n");
    t.Row(m_bedRoughnessOption);
    t.Row(m_d16, m_d50, m_d90);
    t.Row(m_calibrationFactor);
    // ReadBedRoughnessParameters stops at the calibration factor, so this closing 0 is never read
    // back.
    t.Row(0);
    return CommitFile(FilePath(".b90"), t.Text()) ? 1 : 0;
}

void CFFOrva2d_parameters::ReadBedRoughnessParameters()
{
    std::string text;
    if (!orva::ReadWholeFile(FilePath(".b90"), text))
        return;
    ValueReader r(text);
    r.Get(m_bedRoughnessOption);
    r.Get(m_d16);
    r.Get(m_d50);
    r.Get(m_d90);
    r.Get(m_calibrationFactor);
}

// ---- ".pmt3d" ------------------------------------------------------------------------

int CFFOrva2d_parameters::Write3DParameters()
{
    TextBuilder t(TextBuilder::kDefaultNotation, "\n");
    t.Row(m_distributionCoefficient, m_firstNodeHeight, m_baseLevel, m_fixMeshBelowLevel);
    t.Row(m_verticalDistributionOption);
    t.Row(m_turbulenceModel3d, m_eddyViscosityCoefficient);
    t.Row(m_pressureOption, m_pressureIterations);
    // The four flags share one line, each followed by a TAB, so the line has to be ended
    // separately before the next Row.
    for (int flag : m_boundarySymmetry)
        t.ValueThenTab(flag);
    t.EndLine();
    t.Row(m_vegetationEffect, m_periodicBoundary);
    return CommitFile(FilePath(".pmt3d"), t.Text()) ? 1 : 0;
}

void CFFOrva2d_parameters::Read3DParameters()
{
    std::string text;
    if (!orva::ReadWholeFile(FilePath(".pmt3d"), text))
        return;
    ValueReader r(text);
    r.Get(m_distributionCoefficient);
    r.Get(m_firstNodeHeight);
    r.Get(m_baseLevel);
    r.Get(m_fixMeshBelowLevel);
    r.Get(m_verticalDistributionOption);
    r.Get(m_turbulenceModel3d);
    r.Get(m_eddyViscosityCoefficient);
    r.Get(m_pressureOption);
    r.Get(m_pressureIterations);
    for (int& flag : m_boundarySymmetry)
        r.Get(flag);
    r.Get(m_vegetationEffect);
    r.Get(m_periodicBoundary);
}
