// The chemical bed and water sample files ".ch_bed" and ".ch_ini": the sample tables of
// the run-parameter record and the sample number of every active node.
#include <algorithm>
#include <string>

#include "datastore/bed_sample.h"
#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "platform/text_reader.h"
#include "datastore/display_names.h"

namespace {

const std::wstring kBedSampleField = display_name::kChemicalBedSample;
const std::wstring kWaterSampleField = display_name::kChemicalWaterSample;
constexpr int kBedSampleFieldId = 57;
constexpr int kWaterSampleFieldId = 58;
// Used twice by the reader: as the smallest number of components of a bed field it creates, and as
// the layer count it accepts without weighing it against the file's size.
constexpr int kCreatedBedLayers = 3;

// Node indices are 0-based in memory and 1-based in the files, so node 0 is written as 1. The
// sample number is held as a double in the field but written as an integer.
void AppendNodeLine(std::string& out, int node, double sample)
{
    orva::AppendInt(out, node + 1);
    out += '\t';
    orva::AppendInt(out, TruncatedValue(sample));
    out += '\n';
}

// An index outside the table gives 0.0, so a sample holding fewer values than its row count calls
// for is written out with zeros.
double SampleValue(const COrva2d_BedSample& sample, int k)
{
    return k >= 0 && static_cast<std::size_t>(k) < sample.m_values.size() ? sample.m_values[static_cast<std::size_t>(k)]
                                                                            : 0.0;
}

// The next whitespace-separated number, or none once the file has run out.
bool NextNumber(orva::TokenScanner& scan, double& value)
{
    // Cleared first because callers may ignore the result: once the scanner has failed, they get
    // 0.0.
    value = 0.0;
    return !scan.Failed() && scan.ReadDouble(value);
}

// Whether `count` items of at least `bytesEach` characters still fit in the text.
bool Fits(const orva::TokenScanner& scan, long long count, long long bytesEach)
{
    const long long remaining = static_cast<long long>(scan.Text().size() - scan.Position());
    // The extra 1 admits a last item with no separator after it. With 15 characters left, 8 items
    // of 2 characters pass (15 / 2 + 1 = 8); with 13 left they are refused.
    return count >= 0 && count <= remaining / bytesEach + 1;
}

// The mesh and field set named by the project key in data set 0 become the current ones.
void BindProjectMesh(CFFOrva2d_eem& manager)
{
    if (!manager.m_wareHouse)
        return;
    if (CWHDataSet* data = manager.m_wareHouse->GetDataSet(0)) {
        // Without the global data the manager's own name serves as the key.
        const std::wstring key = g_pGlobalData ? g_pGlobalData->m_projectKey : manager.m_name;
        manager.m_mesh = data->GetStructuredMesh(key);
        manager.m_fieldSet = data->GetFieldSet(key);
    }
}

}

// Returns 1 when both files were written, and 0 after a warning otherwise. Both texts are built
// whole in memory before either file is touched.
int CFFOrva2d_eem::WriteChemicalSamples(const std::wstring& bedPath, const std::wstring& waterPath)
{
    BindProjectMesh(*this);
    CWHVectorField* bedField = m_fieldSet ? m_fieldSet->GetVectorField(kBedSampleField) : nullptr;
    CWHScalarField* waterField = m_fieldSet ? m_fieldSet->GetScalarField(kWaterSampleField) : nullptr;
    auto fail = []() {
        orva::ShowMessage(L"Fail to write chemical.sample file !", L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
        return 0;
    };
    if (!bedField || !waterField || !m_mesh || !m_parameters)
        return fail();

    const CFFOrva2d_parameters& record = *m_parameters;
    const std::vector<int> nodes = ActiveNodeIndices(*m_mesh, m_ni, m_nj);

    // Both tables are indexed by the same s, so the loop is held to the shorter one.
    const int bedSamples = std::clamp(record.m_chemicalBedSampleCount, 0,
                                      static_cast<int>(std::min(record.m_chemicalBedSamples.size(),
                                                                record.m_chemicalBedLayerCounts.size())));
    const int layers = std::max(record.m_chemicalBedLayerCount, 0);
    std::string bed;
    orva::AppendInt(bed, record.m_chemicalBedSampleCount);
    bed += '\t';
    orva::AppendInt(bed, record.m_chemicalBedLayerCount);
    bed += '\n';
    for (int s = 0; s < bedSamples; ++s) {
        const int rows = std::max(record.m_chemicalBedLayerCounts[static_cast<std::size_t>(s)], 0);
        const COrva2d_BedSample& sample = record.m_chemicalBedSamples[static_cast<std::size_t>(s)];
        orva::AppendInt(bed, s + 1);
        bed += '\t';
        orva::AppendInt(bed, rows);
        bed += '\n';
        for (int k = 0; k < rows; ++k) {
            for (int c = 0; c < 4; ++c) {
                if (c > 0)
                    bed += '\t';
                // The four columns are stored one after another, each `rows` long. With 3 rows,
                // row 1 of column 2 is value 1 + 2 * 3 = 7.
                orva::AppendFixed(bed, SampleValue(sample, k + c * rows), 8);
            }
            bed += '\n';
        }
    }
    for (int l = 0; l < layers; ++l) {
        // A layer the field has no component for still gets its node lines, with zeros, because
        // the reader expects one block of lines per layer.
        const CWHScalarField* component = bedField->GetComponentAt(l);
        for (int n : nodes)
            AppendNodeLine(bed, n, component ? component->GetValue(n) : 0.0);
    }

    const int waterSamples =
        std::clamp(record.m_chemicalWaterSampleCount, 0, static_cast<int>(record.m_chemicalWaterSamples.size()));
    std::string water;
    orva::AppendInt(water, record.m_chemicalWaterSampleCount);
    water += '\n';
    for (int w = 0; w < waterSamples; ++w) {
        orva::AppendInt(water, w + 1);
        water += '\t';
        orva::AppendFixed(water, SampleValue(record.m_chemicalWaterSamples[static_cast<std::size_t>(w)], 0), 8);
        water += '\n';
    }
    for (int n : nodes)
        AppendNodeLine(water, n, waterField->GetValue(n));

    const bool bedWritten = orva::WriteFileAtomically(orva::Narrow(bedPath), bed);
    // Attempted even when the bed file failed; either failure makes the result 0.
    const bool waterWritten = orva::WriteFileAtomically(orva::Narrow(waterPath), water);
    if (!bedWritten || !waterWritten)
        return fail();
    return 1;
}

// Refusals are silent. The counts go to the global data, the sample tables to the parameter record
// and the node values to the two fields.
void CFFOrva2d_eem::ReadChemicalSamples(const std::wstring& bedPath, const std::wstring& waterPath)
{
    std::string bedText, waterText;
    if (!orva::ReadWholeFile(orva::Narrow(bedPath), bedText) || !orva::ReadWholeFile(orva::Narrow(waterPath), waterText))
        return;
    if (!m_parameters)
        return;
    CFFOrva2d_parameters& record = *m_parameters;

    // The counts come from the file: they are checked against the record's tables and
    // the file's size before anything is stored.
    orva::TokenScanner bed(bedText);
    int sampleCount = 0, layerCount = 0;
    if (!bed.ReadInt(sampleCount) || !bed.ReadInt(layerCount))
        return;
    BindProjectMesh(*this);
    if (!m_mesh || !m_fieldSet)
        return;
    const std::vector<int> nodes = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    const int sampleRoom =
        static_cast<int>(std::min(record.m_chemicalBedSamples.size(), record.m_chemicalBedLayerCounts.size()));
    // More layers than the field gets anyway only when the file can hold their lines.
    const long long linesPerLayer = std::max<long long>(static_cast<long long>(nodes.size()), 1);
    // The shortest node line takes 4 characters: a digit, a separator, a digit and a line end.
    // Five layers over 1000 nodes are 5000 lines and so need a file of at least 20000 characters.
    if (sampleCount < 0 || sampleCount > sampleRoom || layerCount < 0 ||
        (layerCount > kCreatedBedLayers && layerCount * linesPerLayer > static_cast<long long>(bedText.size()) / 4))
        return;
    if (g_pGlobalData) {
        g_pGlobalData->m_chemicalBedLayerCount = layerCount;
        g_pGlobalData->m_chemicalBedSampleCount = sampleCount;
    }
    for (int s = 0; s < sampleCount; ++s) {
        double number = 0;
        int rows = 0;
        // The sample's number is read but not used; its place in the file decides its table entry.
        // 4LL keeps a huge row count from overflowing before Fits can refuse it.
        if (!NextNumber(bed, number) || !bed.ReadInt(rows) || rows < 0 || !Fits(bed, 4LL * rows, 2))
            break;
        record.m_chemicalBedLayerCounts[static_cast<std::size_t>(s)] = rows;
        COrva2d_BedSample& sample = record.m_chemicalBedSamples[static_cast<std::size_t>(s)];
        sample.SetClassCount(4 * rows);
        for (int k = 0; k < rows; ++k) {
            for (int c = 0; c < 4; ++c) {
                double value = 0;
                NextNumber(bed, value);
                // The file runs row by row, the table column by column, as the writer expects.
                // With 2 rows the values go to indices 0, 2, 4, 6, then 1, 3, 5, 7.
                sample.SetValue(k + c * rows, value);
            }
        }
    }

    CWHVectorField* bedField = m_fieldSet->GetVectorField(kBedSampleField);
    if (!bedField)
        bedField = m_fieldSet->AddVectorField(kBedSampleField, kBedSampleFieldId, std::max(kCreatedBedLayers, layerCount),
                                              m_ni, m_nj, 1);
    CWHScalarField* waterField = m_fieldSet->GetScalarField(kWaterSampleField);
    if (!waterField)
        waterField = m_fieldSet->AddScalarField(kWaterSampleField, kWaterSampleFieldId, m_ni, m_nj, 1);

    // A field made elsewhere with fewer components than the file has layers keeps its
    // components; the lines of the other layers are passed over.
    for (int l = 0; l < layerCount; ++l) {
        CWHScalarField* component = bedField ? bedField->GetComponentAt(l) : nullptr;
        if (!component && bed.Failed())
            break;
        ValueSpan span;
        for (int n : nodes) {
            double number = 0, value = 0;
            // The node number is passed over and the value goes to the next entry of `nodes`, so
            // the writer and this loop must both follow the order of ActiveNodeIndices.
            const bool read = NextNumber(bed, number) && NextNumber(bed, value);
            if (!component)
                continue;
            component->SetValue(n, read ? value : 0.0);
            // Nodes the text ran out for are set to 0.0 but kept out of the range: values 2 and 3
            // followed by the end of the file give 2 to 3, not 0 to 3.
            if (read)
                span.Add(value);
        }
        if (component)
            component->SetDataRange(span.minimum, span.maximum);
    }

    orva::TokenScanner water(waterText);
    int waterCount = 0;
    // A refusal here leaves the bed tables and bed field just read in place.
    if (!water.ReadInt(waterCount) || waterCount < 0 ||
        waterCount > static_cast<int>(record.m_chemicalWaterSamples.size()))
        return;
    if (g_pGlobalData)
        g_pGlobalData->m_chemicalWaterSampleCount = waterCount;
    for (int w = 0; w < waterCount; ++w) {
        double number = 0, value = 0;
        NextNumber(water, number);
        NextNumber(water, value);
        COrva2d_BedSample& sample = record.m_chemicalWaterSamples[static_cast<std::size_t>(w)];
        // A water sample is a single value, at index 0, where the writer looks for it.
        sample.SetClassCount(1);
        sample.SetValue(0, value);
    }
    if (!waterField)
        return;
    ValueSpan span;
    for (int n : nodes) {
        double number = 0, value = 0;
        // Matched to nodes by position, as in the bed file.
        const bool read = NextNumber(water, number) && NextNumber(water, value);
        waterField->SetValue(n, read ? value : 0.0);
        if (read)
            span.Add(value);
    }
    waterField->SetDataRange(span.minimum, span.maximum);
}
