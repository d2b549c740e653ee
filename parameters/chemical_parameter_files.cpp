// The three files of the chemical-transport module and the import of a chemical
// properties table. Files are written with CR LF line ends and doubles in fixed
// notation with 10 decimals; readers take whitespace-separated values in order.
#include <string>

#include "datastore/bed_sample.h"
#include "parameters/module_counts.h"
#include "parameters/module_shared_state.h"
#include "parameters/module_text.h"
#include "parameters/parameter_record.h"
#include "parameters/parameter_text.h"
#include "platform/number_format.h"
#include "platform/text_reader.h"

using parameter_io::TextBuilder;
using parameter_io::ValueReader;

namespace {

constexpr int kDecimals = 10;
constexpr const char* kLineEnd = "\r\n";
// The table's lines go through a buffer of 501 characters.
constexpr std::size_t kTableLineLimit = 500;
// Turns a rate per day into a rate per second: 0.864 per day is stored as 0.00001.
constexpr double kSecondsPerDay = 86400.0;

// Value i of a sample; 0 where the sample holds no such value.
double SampleValue(const COrva2d_BedSample& sample, int i)
{
    // The size check matters where a sample's stored layer or value count is larger than the
    // values it holds; the surplus reads as 0 instead of running past the vector.
    if (!sample.m_allocated || i < 0 || static_cast<std::size_t>(i) >= sample.m_values.size())
        return 0.0;
    return sample.m_values[static_cast<std::size_t>(i)];
}

// Gives the sample `count` values and reads them; false when the file ends first.
bool ReadSampleValues(ValueReader& r, COrva2d_BedSample& sample, int count)
{
    // Sizes the sample before the loop sets its values. The count here is the number of values, 4
    // per layer for a bed sample, not a number of size classes.
    sample.SetClassCount(count);
    for (int i = 0; i < count; ++i) {
        double v = 0;
        if (!r.Get(v))
            return false;
        sample.SetValue(i, v);
    }
    return true;
}

}

// ---- all three -----------------------------------------------------------------------

void CFFOrva2d_parameters::ReadChemicalFiles()
{
    ReadChemicalDispersion();
    ReadChemicalProperties();
    ReadChemicalSamples();
}

int CFFOrva2d_parameters::WriteChemicalFiles()
{
    // Each writer runs before the results are combined. Calling them inside the && below would
    // skip the remaining files after the first failure.
    int samples = WriteChemicalSamples();
    int dispersion = WriteChemicalDispersion();
    int properties = WriteChemicalProperties();
    return samples && dispersion && properties ? 1 : 0;
}

// ---- ".ch_dif" and ".ch_pmt" ---------------------------------------------------------

int CFFOrva2d_parameters::WriteChemicalDispersion()
{
    // The values carry no labels, so this order is the file format; ReadChemicalDispersion has to
    // read in the same order.
    TextBuilder t(kDecimals, kLineEnd);
    t.Row(m_chemicalDispersionMethod);
    t.Row(m_dispersionRatio);
    t.Row(m_chemicalSchmidtNumber);
    t.Row(m_minDispersionCoefficient);
    return CommitFile(FilePath(".ch_dif"), t.Text()) ? 1 : 0;
}

void CFFOrva2d_parameters::ReadChemicalDispersion()
{
    std::string text;
    // Without the file the members keep the values they had.
    if (!orva::ReadWholeFile(FilePath(".ch_dif"), text))
        return;
    ValueReader r(text);
    r.Get(m_chemicalDispersionMethod);
    r.Get(m_dispersionRatio);
    r.Get(m_chemicalSchmidtNumber);
    r.Get(m_minDispersionCoefficient);
}

int CFFOrva2d_parameters::WriteChemicalProperties()
{
    TextBuilder t(kDecimals, kLineEnd);
    // Ten coefficients, one a row, then the simulation option as the eleventh.
    // ReadChemicalProperties repeats this list, and a change to one list has to be made in the
    // other.
    for (double v : {m_decayRateWater, m_decayRateSediment, m_sedimentationExchangeRate, m_partitionCoefficient,
                     m_chemicalBedPorosity, m_verticalDiffusionRate, m_gasTransferRate, m_molecularWeight,
                     m_henryConstant, m_chemicalSuspendedConcentration})
        t.Row(v);
    t.Row(m_chemicalSimulationOption);
    return CommitFile(FilePath(".ch_pmt"), t.Text()) ? 1 : 0;
}

void CFFOrva2d_parameters::ReadChemicalProperties()
{
    std::string text;
    if (!orva::ReadWholeFile(FilePath(".ch_pmt"), text))
        return;
    ValueReader r(text);
    // Holds pointers, so the loop fills the record's own members in the order they were written.
    for (double* v : {&m_decayRateWater, &m_decayRateSediment, &m_sedimentationExchangeRate, &m_partitionCoefficient,
                      &m_chemicalBedPorosity, &m_verticalDiffusionRate, &m_gasTransferRate, &m_molecularWeight,
                      &m_henryConstant, &m_chemicalSuspendedConcentration})
        r.Get(*v);
    r.Get(m_chemicalSimulationOption);
}

// ---- ".ch_sp" ------------------------------------------------------------------------

int CFFOrva2d_parameters::WriteChemicalSamples()
{
    const std::string path = FilePath(".ch_sp");
    // The samples sit in tables of fixed size, so a larger count would index past them. The path
    // is noted as a failed write and nothing of the file is written.
    if (m_chemicalBedSampleCount > kBedSampleTableSize || m_chemicalWaterSampleCount > kBedSampleTableSize) {
        m_failedWrites.push_back(path);
        return 0;
    }
    TextBuilder t(kDecimals, kLineEnd);
    t.Row(m_chemicalBedSampleCount, m_chemicalBedLayerCount);
    // A sample without values is written as zeros, so the file still reads in step.
    for (int j = 0; j < m_chemicalBedSampleCount; ++j) {
        const int m = m_chemicalBedLayerCounts[static_cast<std::size_t>(j)];
        const COrva2d_BedSample& sample = m_chemicalBedSamples[static_cast<std::size_t>(j)];
        t.Row(m);
        // A bed sample takes two lines: its layer count, then all its values separated by tabs.
        // With 3 layers that is a line "3" and a line of 12 values. They go out in stored order,
        // which the samples page lays out as all thicknesses, then all concentrations, porosities
        // and background concentrations.
        for (int i = 0; i < 4 * m; ++i)
            t.ValueThenTab(SampleValue(sample, i));
        t.EndLine();
    }
    t.Row(m_chemicalWaterSampleCount);
    for (int k = 0; k < m_chemicalWaterSampleCount; ++k) {
        const int c = m_chemicalWaterValueCounts[static_cast<std::size_t>(k)];
        const COrva2d_BedSample& sample = m_chemicalWaterSamples[static_cast<std::size_t>(k)];
        t.Row(c);
        for (int i = 0; i < c; ++i)
            t.Row(SampleValue(sample, i));
    }
    return CommitFile(path, t.Text()) ? 1 : 0;
}

void CFFOrva2d_parameters::ReadChemicalSamples()
{
    const std::string path = FilePath(".ch_sp");
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return;
    ValueReader r(text);
    int bedSamples = 0;
    // Read into a local and checked first, so a count outside the table leaves the record's count
    // as it was and the loop below stays within the arrays.
    if (!r.Get(bedSamples) ||
        !parameter_io::CountInRange(path, L"chemical bed samples", bedSamples, 0, kBedSampleTableSize))
        return;
    m_chemicalBedSampleCount = bedSamples;
    r.Get(m_chemicalBedLayerCount);
    // The shared counts are set together with the record's, before the samples themselves are
    // read.
    parameter_io::SetSharedChemicalBedSamples(m_chemicalBedSampleCount, m_chemicalBedLayerCount);
    for (int j = 0; j < bedSamples; ++j) {
        int m = 0;
        // The layer count is tested against what is left of the text before it is stored or used
        // to size 4 * m values, so a damaged count cannot ask for an arbitrary amount of memory.
        if (!r.Get(m) || !parameter_io::RowsFitFile(path, L"layers of a chemical bed sample", m, 4, r.Remaining()))
            return;
        m_chemicalBedLayerCounts[static_cast<std::size_t>(j)] = m;
        // Reading stops at the first sample that is cut short. The file has no markers to find the
        // next section by, so going on would take leftover bed values for the water sample count.
        if (!ReadSampleValues(r, m_chemicalBedSamples[static_cast<std::size_t>(j)], 4 * m))
            return;
    }
    int waterSamples = 0;
    if (!r.Get(waterSamples) ||
        !parameter_io::CountInRange(path, L"chemical water samples", waterSamples, 0, kBedSampleTableSize))
        return;
    m_chemicalWaterSampleCount = waterSamples;
    parameter_io::SetSharedChemicalWaterSampleCount(waterSamples);
    for (int k = 0; k < waterSamples; ++k) {
        int c = 0;
        // A water sample's values count singly, hence 1 value a row here against 4 for a bed
        // layer.
        if (!r.Get(c) || !parameter_io::RowsFitFile(path, L"values of a chemical water sample", c, 1, r.Remaining()))
            return;
        m_chemicalWaterValueCounts[static_cast<std::size_t>(k)] = c;
        if (!ReadSampleValues(r, m_chemicalWaterSamples[static_cast<std::size_t>(k)], c))
            return;
    }
}

// ---- properties table ----------------------------------------------------------------

void CFFOrva2d_parameters::ImportChemicalProperties(const std::wstring& tablePath)
{
    std::string text;
    if (orva::ReadWholeFile(orva::Narrow(tablePath), text)) {
        orva::LineReader lines(text);
        std::string_view line;
        // The first line is read and dropped; only the second is used, so a table with several
        // chemicals yields its first one.
        if (lines.Next(line) && lines.Next(line)) {
            auto pieces = parameter_io::SplitAtBlanks(parameter_io::LineHead(line, kTableLineLimit));
            // Calls below are guarded by the number of pieces, so a short line changes only the
            // properties it reaches. A line of three pieces sets the two decay rates and leaves
            // the rest.
            auto piece = [&pieces](std::size_t i) { return parameter_io::LeadingNumber(pieces[i]); };
            // Piece 0 names the chemical; the decay rates of the table are per day.
            if (pieces.size() > 1)
                m_decayRateWater = piece(1) / kSecondsPerDay;
            if (pieces.size() > 2)
                m_decayRateSediment = piece(2) / kSecondsPerDay;
            // The table's figure is scaled before it is stored: 20 becomes 3.
            if (pieces.size() > 3)
                m_partitionCoefficient = piece(3) * 0.15;
            if (pieces.size() > 4)
                m_molecularWeight = piece(4);
            if (pieces.size() > 5)
                m_henryConstant = piece(5);
        }
    }
    // Runs even when the table could not be read or had no second line; the file then gets the
    // properties the record already held.
    if (!WriteChemicalProperties())
        ReportWriteFailure(FilePath(".ch_pmt"));
}
