#include "datastore/field_set.h"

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
    const long long cells = static_cast<long long>(ni) * nj * nk;
    m_valueCount = cells > 0 && cells <= INT_MAX ? static_cast<int>(cells) : 0;
}

template <class SetupOp>
CWHScalarField* CWHFieldSet::AddScalar(const std::wstring& name, int id, SetupOp setup)
{
    if (m_scalars.Refuses(name, id)) {
        CWHScalarField* existing = m_scalars.Find(name);
        existing->EmptyDisplayRange();
        existing->EmptyDataRange();
        return existing;
    }
    auto field = std::make_unique<CWHScalarField>();
    setup(*field);
    CWHScalarField* added = m_scalars.Add(std::move(field));
    added->m_ownerList = &m_scalars;
    RebuildScalarIndex();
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
    m_valueCount = length;
    return AddScalar(name, id, [&](CWHScalarField& f) { f.SetupSeries(name, id, length); });
}

template <class SetupOp>
CWHVectorField* CWHFieldSet::AddVector(const std::wstring& name, int id, SetupOp setup)
{
    if (m_vectors.Refuses(name, id))
        return nullptr;
    auto field = std::make_unique<CWHVectorField>();
    setup(*field);
    CWHVectorField* added = m_vectors.Add(std::move(field));
    added->m_ownerList = &m_vectors;
    RebuildVectorIndex();
    return added;
}

CWHVectorField* CWHFieldSet::AddVectorField(const std::wstring& name, int id, int componentCount, int ni, int nj,
                                            int nk, double value)
{
    if (componentCount <= 0)
        return nullptr;
    SetDimensions(ni, nj, nk);
    return AddVector(name, id, [&](CWHVectorField& f) { f.Setup(name, id, componentCount, ni, nj, nk, value); });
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
    if (m_scalars.Remove(name))
        RebuildScalarIndex();
}

void CWHFieldSet::RemoveScalarFieldById(int id)
{
    if (m_scalars.RemoveById(id))
        RebuildScalarIndex();
}

void CWHFieldSet::RemoveVectorField(const std::wstring& name)
{
    if (m_vectors.Remove(name))
        RebuildVectorIndex();
}

void CWHFieldSet::RemoveVectorFieldById(int id)
{
    if (m_vectors.RemoveById(id))
        RebuildVectorIndex();
}

void CWHFieldSet::Clear()
{
    m_scalarIndex.clear();
    m_vectorIndex.clear();
    m_scalars.Clear();
    m_vectors.Clear();
}

void CWHFieldSet::RenameFields(const std::vector<Rename<CWHScalarField>>& scalars,
                               const std::vector<Rename<CWHVectorField>>& vectors)
{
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

CWHScalarField* CWHFieldSet::GetScalarFieldAt(int position) const
{
    return position >= 0 && position < static_cast<int>(m_scalarIndex.size())
               ? m_scalarIndex[static_cast<std::size_t>(position)]
               : nullptr;
}

CWHVectorField* CWHFieldSet::GetVectorFieldAt(int position) const
{
    return position >= 0 && position < static_cast<int>(m_vectorIndex.size())
               ? m_vectorIndex[static_cast<std::size_t>(position)]
               : nullptr;
}

void CWHFieldSet::RebuildScalarIndex()
{
    m_scalarIndex.clear();
    for (CWHScalarField& f : m_scalars)
        m_scalarIndex.push_back(&f);
    ++m_indexRebuilds;
}

void CWHFieldSet::RebuildVectorIndex()
{
    m_vectorIndex.clear();
    for (CWHVectorField& f : m_vectors)
        m_vectorIndex.push_back(&f);
    ++m_indexRebuilds;
}
