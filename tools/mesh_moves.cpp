// The move tools of the case mesh: a grid line taken out and put into another cell, and
// one node moved. Moving a line shifts every line between its two places by one index, so
// the values of the fields move with their nodes there, and the record keeps exactly the
// lines the move changed.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "datastore/data_set.h"
#include "datastore/edit_record.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "tools/edit_history.h"
#include "tools/grid_line_access.h"
#include "tools/grid_stack.h"

using grid_line::ColumnKey;
using grid_line::FieldIndex;
using grid_line::FieldLineLength;
using grid_line::ForEachFieldColumn;
using grid_line::LineLength;
using grid_line::NodeOfLine;

namespace {

// Decides whether a line goes into the record of a move, so a node counts as unchanged only when
// its type and all three coordinates are identical.
bool SameNode(const CWHMeshNode& a, const CWHMeshNode& b)
{
    // Bit patterns are compared instead of values: a NaN coordinate nobody touched still equals
    // itself, while 0.0 turned into -0.0 counts as a change.
    return std::bit_cast<std::uint64_t>(a.m_x) == std::bit_cast<std::uint64_t>(b.m_x) &&
           std::bit_cast<std::uint64_t>(a.m_y) == std::bit_cast<std::uint64_t>(b.m_y) &&
           std::bit_cast<std::uint64_t>(a.m_z) == std::bit_cast<std::uint64_t>(b.m_z) && a.m_type == b.m_type;
}

// The fields whose lines are the mesh's: those of its I x J layout (over any number of
// levels), not the level and section fields of a 3D stack.
bool FollowsMesh(const std::wstring& name, const CWHScalarField& f, int I, int J)
{
    std::wstring base;
    int family = 0, number = 0;
    if (grid_stack::SplitSectionName(name, base, family, number))
        return false;
    // The values must fill the layout exactly, a K of 0 counting as one level: a 10 x 5 mesh takes
    // a field of 50 values, or of 150 with K = 3. The product is widened before it is multiplied,
    // so it is not formed in int.
    return f.GetI() == I && f.GetJ() == J &&
           static_cast<long long>(I) * J * std::max(1, f.GetK()) == f.GetValueCount();
}

// Lines first .. last of every following field, by column key.
std::unique_ptr<CWHFieldSet> KeepFieldLines(CWHFieldSet* fields, bool alongI, int first, int last, int I, int J)
{
    // Without fields the result is an empty set, not null.
    auto kept = std::make_unique<CWHFieldSet>();
    if (!fields)
        return kept;
    int id = 0;
    ForEachFieldColumn(*fields, [&](const std::wstring& name, int component, CWHScalarField& f) {
        if (!FollowsMesh(name, f, I, J))
            return;
        const int length = FieldLineLength(f, alongI);
        CWHScalarField* lines = kept->AddScalarSeries(ColumnKey(name, component), id++, length * (last - first + 1));
        if (!lines || lines->GetValueCount() != length * (last - first + 1))
            return;
        double* out = lines->GetValues();
        for (int line = first; line <= last; ++line)
            for (int k = 0; k < length; ++k)
                *out++ = f.GetValue(FieldIndex(f, alongI, line, k));
    });
    return kept;
}

// The inverse of KeepFieldLines: the same walk, keys and order of values, so each number returns
// to its own place. The line count is not passed in but follows from the size of the kept series.
// A field without a kept series stays as it is.
void PutFieldLines(CWHFieldSet* fields, CWHFieldSet* kept, bool alongI, int first, int I, int J)
{
    if (!fields || !kept)
        return;
    ForEachFieldColumn(*fields, [&](const std::wstring& name, int component, CWHScalarField& f) {
        if (!FollowsMesh(name, f, I, J))
            return;
        const CWHScalarField* lines = kept->GetScalarField(ColumnKey(name, component));
        const int length = FieldLineLength(f, alongI);
        if (!lines || length == 0)
            return;
        const int count = lines->GetValueCount() / length;
        // Lines reaching past the field's edge are refused before the first write, so a field is
        // never half restored.
        if (first < 0 || first + count > (alongI ? I : J))
            return;
        const double* in = lines->GetValues();
        double* values = f.GetValues();
        for (int line = first; line < first + count; ++line)
            for (int k = 0; k < length; ++k)
                values[FieldIndex(f, alongI, line, k)] = *in++;
    });
}

void KeepMeshLines(const CWHStructuredMesh& mesh, const CWHMeshNode* nodes, bool alongI, int first, int last,
                   std::vector<CWHMeshNode>& into)
{
    into.clear();
    for (int line = first; line <= last; ++line)
        for (int k = 0; k < LineLength(mesh, alongI); ++k)
            into.push_back(nodes[NodeOfLine(mesh, alongI, line, k)]);
}

}

bool CEditHistory::MoveILine(const std::array<double, 3>& from, const std::array<double, 3>& to)
{
    return MoveLine(true, from, to);
}

bool CEditHistory::MoveJLine(const std::array<double, 3>& from, const std::array<double, 3>& to)
{
    return MoveLine(false, from, to);
}

bool CEditHistory::MoveLine(bool alongI, const std::array<double, 3>& from, const std::array<double, 3>& to)
{
    CWHStructuredMesh* mesh = Mesh();
    if (!mesh || !mesh->LocatePoint(from[0], from[1]))
        return false;
    const int I = mesh->GetI(), J = mesh->GetJ();
    const int lines = alongI ? I : J;
    const int n = I * J;
    // The copy below reads n nodes, so the mesh must hold at least that many.
    if (n <= 0 || mesh->GetNodeCount() < n)
        return false;
    // Read before the move, while the mesh's pick is still the one made at the from point.
    const int moved = alongI ? mesh->GetNearestI() : mesh->GetNearestJ();
    const int nearest = mesh->GetNearestNode();
    // The nodes as they were: what the record keeps of them, and the mesh again when the
    // line cannot go where the release asks.
    const std::vector<CWHMeshNode> before(mesh->GetNodes(), mesh->GetNodes() + n);
    alongI ? mesh->MoveILineTo(to[0], to[1]) : mesh->MoveJLineTo(to[0], to[1]);
    // A changed line count or no picked cell means the line did not land. Dimensions, nodes and
    // elements are then put back from the copy, and no edit has been opened yet.
    if ((alongI ? mesh->GetI() : mesh->GetJ()) != lines || mesh->GetPickedElement() < 0) {
        mesh->SetDimensions(I, J);
        mesh->SetNodes(before.data(), n);
        mesh->BuildElements();
        return false;
    }
    // The cell and the fraction come from the pick at the target. The cell is counted with the
    // moved line already gone, so the line lands at element + 1.
    const int element = alongI ? mesh->GetElementI() : mesh->GetElementJ();
    const double ratio = alongI ? mesh->GetFractionI() : mesh->GetFractionJ();
    const int inserted = element + 1;

    // The lines the move changed; the cell rebuild may retype nodes beside the two places.
    int first = lines, last = -1;
    // The range starts empty, first past the end and last at -1, so last stays negative when no
    // node differs.
    for (int line = 0; line < lines; ++line)
        for (int k = 0; k < LineLength(*mesh, alongI); ++k) {
            const int node = NodeOfLine(*mesh, alongI, line, k);
            if (!SameNode(before[static_cast<std::size_t>(node)], *mesh->GetNode(node))) {
                first = std::min(first, line);
                last = std::max(last, line);
                // One differing node is enough to keep the whole line.
                break;
            }
        }
    if (last < 0)
        return false;  // put back where it was: nothing to record

    CWHEditRecorder* record = BeginEdit(alongI ? EditILineMove : EditJLineMove);
    if (!record)
        return false;
    (alongI ? record->m_lineI : record->m_lineJ) = moved;
    (alongI ? record->m_lineJ : record->m_lineI) = inserted;
    // For a line move this is no K index but the first changed line, where ReplayLineMove starts
    // writing the nodes.
    record->m_lineK = first;
    record->m_nodeIndex = nearest;
    record->m_ratio = ratio;
    record->m_xBefore = from[0];
    record->m_yBefore = from[1];
    record->m_zBefore = from[2];
    record->m_xAfter = to[0];
    record->m_yAfter = to[1];
    record->m_zAfter = to[2];
    KeepMeshLines(*mesh, before.data(), alongI, first, last, record->m_nodesBefore);
    KeepMeshLines(*mesh, mesh->GetNodes(), alongI, first, last, record->m_nodesAfter);

    CWHFieldSet* fields = Fields();
    const int low = std::min(moved, inserted), high = std::max(moved, inserted);
    record->m_fieldSetBefore = KeepFieldLines(fields, alongI, low, high, I, J);
    if (fields)
        ForEachFieldColumn(*fields, [&](const std::wstring& name, int, CWHScalarField& f) {
            if (!FollowsMesh(name, f, I, J))
                return;
            // Deleting comes first, since the element index counts the lines without the moved
            // one.
            alongI ? f.DeleteILine(moved) : f.DeleteJLine(moved);
            alongI ? f.InsertILine(element, ratio) : f.InsertJLine(element, ratio);
        });
    record->m_fieldSetAfter = KeepFieldLines(fields, alongI, low, high, I, J);
    EndEdit(false);
    return true;
}

bool CEditHistory::ReplayLineMove(CWHEditRecorder& record, bool forward)
{
    CWHStructuredMesh* mesh = Mesh();
    const bool alongI = record.GetKind() == EditILineMove;
    const int I = mesh->GetI(), J = mesh->GetJ();
    const int length = LineLength(*mesh, alongI);
    const std::vector<CWHMeshNode>& nodes = forward ? record.m_nodesAfter : record.m_nodesBefore;
    const int first = record.m_lineK;
    if (length <= 0 || nodes.empty() || nodes.size() % static_cast<std::size_t>(length) != 0 || first < 0 ||
        first + static_cast<int>(nodes.size()) / length > (alongI ? I : J) || mesh->GetNodeCount() < I * J)
        return false;
    std::size_t next = 0;
    for (int line = first; next < nodes.size(); ++line)
        for (int k = 0; k < length; ++k)
            mesh->SetNode(NodeOfLine(*mesh, alongI, line, k), nodes[next++]);
    // The elements are rebuilt once, after the last node is back in place.
    mesh->BuildElements();
    // The moved and the inserted line, whichever direction: the field lines lie between.
    PutFieldLines(Fields(), (forward ? record.m_fieldSetAfter : record.m_fieldSetBefore).get(), alongI,
                  std::min(record.m_lineI, record.m_lineJ), I, J);
    return true;
}

bool CEditHistory::MoveNode(const std::array<double, 3>& from, const std::array<double, 3>& to, bool nearestOfAll)
{
    CWHStructuredMesh* mesh = Mesh();
    if (!mesh || mesh->GetNodeCount() == 0)
        return false;
    // The flag only chooses the search; both leave their result as the mesh's nearest node.
    nearestOfAll ? mesh->FindNearestNode(from[0], from[1]) : mesh->LocatePoint(from[0], from[1]);
    const int index = mesh->GetNearestNode();
    const CWHMeshNode* node = mesh->GetNode(index);
    if (!node)
        return false;
    // The edit is opened only once a node is found, so a miss leaves nothing in the history.
    CWHEditRecorder* record = BeginEdit(EditNodeMove);
    if (!record)
        return false;
    record->m_nodeIndex = index;
    record->m_xBefore = node->m_x;
    record->m_yBefore = node->m_y;
    record->m_zBefore = node->m_z;
    // The node the record names is the one moved, whichever search found it.
    mesh->SetNodeXY(index, to[0], to[1]);
    // Fetched again so that the record holds what the mesh stored; z is the node's own, as only x
    // and y of the target are passed on.
    node = mesh->GetNode(index);
    record->m_xAfter = node->m_x;
    record->m_yAfter = node->m_y;
    record->m_zAfter = node->m_z;
    EndEdit(false);
    return true;
}
