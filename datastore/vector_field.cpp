#include "datastore/vector_field.h"

void CWHVectorField::Setup(const std::wstring& name, int id, int componentCount, int ni, int nj, int nk, double value)
{
    // A negative size becomes 0 here, so the vector and its components are set up with the same
    // clamped dimensions.
    m_I = ni > 0 ? ni : 0;
    m_J = nj > 0 ? nj : 0;
    m_K = nk > 0 ? nk : 0;
    m_name = name;
    m_components.clear();
    for (int c = 0; c < componentCount; ++c) {
        auto component = std::make_unique<CWHScalarField>();
        component->Setup(name, c, m_I, m_J, m_K, value);
        m_components.push_back(std::move(component));
    }
    m_id = id;
    // Has to come after both m_name and m_id are set, so that the list sees the final values.
    Rekeyed();
}

void CWHVectorField::Setup(const std::wstring& name, int id, std::vector<std::vector<double>>&& components, int ni,
                           int nj, int nk)
{
    m_I = ni > 0 ? ni : 0;
    m_J = nj > 0 ? nj : 0;
    m_K = nk > 0 ? nk : 0;
    m_name = name;
    m_components.clear();
    for (std::size_t c = 0; c < components.size(); ++c) {
        auto component = std::make_unique<CWHScalarField>();
        // Each array is moved, not copied; the caller's inner vectors should not be read
        // afterwards.
        component->Setup(name, static_cast<int>(c), m_I, m_J, m_K, std::move(components[c]));
        m_components.push_back(std::move(component));
    }
    m_id = id;
    Rekeyed();
}

void CWHVectorField::SetupSeries(const std::wstring& name, int id, int componentCount, int length)
{
    // Only the length is set. I, J and K keep what an earlier Setup gave them.
    m_seriesLength = length > 0 ? length : 0;
    m_name = name;
    m_components.clear();
    for (int c = 0; c < componentCount; ++c) {
        auto component = std::make_unique<CWHScalarField>();
        component->SetupSeries(name, c, m_seriesLength);
        m_components.push_back(std::move(component));
    }
    m_id = id;
    Rekeyed();
}

CWHScalarField* CWHVectorField::GetComponent(const std::wstring& name)
{
    if (m_components.empty())
        return nullptr;
    for (auto it = m_components.rbegin(); it != m_components.rend(); ++it)
        if ((*it)->Name() == name)
            return it->get();
    return m_components.front().get();
}

CWHScalarField* CWHVectorField::GetComponentAt(int c)
{
    // The sign is tested before the cast, since -1 as a size_t would be a huge index.
    return c >= 0 && c < GetComponentCount() ? m_components[static_cast<std::size_t>(c)].get() : nullptr;
}

const CWHScalarField* CWHVectorField::GetComponentAt(int c) const
{
    return c >= 0 && c < GetComponentCount() ? m_components[static_cast<std::size_t>(c)].get() : nullptr;
}

// The vector keeps its own name and id, so its place in the owning list stays valid and no Rekeyed
// call is needed.
void CWHVectorField::CopyFrom(const CWHVectorField& source)
{
    if (&source == this)
        return;
    m_I = source.m_I;
    m_J = source.m_J;
    m_K = source.m_K;
    // The copies are gathered aside, so the old components live until all new ones are complete.
    // Pointers obtained earlier from GetComponent are invalid afterwards.
    std::vector<std::unique_ptr<CWHScalarField>> components;
    for (const auto& from : source.m_components) {
        auto component = std::make_unique<CWHScalarField>();
        component->m_name = from->m_name;
        component->m_id = from->m_id;
        component->m_label = from->m_label;
        component->CopyFrom(*from);
        components.push_back(std::move(component));
    }
    m_components = std::move(components);
}

void CWHVectorField::InsertILine(int k, double ratio) { ForEachComponent([&](CWHScalarField& c) { c.InsertILine(k, ratio); }); }
void CWHVectorField::DeleteILine(int k) { ForEachComponent([&](CWHScalarField& c) { c.DeleteILine(k); }); }
void CWHVectorField::InsertJLine(int k, double ratio) { ForEachComponent([&](CWHScalarField& c) { c.InsertJLine(k, ratio); }); }
void CWHVectorField::DeleteJLine(int k) { ForEachComponent([&](CWHScalarField& c) { c.DeleteJLine(k); }); }
void CWHVectorField::ExtendUpstream(int n) { ForEachComponent([&](CWHScalarField& c) { c.ExtendUpstream(n); }); }
void CWHVectorField::ExtendDownstream(int n) { ForEachComponent([&](CWHScalarField& c) { c.ExtendDownstream(n); }); }
void CWHVectorField::TrimUpstream(int n) { ForEachComponent([&](CWHScalarField& c) { c.TrimUpstream(n); }); }
void CWHVectorField::TrimDownstream(int n) { ForEachComponent([&](CWHScalarField& c) { c.TrimDownstream(n); }); }

void CWHVectorField::Rekeyed()
{
    // A vector that belongs to no list has nothing to update.
    if (m_ownerList)
        m_ownerList->Rekey(this);
}
