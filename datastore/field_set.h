#pragma once
// The fields of one mesh (named after it), or a plain container of time-series columns.
// Lookups go by exact, case-sensitive name or by id and move the found field to the head.

#include "datastore/keyed_list.h"
#include "datastore/scalar_field.h"
#include "datastore/vector_field.h"

#include <string>
#include <vector>

class CWHFieldSet {
public:
    using ScalarList = KeyedList<CWHScalarField>;
    using VectorList = KeyedList<CWHVectorField>;

    CWHFieldSet() = default;
    CWHFieldSet(const CWHFieldSet&) = delete;
    CWHFieldSet& operator=(const CWHFieldSet&) = delete;
    virtual ~CWHFieldSet();

    void Setup(const std::wstring& name, int id, int ni, int nj, int nk);

    // Adds a field at the head. When some field bears the name and some field the id, the
    // field of that name is taken instead: it moves to the head and its data and display
    // ranges are emptied (values, dimensions and cumulative range stay). Either way the
    // head field is returned.
    // A new field holds zeros, copies of `value`, or `values` taken over (see
    // CWHScalarField::Setup); a field taken instead keeps its values.
    CWHScalarField* AddScalarField(const std::wstring& name, int id, int ni, int nj, int nk, double value = 0.0);
    CWHScalarField* AddScalarField(const std::wstring& name, int id, int ni, int nj, int nk, std::vector<double>&& values);
    CWHScalarField* AddScalarSeries(const std::wstring& name, int id, int length);
    // Nothing for componentCount below 1; a refused add leaves the list as it is. Returns
    // the new field, or null when nothing was added. Components hold copies of `value`.
    CWHVectorField* AddVectorField(const std::wstring& name, int id, int componentCount, int ni, int nj, int nk,
                                   double value = 0.0);
    // The same with one component a array of `components`, taken over.
    CWHVectorField* AddVectorField(const std::wstring& name, int id, std::vector<std::vector<double>>&& components,
                                   int ni, int nj, int nk);
    CWHVectorField* AddVectorSeries(const std::wstring& name, int id, int componentCount, int length);

    int FindScalarField(const std::wstring& name) { return GetScalarField(name) ? 1 : 0; }
    int FindScalarFieldById(int id) { return GetScalarFieldById(id) ? 1 : 0; }
    int FindVectorField(const std::wstring& name) { return GetVectorField(name) ? 1 : 0; }
    int FindVectorFieldById(int id) { return GetVectorFieldById(id) ? 1 : 0; }

    CWHScalarField* GetScalarField(const std::wstring& name) { return Moved(m_scalarIndex, m_scalars.Find(name)); }
    CWHScalarField* GetScalarFieldById(int id) { return Moved(m_scalarIndex, m_scalars.FindById(id)); }
    CWHVectorField* GetVectorField(const std::wstring& name) { return Moved(m_vectorIndex, m_vectors.Find(name)); }
    CWHVectorField* GetVectorFieldById(int id) { return Moved(m_vectorIndex, m_vectors.FindById(id)); }

    void RemoveScalarField(const std::wstring& name);
    void RemoveScalarFieldById(int id);
    void RemoveVectorField(const std::wstring& name);
    void RemoveVectorFieldById(int id);

    void Clear();
    // New names and ids for many listed fields at once, with one index rebuild (a rename
    // one by one rebuilds the name index each time). Fields not of this set are skipped.
    template <class Field>
    struct Rename {
        Field* field;
        std::wstring name;
        int id;
    };
    void RenameFields(const std::vector<Rename<CWHScalarField>>& scalars,
                      const std::vector<Rename<CWHVectorField>>& vectors);
    // Nothing when the source holds no field; otherwise this set's fields become copies of
    // the source's (in reverse list order). The set's own name and id stay.
    void CopyFrom(const CWHFieldSet& source);

    // Applied to every field; the set's own dimensions stay.
    void InsertILine(int k, double ratio);
    void DeleteILine(int k);
    void InsertJLine(int k, double ratio);
    void DeleteJLine(int k);
    void ExtendUpstream(int n);
    void ExtendDownstream(int n);
    // The undo of ExtendUpstream and ExtendDownstream.
    void TrimUpstream(int n);
    void TrimDownstream(int n);

    std::wstring GetName() const { return m_name; }
    int GetId() const { return m_id; }
    int GetI() const { return m_I; }
    int GetJ() const { return m_J; }
    int GetK() const { return m_K; }
    int GetValueCount() const { return m_valueCount; }
    int GetScalarCount() const { return m_scalars.Count(); }
    int GetVectorCount() const { return m_vectors.Count(); }

    // The fields in list order as of the last add or remove of their kind (lookups move
    // fields in the list but not here). Null for a position out of range.
    CWHScalarField* GetScalarFieldAt(int position) const;
    CWHVectorField* GetVectorFieldAt(int position) const;
    const std::vector<CWHScalarField*>& ScalarIndex() const;
    const std::vector<CWHVectorField*>& VectorIndex() const;
    // How often either position index was rebuilt. An add or remove only marks it due; it
    // is rebuilt once, at the next positional access, so that a reader adding thousands
    // of fields costs no more than the adds.
    long long IndexRebuildCount() const { return m_indexRebuilds; }

    // The lists in their current order.
    const ScalarList& Scalars() const { return m_scalars; }
    const VectorList& Vectors() const { return m_vectors; }

private:
    void SetDimensions(int ni, int nj, int nk);
    template <class SetupOp>
    CWHScalarField* AddScalar(const std::wstring& name, int id, SetupOp setup);
    template <class SetupOp>
    CWHVectorField* AddVector(const std::wstring& name, int id, SetupOp setup);

    // The list order as of the last add or remove, rebuilt when asked for. Every field
    // carries the set's clock at its last move to the head, so the list runs in falling
    // stamps; a field moved while the index is due keeps its stamp of that time, which
    // gives the order back.
    template <class T>
    struct PositionIndex {
        std::vector<T*> fields;
        bool current = true;
        bool moved = false;  // some field moved to the head while due
        long long dueAt = 0;
    };
    template <class T>
    T* Moved(PositionIndex<T>& index, T* field)
    {
        if (!field)
            return nullptr;
        if (!index.current && field->m_headStamp <= index.dueAt) {
            field->m_indexStamp = field->m_headStamp;
            index.moved = true;
        }
        field->m_headStamp = ++m_clock;
        return field;
    }
    template <class T>
    void MarkDue(PositionIndex<T>& index);
    template <class T, class List>
    const std::vector<T*>& Current(PositionIndex<T>& index, const List& list) const;

    int m_id = -1;
    std::wstring m_name;
    int m_I = 0;
    int m_J = 0;
    int m_K = 0;
    int m_valueCount = 0;
    ScalarList m_scalars;
    VectorList m_vectors;
    long long m_clock = 0;
    mutable PositionIndex<CWHScalarField> m_scalarIndex;
    mutable PositionIndex<CWHVectorField> m_vectorIndex;
    mutable long long m_indexRebuilds = 0;
};
