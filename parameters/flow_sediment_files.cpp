// The keyword files ".flw_pmt" and ".sed_pmt" and the sediment side files ".bank" and
// ".sgp". Doubles are written in the stream's default notation.
#include <algorithm>
#include <string>

#include "datastore/bed_sample.h"
#include "parameters/parameter_record.h"
#include "parameters/parameter_text.h"
#include "parameters/record_shared_state.h"
#include "platform/text_reader.h"

using parameter_io::TextBuilder;
using parameter_io::DensityInRange;
using parameter_io::ValueReader;

namespace {

// The number of size classes the writers write: the record's count within what its
// tables hold, with the diameter array made to match.
int WrittenClassCount(CFFOrva2d_parameters& record)
{
    // Bounding n by the density table and growing the diameters to at least n lets the writers
    // index both up to n. Classes without a diameter get 1e-6, and that stays in the record.
    const int n = std::clamp(record.m_sizeClassCount, 0, CFFOrva2d_parameters::kDensityTableSize);
    if (record.m_sizeClassDiameters.size() < static_cast<std::size_t>(n))
        record.m_sizeClassDiameters.resize(static_cast<std::size_t>(n), 1e-6);
    return n;
}

// Fractions and porosity of a sample as ".sed_pmt" writes them for n classes: a sample
// without classes is written as all 1.0 with porosity 0.4; a fraction the sample does
// not hold is written 0.
double SampleFraction(const COrva2d_BedSample& sample, int k)
{
    if (!sample.m_allocated || sample.m_classCount <= 0)
        return 1.0;
    // The class test matters as well as the size test: the entry just after the last fraction is
    // the porosity and must not be written as a fraction.
    if (k < sample.m_classCount && static_cast<std::size_t>(k) < sample.m_values.size())
        return sample.m_values[static_cast<std::size_t>(k)];
    return 0.0;
}

double SamplePorosity(const COrva2d_BedSample& sample)
{
    // The porosity sits right after the fractions, at index 3 for three classes, so the array must
    // be longer than the class count.
    if (!sample.m_allocated || sample.m_classCount <= 0 ||
        static_cast<std::size_t>(sample.m_classCount) >= sample.m_values.size())
        return 0.4;
    return sample.m_values[static_cast<std::size_t>(sample.m_classCount)];
}

}

// ---- ".flw_pmt" ----------------------------------------------------------------------

int CFFOrva2d_parameters::WriteFlowParameters()
{
    // Each keyword line is followed by one line of values. ReadFlowParameters goes by position and
    // skips the keywords, so a value added, removed or moved here needs the same change there.
    TextBuilder t(TextBuilder::kDefaultNotation, "\n");
    t.Keywords("Coriolis", "Gravity", "vonKarman", "Viscoity", "Other", "Other");
    // The last two numbers are constants that the reader skips, as it does the other literal
    // values in the rows below.
    t.Row(m_coriolis, m_gravity, m_vonKarman, m_viscosity, 32.207, 1.07645e-5);
    t.Keywords("SimulationTime", "TimeStep", "WallCoefficient", "ViscosityCoefficient", "CriticalDepth");
    t.Row(m_simulationTime, m_timeStep, m_wallCoefficient, m_viscosityCoefficient, m_criticalDepth);
    t.Keywords("RoughnessOption", "Other", "IterationMethod");
    t.Row(m_roughnessOption, 0, m_iterationMethod);
    t.Keywords("Other", "Other", "IntermediateOutput", "ScreenOutput", "MonitorOutput");
    t.Row(1, 0, m_intermediateOutput, m_screenOutput, m_monitorOutput);
    t.Keywords("HistoryOutput", "Other", "Other", "TurbulenceOption", "Other", "QuasiSteadyOption");
    t.Row(m_historyOutput, 0, 0, m_turbulenceOption, 0, m_quasiSteadyOption);
    t.Keywords("BedRoughnessOption");
    t.Row(m_bedRoughnessOption);
    t.Keywords("D16", "D50", "D90");
    t.Row(m_d16, m_d50, m_d90);
    t.Keywords("CalibrationFactor");
    t.Row(m_calibrationFactor);
    // If the file can't be committed, the shared dry depth keeps its old value.
    if (!CommitFile(FilePath(".flw_pmt"), t.Text()))
        return 0;
    parameter_io::SetSharedDryDepth(m_criticalDepth);
    return 1;
}

void CFFOrva2d_parameters::ReadFlowParameters()
{
    std::string text;
    // Without a readable file the members keep their present values.
    if (!orva::ReadWholeFile(FilePath(".flw_pmt"), text))
        return;
    ValueReader r(text);
    // Each value line is followed by the rest of its line and the next keyword line.
    auto nextPair = [&r] {
        r.SkipLine();
        r.SkipLine();
    };
    // Passes the first keyword line; later ones are passed by nextPair, which first has to finish
    // a value line.
    r.SkipLine();
    r.Get(m_coriolis);
    r.Get(m_gravity);
    r.Get(m_vonKarman);
    r.Get(m_viscosity);
    // Two skips for the two constants at the end of the row; without them the reader would no
    // longer follow the written order.
    r.SkipDouble();
    r.SkipDouble();
    nextPair();
    r.Get(m_simulationTime);
    r.Get(m_timeStep);
    r.Get(m_wallCoefficient);
    r.Get(m_viscosityCoefficient);
    r.Get(m_criticalDepth);
    nextPair();
    r.Get(m_roughnessOption);
    r.SkipInt();
    r.Get(m_iterationMethod);
    nextPair();
    r.SkipInt();
    r.SkipInt();
    r.Get(m_intermediateOutput);
    r.Get(m_screenOutput);
    r.Get(m_monitorOutput);
    nextPair();
    r.Get(m_historyOutput);
    r.SkipInt();
    r.SkipInt();
    r.Get(m_turbulenceOption);
    r.SkipInt();
    r.Get(m_quasiSteadyOption);
    nextPair();
    r.Get(m_bedRoughnessOption);
    nextPair();
    r.Get(m_d16);
    r.Get(m_d50);
    r.Get(m_d90);
    nextPair();
    r.Get(m_calibrationFactor);
    // The shared copy has to follow the critical depth after reading, just as after writing.
    parameter_io::SetSharedDryDepth(m_criticalDepth);
}

// ---- ".sed_pmt" ----------------------------------------------------------------------

int CFFOrva2d_parameters::WriteSedimentParameters()
{
    // Taken before anything is written, as it also makes sure that there is a diameter for each
    // class written below.
    const int n = WrittenClassCount(*this);
    const std::size_t classes = static_cast<std::size_t>(n);

    TextBuilder t(TextBuilder::kDefaultNotation, "\n");
    t.Keywords("Other", "Other", "Other", "Other");
    t.Row(0, 0, 1, 0);
    t.Keywords("SpecificGravity", "Other", "TimeStepFactor", "TimeAsjust", "BedChangeLimit", "Other");
    t.Row(m_specificGravity, 0.0, m_timeStepFactor, m_timeAdjust, m_bedChangeLimit, 1.0);
    t.Keywords("CurvatureOption", "AverageWidth");
    t.Row(m_curvatureOption, m_averageWidth);
    t.Keywords("SedimentTransportOption");
    t.Row(m_sedimentTransportOption);
    t.Keywords("TransportEquation");
    t.Row(m_transportEquation);
    t.Keywords("RoughnessCalculationMethod");
    t.Row(m_roughnessCalculationMethod);
    t.Keywords("SteadyOrUnsteady");
    // The value is fixed at 1 in the record and in the file; the reader also sets 1 and skips the
    // number.
    m_steadyOrUnsteady = 1;
    t.Row(m_steadyOrUnsteady);
    t.Keywords("AdaptationLengthOption", "AdaptationFactorOption");
    t.Row(m_adaptationLengthOption, m_adaptationFactorOption);
    // The next three blocks are present only for certain options. The reader tests the same
    // options to know which blocks to expect, so the conditions must stay alike on both sides.
    if (m_adaptationLengthOption == 1) {
        t.Keywords("AdaptationLength");
        t.Row(m_adaptationLength);
    }
    if (m_adaptationFactorOption == 1) {
        t.Keywords("AdapatationFactor");
        t.Row(m_adaptationFactor);
    }
    if (m_sedimentTransportOption == 6) {
        t.Keywords("CohesiveSedimentSettings");
        for (double v : m_cohesiveSettings)
            t.Value(v);
        t.EndLine();
    }
    t.Keywords("NumberofSizeClasses");
    t.Row(n);
    t.Keywords("SizeGroup");
    for (std::size_t k = 0; k < classes; ++k)
        t.Row(m_sizeClassDiameters[k]);
    t.Keywords("NumberofBedLayers", "MinThickness");
    t.Row(m_bedLayerCount, m_minLayerThickness);

    // The sample count has no keyword line of its own; the reader takes it straight after the
    // layer thickness.
    const int samples = std::clamp(m_bedSampleCount, 0, kBedSampleTableSize);
    t.Row(samples);
    // One row of n fractions per sample, and only after all of these the porosities, one to a
    // line. Two samples with three classes give two rows of three values, then two single values.
    for (int i = 0; i < samples; ++i) {
        for (int k = 0; k < n; ++k)
            t.ValueThenTab(SampleFraction(m_bedSamples[static_cast<std::size_t>(i)], k));
        t.EndLine();
    }
    for (int i = 0; i < samples; ++i)
        t.Row(SamplePorosity(m_bedSamples[static_cast<std::size_t>(i)]));

    // No keywords from here on. The reader takes the values one after another, so only their order
    // counts.
    t.Row(m_schmidtNumber, m_rockTransportOption, m_rockErosionCoefficient);
    t.Row(m_slopeEffect, m_slidingEffect, m_reposeAngle, m_localScourOption, m_scourStrengthCoefficient);
    t.Row(m_strengthCoefficient);
    t.Row(m_bedLoadCapacityCoefficient, m_suspendedLoadCapacityCoefficient);
    t.Row(m_bedRockSimulation);
    t.Row(m_shearStressA, m_shearStressB, m_shearStressC);
    t.Row(m_shearStressMethod);
    t.Row(m_slopeEffectCoefficient, m_slopeScaleCoefficient);
    for (std::size_t k = 0; k < classes; ++k) {
        // A density out of range is replaced in the record too. WriteSizeGroups, called below,
        // writes the densities as they stand and so gets the corrected ones.
        if (!DensityInRange(m_sizeClassDensities[k]))
            m_sizeClassDensities[k] = 2650.0;
        t.Row(m_sizeClassDensities[k]);
    }
    for (double v : m_sedimentExtra)
        t.Row(v);

    // The side files are written only once the main file is committed, and their results don't
    // change the return value.
    if (!CommitFile(FilePath(".sed_pmt"), t.Text()))
        return 0;
    WriteSizeGroups();
    WriteBankErosionParameters();
    WriteSedimentTransportOptions();
    WriteSedimentData();
    return 1;
}

// Reads in the order of WriteSedimentParameters. There is no rollback: when it returns early,
// members already read keep their new values and the later ones stay as they were.
void CFFOrva2d_parameters::ReadSedimentParameters()
{
    const std::string path = FilePath(".sed_pmt");
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return;
    m_steadyOrUnsteady = 1;
    ValueReader r(text);
    auto nextPair = [&r] {
        r.SkipLine();
        r.SkipLine();
    };
    r.SkipLine();
    r.SkipInt();
    r.SkipInt();
    r.SkipInt();
    r.SkipInt();
    nextPair();
    r.Get(m_specificGravity);
    r.SkipDouble();
    r.Get(m_timeStepFactor);
    r.Get(m_timeAdjust);
    r.Get(m_bedChangeLimit);
    r.SkipDouble();
    nextPair();
    r.Get(m_curvatureOption);
    r.Get(m_averageWidth);
    nextPair();
    r.Get(m_sedimentTransportOption);
    nextPair();
    r.Get(m_transportEquation);
    nextPair();
    r.Get(m_roughnessCalculationMethod);
    nextPair();
    r.SkipInt();
    nextPair();
    r.Get(m_adaptationLengthOption);
    r.Get(m_adaptationFactorOption);
    // The options must have been read properly before they decide which blocks follow; a wrong
    // choice would shift all later reads.
    if (!r.Ok())
        return;
    if (m_adaptationLengthOption == 1) {
        nextPair();
        r.Get(m_adaptationLength);
    }
    if (m_adaptationFactorOption == 1) {
        nextPair();
        r.Get(m_adaptationFactor);
    }
    if (m_sedimentTransportOption == 6) {
        nextPair();
        for (double& v : m_cohesiveSettings)
            r.Get(v);
    }
    nextPair();
    int n = 0;
    if (!r.Get(n))
        return;
    // Checked before the record is touched, since n indexes the fixed-size density table further
    // down.
    if (n < 0 || n > kDensityTableSize) {
        parameter_io::ReportCountOutOfRange(path, L"size classes", n, 0, kDensityTableSize);
        return;
    }
    SetSizeClassCount(&n);
    nextPair();  // the rest of the count line and "SizeGroup"
    for (int k = 0; k < n; ++k) {
        double d = 0;
        if (!r.Get(d))
            return;
        SetSizeClassDiameter(&k, &d);
    }
    // After the last diameter the reader is still on that line and has to leave it. With no
    // classes there is no such line, and nextPair has already brought it to the keyword line.
    if (n > 0)
        r.SkipLine();
    r.SkipLine();  // "NumberofBedLayers"
    r.Get(m_bedLayerCount);
    r.Get(m_minLayerThickness);
    int samples = 0;
    if (!r.Get(samples))
        return;
    // The bound is the size of the sample table indexed below.
    if (samples < 0 || samples > kBedSampleTableSize) {
        parameter_io::ReportCountOutOfRange(path, L"bed samples", samples, 0, kBedSampleTableSize);
        return;
    }
    m_bedSampleCount = samples;
    parameter_io::SetSharedBedSampleCount(samples);
    for (int i = 0; i < samples; ++i) {
        COrva2d_BedSample& sample = m_bedSamples[static_cast<std::size_t>(i)];
        // Sets the sample up for n classes before its values arrive: fractions at 0 to n - 1, and
        // the porosity at n in the second loop.
        sample.SetClassCount(n);
        for (int k = 0; k < n; ++k) {
            double v = 0;
            if (!r.Get(v))
                return;
            sample.SetValue(k, v);
        }
    }
    // A separate pass, because the file holds all fractions before the first porosity.
    for (int i = 0; i < samples; ++i) {
        double porosity = 0;
        if (!r.Get(porosity))
            return;
        // Values from -1 to 1 are kept as read; anything beyond, such as 40, becomes 0.4.
        if (porosity > 1.0 || porosity < -1.0)
            porosity = 0.4;
        m_bedSamples[static_cast<std::size_t>(i)].SetValue(n, porosity);
    }
    // From here on the order is that of the rows without keywords, taken value by value with no
    // line skipping.
    r.Get(m_schmidtNumber);
    r.Get(m_rockTransportOption);
    r.Get(m_rockErosionCoefficient);
    r.Get(m_slopeEffect);
    r.Get(m_slidingEffect);
    r.Get(m_reposeAngle);
    r.Get(m_localScourOption);
    r.Get(m_scourStrengthCoefficient);
    r.Get(m_strengthCoefficient);
    r.Get(m_bedLoadCapacityCoefficient);
    r.Get(m_suspendedLoadCapacityCoefficient);
    r.Get(m_bedRockSimulation);
    r.Get(m_shearStressA);
    r.Get(m_shearStressB);
    r.Get(m_shearStressC);
    r.Get(m_shearStressMethod);
    r.Get(m_slopeEffectCoefficient);
    r.Get(m_slopeScaleCoefficient);
    if (!r.Ok())
        return;
    // The default goes in first, so if the file ends after two of five densities the other three
    // classes hold 2650 and not leftovers from an earlier set.
    std::fill_n(m_sizeClassDensities.begin(), n, 2650.0);
    for (int k = 0; k < n; ++k) {
        double density = 0;
        if (!r.Get(density))
            return;
        m_sizeClassDensities[static_cast<std::size_t>(k)] = DensityInRange(density) ? density : 2650.0;
    }
    // These come last, so a file that ends before them has already delivered everything else.
    for (double& v : m_sedimentExtra)
        r.Get(v);
}

// ---- ".bank" -------------------------------------------------------------------------

int CFFOrva2d_parameters::WriteBankErosionParameters()
{
    // The written count is bounded by the bank arrays, while m_bankCount itself is not changed.
    const int banks = std::clamp(m_bankCount, 0, kMaxBankCount);
    TextBuilder t(TextBuilder::kDefaultNotation, "\n");
    // Count and method share the first line; the reader counts the items there to see whether a
    // method is given.
    t.Row(banks, m_bankMethod);
    for (std::size_t i = 0; i < static_cast<std::size_t>(banks); ++i)
        t.Row(m_bankSide[i], m_bankHeight[i], m_bankSlope[i]);
    // One value per line, in the order in which ReadBankErosionParameters takes them.
    for (double v : {m_bankCriticalShearStress, m_bankSpecificWeight, m_bankFrictionAngle, m_bankCrackDepth,
                     m_bankSafetyFactor, m_bankCohesion, m_bankD50, m_bankTimeStep})
        t.Row(v);
    t.Row(m_bankHistoryInterval);
    const std::string path = FilePath(".bank");
    if (!CommitFile(path, t.Text())) {
        // Its callers ignore the result, so the failure is told here.
        ReportWriteFailure(path);
        return 0;
    }
    return 1;
}

void CFFOrva2d_parameters::ReadBankErosionParameters()
{
    const std::string path = FilePath(".bank");
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return;
    // The first line may hold the bank count alone. Its items are counted beforehand, because
    // value reading does not stop at line ends and would take the first bank's side for the
    // method.
    std::string_view firstLine;
    orva::LineReader lines(text);
    lines.Next(firstLine);
    int tokens = 0;
    // Counts runs of characters between blanks and tabs: "2 1" gives 2, and "2" with trailing
    // blanks gives 1.
    for (std::size_t i = 0; i < firstLine.size();) {
        while (i < firstLine.size() && (firstLine[i] == ' ' || firstLine[i] == '\t'))
            ++i;
        if (i >= firstLine.size())
            break;
        ++tokens;
        while (i < firstLine.size() && firstLine[i] != ' ' && firstLine[i] != '\t')
            ++i;
    }

    // Starts again at the beginning of the text, so the count on the first line is read here as a
    // value.
    ValueReader r(text);
    int banks = 0;
    if (!r.Get(banks))
        return;
    if (banks < 0 || banks > kMaxBankCount) {
        parameter_io::ReportCountOutOfRange(path, L"erodible banks", banks, 0, kMaxBankCount);
        return;
    }
    m_bankCount = banks;
    // With a single item on the first line the method keeps its present value.
    if (tokens != 1 && !r.Get(m_bankMethod))
        return;
    for (std::size_t i = 0; i < static_cast<std::size_t>(banks); ++i) {
        r.Get(m_bankSide[i]);
        r.Get(m_bankHeight[i]);
        r.Get(m_bankSlope[i]);
    }
    r.Get(m_bankCriticalShearStress);
    r.Get(m_bankSpecificWeight);
    r.Get(m_bankFrictionAngle);
    r.Get(m_bankCrackDepth);
    r.Get(m_bankSafetyFactor);
    r.Get(m_bankCohesion);
    r.Get(m_bankD50);
    r.Get(m_bankTimeStep);
    r.Get(m_bankHistoryInterval);
}

// ---- ".sgp" --------------------------------------------------------------------------

int CFFOrva2d_parameters::WriteSizeGroups()
{
    // Tests the record's own count, before it is bounded for writing. Above the limit no file is
    // written and the result is 0.
    if (m_sizeClassCount > kMaxSizeGroupFileClasses)
        return 0;
    const int n = WrittenClassCount(*this);
    const std::size_t classes = static_cast<std::size_t>(n);
    TextBuilder t(TextBuilder::kDefaultNotation, "\n");
    // This file has no keyword lines: the class count, the diameters, the layer count with the
    // minimum thickness, then the densities.
    t.Row(n);
    for (std::size_t k = 0; k < classes; ++k)
        t.Row(m_sizeClassDiameters[k]);
    t.Row(m_bedLayerCount, m_minLayerThickness);
    for (std::size_t k = 0; k < classes; ++k)
        t.Row(m_sizeClassDensities[k]);
    return CommitFile(FilePath(".sgp"), t.Text()) ? 1 : 0;
}

void CFFOrva2d_parameters::ReadSizeGroups()
{
    const std::string path = FilePath(".sgp");
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return;
    ValueReader r(text);
    int n = 0;
    // A file without a positive class count changes nothing in the record.
    if (!r.Get(n) || n < 1)
        return;
    if (n > kDensityTableSize) {
        parameter_io::ReportCountOutOfRange(path, L"size classes", n, 0, kDensityTableSize);
        return;
    }
    // Set only after the range check, so the shared count never takes a number that the density
    // table can't hold.
    parameter_io::SetSharedSizeClassCount(n);
    SetSizeClassCount(&n);
    for (int k = 0; k < n; ++k) {
        double d = 0;
        if (!r.Get(d))
            return;
        SetSizeClassDiameter(&k, &d);
    }
    r.Get(m_bedLayerCount);
    r.Get(m_minLayerThickness);
    // If the layer values are missing, the densities held so far are left alone.
    if (!r.Ok())
        return;
    // Preset as for ".sed_pmt", so classes whose density is missing from the file end up with
    // 2650.
    std::fill_n(m_sizeClassDensities.begin(), n, 2650.0);
    for (int k = 0; k < n; ++k) {
        double density = 0;
        if (!r.Get(density))
            return;
        m_sizeClassDensities[static_cast<std::size_t>(k)] = density;
    }
}
