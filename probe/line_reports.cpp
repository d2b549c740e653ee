/*
 * Writes two text reports: the nodes along one grid line with an optional flux total, and the
 * vertical velocity profile at one node. Both collect text in the buffer of a CReportFile and end
 * in Commit, which shows a message and returns false when the file can't be written. When the
 * profile lacks usable levels, its headings are committed all the same, so a true result means
 * that the file was written, not that it holds rows.
 */
#include "probe/line_reports.h"

#include <algorithm>
#include <cctype>

#include "datastore/case_side_support.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/geo_mesh_reader.h"
#include "datastore/global_data.h"
#include "datastore/path_functions.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/text_reader.h"
#include "probe/report_writer.h"

namespace probe {

namespace dn = display_name;

namespace {

constexpr char kLineEnd[] = "\n";
constexpr wchar_t kErrorCaption[] = L"ORVA_GUI-Error";

// Returns false so that a caller can report the failure and leave in one statement.
bool Fail(CReportFile& file)
{
    orva::ShowMessage(file.FailureMessage(), kProbeErrorCaption, orva::MessageIcon::Warning);
    return false;
}

bool Commit(CReportFile& file)
{
    return file.Commit() || Fail(file);
}

// The heading lines stay; the reason is shown.
bool CommitWithMessage(CReportFile& file, const std::wstring& message)
{
    // Committing comes first, so a write failure is shown ahead of the reason, and the result
    // speaks for the file alone.
    const bool written = Commit(file);
    orva::ShowMessage(message, kErrorCaption, orva::MessageIcon::Warning);
    return written;
}

}

bool WriteLineReport(const std::wstring& path, MeshLine line, int index, const ReportContext& c)
{
    CReportFile file;
    if (!file.Open(path))
        return Fail(file);
    ReportLayout layout;
    // Without a layout for this data source the report is committed with no lines added.
    if (!ReportLayoutOf(ReportKind::Line, c.dataSource, c.globals, c.planePosition, layout))
        return Commit(file);

    const int nI = c.mesh.GetI(), nJ = c.mesh.GetJ();
    const int fixed = index - 1;
    const int n = line == MeshLine::I ? nJ : nI;
    auto nodeOf = [&](int k) { return line == MeshLine::I ? fixed + k * nI : k + fixed * nI; };
    // An index off the mesh, or a mesh with fewer nodes than nI * nJ, gives a report with its
    // header but no rows.
    const bool inside = fixed >= 0 && fixed < (line == MeshLine::I ? nI : nJ) &&
                        static_cast<long long>(nI) * nJ <= c.mesh.GetNodeCount();

    CReportRows rows(layout, c.fields, c.mesh, ReportNumbers::Scientific8);
    std::string& out = file.Buffer();
    rows.AppendHeader(out, kLineEnd);
    FluxSum flux;
    const CWHMeshNode* nodes = c.mesh.GetNodes();
    for (int k = 0; inside && k < n; ++k) {
        const CWHMeshNode& p = nodes[nodeOf(k)];
        // A one-node sample of weight 1 lets the row and flux code treat a mesh node like an
        // interpolated point.
        const NodeSample sample = NodeSample::AtNode(nodeOf(k), p.m_x, p.m_y);
        rows.AppendRow(out, sample, 0, kLineEnd);
        // A line of one node has no neighbour and so no span to carry flux.
        if (layout.accumulateFlux && n > 1) {
            // Half the span to the neighbours on either side (one side at the ends).
            const CWHMeshNode& before = nodes[nodeOf(std::max(k - 1, 0))];
            const CWHMeshNode& after = nodes[nodeOf(std::min(k + 1, n - 1))];
            // The half spans add up to the whole line: nodes at x = 0, 10 and 30 get 5, 15 and 10,
            // together 30.
            flux.Add(rows.Depth(sample), rows.U(sample), rows.V(sample), (after.m_x - before.m_x) / 2,
                     (after.m_y - before.m_y) / 2);
        }
        file.Drain();
    }
    if (layout.fluxLine) {
        out += "Flow Flux = ";
        rows.AppendNumber(out, flux.Magnitude());
        out += kLineEnd;
    }
    return Commit(file);
}

std::wstring FindLevelFile(const std::wstring& caseFolder, const std::wstring& projectName)
{
    // The case's own level file whenever it is there: a mesh saved into the case folder
    // under another name has its own ".fuz", which is not the case's levels.
    if (!projectName.empty()) {
        const std::wstring own = caseFolder + L"/" + projectName + L".fuz";
        if (orva::IsRegularFile(orva::Narrow(own)))
            return own;
    }
    const std::vector<std::string> names = orva::ListFolder(orva::Narrow(caseFolder), {}, ".fuz", orva::ListKind::Files);
    // Walks the list from its end, so the last suitable name wins.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        std::string lower = *it;
        // Lower case serves the test alone; the path returned keeps the name as listed. The
        // unsigned char parameter matters because tolower is undefined for negative values other
        // than EOF.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
        if (lower.find(".given.fuz") == std::string::npos)
            return caseFolder + L"/" + orva::Widen(*it);
    }
    return {};
}

bool WriteKLineReport(const std::wstring& path, int nodeI, int nodeJ, int nodeNumber, const std::wstring& caseFolder,
                      const ReportContext& c)
{
    CReportFile file;
    if (!file.Open(path))
        return Fail(file);
    // The headings are added before any check, so the early exits below still commit them.
    std::string& out = file.Buffer();
    out += "For Node I = " + std::to_string(nodeI) + "  J = " + std::to_string(nodeJ) + kLineEnd;
    out += std::string("Z_Coordinate_(m)\tU(X)_Velocity_(m/s)\tV(Y)_Velocity_(m/s)\tW(Z)_Velocity_(m/s)") + kLineEnd;

    std::wstring projectName;
    SplitPath(c.globals.m_projectKey, projectName, 1);
    const std::wstring levelPath = FindLevelFile(caseFolder, projectName);
    if (levelPath.empty())
        return CommitWithMessage(file, L"The vertical distribution file (*.fuz) can't be found !");

    // The node's block: one per node that is not inactive, in node order.
    const int nI = c.mesh.GetI(), nJ = c.mesh.GetJ();
    // A node's block is its rank in this list, which must be ascending for the binary search: with
    // active nodes 0, 1, 3, 4, node 3 has block 2.
    const std::vector<int> active = ActiveNodeIndices(c.mesh, nI, nJ);
    const int node = (nodeI - 1) + (nodeJ - 1) * nI;
    const auto at = std::lower_bound(active.begin(), active.end(), node);
    if (nodeI < 1 || nodeI > nI || nodeJ < 1 || nodeJ > nJ || at == active.end() || *at != node)
        return CommitWithMessage(file, L"The node I = " + std::to_wstring(nodeI) + L"  J = " + std::to_wstring(nodeJ) +
                                           L" is inactive and has no vertical levels !");
    const int block = static_cast<int>(at - active.begin());

    std::string text;
    LevelFile levels;
    std::wstring error;
    const int L = c.globals.m_levelCount;
    if (!orva::ReadWholeFile(orva::Narrow(levelPath), text))
        return CommitWithMessage(file, L"The vertical distribution file " + levelPath + L" can't be read !");
    if (!ParseLevelFile(text, static_cast<int>(active.size()), L, levels, error))
        return CommitWithMessage(file, L"The vertical distribution file " + levelPath + L" doesn't fit the mesh !\n" + error);
    // Blocks carry 1-based node numbers. This catches a file that parsed with the expected counts
    // but whose blocks belong to other nodes.
    if (levels.nodeNumbers[static_cast<std::size_t>(block)] != node + 1)
        return CommitWithMessage(file, L"The vertical distribution file " + levelPath +
                                           L" doesn't fit the mesh !\nIts block " + std::to_wstring(block + 1) +
                                           L" is that of node " +
                                           std::to_wstring(levels.nodeNumbers[static_cast<std::size_t>(block)]) +
                                           L", not of node " + std::to_wstring(node + 1) + L".");

    CWHFieldSet* fields = c.fields;
    // A missing field set or field reads as 0, so the levels are still written.
    auto value = [fields](const std::wstring& name, int at) {
        CWHScalarField* f = fields ? fields->GetScalarField(name) : nullptr;
        return f ? f->GetValue(at) : 0.0;
    };
    // Levels come from nodeI and nodeJ but velocities from nodeNumber, so the caller must pass the
    // same node in both forms. Slice names count from 0: L = 3 reads _IJ_0 to _IJ_2.
    for (int h = 0; h < L; ++h) {
        const std::wstring slice = L"_IJ_" + std::to_wstring(h);
        // Levels lie block after block with L values each: block 2, L = 5 and h = 1 read entry 11.
        const double row[] = {levels.levels[static_cast<std::size_t>(block) * static_cast<std::size_t>(L) + static_cast<std::size_t>(h)],
                              value(dn::kUVelocity + slice, nodeNumber - 1), value(dn::kVVelocity + slice, nodeNumber - 1),
                              value(dn::kWVelocity + slice, nodeNumber - 1)};
        for (std::size_t k = 0; k < std::size(row); ++k) {
            if (k > 0)
                out += '\t';
            orva::AppendScientificExp3(out, row[k], 8);
        }
        out += kLineEnd;
    }
    return Commit(file);
}

}
