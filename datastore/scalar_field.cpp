#include "datastore/scalar_field.h"

#include <algorithm>
#include <limits>

#include "platform/large_array.h"

namespace {

// Negative sizes count as 0, since Cells would turn them into huge unsigned numbers.
int NonNegative(int n) { return n > 0 ? n : 0; }

std::size_t Cells(int ni, int nj, int nk)
{
    // Each factor is widened before the product, which could otherwise overflow an int.
    return static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj) * static_cast<std::size_t>(nk);
}

} // namespace

void CWHScalarField::Setup(const std::wstring& name, int id, int ni, int nj, int nk, double value)
{
    m_I = NonNegative(ni);
    m_J = NonNegative(nj);
    m_K = NonNegative(nk);
    m_name = name;
    // The swap gives the old memory back, which clear would keep.
    std::vector<double>().swap(m_values);
    m_pendingCount = Cells(m_I, m_J, m_K);
    m_pendingValue = value;
    // Set after the count and value it stands for. A block without cells has nothing to fill and
    // is never pending.
    m_pending.store(m_pendingCount > 0, std::memory_order_release);
    m_id = id;
    // Name and id are both in place before the owner list is told.
    Rekeyed();
}

void CWHScalarField::MakePendingWhole() const
{
    // Several readers may get here at once, so the flag is tested again under the lock and only
    // the first fills the array. The flag is cleared after the fill, with release order, so a
    // thread that sees it cleared through an acquire load also sees the finished values.
    const std::lock_guard<std::mutex> lock(m_makingWhole);
    if (!m_pending.load(std::memory_order_acquire))
        return;
    orva::AssignLarge(m_values, m_pendingCount, m_pendingValue);
    m_pending.store(false, std::memory_order_release);
}

void CWHScalarField::Setup(const std::wstring& name, int id, int ni, int nj, int nk, std::vector<double>&& values)
{
    // A 10 x 5 x 2 block needs exactly 100 values; with 99 the given ones are ignored and the
    // block gets the default fill.
    if (values.size() != Cells(NonNegative(ni), NonNegative(nj), NonNegative(nk))) {
        Setup(name, id, ni, nj, nk);
        return;
    }
    m_I = NonNegative(ni);
    m_J = NonNegative(nj);
    m_K = NonNegative(nk);
    m_name = name;
    // A fill left pending would later overwrite the values taken here.
    DropPending();
    m_values = std::move(values);
    m_id = id;
    Rekeyed();
}

// I, J and K are left alone, so line operations work on a series only if its length happens to
// equal their product.
void CWHScalarField::SetupSeries(const std::wstring& name, int id, int length)
{
    m_name = name;
    DropPending();
    m_values.assign(static_cast<std::size_t>(NonNegative(length)), 0.0);
    EmptyDataRange();
    EmptyDisplayRange();
    m_id = id;
    Rekeyed();
}

void CWHScalarField::SetValues(const double* values, int n)
{
    // Null or empty input leaves the field unchanged rather than emptying it.
    if (!values || n <= 0)
        return;
    DropPending();
    // The source must not lie in this field's own array, which assign does not allow.
    m_values.assign(values, values + n);
    RecomputeDataRange();
}

void CWHScalarField::SetValuesAt(const std::vector<int>& nodes, const std::vector<double>& values)
{
    // Only some values change, so the others must exist first.
    MakeWhole();
    const std::size_t n = std::min(nodes.size(), values.size());
    for (std::size_t k = 0; k < n; ++k)
        if (const auto node = static_cast<std::size_t>(nodes[k]); nodes[k] >= 0 && node < m_values.size())
            m_values[node] = values[k];
    // Computed afresh, as an overwritten value may have been an extreme.
    RecomputeDataRange();
}

void CWHScalarField::TakeValues(std::vector<double>&& values)
{
    DropPending();
    m_values = std::move(values);
    RecomputeDataRange();
}

void CWHScalarField::SetName(const std::wstring& text)
{
    m_name = text;
    Rekeyed();
}

// Takes over the dimensions and values but not the name or id, so the owner list need not be told.
void CWHScalarField::CopyFrom(const CWHScalarField& source)
{
    if (&source == this)
        return;
    m_I = source.m_I;
    m_J = source.m_J;
    m_K = source.m_K;
    const std::vector<double>& values = source.Values();
    DropPending();
    m_values = values;
    RecomputeDataRange();
}

void CWHScalarField::WidenOverValues()
{
    // The comparisons of Widen, so a NaN is skipped as SetValue skips it; four running
    // extremes, which the compiler can keep in vector registers.
    constexpr std::size_t kLanes = 4;
    // With no values, or only NaNs, these starting values reach WidenRanges unchanged.
    const double inf = std::numeric_limits<double>::infinity();
    double lo[kLanes] = {inf, inf, inf, inf}, hi[kLanes] = {-inf, -inf, -inf, -inf};
    MakeWhole();
    const double* v = m_values.data();
    const std::size_t n = m_values.size();
    std::size_t p = 0;
    for (; p + kLanes <= n; p += kLanes)
        for (std::size_t q = 0; q < kLanes; ++q) {
            lo[q] = v[p + q] < lo[q] ? v[p + q] : lo[q];
            hi[q] = v[p + q] > hi[q] ? v[p + q] : hi[q];
        }
    // The rest goes into the first lane: of 10 values, the last two.
    for (; p < n; ++p) {
        lo[0] = v[p] < lo[0] ? v[p] : lo[0];
        hi[0] = v[p] > hi[0] ? v[p] : hi[0];
    }
    for (std::size_t q = 1; q < kLanes; ++q) {
        lo[0] = lo[q] < lo[0] ? lo[q] : lo[0];
        hi[0] = hi[q] > hi[0] ? hi[q] : hi[0];
    }
    WidenRanges(lo[0], hi[0]);
}

void CWHScalarField::RecomputeDataRange()
{
    EmptyDataRange();
    // All cells of a pending block are equal, so one value gives the range without making the
    // array.
    if (IsPending()) {
        Widen(m_dataMin, m_dataMax, m_pendingValue);
        return;
    }
    for (double v : m_values)
        Widen(m_dataMin, m_dataMax, v);
}

void CWHScalarField::Rekeyed()
{
    if (m_ownerList)
        m_ownerList->Rekey(this);
}

// Every line operation (the only callers) goes on to change the values: they are made whole.
bool CWHScalarField::IsBlock() const
{
    MakeWhole();
    return m_values.size() == Cells(m_I, m_J, m_K);
}

// Every line operation replaces the values after this: they move rather than being copied.
void CWHScalarField::KeepWorkingCopy() { m_workingCopy = std::move(m_values); }

void CWHScalarField::InsertILine(int k, double ratio)
{
    if (!IsBlock() || k < 0 || k >= m_I - 1)
        return;
    KeepWorkingCopy();
    const std::vector<double>& old = m_workingCopy;
    const std::size_t ni = static_cast<std::size_t>(m_I);
    const std::size_t kk = static_cast<std::size_t>(k);
    std::vector<double> grown(Cells(m_I + 1, m_J, m_K));
    const std::size_t rows = static_cast<std::size_t>(m_J) * static_cast<std::size_t>(m_K);
    for (std::size_t row = 0; row < rows; ++row) {
        const double* src = old.data() + row * ni;
        double* dst = grown.data() + row * (ni + 1);
        std::copy(src, src + kk + 1, dst);
        // A ratio of 0.25 between 10 and 20 gives 12.5; 0 repeats line k and 1 repeats line k + 1.
        dst[kk + 1] = src[kk] + ratio * (src[kk + 1] - src[kk]);
        std::copy(src + kk + 1, src + ni, dst + kk + 2);
    }
    m_values = std::move(grown);
    // Raised last, because the sizes above are worked out from the old count.
    ++m_I;
}

void CWHScalarField::DeleteILine(int k)
{
    // The only line may be deleted too, which leaves an empty block.
    if (!IsBlock() || k < 0 || k >= m_I)
        return;
    KeepWorkingCopy();
    const std::vector<double>& old = m_workingCopy;
    const std::size_t ni = static_cast<std::size_t>(m_I);
    const std::size_t kk = static_cast<std::size_t>(k);
    std::vector<double> shrunk(Cells(m_I - 1, m_J, m_K));
    const std::size_t rows = static_cast<std::size_t>(m_J) * static_cast<std::size_t>(m_K);
    for (std::size_t row = 0; row < rows; ++row) {
        const double* src = old.data() + row * ni;
        double* dst = shrunk.data() + row * (ni - 1);
        // With k = 1 the row 1, 2, 3, 4 becomes 1, 3, 4.
        std::copy(src, src + kk, dst);
        std::copy(src + kk + 1, src + ni, dst + kk);
    }
    m_values = std::move(shrunk);
    --m_I;
}

void CWHScalarField::InsertJLine(int k, double ratio)
{
    if (!IsBlock() || k < 0 || k >= m_J - 1)
        return;
    KeepWorkingCopy();
    const std::vector<double>& old = m_workingCopy;
    const std::size_t ni = static_cast<std::size_t>(m_I);
    const std::size_t nj = static_cast<std::size_t>(m_J);
    const std::size_t kk = static_cast<std::size_t>(k);
    std::vector<double> grown(Cells(m_I, m_J + 1, m_K));
    // Each layer grows by one line, so every later layer starts further on and is copied by
    // itself.
    for (std::size_t layer = 0; layer < static_cast<std::size_t>(m_K); ++layer) {
        const double* src = old.data() + layer * ni * nj;
        double* dst = grown.data() + layer * ni * (nj + 1);
        std::copy(src, src + (kk + 1) * ni, dst);
        for (std::size_t i = 0; i < ni; ++i) {
            const double a = src[i + kk * ni];
            const double b = src[i + (kk + 1) * ni];
            dst[i + (kk + 1) * ni] = a + ratio * (b - a);
        }
        std::copy(src + (kk + 1) * ni, src + nj * ni, dst + (kk + 2) * ni);
    }
    m_values = std::move(grown);
    ++m_J;
}

void CWHScalarField::DeleteJLine(int k)
{
    if (!IsBlock() || k < 0 || k >= m_J)
        return;
    KeepWorkingCopy();
    const std::vector<double>& old = m_workingCopy;
    const std::size_t ni = static_cast<std::size_t>(m_I);
    const std::size_t nj = static_cast<std::size_t>(m_J);
    const std::size_t kk = static_cast<std::size_t>(k);
    std::vector<double> shrunk(Cells(m_I, m_J - 1, m_K));
    for (std::size_t layer = 0; layer < static_cast<std::size_t>(m_K); ++layer) {
        const double* src = old.data() + layer * ni * nj;
        double* dst = shrunk.data() + layer * ni * (nj - 1);
        // The lines before k keep their place and those after it move down by one.
        std::copy(src, src + kk * ni, dst);
        std::copy(src + (kk + 1) * ni, src + nj * ni, dst + kk * ni);
    }
    m_values = std::move(shrunk);
    --m_J;
}

void CWHScalarField::ExtendUpstream(int n)
{
    ExtendJ(n, true);
}

void CWHScalarField::ExtendDownstream(int n)
{
    ExtendJ(n, false);
}

// Adds n J lines before the first (upstream) or after the last, each a copy of the line
// it extends from.
void CWHScalarField::ExtendJ(int n, bool upstream)
{
    if (!IsBlock() || n <= 0 || m_J < 1)
        return;
    KeepWorkingCopy();
    const std::vector<double>& old = m_workingCopy;
    const std::size_t ni = static_cast<std::size_t>(m_I);
    const std::size_t nj = static_cast<std::size_t>(m_J);
    const std::size_t nn = static_cast<std::size_t>(n);
    std::vector<double> grown(Cells(m_I, m_J + n, m_K));
    for (std::size_t layer = 0; layer < static_cast<std::size_t>(m_K); ++layer) {
        const double* src = old.data() + layer * ni * nj;
        double* dst = grown.data() + layer * ni * (nj + nn);
        const double* edge = upstream ? src : src + (nj - 1) * ni;
        double* added = upstream ? dst : dst + nj * ni;
        std::copy(src, src + nj * ni, upstream ? dst + nn * ni : dst);
        for (std::size_t j = 0; j < nn; ++j)
            std::copy(edge, edge + ni, added + j * ni);
    }
    m_values = std::move(grown);
    m_J += n;
}

void CWHScalarField::TrimUpstream(int n)
{
    TrimJ(n, true);
}

void CWHScalarField::TrimDownstream(int n)
{
    TrimJ(n, false);
}

// At least one line must remain, so n >= m_J does nothing. This reads m_values directly and leaves
// the working copy as it was.
void CWHScalarField::TrimJ(int n, bool upstream)
{
    if (!IsBlock() || n <= 0 || n >= m_J)
        return;
    const std::size_t ni = static_cast<std::size_t>(m_I);
    const std::size_t nj = static_cast<std::size_t>(m_J);
    const std::size_t kept = nj - static_cast<std::size_t>(n);
    std::vector<double> values(Cells(m_I, m_J - n, m_K));
    for (std::size_t layer = 0; layer < static_cast<std::size_t>(m_K); ++layer) {
        const double* src = m_values.data() + layer * ni * nj + (upstream ? static_cast<std::size_t>(n) * ni : 0);
        std::copy(src, src + kept * ni, values.data() + layer * ni * kept);
    }
    m_values = std::move(values);
    m_J -= n;
}
