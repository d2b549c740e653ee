#pragma once
// A named vector quantity: a fixed number of scalar components of equal size.

#include "datastore/keyed_list.h"
#include "datastore/scalar_field.h"

#include <memory>
#include <string>
#include <vector>

class CWHVectorField {
public:
    CWHVectorField() = default;
    CWHVectorField(const CWHVectorField&) = delete;
    CWHVectorField& operator=(const CWHVectorField&) = delete;
    virtual ~CWHVectorField() = default;

    // New components, component c set up with (the vector's name, c, I, J, K, value).
    void Setup(const std::wstring& name, int id, int componentCount, int ni, int nj, int nk, double value = 0.0);
    // One component a array, each taken over as CWHScalarField::Setup takes its values.
    void Setup(const std::wstring& name, int id, std::vector<std::vector<double>>&& components, int ni, int nj, int nk);
    // New components, component c set up as a series (the vector's name, c, length).
    void SetupSeries(const std::wstring& name, int id, int componentCount, int length);

    // The last component bearing the name, else component 0; null only without components.
    CWHScalarField* GetComponent(const std::wstring& name);
    // Component c, or null when c is out of range.
    CWHScalarField* GetComponentAt(int c);
    const CWHScalarField* GetComponentAt(int c) const;
    int GetComponentCount() const { return static_cast<int>(m_components.size()); }

    // Dimensions and components of the source. Each component keeps the source
    // component's name, id and label too, so a restored copy answers GetComponent as the
    // original did.
    void CopyFrom(const CWHVectorField& source);

    void InsertILine(int k, double ratio);
    void DeleteILine(int k);
    void InsertJLine(int k, double ratio);
    void DeleteJLine(int k);
    void ExtendUpstream(int n);
    void ExtendDownstream(int n);
    void TrimUpstream(int n);
    void TrimDownstream(int n);

    std::wstring GetName() const { return m_name; }
    int GetId() const { return m_id; }
    int GetI() const { return m_I; }
    int GetJ() const { return m_J; }
    int GetK() const { return m_K; }
    int GetSeriesLength() const { return m_seriesLength; }

private:
    friend class CWHFieldSet;

    void Rekeyed();
    // Applies a line operation to every component; the vector's dimensions follow them.
    template <class Op>
    void ForEachComponent(Op op)
    {
        for (auto& c : m_components)
            op(*c);
        if (!m_components.empty()) {
            m_I = m_components.front()->GetI();
            m_J = m_components.front()->GetJ();
        }
    }

    int m_id = -1;
    std::wstring m_name = L"Field";
    int m_I = 0;
    int m_J = 0;
    int m_K = 0;
    int m_seriesLength = 0;
    std::vector<std::unique_ptr<CWHScalarField>> m_components;
    KeyedList<CWHVectorField>* m_ownerList = nullptr;
    // See CWHScalarField.
    long long m_headStamp = 0;
    long long m_indexStamp = 0;
};
