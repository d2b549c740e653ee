// The coastal structure index "_IBW.DAT" (every node, integers) and the bed temperature
// ".thermal_bed" (active nodes) of the current mesh.
#include <string>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "platform/text_reader.h"
#include "datastore/display_names.h"

namespace {

const std::wstring kStructureIndex = display_name::kCoastalStructureIndex;
const std::wstring kBedTemperature = display_name::kBedTemperature;
constexpr int kStructureIndexId = 59;
constexpr int kBedTemperatureId = 60;

// The name alone decides whether a field is reused; the id and dimensions matter only for a new
// one. Callers still test the result for null.
CWHScalarField* FindOrCreate(CWHFieldSet& fields, const std::wstring& name, int id, int ni, int nj)
{
    if (CWHScalarField* field = fields.GetScalarField(name))
        return field;
    return fields.AddScalarField(name, id, ni, nj, 1);
}

}

bool CFFOrva2d_eem::WriteCoastalStructureIndex()
{
    return WriteCoastalStructureIndex(CaseSideFilePath(*this, L"_IBW.DAT"));
}

bool CFFOrva2d_eem::WriteCoastalStructureIndex(const std::wstring& path)
{
    // Without fields there is nothing to write, which counts as success and leaves the file on
    // disk as it is.
    if (!m_fieldSet)
        return true;
    CWHScalarField* field = FindOrCreate(*m_fieldSet, kStructureIndex, kStructureIndexId, m_ni, m_nj);
    std::string out;
    // One line per j with i running fastest, the order in which the reader counts its nodes: with
    // m_ni = 3, the node i = 2, j = 1 is index 5 and the sixth value in the file.
    for (int j = 0; j < m_nj; ++j) {
        for (int i = 0; i < m_ni; ++i) {
            orva::AppendInt(out, TruncatedValue(field ? field->GetValue(i + j * m_ni) : 0.0));
            out += '\t';
        }
        out += '\n';
    }
    return WriteSideFile(path, out);
}

void CFFOrva2d_eem::ReadCoastalStructureIndex()
{
    if (!m_fieldSet)
        return;
    std::string text;
    // Reading comes before FindOrCreate, so a missing file neither adds a field nor changes one
    // already there.
    if (!orva::ReadWholeFile(orva::Narrow(CaseSideFilePath(*this, L"_IBW.DAT")), text))
        return;
    CWHScalarField* field = FindOrCreate(*m_fieldSet, kStructureIndex, kStructureIndexId, m_ni, m_nj);
    if (!field)
        return;
    orva::TokenScanner scan(text);
    ValueSpan span;
    // The product is formed in long long so that it cannot overflow an int; a dimension of zero or
    // less gives no nodes.
    const long long total = m_ni > 0 && m_nj > 0 ? static_cast<long long>(m_ni) * m_nj : 0;
    for (long long n = 0; n < total; ++n) {
        int value = 0;
        // A value that cannot be read becomes 0 and the loop goes on, so old values do not survive
        // a short file: "4 7" on four nodes gives 4, 7, 0, 0. These zeros count in the ranges set
        // below.
        if (scan.Failed() || !scan.ReadInt(value))
            value = 0;
        field->SetValue(static_cast<int>(n), value);
        span.Add(value);
    }
    field->SetDataRange(span.minimum, span.maximum);
    field->SetDisplayRange(span.minimum, span.maximum);
}

bool CFFOrva2d_eem::WriteBedTemperature()
{
    return WriteBedTemperature(CaseSideFilePath(*this, L".thermal_bed"));
}

bool CFFOrva2d_eem::WriteBedTemperature(const std::wstring& path)
{
    if (!m_fieldSet || !m_mesh)
        return true;
    CWHScalarField* field = FindOrCreate(*m_fieldSet, kBedTemperature, kBedTemperatureId, m_ni, m_nj);
    std::string out;
    ValueSpan span;
    // The file holds bare values without node numbers, so a line's meaning rests on the list of
    // active nodes. If nodes 2, 5 and 9 are active, the third line belongs to node 9; reading it
    // with another set of active nodes would put values on the wrong ones.
    for (int n : ActiveNodeIndices(*m_mesh, m_ni, m_nj)) {
        const double value = field ? field->GetValue(n) : 0.0;
        orva::AppendDefault(out, value);
        out += '\n';
        span.Add(value);
    }
    // Writing also refits the display range to the values written, while the data range is left
    // alone.
    if (field)
        field->SetDisplayRange(span.minimum, span.maximum);
    return WriteSideFile(path, out);
}

void CFFOrva2d_eem::ReadBedTemperature()
{
    if (!m_fieldSet || !m_mesh)
        return;
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(CaseSideFilePath(*this, L".thermal_bed")), text))
        return;
    CWHScalarField* field = FindOrCreate(*m_fieldSet, kBedTemperature, kBedTemperatureId, m_ni, m_nj);
    if (!field)
        return;
    orva::TokenScanner scan(text);
    ValueSpan span;
    for (int n : ActiveNodeIndices(*m_mesh, m_ni, m_nj)) {
        double value = 0.0;
        if (scan.Failed() || !scan.ReadDouble(value))
            value = 0.0;
        // Only active nodes are set; the others keep what the field held, and they do not enter
        // the ranges below.
        field->SetValue(n, value);
        span.Add(value);
    }
    field->SetDataRange(span.minimum, span.maximum);
    field->SetDisplayRange(span.minimum, span.maximum);
}
