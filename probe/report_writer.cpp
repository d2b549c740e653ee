/*
 * Turns a layout and a mesh sample into report text and carries that text to disk. CReportRows
 * looks up its fields once, when it is built, and then writes the header and any number of rows
 * into a string the caller owns. That string is normally the buffer of a CReportFile, which is
 * opened first, drained as it grows and committed at the end.
 */
#include "probe/report_writer.h"

#include <algorithm>

#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/vector_field.h"
#include "platform/number_format.h"

namespace probe {

namespace dn = display_name;

namespace {

// In bytes, 1,048,576. The buffer can pass this by whatever is appended between two Drain calls.
constexpr std::size_t kDrainSize = 1 << 20;

const CWHScalarField* Scalar(CWHFieldSet* fields, const std::wstring& name)
{
    return fields ? fields->GetScalarField(name) : nullptr;
}

const CWHScalarField* Component(CWHFieldSet* fields, const std::wstring& name, int component)
{
    CWHVectorField* vector = fields ? fields->GetVectorField(name) : nullptr;
    return vector ? vector->GetComponentAt(component) : nullptr;
}

}

CReportRows::CReportRows(const ReportLayout& layout, CWHFieldSet* fields, const CWHStructuredMesh& mesh,
                         ReportNumbers numbers)
    : m_layout(layout), m_mesh(mesh), m_numbers(numbers)
{
    // One entry for each value, null for kinds without a field, so that AppendRow can use the same
    // index for both lists. The layout is kept by reference and must neither change nor go away
    // while the rows are in use.
    for (const ReportValue& v : layout.values)
        m_fields.push_back(v.kind == ReportValueKind::Field       ? Scalar(fields, v.field)
                           : v.kind == ReportValueKind::Component ? Component(fields, v.field, v.component)
                                                                  : nullptr);
    m_surface = Scalar(fields, dn::kWaterSurface);
    // The flow result's bed, else the case's (as the Probe grid shows the depth).
    m_bed = Scalar(fields, L"Flw Bed Elevation");
    if (!m_bed)
        m_bed = Scalar(fields, dn::kInitialBedElevation);
    m_u = Scalar(fields, dn::kUVelocity);
    m_v = Scalar(fields, dn::kVVelocity);
}

double CReportRows::Value(const CWHScalarField* field, const NodeSample& sample)
{
    // Interpolates node values with the sample's own weights; a missing field counts as 0 and does
    // not stop the report.
    return field ? sample.Interpolate([field](int n) { return field->GetValue(n); }) : 0.0;
}

double CReportRows::Depth(const NodeSample& sample) const
{
    return sample.Interpolate([this](int n) {
        const double surface = m_surface ? m_surface->GetValue(n) : 0.0;
        const double bed = m_bed ? m_bed->GetValue(n) : 0.0;
        // Cut off at zero at each node, before interpolation. With surface 2 and beds 1 and 3 at
        // equal weights the depths 1 and 0 give 0.5; interpolating first would give 0.
        return std::max(surface - bed, 0.0);
    });
}

void CReportRows::AppendNumber(std::string& out, double value) const
{
    if (m_numbers == ReportNumbers::Fixed8)
        orva::AppendFixed(out, value, 8);
    else
        orva::AppendScientificExp3(out, value, 8);
}

void CReportRows::AppendHeader(std::string& out, const char* lineEnd) const
{
    const std::size_t n = m_layout.headers.size();
    for (std::size_t k = 0; k < n; ++k) {
        out += orva::Narrow(m_layout.headers[k]);
        // Three names get two tabs, or three with the trailing one. Writing k + 1 < n also holds
        // for an empty list, where n - 1 would wrap around.
        if (k + 1 < n || m_layout.headerTrailingTab)
            out += '\t';
    }
    out += lineEnd;
    if (m_layout.blankLineAfterHeader)
        out += lineEnd;
}

void CReportRows::AppendRow(std::string& out, const NodeSample& sample, double distance, const char* lineEnd) const
{
    const std::size_t n = m_layout.values.size();
    for (std::size_t k = 0; k < n; ++k) {
        const ReportValue& v = m_layout.values[k];
        double value = 0;
        switch (v.kind) {
        case ReportValueKind::X: value = sample.x; break;
        case ReportValueKind::Y: value = sample.y; break;
        case ReportValueKind::NodeZ: {
            const CWHMeshNode* nodes = m_mesh.GetNodes();
            const int count = m_mesh.GetNodeCount();
            // A node index at or past the node count reads as 0 instead of running off the array.
            value = sample.Interpolate([nodes, count](int node) { return node < count ? nodes[node].m_z : 0.0; });
            break;
        }
        case ReportValueKind::Field:
        case ReportValueKind::Component: value = Value(m_fields[k], sample); break;
        case ReportValueKind::Depth: value = Depth(sample); break;
        case ReportValueKind::Distance: value = distance; break;
        }
        AppendNumber(out, value);
        if (k + 1 < n || m_layout.rowTrailingTab)
            out += '\t';
    }
    out += lineEnd;
}

bool CReportFile::Open(const std::wstring& path)
{
    m_path = path;
    m_buffer.clear();
    return m_writer.Open(orva::Narrow(path));
}

void CReportFile::Drain()
{
    // Cheap enough to call after each row. The string is emptied in place, so a reference from
    // Buffer() stays good.
    if (m_buffer.size() >= kDrainSize) {
        m_writer.Write(m_buffer);
        m_buffer.clear();
    }
}

bool CReportFile::Commit()
{
    // Writes what Drain left behind; without this the end of the report would be lost.
    if (!m_buffer.empty())
        m_writer.Write(m_buffer);
    m_buffer.clear();
    return m_writer.Commit();
}

std::wstring CReportFile::FailureMessage() const
{
    std::wstring text = L"The report file " + m_path + L" could not be written.";
    if (!m_writer.Error().empty())
        text += L"\n" + orva::Widen(m_writer.Error());
    return text;
}

}
