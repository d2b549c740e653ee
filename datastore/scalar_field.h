#pragma once
// A named nodal quantity (or a one-dimensional series) with the value ranges the display
// uses. Values are stored i fastest, then j, then k: (i, j, k) is at i + I*(j + J*k).
//
// A field set up with one value everywhere (most fields of a new case) holds no array until
// something asks for one: its values are made whole, all at once, the first time anything
// reads them as an array (GetValues, Values), writes a value or changes its lines. Until
// then GetValue and GetValueCount answer from the one value.

#include "datastore/keyed_list.h"

#include <atomic>
#include <cstddef>
#include <limits>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class CWHScalarField {
public:
    static constexpr double kEmptyMin = 1e20;
    static constexpr double kEmptyMax = -1e20;

    CWHScalarField() = default;
    CWHScalarField(const CWHScalarField&) = delete;
    CWHScalarField& operator=(const CWHScalarField&) = delete;
    virtual ~CWHScalarField() = default;

    // Dimensions I, J, K and I*J*K copies of `value` (zeros unless given), made when first
    // asked for; the ranges are left as they are. Negative dimensions count as 0.
    void Setup(const std::wstring& name, int id, int ni, int nj, int nk, double value = 0.0);
    // The same, taking `values` over when it holds I*J*K of them (a reader's array, so that a
    // large field is written once); otherwise zeros.
    void Setup(const std::wstring& name, int id, int ni, int nj, int nk, std::vector<double>&& values);
    // `length` zeros; empties the data and display ranges; I, J, K stay.
    void SetupSeries(const std::wstring& name, int id, int length);

    // Stores v at index k and widens the data range; unless the range is fixed, also the
    // display and cumulative ranges. An index outside the values is ignored.
    void SetValue(int k, double v)
    {
        MakeWhole();
        if (static_cast<std::size_t>(k) >= m_values.size())
            return;
        m_values[static_cast<std::size_t>(k)] = v;
        Widen(m_dataMin, m_dataMax, v);
        if (!m_fixedRange) {
            Widen(m_displayMin, m_displayMax, v);
            Widen(m_cumulativeMin, m_cumulativeMax, v);
        }
    }
    // What SetValue does for every index at once, for readers that replace millions of
    // values per frame: `fill(double* values, std::size_t count)` writes all the values in
    // place, then the ranges widen over them as SetValue would.
    template <class Fill>
    void FillValues(Fill&& fill)
    {
        MakeWhole();
        fill(m_values.data(), m_values.size());
        WidenOverValues();
    }
    // The ranges widened over the values as they are, as SetValue would widen them for
    // each: for a writer that fills GetValues() itself.
    void WidenOverValues();
    // The same for values from `lo` to `hi` (the least and greatest, NaN left out); lo > hi
    // widens nothing.
    void WidenRanges(double lo, double hi)
    {
        auto widen = [lo, hi](double& minimum, double& maximum) {
            if (lo < minimum)
                minimum = lo;
            if (hi > maximum)
                maximum = hi;
        };
        widen(m_dataMin, m_dataMax);
        if (!m_fixedRange) {
            widen(m_displayMin, m_displayMax);
            widen(m_cumulativeMin, m_cumulativeMax);
        }
    }
    // Replaces the values by n copies from `values` and recomputes the data range.
    // Ignored for a null array or n below 1.
    void SetValues(const double* values, int n);
    // Writes values[k] at node nodes[k] (nodes outside the field skipped) and recomputes
    // the data range.
    void SetValuesAt(const std::vector<int>& nodes, const std::vector<double>& values);
    // Takes the values over (any count, also none) and recomputes the data range.
    void TakeValues(std::vector<double>&& values);

    double GetValue(int k) const
    {
        if (m_pending.load(std::memory_order_acquire))
            return static_cast<std::size_t>(k) < m_pendingCount ? m_pendingValue : 0.0;
        return static_cast<std::size_t>(k) < m_values.size() ? m_values[static_cast<std::size_t>(k)] : 0.0;
    }
    // The contiguous value array (GetValueCount() entries); null while there are none.
    double* GetValues()
    {
        MakeWhole();
        return m_values.empty() ? nullptr : m_values.data();
    }
    const double* GetValues() const
    {
        MakeWhole();
        return m_values.empty() ? nullptr : m_values.data();
    }
    const std::vector<double>& Values() const
    {
        MakeWhole();
        return m_values;
    }
    // True while the field holds one value everywhere and no array of it was made yet.
    bool IsPending() const { return m_pending.load(std::memory_order_acquire); }
    // The values before the last grid-line operation; empty until there was one.
    const std::vector<double>& GetWorkingCopy() const { return m_workingCopy; }
    // Frees the working copy: an edit of the whole 3D stack would otherwise keep a second
    // copy of every field it touched.
    void DropWorkingCopy() { std::vector<double>().swap(m_workingCopy); }

    void SetDataRange(double minimum, double maximum) { m_dataMin = minimum; m_dataMax = maximum; }
    void SetDisplayRange(double minimum, double maximum) { m_displayMin = minimum; m_displayMax = maximum; }
    void SetDisplayMinimum(double v) { m_displayMin = v; }
    void SetDisplayMaximum(double v) { m_displayMax = v; }
    void EmptyDataRange() { m_dataMin = kEmptyMin; m_dataMax = kEmptyMax; }
    void EmptyDisplayRange() { m_displayMin = kEmptyMin; m_displayMax = kEmptyMax; }
    void SetTime(double t) { m_time = t; }
    void SetLabel(const std::wstring& text) { m_label = text; }
    void SetName(const std::wstring& text);
    std::wstring GetName() const { return m_name; }
    const std::wstring& Name() const { return m_name; }
    std::wstring GetLabel() const { return m_label; }
    int GetId() const { return m_id; }
    int GetI() const { return m_I; }
    int GetJ() const { return m_J; }
    int GetK() const { return m_K; }
    int GetValueCount() const
    {
        return static_cast<int>(m_pending.load(std::memory_order_acquire) ? m_pendingCount : m_values.size());
    }

    // Dimensions and values of the source, with the data range recomputed; name, id,
    // label, time, fixed flag and the other ranges stay.
    void CopyFrom(const CWHScalarField& source);

    // Grid-line operations; each keeps the previous values as the working copy. An index
    // or count the field's dimensions cannot take leaves the field unchanged.
    void InsertILine(int k, double ratio);
    void DeleteILine(int k);
    void InsertJLine(int k, double ratio);
    void DeleteJLine(int k);
    void ExtendUpstream(int n);
    void ExtendDownstream(int n);
    // The first (upstream) or last n J lines taken off again, the undo of an extension; no
    // working copy is kept. Fewer than n + 1 lines leave the field unchanged.
    void TrimUpstream(int n);
    void TrimDownstream(int n);

    // Written directly by the display options and the history readers.
    int m_fixedRange = 0;
    double m_dataMin = kEmptyMin;
    double m_dataMax = kEmptyMax;
    double m_displayMin = kEmptyMin;
    double m_displayMax = kEmptyMax;
    double m_time = 0.0;
    double m_cumulativeMin = kEmptyMin;
    double m_cumulativeMax = kEmptyMax;

private:
    void ExtendJ(int n, bool upstream);
    void TrimJ(int n, bool upstream);
    friend class CWHFieldSet;
    friend class CWHVectorField;

    static void Widen(double& lo, double& hi, double v)
    {
        if (v < lo)
            lo = v;
        if (v > hi)
            hi = v;
    }
    void RecomputeDataRange();
    void Rekeyed();
    // The values made whole if they are still pending; safe from several readers at once.
    void MakeWhole() const
    {
        if (m_pending.load(std::memory_order_acquire))
            MakePendingWhole();
    }
    void MakePendingWhole() const;
    // Drops a pending value: the values are replaced as a whole.
    void DropPending() { m_pending.store(false, std::memory_order_release); }
    // True when the values fill an I x J x K block, so the line loops stay inside them.
    bool IsBlock() const;
    void KeepWorkingCopy();

    // Mutable: a reader's first look at the array makes a pending field whole.
    mutable std::vector<double> m_values;
    // m_pendingCount copies of m_pendingValue stand for the values while m_pending holds.
    mutable std::atomic<bool> m_pending{false};
    std::size_t m_pendingCount = 0;
    double m_pendingValue = 0.0;
    mutable std::mutex m_makingWhole;
    int m_id = -1;
    int m_I = 0;
    int m_J = 0;
    int m_K = 0;
    std::wstring m_label;
    std::wstring m_name;
    std::vector<double> m_workingCopy;
    // The field set's list this field is linked into, told of a new name or id.
    KeyedList<CWHScalarField>* m_ownerList = nullptr;
    // The field set's clock at this field's last move to the head of its list, and its
    // value when the set's position index was last due (see CWHFieldSet).
    long long m_headStamp = 0;
    long long m_indexStamp = 0;
};

// SetValue for many values of one field: each value is stored at once and the ranges
// widen once, at Finish (or destruction), over all of them, as SetValue would widen them
// value by value. For readers that store every node of a frame.
class CWHScalarFieldWriter {
public:
    explicit CWHScalarFieldWriter(CWHScalarField* field = nullptr)
        : m_field(field), m_values(field ? field->GetValues() : nullptr),
          m_count(field ? static_cast<std::size_t>(field->GetValueCount()) : 0)
    {
    }
    ~CWHScalarFieldWriter() { Finish(); }
    CWHScalarFieldWriter(CWHScalarFieldWriter&& other) noexcept { *this = std::move(other); }
    CWHScalarFieldWriter& operator=(CWHScalarFieldWriter&& other) noexcept
    {
        if (this != &other) {
            Finish();
            m_field = other.m_field;
            m_values = other.m_values;
            m_count = other.m_count;
            m_lo = other.m_lo;
            m_hi = other.m_hi;
            other.m_field = nullptr;
            other.m_values = nullptr;
            other.m_count = 0;
        }
        return *this;
    }
    CWHScalarFieldWriter(const CWHScalarFieldWriter&) = delete;
    CWHScalarFieldWriter& operator=(const CWHScalarFieldWriter&) = delete;

    // An index outside the values (or no field) is ignored, as SetValue ignores it.
    void Set(int k, double v)
    {
        if (static_cast<std::size_t>(k) >= m_count)
            return;
        m_values[static_cast<std::size_t>(k)] = v;
        m_lo = v < m_lo ? v : m_lo;
        m_hi = v > m_hi ? v : m_hi;
    }
    void Finish()
    {
        if (m_field && m_lo <= m_hi)
            m_field->WidenRanges(m_lo, m_hi);
        m_lo = kNone;
        m_hi = -kNone;
    }

private:
    static constexpr double kNone = std::numeric_limits<double>::infinity();
    CWHScalarField* m_field = nullptr;
    double* m_values = nullptr;
    std::size_t m_count = 0;
    double m_lo = kNone, m_hi = -kNone;
};
