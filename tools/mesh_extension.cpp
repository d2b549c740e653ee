#include "tools/mesh_extension.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "datastore/edit_record.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "datastore/structured_mesh.h"
#include "probe/monitor_points.h"
#include "tools/edit_history.h"
#include "tools/mesh_limits.h"

namespace mesh_extension {
namespace {

// What the record's fields hold: m_lineI the end, m_lineJ the line count, m_ratio the
// slope, m_valuesBefore the end line's node types before, m_nodesAfter the new lines with
// the old end line, in index order.
constexpr int kUpstream = 0;
// Replay tests for kUpstream alone, so any other value in m_lineI is replayed as downstream.
constexpr int kDownstream = 1;

// A working copy taken before the fields grew would still have the old line count, so it is
// dropped, for vector fields component by component.
void DropWorkingCopies(CWHFieldSet& fields)
{
    for (CWHScalarField* f : fields.ScalarIndex())
        if (f)
            f->DropWorkingCopy();
    for (CWHVectorField* v : fields.VectorIndex())
        if (v)
            for (int c = 0; c < v->GetComponentCount(); ++c)
                if (CWHScalarField* component = v->GetComponentAt(c))
                    component->DropWorkingCopy();
}

void ExtendFields(CEditHistory& history, bool upstream, int n)
{
    if (CWHFieldSet* fields = history.Fields()) {
        upstream ? fields->ExtendUpstream(n) : fields->ExtendDownstream(n);
        DropWorkingCopies(*fields);
    }
}

// Upstream every string moves with the lines except one lying on line 0, which stays on
// the new first line; downstream only strings lying on the old last line move.
void ShiftStrings(CEditHistory& history, bool upstream, int n, int lastLine)
{
    for (const CEditHistory::FollowingSet& set : CEditHistory::kFollowingSets) {
        if (set.name && std::wstring_view(set.name) == L"3D_EDS")
            continue;
        if (CWHBndNodeStringSet* strings = history.WorkingSet(set))
            upstream ? strings->ShiftForUpstreamExtension(n) : strings->ShiftForDownstreamExtension(n, lastLine);
    }
}

// The monitor points shown move up with the lines added upstream (each as a J line inserted
// before the first) and back down when they go (each as the first J line deleted); lines
// added downstream move none.
void FollowUpstreamLines(CEditHistory& history, bool upstream, int n, bool added)
{
    for (int k = 0; upstream && k < n; ++k)
        added ? history.FollowMonitorPoints(probe::kInsertJ, -1) : history.FollowMonitorPoints(probe::kDeleteJ, 0);
}

}

Outcome Check(const CWHStructuredMesh& mesh, bool upstream, int n)
{
    const int I = mesh.GetI(), J = mesh.GetJ();
    if (I < 1 || J < 1 || mesh.GetNodeCount() < static_cast<long long>(I) * J)
        return Outcome::NoMesh;
    if (n < 0)
        return Outcome::NegativeCount;
    if (J < 2)
        return Outcome::NoActiveEndLine;
    const int end = upstream ? 0 : J - 1;
    // The first node that is not inactive decides. The size limit is tested only there, so a
    // wholly inactive end line gives NoActiveEndLine even when the mesh would also be too large,
    // and a count of 0 is never too large.
    for (int i = 0; i < I; ++i)
        if (mesh.GetNode(i + I * end)->m_type != mesh.GetInactiveCode())
            return n > 0 && !mesh_limits::Allowed(I, static_cast<long long>(J) + n) ? Outcome::TooLarge
                                                                                    : Outcome::Extended;
    return Outcome::NoActiveEndLine;
}

Outcome Extend(CEditHistory& history, bool upstream, int n, double slope)
{
    CWHStructuredMesh* mesh = history.Mesh();
    if (!mesh)
        return Outcome::NoMesh;
    if (const Outcome check = Check(*mesh, upstream, n); check != Outcome::Extended)
        return check;
    const int I = mesh->GetI(), J = mesh->GetJ();
    const int end = upstream ? 0 : J - 1;
    // Read before the mesh grows, because the extension may change these types and Replay needs
    // the old ones to go back.
    std::vector<double> typesBefore(static_cast<std::size_t>(I));
    for (int i = 0; i < I; ++i)
        typesBefore[static_cast<std::size_t>(i)] = mesh->GetNode(i + I * end)->m_type;

    CWHEditRecorder* record = history.BeginEdit(EditMeshExtension);
    if (!record)
        return Outcome::NoMesh;
    record->m_lineI = upstream ? kUpstream : kDownstream;
    record->m_lineJ = n;
    record->m_ratio = slope;
    record->m_IBefore = I;
    record->m_JBefore = J;
    record->m_nodeCountBefore = I * J;
    record->m_valuesBefore = std::move(typesBefore);
    // With a count of 0 the record closes with no nodes; Replay returns true for it before its
    // size test, which would ask for one line.
    if (n > 0) {
        upstream ? mesh->ExtendUpstream(n, slope) : mesh->ExtendDownstream(n, slope);
        mesh->DropWorkingCopy();
        ExtendFields(history, upstream, n);
        ShiftStrings(history, upstream, n, J - 1);
        FollowUpstreamLines(history, upstream, n, true);
        const int first = upstream ? 0 : J - 1;
        const CWHMeshNode* nodes = mesh->GetNodes();
        record->m_nodesAfter.assign(nodes + static_cast<std::ptrdiff_t>(I) * first,
                                    nodes + static_cast<std::ptrdiff_t>(I) * (first + n + 1));
    }
    record->m_IAfter = mesh->GetI();
    record->m_JAfter = mesh->GetJ();
    record->m_countAfter = static_cast<int>(record->m_nodesAfter.size());
    history.EndEdit(true);
    return Outcome::Extended;
}

bool Replay(CEditHistory& history, CWHEditRecorder& record, bool forward)
{
    CWHStructuredMesh* mesh = history.Mesh();
    const int n = record.m_lineJ;
    if (!mesh || n < 0)
        return false;
    if (n == 0)
        return true;
    const bool upstream = record.m_lineI == kUpstream;
    const int I = record.m_IBefore, before = record.m_JBefore, after = record.m_JAfter;
    const std::size_t lineSize = static_cast<std::size_t>(I);
    // Only the dimensions and array sizes are matched, which keeps the block copies below within
    // bounds.
    if (I < 1 || before < 2 || after != before + n || mesh->GetI() != I ||
        record.m_nodesAfter.size() != lineSize * static_cast<std::size_t>(n + 1) ||
        record.m_valuesBefore.size() != lineSize)
        return false;
    const CWHMeshNode* nodes = mesh->GetNodes();
    if (forward) {
        if (mesh->GetJ() != before || mesh->GetNodeCount() < static_cast<long long>(I) * before)
            return false;
        // The mesh's own end line is left out, since the record holds it as the extension left it:
        // for 10 lines and n = 3, 4 stored and 9 kept lines make 13.
        std::vector<CWHMeshNode> grown(lineSize * static_cast<std::size_t>(after));
        const auto& added = record.m_nodesAfter;
        if (upstream) {
            std::copy(added.begin(), added.end(), grown.begin());
            std::copy(nodes + I, nodes + static_cast<std::ptrdiff_t>(I) * before,
                      grown.begin() + static_cast<std::ptrdiff_t>(added.size()));
        } else {
            std::copy(nodes, nodes + static_cast<std::ptrdiff_t>(I) * (before - 1), grown.begin());
            std::copy(added.begin(), added.end(), grown.begin() + static_cast<std::ptrdiff_t>(I) * (before - 1));
        }
        mesh->SetDimensions(I, after);
        mesh->SetNodes(grown.data(), static_cast<int>(grown.size()));
        mesh->BuildElements();
        ExtendFields(history, upstream, n);
        FollowUpstreamLines(history, upstream, n, true);
        return true;
    }
    if (mesh->GetJ() != after || mesh->GetNodeCount() < static_cast<long long>(I) * after)
        return false;
    mesh->SetDimensions(I, before);
    mesh->SetNodes(nodes + (upstream ? static_cast<std::ptrdiff_t>(I) * n : 0), I * before);
    // Indexed in the shortened mesh, where the old end line is again the first or the last.
    const int end = upstream ? 0 : before - 1;
    for (int i = 0; i < I; ++i)
        mesh->SetNodeType(i + I * end, static_cast<int>(record.m_valuesBefore[static_cast<std::size_t>(i)]));
    mesh->BuildElements();
    if (CWHFieldSet* fields = history.Fields())
        upstream ? fields->TrimUpstream(n) : fields->TrimDownstream(n);
    FollowUpstreamLines(history, upstream, n, false);
    return true;
}

void InstallReplay()
{
    // The hook belongs to the class, not to one history, so a single call serves every
    // CEditHistory.
    CEditHistory::MeshExtensionReplay() = [](CEditHistory& history, CWHEditRecorder& record, bool forward) {
        return Replay(history, record, forward);
    };
}

}
