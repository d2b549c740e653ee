#pragma once
// What every probe report shares: the values of a layout at a sample (fields looked up
// once), the two number forms, the discharge sum, and a file that replaces an old report
// only when it was written whole.
#include <cmath>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "probe/cell_sampler.h"
#include "probe/report_layouts.h"

class CWHFieldSet;
class CWHScalarField;
class CWHStructuredMesh;

namespace probe {

enum class ReportNumbers {
    Fixed8,       // 8 decimals (station file)
    Scientific8,  // 8 digits after the point, three exponent digits (lines, polyline)
};

// The discharge through a section: the sum of depth * (u dy - v dx) over its samples,
// each with its share (dx, dy) of the section.
struct FluxSum {
    double q = 0;
    void Add(double depth, double u, double v, double dx, double dy) { q += depth * (u * dy - v * dx); }
    double Magnitude() const { return std::fabs(q); }
};

class CReportRows {
public:
    CReportRows(const ReportLayout& layout, CWHFieldSet* fields, const CWHStructuredMesh& mesh, ReportNumbers numbers);

    void AppendHeader(std::string& out, const char* lineEnd) const;
    void AppendRow(std::string& out, const NodeSample& sample, double distance, const char* lineEnd) const;
    void AppendNumber(std::string& out, double value) const;

    // The flow values the discharge is made of, at the sample.
    double Depth(const NodeSample& sample) const;
    double U(const NodeSample& sample) const { return Value(m_u, sample); }
    double V(const NodeSample& sample) const { return Value(m_v, sample); }

    const ReportLayout& Layout() const { return m_layout; }

private:
    static double Value(const CWHScalarField* field, const NodeSample& sample);

    const ReportLayout& m_layout;
    const CWHStructuredMesh& m_mesh;
    ReportNumbers m_numbers;
    // Per row value: its field, or null (a missing field writes 0).
    std::vector<const CWHScalarField*> m_fields;
    const CWHScalarField* m_surface = nullptr;
    const CWHScalarField* m_bed = nullptr;
    const CWHScalarField* m_u = nullptr;
    const CWHScalarField* m_v = nullptr;
};

// A report written through a buffer into a temporary file beside the target, which
// replaces the target at Commit; an abandoned report leaves the old file as it was.
class CReportFile {
public:
    bool Open(const std::wstring& path);
    std::string& Buffer() { return m_buffer; }
    // Writes the buffer out once it has grown large.
    void Drain();
    bool Commit();
    // "The report file <path> could not be written." with the reason.
    std::wstring FailureMessage() const;

private:
    orva::AtomicFileWriter m_writer;
    std::wstring m_path;
    std::string m_buffer;
};

inline constexpr wchar_t kProbeErrorCaption[] = L"ORVA_GUI-Probe Error";

}
