/*
 * Samples straight sections of the mesh and writes one row for each sample, plus the discharge for
 * flow results. Both reports open the file, get the layout, write the header, loop over the
 * samples and commit, and a failed open or commit shows a message and returns false. The station
 * report sums the discharge for each section, the polyline report once over all its segments.
 */
#include "probe/section_reports.h"

#include <algorithm>
#include <cmath>

#include "datastore/structured_mesh.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "probe/cell_sampler.h"
#include "probe/report_writer.h"

namespace probe {

namespace {

constexpr char kLineEnd[] = "\r\n";

// Shows the reason and returns false, so that callers can return its result directly.
bool Fail(CReportFile& file)
{
    orva::ShowMessage(file.FailureMessage(), kProbeErrorCaption, orva::MessageIcon::Warning);
    return false;
}

// The share of a sample in its section: the step, halved at both ends.
void Share(bool end, double dx, double dy, double& sx, double& sy)
{
    // This is the trapezoidal rule: 40 samples make 39 steps, and 38 full shares and two halves
    // add up to the same 39.
    sx = end ? dx / 2 : dx;
    sy = end ? dy / 2 : dy;
}

}

int StationSampleCount(int nI)
{
    // An nI of 15 gives 40 samples, one of 60 gives 120. The floor of 40 also keeps the divisor n
    // - 1 above zero.
    return std::max(40, 2 * nI);
}

bool WriteStationReport(const std::wstring& reportPath, const StationFile& stations, const std::wstring& stationPath,
                        const ReportContext& c)
{
    CReportFile file;
    if (!file.Open(reportPath))
        return Fail(file);
    ReportLayout layout;
    ReportLayoutOf(ReportKind::Station, c.dataSource, c.globals, c.planePosition, layout);
    const CCellSampler sampler(c.mesh);
    const CReportRows rows(layout, c.fields, c.mesh, ReportNumbers::Fixed8);
    const int n = StationSampleCount(c.mesh.GetI());
    std::string& out = file.Buffer();
    rows.AppendHeader(out, kLineEnd);
    orva::AppendInt(out, static_cast<long long>(stations.sections.size()));
    out += kLineEnd;
    for (std::size_t i = 0; i < stations.sections.size(); ++i) {
        const StationSection& s = stations.sections[i];
        // The section's own line counts from 0, while its flux line below counts from 1: the first
        // section has "0" here and "1" there.
        orva::AppendInt(out, static_cast<long long>(i));
        out += '\t';
        orva::AppendInt(out, n);
        out += kLineEnd;
        const double dx = (s.x2 - s.x1) / (n - 1), dy = (s.y2 - s.y1) / (n - 1);
        FluxSum flux;
        for (int j = 0; j < n; ++j) {
            // Worked out from j each time, not by adding dx, so rounding does not build up along
            // the section.
            const double x = s.x1 + j * (s.x2 - s.x1) / (n - 1), y = s.y1 + j * (s.y2 - s.y1) / (n - 1);
            NodeSample sample;
            // A point the sampler turns down still gets a line, with its position and -99999, so
            // each section keeps its n lines. It adds nothing to the discharge.
            if (!sampler.Sample(x, y, sample)) {
                orva::AppendFixed(out, x, 8);
                out += '\t';
                orva::AppendFixed(out, y, 8);
                out += "\t-99999";
                out += kLineEnd;
                continue;
            }
            rows.AppendRow(out, sample, std::hypot(x - s.x1, y - s.y1), kLineEnd);
            if (layout.accumulateFlux) {
                double sx = 0, sy = 0;
                Share(j == 0 || j == n - 1, dx, dy, sx, sy);
                flux.Add(rows.Depth(sample), rows.U(sample), rows.V(sample), sx, sy);
            }
        }
        if (layout.fluxLine) {
            orva::AppendInt(out, static_cast<long long>(i) + 1);
            out += "\tFlow Flux = ";
            // The sum is signed while it runs, so flow in opposite directions cancels; the sign is
            // dropped only here.
            rows.AppendNumber(out, flux.Magnitude());
            out += kLineEnd;
        }
        file.Drain();
    }
    if (!file.Commit())
        return Fail(file);
    // The report is already in place by now, so a short station file brings a warning but still
    // returns true.
    if (!stations.Complete())
        orva::ShowMessage(L"The station file " + stationPath + L" holds only " + std::to_wstring(stations.sections.size()) +
                              L" of " + orva::CountText(stations.declared, L"section", L"sections") + L".",
                          kProbeErrorCaption, orva::MessageIcon::Warning);
    return true;
}

bool WritePolylineReport(const std::wstring& reportPath, const std::vector<PolylinePoint>& points, double originX,
                         double originY, const ReportContext& c)
{
    CReportFile file;
    if (!file.Open(reportPath))
        return Fail(file);
    ReportLayout layout;
    ReportLayoutOf(ReportKind::Polyline, c.dataSource, c.globals, c.planePosition, layout);
    const CCellSampler sampler(c.mesh);
    const CReportRows rows(layout, c.fields, c.mesh, ReportNumbers::Scientific8);
    std::string& out = file.Buffer();
    rows.AppendHeader(out, kLineEnd);
    // Declared outside the loop, so the segments share one signed sum.
    FluxSum flux;
    // With fewer than two points the loop does not run, and a + 1 avoids subtracting from an
    // unsigned size of zero.
    for (std::size_t a = 0; a + 1 < points.size(); ++a) {
        const PolylinePoint& A = points[a];
        const PolylinePoint& B = points[a + 1];
        // Both end points are sampled, so an inner point is sampled by both its segments.
        const int s = std::max(B.sampleCount, 0);
        // A count of 3 makes 4 steps and 5 samples; a count of 0 leaves the two end points and a
        // divisor of 1. The origin would cancel out in these differences, so it is added only to
        // the positions below.
        const double dx = (B.x - A.x) / (s + 1), dy = (B.y - A.y) / (s + 1);
        for (int k = 0; k <= s + 1; ++k) {
            const double x = A.x + (B.x - A.x) * k / (s + 1) + originX;
            const double y = A.y + (B.y - A.y) * k / (s + 1) + originY;
            NodeSample sample;
            // Unlike the station report, a point that can't be sampled leaves no line here.
            if (!sampler.Sample(x, y, sample))
                continue;
            // The distance is passed as 0 because a polyline layout has no column for it.
            rows.AppendRow(out, sample, 0, kLineEnd);
            if (layout.accumulateFlux) {
                double sx = 0, sy = 0;
                Share(k == 0 || k == s + 1, dx, dy, sx, sy);
                flux.Add(rows.Depth(sample), rows.U(sample), rows.V(sample), sx, sy);
            }
            file.Drain();
        }
    }
    if (layout.fluxLine) {
        out += "Flow Flux = ";
        rows.AppendNumber(out, flux.Magnitude());
        out += kLineEnd;
    }
    return file.Commit() || Fail(file);
}

}
