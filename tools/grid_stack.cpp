/*
 * Carries one inserted or deleted grid line or level through a 3D case: the case mesh, the level
 * meshes, the sections of both vertical families, and their fields. Edit and PutBack share one
 * path: range check, Damage, Gather for the pointers, Members for a fixed order, one line changed
 * in each member, then one whole mesh added to or removed from the renumbered family. Edit writes
 * what an undo needs into the CWHEditRecorder, and PutBack reads it back by the same member order
 * and key prefixes, so the two must change together. Nothing here updates m_counts, so after a
 * done change this object's counts no longer fit the meshes and Damage refuses a further edit.
 */
#include "tools/grid_stack.h"

#include <algorithm>
#include <cwctype>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "datastore/data_set.h"
#include "datastore/edit_record.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "platform/message_text.h"
#include "tools/grid_line_access.h"

using namespace grid_stack;
using grid_line::CopyFieldLine;
using grid_line::FieldIndex;
using grid_line::FieldLineLength;
using grid_line::HoldsLine;
using grid_line::LineCount;
using grid_line::LineLength;
using grid_line::NodeOfLine;

namespace {

// Indexed by family number, like kTag, so both tables must stay in the order of kLevels, kAlongI
// and kAlongJ.
const wchar_t* const kMeshPrefix[3] = {L"Mesh_IJ_", L"Mesh_JK_", L"Mesh_KI_"};
// Each tag is four characters long, a length SplitSectionName relies on when it cuts the name.
const wchar_t* const kTag[3] = {L"_IJ_", L"_JK_", L"_KI_"};
const wchar_t* const kBedLevel = L"3D Bed Level";

// Keys of the kept series in a record's field set.
const std::wstring kLineKey = L"line\t";    // + field name [+ "\t" + component]: a deleted line
const std::wstring kWholeKey = L"whole\t";  // + field name [+ "\t" + component]: a discarded field
const std::wstring kVectorKey = L"vector\t";  // + field name: a discarded vector, its component count long
// The whole bed-level field before a level deletion. A level insertion keeps none, because taking
// the level out again reverses the arithmetic exactly.
const std::wstring kBedKey = L"bed";
const std::wstring kPlaneKey = L"plane";  // the index of a discarded section's plane

// A scalar passes c = -1 and gets no suffix: "line", tab, "Depth". Component 1 of a vector gets
// "line", tab, "Velocity", tab, "1". PutBack tells the two apart by that second tab.
std::wstring ComponentKey(const std::wstring& prefix, const std::wstring& name, int c)
{
    return c < 0 ? prefix + name : prefix + name + L"\t" + std::to_wstring(c);
}

// One mesh or field that an edit changes by one line, along its first index or its second.
struct MeshMember {
    CWHStructuredMesh* mesh;
    bool first;
};
// One of scalar and vector is set and the other is null; the helpers below test scalar and
// otherwise use vector unchecked.
struct FieldMember {
    CWHScalarField* scalar;
    CWHVectorField* vector;
    bool first;
};

// The fields of one level or section.
struct SectionFields {
    std::vector<CWHScalarField*> scalars;
    std::vector<CWHVectorField*> vectors;
};

void DropCopies(CWHScalarField& f) { f.DropWorkingCopy(); }
void DropCopies(CWHVectorField& v)
{
    for (int c = 0; c < v.GetComponentCount(); ++c)
        v.GetComponentAt(c)->DropWorkingCopy();
}

// Every scalar field, or every component of a vector field, with its key suffix.
template <class Op>
void ForEachColumn(const FieldMember& m, Op op)
{
    // The -1 is what ComponentKey takes as "no component". Vector components are reported under
    // the vector's name, so their keys do not depend on the component names.
    if (m.scalar) {
        op(m.scalar->Name(), -1, *m.scalar);
        return;
    }
    for (int c = 0; c < m.vector->GetComponentCount(); ++c)
        op(m.vector->GetName(), c, *m.vector->GetComponentAt(c));
}

// The mesh's insertion takes no arguments but works from its pick state, so element and ratio must
// be put there first. The values for the other direction are passed through unchanged. The new
// line gets index element + 1.
void MeshInsert(CWHStructuredMesh& m, bool first, int element, double ratio)
{
    if (first)
        m.SetPickState(m.GetNearestI(), m.GetNearestJ(), m.GetNearestNode(), -1, element, m.GetElementJ(), ratio,
                       m.GetFractionJ());
    else
        m.SetPickState(m.GetNearestI(), m.GetNearestJ(), m.GetNearestNode(), -1, m.GetElementI(), element,
                       m.GetFractionI(), ratio);
    first ? m.InsertILine() : m.InsertJLine();
    m.DropWorkingCopy();
}

// The deletion takes the nearest line of the pick state, so the line to go is set as the nearest
// one in its direction while the other direction keeps its own.
void MeshDelete(CWHStructuredMesh& m, bool first, int line)
{
    m.SetPickState(first ? line : m.GetNearestI(), first ? m.GetNearestJ() : line, m.GetNearestNode(), -1,
                   m.GetElementI(), m.GetElementJ(), m.GetFractionI(), m.GetFractionJ());
    first ? m.DeleteILine() : m.DeleteJLine();
    m.DropWorkingCopy();
}

void FieldInsert(const FieldMember& m, int element, double ratio)
{
    if (m.scalar) {
        m.first ? m.scalar->InsertILine(element, ratio) : m.scalar->InsertJLine(element, ratio);
        DropCopies(*m.scalar);
    } else {
        m.first ? m.vector->InsertILine(element, ratio) : m.vector->InsertJLine(element, ratio);
        DropCopies(*m.vector);
    }
}

void FieldDelete(const FieldMember& m, int line)
{
    if (m.scalar) {
        m.first ? m.scalar->DeleteILine(line) : m.scalar->DeleteJLine(line);
        DropCopies(*m.scalar);
    } else {
        m.first ? m.vector->DeleteILine(line) : m.vector->DeleteJLine(line);
        DropCopies(*m.vector);
    }
}

// The before-state index of a node of the after-state, or -1 for a node of the new line.
int BeforeIndex(int afterIndex, int afterI, int beforeI, bool first, bool inserted, int line)
{
    int i = afterIndex % afterI, j = afterIndex / afterI;
    int& along = first ? i : j;
    if (inserted) {
        if (along == line + 1)
            return -1;
        if (along > line + 1)
            --along;
    } else if (along >= line) {
        ++along;
    }
    return i + beforeI * j;
}

// The node types of a mesh, to see afterwards which ones the cell rebuild changed.
std::vector<int> TypesOf(const CWHStructuredMesh& m)
{
    std::vector<int> types(static_cast<std::size_t>(m.GetNodeCount()));
    for (int k = 0; k < m.GetNodeCount(); ++k)
        types[static_cast<std::size_t>(k)] = m.GetNode(k)->m_type;
    return types;
}

// Triples (member, node index before the edit, its type then) of every node whose type
// the edit changed.
void KeepTypeChanges(const std::vector<int>& before, int beforeI, const CWHStructuredMesh& after, bool first,
                     bool inserted, int line, int member, std::vector<double>& out)
{
    // Nodes of a deleted line have no counterpart in the after-state and so get no triple; their
    // types travel with the nodes in m_nodesBefore.
    const int afterI = after.GetI();
    if (afterI <= 0 || beforeI <= 0)
        return;
    const int n = std::min(after.GetNodeCount(), after.GetI() * after.GetJ());
    for (int k = 0; k < n; ++k) {
        const int b = BeforeIndex(k, afterI, beforeI, first, inserted, line);
        if (b < 0 || b >= static_cast<int>(before.size()))
            continue;
        const int type = before[static_cast<std::size_t>(b)];
        if (after.GetNode(k)->m_type != type) {
            // The member number is the position in the list Members builds, so a triple has
            // meaning only while that order is the same at undo.
            out.push_back(member);
            out.push_back(b);
            out.push_back(type);
        }
    }
}

// Sets the kept types back and rebuilds the cells of the meshes they belong to, or of
// every member mesh.
void RestoreTypes(const std::vector<MeshMember>& meshes, const std::vector<double>& triples, bool rebuildAll)
{
    // The triples hold node indices from before the edit, so the meshes must already have their
    // old size here. With rebuildAll false, a mesh gets its cells rebuilt only if a type was set
    // back in it; PutBack passes true because it has also overwritten nodes.
    std::vector<bool> touched(meshes.size(), rebuildAll);
    for (std::size_t t = 0; t + 2 < triples.size(); t += 3) {
        const auto member = static_cast<std::size_t>(triples[t]);
        if (member >= meshes.size())
            continue;
        meshes[member].mesh->SetNodeType(static_cast<int>(triples[t + 1]), static_cast<int>(triples[t + 2]));
        touched[member] = true;
    }
    for (std::size_t m = 0; m < meshes.size(); ++m)
        if (touched[m])
            meshes[m].mesh->BuildElements();
}

// A field's whole state into a series of the kept set, and back.
void KeepWhole(CWHFieldSet& kept, const std::wstring& key, const CWHScalarField& f)
{
    // The field's id becomes the id of the series, from which PutBack gives it to the recreated
    // field.
    CWHScalarField* s = kept.AddScalarSeries(key, f.GetId(), f.GetValueCount());
    if (!s)
        return;
    std::copy(f.Values().begin(), f.Values().end(), s->GetValues());
    s->m_dataMin = f.m_dataMin;
    s->m_dataMax = f.m_dataMax;
    s->m_displayMin = f.m_displayMin;
    s->m_displayMax = f.m_displayMax;
    s->m_cumulativeMin = f.m_cumulativeMin;
    s->m_cumulativeMax = f.m_cumulativeMax;
    s->m_fixedRange = f.m_fixedRange;
    s->m_time = f.m_time;
    // The series' own dimensions are those of a series: the field's go into the label.
    s->SetLabel(f.GetName() + L"\t" + f.GetLabel() + L"\t" + std::to_wstring(f.GetI()) + L"\t" +
                std::to_wstring(f.GetJ()) + L"\t" + std::to_wstring(f.GetK()));
}

void RestoreState(const CWHScalarField& s, CWHScalarField& f)
{
    // Values are copied only between equal counts, since a plain copy into a shorter field would
    // run past its end. The ranges and the time are taken over in either case.
    if (s.GetValueCount() == f.GetValueCount() && s.GetValues())
        std::copy(s.Values().begin(), s.Values().end(), f.GetValues());
    f.m_dataMin = s.m_dataMin;
    f.m_dataMax = s.m_dataMax;
    f.m_displayMin = s.m_displayMin;
    f.m_displayMax = s.m_displayMax;
    f.m_cumulativeMin = s.m_cumulativeMin;
    f.m_cumulativeMax = s.m_cumulativeMax;
    f.m_fixedRange = s.m_fixedRange;
    f.m_time = s.m_time;
}

// The name, label and I, J, K that KeepWhole put into the label.
struct KeptShape {
    // An empty name marks a label that could not be split. K is kept as the field reported it, so
    // callers raise it to at least 1.
    std::wstring name, label;
    int I = 0, J = 0, K = 0;
};
KeptShape ShapeOf(const CWHScalarField& s)
{
    // Splits at tabs: "Depth", "m", "20", "30", "1" gives name Depth, label m and 20 x 30 x 1. Any
    // number of parts other than five returns the empty shape before std::stoi is reached.
    KeptShape shape;
    std::vector<std::wstring> parts;
    std::wstring text = s.GetLabel();
    std::size_t at = 0;
    for (;;) {
        const std::size_t tab = text.find(L'\t', at);
        parts.push_back(text.substr(at, tab == std::wstring::npos ? std::wstring::npos : tab - at));
        if (tab == std::wstring::npos)
            break;
        at = tab + 1;
    }
    if (parts.size() != 5)
        return shape;
    shape.name = parts[0];
    shape.label = parts[1];
    shape.I = std::stoi(parts[2]);
    shape.J = std::stoi(parts[3]);
    shape.K = std::stoi(parts[4]);
    return shape;
}

CWHMeshNode Between(const CWHMeshNode& a, const CWHMeshNode& b, double f)
{
    // Starts as a full copy of a, so the type and whatever else a node holds come from a and only
    // the coordinates are interpolated. With f = 0.25, x values 10 and 14 give 11.
    CWHMeshNode n = a;
    n.m_x = a.m_x + f * (b.m_x - a.m_x);
    n.m_y = a.m_y + f * (b.m_y - a.m_y);
    n.m_z = a.m_z + f * (b.m_z - a.m_z);
    return n;
}

void SetRangesToValues(CWHScalarField& f)
{
    double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
    for (double v : f.Values()) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Without values, lo and hi still hold their extreme starting values, which must not become a
    // range.
    if (f.Values().empty())
        return;
    f.SetDataRange(lo, hi);
    f.SetDisplayRange(lo, hi);
}

}

namespace grid_stack {

std::wstring MeshName(int family, int n)
{
    return kMeshPrefix[family] + std::to_wstring(n);
}

const wchar_t* FamilyTag(int family)
{
    return kTag[family];
}

// "Velocity_JK_12" gives base "Velocity", the JK family and number 12. The outputs are written
// only on success, so a caller that ignores the result must set them beforehand.
bool SplitSectionName(const std::wstring& name, std::wstring& base, int& family, int& number)
{
    std::size_t digits = name.size();
    while (digits > 0 && std::iswdigit(name[digits - 1]))
        --digits;
    // Refuses a name without trailing digits, one too short to hold a tag before them, and one
    // with more than nine digits; nine digits still fit an int, so std::stoi below cannot
    // overflow.
    if (digits == name.size() || digits < 4 || name.size() - digits > 9)
        return false;
    for (int f = 0; f < 3; ++f)
        if (name.compare(digits - 4, 4, kTag[f]) == 0) {
            base = name.substr(0, digits - 4);
            family = f;
            number = std::stoi(name.substr(digits));
            return true;
        }
    return false;
}

int SectionFieldId(const std::wstring& base, int n)
{
    // Section 0 of this quantity gets -1 and section 3 gets -4, while other fields use the plain
    // number. Renumber and the insertion both go through here, so ids stay in step with names.
    return base == L"Initial Bed Elevation" ? -(n + 1) : n;
}

// Must be called after the deletion has been recorded, because Edit replaces m_fieldSetBefore with
// a new set and would lose an index stored earlier. Passing kNoPlane removes a stored index.
void KeepDiscardedPlane(CWHEditRecorder& record, int index)
{
    if (index == kNoPlane) {
        if (record.m_fieldSetBefore)
            record.m_fieldSetBefore->RemoveScalarField(kPlaneKey);
        return;
    }
    if (!record.m_fieldSetBefore)
        record.m_fieldSetBefore = std::make_unique<CWHFieldSet>();
    if (CWHScalarField* s = record.m_fieldSetBefore->AddScalarSeries(kPlaneKey, 0, 1))
        s->SetValue(0, index);
}

// A record without a field set, without the series, or with a series of another length counts as
// having no plane.
int DiscardedPlaneOf(const CWHEditRecorder& record)
{
    const CWHScalarField* s = record.m_fieldSetBefore ? record.m_fieldSetBefore->GetScalarField(kPlaneKey) : nullptr;
    return s && s->GetValueCount() == 1 ? static_cast<int>(s->GetValue(0)) : kNoPlane;
}

}

// The meshes and fields of the stack as one edit sees them.
struct CGridStack::Parts {
    // Non-owning pointers, good for a single edit: adding, removing or renumbering sections makes
    // the lists out of date.
    CWHStructuredMesh* caseMesh = nullptr;
    std::vector<CWHStructuredMesh*> meshes[3];
    std::vector<SectionFields> fields[3];
    SectionFields horizontal;
};

CGridStack::Parts CGridStack::Gather()
{
    Parts parts;
    parts.caseMesh = m_data.GetStructuredMesh(m_projectKey);
    for (int f = 0; f < 3; ++f) {
        // A mesh that is not found goes in as null. Edit and PutBack therefore run Damage first,
        // which establishes that every one of these meshes exists.
        for (int n = 0; n < FamilyCount(f); ++n)
            parts.meshes[f].push_back(m_data.GetStructuredMesh(MeshName(f, n)));
        parts.fields[f].resize(static_cast<std::size_t>(FamilyCount(f)));
    }
    CWHFieldSet* fieldSet = m_data.GetFieldSet(m_projectKey);
    // Without a field set the lists stay empty at their full size, so an edit then changes meshes
    // alone.
    if (!fieldSet)
        return parts;
    const int I = m_counts.I, J = m_counts.J;
    // A section field of a number beyond its family's count belongs to nothing.
    auto section = [&](const std::wstring& name) -> SectionFields* {
        std::wstring base;
        int family = 0, number = 0;
        if (!SplitSectionName(name, base, family, number))
            return &parts.horizontal;
        return number < FamilyCount(family) ? &parts.fields[family][static_cast<std::size_t>(number)] : nullptr;
    };
    for (CWHScalarField* f : fieldSet->ScalarIndex()) {
        SectionFields* into = f ? section(f->Name()) : nullptr;
        if (into == &parts.horizontal &&
            !(f->GetI() == I && f->GetJ() == J &&
              static_cast<long long>(I) * J * std::max(1, f->GetK()) == f->GetValueCount()))
            continue;
        if (into)
            into->scalars.push_back(f);
    }
    for (CWHVectorField* v : fieldSet->VectorIndex()) {
        SectionFields* into = v ? section(v->GetName()) : nullptr;
        // A vector is tested by its layout and needs at least one component; its value counts are
        // not compared here.
        if (into == &parts.horizontal && !(v->GetI() == I && v->GetJ() == J && v->GetComponentCount() > 0))
            continue;
        if (into)
            into->vectors.push_back(v);
    }
    return parts;
}

CGridStack::CGridStack(CWHDataSet& data, std::wstring projectKey, Counts counts)
    : m_data(data), m_projectKey(std::move(projectKey)), m_counts(counts)
{
}

int CGridStack::FamilyCount(int family) const
{
    return family == kLevels ? m_counts.levels : family == kAlongI ? m_counts.I : m_counts.J;
}

// Returns an empty string when counts and meshes agree, otherwise a message naming the first
// mismatch. Edit and PutBack test only whether it is empty, so a caller that wants to show the
// text has to ask for it itself.
std::wstring CGridStack::Damage()
{
    const int L = m_counts.levels, I = m_counts.I, J = m_counts.J;
    auto fits = [](CWHStructuredMesh* m, int a, int b) {
        return m && m->GetI() == a && m->GetJ() == b && m->GetNodeCount() >= a * b;
    };
    std::wstring bad;
    if (L < 2 || I < 2 || J < 2)
        bad = L"the counts";
    else if (!fits(m_data.GetStructuredMesh(m_projectKey), I, J))
        bad = m_projectKey;
    for (int f = 0; f < 3 && bad.empty(); ++f) {
        // Both section families run over levels first. For 5 levels of 20 x 30 nodes the level
        // meshes are 20 x 30, the kAlongI sections 5 x 30 and the kAlongJ sections 5 x 20.
        const int a = f == kLevels ? I : L, b = f == kAlongJ ? I : J;
        for (int n = 0; n < FamilyCount(f) && bad.empty(); ++n)
            if (!fits(m_data.GetStructuredMesh(MeshName(f, n)), a, b))
                bad = MeshName(f, n);
    }
    if (bad.empty())
        return {};
    return L"The 3D mesh of this case does not match its " + orva::CountText(L, L"level", L"levels") + L" and " +
           std::to_wstring(I) + L" x " + std::to_wstring(J) + L" nodes (" + bad + L"); the edit is not made.";
}

// The new line lies in cell element, at the share ratio of the way from line element to line
// element + 1, and takes the index element + 1. A null keep makes the edit without recording
// anything.
Change CGridStack::InsertLine(bool alongI, int element, double ratio, CWHEditRecorder* keep)
{
    return Edit(alongI ? Op::AlongI : Op::AlongJ, true, element, ratio, keep, nullptr);
}

Change CGridStack::DeleteLine(bool alongI, int line, CWHEditRecorder* keep)
{
    return Edit(alongI ? Op::AlongI : Op::AlongJ, false, line, 0.0, keep, nullptr);
}

// An insertion in cell element made line element + 1, so that is the one to delete. The record
// goes in as typesBefore rather than keep: its node types are read back and its contents stay
// untouched.
Change CGridStack::TakeOutInsertedLine(bool alongI, int element, const CWHEditRecorder& kept)
{
    return Edit(alongI ? Op::AlongI : Op::AlongJ, false, element + 1, 0.0, nullptr, &kept);
}

Change CGridStack::PutLineBack(bool alongI, int line, const CWHEditRecorder& kept)
{
    return PutBack(alongI ? Op::AlongI : Op::AlongJ, line, kept);
}

Change CGridStack::InsertLevel(int k, double ratio, CWHEditRecorder* keep)
{
    // Beyond 1 the new level would lie past level k + 1 and the order of the levels would break,
    // so the request returns a default Change and touches nothing.
    if (ratio > 1)
        return Change{};
    return Edit(Op::Levels, true, k, ratio, keep, nullptr);
}

Change CGridStack::DeleteLevel(int k, CWHEditRecorder* keep)
{
    return Edit(Op::Levels, false, k, 0.0, keep, nullptr);
}

Change CGridStack::TakeOutInsertedLevel(int k, const CWHEditRecorder& kept)
{
    // The inserted level stands at k + 1, as with lines.
    return Edit(Op::Levels, false, k + 1, 0.0, nullptr, &kept);
}

Change CGridStack::PutLevelBack(int k, const CWHEditRecorder& kept)
{
    return PutBack(Op::Levels, k, kept);
}

namespace {

// The family an operation adds to or discards from, and whether its members are changed
// along their first index.
int RenumberedFamily(int op)  // 0 along I, 1 along J, 2 levels
{
    // The family that gains or loses a whole section. Its other meshes keep their size, which is
    // why Members leaves this family out.
    return op == 0 ? kAlongI : op == 1 ? kAlongJ : kLevels;
}

}

// The members of an edit (meshes and fields changed by one line) in a fixed order, which
// the undo finds again: the case mesh, the levels, then the sections across.
static void Members(int op, CWHStructuredMesh* caseMesh, std::vector<CWHStructuredMesh*> (&meshes)[3],
                    std::vector<SectionFields> (&fields)[3], const SectionFields& horizontal,
                    std::vector<MeshMember>& meshOut, std::vector<FieldMember>& fieldOut)
{
    auto addFamily = [&](int family, bool first) {
        for (CWHStructuredMesh* m : meshes[family])
            meshOut.push_back({m, first});
        for (const SectionFields& s : fields[family]) {
            for (CWHScalarField* f : s.scalars)
                fieldOut.push_back({f, nullptr, first});
            for (CWHVectorField* v : s.vectors)
                fieldOut.push_back({nullptr, v, first});
        }
    };
    // A level edit adds a row to or takes one from every vertical section, and levels are the
    // first index in both families. The case mesh and the horizontal fields have no level index
    // and are not members.
    if (op == 2) {
        addFamily(kAlongI, true);
        addFamily(kAlongJ, true);
        return;
    }
    const bool first = op == 0;
    meshOut.push_back({caseMesh, first});
    for (CWHScalarField* f : horizontal.scalars)
        fieldOut.push_back({f, nullptr, first});
    for (CWHVectorField* v : horizontal.vectors)
        fieldOut.push_back({nullptr, v, first});
    addFamily(kLevels, first);
    // Across I lines the KI sections hold I along their second index, and across J lines
    // the JK sections hold J there.
    addFamily(op == 0 ? kAlongJ : kAlongI, false);
}

namespace {

// Renames sections n in [from, count) of a family to n + delta, meshes and fields.
void Renumber(CWHFieldSet* fields, std::vector<CWHStructuredMesh*>& meshes, std::vector<SectionFields>& sections,
              int family, int from, int delta)
{
    // The renames are collected and handed over in one call: moving up by 1 one at a time would
    // name section 3 as 4 while the old 4 still had that name.
    std::vector<CWHFieldSet::Rename<CWHScalarField>> scalars;
    std::vector<CWHFieldSet::Rename<CWHVectorField>> vectors;
    // The meshes are renamed in place, so two can share a name until the loop ends and no lookup
    // by name may happen inside it. A start at or past the end of the list renames nothing, as
    // when the last section was the one discarded.
    for (int n = std::max(from, 0); n < static_cast<int>(meshes.size()); ++n) {
        CWHStructuredMesh* m = meshes[static_cast<std::size_t>(n)];
        m->SetName(MeshName(family, n + delta));
        m->SetId(m->GetId() + delta);
        if (static_cast<std::size_t>(n) >= sections.size())
            continue;
        for (CWHScalarField* f : sections[static_cast<std::size_t>(n)].scalars) {
            std::wstring base;
            int fam = 0, number = 0;
            // The result needs no test: Gather put the field into this list because the same split
            // had succeeded.
            SplitSectionName(f->Name(), base, fam, number);
            scalars.push_back({f, base + kTag[family] + std::to_wstring(n + delta), SectionFieldId(base, n + delta)});
        }
        for (CWHVectorField* v : sections[static_cast<std::size_t>(n)].vectors) {
            std::wstring base;
            int fam = 0, number = 0;
            SplitSectionName(v->GetName(), base, fam, number);
            vectors.push_back({v, base + kTag[family] + std::to_wstring(n + delta), n + delta});
        }
    }
    if (fields)
        fields->RenameFields(scalars, vectors);
}

// Names a quantity independently of its section number, so it gives the same answer before and
// after Renumber. A name without a section suffix gives an empty string.
std::wstring BaseOf(const std::wstring& name)
{
    std::wstring base;
    int family = 0, number = 0;
    SplitSectionName(name, base, family, number);
    return base;
}

}

// For an insertion, line is the lower of the two neighbours; for a deletion it is the line itself.
// keep asks for a record, while typesBefore marks the undo of an insertion. All early returns come
// before the first modification, so a Change that is not done means an untouched case.
Change CGridStack::Edit(Op operation, bool insert, int line, double ratio, CWHEditRecorder* keep,
                        const CWHEditRecorder* typesBefore)
{
    const int op = operation == Op::AlongI ? 0 : operation == Op::AlongJ ? 1 : 2;
    const int family = RenumberedFamily(op);
    const int count = FamilyCount(family);
    Change change;
    change.family = family;
    change.inserted = insert;
    change.line = line;
    // True for a plain deletion, false when an inserted line is being taken out again.
    change.repointSlots = !insert && !typesBefore;
    change.before = m_counts;
    // An insertion lies between two lines; a deletion leaves two at least.
    if (insert ? (line < 0 || line > count - 2) : (line < 0 || line >= count || count < 3))
        return change;
    if (!Damage().empty())
        return change;
    CWHFieldSet* fieldSet = m_data.GetFieldSet(m_projectKey);

    Parts parts = Gather();
    std::vector<MeshMember> meshes;
    std::vector<FieldMember> fields;
    Members(op, parts.caseMesh, parts.meshes, parts.fields, parts.horizontal, meshes, fields);

    // Whatever the record held is dropped, so recording again on a replay cannot mix old and new
    // entries.
    if (keep) {
        keep->m_valuesBefore.clear();
        keep->m_nodesBefore.clear();
        keep->m_nodesAfter.clear();
        keep->m_fieldSetBefore = std::make_unique<CWHFieldSet>();
    }
    CWHFieldSet* kept = keep ? keep->m_fieldSetBefore.get() : nullptr;

    // The bed levels of a level edit: every node whose level (from 1) lies above the
    // changed level moves with it.
    CWHScalarField* bed = op == 2 && fieldSet ? fieldSet->GetScalarField(kBedLevel) : nullptr;
    if (bed && kept && !insert)
        KeepWhole(*kept, kBedKey, *bed);

    // The members, one line each.
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        CWHStructuredMesh& mesh = *meshes[m].mesh;
        const bool first = meshes[m].first;
        // Taken before the line changes, together with the old width, since both are needed to
        // match nodes afterwards.
        const std::vector<int> types = keep ? TypesOf(mesh) : std::vector<int>();
        const int beforeI = mesh.GetI();
        if (insert) {
            MeshInsert(mesh, first, line, ratio);
        } else {
            // Read before MeshDelete, which moves the following lines up. The nodes of all members
            // go one after another into a single list without markers; PutBack splits it by the
            // member order and each mesh's line length.
            if (keep)
                for (int k = 0; k < LineLength(mesh, first); ++k)
                    keep->m_nodesBefore.push_back(*mesh.GetNode(NodeOfLine(mesh, first, line, k)));
            MeshDelete(mesh, first, line);
        }
        if (keep)
            KeepTypeChanges(types, beforeI, mesh, first, insert, line, static_cast<int>(m), keep->m_valuesBefore);
    }
    for (const FieldMember& m : fields) {
        if (insert) {
            FieldInsert(m, line, ratio);
            continue;
        }
        // Only a deletion stores field lines, each as a series of its own; an inserted line holds
        // interpolated values and needs no record.
        if (kept)
            ForEachColumn(m, [&](const std::wstring& name, int c, CWHScalarField& f) {
                if (!HoldsLine(f, m.first, line))
                    return;
                const int n = FieldLineLength(f, m.first);
                CWHScalarField* s = kept->AddScalarSeries(ComponentKey(kLineKey, name, c), c, n);
                if (!s)
                    return;
                double* out = s->GetValues();
                for (int k = 0; k < n; ++k)
                    out[k] = f.GetValue(FieldIndex(f, m.first, line, k));
            });
        FieldDelete(m, line);
    }
    // With the inserted line gone the meshes have their old node numbering again, which the
    // triples refer to.
    if (typesBefore)
        RestoreTypes(meshes, typesBefore->m_valuesBefore, false);

    if (bed) {
        double* values = bed->GetValues();
        for (int n = 0; n < bed->GetValueCount(); ++n) {
            const int level = static_cast<int>(values[n]);
            if (level - 1 >= line)
                bed->SetValue(n, insert ? level + 1 : level - 1);
        }
    }

    // The renumbered family: a new section between two, or one discarded.
    std::vector<CWHStructuredMesh*>& sections = parts.meshes[family];
    std::vector<SectionFields>& sectionFields = parts.fields[family];
    if (insert) {
        // The range check limited line to count - 2, so the section at line + 1 exists.
        CWHStructuredMesh* a = sections[static_cast<std::size_t>(line)];
        CWHStructuredMesh* b = sections[static_cast<std::size_t>(line) + 1];
        // The pointer lists are copied, and the pointers themselves are used again after the
        // renumbering and while fields are being added, so the field set must keep existing fields
        // at their addresses.
        const SectionFields from = sectionFields[static_cast<std::size_t>(line)];
        const SectionFields to = sectionFields[static_cast<std::size_t>(line) + 1];
        // Must come before the new mesh and fields are added, because it frees the number line + 1
        // for them.
        Renumber(fieldSet, sections, sectionFields, family, line + 1, 1);
        const int n = line + 1;
        m_data.AddStructuredMesh(MeshName(family, n), n, a->GetI(), a->GetJ(), 1);
        if (CWHStructuredMesh* made = m_data.GetStructuredMesh(MeshName(family, n))) {
            CWHMeshNode* out = made->GetNodesForWrite();
            const int nodes = std::min({made->GetNodeCount(), a->GetNodeCount(), b->GetNodeCount()});
            for (int k = 0; k < nodes; ++k)
                out[k] = Between(*a->GetNode(k), *b->GetNode(k), ratio);
            made->NodesChanged();
            made->BuildElements();
        }
        if (fieldSet) {
            // Pairs the fields of the two neighbours by quantity, as their full names differ in
            // the section number.
            std::map<std::wstring, CWHScalarField*> otherScalars;
            std::map<std::wstring, CWHVectorField*> otherVectors;
            for (CWHScalarField* f : to.scalars)
                otherScalars[BaseOf(f->Name())] = f;
            for (CWHVectorField* v : to.vectors)
                otherVectors[BaseOf(v->GetName())] = v;
            auto interpolate = [&](const CWHScalarField& s, const CWHScalarField* t, CWHScalarField& out) {
                // Without a partner of the same length the values of the section at line are
                // copied as they are.
                const bool pair = t && t->GetValueCount() == s.GetValueCount();
                double* v = out.GetValues();
                for (int k = 0; k < out.GetValueCount() && k < s.GetValueCount(); ++k)
                    v[k] = pair ? s.GetValue(k) + ratio * (t->GetValue(k) - s.GetValue(k)) : s.GetValue(k);
                SetRangesToValues(out);
            };
            for (CWHScalarField* s : from.scalars) {
                const std::wstring base = BaseOf(s->Name());
                CWHScalarField* made = fieldSet->AddScalarField(base + kTag[family] + std::to_wstring(n),
                                                                SectionFieldId(base, n), s->GetI(), s->GetJ(),
                                                                std::max(1, s->GetK()));
                auto t = otherScalars.find(base);
                if (made)
                    interpolate(*s, t == otherScalars.end() ? nullptr : t->second, *made);
            }
            for (CWHVectorField* s : from.vectors) {
                const std::wstring base = BaseOf(s->GetName());
                CWHVectorField* made = fieldSet->AddVectorField(base + kTag[family] + std::to_wstring(n), n,
                                                                s->GetComponentCount(), s->GetI(), s->GetJ(),
                                                                std::max(1, s->GetK()));
                if (!made)
                    continue;
                auto t = otherVectors.find(base);
                for (int c = 0; c < s->GetComponentCount(); ++c) {
                    CWHScalarField* component = made->GetComponentAt(c);
                    // Component names carry over from the neighbouring section, since
                    // AddVectorField is given only the vector's name.
                    component->SetName(s->GetComponentAt(c)->GetName());
                    interpolate(*s->GetComponentAt(c),
                                t == otherVectors.end() ? nullptr : t->second->GetComponentAt(c), *component);
                }
            }
        }
    } else {
        CWHStructuredMesh* gone = sections[static_cast<std::size_t>(line)];
        const SectionFields goneFields = sectionFields[static_cast<std::size_t>(line)];
        // For a deletion m_nodesAfter holds the nodes of the discarded section, not those of an
        // after-state; PutBack reads them from there.
        if (keep)
            keep->m_nodesAfter.assign(gone->GetNodes(), gone->GetNodes() + gone->GetNodeCount());
        for (CWHScalarField* f : goneFields.scalars) {
            if (kept)
                KeepWhole(*kept, ComponentKey(kWholeKey, f->Name(), -1), *f);
            // Copied first, so that the name passed on does not belong to the field being removed.
            const std::wstring name = f->Name();
            fieldSet->RemoveScalarField(name);
        }
        for (CWHVectorField* v : goneFields.vectors) {
            if (kept) {
                // The length of this series is the component count and its id the vector's id; its
                // values are not used.
                kept->AddScalarSeries(kVectorKey + v->GetName(), v->GetId(), v->GetComponentCount());
                for (int c = 0; c < v->GetComponentCount(); ++c)
                    KeepWhole(*kept, ComponentKey(kWholeKey, v->GetName(), c), *v->GetComponentAt(c));
            }
            const std::wstring name = v->GetName();
            fieldSet->RemoveVectorField(name);
        }
        // The section must be gone before the next one takes over its number. Its pointer still
        // stands in sections at index line, which Renumber does not touch because it starts at
        // line + 1.
        m_data.StructuredMeshes().Remove(gone);
        Renumber(fieldSet, sections, sectionFields, family, line + 1, -1);
    }
    change.done = true;
    return change;
}

Change CGridStack::PutBack(Op operation, int line, const CWHEditRecorder& kept)
{
    const int op = operation == Op::AlongI ? 0 : operation == Op::AlongJ ? 1 : 2;
    const int family = RenumberedFamily(op);
    const int count = FamilyCount(family);
    Change change;
    change.family = family;
    change.inserted = true;
    change.line = line - 1;  // the put-back section is line, as an insertion after line - 1 gives it
    change.before = m_counts;
    if (line < 0 || line > count || count < 2 || !kept.m_fieldSetBefore || !Damage().empty())
        return change;
    CWHFieldSet* fieldSet = m_data.GetFieldSet(m_projectKey);
    const CWHFieldSet& store = *kept.m_fieldSetBefore;
    change.keptPlane = DiscardedPlaneOf(kept);

    Parts parts = Gather();
    std::vector<MeshMember> meshes;
    std::vector<FieldMember> fields;
    Members(op, parts.caseMesh, parts.meshes, parts.fields, parts.horizontal, meshes, fields);

    // A new line at the index, then its neighbour copied where the insertion had to be
    // made beside it (the first and the last line have no cell on their outer side), then
    // the kept line written into it.
    auto placeFor = [](int lines, int at, int& element, double& ratio, int& copyFrom, int& copyTo) {
        // Insertions can only be made inside a cell, so the two ends need a detour. A copyFrom of
        // -1 means no copy is needed.
        copyFrom = copyTo = -1;
        if (at == 0) {
            element = 0, ratio = 0.0, copyFrom = 0, copyTo = 1;
        } else if (at == lines) {
            element = lines - 2, ratio = 1.0, copyFrom = lines, copyTo = lines - 1;
        } else {
            // The new line already gets the index at, and the ratio hardly matters because the
            // kept line is written over it.
            element = at - 1, ratio = 0.5;
        }
    };
    // Runs on through all meshes, because Edit stored their lines one after another in this same
    // member order.
    std::size_t node = 0;
    for (const MeshMember& m : meshes) {
        CWHStructuredMesh& mesh = *m.mesh;
        int element = 0, copyFrom = -1, copyTo = -1;
        double ratio = 0.5;
        placeFor(LineCount(mesh, m.first), line, element, ratio, copyFrom, copyTo);
        MeshInsert(mesh, m.first, element, ratio);
        const int length = LineLength(mesh, m.first);
        if (copyFrom >= 0)
            for (int k = 0; k < length; ++k)
                mesh.SetNode(NodeOfLine(mesh, m.first, copyTo, k), *mesh.GetNode(NodeOfLine(mesh, m.first, copyFrom, k)));
        for (int k = 0; k < length && node < kept.m_nodesBefore.size(); ++k, ++node)
            mesh.SetNode(NodeOfLine(mesh, m.first, line, k), kept.m_nodesBefore[node]);
    }
    for (const FieldMember& m : fields) {
        // The count is taken from the field itself before its insertion, as placeFor needs the
        // number of lines without the returning one.
        const int lines = m.scalar ? (m.first ? m.scalar->GetI() : m.scalar->GetJ())
                                   : (m.first ? m.vector->GetI() : m.vector->GetJ());
        int element = 0, copyFrom = -1, copyTo = -1;
        double ratio = 0.5;
        placeFor(lines, line, element, ratio, copyFrom, copyTo);
        FieldInsert(m, element, ratio);
        ForEachColumn(m, [&](const std::wstring& name, int c, CWHScalarField& f) {
            if (copyFrom >= 0)
                CopyFieldLine(f, f, m.first, copyFrom, copyTo);
            const CWHScalarField* s =
                const_cast<CWHFieldSet&>(store).GetScalarField(ComponentKey(kLineKey, name, c));
            // A field for which the record has no line, for instance one added after the deletion,
            // keeps its interpolated values.
            if (!s || !HoldsLine(f, m.first, line))
                return;
            double* values = f.GetValues();
            const int n = std::min(FieldLineLength(f, m.first), s->GetValueCount());
            for (int k = 0; k < n; ++k)
                values[FieldIndex(f, m.first, line, k)] = s->GetValue(k);
        });
    }
    // SetNode has replaced whole nodes since the insertion, so the cells of every member are
    // rebuilt even where no type is set back.
    RestoreTypes(meshes, kept.m_valuesBefore, true);

    if (op == 2 && fieldSet)
        if (CWHScalarField* bed = fieldSet->GetScalarField(kBedLevel))
            if (const CWHScalarField* s = const_cast<CWHFieldSet&>(store).GetScalarField(kBedKey))
                RestoreState(*s, *bed);

    // The discarded section, as it was.
    std::vector<CWHStructuredMesh*>& sections = parts.meshes[family];
    std::vector<SectionFields>& sectionFields = parts.fields[family];
    // Opens the number line by moving the sections from there up by 1; if the last section is the
    // one returning, none has to move.
    Renumber(fieldSet, sections, sectionFields, family, line, 1);
    // The size of a section in this family, by the same rule as in Damage. m_counts still lacks
    // the returning line, but that line does not run along either index of these meshes.
    const int a = family == kLevels ? m_counts.I : m_counts.levels;
    const int b = family == kAlongJ ? m_counts.I : m_counts.J;
    m_data.AddStructuredMesh(MeshName(family, line), line, a, b, 1);
    if (CWHStructuredMesh* made = m_data.GetStructuredMesh(MeshName(family, line))) {
        // The kept nodes are used only when they fill the section exactly, since SetNodes is told
        // to read a * b of them.
        if (static_cast<int>(kept.m_nodesAfter.size()) == a * b)
            made->SetNodes(kept.m_nodesAfter.data(), a * b);
        made->BuildElements();
    }
    if (fieldSet) {
        // A first pass over the store collects the vectors, so that their components can be
        // recognised and built together after the scalars.
        std::map<std::wstring, int> vectorComponents;
        for (const CWHScalarField& s : store.Scalars())
            if (s.Name().rfind(kVectorKey, 0) == 0)
                vectorComponents[s.Name().substr(kVectorKey.size())] = s.GetValueCount();
        for (const CWHScalarField& s : store.Scalars()) {
            if (s.Name().rfind(kWholeKey, 0) != 0)
                continue;
            // The real name, label and dimensions come out of the label, because the series has
            // its key as name and its own length as size.
            const KeptShape shape = ShapeOf(s);
            const std::wstring rest = s.Name().substr(kWholeKey.size());
            if (rest.find(L'\t') != std::wstring::npos || shape.name.empty())
                continue;  // a vector component, made with its vector below
            CWHScalarField* f = fieldSet->AddScalarField(shape.name, s.GetId(), shape.I, shape.J, std::max(1, shape.K));
            if (f) {
                f->SetLabel(shape.label);
                RestoreState(s, *f);
            }
        }
        // The layout comes from component 0 and the id from the series under kVectorKey; without
        // both the vector is not rebuilt.
        for (const auto& [name, components] : vectorComponents) {
            const CWHScalarField* first =
                const_cast<CWHFieldSet&>(store).GetScalarField(ComponentKey(kWholeKey, name, 0));
            const CWHScalarField* head = const_cast<CWHFieldSet&>(store).GetScalarField(kVectorKey + name);
            if (!first || !head)
                continue;
            const KeptShape shape = ShapeOf(*first);
            CWHVectorField* v = fieldSet->AddVectorField(name, head->GetId(), components, shape.I, shape.J,
                                                         std::max(1, shape.K));
            if (!v)
                continue;
            for (int c = 0; c < components; ++c) {
                const CWHScalarField* s =
                    const_cast<CWHFieldSet&>(store).GetScalarField(ComponentKey(kWholeKey, name, c));
                CWHScalarField* component = v->GetComponentAt(c);
                if (!s || !component)
                    continue;
                const KeptShape cs = ShapeOf(*s);
                // Replaces whatever name the new component got with the one it had at the
                // deletion, taken from its own kept label.
                component->SetName(cs.name);
                component->SetLabel(cs.label);
                RestoreState(*s, *component);
            }
        }
    }
    change.done = true;
    return change;
}
