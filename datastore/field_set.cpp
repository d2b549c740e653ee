/*
 * Owns the scalar and vector fields of one grid in two keyed lists and passes each grid edit on to
 * every field. Adding builds a field, puts it in its list, stamps it from a shared clock and marks
 * the position index of that list as due. The index is rebuilt only when a position is next asked
 * for, in the order the list had when it was marked, so lookups that reorder the list in between
 * do not shift positions. Any new code that adds or removes fields therefore has to call MarkDue.
 */
#include "datastore/field_set.h"

#include <algorithm>
#include <climits>

CWHFieldSet::~CWHFieldSet()
{
    Clear();
}

void CWHFieldSet::Setup(const std::wstring& name, int id, int ni, int nj, int nk)
{
    m_name = name;
    SetDimensions(ni, nj, nk);
    m_id = id;
}

void CWHFieldSet::SetDimensions(int ni, int nj, int nk)
{
    m_I = ni;
    m_J = nj;
    m_K = nk;
    // Multiplied as long long so that a product beyond int is caught by the range check: 100 x 50
    // x 10 gives 50000, while 50000 x 50000 x 1 = 2500000000 exceeds INT_MAX and gives 0, as does
    // a dimension of 0.
    const long long cells = static_cast<long long>(ni) * nj * nk;
    m_valueCount = cells > 0 && cells <= INT_MAX ? static_cast<int>(cells) : 0;
}

template <class SetupOp>
CWHScalarField* CWHFieldSet::AddScalar(const std::wstring& name, int id, SetupOp setup)
{
    // A repeat returns the field already held. setup does not run, so that field keeps its values,
    // a vector offered for moving is left untouched, and only the two ranges are emptied.
    if (m_scalars.Refuses(name, id)) {
        CWHScalarField* existing = GetScalarField(name);
        existing->EmptyDisplayRange();
        existing->EmptyDataRange();
        return existing;
    }
    auto field = std::make_unique<CWHScalarField>();
    setup(*field);
    CWHScalarField* added = m_scalars.Add(std::move(field));
    added->m_ownerList = &m_scalars;
    // Stamped before MarkDue, which takes the clock as dueAt: from clock 7 the field gets stamp 8
    // and dueAt becomes 8, so the new field counts as present when the index fell due.
    added->m_headStamp = ++m_clock;
    MarkDue(m_scalarIndex);
    return added;
}

CWHScalarField* CWHFieldSet::AddScalarField(const std::wstring& name, int id, int ni, int nj, int nk, double value)
{
    SetDimensions(ni, nj, nk);
    return AddScalar(name, id, [&](CWHScalarField& f) { f.Setup(name, id, ni, nj, nk, value); });
}

CWHScalarField* CWHFieldSet::AddScalarField(const std::wstring& name, int id, int ni, int nj, int nk,
                                            std::vector<double>&& values)
{
    SetDimensions(ni, nj, nk);
    return AddScalar(name, id, [&](CWHScalarField& f) { f.Setup(name, id, ni, nj, nk, std::move(values)); });
}

CWHScalarField* CWHFieldSet::AddScalarSeries(const std::wstring& name, int id, int length)
{
    // A series sets only the value count; the I, J and K of the set stay as they were.
    m_valueCount = length;
    return AddScalar(name, id, [&](CWHScalarField& f) { f.SetupSeries(name, id, length); });
}

template <class SetupOp>
CWHVectorField* CWHFieldSet::AddVector(const std::wstring& name, int id, SetupOp setup)
{
    // Unlike a scalar, a repeated vector field gives null, so callers have to test the result.
    if (m_vectors.Refuses(name, id))
        return nullptr;
    auto field = std::make_unique<CWHVectorField>();
    setup(*field);
    CWHVectorField* added = m_vectors.Add(std::move(field));
    added->m_ownerList = &m_vectors;
    added->m_headStamp = ++m_clock;
    MarkDue(m_vectorIndex);
    return added;
}

CWHVectorField* CWHFieldSet::AddVectorField(const std::wstring& name, int id, int componentCount, int ni, int nj,
                                            int nk, double value)
{
    // Tested before the dimensions are set, so a call without components leaves the set unchanged.
    if (componentCount <= 0)
        return nullptr;
    SetDimensions(ni, nj, nk);
    return AddVector(name, id, [&](CWHVectorField& f) { f.Setup(name, id, componentCount, ni, nj, nk, value); });
}

CWHVectorField* CWHFieldSet::AddVectorField(const std::wstring& name, int id,
                                            std::vector<std::vector<double>>&& components, int ni, int nj, int nk)
{
    if (components.empty())
        return nullptr;
    SetDimensions(ni, nj, nk);
    return AddVector(name, id, [&](CWHVectorField& f) { f.Setup(name, id, std::move(components), ni, nj, nk); });
}

CWHVectorField* CWHFieldSet::AddVectorSeries(const std::wstring& name, int id, int componentCount, int length)
{
    if (componentCount <= 0)
        return nullptr;
    m_valueCount = length;
    return AddVector(name, id, [&](CWHVectorField& f) { f.SetupSeries(name, id, componentCount, length); });
}

void CWHFieldSet::RemoveScalarField(const std::wstring& name)
{
    // The index holds raw pointers, so a removal has to mark it due; when nothing was removed it
    // still holds good.
    if (m_scalars.Remove(name))
        MarkDue(m_scalarIndex);
}

void CWHFieldSet::RemoveScalarFieldById(int id)
{
    if (m_scalars.RemoveById(id))
        MarkDue(m_scalarIndex);
}

void CWHFieldSet::RemoveVectorField(const std::wstring& name)
{
    if (m_vectors.Remove(name))
        MarkDue(m_vectorIndex);
}

void CWHFieldSet::RemoveVectorFieldById(int id)
{
    if (m_vectors.RemoveById(id))
        MarkDue(m_vectorIndex);
}

void CWHFieldSet::Clear()
{
    // The indexes are dropped before the fields, so no entry outlives the field it points at.
    m_scalarIndex = {};
    m_vectorIndex = {};
    m_scalars.Clear();
    m_vectors.Clear();
}

void CWHFieldSet::RenameFields(const std::vector<Rename<CWHScalarField>>& scalars,
                               const std::vector<Rename<CWHVectorField>>& vectors)
{
    // Contains skips null entries' companions that are not in this set. Names and ids are written
    // straight into the fields, behind the back of the list's key index, which is why it is
    // rebuilt once after all of them are in place; two fields can thus swap names.
    for (const auto& r : scalars)
        if (r.field && m_scalars.Contains(r.field)) {
            r.field->m_name = r.name;
            r.field->m_id = r.id;
        }
    for (const auto& r : vectors)
        if (r.field && m_vectors.Contains(r.field)) {
            r.field->m_name = r.name;
            r.field->m_id = r.id;
        }
    if (!scalars.empty())
        m_scalars.RebuildIndex();
    if (!vectors.empty())
        m_vectors.RebuildIndex();
}

void CWHFieldSet::CopyFrom(const CWHFieldSet& source)
{
    // Copying from itself would clear the source first. An empty source leaves the fields of this
    // set in place instead of emptying it.
    if (&source == this || (source.m_scalars.Empty() && source.m_vectors.Empty()))
        return;
    Clear();
    for (const CWHScalarField& from : source.m_scalars) {
        CWHScalarField* to = AddScalarField(from.GetName(), from.GetId(), from.GetI(), from.GetJ(), from.GetK());
        to->CopyFrom(from);
    }
    for (const CWHVectorField& from : source.m_vectors) {
        CWHVectorField* to = AddVectorField(from.GetName(), from.GetId(), from.GetComponentCount(), from.GetI(),
                                            from.GetJ(), from.GetK());
        // A vector field without components, or one refused as a repeat, is not copied.
        if (to)
            to->CopyFrom(from);
    }
}

// Each line edit goes to all scalar and vector fields with the same arguments, which keeps their
// grids in step. The set's own dimensions and value count are not changed by these passes.
void CWHFieldSet::InsertILine(int k, double ratio)
{
    for (CWHScalarField& f : m_scalars)
        f.InsertILine(k, ratio);
    for (CWHVectorField& f : m_vectors)
        f.InsertILine(k, ratio);
}

void CWHFieldSet::DeleteILine(int k)
{
    for (CWHScalarField& f : m_scalars)
        f.DeleteILine(k);
    for (CWHVectorField& f : m_vectors)
        f.DeleteILine(k);
}

void CWHFieldSet::InsertJLine(int k, double ratio)
{
    for (CWHScalarField& f : m_scalars)
        f.InsertJLine(k, ratio);
    for (CWHVectorField& f : m_vectors)
        f.InsertJLine(k, ratio);
}

void CWHFieldSet::DeleteJLine(int k)
{
    for (CWHScalarField& f : m_scalars)
        f.DeleteJLine(k);
    for (CWHVectorField& f : m_vectors)
        f.DeleteJLine(k);
}

void CWHFieldSet::ExtendUpstream(int n)
{
    for (CWHScalarField& f : m_scalars)
        f.ExtendUpstream(n);
    for (CWHVectorField& f : m_vectors)
        f.ExtendUpstream(n);
}

void CWHFieldSet::ExtendDownstream(int n)
{
    for (CWHScalarField& f : m_scalars)
        f.ExtendDownstream(n);
    for (CWHVectorField& f : m_vectors)
        f.ExtendDownstream(n);
}

void CWHFieldSet::TrimUpstream(int n)
{
    for (CWHScalarField& f : m_scalars)
        f.TrimUpstream(n);
    for (CWHVectorField& f : m_vectors)
        f.TrimUpstream(n);
}

void CWHFieldSet::TrimDownstream(int n)
{
    for (CWHScalarField& f : m_scalars)
        f.TrimDownstream(n);
    for (CWHVectorField& f : m_vectors)
        f.TrimDownstream(n);
}

template <class T>
void CWHFieldSet::MarkDue(PositionIndex<T>& index)
{
    index.current = false;
    index.moved = false;
    index.dueAt = m_clock;
}

template <class T, class List>
const std::vector<T*>& CWHFieldSet::Current(PositionIndex<T>& index, const List& list) const
{
    if (index.current)
        return index.fields;
    index.fields.clear();
    index.fields.reserve(static_cast<std::size_t>(list.Count()));
    for (const T& f : list)
        index.fields.push_back(const_cast<T*>(&f));
    // Lookups have reordered the list since the index fell due, so the earlier order is restored,
    // highest stamp first. A field stamped after dueAt is placed by m_indexStamp instead. With
    // dueAt 5 and a list of B (7, index stamp 2), C (5) and A (3), the stamps used are 2, 5 and 3,
    // giving C, A, B.
    if (index.moved) {
        const long long dueAt = index.dueAt;
        auto stampThen = [dueAt](const T* f) { return f->m_headStamp <= dueAt ? f->m_headStamp : f->m_indexStamp; };
        std::sort(index.fields.begin(), index.fields.end(),
                  [&](const T* a, const T* b) { return stampThen(a) > stampThen(b); });
    }
    // From here on calls return the cached list until the next MarkDue, so the counter counts real
    // rebuilds, not calls.
    index.current = true;
    ++m_indexRebuilds;
    return index.fields;
}

const std::vector<CWHScalarField*>& CWHFieldSet::ScalarIndex() const
{
    return Current(m_scalarIndex, m_scalars);
}

const std::vector<CWHVectorField*>& CWHFieldSet::VectorIndex() const
{
    return Current(m_vectorIndex, m_vectors);
}

// The position refers to the index, not to the present order of the list. A negative position or
// one past the end gives null.
CWHScalarField* CWHFieldSet::GetScalarFieldAt(int position) const
{
    const auto& index = ScalarIndex();
    return position >= 0 && position < static_cast<int>(index.size()) ? index[static_cast<std::size_t>(position)]
                                                                       : nullptr;
}

CWHVectorField* CWHFieldSet::GetVectorFieldAt(int position) const
{
    const auto& index = VectorIndex();
    return position >= 0 && position < static_cast<int>(index.size()) ? index[static_cast<std::size_t>(position)]
                                                                       : nullptr;
}
